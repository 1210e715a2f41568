#pragma once
#include <cstddef>
#include <cstdint>

// The installer stub built into this tool at build time (the cross build's quiver-stub.exe).
// False when the tool was built without one.
bool EmbeddedStub(const uint8_t** data, size_t* size);
