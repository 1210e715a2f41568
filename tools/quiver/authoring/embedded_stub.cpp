/*
 * Gives the tool the installer stub that the assembler block copies between two hidden labels in
 * read-only data; a build without QUIVER_EMBEDDED_STUB always reports none.
 */
#include "authoring/embedded_stub.h"

#ifdef QUIVER_EMBEDDED_STUB
// The build names the stub's path; the assembler copies its bytes into read-only data.
__asm__(".section .rodata.quiver_stub,\"a\",@progbits\n"
        ".balign 16\n"
        ".globl quiver_stub_begin\n"
        ".hidden quiver_stub_begin\n"
        "quiver_stub_begin:\n"
        ".incbin \"" QUIVER_EMBEDDED_STUB "\"\n"
        ".globl quiver_stub_end\n"
        ".hidden quiver_stub_end\n"
        "quiver_stub_end:\n"
        ".previous\n");
extern "C" const uint8_t quiver_stub_begin[];
extern "C" const uint8_t quiver_stub_end[];

bool EmbeddedStub(const uint8_t** data, size_t* size) {
  *data = quiver_stub_begin;
  *size = size_t(quiver_stub_end - quiver_stub_begin);
  // An empty stub file puts both labels at one address: size 0, so false.
  return *size > 0;
}
#else
bool EmbeddedStub(const uint8_t**, size_t*) { return false; }
#endif
