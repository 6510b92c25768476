// Work done by several threads, results handed on in the order the work was
// given, with a bounded number of items in flight: a batch translation
// streams through it whatever the length of its input.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kotobi {

// `process(worker, job)` runs on worker thread `worker` (0..workers-1; each
// worker may keep its own state, such as a translation session, indexed by
// it); `deliver(result, moreReady)` runs on one delivering thread, once per
// job, in the order of Submit; `moreReady` says whether the next result is
// already waiting (a writer flushes its output when it is not). Submit waits while `capacity` jobs are submitted and
// not yet delivered, so memory stays bounded however many jobs come.
// An exception thrown by `process` or `deliver` stops the work; Finish (and
// any later Submit) throws it again.
template <class Job, class Result>
class OrderedWork {
 public:
  OrderedWork(int workers, size_t capacity, std::function<Result(int worker, Job& job)> process,
              std::function<void(Result& result, bool moreReady)> deliver)
      : process_(std::move(process)),
        deliver_(std::move(deliver)),
        capacity_(capacity < 1 ? 1 : capacity),
        done_(capacity_) {
    if (workers < 1) workers = 1;
    for (int w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Work(w); });
    deliverer_ = std::thread([this] { Deliver(); });
  }
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  ~OrderedWork() {
    try {
      Finish();
    } catch (...) {
      // The caller that wanted the error called Finish itself.
    }
  }

  void Submit(Job job) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return submitted_ - delivered_ < capacity_ || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    queue_.emplace_back(submitted_++, std::move(job));
    ready_.notify_one();
  }

  // Waits until every submitted job is delivered and the threads have ended.
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      if (finished_) {
        if (failure_) std::rethrow_exception(failure_);
        return;
      }
      closing_ = true;
    }
    ready_.notify_all();
    delivered_cv_.notify_all();
    for (auto& t : threads_) t.join();
    deliverer_.join();
    std::lock_guard lock(mutex_);
    finished_ = true;
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Fail(std::exception_ptr e) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = e;
    ready_.notify_all();
    room_.notify_all();
    delivered_cv_.notify_all();
  }

  void Work(int worker) {
    for (;;) {
      std::pair<size_t, Job> item;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty() || closing_ || failure_; });
        if (failure_ || queue_.empty()) return;
        item = std::move(queue_.front());
        queue_.pop_front();
      }
      try {
        Result r = process_(worker, item.second);
        std::lock_guard lock(mutex_);
        done_[item.first % capacity_].emplace(std::move(r));
        if (item.first == delivered_) delivered_cv_.notify_one();
      } catch (...) {
        Fail(std::current_exception());
        return;
      }
    }
  }

  void Deliver() {
    for (;;) {
      std::optional<Result> r;
      bool more = false;
      {
        std::unique_lock lock(mutex_);
        delivered_cv_.wait(lock, [&] {
          return done_[delivered_ % capacity_].has_value() || failure_ || (closing_ && delivered_ == submitted_);
        });
        if (failure_ || !done_[delivered_ % capacity_]) return;
        r = std::move(done_[delivered_ % capacity_]);
        done_[delivered_ % capacity_].reset();
        more = done_[(delivered_ + 1) % capacity_].has_value();
      }
      try {
        deliver_(*r, more);
      } catch (...) {
        Fail(std::current_exception());
        return;
      }
      std::lock_guard lock(mutex_);
      ++delivered_;
      room_.notify_one();
    }
  }

  std::function<Result(int, Job&)> process_;
  std::function<void(Result&, bool)> deliver_;
  const size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_;         // a job is queued, or closing
  std::condition_variable room_;          // a result was delivered
  std::condition_variable delivered_cv_;  // the next result in order is done
  std::deque<std::pair<size_t, Job>> queue_;
  std::vector<std::optional<Result>> done_;  // results by number modulo capacity
  size_t submitted_ = 0;
  size_t delivered_ = 0;
  bool closing_ = false;
  bool finished_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;
  std::thread deliverer_;
};

}  // namespace kotobi
