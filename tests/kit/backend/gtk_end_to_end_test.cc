// The demo window through the GTK backend on a private Xvfb display: it opens,
// answers a click that xdotool makes, leaves a screenshot in the build folder
// and closes on the Escape key. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/file_util.h"
#include "kit/ui/core/global_manager.h"
#include "resources/skin_archive.h"
#include "tests/kit/ui/demo_window.h"
#include "tests/support/xvfb.h"

namespace ui {
namespace {

using testsupport::HaveTool;
using testsupport::SpawnTool;

TEST(GtkEndToEndTest, DemoWindowOpensAnswersAClickAndIsPhotographed) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  testsupport::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Start()) << "Xvfb did not start";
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
      xdotool = SpawnTool({"xdotool", "key", "Escape"});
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
    xdotool = SpawnTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "kit_demo_e2e",
                         "mousemove", "--window", "%1", x, y, "click", "1"});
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
}

}  // namespace
}  // namespace ui
