#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "imaging/svg_render.h"
#include "io/runtime_functions.h"

namespace {
using Function = void (*)();
}

// A name the library lacks fails the whole table with that name, and leaves no slot bound.
TEST(RuntimeFunctions, AMissingFunctionIsNamedAndNothingStaysBound) {
  void* zlib = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(zlib, nullptr) << dlerror();
  Function inflate = nullptr, missing = nullptr, deflate = nullptr;
  const FunctionSlot table[] = {
      {"inflate", SlotOf(&inflate)}, {"quiver_no_such_function", SlotOf(&missing)}, {"deflate", SlotOf(&deflate)}};
  std::string name;
  EXPECT_FALSE(BindFunctions(zlib, table, 3, &name));
  EXPECT_EQ(name, "quiver_no_such_function");
  EXPECT_EQ(inflate, nullptr);
  EXPECT_EQ(deflate, nullptr);

  name.clear();
  ASSERT_TRUE(BindFunctions(zlib, table, 1, &name));
  EXPECT_EQ(reinterpret_cast<void*>(inflate), dlsym(zlib, "inflate"));
  EXPECT_EQ(name, "");
  dlclose(zlib);
}

// Once a document has loaded, every function the renderer calls is bound, each from its own name
// into its own slot.
TEST(RuntimeFunctions, TheSvgRendererBindsEveryFunctionItCalls) {
  const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' height='2'/></svg>";
  SvgDocument document{nullptr};
  std::string error;
  ASSERT_TRUE(LoadSvg(std::vector<uint8_t>(text.begin(), text.end()), "square.svg", &document, &error)) << error;
  ReleaseSvg(&document);
  size_t count = 0;
  const FunctionSlot* functions = SvgRendererFunctions(&count);
  std::set<std::string> names;
  std::set<void**> slots;
  for (size_t i = 0; i < count; ++i) {
    EXPECT_NE(*functions[i].slot, nullptr) << functions[i].name;
    names.insert(functions[i].name);
    slots.insert(functions[i].slot);
  }
  EXPECT_EQ(names.size(), count);
  EXPECT_EQ(slots.size(), count);
}
