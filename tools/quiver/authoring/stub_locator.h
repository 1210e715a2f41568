#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The installer stub to build on: --stub, else $QUIVER_STUB, else the stub built into the tool,
// else a quiver-stub.exe beside the tool (build/win32 next to build/native, or share/quiver next
// to bin). *origin says which, for messages. False with *error set when none can be read.
bool LoadStub(const std::string& explicitPath, std::vector<uint8_t>* stub, std::string* origin, std::string* error);
