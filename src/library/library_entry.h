#pragma once
#include <cstdint>

#include "package/library_list.h"

// A preview bitmap as the platform made it (an HBITMAP in the Win32 layer); the core never
// looks inside.
using PreviewBitmap = void*;

// One image of an icon file, in directory order.
struct IconImage {
  int32_t width;
  int32_t height;
  int32_t bitCount;
  int32_t readable;  // 1 when the image block was read and rendered
  PreviewBitmap bitmap;
  IconImage* next;
};

// One icon file of the library, in package order. Owns its data and its images.
struct LibraryEntry {
  char name[kMaxEntryNameBytes];
  int32_t formatCount;
  int32_t isIcns;
  uint8_t* data;
  uint32_t dataSize;
  IconImage* images;
  LibraryEntry* next;
};
