// What the user types survives the focus leaving, through the X server, in
// both modes: a new to-do row made by "+" or by Enter and a normal note's
// text, left for another side tab of the note window or another note of the
// main window's list, by the hot key's hide, by "退出" of the user menu or the
// tray menu, by the main window's close button or by a hit of the window's
// search, or kept through a kill with the caret still in it. The text is there
// on coming back and after a restart. The typing of an open window that edits
// a stored time-axis item or makes a new one is kept through a kill or a quit
// too, and dropped by its cancel. Rows typed at speed after Enter stay
// apart, a full disk's Enter says so, a new row not stored yet stays through
// a reload of its list, and a paste past the field's limit
// into a new time-axis item is refused. Steady typing, a key every 60 or
// 150 ms with no pause, into a stored row, a note's text or an item window
// is back once after a kill but for its last half second.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "src/module/decision/decision_manager_for_misc.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kMovesMain[] = "zettrapad_main_window_id";
constexpr char kMovesNoteWindow[] = "zettrapad_note_window_id_*";
constexpr char kMovesTyped[] = "c2 plus item";
constexpr char kMovesFind[] = "zettrapad_content_search_window_id";
constexpr char kMovesItemEditor[] = "zettrapad_timeaxis_item_modify_window_id";
constexpr char kMovesNewItemWindow[] = "zettrapad_timeaxis_item_create_window_id";
constexpr char kMovesNoteManage[] = "zettrapad_note_manage_window_id";
constexpr char kMovesSetting[] = "zettrapad_setting_window_id";
// The first run's hidden note, which the box of notes lists.
constexpr char kMovesHiddenNote[] = "默认提醒便签";

enum class MovesMode { kClassic, kMainWindow };
enum class MovedField { kRowByPlus, kRowByEnter, kNormalText, kStoredRow, kItemWindow };
// Where the focus goes: another note in the same window, the hot key's hide
// and show, the user menu's or the tray menu's "退出" (coming back is the
// next start), the window's own close button (coming back is the next start),
// a hit of the window's search, another note opened from the tray menu's
// box of notes into the field's window, or none: the program killed with the
// caret still in the field.
enum class Away {
  kOtherNote,
  kHotKeyHide,
  kQuitByMenu,
  kQuitByTray,
  kCloseButton,
  kSearchHit,
  kFromNoteBox,
  kKilledInField
};

struct MovesCase {
  const char* name;
  MovesMode mode;
  MovedField field;
  Away away;
};

class UiSweepFocusMovesTest : public UiSweepFixture<ProgramDesktopTest> {
 protected:
  std::string ProgramLog() const override { return Log(); }

  void Start(MovesMode mode) {
    mode_ = mode;
    std::filesystem::create_directories(data_root_ + "data");
    if (mode == MovesMode::kMainWindow) {
      ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                             "[base config]\nnote_form_mode = pro\n"));
    }
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    if (mode == MovesMode::kMainWindow) {
      ASSERT_TRUE(MainWindowAtCorner(60, 166)) << Log();
    }
    // The probe starts with the kit's first event: the pointer's arrival.
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "600", "400"}));
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "610", "410"}));
    ASSERT_TRUE(WaitFor([&] { return Find(Look(), Window()); })) << Log();
    if (Find(Look(), "zettrapad_use_guide_window_id")) Leave("zettrapad_use_guide_window_id");
  }
  void Restart() {
    StopProgram(started_.back());
    std::erase(started_, started_.back());
    ASSERT_NO_FATAL_FAILURE(Start(mode_));
  }
  const char* Window() const {
    return mode_ == MovesMode::kMainWindow ? kMovesMain : kMovesNoteWindow;
  }

  bool ClickText(const std::string& text, bool typed = false) {
    return UiSweepFixture::ClickText(Window(), text, typed);
  }
  bool ClickName(const std::string& name) { return ClickNamed(Window(), name); }
  bool Shows(const std::string& text) { return ShowsTyped(Window(), text); }
  bool Stored(MovedField field, const std::string& text) {
    if (field == MovedField::kItemWindow)
      return !ItemJournals("todo_item_edit_journal", text).empty();
    const char* sql = field == MovedField::kNormalText
                          ? "SELECT body FROM user_normal_notes WHERE delete_at=0"
                          : "SELECT body FROM user_todo_items WHERE delete_at=0";
    for (const std::string& body : Rows(sql)) {
      if (body.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The note a field is typed in: its side tab or its row in the list, and
  // the note the focus leaves for.
  std::string NoteOf(MovedField field) const {
    if (mode_ == MovesMode::kClassic) return field == MovedField::kNormalText ? "普通便" : "待办wi";
    return field == MovedField::kNormalText ? "普通便签windows端教程" : "待办windows端教程";
  }
  std::string OtherNote() const { return mode_ == MovesMode::kClassic ? "收集" : "收集箱-个人"; }

  // |kMovesTyped| typed into |field| of its note, as the user makes it.
  void TypeInto(MovedField field) {
    ASSERT_NO_FATAL_FAILURE(PutCaretIn(field));
    ASSERT_TRUE(Xdo({"type", "--delay", "40", kMovesTyped}));
    ASSERT_TRUE(WaitFor([&] { return Shows(kMovesTyped); })) << "the keys went elsewhere";
  }
  // The caret put at the end of |field|, as the user puts it there.
  void PutCaretIn(MovedField field) {
    if (field == MovedField::kItemWindow) {
      ASSERT_NO_FATAL_FAILURE(OpenTimeAxisItemEditor());
      ASSERT_TRUE(ClickNamed(kMovesItemEditor, "re_content"));
      ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
      return;
    }
    ASSERT_TRUE(ClickText(NoteOf(field))) << Log();
    switch (field) {
      case MovedField::kStoredRow:
        ASSERT_TRUE(ClickText("编辑：", true));
        ASSERT_TRUE(Xdo({"key", "End"}));
        break;
      case MovedField::kItemWindow:
        break;
      case MovedField::kRowByPlus:
        ASSERT_TRUE(ClickName(mode_ == MovesMode::kClassic ? "btn_create_item" : "bb_create_item"));
        break;
      case MovedField::kRowByEnter:
        ASSERT_TRUE(ClickText("编辑：", true));
        ASSERT_TRUE(Xdo({"key", "End", "Return"}));
        break;
      case MovedField::kNormalText:
        ASSERT_TRUE(ClickText("1.编辑", true));
        if (mode_ == MovesMode::kMainWindow) {
          ASSERT_TRUE(ClickText("1.编辑", true));
        }
        ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
        break;
    }
  }

  // The focus taken away from the typed field by |away|, and back to its note.
  void LeaveAndComeBack(Away away) {
    switch (away) {
      case Away::kOtherNote:
        ASSERT_TRUE(ClickText(OtherNote()));
        ASSERT_TRUE(WaitFor([&] { return !Shows(kMovesTyped); }));
        ASSERT_TRUE(ClickText(NoteOf(field_)));
        break;
      case Away::kHotKeyHide: {
        ASSERT_TRUE(Xdo({"key", "shift+alt+z"}));
        const auto first = std::chrono::steady_clock::now();
        ASSERT_TRUE(WaitFor([&] { return !Find(Look(), Window()); })) << Log();
        // Presses within the key's guard of each other are one press to the
        // program, as a held key's repeats are: the second comes well after
        // the first, as a hand's does, by the server's time of each.
        std::this_thread::sleep_until(
            first +
            std::chrono::milliseconds(3 * DecisionManagerForMisc::kToggleHotkeyThrottleMillis));
        ASSERT_TRUE(Xdo({"key", "shift+alt+z"}));
        ASSERT_TRUE(WaitFor([&] { return Find(Look(), Window()); })) << Log();
        break;
      }
      case Away::kKilledInField: {
        // Killed once the typing is in the edit journal, half a second
        // after the first key not yet journalled.
        const std::string journal = field_ == MovedField::kNormalText
                                        ? "note_edit_journal:%"
                                        : "new_todo_row_edit_journal:%";
        ASSERT_TRUE(WaitFor([&] {
          return !Rows("SELECT type FROM misc_string WHERE type LIKE '" + journal +
                       "' AND value LIKE '%" + kMovesTyped + "%'")
                      .empty();
        })) << Log();
        const pid_t program = started_.back();
        ASSERT_EQ(kill(program, SIGKILL), 0);
        WaitForExit(program);
        std::erase(started_, program);
        ASSERT_NO_FATAL_FAILURE(Start(mode_));
        ASSERT_TRUE(ClickText(NoteOf(field_)));
        break;
      }
      case Away::kQuitByMenu:
      case Away::kQuitByTray: {
        const pid_t program = started_.back();
        if (away == Away::kQuitByTray) {
          ASSERT_TRUE(RightClickTrayIcon()) << Log();
          ASSERT_TRUE(ClickNamed("menu:me_login", "me_exit"));
        } else {
          ASSERT_TRUE(ClickNamed(kMovesMain, "bb_user"));
          ASSERT_TRUE(ClickNamed("menu:me_setting", "bb_more"));
          ASSERT_TRUE(ClickNamed("menu:me_exit", "me_exit"));
        }
        EXPECT_EQ(WaitForExit(program), 0) << Log();
        std::erase(started_, program);
        ASSERT_NO_FATAL_FAILURE(Start(mode_));
        ASSERT_TRUE(ClickText(NoteOf(field_)));
        break;
      }
      case Away::kCloseButton:
        // The window goes to the tray; the typing is stored before the
        // program ends, which would save it on its own.
        ASSERT_TRUE(ClickName("bb_close"));
        ASSERT_TRUE(WaitFor([&] { return !Find(Look(), Window()); })) << Log();
        ASSERT_TRUE(WaitFor([&] { return Stored(field_, kMovesTyped); })) << Log();
        ASSERT_NO_FATAL_FAILURE(Restart());
        ASSERT_TRUE(ClickText(NoteOf(field_)));
        break;
      case Away::kFromNoteBox: {
        // The box's window takes the pointer and the keys; the note window's
        // field keeps its focus until its note is replaced.
        ASSERT_TRUE(RightClickTrayIcon()) << Log();
        ASSERT_TRUE(ClickNamed("menu:me_login", "me_hide_box"));
        ASSERT_TRUE(DoubleClickText(kMovesNoteManage, kMovesHiddenNote)) << Log();
        ASSERT_TRUE(WaitFor([&] { return !Shows(kMovesTyped); })) << Log();
        Leave(kMovesNoteManage);
        ASSERT_TRUE(ClickText(NoteOf(field_)));
        break;
      }
      case Away::kSearchHit: {
        ASSERT_TRUE(ClickName(mode_ == MovesMode::kClassic ? "btn_search_container" : "bb_search"));
        ASSERT_TRUE(ClickName("re_search"));
        // The search finds the notes' text: a hit on the normal note.
        ASSERT_TRUE(Xdo({"type", "--delay", "40", "windows"}));
        ASSERT_TRUE(ClickSearchHit()) << Log();
        ASSERT_TRUE(WaitFor([&] { return !Shows(kMovesTyped); })) << Log();
        // The hit opens its note with the find window over it.
        ASSERT_TRUE(WaitFor([&] { return Find(Look(), kMovesFind); })) << Log();
        Leave(kMovesFind);
        ASSERT_TRUE(ClickText(NoteOf(field_)));
        break;
      }
    }
  }

  // A double click on the first control of window |key| whose caption
  // starts with |text|.
  bool DoubleClickText(const std::string& key, const std::string& text) {
    Item found;
    const bool shown = WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* w = Find(shown, key);
      for (const Item& item : w ? w->items : std::vector<Item>{}) {
        if (item.w > 0 && item.text.rfind(text, 0) == 0) {
          found = item;
          return true;
        }
      }
      return false;
    });
    // Both clicks in one run of the tool: the second well within the
    // double click's time on a loaded machine; the rest first as a hand's.
    return shown && Xdo({"mousemove", "--sync", std::to_string(found.x + found.w / 2),
                         std::to_string(found.y + found.h / 2), "sleep", "0.25", "click",
                         "--repeat", "2", "--delay", "80", "1"});
  }

  // Clicks the search's first hit on the normal note.
  bool ClickSearchHit() {
    Item hit;
    const bool found = WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* w = Find(shown, Window());
      const Item* list = w ? w->Named("vlb_search_result") : nullptr;
      if (!list) return false;
      for (const Item& item : w->items) {
        if (list->Holds(item.x, item.y) && item.w > 0 && item.text.rfind("普通", 0) == 0) {
          hit = item;
          return true;
        }
      }
      return false;
    });
    return found && HoverClick(hit.x + hit.w / 2, hit.y + hit.h / 2);
  }

  // The edit window of the first-run time-axis note's item, whose row shows
  // its date, opened from the row's menu.
  // The main window shows the first-run time-axis note's row, by its date.
  bool ShowsTimeAxisRow(Item* row = nullptr) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, kMovesMain);
    for (const Item& item : w ? w->items : std::vector<Item>{}) {
      if (item.w > 0 && item.text.rfind("2099-12-31", 0) == 0) {
        if (row) *row = item;
        return true;
      }
    }
    return false;
  }
  void OpenTimeAxisItemEditor() {
    ASSERT_TRUE(ClickName("ob_note_type_timeaxis"));
    // A right click just after a window closed can reach the closing one:
    // a menu that did not show is asked for again.
    bool menu = false;
    for (int tries = 0; tries < 3 && !menu; ++tries) {
      Item row;
      ASSERT_TRUE(WaitFor([&] { return ShowsTimeAxisRow(&row); })) << Log();
      ASSERT_TRUE(ClickAt(row.x + row.w / 2, row.y + row.h / 2, 3));
      menu = WaitBriefly([&] { return Find(Look(), "menu:me_sequential_order") != nullptr; });
    }
    ASSERT_TRUE(menu) << Log();
    ASSERT_TRUE(ClickNamed("menu:me_sequential_order", "me_edit"));
    ASSERT_TRUE(WaitFor([&] { return Find(Look(), kMovesItemEditor); })) << Log();
  }
  // The window that makes a new item of the first-run time-axis note,
  // opened by its "+".
  void OpenNewTimeAxisItemWindow() {
    ASSERT_TRUE(ClickName("ob_note_type_timeaxis"));
    ASSERT_TRUE(WaitFor([&] { return ShowsTimeAxisRow(); })) << Log();
    ASSERT_TRUE(ClickName("bb_create_item"));
    ASSERT_TRUE(WaitFor([&] { return Find(Look(), kMovesNewItemWindow); })) << Log();
  }
  // The program and its tray ended: the next case starts from a fresh home.
  void EndCaseForAFreshHome() {
    StopProgram(started_.back());
    std::erase(started_, started_.back());
    StopTray();
    std::filesystem::remove_all(data_root_);
    std::filesystem::remove_all(root_ + "/config");
    guest_starts_ = offline_prompts_ = 0;
  }
  // A stored to-do item holds |text| and no other typed row's.
  bool StoredAlone(const std::string& text, const std::vector<std::string>& others) {
    for (const std::string& body : Rows("SELECT body FROM user_todo_items WHERE delete_at=0")) {
      if (body.find(text) == std::string::npos) continue;
      bool alone = true;
      for (const std::string& other : others) {
        alone = alone && (other == text || body.find(other) == std::string::npos);
      }
      if (alone) return true;
    }
    return false;
  }
  // A shown editor (a hidden row's keeps its text) holds |text| and none of
  // |others|: a row of its own.
  bool ShowsRowAlone(const std::string& text, const std::vector<std::string>& others) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, Window());
    for (const Item& item : w ? w->items : std::vector<Item>{}) {
      if (item.w <= 0 || item.typed.find(text) == std::string::npos) continue;
      bool alone = true;
      for (const std::string& other : others) {
        alone = alone && item.typed.find(other) == std::string::npos;
      }
      if (alone) return true;
    }
    return false;
  }
  // The window's tip shows some words.
  bool ShowsTip() {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, Window());
    const Item* tip = w && w->Named("hbox_tip") ? w->Named("label_tip") : nullptr;
    return tip && !tip->text.empty();
  }
  // Every insert refused, as on a full disk, or room again.
  bool FillDisk(bool full) {
    return Exec(full ? "CREATE TRIGGER full_items BEFORE INSERT ON user_todo_items"
                       " BEGIN SELECT RAISE(ABORT, 'full'); END;"
                       "CREATE TRIGGER full_misc BEFORE INSERT ON misc_string"
                       " BEGIN SELECT RAISE(ABORT, 'full'); END;"
                     : "DROP TRIGGER full_items; DROP TRIGGER full_misc;");
  }
  // Some control of window |key| shows words that hold |text|.
  bool Says(const std::string& key, const std::string& text) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, key);
    for (const Item& item : w ? w->items : std::vector<Item>{}) {
      if (item.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> ItemJournals(const std::string& prefix,
                                        const std::string& text = kMovesTyped) {
    return Rows("SELECT type FROM misc_string WHERE type LIKE '" + prefix +
                ":%' AND value LIKE '%" + text + "%'");
  }
  // How often |text| is in the stored texts of |field|'s kind (the item
  // window's: its journal).
  size_t TimesStored(MovedField field, const std::string& text) {
    const char* sql =
        field == MovedField::kItemWindow
            ? "SELECT value FROM misc_string WHERE type LIKE 'todo_item_edit_journal:%'"
        : field == MovedField::kNormalText ? "SELECT body FROM user_normal_notes WHERE delete_at=0"
                                           : "SELECT body FROM user_todo_items WHERE delete_at=0";
    size_t times = 0;
    for (const std::string& body : Rows(sql)) {
      for (size_t at = body.find(text); at != std::string::npos; at = body.find(text, at + 1)) {
        ++times;
      }
    }
    return times;
  }

  MovesMode mode_ = MovesMode::kClassic;
  MovedField field_ = MovedField::kRowByPlus;
};

TEST_F(UiSweepFocusMovesTest,
       TextTypedIntoAnOpenItemEditorIsThereAtTheNextStartAndGoesAtItsCancel) {
  // The program killed with the window open, or ended by the user menu's
  // "退出" over it: neither is the user's cancel of the window.
  const struct {
    const char* name;
    bool new_item;
    Away away;
  } cases[] = {{"a stored item, killed", false, Away::kKilledInField},
               {"a stored item, 退出", false, Away::kQuitByMenu},
               {"a new item, killed", true, Away::kKilledInField},
               {"a new item, 退出", true, Away::kQuitByMenu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* window = c.new_item ? kMovesNewItemWindow : kMovesItemEditor;
    const std::string journal = c.new_item ? "new_item_edit_journal" : "todo_item_edit_journal";
    const auto open = [&] {
      if (c.new_item) {
        OpenNewTimeAxisItemWindow();
      } else {
        OpenTimeAxisItemEditor();
      }
    };
    ASSERT_NO_FATAL_FAILURE(Start(MovesMode::kMainWindow));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ClickNamed(window, "re_content"));
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "40", kMovesTyped}));
    ASSERT_TRUE(WaitFor([&] { return ShowsTyped(window, kMovesTyped); }))
        << "the keys went elsewhere";
    ASSERT_TRUE(WaitFor([&] { return !ItemJournals(journal).empty(); })) << Log();
    const pid_t program = started_.back();
    if (c.away == Away::kKilledInField) {
      ASSERT_EQ(kill(program, SIGKILL), 0);
      WaitForExit(program);
    } else {
      ASSERT_TRUE(ClickName("bb_user"));
      ASSERT_TRUE(ClickNamed("menu:me_setting", "bb_more"));
      ASSERT_TRUE(ClickNamed("menu:me_exit", "me_exit"));
      EXPECT_EQ(WaitForExit(program), 0) << Log();
    }
    std::erase(started_, program);

    ASSERT_NO_FATAL_FAILURE(Start(MovesMode::kMainWindow));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(WaitFor([&] { return ShowsTyped(window, kMovesTyped); })) << Log();
    Screenshot(std::string("focus_moves_item_editor_next_start_") + std::to_string(&c - cases));
    // Its cancel is the user's choice: the typing goes with the window.
    Leave(window);
    EXPECT_TRUE(WaitFor([&] { return ItemJournals(journal).empty(); })) << Log();
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(ShowsTyped(window, kMovesTyped));
    Screenshot(std::string("focus_moves_item_editor_after_cancel_") + std::to_string(&c - cases));
    EndCaseForAFreshHome();
  }
}

TEST_F(UiSweepFocusMovesTest, SteadyTypingIsBackOnceAfterAKillButForItsLastHalfSecond) {
  const struct {
    const char* name;
    MovesMode mode;
    MovedField field;
    int every_ms;
  } cases[] = {
      {"classic, a stored row, 60 ms", MovesMode::kClassic, MovedField::kStoredRow, 60},
      {"classic, a stored row, 150 ms", MovesMode::kClassic, MovedField::kStoredRow, 150},
      {"classic, a normal note's text, 60 ms", MovesMode::kClassic, MovedField::kNormalText, 60},
      {"classic, a normal note's text, 150 ms", MovesMode::kClassic, MovedField::kNormalText, 150},
      {"main window, a stored row, 60 ms", MovesMode::kMainWindow, MovedField::kStoredRow, 60},
      {"main window, a normal note's text, 150 ms", MovesMode::kMainWindow, MovedField::kNormalText,
       150},
      {"main window, an item window, 60 ms", MovesMode::kMainWindow, MovedField::kItemWindow, 60},
      {"main window, an item window, 150 ms", MovesMode::kMainWindow, MovedField::kItemWindow, 150},
  };
  // Letters of the keyboard's map only, no pause in them: about 3 s of keys.
  const std::string letters = "steadyqwertyuiopasdfghjklzxcvbnmqwertyuiopasdfghjklzxcvbnm";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field_ = c.field;
    const std::string typed =
        letters.substr(0, std::min<size_t>(letters.size(), 3000 / c.every_ms));
    // What was typed more than half a second (and a key's lateness) before the kill.
    const size_t lost = static_cast<size_t>(700 / c.every_ms) + 1;
    const std::string kept = typed.substr(0, typed.size() - lost);
    ASSERT_NO_FATAL_FAILURE(Start(c.mode));
    ASSERT_NO_FATAL_FAILURE(PutCaretIn(c.field));
    ASSERT_TRUE(Xdo({"type", "--delay", std::to_string(c.every_ms), typed}));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const pid_t program = started_.back();
    ASSERT_EQ(kill(program, SIGKILL), 0);
    WaitForExit(program);
    std::erase(started_, program);

    ASSERT_NO_FATAL_FAILURE(Start(c.mode));
    if (c.field == MovedField::kItemWindow) {
      ASSERT_NO_FATAL_FAILURE(OpenTimeAxisItemEditor());
      EXPECT_TRUE(WaitFor([&] { return ShowsTyped(kMovesItemEditor, kept); })) << Log();
    } else {
      ASSERT_TRUE(ClickText(NoteOf(c.field)));
      EXPECT_TRUE(WaitFor([&] { return Shows(kept); })) << Log();
      EXPECT_TRUE(WaitFor([&] { return TimesStored(c.field, kept) == 1; }))
          << TimesStored(c.field, kept) << Log();
    }
    EXPECT_EQ(TimesStored(c.field, kept), 1u) << Log();
    Screenshot("focus_moves_steady_typing_" + std::to_string(&c - cases));
    EndCaseForAFreshHome();
  }
}

TEST_F(UiSweepFocusMovesTest, TextTypedAndLeftForAnotherNoteIsThereOnComingBackAndAfterARestart) {
  const MovesCase cases[] = {
      {"classic, a row made by +, another side tab", MovesMode::kClassic, MovedField::kRowByPlus,
       Away::kOtherNote},
      {"classic, a row made by Enter, another side tab", MovesMode::kClassic,
       MovedField::kRowByEnter, Away::kOtherNote},
      {"classic, a normal note's text, another side tab", MovesMode::kClassic,
       MovedField::kNormalText, Away::kOtherNote},
      {"classic, a row made by +, the hot key's hide", MovesMode::kClassic, MovedField::kRowByPlus,
       Away::kHotKeyHide},
      {"main window, a row made by +, another note in the list", MovesMode::kMainWindow,
       MovedField::kRowByPlus, Away::kOtherNote},
      {"main window, a row made by Enter, another note in the list", MovesMode::kMainWindow,
       MovedField::kRowByEnter, Away::kOtherNote},
      {"main window, a normal note's text, another note in the list", MovesMode::kMainWindow,
       MovedField::kNormalText, Away::kOtherNote},
      {"main window, a row made by +, 退出", MovesMode::kMainWindow, MovedField::kRowByPlus,
       Away::kQuitByMenu},
      {"main window, a normal note's text, 退出", MovesMode::kMainWindow, MovedField::kNormalText,
       Away::kQuitByMenu},
      {"classic, a row made by +, killed in the row", MovesMode::kClassic, MovedField::kRowByPlus,
       Away::kKilledInField},
      {"classic, a row made by Enter, killed in the row", MovesMode::kClassic,
       MovedField::kRowByEnter, Away::kKilledInField},
      {"main window, a row made by +, killed in the row", MovesMode::kMainWindow,
       MovedField::kRowByPlus, Away::kKilledInField},
      {"main window, a row made by Enter, killed in the row", MovesMode::kMainWindow,
       MovedField::kRowByEnter, Away::kKilledInField},
      {"classic, a row made by +, the tray menu's 退出", MovesMode::kClassic,
       MovedField::kRowByPlus, Away::kQuitByTray},
      {"main window, a row made by Enter, the tray menu's 退出", MovesMode::kMainWindow,
       MovedField::kRowByEnter, Away::kQuitByTray},
      {"main window, a row made by +, the close button", MovesMode::kMainWindow,
       MovedField::kRowByPlus, Away::kCloseButton},
      {"main window, a row made by +, a search hit", MovesMode::kMainWindow, MovedField::kRowByPlus,
       Away::kSearchHit},
      {"classic, a row made by +, a search hit", MovesMode::kClassic, MovedField::kRowByPlus,
       Away::kSearchHit},
      {"classic, a row made by +, the tray menu's box of notes", MovesMode::kClassic,
       MovedField::kRowByPlus, Away::kFromNoteBox},
      {"classic, a row made by Enter, the tray menu's box of notes", MovesMode::kClassic,
       MovedField::kRowByEnter, Away::kFromNoteBox},
      {"classic, a normal note's text, the tray menu's box of notes", MovesMode::kClassic,
       MovedField::kNormalText, Away::kFromNoteBox},
      {"main window, a row made by +, the tray menu's box of notes", MovesMode::kMainWindow,
       MovedField::kRowByPlus, Away::kFromNoteBox},
  };
  for (const MovesCase& c : cases) {
    SCOPED_TRACE(c.name);
    field_ = c.field;
    ASSERT_NO_FATAL_FAILURE(Start(c.mode));
    ASSERT_NO_FATAL_FAILURE(TypeInto(c.field));
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(c.away));
    EXPECT_TRUE(WaitFor([&] { return Shows(kMovesTyped); })) << Log();
    EXPECT_TRUE(WaitFor([&] { return Stored(c.field, kMovesTyped); })) << Log();
    Screenshot("focus_moves_back_" + std::to_string(&c - cases));
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(Stored(c.field, kMovesTyped)) << Log();
    ASSERT_TRUE(ClickText(NoteOf(c.field)));
    EXPECT_TRUE(WaitFor([&] { return Shows(kMovesTyped); })) << Log();
    EndCaseForAFreshHome();
  }
}

// Rows typed at 250 keys a second with Enter between them: the keys after
// each Enter wait for the next row and go there. On a full disk Enter says
// so, the row keeps its own text, and the keys typed on go into the next
// row, not into it; both are stored once there is room.
TEST_F(UiSweepFocusMovesTest, RowsTypedAtSpeedStayApartAndAFullDisksEnterSaysSo) {
  const std::vector<std::string> fast = {"fastrow one", "fastrow two", "fastrow three"};
  for (const MovesMode mode : {MovesMode::kClassic, MovesMode::kMainWindow}) {
    SCOPED_TRACE(mode == MovesMode::kClassic ? "classic" : "main window");
    field_ = MovedField::kRowByEnter;
    ASSERT_NO_FATAL_FAILURE(Start(mode));
    ASSERT_TRUE(ClickText(NoteOf(field_))) << Log();
    ASSERT_TRUE(ClickText("编辑：", true));
    ASSERT_TRUE(Xdo({"key", "End", "Return"}));
    // Return between the rows' letters, at the same pace (a run of the tool
    // starts within milliseconds).
    for (size_t row = 0; row < fast.size(); ++row) {
      if (row > 0) {
        ASSERT_TRUE(Xdo({"key", "Return"}));
      }
      ASSERT_TRUE(Xdo({"type", "--delay", "4", fast[row]}));
    }
    EXPECT_TRUE(WaitFor([&] { return Shows(fast[2]); })) << Log();
    for (const std::string& row : {fast[0], fast[1]}) {
      EXPECT_TRUE(WaitFor([&] { return StoredAlone(row, fast); })) << row << "\n" << Log();
    }
    ASSERT_TRUE(Xdo({"key", "Return"}));
    EXPECT_TRUE(WaitFor([&] { return StoredAlone(fast[2], fast); })) << Log();
    Screenshot(std::string("focus_moves_rows_at_speed_") +
               (mode == MovesMode::kClassic ? "classic" : "main"));

    // On a full disk the keys typed after Enter go into a row of their own,
    // the refused row keeps its text, and the failure is said.
    ASSERT_TRUE(FillDisk(true));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", "fullrowa alpha"}));
    ASSERT_TRUE(WaitFor([&] { return Shows("fullrowa alpha"); })) << Log();
    ASSERT_TRUE(Xdo({"key", "Return"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", "fullrowa beta"}));
    EXPECT_TRUE(WaitFor([&] { return ShowsTip(); })) << "the failure is not said";
    EXPECT_TRUE(WaitFor([&] { return ShowsRowAlone("fullrowa beta", {"alpha"}); }))
        << "the keys after Enter were lost or joined the row";
    EXPECT_TRUE(ShowsRowAlone("fullrowa alpha", {"beta"})) << "the rows joined";
    Screenshot(std::string("focus_moves_full_disk_enter_") +
               (mode == MovesMode::kClassic ? "classic" : "main"));
    // Room again: leaving the rows for another note stores each alone.
    ASSERT_TRUE(FillDisk(false));
    ASSERT_TRUE(ClickText(OtherNote()));
    ASSERT_TRUE(WaitFor([&] { return !Shows("fullrowa"); }));
    ASSERT_TRUE(ClickText(NoteOf(field_)));
    for (const std::string row : {"fullrowa alpha", "fullrowa beta"}) {
      EXPECT_TRUE(WaitFor([&] { return Shows(row); })) << row;
      EXPECT_TRUE(WaitFor([&] {
        return StoredAlone(row, {"fullrowa alpha", "fullrowa beta"});
      })) << row
          << "\n"
          << Log();
      EXPECT_EQ(TimesStored(MovedField::kRowByEnter, row), 1u) << row;
    }
    EndCaseForAFreshHome();
  }
}

// A new row whose item could not be made (a full disk) stays on screen,
// typed and unsaved, while its list is made again (the same note shown
// anew), says why, and is stored once when there is room and it is left.
TEST_F(UiSweepFocusMovesTest, ANewRowNotStoredYetStaysThroughAReloadOfItsList) {
  for (const MovesMode mode : {MovesMode::kClassic, MovesMode::kMainWindow}) {
    SCOPED_TRACE(mode == MovesMode::kClassic ? "classic" : "main window");
    field_ = MovedField::kRowByPlus;
    ASSERT_NO_FATAL_FAILURE(Start(mode));
    ASSERT_TRUE(ClickText(NoteOf(field_))) << Log();
    ASSERT_TRUE(FillDisk(true));
    ASSERT_NO_FATAL_FAILURE(TypeInto(field_));
    // The list made again: another theme for the note, or a setting of the
    // to-do rows changed in the settings window; each shows the note anew.
    if (mode == MovesMode::kClassic) {
      // The header shows its buttons while the pointer is over it.
      const Shown note = WaitForWindow(Window(), "box_header");
      const Item* header = note.Named("box_header");
      ASSERT_TRUE(header);
      ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(header->x + header->w / 2),
                       std::to_string(header->y + header->h / 2)}));
      ASSERT_TRUE(ClickName("btn_theme"));
      ASSERT_TRUE(ClickNamed("menu:awb_themes", "ob_theme2")) << Log();
    } else {
      ASSERT_TRUE(ClickName("bb_user"));
      ASSERT_TRUE(ClickNamed("menu:me_setting", "me_setting"));
      ASSERT_TRUE(ClickNamed(kMovesSetting, "opt_todo"));
      ASSERT_TRUE(ClickNamed(kMovesSetting, "cb_create_todo_item_in_front"));
    }
    EXPECT_TRUE(WaitFor([&] { return ShowsTip(); })) << "the failure is not said";
    Screenshot(std::string("focus_moves_reload_kept_") +
               (mode == MovesMode::kClassic ? "classic" : "main"));
    EXPECT_TRUE(ShowsRowAlone(kMovesTyped, {})) << "the reload filled over the row";
    if (mode == MovesMode::kMainWindow) Leave(kMovesSetting);
    ASSERT_TRUE(FillDisk(false));
    ASSERT_TRUE(ClickText(OtherNote()));
    ASSERT_TRUE(WaitFor([&] { return !Shows(kMovesTyped); }));
    ASSERT_TRUE(ClickText(NoteOf(field_)));
    EXPECT_TRUE(WaitFor([&] { return Shows(kMovesTyped); })) << Log();
    EXPECT_TRUE(WaitFor([&] { return TimesStored(field_, kMovesTyped) == 1; }))
        << TimesStored(field_, kMovesTyped) << Log();
    EndCaseForAFreshHome();
  }
}

// A million characters pasted into the window of a new time-axis item are
// refused at the field's limit, with its tip: the typing stays, and the
// journal holds no more than it.
TEST_F(UiSweepFocusMovesTest, AHugePasteIntoANewTimeAxisItemIsRefusedAtTheFieldsLimit) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  ASSERT_NO_FATAL_FAILURE(Start(MovesMode::kMainWindow));
  ASSERT_NO_FATAL_FAILURE(OpenNewTimeAxisItemWindow());
  const std::string xclip = "DISPLAY=" + server_.display() + " xclip -selection clipboard";
  ASSERT_TRUE(testsupport::RunTool(
      {"sh", "-c", "head -c 1000000 /dev/zero | tr '\\0' q | " + xclip + " -i"}));
  ASSERT_TRUE(WaitFor([&] {
    return testsupport::RunTool({"sh", "-c", "[ $(" + xclip + " -o | wc -c) -eq 1000000 ]"});
  }));
  ASSERT_TRUE(ClickNamed(kMovesNewItemWindow, "re_content"));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", kMovesTyped}));
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  EXPECT_TRUE(WaitFor([&] { return Says(kMovesNewItemWindow, "2000字符"); })) << Log();
  Screenshot("focus_moves_huge_paste_refused");
  EXPECT_TRUE(ShowsTyped(kMovesNewItemWindow, kMovesTyped));
  EXPECT_FALSE(ShowsTyped(kMovesNewItemWindow, "qqqqqqqqqq")) << "the paste went in";
  ASSERT_TRUE(WaitFor([&] { return !ItemJournals("new_item_edit_journal").empty(); })) << Log();
  for (const std::string& length :
       Rows("SELECT length(value) FROM misc_string WHERE type LIKE 'new_item_edit_journal:%'")) {
    EXPECT_LT(std::atoi(length.c_str()), 100000) << "the journal took the paste";
  }
}

}  // namespace
}  // namespace zettrapad
