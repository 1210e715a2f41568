#pragma once
#include <cstdint>

#include "package/library_list.h"

// A preview bitmap as the platform made it (an HBITMAP in the Win32 layer); the core never
// looks inside.
using PreviewBitmap = void*;

// One image of an icon file, in directory order. Its preview is made only when it is first
// asked for (ImagePreview), from the image block inside the entry's data.
struct IconImage {
  int32_t width;
  int32_t height;
  int32_t bitCount;
  int32_t readable;      // 1 when the image block can be drawn
  const uint8_t* block;  // the image block, inside the entry's data; none when not readable
  uint32_t blockSize;
  uint32_t packedSize;   // when not 0, `block` holds the block packed in this many bytes (block_pack.h)
  int32_t rendered;      // 1 once a preview was asked for, whether or not one was made
  PreviewBitmap bitmap;  // the preview, once rendered; may stay none
  IconImage* next;
};

// One icon file of the library, in package order. Owns its images. Its data are the file's bytes
// where they lie in an inflated package that lives as long as the library; an entry read from the
// installer file as it inflates keeps no data (none), only where they lie in the package
// (`dataOffset`) and a copy of the one image block its preview needs (`keptBlock`).
struct LibraryEntry {
  char name[kMaxEntryNameBytes];
  int32_t formatCount;
  int32_t isIcns;
  const uint8_t* data;
  uint32_t dataSize;
  uint32_t dataOffset;
  uint8_t* keptBlock;
  IconImage* images;
  LibraryEntry* next;
};
