#pragma once
// Which call registers the controller's window class, worked out without Windows from the
// system's version and what its USER32 exports.
#include <cstdint>

// Looks up the extended class call (RegisterClassEx) in USER32: its address, or null when the
// module or the function is missing.
using ExtendedClassCallLookup = void* (*)();

// `version` is what GetVersion returns: the major version in the lowest byte, the minor in the
// next, the high bit set on Windows 95, 98 and Me. Those with a 4.x user interface register
// through the extended call, which is looked up only then; NT-family systems, older ones and
// a system whose USER32 lacks the call take the plain one. The extended call's address, or
// null for the plain call.
void* ChooseExtendedClassCall(uint32_t version, ExtendedClassCallLookup lookUp);
