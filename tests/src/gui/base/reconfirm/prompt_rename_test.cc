// The rename dialogs and the prompts on the headless desktop: the name
// limits in UTF-8 bytes, the confirm latch and the loading overlay, the role
// texts and the device-limit message's labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/prompt/prompt_forms.h"
#include "src/gui/base/rename_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/tool_windows/memory_clipboard_scope.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// The note rename's dialog whose rename is recorded and answered by the test.
class RecordingRenameForm : public RenameFormBase {
 public:
  explicit RecordingRenameForm(Events* events)
      : RenameFormBase({u"note_rename", u"vqx_note_rename.xml", u"zettrapad_note_rename_window_id",
                        u"re_note_name", u"btn_clear_note_name_text", u"便签名不能为空",
                        u"便签名过长", 300, u"NOTE_NAME_CONTENT_MENU"}),
        events_(events) {}
  Done pending;

 protected:
  void Rename(const std::u16string& name, Done done) override {
    events_->push_back("rename " + Text(name));
    pending = std::move(done);
  }

 private:
  Events* events_;
};

class PromptRenameTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
  }
  RecordingRenameForm* OpenRename(const std::u16string& name) {
    auto* form = new RecordingRenameForm(&events_);
    if (!form->Create(100, nullptr, kWindowClassName, kFormStyle, 0, true)) return nullptr;
    form->ShowWindow(true, true);
    form->SetName(name);
    return form;
  }
};

// A right click in the name box opens its copy, paste and select-all menu;
// select all selects the whole name.
TEST_F(PromptRenameTest, TheNameBoxHasItsContentMenu) {
  RecordingRenameForm* form = OpenRename(u"旧的名字");
  ASSERT_NE(form, nullptr);
  auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_note_name"));
  ASSERT_NE(edit, nullptr);
  CHARRANGE none{0, 0};
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));
  edit->SendEvent(ui::kEventMouseMenu);
  RunUi();
  ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(u"NOTE_NAME_CONTENT_MENU");
  ASSERT_NE(menu, nullptr);
  for (const char16_t* entry : {u"me_copy", u"me_paste", u"me_all"}) {
    ASSERT_NE(menu->FindControl(entry), nullptr);
    EXPECT_TRUE(menu->FindControl(entry)->IsEnabled()) << Text(entry);
  }
  dynamic_cast<ui::CMenuElementUI*>(menu->FindControl(u"me_all"))->Activate();
  RunUi();
  CHARRANGE selected{};
  edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selected));
  EXPECT_EQ(selected.cpMin, 0);
  EXPECT_EQ(selected.cpMax, 4);
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(u"NOTE_NAME_CONTENT_MENU"), nullptr);
}

// The name box's keys and its menu's entries reach the program's clipboard
// with nothing done by the dialog: what one copies the other pastes, a
// pasted second line is dropped.
TEST_F(PromptRenameTest, TheNameBoxsKeysAndMenuShareTheProgramsClipboard) {
  MemoryClipboardScope clipboard;
  InstallRichEditClipboard();
  RecordingRenameForm* form = OpenRename(u"周报 week");
  ASSERT_NE(form, nullptr);
  auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_note_name"));
  ASSERT_NE(edit, nullptr);
  const HWND hwnd = form->GetHWND();
  auto ctrl = [&](int key) {
    backend_->SetKeyDown(VK_CONTROL, true);
    backend_->KeyPress(hwnd, key);
    backend_->SetKeyDown(VK_CONTROL, false);
  };
  ctrl('A');
  ctrl('C');
  EXPECT_EQ(clipboard.get()->content().text, "周报 week");
  edit->SetSel(edit->GetTextLength(), edit->GetTextLength());
  ctrl('V');
  EXPECT_EQ(edit->GetText(), u"周报 week周报 week");
  ASSERT_TRUE(clipboard.get()->Write({"月报\n第二行", {}, {}, {}}));
  edit->SetSel(0, 2);
  edit->SendEvent(ui::kEventMouseMenu);
  RunUi();
  ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(u"NOTE_NAME_CONTENT_MENU");
  ASSERT_NE(menu, nullptr);
  dynamic_cast<ui::CMenuElementUI*>(menu->FindControl(u"me_paste"))->Activate();
  RunUi();
  EXPECT_EQ(edit->GetText(), u"月报 week周报 week");
  edit->SetSel(0, 2);
  edit->SendEvent(ui::kEventMouseMenu);
  RunUi();
  menu = ui::CMenuWnd::FindVisibleMenu(u"NOTE_NAME_CONTENT_MENU");
  ASSERT_NE(menu, nullptr);
  dynamic_cast<ui::CMenuElementUI*>(menu->FindControl(u"me_copy"))->Activate();
  RunUi();
  EXPECT_EQ(clipboard.get()->content().text, "月报");
  ui::RichEdit::SetClipboard(nullptr);
}

TEST_F(PromptRenameTest, NamesAreLimitedInUtf8BytesAndSentAsTyped) {
  struct Case {
    std::u16string name;
    std::string tip;  // empty: sent
  } cases[] = {
      {std::u16string(300, u'a'), ""},
      {std::u16string(301, u'a'), "便签名过长"},
      {std::u16string(100, u'字'), ""},
      {std::u16string(101, u'字'), "便签名过长"},
      {u"   ", ""},
      {u"", "便签名不能为空"},
  };
  for (const Case& c : cases) {
    events_.clear();
    RecordingRenameForm* form = OpenRename(c.name);
    ASSERT_NE(form, nullptr);
    form->Confirm();
    if (c.tip.empty()) {
      EXPECT_EQ(events_, Events({"rename " + Text(c.name)})) << c.name.size();
      EXPECT_TRUE(form->IsLoading());
    } else {
      EXPECT_TRUE(events_.empty()) << c.name.size();
      EXPECT_EQ(Text(form->GetTipText()), c.tip);
    }
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(PromptRenameTest, OneRenameRunsAtATimeAndAFailureKeepsTheDialog) {
  RecordingRenameForm* form = OpenRename(u"新名字");
  ASSERT_NE(form, nullptr);
  // Enter in the name box presses confirm; a second press within the second,
  // and any press while the rename runs, does nothing.
  form->SendNotify(form->FindControl(u"re_note_name"), ui::kEventReturn);
  form->Confirm();
  EXPECT_EQ(events_, Events({"rename 新名字"}));
  Advance(1500);
  form->Confirm();
  EXPECT_EQ(events_, Events({"rename 新名字"})) << "the first rename still runs";

  form->pending(false, u"修改失败");
  RunUi();
  EXPECT_FALSE(form->IsLoading());
  EXPECT_EQ(Text(form->GetTipText()), "修改失败");
  ASSERT_EQ(WindowsWithId(u"zettrapad_note_rename_window_id").size(), 1u);

  form->Confirm();
  EXPECT_EQ(events_, Events({"rename 新名字", "rename 新名字"}));
  form->pending(true, u"");
  RunUi();
  EXPECT_TRUE(WindowsWithId(u"zettrapad_note_rename_window_id").empty());
}

TEST_F(PromptRenameTest, ASecondConfirmWithinTheSecondIsIgnored) {
  RecordingRenameForm* form = OpenRename(u"新名字");
  ASSERT_NE(form, nullptr);
  form->Confirm();
  form->pending(false, u"修改失败");
  RunUi();
  Advance(900);
  form->Confirm();
  EXPECT_EQ(events_, Events({"rename 新名字"}));
  Advance(200);
  form->Confirm();
  EXPECT_EQ(events_, Events({"rename 新名字", "rename 新名字"}));
}

TEST_F(PromptRenameTest, ThePrivilegePromptNamesBothRoles) {
  struct Case {
    const char16_t* member;
    const char16_t* required;
    const char* text;
  } cases[] = {
      {u"team_member", u"team_manager",
       "您在该团队的权限为普通团员，无权限进行此操作，需团队创建者或者管理员才可操作。"},
      {u"team_manager", u"team_creater",
       "您在该团队的权限为管理员，无权限进行此操作，需团队创建者才可操作。"},
      {u"team_creater", u"x",
       "您在该团队的权限为创建者，无权限进行此操作，需创建者或者管理员或者普通团员才可操作。"},
      {u"unknown", u"team_manager",
       "您在该团队的权限为普通团员，无权限进行此操作，需团队创建者或者管理员才可操作。"},
  };
  for (const Case& c : cases) {
    OpenTeamPrivilegePrompt(nullptr, c.required, c.member, u"T1");
    auto open = WindowsWithId(u"zettrapad_team_privilege_prompt_window_id");
    ASSERT_EQ(open.size(), 1u);
    auto* label = dynamic_cast<ui::Label*>(open.front()->FindControl(u"label_show_tips"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Text(label->GetText()), c.text);
    EXPECT_TRUE(open.front()->IsTopMost());
  }
}

TEST_F(PromptRenameTest, TheLoginPromptShowsItsReasonOnce) {
  OpenLoginPrompt(nullptr, u"团队便签，需登录状态才可使用");
  OpenLoginPrompt(nullptr, u"导出，需登录状态才可用");
  auto open = WindowsWithId(u"zettrapad_login_prompt_window_id");
  ASSERT_EQ(open.size(), 1u);
  auto* label = dynamic_cast<ui::Label*>(open.front()->FindControl(u"label_reason"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(Text(label->GetText()), "导出，需登录状态才可用");
  // Offline use only closes.
  Click(open.front(), u"btn_offline_use");
  RunUi();
  EXPECT_TRUE(WindowsWithId(u"zettrapad_login_prompt_window_id").empty());
}

// The prompts' minimise and close buttons show, and show different pictures.
TEST_F(PromptRenameTest, ThePromptsShowAMinimiseAndACloseButton) {
  OpenLoginPrompt(nullptr, u"导出，需登录状态才可用");
  OpenTeamPrivilegePrompt(nullptr, u"team_manager", u"team_member", u"T1");
  for (const char16_t* id :
       {u"zettrapad_login_prompt_window_id", u"zettrapad_team_privilege_prompt_window_id"}) {
    auto open = WindowsWithId(id);
    ASSERT_EQ(open.size(), 1u) << Text(id);
    RunUi();
    EXPECT_TRUE(StandsOut(open.front(), u"btn_min")) << Text(id);
    EXPECT_TRUE(StandsOut(open.front(), u"btn_close")) << Text(id);
    EXPECT_NE(ControlPixels(open.front(), u"btn_min"), ControlPixels(open.front(), u"btn_close"))
        << Text(id);
  }
}

TEST_F(PromptRenameTest, TheDeviceLimitMessageReusesItsLabels) {
  auto message = [](const std::string& count) {
    return "当前账号正在另外" + count +
           "台电脑上登录，已达到电脑端最大同时登录数，若本机继续登录则另一台最早登录的电脑将会被下"
           "线。确定要继续登录吗？";
  };
  OpenMaxDevicePrompt(u"", u"", u"user@example.com", true, u"secret", false, 10);
  auto open = WindowsWithId(u"zettrapad_max_device_prompt_window_id");
  ASSERT_EQ(open.size(), 1u);
  auto* form = dynamic_cast<MaxDevicePromptForm*>(open.front());
  ASSERT_NE(form, nullptr);
  auto* box = dynamic_cast<ui::Box*>(form->FindControl(u"awb_details"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(form->ShownMessage()), message("10"));
  const int labels = box->GetCount();
  form->SetPasswordLoginInfo(u"", u"", u"user@example.com", u"secret", false, 3);
  EXPECT_EQ(Text(form->ShownMessage()), message("3"));
  EXPECT_EQ(box->GetCount(), labels) << "the surplus label is hidden, not removed";
  form->SetCodeLoginInfo(u"", u"", u"user@example.com", u"123456", 1'000'000'000'000);
  EXPECT_EQ(Text(form->ShownMessage()), message("1000000000000"));
  EXPECT_EQ(box->GetCount(), labels + 11);
  form->SetAutoLoginInfo(u"u1", u"user@example.com", u"secret", 0);
  EXPECT_EQ(Text(form->ShownMessage()), message("0"));
  form->DestroyWindow();
}

TEST_F(PromptRenameTest, TheDeviceLimitPromptGivesUpOnceAndContinuesWithKickout) {
  MaxDeviceLoginCalls calls;
  calls.fall_back = [this](const std::u16string& id, const std::u16string& account) {
    events_.push_back("fall back " + Text(id) + " " + Text(account));
  };
  calls.open_guest = [this] { events_.push_back("guest"); };
  calls.open_account = [this](const std::u16string& id, const std::u16string&) {
    events_.push_back("account " + Text(id));
  };
  calls.show_password_login = [this](HMONITOR, const std::u16string& account, bool remember,
                                     const std::u16string& password) {
    events_.push_back("password login " + Text(account) + " " + Text(password) +
                      (remember ? " remember" : ""));
  };
  calls.show_code_login = [this](HMONITOR, const std::u16string& account,
                                 const std::u16string& code) {
    events_.push_back("code login " + Text(account) + " " + Text(code));
  };
  calls.relogin_kickout = [this](const std::u16string& id,
                                 const DecisionManagerForLogin::PasswordLoginInfoType& info) {
    events_.push_back("relogin " + Text(id) + (info.kickout ? " kickout" : "") +
                      (info.remember_password ? " remember" : ""));
  };
  calls.manual_login = [this](HMONITOR, const DecisionManagerForLogin::ManualLoginInfoType& info) {
    events_.push_back(
        std::string("manual ") + (info.password_way ? "password" : "code") +
        ((info.password_way ? info.password.kickout : info.code.kickout) ? " kickout" : ""));
  };
  SetMaxDeviceLoginCallsForTesting(&calls);

  enum class Fill { kNone, kAuto, kPasswordFromGuest, kPasswordFromAccount, kCode };
  struct Case {
    const char* name;
    Fill fill;
    const char16_t* button;  // nullptr: Escape
    Events events;
  } cases[] = {
      {"automatic, cancel", Fill::kAuto, u"btn_cancel", {"fall back u1 user@example.com"}},
      {"automatic, close", Fill::kAuto, u"btn_close", {"fall back u1 user@example.com"}},
      {"automatic, escape", Fill::kAuto, nullptr, {"fall back u1 user@example.com"}},
      {"automatic, continue", Fill::kAuto, u"btn_continue_login", {"relogin u1 kickout remember"}},
      {"password from the guest",
       Fill::kPasswordFromGuest,
       u"btn_cancel",
       {"guest", "password login user@example.com secret remember"}},
      {"password from an account",
       Fill::kPasswordFromAccount,
       nullptr,
       {"account u0", "password login user@example.com secret remember"}},
      {"password, continue",
       Fill::kPasswordFromAccount,
       u"btn_continue_login",
       {"manual password kickout"}},
      {"code, close", Fill::kCode, u"btn_close", {"guest", "code login user@example.com 123456"}},
      {"code, continue", Fill::kCode, u"btn_continue_login", {"manual code kickout"}},
      {"never filled", Fill::kNone, nullptr, {}},
  };
  for (const Case& c : cases) {
    events_.clear();
    auto* form = new MaxDevicePromptForm;
    ASSERT_NE(form->Create(100, nullptr, kWindowClassName, kFormStyle, 0, true), nullptr);
    form->ShowWindow(true, true);
    switch (c.fill) {
      case Fill::kNone:
        break;
      case Fill::kAuto:
        form->SetAutoLoginInfo(u"u1", u"user@example.com", u"secret", 3);
        break;
      case Fill::kPasswordFromGuest:
        form->SetPasswordLoginInfo(std::u16string(32, u'0'), u"", u"user@example.com", u"secret",
                                   true, 3);
        break;
      case Fill::kPasswordFromAccount:
        form->SetPasswordLoginInfo(u"u0", u"old@example.com", u"user@example.com", u"secret", true,
                                   3);
        break;
      case Fill::kCode:
        form->SetCodeLoginInfo(u"", u"", u"user@example.com", u"123456", 3);
        break;
    }
    if (c.button) {
      Click(form, c.button);
    } else {
      form->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    }
    RunUi();
    EXPECT_EQ(events_, c.events) << c.name;
    EXPECT_TRUE(WindowsWithId(u"zettrapad_max_device_prompt_window_id").empty()) << c.name;
  }
  SetMaxDeviceLoginCallsForTesting(nullptr);
}

}  // namespace
}  // namespace zettrapad::test
