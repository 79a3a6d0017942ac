// A note window whose text holds the caret while another computer's edit of
// the note comes down, through the X server: two homes of one account at the
// stand-in, both showing note windows, B typing and leaving its note. With
// nothing typed on A its window shows B's text within seconds, the caret and
// the focus where they were, and leaving it sends nothing back. With keys
// typed on A just as B's save comes down, A's text stays, its save goes last
// and wins, and B's text is in the note's history once on each home.
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kNoteWindow[] = "zettrapad_note_window_id_*";
constexpr char kText[] = "re_content_for_normal_note";
// The side tabs of the first run's normal note and of another note.
constexpr char kNormalTab[] = "普通便";
constexpr char kOtherTab[] = "收集";
constexpr auto kShownWithin = std::chrono::seconds(5);

class NoteDownloadDesktopTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log() + b_.Log(); }

  // Both homes signed in, then started again showing note windows, each
  // with its probe.
  void StartBothWithNoteWindows() {
    ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
    ASSERT_NO_FATAL_FAILURE(SignInAs(&b_));
    probes_[0] = probe_;
    probes_[1] = root_ + "/probe_b";
    std::filesystem::create_directories(probes_[1]);
    for (Program* p : {&a_, &b_}) {
      program_env_ = {"ZP_UI_PROBE=" + probes_[p == &a_ ? 0 : 1]};
      ASSERT_NO_FATAL_FAILURE(RestartInMode(p, "classic"));
      Use(*p);
      ASSERT_NO_FATAL_FAILURE(ShowNoteWindowTab(kNormalTab, kText));
    }
    program_env_.clear();
  }
  // The display and the probe of |p| are the test's from now on.
  void Use(const Program& p) {
    setenv("DISPLAY", p.display.c_str(), 1);
    probe_ = probes_[&p == &a_ ? 0 : 1];
  }
  // The note window's text on |p| and whether it holds the focus.
  std::string TextOn(const Program& p, bool* focused = nullptr) {
    Use(p);
    const std::vector<ui_sweep::Shown> shown = Look();
    const ui_sweep::Shown* w = Find(shown, kNoteWindow);
    if (focused) *focused = w && w->focus == kText;
    const ui_sweep::Item* text = w ? w->Named(kText) : nullptr;
    return text ? text->typed : std::string();
  }
  // The caret put into the note's text on |p| by a click on its first line.
  void CaretIn(const Program& p) {
    Use(p);
    const ui_sweep::Shown w = WaitForWindow(kNoteWindow, kText);
    const ui_sweep::Item* text = w.Named(kText);
    ASSERT_TRUE(text);
    ASSERT_TRUE(HoverClick(text->x + text->w / 2, text->y + 12));
    ASSERT_TRUE(WaitFor([&] {
      bool focused = false;
      TextOn(p, &focused);
      return focused;
    }));
  }
  // |typed| added at the end of the note's text on B, which then leaves it
  // for another note: its save is on the service.
  void TypeOnB(const std::string& typed) {
    Use(b_);
    ASSERT_TRUE(ClickText(kNoteWindow, kNormalTab));
    ASSERT_NO_FATAL_FAILURE(CaretIn(b_));
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", typed}));
    ASSERT_TRUE(WaitFor([&] { return TextOn(b_).find(typed) != std::string::npos; }));
    ASSERT_TRUE(ClickText(kNoteWindow, kOtherTab));
    ASSERT_TRUE(WaitFor([&] { return ServiceHas(typed); })) << b_.Log();
  }
  bool ServiceHas(const std::string& text) {
    return !ServiceRows(
                "SELECT header FROM notes WHERE team_id='' AND delete_at=0 AND "
                "instr(header, '" +
                text + "') > 0")
                .empty();
  }
  std::vector<std::string> Rows(const Program& p, const std::string& sql) {
    return AccountRows(p, sql);
  }
  std::string Body(const Program& p) {
    const std::vector<std::string> rows =
        Rows(p, "SELECT body FROM user_normal_notes WHERE delete_at=0 AND title LIKE '普通便%'");
    return rows.size() == 1 ? rows[0] : std::string();
  }
  // The normal notes of |p|, for a failure's message.
  std::string Notes(const Program& p) {
    std::string out;
    for (const std::string& row :
         Rows(p,
              "SELECT title || ' ' || remote_note_id || ' ' || instr(body, 'Quokka') || ' ' || "
              "local_at FROM user_normal_notes")) {
      out += row + "; ";
    }
    for (const std::string& row :
         Rows(p, "SELECT operation || ' ' || operation_state FROM operations_v1")) {
      out += row + "; ";
    }
    return out;
  }
  // How many of the normal note's backups on |p| hold |text| (all: empty).
  int InHistory(const Program& p, const std::string& text) {
    int held = 0;
    for (const std::string& backup :
         Rows(p,
              "SELECT b.object_details FROM backups_v1 b JOIN user_normal_notes n ON "
              "b.belong_note_id = n.local_note_id WHERE n.title LIKE '普通便%'")) {
      held += backup.find(text) != std::string::npos;
    }
    return held;
  }

  std::string probes_[2];
};

TEST_F(NoteDownloadDesktopTest, AnEditElsewhereReachesTheNoteWindowHoldingTheCaret) {
  ASSERT_NO_FATAL_FAILURE(StartBothWithNoteWindows());
  ASSERT_FALSE(Body(a_).empty()) << Rows(a_, "SELECT title FROM user_normal_notes").size();

  // Nothing typed on A: B's text is shown with the caret and focus kept, and
  // leaving sends nothing.
  ASSERT_NO_FATAL_FAILURE(CaretIn(a_));
  const std::string local_at =
      Rows(a_, "SELECT local_at FROM user_normal_notes WHERE title LIKE '普通便%'").front();
  const int history = InHistory(a_, "");
  ASSERT_NO_FATAL_FAILURE(TypeOnB(" Quokka."));
  auto stored = std::chrono::steady_clock::now();
  bool focused = false;
  ASSERT_TRUE(WaitFor([&] { return TextOn(a_, &focused).find(" Quokka.") != std::string::npos; }))
      << Notes(a_) << "\n"
      << Notes(b_) << "\n"
      << a_.Log();
  EXPECT_LT(std::chrono::steady_clock::now() - stored, kShownWithin);
  EXPECT_TRUE(focused);
  Shot(a_, "note_download_taken_in");
  Use(a_);
  ASSERT_TRUE(ClickText(kNoteWindow, kOtherTab));
  ASSERT_TRUE(WaitFor([&] {
    bool still = true;
    TextOn(a_, &still);
    return !still;
  }));

  // The caret kept through a download: keys typed after it land where it
  // was, not at the start or the end of the new text.
  Use(a_);
  ASSERT_TRUE(ClickText(kNoteWindow, kNormalTab));
  ASSERT_NO_FATAL_FAILURE(CaretIn(a_));
  ASSERT_NO_FATAL_FAILURE(TypeOnB(" Numbat."));
  stored = std::chrono::steady_clock::now();
  std::string shown;
  ASSERT_TRUE(WaitFor([&] {
    shown = TextOn(a_, &focused);
    return shown.find(" Numbat.") != std::string::npos;
  })) << a_.Log();
  EXPECT_LT(std::chrono::steady_clock::now() - stored, kShownWithin);
  EXPECT_TRUE(focused);
  // B's two saves came down as one run: A's history holds the text they
  // replaced, not B's first save too.
  EXPECT_EQ(InHistory(a_, ""), history + 1);
  EXPECT_EQ(InHistory(a_, " Quokka."), 0);
  // Left without a key, A sent nothing: its row still has the time of its
  // last own save, and the service B's text.
  EXPECT_EQ(Rows(a_, "SELECT local_at FROM user_normal_notes WHERE title LIKE '普通便%'").front(),
            local_at);
  EXPECT_TRUE(ServiceHas(" Quokka. Numbat."));

  // Keys typed on A just as B's next save comes down (A held still while
  // B saves and the keys are typed, so they come first): A's text stays,
  // goes last and wins, and B's replaced text is in the history once on
  // each home.
  ASSERT_EQ(kill(a_.pid, SIGSTOP), 0);
  ASSERT_NO_FATAL_FAILURE(TypeOnB(" Wombat."));
  Use(a_);
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "ZZZ"}));
  ASSERT_EQ(kill(a_.pid, SIGCONT), 0);
  // Come down: in the row while the editor holds the keys, or kept by the
  // save of the keys that replaced it there.
  ASSERT_TRUE(WaitFor([&] {
    return Body(a_).find(" Wombat.") != std::string::npos || InHistory(a_, " Wombat.") > 0;
  })) << a_.Log();
  shown = TextOn(a_, &focused);
  const size_t typed_at = shown.find("ZZZ");
  ASSERT_NE(typed_at, std::string::npos) << shown;
  EXPECT_GT(typed_at, 0u) << shown;
  EXPECT_LT(typed_at, shown.find(" Numbat.")) << shown;
  EXPECT_EQ(shown.find(" Wombat."), std::string::npos) << shown;
  EXPECT_TRUE(focused);
  Shot(a_, "note_download_typed_here_stays");
  ASSERT_TRUE(ClickText(kNoteWindow, kOtherTab));
  ASSERT_TRUE(WaitFor([&] { return ServiceHas("ZZZ"); })) << a_.Log();
  EXPECT_FALSE(ServiceHas(" Wombat."));
  ASSERT_TRUE(WaitFor([&] { return Body(b_).find("ZZZ") != std::string::npos; })) << b_.Log();
  EXPECT_EQ(Body(a_).find(" Wombat."), std::string::npos);
  for (const Program* p : {&a_, &b_}) {
    EXPECT_TRUE(WaitFor([&] { return InHistory(*p, " Wombat.") == 1; }))
        << InHistory(*p, " Wombat.") << (p == &a_ ? " on A" : " on B");
  }
}

}  // namespace
}  // namespace zettrapad
