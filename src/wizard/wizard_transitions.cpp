/*
 * Encodes the wizard's page flow as a table. Each page command has one ordered list of candidate
 * next pages for Next and another for any other result, and some candidates apply only if the
 * optional information or agreement page exists. NextWizardCommand finds the page's row, picks a
 * list by the result and returns the first candidate whose condition holds. CommandAfterPage first
 * handles the exits for a failed page and the completion page, then delegates.
 */
#include "wizard/wizard_transitions.h"

namespace {
enum class When { Always, HasInformation, HasAgreement };

struct Step {
  WizardCommand command;
  When when;
};

// Each list ends with an unconditional step; the first step whose condition holds wins.
struct Transition {
  WizardCommand from;
  Step onNext[3];
  Step onOther[3];
};

constexpr Step kToInformation{kCommandInformation, When::HasInformation};
constexpr Step kToAgreement{kCommandAgreement, When::HasAgreement};

// Example: Back from ChooseFolder with an information page but no agreement skips kToAgreement and
// lands on Information; with neither page it lands on Start.
constexpr Transition kTransitions[] = {
    {kCommandStart, {kToInformation, kToAgreement, {kCommandChooseFolder, When::Always}},
     {kToInformation, kToAgreement, {kCommandChooseFolder, When::Always}}},
    {kCommandInformation, {kToAgreement, {kCommandChooseFolder, When::Always}},
     {{kCommandStart, When::Always}}},
    {kCommandAgreement, {{kCommandChooseFolder, When::Always}},
     {kToInformation, {kCommandStart, When::Always}}},
    {kCommandChooseFolder, {{kCommandCopyProgress, When::Always}},
     {kToAgreement, kToInformation, {kCommandStart, When::Always}}},
    {kCommandCopyProgress, {{kCommandInstallDone, When::Always}}, {{kCommandInstallError, When::Always}}},
    {kCommandInstallDone, {{kCommandExit, When::Always}}, {{kCommandExit, When::Always}}},
    {kCommandInstallError, {{kCommandChooseFolder, When::Always}}, {{kCommandChooseFolder, When::Always}}},
};

const Transition* FindTransition(uint32_t command) {
  for (const Transition& transition : kTransitions)
    if (transition.from == command) return &transition;
  return nullptr;
}

WizardCommand FirstStep(const Step* steps, bool hasInformation, bool hasAgreement) {
  // There is no bound here: the walk ends only because every list in kTransitions reaches an
  // Always step within its three slots.
  for (const Step* step = steps;; ++step) {
    if (step->when == When::Always) return step->command;
    if (step->when == When::HasInformation && hasInformation) return step->command;
    if (step->when == When::HasAgreement && hasAgreement) return step->command;
  }
}
}  // namespace

bool IsPageCommand(uint32_t command) { return FindTransition(command) != nullptr; }

WizardCommand NextWizardCommand(uint32_t command, int32_t result, bool hasInformation, bool hasAgreement) {
  const Transition* transition = FindTransition(command);
  // Cancel leaves from any page, and a command not found in the table also leads to Exit.
  if (!transition || result == kResultCancel) return kCommandExit;
  // Any result other than Next, Back and unknown values included, takes onOther; from CopyProgress
  // that list leads to the error page.
  const Step* steps = result == kResultNext ? transition->onNext : transition->onOther;
  return FirstStep(steps, hasInformation, hasAgreement);
}

WizardCommand CommandAfterPage(uint32_t command, int32_t result, bool hasInformation, bool hasAgreement) {
  // A page that could not be opened exits here, before its onOther list would treat -1 like Back.
  if (result == kResultPageFailed || command == kCommandInstallDone) return kCommandExit;
  return NextWizardCommand(command, result, hasInformation, hasAgreement);
}
