#include "install/copy_library_files.h"

#include <cstring>

#include "install/bounded_text.h"
#include "install/entry_content.h"
#include "install/entry_name.h"
#include "install/folder_path.h"
#include "install/unique_file_name.h"
#include "language/utf8.h"
#include "package/library_list.h"

namespace {
// Another program taking each free name just before we create it cannot keep us busy forever.
constexpr int kMaxCreateAttempts = 100;

const char* ExtensionOf(const LibraryEntry& entry) { return entry.isIcns == 1 ? ".icns" : ".ico"; }

bool BuildTargetPath(const char* folder, const char* fileName, char* target, size_t targetSize) {
  size_t folderLength = std::strlen(folder);
  const char* separator = folderLength && folder[folderLength - 1] == '\\' ? "" : "\\";
  BoundedText text = BeginBoundedText(target, targetSize);
  AppendText(&text, folder);
  AppendText(&text, separator);
  AppendText(&text, fileName);
  return Fits(text);
}

InstallFailureReason ReasonFor(FreeName outcome) {
  return outcome == FreeName::TooLong ? InstallFailureReason::PathTooLong : InstallFailureReason::NoFreeName;
}

// Windows opens no file path longer than this without the long-path prefix; a " (2)" name can
// pass it where the entry's own name did not.
bool IsOpenablePath(const char* path) { return Utf16Units(path, std::strlen(path)) <= kFilePathUnits; }

struct CreatedFile {
  FileHandle handle;
  InstallFailureReason failure;
  int32_t systemError;
};

// Creates the target exclusively. A file that appeared since the name was tested sends us to
// the next free name; a folder of that name, or any other refusal, ends the run.
CreatedFile CreateTargetFile(const FileSystem& fs, char* target, size_t targetSize) {
  CreatedFile created{0, InstallFailureReason::None, 0};
  for (int attempt = 0; attempt < kMaxCreateAttempts; ++attempt) {
    if (!IsOpenablePath(target)) {
      created.failure = InstallFailureReason::PathTooLong;
      return created;
    }
    CreateResult result = fs.createFile(fs.context, target, &created.handle);
    if (result == CreateResult::Created) return created;
    created.systemError = fs.lastError(fs.context);
    // Windows refuses a folder's name as "access denied", POSIX as "exists": both mean this.
    if (fs.lookUp(fs.context, target) == LookupResult::Folder) {
      created.failure = InstallFailureReason::FolderInTheWay;
      created.systemError = 0;
      return created;
    }
    if (result == CreateResult::Failed) {
      created.failure = InstallFailureReason::FileNotCreated;
      return created;
    }
    FreeName outcome = MakeUniqueFileName(fs, target, targetSize);
    if (outcome != FreeName::Found) {
      created.failure = ReasonFor(outcome);
      created.systemError = 0;
      return created;
    }
  }
  created.failure = InstallFailureReason::TooManyAttempts;
  return created;
}

// Writes one entry under `name` (its name as the file system spells it); the failure reason, or
// None.
// Writes the entry's bytes as the content gives them; false when a piece cannot be had or a write
// falls short.
InstallFailureReason WriteContent(const FileSystem& fs, FileHandle file, const EntryContent& content, uint32_t size) {
  while (size > 0) {
    const uint8_t* bytes = nullptr;
    uint32_t piece = content.next(content.context, size, &bytes);
    if (piece == 0) return InstallFailureReason::PackageUnreadable;
    if (fs.write(fs.context, file, bytes, piece) != piece) return InstallFailureReason::WriteFellShort;
    size -= piece;
  }
  return InstallFailureReason::None;
}

InstallFailureReason CopyEntry(const FileSystem& fs, const char* destinationFolder, const LibraryEntry& entry,
                               const EntryContent& content, const char* name, const char* displayName, char* target,
                               InstallFailure* failure) {
  uint32_t size = 0;
  if (!IsSafeEntryName(name, kDisplayNameBytes)) return InstallFailureReason::NameRefused;
  InstallFailureReason opened = content.open(content.context, entry, &size);
  if (opened != InstallFailureReason::None) return opened;
  if (!BuildTargetPath(destinationFolder, displayName, target, kTargetPathBytes))
    return InstallFailureReason::PathTooLong;
  if (FileExists(fs, target)) {
    FreeName outcome = MakeUniqueFileName(fs, target, kTargetPathBytes);
    if (outcome != FreeName::Found) return ReasonFor(outcome);
  }
  CreatedFile created = CreateTargetFile(fs, target, kTargetPathBytes);
  if (created.failure != InstallFailureReason::None) {
    NoteInstallFailure(failure, created.failure, created.systemError, target);
    return created.failure;
  }
  InstallFailureReason written = WriteContent(fs, created.handle, content, size);
  if (written != InstallFailureReason::None) {
    int32_t systemError = written == InstallFailureReason::WriteFellShort ? fs.lastError(fs.context) : 0;
    NoteInstallFailure(failure, written, systemError, target);
    fs.close(fs.context, created.handle);
    fs.deleteFile(fs.context, target);
    return written;
  }
  fs.close(fs.context, created.handle);
  return InstallFailureReason::None;
}

void NoteEntryFailure(InstallFailure* failure, const LibraryEntry& entry) {
  if (!failure) return;
  std::strncpy(failure->entryName, entry.name, sizeof failure->entryName - 1);
  failure->entryName[sizeof failure->entryName - 1] = 0;
}

bool FileSystemName(const CopyCallbacks& callbacks, const LibraryEntry& entry, char* out, size_t outSize) {
  if (callbacks.fileSystemName) return callbacks.fileSystemName(callbacks.context, entry.name, out, outSize);
  BoundedText name = BeginBoundedText(out, outSize);
  AppendBytes(&name, entry.name, strnlen(entry.name, sizeof entry.name));
  return Fits(name);
}

// The entry's name as the file system spells it, and that name with its extension; false when
// either does not fit.
bool EntryFileNames(const CopyCallbacks& callbacks, const LibraryEntry& entry, char (&name)[kDisplayNameBytes],
                    char (&displayName)[kDisplayNameBytes]) {
  if (!FileSystemName(callbacks, entry, name, sizeof name)) return false;
  BoundedText display = BeginBoundedText(displayName, sizeof displayName);
  AppendText(&display, name);
  AppendText(&display, ExtensionOf(entry));
  return Fits(display);
}

// Every entry's own file path within Windows' limit, checked before the first folder is made so
// that a library with one over-long name leaves nothing behind. The first that is not is noted.
bool AllPathsFit(const char* destinationFolder, const LibraryEntry* entries, const CopyCallbacks& callbacks,
                 InstallFailure* failure) {
  size_t folderLength = std::strlen(destinationFolder);
  size_t folderUnits = Utf16Units(destinationFolder, folderLength);
  if (folderLength && destinationFolder[folderLength - 1] != '\\') ++folderUnits;
  char name[kDisplayNameBytes], displayName[kDisplayNameBytes];
  for (const LibraryEntry* entry = entries; entry; entry = entry->next) {
    if (EntryFileNames(callbacks, *entry, name, displayName) &&
        folderUnits + Utf16Units(displayName, std::strlen(displayName)) <= kFilePathUnits)
      continue;
    NoteInstallFailure(failure, InstallFailureReason::PathTooLong, 0, nullptr);
    NoteEntryFailure(failure, *entry);
    return false;
  }
  return true;
}

}  // namespace

uint32_t CopyProgressPercent(uint32_t k, uint32_t entryCount) {
  return entryCount ? uint32_t(100u * k) / entryCount : 100u;
}

int CopyLibraryFiles(const FileSystem& fs, const char* destinationFolder, const LibraryEntry* entries,
                     uint32_t entryCount, const CopyCallbacks& callbacks, InstallFailure* failure,
                     const EntryContent* content) {
  MemoryContentState inMemory{};
  const EntryContent source = content ? *content : MemoryEntryContent(&inMemory);
  if (failure) *failure = InstallFailure{};
  // An over-long folder is CreateFolderPath's to refuse, before its files are measured.
  if (FolderPathFits(destinationFolder) && !AllPathsFit(destinationFolder, entries, callbacks, failure)) return 0;
  if (!CreateFolderPath(fs, destinationFolder, failure)) return 0;
  if (callbacks.copyStarted) callbacks.copyStarted(callbacks.context);

  char target[kTargetPathBytes];
  char name[kDisplayNameBytes];
  char displayName[kDisplayNameBytes];
  uint32_t k = 0;
  for (const LibraryEntry* entry = entries; entry; entry = entry->next) {
    ++k;
    bool fits = EntryFileNames(callbacks, *entry, name, displayName);
    if (fits && callbacks.fileStarted) callbacks.fileStarted(callbacks.context, displayName);
    InstallFailureReason reason = fits ? CopyEntry(fs, destinationFolder, *entry, source, name, displayName, target, failure)
                                       : InstallFailureReason::PathTooLong;
    if (reason != InstallFailureReason::None) {
      // Failures found before any file operation carry neither a system error nor a path.
      if (failure && failure->reason == InstallFailureReason::None) NoteInstallFailure(failure, reason, 0, nullptr);
      NoteEntryFailure(failure, *entry);
      return 0;
    }
    if (callbacks.fileWritten) callbacks.fileWritten(callbacks.context, CopyProgressPercent(k, entryCount), target);
  }
  return 1;
}
