#include "src/gui/base/todo_row_edit_session.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"

namespace zettrapad {
namespace {

bool IsSameTodoText(const std::u16string& a, const std::u16string& b) {
  return !IsTodoContentChanged(a, b);
}

}  // namespace

bool TodoRowEditSession::Holds(const ItemIdInfoType& item) const {
  return has_item_ && IsSameItemId(item_, item);
}

void TodoRowEditSession::Focused(const ItemIdInfoType& item, const std::u16string& shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The caret back in the row it left with a failed save keeps that edit.
  if (Holds(item) && session_.typed()) return;
  session_.Stop();
  has_item_ = true;
  item_ = item;
  session_.Start(shown);
}

void TodoRowEditSession::Typed(const ItemIdInfoType& item, std::function<void()> journal) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Holds(item)) {
    // A row that took the caret without telling (a new row made by the
    // program): its edit starts here.
    session_.Stop();
    has_item_ = true;
    item_ = item;
    TodoItemData::ItemCommonExData stored;
    session_.Start(GetTodoItemData(item, &stored) ? stored.content : std::u16string());
  }
  session_.SetSteps({.journal = std::move(journal), .save_at_pause = {}});
  session_.Typed();
}

void TodoRowEditSession::Save(const ItemIdInfoType& item, const std::u16string& json,
                              std::function<void(const std::u16string&)> failed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemData::ItemCommonExData stored;
  const bool mine = Holds(item);
  if (!GetTodoItemData(item, &stored)) {
    // The item went with its note's deletion while the row held the typing.
    if (mine && session_.HoldsEdit(json, IsSameTodoText) && KeepTypingOfGoneTodoItem(item, json)) {
      session_.Stop();
      session_.Saving(json, [item] { DropTodoItemEditJournal(item); })(true);
    }
    return;
  }
  if (mine) session_.Stop();
  const bool edited =
      mine ? session_.HoldsEdit(json, IsSameTodoText) : IsTodoContentChanged(stored.content, json);
  if (!edited) {
    DropTodoItemEditJournal(item);
    return;
  }
  // The text being saved replaces an older journal, which a reload before
  // the answer would otherwise restore.
  WriteTodoItemEditJournal(item, json);
  const auto drop = [item] { DropTodoItemEditJournal(item); };
  EditSession::Answer answer = mine ? session_.Saving(json, drop) : [drop](bool ok) {
    if (ok) drop();
  };
  // No backup: a note's backup is its whole list, which would make the save
  // of one row cost the whole note; its structural changes still take one.
  ModifyTodoItem(
      [answer, failed = std::move(failed)](bool ok, const std::u16string& message) {
        answer(ok);
        if (!ok && failed) failed(message);
      },
      item, json, false);
}

}  // namespace zettrapad
