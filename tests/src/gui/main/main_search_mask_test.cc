// The note search of the main window's header and the mask over locked
// private notes.
#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/note_search_pages.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/data/user_data/private_note_password.h"
#include "src/runtime/runtime.h"
#include "src/tool/md5_digest.h"
#include "src/tool/password_cipher.h"
#include "tests/src/gui/check_box_picture.h"
#include "tests/src/gui/main/main_search_fixture.h"

namespace zettrapad::test {
namespace {

TEST_F(MainSearchTest, ASearchAnswersAPauseOfTheTypingAndNotTheSameTextAgain) {
  StoreTitledNote(u"a", u"alpha one");
  StoreTitledNote(u"b", u"beta two");
  MainForm* form = OpenWithSearch();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Visible(form, u"bb_search"));
  EXPECT_TRUE(Visible(form, u"hbox_header_search"));
  EXPECT_EQ(form->GetFocus(), Field(form));

  Type(form, u"alpha");
  EXPECT_TRUE(Visible(form, u"btn_clear_search_text"));
  ASSERT_GT(StepsUntilChange(form), 0);
  EXPECT_EQ(Shown(form), "alpha one");

  // Typing on: keys closer than the pause search nothing; the pause after
  // the last searches at once, whatever the phase of the half second.
  Ticks(3);
  for (const char16_t* typed : {u"b", u"be", u"bet", u"beta"}) {
    Type(form, typed);
    Advance(20);
    EXPECT_EQ(Shown(form), "alpha one") << Text(typed);
  }
  Advance(10);
  EXPECT_EQ(Shown(form), "beta two");

  // The same text is not searched again.
  StoreTitledNote(u"c", u"beta three");
  Ticks(20);
  EXPECT_EQ(Shown(form), "beta two");

  // Clearing hides the panel at once; a new start searches the same text again.
  Type(form, u"");
  EXPECT_EQ(Shown(form), "closed");
  EXPECT_FALSE(Visible(form, u"btn_clear_search_text"));
  form->SetFocus(nullptr);
  EXPECT_TRUE(Visible(form, u"bb_search"));
  EXPECT_FALSE(Visible(form, u"hbox_header_search"));
  Click(form, u"bb_search");
  Type(form, u"beta");
  ASSERT_GT(StepsUntilChange(form), 0);
  EXPECT_EQ(Shown(form), "beta two|beta three");
}

TEST_F(MainSearchTest, NothingFoundSaysSoAndEnterThenEndsTheSearch) {
  StoreTitledNote(u"a", u"apple pie");
  StoreTitledNote(u"b", u"cherry tart");
  MainForm* form = OpenWithSearch();
  ASSERT_NE(form, nullptr);
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"pie", "apple pie"},
      {u"zzz", "no result"},
  };
  for (const auto& [text, shown] : cases) {
    Type(form, text);
    StepsUntilChange(form);
    EXPECT_EQ(Shown(form), shown) << Text(text);
  }
  // Enter with nothing found ends the search.
  Key(form, VK_RETURN);
  EXPECT_TRUE(Visible(form, u"bb_search"));
  EXPECT_EQ(Shown(form), "closed");
}

TEST_F(MainSearchTest, KeysMoveThroughTheHitsAndEnterOpensTheNoteThenTheFindWindow) {
  StoreTitledNote(u"a", u"note 1");
  StoreTitledNote(u"b", u"note 2");
  StoreTitledNote(u"c", u"note 3");
  MainForm* form = OpenWithSearch();
  ASSERT_NE(form, nullptr);
  Type(form, u"note");
  ASSERT_GT(StepsUntilChange(form), 0);
  ui::ListBox* list = Hits(form);
  ASSERT_EQ(Shown(form), "note 3|note 2|note 1");
  EXPECT_EQ(list->GetCurSel(), 0);
  const std::pair<WPARAM, int> keys[] = {
      {VK_UP, 0}, {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 2}, {VK_UP, 1}};
  for (const auto& [key, selected] : keys) {
    Key(form, key);
    EXPECT_EQ(list->GetCurSel(), selected);
  }
  Drain();
  Key(form, VK_RETURN);
  RunUi();
  EXPECT_TRUE(Visible(form, u"bb_search")) << "opening a hit ends the search";
  EXPECT_TRUE(NoteRefEqualsNoteId(form->GetCurrentNoteSelection(), UserId(u"normal_note", u"b")));
  EXPECT_TRUE(DrainStarting("open find").empty());
  Advance(500);
  EXPECT_EQ(DrainStarting("open find"),
            (std::vector<std::string>{"open find normal_note " +
                                      IdText(UserId(u"normal_note", u"b")) + " note"}));
}

// A hit pressed with the mouse opens as Enter does: the press leaves the focus
// in the field, and the find uses the text the field shows, which may be
// longer than the one the rows were listed for before the next refresh.
TEST_F(MainSearchTest, APressedHitOpensTheNoteThenTheFindWindowWithTheFieldsText) {
  StoreTitledNote(u"a", u"note 1");
  StoreTitledNote(u"b", u"note 2");
  MainForm* form = OpenWithSearch();
  ASSERT_NE(form, nullptr);
  Type(form, u"note");
  ASSERT_GT(StepsUntilChange(form), 0);
  ASSERT_EQ(Shown(form), "note 2|note 1");
  Type(form, u"note 1");
  Drain();
  form->PaintNow();
  const ui::UiRect row = Hits(form)->GetItemAt(1)->GetPos();
  const int x = (row.left + row.right) / 2;
  const int y = (row.top + row.bottom) / 2;
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  RunUi();
  EXPECT_TRUE(Visible(form, u"bb_search")) << "opening a hit ends the search";
  EXPECT_TRUE(NoteRefEqualsNoteId(form->GetCurrentNoteSelection(), UserId(u"normal_note", u"a")));
  Advance(500);
  EXPECT_EQ(DrainStarting("open find"),
            (std::vector<std::string>{"open find normal_note " +
                                      IdText(UserId(u"normal_note", u"a")) + " note 1"}));
}

// A keyword found in more notes than a page shows the first page; walking
// past its last row or scrolling to the list's end reads the next, and read to
// its end the list is the whole search, in order.
TEST_F(MainSearchTest, TheHitListReadsAPageAtATimeAsItIsWalkedOrScrolled) {
  constexpr size_t kNotes = NoteSearchPages::kPageRows * 2 + 30;
  for (size_t i = 0; i < kNotes; ++i) {
    StoreTitledNote(u"n" + nbase::Utf8ToWide(std::to_string(i)),
                    u"paged " + nbase::Utf8ToWide(std::to_string(1000 + i)));
  }
  MainForm* form = OpenWithSearch();
  ASSERT_NE(form, nullptr);
  Type(form, u"paged");
  ASSERT_GT(StepsUntilChange(form), 0);
  ui::ListBox* list = Hits(form);
  auto shown_rows = [&] {
    size_t rows = 0;
    while (rows < static_cast<size_t>(list->GetCount()) && list->GetItemAt(rows)->IsVisible()) {
      ++rows;
    }
    return rows;
  };
  EXPECT_EQ(shown_rows(), NoteSearchPages::kPageRows);

  // A page that cannot be read says so below the rows shown, which stay;
  // the list walked on reads it again.
  const std::string first_page = Shown(form);
  Exec("ALTER TABLE user_normal_notes RENAME TO user_normal_notes_gone");
  list->SelectItem(static_cast<int>(NoteSearchPages::kPageRows) - 1, false, false);
  Key(form, VK_DOWN);
  RunUi();
  EXPECT_EQ(Shown(form), first_page);
  EXPECT_EQ(list->GetCurSel(), static_cast<int>(NoteSearchPages::kPageRows) - 1);
  EXPECT_TRUE(Visible(form, u"label_search_failed"));
  EXPECT_FALSE(Visible(form, u"label_search_no_result"));
  Exec("ALTER TABLE user_normal_notes_gone RENAME TO user_normal_notes");

  // Down from the last row of the page: the next page, and the row below.
  Key(form, VK_DOWN);
  EXPECT_EQ(shown_rows(), NoteSearchPages::kPageRows) << "the page comes on a later turn";
  RunUi();
  EXPECT_FALSE(Visible(form, u"label_search_failed"));
  EXPECT_EQ(shown_rows(), NoteSearchPages::kPageRows * 2);
  EXPECT_EQ(list->GetCurSel(), static_cast<int>(NoteSearchPages::kPageRows));

  // Scrolled to its end, the list reads the rest.
  form->PaintNow();
  ASSERT_GT(list->GetScrollRange().cy, 0);
  list->EndDown();
  RunUi();
  EXPECT_EQ(shown_rows(), kNotes);

  std::vector<SearchHitRecord> whole;
  ASSERT_TRUE(SearchAllLiveNotes(u"paged", &whole));
  std::string expected;
  for (const SearchHitRecord& hit : whole) {
    expected += (expected.empty() ? "" : "|") + Text(hit.text);
  }
  EXPECT_EQ(Shown(form), expected);
  // Nothing more to read: the end scrolled to again adds nothing.
  form->PaintNow();
  list->HomeUp();
  list->EndDown();
  RunUi();
  EXPECT_EQ(shown_rows(), kNotes);
}

TEST_F(MainSearchTest, AFailedSearchHidesTheHitsOfTheTextBeforeAndSaysSo) {
  StoreTitledNote(u"a", u"alpha");
  MainForm* form = OpenWithSearch();
  ASSERT_NE(form, nullptr);
  Type(form, u"alp");
  ASSERT_GT(StepsUntilChange(form), 0);
  ASSERT_EQ(Shown(form), "alpha");
  Exec("ALTER TABLE user_normal_notes RENAME TO user_normal_notes_gone");
  Type(form, u"alph");
  Ticks(10);
  EXPECT_EQ(Shown(form), "");
  EXPECT_FALSE(Visible(form, u"vlb_search_result"));
  // Said in words, not as no hits.
  EXPECT_FALSE(Visible(form, u"label_search_no_result"));
  EXPECT_TRUE(Visible(form, u"label_search_failed"));
  Exec("ALTER TABLE user_normal_notes_gone RENAME TO user_normal_notes");
}

class MainMaskTest : public MainListsTest {
 protected:
  void SetUp() override {
    MainListsTest::SetUp();
    const PasswordCipherKeys keys{"8bytekey", "iv", "", ""};
    SetPrivacyPasswordCheckForTesting([keys](const std::u16string& typed, ResultCallback done) {
      CheckPrivacyPassword(typed, std::move(done), keys);
    });
    const std::string salt = Md5LowerHex("salt");
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
      s->salt = EncryptPasswordDigest(u"salt", keys);
      s->password_digest =
          EncryptPasswordDigest(nbase::Utf8ToWide(Md5LowerHex("ab12") + salt), keys);
    });
    RegisterRecordingNormalPanel();
    for (const char16_t* id : {u"p", u"q"}) {
      StoreNormalNote(id);
      Exec("UPDATE user_normal_notes SET privacy='on', theme='theme1' WHERE local_note_id='" +
           Text(id) + "'");
    }
  }
  void TearDown() override {
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->password_digest.clear(); });
    SetPrivacyPasswordCheckForTesting(nullptr);
    MainListsTest::TearDown();
  }
  ui::Box* Mask(MainForm* form) {
    return dynamic_cast<ui::Box*>(form->FindControl(u"box_private_mask"));
  }
  ui::RichEdit* Password(MainForm* form) {
    return dynamic_cast<ui::RichEdit*>(Mask(form)->FindSubControl(u"re_password"));
  }
  ui::CheckBox* UnlockAll(MainForm* form) {
    return dynamic_cast<ui::CheckBox*>(Mask(form)->FindSubControl(u"cb_unlock_all"));
  }
  std::string Error(MainForm* form) { return LabelText(Mask(form), u"label_private_err_msg"); }
  void Unlock(MainForm* form, const std::u16string& typed, bool all) {
    Password(form)->SetText(typed);
    UnlockAll(form)->SetCheck(all, false);
    form->SendNotify(Mask(form)->FindSubControl(u"bb_unlock"), ui::kEventClick);
    RunUi();
  }
  MainForm* OpenOn(const std::u16string& id) {
    MainForm* form = OpenMainForm();
    if (!form) return nullptr;
    NoteRefInfoType ref;
    WrapNoteIdInfoEx({false, {}, UserId(u"normal_note", id)}, &ref);
    form->ShowNoteInPanel(ref);
    Mask(form)->SetVisible(true);  // as the kind's panel does for a locked note
    return form;
  }
};

TEST_F(MainMaskTest, WrongAndEmptyPasswordsSayWhyAndKeepTheText) {
  MainForm* form = OpenOn(u"p");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(Password(form)->IsPassword());
  Unlock(form, u"", false);
  EXPECT_EQ(Error(form), "密码不能为空");
  Unlock(form, u"AB12", false);
  EXPECT_EQ(Error(form), "密码错误，请重新输入");
  EXPECT_EQ(Text(Password(form)->GetText()), "AB12");
  EXPECT_TRUE(IsNoteLocked(UserId(u"normal_note", u"p")));
  // Enter in the field unlocks too; the focus goes to the title first.
  Password(form)->SetText(u"");
  form->SetFocus(Password(form));
  form->SendNotify(Password(form), ui::kEventReturn);
  RunUi();
  EXPECT_EQ(Error(form), "密码不能为空");
  EXPECT_NE(form->GetFocus(), Password(form));
}

TEST_F(MainMaskTest, TheRightPasswordUnlocksOneNoteOrAllAndResetsTheMask) {
  MainForm* form = OpenOn(u"p");
  ASSERT_NE(form, nullptr);
  // The field hides the characters; the check reads the real ones.
  Unlock(form, u"ab12", false);
  EXPECT_FALSE(IsNoteLocked(UserId(u"normal_note", u"p")));
  EXPECT_TRUE(IsNoteLocked(UserId(u"normal_note", u"q")));
  EXPECT_EQ(Text(Password(form)->GetText()), "");
  EXPECT_EQ(Error(form), "");
  EXPECT_TRUE(Password(form)->IsPassword());

  LockAllPrivateNotes();
  Unlock(form, u"ab12", true);
  EXPECT_TRUE(AreAllPrivateNotesUnlocked());
  EXPECT_FALSE(IsNoteLocked(UserId(u"normal_note", u"q")));
  EXPECT_FALSE(UnlockAll(form)->IsChecked());
  EXPECT_EQ(Text(Password(form)->GetText()), "");
}

TEST_F(MainMaskTest, TheShowAndHideButtonsSwitchThePasswordMode) {
  MainForm* form = OpenOn(u"p");
  ASSERT_NE(form, nullptr);
  ui::Box* mask = Mask(form);
  auto shown = [&] {
    return std::string(mask->FindSubControl(u"btn_show_password")->IsVisible() ? "show" : "") +
           (mask->FindSubControl(u"btn_hide_password")->IsVisible() ? "hide" : "");
  };
  EXPECT_EQ(shown(), "hide");
  form->SendNotify(mask->FindSubControl(u"btn_hide_password"), ui::kEventClick);
  EXPECT_FALSE(Password(form)->IsPassword());
  EXPECT_EQ(shown(), "show");
  Password(form)->SetText(u"x");
  EXPECT_TRUE(mask->FindSubControl(u"btn_clear_password")->IsVisible());
  form->SendNotify(mask->FindSubControl(u"btn_clear_password"), ui::kEventClick);
  EXPECT_EQ(Text(Password(form)->GetText()), "");
  EXPECT_FALSE(mask->FindSubControl(u"btn_clear_password")->IsVisible());
  ResetPrivateMask();
  EXPECT_TRUE(Password(form)->IsPassword());
  EXPECT_EQ(shown(), "hide");
}

TEST_F(MainMaskTest, TheUnlockAllBoxDrawsItsPictureBeforeItsText) {
  MainForm* form = OpenOn(u"p");
  ASSERT_NE(form, nullptr);
  ApplyPrivateMaskTheme(Mask(form), NoteThemeInfo{}, 100);
  testing_util::ExpectPictureBeforeText(UnlockAll(form));
}

TEST_F(MainMaskTest, ATeamNoteOrAListIsNeverUnlockedHere) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  form->ShowNoteInPanel(NoteRefInfoType{true, {}});
  Unlock(form, u"ab12", true);
  EXPECT_FALSE(AreAllPrivateNotesUnlocked()) << "no note shown";
  EXPECT_EQ(Error(form), "");
}

}  // namespace
}  // namespace zettrapad::test
