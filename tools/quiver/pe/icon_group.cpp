/*
 * Swaps and extracts a program's first icon group within a flat list of resources. FirstGroup
 * picks the group that sorts first in the loader's order, and GroupIds reads the icon ids that a
 * group's entries name. ReplaceFirstIconGroup removes that group and the numbered icons that no
 * other group names. It then appends one icon resource per ICO image under free ids, followed by a
 * new group that lists them. ExtractFirstIconGroup works the other way: it finds each icon the
 * group names and writes an ICO directory followed by the images.
 */
#include "pe/icon_group.h"

#include <algorithm>
#include <set>

#include "io/fail.h"
#include "package/byte_order.h"

namespace {
constexpr uint32_t kDirectoryHeaderSize = 6;
constexpr uint32_t kFileEntrySize = 16;   // ICONDIRENTRY: ends with the image's file offset
constexpr uint32_t kGroupEntrySize = 14;  // GRPICONDIRENTRY: ends with the icon resource's id
// Both entry kinds begin with the same 12 bytes, ending with the image's byte count at offset 8.
// Only the tail differs: a 4-byte file offset in the ICO file and a 2-byte id in the group.
constexpr uint32_t kSharedEntryBytes = 12;
constexpr uint16_t kIconType = 1;

// The resource that loader order puts first among the groups, or -1.
int FirstGroup(const std::vector<PeResource>& resources) {
  int first = -1;
  for (size_t i = 0; i < resources.size(); ++i) {
    const PeResource& resource = resources[i];
    if (!resource.type.name.empty() || resource.type.id != kResourceIconGroup) continue;
    if (first < 0) {
      first = int(i);
      continue;
    }
    const ResourceKey& a = resource.name;
    const ResourceKey& b = resources[first].name;
    // A named group sorts before a numbered one, two names compare by UTF-16 code unit, and two
    // numbered groups compare by id. Since `before` is strict, a tie keeps the earlier index.
    // Example: groups u"MAIN", 2 and 1 give u"MAIN".
    bool before = a.name.empty() != b.name.empty() ? !a.name.empty() : (a.name.empty() ? a.id < b.id : a.name < b.name);
    if (before) first = int(i);
  }
  return first;
}

std::vector<uint16_t> GroupIds(const std::vector<uint8_t>& group) {
  std::vector<uint16_t> ids;
  if (group.size() < kDirectoryHeaderSize) return ids;
  // The loop stops at the first entry that would pass the buffer's end. A stated count of 5 in a
  // 34-byte group (6 + 2 × 14) yields 2 ids.
  uint32_t count = ReadLe16(group.data() + 4);
  for (uint32_t i = 0; i < count && kDirectoryHeaderSize + (i + 1) * kGroupEntrySize <= group.size(); ++i)
    ids.push_back(ReadLe16(group.data() + kDirectoryHeaderSize + i * kGroupEntrySize + kSharedEntryBytes));
  return ids;
}

// A named type never counts, even if its id field reads 3.
bool IsIcon(const PeResource& resource) { return resource.type.name.empty() && resource.type.id == kResourceIcon; }
}  // namespace

bool ReplaceFirstIconGroup(const std::vector<uint8_t>& ico, std::vector<PeResource>* resources, std::string* error) {
  // The header must hold reserved word 0 and type 1.
  if (ico.size() < kDirectoryHeaderSize || ReadLe16(ico.data()) != 0 || ReadLe16(ico.data() + 2) != kIconType)
    return Fail(error, "not an ICO file");
  uint32_t count = ReadLe16(ico.data() + 4);
  if (count == 0) return Fail(error, "the ICO file holds no images");
  // All directory entries must lie in the file before any is read. For example, 3 images need 6 +
  // 3 × 16 = 54 bytes.
  if (kDirectoryHeaderSize + uint64_t(count) * kFileEntrySize > ico.size())
    return Fail(error, "the ICO directory leaves the file");

  // Numbered type 14, id 1, language 0 and code page 0 are used only when the list has no group
  // yet.
  PeResource group{{u"", kResourceIconGroup}, {u"", 1}, 0, 0, {}};
  int first = FirstGroup(*resources);
  std::set<uint16_t> dropped;
  // Taking over the old group's name keeps the new group the one FirstGroup picks, since the
  // section builder sorts by key, not by list position.
  if (first >= 0) {
    group.name = (*resources)[first].name;
    group.language = (*resources)[first].language;
    group.codePage = (*resources)[first].codePage;
    std::vector<uint16_t> ids = GroupIds((*resources)[first].data);
    dropped.insert(ids.begin(), ids.end());
    // The group is erased before `kept` is gathered, so its own ids do not protect its icons.
    resources->erase(resources->begin() + first);
  }
  // Icons that another group still names stay, and new ones take ids no icon has.
  std::set<uint16_t> kept;
  for (const PeResource& resource : *resources)
    if (resource.type.name.empty() && resource.type.id == kResourceIconGroup)
      for (uint16_t id : GroupIds(resource.data)) kept.insert(id);
  // Named icons, and icons another group still lists, survive this step.
  resources->erase(std::remove_if(resources->begin(), resources->end(),
                                  [&](const PeResource& resource) {
                                    return IsIcon(resource) && resource.name.name.empty() &&
                                           dropped.count(resource.name.id) && !kept.count(resource.name.id);
                                  }),
                   resources->end());
  // `taken` also holds remaining icons that no group names, so a new id never collides with any
  // existing icon.
  std::set<uint16_t> taken;
  for (const PeResource& resource : *resources)
    if (IsIcon(resource) && resource.name.name.empty()) taken.insert(resource.name.id);

  // The ICO header's three words (reserved, type 1, count) are copied unchanged as the group's
  // header.
  group.data.assign(ico.begin(), ico.begin() + kDirectoryHeaderSize);
  // `next` only grows, so the new ids ascend. With 1, 2 and 5 taken, three images get 3, 4 and 6.
  uint16_t next = 1;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* entry = ico.data() + kDirectoryHeaderSize + i * kFileEntrySize;
    uint32_t size = ReadLe32(entry + 8), offset = ReadLe32(entry + 12);
    // `offset` is compared first, so `ico.size() - offset` cannot wrap. A failure from here on
    // returns with *resources already changed.
    if (size == 0 || offset > ico.size() || size > ico.size() - offset)
      return Fail(error, "an image of the ICO file lies outside it");
    while (taken.count(next)) {
      // Checking before the increment keeps `next` from wrapping to 0.
      if (next == 0xFFFF) return Fail(error, "no free icon resource ids");
      ++next;
    }
    taken.insert(next);
    // The 12 shared bytes are followed by the id in little-endian order, completing a 14-byte
    // group entry.
    group.data.insert(group.data.end(), entry, entry + kSharedEntryBytes);
    group.data.push_back(uint8_t(next));
    group.data.push_back(uint8_t(next >> 8));
    // Each image takes the group's language and code page.
    resources->push_back(PeResource{{u"", kResourceIcon}, {u"", next}, group.language, group.codePage,
                                    std::vector<uint8_t>(ico.begin() + offset, ico.begin() + offset + size)});
  }
  resources->push_back(group);
  return true;
}

bool ExtractFirstIconGroup(const std::vector<PeResource>& resources, std::vector<uint8_t>* ico) {
  int first = FirstGroup(resources);
  if (first < 0) return false;
  const std::vector<uint8_t>& group = resources[first].data;
  std::vector<uint16_t> ids = GroupIds(group);
  if (ids.empty()) return false;
  // The count is rewritten from the ids actually read, which is fewer than the stated count when
  // the group is truncated.
  ico->assign(group.begin(), group.begin() + kDirectoryHeaderSize);
  WriteLe16(ico->data() + 4, uint16_t(ids.size()));
  std::vector<const PeResource*> images;
  for (uint16_t id : ids) {
    auto found = std::find_if(resources.begin(), resources.end(), [&](const PeResource& resource) {
      return IsIcon(resource) && resource.name.name.empty() && resource.name.id == id;
    });
    if (found == resources.end()) return false;
    images.push_back(&*found);
  }
  // The first image follows the whole directory. With two images it sits at 6 + 2 × 16 = 38.
  uint32_t offset = kDirectoryHeaderSize + uint32_t(ids.size()) * kFileEntrySize;
  for (size_t i = 0; i < ids.size(); ++i) {
    const uint8_t* entry = group.data() + kDirectoryHeaderSize + i * kGroupEntrySize;
    // The shared bytes end with the image's length; the file adds its offset. The length is
    // the image's own, whatever the group states.
    size_t at = ico->size();
    ico->insert(ico->end(), entry, entry + kSharedEntryBytes);
    WriteLe32(ico->data() + at + 8, uint32_t(images[i]->data.size()));
    // The file offset is written as four little-endian bytes, completing a 16-byte entry.
    for (int shift = 0; shift < 32; shift += 8) ico->push_back(uint8_t(offset >> shift));
    offset += uint32_t(images[i]->data.size());
  }
  // Images are appended in the same order as the entries, so each offset computed above points at
  // its image.
  for (const PeResource* image : images) ico->insert(ico->end(), image->data.begin(), image->data.end());
  return true;
}
