// The confirmation dialogs on the headless desktop with the program's skin
// and a manual monotonic clock: every way of answering or closing runs the
// closures it should, in order; Enter counts whole seconds of that clock; the
// unowned dialogs are found again and refilled.
#include "src/gui/base/reconfirm/reconfirm_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "src/gui/base/reconfirm/reconfirm_openers.h"
#include "src/gui/base/reconfirm/session_reconfirm_forms.h"
#include "src/gui/base/window_names.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// A dialog whose layout the skin lacks: its window is never made.
template <class Dialog>
class Unmade : public Dialog {
 public:
  using Dialog::Dialog;
  std::u16string GetSkinFile() override { return u"vqx_no_such_layout.xml"; }
};

// How the user leaves a dialog: its confirm (or first answer) button, Enter,
// its cancel button, Escape, the system close, its second answer button.
enum class Way { kConfirm, kEnter, kCancel, kEscape, kSystemClose, kSecond };

class ReconfirmFormsTest : public GuiTest {
 protected:
  nbase::StdClosure Note(const std::string& what) {
    return [this, what] { events_.push_back(what); };
  }
  NeverShowConfirmed NoteNeverShow() {
    return [this](bool never_show, const std::u16string& value) {
      events_.push_back(std::string("confirmed ") + (never_show ? "never " : "ask ") + Text(value));
    };
  }
  template <class Selection>
  std::function<void(const Selection&)> NoteSelected() {
    return [this](const Selection& s) { events_.push_back("selected " + std::to_string(s)); };
  }
  template <class Dialog>
  Dialog* Make(Dialog* dialog) {
    if (!dialog->Create(100, nullptr, u"", kFormStyle, 0x80, true)) return nullptr;
    dialog->ShowWindow(true, true);
    return dialog;
  }
  static void Key(ui::Window* window, int key) { window->SendMessage(WM_KEYDOWN, key, 0); }
  static std::string Label(ui::Window* window, const std::u16string& name) {
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(window->FindControl(name));
    return label ? Text(label->GetText()) : "<none>";
  }
  static bool Visible(ui::Window* window, const std::u16string& name) {
    ui::Control* control = window->FindControl(name);
    return control && control->IsVisible();
  }
  void Leave(ui::Window* window, Way way, const std::u16string& confirm,
             const std::u16string& second) {
    switch (way) {
      case Way::kConfirm:
        return Click(window, confirm);
      case Way::kEnter:
        return Key(window, VK_RETURN);
      case Way::kCancel:
        return Click(window, u"btn_cancel");
      case Way::kEscape:
        return Key(window, VK_ESCAPE);
      case Way::kSystemClose:
        window->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
      case Way::kSecond:
        return Click(window, second);
    }
  }
  static bool Open(const std::u16string& prefix) { return !WindowsWithId(prefix).empty(); }
};

TEST_F(ReconfirmFormsTest, EveryWayOfLeavingRunsItsClosuresInOrder) {
  struct Family {
    const char* name;
    std::function<ui::Window*()> make;
    const char16_t* confirm;
    const char16_t* second;
    Events shown;  // what has run once the window exists, before the loop turns
  };
  const Family families[] = {
      {"reconfirm",
       [&] {
         return Make(new ReconfirmForm(u"问题", u"需要", u"不需要", Note("shown"), Note("closed"),
                                       Note("confirmed"), Note("cancelled")));
       },
       u"btn_confirm",
       nullptr,
       {}},
      {"common",
       [&] {
         auto* d = Make(new CommonReconfirmForm);
         d->ShowReconfirm(u"问题", u"确定", true, Note("shown"), Note("closed"), Note("confirmed"));
         return d;
       },
       u"btn_confirm",
       nullptr,
       {}},
      {"common ex",
       [&] {
         return Make(
             new CommonReconfirmExForm(u"问题", Note("shown"), Note("closed"), NoteNeverShow()));
       },
       u"btn_confirm",
       nullptr,
       {"shown"}},
      {"hide note",
       [&] {
         return Make(new HideNoteReconfirmForm(Note("shown"), Note("closed"), NoteNeverShow()));
       },
       u"btn_confirm",
       nullptr,
       {"shown"}},
      {"remove note",
       [&] {
         return Make(new RemoveNoteReconfirmForm(Note("shown"), Note("closed"), Note("confirmed")));
       },
       u"btn_confirm",
       nullptr,
       {"shown"}},
      {"remove item",
       [&] {
         return Make(new RemoveItemReconfirmForm(Note("shown"), Note("closed"), Note("confirmed")));
       },
       u"btn_confirm",
       nullptr,
       {"shown"}},
      {"todo note",
       [&] {
         auto* d = Make(new TodoNoteOprReconfirmForm);
         d->ShowReconfirm(u"一", u"二", Note("shown"), Note("closed"), Note("confirmed"));
         return d;
       },
       u"btn_confirm",
       nullptr,
       {}},
      {"todo item",
       [&] {
         return Make(new TodoItemDoReconfirmForm(
             false, 3, Note("shown"), Note("closed"),
             [this](bool skip) { events_.push_back(skip ? "confirmed skip" : "confirmed all"); }));
       },
       u"btn_confirm",
       nullptr,
       {}},
      {"yes or no",
       [&] {
         return Make(new YesOrNoReconfirmForm(u"问题", u"联系我们", u"离线使用", Note("shown"),
                                              Note("closed"), Note("yes"), Note("no")));
       },
       u"btn_yes",
       u"btn_no",
       {}},
      {"delete folder",
       [&] {
         auto* d = Make(new DeleteFolderReconfirmForm);
         d->ShowReconfirm(u"建议解散", Note("shown"), Note("closed"),
                          NoteSelected<DeleteFolderReconfirmForm::eSelection>());
         return d;
       },
       u"btn_delete",
       u"btn_disband",
       {}},
      {"delete team",
       [&] {
         auto* d = Make(new DeleteTeamReconfirmForm);
         d->ShowReconfirm(Note("shown"), Note("closed"),
                          NoteSelected<DeleteTeamReconfirmForm::eSelection>());
         return d;
       },
       u"btn_delete",
       u"btn_disband",
       {}},
      {"disband folder",
       [&] {
         auto* d = Make(new DisbandFolderReconfirmForm);
         d->ShowReconfirm(u"内容会保留在它的上级文件夹中", Note("shown"), Note("closed"),
                          NoteSelected<DisbandFolderReconfirmForm::eSelection>());
         return d;
       },
       u"btn_disband",
       nullptr,
       {}},
      {"disband team",
       [&] {
         auto* d = Make(new DisbandTeamReconfirmForm);
         d->ShowReconfirm(Note("shown"), Note("closed"),
                          NoteSelected<DisbandTeamReconfirmForm::eSelection>());
         return d;
       },
       u"btn_disband",
       nullptr,
       {}},
  };
  struct Outcome {
    const char* family;
    Way way;
    Events events;  // after "shown", once the loop ran
  };
  const Outcome outcomes[] = {
      {"reconfirm", Way::kConfirm, {"confirmed", "closed"}},
      {"reconfirm", Way::kEnter, {"confirmed", "closed"}},
      {"reconfirm", Way::kCancel, {"cancelled", "closed"}},
      {"reconfirm", Way::kEscape, {"closed"}},
      {"reconfirm", Way::kSystemClose, {"closed"}},
      {"common", Way::kConfirm, {"confirmed", "closed"}},
      {"common", Way::kEnter, {"confirmed", "closed"}},
      {"common", Way::kCancel, {"closed"}},
      {"common", Way::kEscape, {"closed"}},
      {"common ex", Way::kConfirm, {"confirmed ask on", "closed"}},
      {"common ex", Way::kEnter, {"confirmed ask on", "closed"}},
      {"common ex", Way::kCancel, {"closed"}},
      {"common ex", Way::kSystemClose, {"closed"}},
      {"hide note", Way::kConfirm, {"confirmed ask on", "closed"}},
      {"hide note", Way::kEscape, {"closed"}},
      {"remove note", Way::kConfirm, {"confirmed", "closed"}},
      {"remove note", Way::kEnter, {"confirmed", "closed"}},
      {"remove note", Way::kCancel, {"closed"}},
      {"remove note", Way::kEscape, {"closed"}},
      {"remove note", Way::kSystemClose, {"closed"}},
      {"remove item", Way::kEnter, {"confirmed", "closed"}},
      {"remove item", Way::kCancel, {"closed"}},
      {"todo note", Way::kConfirm, {"confirmed", "closed"}},
      {"todo note", Way::kEnter, {}},  // Enter means nothing here
      {"todo note", Way::kCancel, {"closed"}},
      {"todo item", Way::kConfirm, {"confirmed skip", "closed"}},
      {"todo item", Way::kEnter, {"confirmed skip", "closed"}},
      {"todo item", Way::kCancel, {"closed"}},
      {"todo item", Way::kSystemClose, {"closed"}},
      {"yes or no", Way::kConfirm, {"yes", "closed"}},
      {"yes or no", Way::kEnter, {"yes", "closed"}},
      {"yes or no", Way::kSecond, {"no", "closed"}},
      {"yes or no", Way::kEscape, {"no", "closed"}},
      {"yes or no", Way::kSystemClose, {"no", "closed"}},
      {"delete folder", Way::kConfirm, {"selected 1", "closed"}},
      {"delete folder", Way::kSecond, {"selected 2", "closed"}},
      {"delete folder", Way::kEnter, {}},  // no Enter rule
      {"delete folder", Way::kCancel, {"closed"}},
      {"delete folder", Way::kEscape, {"closed"}},
      {"delete team", Way::kConfirm, {"selected 1", "closed"}},
      {"delete team", Way::kSecond, {"selected 2", "closed"}},
      {"delete team", Way::kEnter, {}},
      {"delete team", Way::kEscape, {"closed"}},
      {"disband folder", Way::kConfirm, {"selected 1", "closed"}},
      {"disband folder", Way::kEnter, {}},
      {"disband folder", Way::kCancel, {"closed"}},
      {"disband team", Way::kConfirm, {"selected 1", "closed"}},
      {"disband team", Way::kEnter, {}},
      {"disband team", Way::kSystemClose, {"closed"}},
  };
  for (const Outcome& o : outcomes) {
    const Family* family = nullptr;
    for (const Family& f : families) {
      if (std::string(f.name) == o.family) family = &f;
    }
    ASSERT_NE(family, nullptr) << o.family;
    const std::string name =
        std::string(o.family) + " way " + std::to_string(static_cast<int>(o.way));
    // The wall clock has nothing to say about Enter.
    wall_seconds_ -= 3600;
    events_.clear();
    ui::Window* dialog = family->make();
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_EQ(events_, family->shown) << name;
    EXPECT_TRUE(dialog->IsTopMost()) << name;
    RunUi();
    const std::u16string id = dynamic_cast<nim_comp::WindowEx*>(dialog)->GetWindowId();
    events_.clear();
    Leave(dialog, o.way, family->confirm, family->second ? family->second : u"");
    RunUi();
    EXPECT_EQ(events_, o.events) << name;
    // Closed unless the way meant nothing to it.
    if (!o.events.empty()) {
      EXPECT_FALSE(Open(id)) << name;
    } else {
      dialog->DestroyWindow();
      RunUi();
    }
  }
}

TEST_F(ReconfirmFormsTest, EnterCountsWholeSecondsOfTheMonotonicClock) {
  struct Case {
    int64_t first_ms;  // since the clock's zero
    int64_t second_ms;
    int confirmations;
  } cases[] = {{10'900, 12'000, 2}, {10'100, 11'900, 1}, {10'000, 10'000, 1}, {10'999, 11'000, 1}};
  for (const Case& c : cases) {
    EnterSecondsGuard guard;
    int passed = guard.TryConfirm(c.first_ms * 1000);
    passed += guard.TryConfirm(c.second_ms * 1000);
    EXPECT_EQ(passed, c.confirmations) << c.first_ms << " " << c.second_ms;
  }

  // In a dialog: held Enter (repeats within the second) confirms once; two
  // seconds later again. The window is still open, its close being posted.
  auto* dialog = Make(new CommonReconfirmForm);
  ASSERT_NE(dialog, nullptr);
  dialog->ShowReconfirm(u"问题", u"确定", true, nullptr, nullptr, Note("confirmed"));
  Key(dialog, VK_RETURN);
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(300));
  Key(dialog, VK_RETURN);
  wall_seconds_ -= 3600;
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(2000));
  Key(dialog, VK_RETURN);
  RunUi();
  EXPECT_EQ(events_, Events({"confirmed", "confirmed"}));
}

TEST_F(ReconfirmFormsTest, TheUnownedQuestionIsFoundAndRefilled) {
  OpenCommonReconfirm(u"第一个", u"需要", [this] { events_.push_back("first"); });
  OpenCommonReconfirm(u"第二个", u"好的", [this] { events_.push_back("second"); });
  auto open = WindowsWithId(kCommonReconfirmWindowId);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(Label(open.front(), u"label_tips"), "第二个");
  EXPECT_EQ(Label(open.front(), u"btn_confirm"), "好的");
  // A refill drops the old closures and posts on_shown again.
  auto* form = dynamic_cast<CommonReconfirmForm*>(open.front());
  ASSERT_NE(form, nullptr);
  form->ShowReconfirm(u"第三个", u"确定", false, Note("shown"), Note("closed"), Note("third"));
  RunUi();
  EXPECT_EQ(events_, Events({"shown"}));
  EXPECT_FALSE(Visible(form, u"btn_cancel"));
  form->ShowReconfirm(u"第三个", u"确定", false, Note("shown again"), Note("closed"),
                      Note("third"));
  Key(form, VK_ESCAPE);
  RunUi();
  EXPECT_EQ(events_, Events({"shown", "shown again", "closed"}));
}

TEST_F(ReconfirmFormsTest, TheNeverShowBoxReachesTheAnswer) {
  for (bool ticked : {false, true}) {
    events_.clear();
    auto* dialog = Make(new HideNoteReconfirmForm(nullptr, nullptr, NoteNeverShow()));
    ASSERT_NE(dialog, nullptr);
    auto* box = dynamic_cast<ui::CheckBox*>(dialog->FindControl(u"cb_never_show"));
    ASSERT_NE(box, nullptr);
    box->Selected(ticked, false);
    Click(dialog, u"btn_confirm");
    RunUi();
    EXPECT_EQ(events_, Events({ticked ? "confirmed never on" : "confirmed ask on"}));
  }
}

TEST_F(ReconfirmFormsTest, TheOutsideCloseNoticeIsOneWindow) {
  int stored = 0;
  auto done = [&](bool never_show, const std::u16string&) { stored += never_show; };
  OpenNoteFormKilledReconfirm(done);
  OpenNoteFormKilledReconfirm(done);
  auto open = WindowsWithId(u"zettrapad_note_form_killed_reconfirm_window_id");
  ASSERT_EQ(open.size(), 1u);
  ui::Window* notice = open.front();
  ASSERT_NE(notice->FindControl(u"btn_go"), nullptr);
  // Closing it otherwise stores nothing.
  Key(notice, VK_ESCAPE);
  RunUi();
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(WindowsWithId(u"zettrapad_note_form_killed_reconfirm_window_id").empty());
}

TEST_F(ReconfirmFormsTest, TheItemQuestionShowsItsCountAndWording) {
  for (bool abandon : {false, true}) {
    auto* dialog = Make(new TodoItemDoReconfirmForm(abandon, 3, nullptr, nullptr, nullptr));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Label(dialog, u"label_count"), "3");
    EXPECT_EQ(Label(dialog, u"label_count2"), "3");
    for (const char16_t* option : {u"ob_do_all", u"ob_skip"}) {
      auto* box = dynamic_cast<ui::Box*>(dialog->FindControl(option));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(dialog->FindSubControlByName(box, u"label_done")->IsVisible(), !abandon);
      EXPECT_EQ(dialog->FindSubControlByName(box, u"label_abandon")->IsVisible(), abandon);
    }
    dialog->DestroyWindow();
  }
  // "ob_do_all" chosen: the answer is not to skip.
  auto* dialog = Make(new TodoItemDoReconfirmForm(
      false, 2, nullptr, nullptr, [this](bool skip) { events_.push_back(skip ? "skip" : "all"); }));
  ASSERT_NE(dialog, nullptr);
  auto* all = dynamic_cast<ui::OptionTemplate<ui::Box>*>(dialog->FindControl(u"ob_do_all"));
  ASSERT_NE(all, nullptr);
  all->Selected(true, true);
  Click(dialog, u"btn_confirm");
  RunUi();
  EXPECT_EQ(events_, Events({"all"}));
}

TEST_F(ReconfirmFormsTest, TheSessionNoticesRunTheirClosures) {
  // Missing program files: every close reports whether the download was asked for.
  struct Case {
    Way way;
    const char16_t* button;
    Events events;
  } cases[] = {
      {Way::kConfirm, u"btn_confirm", {"closed 1"}},
      {Way::kEnter, nullptr, {"closed 1"}},
      {Way::kConfirm, u"btn_contact_us", {"contact", "closed 0"}},
      {Way::kCancel, nullptr, {"closed 0"}},
      {Way::kEscape, nullptr, {"closed 0"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    OpenAppStartFailedReconfirm(
        u"文件损坏", u"下载最新版",
        [this](bool download) { events_.push_back(download ? "closed 1" : "closed 0"); },
        Note("contact"));
    auto open = WindowsWithId(u"zettrapad_app_start_failed_reconfirm_window_id");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(Label(open.front(), u"btn_confirm"), "下载最新版");
    Leave(open.front(), c.way, c.button ? c.button : u"", u"");
    RunUi();
    EXPECT_EQ(events_, c.events);
  }

  // The abort notice: its texts, and every close runs its closure.
  auto* abort = Make(new AbortReconfirmForm);
  ASSERT_NE(abort, nullptr);
  abort->SetAbortInfo(u"用户数据备份失败，请联系我们为您进行处理", u"磁盘已满，无法写入数据",
                      Note("quit"));
  EXPECT_EQ(Label(abort, u"label_details"), "磁盘已满，无法写入数据");
  events_.clear();
  Key(abort, VK_ESCAPE);
  RunUi();
  EXPECT_EQ(events_, Events({"quit"}));

  // The forced sign-out's reason shows as given, markup and all; every way
  // of closing it goes back to signing in, once.
  for (Way way : {Way::kConfirm, Way::kCancel, Way::kEscape, Way::kSystemClose}) {
    events_.clear();
    auto* relogin = Make(new ReloginReconfirmForm);
    ASSERT_NE(relogin, nullptr);
    relogin->SetReason(u"<b>会话已过期</b>");
    relogin->SetOnClosed(Note("sign in again"));
    EXPECT_EQ(Label(relogin, u"label_relogin_reason"), "<b>会话已过期</b>");
    Leave(relogin, way, u"btn_confirm", u"");
    RunUi();
    EXPECT_EQ(events_, Events({"sign in again"}));
  }
}

TEST_F(ReconfirmFormsTest, ADialogWhoseWindowCannotBeMadeRunsNoClosure) {
  EXPECT_EQ(Make(new Unmade<ReconfirmForm>(u"问题", u"需要", u"不需要", Note("shown"),
                                           Note("closed"), Note("confirmed"), Note("cancelled"))),
            nullptr);
  EXPECT_EQ(Make(new Unmade<CommonReconfirmExForm>(u"问题", Note("shown"), Note("closed"),
                                                   NoteNeverShow())),
            nullptr);
  EXPECT_EQ(Make(new Unmade<YesOrNoReconfirmForm>(u"问题", u"联系我们", u"离线使用", Note("shown"),
                                                  Note("closed"), Note("yes"), Note("no"))),
            nullptr);
  RunUi();
  EXPECT_EQ(events_, Events());
}

TEST_F(ReconfirmFormsTest, ClearingWithoutAnAccountIsRefusedAndTheQuestionStays) {
  std::vector<std::string> log;
  nbase::Log::SetObserverForTesting([&](const std::string& line) { log.push_back(line); });
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  OpenClearAndReloadReconfirm(nullptr);
  auto open = WindowsWithId(u"zettrapad_clear_and_reload_reconfirm_window_id");
  ASSERT_EQ(open.size(), 1u);
  Click(open.front(), u"btn_confirm");
  RunUi();
  nbase::Log::SetObserverForTesting({});
  EXPECT_EQ(WindowsWithId(u"zettrapad_clear_and_reload_reconfirm_window_id").size(), 1u);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) {
                            return line.find("LV_ERR 内部错误") != std::string::npos;
                          }),
            1);
  Click(open.front(), u"btn_cancel");
  RunUi();
  EXPECT_TRUE(WindowsWithId(u"zettrapad_clear_and_reload_reconfirm_window_id").empty());

  // Signed in: confirmed once (a second Enter while it closes does nothing).
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
  auto* dialog = Make(new ClearAndReloadReconfirmForm);
  ASSERT_NE(dialog, nullptr);
  dialog->SetOnConfirmed(Note("clear and reload"));
  Key(dialog, VK_RETURN);
  Key(dialog, VK_RETURN);
  RunUi();
  EXPECT_EQ(events_, Events({"clear and reload"}));
  EXPECT_TRUE(WindowsWithId(u"zettrapad_clear_and_reload_reconfirm_window_id").empty());
}

TEST_F(ReconfirmFormsTest, LongReasonsShowAsGivenAndWrapInsideTheNotice) {
  const std::u16string reason = u"<b>" + std::u16string(2000, u'长') + u"</b>";
  auto* relogin = Make(new ReloginReconfirmForm);
  ASSERT_NE(relogin, nullptr);
  relogin->SetReason(reason);
  auto* abort = Make(new AbortReconfirmForm);
  ASSERT_NE(abort, nullptr);
  abort->SetAbortInfo(u"用户数据备份失败，请联系我们为您进行处理", reason, nullptr);
  const struct {
    ui::Window* window;
    const char16_t* label;
  } shown[] = {{relogin, u"label_relogin_reason"}, {abort, u"label_details"}};
  for (const auto& s : shown) {
    s.window->PaintNow();
    auto* label = dynamic_cast<ui::Label*>(s.window->FindControl(s.label));
    ASSERT_NE(label, nullptr) << Text(s.label);
    EXPECT_EQ(label->GetText(), reason) << Text(s.label);
    EXPECT_TRUE(label->GetTextStyle() & ui::DT_WORDBREAK) << Text(s.label);
    EXPECT_FALSE(label->GetTextStyle() & ui::DT_SINGLELINE) << Text(s.label);
    EXPECT_LE(label->GetPos().right, s.window->GetPos().GetWidth()) << Text(s.label);
  }
  relogin->DestroyWindow();
  abort->DestroyWindow();
}

TEST_F(ReconfirmFormsTest, TheClearQuestionNamesTheChangesNotUploaded) {
  auto* dialog = Make(new ClearAndReloadReconfirmForm);
  ASSERT_NE(dialog, nullptr);
  const std::string fixed = Label(dialog, u"label_tips");
  dialog->SetUnsyncedCount(0);
  EXPECT_EQ(Label(dialog, u"label_tips"), fixed);
  dialog->SetUnsyncedCount(3);
  EXPECT_NE(Label(dialog, u"label_tips").find("还有3条修改尚未上传"), std::string::npos);
  dialog->DestroyWindow();
  RunUi();

  // Its opener counts the account's changes still waiting for upload.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
  for (const char16_t* state : {u"wait_sync", u"wait_sync", u"failed"}) {
    OperationRecord operation;
    operation.operation = u"update_user_normal_note";
    operation.operation_state = state;
    operation.operation_id = NewDialogId(u"op-");
    operation.operater = Runtime::GetInstance().GetAccountId();
    ASSERT_TRUE(Db().InsertOperation(operation));
  }
  OpenClearAndReloadReconfirm(nullptr);
  auto open = WindowsWithId(u"zettrapad_clear_and_reload_reconfirm_window_id");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_NE(Label(open.front(), u"label_tips").find("还有2条修改尚未上传"), std::string::npos)
      << Label(open.front(), u"label_tips");
}

}  // namespace
}  // namespace zettrapad::test
