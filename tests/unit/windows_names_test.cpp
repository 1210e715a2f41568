#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "install/windows_names.h"

// Every byte: control characters and the nine Windows refuses, nothing else; letters of any code
// page or UTF-8 (0x80 and up) and the punctuation Windows allows pass.
TEST(WindowsNames, ForbidsControlCharactersAndTheNineOnly) {
  const std::string forbidden = "<>:\"/\\|?*";
  for (int c = 0; c < 256; ++c) {
    bool expected = c < 0x20 || (c != 0 && forbidden.find(char(c)) != std::string::npos);
    EXPECT_EQ(IsForbiddenNameCharacter(static_cast<unsigned char>(c)), expected) << "byte " << c;
  }
}

TEST(WindowsNames, DeviceNamesWhateverTheCaseExtensionOrBlanks) {
  struct {
    const char* component;
    bool device;
  } cases[] = {
      {"CON", true},        {"con", true},          {"Aux.ico", true},   {"nul.tar.gz", true},
      {"COM1 .ico", true},  {"LPT9  ", true},       {"prn.", true},      {"COM10", false},
      {"COM", false},       {"LPT0", false},        {"CONSOLE", false},  {"CO", false},
      {"", false},          {" CON", false},        {"NUL_", false},     {"a.CON", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsDeviceName(c.component, std::strlen(c.component)), c.device) << "'" << c.component << "'";
  // Only the component's own bytes count: "CON" followed by more is read up to its length.
  EXPECT_TRUE(IsDeviceName("CONSOLE", 3));
  EXPECT_FALSE(IsDeviceName("NUL", 2));
}
