/*
 * Calls lookUp and returns its result only for a version with the top bit set and a low byte of at
 * least 4; otherwise it returns null.
 */
#include "wizard/window_class_call.h"

namespace {
constexpr uint32_t kNotNtFamily = 0x80000000u;
constexpr uint32_t kFirstExtendedMajor = 4;
}  // namespace

void* ChooseExtendedClassCall(uint32_t version, ExtendedClassCallLookup lookUp) {
  if ((version & kNotNtFamily) == 0) return nullptr;
  if ((version & 0xFFu) < kFirstExtendedMajor) return nullptr;
  return lookUp();
}
