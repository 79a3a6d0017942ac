// The list of all shares on the headless desktop, fed the pages the share
// manager would answer: filters, select-all, paging and the go-to box, reused
// rows, the refusals that send nothing, and the reload the share manager asks.
#include "src/gui/note_share/note_share_manage_form.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_names.h"
#include "src/gui/note_share/note_share_form.h"
#include "src/module/decision/decision_window_hooks.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using ShareInfo = DecisionManagerForShareNote::NoteShareInfoType;

// Builds a share whose note id, title and link all derive from the share id, so a check can name a
// row by a short id such as "a". The caller sets just what the filters and labels depend on:
// validity, the two flags and, where wanted, privacy, which is off unless asked for.
ShareInfo MakeShare(const std::u16string& id, const std::u16string& validity, bool expired,
                    bool deleted, bool private_share = false) {
  ShareInfo share;
  share.share_id = id;
  share.note_type = u"normal_note";
  share.note_id = u"remote-" + id;
  share.note_title = u"便签" + id;
  share.validity = validity;
  share.is_expired = expired;
  share.is_note_deleted = deleted;
  share.remaining_days = 3;
  share.create_at = 1'700'000'000;
  share.privacy = private_share ? u"on" : u"off";
  share.share_link = u"https://share.example/" + id;
  return share;
}

// The flags decide the state before the validity text does: "7天" is valid, expired or deleted
// depending on the flags alone. The unknown "2天" still passes the valid filter, although the row
// of such a share reads "内部错误" in the page test below.
TEST(ShareFilterTest, EachFilterKeepsItsStatesAndAnUnknownValidityCountsAsValid) {
  const struct {
    ShareInfo share;
    bool valid, expired, deleted;
  } cases[] = {
      {MakeShare(u"f", u"永久有效", false, false), true, false, false},
      {MakeShare(u"d", u"7天", false, false), true, false, false},
      {MakeShare(u"x", u"7天", true, false), false, true, false},
      {MakeShare(u"g", u"7天", false, true), false, false, true},
      {MakeShare(u"u", u"2天", false, false), true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.share.share_id));
    EXPECT_TRUE(ShareMatchesFilter(c.share, ShareFilter::kAll));
    EXPECT_EQ(ShareMatchesFilter(c.share, ShareFilter::kValid), c.valid);
    EXPECT_EQ(ShareMatchesFilter(c.share, ShareFilter::kExpired), c.expired);
    EXPECT_EQ(ShareMatchesFilter(c.share, ShareFilter::kNoteDeleted), c.deleted);
  }
}

// The box holds a page number counted from one and the result is an index counted from zero, so
// "2" of 3 pages gives 1. A leading blank and plus sign are accepted, while trailing text is not:
// " +3" gives 2, "2x" gives 0. "99" is cut to the last index, 2, but "99999999999", too large for
// an int, counts as unreadable and gives 0. With no pages the index is 0 as well.
TEST(GotoPageTest, BadOrSmallNumbersArePageOneAndLargeOnesTheLastPage) {
  const struct {
    const char16_t* text;
    int pages;
    int index;
  } cases[] = {{u"abc", 3, 0}, {u"0", 3, 0},  {u"-4", 3, 0}, {u"", 3, 0},  {u"2", 3, 1},
               {u" +3", 3, 2}, {u"99", 3, 2}, {u"2x", 3, 0}, {u"5", 0, 0}, {u"99999999999", 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.text));
    EXPECT_EQ(GotoPageIndex(c.text, c.pages), c.index);
  }
}

// Opens the real list window and plays the share manager's part: a test calls OnLoadPageResult
// itself, so it decides when a load ends and with which shares. IsLoading then tells whether an
// action asked for another page.
class NoteShareManageFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    // The share openers are filled in over the recording ones, so the list and the share window
    // open for real. Both are needed, as the modify button leads from one to the other.
    WindowOpeners openers = RecordingOpeners();
    FillNoteShareOpeners(&openers);
    FillNoteShareManageOpeners(&openers);
    SetWindowOpeners(std::move(openers));
  }
  // Goes through the program's opener rather than building the form, so opening twice also tests
  // that the window is reused. The form comes back in the loading state, and a test normally
  // answers that first load before it does anything else.
  NoteShareManageForm* Open() {
    ZP_OPEN(ShowNoteShareManageForm, nullptr);
    return FindForm<NoteShareManageForm>(kNoteShareManageWindowId);
  }
  // Gives null when the id has no row, which is the case for shares the current filter leaves out.
  static ui::CheckBox* Check(ui::Window* form, const std::u16string& id) {
    auto* row = dynamic_cast<ui::Box*>(dynamic_cast<NoteShareManageForm*>(form)->FindRow(id));
    return row ? dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_select")) : nullptr;
  }
  static std::u16string RowText(NoteShareManageForm* form, const std::u16string& id,
                                const char16_t* name) {
    auto* row = dynamic_cast<ui::Box*>(form->FindRow(id));
    ui::Control* control = row ? row->FindSubControl(name) : nullptr;
    auto* label = dynamic_cast<ui::Label*>(control);
    return label ? label->GetText() : u"<none>";
  }
  static ui::CheckBox* All(ui::Window* form) {
    return dynamic_cast<ui::CheckBox*>(form->FindControl(u"cb_all1"));
  }
  // The index follows the order of the combo's entries: 0 all, 1 valid, 2 expired, 3 note deleted.
  // The tests read the rows straight after this call, so the list has to be refilled before it
  // returns.
  static void Filter(ui::Window* form, int index) {
    dynamic_cast<ui::Combo*>(form->FindControl(u"combo_type1"))->SelectItem(index, true);
  }
  static std::vector<std::string> Ids(NoteShareManageForm* form) {
    std::vector<std::string> ids;
    for (const auto& id : form->VisibleShareIds()) ids.push_back(Text(id));
    return ids;
  }
  // Page count, share count and current page, in that order; the current page is counted from one,
  // unlike GetPageIndex.
  static std::vector<std::string> Labels(ui::Window* form) {
    return {Text(GetWindowControlText(form, u"label_total_page_count")),
            Text(GetWindowControlText(form, u"label_total_item_count")),
            Text(GetWindowControlText(form, u"label_current_page_num1"))};
  }
  // The form goes before the base fixture is torn down. It is looked up again because a test may
  // have ended without one.
  void TearDown() override {
    if (auto* form = FindForm<NoteShareManageForm>(kNoteShareManageWindowId)) {
      form->DestroyWindow();
    }
    GuiTest::TearDown();
  }
  // One share for each state, plus a second "a" that differs in validity and privacy, so the row's
  // texts show which of the two was kept. "d" has a validity without a label of its own.
  const std::vector<ShareInfo> page_ = {
      MakeShare(u"a", u"永久有效", false, false, true), MakeShare(u"b", u"7天", true, false),
      MakeShare(u"a", u"1天", false, false), MakeShare(u"c", u"7天", false, true),
      MakeShare(u"d", u"2天", false, false)};
};

TEST_F(NoteShareManageFormTest, APageShowsEachShareOnceWithItsTextsAndTheFilterNarrowsIt) {
  NoteShareManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsTopMost());
  EXPECT_TRUE(form->IsLoading()) << "every opening asks for the first page";
  // The last argument is the account's total, not the size of this page: 41 shares make three
  // pages here although the page brings five entries, of which four are shown.
  form->OnLoadPageResult(0, true, u"", page_, 41);
  EXPECT_FALSE(form->IsLoading());
  EXPECT_EQ(Ids(form), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(Labels(form), (std::vector<std::string>{"3", "41", "1"}));
  EXPECT_EQ(form->GetContentPage(), 0);
  EXPECT_EQ(Text(Check(form, u"a")->GetText()), "便签a");
  EXPECT_EQ(RowText(form, u"a", u"label_share_mode"), u"私密");
  EXPECT_EQ(RowText(form, u"b", u"label_share_mode"), u"公开");
  EXPECT_EQ(RowText(form, u"a", u"label_share_state"), u"永久有效")
      << "the first of a twice-listed id";
  EXPECT_EQ(RowText(form, u"b", u"label_share_state"), u"已失效");
  EXPECT_EQ(RowText(form, u"d", u"label_share_state"), u"内部错误");
  // The length alone is compared, since the hour and even the day in the text depend on the time
  // zone of the machine.
  EXPECT_EQ(RowText(form, u"a", u"label_share_at").size(), 16u);
  auto* row_a = dynamic_cast<ui::Box*>(form->FindRow(u"a"));
  // "a" is private, so its copy button promises the password too; the public "c" below offers the
  // link alone.
  EXPECT_EQ(row_a->FindSubControl(u"btn_copy_share")->GetToolTipText(), u"复制链接及访问密码");
  auto* row_c = dynamic_cast<ui::Box*>(form->FindRow(u"c"));
  // A deleted note swaps one state label for another, so both are checked: showing the second
  // without hiding the first would leave two states in the row.
  EXPECT_FALSE(row_c->FindSubControl(u"label_share_state")->IsVisible());
  EXPECT_TRUE(row_c->FindSubControl(u"label_share_state_note_not_exist")->IsVisible());
  EXPECT_EQ(row_c->FindSubControl(u"btn_copy_share")->GetToolTipText(), u"复制链接");

  const struct {
    int filter;
    std::vector<std::string> ids;
  } filters[] = {{1, {"a", "d"}}, {2, {"b"}}, {3, {"c"}}, {0, {"a", "b", "c", "d"}}};
  for (const auto& f : filters) {
    SCOPED_TRACE(f.filter);
    // Checking all rows before the filter changes gives the last expectation its meaning: without
    // it the box would be unchecked anyway.
    All(form)->SetCheck(true, true);
    Filter(form, f.filter);
    EXPECT_EQ(Ids(form), f.ids);
    EXPECT_EQ(Labels(form), (std::vector<std::string>{"3", "41", "1"})) << "all shares counted";
    EXPECT_FALSE(All(form)->IsChecked()) << "rows shown again are unchecked";
  }
}

// The box has only a checked flag, so "some" and "all" both count as checked and differ in the
// image of the selected state. That is why the test looks at the image name as well as IsChecked.
TEST_F(NoteShareManageFormTest, SelectAllFollowsTheRowsInItsThreeStates) {
  NoteShareManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->OnLoadPageResult(0, true, u"", page_, 4);
  Check(form, u"a")->SetCheck(true, true);
  EXPECT_TRUE(All(form)->IsChecked());
  EXPECT_NE(Text(All(form)->GetSelectedStateImage(ui::kControlStateNormal))
                .find("cb_share_partially_select"),
            std::string::npos);
  for (const char16_t* id : {u"b", u"c", u"d"}) Check(form, id)->SetCheck(true, true);
  EXPECT_NE(Text(All(form)->GetSelectedStateImage(ui::kControlStateNormal)).find("cb_share_select"),
            std::string::npos);
  // Three of four rows remain checked, so the box falls back to the partial state and not to
  // unchecked.
  Check(form, u"c")->SetCheck(false, true);
  EXPECT_TRUE(All(form)->IsChecked());
  All(form)->SetCheck(false, true);
  for (const char16_t* id : {u"a", u"b", u"c", u"d"}) EXPECT_FALSE(Check(form, id)->IsChecked());
  All(form)->SetCheck(true, true);
  for (const char16_t* id : {u"a", u"b", u"c", u"d"}) EXPECT_TRUE(Check(form, id)->IsChecked());

  // All four rows were checked before the filter changed. If "a", "b" or "d" still counted as
  // selected while filtered out, the batch cancel below would find shares to cancel instead of
  // answering with the tip.
  Filter(form, 2);
  Filter(form, 3);
  Check(form, u"c")->SetCheck(false, true);
  EXPECT_FALSE(All(form)->IsChecked());
  form->OnBatchCancelClick();
  EXPECT_EQ(form->GetTipText(), u"请选择需要取消的分享");
  EXPECT_FALSE(form->IsLoading());
}

TEST_F(NoteShareManageFormTest, PagingStopsAtBothEndsAndTheGotoBoxIsClampedAndRewritten) {
  NoteShareManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->OnLoadPageResult(0, true, u"", page_, 41);
  form->OnPrevPageClick();
  EXPECT_FALSE(form->IsLoading()) << "no page before the first";
  form->OnNextPageClick();
  EXPECT_TRUE(form->IsLoading());
  // The page shown is the one named in the answer: the click asked for the page after index 0, yet
  // an answer for index 2 puts the form on the third and last page.
  form->OnLoadPageResult(2, true, u"", page_, 41);
  EXPECT_EQ(Labels(form), (std::vector<std::string>{"3", "41", "3"}));
  form->OnNextPageClick();
  EXPECT_FALSE(form->IsLoading()) << "no page after the last";
  auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_page1"));
  const struct {
    const char16_t* typed;
    const char16_t* shown;
  } cases[] = {{u"abc", u"1"}, {u"0", u"1"}, {u"-4", u"1"}, {u"99", u"3"}, {u"2", u"2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.typed));
    edit->SetText(c.typed);
    form->OnGotoPageClick();
    EXPECT_EQ(edit->GetText(), c.shown);
    EXPECT_TRUE(form->IsLoading());
    // Answering with the last page ends the load and restores the same start for the next round;
    // otherwise IsLoading would still be true from the click before.
    form->OnLoadPageResult(2, true, u"", page_, 41);
  }
}

TEST_F(NoteShareManageFormTest, AFailedLoadEmptiesTheListAndAnEmptyAccountShowsTheEmptyPage) {
  NoteShareManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->OnLoadPageResult(1, true, u"", page_, 41);
  // A failure resets the counts to 0 and the index from 1 to 0, but stays on the list page, so it
  // can't be mistaken for an account without shares.
  form->OnLoadPageResult(1, false, u"网络错误", {}, 0);
  EXPECT_EQ(form->GetTipText(), u"网络错误");
  EXPECT_TRUE(Ids(form).empty());
  EXPECT_EQ(Labels(form), (std::vector<std::string>{"0", "0", "1"}));
  EXPECT_EQ(form->GetPageIndex(), 0);
  EXPECT_EQ(form->GetContentPage(), 0) << "a failure keeps the page";
  form->OnLoadPageResult(0, true, u"", page_, 4);
  // A successful answer with no shares switches to the other content page and leaves the labels
  // alone, hence the 1 page and 4 shares of the answer before.
  form->OnLoadPageResult(0, true, u"", {}, 0);
  EXPECT_EQ(form->GetContentPage(), 1);
  EXPECT_EQ(Labels(form), (std::vector<std::string>{"1", "4", "1"}))
      << "the labels keep their text";
}

TEST_F(NoteShareManageFormTest, ReusedRowsRunOneHandlerPerClickAndUnknownSharesAreRefused) {
  NoteShareManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->OnLoadPageResult(0, true, u"", page_, 4);
  // One share after four leaves three spare rows. They stay in the list box for reuse, hidden and
  // without an id, so a lookup can't hit the row of a share that is gone.
  form->OnLoadPageResult(0, true, u"", {page_[1]}, 1);
  EXPECT_EQ(form->GetRows()->GetCount(), 4);
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(form->GetRows()->GetItemAt(i)->IsVisible());
    EXPECT_TRUE(form->GetRows()->GetItemAt(i)->GetDataID().empty());
  }
  // Filling the rows a third time is what would stack up click handlers; with more than one on the
  // button, a single click would open several confirmations.
  form->OnLoadPageResult(0, true, u"", page_, 4);
  EXPECT_EQ(form->GetRows()->GetCount(), 4);
  auto* row = dynamic_cast<ui::Box*>(form->FindRow(u"b"));
  form->SendNotify(row->FindSubControl(u"btn_cancel_share"), ui::kEventClick);
  EXPECT_EQ(WindowsWithId(kCommonReconfirmWindowId).size(), 1u) << "one confirmation per click";

  form->OnViewNoteClick(u"a");
  EXPECT_EQ(form->GetTipText(), u"获取便签数据失败") << "a personal note not stored here";
  for (auto action :
       {&NoteShareManageForm::OnCopyShareClick, &NoteShareManageForm::OnModifyShareClick,
        &NoteShareManageForm::OnViewNoteClick, &NoteShareManageForm::OnCancelShareConfirmed}) {
    // The tip is cleared first, so that the text left by the round before can't satisfy the check.
    form->ShowTip(u"");
    (form->*action)(u"gone");
    EXPECT_EQ(form->GetTipText(), u"获取数据失败");
  }
  EXPECT_FALSE(form->IsLoading());
  form->OnModifyShareClick(u"b");
  auto* share_form = FindForm<NoteShareForm>(kNoteShareWindowId);
  ASSERT_NE(share_form, nullptr);
  EXPECT_EQ(share_form->GetShareId(), u"b");
}

TEST_F(NoteShareManageFormTest, TheShareManagersRefreshReloadsTheShownPage) {
  // The hook may be called at any time by the share manager, so it has to cope with a closed list.
  GetDecisionWindowHooks().RefreshNoteShareManageWindow();  // none open: nothing
  NoteShareManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->OnLoadPageResult(1, true, u"", page_, 41);
  EXPECT_FALSE(form->IsLoading());
  GetDecisionWindowHooks().RefreshNoteShareManageWindow();
  EXPECT_TRUE(form->IsLoading());
  form->OnLoadPageResult(1, true, u"", page_, 41);
  // A refused cancel changes nothing on the service, so the form shows the reason and doesn't load
  // again.
  form->OnCancelSharesResult(false, u"未检测到网络");
  EXPECT_EQ(form->GetTipText(), u"未检测到网络");
  EXPECT_FALSE(form->IsLoading());
  // The form stood on index 1, so the 0 below proves that opening the existing window goes back to
  // the start rather than just raising it.
  EXPECT_EQ(Open(), form);
  EXPECT_EQ(WindowsWithId(kNoteShareManageWindowId).size(), 1u);
  EXPECT_EQ(form->GetPageIndex(), 0) << "an opening starts at the first page";
  EXPECT_TRUE(form->IsLoading());
}

}  // namespace
}  // namespace zettrapad::test
