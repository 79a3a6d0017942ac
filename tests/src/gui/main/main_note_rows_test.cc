// The note list of a long collection: the rows its view shows are made with
// the first picture, the rest behind it, and whatever needs a row not made
// yet makes it first; a reload and a closed window meet rows still to make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "src/gui/main/main_form_briefs.h"
#include "src/gui/main/tree_row_backfill.h"
#include "src/module/data/note_data/combined_windows.h"
#include "tests/src/gui/main/main_lists_fixture.h"

namespace zettrapad::test {
namespace {

// Far more rows than two views of the list hold.
constexpr int kRowNotes = 400;

class MainNoteRowsTest : public MainListsTest {
 protected:
  void SetUp() override {
    MainListsTest::SetUp();
    ForgetShownNote();
  }
  // The note a window showed last is shown again when one opens, its row
  // made with the first picture.
  static void ForgetShownNote() {
    NoteWindowKey key;
    MakeSuperCombinedWindowKey(&key);
    SetCombinedWindowSelectedNote(key, {true, {}});
  }
  static std::u16string NoteId(int n) { return u"n" + nbase::Utf8ToWide(std::to_string(n)); }
  static void StoreNotes(int first, int count) {
    for (int n = first; n < first + count; ++n) StoreNormalNote(NoteId(n), 1000 + n);
    Exec("UPDATE user_normal_notes SET title='标题 ' || local_note_id");
  }
  static ui::TreeView* List(MainForm* form) { return Tree(form, u"tv_briefs"); }
  static int Pending(MainForm* form) {
    TreeRowBackfill* backfill = TreeRowBackfill::Find(List(form));
    return backfill ? backfill->GetPendingCount() : 0;
  }
  // The slices run one after the other as the clock moves.
  void MakeRowsBehind(MainForm* form) {
    for (int turn = 0; turn < 10000 && Pending(form) > 0; ++turn) Advance(1);
    ASSERT_EQ(Pending(form), 0);
  }
  static const MainFormNoteNodeBindData* Data(ui::Control* row) {
    return row ? dynamic_cast<MainFormNoteNodeBindData*>(row->GetUserDataBase()) : nullptr;
  }
  static std::string RowId(ui::Control* row) {
    const MainFormNoteNodeBindData* data = Data(row);
    return data ? Text(data->id.note.local_note_id) : "none";
  }
  // The root position of the first note row.
  static int FirstNotePosition(const CollectionContent& content) {
    return content.inbox_shown ? 3 : 2;
  }
  // The ids the rows show from the first note row on, up to the first row
  // without a note.
  static std::vector<std::string> RowIds(MainForm* form) {
    ui::TreeNode* root = List(form)->GetRootNode();
    std::vector<std::string> ids;
    for (int i = FirstNotePosition(form->current_briefs()); Data(root->GetChildNode(i)); ++i) {
      ids.push_back(RowId(root->GetChildNode(i)));
    }
    return ids;
  }
  static std::vector<std::string> ListedIds(const CollectionContent& content) {
    std::vector<std::string> ids;
    for (const NoteListEntry& entry : content.entries)
      ids.push_back(Text(entry.note.local_note_id));
    return ids;
  }
  // The row of the list's last note, once made.
  static ui::TreeNode* LastNoteRow(MainForm* form) {
    ui::TreeNode* root = List(form)->GetRootNode();
    const size_t count = form->current_briefs().entries.size();
    return root->GetChildNode(FirstNotePosition(form->current_briefs()) + static_cast<int>(count) -
                              1);
  }
  // Whether |row| lies whole in the list's view.
  static bool InView(ui::TreeView* list, ui::Control* row) {
    const ui::UiRect view = list->GetPos();  // the list has no padding
    const int top = row->GetPos().top - list->GetScrollPos().cy;
    const int bottom = row->GetPos().bottom - list->GetScrollPos().cy;
    return !row->GetPos().IsEmpty() && top >= view.top && bottom <= view.bottom;
  }
  // The wheel turned down over the list by |notches|.
  static void WheelDown(MainForm* form, int notches) {
    const ui::UiRect list = List(form)->GetPos();
    const ui::UiRect window = form->GetPos();
    const LPARAM at = MAKELPARAM(window.left + (list.left + list.right) / 2,
                                 window.top + (list.top + list.bottom) / 2);
    form->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA * notches), at);
    form->PaintNow();
  }
  // A press and a release at |at| (client coordinates), a drag to |to| between.
  static void Drag(MainForm* form, ui::UiPoint at, ui::UiPoint to) {
    form->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    form->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    form->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    form->PaintNow();
  }
  // A click on the top row gives the list the keys.
  void ClickTopRow(MainForm* form) {
    ui::TreeView* list = List(form);
    ui::Control* top = list->GetItemAt(static_cast<size_t>(list->GetTopItem()));
    const ui::UiRect place = top->GetPosWithScrollOffset();
    backend_->Click(form->GetHWND(), place.left + 20, (place.top + place.bottom) / 2);
    RunUi();
  }
  void PressKey(MainForm* form, int key) {
    backend_->KeyPress(form->GetHWND(), key);
    RunUi();
    form->PaintNow();
  }
  enum class Ask {
    kFind,
    kBringIntoView,
    kEndKey,
    kDownWithoutSelection,
    kScrollToEnd,
    kDragBarToEnd
  };
  // Asks for the row of the list's last note as |ask| says.
  void AskForLastRow(MainForm* form, Ask ask) {
    const NoteIdInfoExType last{false, {}, form->current_briefs().entries.back().note};
    ui::TreeView* list = List(form);
    switch (ask) {
      case Ask::kFind: {
        ui::TreeNode* row = nullptr;
        ASSERT_TRUE(FindNoteRow(list, last, &row));
        EXPECT_EQ(row, LastNoteRow(form));
        break;
      }
      case Ask::kBringIntoView:
        EnsureNoteRowVisible(last);
        for (int turn = 0; turn < 30 && !(LastNoteRow(form) && InView(list, LastNoteRow(form)));
             ++turn) {
          Advance(1);
        }
        break;
      case Ask::kEndKey:
        ClickTopRow(form);
        PressKey(form, VK_END);
        break;
      case Ask::kDownWithoutSelection:
        // The window selects a row as it opens (the to-do statistic here).
        list->SelectItem(-1, false, false);
        ASSERT_LT(list->GetCurSel(), 0);
        list->SetFocus();
        PressKey(form, VK_DOWN);
        break;
      case Ask::kScrollToEnd:
        list->EndDown();
        form->PaintNow();
        break;
      case Ask::kDragBarToEnd: {
        ui::ScrollBar* bar = list->GetVScrollBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->IsVisible());
        // The bar lies in the list's own coordinates, above its content.
        const ui::UiPoint offset = list->GetScrollOffset();
        const ui::UiRect thumb = bar->GetThumbRect();
        const int x = (thumb.left + thumb.right) / 2 - offset.x;
        Drag(form, {x, (thumb.top + thumb.bottom) / 2 - offset.y},
             {x, bar->GetPos().bottom + list->GetPos().GetHeight() - offset.y});
        break;
      }
    }
  }
  MainForm* OpenWithNotes(int count) {
    StoreNotes(0, count);
    MainForm* form = OpenMainForm();
    if (form) form->PaintNow();
    return form;
  }
};

TEST_F(MainNoteRowsTest, TheFirstPictureHasTheRowsInViewAndTheRestFollowWithoutAJump) {
  MainForm* form = OpenWithNotes(kRowNotes);
  ASSERT_NE(form, nullptr);
  ui::TreeView* list = List(form);
  ASSERT_EQ(form->current_briefs().entries.size(), static_cast<size_t>(kRowNotes));
  EXPECT_LT(list->GetRootNode()->GetChildNodeCount(), kRowNotes / 2) << "only what fits is made";
  EXPECT_GT(Pending(form), 0);
  // The scroll range is the whole list's from the first picture on.
  const int range = list->GetScrollRange().cy;
  ASSERT_GT(range, 0);
  // The wheel far down the first rows shows made rows that show their notes.
  WheelDown(form, 40);
  const int scroll = list->GetScrollPos().cy;
  EXPECT_GT(scroll, 2 * list->GetPos().GetHeight()) << "past the rows made with the picture";
  const int top = list->GetTopItem();
  ASSERT_GE(top, 0);
  ui::Control* shown = list->GetItemAt(static_cast<size_t>(top));
  const std::string shown_id = RowId(shown);
  const ui::UiRect shown_place = shown->GetPos();
  ASSERT_NE(shown_id, "none");
  EXPECT_EQ(LabelText(shown, u"label_content_default"), "标题 " + shown_id);
  MakeRowsBehind(form);
  form->PaintNow();
  EXPECT_EQ(RowIds(form), ListedIds(form->current_briefs())) << "every row as a whole make";
  EXPECT_EQ(list->GetScrollRange().cy, range);
  EXPECT_EQ(list->GetScrollPos().cy, scroll);
  EXPECT_EQ(list->GetTopItem(), top);
  EXPECT_EQ(shown->GetPos(), shown_place) << "the row shown stays where it was";
}

TEST_F(MainNoteRowsTest, ARowAskedForBeforeItWasMadeIsMadeFirst) {
  StoreNotes(0, kRowNotes);
  const struct {
    Ask ask;
    const char* name;
    bool shown;
    bool selected;
  } cases[] = {{Ask::kFind, "found by its note", false, false},
               {Ask::kBringIntoView, "brought into view", true, false},
               {Ask::kEndKey, "End on the list", true, true},
               {Ask::kDownWithoutSelection, "Down on the list without a selection", true, true},
               {Ask::kScrollToEnd, "scrolled to the end by code", true, false},
               {Ask::kDragBarToEnd, "the scroll bar's thumb dragged to the end", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetShownNote();
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr);
    // A case that fails leaves the next one its own window.
    [&] {
      form->PaintNow();
      ASSERT_GT(Pending(form), 0);
      AskForLastRow(form, c.ask);
      ui::TreeNode* last = LastNoteRow(form);
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(RowId(last), Text(form->current_briefs().entries.back().note.local_note_id));
      EXPECT_EQ(RowIds(form), ListedIds(form->current_briefs()));
      if (c.shown) {
        EXPECT_TRUE(InView(List(form), last));
      }
      EXPECT_EQ(last->IsSelected(), c.selected);
    }();
    form->DestroyWindow();
    RunUi();
  }
}

// The slices behind do not run here: every row the arrow reaches is made for it.
TEST_F(MainNoteRowsTest, TheArrowDownStepsPastTheRowsMadeWithThePicture) {
  MainForm* form = OpenWithNotes(kRowNotes);
  ASSERT_NE(form, nullptr);
  ui::TreeView* list = List(form);
  const int made = list->GetRootNode()->GetChildNodeCount();
  ASSERT_LT(made, kRowNotes);
  const int made_notes = made - FirstNotePosition(form->current_briefs());
  ClickTopRow(form);
  const std::vector<std::string> listed = ListedIds(form->current_briefs());
  // The arrow passes the rows above the notes, then reaches each note in turn.
  size_t next = 0;
  for (int press = 0; press < made + 20 && next < static_cast<size_t>(made_notes + 10); ++press) {
    PressKey(form, VK_DOWN);
    ASSERT_GE(list->GetCurSel(), 0);
    ui::Control* row = list->GetItemAt(static_cast<size_t>(list->GetCurSel()));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(InView(list, row)) << "press " << press;
    const MainFormNoteNodeBindData* data = Data(row);
    if (!data || data->id.is_virtual) {
      ASSERT_EQ(next, 0u) << "a row above the notes after note " << next;
      continue;
    }
    ASSERT_LT(next, listed.size());
    ASSERT_EQ(RowId(row), listed[next]) << "press " << press;
    ++next;
  }
  EXPECT_EQ(next, static_cast<size_t>(made_notes + 10));
  EXPECT_GT(Pending(form), 0) << "only the rows asked for were made";
}

TEST_F(MainNoteRowsTest, AReloadWhileRowsArePendingShowsTheNewListWhole) {
  struct Case {
    const char* change;
    const char* sql;
  };
  const Case cases[] = {
      {"shorter",
       "DELETE FROM user_normal_notes WHERE CAST(substr(local_note_id, 2) AS INT) >= 150"},
      {"longer", nullptr},
      {"the same", ""},
  };
  StoreNotes(0, kRowNotes);
  int next = kRowNotes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr);
    form->PaintNow();
    ASSERT_GT(Pending(form), 0);
    const int made = List(form)->GetRootNode()->GetChildNodeCount();
    if (!c.sql) {
      StoreNotes(next, 300);
      next += 300;
    } else if (*c.sql) {
      Exec(c.sql);
    }
    form->ReloadNoteList();
    RunUi();
    MakeRowsBehind(form);
    EXPECT_EQ(RowIds(form), ListedIds(form->current_briefs()));
    ui::TreeNode* root = List(form)->GetRootNode();
    const int end = FirstNotePosition(form->current_briefs()) +
                    static_cast<int>(form->current_briefs().entries.size());
    EXPECT_GE(root->GetChildNodeCount(), std::max(end, made));
    for (int i = end; i < root->GetChildNodeCount(); ++i) {
      EXPECT_EQ(Data(root->GetChildNode(i)), nullptr) << "retired " << i;
      EXPECT_FALSE(root->GetChildNode(i)->IsOwnVisible()) << i;
    }
    form->DestroyWindow();
    RunUi();
  }
}

// An open shows the list's first page; what needs the whole list reads it
// first: a change notice is judged on the whole list, and the note shown
// last, far below the page, is selected with the first picture.
TEST_F(MainNoteRowsTest, AnOpenFromTheFirstPageJudgesAndSelectsOnTheWholeList) {
  MainForm* form = OpenWithNotes(kRowNotes);
  ASSERT_NE(form, nullptr);
  // A change that leaves the list as it was.
  Exec("UPDATE user_normal_notes SET title=title WHERE local_note_id='n0'");
  ReloadVerdict verdict;
  ASSERT_TRUE(form->CheckCollectionChange(form->GetCurrentCollectionId(), &verdict));
  EXPECT_FALSE(verdict.list) << "the list is the same";
  const NoteIdInfoType last = form->current_briefs().entries.back().note;
  form->DestroyWindow();
  RunUi();

  NoteWindowKey key;
  MakeSuperCombinedWindowKey(&key);
  SetCombinedWindowSelectedNote(key, {false, {false, {}, last}});
  form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  form->PaintNow();
  EXPECT_TRUE(NoteRefEqualsNoteId(form->GetCurrentNoteSelection(), last));
  ui::TreeNode* row = LastNoteRow(form);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(RowId(row), Text(last.local_note_id));
  EXPECT_TRUE(row->IsSelected());
}

// A list shown from content of its own (not the window's list) is made from
// a copy: the content is gone when the rows behind are made.
TEST_F(MainNoteRowsTest, RowsLeftOfAListThatIsGoneAreMadeFromACopy) {
  MainForm* form = OpenWithNotes(1);
  ASSERT_NE(form, nullptr);
  {
    CollectionContent content;
    for (int n = 0; n < kRowNotes; ++n) {
      NoteListEntry entry;
      MakeUserNoteIdInfo(gAppConstants->note_type_normal, NoteId(n), &entry.note);
      entry.title = u"标题 " + NoteId(n);
      content.entries.push_back(std::move(entry));
    }
    ShowNoteBriefs(form, content, form->GetCurrentCollectionId(), {true, {}});
  }
  ASSERT_GT(Pending(form), 0);
  MakeRowsBehind(form);
  ui::TreeNode* root = List(form)->GetRootNode();
  for (int n = 0; n < kRowNotes; ++n) EXPECT_EQ(RowId(root->GetChildNode(2 + n)), Text(NoteId(n)));
}

TEST_F(MainNoteRowsTest, AWindowClosedWithRowsPendingLeavesNothingBehind) {
  MainForm* form = OpenWithNotes(kRowNotes);
  ASSERT_NE(form, nullptr);
  ASSERT_GT(Pending(form), 0);
  form->DestroyWindow();
  RunUi();
  // The slices that were posted find no list.
  for (int turn = 0; turn < 5; ++turn) Advance(1);
  EXPECT_EQ(FindMainForm(), nullptr);
}

}  // namespace
}  // namespace zettrapad::test
