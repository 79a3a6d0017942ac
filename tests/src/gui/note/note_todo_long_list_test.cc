// A to-do note of 10,000 items: its window reads the records of the items
// it makes rows for, not the whole list's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/gui/base/note_form_manager.h"
#include "src/tool/time/time_format.h"
#include "src/tool/time/time_ranges.h"
#include "tests/src/gui/note/note_todo_list_fixture.h"
#include "tests/src/gui/todo_records_read.h"

namespace zettrapad::test {
namespace {

class LongTodoListTest : public NoteTodoListTest {};

TEST_F(LongTodoListTest, ItsWindowReadsTheRecordsOfItsRowsAlone) {
  constexpr int kItems = 10'000;
  Exec("BEGIN");
  for (int i = 0; i < kItems; ++i) StoreItem(u"i" + nbase::Utf8ToWide(std::to_string(i)), i + 1);
  StoreItem(u"d0", 1, true);
  StoreItem(u"d1", 2, true);
  Exec("COMMIT");
  const auto scroll_to = [&](int y) {
    Tree()->SetScrollPos(ui::UiSize{0, y});
    RunUi();
    form_->PaintNow();
  };
  {
    const ItemRecordsRead read;
    ASSERT_NE(Open(), nullptr);
    EXPECT_GT(read.count(), 0);
    EXPECT_LT(read.count(), 200) << "the start reads a window's records";
  }
  const std::vector<std::string> first = Rows(1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "1.text i0");
  EXPECT_GT(Tree()->GetScrollRange().cy, kItems * 15) << "the range holds every item";
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"-text d0", "-text d1"}))
      << "the finished items under their heading";

  // An item deleted after the order was read: the window leaves it out.
  Exec("DELETE FROM user_todo_items WHERE local_item_id='i9990'");
  {
    const ItemRecordsRead read;
    scroll_to(Tree()->GetScrollRange().cy);
    EXPECT_LT(read.count(), 200) << "a move reads the records of its rows";
  }
  const std::vector<std::string> last = Rows(1);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), "9999.text i9999");
  for (const std::string& row : last) EXPECT_EQ(row.find("i9990"), std::string::npos) << row;
  EXPECT_EQ(Tree()->GetScrollPos().cy, Tree()->GetScrollRange().cy);
}

// The today list gathering 10,000 items due today, the first tab of a
// combined window: its order read alone, the records of its rows.
TEST_F(LongTodoListTest, AVirtualListReadsTheRecordsOfItsRowsAlone) {
  constexpr int kItems = 10'000;
  Exec("BEGIN");
  for (int i = 0; i < kItems; ++i) StoreItem(u"i" + nbase::Utf8ToWide(std::to_string(i)), i + 1);
  Exec("COMMIT");
  const std::u16string due = FormatSecondsAsDateTime(GetTodayStartSeconds() + 10 * 3600);
  Exec("UPDATE user_todo_items SET constant_at='" + Text(due) + "'");
  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  {
    const ItemRecordsRead read;
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateCombinedNoteForm(all, u"todo_note", {today});
    RunUi();
    auto forms = NoteFormManager::GetInstance().GetForms();
    form_ = forms.empty() ? nullptr : dynamic_cast<NoteForm*>(forms.back());
    ASSERT_NE(form_, nullptr);
    form_->PaintNow();
    EXPECT_GT(read.count(), 0);
    EXPECT_LT(read.count(), 200) << "the list reads a window's records";
  }
  const std::vector<std::string> first = Rows(1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "-text i0");
  EXPECT_GT(Tree()->GetScrollRange().cy, kItems * 15) << "the range holds every item";
}

}  // namespace
}  // namespace zettrapad::test
