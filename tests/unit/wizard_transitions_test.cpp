/*
 * Tests the installer wizard's page order. NextWizardCommand takes the current page, the page's
 * result and whether the information and agreement texts exist, and returns the next command. The
 * table kRule lists every case. Forward and backward walks must visit exactly the present pages.
 * CommandAfterPage adds exits on cancel, failure, completion and unknown commands, and
 * IsPageCommand separates page commands from the others.
 */
#include <gtest/gtest.h>

#include <vector>

#include "wizard/wizard_transitions.h"

namespace {
// One-letter aliases keep each rule row on a short line.
constexpr WizardCommand S = kCommandStart, I = kCommandInformation, A = kCommandAgreement,
                        F = kCommandChooseFolder, C = kCommandCopyProgress, D = kCommandInstallDone,
                        E = kCommandInstallError, X = kCommandExit;

// The whole rule: for each page and each combination of present texts, where Next and Back lead.
struct Row {
  WizardCommand from;
  bool hasInformation, hasAgreement;
  WizardCommand onNext, onBack;
};
// Read a row such as {A, true, false, F, I} as: on the agreement page with only the information
// text present, Next leads to the folder page and Back to the information page.
constexpr Row kRule[] = {
    {S, false, false, F, F}, {S, true, false, I, I}, {S, false, true, A, A}, {S, true, true, I, I},
    {I, false, false, F, S}, {I, true, false, F, S}, {I, false, true, A, S}, {I, true, true, A, S},
    {A, false, false, F, S}, {A, true, false, F, I}, {A, false, true, F, S}, {A, true, true, F, I},
    {F, false, false, C, S}, {F, true, false, C, I}, {F, false, true, C, A}, {F, true, true, C, A},
    {C, false, false, D, E}, {C, true, true, D, E},
    {D, false, false, X, X}, {D, true, true, X, X},
    {E, false, false, F, F}, {E, true, true, F, F},
};
}  // namespace

TEST(WizardTransitions, WholeRule) {
  for (const Row& row : kRule) {
    // Labels every failure with its page and text combination.
    SCOPED_TRACE(testing::Message() << row.from << " info=" << row.hasInformation << " agreement=" << row.hasAgreement);
    EXPECT_EQ(NextWizardCommand(row.from, kResultNext, row.hasInformation, row.hasAgreement), row.onNext);
    EXPECT_EQ(NextWizardCommand(row.from, kResultBack, row.hasInformation, row.hasAgreement), row.onBack);
    // Cancel leaves the wizard from any page.
    EXPECT_EQ(NextWizardCommand(row.from, kResultCancel, row.hasInformation, row.hasAgreement), X);
    // Any other non-zero value is Back; on the welcome page it is Next.
    EXPECT_EQ(NextWizardCommand(row.from, 7, row.hasInformation, row.hasAgreement), row.onBack);
  }
}

// Next from the start page must reach the folder page through the present pages only, and Back
// from the folder page must retrace that path exactly in reverse.
TEST(WizardTransitions, WalkingForwardThenBackVisitsThePresentPagesOnly) {
  struct {
    bool hasInformation, hasAgreement;
    std::vector<WizardCommand> forward;
  } cases[] = {
      {false, false, {S, F}}, {true, false, {S, I, F}}, {false, true, {S, A, F}}, {true, true, {S, I, A, F}},
  };
  for (const auto& c : cases) {
    std::vector<WizardCommand> forward = {S};
    while (forward.back() != F) forward.push_back(NextWizardCommand(forward.back(), kResultNext, c.hasInformation, c.hasAgreement));
    EXPECT_EQ(forward, c.forward);
    std::vector<WizardCommand> backward = {F};
    while (backward.back() != S) backward.push_back(NextWizardCommand(backward.back(), kResultBack, c.hasInformation, c.hasAgreement));
    EXPECT_EQ(std::vector<WizardCommand>(backward.rbegin(), backward.rend()), c.forward);
  }
}

// Both texts are present here, so result 2 on the start page (counted as Back, which there equals
// Next) leads to the information page; Back after an error returns to the folder choice, and
// unknown commands exit.
TEST(WizardTransitions, ControllerLeavesOnCancelFailureAndCompletion) {
  struct {
    uint32_t command;
    int32_t result;
    WizardCommand expected;
  } cases[] = {
      {S, kResultCancel, X},      {F, kResultCancel, X},      {E, kResultCancel, X},
      {D, kResultNext, X},        {D, kResultBack, X},        {D, kResultCancel, X},
      {S, kResultPageFailed, X},  {F, kResultPageFailed, X},  {A, kResultPageFailed, X},
      {E, kResultBack, F},        {C, kResultBack, E},        {S, 2, I},
      {kCommandAbout, kResultNext, X}, {12345, kResultNext, X},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommandAfterPage(c.command, c.result, true, true), c.expected) << c.command << " " << c.result;
  // Exit and About are not pages the controller shows; the error page is.
  EXPECT_FALSE(IsPageCommand(kCommandExit));
  EXPECT_FALSE(IsPageCommand(kCommandAbout));
  EXPECT_TRUE(IsPageCommand(kCommandInstallError));
}
