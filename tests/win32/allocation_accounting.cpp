// Linked into a second build of the installer with --wrap for the C allocator: counts what the
// program takes and gives back between its start (after the runtime's own set-up) and its exit,
// and writes the balance beside the executable as "<exe>.allocations" for the test to read.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void __real_free(void* block);
}

namespace {
long g_live;        // blocks allocated and not yet freed
long g_taken;       // every block allocated
long g_baseline;    // g_live when the program proper starts

void WriteBalance() {
  char path[MAX_PATH + 16];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  lstrcatA(path, ".allocations");
  char text[96];
  int textLength = wsprintfA(text, "live=%ld taken=%ld\n", g_live - g_baseline, g_taken);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text, DWORD(textLength), &written, nullptr);
  CloseHandle(file);
}

struct Baseline {
  Baseline() {
    std::atexit(WriteBalance);  // registered first: its own allocation is not the program's
    g_baseline = g_live;
    g_taken = 0;
  }
} g_start;
}  // namespace

extern "C" {
void* __wrap_malloc(size_t size) {
  void* block = __real_malloc(size);
  if (block) ++g_live, ++g_taken;
  return block;
}

void* __wrap_calloc(size_t count, size_t size) {
  void* block = __real_calloc(count, size);
  if (block) ++g_live, ++g_taken;
  return block;
}

void* __wrap_realloc(void* block, size_t size) {
  void* moved = __real_realloc(block, size);
  if (!block && moved) ++g_live, ++g_taken;
  if (block && size == 0) --g_live;  // realloc(p, 0) frees p
  return moved;
}

void __wrap_free(void* block) {
  if (block) --g_live;
  __real_free(block);
}
}
