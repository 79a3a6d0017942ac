// The picture thread of a test, held at a gate so that what the UI thread
// finds before the thread's answer comes is decided, not raced.
#pragma once

#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/render/picture_decode.h"

namespace testing_util {

// Starts a picture thread numbered |number| and names it the kit's picture
// thread while it lives; |run_ui| runs what the UI thread was given. A thread
// that does not start or take a task ends the program: no test or bench
// means anything without it.
class PictureThreadGate {
 public:
  PictureThreadGate(int number, std::function<void()> run_ui)
      : number_(number), run_ui_(std::move(run_ui)), thread_(number, "Picture") {
    if (!thread_.Start()) std::abort();
    ui::SetPictureDecodeThread(number_);
  }
  ~PictureThreadGate() {
    Settle();
    ui::SetPictureDecodeThread(-1);
    thread_.Stop();
  }
  PictureThreadGate(const PictureThreadGate&) = delete;
  PictureThreadGate& operator=(const PictureThreadGate&) = delete;

  // Holds the picture thread until Open.
  void Close() {
    gate_ = std::make_shared<std::promise<void>>();
    std::shared_future<void> open = gate_->get_future().share();
    Post([open] { open.wait(); });
  }
  void Open() {
    if (gate_) gate_->set_value();
    gate_.reset();
  }
  // Returns once the picture thread has done all it was given and its
  // answers have run on the UI thread.
  void Settle() {
    Open();
    std::promise<void> done;
    Post([&done] { done.set_value(); });
    done.get_future().wait();
    run_ui_();
  }

 private:
  void Post(std::function<void()> task) {
    if (!nbase::PostTaskToThread(number_, std::move(task))) std::abort();
  }

  int number_;
  std::function<void()> run_ui_;
  nbase::NumberedThread thread_;
  std::shared_ptr<std::promise<void>> gate_;
};

}  // namespace testing_util
