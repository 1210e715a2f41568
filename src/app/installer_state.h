#pragma once
#include <windows.h>

#include <cstdint>

#include "install/path_limits.h"
#include "language/language_codes.h"
#include "library/library_entry.h"
#include "package/package_reader.h"
#include "wizard/page_template.h"
#include "wizard/page_texts.h"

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
  LibraryEntry* entries;
  int32_t entryCount;
  uint32_t totalSize;
  char destinationFolder[kFolderPathBytes];  // UTF-8
  int32_t agreed;
  uint8_t* packageBuffer;  // also holds the library entries' data
  uint32_t packageSize;  // bytes of packageBuffer that hold inflated data
  HFONT titleFont;
  HFONT headingFont;
  HFONT smallFont;
};

extern InstallerState g_installer;

// Deletes the fonts and frees the texts and the package buffer; each field is left empty, so
// a second call does nothing.
void ReleaseInstallerState();
