#include "package/work_pool.h"

// The page is built without threads: everything runs on the calling thread, in order.
unsigned DefaultJobs() { return 1; }

void RunOnWorkers(size_t count, unsigned, const std::function<void(size_t index)>& work,
                  const std::function<void(size_t done)>& finished) {
  for (size_t i = 0; i < count; ++i) {
    work(i);
    if (finished) finished(i + 1);
  }
}
