#pragma once
#include <cstdint>

#include "wizard/wizard_transitions.h"

// The dialog template each command opens. Every user-interface language has all eight, named
// with its suffix (MAINDLG_FR, ...; see language/languages.h).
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
