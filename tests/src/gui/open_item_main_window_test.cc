// Opening the note of an item in main-window mode: the main window shows the
// note and its kind panel selects the item.
#include <gtest/gtest.h>

#include "tests/src/gui/main/main_frame_fixture.h"

namespace zettrapad::test {
namespace {

class OpenItemMainWindowTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
    for (const char16_t* id : {u"t1", u"t2"}) {
      UserTodoNoteRecord note = UserRow(UserTodoNoteTable(), id);
      note.user_id = kAccount;
      note.remote_note_id = u"";
      ASSERT_TRUE(Db().InsertUserTodoNote(note));
    }
    Store(UserItem(u"i1", u"t1"));
    MainNoteKindPanel panel;
    panel.show = [this](MainForm*, const NoteIdInfoExType& note) {
      events_.push_back("show " + Text(note.note.local_note_id));
    };
    panel.capture_view = [](MainForm*, NoteViewStateInfo*) { return true; };
    panel.restore_view = [](MainForm*, const NoteViewStateInfo&) {};
    panel.select_item = [this](MainForm*, const NoteIdInfoExType& note,
                               const ItemIdInfoExType& item) {
      events_.push_back("select item " + Text(item.item.local_item_id) + " of " +
                        Text(note.note.local_note_id));
    };
    RegisterMainNoteKindPanel(gAppConstants->note_type_todo, std::move(panel));
  }
};

TEST_F(OpenItemMainWindowTest, TheMainWindowShowsTheNoteAndSelectsTheItem) {
  // Open on another note first: the item's note must be located.
  NoteIdInfoExType other;
  other.note = UserId(gAppConstants->note_type_todo, u"t2");
  ASSERT_NE(OpenMainForm(), nullptr);
  ShowNoteInMainForm(other);
  RunUi();
  ASSERT_FALSE(events_.empty());
  ASSERT_EQ(events_.back(), "show t2");
  events_.clear();
  OpenNoteOfItem({u"todo_note", User(u"i1")}, Recorder());
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>(
                         {"show t1", "select item i1 of t1", "callback true 操作成功"}));
}

}  // namespace
}  // namespace zettrapad::test
