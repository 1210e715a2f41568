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
#include "library/library_model.h"
#include "package/code_page_record.h"
#include "package/package_loader_win32.h"

namespace {
constexpr wchar_t kDefaultTitle[] = L"Icon Library Installation";
constexpr size_t kDefaultTitleCharacters = 100;

void ShowStartupError() {
  // Copied: the shared string buffer must not be in use while the box runs its own loop.
  wchar_t text[kLocalizedStringCharacters];
  lstrcpynW(text, LoadLocalizedString(kStringStartupError, g_installer.languageCode), kLocalizedStringCharacters);
  MessageBoxW(nullptr, text, L"Installation", MB_ICONERROR);
}

void DefaultEmptyTitle() {
  if (g_installer.texts.title && g_installer.texts.title[0]) return;
  wchar_t* title = static_cast<wchar_t*>(std::malloc(kDefaultTitleCharacters * sizeof(wchar_t)));
  if (!title) return;
  lstrcpyW(title, kDefaultTitle);
  std::free(g_installer.texts.title);
  g_installer.texts.title = title;
}

int32_t CountEntries(const LibraryEntry* entry) {
  int32_t count = 0;
  for (; entry; entry = entry->next) ++count;
  return count;
}

// The package's code page as its record says; a package without one was written in the code
// page of its author's system, which the installer can only take to be the user's.
UINT PackageCodePage(const LoadedPackage& package) {
  CodePageRecordState state;
  uint32_t recorded = ReadCodePageRecord(TitleWords(package), &state);
  return state == CodePageRecordState::Valid ? UINT(recorded) : CP_ACP;
}

// The state takes over the package buffer, and its texts as wide ones: the information and
// agreement texts filtered for the language, each section read in its language's code page.
void KeepPackage(LoadedPackage* package) {
  g_installer.packageBuffer = package->buffer;
  g_installer.packageSize = package->size;
  g_installer.totalSize = package->totalSize;
  g_installer.packageCodePage = PackageCodePage(*package);
  for (const PackageFieldInfo& info : kPackageFields) {
    const char* text = FieldOf(package->texts, info.field);
    FieldOf(g_installer.texts, info.field) =
        info.sectioned ? NewFilteredWideText(text, g_installer.languageCode, g_installer.packageCodePage)
                       : NewWideText(text, g_installer.packageCodePage);
  }
  FreePackageTexts(&package->texts);
}
}  // namespace

int RunStartup(HINSTANCE instance) {
  LoadedPackage package;
  if (!LoadInterfaceLanguage() || !LoadPackage(instance, &package)) {
    ShowStartupError();
    return 0;
  }
  KeepPackage(&package);
  DefaultEmptyTitle();
  g_installer.entries = ParseLibraryList(package.list, package.listSize);
  g_installer.entryCount = CountEntries(g_installer.entries);
  SetDefaultDestinationFolder();
  CreateInstallerFonts();
  return RegisterControllerClass(MakeControllerClass(instance));
}
