// The manager of personal to-do notes and their items: the note operations
// are those of every personal manager; each item change is one writer that
// appends its operation-log row in the same transaction, except the restore of
// kept content and the next reminder, which stay on this device.
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/module/decision/user_note_managers.h"

namespace zettrapad {

class DecisionManagerForUserTodoNote : public UserNoteManager<UserTodoNoteKind> {
 public:
  static DecisionManagerForUserTodoNote& GetInstance();

  // Makes room first: when an item of the note sits exactly at the new top_at
  // (then sort), every item at or after it moves on by 100, each shift its own
  // change. Answers "创建成功" or "创建数据失败" once the item is in.
  void CreateItem(const ResultCallbackList& callbacks,
                  const UserTodoItemCreateParams& params) override;
  // Refused with "便签已经不存在" when an item names a note that is not live.
  void AddItems(const ResultCallbackList& callbacks,
                const std::vector<TodoItemInfo>& items) override;
  // May not move the item to another note, owner or service identity.
  void ModifyItemAll(const ResultCallbackList& callbacks,
                     const UserTodoItemModifyAllDetails& details) override;
  void DoItem(const ResultCallbackList& callbacks, const UserTodoItemDoDetails& details) override;
  void ModifyItemUndone(const ResultCallbackList& callbacks,
                        const UserTodoItemModifyUndoneDetails& details) override;
  void ModifyItemsTop(const ResultCallbackList& callbacks,
                      const UserItemsModifyTopDetails& details) override;
  void ModifyItemsTsort(const ResultCallbackList& callbacks,
                        const UserItemsModifyTsortDetails& details) override;
  void ModifyItemContent(const ResultCallbackList& callbacks,
                         const UserTodoItemModifyContentDetails& details) override;
  // Local only: no operation-log row.
  void RestoreItemOriginalContent(const ResultCallbackList& callbacks,
                                  const std::u16string& local_item_id) override;
  void ModifyItemConstantAndNotify(
      const ResultCallbackList& callbacks,
      const UserTodoItemModifyConstantAndNotifyDetails& details) override;
  // Local only: no operation-log row.
  void SetItemNextRemindAt(const ResultCallbackList& callbacks,
                           const ItemNextRemindAtChange& change) override;
  void ModifyItemPriority(const ResultCallbackList& callbacks,
                          const UserItemModifyPriorityDetails& details) override;
  // With |to_recycle_bin| the items' recycle record is stored in the same
  // transaction; when it cannot be built or stored nothing changes.
  void DeleteItems(const ResultCallbackList& callbacks, const UserItemsDeleteDetails& details,
                   bool to_recycle_bin) override;

  // The items are made in the team note by the service; the team rows and the
  // personal items' delete mark are written once it answers.
  void MoveItemsToTeam(const ResultCallbackList& callbacks,
                       const UserTodoItemsMoveToTeamContent& content) override;
  // The note row stays as it is.
  void RecoverNote(const ResultCallbackList& callbacks,
                   const UserTodoNoteRecoverDetails& details) override;

  // A new item's defaults: no reminder or repeat, priority "nuni", made by
  // the signed-in user (nobody for the guest).
  static TodoItemInfo MakeNewTodoItemInfo(const UserTodoItemCreateParams& params);

 private:
  // The creation's stages; each later one runs from the answer of the one
  // before, and each checks the note again.
  void PlaceNewItemByTopAt(const ResultCallbackList& callbacks,
                           const UserTodoItemCreateParams& params);
  void PlaceNewItemBySort(const ResultCallbackList& callbacks,
                          const UserTodoItemCreateParams& params);
  void InsertNewItem(const ResultCallbackList& callbacks, const UserTodoItemCreateParams& params);
  // False after answering |callbacks| that the note is gone.
  bool CheckNewItemNote(const ResultCallbackList& callbacks,
                        const UserTodoItemCreateParams& params);
  // Moves on by 100 the items of the note at or after |value| of |Info| when
  // one sits exactly there, then runs |next|.
  template <class Info>
  void MakeRoom(const ResultCallbackList& callbacks, const UserTodoItemCreateParams& params,
                int64_t value, std::function<void()> next);
};

}  // namespace zettrapad
