#pragma once
#include <windows.h>

#include <cstdint>

#include "install/path_limits.h"
#include "language/language_codes.h"
#include "library/library_entry.h"
#include "library/library_scan.h"
#include "package/byte_source.h"
#include "package/package_reader.h"
#include "wizard/dialog_template_builder.h"
#include "wizard/interface_texts.h"

// The one program-wide record. Zero at start except the language; start-up fills it, the
// agreement page writes `agreed`, the folder page writes `destinationFolder`, and
// ReleaseInstallerState frees everything it owns.
struct InstallerState {
  LanguageCode languageCode = kEnglish;
  HINSTANCE instance;
  // The texts of the language's pages and the font they are shown in; for a language with a face
  // of its own, the face the system has for it, which the installer's fonts use too.
  PageTexts pageTexts;
  DialogFont dialogFont;
  char dialogFaceUtf8[3 * LF_FACESIZE];
  wchar_t languageFace[LF_FACESIZE];  // empty: the installer's fonts are Tahoma
  // Package texts (title, subtitle, ...), each its own malloc'd NUL-terminated wide text, the
  // information and agreement texts filtered for the language.
  PackageTextSet<wchar_t*> texts;
  // The code page of the package's names and of its texts outside language sections: its record,
  // else the system's.
  UINT packageCodePage;
  // The program's own file, open for the whole run: the library is read from it behind the
  // first page (`scan`, on `scanThread`), and the copy inflates the package from it again.
  ByteSource packageFile;
  LibraryScan scan;
  HANDLE scanThread;
  // The library once the scan has verified the whole package (the scan owns it); until then the
  // welcome page reads the scan itself.
  LibraryEntry* entries;
  int32_t entryCount;
  uint32_t totalSize;
  char destinationFolder[kFolderBoxBytes];  // UTF-8, as typed: the engine refuses what Windows would
  int32_t agreed;
  HFONT titleFont;
  HFONT headingFont;
  HFONT smallFont;
};

extern InstallerState g_installer;

// Deletes the fonts, frees the texts, stops the library scan and frees the library; each field is
// left empty, so a second call does nothing.
void ReleaseInstallerState();
