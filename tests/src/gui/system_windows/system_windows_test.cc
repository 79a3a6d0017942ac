// The system windows headless: the sync tips' rows, the power-message
// window, the background window's hot keys and full-screen notices, the user
// guide's pages, and the about and agreement windows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "platform/fullscreen/full_screen_watcher.h"
#include "platform/hotkey/hotkey_grabber.h"
#include "src/app/openers/system_window_openers.h"
#include "src/gui/aboutme/aboutme_form.h"
#include "src/gui/agreement/agreement_form.h"
#include "src/gui/background/background_form.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/power_notify/power_notify_form.h"
#include "src/gui/sync_tips/sync_tips_form.h"
#include "src/gui/use_guide/use_guide_form.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/hotkey_manager.h"
#include "tests/src/gui/system_windows/system_windows_fixture.h"

namespace zettrapad::test {
namespace {

// Adds note windows to the shared fixture. The hot key, guide and agreement tests need only what
// the fixture already sets up.
class SystemWindowsTest : public SystemWindowsFixture {
 protected:
  // A single-note window of the recording kind, shown.
  NoteFormBase* OpenNote(const std::u16string& id) {
    // Builds the window's key from a type and an id, has the manager create the form, then looks
    // it up again by that id. The first form with a matching id is returned, so ids must differ
    // within a test. The result is null if no form carries the id, and callers assert on that.
    NoteIdInfoType note;
    note.note_type = u"normal_note";
    note.local_note_id = id;
    NoteFormManager::GetInstance().CreateSingleNoteForm(CollectionIdInfoType(), note);
    for (NoteFormBase* form : NoteFormManager::GetInstance().GetForms()) {
      if (form->GetWindowKey().note.local_note_id == id) {
        form->GetNoteWindow()->ShowWindow(true, false);
        return form;
      }
    }
    return nullptr;
  }
};

// --- sync tips -------------------------------------------------------------

TEST_F(SystemWindowsTest, EachSyncTipsRowClosesWithTheLastStepOfItsGroup) {
  using Steps = std::vector<std::pair<int, bool>>;
  std::vector<std::pair<int, bool>> all;
  // The order matters: a row settles only with the last step of its group, so 18 has to come after
  // 11 to 17, and a group's steps must not be played backwards. Step 0 belongs to the settings row
  // alone.
  for (int step : {0, 11, 12, 13, 14, 15, 16, 17, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
    all.push_back({step, true});
  }
  // Copies the full run and marks one step as failed. with(14) yields {14, false} and true for the
  // other eighteen steps, so a row that reads "failed" can only owe it to that step.
  const auto with = [&](int failing) {
    Steps steps = all;
    for (auto& step : steps) step.second = step.first != failing;
    return steps;
  };
  // One run of steps and the state each of the four rows must end in. A row whose closing step has
  // not arrived stays "syncing".
  struct Case {
    const char* what;
    Steps steps;
    std::string settings, user_notes, teams, team_notes;
  } cases[] = {
      {"nothing yet", {}, "syncing", "syncing", "syncing", "syncing"},
      {"all succeed", all, "synced", "synced", "synced", "synced"},
      {"settings only", {{0, false}}, "failed", "syncing", "syncing", "syncing"},
      {"team list refused", with(1), "synced", "synced", "failed", "synced"},
      {"one personal step failed", with(14), "synced", "failed", "synced", "synced"},
      {"one team note step failed", with(5), "synced", "synced", "synced", "failed"},
      {"the closing step failed", with(18), "synced", "failed", "synced", "synced"},
      {"unknown steps",
       {{42, false}, {-1, false}, {19, false}},
       "syncing",
       "syncing",
       "syncing",
       "syncing"},
  };
  // Each case opens its own window, because row states build up over the steps a window has seen.
  for (const Case& c : cases) {
    ZP_OPEN(ShowSyncTipsWindow);
    SyncTipsForm* form = FindSyncTipsForm();
    ASSERT_NE(form, nullptr);
    // The unknown steps 42, -1 and 19 are sent as failures on purpose: if one were wrongly mapped
    // to a row, that row could turn "failed" instead of staying "syncing".
    for (const auto& [step, ok] : c.steps) ZP_OPEN(ShowSyncTipsStep, step, ok);
    EXPECT_EQ(form->RowState(SyncTipsForm::kUserSettingsRow), c.settings) << c.what;
    EXPECT_EQ(form->RowState(SyncTipsForm::kUserNotesRow), c.user_notes) << c.what;
    EXPECT_EQ(form->RowState(SyncTipsForm::kTeamsRow), c.teams) << c.what;
    EXPECT_EQ(form->RowState(SyncTipsForm::kTeamNotesRow), c.team_notes) << c.what;
    form->DestroyWindow();
    // Lets the destroyed window finish going away, so the next case does not find the old form.
    RunUi();
  }
}

TEST_F(SystemWindowsTest, SyncTipsShowTheirTextsAndTheCompletionLineAndCloseEarlyWithoutHarm) {
  EXPECT_FALSE(ZP_OPEN(FinishSyncTipsWindow)) << "no window: nothing to finish";
  ZP_OPEN(ShowSyncTipsWindow);
  SyncTipsForm* form = FindSyncTipsForm();
  ASSERT_NE(form, nullptr);
  auto* list = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_tips_items"));
  ASSERT_NE(list, nullptr);
  // One item for each row constant used in the test above.
  ASSERT_EQ(list->GetCount(), 4);
  auto* first = dynamic_cast<ui::Box*>(list->GetItemAt(0));
  // The search starts at the first row and goes down through its syncing box, so the text checked
  // is the one shown while that row is still in progress.
  auto* label =
      dynamic_cast<ui::Label*>(dynamic_cast<ui::Box*>(first->FindSubControl(u"hbox_syncing"))
                                   ->FindSubControl(u"label_content"));
  EXPECT_EQ(Text(label->GetText()), "个人设置");
  EXPECT_FALSE(Visible(form, u"label_complete"));
  // The completion line appears only through this call; opening the window leaves it hidden. The
  // return value tells whether there was a window to finish.
  EXPECT_TRUE(ZP_OPEN(FinishSyncTipsWindow));
  EXPECT_TRUE(Visible(form, u"label_complete"));

  Click(form, u"btn_close");
  RunUi();
  EXPECT_EQ(FindSyncTipsForm(), nullptr);
  ZP_OPEN(ShowSyncTipsStep, 0, true);  // the sync goes on; nothing to show it in
  ZP_OPEN(CloseSyncTipsWindow);
  EXPECT_FALSE(ZP_OPEN(FinishSyncTipsWindow));
}

// --- power messages --------------------------------------------------------

TEST_F(SystemWindowsTest, ThePowerWindowHandsOnEveryMessageOnceAfterHandlingItAndStaysHidden) {
  std::vector<std::string> heard;
  ASSERT_TRUE(ZP_OPEN(CreatePowerNotifyWindow, [&](uint32_t m, uint32_t w, int32_t l) {
    // Keeps only the two message numbers the test sends, so other messages reaching the window
    // cannot disturb the list. Numbers are written in decimal, which is why 0x7E is expected as
    // "126" below.
    if (m == 536 || m == 0x7E)
      heard.push_back(std::to_string(m) + " " + std::to_string(w) + " " + std::to_string(l));
  }));
  // The refused second call passes an empty callback. The messages below still reach the first
  // one, so a refusal must not replace the callback already set.
  EXPECT_FALSE(ZP_OPEN(CreatePowerNotifyWindow, DecisionWindowHooks::PowerMessageCallback()))
      << "made once";
  auto* form = FindForm<PowerNotifyForm>(kPowerNotifyWindowId);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->IsWindowVisible());
  EXPECT_TRUE(ZP_OPEN(SendPowerNotifyMessage, 536, 18, 0));
  EXPECT_TRUE(ZP_OPEN(SendPowerNotifyMessage, 536, 4, 0));
  // The negative last parameter checks that the sign survives the hand-over.
  EXPECT_TRUE(ZP_OPEN(SendPowerNotifyMessage, 0x7E, 1, -3));
  EXPECT_TRUE(heard.empty()) << "never inside the message";
  // The callback runs from the UI loop, not from the send. All three messages are waiting by now
  // and must come out in the order they were sent.
  RunUi();
  EXPECT_EQ(heard, (std::vector<std::string>{"536 18 0", "536 4 0", "126 1 -3"}));
  EXPECT_FALSE(form->IsWindowVisible());
  form->DestroyWindow();
  EXPECT_FALSE(ZP_OPEN(SendPowerNotifyMessage, 536, 18, 0));
}

// --- background window and hot keys ----------------------------------------

class FakeKeys : public platform::HotkeyGrabber {
 public:
  // Grants a combination unless it is listed in taken, which plays the part of another program
  // holding it. Granted ones are kept in held for the test to compare.
  bool Register(uint32_t modifiers, uint32_t key) override {
    // Modifiers go in the upper 32 bits and the key in the lower, so different pairs never
    // collide. The widening must come before the shift, as shifting a 32-bit value by 32 is
    // undefined.
    const uint64_t combination = (uint64_t{modifiers} << 32) | key;
    if (taken.count(combination)) return false;
    held.insert(combination);
    return true;
  }
  void Unregister(uint32_t modifiers, uint32_t key) override {
    held.erase((uint64_t{modifiers} << 32) | key);
  }
  // The handler is dropped, so this fake never reports a key press; only grabbing and releasing
  // are covered.
  void SetHandler(Handler) override {}
  std::set<uint64_t> held;
  std::set<uint64_t> taken;
};

// Must pack exactly as FakeKeys does, since its results are compared with the sets held there.
uint64_t Combination(uint32_t modifiers, uint32_t key) { return (uint64_t{modifiers} << 32) | key; }

TEST_F(SystemWindowsTest, TheConfiguredHotKeysAreGrabbedAsTheSettingsSay) {
  constexpr uint32_t kAlt = platform::kHotkeyModAlt;
  constexpr uint32_t kCtrl = platform::kHotkeyModControl;
  constexpr uint32_t kShift = platform::kHotkeyModShift;
  struct Case {
    const char* what;
    std::u16string part1, part2, enable;
    std::u16string taken_text;  // "" or "Ctrl+Alt+Q": held by another program
    std::set<uint64_t> held;    // slot 1's grab (slot 2's empty key is Alt+A)
    std::string text;           // slot 1's text
    // The text and the state are independent: a switched-off key still reads "Alt+Q" and a refused
    // one "Ctrl+Alt+Q", while settings that give no usable combination leave the text empty.
    int state;
  } cases[] = {
      {"empty key", u"alt", u"", u"on", u"", {Combination(kAlt, 'Z')}, "Alt+Z", kHotkeyRegistered},
      {"ctrl+alt and Q",
       u"ctrl+alt",
       u"Q",
       u"on",
       u"",
       {Combination(kAlt | kCtrl, 'Q')},
       "Ctrl+Alt+Q",
       kHotkeyRegistered},
      {"alt+shift",
       u"alt+shift",
       u"B",
       u"on",
       u"",
       {Combination(kAlt | kShift, 'B')},
       "Shift+Alt+B",
       kHotkeyRegistered},
      {"capitals are no modifier", u"Alt", u"A", u"on", u"", {}, "", kHotkeyNotRegistered},
      {"switched off", u"alt", u"Q", u"off", u"", {}, "Alt+Q", kHotkeyNotRegistered},
      {"two characters: the first",
       u"alt",
       u"QW",
       u"on",
       u"",
       {Combination(kAlt, 'Q')},
       "Alt+Q",
       kHotkeyRegistered},
      {"non-ASCII key", u"alt", u"键", u"on", u"", {}, "", kHotkeyNotRegistered},
      {"held elsewhere", u"ctrl+alt", u"Q", u"on", u"Ctrl+Alt+Q", {}, "Ctrl+Alt+Q", kHotkeyRefused},
  };
  AppConfig& config = Runtime::GetInstance().app_config();
  for (const Case& c : cases) {
    auto keys = std::make_unique<FakeKeys>();
    // The manager takes ownership below, so a plain pointer is kept for looking inside. It is good
    // only until the next grabber is set.
    FakeKeys* fake = keys.get();
    // Only whether taken_text is empty counts here; the combination marked as taken is always
    // Ctrl+Alt+Q.
    if (!c.taken_text.empty()) fake->taken.insert(Combination(kAlt | kCtrl, 'Q'));
    HotkeyManager::GetInstance().SetHotkeyGrabber(std::move(keys));
    config.hotkey1_part1 = c.part1;
    config.hotkey1_part2 = c.part2;
    config.hotkey1_enable = c.enable;
    // Slot 2 is the same in every case and shows that slot 1's outcome does not affect it. Its
    // empty key falls back to A, where slot 1's falls back to Z.
    config.hotkey2_part1 = u"alt";
    config.hotkey2_part2 = u"";
    config.hotkey2_enable = u"on";
    // Opening the window is what grabs the keys, so the grabber and the settings must both be in
    // place before this call.
    ZP_OPEN(EnsureBackgroundWindow);
    auto* form = FindForm<BackgroundForm>(kBackgroundWindowId);
    ASSERT_NE(form, nullptr) << c.what;
    EXPECT_FALSE(form->IsWindowVisible()) << c.what;
    std::set<uint64_t> expected = c.held;
    // Slot 2's grab is added to every expectation. For "switched off" that leaves Alt+A as the
    // only combination held.
    expected.insert(Combination(kAlt, 'A'));
    EXPECT_EQ(fake->held, expected) << c.what;
    std::u16string text;
    // Starts afresh in each case, so a state left from the previous one cannot pass for an answer.
    int state = -1;
    HotkeyManager::GetInstance().GetHotkeyText(1, &text, &state);
    EXPECT_EQ(Text(text), c.text) << c.what;
    EXPECT_EQ(state, c.state) << c.what;
    HotkeyManager::GetInstance().GetHotkeyText(2, &text, &state);
    EXPECT_EQ(Text(text), "Alt+A") << c.what;
    // The slot records the background window's handle, tying the hot key to that window.
    EXPECT_EQ(HotkeyManager::GetInstance().slot_for_testing(1).window, form->GetHWND()) << c.what;
    form->DestroyWindow();
    RunUi();
  }
  // The manager outlives the test, so the last fake is taken out again.
  HotkeyManager::GetInstance().SetHotkeyGrabber(nullptr);
}

// Nothing to override: the test calls the stored callback itself in place of a real watcher.
class FakeWatcher : public platform::FullScreenWatcher {};

TEST_F(SystemWindowsTest, AForeignFullScreenWindowHidesTheNoteWindowsTheUserDidNotHide) {
  platform::FullScreenChanged changed;
  // Must be set before the background window opens, as that is when the maker is called. It hands
  // the window's callback out to the test, which then plays the full-screen notices.
  platform::SetFullScreenWatcherMaker([&](platform::FullScreenChanged c) {
    changed = std::move(c);
    return std::make_unique<FakeWatcher>();
  });
  ZP_OPEN(EnsureBackgroundWindow);
  ZP_OPEN(EnsureBackgroundWindow);
  EXPECT_EQ(WindowsWithId(kBackgroundWindowId).size(), 1u) << "one background window";
  ASSERT_TRUE(changed);
  auto* shown = OpenNote(u"N1");
  auto* hidden = OpenNote(u"N2");
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(hidden, nullptr);
  hidden->GetNoteWindow()->ShowWindow(false, false);
  // Hiding the window alone is not enough: this flag is what marks it as hidden by the user.
  hidden->hidden_by_toggle = true;

  AppConfig& config = Runtime::GetInstance().app_config();
  config.auto_hide_note_form_when_other_app_full_screen = u"off";
  changed(true);
  RunUi();
  EXPECT_TRUE(shown->IsShown()) << "setting off: log lines only";

  config.auto_hide_note_form_when_other_app_full_screen = u"on";
  // A second "true" without a "false" between them. It takes effect because the setting is read
  // when the notice arrives, not when the window was made.
  changed(true);
  RunUi();
  EXPECT_FALSE(shown->IsShown());
  EXPECT_FALSE(hidden->IsShown());
  changed(false);
  RunUi();
  EXPECT_TRUE(shown->IsShown());
  EXPECT_FALSE(hidden->IsShown()) << "the user hid it; it stays hidden";
  // The maker refers to a local variable of this test, so it must not stay installed after the
  // test ends.
  platform::SetFullScreenWatcherMaker(nullptr);
}

// --- user guide ------------------------------------------------------------

TEST_F(SystemWindowsTest, TheGuideStepsThroughItsPagesAndAlternatesTheTwoPicturesOfAPage) {
  ZP_OPEN(ShowUseGuideForm, nullptr);
  auto* form = FindForm<UseGuideForm>(kUseGuideWindowId);
  ASSERT_NE(form, nullptr);
  auto* tabs = dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_content"));
  auto* image = dynamic_cast<ui::Button*>(form->FindControl(u"control_img"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(form->current_page(), 0);
  EXPECT_FALSE(Visible(form, u"bb_gif_index_switch")) << "page 1 has one picture";
  EXPECT_NE(image->GetBkImage().find(u"guide1/guide1_1.gif"), std::u16string::npos);

  // "bb_next" eight times from page 1 runs through every page back to 1.
  std::vector<int> pages;
  // Pages count from 0 in code and from 1 in the texts. Eight clicks visit 1 to 7 and wrap to 0,
  // with the tab following and each page starting at its first picture.
  for (int i = 0; i < 8; ++i) {
    Click(form, u"bb_next");
    pages.push_back(form->current_page());
    EXPECT_EQ(tabs->GetCurSel(), form->current_page());
    EXPECT_EQ(form->current_image(), 0);
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));

  // Page 2: two pictures, flipped by the switch and after each playback.
  Click(form, u"bb_next");
  ASSERT_EQ(form->current_page(), 1);
  EXPECT_TRUE(Visible(form, u"bb_gif_index_switch"));
  EXPECT_TRUE(Visible(form, u"hbox_mark1"));
  EXPECT_FALSE(Visible(form, u"hbox_mark2"));
  Click(form, u"bb_gif_index_switch");
  EXPECT_EQ(form->current_image(), 1);
  EXPECT_NE(image->GetBkImage().find(u"guide2_2.gif"), std::u16string::npos);
  EXPECT_TRUE(Visible(form, u"hbox_mark2"));
  // Called directly to stand for the end of a playback, so the test need not wait for a real one.
  // The second picture was showing, so this goes back to 0 and the next call to 1.
  form->OnGifPlayStopped();
  EXPECT_EQ(form->current_image(), 0);
  form->OnGifPlayStopped();
  EXPECT_EQ(form->current_image(), 1);
  // Choosing the page again starts it at its first picture.
  form->OnGuideOptionSelected(1);
  EXPECT_EQ(form->current_image(), 0);
  // A page with one picture does not flip.
  form->OnGuideOptionSelected(3);
  form->OnGifPlayStopped();
  EXPECT_EQ(form->current_image(), 0);
  EXPECT_FALSE(Visible(form, u"bb_gif_index_switch"));

  // No option selected: the second one.
  for (int i = 1; i <= 8; ++i) {
    auto* option = dynamic_cast<ui::OptionBox*>(
        form->FindControl(u"ob_guide" + nbase::Utf8ToWide(std::to_string(i))));
    ASSERT_NE(option, nullptr);
    // Clears all eight options, a state in which no page counts as chosen.
    option->Selected(false, false);
  }
  Click(form, u"bb_next");
  // Page 3 was chosen last, so counting on from it would give 4. Getting 1 shows that the next
  // page is worked out from the selected option, with none treated like the first.
  EXPECT_EQ(form->current_page(), 1);

  Click(form, u"bb_skip");
  RunUi();
  EXPECT_EQ(FindForm<UseGuideForm>(kUseGuideWindowId), nullptr);
}

TEST_F(SystemWindowsTest, AGuidePictureIsShownAtTheWindowsScale) {
  // Set before the window opens so that it is built at this scale: 144 dpi over the usual 96 is
  // 1.5.
  backend_->SetMonitors({TestMonitor(0, 144, true)});  // 150 %
  ZP_OPEN(ShowUseGuideForm, nullptr);
  auto* form = FindForm<UseGuideForm>(kUseGuideWindowId);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->GetScalePercent(), 150);
  ui::Control* image = form->FindControl(u"control_img");
  // 1131 by 726 is 754 by 484 enlarged by one half. The picture file also changes to the one made
  // for 150 %.
  EXPECT_EQ(image->GetFixedWidth(), 1131);
  EXPECT_EQ(image->GetFixedHeight(), 726);
  EXPECT_NE(image->GetBkImage().find(u"guide1_1@150.gif"), std::u16string::npos);
  ZP_OPEN(ShowUseGuideForm, nullptr);
  EXPECT_EQ(WindowsWithId(kUseGuideWindowId).size(), 1u);
}

// --- about and agreement ---------------------------------------------------

TEST_F(SystemWindowsTest, AboutShowsTheVersionAndTheAgreementKeepsItsTab) {
  ZP_OPEN(ShowAboutForm, nullptr);
  ZP_OPEN(ShowAboutForm, nullptr);
  ASSERT_EQ(WindowsWithId(kAboutmeWindowId).size(), 1u);
  auto* about = FindForm<AboutmeForm>(kAboutmeWindowId);
  EXPECT_EQ(Text(GetWindowControlText(about, u"label_version")), "V8.0.5");

  Click(about, u"btn_user_agreement");
  auto* agreement = FindForm<AgreementForm>(kAgreementWindowId);
  ASSERT_NE(agreement, nullptr);
  auto* tabs = dynamic_cast<ui::TabBox*>(agreement->FindControl(u"tb_agreements"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetCurSel(), 0);
  auto* read = dynamic_cast<ui::CheckBox*>(agreement->FindControl(u"cb_read"));
  auto* never = dynamic_cast<ui::CheckBox*>(agreement->FindControl(u"cb_never_show"));
  EXPECT_TRUE(read->IsChecked());
  EXPECT_TRUE(never->IsChecked());
  // Both boxes are unticked so that the reopened window below can show whether the choice was
  // remembered.
  read->SetCheck(false);
  never->SetCheck(false);

  // Open on the user tab: the privacy button only brings it forward.
  Click(about, u"btn_privacy_agreement");
  EXPECT_EQ(WindowsWithId(kAgreementWindowId).size(), 1u);
  EXPECT_EQ(tabs->GetCurSel(), 0);

  Click(agreement, u"btn_agree");
  // The first window has to be gone before the privacy button is clicked; while it is open, the
  // button would leave it on the user tab, as checked above.
  RunUi();
  Click(about, u"btn_privacy_agreement");
  // The form and its controls are looked up anew, because the earlier pointers belong to the
  // closed window.
  agreement = FindForm<AgreementForm>(kAgreementWindowId);
  ASSERT_NE(agreement, nullptr);
  tabs = dynamic_cast<ui::TabBox*>(agreement->FindControl(u"tb_agreements"));
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(agreement->FindControl(u"cb_read"))->IsChecked())
      << "ticked again: nothing is stored";
  auto* privacy = dynamic_cast<ui::RichEdit*>(agreement->FindControl(u"re_privacy_agreement"));
  EXPECT_FALSE(privacy->GetText().empty()) << "the text comes with the layout";

  // The sign-in windows' entry opens it on the user agreement.
  Click(agreement, u"btn_agree");
  RunUi();
  // Opened without the about window, with the tab passed in directly. The previous window stood on
  // tab 1, so 0 here shows that the tab is not carried over.
  ZP_OPEN(ShowAgreementForm, nullptr, kAgreementUserTab);
  agreement = FindForm<AgreementForm>(kAgreementWindowId);
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(dynamic_cast<ui::TabBox*>(agreement->FindControl(u"tb_agreements"))->GetCurSel(), 0);
}

}  // namespace
}  // namespace zettrapad::test
