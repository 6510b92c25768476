#include "app/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace kotobi {
namespace {

// Jobs that take very different times still come out in the order they
// went in, each processed once, on workers with their own state.
TEST(OrderedWorkTest, ResultsComeInSubmissionOrderWhateverTheProcessingTime) {
  for (const int workers : {1, 2, 5}) {
    std::vector<int> delivered;
    std::vector<std::atomic<int>> perWorker(static_cast<size_t>(workers));
    std::atomic<bool> badWorker{false};
    {
      OrderedWork<int, std::string> work(
          workers, 4,
          [&](int worker, int& job) {
            if (worker < 0 || worker >= workers) badWorker = true;
            else ++perWorker[static_cast<size_t>(worker)];
            // Every third job is slow, so later ones finish first.
            if (job % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
            return std::to_string(job);
          },
          [&](std::string& result, bool) { delivered.push_back(std::stoi(result)); });
      for (int i = 0; i < 200; ++i) work.Submit(i);
      work.Finish();
    }
    ASSERT_EQ(delivered.size(), 200u) << workers << " workers";
    for (int i = 0; i < 200; ++i) ASSERT_EQ(delivered[static_cast<size_t>(i)], i) << workers << " workers";
    EXPECT_FALSE(badWorker);
    int total = 0;
    for (auto& n : perWorker) total += n;
    EXPECT_EQ(total, 200);
  }
}

// While the oldest result cannot be delivered, no more than `capacity` jobs
// are taken: a slow writer holds the reader back instead of piling up
// memory.
TEST(OrderedWorkTest, SubmitWaitsWhileCapacityJobsAreUndelivered) {
  std::atomic<bool> release{false};
  std::atomic<int> submitted{0};
  OrderedWork<int, int> work(
      2, 3, [](int, int& job) { return job; },
      [&](int&, bool) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
  std::thread reader([&] {
    for (int i = 0; i < 10; ++i) {
      work.Submit(i);
      ++submitted;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(submitted.load(), 3);
  release = true;
  reader.join();
  work.Finish();
  EXPECT_EQ(submitted.load(), 10);
}

// A failing job stops the work and its error reaches the caller; nothing
// hangs, and an empty run finishes at once.
TEST(OrderedWorkTest, AFailureReachesTheCallerAndAnEmptyRunEnds) {
  OrderedWork<int, int> work(
      2, 2,
      [](int, int& job) {
        if (job == 5) throw std::runtime_error("job 5 failed");
        return job;
      },
      [](int&, bool) {});
  std::string message;
  try {
    for (int i = 0; i < 100; ++i) work.Submit(i);
    work.Finish();
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "job 5 failed");

  OrderedWork<int, int> empty(3, 2, [](int, int& job) { return job; }, [](int&, bool) {});
  empty.Finish();
}

}  // namespace
}  // namespace kotobi
