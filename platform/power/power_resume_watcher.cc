#include "platform/power/power_resume_watcher.h"

#include <gio/gio.h>

#include <thread>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"

namespace zettrapad::platform {

struct PowerResumeWatcher::Impl {
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  GCancellable* connecting = nullptr;
  GDBusConnection* bus = nullptr;
  guint subscription = 0;
  std::thread thread;
};

namespace {

void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
              GVariant* parameters, gpointer self) {
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
  gboolean going_to_sleep = FALSE;
  g_variant_get(parameters, "(b)", &going_to_sleep);
  static_cast<PowerResumeWatcher*>(self)->HandlePrepareForSleep(going_to_sleep != FALSE);
}

}  // namespace

PowerResumeWatcher::PowerResumeWatcher(std::function<void(bool going_to_sleep)> on_prepare)
    : on_prepare_(std::move(on_prepare)) {}

PowerResumeWatcher::~PowerResumeWatcher() {
  if (!impl_) return;
  // A bus that does not answer would otherwise hold the quit until it times out.
  g_cancellable_cancel(impl_->connecting);
  // Runs once the loop runs, so a quit cannot be lost before it starts.
  g_main_context_invoke(
      impl_->context,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      impl_->loop);
  if (impl_->thread.joinable()) impl_->thread.join();
  g_main_loop_unref(impl_->loop);
  g_main_context_unref(impl_->context);
  g_object_unref(impl_->connecting);
}

void PowerResumeWatcher::Start() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (impl_) return;
  auto impl = std::make_unique<Impl>();
  impl->context = g_main_context_new();
  impl->loop = g_main_loop_new(impl->context, FALSE);
  impl->connecting = g_cancellable_new();
  Impl* raw = impl.get();
  // Not waited for: the bus's connection is a few round trips (the start's
  // first window waited for them), and a wake-up is heard only later anyway.
  impl->thread = std::thread([this, raw] {
    g_main_context_push_thread_default(raw->context);
    GError* error = nullptr;
    raw->bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, raw->connecting, &error);
    if (raw->bus == nullptr) {
      ZLOG_PRO("电源通知：无法连接系统总线，{0}") << (error != nullptr ? error->message : "");
      if (error != nullptr) g_error_free(error);
      g_main_context_pop_thread_default(raw->context);
      return;
    }
    raw->subscription = g_dbus_connection_signal_subscribe(
        raw->bus, "org.freedesktop.login1", "org.freedesktop.login1.Manager", "PrepareForSleep",
        "/org/freedesktop/login1", nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &OnSignal, this, nullptr);
    g_main_loop_run(raw->loop);
    g_dbus_connection_signal_unsubscribe(raw->bus, raw->subscription);
    g_object_unref(raw->bus);
    g_main_context_pop_thread_default(raw->context);
  });
  impl_ = std::move(impl);
}

void PowerResumeWatcher::HandlePrepareForSleep(bool going_to_sleep) {
  if (on_prepare_) on_prepare_(going_to_sleep);
}

}  // namespace zettrapad::platform
