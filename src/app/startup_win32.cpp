#include "app/startup.h"

#include <cstring>

#include "language/localized_strings.h"
#include "package/package_loader.h"

namespace {
void ShowStartupError() {
  // Copied: the shared string buffer must not be in use while the box runs its own loop.
  char text[kLocalizedStringBytes];
  std::strcpy(text, LoadLocalizedString(kStringStartupError));
  MessageBoxA(nullptr, text, "Installation", MB_ICONERROR);
}
}  // namespace

int RunStartup(HINSTANCE instance) {
  const uint8_t* list = nullptr;
  uint32_t listSize = 0;
  if (!LoadPackage(instance, &list, &listSize)) {
    ShowStartupError();
    return 0;
  }
  return 1;
}
