/*
 * Builds the bytes an installer carries: the inflated package laid out as the reader parses it,
 * the icns wrapper used for list entries, and the finished installer. BuildPackage and WrapIcns
 * only append to fresh vectors. JoinInstaller cuts the stub at the offset FindPackageBlockOffset
 * reports, clears any certificate entry in the kept image, then appends the block exactly as the
 * caller passes it.
 */
#include "package/package_writer.h"

#include "package/block_locator.h"
#include "package/byte_order.h"
#include "package/code_page_record.h"
#include "package/package_reader.h"
#include "package/pe_certificate.h"

namespace {
void AppendLe32(std::vector<uint8_t>* out, uint32_t value) {
  uint8_t bytes[4];
  WriteLe32(bytes, value);
  out->insert(out->end(), bytes, bytes + 4);
}

// Each text is its byte count including the NUL, then the bytes and the NUL, so an empty text
// takes 4 + 1 = 5 bytes.
void AppendTextField(std::vector<uint8_t>* out, const std::string& text) {
  AppendLe32(out, uint32_t(text.size() + 1));
  out->insert(out->end(), text.begin(), text.end());
  out->push_back(0);
}
}  // namespace

std::vector<uint8_t> BuildPackage(const PackageSource& source) {
  // Eight zero bytes are held for two words that can only be filled once every text is written.
  std::vector<uint8_t> out(8, 0);
  for (const PackageFieldInfo& info : kPackageFields) {
    AppendTextField(&out, FieldOf(source.texts, info.field));
    if (info.field != PackageField::Title) continue;
    // Only the title is followed by the twelve reserved bytes; they stay zero unless a code page
    // is given, whose record is then written over them in place.
    out.insert(out.end(), kTitleReservedWords, 0);
    if (source.codePage) WriteCodePageRecord(&out[out.size() - kTitleReservedWords], source.codePage);
  }
  // The first word counts the bytes after both words up to the end of the texts, so the list
  // begins at 8 plus it, as ParsePackageHead expects.
  WriteLe32(out.data(), uint32_t(out.size() - 8));
  WriteLe32(out.data() + 4, source.totalSize);

  // The list: the entry count, then per entry the NUL-terminated name after its length, the format
  // count, the data length and the data with no terminator.
  AppendLe32(&out, uint32_t(source.entries.size()));
  for (const PackageEntrySource& entry : source.entries) {
    AppendLe32(&out, uint32_t(entry.name.size() + 1));
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    out.push_back(0);
    AppendLe32(&out, uint32_t(entry.formatCount));
    AppendLe32(&out, uint32_t(entry.data.size()));
    out.insert(out.end(), entry.data.begin(), entry.data.end());
  }
  return out;
}

std::vector<uint8_t> WrapIcns(const std::vector<uint8_t>& previewIco, const std::vector<uint8_t>& icns) {
  std::vector<uint8_t> out;
  // Written little-endian, this word puts the bytes "icns" first.
  AppendLe32(&out, 0x736E6369);
  AppendLe32(&out, uint32_t(previewIco.size()));
  out.insert(out.end(), previewIco.begin(), previewIco.end());
  out.insert(out.end(), icns.begin(), icns.end());
  return out;
}

PackageError JoinInstaller(const std::vector<uint8_t>& stub, const std::vector<uint8_t>& block,
                           std::vector<uint8_t>* installer) {
  MemoryByteSource memory{stub.data(), stub.size()};
  uint64_t imageEnd = 0;
  PackageError error = FindPackageBlockOffset(MakeMemoryByteSource(&memory), &imageEnd);
  if (error != PackageError::None) return error;
  // Everything from imageEnd on is dropped, so whatever a stub carried after its program image is
  // cut away.
  installer->assign(stub.begin(), stub.begin() + std::ptrdiff_t(imageEnd));
  // A signed stub's certificate went with its overlay; its directory entry must not outlive it.
  ClearPeCertificateEntry(installer);
  installer->insert(installer->end(), block.begin(), block.end());
  return PackageError::None;
}
