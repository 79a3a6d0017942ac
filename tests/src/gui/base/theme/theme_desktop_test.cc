// A note in each of five looks (transparent, custom "white", custom "black",
// theme 1, theme 16) on a private Xvfb display through GTK: header, body
// with one row of each item kind, and tail, dressed from the theme element
// sets at 100 % and 150 %, photographed and compared with the reference
// pictures in golden/. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/format.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/kit_controls.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/window/window.h"
#include "resources/skin_archive.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "tests/kit/ui/pixel_compare.h"
#include "tests/support/xvfb.h"

// Last: Xlib's macros would clash with what comes before.
#include "tests/support/gtk_screen.h"

namespace zettrapad::test {
namespace {

// One note column; "#" is the column's number.
constexpr char16_t kColumn[] =
    uR"(
<VBox name="note#" width="130" margin="4,0,0,0">
  <HBox name="header#" height="32" padding="8,4,4,4" childmargin="2">
    <Label name="title#" text="便签" font="system_bold_14" width="stretch" height="24"/>
    <Button name="theme#" width="24" height="24"/>
    <Button name="min#" width="24" height="24"/>
    <Button name="menu#" width="24" height="24"/>
  </HBox>
  <VBox name="body#" padding="6,6,6,6">
    <Label name="content#" text="今天" font="system_14" height="24"/>
    <HBox name="todo#" height="30" bordersize="0,0,0,1" childmargin="3">
      <Control name="todo_icon#" width="16" height="16" valign="center"/>
      <Label name="todo_text#" text="买菜" font="system_14" width="stretch" height="30"/>
      <Label name="todo_info#" text="9:30" width="auto" height="30"/>
      <Button name="todo_menu#" width="20" height="20" valign="center"/>
    </HBox>
    <HBox name="remind#" height="30" bordersize="0,0,0,1" childmargin="3">
      <Control name="remind_icon#" width="16" height="16" valign="center"/>
      <Label name="remind_text#" text="开会" font="system_14" width="stretch" height="30"/>
      <Label name="remind_info#" text="10:00" width="auto" height="30"/>
    </HBox>
    <HBox name="timeaxis#" height="30" childmargin="3">
      <Control name="timeaxis_icon#" width="16" height="16" valign="center"/>
      <Label name="timeaxis_text#" text="计划" font="system_14" width="stretch" height="30"/>
      <Control name="timeaxis_flag#" width="14" height="14" valign="center"/>
    </HBox>
    <Control name="timeaxis_line#" height="2"/>
    <Control height="stretch"/>
  </VBox>
  <HBox name="tail#" height="32" padding="4,4,4,4" childmargin="2">
    <Button name="bold#" width="24" height="24"/>
    <Button name="italic#" width="24" height="24"/>
    <Button name="font_color#" width="24" height="24"/>
    <Label name="tail_text#" text="8/500" width="stretch" height="24" align="right"/>
  </HBox>
</VBox>)";

// The row index is the column number in the layout, so the order here fixes the order in the
// reference pictures. The first look has both the transparency and the custom colour switch on,
// and transparency wins. The last two have both off, which leaves the look to the named theme.
// Adding a row also means changing the loops that count to 5 and the window width.
const ThemeElementInput kLooks[] = {{u"on", 10, u"on", 0xFF336699LL, u"black", u"theme2"},
                                    {u"off", 10, u"on", 0xFF2E5E8CLL, u"white", u"theme2"},
                                    {u"off", 10, u"on", 0xFFF2D4A0LL, u"black", u"theme2"},
                                    {u"off", 10, u"off", 0, u"white", u"theme1"},
                                    {u"off", 10, u"off", 0, u"white", u"theme16"}};

// The window width follows from the columns: five times 130 plus a left margin of 4 is 670, and
// the right padding of 4 makes 674. The backdrop colour is added after the replacement, since
// every "#" inside the column text turns into a digit; a colour written there would be broken.
std::u16string LooksLayout() {
  std::u16string columns;
  for (int i = 0; i < 5; ++i) {
    columns += nbase::ReplaceAll(kColumn, u"#", nbase::Utf8ToWide(std::to_string(i)));
  }
  // A desktop-like backdrop shows through the transparent note.
  return uR"(<Window size="674,280"><HBox bkcolor="#FF56657A" padding="0,4,4,4">)" + columns +
         u"</HBox></Window>";
}

// Builds the layout for one scale and dresses every column from the theme element sets before it
// is first shown.
class LookWindow : public ui::Window {
 public:
  std::u16string GetSkinFolder() override { return u"note_form"; }

  // The order matters: the controls must be attached before Dress can find them by name, and the
  // dressing must be done before the first paint. The window starts at 1 by 1 and takes its real
  // size from the layout once that is attached. Any failing step returns false with the window not
  // shown.
  bool Open(int scale) {
    if (!Create(scale, nullptr, u"theme_looks", WS_POPUP, 0, false, ui::UiRect(0, 0, 1, 1))) {
      return false;
    }
    ui::WindowBuilder builder;
    ui::Box* root = builder.CreateFromText(
        nbase::WideToUtf8(LooksLayout()),
        [](const std::u16string& tag) { return ui::CreateKitControl(tag); }, this, scale);
    if (!root || !AttachDialog(root)) return false;
    const ui::UiSize size = GetInitSize(true);
    MoveWindow(0, 0, size.cx, size.cy);
    for (int i = 0; i < 5; ++i) {
      if (!Dress(i, kLooks[i])) return false;
    }
    ShowWindow(true, true);
    PaintNow();
    return true;
  }

 private:
  // Control names end in the column number, so "bold" with 2 looks up "bold2".
  ui::Control* Find(const char16_t* name, int i) {
    return FindControl(name + nbase::Utf8ToWide(std::to_string(i)));
  }
  // A name that is not in the layout is passed over without an error, so a misspelt one shows up
  // only as a difference in the picture.
  void Set(const char16_t* name, int i, const char16_t* attribute, const std::u16string& value) {
    if (ui::Control* c = Find(name, i)) c->SetAttribute(attribute, value);
  }
  void Buttons(const char16_t* name, int i, const ButtonStateImageSet& set) {
    ui::Control* c = Find(name, i);
    // The loop index serves both as the control state and as the position in the set, so the set's
    // order must match the first three ControlStateType values. A missing control ends the loop at
    // once.
    for (int state = 0; c && state < 3; ++state) {
      c->SetStateImage(static_cast<ui::ControlStateType>(state), set[state]);
    }
  }

  // What the note window does with the sets, on this small layout.
  bool Dress(int i, const ThemeElementInput& look) {
    // All four sets are built from the same scale and look before any control is touched, so a
    // failed build leaves the column undressed. The numbers below are fixed positions within the
    // sets: if an element is inserted or moved in a set, they have to follow.
    const int scale = GetScalePercent();
    NoteThemeElementSet note;
    TodoItemRowElementSet todo;
    RemindItemRowElementSet remind;
    TimeAxisItemRowElementSet timeaxis;
    if (!BuildNoteThemeElementSet(scale, look, &note) ||
        !BuildTodoItemRowElements(scale, look, &todo) ||
        !BuildRemindItemRowElements(scale, look, &remind) ||
        !BuildTimeAxisItemRowElements(scale, look, &timeaxis)) {
      return false;
    }
    Set(u"header", i, u"bkcolor", note.header.texts[0]);
    Set(u"title", i, u"normaltextcolor", note.header.texts[1]);
    Buttons(u"theme", i, note.header.buttons[12]);
    Buttons(u"min", i, note.header.buttons[13]);
    Buttons(u"menu", i, note.header.buttons[14]);

    Set(u"body", i, u"bkcolor", note.body[0]);
    Set(u"content", i, u"normaltextcolor", todo[1]);
    Set(u"todo", i, u"bkcolor", todo[9]);
    Set(u"todo", i, u"bordercolor", todo[22]);
    Set(u"todo_icon", i, u"bkimage", todo[12]);
    Set(u"todo_text", i, u"normaltextcolor", todo[4]);
    Set(u"todo_info", i, u"normaltextcolor", todo[3]);
    ButtonStateImageSet menu;
    FillButtonStateImageSetPlain(&menu, scale, todo[29], todo[30]);
    Buttons(u"todo_menu", i, menu);
    Set(u"remind", i, u"bordercolor", remind[7]);
    Set(u"remind_icon", i, u"bkimage", remind[1]);
    Set(u"remind_text", i, u"normaltextcolor", remind[5]);
    Set(u"remind_info", i, u"normaltextcolor", remind[6]);
    Set(u"timeaxis_icon", i, u"bkimage", timeaxis[2]);
    Set(u"timeaxis_text", i, u"normaltextcolor", timeaxis[6]);
    // The flag picture, too, is stored in two parts and is joined into one image attribute for
    // this scale, while the row icons above are used as they come.
    Set(u"timeaxis_flag", i, u"bkimage", BuildPngImageAttribute(scale, timeaxis[8], timeaxis[9]));
    // The line under the time axis row is coloured from the note's body set, not from the row's
    // own set.
    Set(u"timeaxis_line", i, u"bkcolor", note.body[4]);

    Set(u"tail", i, u"bkcolor", note.tail.texts[0]);
    Set(u"tail_text", i, u"normaltextcolor", note.tail.texts[1]);
    Buttons(u"bold", i, note.tail.buttons[4]);
    Buttons(u"italic", i, note.tail.buttons[6]);
    Buttons(u"font_color", i, note.tail.buttons[9]);
    return true;
  }
};

// The parameter is the scale in percent. Every instance goes through SetUp again, with its own
// display, backend and message loop.
class ThemeDesktopTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is missing";
    // The display has to be running before GTK is initialised, because GTK connects to it at that
    // point.
    ASSERT_TRUE(xvfb_.Start());
    // GDK multiplies window sizes by GDK_SCALE, so a value inherited from the environment would
    // change the size of the picture.
    unsetenv("GDK_SCALE");
    ASSERT_TRUE(ui::GtkBackend::InitGtk());
    auto backend = std::make_unique<ui::GtkBackend>();
    // The pump has to be created while this function still owns the backend; the next line moves
    // it away.
    loop_ = std::make_unique<nbase::MessageLoop>(backend->CreateUiPump());
    ui::Backend::Install(std::move(backend));
    std::string_view zip = GetSkinArchive();
    ASSERT_TRUE(ui::GlobalManager::OpenResZip(zip.data(), zip.size(), ""));
    ASSERT_TRUE(
        ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
    // Set last, so that TearDown, which also runs after a skip, does not shut down what was never
    // started.
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    // Remaining tasks run while the global manager and the backend still exist. After that the
    // manager is shut down before its resource archive is closed, and the backend is removed last.
    loop_->RunUntilIdle();
    ui::GlobalManager::Shutdown();
    ui::GlobalManager::CloseResZip();
    ui::Backend::Install(nullptr);
  }

  bool RunUntil(const std::function<bool()>& done) {
    return testsupport::RunLoopUntil(loop_.get(), done);
  }

  // Declared first and so destroyed last: the message loop is gone before the display object is.
  testsupport::XvfbDisplay xvfb_;
  std::unique_ptr<nbase::MessageLoop> loop_;
  bool started_ = false;
};

TEST_P(ThemeDesktopTest, FiveLooksMatchTheirReferencePicture) {
  const int scale = GetParam();
  auto* w = new LookWindow;
  bool shown = false;
  loop_->PostTask([&] {
    // A failed ASSERT here leaves only this lambda. The flag then stays false, and the wait below
    // is what stops the test.
    ASSERT_TRUE(w->Open(scale));
    shown = true;
  });
  ASSERT_TRUE(RunUntil([&] { return shown; }));
  const ui::UiRect rc = w->GetPos();
  cairo_surface_t* shot = nullptr;
  // Until the server shows what was painted: the backdrop at the corner.
  auto painted = [&] {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_all_updates();
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (shot) cairo_surface_destroy(shot);
    shot = testsupport::GrabScreen(rc);
    if (!shot) return false;
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shot));
    // The second pixel of the top row lies in the 4 pixel top padding, where only the backdrop is
    // drawn. The mask drops the alpha byte, so 0xFF56657A is compared as 0x56657A.
    return (row[1] & 0xFFFFFF) == 0x56657A;
  };
  // Not fatal, so that after a timeout the picture last grabbed is still written out and compared.
  EXPECT_TRUE(RunUntil(painted));
  ASSERT_NE(shot, nullptr);
  const std::string name = "looks_" + std::to_string(scale);
  const std::string actual = std::string(ZP_BUILD_DIR) + "/theme_" + name + ".png";
  // Written before the reference is loaded, so the picture is there to look at even when the
  // reference is missing or differs. At 100 % it is theme_looks_100.png, set against
  // looks_100.png.
  cairo_surface_write_to_png(shot, actual.c_str());
  const std::string reference = std::string(ZP_THEME_GOLDEN_DIR) + "/" + name + ".png";
  cairo_surface_t* expected = cairo_image_surface_create_from_png(reference.c_str());
  // Cairo reports a missing or unreadable file through the surface's status and never returns
  // null, so the status is what has to be checked.
  ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS)
      << "no reference " << reference << "; actual: " << actual;
  // Fonts may shift a glyph edge; a wrong colour or picture changes far more.
  EXPECT_LE(ui::testing::MismatchRatio(shot, expected, 40), 0.01) << "actual: " << actual;
  cairo_surface_destroy(expected);
  cairo_surface_destroy(shot);
  // The native window is destroyed first, then the object, which this test owns.
  w->DestroyWindow();
  delete w;
}

// Each scale has its own reference picture, so adding a value here also needs a new
// looks_<scale>.png in the golden folder.
INSTANTIATE_TEST_SUITE_P(Scales, ThemeDesktopTest, ::testing::Values(100, 150));

}  // namespace
}  // namespace zettrapad::test
