// The choices of the remind and time-axis item menus and of their lists'
// blank-area menus, each against a recorder of the business operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/note/note_item_menus.h"
#include "tests/src/gui/note/item_menu_recorder.h"

namespace zettrapad::test {
namespace {

// Sets just what the recorder writes out. No note type is set, so the "remind_note" or
// "timeline_note" in an expected line comes from the menu function under test. The row keeps the
// content pointer, so the edit must outlive it; null stands for a row without text.
ItemMenuRow Row(ui::RichEdit* content) {
  ItemMenuRow row;
  row.item.local_item_id = u"i1";
  row.note.local_note_id = u"n1";
  row.content = content;
  row.today.year = 2026;
  return row;
}

struct ChoiceCase {
  int choice;
  const char* call;  // "" for none
};

// Runs each case on its own recorder through |run| (choice, recorder).
template <class Run>
void ExpectEachChoice(const std::vector<ChoiceCase>& cases, Run run) {
  for (const ChoiceCase& c : cases) {
    // Adds the choice number to a failure, which would otherwise point at the same line for all
    // cases.
    SCOPED_TRACE(c.choice);
    // A new recorder for each case keeps one choice's calls out of the next one's comparison.
    RecordingActions actions;
    run(c.choice, &actions);
    // An empty expected string becomes an empty vector, so such a case fails if the choice starts
    // any operation.
    EXPECT_EQ(actions.calls,
              *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
}

// The numbers 6 and -1 lie outside the menu's choices and must be ignored without a call.
TEST(ItemRowMenusTest, RemindItemChoices) {
  ui::RichEdit edit;
  edit.SetText(u"text");
  ExpectEachChoice(
      {
          {kRemindItemEdit, "edit remind_note:i1 2026"},
          {kRemindItemTop, "top remind_note:i1"},
          {kRemindItemSort, "sort"},
          {kRemindItemCopy, "copy remind_note:i1 text"},
          {kRemindItemDelete, "remove remind_note:i1"},
          {kRemindItemNew, "create"},
          {6, ""},
          {-1, ""},
      },
      [&](int choice, RecordingActions* actions) {
        RunRemindItemMenuChoice(choice, Row(&edit), actions);
      });
}

// The four priority choices differ only in the string passed on, and the two order choices only in
// the flag, so each is checked by its full line.
TEST(ItemRowMenusTest, TimeAxisItemChoices) {
  ui::RichEdit edit;
  edit.SetText(u"text");
  ExpectEachChoice(
      {
          {kTimeAxisItemPriorityUi, "priority timeline_note:i1 ui"},
          {kTimeAxisItemPriorityNui, "priority timeline_note:i1 nui"},
          {kTimeAxisItemPriorityUni, "priority timeline_note:i1 uni"},
          {kTimeAxisItemPriorityNuni, "priority timeline_note:i1 nuni"},
          {kTimeAxisItemEdit, "edit timeline_note:i1 2026"},
          {kTimeAxisItemCopy, "copy timeline_note:i1 text"},
          {kTimeAxisItemDelete, "remove timeline_note:i1"},
          {kTimeAxisItemRemind, "remind timeline_note:i1"},
          // Asked even when the note already lists that way.
          {kTimeAxisItemSequential, "reversed n1 off"},
          {kTimeAxisItemReversed, "reversed n1 on"},
          {kTimeAxisItemNew, "create"},
          {11, ""},
      },
      [&](int choice, RecordingActions* actions) {
        RunTimeAxisItemMenuChoice(choice, Row(&edit), actions);
      });
}

TEST(ItemRowMenusTest, CopyWithoutTheRowsTextShowsTheReadFailure) {
  const std::pair<void (*)(int, const ItemMenuRow&, ItemMenuActions*), int> copies[] = {
      {&RunRemindItemMenuChoice, static_cast<int>(kRemindItemCopy)},
      {&RunTimeAxisItemMenuChoice, static_cast<int>(kTimeAxisItemCopy)},
  };
  // Both functions share one signature, so the same check runs on each. The tip must be the sole
  // call: reaching CopyItemText with the null edit would dereference it in the recorder.
  for (const auto& [run, copy] : copies) {
    RecordingActions actions;
    run(copy, Row(nullptr), &actions);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"tip 获取数据失败"});
  }
}

TEST(ItemRowMenusTest, SeveralItemsOfferDeleteOnceForAllAndMove) {
  ItemIdInfoType a, b;
  a.local_item_id = u"a";
  b.local_item_id = u"b";
  NoteIdInfoType target;
  target.local_note_id = u"n2";
  // Unlike the tables above, four runs share this recorder and only two lines are expected, so the
  // other two must stay silent.
  RecordingActions actions;
  RunItemsMenuChoice(kItemsDelete, u"remind_note", {a, b}, &actions);
  RunItemsMenuChoice(1, u"remind_note", {a, b}, &actions);
  // Deleting with no items must not reach RemoveItems, which would record a bare "remove all".
  RunItemsMenuChoice(kItemsDelete, u"timeline_note", {}, &actions);
  // A move takes its target note directly instead of a choice number.
  RunItemsMoveChoice(u"timeline_note", {a, b}, target, &actions);
  EXPECT_EQ(actions.calls, (std::vector<std::string>{
                               "remove all remind_note:a remind_note:b",
                               "move timeline_note:a timeline_note:b to n2",
                           }));
}

TEST(ItemRowMenusTest, BlankAreaChoices) {
  NoteIdInfoType note;
  note.local_note_id = u"n1";
  ExpectEachChoice({{kRemindBlankNew, "create"}, {kRemindBlankSort, "sort"}, {2, ""}},
                   &RunRemindNoteBlankMenuChoice);
  ExpectEachChoice({{kTimeAxisBlankNew, "create"},
                    {kTimeAxisBlankSequential, "reversed n1 off"},
                    {kTimeAxisBlankReversed, "reversed n1 on"},
                    {3, ""}},
                   [&](int choice, RecordingActions* actions) {
                     // This menu also needs the note whose order it sets, hence the lambda; the
                     // remind one takes only the choice and the actions and is passed as it is.
                     RunTimeAxisNoteBlankMenuChoice(choice, note, actions);
                   });
}

}  // namespace
}  // namespace zettrapad::test
