#pragma once
#include <cstdint>

#include "wizard/page_tables.h"
#include "wizard/wizard_transitions.h"

// The layout each command opens (page_tables.h), which every user-interface language fills with
// its texts (dialog_template_builder.h). A layout is named by its generated enumerator, so a
// command cannot ask for a layout resources/page_layouts.txt lacks.
struct PageLayoutChoice {
  WizardCommand command;
  PageLayoutId layout;
};
constexpr PageLayoutChoice kPageLayoutChoices[] = {
    {kCommandStart, PageLayoutId::MAINDLG},           {kCommandInformation, PageLayoutId::INFORMATION},
    {kCommandAgreement, PageLayoutId::AGREEMENT},     {kCommandChooseFolder, PageLayoutId::CHOOSEFOLDER},
    {kCommandCopyProgress, PageLayoutId::COPYPROGRESS}, {kCommandInstallDone, PageLayoutId::INSTALLDONE},
    {kCommandInstallError, PageLayoutId::INSTALLERROR}, {kCommandAbout, PageLayoutId::ABOUTBOX},
};

// The layout a command opens into `layout`; false for a command that opens none.
inline bool PageLayoutFor(uint32_t command, PageLayoutId* layout) {
  for (const PageLayoutChoice& choice : kPageLayoutChoices) {
    if (choice.command != command) continue;
    *layout = choice.layout;
    return true;
  }
  return false;
}
