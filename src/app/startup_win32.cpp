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
  std::strcpy(text, LoadLocalizedString(kStringStartupError));
  MessageBoxA(nullptr, text, "Installation", MB_ICONERROR);
}

void DefaultEmptyTitle() {
  if (g_installer.title && g_installer.title[0]) return;
  char* title = static_cast<char*>(std::malloc(kDefaultTitleBytes));
  if (!title) return;
  std::strcpy(title, kDefaultTitle);
  std::free(g_installer.title);
  g_installer.title = title;
}

int32_t CountEntries(const LibraryEntry* entry) {
  int32_t count = 0;
  for (; entry; entry = entry->next) ++count;
  return count;
}
}  // namespace

int RunStartup(HINSTANCE instance) {
  const uint8_t* list = nullptr;
  uint32_t listSize = 0;
  if (!LoadPackage(instance, &list, &listSize)) {
    ShowStartupError();
    return 0;
  }
  FilterLanguageText(g_installer.informationText, g_installer.languageCode);
  FilterLanguageText(g_installer.agreementText, g_installer.languageCode);
  DefaultEmptyTitle();
  g_installer.entries = ParseLibraryList(list, listSize);
  g_installer.entryCount = CountEntries(g_installer.entries);
  SetDefaultDestinationFolder();
  CreateInstallerFonts();
  return RegisterControllerClass(MakeControllerClass(instance));
}
