#include <gtest/gtest.h>

#include <string>

#include "install/default_destination.h"

TEST(DefaultDestination, BuildsDocumentsIconsTitle) {
  struct {
    const char* documents;
    const char* icons;
    const char* title;
    const char* expected;
  } cases[] = {
      {"D:\\Docs", "My Icons", "Animals", "D:\\Docs\\My Icons\\Animals"},
      {"D:\\", "My Icons", "Animals", "D:\\My Icons\\Animals"},
      {"C:\\users\\root\\Documents\\", "Mes Ic\xF4nes", "Icon Library Installation",
       "C:\\users\\root\\Documents\\Mes Ic\xF4nes\\Icon Library Installation"},
      {"", "My Icons", "Animals", "C:\\My Documents\\My Icons\\Animals"},
      {nullptr, "My Icons", "Animals", "C:\\My Documents\\My Icons\\Animals"},
      // Titles from the package cannot lead the default elsewhere.
      {"D:\\Docs", "My Icons", "..\\..\\Windows", "D:\\Docs\\My Icons\\.._.._Windows"},
      {"D:\\Docs", "My Icons", "C:\\Windows", "D:\\Docs\\My Icons\\C__Windows"},
      {"D:\\Docs", "My Icons", "a/b*c?d\"e<f>g|h", "D:\\Docs\\My Icons\\a_b_c_d_e_f_g_h"},
      {"D:\\Docs", "My Icons", "..", "D:\\Docs\\My Icons"},
      {"D:\\Docs", "My Icons", "Icons. . ", "D:\\Docs\\My Icons\\Icons"},
      {"D:\\Docs", "My Icons", "", "D:\\Docs\\My Icons"},
      {"D:\\Docs", "My Icons", "100% & more", "D:\\Docs\\My Icons\\100% & more"},
  };
  for (const auto& c : cases) {
    char folder[kFolderPathBytes];
    BuildDefaultDestinationFolder(c.documents, c.icons, c.title, folder, sizeof folder);
    EXPECT_STREQ(folder, c.expected) << (c.title ? c.title : "");
  }
}

TEST(DefaultDestination, PartsThatDoNotFitAreLeftOff) {
  std::string documents = "D:\\" + std::string(228, 'd');  // 231 characters
  struct {
    std::string documents;
    std::string title;
    std::string expected;
  } cases[] = {
      {documents, "Short", documents + "\\My Icons\\Short"},        // 246 characters
      {documents, "Longer", documents + "\\My Icons\\Longer"},      // exactly 247, the longest folder Windows creates
      {documents, "Longer!", documents + "\\My Icons"},             // the title would make 248
      {"D:\\" + std::string(238, 'd'), "T", "D:\\" + std::string(238, 'd') + "\\"},  // no room for the icons folder
      {"D:\\" + std::string(244, 'd'), "T", "D:\\" + std::string(244, 'd')},         // 247: not even a separator
      {"D:\\" + std::string(245, 'd'), "T", "C:\\My Documents\\My Icons\\T"},        // 248: cannot be created
      {"D:\\" + std::string(300, 'd'), "T", "C:\\My Documents\\My Icons\\T"},        // unusable documents path
      {"D:\\Docs", std::string(400, 't'), "D:\\Docs\\My Icons"},
  };
  for (const auto& c : cases) {
    char folder[kFolderPathBytes + 4];
    std::fill(folder, folder + sizeof folder, '#');
    BuildDefaultDestinationFolder(c.documents.c_str(), "My Icons", c.title.c_str(), folder, kFolderPathBytes);
    EXPECT_EQ(std::string(folder), c.expected) << c.title;
    EXPECT_EQ(folder[kFolderPathBytes], '#');
  }
}

// The folder is UTF-8, and Windows' limit counts UTF-16 units, not bytes: a Japanese icons folder
// and title take three bytes a character but one character each.
TEST(DefaultDestination, CountsCharactersAsWindowsDoes) {
  std::string documents = "D:\\" + std::string(228, 'd');  // 231 characters
  const char* icons = u8"マイ アイコン";                       // 7 characters, 19 bytes
  struct {
    const char* title;
    std::string expected;
  } cases[] = {
      {u8"アイコン", documents + u8"\\マイ アイコン\\アイコン"},  // 244 characters, 264 bytes
      {u8"アイコンを集め", documents + u8"\\マイ アイコン\\アイコンを集め"},  // exactly 247
      {u8"アイコンを集める", documents + u8"\\マイ アイコン"},  // 248: the title is left off
      {u8"😀😀", documents + u8"\\マイ アイコン\\😀😀"},  // 244: each outside the BMP counts two
      {u8"😀😀😀", documents + u8"\\マイ アイコン\\😀😀😀"},  // 246
      {u8"😀😀😀😀", documents + u8"\\マイ アイコン"},  // 248
  };
  for (const auto& c : cases) {
    char folder[kFolderPathBytes];
    BuildDefaultDestinationFolder(documents.c_str(), icons, c.title, folder, sizeof folder);
    EXPECT_EQ(std::string(folder), c.expected) << c.title;
  }
}
