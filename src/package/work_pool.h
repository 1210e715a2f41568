#pragma once
#include <cstddef>
#include <functional>

// Independent pieces of work shared among a few threads. Each call of `work` fills only its own
// index's slot, so that the caller can merge the results in index order and get what a serial
// loop gives, whatever the number of threads. Native builds run threads; the web page's build
// (work_pool_web) runs everything on the calling thread.

// What --jobs defaults to: the machine's cores, at least 1 (1 in the web page).
unsigned DefaultJobs();

// Calls work(i) for every i below `count`, on up to `jobs` threads (0 or 1: on the calling
// thread, in order), and returns when all are done. `finished(done)`, when given, is called on the
// calling thread only, with the number of calls done so far, whenever it has grown; the last call
// has done == count.
void RunOnWorkers(size_t count, unsigned jobs, const std::function<void(size_t index)>& work,
                  const std::function<void(size_t done)>& finished);
