// The installation engine on the Win32 file-system backend, in a real folder under the
// temporary folder: the lookups and creations whose outcome depends on Windows itself.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "install/copy_library_files.h"
#include "install/file_system.h"
#include "install/folder_path.h"
#include "install/unique_file_name.h"
#include "language/wide_text_win32.h"
#include "unit/long_entry_names.h"
#include "win32/test_files.h"
#include "win32/win32_check.h"

namespace {

// Set once in main before any test runs; every helper and test builds its paths from it.
std::string g_base;  // the test's own folder, ending without a backslash

// Joins with a single backslash, so a relative part that ends in a backslash keeps it:
// At("a\\b\\") yields base\a\b\, which is how the trailing-backslash cases are reached.
std::string At(const std::string& relative) { return g_base + "\\" + relative; }

// GetFileAttributesA returns INVALID_FILE_ATTRIBUTES for a missing path, and that value has every
// bit set, including the directory bit, so it must be ruled out before the bit test.
bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True for files and folders alike.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Each entry points at the one after it; the last keeps the null next from Entry's zeroed
// initialization. The pointers aim into the vector's storage, so the vector must not grow after
// linking.
void LinkEntries(std::vector<LibraryEntry>* entries) {
  for (size_t i = 0; i + 1 < entries->size(); ++i) (*entries)[i].next = &(*entries)[i + 1];
}

// The zeroed entry keeps a terminator after at most sizeof name - 1 copied characters. data points
// into the caller's Bytes, which must outlive the entry.
LibraryEntry Entry(const char* name, const Bytes& data, int32_t isIcns) {
  LibraryEntry entry{};
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  entry.isIcns = isIcns;
  entry.data = data.data();
  entry.dataSize = uint32_t(data.size());
  return entry;
}

// A lookup of a path ending in a backslash finds nothing on Windows, and creating the folder
// it names fails because the folder exists: the walk stops there.
void FolderPathRows(const FileSystem& fs) {
  // Traced: "a\\b\\" returns 1 and makes a\b; "c\\\\" makes c, then stops at the empty component
  // with 0; the two rows crossing notes.txt return 0 because a file stands where a folder is
  // needed.
  struct {
    const char* relative;
    int expected;
    const char* createdFolder;  // exists afterwards, or null
  } rows[] = {
      {"a\\b\\", 1, "a\\b"},
      {"c\\\\", 0, "c"},
      {"notes.txt\\Icons", 0, nullptr},
      {"d\\notes.txt\\e", 0, "d"},
  };
  // The file and folder obstacles for the rows are set up before any row runs; d already exists,
  // so its row only meets the file inside it.
  WriteFileBytes(At("notes.txt"), Bytes{1});
  CreateDirectoryA(At("d").c_str(), nullptr);
  WriteFileBytes(At("d\\notes.txt"), Bytes{1});
  for (const auto& row : rows) {
    std::string path = At(row.relative);
    CHECK_INT(CreateFolderPath(fs, path.c_str(), nullptr), row.expected, row.relative);
    if (row.createdFolder) CHECK(IsFolder(At(row.createdFolder)));
  }
  // Nothing may be created beyond a file in the way.
  CHECK(!Exists(At("notes.txt\\Icons")));
  CHECK(!Exists(At("d\\notes.txt\\e")));
  // Folder a exists, yet the lookup with a trailing backslash reports NotFound, while the same
  // path without it reports Folder.
  CHECK(fs.lookUp(fs.context, (g_base + "\\a\\").c_str()) == LookupResult::NotFound);
  CHECK(fs.lookUp(fs.context, (g_base + "\\a").c_str()) == LookupResult::Folder);
  CHECK(fs.lookUp(fs.context, (g_base + "\\notes.txt").c_str()) == LookupResult::File);
}

// A first component of two characters is never tested: ab\cd is made only inside an existing ab.
void RelativeShortFirstComponent(const FileSystem& fs) {
  // Relative paths resolve against the process-wide current directory, so the test moves it into
  // rel and restores it at the end. Windows will not remove a folder that is a process's current
  // directory, so the restore is also what lets RemoveTree clear rel.
  CreateDirectoryA(At("rel").c_str(), nullptr);
  char previous[MAX_PATH];
  GetCurrentDirectoryA(sizeof previous, previous);
  SetCurrentDirectoryA(At("rel").c_str());
  // With no ab, the call fails and leaves no ab behind.
  CHECK_INT(CreateFolderPath(fs, "ab\\cd", nullptr), 0, "ab\\cd without ab");
  CHECK(!Exists(At("rel\\ab")));
  CreateDirectoryA("ab", nullptr);
  CHECK_INT(CreateFolderPath(fs, "ab\\cd", nullptr), 1, "ab\\cd with ab");
  CHECK(IsFolder(At("rel\\ab\\cd")));
  SetCurrentDirectoryA(previous);
}

void LetterCaseOfTakenNames(const FileSystem& fs) {
  CreateDirectoryA(At("n").c_str(), nullptr);
  WriteFileBytes(At("n\\star.ico"), Bytes{1});
  // Windows compares file names without letter case, so an upper-case query finds the lower-case
  // file.
  CHECK_INT(FileExists(fs, At("n\\STAR.ICO").c_str()), 1, "STAR.ICO taken by star.ico");
  // FileExists answers only for files.
  CHECK_INT(FileExists(fs, At("n").c_str()), 0, "a folder is no taken name");
  char path[kTargetPathBytes];
  std::snprintf(path, sizeof path, "%s", At("n\\STAR.ICO").c_str());
  // The path is rewritten in place: the counter goes before the extension and the caller's letter
  // case is kept.
  CHECK(MakeUniqueFileName(fs, path, sizeof path) == FreeName::Found);
  CHECK_TEXT(path, At("n\\STAR (2).ICO").c_str(), "counter name after a case-blind match");
}

void CopyRuns(const FileSystem& fs) {
  Bytes star = Counting(700, 1), other = Counting(300, 2), preview = Counting(1200, 3), apple = Counting(3792, 4);
  // 0xB0 + 0x04 × 256 = 1200. The preview follows the eight-byte header, then the 3792 icns bytes;
  // only those last bytes are expected in Moon.icns.
  Bytes wrapper = {'i', 'c', 'n', 's', 0xB0, 0x04, 0, 0};  // preview length 1200
  wrapper.insert(wrapper.end(), preview.begin(), preview.end());
  wrapper.insert(wrapper.end(), apple.begin(), apple.end());
  Bytes empty;
  // Both Star entries share a name, so the second gets a counter; isIcns 1 gives .icns and 0 gives
  // .ico; the empty entry still yields a file of zero bytes.
  std::vector<LibraryEntry> entries = {Entry("Star", star, 0), Entry("Star", other, 0), Entry("Moon", wrapper, 1),
                                       Entry("Empty", empty, 0)};
  LinkEntries(&entries);
  // g\h does not exist yet; the copy is expected to succeed anyway.
  std::string destination = At("g\\h\\");
  // The second run finds every first-run name taken and continues the counters: Star (3), Star
  // (4), Moon (2), Empty (2).
  for (int run = 0; run < 2; ++run)
    CHECK_INT(CopyLibraryFiles(fs, destination.c_str(), entries.data(), 4, CopyCallbacks{}, nullptr), 1, "copy run");
  struct {
    const char* name;
    const Bytes* bytes;
  } files[] = {{"Star.ico", &star},     {"Star (2).ico", &other}, {"Star (3).ico", &star},
               {"Star (4).ico", &other}, {"Moon.icns", &apple},    {"Moon (2).icns", &apple},
               {"Empty.ico", &empty},    {"Empty (2).ico", &empty}};
  for (const auto& file : files) {
    // Whole contents are compared, so a short or padded file fails.
    bool same = ReadFileBytes(At("g\\h\\") + file.name) == *file.bytes;
    CHECK_TEXT(same ? "same bytes" : "other bytes", "same bytes", file.name);
  }
}

void FolderNamedLikeTheTarget(const FileSystem& fs) {
  CreateDirectoryA(At("f").c_str(), nullptr);
  CreateDirectoryA(At("f\\Star.ico").c_str(), nullptr);
  Bytes bytes = Counting(10, 5);
  std::vector<LibraryEntry> entries = {Entry("Star", bytes, 0)};
  InstallFailure failure{};
  std::string destination = At("f");
  // A folder at the target name makes the copy fail rather than move on to a counter name, as the
  // check below confirms.
  CHECK_INT(CopyLibraryFiles(fs, destination.c_str(), entries.data(), 1, CopyCallbacks{}, &failure), 0,
            "a folder named Star.ico");
  CHECK(failure.reason == InstallFailureReason::FolderInTheWay);
  CHECK(!Exists(At("f\\Star (2).ico")));
}

// Another program creates the target between the name test and the creation: CREATE_NEW
// reports it, and the engine moves on to the next free name without touching that file.
struct Intruder {
  FileSystem inner;
  std::string path;
  bool done;
};

// Writes one 'x' into the target just before forwarding, so the real creation meets a file that
// was absent at the name test.
CreateResult IntrudingCreate(void* context, const char* path, FileHandle* file) {
  Intruder* intruder = static_cast<Intruder*>(context);
  if (!intruder->done && intruder->path == path) {
    intruder->done = true;
    WriteFileBytes(path, Bytes{'x'});
  }
  return intruder->inner.createFile(intruder->inner.context, path, file);
}

// The Pass functions hand each call unchanged to the wrapped backend with its own context.
const FileSystem& Inner(void* context) { return static_cast<Intruder*>(context)->inner; }
LookupResult PassLookUp(void* c, const char* p) { return Inner(c).lookUp(Inner(c).context, p); }
bool PassCreateFolder(void* c, const char* p) { return Inner(c).createFolder(Inner(c).context, p); }
uint32_t PassWrite(void* c, FileHandle f, const uint8_t* d, uint32_t n) { return Inner(c).write(Inner(c).context, f, d, n); }
void PassClose(void* c, FileHandle f) { Inner(c).close(Inner(c).context, f); }
bool PassDelete(void* c, const char* p) { return Inner(c).deleteFile(Inner(c).context, p); }
int32_t PassLastError(void* c) { return Inner(c).lastError(Inner(c).context); }

void FileAppearingBeforeCreation(const FileSystem& fs) {
  CreateDirectoryA(At("r").c_str(), nullptr);
  // fs is copied into the intruder by value.
  Intruder intruder{fs, At("r\\Star.ico"), false};
  // Aggregate initialization, so the function order must follow the member order of FileSystem.
  FileSystem racing{&intruder, PassLookUp, PassCreateFolder, IntrudingCreate, PassWrite, PassClose, PassDelete, PassLastError};
  Bytes bytes = Counting(20, 6);
  std::vector<LibraryEntry> entries = {Entry("Star", bytes, 0)};
  std::string destination = At("r");
  CHECK_INT(CopyLibraryFiles(racing, destination.c_str(), entries.data(), 1, CopyCallbacks{}, nullptr), 1, "race");
  // The intruder's file keeps its byte.
  CHECK(ReadFileBytes(At("r\\Star.ico")) == Bytes{'x'});
  CHECK(ReadFileBytes(At("r\\Star (2).ico")) == bytes);

  FileHandle handle = 0;
  // Direct check of the backend: CREATE_NEW fails with ERROR_FILE_EXISTS on an existing file, and
  // the backend reports that as Exists.
  CHECK(fs.createFile(fs.context, At("r\\Star.ico").c_str(), &handle) == CreateResult::Exists);
  CHECK_INT(fs.lastError(fs.context), ERROR_FILE_EXISTS, "CREATE_NEW on an existing file");
}
// Stored names longer in UTF-8 than a stored name may be: the installer's conversion gives the
// UTF-8 the quiver tool gives, and the engine writes the file under it.
bool InstallerName(void* context, const char* storedName, char* out, size_t outSize) {
  return StoredNameToUtf8(storedName, *static_cast<UINT*>(context), out, outSize);
}

void LongNamesAsTheToolWritesThem(const FileSystem& fs) {
  for (const LongEntryName& name : LongEntryNames()) {
    std::string label = "code page " + std::to_string(name.codePage);
    char converted[kDisplayNameBytes];
    // The stored name holds a subfolder and a file name, so it converts to folder\file.
    CHECK(StoredNameToUtf8(name.stored.c_str(), name.codePage, converted, sizeof converted));
    std::string expected = name.utf8Folder + "\\" + name.utf8File;
    CHECK_TEXT(converted, expected.c_str(), label.c_str());
    std::string destination = At("long-" + std::to_string(name.codePage));
    std::string subFolder = destination + "\\" + name.utf8Folder;
    // The subfolder named inside the stored name is created before the copy.
    CHECK(CreateFolderPath(fs, subFolder.c_str(), nullptr));
    Bytes bytes = Counting(30, 7);
    std::vector<LibraryEntry> entries = {Entry(name.stored.c_str(), bytes, 0)};
    UINT codePage = name.codePage;
    // codePage is passed by address and must outlive the copy call.
    CopyCallbacks callbacks{&codePage, nullptr, nullptr, nullptr, InstallerName};
    CHECK_INT(CopyLibraryFiles(fs, destination.c_str(), entries.data(), 1, callbacks, nullptr), 1, label.c_str());
    wchar_t wide[MAX_PATH];
    // The ANSI functions would read a UTF-8 path in the ANSI code page, so the path is widened and
    // checked with GetFileAttributesW.
    CHECK(Utf8ToWide((subFolder + "\\" + name.utf8File + ".ico").c_str(), wide, MAX_PATH));
    CHECK(GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES);
  }
}
}  // namespace

int main() {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  char base[MAX_PATH];
  // Process id and tick count keep concurrent or repeated runs in separate folders.
  std::snprintf(base, sizeof base, "%squiver-install-%lu-%lu", temp, GetCurrentProcessId(), GetTickCount());
  g_base = base;
  // Without the base folder no test can run, so the results so far are reported at once.
  if (!CHECK(CreateDirectoryA(base, nullptr))) return FinishChecks();

  // state lives in main, so it lasts through every test that uses fs.
  SystemFileSystemState state;
  FileSystem fs = MakeSystemFileSystem(&state);
  // Each test works in its own subfolders (a, c, d, rel, n, g, f, r, long-N), so none depends on
  // another's files.
  FolderPathRows(fs);
  RelativeShortFirstComponent(fs);
  LetterCaseOfTakenNames(fs);
  CopyRuns(fs);
  FolderNamedLikeTheTarget(fs);
  FileAppearingBeforeCreation(fs);
  LongNamesAsTheToolWritesThem(fs);

  // Removes everything the tests made, then confirms the base folder is gone.
  RemoveTree(g_base);
  CHECK(!Exists(g_base));
  return FinishChecks();
}
