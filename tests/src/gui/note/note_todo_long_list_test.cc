// A to-do note of 10,000 items: its window reads the records of the items
// it makes rows for, not the whole list's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace zettrapad::test
