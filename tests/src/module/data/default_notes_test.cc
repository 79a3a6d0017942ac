// The built-in first-run notes, made by test managers over the personal note
// tables' writers: one note of each kind in its default rectangle.
#include "src/module/data/note_data/default_notes.h"

#include <gtest/gtest.h>

#include "src/tool/random_ids.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// A built-in note of one kind, written with its new-note writer.
template <class Bundle>
void MakeDefaultNote(const NoteResultCallbackList& list, NotePosition position,
                     bool (DataDB::*write)(const Bundle&, const std::u16string&),
                     const std::u16string& kind) {
  Bundle bundle;
  // A fresh id for each note, used both for the row and for the id reported back, so the two name
  // the same note.
  bundle.local_note_id = CreateUuidString();
  bundle.title = u"欢迎";
  bundle.visibility = u"on";
  bundle.single_show = u"on";
  bundle.pos_left = position.pos_left;
  bundle.pos_top = position.pos_top;
  bundle.pos_width = position.pos_width;
  bundle.pos_height = position.pos_height;
  NoteIdInfoType note;
  MakeUserNoteIdInfo(kind, bundle.local_note_id, &note);
  // The writer is a member pointer whose parameter fixes Bundle, so a caller names only the writer
  // and the kind.
  const bool ok = (Runtime::GetInstance().data_db().*write)(bundle, kAccount);
  PostNoteResultToList(list, ok, ok ? u"操作成功" : u"创建失败", note);
}

// Each of these managers overrides only the default-note call and leaves the rest of its port as
// the base has it.
struct Normal : DecisionManagerForUserNormalNotePort {
  void CreateDefaultNote(const NoteResultCallbackList& list, NotePosition position) override {
    MakeDefaultNote(list, position, &DataDB::UserNormalNoteNew, u"normal_note");
  }
};
struct Todo : DecisionManagerForUserTodoNotePort {
  void CreateDefaultNote(const NoteResultCallbackList& list, NotePosition position) override {
    MakeDefaultNote(list, position, &DataDB::UserTodoNoteNew, u"todo_note");
  }
};
struct Remind : DecisionManagerForUserRemindNotePort {
  void CreateDefaultNote(const NoteResultCallbackList& list, NotePosition position) override {
    MakeDefaultNote(list, position, &DataDB::UserRemindNoteNew, u"remind_note");
  }
};
struct TimeAxis : DecisionManagerForUserTimeAxisNotePort {
  void CreateDefaultNote(const NoteResultCallbackList& list, NotePosition position) override {
    // The kind is spelled "timeline_note" although the table and the operation say timeaxis.
    MakeDefaultNote(list, position, &DataDB::UserTimeAxisNoteNew, u"timeline_note");
  }
};

using DefaultNotesTest = DataTest;

TEST_F(DefaultNotesTest, OneNoteOfEachKindInItsRectangle) {
  Normal normal;
  Todo todo;
  Remind remind;
  TimeAxis axis;
  // SetUp has already registered the recording fakes on these ports. Registering again puts the
  // writing managers in their place, which the empty event list at the end confirms.
  RegisterDecisionManagerPort(&normal);
  RegisterDecisionManagerPort(&todo);
  RegisterDecisionManagerPort(&remind);
  RegisterDecisionManagerPort(&axis);
  EXPECT_TRUE(CreateDefaultNotes());
  // Drains the queue while the local managers still exist, and before the event check, so that a
  // late callback could not go unseen.
  RunUi();
  const std::array<NoteFormRect, 4> rects = DataDB::ComputeDefaultNoteFormRects();
  // Same order as the rectangles, because the loop pairs the two by index.
  const char* tables[] = {"user_normal_notes", "user_todo_notes", "user_remind_notes",
                          "user_timeaxis_notes"};
  for (size_t i = 0; i < 4; ++i) {
    // A rectangle at 10, 20 sized 300 by 400 would read "10|20|300|400". Comparing with a
    // one-element vector also proves that the table holds exactly one note.
    EXPECT_EQ(Raw(std::string("SELECT pos_left, pos_top, pos_width, pos_height FROM ") + tables[i]),
              std::vector<std::string>{
                  std::to_string(rects[i].left) + "|" + std::to_string(rects[i].top) + "|" +
                  std::to_string(rects[i].width) + "|" + std::to_string(rects[i].height)})
        << tables[i];
  }
  // Ordering by id checks the sequence in which the notes were made as well as their number.
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1 ORDER BY id"),
            (std::vector<std::string>{"user_normal_note_new", "user_todo_note_new",
                                      "user_remind_note_new", "user_timeaxis_note_new"}));
  EXPECT_TRUE(events_.empty()) << "nothing is told and no callback runs";
}

}  // namespace
}  // namespace zettrapad::test
