#include <gtest/gtest.h>

#include <cstdint>

#include "wizard/window_class_call.h"
#include "wizard/windows_floor.h"

namespace {
// What the injected USER32 lookup answers, and how often it was asked.
char g_registerClassEx;
void* g_lookupAnswer = nullptr;
int g_lookups = 0;

void* LookUp() {
  ++g_lookups;
  return g_lookupAnswer;
}
}  // namespace

// GetVersion's values as the systems report them: build in the high word (with the top bit set on
// the 9x family, whose builds are not reported on 98 and Me), minor then major version below.
// The class rule is kept for every system, though the installer itself starts only from Windows
// 2000 on: older ones get a message box and nothing else.
TEST(WindowClassCall, ExtendedCallOnlyOnThe9xFamilyFromVersion4WhenUser32HasIt) {
  struct {
    const char* system;
    uint32_t version;
    bool user32HasIt;
    bool extended;
    bool lookedUp;
    bool supported;
  } cases[] = {
      {"Windows 3.1 (Win32s)", 0x80000A03u, true, false, false, false},
      {"Windows 95", 0xC3B60004u, true, true, true, false},
      {"Windows 98", 0xC0000A04u, true, true, true, false},
      {"Windows Me", 0xC0005A04u, true, true, true, false},
      {"Windows 98 without RegisterClassEx", 0xC0000A04u, false, false, true, false},
      {"Windows NT 3.51", 0x04213303u, true, false, false, false},
      {"Windows NT 4.0", 0x05650004u, true, false, false, false},
      {"Windows 2000", 0x08930005u, true, false, false, true},
      {"Windows XP", 0x0A280105u, true, false, false, true},
      {"Windows 7", 0x1DB10106u, true, false, false, true},
      {"Windows 10, reported as 6.2", 0x23F00206u, true, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSupportedWindows(c.version), c.supported) << c.system;
    g_lookupAnswer = c.user32HasIt ? &g_registerClassEx : nullptr;
    g_lookups = 0;
    void* call = ChooseExtendedClassCall(c.version, LookUp);
    EXPECT_EQ(call, c.extended ? &g_registerClassEx : nullptr) << c.system;
    EXPECT_EQ(g_lookups, c.lookedUp ? 1 : 0) << c.system;
  }
}
