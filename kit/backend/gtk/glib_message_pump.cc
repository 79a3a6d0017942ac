/*
 * Runs a message loop as one source of GLib's default main context, so its tasks take turns with
 * GLib's own events. Prepare and Check decide whether work is due; Dispatch does it and keeps the
 * next due time. Run drives the context until Dispatch sees the loop's quit flag.
 */
#include "kit/backend/gtk/glib_message_pump.h"

#include "kit/base/time.h"

namespace ui {

// GLib allocates this block and hands the callbacks a GSource*, which they cast back, so |source|
// must stay the first member.
struct GlibMessagePump::WorkSource {
  GSource source;
  GlibMessagePump* pump;
};

namespace {
GSourceFuncs g_work_source_funcs = {};
}  // namespace

GlibMessagePump::GlibMessagePump() : context_(g_main_context_default()) {
  g_work_source_funcs.prepare = &GlibMessagePump::Prepare;
  g_work_source_funcs.check = &GlibMessagePump::Check;
  g_work_source_funcs.dispatch = &GlibMessagePump::Dispatch;
  source_ = reinterpret_cast<WorkSource*>(g_source_new(&g_work_source_funcs, sizeof(WorkSource)));
  source_->pump = this;
  g_source_set_priority(&source_->source, G_PRIORITY_DEFAULT);
  // Without this GLib holds the source back during its own dispatch, and a Run nested inside a
  // task would get no work done.
  g_source_set_can_recurse(&source_->source, TRUE);
  g_source_attach(&source_->source, context_);
}

GlibMessagePump::~GlibMessagePump() {
  // Detaches the source first, so the context no longer calls into this pump; the unref then drops
  // the reference from g_source_new.
  g_source_destroy(&source_->source);
  g_source_unref(&source_->source);
  if (main_loop_) g_main_loop_unref(main_loop_);
}

gboolean GlibMessagePump::Prepare(GSource* source, gint* timeout_ms) {
  GlibMessagePump* self = reinterpret_cast<WorkSource*>(source)->pump;
  if (!self->loop_) {
    *timeout_ms = -1;
    return FALSE;
  }
  if (self->work_scheduled_.load()) {
    *timeout_ms = 0;
    return TRUE;
  }
  if (self->next_due_ < 0 || nbase::GetClock().IsManual()) {
    // A manual clock wakes the loop through ScheduleWork when it moves.
    *timeout_ms = -1;
    return FALSE;
  }
  // The wait is rounded up to whole milliseconds, so the poll does not end early and spin: 1500 us
  // left gives 2 ms.
  int64_t wait_us = self->next_due_ - nbase::NowMicros();
  if (wait_us <= 0) {
    *timeout_ms = 0;
    return TRUE;
  }
  *timeout_ms = static_cast<gint>((wait_us + 999) / 1000);
  return FALSE;
}

gboolean GlibMessagePump::Check(GSource* source) {
  GlibMessagePump* self = reinterpret_cast<WorkSource*>(source)->pump;
  if (!self->loop_) return FALSE;
  return self->work_scheduled_.load() ||
         (self->next_due_ >= 0 && nbase::NowMicros() >= self->next_due_);
}

gboolean GlibMessagePump::Dispatch(GSource* source, GSourceFunc, gpointer) {
  GlibMessagePump* self = reinterpret_cast<WorkSource*>(source)->pump;
  if (!self->loop_) return G_SOURCE_CONTINUE;
  // Cleared before DoWork, so a ScheduleWork made while tasks run stays set for the next
  // iteration.
  self->work_scheduled_.store(false);
  int64_t next = self->loop_->DoWork();
  if (next == 0) {
    // More was posted while running; come back on the next iteration.
    self->work_scheduled_.store(true);
  }
  self->next_due_ = next;
  if (self->loop_ && self->loop_->quit_requested() && self->main_loop_) {
    g_main_loop_quit(self->main_loop_);
  }
  return G_SOURCE_CONTINUE;
}

void GlibMessagePump::Run(nbase::MessageLoop* loop) {
  loop_ = loop;
  work_scheduled_.store(true);
  GMainLoop* main_loop = g_main_loop_new(context_, FALSE);
  // A nested Run puts the outer main loop back when it ends; only the outermost clears |loop_|,
  // which leaves the source idle.
  GMainLoop* outer = main_loop_;
  main_loop_ = main_loop;
  if (!loop->quit_requested()) g_main_loop_run(main_loop);
  main_loop_ = outer;
  g_main_loop_unref(main_loop);
  if (!outer) loop_ = nullptr;
}

void GlibMessagePump::Quit() {
  // The loop's quit flag is already set; the source sees it on its next
  // dispatch and ends the main loop there, on the UI thread.
  ScheduleWork();
}

void GlibMessagePump::ScheduleWork() {
  // Set before the wakeup, so the woken iteration finds the flag.
  work_scheduled_.store(true);
  g_main_context_wakeup(context_);
}

}  // namespace ui
