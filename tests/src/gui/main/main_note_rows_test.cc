// The note list of a long collection: rows are made for its view alone and
// show the entries the view reaches, wherever it scrolls; whatever needs an
// entry's row binds it first; a reload and a closed window meet a bound list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "src/gui/main/main_form_briefs.h"
#include "src/gui/main/tree_row_window.h"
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
  static TreeRowWindow* Window(MainForm* form) { return TreeRowWindow::Find(List(form)); }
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
  // The ids of the entries the window's rows are bound to.
  static std::vector<std::string> BoundEntryIds(MainForm* form) {
    TreeRowWindow* window = Window(form);
    const std::vector<NoteListEntry>& entries = form->current_briefs().entries;
    std::vector<std::string> ids;
    for (int i = 0; window && i < window->bound_count(); ++i) {
      ids.push_back(
          Text(entries[static_cast<size_t>(window->first_entry() + i)].note.local_note_id));
    }
    return ids;
  }
  static std::vector<std::string> ListedIds(const CollectionContent& content) {
    std::vector<std::string> ids;
    for (const NoteListEntry& entry : content.entries)
      ids.push_back(Text(entry.note.local_note_id));
    return ids;
  }
  // The row that shows the list's last note, null when none does.
  static ui::TreeNode* LastNoteRow(MainForm* form) {
    const NoteIdInfoExType last{false, {}, form->current_briefs().entries.back().note};
    ui::TreeNode* row = nullptr;
    return FindNoteRow(List(form), last, &row) ? row : nullptr;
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
  enum class Ask { kBringIntoView, kEndKey, kDownWithoutSelection, kScrollToEnd, kDragBarToEnd };
  // Asks for the row of the list's last note as |ask| says.
  void AskForLastRow(MainForm* form, Ask ask) {
    const NoteIdInfoExType last{false, {}, form->current_briefs().entries.back().note};
    ui::TreeView* list = List(form);
    switch (ask) {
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

// Rows the view shows and as much again, bound to the entries where the
// view is; the scroll range is the whole list's.
TEST_F(MainNoteRowsTest, TheListHoldsRowsForItsViewAndEachShowsTheEntryOfItsPlace) {
  MainForm* form = OpenWithNotes(kRowNotes);
  ASSERT_NE(form, nullptr);
  ui::TreeView* list = List(form);
  ASSERT_EQ(form->current_briefs().entries.size(), static_cast<size_t>(kRowNotes));
  const int rows = list->GetRootNode()->GetChildNodeCount();
  EXPECT_LT(rows, kRowNotes / 4) << "only what the view needs is made";
  const std::vector<std::string> listed = ListedIds(form->current_briefs());
  EXPECT_EQ(RowIds(form), BoundEntryIds(form));
  EXPECT_EQ(RowIds(form).front(), listed.front());
  const NoteIdInfoExType last{false, {}, form->current_briefs().entries.back().note};
  ui::TreeNode* none = nullptr;
  EXPECT_FALSE(FindNoteRow(list, last, &none)) << "an entry out of view has no row";
  // The range is every entry's.
  const int range = list->GetScrollRange().cy;
  ui::TreeNode* first =
      list->GetRootNode()->GetChildNode(FirstNotePosition(form->current_briefs()));
  const int step = first->GetPos().GetHeight();
  ASSERT_GT(step, 0);
  EXPECT_GT(range, (kRowNotes - 20) * step);
  for (int notches : {40, 3, 200, -120}) {
    SCOPED_TRACE(notches);
    if (notches > 0) {
      WheelDown(form, notches);
    } else {
      const ui::UiRect box = list->GetPos();
      const ui::UiRect window = form->GetPos();
      form->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * -notches),
                        MAKELPARAM(window.left + (box.left + box.right) / 2,
                                   window.top + (box.top + box.bottom) / 2));
      form->PaintNow();
    }
    RunUi();
    form->PaintNow();
    // Every row in view shows the entry that lies there, in the list's order.
    std::vector<std::string> in_view;
    for (int i = 0; i < list->GetCount(); ++i) {
      ui::Control* row = list->GetItemAt(static_cast<size_t>(i));
      if (!row->IsVisible() || !InView(list, row) || !Data(row) || Data(row)->id.is_virtual) {
        continue;
      }
      in_view.push_back(RowId(row));
      EXPECT_EQ(LabelText(row, u"label_content_default"), "标题 " + RowId(row));
    }
    ASSERT_FALSE(in_view.empty());
    auto at = std::find(listed.begin(), listed.end(), in_view.front());
    ASSERT_NE(at, listed.end());
    EXPECT_EQ(in_view,
              std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(std::min<size_t>(
                                                    in_view.size(), listed.end() - at))));
    const int top_entry = static_cast<int>(at - listed.begin());
    EXPECT_EQ(first->GetPos().GetHeight(), step);
    EXPECT_EQ(list->GetRootNode()->GetChildNodeCount(), rows) << "no row more";
    EXPECT_EQ(list->GetScrollRange().cy, range);
    if (notches == 200) {
      EXPECT_GT(top_entry, kRowNotes / 2);
    }
  }
}

TEST_F(MainNoteRowsTest, ARowAskedForIsBoundAndShown) {
  StoreNotes(0, kRowNotes);
  const struct {
    Ask ask;
    const char* name;
    bool selected;
  } cases[] = {{Ask::kBringIntoView, "brought into view", false},
               {Ask::kEndKey, "End on the list", true},
               {Ask::kDownWithoutSelection, "Down on the list without a selection", true},
               {Ask::kScrollToEnd, "scrolled to the end by code", false},
               {Ask::kDragBarToEnd, "the scroll bar's thumb dragged to the end", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetShownNote();
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr);
    // A case that fails leaves the next one its own window.
    [&] {
      form->PaintNow();
      ASSERT_EQ(LastNoteRow(form), nullptr);
      AskForLastRow(form, c.ask);
      RunUi();
      form->PaintNow();
      ui::TreeNode* last = LastNoteRow(form);
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(RowId(last), Text(form->current_briefs().entries.back().note.local_note_id));
      EXPECT_EQ(LabelText(last, u"label_content_default"), "标题 " + RowId(last));
      EXPECT_EQ(RowIds(form), BoundEntryIds(form));
      EXPECT_TRUE(InView(List(form), last));
      EXPECT_EQ(last->IsSelected(), c.selected);
    }();
    form->DestroyWindow();
    RunUi();
  }
}

// The arrows step entry by entry far past the rows the list holds, and the
// selection stays with its note while its row shows others.
TEST_F(MainNoteRowsTest, TheArrowsStepThroughTheEntriesAndTheSelectionKeepsItsNote) {
  MainForm* form = OpenWithNotes(kRowNotes);
  ASSERT_NE(form, nullptr);
  ui::TreeView* list = List(form);
  const int rows = list->GetRootNode()->GetChildNodeCount();
  ClickTopRow(form);
  const std::vector<std::string> listed = ListedIds(form->current_briefs());
  size_t next = 0;
  const size_t wanted = static_cast<size_t>(rows) * 3;
  for (int press = 0; press < rows * 4 && next < wanted; ++press) {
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
    ASSERT_EQ(RowId(row), listed[next]) << "press " << press;
    EXPECT_TRUE(NoteRefEqualsNoteId(form->GetCurrentNoteSelection(),
                                    form->current_briefs().entries[next].note));
    ++next;
  }
  ASSERT_EQ(next, wanted);
  // Up goes back one entry.
  PressKey(form, VK_UP);
  ui::Control* row = list->GetItemAt(static_cast<size_t>(list->GetCurSel()));
  EXPECT_EQ(RowId(row), listed[next - 2]);
  const std::string chosen = RowId(row);
  // Far from the selected note its row shows other notes, none selected;
  // back at it, its row is selected again.
  list->HomeUp();
  RunUi();
  form->PaintNow();
  for (int i = 0; i < list->GetCount(); ++i) {
    ui::Control* other = list->GetItemAt(static_cast<size_t>(i));
    if (Data(other) && !Data(other)->id.is_virtual) {
      EXPECT_NE(RowId(other), chosen);
      EXPECT_FALSE(dynamic_cast<ui::TreeNode*>(other)->IsSelected()) << RowId(other);
    }
  }
  PressKey(form, VK_DOWN);
  row = list->GetItemAt(static_cast<size_t>(list->GetCurSel()));
  EXPECT_EQ(RowId(row), listed[next - 1]) << "the arrow goes on from the note selected";
  EXPECT_EQ(list->GetRootNode()->GetChildNodeCount(), rows) << "no row more";
}

TEST_F(MainNoteRowsTest, AReloadShowsTheNewListFromItsTop) {
  struct Case {
    const char* change;
    const char* sql;
  };
  const Case cases[] = {
      {"shorter", "DELETE FROM user_normal_notes WHERE CAST(substr(local_note_id, 2) AS INT) >= 5"},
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
    if (!c.sql) {
      StoreNotes(next, 300);
      next += 300;
    } else if (*c.sql) {
      Exec(c.sql);
    }
    form->ReloadNoteList();
    RunUi();
    form->PaintNow();
    const std::vector<std::string> listed = ListedIds(form->current_briefs());
    const std::vector<std::string> shown = RowIds(form);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, std::vector<std::string>(listed.begin(), listed.begin() + shown.size()));
    EXPECT_EQ(shown, BoundEntryIds(form));
    ui::TreeNode* root = List(form)->GetRootNode();
    EXPECT_LT(root->GetChildNodeCount(), kRowNotes / 4) << "rows for the view alone";
    const int end = FirstNotePosition(form->current_briefs()) + static_cast<int>(shown.size());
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
// last, far below the page, is selected and its row shown when asked for.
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
  EnsureNoteRowVisible({false, {}, last});
  RunUi();
  form->PaintNow();
  ui::TreeNode* row = LastNoteRow(form);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(RowId(row), Text(last.local_note_id));
  EXPECT_TRUE(row->IsSelected());
  EXPECT_TRUE(InView(List(form), row));
}

// A list shown from content of its own (not the window's list) is shown
// from a copy: the content is gone when the view reaches its end.
TEST_F(MainNoteRowsTest, RowsOfAListThatIsGoneAreBoundFromACopy) {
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
  form->PaintNow();
  List(form)->EndDown();
  RunUi();
  form->PaintNow();
  ui::TreeNode* root = List(form)->GetRootNode();
  TreeRowWindow* window = Window(form);
  ASSERT_NE(window, nullptr);
  ASSERT_GT(window->bound_count(), 0);
  EXPECT_EQ(window->first_entry() + window->bound_count(), kRowNotes);
  for (int i = 0; i < window->bound_count(); ++i) {
    EXPECT_EQ(RowId(root->GetChildNode(2 + i)), Text(NoteId(window->first_entry() + i)));
  }
}

TEST_F(MainNoteRowsTest, AWindowClosedWhileItsListFollowsLeavesNothingBehind) {
  MainForm* form = OpenWithNotes(kRowNotes);
  ASSERT_NE(form, nullptr);
  List(form)->EndDown();
  form->DestroyWindow();
  RunUi();
  for (int turn = 0; turn < 5; ++turn) Advance(1);
  EXPECT_EQ(FindMainForm(), nullptr);
}

}  // namespace
}  // namespace zettrapad::test
