// Two homes at the stand-in with the caret in one normal note on both (one
// account's note, or a team's on two members' homes), each home showing it
// in the main window or in a note window, through the X server: an editor nothing was typed into
// since its last save takes in what came down within seconds of its download, its caret kept, and
// leaving it sends nothing back; where both typed, the last save is the text everywhere.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kEditorsMain[] = "zettrapad_main_window_id";
constexpr char kEditorsWindow[] = "zettrapad_note_window_id_*";
constexpr char kWindowText[] = "re_content_for_normal_note";
// A note window's side tabs: the first run's normal note, and another note.
constexpr char kNormalTab[] = "普通便";
constexpr char kOtherTab[] = "收集";
// With the main window at (0, 0) in the "普通" module: a place in the
// editor, where a click puts the caret.
constexpr Point kEditorsText{700, 200};
// Below its text, on the main window's editor's background.
constexpr Point kEditorsMainBackground{900, 520};
constexpr auto kShownWithin = std::chrono::seconds(5);

// Where a home shows the note.
enum class Shows { kMainWindow, kNoteWindow };

// What the homes do once B's caret rests in the note.
struct EditorsCase {
  const char* name;
  // A team's note, A its maker and B a member, else one account's note.
  bool team;
  Shows a_shows;
  Shows b_shows;
  // A's caret stays in the note after its typing, each piece sent at its
  // pause; otherwise A leaves the note after each piece.
  bool a_stays;
  // A's pieces of typing.
  std::vector<std::string> a_types;
  // B types this as A types its first piece (empty: B types nothing).
  std::string b_types;
};

// A failure names its case, not the bytes of it.
void PrintTo(const EditorsCase& c, std::ostream* out) { *out << c.name; }

class TwoEditorsFixture : public UiSweepFixture<signin_test::TeamDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log() + b_.Log(); }

  // The probe and the display the fixture's looks and clicks go to.
  void Use(const Program& p) {
    probe_ = p.root + "/probe";
    setenv("DISPLAY", p.display.c_str(), 1);
  }
  // The programs started from now on report to |p|'s probe.
  void ProbeFor(const Program& p) {
    std::filesystem::create_directories(p.root + "/probe");
    program_env_ = {"ZP_UI_PROBE=" + p.root + "/probe"};
    Use(p);
  }
  bool InNoteWindow(const Program& p) const {
    return (&p == &a_ ? homes_.a_shows : homes_.b_shows) == Shows::kNoteWindow;
  }
  // The note's text as |p|'s screen shows it; a note window showing another
  // note is turned to it first.
  std::string Shown(const Program& p) {
    Use(p);
    if (InNoteWindow(p)) {
      const std::vector<ui_sweep::Shown> shown = Look();
      const ui_sweep::Shown* w = Find(shown, kEditorsWindow);
      const Item* text = w ? w->Named(kWindowText) : nullptr;
      if (text) return text->typed;
      if (!ClickText(kEditorsWindow, kNormalTab)) return {};
      const ui_sweep::Shown turned = WaitForWindow(kEditorsWindow, kWindowText);
      text = turned.Named(kWindowText);
      return text ? text->typed : std::string();
    }
    const ui_sweep::Shown main = WaitForWindow(kEditorsMain, "re_content");
    const Item* content = main.Named("re_content");
    return content ? content->typed : std::string();
  }
  bool Focused(const Program& p) {
    Use(p);
    if (InNoteWindow(p)) {
      const std::vector<ui_sweep::Shown> shown = Look();
      const ui_sweep::Shown* w = Find(shown, kEditorsWindow);
      return w && w->focus == kWindowText;
    }
    return WaitForWindow(kEditorsMain, "re_content").focus == "re_content";
  }
  // The caret put at the end of the first normal note's text of |p|.
  void CaretInFirstNote(const Program& p) {
    Use(p);
    if (InNoteWindow(p)) {
      ASSERT_TRUE(ClickText(kEditorsWindow, kNormalTab));
      const ui_sweep::Shown w = WaitForWindow(kEditorsWindow, kWindowText);
      const Item* text = w.Named(kWindowText);
      ASSERT_TRUE(text);
      ASSERT_TRUE(HoverClick(text->x + text->w / 2, text->y + 12));
    } else {
      ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
      ASSERT_TRUE(ClickNamed(kEditorsMain, "ob_note_type_normal"));
      if (homes_.team) {
        ASSERT_TRUE(HoverClick(signin_test::kTeamNode.x, signin_test::kTeamNode.y));
      } else {
        ASSERT_TRUE(ClickNth(kEditorsMain, "TreeNode", 0, 1));
      }
      ASSERT_FALSE(WaitForWindow(kEditorsMain, "label_content_select").items.empty());
      for (int click = 0; click < 2; ++click) {
        ASSERT_TRUE(HoverClick(kEditorsText.x, kEditorsText.y));
      }
    }
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(WaitFor([&] { return Focused(p); }));
  }
  // |p| leaves its editor: for the header's search of the main window, or
  // for another note of the note window.
  void LeaveEditor(const Program& p) {
    Use(p);
    ASSERT_TRUE(InNoteWindow(p) ? ClickText(kEditorsWindow, kOtherTab)
                                : ClickNamed(kEditorsMain, "bb_search"));
    ASSERT_TRUE(WaitFor([&] { return !Focused(p); }));
  }
  // Rows of the notes of |p|'s account (a team's notes when the case is
  // a team's) whose column |column| (`id` for the note's id) is |where|.
  std::vector<std::string> NoteRows(const Program& p, const std::string& column,
                                    const std::string& where) {
    const bool team = homes_.team;
    return DatabaseRows(p, &p == &b_ && team ? second_id_ : user_id_,
                        "SELECT " + column + " FROM " +
                            (team ? "team_normal_notes" : "user_normal_notes") +
                            " WHERE delete_at=0 AND " + where);
  }
  std::string IdColumn() const { return homes_.team ? "remote_note_id" : "local_note_id"; }
  // The text of |p|'s stored copy of the note.
  std::string Stored(const Program& p) {
    const std::vector<std::string> bodies =
        NoteRows(p, "body", IdColumn() + "='" + (&p == &a_ ? a_note_ : b_note_) + "'");
    return bodies.empty() ? std::string() : bodies.front();
  }
  bool StoredHolds(const Program& p, const std::string& text) {
    return Stored(p).find(text) != std::string::npos;
  }
  bool ServiceHolds(const std::string& text) {
    return !ServiceRows("SELECT note_id FROM notes WHERE delete_at=0 AND header LIKE '%" + text +
                        "%'")
                .empty();
  }
  // Both homes signed in with one account, or A making a team that B's
  // account joins and a note in it.
  void SignInBoth() {
    if (!homes_.team) {
      for (Program* p : {&a_, &b_}) {
        ProbeFor(*p);
        ASSERT_NO_FATAL_FAILURE(SignInAs(p));
      }
      // A home that shows its notes in note windows starts again so.
      for (Program* p : {&a_, &b_}) {
        if (!InNoteWindow(*p)) continue;
        ProbeFor(*p);
        ASSERT_NO_FATAL_FAILURE(RestartInMode(p, "classic"));
        ASSERT_NO_FATAL_FAILURE(ShowNoteWindowTab(kNormalTab, kWindowText));
      }
      program_env_.clear();
      return;
    }
    std::vector<std::string> team;
    Point create;
    ProbeFor(a_);
    ASSERT_NO_FATAL_FAILURE(SignInAndCreateTeam("team_id, team_code", &team, &create));
    std::string dialog;
    if (FindWindow(a_, 400, 220, &create, &dialog)) On(a_, {"windowunmap", dialog});
    ProbeFor(b_);
    ASSERT_NO_FATAL_FAILURE(JoinAndSignInB(team[0]));
    program_env_.clear();
    // The team's first note, with the list's "+" in its normal notes.
    Use(a_);
    ASSERT_TRUE(ClickNamed(kEditorsMain, "ob_note_type_normal"));
    ASSERT_TRUE(HoverClick(signin_test::kTeamNode.x, signin_test::kTeamNode.y));
    ASSERT_TRUE(HoverClick(signin_test::kCreateNote.x, signin_test::kCreateNote.y));
    ASSERT_TRUE(WaitFor([&] { return !NoteRows(a_, "title", "1").empty(); })) << a_.Log();
  }
  // B holding A's first note, B's caret resting in it and its text ending
  // in |start|.
  void Begin(const std::string& start) {
    ASSERT_NO_FATAL_FAILURE(SignInBoth());
    ASSERT_NO_FATAL_FAILURE(CaretInFirstNote(a_));
    ASSERT_TRUE(Type(a_, start));
    ASSERT_NO_FATAL_FAILURE(LeaveEditor(a_));
    const std::string holds = "body LIKE '%" + start.substr(1) + "%'";
    // Stored at the leave; a team note's id is the service's, once it answered.
    std::vector<std::string> ids;
    ASSERT_TRUE(WaitFor([&] {
      ids = NoteRows(a_, IdColumn(), holds);
      return ids.size() == 1 && !ids.front().empty();
    })) << testing::PrintToString(ids)
        << a_.Log();
    a_note_ = ids.front();
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<std::string> mine = NoteRows(b_, IdColumn(), holds);
      if (mine.size() == 1) b_note_ = mine.front();
      return mine.size() == 1;
    })) << b_.Log();
    ASSERT_NO_FATAL_FAILURE(CaretInFirstNote(b_));
    ASSERT_TRUE(WaitFor([&] { return Shown(b_).find(start.substr(1)) != std::string::npos; }))
        << Shown(b_);
  }

  // |p|'s screen shows |text| within kShownWithin of its download there,
  // the caret kept in the editor.
  void ShownSoon(const Program& p, const std::string& text) {
    ASSERT_TRUE(WaitFor([&] { return StoredHolds(p, text); })) << Stored(p) << p.Log();
    const auto downloaded = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return Shown(p).find(text) != std::string::npos; })) << Shown(p);
    EXPECT_LT(std::chrono::steady_clock::now() - downloaded, kShownWithin) << text;
    EXPECT_TRUE(Focused(p)) << text;
  }

  // The entries of |p|'s note history whose text holds |text|.
  std::vector<std::string> HistoryHolding(const Program& p, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& entry :
         DatabaseRows(p, &p == &b_ && homes_.team ? second_id_ : user_id_,
                      "SELECT object_details FROM backups_v1")) {
      if (entry.find(text) != std::string::npos) found.push_back(entry);
    }
    return found;
  }

  // Each home's own id of the note.
  std::string a_note_;
  std::string b_note_;
  // Whose note it is and where each home shows it.
  EditorsCase homes_{};
};

// A table of cases with named rows, each home showing the note where the
// table says.
template <class Case, Shows kAShows, Shows kBShows>
class TwoEditorsTable : public TwoEditorsFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    homes_.name = this->GetParam().name;
    homes_.a_shows = kAShows;
    homes_.b_shows = kBShows;
    TwoEditorsFixture::SetUp();
  }
};

class UiSweepTwoEditorsTest : public TwoEditorsFixture,
                              public ::testing::WithParamInterface<EditorsCase> {
 protected:
  void SetUp() override {
    homes_ = GetParam();
    TwoEditorsFixture::SetUp();
  }
};

TEST_P(UiSweepTwoEditorsTest, AnEditorLeftUntouchedShowsTheOtherHomesSavesAndSendsNothingBack) {
  const EditorsCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Begin(" Koala."));
  ASSERT_NO_FATAL_FAILURE(CaretInFirstNote(a_));
  std::string final_text = "Koala.";
  if (!c.b_types.empty()) {
    // B held still while its keys are typed and A's pause save goes up: B
    // takes its keys first, then A's save comes down over them. B's pause
    // save is the later one, and A, untouched since its own, takes it in.
    ASSERT_EQ(kill(b_.pid, SIGSTOP), 0);
    ASSERT_TRUE(Type(b_, c.b_types));
    ASSERT_TRUE(Type(a_, c.a_types.front()));
    const bool sent = WaitFor([&] { return ServiceHolds("Koala." + c.a_types.front()); });
    ASSERT_EQ(kill(b_.pid, SIGCONT), 0);
    ASSERT_TRUE(sent) << a_.Log();
    final_text += c.b_types;
    ASSERT_NO_FATAL_FAILURE(ShownSoon(a_, final_text));
    EXPECT_NE(Shown(b_).find(final_text), std::string::npos) << Shown(b_);
    EXPECT_TRUE(Focused(b_));
    Shot(a_, std::string("two_editors_") + c.name + "_a_took_the_later_save");
  } else {
    for (const std::string& piece : c.a_types) {
      ASSERT_TRUE(Type(a_, piece));
      final_text += piece;
      if (!c.a_stays) {
        ASSERT_NO_FATAL_FAILURE(LeaveEditor(a_));
      }
      ASSERT_NO_FATAL_FAILURE(ShownSoon(b_, final_text));
      if (c.a_stays) {
        EXPECT_TRUE(Focused(a_));
      } else {
        ASSERT_NO_FATAL_FAILURE(CaretInFirstNote(a_));
      }
    }
    Shot(b_, std::string("two_editors_") + c.name + "_b_took_a_s_saves");
  }
  // Both leave with nothing typed since their last saves: nothing is sent,
  // nor goes back over the last save.
  const std::string saved_at =
      "SELECT update_at FROM notes WHERE delete_at=0 AND header LIKE '%" + final_text + "%'";
  const std::vector<std::string> last_save = ServiceRows(saved_at);
  ASSERT_EQ(last_save.size(), 1u) << final_text;
  ASSERT_NO_FATAL_FAILURE(LeaveEditor(b_));
  ASSERT_NO_FATAL_FAILURE(LeaveEditor(a_));
  // A save sent at the leaving reaches the stand-in within a second or so.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  EXPECT_TRUE(ServiceHolds(final_text)) << "an older text went back over " << final_text;
  EXPECT_EQ(ServiceRows(saved_at), last_save) << "a leave with nothing typed sent the note";
  for (const Program* p : {&a_, &b_}) {
    EXPECT_TRUE(WaitFor([&] { return StoredHolds(*p, final_text); })) << Stored(*p) << p->Log();
    EXPECT_TRUE(WaitFor([&] { return Shown(*p).find(final_text) != std::string::npos; }))
        << Shown(*p);
  }
  if (!c.b_types.empty()) {
    // The text the last save replaced is kept in the history of both, once.
    const std::string replaced = "Koala." + c.a_types.front();
    for (const Program* p : {&a_, &b_}) {
      EXPECT_TRUE(WaitFor([&] { return !HistoryHolding(*p, replaced).empty(); })) << p->Log();
      EXPECT_EQ(HistoryHolding(*p, replaced).size(), 1u)
          << (p == &a_ ? "A" : "B") << ": " << testing::PrintToString(HistoryHolding(*p, replaced));
    }
  }
  Shot(a_, std::string("two_editors_") + c.name + "_a_end");
  Shot(b_, std::string("two_editors_") + c.name + "_b_end");
}

// The other home changes the note's colours from its main window's theme
// menu while B's caret rests inside its text, B showing the note in either
// window: B's editor shows the new colours in place, the caret, the focus and
// the text kept, so the keys typed next land where the caret was.
struct LookCase {
  const char* name;
  Shows b_shows;
  // B's display under a window manager (openbox), as on a user's desktop.
  bool b_managed;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class UiSweepTwoEditorsLookTest : public TwoEditorsFixture,
                                  public ::testing::WithParamInterface<LookCase> {
 protected:
  void SetUp() override {
    homes_.name = GetParam().name;
    homes_.a_shows = Shows::kMainWindow;
    homes_.b_shows = GetParam().b_shows;
    TwoEditorsFixture::SetUp();
    if (IsSkipped() || HasFatalFailure() || !GetParam().b_managed) return;
    Use(b_);
    if (!StartWindowManager()) GTEST_SKIP() << "openbox is not available";
  }
  // A place on the editor's background of |p|, below the text.
  Point Background(const Program& p) {
    if (!InNoteWindow(p)) return kEditorsMainBackground;
    Use(p);
    const ui_sweep::Shown w = WaitForWindow(kEditorsWindow, kWindowText);
    const Item* text = w.Named(kWindowText);
    return text ? Point{text->x + text->w / 2, text->y + text->h - 12} : Point{};
  }
};

TEST_P(UiSweepTwoEditorsLookTest, AColourChangedElsewhereRepaintsTheEditorKeepingTheCaret) {
  ASSERT_NO_FATAL_FAILURE(Begin(" Koala."));
  // Between "Koa" and "la.", so a caret moved to either end shows.
  Use(b_);
  for (int left = 0; left < 3; ++left) ASSERT_TRUE(Xdo({"key", "Left"}));
  const Point on_b = Background(b_);
  ASSERT_TRUE(Focused(b_));
  const Point on_a = kEditorsMainBackground;
  const std::string before = PixelOn(b_, on_b);
  const std::string theme = NoteRows(b_, "theme", IdColumn() + "='" + b_note_ + "'").front();
  const std::string chosen = theme == "theme5" ? "theme6" : "theme5";
  const std::string a_before = PixelOn(a_, on_a);
  Use(a_);
  ASSERT_TRUE(ClickNamed(kEditorsMain, "bb_theme"));
  ASSERT_TRUE(ClickNamed("menu:awb_themes", "ob_" + chosen));
  ASSERT_TRUE(WaitFor([&] { return PixelOn(a_, on_a) != a_before; })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return NoteRows(b_, "theme", IdColumn() + "='" + b_note_ + "'").front() == chosen;
  })) << b_.Log();
  const auto downloaded = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitFor([&] { return PixelOn(b_, on_b) == PixelOn(a_, on_a); }))
      << PixelOn(b_, on_b) << " on B (" << before << " before), " << PixelOn(a_, on_a) << " on A";
  EXPECT_LT(std::chrono::steady_clock::now() - downloaded, kShownWithin);
  EXPECT_TRUE(Focused(b_));
  Shot(a_, std::string("two_editors_look_") + GetParam().name + "_a_chose");
  Shot(b_, std::string("two_editors_look_") + GetParam().name + "_b_repainted");
  ASSERT_TRUE(Type(b_, "ZZ"));
  EXPECT_TRUE(WaitFor([&] { return Shown(b_).find("KoaZZla.") != std::string::npos; }))
      << Shown(b_);
  Shot(b_, std::string("two_editors_look_") + GetParam().name + "_b_typed_on");
  // B's save carries its keys and leaves the colours A chose.
  ASSERT_NO_FATAL_FAILURE(LeaveEditor(b_));
  EXPECT_TRUE(WaitFor([&] { return ServiceHolds("KoaZZla."); })) << b_.Log();
  EXPECT_TRUE(WaitFor([&] { return StoredHolds(a_, "KoaZZla."); })) << a_.Log();
  EXPECT_EQ(NoteRows(a_, "theme", IdColumn() + "='" + a_note_ + "'").front(), chosen);
  EXPECT_EQ(NoteRows(b_, "theme", IdColumn() + "='" + b_note_ + "'").front(), chosen);
}

// Both homes show the first run's to-do note in note windows; B's caret
// rests at the end of one row, nothing typed, while A changes the note
// around it through its window: B's window shows what A did within seconds
// of its download, its focus kept, and the keys B types then land where its
// caret was.
enum class ADoes { kChangesARow, kAddsARow, kDeletesARow, kFinishesARow, kChangesTheColour };

struct TodoRowsCase {
  const char* name;
  ADoes a_does;
};

void PrintTo(const TodoRowsCase& c, std::ostream* out) { *out << c.name; }

class UiSweepTwoEditorsTodoRowsTest
    : public TwoEditorsTable<TodoRowsCase, Shows::kNoteWindow, Shows::kNoteWindow> {
 protected:
  // |p|'s caret put at the end of the row that starts with |row|.
  void CaretInRow(const Program& p, const std::string& row) {
    Use(p);
    ASSERT_TRUE(ClickText(kEditorsWindow, kTodoTab));
    ASSERT_TRUE(ClickText(kEditorsWindow, row, true));
    ASSERT_TRUE(Xdo({"key", "End"}));
    ASSERT_TRUE(WaitFor([&] { return RowFocused(p); }));
  }
  bool RowFocused(const Program& p) {
    Use(p);
    const std::vector<ui_sweep::Shown> shown = Look();
    const ui_sweep::Shown* w = Find(shown, kEditorsWindow);
    return w && w->focus == "re_content";
  }
  // The stored items of |p| whose text holds |text|, and |where|.
  bool StoredRow(const Program& p, const std::string& text, const std::string& where = "1") {
    return !DatabaseRows(p, user_id_,
                         "SELECT body FROM user_todo_items WHERE delete_at=0 AND body LIKE '%" +
                             text + "%' AND " + where)
                .empty();
  }
  std::string TodoTheme(const Program& p) {
    const std::vector<std::string> themes = DatabaseRows(
        p, user_id_, "SELECT theme FROM user_todo_notes WHERE delete_at=0 AND title LIKE '待办%'");
    return themes.empty() ? std::string() : themes.front();
  }
  // The row of |p|'s note window whose text starts with |text|; w 0 when none.
  Item RowOf(const Program& p, const std::string& text) {
    Use(p);
    const std::vector<ui_sweep::Shown> shown = Look();
    const ui_sweep::Shown* w = Find(shown, kEditorsWindow);
    if (w) {
      for (const Item& item : w->items) {
        if (item.name == "re_content" && item.w > 0 && item.typed.rfind(text, 0) == 0) return item;
      }
    }
    return {};
  }
  // On the list's background, right of a short row's text.
  Point Background(const Program& p) {
    const Item row = RowOf(p, kShortRow);
    return {row.x + row.w - 6, row.y + row.h / 2};
  }
  // A does its case's change; answers when B's copy holds it and what B's
  // window then shows.
  void ADoesIt(ADoes does, std::function<bool()>* stored, std::function<bool()>* shown) {
    const Program& a = a_;
    switch (does) {
      case ADoes::kChangesARow:
        ASSERT_NO_FATAL_FAILURE(CaretInRow(a, "完成："));
        ASSERT_TRUE(Type(a, " Wombat"));
        ASSERT_TRUE(ClickText(kEditorsWindow, kOtherTab));
        *stored = [this] { return StoredRow(b_, "Wombat"); };
        *shown = [this] { return !RowOf(b_, "完成：点击左侧小方框 Wombat").name.empty(); };
        return;
      case ADoes::kAddsARow:
        // Enter at a row's end: the new row comes after it, above B's.
        ASSERT_NO_FATAL_FAILURE(CaretInRow(a, "完成："));
        ASSERT_TRUE(Xdo({"key", "Return"}));
        ASSERT_TRUE(Type(a, "Bilby"));
        ASSERT_TRUE(ClickText(kEditorsWindow, kOtherTab));
        *stored = [this] { return StoredRow(b_, "Bilby"); };
        *shown = [this] {
          const Item added = RowOf(b_, "Bilby");
          const Item held = RowOf(b_, kHeldRow);
          return !added.name.empty() && !held.name.empty() && added.y < held.y;
        };
        return;
      case ADoes::kDeletesARow:
        // A row emptied and then Backspace once more goes.
        ASSERT_NO_FATAL_FAILURE(CaretInRow(a, "插入图片："));
        ASSERT_TRUE(Xdo({"key", "ctrl+a"}));
        ASSERT_TRUE(Xdo({"key", "BackSpace"}));
        ASSERT_TRUE(Xdo({"key", "BackSpace"}));
        ASSERT_TRUE(WaitFor([&] { return !StoredRow(a, "插入图片："); })) << a.Log();
        *stored = [this] { return !StoredRow(b_, "插入图片："); };
        *shown = [this] { return RowOf(b_, "插入图片：").name.empty(); };
        return;
      case ADoes::kFinishesARow: {
        // The box beside the row's text: finished, it goes to the done group.
        Use(a);
        ASSERT_TRUE(ClickText(kEditorsWindow, kTodoTab));
        Item box;
        ASSERT_TRUE(WaitFor([&] {
          const Item text = RowOf(a, "完成：");
          const std::vector<ui_sweep::Shown> shown = Look();
          const ui_sweep::Shown* w = Find(shown, kEditorsWindow);
          for (const Item& item : w ? w->items : std::vector<Item>{}) {
            if (text.w > 0 && item.name == "cb_complete" && item.y + item.h > text.y - 4 &&
                item.y < text.y + text.h + 4) {
              box = item;
            }
          }
          return box.w > 0;
        }));
        ASSERT_TRUE(HoverClick(box.x + box.w / 2, box.y + box.h / 2));
        *stored = [this] { return StoredRow(b_, "完成：", "done='on'"); };
        *shown = [this] {
          const Item done = RowOf(b_, "完成：");
          const Item last_open = RowOf(b_, "更多说明：");
          return !done.name.empty() && !last_open.name.empty() && done.y > last_open.y;
        };
        return;
      }
      case ADoes::kChangesTheColour: {
        const std::string before = TodoTheme(b_);
        const std::string chosen = before == "theme5" ? "theme6" : "theme5";
        const Point on_b = Background(b_);
        const std::string b_before = PixelOn(b_, on_b);
        Use(a);
        ASSERT_TRUE(ClickText(kEditorsWindow, kTodoTab));
        // The header shows its buttons while the pointer is over it.
        const ui_sweep::Shown note = WaitForWindow(kEditorsWindow, "box_header");
        const Item* header = note.Named("box_header");
        ASSERT_TRUE(header);
        ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(header->x + header->w / 2),
                         std::to_string(header->y + header->h / 2)}));
        ASSERT_TRUE(ClickNamed(kEditorsWindow, "btn_theme"));
        ASSERT_TRUE(ClickNamed("menu:awb_themes", "ob_" + chosen)) << a.Log();
        const Point on_a = Background(a);
        ASSERT_TRUE(WaitFor([&] { return PixelOn(a, on_a) != b_before; })) << a.Log();
        *stored = [this, chosen] { return TodoTheme(b_) == chosen; };
        *shown = [this, on_a, on_b] { return PixelOn(b_, on_b) == PixelOn(a_, on_a); };
        return;
      }
    }
  }
  static constexpr char kTodoTab[] = "待办wi";
  // B's caret rests in it, below the rows A changes.
  static constexpr char kHeldRow[] = "设定重复";
  static constexpr char kShortRow[] = "编辑：";
};

TEST_P(UiSweepTwoEditorsTodoRowsTest, WhatAnotherHomeDidShowsAroundTheRowHoldingTheCaret) {
  const TodoRowsCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(SignInBoth());
  ASSERT_NO_FATAL_FAILURE(CaretInRow(b_, kHeldRow));
  std::function<bool()> stored;
  std::function<bool()> shown;
  ASSERT_NO_FATAL_FAILURE(ADoesIt(c.a_does, &stored, &shown));
  Shot(a_, std::string("two_editors_todo_rows_") + c.name + "_a_did");
  ASSERT_TRUE(WaitFor(stored)) << b_.Log();
  const auto downloaded = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitFor(shown));
  EXPECT_LT(std::chrono::steady_clock::now() - downloaded, kShownWithin);
  EXPECT_TRUE(RowFocused(b_));
  Shot(b_, std::string("two_editors_todo_rows_") + c.name + "_b_took_it");
  ASSERT_TRUE(Type(b_, "ZZ"));
  Use(b_);
  EXPECT_TRUE(WaitFor([&] { return ShowsTyped(kEditorsWindow, "右键单击ZZ"); }));
  EXPECT_TRUE(shown());
  Shot(b_, std::string("two_editors_todo_rows_") + c.name + "_b_typed_on");
  // B's row is saved as left, and A keeps what it did.
  ASSERT_TRUE(ClickText(kEditorsWindow, kOtherTab));
  EXPECT_TRUE(WaitFor([&] { return StoredRow(a_, "右键单击ZZ"); })) << a_.Log();
  EXPECT_TRUE(stored());
}

// A home in note windows killed while its typing is only in the edit
// journal; the other home, in the main window, then types into the note and
// saves before the first home starts again, whose window opens on another
// note. The start saves the journal as an edit of the version it was typed
// on, before the note is shown: the later save, so its text is the note on
// both, and the text it replaced is in both histories, as where both typed.
class UiSweepTwoEditorsKilledTest : public TwoEditorsFixture {
 protected:
  void SetUp() override {
    homes_.name = "Killed";
    homes_.a_shows = Shows::kNoteWindow;
    homes_.b_shows = Shows::kMainWindow;
    TwoEditorsFixture::SetUp();
  }
  bool Journalled(const Program& p, const std::string& text) {
    return !DatabaseRows(p, user_id_,
                         "SELECT type FROM misc_string WHERE type LIKE 'note_edit_journal:%' AND "
                         "value LIKE '%" +
                             text + "%'")
                .empty();
  }
};

TEST_F(UiSweepTwoEditorsKilledTest, TheJournalIsSavedAtTheStartOverTheOtherHomesLaterSave) {
  ASSERT_NO_FATAL_FAILURE(Begin(" Koala."));
  ASSERT_NO_FATAL_FAILURE(LeaveEditor(b_));
  ASSERT_NO_FATAL_FAILURE(CaretInFirstNote(a_));
  ASSERT_TRUE(Type(a_, " Dingo."));
  ASSERT_TRUE(WaitFor([&] { return Journalled(a_, "Koala. Dingo."); })) << a_.Log();
  ASSERT_EQ(kill(a_.pid, SIGKILL), 0);
  WaitForExit(a_.pid);
  std::erase(started_, a_.pid);
  // Killed before its pause save: the typing is in the journal only.
  ASSERT_FALSE(ServiceHolds("Koala. Dingo.")) << "sent before the kill: no crash to replay";
  ASSERT_NO_FATAL_FAILURE(CaretInFirstNote(b_));
  ASSERT_TRUE(Type(b_, " Wombat."));
  ASSERT_NO_FATAL_FAILURE(LeaveEditor(b_));
  ASSERT_TRUE(WaitFor([&] { return ServiceHolds("Koala. Wombat."); })) << b_.Log();
  ProbeFor(a_);
  ASSERT_NO_FATAL_FAILURE(Start(&a_));
  program_env_.clear();
  // Sent before anything shows the note on A.
  ASSERT_TRUE(WaitFor([&] { return ServiceHolds("Koala. Dingo."); })) << a_.Log();
  Use(a_);
  WaitForWindow(kEditorsWindow);
  Shot(a_, "two_editors_killed_a_started");
  EXPECT_FALSE(ServiceHolds("Koala. Wombat.")) << "the other home's save went back up";
  for (const Program* p : {&a_, &b_}) {
    SCOPED_TRACE(p == &a_ ? "A" : "B");
    EXPECT_TRUE(WaitFor([&] { return StoredHolds(*p, "Koala. Dingo."); })) << Stored(*p);
    EXPECT_TRUE(WaitFor([&] { return Shown(*p).find("Koala. Dingo.") != std::string::npos; }))
        << Shown(*p);
    // The text the journal's save replaced, once in each history.
    EXPECT_TRUE(WaitFor([&] { return !HistoryHolding(*p, "Koala. Wombat.").empty(); })) << p->Log();
    EXPECT_EQ(HistoryHolding(*p, "Koala. Wombat.").size(), 1u)
        << testing::PrintToString(HistoryHolding(*p, "Koala. Wombat."));
    // The journal's save is an edit of A's, one entry however often shown.
    EXPECT_EQ(HistoryHolding(*p, "Koala. Dingo.").size(), p == &a_ ? 1u : 0u)
        << testing::PrintToString(HistoryHolding(*p, "Koala. Dingo."));
  }
  Shot(a_, "two_editors_killed_a_end");
  Shot(b_, "two_editors_killed_b_end");
}

// Five edits of a note on a home in note windows, each a few minutes after
// the last by the stand-in's clock and each saved at a pause and again when
// left; the home in the main window shows each as it comes, its caret
// resting in the note, or the note only shown, or another note shown. Its
// history keeps each edit that a later one replaced, once (not each pause
// save), as the typing home's does.
enum class BHolds { kCaretInTheNote, kTheNoteShown, kAnotherNoteShown };

struct HistoryCase {
  const char* name;
  BHolds b_holds;
};

void PrintTo(const HistoryCase& c, std::ostream* out) { *out << c.name; }

class UiSweepTwoEditorsHistoryTest
    : public TwoEditorsTable<HistoryCase, Shows::kNoteWindow, Shows::kMainWindow> {
 protected:
  // The stand-in's clock moved on by |seconds| from where it stood.
  void ServiceClockOn(int seconds) {
    clock_offset_ += seconds;
    ASSERT_FALSE(
        Control("/_standin/clock", "{\"offset\":" + std::to_string(clock_offset_) + "}").empty());
  }
  // The entries of |p|'s history holding |text| and not |next| (the text of
  // the edit after it, which holds |text| too).
  size_t HistoryOf(const Program& p, const std::string& text, const std::string& next) {
    const std::vector<std::string> holding = HistoryHolding(p, text);
    return std::count_if(holding.begin(), holding.end(), [&](const std::string& entry) {
      return next.empty() || entry.find(next) == std::string::npos;
    });
  }
  // The texts B's history window (历史版本 of the note's row) shows, each
  // row's in turn, the window closed again.
  std::vector<std::string> HistoryShownOnB() {
    Use(b_);
    constexpr char kHistory[] = "zettrapad_backup_window_id";
    // The normal notes' list, where the note's row is.
    if (!ClickNamed(kEditorsMain, "ob_note_type_normal") ||
        !ClickNth(kEditorsMain, "TreeNode", 0, 1) ||
        WaitForWindow(kEditorsMain, "label_content_select").items.empty() ||
        !RightClickFirstNote() || !ClickNamed("menu:me_history", "me_history"))
      return {};
    const ui_sweep::Shown window = WaitForWindow(kHistory, "tv_backup");
    std::vector<ui_sweep::Item> rows;
    for (const ui_sweep::Item& item : window.items) {
      if (item.kind == "TreeNode" && item.w > 0 && item.h > 0) rows.push_back(item);
    }
    std::vector<std::string> texts;
    for (const ui_sweep::Item& row : rows) {
      if (!HoverClick(row.x + row.w / 2, row.y + row.h / 2)) return {};
      std::string text;
      // The page shows the row's text; the first row's is shown at the open.
      WaitFor([&] {
        const std::vector<ui_sweep::Shown> shown = Look();
        const ui_sweep::Shown* w = Find(shown, kHistory);
        const Item* content = w ? w->Named("re_content") : nullptr;
        text = content ? content->typed : std::string();
        return !text.empty() && (texts.empty() || text != texts.back());
      });
      texts.push_back(text);
    }
    Shot(b_, std::string("two_editors_history_") + GetParam().name + "_b_history");
    ClickNamed(kHistory, "btn_close");
    return texts;
  }
  int clock_offset_ = 0;
};

TEST_P(UiSweepTwoEditorsHistoryTest, EachOfTheOtherHomesEditsIsInTheHistoryOnce) {
  ASSERT_NO_FATAL_FAILURE(Begin(" Koala."));
  switch (GetParam().b_holds) {
    case BHolds::kCaretInTheNote:
      break;
    case BHolds::kTheNoteShown:
      ASSERT_NO_FATAL_FAILURE(LeaveEditor(b_));
      break;
    case BHolds::kAnotherNoteShown:
      // The to-do notes' module, its first note shown.
      Use(b_);
      ASSERT_TRUE(ClickNamed(kEditorsMain, "ob_note_type_todo"));
      ASSERT_TRUE(WaitFor([&] {
        const std::vector<ui_sweep::Shown> shown = Look();
        const ui_sweep::Shown* main = Find(shown, kEditorsMain);
        if (!main) return false;
        for (const Item& item : main->items) {
          if (item.typed.find("Koala.") != std::string::npos) return false;
        }
        return true;
      }));
      break;
  }
  // Each edit: a piece sent at its pause, another sent when A leaves.
  std::vector<std::string> edits;
  std::string text = "Koala.";
  for (const char* animal : {"Emu", "Ibis", "Kiwi", "Numbat", "Quokka"}) {
    ASSERT_NO_FATAL_FAILURE(ServiceClockOn(3 * 60));
    ASSERT_NO_FATAL_FAILURE(CaretInFirstNote(a_));
    const std::string paused = text + " " + animal;
    ASSERT_TRUE(Type(a_, std::string(" ") + animal));
    ASSERT_TRUE(WaitFor([&] { return ServiceHolds(paused); })) << a_.Log();
    ASSERT_TRUE(WaitFor([&] { return StoredHolds(b_, paused); })) << b_.Log();
    text = paused + ".";
    ASSERT_TRUE(Type(a_, "."));
    ASSERT_NO_FATAL_FAILURE(LeaveEditor(a_));
    ASSERT_TRUE(WaitFor([&] { return StoredHolds(b_, text); })) << b_.Log();
    edits.push_back(text);
  }
  if (GetParam().b_holds != BHolds::kAnotherNoteShown) {
    EXPECT_NE(Shown(b_).find(text), std::string::npos) << Shown(b_);
  }
  Shot(b_, std::string("two_editors_history_") + GetParam().name + "_b_end");
  // Each edit a later one replaced, once on both; no pause save of one. The
  // last is kept by the download that brought the last edit's first save.
  EXPECT_TRUE(WaitFor([&] { return HistoryOf(b_, edits[3], edits[4]) > 0; })) << b_.Log();
  for (size_t k = 0; k + 1 < edits.size(); ++k) {
    SCOPED_TRACE(edits[k]);
    const std::string next = edits[k + 1];
    for (const Program* p : {&a_, &b_}) {
      EXPECT_EQ(HistoryOf(*p, edits[k], next), 1u)
          << (p == &a_ ? "A: " : "B: ") << testing::PrintToString(HistoryHolding(*p, edits[k]));
    }
    const std::string paused = edits[k].substr(0, edits[k].size() - 1);
    EXPECT_EQ(HistoryOf(b_, paused, edits[k]), 0u) << "a pause save of an edit has an entry";
  }
  // B's history window shows them, one row each.
  const std::vector<std::string> shown = HistoryShownOnB();
  for (size_t k = 0; k + 1 < edits.size(); ++k) {
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [&](const std::string& text) {
                              return text.find(edits[k]) != std::string::npos &&
                                     text.find(edits[k + 1]) == std::string::npos;
                            }),
              1)
        << edits[k] << " in " << testing::PrintToString(shown);
  }
}

constexpr Shows kOnMain = Shows::kMainWindow;
constexpr Shows kOnWindow = Shows::kNoteWindow;

INSTANTIATE_TEST_SUITE_P(
    Cases, UiSweepTwoEditorsTest,
    ::testing::Values(
        EditorsCase{"IdleCaretOnB", false, kOnMain, kOnMain, false, {" Quokka.", " Numbat."}, ""},
        EditorsCase{
            "CaretLeftOnBoth", false, kOnMain, kOnMain, true, {" Emu.", " Ibis.", " Kiwi."}, ""},
        EditorsCase{"BothTyped", false, kOnMain, kOnMain, true, {" Dingo."}, " Wombat."},
        EditorsCase{"TeamNoteIdleCaretOnB", true, kOnMain, kOnMain, false, {" Quokka."}, ""},
        // One home in each mode, both ways round.
        EditorsCase{"IdleCaretInANoteWindowOnB",
                    false,
                    kOnMain,
                    kOnWindow,
                    false,
                    {" Quokka.", " Numbat."},
                    ""},
        EditorsCase{"IdleCaretInTheMainWindowOnB",
                    false,
                    kOnWindow,
                    kOnMain,
                    false,
                    {" Koel.", " Emu."},
                    ""},
        EditorsCase{"CaretLeftOnBothANoteWindowTyping",
                    false,
                    kOnWindow,
                    kOnMain,
                    true,
                    {" Emu.", " Ibis."},
                    ""},
        EditorsCase{"CaretLeftOnBothTheMainWindowTyping",
                    false,
                    kOnMain,
                    kOnWindow,
                    true,
                    {" Emu.", " Ibis."},
                    ""},
        EditorsCase{
            "BothTypedTheNoteWindowLast", false, kOnMain, kOnWindow, true, {" Dingo."}, " Wombat."},
        EditorsCase{"BothTypedTheMainWindowLast",
                    false,
                    kOnWindow,
                    kOnMain,
                    true,
                    {" Dingo."},
                    " Wombat."}),
    [](const ::testing::TestParamInfo<EditorsCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Cases, UiSweepTwoEditorsTodoRowsTest,
    ::testing::Values(TodoRowsCase{"ARowChanged", ADoes::kChangesARow},
                      TodoRowsCase{"ARowAdded", ADoes::kAddsARow},
                      TodoRowsCase{"ARowDeleted", ADoes::kDeletesARow},
                      TodoRowsCase{"ARowFinished", ADoes::kFinishesARow},
                      TodoRowsCase{"TheColourChanged", ADoes::kChangesTheColour}),
    [](const ::testing::TestParamInfo<TodoRowsCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Cases, UiSweepTwoEditorsHistoryTest,
    ::testing::Values(HistoryCase{"CaretRestingOnB", BHolds::kCaretInTheNote},
                      HistoryCase{"NoteShownOnB", BHolds::kTheNoteShown},
                      HistoryCase{"AnotherNoteShownOnB", BHolds::kAnotherNoteShown}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Cases, UiSweepTwoEditorsLookTest,
                         ::testing::Values(LookCase{"BInTheMainWindow", kOnMain, false},
                                           LookCase{"BInANoteWindow", kOnWindow, false},
                                           LookCase{"BInANoteWindowUnderOpenbox", kOnWindow, true}),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace zettrapad
