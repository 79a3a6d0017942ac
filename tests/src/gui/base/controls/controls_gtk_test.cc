// The program's controls through the GTK backend on a private Xvfb display:
// xdotool clicks, Ctrl+clicks and keys a multi-select list, then clicks an
// entry of a no-focus menu while a rich edit holds the focus and a
// selection. Screenshots of both moments are kept in the build folder and
// the list and menu parts are compared with reference pictures. Skipped
// where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/file_util.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "src/gui/base/controls/multi_select_list_box.h"
#include "src/gui/base/menu_bases.h"
#include "tests/kit/ui/disk_skin.h"
#include "tests/kit/ui/pixel_compare.h"
#include "tests/support/xvfb.h"

namespace ui {
namespace {

using testsupport::HaveTool;
using testsupport::SpawnTool;

constexpr int kRowHeight = 28;
// Left, top, right, bottom in screen pixels: a 400 x 300 window that lies fully inside the 640 x
// 480 picture GrabScreen takes.
const UiRect kFrame(60, 60, 460, 360);

// The two entries have different colours, so the picture comparison would notice swapped or
// missing ones. The test clicks the lower one, me_red.
constexpr char kMenuLayout[] =
    "<Window><VBox width=\"140\" height=\"auto\" bkcolor=\"#FFF4F4F4\" bordersize=\"1\" "
    "bordercolor=\"#FF808080\">"
    "<MenuElement name=\"me_bold\" height=\"30\" bkcolor=\"#FF3070C0\"/>"
    "<MenuElement name=\"me_red\" height=\"30\" bkcolor=\"#FFC03030\"/>"
    "</VBox></Window>";

class ControlsWindow : public Window {
 public:
  // Called after Create, since it ends by attaching the finished tree to the window. The list and
  // edit pointers are null until then.
  void Build() {
    auto* root = new HBox;
    root->SetBkColor(u"#FFFFFFFF");
    list = new MultiSelectListBox;
    list->SetFixedWidth(160, false, false);
    list->SetBkColor(u"#FFF0F0F0");
    for (int i = 0; i < 6; ++i) {
      auto* row = new MultiSelectListContainerElement;
      row->SetFixedHeight(kRowHeight);
      row->SetMargin(UiRect(4, 2, 4, 2), false);
      row->SetBkColor(u"#FFFFFFFF");
      // The selected colour differs strongly from the white row, which makes the selection itself
      // part of the compared picture.
      row->SetSelectedStateColor(kControlStateNormal, u"#FF2F7FE0");
      list->Add(row);
    }
    root->Add(list);
    edit = new RichEdit;
    edit->SetTextPadding(UiRect(8, 8, 8, 8));
    root->Add(edit);
    AttachDialog(root);
  }
  // The result is in window coordinates, as xdotool expects after --window. The rows need a layout
  // first, so the test paints the window before asking.
  UiPoint RowCenter(int i) const {
    UiRect rc = list->GetItemAt(i)->GetPos();
    return UiPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  MultiSelectListBox* list = nullptr;
  RichEdit* edit = nullptr;
};

// Draws pending updates and waits for the X server to handle them before reading the root window;
// without both steps the picture could show an older state. The caller owns the returned pixbuf
// and must unref it.
GdkPixbuf* GrabScreen() {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_all_updates();
  G_GNUC_END_IGNORE_DEPRECATIONS
  gdk_display_sync(gdk_display_get_default());
  return gdk_pixbuf_get_from_window(gdk_get_default_root_window(), 0, 0, 640, 480);
}

// |rc| of |pixbuf| as a cairo picture, for comparing.
cairo_surface_t* Crop(GdkPixbuf* pixbuf, const UiRect& rc) {
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rc.GetWidth(), rc.GetHeight());
  cairo_t* cr = cairo_create(s);
  // Shifting the source by the negative corner puts the pixel at rc.left, rc.top on 0, 0 of the
  // new surface. The caller destroys that surface.
  gdk_cairo_set_source_pixbuf(cr, pixbuf, -rc.left, -rc.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

// Compares |rc| of the screen with the reference |name| (kept beside the
// test); a missing reference is written for a first run.
double CompareWithReference(GdkPixbuf* pixbuf, const UiRect& rc, const std::string& name) {
  std::string reference = std::string(ZP_CONTROLS_TEST_DATA) + "/" + name;
  cairo_surface_t* shot = Crop(pixbuf, rc);
  // The crop is written to the build folder on each run, also when a reference exists. The
  // reference path is only read, so a new reference has to be copied there by hand.
  std::string kept = std::string(ZP_BUILD_DIR) + "/" + name;
  cairo_surface_write_to_png(shot, kept.c_str());
  // Starts as a full mismatch, so a missing reference also fails the caller's tolerance check.
  double ratio = 1.0;
  if (!std::filesystem::exists(reference)) {
    ADD_FAILURE() << "no reference " << reference << "; this run's picture is " << kept;
  } else {
    cairo_surface_t* ref = cairo_image_surface_create_from_png(reference.c_str());
    // The loaded PNG may have another pixel format or size. Redrawing it on a surface made like
    // the shot gives the comparison two pictures of the same layout.
    cairo_surface_t* ref24 =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rc.GetWidth(), rc.GetHeight());
    cairo_t* cr = cairo_create(ref24);
    cairo_set_source_surface(cr, ref, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ratio = testing::MismatchRatio(shot, ref24, 24);
    cairo_surface_destroy(ref24);
    cairo_surface_destroy(ref);
  }
  cairo_surface_destroy(shot);
  return ratio;
}

std::vector<int> Selected(MultiSelectListBox* list) {
  std::vector<int> out;
  list->GetSelectedItems(out);
  return out;
}

TEST(ControlsGtkTest, AListSelectsSeveralRowsAndANoFocusMenuKeepsTheEditorsSelection) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing";
  testsupport::XvfbDisplay xvfb;
  // The display has to run before InitGtk, because GTK connects to it while initialising.
  ASSERT_TRUE(xvfb.Start());
  ASSERT_TRUE(GtkBackend::InitGtk());
  std::filesystem::path skin =
      testing::MakeDiskSkin("gui_controls_e2e_skin", {{"menu/e2e_menu.xml", kMenuLayout}});
  auto backend = std::make_unique<GtkBackend>();
  // The loop takes its pump from the backend, so it is built before the backend is moved into
  // Install; afterwards the local pointer is null.
  nbase::MessageLoop loop(backend->CreateUiPump());
  Backend::Install(std::move(backend));
  GlobalManager::SetResourceDiskRoot(skin.string());
  ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));

  // The callbacks fill these while the loop runs and the checks read them afterwards. They start
  // with values that fail, so a step that is never reached shows up as a failure.
  std::vector<int> after_clicks;
  std::vector<int> after_key;
  bool menu_clicked = false;
  bool edit_focused = false;
  bool edit_active = false;
  CHARRANGE kept_selection{-1, -1};
  double list_mismatch = 1.0;
  double menu_mismatch = 1.0;
  bool timed_out = false;
  std::vector<pid_t> tools;
  auto* w = new ControlsWindow;
  UiRect menu_rect;

  // Second half of the test, started once the list picture is taken. The focus and the selection
  // from 2 to 9 are set before the menu exists, so a later change can be put down to the menu.
  auto open_menu = [&] {
    w->SetFocus(w->edit);
    CHARRANGE sel{2, 9};
    w->edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    auto* menu = new zettrapad::NoFocusMenuWnd(nullptr, nullptr, w->GetHWND());
    // An ASSERT inside a lambda leaves just that lambda. The loop would go on and end through the
    // timeout below.
    ASSERT_TRUE(menu->Init(u"menu/e2e_menu.xml", UiPoint{kFrame.left + 240, kFrame.top + 150},
                           CMenuWnd::kPopupDown, true));
    menu->SetText(u"gui_controls_e2e_menu");
    // The menu pointer is captured by value because it is a local of open_menu, which has returned
    // by the time of the click. The other names belong to the test body and outlive the loop.
    menu->FindControl(u"me_red")->AttachClick([&, menu](EventArgs*) {
      menu_clicked = true;
      // Focus, active window and selection are read inside the click handler, while the menu is
      // still involved, and not after the loop has ended.
      edit_focused = w->GetFocus() == w->edit;
      edit_active = Backend::Get()->GetActiveNativeWindow() != menu->GetHWND();
      w->edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept_selection));
      // Paints the editor's window before the grab, so that the saved screenshot shows its current
      // state.
      w->PaintNow();
      GdkPixbuf* screen = GrabScreen();
      gdk_pixbuf_save(screen, (std::string(ZP_BUILD_DIR) + "/gui_controls_e2e_menu.png").c_str(),
                      "png", nullptr, nullptr);
      menu_mismatch = CompareWithReference(screen, menu_rect, "gui_controls_e2e_menu_part.png");
      g_object_unref(screen);
      // Quitting is posted, which lets this handler return to the menu before the loop stops.
      loop.PostTask([&] { loop.Quit(); });
      return true;
    });
    menu->Show();
    // Read after Show, when the menu has its place. This rectangle is in screen coordinates for
    // the crop, whereas the entry's rectangle below is relative to the menu window.
    menu_rect = menu->GetPos();
    UiRect entry = menu->FindControl(u"me_red")->GetPos();
    // A menu has no title: its text names its class.
    tools.push_back(SpawnTool({"xdotool", "search", "--sync", "--onlyvisible", "--class",
                               "gui_controls_e2e_menu", "mousemove", "--window", "%1",
                               std::to_string((entry.left + entry.right) / 2),
                               std::to_string((entry.top + entry.bottom) / 2), "click", "1"}));
  };

  loop.PostTask([&] {
    ASSERT_NE(w->Create(100, nullptr, u"gui_controls_e2e", WS_POPUP, 0, false, kFrame), nullptr);
    w->Build();
    w->SetText(u"gui_controls_e2e");
    w->ShowWindow();
    w->edit->SetText(u"保留选区 keep the selection");
    // Lays the rows out; RowCenter further down depends on their positions.
    w->PaintNow();
    w->list->AttachSelect([&](EventArgs* args) {
      // Select events raised by the rows arrive here too; those from the list itself are the ones
      // that count.
      if (args->pSender != w->list) return true;
      std::vector<int> now = Selected(w->list);
      // The input gives {1}, then {1, 3} after the Ctrl+click, then {4} after Down, which goes one
      // below the highest selected row. The key step counts only once {1, 3} has been seen.
      if (now == std::vector<int>{1, 3}) after_clicks = now;
      if (!after_clicks.empty() && now == std::vector<int>{4}) {
        after_key = now;
        // Posted so that painting and grabbing happen after the list has finished handling the
        // key.
        loop.PostTask([&] {
          w->PaintNow();
          GdkPixbuf* screen = GrabScreen();
          UiRect list_rc = w->list->GetPos();
          // GetPos is relative to the window, while the grab covers the screen, so the window's
          // origin of 60, 60 is added.
          list_rc.Offset(kFrame.left, kFrame.top);
          list_mismatch = CompareWithReference(screen, list_rc, "gui_controls_e2e_list_part.png");
          gdk_pixbuf_save(screen,
                          (std::string(ZP_BUILD_DIR) + "/gui_controls_e2e_list.png").c_str(), "png",
                          nullptr, nullptr);
          g_object_unref(screen);
          open_menu();
        });
      }
      return true;
    });
    // The first click is plain and starts a new set; the second is made with Ctrl held and adds
    // row 3 to it.
    UiPoint r1 = w->RowCenter(1);
    UiPoint r3 = w->RowCenter(3);
    // Without a window manager the keys go to the window under the pointer.
    tools.push_back(SpawnTool({"xdotool",
                               "search",
                               "--sync",
                               "--onlyvisible",
                               "--name",
                               "gui_controls_e2e",
                               "mousemove",
                               "--window",
                               "%1",
                               std::to_string(r1.x),
                               std::to_string(r1.y),
                               "click",
                               "1",
                               "mousemove",
                               "--window",
                               "%1",
                               std::to_string(r3.x),
                               std::to_string(r3.y),
                               "keydown",
                               "ctrl",
                               "click",
                               "1",
                               "keyup",
                               "ctrl",
                               "key",
                               "Down"}));
  });
  // If a click or key never arrives, nothing else would quit the loop. After 60 seconds this ends
  // it and marks the run as failed.
  loop.PostDelayedTask(
      [&] {
        timed_out = true;
        loop.Quit();
      },
      nbase::TimeDelta::FromSeconds(60));
  loop.Run();

  EXPECT_FALSE(timed_out);
  EXPECT_EQ(after_clicks, (std::vector<int>{1, 3}));
  EXPECT_EQ(after_key, std::vector<int>{4});
  EXPECT_TRUE(menu_clicked);
  EXPECT_TRUE(edit_focused) << "the menu took the focus";
  EXPECT_TRUE(edit_active);
  EXPECT_EQ(kept_selection, (CHARRANGE{2, 9}));
  // Up to two percent of mismatch is accepted in either picture.
  EXPECT_LT(list_mismatch, 0.02);
  EXPECT_LT(menu_mismatch, 0.02);
  // A search that never found its window would wait for ever.
  for (pid_t pid : tools) {
    // A pid of zero or below must not reach kill, where 0 addresses the whole process group and -1
    // every process the user may signal.
    if (pid <= 0) continue;
    kill(pid, SIGTERM);
    // Collects the ended child, so that no zombie process stays behind.
    waitpid(pid, nullptr, 0);
  }
  // Taken down in reverse of the set-up: the window goes first, the loop runs what that left
  // pending, and the kit and then the backend follow.
  w->DestroyWindow();
  loop.RunUntilIdle();
  GlobalManager::Shutdown();
  Backend::Install(nullptr);
  std::filesystem::remove_all(skin);
}

}  // namespace
}  // namespace ui
