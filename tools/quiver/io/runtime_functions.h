#pragma once
#include <cstddef>
#include <string>

// A function taken by name from a shared library opened at run time, and the function pointer its
// address goes to (stored through void**, the form POSIX gives for dlsym's result).
struct FunctionSlot {
  const char* name;
  void** slot;
};

template <typename Function>
void** SlotOf(Function* slot) {
  return reinterpret_cast<void**>(slot);
}

// Looks up every row's function in `library`, a dlopen handle. False with *missing set to the
// first name the library lacks; every slot is null then, so that nothing half-bound is used.
bool BindFunctions(void* library, const FunctionSlot* slots, size_t count, std::string* missing);
