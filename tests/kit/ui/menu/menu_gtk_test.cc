// A menu through the GTK backend on a private Xvfb display: it opens at a
// point, xdotool clicks its second entry, the choice reaches the entry's
// handler and a screenshot of the open menu is kept in the build folder; a
// menu that never takes the focus is override-redirect, one that does is not.
// Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/file_util.h"
#include "kit/base/message_loop.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/menu/menu_wnd.h"
#include "tests/kit/ui/disk_skin.h"
#include "tests/support/xvfb.h"

namespace ui {
namespace {

using testsupport::HaveTool;
using testsupport::SpawnTool;
using testsupport::XvfbDisplay;

constexpr char kMenuLayout[] =
    "<Window><VBox width=\"160\" height=\"auto\" bkcolor=\"#FFF4F4F4\" bordersize=\"1\" "
    "bordercolor=\"#FF808080\">"
    "<MenuElement name=\"me_open\" height=\"32\" text=\"打开\" hotcolor=\"#FFD0E4FF\"/>"
    "<MenuElement name=\"me_delete\" height=\"32\" text=\"删除\" bkcolor=\"#FFFFE0E0\"/>"
    "</VBox></Window>";

// GTK keeps the display it was started on for the process: one server for
// every test.
class MenuGtkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveTool("Xvfb")) return;
    display_ = new XvfbDisplay;
    if (!display_->Start()) {
      delete display_;
      display_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (!display_) GTEST_SKIP() << "Xvfb is missing or does not start";
  }
  static XvfbDisplay* display_;
};
XvfbDisplay* MenuGtkTest::display_ = nullptr;

void SaveScreen(const std::string& path) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_all_updates();
  G_GNUC_END_IGNORE_DEPRECATIONS
  gdk_display_sync(gdk_display_get_default());
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), 0, 0, 500, 400);
  if (pixbuf) {
    gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
  }
}

TEST_F(MenuGtkTest, AMenuOpensAtAPointAndAClickedChoiceReachesItsHandler) {
  if (!HaveTool("xdotool")) GTEST_SKIP() << "xdotool is missing";
  ASSERT_TRUE(GtkBackend::InitGtk());

  std::filesystem::path skin =
      testing::MakeDiskSkin("kit_menu_e2e_skin", {{"menu/e2e_menu.xml", kMenuLayout}});

  auto backend = std::make_unique<GtkBackend>();
  nbase::MessageLoop loop(backend->CreateUiPump());
  Backend::Install(std::move(backend));
  GlobalManager::SetResourceDiskRoot(skin.string());
  ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));

  std::string shot = std::string(ZP_BUILD_DIR) + "/kit_menu_e2e.png";
  nbase::DeleteFileIfExists(shot);
  std::u16string choice;
  int closed = 0;
  bool timed_out = false;
  pid_t xdotool = -1;
  loop.PostTask([&] {
    auto* menu = new CMenuWnd(nullptr, [&] { ++closed; });
    ASSERT_TRUE(menu->Init(u"menu/e2e_menu.xml", UiPoint{120, 90}, CMenuWnd::kPopupDown, false));
    menu->SetText(u"kit_menu_e2e");
    for (const char16_t* name : {u"me_open", u"me_delete"}) {
      menu->FindControl(name)->AttachClick([&, name](EventArgs*) {
        // The picture of the open menu, taken before the click closes it.
        SaveScreen(shot);
        // The choice arrives after the click, like the program's menus post it.
        loop.PostTask([&, name] {
          choice = name;
          loop.Quit();
        });
        return true;
      });
    }
    menu->Show();
    UiRect entry = menu->FindControl(u"me_delete")->GetPos();
    loop.PostTask([&, entry] {
      xdotool =
          SpawnTool({"xdotool", "search", "--sync", "--onlyvisible", "--class", "kit_menu_e2e",
                     "mousemove", "--window", "%1", std::to_string((entry.left + entry.right) / 2),
                     std::to_string((entry.top + entry.bottom) / 2), "click", "1"});
      ASSERT_GT(xdotool, 0);
    });
  });
  loop.PostDelayedTask(
      [&] {
        timed_out = true;
        loop.Quit();
      },
      nbase::TimeDelta::FromSeconds(60));
  loop.Run();

  EXPECT_FALSE(timed_out);
  EXPECT_EQ(choice, u"me_delete");
  EXPECT_EQ(closed, 1);
  EXPECT_GT(nbase::GetFileSize(shot), 0) << shot;
  if (xdotool > 0) waitpid(xdotool, nullptr, 0);
  loop.RunUntilIdle();
  GlobalManager::Shutdown();
  Backend::Install(nullptr);
  std::filesystem::remove_all(skin);
}

// A menu that takes the focus is a window the window manager manages; one
// that never takes it (a child menu) is override-redirect, so the X server
// shows it where the kit puts it: weston's X window manager showed a managed
// child menu over its parent's entries.
TEST_F(MenuGtkTest, AMenuThatNeverTakesTheFocusIsPlacedPastTheWindowManager) {
  ASSERT_TRUE(GtkBackend::InitGtk());
  std::filesystem::path skin =
      testing::MakeDiskSkin("kit_menu_popup_skin", {{"menu/e2e_menu.xml", kMenuLayout}});
  auto backend = std::make_unique<GtkBackend>();
  nbase::MessageLoop loop(backend->CreateUiPump());
  Backend::Install(std::move(backend));
  GlobalManager::SetResourceDiskRoot(skin.string());
  ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));

  std::vector<std::pair<int, GtkWindowType>> kinds, wanted;
  loop.PostTask([&] {
    auto* parent = new CMenuWnd();
    ASSERT_TRUE(parent->Init(u"menu/e2e_menu.xml", UiPoint{100, 80}, CMenuWnd::kPopupDown, false));
    parent->Show();
    auto* child = new CMenuWnd(nullptr, nullptr, parent->GetHWND());
    ASSERT_TRUE(child->Init(u"menu/e2e_menu.xml", UiPoint{262, 80}, CMenuWnd::kPopupDown, true));
    child->Show();
    wanted = {{parent->GetPos().left, GTK_WINDOW_TOPLEVEL},
              {child->GetPos().left, GTK_WINDOW_POPUP}};
    // The shown windows' kinds, by where the kit put them.
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* at = toplevels; at; at = at->next) {
      GtkWindow* window = GTK_WINDOW(at->data);
      if (!gtk_widget_get_visible(GTK_WIDGET(window))) continue;
      int x = 0, y = 0;
      gtk_window_get_position(window, &x, &y);
      kinds.emplace_back(x, gtk_window_get_window_type(window));
    }
    g_list_free(toplevels);
    std::sort(kinds.begin(), kinds.end());
    parent->Close();
    loop.PostTask([&] { loop.Quit(); });
  });
  loop.Run();
  EXPECT_EQ(kinds, wanted);
  loop.RunUntilIdle();
  GlobalManager::Shutdown();
  Backend::Install(nullptr);
  std::filesystem::remove_all(skin);
}

}  // namespace
}  // namespace ui
