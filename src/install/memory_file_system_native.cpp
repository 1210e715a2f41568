/*
 * Implements FileSystem over a MemoryFileSystem. Items are kept in a map keyed by a normalized
 * path, every interface call except write failures of unknown handles is appended to the log, and
 * faults are matched by kind and normalized path. A path missing from the map is passed to the
 * underlay when one is set. File handles are counters taken from nextHandle and mapped to their
 * key in openFiles until closed.
 */
#include "install/memory_file_system.h"

#include <cerrno>

#include "language/ascii_case.h"

namespace {
MemoryFileSystem* Memory(void* context) { return static_cast<MemoryFileSystem*>(context); }

// One spelling per item: runs of backslashes collapse, trailing ones go, case folds on request.
std::string Normalize(const MemoryFileSystem& memory, const std::string& path) {
  std::string key;
  for (char c : path) {
    // A backslash is dropped when the key already ends in one, so "C:\\a" and "C:\a" give the same
    // key.
    if (c == '\\' && !key.empty() && key.back() == '\\') continue;
    key += memory.ignoreCase ? AsciiLower(c) : c;
  }
  while (key.size() > 1 && key.back() == '\\') key.pop_back();
  return key;
}

const MemoryFault* FindFault(const MemoryFileSystem& memory, const std::string& key, MemoryFaultKind kind) {
  for (const MemoryFault& fault : memory.faults)
    if (fault.kind == kind && Normalize(memory, fault.path) == key) return &fault;
  return nullptr;
}

LookupResult LookUpKey(MemoryFileSystem* memory, const std::string& key, const char* path) {
  auto found = memory->items.find(key);
  if (found != memory->items.end()) return found->second.isFolder ? LookupResult::Folder : LookupResult::File;
  // The underlay is given the caller's own spelling, not the normalized key.
  if (memory->underlay) return memory->underlay->lookUp(memory->underlay->context, path);
  return LookupResult::NotFound;
}

// The current folder, the root of the current drive and drive roots are always there.
bool ParentExists(MemoryFileSystem* memory, const std::string& key) {
  size_t slash = key.find_last_of('\\');
  // A name with no backslash lies in the current folder, and one whose only backslash is first
  // lies at the root of the current drive; both parents count as existing.
  if (slash == std::string::npos || slash == 0) return true;
  std::string parent = key.substr(0, slash);
  // For example, "C:\x" has the parent "C:", which always exists.
  if (parent.size() == 2 && parent[1] == ':') return true;
  return LookUpKey(memory, parent, parent.c_str()) == LookupResult::Folder;
}

bool Fail(MemoryFileSystem* memory, int32_t error) {
  memory->lastError = error;
  return false;
}

LookupResult MemoryLookUp(void* context, const char* path) {
  MemoryFileSystem* memory = Memory(context);
  memory->log.push_back(std::string("lookup ") + path);
  std::string raw(path);
  // Tested before normalizing, which would strip the trailing backslash.
  if (raw.empty() || raw.back() == '\\') {
    Fail(memory, ENOENT);
    return LookupResult::NotFound;
  }
  return LookUpKey(memory, Normalize(*memory, raw), path);
}

bool MemoryCreateFolder(void* context, const char* path) {
  MemoryFileSystem* memory = Memory(context);
  memory->log.push_back(std::string("mkdir ") + path);
  std::string key = Normalize(*memory, path);
  // A FolderNotCreated fault wins over every other check, with the fault's own error code.
  if (const MemoryFault* fault = FindFault(*memory, key, MemoryFaultKind::FolderNotCreated))
    return Fail(memory, fault->error);
  // An existing file or folder, including one found only in the underlay, fails with EEXIST.
  if (LookUpKey(memory, key, path) != LookupResult::NotFound) return Fail(memory, EEXIST);
  if (!ParentExists(memory, key)) return Fail(memory, ENOENT);
  memory->items[key] = MemoryItem{true, {}};
  return true;
}

CreateResult MemoryCreateFile(void* context, const char* path, FileHandle* file) {
  MemoryFileSystem* memory = Memory(context);
  memory->log.push_back(std::string("create ") + path);
  std::string key = Normalize(*memory, path);
  // FileAppears and FolderAppears plant an item just before the checks, so that this very call
  // finds the name taken. A planted file holds one byte.
  if (FindFault(*memory, key, MemoryFaultKind::FileAppears) && !memory->items.count(key))
    memory->items[key] = MemoryItem{false, {'x'}};
  if (FindFault(*memory, key, MemoryFaultKind::FolderAppears) && !memory->items.count(key))
    memory->items[key] = MemoryItem{true, {}};
  // Checked after planting, so a FileNotCreated fault on the same path still reports Failed.
  if (const MemoryFault* fault = FindFault(*memory, key, MemoryFaultKind::FileNotCreated)) {
    Fail(memory, fault->error);
    return CreateResult::Failed;
  }
  // The trailing backslash is tested on the raw path because the key has lost it.
  if (std::string(path).back() == '\\' || !ParentExists(memory, key)) {
    Fail(memory, ENOENT);
    return CreateResult::Failed;
  }
  if (LookUpKey(memory, key, path) != LookupResult::NotFound) {
    Fail(memory, EEXIST);
    return CreateResult::Exists;
  }
  // The empty file exists from here on, before any write reaches it.
  memory->items[key] = MemoryItem{false, {}};
  *file = memory->nextHandle++;
  memory->openFiles[*file] = key;
  return CreateResult::Created;
}

uint32_t MemoryWrite(void* context, FileHandle file, const uint8_t* data, uint32_t size) {
  MemoryFileSystem* memory = Memory(context);
  auto open = memory->openFiles.find(file);
  if (open == memory->openFiles.end()) {
    Fail(memory, EBADF);
    return 0;
  }
  uint32_t written = size;
  // With a fault of bytesWritten 40, a write of 100 bytes reports 40 and stores only those bytes.
  if (const MemoryFault* fault = FindFault(*memory, open->second, MemoryFaultKind::WriteFallsShort)) {
    if (fault->bytesWritten < size) written = fault->bytesWritten;
    Fail(memory, fault->error);
  }
  memory->log.push_back("write " + open->second + " " + std::to_string(written));
  // When keepContents is false, the log line is the only trace of the bytes.
  if (memory->keepContents) {
    std::vector<uint8_t>& contents = memory->items[open->second].contents;
    contents.insert(contents.end(), data, data + written);
  }
  return written;
}

void MemoryClose(void* context, FileHandle file) {
  MemoryFileSystem* memory = Memory(context);
  auto open = memory->openFiles.find(file);
  // A handle that is unknown or already closed is ignored and not logged.
  if (open == memory->openFiles.end()) return;
  memory->log.push_back("close " + open->second);
  memory->openFiles.erase(open);
}

bool MemoryDeleteFile(void* context, const char* path) {
  MemoryFileSystem* memory = Memory(context);
  memory->log.push_back(std::string("delete ") + path);
  std::string key = Normalize(*memory, path);
  if (const MemoryFault* fault = FindFault(*memory, key, MemoryFaultKind::DeleteFails)) return Fail(memory, fault->error);
  auto found = memory->items.find(key);
  // Folders and paths known only to the underlay cannot be deleted; both fail with ENOENT.
  if (found == memory->items.end() || found->second.isFolder) return Fail(memory, ENOENT);
  memory->items.erase(found);
  return true;
}

int32_t MemoryLastError(void* context) { return Memory(context)->lastError; }
}  // namespace

MemoryFileSystem MakeMemoryFileSystem(bool ignoreCase) {
  // Value-initialized, so there is no underlay, the maps are empty and lastError is 0.
  MemoryFileSystem memory{};
  memory.ignoreCase = ignoreCase;
  memory.keepContents = true;
  // Handles start at 1, so 0 never names an open file.
  memory.nextHandle = 1;
  return memory;
}

FileSystem MemoryFileSystemInterface(MemoryFileSystem* memory) {
  return FileSystem{memory,      MemoryLookUp, MemoryCreateFolder, MemoryCreateFile,
                    MemoryWrite, MemoryClose,  MemoryDeleteFile,   MemoryLastError};
}

void AddMemoryFolder(MemoryFileSystem* memory, const std::string& path) {
  // An item already under the same key is replaced without a check.
  memory->items[Normalize(*memory, path)] = MemoryItem{true, {}};
}

void AddMemoryFile(MemoryFileSystem* memory, const std::string& path, const std::vector<uint8_t>& contents) {
  memory->items[Normalize(*memory, path)] = MemoryItem{false, contents};
}

const MemoryItem* FindMemoryItem(const MemoryFileSystem& memory, const std::string& path) {
  auto found = memory.items.find(Normalize(memory, path));
  return found == memory.items.end() ? nullptr : &found->second;
}

std::vector<std::string> LoggedPaths(const MemoryFileSystem& memory, const std::string& kind) {
  std::vector<std::string> paths;
  std::string prefix = kind + " ";
  for (const std::string& line : memory.log)
    if (line.compare(0, prefix.size(), prefix) == 0) paths.push_back(line.substr(prefix.size()));
  return paths;
}

