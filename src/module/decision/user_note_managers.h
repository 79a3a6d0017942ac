// The managers of personal notes: every change of a personal note is one
// writer of the account database that changes the rows and appends the
// operation-log row in one transaction; the outcome goes to each callback of
// the list in a task of its own on thread 0, in list order, never inside the
// call. The copy into a team goes to the service at once (thread 4) and
// writes the team rows only when the service accepted it.
//
// The managers of all four kinds are one template over the kind's table of
// records and writers (UserNoteManager<Kind>); the item operations the list
// kinds share are written once over the same table.
//
// Thread: the UI thread; service answers come back to it.
#pragma once

#include <string>

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DataDB;

// Texts of the outcomes.
inline const std::u16string kMsgNoteGone = u"便签已经不存在";
inline const std::u16string kMsgModifyFailed = u"修改数据失败";
inline const std::u16string kMsgCreateFailed = u"创建失败";
inline const std::u16string kMsgDeleteFailed = u"删除失败";
inline const std::u16string kMsgSaveFailed = u"保存数据失败";
inline const std::u16string kMsgItemGone = u"数据块已经不存在";

// The port and bundles of a kind; its records and writers are in the source.
struct UserNormalNoteKind {
  using Port = DecisionManagerForUserNormalNotePort;
  using Bundle = NormalNoteBundle;
  using TeamBundle = TeamNormalNoteBundle;
};
struct UserRemindNoteKind {
  using Port = DecisionManagerForUserRemindNotePort;
  using Bundle = RemindNoteBundle;
  using TeamBundle = TeamRemindNoteBundle;
  using ItemRecords = RemindItemManagerRecords;
};
struct UserTimeAxisNoteKind {
  using Port = DecisionManagerForUserTimeAxisNotePort;
  using Bundle = TimeAxisNoteBundle;
  using TeamBundle = TeamTimeAxisNoteBundle;
  using ItemRecords = TimeAxisItemManagerRecords;
};
struct UserTodoNoteKind {
  using Port = DecisionManagerForUserTodoNotePort;
  using Bundle = TodoNoteBundle;
  using TeamBundle = TeamTodoNoteBundle;
};

template <class Kind>
class UserNoteManager : public Kind::Port, public virtual nbase::SupportWeakCallback {
 public:
  using Bundle = typename Kind::Bundle;
  using TeamBundle = typename Kind::TeamBundle;

  // A new empty note in |local_folder_id| (empty: none).
  void CreateNote(const NoteResultCallbackList& callbacks, const std::u16string& local_folder_id,
                  bool is_private, bool single_show) override;
  void ModifyTheme(const ResultCallbackList& callbacks,
                   const UserNoteModifyThemeDetails& details) override;
  void ModifyPrivacy(const ResultCallbackList& callbacks,
                     const UserNoteModifyPrivacyDetails& details) override;
  void ModifyTitle(const ResultCallbackList& callbacks,
                   const UserNoteModifyTitleDetails& details) override;
  void ModifyVisibility(const ResultCallbackList& callbacks,
                        const UserNoteModifyVisibilityDetails& details) override;
  void ModifyTop(const ResultCallbackList& callbacks,
                 const UserNoteModifyTopDetails& details) override;
  // The kind's built-in first-run note in |position|.
  void CreateDefaultNote(const NoteResultCallbackList& callbacks, NotePosition position) override;
  // The caller has checked the target folder.
  void MoveNoteToUser(const ResultCallbackList& callbacks,
                      const UserNoteMoveDetails& details) override;
  // With |to_recycle| the note's recycle record is stored in the same
  // transaction; when it cannot be built or stored nothing changes.
  void DeleteNote(const ResultCallbackList& callbacks, const UserNoteDeleteDetails& details,
                  bool to_recycle) override;
  // Stores a note made elsewhere (copies, restores) as it is.
  void NoteNew(const NoteResultCallbackList& callbacks, const Bundle& bundle) override;
  // A team note made by the service from |bundle|; the team rows are written
  // once it answers. Refused ("内部错误") while logged out.
  void CopyNoteToTeam(const NoteResultCallbackList& callbacks, const TeamBundle& bundle) override;

 protected:
  // The existence check, then |writer|.
  template <class Details>
  void Modify(const ResultCallbackList& callbacks,
              bool (DataDB::*writer)(const Details&, const std::u16string&),
              const Details& details);
};

// The item operations the remind and time-axis managers share.
template <class Kind>
class UserListNoteManager : public UserNoteManager<Kind> {
 public:
  using Records = typename Kind::ItemRecords;

  // Refused with "便签已经不存在" when an item names a note that is not live.
  void AddItems(const ResultCallbackList& callbacks,
                const typename Records::UserNew& details) override;
  // Local only: no operation-log row.
  void SetItemNextRemindAt(const ResultCallbackList& callbacks,
                           const ItemNextRemindAtChange& change) override;
  // With |add_to_recycle_bin| the items' recycle record is stored in the same
  // transaction; when it cannot be built or stored nothing changes.
  void DeleteItems(const ResultCallbackList& callbacks, const UserItemsDeleteDetails& details,
                   bool add_to_recycle_bin) override;
  // The items are made in the team note by the service; the team rows and the
  // personal items' delete mark are written once it answers.
  void MoveItemsToTeam(const ResultCallbackList& callbacks,
                       const typename Records::UserMoveToTeam& content) override;
  // The note row stays as it is.
  void RecoverNote(const ResultCallbackList& callbacks,
                   const typename Records::UserRecover& details) override;
};

class DecisionManagerForUserNormalNote : public UserNoteManager<UserNormalNoteKind> {
 public:
  static DecisionManagerForUserNormalNote& GetInstance();

  void ModifyContent(const ResultCallbackList& callbacks,
                     const UserNormalNoteModifyContentDetails& details) override;
  // Back to the kept text; no operation-log row, and no check of the note.
  void RestoreOriginalContent(const ResultCallbackList& callbacks,
                              const UserNormalNoteRestoreInfo& info) override;
};

class DecisionManagerForUserRemindNote : public UserListNoteManager<UserRemindNoteKind> {
 public:
  static DecisionManagerForUserRemindNote& GetInstance();

  void ModifyItemContentAndRemind(
      const ResultCallbackList& callbacks,
      const UserRemindItemModifyContentAndRemindDetails& details) override;
  void ModifyItemsTop(const ResultCallbackList& callbacks,
                      const UserItemsModifyTopDetails& details) override;
  void ModifyItemsTsort(const ResultCallbackList& callbacks,
                        const UserItemsModifyTsortDetails& details) override;
};

class DecisionManagerForUserTimeAxisNote : public UserListNoteManager<UserTimeAxisNoteKind> {
 public:
  static DecisionManagerForUserTimeAxisNote& GetInstance();

  void ModifyItem(const ResultCallbackList& callbacks,
                  const UserTimeAxisItemModifyDetails& details) override;
  void ModifyItemRemind(const ResultCallbackList& callbacks,
                        const UserTimeAxisItemModifyRemindDetails& details) override;
  void ModifyItemPriority(const ResultCallbackList& callbacks,
                          const UserItemModifyPriorityDetails& details) override;

  // Local only: no operation-log row.
  void ModifyReversed(const ResultCallbackList& callbacks,
                      const UserNoteFlagChange& change) override;
};

}  // namespace zettrapad
