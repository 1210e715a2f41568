// The string table and the localized lookups, read the way the installer reads them.
//   localized_strings_test                      every text of every language, exact in any ANSI code page
//   localized_strings_test --expect-language N  SelectLanguage picks N for the user's default language
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "app/installer_state.h"
#include "language/localized_strings.h"
#include "win32/wide_string.h"
#include "win32/win32_check.h"

namespace {
// One expected text, keyed by language and by the English string id.
struct ExpectedString {
  LanguageCode language;
  uint32_t englishId;
  const char* utf8;
};

// Some texts end in a space and some do not; the comparison is exact, so it catches that.
constexpr ExpectedString kExpectedStrings[] = {
    {kEnglish, 501, u8"Icon Library Installation"},
    {kEnglish, 504, u8"(untitled)"},
    {kEnglish, 505, u8"(%d formats)"},
    {kEnglish, 506, u8"%d KB"},
    {kEnglish, 507, u8"My Icons"},
    {kEnglish, 508, u8"Please choose a destination folder below:"},
    {kEnglish, 513, u8"Unable to initialize install.\nError reading Icon Library data. "},
    {kFrench, 501, u8"Installation d'une bibliothèque d'icônes"},
    {kFrench, 504, u8"(sans nom)"},
    {kFrench, 505, u8"(%d images)"},
    {kFrench, 506, u8"%d Ko"},
    {kFrench, 507, u8"Mes icônes"},
    {kFrench, 508, u8"Veuillez choisir un dossier de destination ci-dessous :"},
    {kFrench, 513, u8"Impossible d'initialiser la procédure d'installation.\nErreur lors de l'extraction de la bibliothèque d'icônes. "},
    {kGerman, 501, u8"Icon-Bibliothek-Installation"},
    {kGerman, 504, u8"(Unbenannt)"},
    {kGerman, 505, u8"(%d Formate)"},
    {kGerman, 506, u8"%d KB"},
    {kGerman, 507, u8"Eigene Icons"},
    {kGerman, 508, u8"Bitte wählen Sie unten einen Zielordner aus:"},
    {kGerman, 513, u8"Die Installation kann nicht gestartet werden.\nFehler beim Lesen der Icon-Bibliotheksdaten. "},
    {kDutch, 501, u8"Installatie van de pictogrambibliotheek"},
    {kDutch, 504, u8"(naamloos)"},
    {kDutch, 505, u8"(%d Beelden)"},
    {kDutch, 506, u8"%d KB"},
    {kDutch, 507, u8"Mijn pictogrammen"},
    {kDutch, 508, u8"Kies hieronder een bestemmingsmap:"},
    {kDutch, 513, u8"Kan de installatie niet initialiseren.\nFout tijdens lezen van de gegevens van de pictogrambibliotheek. "},
    {kRussian, 501, u8"Установка библиотеки значков"},
    {kRussian, 504, u8"(безымянный)"},
    {kRussian, 505, u8"(форматов: %d)"},
    {kRussian, 506, u8"%d КБ"},
    {kRussian, 507, u8"Мои значки"},
    {kRussian, 508, u8"Укажите папку назначения:"},
    {kRussian, 513, u8"Невозможно инициализировать установку.\nОшибка чтения данных библиотеки значков. "},
    {kChinese, 501, u8"图标库安装"},
    {kChinese, 504, u8"(未命名)"},
    {kChinese, 505, u8"(%d 种格式)"},
    {kChinese, 506, u8"%d KB"},
    {kChinese, 507, u8"我的图标"},
    {kChinese, 508, u8"请在下方选择目标文件夹："},
    {kChinese, 513, u8"无法初始化安装。\n读取图标库数据出错。"},
    {kSerbian, 501, u8"Instalacija biblioteke ikona"},
    {kSerbian, 504, u8"(nenaslovljeno)"},
    {kSerbian, 505, u8"(formata: %d)"},
    {kSerbian, 506, u8"%d KB"},
    {kSerbian, 507, u8"Moje ikone"},
    {kSerbian, 508, u8"Molim Vas, izaberite željenu fasciklu:"},
    {kSerbian, 513, u8"Nije moguće pokrenuti instalaciju.\nGreška prilikom čitanja podataka biblioteke. "},
};

// With a buffer size of 0, LoadStringW stores a read-only pointer to the resource text through the
// buffer argument and returns its length. Resource strings carry no terminator, so the length
// bounds the copy.
std::wstring LoadResourceString(uint32_t id) {
  const wchar_t* text = nullptr;
  int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? std::wstring(text, size_t(length)) : std::wstring();
}

void CheckEveryString() {
  for (const ExpectedString& expected : kExpectedStrings) {
    char label[64];
    // The longest label fits easily in 64 bytes.
    wsprintfA(label, "language %d, string %u", int(expected.language), unsigned(expected.englishId));
    // The UTF-8 literal becomes the UTF-16 text both loads must match.
    std::wstring wide = WideString(expected.utf8);
    // The table itself: catches a source read in the wrong encoding.
    if (!CHECK(LoadResourceString(StringIdForLanguage(expected.englishId, expected.language)) == wide))
      std::printf("  (%s: stored UTF-16 text differs)\n", label);
    // The lookup reads it wide, so no code page can change it.
    if (!CHECK(LoadLocalizedString(expected.englishId, expected.language) == wide))
      std::printf("  (%s: the lookup's text differs)\n", label);
  }
}

void CheckSharedBuffer() {
  // Both lookups return the same buffer, so the second overwrites the first; a caller must copy a
  // text before the next lookup.
  const wchar_t* first = LoadLocalizedString(kStringMyIcons, kEnglish);
  const wchar_t* second = LoadLocalizedString(kStringFolderPrompt, kEnglish);
  CHECK(first == second);
  CHECK(std::wstring(first) == L"Please choose a destination folder below:");

  struct {
    uint32_t id;
    const char* what;
  } missing[] = {
      {502, "id without a string in an existing block"},
      {520, "id in an existing block past the last string"},
      {5000, "id in a block that does not exist"},
  };
  for (const auto& item : missing) {
    // Fills the shared buffer with a non-empty text first, so a missing id must actively leave it
    // empty rather than keep the old text.
    LoadLocalizedString(kStringWindowName, kEnglish);
    // String tables group ids by 16: 502 shares block 31 (496–511) with 501, 520 shares block 32
    // (512–527) with 513, and no block holds 5000.
    CHECK_INT(LoadLocalizedString(item.id, kEnglish)[0], 0, item.what);
  }
  // 25 is the length of "Icon Library Installation", the English 501 text above.
  CHECK_INT(int(std::wcslen(LoadLocalizedString(kStringWindowName, kEnglish))), 25, "English x01 length");
}

// Each language's ids sit at a fixed offset of 100 per language from the English ones, e.g. x13 is
// 613 in French and 1113 in Russian. An unknown language code (15) gets the English id.
void CheckLanguageKeys() {
  struct {
    LanguageCode language;
    uint32_t startupErrorId;
  } cases[] = {
      {kEnglish, 513}, {kFrench, 613},   {kDutch, 713},   {kGerman, 813},
      {kChinese, 913}, {kSerbian, 1013}, {kRussian, 1113}, {15 /* no language */, 513},
  };
  for (const auto& item : cases)
    CHECK_INT(StringIdForLanguage(kStringStartupError, item.language), item.startupErrorId, "string id of x13");
}

// The user's language id and the ANSI code page are printed so a failure can be traced to the
// machine's settings; the check count becomes the exit status.
int CheckSelectedLanguage(LanguageCode expected) {
  LANGID langId = GetUserDefaultLangID();
  LanguageCode selected = SelectLanguage();
  std::printf("user default language 0x%04X, ANSI code page %u\n", unsigned(langId), GetACP());
  CHECK_INT(selected, expected, "SelectLanguage");
  return FinishChecks();
}
}  // namespace

int main(int argc, char** argv) {
  // Checked before the argument branch, so both modes confirm that the start state is English.
  CHECK_INT(g_installer.languageCode, kEnglish, "language before SelectLanguage");
  // atoi gives 0 for a non-numeric argument.
  if (argc == 3 && std::strcmp(argv[1], "--expect-language") == 0) return CheckSelectedLanguage(std::atoi(argv[2]));
  // Printed because the texts must match whatever ANSI code page the machine uses.
  std::printf("ANSI code page %u\n", GetACP());
  CheckEveryString();
  CheckSharedBuffer();
  CheckLanguageKeys();
  return FinishChecks();
}
