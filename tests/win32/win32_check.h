#pragma once
// A small check harness for the Win32 test programs: each failed check prints one line, and
// FinishChecks prints the tally ("N passed, N failed") and gives the exit code.
#include <cstdio>
#include <cstring>

struct CheckTally {
  int passed;
  int failed;
};
inline CheckTally g_checkTally;

// Non-ASCII bytes as \xNN and control characters escaped, so that failures read the same in
// every code page.
inline void PrintEscaped(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '\n')
      std::printf("\\n");
    else if (*p < 0x20 || *p >= 0x7F)
      std::printf("\\x%02X", *p);
    else
      std::putchar(*p);
  }
}

inline bool CheckResult(bool ok, const char* what, const char* file, int line) {
  if (ok) {
    ++g_checkTally.passed;
  } else {
    ++g_checkTally.failed;
    std::printf("FAIL %s:%d: %s\n", file, line, what);
  }
  return ok;
}

inline bool CheckTextResult(const char* actual, const char* expected, const char* what, const char* file,
                            int line) {
  if (!CheckResult(std::strcmp(actual, expected) == 0, what, file, line)) {
    std::printf("  expected \"");
    PrintEscaped(expected);
    std::printf("\"\n  actual   \"");
    PrintEscaped(actual);
    std::printf("\"\n");
    return false;
  }
  return true;
}

inline bool CheckIntResult(long long actual, long long expected, const char* what, const char* file, int line) {
  if (!CheckResult(actual == expected, what, file, line)) {
    std::printf("  expected %lld, actual %lld\n", expected, actual);
    return false;
  }
  return true;
}

#define CHECK(condition) CheckResult((condition), #condition, __FILE__, __LINE__)
#define CHECK_TEXT(actual, expected, what) CheckTextResult((actual), (expected), (what), __FILE__, __LINE__)
#define CHECK_INT(actual, expected, what) CheckIntResult((actual), (expected), (what), __FILE__, __LINE__)

inline int FinishChecks() {
  std::printf("%d passed, %d failed\n", g_checkTally.passed, g_checkTally.failed);
  std::fflush(stdout);
  return g_checkTally.failed ? 1 : 0;
}
