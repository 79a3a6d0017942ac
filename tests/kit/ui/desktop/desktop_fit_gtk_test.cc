// The kit on a private Xvfb display through GTK, without a window manager: a
// double click arrives as down, up, double-click, up; a menu closes on a
// press outside it and on Escape; and one layout with every kind of control
// is photographed at 100 %, 150 % (Xft.dpi 144) and 200 % (GDK_SCALE=2) and
// compared with the reference pictures beside this file. Skipped where Xvfb
// or xdotool is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/file_util.h"
#include "kit/base/message_loop.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/kit_controls.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window.h"
#include "resources/skin_archive.h"
#include "tests/kit/ui/disk_skin.h"
#include "tests/kit/ui/pixel_compare.h"
#include "tests/support/xvfb.h"

// Last: Xlib's macros (None, Status) would clash with what comes before.
#include <X11/Xatom.h>

#include "tests/support/gtk_screen.h"

namespace ui {
namespace {

using testsupport::HaveTool;
using testsupport::SpawnTool;

// A window of the default theme's demo folder whose tree comes from text.
class FitWindow : public Window, public IUIMessageFilter {
 public:
  std::u16string GetSkinFolder() override { return u"demo"; }
  HWND Open(const std::string& xml, int scale, const std::u16string& title, UiPoint at) {
    // Made first, so that the layout's window size is taken at its scale.
    if (!Create(scale, nullptr, title, WS_POPUP, 0, false,
                UiRect(at.x, at.y, at.x + 1, at.y + 1))) {
      return nullptr;
    }
    WindowBuilder builder;
    Box* root = builder.CreateFromText(
        xml, [](const std::u16string& tag) { return CreateKitControl(tag); }, this, scale);
    if (!root) return nullptr;
    AttachDialog(root);
    UiSize size = GetInitSize(true);
    MoveWindow(at.x, at.y, size.cx, size.cy);
    AddMessageFilter(this);
    ShowWindow(true, true);
    PaintNow();
    return GetHWND();
  }
  LRESULT MessageHandler(UINT msg, WPARAM, LPARAM, bool&) override {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK) {
      buttons.push_back(msg);
    }
    return 0;
  }
  std::vector<UINT> buttons;
};

// A GTK kit on a fresh Xvfb display; |gdk_scale| and |xft_dpi| (0: none) are
// set before GTK opens it.
class GtkFitTest : public ::testing::Test {
 protected:
  void StartKit(int gdk_scale = 1, int xft_dpi = 0) {
    if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing";
    ASSERT_TRUE(xvfb_.Start());
    if (gdk_scale > 1) {
      setenv("GDK_SCALE", std::to_string(gdk_scale).c_str(), 1);
    } else {
      unsetenv("GDK_SCALE");
    }
    ASSERT_TRUE(GtkBackend::InitGtk());
    if (xft_dpi > 0) SetXftDpi(xft_dpi);
    auto backend = std::make_unique<GtkBackend>();
    loop_ = std::make_unique<nbase::MessageLoop>(backend->CreateUiPump());
    Backend::Install(std::move(backend));
    std::string_view zip = zettrapad::GetSkinArchive();
    ASSERT_TRUE(GlobalManager::OpenResZip(zip.data(), zip.size(), ""));
    ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
    RegisterRichEditControls();
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    EndTools();
    loop_->RunUntilIdle();
    GlobalManager::Shutdown();
    Backend::Install(nullptr);
    unsetenv("GDK_SCALE");
  }

  // As xrdb would: Xft.dpi in the root window's resource database. (Through
  // GTK's connection: the server forgets it when its last client leaves.)
  static void SetXftDpi(int dpi) {
    Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    std::string db = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "RESOURCE_MANAGER", False), XA_STRING,
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(db.data()),
                    static_cast<int>(db.size()));
    XSync(x, False);
  }

  void Spawn(const std::vector<std::string>& argv) {
    pid_t pid = SpawnTool(argv);
    ASSERT_GT(pid, 0);
    tools_.push_back(pid);
  }

  // Waits for the xdotool runs started so far; called before the next run:
  // two at once share one keyboard and pointer, so a key pressed while the
  // run before has yet to release it is no second press, and a button's late
  // release lands on what the next run opened. xdotool's own waits have no
  // end: one still waiting fails the test.
  void EndTools() {
    for (pid_t pid : tools_) {
      bool ended = false;
      RunUntil([&] { return ended = ended || waitpid(pid, nullptr, WNOHANG) == pid; }, 20);
      if (!ended) {
        ADD_FAILURE() << "xdotool " << pid << " still waited";
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
    tools_.clear();
  }

  // Runs the loop until |done| or |seconds| pass, checking every 10 ms.
  bool RunUntil(const std::function<bool()>& done, int seconds = 30) {
    return testsupport::RunLoopUntil(loop_.get(), done, seconds);
  }

  testsupport::XvfbDisplay xvfb_;
  std::unique_ptr<nbase::MessageLoop> loop_;
  std::vector<pid_t> tools_;
  bool started_ = false;
};

TEST_F(GtkFitTest, ADoubleClickArrivesAsDownUpDoubleClickUp) {
  StartKit();
  auto* w = new FitWindow;
  HWND hwnd = nullptr;
  loop_->PostTask([&] {
    hwnd = w->Open(R"(<Window size="200,120"><VBox bkcolor="bk_wnd"/></Window>)", 100,
                   u"kit_fit_double", UiPoint{40, 40});
    ASSERT_NE(hwnd, nullptr);
    Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--name", "kit_fit_double", "mousemove",
           "--window", "%1", "50", "50", "click", "--repeat", "2", "--delay", "80", "1"});
  });
  EXPECT_TRUE(RunUntil([&] { return w->buttons.size() >= 4; }));
  EXPECT_EQ(w->buttons,
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  w->DestroyWindow();
  delete w;
}

constexpr char kMenuLayout[] =
    "<Window><VBox width=\"140\" height=\"auto\" bkcolor=\"#FFFFFFFF\">"
    "<MenuElement name=\"me_a\" height=\"30\" text=\"a\"/>"
    "<MenuElement name=\"me_b\" height=\"30\" text=\"b\"/>"
    "</VBox></Window>";

TEST_F(GtkFitTest, AMenuClosesOnAPressOutsideItAndOnEscapeWithoutAWindowManager) {
  // A disk skin for the menu's layout, beside the archive the kit started on.
  StartKit();
  std::filesystem::path skin =
      testing::MakeDiskSkin("kit_fit_menu_skin", {{"menu/fit_menu.xml", kMenuLayout}});
  GlobalManager::Shutdown();
  GlobalManager::SetResourceDiskRoot(skin.string());
  ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));

  int closed = 0;
  auto open = [&](const std::u16string& title) {
    auto* menu = new CMenuWnd(nullptr, [&] { ++closed; });
    EXPECT_TRUE(menu->Init(u"menu/fit_menu.xml", UiPoint{100, 100}, CMenuWnd::kPopupDown, false));
    menu->SetText(title);
    menu->Show();
    return menu;
  };
  // A press on the bare desktop, far from the menu.
  loop_->PostTask([&] {
    open(u"kit_fit_menu_outside");
    Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--class", "kit_fit_menu_outside",
           "mousemove", "700", "600", "click", "1"});
  });
  EXPECT_TRUE(RunUntil([&] { return closed == 1; })) << "a press outside the menu";
  EndTools();

  loop_->PostTask([&] {
    open(u"kit_fit_menu_escape");
    Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--class", "kit_fit_menu_escape",
           "mousemove", "--window", "%1", "20", "15", "key", "Escape"});
  });
  EXPECT_TRUE(RunUntil([&] { return closed == 2; })) << "Escape";
  loop_->RunUntilIdle();
  EXPECT_EQ(Backend::Get()->GetPopupGrab(), nullptr);
  std::filesystem::remove_all(skin);
}

constexpr char kFocusDialog[] = R"(
<Window size="240,200">
  <VBox bkcolor="#FFFFFFFF" padding="10,10,10,10" childmargin="8">
    <HBox height="30" childmargin="10">
      <Button name="ok" class="btn_primary" text="OK" width="90"/>
      <Button name="cancel" text="Cancel" width="90" bkcolor="#FFE8E8E8"/>
    </HBox>
    <ListBox name="list" bkcolor="#FFF4F4F4" padding="6,0,6,0">
      <ListContainerElement name="row0" height="30" selected="true" selectedbkcolor="#FFDDDDDD"/>
      <ListContainerElement name="row1" height="30" selectedbkcolor="#FFDDDDDD"/>
      <ListContainerElement name="row2" height="30" selectedbkcolor="#FFDDDDDD"/>
    </ListBox>
  </VBox>
</Window>)";

TEST_F(GtkFitTest, TabShowsTheFocusMarkOnTheFocusedButtonSpaceWorksItArrowsMoveAList) {
  StartKit();
  auto* w = new FitWindow;
  int cancels = 0;
  loop_->PostTask([&] {
    ASSERT_NE(w->Open(kFocusDialog, 100, u"kit_fit_focus", UiPoint{30, 30}), nullptr);
    w->FindControl(u"cancel")->AttachClick([&](EventArgs*) {
      ++cancels;
      return true;
    });
  });
  ASSERT_TRUE(RunUntil([&] { return w->GetHWND() && w->IsWindowVisible(); }));
  const uint32_t accent = Backend::Get()->GetThemeColors().accent & 0xFFFFFF;
  // Focused once: with no window manager nothing takes the focus away, and a
  // focus asked for again before each key could wait for ever on a busy server.
  Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--name", "kit_fit_focus", "windowfocus",
         "--sync", "%1"});
  EndTools();
  auto press = [&](const char* key) {
    Spawn({"xdotool", "key", key});
    EndTools();
  };
  auto focus = [&] { return w->GetFocus() ? w->GetFocus()->GetName() : std::u16string(); };
  // The screen's colour at the middle of a control's left edge, once the
  // server shows it as |want| says.
  auto edge_shows = [&](const char16_t* name, bool want) {
    return RunUntil(
        [&] {
          G_GNUC_BEGIN_IGNORE_DEPRECATIONS
          gdk_window_process_all_updates();
          G_GNUC_END_IGNORE_DEPRECATIONS
          UiRect rc = w->FindControl(name)->GetPos();
          UiRect pos = w->GetPos();
          UiRect pixel(pos.left + rc.left, pos.top + (rc.top + rc.bottom) / 2, 0, 0);
          pixel.right = pixel.left + 1;
          pixel.bottom = pixel.top + 1;
          cairo_surface_t* shot = testsupport::GrabScreen(pixel);
          if (!shot) return false;
          uint32_t color =
              *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shot)) & 0xFFFFFF;
          cairo_surface_destroy(shot);
          auto near = [](uint32_t a, uint32_t b) {
            for (int s = 0; s < 24; s += 8) {
              if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) >
                  24)
                return false;
            }
            return true;
          };
          return near(color, accent) == want;
        },
        10);
  };
  EXPECT_TRUE(edge_shows(u"ok", false));
  EXPECT_TRUE(edge_shows(u"cancel", false));

  press("Tab");
  ASSERT_TRUE(RunUntil([&] { return focus() == u"ok"; }));
  EXPECT_TRUE(edge_shows(u"ok", true)) << "the mark is on the focused button";
  press("Tab");
  ASSERT_TRUE(RunUntil([&] { return focus() == u"cancel"; }));
  EXPECT_TRUE(edge_shows(u"cancel", true));
  EXPECT_TRUE(edge_shows(u"ok", false)) << "and left the one before";
  std::string shot = std::string(ZP_BUILD_DIR) + "/kit_fit_focus.png";
  testsupport::SaveScreenPng(xvfb_.display(), shot);

  press("space");
  EXPECT_TRUE(RunUntil([&] { return cancels == 1; })) << "Space works the focused button";

  press("Tab");
  ASSERT_TRUE(RunUntil([&] { return focus() == u"list"; }));
  EXPECT_TRUE(edge_shows(u"row0", true));
  auto* list = static_cast<ListBox*>(w->FindControl(u"list"));
  press("Down");
  EXPECT_TRUE(RunUntil([&] { return list->GetCurSel() == 1; }));
  EXPECT_TRUE(edge_shows(u"row1", true));
  EXPECT_TRUE(edge_shows(u"row0", false));
  press("Up");
  EXPECT_TRUE(RunUntil([&] { return list->GetCurSel() == 0; }));
  w->DestroyWindow();
  delete w;
}

// Every kind of control, at scale 100 in layout units.
constexpr char kEveryControl[] = R"(
<Window size="360,330">
  <VBox bkcolor="bk_wnd" padding="10,8,10,8" childmargin="6">
    <HBox height="32" childmargin="8">
      <Label text="Label 标签" class="text_body" height="stretch"/>
      <Button class="btn_caption_close"/>
      <Button class="btn_primary" text="Button" width="90" height="28"/>
    </HBox>
    <HBox height="24" childmargin="12">
      <CheckBox text="Check" class="text_body"/>
      <CheckBox text="Checked" class="text_body" selected="true"/>
      <Option text="One" class="text_body" group="g"/>
      <Option text="Two" class="text_body" group="g" selected="true"/>
    </HBox>
    <HBox height="26" childmargin="12">
      <Combo name="combo" width="150" textpadding="6,0,0,0" font="system_14"/>
      <Slider width="stretch" height="26" thumbsize="16,16" value="40"/>
    </HBox>
    <Progress height="6" bkcolor="line_gray" progresscolor="theme_blue" value="60"/>
    <HBox height="110" childmargin="8">
      <ListBox bkcolor="#FFFFFFFF" bordersize="1" bordercolor="line_gray">
        <ListContainerElement height="26" selectedbkcolor="btn_hover_gray">
          <Label text="Row one" class="text_body" textpadding="8,0,0,0" height="stretch"/>
        </ListContainerElement>
        <ListContainerElement height="26" selected="true" selectedbkcolor="btn_hover_gray">
          <Label text="Row two" class="text_body" textpadding="8,0,0,0" height="stretch"/>
        </ListContainerElement>
      </ListBox>
      <TreeView name="tree" indent="16" bkcolor="#FFFFFFFF" bordersize="1" bordercolor="line_gray"/>
    </HBox>
    <RichEdit name="edit" height="60" font="system_14" textpadding="6,4,6,4" bkcolor="#FFFFFFFF"
              bordersize="1" bordercolor="line_gray"/>
  </VBox>
</Window>)";

// Opens the layout at the scale the kit reads from the display, photographs
// it and compares it with data/<name>.png.
void PhotographEveryControl(GtkFitTest* test, nbase::MessageLoop* loop, int expected_scale,
                            int expected_device_scale, const std::string& name,
                            const std::function<bool(const std::function<bool()>&)>& run_until) {
  int scale = DpiToScalePercent(GetMonitorDpi(GetPrimaryMonitor()));
  EXPECT_EQ(scale, expected_scale) << "the scale follows the logical DPI only";
  auto* w = new FitWindow;
  bool shown = false;
  loop->PostTask([&] {
    ASSERT_NE(w->Open(kEveryControl, scale, u"kit_fit_" + nbase::Utf8ToWide(name), UiPoint{0, 0}),
              nullptr);
    auto* combo = static_cast<Combo*>(w->FindControl(u"combo"));
    for (const char16_t* text : {u"Combo 组合", u"Other"}) {
      // Items made in code, as the program's windows fill them.
      auto* item = new ListContainerElement;
      item->SetText(text);
      item->SetFixedHeight(24);
      combo->Add(item);
    }
    combo->SelectItem(0, false);
    auto* tree = static_cast<TreeView*>(w->FindControl(u"tree"));
    auto node = [](const char16_t* text) {
      auto* n = new TreeNode;
      n->SetFixedHeight(24);
      auto* label = new Label;
      label->SetText(text);
      label->SetFont(u"system_14");
      label->SetTextPadding(UiRect(6, 0, 0, 0));
      label->SetFixedHeight(DUI_LENGTH_STRETCH);
      n->Add(label);
      return n;
    };
    TreeNode* folder = node(u"Folder 文件夹");
    tree->GetRootNode()->AddChildNode(folder);
    folder->AddChildNode(node(u"Note"));
    static_cast<RichEdit*>(w->FindControl(u"edit"))->SetText(u"Rich edit 富文本\nsecond line");
    w->PaintNow();
    shown = true;
  });
  ASSERT_TRUE(run_until([&] { return shown; }));
  EXPECT_EQ(w->GetDeviceScale(), expected_device_scale);
  // Until the server shows what was painted.
  cairo_surface_t* shot = nullptr;
  UiRect rc = w->GetPos();
  auto painted = [&] {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_all_updates();
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (shot) cairo_surface_destroy(shot);
    shot = testsupport::GrabScreen(rc, expected_device_scale);
    if (!shot) return false;
    // The window's background colour at its inner corner.
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shot) +
                                            2 * cairo_image_surface_get_stride(shot));
    return (row[2] & 0xFFFFFF) == 0xF7F8FA;
  };
  EXPECT_TRUE(run_until(painted));
  ASSERT_NE(shot, nullptr);
  std::string actual = std::string(ZP_BUILD_DIR) + "/kit_fit_" + name + ".png";
  cairo_surface_write_to_png(shot, actual.c_str());
  std::string reference = std::string(ZP_KIT_FIT_DATA) + "/" + name + ".png";
  cairo_surface_t* expected = cairo_image_surface_create_from_png(reference.c_str());
  ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS)
      << "no reference " << reference << "; actual: " << actual;
  EXPECT_EQ(cairo_image_surface_get_width(shot), cairo_image_surface_get_width(expected));
  // Fonts may shift a glyph edge; layout, scale or a blown-up picture shift
  // far more.
  EXPECT_LE(ui::testing::MismatchRatio(shot, expected, 40), 0.01) << "actual picture: " << actual;
  cairo_surface_destroy(expected);
  cairo_surface_destroy(shot);
  w->DestroyWindow();
  delete w;
  (void)test;
}

TEST_F(GtkFitTest, EveryControlAt100Percent) {
  StartKit();
  PhotographEveryControl(this, loop_.get(), 100, 1, "every_control_100",
                         [this](const std::function<bool()>& done) { return RunUntil(done); });
}

TEST_F(GtkFitTest, EveryControlAt150PercentFromXftDpi) {
  StartKit(1, 144);
  PhotographEveryControl(this, loop_.get(), 150, 1, "every_control_150",
                         [this](const std::function<bool()>& done) { return RunUntil(done); });
}

TEST_F(GtkFitTest, EveryControlAt200PercentFromGdkScaleIsPaintedAtTheDevicesSize) {
  StartKit(2);
  PhotographEveryControl(this, loop_.get(), 100, 2, "every_control_200",
                         [this](const std::function<bool()>& done) { return RunUntil(done); });
}

}  // namespace
}  // namespace ui
