// Where the typing goes when the user's hands move on, through the X server
// in both display modes: right after a picture paste the editor refuses, in
// a note just made by "+", after a picture chosen in GTK's file dialog
// under a window manager, after a drag of the note window by its header,
// and after the rename dialog's tip. The program's probe tells where the controls are
// and what the editors hold; the screen shows the tip and the typed text.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kFocusMain[] = "zettrapad_main_window_id";
constexpr char kFocusNote[] = "zettrapad_note_window_id_*";
constexpr char kOverSize[] = "图片太大，无法插入";

class UiSweepFocusTest : public UiSweepGuestFixture {
 protected:
  void SetUp() override {
    UiSweepGuestFixture::SetUp();
    if (IsSkipped()) return;
    for (const char* tool : {"xclip", "convert"}) {
      if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not available";
    }
  }

  // The note windows instead of the main window.
  void StartClassic() {
    ASSERT_TRUE(SetMode("classic"));
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "710", "410"}));
    ASSERT_FALSE(WaitForWindow(kFocusNote, "box_header").items.empty()) << Log();
  }
  void Start(bool classic) {
    if (classic) {
      ASSERT_NO_FATAL_FAILURE(StartClassic());
    } else {
      ASSERT_TRUE(SetMode("pro"));
      ASSERT_NO_FATAL_FAILURE(StartAsGuest());
    }
  }
  // The display mode in the program's settings, the rest kept.
  bool SetMode(const std::string& mode) {
    const std::string file = data_root_ + "data/global.ini";
    std::string text = ReadText(file);
    const size_t at = text.find("note_form_mode");
    if (at == std::string::npos) return false;
    text.replace(at, text.find('\n', at) - at, "note_form_mode = " + mode);
    return nbase::WriteFileAtomically(file, text);
  }
  const char* Window(bool classic) const { return classic ? kFocusNote : kFocusMain; }
  // The note window's text of a normal note has a name of its own.
  static const char* TextName(const char* window) {
    return window == kFocusNote ? "re_content_for_normal_note" : "re_content";
  }

  std::vector<std::string> NormalNotes() {
    return Rows("SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 ORDER BY create_at");
  }
  // A click on button |name| of the note window's header, which shows its
  // buttons while the pointer is over it.
  bool NoteHeaderClick(const char* name) {
    const Shown note = WaitForWindow(kFocusNote, "box_header");
    const Item* header = note.Named("box_header");
    if (!header) return false;
    return Xdo({"mousemove", "--sync", std::to_string(header->x + header->w / 2),
                std::to_string(header->y + header->h / 2)}) &&
           ClickNamed(kFocusNote, name);
  }
  // A normal note made as a user makes one: "+" and "普通便签" in its menu.
  void MakeNote(bool classic) {
    const size_t before = NormalNotes().size();
    if (classic) {
      EXPECT_TRUE(NoteHeaderClick("btn_new_container"));
      EXPECT_TRUE(ClickNamed("menu:me_new_normal", "me_new_normal"));
    } else {
      EXPECT_TRUE(ClickNamed(kFocusMain, "ob_note_type_all"));
      EXPECT_TRUE(ClickNamed(kFocusMain, "bb_create_note"));
      EXPECT_TRUE(ClickNamed("menu:me_normal_note", "me_normal_note"));
    }
    EXPECT_TRUE(WaitFor([&] { return NormalNotes().size() == before + 1; })) << Log();
  }
  // The editor of the shown normal note, once the window shows it empty and
  // drawn.
  // The program in |classic| mode (the other mode's program stopped) with a
  // new note made by the pointer: |editor| its empty text.
  void StartWithNewNote(bool classic, Item* editor) {
    if (classic) StopProgram(started_.back());
    ASSERT_NO_FATAL_FAILURE(Start(classic));
    MakeNote(classic);
    *editor = EmptyEditor(Window(classic));
    ASSERT_GT(editor->h, 0) << Log();
  }

  // |text| typed into a new note's text in |classic| mode, the caret put
  // there by a click; |editor| that text.
  void TypeIntoNewNote(bool classic, const char* text, Item* editor) {
    const char* window = Window(classic);
    ASSERT_NO_FATAL_FAILURE(Start(classic));
    MakeNote(classic);
    *editor = EmptyEditor(window);
    ASSERT_GT(editor->h, 0) << Log();
    ASSERT_TRUE(ClickAt(editor->x + editor->w / 2, editor->y + 10));
    ASSERT_TRUE(WaitFor([&] { return FocusOf(window) == editor->name; }));
    ASSERT_TRUE(Xdo({"type", "--delay", "40", text}));
    ASSERT_TRUE(WaitFor([&] { return ShowsTyped(window, text); })) << Log();
  }

  Item EmptyEditor(const char* window) {
    Item editor;
    EXPECT_TRUE(WaitFor([&] {
      const Shown w = WaitForWindow(window, TextName(window));
      for (const Item& item : w.items) {
        if (item.name == TextName(window) && item.typed.empty() && item.h > 100 &&
            WaitForDrawn(w)) {
          editor = item;
        }
      }
      return editor.h > 0;
    }));
    return editor;
  }
  // What the editor at |editor|'s place holds now.
  std::string TypedAt(const char* window, const Item& editor) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, window);
    if (!w) return {};
    for (const Item& item : w->items) {
      if (item.name == editor.name && item.x == editor.x && item.y == editor.y) return item.typed;
    }
    return {};
  }
  bool Holds(const char* window, const Item& editor, const std::string& text) {
    return TypedAt(window, editor).find(text) != std::string::npos;
  }
  std::string FocusOf(const char* window) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, window);
    return w ? w->focus : std::string();
  }
  // The tip bar's words while it shows; empty when it does not.
  std::string TipOf(const char* window) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, window);
    const Item* tip = w && w->Named("hbox_tip") ? w->Named("label_tip") : nullptr;
    return tip ? tip->text : std::string();
  }
  // Dark text pixels in the editor's first lines, where the typing shows.
  int TextPixels(const Item& editor) {
    int dark = 0;
    for (const Rgb& p : Area(editor.x + 4, editor.y + 2, editor.w - 24, 40)) {
      dark += std::max({p.r, p.g, p.b}) < 110;
    }
    return dark;
  }
  // A photo-like picture (noise) larger than the size limit, or a small one.
  std::string WritePicture(bool over_size) {
    const std::string file = root_ + (over_size ? "/photo.png" : "/small.png");
    EXPECT_TRUE(testsupport::RunTool({"convert", "-size", over_size ? "1600x1200" : "40x30",
                                      "xc:#3070C0", "+noise", "Random", file}));
    EXPECT_EQ(over_size, std::filesystem::file_size(file) > 4206592u);
    return file;
  }
  // The X window that has the keyboard's focus, and the shown X window of
  // the program at |w|'s place.
  std::string XFocus() {
    std::string id = ToolOutput("xdotool getwindowfocus 2>/dev/null");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
  }
  std::string XWindowOf(const Shown& w) {
    for (const std::string& id : ShownWindows()) {
      const Frame f = FrameOf(id);
      if (f.x == w.x && f.y == w.y && f.width == w.w && f.height == w.h) return id;
    }
    return {};
  }
  static constexpr char kPicker[] = "插入图片";
  bool PickerShown() {
    return !ToolOutput(std::string("xdotool search --onlyvisible --name '^") + kPicker + "$'")
                .empty();
  }
  // GTK's file dialog given |file| by its typed path, as a hand types it;
  // |at_once|, one Enter and the hand goes on typing.
  // |at_once|: Enter in the path field and |typed_after| typed straight after it.
  void ChooseInPicker(const std::string& file, bool at_once = false,
                      const std::string& typed_after = {}) {
    ASSERT_TRUE(WaitFor([&] { return PickerShown(); })) << Log();
    ASSERT_TRUE(WaitFor([&] {
      return Xdo({"search", "--onlyvisible", "--name", std::string("^") + kPicker + "$",
                  "windowfocus", "--sync"});
    }));
    ASSERT_TRUE(Xdo({"key", "ctrl+l"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", file}));
    if (at_once) {
      // The program held while Enter and the keys after it are typed, as a
      // busy one is: they all wait for it at the dialog.
      ASSERT_EQ(kill(started_.back(), SIGSTOP), 0);
      const bool typed = Xdo({"key", "Return"}) && Xdo({"type", "--delay", "60", typed_after});
      ASSERT_EQ(kill(started_.back(), SIGCONT), 0);
      ASSERT_TRUE(typed);
      return;
    }
    // The entry completes what is typed a moment later: Return until the
    // dialog has taken the file.
    int presses = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (presses++ % 40 == 10) Xdo({"key", "Return"});
      return !PickerShown();
    })) << Log();
  }
  // xclip offers the picture as image/png until the display ends, once it
  // owns the clipboard. An owner still serving an earlier reader that stopped
  // midway answers no one else: each read back is bounded.
  bool SetClipboardPicture(const std::string& file) {
    const std::string xclip = "DISPLAY=" + server_.display() + " xclip -selection clipboard ";
    return testsupport::RunTool({"sh", "-c", xclip + "-t image/png -i " + file}) && WaitFor([&] {
             return testsupport::RunTool(
                 {"timeout", "5", "sh", "-c",
                  xclip + "-t image/png -o 2>/dev/null | cmp -s - " + file});
           });
  }
};

// A picture over the size limit pasted into a note's text, and typing at
// once: the tip says why, the keys land in the text with the caret where it
// was, and the tip goes by itself.
TEST_F(UiSweepFocusTest, APasteOverTheLimitSaysSoAndTheTypingAfterItLands) {
  for (const bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "note window" : "main window");
    const char* window = Window(classic);
    Item editor;
    ASSERT_NO_FATAL_FAILURE(StartWithNewNote(classic, &editor));
    ASSERT_TRUE(SetClipboardPicture(WritePicture(true)));
    ASSERT_TRUE(ClickAt(editor.x + editor.w / 2, editor.y + 10));
    ASSERT_TRUE(WaitFor([&] { return FocusOf(window) == editor.name; }));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "60", "xyz123."}));
    EXPECT_TRUE(WaitFor([&] { return TipOf(window) == kOverSize; })) << TipOf(window);
    Screenshot(std::string("focus_paste_over_size_") + (classic ? "note" : "main"));
    EXPECT_TRUE(WaitFor([&] { return Holds(window, editor, "xyz123."); }))
        << TypedAt(window, editor);
    EXPECT_EQ(FocusOf(window), editor.name);
    EXPECT_GT(TextPixels(editor), 20) << "the typed text does not show";
    // The tip goes after its time, the caret still in the text.
    EXPECT_TRUE(WaitFor([&] { return TipOf(window).empty(); }));
    ASSERT_TRUE(Xdo({"type", "--delay", "60", " more"}));
    EXPECT_TRUE(WaitFor([&] { return Holds(window, editor, "xyz123. more"); }))
        << TypedAt(window, editor);
  }
}

// "+" and "普通便签": the new note takes the caret in its text, so typing goes
// there (a space does not open the menu again).
TEST_F(UiSweepFocusTest, ANewNoteTakesTheCaretInItsText) {
  for (const bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "note window" : "main window");
    const char* window = Window(classic);
    Item editor;
    ASSERT_NO_FATAL_FAILURE(StartWithNewNote(classic, &editor));
    EXPECT_TRUE(WaitFor([&] { return FocusOf(window) == editor.name; })) << FocusOf(window);
    ASSERT_TRUE(Xdo({"type", "--delay", "60", "first words here"}));
    EXPECT_TRUE(WaitFor([&] { return Holds(window, editor, "first words here"); }))
        << TypedAt(window, editor);
    EXPECT_FALSE(Find(Look(), classic ? "menu:me_new_normal" : "menu:me_normal_note"));
    EXPECT_TRUE(WaitFor([&] { return TextPixels(editor) > 20; })) << "the typed text does not show";
    Screenshot(std::string("focus_new_note_") + (classic ? "note" : "main"));
  }
}

// Under a window manager: a picture chosen in GTK's file dialog from the
// editing toolbar goes in, or is refused for its size, and the keys typed as
// soon as the dialog is gone land in the note's text: the X focus is back on
// the window that opened the dialog. One Enter in the path field takes the
// file at once, so keys typed straight after it land there too.
TEST_F(UiSweepFocusTest, TheTypingAfterAPictureChosenInTheFileDialogLandsInTheNote) {
  if (!StartWindowManager()) GTEST_SKIP() << "openbox is not available";
  struct Case {
    const char* name;
    bool classic;
    bool by_menu;  // the content menu's entry, else the editing toolbar's button
    bool over_size;
    const char* typed;
    bool at_once = false;  // one Enter in the path field, the typing at once
  };
  const Case cases[] = {
      {"a picture by one Enter, typing at once, note window", true, false, false, "typed at once",
       true},
      {"a picture, note window's toolbar", true, false, false, "after the picture"},
      {"a picture over the limit, note window's menu", true, true, true, "after the refusal"},
      {"a picture, main window's toolbar", false, false, false, "after the picture"},
      {"a picture over the limit, main window's toolbar", false, false, true, "after the refusal"},
      {"a picture by one Enter, typing at once, main window", false, false, false, "typed at once",
       true},
  };
  bool started_classic = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (started_.empty() || started_classic != c.classic) {
      if (!started_.empty()) StopProgram(started_.back());
      ASSERT_NO_FATAL_FAILURE(Start(c.classic));
      started_classic = c.classic;
    }
    const char* window = Window(c.classic);
    const std::string picture = WritePicture(c.over_size);
    MakeNote(c.classic);
    const Item editor = EmptyEditor(window);
    ASSERT_GT(editor.h, 0) << Log();
    ASSERT_TRUE(ClickAt(editor.x + editor.w / 2, editor.y + 10));
    ASSERT_TRUE(WaitFor([&] { return FocusOf(window) == editor.name; }));
    if (c.by_menu) {
      ASSERT_TRUE(ClickAt(editor.x + editor.w / 2, editor.y + 10, 3));
      ASSERT_TRUE(ClickNamed("menu:me_insert_image", "me_insert_image"));
    } else {
      // The toolbar's button leaves the caret in the text it works on.
      ASSERT_TRUE(
          ClickNamed(window, c.classic ? "btn_add_image_for_normal_note" : "bb_insert_image"));
    }
    ASSERT_NO_FATAL_FAILURE(ChooseInPicker(picture, c.at_once, c.typed));
    if (!c.at_once) {
      ASSERT_TRUE(Xdo({"type", "--delay", "60", c.typed}));
    }
    // The tip is read while it shows: it goes after a few seconds.
    if (c.over_size) {
      EXPECT_TRUE(WaitFor([&] { return TipOf(window) == kOverSize; })) << TipOf(window);
    }
    EXPECT_TRUE(WaitFor([&] { return Holds(window, editor, c.typed); })) << TypedAt(window, editor);
    // The picture shows before the text once it is checked and stored, which
    // a busy machine does after the typing shows: the editor's first line is
    // no longer the note's plain colour at its left.
    const auto picture_shows = [&] {
      const std::vector<Rgb> left = Area(editor.x + 2, editor.y + 2, 30, 20);
      const Rgb plain = Area(editor.x + editor.w - 30, editor.y + editor.h - 30, 1, 1).front();
      size_t off = 0;
      for (const Rgb& p : left) off += !p.Near(plain, 24);
      return off > left.size() / 2;
    };
    if (c.over_size) {
      EXPECT_EQ(TypedAt(window, editor).rfind(c.typed, 0), 0u) << "only the typing went in";
    } else {
      EXPECT_TRUE(WaitFor(picture_shows)) << "no picture shows at the text's start\n" << Log();
    }
    Screenshot(std::string("focus_file_dialog_") + (c.classic ? "note" : "main") +
               (c.over_size ? "_over_size" : "_picture") + (c.at_once ? "_at_once" : ""));
    EXPECT_EQ(XFocus(), XWindowOf(WaitForWindow(window)));
  }
}

// Under a window manager: the note window dragged by its header keeps the
// caret in the note's text, so the typing after the drop goes on there.
TEST_F(UiSweepFocusTest, ANoteWindowDraggedByItsHeaderKeepsTheCaretInTheText) {
  if (!StartWindowManager()) GTEST_SKIP() << "openbox is not available";
  Item editor;
  ASSERT_NO_FATAL_FAILURE(TypeIntoNewNote(true, "before", &editor));
  const Shown note = WaitForWindow(kFocusNote, "box_header");
  const Item* header = note.Named("box_header");
  ASSERT_TRUE(header);
  // The middle of the header holds the note's name, which drags the window.
  const int x = header->x + header->w / 2, y = header->y + header->h / 2;
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)}));
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  for (int step = 1; step <= 4; ++step) {
    ASSERT_TRUE(
        Xdo({"mousemove", "--sync", std::to_string(x + 30 * step), std::to_string(y + 20 * step)}));
  }
  ASSERT_TRUE(WaitFor([&] { return WaitForWindow(kFocusNote).x >= note.x + 100; })) << Log();
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", " after"}));
  EXPECT_TRUE(WaitFor([&] { return ShowsTyped(kFocusNote, "before after"); }))
      << "the keys after the drop went elsewhere";
  EXPECT_EQ(FocusOf(kFocusNote), editor.name);
  Screenshot("focus_header_dragged");
}

// Under a window manager: a press on the main window's caption with the caret
// in a note's text, a drag of the window or a click that moves nothing,
// leaves the caret there, so the typing after it goes on in the text.
TEST_F(UiSweepFocusTest, AMainWindowDraggedByItsCaptionKeepsTheCaretInTheText) {
  if (!StartWindowManager()) GTEST_SKIP() << "openbox is not available";
  const struct {
    const char* name;
    int moves;  // steps of the pointer while the button is down
  } cases[] = {{"dragged", 4}, {"clicked", 0}};
  Item editor;
  ASSERT_NO_FATAL_FAILURE(TypeIntoNewNote(false, "before", &editor));
  std::string typed = "before";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown main = WaitForWindow(kFocusMain, "bb_user");
    const Item* user = main.Named("bb_user");
    ASSERT_TRUE(user);
    // Beside the user's button, in the caption's band: a plain part of it.
    const int x = user->x + user->w + 150, y = user->y + user->h / 2;
    ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(Xdo({"mousedown", "1"}));
    for (int step = 1; step <= c.moves; ++step) {
      ASSERT_TRUE(Xdo(
          {"mousemove", "--sync", std::to_string(x + 30 * step), std::to_string(y + 20 * step)}));
    }
    if (c.moves > 0) {
      ASSERT_TRUE(WaitFor([&] { return WaitForWindow(kFocusMain).x >= main.x + 100; })) << Log();
    }
    ASSERT_TRUE(Xdo({"mouseup", "1"}));
    const std::string more = std::string(" ") + c.name;
    ASSERT_TRUE(Xdo({"type", "--delay", "40", more}));
    typed += more;
    EXPECT_TRUE(WaitFor([&] { return ShowsTyped(kFocusMain, typed); }))
        << "the keys after the press went elsewhere";
    EXPECT_EQ(FocusOf(kFocusMain), editor.name);
    Screenshot(std::string("focus_main_caption_") + c.name);
  }
}

// The tip of the rename dialog and of the login window (an empty name
// refused) leaves the caret in the field, so typing
// goes on there, and goes by itself.
TEST_F(UiSweepFocusTest, ADialogsTipLeavesTheCaretInItsField) {
  const struct {
    const char* name;
    const char* window;
    const char* field;
    std::vector<std::string> open;  // the main window's control, then the menus' entries
    const char* keys;               // what makes the tip show
    const char* typed;
  } cases[] = {
      {"rename dialog",
       "zettrapad_note_rename_window_id",
       "re_note_name",
       {"ob_note_type_normal", "", "menu:me_rename", "me_rename"},
       "ctrl+a BackSpace Return",
       "Renamed"},
      {"login window",
       "zettrapad_login_window_id",
       "re_username1",
       {"bb_user", "menu:me_setting", "me_account"},
       "Return",
       "13800001111"},
  };
  ASSERT_NO_FATAL_FAILURE(Start(false));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ClickNamed(kFocusMain, c.open[0]));
    if (c.open[1].empty()) {
      ASSERT_TRUE(RightClickFirstNote());
      ASSERT_TRUE(ClickNamed(c.open[2], c.open[3]));
    } else {
      ASSERT_TRUE(ClickNamed(c.open[1], c.open[2]));
    }
    ASSERT_TRUE(ClickNamed(c.window, c.field));
    ASSERT_TRUE(WaitFor([&] { return FocusOf(c.window) == c.field; }));
    std::vector<std::string> keys = {"key"};
    std::istringstream in(c.keys);
    for (std::string key; in >> key;) keys.push_back(key);
    ASSERT_TRUE(Xdo(keys));
    EXPECT_TRUE(WaitFor([&] { return !TipOf(c.window).empty(); })) << Log();
    ASSERT_TRUE(Xdo({"type", "--delay", "60", c.typed}));
    EXPECT_TRUE(WaitFor([&] { return ShowsTyped(c.window, c.typed); }))
        << "the keys after the tip went elsewhere";
    EXPECT_EQ(FocusOf(c.window), c.field);
    Screenshot(std::string("focus_tip_") + c.field);
    EXPECT_TRUE(WaitFor([&] { return TipOf(c.window).empty(); })) << "the tip stays";
    Leave(c.window);
  }
}

}  // namespace
}  // namespace zettrapad
