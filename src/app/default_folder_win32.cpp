#include "app/default_folder.h"

#include <shlobj.h>

#include "app/installer_state.h"
#include "install/default_destination.h"
#include "language/localized_strings.h"
#include "language/wide_text_win32.h"

namespace {
// The documents folder in UTF-8; empty when the shell has none (or it does not fit).
void GetDocumentsFolder(char* path, int pathBytes) {
  path[0] = 0;
  LPITEMIDLIST items = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &items) != S_OK || !items) return;
  wchar_t wide[MAX_PATH];
  if (SHGetPathFromIDListW(items, wide)) WideToUtf8(wide, path, pathBytes);
  CoTaskMemFree(items);
}
}  // namespace

// Built in UTF-8, as the folder page and the file system take it, so that a localized icons
// folder ("マイ アイコン") or a title in any script names a folder on any system.
void SetDefaultDestinationFolder() {
  if (g_installer.destinationFolder[0]) return;
  char documents[kFolderPathBytes];
  GetDocumentsFolder(documents, sizeof documents);
  char iconsFolder[kUtf8BytesPerUnit * kLocalizedStringCharacters];
  WideToUtf8(LoadLocalizedString(kStringMyIcons, g_installer.languageCode), iconsFolder, sizeof iconsFolder);
  char title[kFolderPathBytes];
  if (!WideToUtf8(g_installer.texts.title ? g_installer.texts.title : L"", title, sizeof title)) title[0] = 0;
  BuildDefaultDestinationFolder(documents, iconsFolder, title, g_installer.destinationFolder,
                                sizeof g_installer.destinationFolder);
}
