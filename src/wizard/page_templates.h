#pragma once
#include <cstdint>

#include "wizard/wizard_transitions.h"

// The page each command opens, by the name of its layout (page_tables.h), which every
// user-interface language fills with its texts (page_template.h).
struct PageTemplateName {
  WizardCommand command;
  const char* name;
};
constexpr PageTemplateName kPageTemplates[] = {
    {kCommandStart, "MAINDLG"},           {kCommandInformation, "INFORMATION"},
    {kCommandAgreement, "AGREEMENT"},     {kCommandChooseFolder, "CHOOSEFOLDER"},
    {kCommandCopyProgress, "COPYPROGRESS"}, {kCommandInstallDone, "INSTALLDONE"},
    {kCommandInstallError, "INSTALLERROR"}, {kCommandAbout, "ABOUTBOX"},
};

// The template a command opens; null for a command that opens none.
inline const char* PageTemplateFor(uint32_t command) {
  for (const PageTemplateName& page : kPageTemplates)
    if (page.command == command) return page.name;
  return nullptr;
}
