/*
 * Carries out changes to personal notes for four note kinds from one set of template bodies; the
 * kind's Writers entry supplies the record types and the DataDB member functions to call. A change
 * usually passes a live check, then the writer with the current account id, then a post of the
 * outcome to the callback list. Creation fills a complete bundle in memory first and stores it
 * with a single writer call. Deletes build their recycle record while the rows are still live,
 * then store record and delete together. No state is kept here between calls: the managers are
 * stateless singletons over the shared database and app constants.
 */
#include "src/module/decision/user_note_managers.h"

#include <type_traits>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/default_note_manager.h"
#include "src/module/decision/user_manager_writes.h"
#include "src/runtime/runtime.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

using namespace user_writes;

// Details must have a local_note_id, as the live check reads it. A note that is gone gets its own
// message and the writer is not called, so callers can tell it from a write that failed.
template <class Kind>
template <class Details>
void UserNoteManager<Kind>::Modify(const ResultCallbackList& callbacks,
                                   bool (DataDB::*writer)(const Details&, const std::u16string&),
                                   const Details& details) {
  if (!IsNoteLive<Kind>(details.local_note_id)) {
    PostResultToList(callbacks, false, kMsgNoteGone);
    return;
  }
  // Write adds the account id and posts through Report, so kMsgModifyFailed gives way to the
  // database's own refusal text when there is one.
  Write(callbacks, writer, details, kMsgModifyFailed);
}

namespace {

// What every new note of a kind starts as.
template <class Kind>
typename Kind::Bundle NewBundle(int64_t now) {
  // Fills what does not depend on the caller. Title, theme and window position are left to the two
  // create methods, which must set them before the bundle is stored.
  const AppConstants& c = *gAppConstants;
  typename Kind::Bundle note;
  note.local_note_id = CreateUuidString();
  if constexpr (std::is_same_v<Kind, UserNormalNoteKind>) {
    // An empty text still goes through the JSON builder, so a new note holds a content document
    // rather than a bare empty string.
    note.content = BuildNormalNoteContentJson(u"");
    note.local_at = now;
    note.vscroll_pos = 0;
  }
  if constexpr (std::is_same_v<Kind, UserTimeAxisNoteKind>) {
    note.reversed = c.new_timeaxis_note_reversed;
  }
  note.custom_theme = c.default_custom_theme;
  note.custom_bg_color = c.default_custom_bk_color;
  note.custom_style = c.default_custom_style;
  note.display = c.display_solo;
  note.visibility = c.setting_on;
  note.privacy = c.setting_off;
  note.top_at = 0;
  // One clock reading serves all four fields, so they agree exactly: with now = 1700000000000000
  // (microseconds), create, update, fold and sort all hold that number. Reading the clock again
  // per field could make a new note look modified after its creation.
  note.create_at = note.update_at = note.fold_at = note.local_sort = now;
  note.edge_hide = c.edge_hide_auto;
  note.fixed = c.setting_off;
  note.single_show = c.setting_off;
  return note;
}

}  // namespace

// Starts from NewBundle, overrides the fields that depend on the arguments or on the kind's key,
// attaches the folder, and leaves the write and the success post to NoteNew.
template <class Kind>
void UserNoteManager<Kind>::CreateNote(const NoteResultCallbackList& callbacks,
                                       const std::u16string& local_folder_id, bool is_private,
                                       bool single_show) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& key = Writers<Kind>::Key();
  Bundle note = NewBundle<Kind>(GetCurrentTimeMicros());
  note.title = DecisionManager::MakeNewNoteTitle(key);
  note.theme = TakeNextNoteTheme(key);
  note.privacy = OnOff(is_private);
  // Measured once at start-up, as every new note window is placed.
  note.pos_left = c.note_form_default_x;
  note.pos_top = c.note_form_default_y;
  note.pos_width = c.note_form_default_width;
  note.pos_height = c.note_form_default_height;
  note.single_show = OnOff(single_show);
  // An empty id skips the lookup and has_folder keeps its initial value. A folder that cannot be
  // read ends the call here, before any write, with an empty note id for the callbacks.
  if (!local_folder_id.empty()) {
    FolderDataInfo folder;
    if (!GetUserFolderData(local_folder_id, &folder)) {
      PostNoteResultToList(callbacks, false, kMsgFolderGone, NoteIdInfoType{});
      return;
    }
    note.has_folder = true;
    // The braces fill the folder by position, so this order must follow the declaration of its
    // type; swapping two fields of the same type would still compile.
    note.folder = {folder.folder_id, folder.parent_id, folder.folder_name, folder.folder_icon,
                   folder.create_at, folder.fold_at,   folder.expand_onoff};
  }
  NoteNew(callbacks, note);
}

// Takes the header, and the content or items, from the built-in note of the kind, giving fresh ids
// to the note and its items. The note and its items share one timestamp. It does not end in
// NoteNew, because the operation id has to be set inside the same transaction as the insert.
template <class Kind>
void UserNoteManager<Kind>::CreateDefaultNote(const NoteResultCallbackList& callbacks,
                                              NotePosition position) {
  const int64_t now = GetCurrentTimeMicros();
  Bundle note = NewBundle<Kind>(now);
  note.pos_left = position.pos_left;
  note.pos_top = position.pos_top;
  note.pos_width = position.pos_width;
  note.pos_height = position.pos_height;
  DecisionManagerForDefaultNote& defaults = DecisionManagerForDefaultNote::GetInstance();
  if constexpr (std::is_same_v<Kind, UserNormalNoteKind>) {
    DefaultNormalNote built_in;
    defaults.GetDefaultNormalNote(&built_in);
    CopyNoteHeader(built_in, &note);
    note.content = built_in.content;
  } else if constexpr (std::is_same_v<Kind, UserRemindNoteKind>) {
    DefaultRemindNote built_in;
    defaults.GetDefaultRemindNote(&built_in);
    CopyNoteHeader(built_in, &note);
    // Must follow CopyNoteHeader: it replaces both the setting_on from NewBundle and anything the
    // header copy may have put there.
    note.visibility = gAppConstants->setting_off;
  } else if constexpr (std::is_same_v<Kind, UserTimeAxisNoteKind>) {
    DefaultTimeAxisNote built_in;
    defaults.GetDefaultTimeAxisNote(&built_in);
    CopyNoteHeader(built_in, &note);
    for (const DefaultTimeAxisItem& item : built_in.items) {
      UserTimeAxisItemRow& row = note.items.emplace_back();
      // The cast assigns just the remind part of the row. The id, content, priority and timestamps
      // lie outside that part and are set one by one below.
      static_cast<TimeAxisItemRemindData&>(row) = item;
      row.local_item_id = CreateUuidString();
      row.content = item.content;
      row.priority = item.priority;
      row.create_at = row.update_at = now;
      // Works from the remind fields copied above, so it has to come after that copy; it fills
      // next_remind_at and complete_at through the pointers.
      TimeAxisRecordRemindTimes(row, GetCurrentSeconds, &row.next_remind_at, &row.complete_at);
    }
  } else {
    DefaultTodoNote built_in;
    defaults.GetDefaultTodoNote(&built_in);
    CopyNoteHeader(built_in, &note);
    for (const DefaultTodoItem& item : built_in.items) {
      UserTodoItemRow& row = note.items.emplace_back();
      static_cast<TodoItemDoneData&>(row) = item;
      static_cast<TodoItemCreaterData&>(row) = item;
      static_cast<TodoItemNotifyData&>(row) = item;
      row.local_item_id = CreateUuidString();
      row.content = item.content;
      row.priority = item.priority;
      row.top_at = item.top_at;
      row.sort = item.sort;
      row.create_at = row.update_at = now;
      // Computed last, since it reads the finished row, including the notify part copied above.
      row.next_remind_at = ComputeTodoNotifyTime(row);
    }
  }
  // The create goes up under the account's own Operation-Id for the kind's
  // built-in note: another computer signing in at once sends the same one,
  // and the service answers it with this create.
  const std::u16string operation_id =
      DecisionManagerForDefaultNote::MakeCreateOperationId(Me(), Writers<Kind>::Key());
  DataDB& db = Db();
  // The outer scope holds the insert and the change of its operation id together, so the log row
  // cannot be committed under a different id.
  DataDB::WriteScope scope(db);
  // The order matters: the writer appends the log row, and SetNewestOperationId then acts on the
  // newest one, so no other logged write may come between them. An empty id skips that step and
  // the row stays as the writer made it. If the insert succeeds but setting the id fails, Commit
  // is never reached and the rollback removes the note as well.
  if (!(db.*Writers<Kind>::kUserNoteNew)(note, Me()) ||
      (!operation_id.empty() && !db.SetNewestOperationId(operation_id)) || !scope.Commit()) {
    scope.Rollback();
    PostNoteResultToList(callbacks, false, kMsgCreateFailed, NoteIdInfoType{});
    return;
  }
  // Built after the commit, so callbacks receive an id only for a note that is stored.
  NoteIdInfoType made;
  MakeUserNoteIdInfo(Writers<Kind>::Key(), note.local_note_id, &made);
  PostNoteResultToList(callbacks, true, kMsgSuccess, made);
}

// Adds no defaults and makes no checks of its own: the bundle must arrive complete, with its
// local_note_id already chosen. CreateNote ends here too.
template <class Kind>
void UserNoteManager<Kind>::NoteNew(const NoteResultCallbackList& callbacks, const Bundle& bundle) {
  if (!(Db().*Writers<Kind>::kUserNoteNew)(bundle, Me())) {
    PostNoteResultToList(callbacks, false, kMsgCreateFailed, NoteIdInfoType{});
    return;
  }
  NoteIdInfoType note;
  MakeUserNoteIdInfo(Writers<Kind>::Key(), bundle.local_note_id, &note);
  PostNoteResultToList(callbacks, true, kMsgSuccess, note);
}

// This and the forwards below differ just in the table entry they pass. Modify deduces Details
// from both the writer and the argument, so pairing a writer with the wrong details type does not
// compile.
template <class Kind>
void UserNoteManager<Kind>::ModifyTheme(const ResultCallbackList& callbacks,
                                        const UserNoteModifyThemeDetails& details) {
  Modify(callbacks, Writers<Kind>::kUserNoteModifyTheme, details);
}

template <class Kind>
void UserNoteManager<Kind>::ModifyPrivacy(const ResultCallbackList& callbacks,
                                          const UserNoteModifyPrivacyDetails& details) {
  Modify(callbacks, Writers<Kind>::kUserNoteModifyPrivacy, details);
}

template <class Kind>
void UserNoteManager<Kind>::ModifyTitle(const ResultCallbackList& callbacks,
                                        const UserNoteModifyTitleDetails& details) {
  Modify(callbacks, Writers<Kind>::kUserNoteModifyTitle, details);
}

template <class Kind>
void UserNoteManager<Kind>::ModifyVisibility(const ResultCallbackList& callbacks,
                                             const UserNoteModifyVisibilityDetails& details) {
  Modify(callbacks, Writers<Kind>::kUserNoteModifyVisibility, details);
}

template <class Kind>
void UserNoteManager<Kind>::ModifyTop(const ResultCallbackList& callbacks,
                                      const UserNoteModifyTopDetails& details) {
  Modify(callbacks, Writers<Kind>::kUserNoteModifyTop, details);
}

// The live check covers the note alone; a target folder that has vanished would go on to the
// writer.
template <class Kind>
void UserNoteManager<Kind>::MoveNoteToUser(const ResultCallbackList& callbacks,
                                           const UserNoteMoveDetails& details) {
  Modify(callbacks, Writers<Kind>::kUserNoteMoveToUser, details);
}

template <class Kind>
void UserNoteManager<Kind>::DeleteNote(const ResultCallbackList& callbacks,
                                       const UserNoteDeleteDetails& details, bool to_recycle) {
  NoteIdInfoType note;
  MakeUserNoteIdInfo(Writers<Kind>::Key(), details.local_note_id, &note);
  // Built while the note is live; a deleted note that could not be restored
  // is worse than a refused delete.
  RecycleV1Record recycle;
  // Without to_recycle the record is neither built nor passed on, and the delete runs alone.
  if (to_recycle && !RecycleData::BuildNoteRecycleRecord(note, &recycle)) {
    ZLOG_ERR(u"加入回收站失败，便签ID：{0}") << details.local_note_id;
    PostResultToList(callbacks, false, kMsgDeleteFailed);
    return;
  }
  // The delete runs first and the recycle row second, in one scope; if either returns false, both
  // are rolled back and the note stays.
  const bool ok = WriteWithRecycle(
      [&](DataDB& db) { return (db.*Writers<Kind>::kUserNoteDelete)(details, Me()); },
      to_recycle ? &recycle : nullptr);
  Report(callbacks, ok, kMsgDeleteFailed);
}

template <class Kind>
void UserListNoteManager<Kind>::AddItems(const ResultCallbackList& callbacks,
                                         const typename Records::UserNew& details) {
  // The namespace must be spelled out: inside this method the plain name would find the member
  // itself and hide the shared function. The same holds for the three forwards below.
  user_writes::AddItems<Kind>(callbacks, details);
}

template <class Kind>
void UserListNoteManager<Kind>::SetItemNextRemindAt(const ResultCallbackList& callbacks,
                                                    const ItemNextRemindAtChange& change) {
  user_writes::SetItemNextRemindAt<Kind>(callbacks, change);
}

// Of three requested ids with one already gone, the other two are deleted and the outcome is
// success; with all three gone nothing is written and the callbacks get kMsgItemGone.
template <class Kind>
void UserListNoteManager<Kind>::DeleteItems(const ResultCallbackList& callbacks,
                                            const UserItemsDeleteDetails& details,
                                            bool add_to_recycle_bin) {
  user_writes::DeleteItems<Kind>(callbacks, details, add_to_recycle_bin);
}

// The live item ids are read first and handed to the writer with the backup. With A and B live and
// C in the backup, the writer gets {A, B} to remove and C to put back. If the ids cannot be read,
// nothing is written.
template <class Kind>
void UserListNoteManager<Kind>::RecoverNote(const ResultCallbackList& callbacks,
                                            const typename Records::UserRecover& details) {
  user_writes::RecoverNote<Kind>(callbacks, details);
}

// The template bodies live in this source, so other sources link against these instantiations.
// They emit the members defined above them; a new member belongs above this point.
template class UserNoteManager<UserNormalNoteKind>;
template class UserNoteManager<UserRemindNoteKind>;
template class UserNoteManager<UserTimeAxisNoteKind>;
template class UserNoteManager<UserTodoNoteKind>;
template class UserListNoteManager<UserRemindNoteKind>;
template class UserListNoteManager<UserTimeAxisNoteKind>;

DecisionManagerForUserNormalNote& DecisionManagerForUserNormalNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Constructed on the first call and kept until the process exits, as in the other GetInstance
  // methods.
  static DecisionManagerForUserNormalNote instance;
  return instance;
}

void DecisionManagerForUserNormalNote::ModifyContent(
    const ResultCallbackList& callbacks, const UserNormalNoteModifyContentDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Modify(callbacks, &DataDB::UserNormalNoteModifyContent, details);
}

void DecisionManagerForUserNormalNote::RestoreOriginalContent(
    const ResultCallbackList& callbacks, const UserNormalNoteRestoreInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Skips Modify and hands over just the note id, so a false from the database is the one failure
  // seen here.
  Report(callbacks, Db().RestoreUserNormalNoteOriginalContent(info.local_note_id),
         kMsgModifyFailed);
}

DecisionManagerForUserRemindNote& DecisionManagerForUserRemindNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForUserRemindNote instance;
  return instance;
}

void DecisionManagerForUserRemindNote::ModifyItemContentAndRemind(
    const ResultCallbackList& callbacks,
    const UserRemindItemModifyContentAndRemindDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The kind is named because it cannot be deduced; it selects the table used for the item's live
  // check. A gone item is answered with kMsgItemGone before the writer runs.
  WriteItem<UserRemindNoteKind>(callbacks, &DataDB::UserRemindItemModifyContentAndRemind, details,
                                details.local_item_id);
}

void DecisionManagerForUserRemindNote::ModifyItemsTop(const ResultCallbackList& callbacks,
                                                      const UserItemsModifyTopDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The batch goes straight to the writer with no live check per item, so a false result covers
  // the whole batch with one message.
  Write(callbacks, &DataDB::UserRemindItemsModifyTop, details, kMsgModifyFailed);
}

void DecisionManagerForUserRemindNote::ModifyItemsTsort(
    const ResultCallbackList& callbacks, const UserItemsModifyTsortDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Write(callbacks, &DataDB::UserRemindItemsModifyTsort, details, kMsgModifyFailed);
}

DecisionManagerForUserTimeAxisNote& DecisionManagerForUserTimeAxisNote::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForUserTimeAxisNote instance;
  return instance;
}

void DecisionManagerForUserTimeAxisNote::ModifyReversed(const ResultCallbackList& callbacks,
                                                        const UserNoteFlagChange& change) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The writer takes no account id, so this goes through Report directly instead of Write.
  Report(callbacks, Db().SetUserTimeAxisNoteReversed(change), kMsgModifyFailed);
}

void DecisionManagerForUserTimeAxisNote::ModifyItem(const ResultCallbackList& callbacks,
                                                    const UserTimeAxisItemModifyDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The item id is passed on its own because details types keep it in different places: here
  // inside modify_info, in ModifyItemRemind at the top level.
  WriteItem<UserTimeAxisNoteKind>(callbacks, &DataDB::UserTimeAxisItemModify, details,
                                  details.modify_info.local_item_id);
}

void DecisionManagerForUserTimeAxisNote::ModifyItemRemind(
    const ResultCallbackList& callbacks, const UserTimeAxisItemModifyRemindDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  WriteItem<UserTimeAxisNoteKind>(callbacks, &DataDB::UserTimeAxisItemModifyRemind, details,
                                  details.local_item_id);
}

void DecisionManagerForUserTimeAxisNote::ModifyItemPriority(
    const ResultCallbackList& callbacks, const UserItemModifyPriorityDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Unlike the two item changes above, no live check comes first, so kMsgItemGone is not an
  // outcome of this call.
  Write(callbacks, &DataDB::UserTimeAxisItemModifyPriority, details, kMsgModifyFailed);
}

}  // namespace zettrapad
