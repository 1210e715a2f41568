// The dialog templates of every page in every language, built as the installer builds them
// (dialog_template_builder.h), then created for real so that the dialog manager resolves every class, the
// header picture and the icon from this program's resources (the test links the installer's).
// Also the header bitmap, the program icon group and the manifest.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "control_ids.h"
#include "language/languages.h"
#include "package/byte_order.h"
#include "wizard/dialog_template_builder.h"
#include "wizard/page_layout_choice.h"
#include "win32/win32_check.h"

namespace {
// The eight pages from the program's tables, and a label for each user-interface language: the
// seven first ones keep the suffixes their templates were named with, the others are named by
// their word ("MAINDLG_ITALIAN").
std::vector<const char*> BaseNames() {
  // Collects one template base name per entry of kPageLayoutChoices, looked up in kPageLayouts at
  // the choice's layout index, in the table's order; CheckTemplates walks these.
  std::vector<const char*> names;
  for (const PageLayoutChoice& choice : kPageLayoutChoices) names.push_back(kPageLayouts[int(choice.layout)].name);
  return names;
}

// A user-interface language and the suffix its template names carry; base plus suffix is the name
// that FindTemplate and the tables below look up.
struct LanguageLabel {
  LanguageCode code;
  std::string suffix;
};

// The seven first languages take a fixed suffix from the map, English the empty one so its names
// equal the bases; any other language with a user interface gets "_" and its word.
std::vector<LanguageLabel> Labels() {
  static const std::map<LanguageCode, const char*> kFirstSuffixes = {
      {kEnglish, ""}, {kFrench, "_FR"}, {kGerman, "_GE"}, {kDutch, "_DU"},
      {kRussian, "_RU"}, {kChinese, "_CN"}, {kSerbian, "_SR"},
  };
  std::vector<LanguageLabel> labels;
  for (const Language& language : kLanguages) {
    if (!HasUserInterface(language)) continue;
    auto first = kFirstSuffixes.find(language.code);
    std::string suffix = first != kFirstSuffixes.end() ? first->second : "_" + std::string(language.word);
    // Only ASCII lowercase letters are raised, so a word "Italian" gives "_ITALIAN"; other bytes
    // stay as they are.
    if (first == kFirstSuffixes.end())
      for (char& c : suffix) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    labels.push_back({language.code, suffix});
  }
  return labels;
}

// The suffixes alone, in the order of Labels, for loops that need only the template name.
std::vector<std::string> Suffixes() {
  std::vector<std::string> suffixes;
  for (const LanguageLabel& label : Labels()) suffixes.push_back(label.suffix);
  return suffixes;
}

// One control as read back from a template; position and size are in dialog units, sign-extended
// from the 16-bit fields.
struct DialogItem {
  DWORD style;
  DWORD exStyle;
  int x, y, cx, cy;
  int id;
  std::string className;  // ordinals as their class names
  std::string text;       // UTF-8; an ordinal as "#N"
};

// The dialog header fields the checks use, plus the controls in template order; pointSize and
// fontName are filled only when DS_SETFONT is in the style.
struct DialogTemplate {
  DWORD style;
  DWORD exStyle;
  int cx, cy;
  std::string caption;
  std::string fontName;
  int pointSize;
  std::vector<DialogItem> items;
};

// A bounds-checked walk over a DLGTEMPLATEEX; any read past the end clears ok.
struct TemplateReader {
  // data points at the template bytes, size is their count and pos is the next byte to read; ok
  // stays false once any read has failed.
  const uint8_t* data;
  size_t size;
  size_t pos;
  bool ok;
};

// Compares pos with size - count only after checking count <= size, so the sum pos + count can
// never wrap. A failure clears ok, and every later call then fails too.
bool Has(TemplateReader& r, size_t count) {
  if (r.ok && count <= r.size && r.pos <= r.size - count) return true;
  r.ok = false;
  return false;
}
// Returns 0 when fewer than two bytes remain, so a truncated template reads as zeros until
// ParseDialogTemplate sees ok false.
uint16_t ReadWord(TemplateReader& r) {
  if (!Has(r, 2)) return 0;
  r.pos += 2;
  return ReadLe16(r.data + r.pos - 2);
}
uint32_t ReadDword(TemplateReader& r) {
  if (!Has(r, 4)) return 0;
  r.pos += 4;
  return ReadLe32(r.data + r.pos - 4);
}
// Rounds pos up to a multiple of four, e.g. 13 to 16 and 16 to 16; it checks no bound, but a pos
// past size fails the next Has.
void AlignDword(TemplateReader& r) { r.pos = (r.pos + 3) & ~size_t(3); }

// Asks WideCharToMultiByte for the UTF-8 length first, then converts into a string of exactly that
// size; an empty input returns "" without calling it.
std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return "";
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), &utf8[0], length, nullptr, nullptr);
  return utf8;
}

// A NUL-terminated UTF-16 string, or 0xFFFF followed by an ordinal.
std::string ReadText(TemplateReader& r, uint16_t* ordinal) {
  *ordinal = 0;
  // The first word decides the form: 0xFFFF means an ordinal follows, anything else is the first
  // character of a string that runs to a zero word.
  uint16_t first = ReadWord(r);
  if (first == 0xFFFF) {
    *ordinal = ReadWord(r);
    return "#" + std::to_string(*ordinal);
  }
  std::wstring wide;
  // Stops at the terminating zero or when a read fails, since ReadWord then returns 0 with ok
  // false; the zero itself is not appended.
  for (uint16_t c = first; r.ok && c != 0; c = ReadWord(r)) wide += wchar_t(c);
  return Utf8(wide);
}

// Items may name predefined classes by ordinal: 0x80 to 0x85 map to Button, Edit, Static, ListBox,
// ScrollBar and ComboBox in that order. Other ordinals keep their "#N" text; a string name comes
// back as written because ReadText resets the ordinal to 0.
std::string ReadClassName(TemplateReader& r) {
  static constexpr const char* kPredefined[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  uint16_t ordinal;
  std::string name = ReadText(r, &ordinal);
  if (ordinal >= 0x80 && ordinal <= 0x85) return kPredefined[ordinal - 0x80];
  return name;
}

// Walks a DLGTEMPLATEEX field by field in its fixed order; false on a wrong header or when any
// read ran past size. Items are appended to out->items, so out should start empty.
bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
  TemplateReader r = {data, size, 0, true};
  uint16_t ordinal;
  // The first two words must be version 1 and signature 0xFFFF, which mark the extended template
  // form.
  if (ReadWord(r) != 1 || ReadWord(r) != 0xFFFF) return false;
  ReadDword(r);  // help id
  out->exStyle = ReadDword(r);
  out->style = ReadDword(r);
  // The number of items that follow; the next two words are the dialog's x and y, which nothing
  // here uses.
  uint16_t count = ReadWord(r);
  ReadWord(r);
  ReadWord(r);
  out->cx = int16_t(ReadWord(r));
  out->cy = int16_t(ReadWord(r));
  ReadText(r, &ordinal);  // menu
  ReadText(r, &ordinal);  // class
  out->caption = ReadText(r, &ordinal);
  // The font block exists only when DS_SETFONT is set; without it the items follow the caption
  // directly.
  if (out->style & DS_SETFONT) {
    out->pointSize = ReadWord(r);
    ReadWord(r);  // weight
    ReadWord(r);  // italic, charset
    out->fontName = ReadText(r, &ordinal);
  }
  // The loop also ends as soon as a read fails, so a short template never yields more items than
  // its bytes hold.
  for (uint16_t i = 0; i < count && r.ok; ++i) {
    DialogItem item;
    // Each item starts on a four-byte boundary, counted from the template's first byte.
    AlignDword(r);
    ReadDword(r);  // help id
    item.exStyle = ReadDword(r);
    item.style = ReadDword(r);
    item.x = int16_t(ReadWord(r));
    item.y = int16_t(ReadWord(r));
    item.cx = int16_t(ReadWord(r));
    item.cy = int16_t(ReadWord(r));
    item.id = int32_t(ReadDword(r));
    item.className = ReadClassName(r);
    item.text = ReadText(r, &ordinal);
    // The word after the text counts creation-data bytes, skipped whole; if fewer remain, Has
    // clears ok and the parse fails.
    uint16_t extra = ReadWord(r);
    if (Has(r, extra)) r.pos += extra;
    out->items.push_back(item);
  }
  return r.ok;
}

// A view of bytes kept elsewhere, here in FindTemplate's cache.
struct TemplateBytes {
  const uint8_t* data;
  size_t size;
};

// The template of a labelled page, built once in the page's language with that language's font.
TemplateBytes FindTemplate(const std::string& name) {
  // Built templates are cached by full name; map nodes do not move and each vector is not resized
  // after building, so the returned views stay valid for the rest of the run.
  static std::map<std::string, std::vector<uint8_t>> built;
  auto known = built.find(name);
  if (known != built.end()) return {known->second.data(), known->second.size()};
  // On a cache miss every layout and label pair is tried until base plus suffix equals the name,
  // e.g. "MAINDLG" and "_GE" for "MAINDLG_GE".
  for (const PageLayoutChoice& choice : kPageLayoutChoices) {
    const char* base = kPageLayouts[int(choice.layout)].name;
    for (const LanguageLabel& label : Labels()) {
      if (name != base + label.suffix) continue;
      PageTexts texts;
      // A language whose texts fail to load gives no template and nothing is cached, so a later
      // lookup of the same name tries again.
      if (!LoadPageTexts(label.code, &texts)) return {nullptr, 0};
      std::vector<uint8_t>& bytes = built[name];
      // The buffer starts at kPageTemplateBytes and is then shrunk to the length BuildPageTemplate
      // reports.
      bytes.resize(kPageTemplateBytes);
      DialogFont font = {texts.language->fontPoints, texts.language->fontFace};
      bytes.resize(BuildPageTemplate(choice.layout, texts, font, bytes.data(), bytes.size()));
      ReleasePageTexts(&texts);
      return {bytes.data(), bytes.size()};
    }
  }
  // A name no layout and label produce gives a null view, which LoadTemplate reports as a missing
  // template.
  return {nullptr, 0};
}

// Returns the first item with the id, or nullptr; later items with the same id are never seen.
const DialogItem* FindItem(const DialogTemplate& dialog, int id) {
  for (const DialogItem& item : dialog.items)
    if (item.id == id) return &item;
  return nullptr;
}

// Unnumbered controls are found by their text.
const DialogItem* FindLabel(const DialogTemplate& dialog, const char* text) {
  // Matches only IDC_STATIC items whose text is exactly the given UTF-8 string; the first match
  // wins.
  for (const DialogItem& item : dialog.items)
    if (item.id == IDC_STATIC && item.text == text) return &item;
  return nullptr;
}

// Window class names compare without regard to case; windres stores quoted ones in capitals.
bool IsCaseInsensitiveEqual(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// Every base but "ABOUTBOX" counts as a wizard page for the frame, size, separator and picture
// checks.
bool IsPage(const char* base) { return std::strcmp(base, "ABOUTBOX") != 0; }

// Counts occurrences, overlapping ones included, since each search resumes one past the last hit:
// "%%" holds "%" twice.
int CountOf(const std::string& text, const char* part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Japanese, Korean and Traditional Chinese pages use the faces of their Windows' dialogs, the
// others MS Shell Dlg.
struct LanguageFont {
  LanguageCode language;
  const char* face;
  int points;
};
constexpr LanguageFont kOwnFonts[] = {{20, "MS UI Gothic", 9}, {21, "Gulim", 9}, {28, "PMingLiU", 9}};
constexpr LanguageCode kRightToLeftLanguages[] = {18, 27};  // Hebrew, Arabic

// Controls that hold a path or an address read left to right in a mirrored page too.
bool ReadsLeftToRight(int id) {
  return id == IDC_FOLDER_EDIT || id == IDC_COPY_DESTINATION || id == IDC_ABOUT_WEBSITE;
}

// Checks the header of one template: frame style, font, mirroring, size and the form of the
// caption.
void CheckFrame(const std::string& name, const char* base, LanguageCode language, const DialogTemplate& dialog) {
  // Each of these bits must be set; other bits in the style are not checked.
  const DWORD frame = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  CHECK_INT(dialog.style & frame, frame, (name + ": frame style").c_str());
  // Starts from the shared default font and takes the language's own face and size when kOwnFonts
  // lists it.
  LanguageFont font = {language, "MS Shell Dlg", 8};
  for (const LanguageFont& own : kOwnFonts)
    if (own.language == language) font = own;
  CHECK_TEXT(dialog.fontName.c_str(), font.face, (name + ": font").c_str());
  CHECK_INT(dialog.pointSize, font.points, (name + ": font size").c_str());
  // Only Hebrew and Arabic are mirrored: the page and every control but those holding paths and
  // addresses read right to left.
  bool mirrored = false;
  for (LanguageCode rightToLeft : kRightToLeftLanguages) mirrored = mirrored || language == rightToLeft;
  // The extended style is compared whole, so any other extended bit on the dialog or on a control
  // fails the check.
  CHECK_INT(dialog.exStyle, mirrored ? WS_EX_LAYOUTRTL | WS_EX_RTLREADING : 0, (name + ": mirrored").c_str());
  for (const DialogItem& item : dialog.items)
    CHECK_INT(item.exStyle, mirrored && !ReadsLeftToRight(item.id) ? WS_EX_RTLREADING : 0,
              (name + ": reading order of control " + std::to_string(item.id)).c_str());
  if (IsPage(base)) {
    // Width and height packed as cx * 1000 + cy: 333230 means 333 by 230 dialog units, which holds
    // while cy stays under 1000.
    CHECK_INT(dialog.cx * 1000 + dialog.cy, 333230, (name + ": page size").c_str());
    // The caption is a format for the title: one %s, no other conversion, a leading blank.
    CHECK_INT(CountOf(dialog.caption, "%"), 1, (name + ": one % in the caption").c_str());
    CHECK_INT(CountOf(dialog.caption, "%s"), 1, (name + ": one %s in the caption").c_str());
    // compare returns 0 only when the first five characters are " %s -"; a shorter caption
    // compares unequal and fails.
    CHECK_INT(dialog.caption.compare(0, 5, " %s -") == 0, 1, (name + ": caption starts \" %s -\"").c_str());
  } else {
    // The About box is 290 by 148 units and its caption is plain text, with no "%" at all.
    CHECK_INT(dialog.cx * 1000 + dialog.cy, 290148, (name + ": About box size").c_str());
    CHECK_INT(CountOf(dialog.caption, "%"), 0, (name + ": About caption is no format").c_str());
  }
}

// Every variant of a page holds these controls, with this class and these style bits.
struct RequiredControl {
  const char* base;  // nullptr: every page (not the About box)
  int id;
  // Compared with the template's class without regard to case.
  const char* className;
  DWORD typeMask;  // style & typeMask must equal typeValue
  DWORD typeValue;
  // Every bit here must be set; every bit of clearBits must be clear.
  DWORD setBits;
  DWORD clearBits;
};

// The preview list's required bits; kRequiredControls also forbids the string, sort,
// variable-height and vertical-scroll bits for it.
constexpr DWORD kListStyle = LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | WS_HSCROLL | LBS_NOSEL | LBS_NOTIFY |
                             LBS_NOINTEGRALHEIGHT;
// The read-only multiline box with a border and a vertical scroll bar that INFORMATION and
// AGREEMENT show their text in.
constexpr DWORD kTextBox = ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER;

// Entries with a zero typeMask and typeValue check no kind, because style & 0 always equals 0.
constexpr RequiredControl kRequiredControls[] = {
    {nullptr, IDC_HEADER_SEPARATOR, "Static", SS_TYPEMASK, SS_BLACKRECT, SS_SUNKEN, 0},
    {nullptr, IDC_FOOTER_SEPARATOR, "Static", SS_TYPEMASK, SS_BLACKRECT, SS_SUNKEN, 0},
    {"MAINDLG", IDC_NEXT_BUTTON, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, WS_TABSTOP, 0},
    {"MAINDLG", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0},
    {"MAINDLG", IDC_PREVIEW_LIST, "ListBox", 0, 0, kListStyle,
     LBS_HASSTRINGS | LBS_SORT | LBS_OWNERDRAWVARIABLE | WS_VSCROLL},
    {"MAINDLG", IDC_ICON_COUNT, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"MAINDLG", IDC_TOTAL_SIZE, "Static", SS_TYPEMASK, SS_RIGHT, 0, 0},
    {"MAINDLG", IDC_ABOUT_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0},
    {"INFORMATION", IDC_NEXT_BUTTON, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0, 0},
    {"INFORMATION", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"INFORMATION", IDC_BACK_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"INFORMATION", IDC_PAGE_HEADING, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"INFORMATION", IDC_PAGE_TEXT, "Edit", 0, 0, kTextBox, 0},
    {"AGREEMENT", IDC_NEXT_BUTTON, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0, 0},
    {"AGREEMENT", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"AGREEMENT", IDC_BACK_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"AGREEMENT", IDC_PAGE_HEADING, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"AGREEMENT", IDC_PAGE_TEXT, "Edit", 0, 0, kTextBox, 0},
    {"AGREEMENT", IDC_AGREE_CHECK, "Button", BS_TYPEMASK, BS_AUTOCHECKBOX, WS_TABSTOP, 0},
    {"CHOOSEFOLDER", IDC_NEXT_BUTTON, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0, 0},
    {"CHOOSEFOLDER", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"CHOOSEFOLDER", IDC_BACK_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"CHOOSEFOLDER", IDC_PAGE_HEADING, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"CHOOSEFOLDER", IDC_FOLDER_EDIT, "Edit", 0, 0, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, ES_READONLY},
    {"CHOOSEFOLDER", IDC_BROWSE_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"COPYPROGRESS", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"COPYPROGRESS", IDC_PAGE_HEADING, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"COPYPROGRESS", IDC_COPY_PROGRESS, "msctls_progress32", 0, 0, WS_BORDER, 0},
    {"COPYPROGRESS", IDC_COPY_FILE, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"COPYPROGRESS", IDC_COPY_DESTINATION, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"INSTALLDONE", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0, 0},
    {"INSTALLDONE", IDC_PAGE_HEADING, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"INSTALLDONE", IDC_CONGRATULATION, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"INSTALLDONE", IDC_WEBSITE_FRAME, "Button", BS_TYPEMASK, BS_GROUPBOX, 0, 0},
    {"INSTALLDONE", IDC_WEBSITE_INVITATION, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"INSTALLDONE", IDC_VISIT_WEBSITE, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"INSTALLERROR", IDC_BACK_BUTTON, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0, 0},
    {"INSTALLERROR", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {"INSTALLERROR", IDC_PAGE_HEADING, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"ABOUTBOX", IDC_CANCEL_BUTTON, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0, 0},
    {"ABOUTBOX", IDC_FOOTER_SEPARATOR, "Static", SS_TYPEMASK, SS_BLACKRECT, SS_SUNKEN, 0},
    {"ABOUTBOX", IDC_ABOUT_TITLE, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"ABOUTBOX", IDC_PAGE_HEADING, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"ABOUTBOX", IDC_PAGE_TEXT, "Static", SS_TYPEMASK, SS_BLACKRECT, SS_SUNKEN, 0},
    {"ABOUTBOX", IDC_ABOUT_AUTHOR, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"ABOUTBOX", IDC_ABOUT_WEBSITE, "Static", SS_TYPEMASK, SS_LEFT, 0, 0},
    {"ABOUTBOX", IDC_ABOUT_DESCRIPTION, "Edit", 0, 0, ES_MULTILINE | ES_READONLY | WS_BORDER,
     WS_VSCROLL | WS_HSCROLL},
};

// Buttons a page must not have: the page procedures would treat them as navigation.
struct AbsentControl {
  const char* base;
  int id;
};
// Each pair names a page base and an id that its template in every language must lack.
constexpr AbsentControl kAbsentControls[] = {
    {"MAINDLG", IDC_BACK_BUTTON},      {"MAINDLG", IDC_PAGE_HEADING},     {"COPYPROGRESS", IDC_NEXT_BUTTON},
    {"COPYPROGRESS", IDC_BACK_BUTTON}, {"INSTALLDONE", IDC_NEXT_BUTTON},  {"INSTALLDONE", IDC_BACK_BUTTON},
    {"INSTALLERROR", IDC_NEXT_BUTTON}, {"ABOUTBOX", IDC_HEADER_SEPARATOR}, {"ABOUTBOX", IDC_NEXT_BUTTON},
};

// Applies both control tables, then the fixed places of the separators and the header picture, to
// one template.
void CheckControls(const std::string& name, const char* base, const DialogTemplate& dialog) {
  for (const RequiredControl& required : kRequiredControls) {
    // An entry with a base applies only to that base; one without applies to every page but the
    // About box.
    if (required.base ? std::strcmp(required.base, base) != 0 : !IsPage(base)) continue;
    std::string what = name + ": control " + std::to_string(required.id);
    const DialogItem* item = FindItem(dialog, required.id);
    // CHECK_INT's result gates the rest, so a missing control gives one failure and its style is
    // never read.
    if (!CHECK_INT(item != nullptr, 1, (what + " present").c_str())) continue;
    CHECK_INT(IsCaseInsensitiveEqual(item->className, required.className), 1, (what + " class").c_str());
    CHECK_INT(item->style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE, (what + " child, visible").c_str());
    CHECK_INT(item->style & required.typeMask, required.typeValue, (what + " kind").c_str());
    CHECK_INT(item->style & required.setBits, required.setBits, (what + " style bits").c_str());
    CHECK_INT(item->style & required.clearBits, 0, (what + " no unwanted style bits").c_str());
  }
  for (const AbsentControl& absent : kAbsentControls)
    if (std::strcmp(absent.base, base) == 0)
      CHECK_INT(FindItem(dialog, absent.id) != nullptr, 0, (name + ": no control " + std::to_string(absent.id)).c_str());

  if (IsPage(base)) {
    const DialogItem* header = FindItem(dialog, IDC_HEADER_SEPARATOR);
    const DialogItem* footer = FindItem(dialog, IDC_FOOTER_SEPARATOR);
    if (header && footer) {
      // Packs x, y and cx as x*1000000 + y*1000 + cx: 33333 is x 0, y 33 and width 333, the full
      // page width.
      CHECK_INT(header->x * 1000000 + header->y * 1000 + header->cx, 33333, (name + ": header line 0,33 333").c_str());
      CHECK_INT(header->cy, 1, (name + ": header line height").c_str());
      // The main page's footer line is one unit lower, at 202; packed with x 0 and width 333 it
      // reads 202333, the others 201333.
      int footerY = std::strcmp(base, "MAINDLG") == 0 ? 202 : 201;
      CHECK_INT(footer->x * 1000000 + footer->y * 1000 + footer->cx, footerY * 1000 + 333,
                (name + ": footer line").c_str());
      CHECK_INT(footer->cy, 1, (name + ": footer line height").c_str());
    }
    // The header picture has no id; its template text is the ordinal "#102", the bitmap resource
    // the static shows.
    const DialogItem* picture = FindLabel(dialog, "#102");
    if (CHECK_INT(picture != nullptr, 1, (name + ": header picture").c_str())) {
      CHECK_INT(IsCaseInsensitiveEqual(picture->className, "Static"), 1, (name + ": header picture class").c_str());
      CHECK_INT(picture->style & SS_TYPEMASK, SS_BITMAP, (name + ": header picture kind").c_str());
      // 294,2 and 32 by 30 are dialog units; CheckCreatedDialog checks the created control's pixel
      // size separately.
      CHECK_INT(picture->x * 1000 + picture->y, 294002, (name + ": header picture at 294,2").c_str());
      CHECK_INT(picture->cx * 1000 + picture->cy, 32030, (name + ": header picture 32x30").c_str());
    }
  }
}

// Identifiers in template order, leaving out the unnumbered ones and the control that exists in
// one language only.
std::vector<int> NumberedIds(const std::string& name, const DialogTemplate& dialog) {
  std::vector<int> ids;
  for (const DialogItem& item : dialog.items) {
    if (item.id == IDC_STATIC) continue;
    // IDC_SPARE_NOTE is dropped only from the Dutch completion page, so that page's order can
    // still match English.
    if (name == "INSTALLDONE_DU" && item.id == IDC_SPARE_NOTE) continue;
    ids.push_back(item.id);
  }
  return ids;
}

// One expected control, found by id, or by text when id is IDC_STATIC, which then must give a
// text. A -1 in x skips the position check and a -1 in cx the size check.
struct Placement {
  const char* name;
  int id;            // IDC_STATIC: found by text
  const char* text;  // expected text (nullptr: not checked)
  int x, y, cx, cy;
};

// A bare base names the English template; a suffixed name its variant in one language.
constexpr Placement kPlacements[] = {
    {"MAINDLG", IDC_NEXT_BUTTON, "Install >", 197, 210, 67, 14},
    {"MAINDLG", IDC_CANCEL_BUTTON, "Cancel", 273, 210, 50, 14},
    {"MAINDLG", IDC_PREVIEW_LIST, "", 18, 95, 295, 67},
    {"MAINDLG", IDC_STATIC, " Preview ", 10, 82, 312, 87},
    {"MAINDLG", IDC_STATIC, "", 10, 170, 170, 22},
    {"MAINDLG", IDC_STATIC, "Icons:", 19, 179, 32, 8},
    {"MAINDLG", IDC_ICON_COUNT, "0", 52, 179, 17, 8},
    {"MAINDLG", IDC_STATIC, "Total Size:", 73, 179, 45, 8},
    {"MAINDLG", IDC_TOTAL_SIZE, "0 KB", 121, 179, 34, 8},
    {"MAINDLG", IDC_STATIC, "This program will install the following icons on your computer.", 11, 41, 309, 11},
    {"MAINDLG", IDC_ABOUT_BUTTON, "About...", 270, 176, 50, 14},
    {"INFORMATION", IDC_BACK_BUTTON, "< Back", 147, 209, 57, 14},
    {"INFORMATION", IDC_NEXT_BUTTON, "Next >", 207, 209, 57, 14},
    {"INFORMATION", IDC_PAGE_HEADING, "Important Information", 11, 40, 135, 8},
    {"INFORMATION", IDC_PAGE_TEXT, "", 9, 53, 314, 140},
    {"AGREEMENT", IDC_PAGE_TEXT, "", 9, 53, 314, 126},
    {"AGREEMENT", IDC_STATIC, "Do you accept all the terms of this User License Agreement?", 10, 186, 200, 8},
    {"AGREEMENT", IDC_AGREE_CHECK, "Yes, I agree to all the terms", 212, 185, 109, 10},
    {"CHOOSEFOLDER", IDC_PAGE_HEADING, "Destination Folder", 12, 40, 135, 8},
    {"CHOOSEFOLDER", IDC_STATIC, " Destination Folder ", 13, 115, 308, 40},
    {"CHOOSEFOLDER", IDC_FOLDER_EDIT, "", 25, 131, 222, 12},
    {"CHOOSEFOLDER", IDC_BROWSE_BUTTON, "Browse...", 257, 130, 50, 14},
    {"COPYPROGRESS", IDC_CANCEL_BUTTON, "Cancel", 273, 209, 50, 14},
    {"COPYPROGRESS", IDC_STATIC, "File: ", 18, 89, 16, 8},
    {"COPYPROGRESS", IDC_COPY_FILE, "<source file>", 39, 89, 186, 8},
    {"COPYPROGRESS", IDC_COPY_DESTINATION, "<destination folder>", 39, 99, 276, 8},
    {"COPYPROGRESS", IDC_STATIC, " Copy in progress ", 13, 128, 308, 42},
    {"COPYPROGRESS", IDC_COPY_PROGRESS, "", 26, 145, 280, 14},
    {"INSTALLDONE", IDC_CANCEL_BUTTON, "Finish", 268, 209, 55, 14},
    {"INSTALLDONE", IDC_PAGE_HEADING, "Installation Successfully Completed.", 22, 53, 175, 8},
    {"INSTALLDONE", IDC_WEBSITE_FRAME, " Visit our Website ", 19, 145, 294, 43},
    {"INSTALLDONE", IDC_VISIT_WEBSITE, "Visit our Website...", 195, 161, 102, 14},
    {"INSTALLERROR", IDC_BACK_BUTTON, "< Try Again", 190, 209, 71, 14},
    {"INSTALLERROR", IDC_PAGE_HEADING, "An error occurred during Installation!", 22, 53, 174, 8},
    {"INSTALLERROR", IDC_STATIC, " Frequently Encountered Errors  ", 19, 101, 294, 83},
    {"ABOUTBOX", IDC_CANCEL_BUTTON, "OK", 218, 128, 60, 14},
    {"ABOUTBOX", IDC_FOOTER_SEPARATOR, "", 0, 120, 289, 1},
    {"ABOUTBOX", IDC_ABOUT_TITLE, nullptr, 40, 4, 245, 16},
    {"ABOUTBOX", IDC_PAGE_TEXT, "", 40, 34, 241, 1},
    {"ABOUTBOX", IDC_ABOUT_AUTHOR, nullptr, 80, 41, 162, 9},
    {"ABOUTBOX", IDC_ABOUT_DESCRIPTION, "", 40, 71, 240, 41},
    {"ABOUTBOX", IDC_STATIC, "Web Site:", 40, 52, -1, -1},
    // The German counts sit in the right half of a wider box.
    {"MAINDLG_GE", IDC_STATIC, "", 10, 170, 264, 22},
    {"MAINDLG_GE", IDC_STATIC, u8"Größe:", 205, 179, -1, -1},
    {"MAINDLG_GE", IDC_ICON_COUNT, "0", 184, 179, -1, -1},
    {"MAINDLG_GE", IDC_TOTAL_SIZE, "0 KB", 231, 179, -1, -1},
    // Narrower, so that the wider box does not run under it.
    {"MAINDLG_GE", IDC_ABOUT_BUTTON, u8"Über...", 280, 176, 43, 14},
    // The Chinese counts stand where the English ones do, with no file-name line before them.
    {"MAINDLG_CN", IDC_STATIC, "", 10, 170, 170, 22},
    {"MAINDLG_CN", IDC_TOTAL_SIZE, "0 KB", 121, 179, -1, -1},
    {"INSTALLDONE_DU", IDC_SPARE_NOTE, "", 33, 106, 263, 26},
    {"INSTALLDONE_DU", IDC_CANCEL_BUTTON, "Afsluiten", 268, 209, 55, 14},
    // Localized texts, the same button alike on every page.
    {"AGREEMENT_DU", IDC_CANCEL_BUTTON, "Annuleren", -1, -1, -1, -1},
    {"INFORMATION_DU", IDC_CANCEL_BUTTON, "Annuleren", -1, -1, -1, -1},
    {"CHOOSEFOLDER_GE", IDC_BACK_BUTTON, u8"< Zurück", -1, -1, -1, -1},
    {"INFORMATION_GE", IDC_BACK_BUTTON, u8"< Zurück", -1, -1, -1, -1},
    {"CHOOSEFOLDER_FR", IDC_STATIC,
     u8"Pour installer les icônes dans un dossier différent, cliquer sur \"Parcourir\" puis sélectionner un autre dossier. "
     u8"Vous pouvez également spécifier un autre dossier dans la zone ci-dessous. Si le dossier n'existe pas, il sera "
     u8"créé.",
     -1, -1, -1, -1},
    {"MAINDLG_FR", IDC_STATIC, u8"Ce programme va installer les icônes ci-dessous sur votre ordinateur. ", -1, -1, -1,
     -1},
    {"INSTALLDONE_RU", IDC_VISIT_WEBSITE, u8"Наш Web-сайт...", -1, -1, -1, -1},
    {"ABOUTBOX_CN", IDC_CANCEL_BUTTON, u8"确定", -1, -1, -1, -1},
    {"ABOUTBOX_SR", IDC_STATIC, "Internet stranica:", -1, -1, -1, -1},
    {"COPYPROGRESS_FR", IDC_STATIC, u8"Vers\u00A0:", -1, -1, -1, -1},
    {"INSTALLERROR_CN", IDC_STATIC, u8"目标卷不可写。", -1, -1, -1, -1},
};

struct ExpectedCaption {
  const char* name;
  const char* caption;
};
constexpr ExpectedCaption kCaptions[] = {
    {"MAINDLG", " %s - Installation"},
    {"INFORMATION", " %s - Important Information"},
    {"AGREEMENT", " %s - User License Agreement"},
    {"CHOOSEFOLDER", " %s - Destination Folder"},
    {"COPYPROGRESS", " %s - Installing Icons"},
    {"INSTALLDONE", " %s - Installation Completed"},
    {"INSTALLERROR", " %s - Error during Installation!"},
    {"ABOUTBOX", "About"},
    {"MAINDLG_DU", " %s - Installatie"},
    {"MAINDLG_RU", u8" %s - Установка"},
    {"INFORMATION_GE", " %s - Wichtige Information"},
    {"INSTALLERROR_FR", u8" %s - Erreur produite durant l'installation\u00A0!"},
    {"CHOOSEFOLDER_CN", u8" %s - 目标文件夹"},
    {"INSTALLDONE_SR", u8" %s - Instalacija završena"},
    {"ABOUTBOX_FR", u8"À propos de la bibliothèque d'icônes"},
    {"ABOUTBOX_SR", "O programu"},
};

bool LoadTemplate(const std::string& name, DialogTemplate* dialog) {
  TemplateBytes bytes = FindTemplate(name);
  if (!CHECK_INT(bytes.data != nullptr, 1, (name + ": template present").c_str())) return false;
  return CHECK_INT(ParseDialogTemplate(bytes.data, bytes.size, dialog), 1, (name + ": template well formed").c_str());
}

// Checks every placement, then the captions, then the bullets of each error page; each lookup
// parses the cached template afresh.
void CheckPlacements() {
  for (const Placement& expected : kPlacements) {
    DialogTemplate dialog;
    if (!LoadTemplate(expected.name, &dialog)) continue;
    // Names each check by the quoted text for unnumbered controls and by the number for the
    // others.
    std::string what = std::string(expected.name) + ": " +
                       (expected.id == IDC_STATIC ? "\"" + std::string(expected.text) + "\"" : std::to_string(expected.id));
    const DialogItem* item =
        expected.id == IDC_STATIC ? FindLabel(dialog, expected.text) : FindItem(dialog, expected.id);
    if (!CHECK_INT(item != nullptr, 1, (what + " present").c_str())) continue;
    if (expected.text) CHECK_TEXT(item->text.c_str(), expected.text, (what + " text").c_str());
    // Positions compare packed as x*1000 + y, so 197,210 becomes 197210.
    if (expected.x >= 0) CHECK_INT(item->x * 1000 + item->y, expected.x * 1000 + expected.y, (what + " x,y").c_str());
    if (expected.cx >= 0)
      CHECK_INT(item->cx * 1000 + item->cy, expected.cx * 1000 + expected.cy, (what + " cx,cy").c_str());
  }
  for (const ExpectedCaption& expected : kCaptions) {
    DialogTemplate dialog;
    if (LoadTemplate(expected.name, &dialog))
      CHECK_TEXT(dialog.caption.c_str(), expected.caption, (std::string(expected.name) + ": caption").c_str());
  }
  // Every error page marks its three reasons with a bullet.
  for (const std::string& suffix : Suffixes()) {
    // The error page in each language, English first with the empty suffix.
    std::string name = "INSTALLERROR" + suffix;
    DialogTemplate dialog;
    if (!LoadTemplate(name, &dialog)) continue;
    const char* bullet = u8"•";
    int bullets = 0;
    for (const DialogItem& item : dialog.items)
      if (item.id == IDC_STATIC && item.text == bullet && (item.style & SS_TYPEMASK) == SS_RIGHT && item.x == 28)
        ++bullets;
    CHECK_INT(bullets, 3, (name + ": three right-aligned bullets at x 28").c_str());
  }
}

// Returns FALSE for every message so the dialog manager does its default handling; only the
// created windows are inspected.
INT_PTR CALLBACK SilentDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The template made into a real dialog, kept hidden: every class must exist, the picture and
// the icon must load from the module.
void CheckCreatedDialog(const std::string& name, const DialogTemplate& dialog) {
  // Works on a copy, as the cached bytes are shared with every later lookup of the same name.
  TemplateBytes bytes = FindTemplate(name);
  std::vector<uint8_t> copy(bytes.data, bytes.data + bytes.size);
  // Offset 12 is the style dword, after version and signature (two bytes each), help id and
  // extended style (four each); clearing WS_VISIBLE keeps the dialog hidden.
  WriteLe32(&copy[12], ReadLe32(&copy[12]) & ~DWORD(WS_VISIBLE));
  // The instance is this executable, so ordinal resources such as the header bitmap and icon load
  // from it; creation fails when a control class is not registered.
  HWND window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), nullptr,
                                           SilentDialogProc, 0);
  if (!CHECK_INT(window != nullptr, 1, (name + ": dialog created").c_str())) return;
  // Each numbered control must exist in the created window and carry the class the template names,
  // compared without regard to case.
  for (const DialogItem& item : dialog.items) {
    if (item.id == IDC_STATIC) continue;
    HWND control = GetDlgItem(window, item.id);
    std::string what = name + ": created control " + std::to_string(item.id);
    if (!CHECK_INT(control != nullptr, 1, what.c_str())) continue;
    char className[64] = "";
    GetClassNameA(control, className, sizeof className);
    CHECK_INT(IsCaseInsensitiveEqual(item.className, className), 1, (what + " class " + className).c_str());
  }
  // Walks the real children, numbered or not, and judges statics by the style they were created
  // with.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") != 0) continue;
    LONG style = GetWindowLongA(child, GWL_STYLE);
    RECT client;
    GetClientRect(child, &client);
    if ((style & SS_TYPEMASK) == SS_BITMAP) {
      CHECK_INT(SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0, 1, (name + ": header picture loaded").c_str());
      // An SS_BITMAP static takes its bitmap's size, so the client is 48 by 48 pixels rather than
      // the template's 32 by 30 units.
      CHECK_INT(client.right * 1000 + client.bottom, 48048, (name + ": header picture at its real size").c_str());
    } else if ((style & SS_TYPEMASK) == SS_ICON) {
      CHECK_INT(SendMessageA(child, STM_GETICON, 0, 0) != 0, 1, (name + ": program icon loaded").c_str());
    }
  }
  // The hidden dialog is destroyed before the next template is created.
  DestroyWindow(window);
}

// For each page base, every language's template is loaded, checked and created; the English one,
// with the empty suffix, sets the identifier order the others must match.
void CheckTemplates() {
  for (const char* base : BaseNames()) {
    std::vector<int> englishIds;
    for (const LanguageLabel& label : Labels()) {
      std::string name = base + label.suffix;
      DialogTemplate dialog;
      if (!LoadTemplate(name, &dialog)) continue;
      CheckFrame(name, base, label.code, dialog);
      CheckControls(name, base, dialog);
      std::vector<int> ids = NumberedIds(name, dialog);
      // English must come before the other languages in kLanguages, as a language checked earlier
      // would compare against an empty list.
      if (label.suffix.empty())
        englishIds = ids;
      else
        CHECK_INT(ids == englishIds, 1, (name + ": same identifiers, same order as English").c_str());
      CheckCreatedDialog(name, dialog);
    }
  }
}

#pragma pack(push, 2)
// One entry of a group-icon resource, packed to two-byte alignment so it is 14 bytes, the stride
// at which entries follow the 6-byte header.
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Checks the header bitmaps, the program's icon group and the manifest among this executable's
// resources.
void CheckPictures() {
  HMODULE module = GetModuleHandleA(nullptr);
  HBITMAP picture = static_cast<HBITMAP>(
      LoadImageA(module, MAKEINTRESOURCEA(IDB_HEADER_PICTURE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP info = {};
  if (CHECK_INT(picture != nullptr, 1, "bitmap 102 present")) {
    GetObjectA(picture, sizeof info, &info);
    CHECK_INT(info.bmWidth * 1000 + info.bmHeight, 48048, "bitmap 102 is 48x48");
    CHECK_INT(info.bmBitsPixel, 24, "bitmap 102 has 24 bits per pixel");
    DeleteObject(picture);
  }
  // The same picture drawn at 96 pixels for screens above 96 dpi, run-length encoded: a device
  // bitmap, as a DIB section cannot be made from compressed bits.
  HBITMAP large = LoadBitmapA(module, MAKEINTRESOURCEA(IDB_HEADER_PICTURE_LARGE));
  if (CHECK_INT(large != nullptr, 1, "bitmap 103 present")) {
    GetObjectA(large, sizeof info, &info);
    CHECK_INT(info.bmWidth * 1000 + info.bmHeight, 96096, "bitmap 103 is 96x96");
    DeleteObject(large);
  }

  // The icon group: 256-colour images for old displays, 32-bit ones with alpha for the rest, and
  // 64 and 256 pixels (PNG-compressed) for Explorer's large views.
  HRSRC group = FindResourceA(module, "MORVESK", MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  if (CHECK_INT(group != nullptr, 1, "icon group MORVESK present")) {
    const uint8_t* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, group)));
    DWORD size = SizeofResource(module, group);
    // The group header is three words; the third, at offset 4, counts the entries, and a resource
    // under six bytes counts none.
    uint16_t count = size >= 6 ? ReadLe16(data + 4) : 0;
    // The entries are read only when all of them fit: for eight, 6 + 8 × 14 = 118 bytes.
    if (CHECK_INT(count, 8, "eight icon images") && size >= 6 + count * sizeof(GroupIconEntry)) {
      int found = 0;
      // A side of 0 in a group entry stands for 256 pixels.
      static constexpr struct { int size, bits; } kImages[] = {{32, 8},  {16, 8},  {48, 32}, {32, 32},
                                                               {16, 32}, {24, 32}, {64, 32}, {0, 32}};
      for (uint16_t i = 0; i < count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, data + 6 + i * sizeof entry, sizeof entry);
        // Each entry adds one for the side and depth pair it matches, so 8 needs every entry to
        // match a listed pair.
        for (const auto& image : kImages)
          if (entry.width == image.size && entry.height == image.size && entry.bitCount == image.bits) ++found;
      }
      CHECK_INT(found, 8, "icon images 32 and 16 in 256 colours, 256, 64, 48, 32, 24 and 16 in 32 bits");
    }
    // Each side must load from the group; every icon that loads is destroyed at once.
    for (int side : {16, 24, 32, 48, 64, 256}) {
      HICON icon = static_cast<HICON>(LoadImageA(module, "MORVESK", IMAGE_ICON, side, side, 0));
      CHECK_INT(icon != nullptr, 1, ("icon loads at " + std::to_string(side)).c_str());
      if (icon) DestroyIcon(icon);
    }
  }

  HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  if (CHECK_INT(manifest != nullptr, 1, "manifest present")) {
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
    // The manifest is taken by its resource size rather than read as a NUL-terminated string.
    std::string xml(text, SizeofResource(module, manifest));
    CHECK(xml.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") != std::string::npos);
    // System DPI aware: Windows lays the pages out at the screen's scale instead of stretching them.
    CHECK(xml.find(">true</dpiAware>") != std::string::npos);
    // The processor this program was built for, for itself and for the controls it asks for.
#ifdef _WIN64
    const char* architecture = "processorArchitecture=\"amd64\"";
#else
    const char* architecture = "processorArchitecture=\"x86\"";
#endif
    // Exactly two mentions, one for the program's own identity and one for the controls it depends
    // on, and no other processor named anywhere.
    CHECK_INT(CountOf(xml, architecture), 2, architecture);
    CHECK_INT(CountOf(xml, "processorArchitecture="), 2, "no other processor named");
  }
}
}  // namespace

int main() {
  // The progress bar class must be registered before CheckTemplates creates the copy page's
  // dialog, whose creation fails otherwise.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  CheckTemplates();
  CheckPlacements();
  CheckPictures();
  // The exit status comes from FinishChecks, after all three groups of checks have run.
  return FinishChecks();
}
