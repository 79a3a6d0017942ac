// The share window on the headless desktop, up to the requests it posts:
// what a new share and a change start with, the password rules, the refusals
// that send nothing, and that a running request takes no second click.
#include "src/gui/note_share/note_share_form.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/support/recording_clipboard.h"

namespace zettrapad::test {
namespace {

// Spaces are removed only at the ends and full-width forms become plain characters before the
// length and the characters are checked. "a b1" is refused because its inner space stays, and
// "中文12" because two of its four characters are neither Latin letters nor digits. The case of
// letters is kept.
TEST(SharePasswordTest, FullWidthAndSpacesAreNormalisedThenFourLettersOrDigitsPass) {
  const struct {
    std::u16string typed;
    const char* password;  // nullptr: refused
  } cases[] = {
      {u"ab12", "ab12"},
      {u"  Zx9q ", "Zx9q"},
      {u"\uFF41\uFF22\uFF13\uFF14", "aB34"},
      {u"\u3000ab12\u3000", "ab12"},
      {u"abc", nullptr},
      {u"abcde", nullptr},
      {u"ab_1", nullptr},
      {u"a b1", nullptr},
      {u"", nullptr},
      {u"中文12", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.typed));
    // Filled beforehand so that a refusal can be seen to leave the caller's string as it was.
    std::u16string password = u"untouched";
    EXPECT_EQ(NormalizeSharePassword(c.typed, &password), c.password != nullptr);
    EXPECT_EQ(Text(password), c.password ? c.password : "untouched");
  }
}

// Fixture that opens the real share window while other windows are only recorded. Its static
// helpers look controls up by name on each call, so they also work after the form has been filled
// again.
class NoteShareFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Has to come before a window is opened, so that the form's text boxes are created as rich
    // edit controls, which the helpers below cast to.
    ui::RegisterRichEditControls();
    WindowOpeners openers = RecordingOpeners();
    // Put on top of the recording openers, so the order matters: the share window's own openers
    // have to replace the recording ones.
    FillNoteShareOpeners(&openers);
    SetWindowOpeners(std::move(openers));
  }
  NoteShareForm* OpenFor(const std::u16string& title) {
    // The remote id is made from the title, so two titles stand for two different notes.
    ZP_OPEN(ShowNoteShareForm, nullptr, u"normal_note", u"", u"remote-" + title, title);
    return FindForm<NoteShareForm>(kNoteShareWindowId);
  }
  static bool Selected(ui::Window* form, const char16_t* name) {
    auto* option = dynamic_cast<ui::Option*>(form->FindControl(name));
    // A control that is missing or of another type also reads as not selected, so a false result
    // does not tell these cases apart. Shown below works the same way.
    return option && option->IsSelected();
  }
  static bool Shown(ui::Window* form, const char16_t* name) {
    ui::Control* control = form->FindControl(name);
    return control && control->IsVisible();
  }
  static std::u16string Box(ui::Window* form, const char16_t* name) {
    auto* box = dynamic_cast<ui::RichEdit*>(form->FindControl(name));
    // A missing box gives a text of its own, so it can't be mistaken for an empty one.
    return box ? box->GetText() : u"<none>";
  }
  static void Choose(ui::Window* form, const char16_t* name) {
    dynamic_cast<ui::Option*>(form->FindControl(name))->Selected(true, true);
  }
};

TEST_F(NoteShareFormTest, ANewShareStartsForeverPublicWithAWaitingPasswordAndRefillsForTheNext) {
  NoteShareForm* form = OpenFor(u"周报");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsTopMost());
  EXPECT_EQ(form->GetPage(), 0);
  EXPECT_EQ(GetWindowControlText(form, u"label_note_name1"), u"周报");
  EXPECT_TRUE(Selected(form, u"opt_share_period_type_forever1"));
  EXPECT_TRUE(Selected(form, u"opt_share_mode_public1"));
  EXPECT_FALSE(Shown(form, u"vbox_password1"));
  // The password is already there while its box is hidden. The same value must appear once private
  // is chosen, which shows that choosing private does not make a new one.
  const std::u16string first = Box(form, u"re_password1");
  EXPECT_EQ(first.size(), 4u);
  EXPECT_TRUE(Shown(form, u"btn_create1"));
  EXPECT_FALSE(Shown(form, u"btn_modify1"));
  Choose(form, u"opt_share_mode_private1");
  EXPECT_TRUE(Shown(form, u"vbox_password1"));
  EXPECT_EQ(Box(form, u"re_password1"), first);
  Choose(form, u"opt_share_period_type_seven_day1");

  // The choices were changed to private and seven days just before, so the checks below can see
  // that a second opening puts the defaults back in the same window.
  EXPECT_EQ(OpenFor(u"月报"), form);
  EXPECT_EQ(WindowsWithId(kNoteShareWindowId).size(), 1u);
  EXPECT_EQ(GetWindowControlText(form, u"label_note_name1"), u"月报");
  EXPECT_TRUE(Selected(form, u"opt_share_period_type_forever1"));
  EXPECT_FALSE(Selected(form, u"opt_share_period_type_seven_day1"));
  EXPECT_TRUE(Selected(form, u"opt_share_mode_public1"));
  EXPECT_FALSE(Shown(form, u"vbox_password1"));
}

TEST_F(NoteShareFormTest, AChangeFillsTheSharesChoicesAndAnUnknownPeriodIsOneDay) {
  NoteShareForm* form = OpenFor(u"周报");
  ASSERT_NE(form, nullptr);
  DecisionManagerForShareNote::NoteShareInfoType share;
  share.share_id = u"s1";
  share.share_link = u"https://share.example/s1";
  share.note_title = u"旧标题";
  share.validity = u"30天";
  share.privacy = u"on";
  share.access_pwd = u"k3k3";
  // The form was opened for a new share and now turns into a change. This drops the note it was
  // opened for, which is why the create click below is refused.
  form->InitModifyShare(share);
  EXPECT_TRUE(Selected(form, u"opt_share_period_type_thirty_day1"));
  EXPECT_TRUE(Selected(form, u"opt_share_mode_private1"));
  EXPECT_TRUE(Shown(form, u"vbox_password1"));
  EXPECT_EQ(Box(form, u"re_password1"), u"k3k3");
  EXPECT_FALSE(Shown(form, u"btn_create1"));
  EXPECT_TRUE(Shown(form, u"btn_modify1"));
  EXPECT_EQ(form->GetShareId(), u"s1");
  form->OnCreateClick();
  EXPECT_EQ(form->GetTipText(), u"当前没有要创建的便签") << "a change has no note to share";

  // There is no option for two days, so this falls to the one-day choice. It also replaces the
  // thirty days selected before.
  share.validity = u"2天";
  share.privacy = u"off";
  share.access_pwd = u"";
  form->InitModifyShare(share);
  EXPECT_TRUE(Selected(form, u"opt_share_period_type_one_day1"));
  EXPECT_TRUE(Selected(form, u"opt_share_mode_public1"));
  EXPECT_EQ(Box(form, u"re_password1").size(), 4u) << "a generated one waits";

  // The share id is still set, so the refusal depends on the empty link alone.
  share.share_link = u"";
  form->InitModifyShare(share);
  form->OnModifyClick();
  EXPECT_EQ(form->GetTipText(), u"当前没有要修改的分享");
  EXPECT_FALSE(form->IsLoading());
}

// A result box's right-click menu only copies, and copies the whole box
// whatever is selected.
TEST_F(NoteShareFormTest, AResultBoxsMenuOffersOnlyCopyOfTheWholeText) {
  RecordingClipboard clipboard;
  // The sink is a local object, so it is taken out again at the end of the test before it goes out
  // of scope.
  SetClipboardTextSink(&clipboard);
  NoteShareForm* form = OpenFor(u"周报");
  ASSERT_NE(form, nullptr);
  for (const char16_t* name : {u"re_url2", u"re_url3", u"re_password3"}) {
    SCOPED_TRACE(Text(name));
    auto* box = dynamic_cast<ui::RichEdit*>(form->FindControl(name));
    ASSERT_NE(box, nullptr);
    // The control's name is part of the text, so each round expects a different copy and a text
    // left over from the round before would fail.
    box->SetText(std::u16string(u"https://s.example/") + name);
    // Selects three characters only. The comparison with the full text further down fails if the
    // menu copies just the selection.
    box->SetSel(0, 3);
    box->SendEvent(ui::kEventMouseMenu);
    RunUi();
    ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(u"NOTE_SHARE_CONTENT_MENU");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->FindControl(u"me_copy")->IsVisible());
    for (const char16_t* hidden : {u"me_paste", u"me_all"}) {
      EXPECT_FALSE(menu->FindControl(hidden)->IsVisible()) << Text(hidden);
    }
    dynamic_cast<ui::CMenuElementUI*>(menu->FindControl(u"me_copy"))->Activate();
    RunUi();
    EXPECT_EQ(clipboard.text, box->GetText());
    EXPECT_EQ(form->GetTipText(), u"复制成功");
  }
  SetClipboardTextSink(nullptr);
  form->DestroyWindow();
  RunUi();
}

TEST_F(NoteShareFormTest, ABadPasswordShowsItsErrorAndSendsNothingAndLoadingTakesNoSecondClick) {
  NoteShareForm* form = OpenFor(u"周报");
  ASSERT_NE(form, nullptr);
  Choose(form, u"opt_share_mode_private1");
  // One too short, one too long and one of the right length with a character that is not allowed.
  for (const char16_t* typed : {u"abc", u"abcde", u"ab_1"}) {
    SCOPED_TRACE(Text(typed));
    dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password1"))->SetText(typed);
    form->OnCreateClick();
    EXPECT_TRUE(Shown(form, u"label_password_err1"));
    EXPECT_TRUE(form->FindControl(u"re_password1")->IsFocused());
    EXPECT_FALSE(form->IsLoading()) << "nothing sent";
  }
  // Hidden by hand after the failed attempts, so that the checks that follow can tell whether a
  // click shows it again.
  form->FindControl(u"label_password_err1")->SetVisible(false);
  // The first letter is full-width and becomes "ab12", so the password passes and the request
  // starts.
  dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password1"))->SetText(u"\uFF41b12");
  form->OnCreateClick();
  EXPECT_TRUE(form->IsLoading());
  EXPECT_FALSE(Shown(form, u"label_password_err1"));
  // While the request runs a second click, even one that would fail its
  // check, reaches nothing.
  dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password1"))->SetText(u"x");
  // The "x" in the box would bring up the error if the click got as far as the check, so a hidden
  // label proves that it was stopped earlier.
  form->OnCreateClick();
  EXPECT_FALSE(Shown(form, u"label_password_err1"));
  // The window is closed while its request is still running, and the pending work is then run
  // before the fixture goes away.
  form->DestroyWindow();
  RunUi();
}

}  // namespace
}  // namespace zettrapad::test
