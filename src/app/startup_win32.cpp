#include "app/startup.h"

#include <cstdlib>
#include <cstring>

#include "app/controller_class.h"
#include "app/default_folder.h"
#include "app/installer_fonts.h"
#include "app/installer_state.h"
#include "language/localized_strings.h"
#include "library/library_model.h"
#include "package/package_loader_win32.h"
#include "package/text_filter.h"

namespace {
constexpr char kDefaultTitle[] = "Icon Library Installation";
constexpr size_t kDefaultTitleBytes = 100;

void ShowStartupError() {
  // Copied: the shared string buffer must not be in use while the box runs its own loop.
  char text[kLocalizedStringBytes];
  std::strcpy(text, LoadLocalizedString(kStringStartupError, g_installer.languageCode));
  MessageBoxA(nullptr, text, "Installation", MB_ICONERROR);
}

void DefaultEmptyTitle() {
  if (g_installer.texts.title && g_installer.texts.title[0]) return;
  char* title = static_cast<char*>(std::malloc(kDefaultTitleBytes));
  if (!title) return;
  std::strcpy(title, kDefaultTitle);
  std::free(g_installer.texts.title);
  g_installer.texts.title = title;
}

int32_t CountEntries(const LibraryEntry* entry) {
  int32_t count = 0;
  for (; entry; entry = entry->next) ++count;
  return count;
}

// The state takes over the package: its buffer and its texts are released with the state.
void KeepPackage(const LoadedPackage& package) {
  g_installer.packageBuffer = package.buffer;
  g_installer.packageSize = package.size;
  g_installer.totalSize = package.totalSize;
  g_installer.texts = package.texts;
}
}  // namespace

int RunStartup(HINSTANCE instance) {
  LoadedPackage package;
  if (!LoadPackage(instance, &package)) {
    ShowStartupError();
    return 0;
  }
  KeepPackage(package);
  FilterLanguageText(g_installer.texts.informationText, g_installer.languageCode);
  FilterLanguageText(g_installer.texts.agreementText, g_installer.languageCode);
  DefaultEmptyTitle();
  g_installer.entries = ParseLibraryList(package.list, package.listSize);
  g_installer.entryCount = CountEntries(g_installer.entries);
  SetDefaultDestinationFolder();
  CreateInstallerFonts();
  return RegisterControllerClass(MakeControllerClass(instance));
}
