// The pump of thread 0 under GTK: the base library's loop runs inside the GLib
// main loop. One GSource on the default main context carries the posted
// tasks: it is woken by ScheduleWork (from any thread) and by the due time of
// the next delayed task, so GTK events and posted tasks share one loop.
//
// Thread: Run on the UI thread; Quit and ScheduleWork from any thread.
#pragma once

#include <glib.h>

#include <atomic>

#include "kit/base/message_loop.h"

namespace ui {

class GlibMessagePump : public nbase::MessagePump {
 public:
  GlibMessagePump();
  ~GlibMessagePump() override;

  void Run(nbase::MessageLoop* loop) override;
  void Quit() override;
  void ScheduleWork() override;

 private:
  struct WorkSource;
  static gboolean Prepare(GSource* source, gint* timeout_ms);
  static gboolean Check(GSource* source);
  static gboolean Dispatch(GSource* source, GSourceFunc, gpointer);

  GMainContext* context_;
  WorkSource* source_ = nullptr;
  GMainLoop* main_loop_ = nullptr;
  nbase::MessageLoop* loop_ = nullptr;
  std::atomic<bool> work_scheduled_{false};
  int64_t next_due_ = -1;  // microseconds of the next delayed task, -1 none
};

}  // namespace ui
