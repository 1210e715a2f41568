#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "install/file_system.h"

// A file system held in memory, shaped after Windows: a lookup of a path that ends in a
// backslash finds nothing, doubled backslashes name the same item, drive roots ("C:") and the
// current folder always exist, and a folder or file can only be made inside an existing
// folder. It records every operation and can be told to fail on chosen paths.

struct MemoryItem {
  bool isFolder;
  std::vector<uint8_t> contents;
};

enum class MemoryFaultKind {
  FolderNotCreated,  // createFolder fails
  FileNotCreated,    // createFile fails (not as "exists")
  WriteFallsShort,   // a write stops after `bytesWritten` bytes
  FileAppears,       // another program creates a file there just before createFile
  FolderAppears,     // ... or a folder
  DeleteFails,
};

struct MemoryFault {
  std::string path;
  MemoryFaultKind kind;
  uint32_t bytesWritten;
  int32_t error;  // what lastError then reports
};

struct MemoryFileSystem {
  bool ignoreCase;    // lookups and names fold ASCII letter case, as on Windows
  bool keepContents;  // false: writes are counted, not stored
  const FileSystem* underlay;  // asked about paths not held here (a dry run over a real folder)
  std::map<std::string, MemoryItem> items;  // by normalized path
  std::vector<MemoryFault> faults;
  std::vector<std::string> log;  // "lookup P", "mkdir P", "create P", "write P N", "close P", "delete P"
  std::map<FileHandle, std::string> openFiles;
  FileHandle nextHandle;
  int32_t lastError;
};

MemoryFileSystem MakeMemoryFileSystem(bool ignoreCase);
FileSystem MemoryFileSystemInterface(MemoryFileSystem* memory);

// Setup and inspection for tests; they neither log nor check the parent folder.
void AddMemoryFolder(MemoryFileSystem* memory, const std::string& path);
void AddMemoryFile(MemoryFileSystem* memory, const std::string& path, const std::vector<uint8_t>& contents = {});
const MemoryItem* FindMemoryItem(const MemoryFileSystem& memory, const std::string& path);
// The logged operations of one kind ("lookup", "mkdir", ...), paths only, in order.
std::vector<std::string> LoggedPaths(const MemoryFileSystem& memory, const std::string& kind);
