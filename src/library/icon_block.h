#pragma once
#include <cstdint>

// One image of an ICO file in bitmap form: a 40-byte BITMAPINFOHEADER, the colour table, the
// colour (XOR) rows, then the mask (AND) rows, every row bottom-up and padded to 4 bytes.
constexpr uint32_t kIconHeaderSize = 40;

// The largest side accepted. No icon directory can name an image above 256 pixels; the margin
// keeps odd tools' images readable while a preview bitmap stays within 64 MiB.
constexpr int32_t kMaxIconSide = 4096;

struct IconBlockLayout {
  int32_t width;
  int32_t height;  // half the stored height: the stored one counts colour and mask rows
  int32_t bitCount;
  uint32_t tableEntries;
  uint32_t colourStride;
  uint32_t maskStride;
  uint32_t blockSize;  // header, table, colour rows and mask rows
};

enum class IconBlockStatus {
  Ok,
  NotBitmap,         // the header is not 40 bytes long: PNG form or something unknown
  UnsupportedDepth,  // a depth whose pixels have no defined colour (16 bits, for instance)
  OutOfRange,        // width below 1, stored height below 0, or a side above kMaxIconSide
};

// Reads the header at `header` (which must hold kIconHeaderSize bytes) and sizes the block.
// `layout` is filled only when the result is Ok.
IconBlockStatus MeasureIconBlock(const uint8_t* header, IconBlockLayout* layout);

// The depth's colour table length in entries, or -1 for a depth that is not drawn.
int32_t ColourTableEntries(int32_t bitCount);
