/*
 * Runs xclip as a child process, either to read the clipboard this process owns or to own the
 * clipboard this process reads. X selections are served by their owner on request, so the GLib
 * main loop has to keep turning while a child is at work, and both directions wait through
 * RunMainLoopUntil. The suite fixture starts one private display for its tests and records whether
 * GTK could open it.
 */
#include "tests/src/utils/clipboard/xclip_fixture.h"

#include "tests/src/utils/test_constants.h"

namespace zettrapad::testing_util {
namespace {

// The argument array borrows the strings' buffers and needs its closing null pointer. Returns null
// when the program can't be started; otherwise the caller owns the reference.
GSubprocess* Spawn(const std::vector<std::string>& args, GSubprocessFlags flags) {
  std::vector<const gchar*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  return g_subprocess_newv(argv.data(), flags, nullptr);
}

}  // namespace

bool ReadWithXclip(const std::vector<std::string>& args, std::string* out) {
  std::vector<std::string> argv = {kXclip, "-selection", "clipboard"};
  argv.insert(argv.end(), args.begin(), args.end());
  GSubprocess* process =
      Spawn(argv, static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                                G_SUBPROCESS_FLAGS_STDERR_SILENCE));
  if (process == nullptr) return false;
  struct State {
    bool done = false;
    GBytes* stdout_bytes = nullptr;
  } state;
  // Asynchronous because xclip may be waiting for this very process to hand over the data; a
  // blocking wait here would stall both.
  g_subprocess_communicate_async(
      process, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* s = static_cast<State*>(data);
        g_subprocess_communicate_finish(G_SUBPROCESS(source), result, &s->stdout_bytes, nullptr,
                                        nullptr);
        s->done = true;
      },
      &state);
  const bool finished = testsupport::RunMainLoopUntil([&] { return state.done; });
  // The exit status has a meaning only for a process that exited normally, so that is asked first.
  const bool ok = finished && state.stdout_bytes != nullptr &&
                  g_subprocess_get_if_exited(process) && g_subprocess_get_exit_status(process) == 0;
  if (state.stdout_bytes) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(state.stdout_bytes, &size));
    // An empty result may come with a null pointer. The explicit size keeps NUL bytes in the
    // output.
    out->assign(data ? data : "", size);
    g_bytes_unref(state.stdout_bytes);
  }
  if (!finished) g_subprocess_force_exit(process);
  g_object_unref(process);
  return ok;
}

XclipOwner::XclipOwner(const std::string& target, const std::string& file) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  // Connected before xclip starts, so the change of owner can't slip by.
  const gulong handler = g_signal_connect(
      clipboard, "owner-change", G_CALLBACK(+[](GtkClipboard*, GdkEvent* event, gpointer flag) {
        // Not the notice of the previous owner's end.
        if (event->owner_change.reason == GDK_OWNER_CHANGE_NEW_OWNER) {
          *static_cast<bool*>(flag) = true;
        }
      }),
      &owned_);
  // The server must know this program watches the clipboard before xclip
  // can take it, or the change may go unseen when xclip starts quickly.
  gdk_display_sync(gdk_display_get_default());
  // With -quiet xclip stays in the foreground, so this child is the clipboard's owner itself and
  // ending it ends the ownership.
  process_ = Spawn({kXclip, "-quiet", "-selection", "clipboard", "-t", target, "-i", file},
                   static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE |
                                                 G_SUBPROCESS_FLAGS_STDERR_SILENCE));
  if (process_) testsupport::RunMainLoopUntil([this] { return owned_; });
  // The clipboard object belongs to GTK and outlives this one, while the handler holds a pointer
  // to owned_.
  g_signal_handler_disconnect(clipboard, handler);
}
XclipOwner::~XclipOwner() {
  if (process_ == nullptr) return;
  g_subprocess_force_exit(process_);
  // Waits for the child to be gone, so the next owner does not start beside it.
  g_subprocess_wait(process_, nullptr, nullptr);
  g_object_unref(process_);
}

void ClipboardXvfbTest::SetUpTestSuite() {
  server_ = new testsupport::XvfbDisplay();
  // GTK is tried only once the server runs.
  display_ready_ = server_->Start() && gtk_init_check(nullptr, nullptr);
}

void ClipboardXvfbTest::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
}

void ClipboardXvfbTest::SetUp() {
  if (!display_ready_ || !g_file_test(kXclip, G_FILE_TEST_IS_EXECUTABLE)) {
    // Returns from SetUp at once, and the test body is not run.
    GTEST_SKIP() << "needs Xvfb and xclip";
  }
  UseTestAppConstants();
  UseTestEmojiFolder();
}

testsupport::XvfbDisplay* ClipboardXvfbTest::server_ = nullptr;
bool ClipboardXvfbTest::display_ready_ = false;

}  // namespace zettrapad::testing_util
