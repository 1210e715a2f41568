// The copy page as the wizard opens it, on its own: it installs a small library into a folder
// under the temporary folder and ends by itself. A message hook writes down every range and
// position the page gives its progress bar, with the file label's text at that moment, so that
// the whole course of a run can be compared with what the user should see.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/installer_fonts.h"
#include "app/interface_language.h"
#include "app/installer_state.h"
#include "control_ids.h"
#include "package/byte_order.h"
#include "wizard/controller_window_win32.h"
#include "wizard/pages_win32.h"
#include "wizard/wizard_transitions.h"
#include "win32/test_files.h"
#include "win32/win32_check.h"

namespace {

std::string g_base;    // the test's own folder
std::string g_course;  // what the bar was told, in order

std::string At(const std::string& relative) { return g_base + "\\" + relative; }

LibraryEntry Entry(const char* name, Bytes* data, int32_t isIcns) {
  LibraryEntry entry{};
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  entry.isIcns = isIcns;
  entry.data = data->data();
  entry.dataSize = uint32_t(data->size());
  return entry;
}

// Sent messages pass here before the control gets them.
LRESULT CALLBACK RecordBar(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && GetDlgCtrlID(sent->hwnd) == IDC_COPY_PROGRESS) {
    char line[MAX_PATH + 32];
    if (sent->message == PBM_SETRANGE) {
      std::snprintf(line, sizeof line, "range %u-%u; ", LOWORD(sent->lParam), HIWORD(sent->lParam));
      g_course += line;
    } else if (sent->message == PBM_SETPOS) {
      char label[MAX_PATH] = "?";
      GetDlgItemTextA(GetParent(sent->hwnd), IDC_COPY_FILE, label, sizeof label);
      std::snprintf(line, sizeof line, "%u '%s'; ", unsigned(sent->wParam), label);
      g_course += line;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Opens the page on `folder` with the entries, as the controller does; the page's result.
INT_PTR RunCopyPage(const std::string& folder, LibraryEntry* entries, int32_t count) {
  std::snprintf(g_installer.destinationFolder, sizeof g_installer.destinationFolder, "%s", folder.c_str());
  g_installer.entries = entries;
  g_installer.entryCount = count;
  g_course.clear();
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordBar, nullptr, GetCurrentThreadId());
  INT_PTR result = RunPage(nullptr, kCommandCopyProgress);
  UnhookWindowsHookEx(hook);
  return result;
}

// Each run's bar: set to 0 of 0..100 when the page opens, then after each file to
// (100 × k) div N with the range again, and finally to 99 without it; the label names each
// entry's own file, also when it is written under a counter name.
void Runs() {
  Bytes star = Counting(700, 1), again = Counting(300, 2);
  Bytes apple = Counting(900, 4), preview = Counting(60, 3);
  Bytes wrapped = {'i', 'c', 'n', 's', 0, 0, 0, 0};
  WriteLe32(wrapped.data() + 4, uint32_t(preview.size()));
  wrapped.insert(wrapped.end(), preview.begin(), preview.end());
  wrapped.insert(wrapped.end(), apple.begin(), apple.end());
  LibraryEntry entries[] = {Entry("Star", &star, 0), Entry("Star", &wrapped, 1), Entry("Star", &again, 0)};
  entries[0].next = &entries[1];
  entries[1].next = &entries[2];

  // A file where a folder of the path should be; a folder where the second file should be.
  WriteFileBytes(At("blocker"), Bytes{1});
  CreateDirectoryA(At("taken").c_str(), nullptr);
  CreateDirectoryA(At("taken\\Star.icns").c_str(), nullptr);

  struct {
    const char* what;
    const char* folder;
    int32_t count;
    INT_PTR result;
    const char* course;
  } cases[] = {
      {"three files into a new nested folder", "new\\nested", 3, 1,
       "range 0-100; 0 ''; range 0-100; 33 'Star.ico'; range 0-100; 66 'Star.icns'; range 0-100; "
       "100 'Star.ico'; 99 'Star.ico'; "},
      {"an empty library", "empty", 0, 1, "range 0-100; 0 ''; 99 ''; "},
      {"a folder that cannot be made", "blocker\\Icons", 3, 3, "range 0-100; 0 ''; "},
      {"a second file that cannot be made", "taken", 3, 3, "range 0-100; 0 ''; range 0-100; 33 'Star.ico'; "},
  };
  for (const auto& c : cases) {
    INT_PTR result = RunCopyPage(At(c.folder), c.count ? entries : nullptr, c.count);
    CHECK_INT(result, c.result, c.what);
    CHECK_TEXT(g_course.c_str(), c.course, c.what);
  }

  CHECK(ReadFileBytes(At("new\\nested\\Star.ico")) == star);
  CHECK(ReadFileBytes(At("new\\nested\\Star.icns")) == apple);
  CHECK(ReadFileBytes(At("new\\nested\\Star (2).ico")) == again);
  CHECK(GetFileAttributesA(At("empty").c_str()) == FILE_ATTRIBUTE_DIRECTORY);
  CHECK(ReadFileBytes(At("taken\\Star.ico")) == star);
  CHECK(GetFileAttributesA(At("blocker\\Icons").c_str()) == INVALID_FILE_ATTRIBUTES);
}
// The pauses that let the user see each file go by are short and, for a large library, share a
// budget of three seconds: 400 files take a few seconds, not the 24 s that 60 ms a file would add.
// The bound is loose on purpose; only a pause per file beyond the budget can pass it.
void LargeLibraryPauses() {
  constexpr int32_t kFiles = 400;
  constexpr DWORD kWithinMs = 14000;
  static Bytes icon = Counting(64, 5);
  static LibraryEntry entries[kFiles];
  for (int32_t i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Icon %03d", int(i));
    entries[i] = Entry(name, &icon, 0);
    entries[i].next = i + 1 < kFiles ? &entries[i + 1] : nullptr;
  }
  DWORD start = GetTickCount();
  CHECK_INT(RunCopyPage(At("large"), entries, kFiles), 1, "400 files installed");
  DWORD elapsed = GetTickCount() - start;
  if (elapsed >= kWithinMs) std::printf("400 files took %lu ms\n", static_cast<unsigned long>(elapsed));
  CHECK(elapsed < kWithinMs);
  CHECK(ReadFileBytes(At("large\\Icon 399.ico")) == icon);
}
}  // namespace

int main() {
  InitCommonControls();
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  char base[MAX_PATH];
  std::snprintf(base, sizeof base, "%squiver-copy-page-test-%lu", temp, GetCurrentProcessId());
  g_base = base;
  RemoveTree(g_base);
  CreateDirectoryA(g_base.c_str(), nullptr);

  static wchar_t title[] = L"Copy Page Test";
  static wchar_t empty[] = L"";
  g_installer.instance = GetModuleHandleA(nullptr);
  g_installer.texts.title = title;
  g_installer.texts.subtitle = empty;
  g_installer.packageCodePage = 1252;
  CHECK(LoadInterfaceLanguage());
  CreateInstallerFonts();
  Runs();
  LargeLibraryPauses();

  RemoveTree(g_base);
  return FinishChecks();
}
