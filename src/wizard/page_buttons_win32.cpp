/*
 * Maps the Next, Cancel and Back button ids to the results that end a page's dialog; any other
 * command leaves the page open and returns false.
 */
#include "wizard/page_buttons_win32.h"

#include "control_ids.h"
#include "wizard/wizard_transitions.h"

namespace {
struct ButtonResult {
  WORD button;
  INT_PTR result;
};
constexpr ButtonResult kButtonResults[] = {
    {IDC_NEXT_BUTTON, kResultNext},
    {IDC_CANCEL_BUTTON, kResultCancel},
    {IDC_BACK_BUTTON, kResultBack},
};
}  // namespace

bool EndPageOnButton(HWND page, WORD command) {
  for (const ButtonResult& entry : kButtonResults) {
    if (entry.button != command) continue;
    EndDialog(page, entry.result);
    return true;
  }
  return false;
}
