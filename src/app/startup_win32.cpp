#include "app/startup.h"

#include <cstdlib>
#include <cstring>

#include "app/controller_class.h"
#include "app/default_folder.h"
#include "app/installer_fonts.h"
#include "app/installer_state.h"
#include "app/interface_language.h"
#include "language/localized_strings.h"
#include "language/wide_text_win32.h"
#include "app/package_scan_win32.h"
#include "package/code_page_record.h"
#include "wizard/interface_texts.h"
#include "wizard/page_chrome_win32.h"
#include "wizard/preview_cell.h"

void ShowStartupError() {
  // Copied: the shared string buffer must not be in use while the box runs its own loop.
  LanguageCode language = g_installer.languageCode;
  wchar_t caption[kLocalizedStringCharacters], text[kLocalizedStringCharacters];
  lstrcpynW(caption, LoadLocalizedString(kStringWindowName, language), kLocalizedStringCharacters);
  lstrcpynW(text, LoadLocalizedString(kStringStartupError, language), kLocalizedStringCharacters);
  const InterfaceLanguage* pages = FindInterfaceLanguage(language);
  UINT reading = pages && pages->rightToLeft ? MB_RTLREADING | MB_RIGHT : 0;
  MessageBoxW(nullptr, text, caption, MB_ICONERROR | reading);
}

namespace {

// A package without a title is called by the program's own name in the user's language, in the
// header, the captions and the default folder alike.
void DefaultEmptyTitle() {
  if (g_installer.texts.title && g_installer.texts.title[0]) return;
  const wchar_t* name = LoadLocalizedString(kStringWindowName, g_installer.languageCode);
  size_t characters = lstrlenW(name) + 1;
  wchar_t* title = static_cast<wchar_t*>(std::malloc(characters * sizeof(wchar_t)));
  if (!title) return;
  lstrcpynW(title, name, int(characters));
  std::free(g_installer.texts.title);
  g_installer.texts.title = title;
}

// The package's code page as its record says; a package without one was written in the code
// page of its author's system, which the installer can only take to be the user's.
UINT PackageCodePage(const PackageHead& head) {
  CodePageRecordState state;
  uint32_t recorded = ReadCodePageRecord(head.titleWords, &state);
  return state == CodePageRecordState::Valid ? UINT(recorded) : CP_ACP;
}

// The state takes the package's texts as wide ones: the information and agreement texts filtered
// for the language, each section read in its language's code page.
void KeepTexts(PackageHead* head) {
  g_installer.totalSize = head->totalSize;
  g_installer.packageCodePage = PackageCodePage(*head);
  for (const PackageFieldInfo& info : kPackageFields) {
    const char* text = FieldOf(head->texts, info.field);
    FieldOf(g_installer.texts, info.field) =
        info.sectioned ? NewFilteredWideText(text, g_installer.languageCode, g_installer.packageCodePage)
                       : NewWideText(text, g_installer.packageCodePage);
  }
  FreePackageTexts(&head->texts);
}
}  // namespace

// The first page waits only for the package's head and the entries of its first screen; the rest
// of the library is read, and the whole stream checked, while it is shown.
int RunStartup(HINSTANCE instance) {
  if (!LoadInterfaceLanguage() || !OpenPackageScan(instance, PreviewPictureSideAt(ScreenDpi()))) {
    ShowStartupError();
    ClosePackageScan();
    return 0;
  }
  KeepTexts(&g_installer.scan.head);
  DefaultEmptyTitle();
  g_installer.entryCount = StatedEntryCount(g_installer.scan);
  PackageScanStatus();
  SetDefaultDestinationFolder();
  CreateInstallerFonts();
  StartPackageScan();
  return RegisterControllerClass(MakeControllerClass(instance));
}
