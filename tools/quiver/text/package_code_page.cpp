/*
 * Reads the code page a package records after its title, then picks the one commands read texts
 * in, warning when the record cannot be used.
 */
#include "text/package_code_page.h"

#include "text/codepage.h"

RecordedCodePage RecordedCodePageOf(const LoadedPackage& package) {
  RecordedCodePage recorded{};
  recorded.codePage = ReadCodePageRecord(TitleWords(package), &recorded.state);
  return recorded;
}

CodePageReading ChooseCodePage(const RecordedCodePage& recorded, int override, std::string* warning) {
  warning->clear();
  if (recorded.state == CodePageRecordState::Damaged)
    *warning = "the code-page record after the title is damaged; names and credits read as code page " +
               std::to_string(kDefaultCodePage);
  else if (recorded.state == CodePageRecordState::Valid && !IsKnownCodePage(int(recorded.codePage)))
    *warning = "the package records code page " + std::to_string(recorded.codePage) +
               ", which this system cannot convert; names and credits read as code page " +
               std::to_string(kDefaultCodePage);
  // An override wins and clears any warning about the record, since the record then goes unused.
  if (override) {
    warning->clear();
    return CodePageReading{override, "--codepage"};
  }
  // An empty warning here means the recorded code page is known; other states, such as no record,
  // fall to the default without a warning.
  if (recorded.state == CodePageRecordState::Valid && warning->empty())
    return CodePageReading{int(recorded.codePage), "recorded"};
  return CodePageReading{kDefaultCodePage, "default"};
}
