// The demo window through the GTK backend on a private Xvfb display: it opens,
// answers a click that xdotool makes, leaves a screenshot in the build folder
// and closes on the Escape key. Skipped where Xvfb is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/file_util.h"
#include "kit/ui/core/global_manager.h"
#include "resources/skin_archive.h"
#include "tests/kit/ui/demo_window.h"

extern char** environ;

namespace ui {
namespace {

pid_t Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ) != 0) return -1;
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// Starts Xvfb on a display number it picks itself (-displayfd) and returns
// that number, or -1.
int StartXvfb(pid_t* pid) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  *pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
               &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  // Xvfb writes the number and a line feed once it accepts clients.
  while (*pid > 0 && poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  return number.empty() ? -1 : std::atoi(number.c_str());
}

bool HaveProgram(const char* name) {
  gchar* path = g_find_program_in_path(name);
  g_free(path);
  return path != nullptr;
}

TEST(GtkEndToEndTest, DemoWindowOpensAnswersAClickAndIsPhotographed) {
  if (!HaveProgram("Xvfb") || !HaveProgram("xdotool")) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  pid_t xvfb = -1;
  int display = StartXvfb(&xvfb);
  ASSERT_GE(display, 0) << "Xvfb did not start";
  setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  ASSERT_TRUE(GtkBackend::InitGtk());

  auto backend = std::make_unique<GtkBackend>();
  nbase::MessageLoop loop(backend->CreateUiPump());
  Backend::Install(std::move(backend));
  std::string_view zip = zettrapad::GetSkinArchive();
  ASSERT_TRUE(GlobalManager::OpenResZip(zip.data(), zip.size(), ""));
  ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));

  std::string shot = std::string(ZP_BUILD_DIR) + "/kit_gtk_demo_window.png";
  nbase::DeleteFileIfExists(shot);
  pid_t xdotool = -1;
  bool timed_out = false;
  bool closed = false;
  int clicks_seen = 0;
  std::u16string count_text;
  auto* w = new testing::DemoWindow;
  w->on_click = [&](int) {
    // Photograph once the new label text is on the screen.
    loop.PostTask([&, w] {
      w->PaintNow();
      // Draw what is queued now instead of at the next frame.
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      gdk_window_process_all_updates();
      G_GNUC_END_IGNORE_DEPRECATIONS
      gdk_display_sync(gdk_display_get_default());
      GdkWindow* root = gdk_get_default_root_window();
      GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, 0, 0, 600, 400);
      if (pixbuf) {
        gdk_pixbuf_save(pixbuf, shot.c_str(), "png", nullptr, nullptr);
        g_object_unref(pixbuf);
      }
      clicks_seen = w->clicks();
      count_text = w->count()->GetText();
      // The pointer rests on the window, so the key goes to it.
      if (xdotool > 0) waitpid(xdotool, nullptr, 0);
      xdotool = Spawn({"xdotool", "key", "Escape"}, nullptr);
    });
  };
  w->on_destroy = [&] {
    closed = true;
    loop.Quit();
  };
  loop.PostTask([&, w] {
    ASSERT_NE(w->Create(100, nullptr, u"kit_demo_e2e", 0x00CE0000, 0, true), nullptr);
    w->MoveWindow(100, 80, w->GetPos().GetWidth(), w->GetPos().GetHeight());
    w->ShowWindow();
    w->PaintNow();
    UiRect b = w->confirm()->GetPos();
    std::string x = std::to_string((b.left + b.right) / 2);
    std::string y = std::to_string((b.top + b.bottom) / 2);
    // xdotool waits for the window itself, then clicks inside it.
    xdotool = Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--name", "kit_demo_e2e",
                     "mousemove", "--window", "%1", x, y, "click", "1"},
                    nullptr);
    ASSERT_GT(xdotool, 0);
  });
  loop.PostDelayedTask(
      [&] {
        timed_out = true;
        loop.Quit();
      },
      nbase::TimeDelta::FromSeconds(60));
  loop.Run();

  EXPECT_FALSE(timed_out);
  EXPECT_EQ(clicks_seen, 1);
  EXPECT_EQ(count_text, u"已点击 1 次");
  EXPECT_GT(nbase::GetFileSize(shot), 0) << shot;
  EXPECT_TRUE(closed);
  if (xdotool > 0) waitpid(xdotool, nullptr, 0);
  if (!closed) w->DestroyWindow();
  loop.RunUntilIdle();
  GlobalManager::Shutdown();
  Backend::Install(nullptr);
  Stop(xvfb);
}

}  // namespace
}  // namespace ui
