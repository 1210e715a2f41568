#pragma once
#include <string>

// The installer stub to build on: --stub, else $QUIVER_STUB, else beside the tool
// (build/win32 next to build/native, or share/quiver next to bin).
std::string FindStub(const std::string& explicitPath);
