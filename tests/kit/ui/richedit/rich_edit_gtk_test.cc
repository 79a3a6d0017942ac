// The rich edit through the GTK backend on a private Xvfb display: text that
// xdotool types reaches the document and the screen, and a screenshot of
// mixed Chinese, Latin, bold text and a picture is kept in the build folder.
// Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <string>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "tests/support/xvfb.h"

namespace ui {
namespace {

using testsupport::HaveTool;
using testsupport::SpawnTool;

// A window filled by one rich edit. Its final message runs on_destroy, which the test uses to
// leave the message loop.
class EditWindow : public Window {
 public:
  void Build() {
    auto* root = new VBox;
    root->SetBkColor(u"#FFFFFFFF");
    edit = new RichEdit;
    edit->SetWantReturn(true);
    edit->SetTextPadding(UiRect(8, 8, 8, 8));
    root->Add(edit);
    AttachDialog(root);
  }
  void OnFinalMessage(HWND) override {
    if (on_destroy) on_destroy();
  }
  RichEdit* edit = nullptr;
  std::function<void()> on_destroy;
};

// A 60 x 40 picture: a blue square with a yellow bar.
std::string WritePicture() {
  std::string path = std::string(ZP_BUILD_DIR) + "/kit_rich_edit_e2e_picture.png";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 0.85, 0);
  cairo_rectangle(cr, 0, 28, 60, 12);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return path;
}

// Each format is set at an empty selection between two insertions, so it applies to the text that
// comes next and not to what is already there.
void FillMixedContent(RichEdit* edit, const std::string& picture) {
  CHARFORMAT2W big;
  big.dwMask = CFM_SIZE;
  big.yHeight = 300;
  edit->SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&big));
  edit->ReplaceSel(u"便签 Notes: ");
  CHARFORMAT2W bold;
  bold.dwMask = CFM_BOLD | CFM_COLOR;
  bold.dwEffects = CFE_BOLD;
  bold.crTextColor = RGB(200, 0, 0);
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bold));
  edit->ReplaceSel(u"粗体 Bold");
  // The mask still names bold and colour. Bold is now missing from the effects and so is turned
  // off, and the colour goes back to automatic.
  bold.dwEffects = CFE_AUTOCOLOR;
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bold));
  edit->ReplaceSel(u" 和图片 ");
  RichImageObject image;
  image.image_file = nbase::Utf8ToWide(picture);
  image.face_index = 2;
  image.width = 60;
  image.height = 40;
  edit->InsertObject(image);
  edit->ReplaceSel(u"\n中文与 Latin 混排，自动换行的长段落会在控件宽度处折行。\n");
}

// Darkest channel sum inside |rc| of |pixbuf|; 765 is white.
int Darkest(GdkPixbuf* pixbuf, const UiRect& rc) {
  int darkest = 765;
  int n = gdk_pixbuf_get_n_channels(pixbuf);
  int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      // Rows may be padded, so the row step comes from the stride. A fourth channel, if there is
      // one, is left out of the sum.
      const guchar* p = data + y * stride + x * n;
      darkest = std::min(darkest, p[0] + p[1] + p[2]);
    }
  }
  return darkest;
}

TEST(RichEditGtkTest, TypedTextReachesTheModelAndTheScreen) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  testsupport::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Start()) << "Xvfb did not start";
  ASSERT_TRUE(GtkBackend::InitGtk());
  auto backend = std::make_unique<GtkBackend>();
  nbase::MessageLoop loop(backend->CreateUiPump());
  Backend::Install(std::move(backend));

  std::string shot = std::string(ZP_BUILD_DIR) + "/kit_rich_edit_e2e.png";
  // Removes the picture of an earlier run, so the size check at the end can only pass on a new
  // one.
  nbase::DeleteFileIfExists(shot);
  std::string picture = WritePicture();
  const UiRect frame(100, 80, 560, 380);
  pid_t xdotool = -1;
  bool timed_out = false;
  bool done = false;
  int typed_start = 0;
  int darkest_typed = 765;
  std::u16string text;
  auto* w = new EditWindow;
  w->on_destroy = [&] { loop.Quit(); };
  loop.PostTask([&] {
    ASSERT_NE(w->Create(100, nullptr, u"rich_edit_e2e", WS_POPUP, 0, false, frame), nullptr);
    w->Build();
    w->ShowWindow();
    FillMixedContent(w->edit, picture);
    w->SetFocus(w->edit);
    // Taken after the content is filled in, so it marks where the typed text will begin.
    typed_start = w->edit->GetTextLength();
    // Attached after the filling, so only later changes reach it. It waits until the text ends in
    // "hello", and |done| keeps a further change from taking a second picture.
    w->edit->AttachTextChange([&, w](EventArgs*) {
      text = w->edit->GetText();
      if (done || text.size() < 5 || text.substr(text.size() - 5) != u"hello") return true;
      done = true;
      loop.PostTask([&, w] {
        // The edit is painted, pending updates are flushed and the X server is waited for, in this
        // order, because the picture is read back from the root window.
        w->PaintNow();
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gdk_window_process_all_updates();
        G_GNUC_END_IGNORE_DEPRECATIONS
        gdk_display_sync(gdk_display_get_default());
        // Cuts out exactly the window's frame, so positions inside the window can be used as
        // positions in the picture.
        GdkPixbuf* pixbuf =
            gdk_pixbuf_get_from_window(gdk_get_default_root_window(), frame.left, frame.top,
                                       frame.GetWidth(), frame.GetHeight());
        ASSERT_NE(pixbuf, nullptr);
        UiPoint from = w->edit->PosFromChar(typed_start);
        UiPoint to = w->edit->PosFromChar(w->edit->GetTextLength());
        // A strip 16 pixels high from the first typed letter to the end of the text, at least one
        // pixel wide.
        UiRect typed(from.x, from.y, std::max(to.x, from.x + 1), from.y + 16);
        darkest_typed = Darkest(pixbuf, typed);
        gdk_pixbuf_save(pixbuf, shot.c_str(), "png", nullptr, nullptr);
        g_object_unref(pixbuf);
        // Leads to the final message, whose on_destroy ends the loop.
        w->DestroyWindow();
      });
      return true;
    });
    w->PaintNow();
    // Without a window manager the keys go to the window under the pointer.
    xdotool =
        SpawnTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "rich_edit_e2e",
                   "mousemove", "--window", "%1", "200", "280", "type", "--delay", "30", "hello"});
    ASSERT_GT(xdotool, 0);
  });
  // Ends the loop after 60 seconds if the keys never arrive. A failed ASSERT in a task leaves only
  // that task, so this also ends the wait then.
  loop.PostDelayedTask(
      [&] {
        timed_out = true;
        loop.Quit();
      },
      nbase::TimeDelta::FromSeconds(60));
  loop.Run();

  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(done);
  EXPECT_EQ(text.substr(text.size() >= 5 ? text.size() - 5 : 0), u"hello");
  EXPECT_LT(darkest_typed, 300) << "the typed text is not on the screen";
  EXPECT_GT(nbase::GetFileSize(shot), 0) << shot;
  // Collects the finished child process so that it does not stay behind as a zombie.
  if (xdotool > 0) waitpid(xdotool, nullptr, 0);
  // On success the posted task has already destroyed the window, so this is for the timeout only.
  if (!done) w->DestroyWindow();
  loop.RunUntilIdle();
  Backend::Install(nullptr);
}

}  // namespace
}  // namespace ui
