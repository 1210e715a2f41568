/*
 * Runs work on native threads. Workers draw indexes from a shared atomic counter and count
 * finished calls under a mutex. Meanwhile the calling thread waits on a condition variable,
 * reports progress until every call is done, and then joins the threads.
 */
#include "package/work_pool.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

unsigned DefaultJobs() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

void RunOnWorkers(size_t count, unsigned jobs, const std::function<void(size_t index)>& work,
                  const std::function<void(size_t done)>& finished) {
  // With one job or at most one piece, no thread is started and progress follows each call.
  if (jobs <= 1 || count <= 1) {
    for (size_t i = 0; i < count; ++i) {
      work(i);
      if (finished) finished(i + 1);
    }
    return;
  }
  // No more threads than pieces: 3 pieces with 8 jobs start 3 threads.
  size_t threadCount = jobs < count ? jobs : count;
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::condition_variable progressed;
  size_t done = 0;
  auto worker = [&] {
    // next++ gives each index to exactly one worker; a worker stops once it draws one at or past
    // count.
    for (size_t i = next++; i < count; i = next++) {
      work(i);
      std::lock_guard<std::mutex> guard(lock);
      ++done;
      progressed.notify_one();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(threadCount);
  for (size_t t = 0; t < threadCount; ++t) threads.emplace_back(worker);
  // The caller only reports: its callback may touch what the workers must not (a terminal, a
  // status line), and it sleeps while nothing has changed.
  size_t reported = 0;
  while (reported < count) {
    std::unique_lock<std::mutex> guard(lock);
    // Several calls may finish between wakes, so reported can jump from 2 to 5; finished then runs
    // without the lock, not holding up the workers.
    progressed.wait(guard, [&] { return done > reported; });
    reported = done;
    guard.unlock();
    if (finished) finished(reported);
  }
  for (std::thread& thread : threads) thread.join();
}
