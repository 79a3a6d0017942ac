// A cipher VFS over files whose N-th write fails, for the tests that prove a
// failed write at any point leaves the last committed state.
#pragma once

#include <atomic>

namespace ndb::test {

class FaultVfs {
 public:
  // The one fault VFS of the process, made on first use.
  static FaultVfs& Get();

  // The cipher VFS name to open files through.
  const char* name() const { return name_; }

  // Counts writes from 0 again; the |n|-th write from now fails (0: none),
  // and every one after it too when |and_after|.
  void FailAt(int n, bool and_after = false) {
    writes_ = 0;
    fail_after_ = and_after;
    fail_at_ = n;
  }
  // No write fails from now on; the count goes on.
  void Stop() { fail_at_ = 0; }
  // Writes since the last FailAt, failed ones included.
  int writes() const { return writes_; }

 private:
  FaultVfs();

  const char* name_ = nullptr;
  std::atomic<int> writes_{0};
  std::atomic<int> fail_at_{0};
  std::atomic<bool> fail_after_{false};
};

}  // namespace ndb::test
