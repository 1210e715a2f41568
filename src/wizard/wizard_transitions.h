#pragma once
#include <cstdint>

// Commands the controller window posts to itself; each page command opens one page.
enum WizardCommand : uint32_t {
  kCommandStart = 40001,
  kCommandInformation = 40002,
  kCommandAgreement = 40003,
  kCommandChooseFolder = 40004,
  kCommandCopyProgress = 40006,
  kCommandInstallDone = 40007,
  kCommandInstallError = 40008,
  kCommandExit = 106,
  kCommandAbout = 303,
};

// What a modal page ends with. Any value other than these counts as Back, except -1, which
// means the page could not be opened at all.
enum PageResult : int32_t {
  kResultCancel = 0,
  kResultNext = 1,
  kResultBack = 3,
  kResultPageFailed = -1,
};

bool IsPageCommand(uint32_t command);

// The transition rule: where a page result leads, given which optional pages exist.
// Only defined for the seven page commands; anything else yields kCommandExit.
WizardCommand NextWizardCommand(uint32_t command, int32_t result, bool hasInformation, bool hasAgreement);

// What the controller posts after a page: Cancel and the end of the completion page leave
// the wizard, and so does a page that could not be opened, so that two failing pages can
// never alternate without the user.
WizardCommand CommandAfterPage(uint32_t command, int32_t result, bool hasInformation, bool hasAgreement);
