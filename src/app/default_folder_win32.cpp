#include "app/default_folder.h"

#include <shlobj.h>

#include <cstring>

#include "app/installer_state.h"
#include "install/default_destination.h"
#include "language/localized_strings.h"

namespace {
void GetDocumentsFolder(char* path) {
  path[0] = 0;
  LPITEMIDLIST items = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &items) != S_OK || !items) return;
  if (!SHGetPathFromIDListA(items, path)) path[0] = 0;
  CoTaskMemFree(items);
}
}  // namespace

void SetDefaultDestinationFolder() {
  if (g_installer.destinationFolder[0]) return;
  char documents[MAX_PATH];
  GetDocumentsFolder(documents);
  char iconsFolder[kLocalizedStringBytes];
  std::strcpy(iconsFolder, LoadLocalizedString(kStringMyIcons, g_installer.languageCode));
  BuildDefaultDestinationFolder(documents, iconsFolder, g_installer.texts.title, g_installer.destinationFolder,
                                sizeof g_installer.destinationFolder);
}
