/*
 * Binds named functions from a dlopen handle into caller-supplied pointers, all or none.
 */
#include "io/runtime_functions.h"

#include <dlfcn.h>

bool BindFunctions(void* library, const FunctionSlot* slots, size_t count, std::string* missing) {
  for (size_t i = 0; i < count; ++i) {
    *slots[i].slot = dlsym(library, slots[i].name);
    if (*slots[i].slot) continue;
    *missing = slots[i].name;
    // Every slot, bound or not, is cleared on the first miss.
    for (size_t j = 0; j < count; ++j) *slots[j].slot = nullptr;
    return false;
  }
  return true;
}
