#pragma once
// Timing for the benchmark programs that run under Wine: the performance counter in
// milliseconds, and one line per measure with the best and the median of its runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {
inline LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// "NAME: best B ms, median M msEXTRA", which the bench scripts read.
inline void ReportRuns(const char* name, std::vector<double> times, const char* extra = "") {
  std::sort(times.begin(), times.end());
  std::printf("%s: best %.1f ms, median %.1f ms%s\n", name, times.front(), times[times.size() / 2], extra);
}
}  // namespace bench
