// An owner of the X clipboard that the test controls, on a thread and an X
// connection of its own: it offers one target (and TARGETS) and answers it
// with bytes made as they are sent (a PNG's signature, then zeros), by INCR
// in pieces when there are many, or it never answers at all.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class SelectionOwner {
 public:
  struct Offer {
    std::string target = "image/png";
    uint64_t bytes = 0;
    // The size an INCR answer announces; 0: |bytes|. An owner may say less
    // than it sends.
    uint64_t hint = 0;
    bool silent = false;  // takes the clipboard, answers no request
  };
  using Targets = std::vector<std::pair<std::string, std::string>>;
  // |display| as XOpenDisplay takes it (":N").
  // |content|: the target's own bytes (then |offer.bytes| is their size),
  // for a picture that must decode; |beside|: more targets offered with it,
  // each answered whole with its bytes.
  SelectionOwner(const std::string& display, Offer offer, std::string content = {},
                 Targets beside = {});
  ~SelectionOwner();
  SelectionOwner(const SelectionOwner&) = delete;
  SelectionOwner& operator=(const SelectionOwner&) = delete;

  // Waits (up to 5 s) until it owns the clipboard.
  bool WaitOwned();
  // The target's bytes handed to the X server so far, and the requests seen.
  uint64_t sent() const { return sent_.load(); }
  int requests() const { return requests_.load(); }

 private:
  void Run(const std::string& display);

  Offer offer_;
  std::string content_;
  Targets beside_;
  int stop_fd_ = -1;
  std::atomic<int> owned_{0};  // 1 owned, -1 failed
  std::atomic<uint64_t> sent_{0};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace testsupport
