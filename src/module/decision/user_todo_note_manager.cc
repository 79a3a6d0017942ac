/*
 * Applies changes to personal to-do items in the local database and answers each through the
 * caller's callback list. Most changes go straight to one DataDB writer through Write. Creating an
 * item is a chain instead: a free place by top_at when that is set, then a free place by sort,
 * then the insert. Each stage starts the next as a continuation, directly or from the answer of a
 * database shift, and a failed stage answers the callbacks and ends the chain.
 */
#include "src/module/decision/user_todo_note_manager.h"

#include "kit/base/thread_checker.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/data/todo_item_data/todo_item_results.h"
#include "src/module/decision/user_manager_writes.h"

namespace zettrapad {

using namespace user_writes;

namespace {

const std::u16string kMsgItemCreated = u"创建成功";
const std::u16string kMsgItemCreateFailed = u"创建数据失败";
// How far the items from a taken place move on.
constexpr int64_t kRoomStep = 100;

// The place a new item takes by one value: its readers and writer.
template <class Info>
struct Room;
// These member pointers let MakeRoom be written once for both orders. All four must name the same
// value: reading by one and shifting another would move items that are not in the way.
template <>
struct Room<ItemTopInfo> {
  static constexpr auto kRead = &DataDB::GetUserTodoItemsFromTopAt;
  static constexpr auto kRowValue = &UserTodoItemRecord::top_at;
  static constexpr auto kInfoValue = &ItemTopInfo::top_at;
  static constexpr auto kShift = &DataDB::UserTodoItemsModifyTop;
};
// This stage runs for every new item that gets this far, while the top_at one is skipped when
// top_at is 0.
template <>
struct Room<ItemSortInfo> {
  static constexpr auto kRead = &DataDB::GetUserTodoItemsFromSort;
  static constexpr auto kRowValue = &UserTodoItemRecord::sort;
  static constexpr auto kInfoValue = &ItemSortInfo::sort;
  static constexpr auto kShift = &DataDB::UserTodoItemsModifySort;
};

}  // namespace

DecisionManagerForUserTodoNote& DecisionManagerForUserTodoNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForUserTodoNote instance;
  return instance;
}

// Fills the item in memory only; nothing is stored until AddItems gets it. Ids, content, places
// and times come from |params|, the rest are defaults.
TodoItemInfo DecisionManagerForUserTodoNote::MakeNewTodoItemInfo(
    const UserTodoItemCreateParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemInfo item;
  item.local_note_id = params.local_note_id;
  item.local_item_id = params.local_item_id;
  item.content = params.content;
  item.priority = gAppConstants->default_item_quadrant;
  // The cast names one base of the item, so the assignment replaces just that part. Values go in
  // by position, so a changed field order in the base must be followed here.
  static_cast<TodoItemDoneData&>(item) = {OnOff(false), OnOff(false), 0, u"", u"", u""};
  const CurrentUserIdentity me = GetCurrentUserIdentity();
  static_cast<TodoItemCreaterData&>(item) = {me.user_id, me.user_name, me.nickname};
  ResetTodoConstantAndNotifyInfo(&item);
  item.top_at = params.top_at;
  item.sort = params.sort;
  item.create_at = params.create_at;
  item.update_at = params.update_at;
  item.delete_at = 0;
  // Computed from the item itself, so it stays after the lines that fill in the reminder fields.
  item.next_remind_at = ComputeTodoNotifyTime(item);
  return item;
}

// An empty local_note_id passes without a lookup; only a named note has to be live. On false the
// callbacks have already been answered, so a caller must just return or they would be answered
// twice.
bool DecisionManagerForUserTodoNote::CheckNewItemNote(const ResultCallbackList& callbacks,
                                                      const UserTodoItemCreateParams& params) {
  if (params.local_note_id.empty() || IsNoteLive<UserTodoNoteKind>(params.local_note_id))
    return true;
  PostResultToList(callbacks, false, kMsgNoteGone);
  return false;
}

void DecisionManagerForUserTodoNote::CreateItem(const ResultCallbackList& callbacks,
                                                const UserTodoItemCreateParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNewItemNote(callbacks, params)) return;
  // A top_at of 0 means no top place is asked for. Sent through that stage, it could match items
  // that also hold 0 and move them to 100.
  if (params.top_at != 0) {
    PlaceNewItemByTopAt(callbacks, params);
  } else {
    PlaceNewItemBySort(callbacks, params);
  }
}

// Only an exact hit causes a shift. For value 200 with items at 200 and 250, they move to 300 and
// 350, which keeps their order and gap and frees 200. With items at 250 and 300 nothing sits at
// 200, so nothing is written and |next| runs at once.
template <class Info>
void DecisionManagerForUserTodoNote::MakeRoom(const ResultCallbackList& callbacks,
                                              const UserTodoItemCreateParams& params, int64_t value,
                                              std::function<void()> next) {
  std::vector<UserTodoItemRecord> rows;
  if (!(Db().*Room<Info>::kRead)(params.local_note_id, value, &rows)) {
    PostResultToList(callbacks, false, kMsgDataReadFailed);
    return;
  }
  ItemsReorderDetailsOf<Info> shift;
  // Shifted items carry the new item's update time, so the whole creation shares one time.
  shift.update_at = params.update_at;
  bool taken = false;
  for (const UserTodoItemRecord& row : rows) {
    const int64_t at = row.*Room<Info>::kRowValue;
    // Lower rows are left alone whatever the reader returns.
    if (at < value) continue;
    taken = taken || at == value;
    // Entries are gathered before it is known whether the place is taken; if it is not, they are
    // simply discarded.
    auto& entry = shift.item_modify_infos.emplace_back();
    entry.local_item_id = row.local_item_id;
    // Old and new values go together, as the same change details are used for a reorder.
    entry.pre_modify_info.*Room<Info>::kInfoValue = at;
    entry.modify_info.*Room<Info>::kInfoValue = at + kRoomStep;
  }
  if (!taken) {
    next();
    return;
  }
  // The weak wrapper matters because |next| holds a bare this: an answer that comes after the
  // manager is gone must not run it. Both captures are copies, since the answer may outlive this
  // call.
  ResultCallback shifted =
      ToWeakCallback([callbacks, next = std::move(next)](bool ok, const std::u16string& message) {
        if (!ok) {
          PostResultToList(callbacks, false, message);
          return;
        }
        next();
      });
  Write({shifted}, Room<Info>::kShift, shift, kMsgModifyFailed);
}

// |params| is captured by value because the continuation may run after the caller's object is
// gone.
void DecisionManagerForUserTodoNote::PlaceNewItemByTopAt(const ResultCallbackList& callbacks,
                                                         const UserTodoItemCreateParams& params) {
  MakeRoom<ItemTopInfo>(callbacks, params, params.top_at,
                        [this, callbacks, params] { PlaceNewItemBySort(callbacks, params); });
}

// The note is checked again because it may have been deleted while the top_at shift was being
// answered.
void DecisionManagerForUserTodoNote::PlaceNewItemBySort(const ResultCallbackList& callbacks,
                                                        const UserTodoItemCreateParams& params) {
  if (!CheckNewItemNote(callbacks, params)) return;
  MakeRoom<ItemSortInfo>(callbacks, params, params.sort,
                         [this, callbacks, params] { InsertNewItem(callbacks, params); });
}

// Last check before the insert, for the same reason: the sort shift may have been answered later.
void DecisionManagerForUserTodoNote::InsertNewItem(const ResultCallbackList& callbacks,
                                                   const UserTodoItemCreateParams& params) {
  if (!CheckNewItemNote(callbacks, params)) return;
  // The message from the add is dropped; this step answers with one of the two creation texts.
  ResultCallback inserted = ToWeakCallback([callbacks](bool ok, const std::u16string&) {
    PostResultToList(callbacks, ok, ok ? kMsgItemCreated : kMsgItemCreateFailed);
  });
  AddItems({inserted}, {MakeNewTodoItemInfo(params)});
}

// Items are stored as given, with no defaults filled in; a caller with only creation parameters
// goes through CreateItem.
void DecisionManagerForUserTodoNote::AddItems(const ResultCallbackList& callbacks,
                                              const std::vector<TodoItemInfo>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserTodoItemsNewDetails details;
  details.created_items = items;
  // The qualifier is needed: inside this method the bare name finds the member, not the shared
  // function.
  user_writes::AddItems<UserTodoNoteKind>(callbacks, details);
}

void DecisionManagerForUserTodoNote::ModifyItemAll(const ResultCallbackList& callbacks,
                                                   const UserTodoItemModifyAllDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const UserTodoItemRecord& after = details.modify_info;
  // Both halves of the change must be about the same item, or the old values would describe
  // another one.
  if (details.pre_modify_info.local_item_id != after.local_item_id) {
    PostResultToList(callbacks, false, kMsgInternalError);
    return;
  }
  // A deleted item may still be rewritten as a whole.
  UserTodoItemRecord stored;
  if (!Db().GetUserTodoItem(after.local_item_id, &stored, true)) {
    PostResultToList(callbacks, false, kMsgDataReadFailed);
    return;
  }
  // Compared with the stored row, not with pre_modify_info, which is only the caller's copy. If
  // the stored remote_item_id was filled in after the caller read the item, the caller's empty one
  // no longer matches and the change is refused.
  if (stored.user_id != after.user_id || stored.remote_item_id != after.remote_item_id ||
      stored.local_note_id != after.local_note_id ||
      stored.remote_note_id != after.remote_note_id) {
    PostResultToList(callbacks, false, kMsgInternalError);
    return;
  }
  Write(callbacks, &DataDB::UserTodoItemModifyAll, details, kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::DoItem(const ResultCallbackList& callbacks,
                                            const UserTodoItemDoDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserTodoItemDo, details, kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::ModifyItemUndone(
    const ResultCallbackList& callbacks, const UserTodoItemModifyUndoneDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserTodoItemModifyUndone, details, kMsgModifyFailed);
}

// MakeRoom uses the same writer for its top_at shift, so a change to this writer also affects item
// creation.
void DecisionManagerForUserTodoNote::ModifyItemsTop(const ResultCallbackList& callbacks,
                                                    const UserItemsModifyTopDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserTodoItemsModifyTop, details, kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::ModifyItemsTsort(const ResultCallbackList& callbacks,
                                                      const UserItemsModifyTsortDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserTodoItemsModifyTsort, details, kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::ModifyItemContent(
    const ResultCallbackList& callbacks, const UserTodoItemModifyContentDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserTodoItemModifyContent, details, kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::RestoreItemOriginalContent(
    const ResultCallbackList& callbacks, const std::u16string& local_item_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The call needs only the item's id and its result is at hand, so it goes through Report instead
  // of Write.
  Report(callbacks, Db().RestoreUserTodoItemOriginalContent(local_item_id), kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::ModifyItemConstantAndNotify(
    const ResultCallbackList& callbacks,
    const UserTodoItemModifyConstantAndNotifyDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserTodoItemModifyConstantAndNotify, details, kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::SetItemNextRemindAt(const ResultCallbackList& callbacks,
                                                         const ItemNextRemindAtChange& change) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  user_writes::SetItemNextRemindAt<UserTodoNoteKind>(callbacks, change);
}

void DecisionManagerForUserTodoNote::ModifyItemPriority(
    const ResultCallbackList& callbacks, const UserItemModifyPriorityDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserTodoItemModifyPriority, details, kMsgModifyFailed);
}

void DecisionManagerForUserTodoNote::DeleteItems(const ResultCallbackList& callbacks,
                                                 const UserItemsDeleteDetails& details,
                                                 bool to_recycle_bin) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  user_writes::DeleteItems<UserTodoNoteKind>(callbacks, details, to_recycle_bin);
}

void DecisionManagerForUserTodoNote::RecoverNote(const ResultCallbackList& callbacks,
                                                 const UserTodoNoteRecoverDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  user_writes::RecoverNote<UserTodoNoteKind>(callbacks, details);
}

}  // namespace zettrapad
