// Linked into a second build of the installer with --wrap for the C allocator and for the GDI
// calls that make and delete bitmaps: counts what the program takes and gives back between its
// start (after the runtime's own set-up) and its exit, and writes the balance beside the
// executable as "<exe>.allocations" for the test to read:
//   live=N taken=N bitmaps=N bitmaps-deleted=N sections=N sections-deleted=N pictures=N
//   pictures-deleted=N
// bitmaps are the device bitmaps the program keeps (CreateBitmap), sections the DIB sections it
// composites into (CreateDIBSection), pictures the bitmaps it loads from its resources or makes
// to scale them on the screen (LoadBitmapW, LoadImageW of a bitmap, CreateCompatibleBitmap); only
// the deletions of handles it made are counted.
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

enum BitmapKind { kDeviceBitmap, kDibSection, kPicture, kBitmapKinds };
long g_made[kBitmapKinds];
long g_deleted[kBitmapKinds];

// The handles made and not yet deleted, in an open-addressing table of pages taken from the
// system (zeroed), not from the C allocator whose counts are the program's.
constexpr unsigned kSlots = 1u << 16;
struct Slot {
  HGDIOBJ handle;
  int kind;
};
Slot* g_slots;

unsigned SlotIndex(HGDIOBJ handle) { return unsigned(uintptr_t(handle) >> 2) * 2654435761u % kSlots; }

void Remember(HGDIOBJ handle, BitmapKind kind) {
  if (!handle) return;
  ++g_made[kind];
  if (!g_slots)
    g_slots = static_cast<Slot*>(
        VirtualAlloc(nullptr, kSlots * sizeof(Slot), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!g_slots) return;
  for (unsigned i = SlotIndex(handle), tries = 0; tries < kSlots; i = (i + 1) % kSlots, ++tries)
    if (!g_slots[i].handle) {
      g_slots[i] = Slot{handle, kind};
      return;
    }
}

// Deletion leaves a tombstone-free table by moving later entries of the same run back.
void Forget(HGDIOBJ handle) {
  if (!g_slots) return;
  unsigned i = SlotIndex(handle), tries = 0;
  while (g_slots[i].handle && g_slots[i].handle != handle && ++tries < kSlots) i = (i + 1) % kSlots;
  if (g_slots[i].handle != handle) return;
  ++g_deleted[g_slots[i].kind];
  g_slots[i] = Slot{};
  for (unsigned j = (i + 1) % kSlots; g_slots[j].handle; j = (j + 1) % kSlots) {
    Slot moved = g_slots[j];
    g_slots[j] = Slot{};
    for (unsigned k = SlotIndex(moved.handle);; k = (k + 1) % kSlots)
      if (!g_slots[k].handle) {
        g_slots[k] = moved;
        break;
      }
  }
}

void WriteBalance() {
  char path[MAX_PATH + 16];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  lstrcatA(path, ".allocations");
  char text[256];
  int textLength =
      wsprintfA(text,
                "live=%ld taken=%ld bitmaps=%ld bitmaps-deleted=%ld sections=%ld sections-deleted=%ld pictures=%ld "
                "pictures-deleted=%ld\n",
                g_live - g_baseline, g_taken, g_made[kDeviceBitmap], g_deleted[kDeviceBitmap], g_made[kDibSection],
                g_deleted[kDibSection], g_made[kPicture], g_deleted[kPicture]);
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

// The program calls GDI through import slots (pointers the loader fills in); the link redirects
// its uses of each slot to a pointer of ours, and __real_ names the original slot. ld forms
// those names from the slot's name without the target's leading underscore and then puts the
// underscore back in front: on i686 the slot __imp__CreateBitmap@20 becomes
// ___wrap__imp__CreateBitmap@20, not __wrap___imp__CreateBitmap@20. So IMPORT_SLOT gives the
// name as C spells it (as --wrap is given it in the build) and LINK_NAME adds the prefix.
#if defined(__i386__)
#define IMPORT_SLOT(function, argumentBytes) "_imp__" #function "@" #argumentBytes
#else
#define IMPORT_SLOT(function, argumentBytes) "__imp_" #function
#endif
#define LABEL_PREFIX_TEXT(prefix) #prefix
#define LABEL_PREFIX(prefix) LABEL_PREFIX_TEXT(prefix)
#define LINK_NAME(name) LABEL_PREFIX(__USER_LABEL_PREFIX__) name
#define REAL_SLOT(function, argumentBytes) __asm__(LINK_NAME("__real_" IMPORT_SLOT(function, argumentBytes)))
#define WRAP_SLOT(function, argumentBytes) __asm__(LINK_NAME("__wrap_" IMPORT_SLOT(function, argumentBytes)))

namespace {
using CreateBitmapCall = HBITMAP(WINAPI*)(int, int, UINT, UINT, const void*);
using CreateDIBSectionCall = HBITMAP(WINAPI*)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
using DeleteObjectCall = BOOL(WINAPI*)(HGDIOBJ);
using CreateCompatibleBitmapCall = HBITMAP(WINAPI*)(HDC, int, int);
using LoadBitmapWCall = HBITMAP(WINAPI*)(HINSTANCE, LPCWSTR);
using LoadImageWCall = HANDLE(WINAPI*)(HINSTANCE, LPCWSTR, UINT, int, int, UINT);
}  // namespace

extern "C" CreateBitmapCall g_realCreateBitmap REAL_SLOT(CreateBitmap, 20);
extern "C" CreateDIBSectionCall g_realCreateDIBSection REAL_SLOT(CreateDIBSection, 24);
extern "C" DeleteObjectCall g_realDeleteObject REAL_SLOT(DeleteObject, 4);
extern "C" CreateCompatibleBitmapCall g_realCreateCompatibleBitmap REAL_SLOT(CreateCompatibleBitmap, 12);
extern "C" LoadBitmapWCall g_realLoadBitmapW REAL_SLOT(LoadBitmapW, 8);
extern "C" LoadImageWCall g_realLoadImageW REAL_SLOT(LoadImageW, 24);

namespace {
HBITMAP WINAPI CountedCreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  HBITMAP bitmap = g_realCreateBitmap(width, height, planes, bitsPerPixel, bits);
  Remember(bitmap, kDeviceBitmap);
  return bitmap;
}

HBITMAP WINAPI CountedCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                       DWORD offset) {
  HBITMAP bitmap = g_realCreateDIBSection(dc, info, usage, bits, section, offset);
  Remember(bitmap, kDibSection);
  return bitmap;
}

HBITMAP WINAPI CountedCreateCompatibleBitmap(HDC dc, int width, int height) {
  HBITMAP bitmap = g_realCreateCompatibleBitmap(dc, width, height);
  Remember(bitmap, kPicture);
  return bitmap;
}

HBITMAP WINAPI CountedLoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  HBITMAP bitmap = g_realLoadBitmapW(instance, name);
  Remember(bitmap, kPicture);
  return bitmap;
}

// Icons and cursors are given back by DestroyIcon, not DeleteObject: only bitmaps are counted.
HANDLE WINAPI CountedLoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags) {
  HANDLE image = g_realLoadImageW(instance, name, type, width, height, flags);
  if (type == IMAGE_BITMAP && !(flags & LR_SHARED)) Remember(image, kPicture);
  return image;
}

BOOL WINAPI CountedDeleteObject(HGDIOBJ object) {
  BOOL deleted = g_realDeleteObject(object);
  if (deleted) Forget(object);
  return deleted;
}
}  // namespace

extern "C" {
CreateBitmapCall g_wrapCreateBitmap WRAP_SLOT(CreateBitmap, 20) = CountedCreateBitmap;
CreateDIBSectionCall g_wrapCreateDIBSection WRAP_SLOT(CreateDIBSection, 24) = CountedCreateDIBSection;
DeleteObjectCall g_wrapDeleteObject WRAP_SLOT(DeleteObject, 4) = CountedDeleteObject;
CreateCompatibleBitmapCall g_wrapCreateCompatibleBitmap WRAP_SLOT(CreateCompatibleBitmap, 12) =
    CountedCreateCompatibleBitmap;
LoadBitmapWCall g_wrapLoadBitmapW WRAP_SLOT(LoadBitmapW, 8) = CountedLoadBitmapW;
LoadImageWCall g_wrapLoadImageW WRAP_SLOT(LoadImageW, 24) = CountedLoadImageW;
}

namespace {
// Reading the original slots at start-up keeps the wrappers in the link (--gc-sections drops
// what nothing reads): a --wrap that misses its slot then leaves a __real_ name undefined and
// fails the link, instead of linking a program whose bitmap counts all stay 0.
struct SlotsBound {
  SlotsBound() {
    if (!g_realCreateBitmap || !g_realCreateDIBSection || !g_realDeleteObject || !g_realCreateCompatibleBitmap ||
        !g_realLoadBitmapW || !g_realLoadImageW)
      ExitProcess(3);
  }
} g_slotsBound;
}  // namespace
