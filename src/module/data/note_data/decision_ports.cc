/*
 * Gives the decision-manager ports default methods that refuse, so callers get a definite answer
 * while no real manager is registered. A getter such as UserTodoNoteManager returns the registered
 * port or a static base object; the base's method ignores its request argument, logs the operation
 * name and reports failure through the callbacks it was given. The Refuse overloads and RefuseEach
 * do this for the different callback shapes, while the methods that return bool answer directly.
 * Each port type has its own slot with an unowned pointer, so a port must be registered before
 * calls can reach it and must outlive its registration.
 */
#include "src/module/data/note_data/decision_ports.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// The tasks posted below read this string without capturing it, which works because it has static
// storage; a local string would have to be copied into the task. kMsgInternalError in
// data_messages.h has the same text, so a change of wording touches both.
const std::u16string kInternalError = u"内部错误";

// |operation| fills {0}. The port is not named, so CreateNote on a user port and CreateNote on a
// team port leave the same line.
void LogUnregistered(std::string_view operation) {
  ZLOG_ERR(u"决策管理器未注册：{0}") << operation;
}

// The overload is picked by the type of the callback list, so a port method just passes its list
// on. The log line is written even for an empty list, when no callback hears of the refusal.
void Refuse(std::string_view operation, const ResultCallbackList& callbacks) {
  LogUnregistered(operation);
  PostResultToList(callbacks, false, kInternalError);
}

// For callbacks that also take a text. It is empty on refusal, so the bool and not the text tells
// the caller that the operation failed.
void Refuse(std::string_view operation, const ResultTextCallbackList& callbacks) {
  LogUnregistered(operation);
  PostResultTextToList(callbacks, false, kInternalError, u"");
}

// For callbacks that take a map of ids. The map is empty, since a refused import has created
// nothing to map.
void Refuse(std::string_view operation, const IdsResultCallbackList& callbacks) {
  LogUnregistered(operation);
  for (const IdsResultCallback& callback : callbacks) {
    // An empty callback has nothing to invoke and is dropped before a task exists. For a list of
    // two callbacks whose first is empty, one log line is written and one task is posted.
    if (!callback) continue;
    // The callback is copied into the task because the list belongs to the caller and may be gone
    // when the task runs. Going through a task also keeps the callback from running inside the
    // caller's own call.
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback] { callback(false, kInternalError, ImportIdMap()); });
  }
}

// For operations that answer with a note id. The id passed is a default NoteIdInfoType{}, as no
// note was made, and must not be used when the bool is false.
void Refuse(std::string_view operation, const NoteResultCallbackList& callbacks) {
  LogUnregistered(operation);
  PostNoteResultToList(callbacks, false, kInternalError, NoteIdInfoType{});
}

// Instantiated per port type, which gives each type its own pointer and its own base object.
// Registering the user to-do port therefore leaves the team to-do port as it was.
template <class Port>
struct Slot {
  // Returns the pointer by reference so that one function serves both to read and to assign it. As
  // a function-local static it starts as nullptr and is usable even while globals of other files
  // are still being initialised.
  static Port*& registered() {
    static Port* port = nullptr;
    return port;
  }
  // The pointer is read anew on each call, so a reference obtained earlier still refers to the
  // port of that moment. Registering a null pointer brings the base back.
  static Port& Get() {
    // Built on first use and shared by later calls. Port must be default-constructible and not
    // abstract: a pure virtual method added to a port would stop this line from compiling.
    static Port base;
    return registered() ? *registered() : base;
  }
};

}  // namespace

// B is the type NoteNew takes and T the type CopyNoteToTeam takes; the other methods depend on
// neither. Request parameters are left unnamed because a refusal never looks at them.
template <class B, class T>
void UserNoteManagerPort<B, T>::CreateNote(const NoteResultCallbackList& callbacks,
                                           const std::u16string&, bool, bool) {
  Refuse("CreateNote", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::CreateDefaultNote(const NoteResultCallbackList& callbacks,
                                                  NotePosition) {
  Refuse("CreateDefaultNote", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::ModifyTheme(const ResultCallbackList& callbacks,
                                            const UserNoteModifyThemeDetails&) {
  Refuse("ModifyTheme", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::ModifyPrivacy(const ResultCallbackList& callbacks,
                                              const UserNoteModifyPrivacyDetails&) {
  Refuse("ModifyPrivacy", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::ModifyTitle(const ResultCallbackList& callbacks,
                                            const UserNoteModifyTitleDetails&) {
  Refuse("ModifyTitle", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::ModifyVisibility(const ResultCallbackList& callbacks,
                                                 const UserNoteModifyVisibilityDetails&) {
  Refuse("ModifyVisibility", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::ModifyTop(const ResultCallbackList& callbacks,
                                          const UserNoteModifyTopDetails&) {
  Refuse("ModifyTop", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::DeleteNote(const ResultCallbackList& callbacks,
                                           const UserNoteDeleteDetails&, bool) {
  Refuse("DeleteNote", callbacks);
}
// Reports a plain result without a note id, unlike CopyNoteToTeam below, so the two need different
// callback lists.
template <class B, class T>
void UserNoteManagerPort<B, T>::MoveNoteToUser(const ResultCallbackList& callbacks,
                                               const UserNoteMoveDetails&) {
  Refuse("MoveNoteToUser", callbacks);
}
// Takes a ready bundle and answers through the same callback type as CreateNote, so a refused
// caller sees the same default id from both.
template <class B, class T>
void UserNoteManagerPort<B, T>::NoteNew(const NoteResultCallbackList& callbacks, const B&) {
  Refuse("NoteNew", callbacks);
}
template <class B, class T>
void UserNoteManagerPort<B, T>::CopyNoteToTeam(const NoteResultCallbackList& callbacks, const T&) {
  Refuse("CopyNoteToTeam", callbacks);
}

// The team side refuses in the same way. Mind the order of the parameters: T, the type
// CopyNoteToTeam takes, comes first here but second in UserNoteManagerPort, and P is the content
// ToPrivate takes.
template <class T, class P>
void TeamNoteManagerPort<T, P>::CreateNote(const NoteResultCallbackList& callbacks,
                                           const std::u16string&, const std::u16string&, bool) {
  Refuse("CreateNote", callbacks);
}
template <class T, class P>
void TeamNoteManagerPort<T, P>::ModifyTheme(const ResultCallbackList& callbacks,
                                            const TeamNoteModifyThemeContent&) {
  Refuse("ModifyTheme", callbacks);
}
template <class T, class P>
void TeamNoteManagerPort<T, P>::ModifyTitle(const ResultCallbackList& callbacks,
                                            const TeamNoteModifyNameContent&) {
  Refuse("ModifyTitle", callbacks);
}
template <class T, class P>
void TeamNoteManagerPort<T, P>::ModifyVisibility(const ResultCallbackList& callbacks,
                                                 const TeamNoteModifyVisibilityContent&) {
  Refuse("ModifyVisibility", callbacks);
}
template <class T, class P>
void TeamNoteManagerPort<T, P>::ModifyTop(const ResultCallbackList& callbacks,
                                          const TeamNoteModifyTopContent&) {
  Refuse("ModifyTop", callbacks);
}
template <class T, class P>
void TeamNoteManagerPort<T, P>::DeleteNote(const ResultCallbackList& callbacks,
                                           const TeamNoteDeleteContent&, bool) {
  Refuse("DeleteNote", callbacks);
}
// ToPrivate and CopyNoteToTeam answer with a note id, MoveNote with a plain result; the type of
// the list alone selects the matching Refuse.
template <class T, class P>
void TeamNoteManagerPort<T, P>::ToPrivate(const NoteResultCallbackList& callbacks, const P&) {
  Refuse("ToPrivate", callbacks);
}
template <class T, class P>
void TeamNoteManagerPort<T, P>::MoveNote(const ResultCallbackList& callbacks,
                                         const TeamNoteMoveInfo&) {
  Refuse("MoveNote", callbacks);
}
template <class T, class P>
void TeamNoteManagerPort<T, P>::CopyNoteToTeam(const NoteResultCallbackList& callbacks, const T&) {
  Refuse("CopyNoteToTeam", callbacks);
}

// The details type is the sole difference between the kinds of note, so one body serves them all.
template <class D>
void UserNoteRecoverPort<D>::RecoverNote(const ResultCallbackList& callbacks, const D&) {
  Refuse("RecoverNote", callbacks);
}

template <class A>
void TeamNoteRecoverPort<A>::RecoverNote(const ResultCallbackList& callbacks, const A&) {
  Refuse("RecoverNote", callbacks);
}

// R is a set of record types, and the argument type is looked up inside it: for
// RemindItemManagerRecords, AddItems takes RemindItemManagerRecords::UserNew. The typename is
// required because the compiler cannot tell before instantiation that the member is a type.
template <class R>
void UserItemManagerPort<R>::AddItems(const ResultCallbackList& callbacks,
                                      const typename R::UserNew&) {
  Refuse("AddItems", callbacks);
}
// ItemNextRemindAtChange does not come from R, so remind and time-axis items share it. The same
// holds for UserItemsDeleteDetails in DeleteItems.
template <class R>
void UserItemManagerPort<R>::SetItemNextRemindAt(const ResultCallbackList& callbacks,
                                                 const ItemNextRemindAtChange&) {
  Refuse("SetItemNextRemindAt", callbacks);
}
template <class R>
void UserItemManagerPort<R>::DeleteItems(const ResultCallbackList& callbacks,
                                         const UserItemsDeleteDetails&, bool) {
  Refuse("DeleteItems", callbacks);
}
template <class R>
void UserItemManagerPort<R>::MoveItemsToTeam(const ResultCallbackList& callbacks,
                                             const typename R::UserMoveToTeam&) {
  Refuse("MoveItemsToTeam", callbacks);
}

// Reads the team members of the same kind of record set. A set used with both item templates has
// to supply UserNew, UserMoveToTeam, TeamNew, TeamModify, TeamMoveToTeam and TeamMoveToUser.
template <class R>
void TeamItemManagerPort<R>::ChunkCreate(const ResultCallbackList& callbacks,
                                         const typename R::TeamNew&) {
  Refuse("ChunkCreate", callbacks);
}
template <class R>
void TeamItemManagerPort<R>::ChunkModify(const ResultCallbackList& callbacks,
                                         const typename R::TeamModify&) {
  Refuse("ChunkModify", callbacks);
}
template <class R>
void TeamItemManagerPort<R>::ChunkModifyNextRemindAt(const ResultCallbackList& callbacks,
                                                     const TeamItemNextRemindAtChange&) {
  Refuse("ChunkModifyNextRemindAt", callbacks);
}
template <class R>
void TeamItemManagerPort<R>::ChunksDelete(const ResultCallbackList& callbacks,
                                          const TeamItemsDeleteContent&, bool) {
  Refuse("ChunksDelete", callbacks);
}
// Both moves report a plain result, so a callback receives no ids of the moved items.
template <class R>
void TeamItemManagerPort<R>::ChunksMoveToTeam(const ResultCallbackList& callbacks,
                                              const typename R::TeamMoveToTeam&) {
  Refuse("ChunksMoveToTeam", callbacks);
}
template <class R>
void TeamItemManagerPort<R>::ChunksMoveToUser(const ResultCallbackList& callbacks,
                                              const typename R::TeamMoveToUser&) {
  Refuse("ChunksMoveToUser", callbacks);
}

// The template bodies are in this source file, so other files can link only against the
// combinations instantiated here, and a new kind of note needs its own lines. The lines must come
// after the definitions, because an explicit instantiation covers just the members already defined
// at that point.
template class UserNoteManagerPort<NormalNoteBundle, TeamNormalNoteBundle>;
template class UserNoteManagerPort<RemindNoteBundle, TeamRemindNoteBundle>;
template class UserNoteManagerPort<TimeAxisNoteBundle, TeamTimeAxisNoteBundle>;
template class UserNoteManagerPort<TodoNoteBundle, TeamTodoNoteBundle>;
// Both arguments on a line belong to the same kind of note: the first ends up in CopyNoteToTeam,
// the second in ToPrivate. A mixed pair would still compile and give the port the wrong
// signatures.
template class TeamNoteManagerPort<TeamNormalNoteBundle, TeamNormalNoteModifyToPrivateContent>;
template class TeamNoteManagerPort<TeamRemindNoteBundle, TeamRemindNoteModifyToPrivateContent>;
template class TeamNoteManagerPort<TeamTimeAxisNoteBundle, TeamTimeAxisNoteModifyToPrivateContent>;
template class TeamNoteManagerPort<TeamTodoNoteBundle, TeamTodoNoteModifyToPrivateContent>;
// Recovery is instantiated for remind, time-axis and to-do notes, on the personal and the team
// side. There is no line for normal notes, so using such a port elsewhere would fail to link.
template class UserNoteRecoverPort<UserRemindNoteRecoverDetails>;
template class UserNoteRecoverPort<UserTimeAxisNoteRecoverDetails>;
template class UserNoteRecoverPort<UserTodoNoteRecoverDetails>;
template class TeamNoteRecoverPort<TeamRemindNoteRestoreArgs>;
template class TeamNoteRecoverPort<TeamTimeAxisNoteRestoreArgs>;
template class TeamNoteRecoverPort<TeamTodoNoteRestoreArgs>;
// The same two record sets serve the personal and the team template. To-do items have no line
// here, as the to-do ports define their item operations one by one further down.
template class UserItemManagerPort<RemindItemManagerRecords>;
template class UserItemManagerPort<TimeAxisItemManagerRecords>;
template class TeamItemManagerPort<RemindItemManagerRecords>;
template class TeamItemManagerPort<TimeAxisItemManagerRecords>;

// From here on come operations that belong to one kind of note, written as ordinary members and
// not as templates.
void DecisionManagerForUserNormalNotePort::ModifyContent(
    const ResultCallbackList& callbacks, const UserNormalNoteModifyContentDetails&) {
  // A caller on the wrong thread shows up here even while no manager is registered. The refusal
  // itself goes out through posted results and does not depend on this check.
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyContent", callbacks);
}
void DecisionManagerForUserNormalNotePort::RestoreOriginalContent(
    const ResultCallbackList& callbacks, const UserNormalNoteRestoreInfo&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("RestoreOriginalContent", callbacks);
}
// Content and reminder travel in one argument, so a refusal turns down both and a callback gets
// one answer, not one for each part.
void DecisionManagerForUserRemindNotePort::ModifyItemContentAndRemind(
    const ResultCallbackList& callbacks, const UserRemindItemModifyContentAndRemindDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyItemContentAndRemind", callbacks);
}
// The request is refused as a whole: a callback gets one result, however many items the details
// name.
void DecisionManagerForUserRemindNotePort::ModifyItemsTop(const ResultCallbackList& callbacks,
                                                          const UserItemsModifyTopDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyItemsTop", callbacks);
}
void DecisionManagerForUserRemindNotePort::ModifyItemsTsort(const ResultCallbackList& callbacks,
                                                            const UserItemsModifyTsortDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyItemsTsort", callbacks);
}
void DecisionManagerForUserTimeAxisNotePort::ModifyItem(const ResultCallbackList& callbacks,
                                                        const UserTimeAxisItemModifyDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyItem", callbacks);
}
void DecisionManagerForUserTimeAxisNotePort::ModifyItemRemind(
    const ResultCallbackList& callbacks, const UserTimeAxisItemModifyRemindDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyItemRemind", callbacks);
}
// UserItemModifyPriorityDetails is also the argument of the to-do port's ModifyItemPriority, so a
// change to that type affects both ports.
void DecisionManagerForUserTimeAxisNotePort::ModifyItemPriority(
    const ResultCallbackList& callbacks, const UserItemModifyPriorityDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyItemPriority", callbacks);
}
void DecisionManagerForUserTimeAxisNotePort::ModifyReversed(const ResultCallbackList& callbacks,
                                                            const UserNoteFlagChange&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyReversed", callbacks);
}

// To-do items.
#define ZP_REFUSE(Port, Operation, List, Arg) \
  void Port::Operation(const List& callbacks, const Arg&) { Refuse(#Operation, callbacks); }
// Fixes the port and the callback list, so an entry gives just the method name and its argument
// type. ZP_REFUSE turns the name into the logged text: ZP_USER_TODO(DoItem, UserTodoItemDoDetails)
// defines a DoItem method that calls Refuse("DoItem", callbacks).
#define ZP_USER_TODO(Operation, Arg) \
  ZP_REFUSE(DecisionManagerForUserTodoNotePort, Operation, ResultCallbackList, Arg)
ZP_USER_TODO(CreateItem, UserTodoItemCreateParams)
ZP_USER_TODO(AddItems, std::vector<TodoItemInfo>)
ZP_USER_TODO(ModifyItemAll, UserTodoItemModifyAllDetails)
ZP_USER_TODO(DoItem, UserTodoItemDoDetails)
ZP_USER_TODO(ModifyItemUndone, UserTodoItemModifyUndoneDetails)
ZP_USER_TODO(ModifyItemsTop, UserItemsModifyTopDetails)
ZP_USER_TODO(ModifyItemsTsort, UserItemsModifyTsortDetails)
ZP_USER_TODO(ModifyItemContent, UserTodoItemModifyContentDetails)
ZP_USER_TODO(RestoreItemOriginalContent, std::u16string)
ZP_USER_TODO(ModifyItemConstantAndNotify, UserTodoItemModifyConstantAndNotifyDetails)
ZP_USER_TODO(SetItemNextRemindAt, ItemNextRemindAtChange)
ZP_USER_TODO(ModifyItemPriority, UserItemModifyPriorityDetails)
ZP_USER_TODO(MoveItemsToTeam, UserTodoItemsMoveToTeamContent)
#undef ZP_USER_TODO
void DecisionManagerForUserTodoNotePort::DeleteItems(const ResultCallbackList& callbacks,
                                                     const UserItemsDeleteDetails&, bool) {
  // DeleteItems is written out by hand because its extra bool does not fit ZP_REFUSE, which
  // produces exactly two parameters.
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("DeleteItems", callbacks);
}

// Leaves the callback list to the entry, unlike ZP_USER_TODO, because the team operations do not
// all report in the same form.
#define ZP_TEAM_TODO(Operation, List, Arg) \
  ZP_REFUSE(DecisionManagerForTeamTodoNotePort, Operation, List, Arg)
// CreateItem and ChunkCreate take text callbacks and so reach the Refuse overload that adds an
// empty text; the other entries report a plain result. ZP_REFUSE may be undefined only after this
// list, since macros are expanded where they are used.
ZP_TEAM_TODO(CreateItem, ResultTextCallbackList, TeamTodoItemCreateParams)
ZP_TEAM_TODO(ChunkCreate, ResultTextCallbackList, TeamTodoItemNewContent)
ZP_TEAM_TODO(ChunksModifyTop, ResultCallbackList, TeamTodoItemsModifyTopContent)
ZP_TEAM_TODO(ChunksModifyTSort, ResultCallbackList, TeamTodoItemsModifyTSortContent)
ZP_TEAM_TODO(ChunkDo, ResultCallbackList, TeamTodoItemDoContent)
ZP_TEAM_TODO(ChunkModifyUnDone, ResultCallbackList, TeamTodoItemUnDoneContent)
ZP_TEAM_TODO(ChunkModify, ResultCallbackList, TeamTodoItemModifyAllContent)
ZP_TEAM_TODO(ChunkModifyContent, ResultCallbackList, TeamTodoItemModifyContentOnly)
ZP_TEAM_TODO(ChunkModifyConstantAndNotify, ResultCallbackList,
             TeamTodoItemModifyConstantAndNotifyContent)
ZP_TEAM_TODO(ChunkModifyNotifyUsers, ResultCallbackList, TeamTodoItemModifyNotifyUsersContent)
ZP_TEAM_TODO(ChunkModifyPriority, ResultCallbackList, TeamTodoItemModifyPriorityContent)
ZP_TEAM_TODO(ChunkRestoreOriginalContent, ResultCallbackList, TeamTodoItemRestoreContent)
ZP_TEAM_TODO(ChunkModifyNextRemindAt, ResultCallbackList, TeamTodoItemModifyNextRemindAtContent)
ZP_TEAM_TODO(ChunksMoveToTeam, ResultCallbackList, TeamTodoItemsMoveToTeamContent)
ZP_TEAM_TODO(ChunksMoveToUser, ResultCallbackList, TeamTodoItemsMoveToUserContent)
#undef ZP_TEAM_TODO
#undef ZP_REFUSE
void DecisionManagerForTeamTodoNotePort::ChunksDelete(const ResultCallbackList& callbacks,
                                                      const TeamTodoItemsDeleteContent&, bool) {
  // ChunksDelete stays outside the list for the same reason as DeleteItems, its trailing bool.
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ChunksDelete", callbacks);
}

void DecisionManagerForTeamNormalNotePort::ModifyContent(const ResultCallbackList& callbacks,
                                                         const TeamNormalNoteModifyContentInfo&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyContent", callbacks);
}
void DecisionManagerForTeamNormalNotePort::RestoreOriginalContent(
    const ResultCallbackList& callbacks, const TeamNormalNoteRestoreInfo&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("RestoreOriginalContent", callbacks);
}
// The team to-do port has operations with the same two names, ChunksModifyTop and
// ChunksModifyTSort, but with content types of its own. The logged name therefore does not show
// which kind of note was meant.
void DecisionManagerForTeamRemindNotePort::ChunksModifyTop(const ResultCallbackList& callbacks,
                                                           const TeamRemindItemsModifyTopContent&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ChunksModifyTop", callbacks);
}
void DecisionManagerForTeamRemindNotePort::ChunksModifyTSort(
    const ResultCallbackList& callbacks, const TeamRemindItemsModifyTSortContent&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ChunksModifyTSort", callbacks);
}
void DecisionManagerForTeamTimeAxisNotePort::ChunkModifyRemind(
    const ResultCallbackList& callbacks, const TeamTimeAxisItemModifyRemindContent&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ChunkModifyRemind", callbacks);
}
void DecisionManagerForTeamTimeAxisNotePort::ChunkModifyPriority(
    const ResultCallbackList& callbacks, const TeamTimeAxisItemModifyPriorityContent&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ChunkModifyPriority", callbacks);
}
void DecisionManagerForTeamTimeAxisNotePort::ModifyReversed(const ResultCallbackList& callbacks,
                                                            const TeamNoteFlagChange&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyReversed", callbacks);
}

// Backup methods answer by return value and not through callbacks, so the caller learns of the
// refusal at once and nothing is posted.
bool NoteBackupPort::BackupNote(const NoteIdInfoType&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LogUnregistered("BackupNote");
  return false;
}
// The base keeps no text, yet it answers true and logs nothing, unlike the two methods around it.
// With no port registered, true is therefore no proof that a backup exists.
bool NoteBackupPort::KeepTextASaveReplaces(const NoteIdInfoType&, const std::u16string&, int64_t) {
  return true;
}
// Here false means that no deletion was attempted, not that the note had no backups.
bool NoteBackupPort::DeleteNoteBackups(const NoteIdInfoType&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LogUnregistered("DeleteNoteBackups");
  return false;
}

// The register function and the getter share Slot<Port>, so the next getter call sees the new
// pointer. Registering again replaces the former pointer without deleting the object.
// RegisterDecisionManagerPort is overloaded on the port type, so a port is unregistered with a
// typed null pointer; a bare nullptr would fit several overloads and not compile.
#define ZP_PORT_SLOT(Port, Getter)                                                  \
  void RegisterDecisionManagerPort(Port* port) { Slot<Port>::registered() = port; } \
  Port& Getter() { return Slot<Port>::Get(); }
// The port base of the registered object chooses the slot. A class that implements two of these
// ports has to be cast to each in turn, since its plain pointer would fit two overloads equally
// well.
ZP_PORT_SLOT(DecisionManagerForUserNormalNotePort, UserNormalNoteManager)
ZP_PORT_SLOT(DecisionManagerForUserRemindNotePort, UserRemindNoteManager)
ZP_PORT_SLOT(DecisionManagerForUserTimeAxisNotePort, UserTimeAxisNoteManager)
ZP_PORT_SLOT(DecisionManagerForUserTodoNotePort, UserTodoNoteManager)
ZP_PORT_SLOT(DecisionManagerForTeamTodoNotePort, TeamTodoNoteManager)
ZP_PORT_SLOT(DecisionManagerForTeamNormalNotePort, TeamNormalNoteManager)
ZP_PORT_SLOT(DecisionManagerForTeamRemindNotePort, TeamRemindNoteManager)
ZP_PORT_SLOT(DecisionManagerForTeamTimeAxisNotePort, TeamTimeAxisNoteManager)
#undef ZP_PORT_SLOT

void RegisterNoteBackupPort(NoteBackupPort* port) { Slot<NoteBackupPort>::registered() = port; }
// The backup port uses the same slot logic, but its register function has a name of its own and so
// stays outside the overload set.
NoteBackupPort& NoteBackups() { return Slot<NoteBackupPort>::Get(); }

// Account, personal-settings and team ports.
namespace {

// Posts (false, "内部错误", empty extras) to each callback of a list.
template <class Callback, class... Extras>
void RefuseEach(std::string_view operation, const std::vector<Callback>& callbacks,
                const Extras&... extras) {
  // Written once per operation, however many callbacks follow and even if there are none.
  LogUnregistered(operation);
  for (const Callback& callback : callbacks) {
    if (!callback) continue;
    // The extras are copied into the task with the callback, because the references may point at
    // temporaries of the caller. Their number and types must suit the callback: CreateTeam passes
    // two empty strings, so its callback runs as callback(false, u"内部错误", u"", u"").
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback, extras...] { callback(false, kInternalError, extras...); });
  }
}

}  // namespace

void DecisionManagerForUserPort::ModifyPriorityName(const ResultCallbackList& callbacks,
                                                    const UserModifyPriorityNameDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyPriorityName", callbacks);
}
void DecisionManagerForUserPort::ModifyDefaultFolderSetting(
    const ResultCallbackList& callbacks, const UserModifyDefaultFolderSettingDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyDefaultFolderSetting", callbacks);
}
void DecisionManagerForUserPort::ModifyVirtualNoteSettings(
    const ResultCallbackList& callbacks, const UserModifyVirtualNoteSettingDetails&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyVirtualNoteSettings", callbacks);
}
void DecisionManagerForUserPort::SetPersonalExpand(const ResultCallbackList& callbacks,
                                                   const PersonalExpandChange&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("SetPersonalExpand", callbacks);
}
void DecisionManagerForUserPort::ModifyNickname(const ResultCallbackList& callbacks,
                                                const std::u16string&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyNickname", callbacks);
}
void DecisionManagerForUserPort::ModifyAvatar(const ResultCallbackList& callbacks,
                                              const std::u16string&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifyAvatar", callbacks);
}
// Both strings are dropped unread; the log receives the operation name and nothing of the request.
void DecisionManagerForUserPort::ModifySmsPhoneNumber(const ResultCallbackList& callbacks,
                                                      const std::u16string&,
                                                      const std::u16string&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("ModifySmsPhoneNumber", callbacks);
}
// An empty vector is refused just like a filled one, because the base does not look at it.
void DecisionManagerForUserPort::DeleteLoginDevices(const ResultCallbackList& callbacks,
                                                    const std::vector<LoginDeviceDeleteInfo>&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("DeleteLoginDevices", callbacks);
}
void DecisionManagerForUserPort::GetLoginDevices(const LoginDevicesCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // GetLoginDevices takes a single callback, so it is wrapped in a one-element vector to fit
  // RefuseEach. The device list handed back is empty, and the bool is what sets a refusal apart
  // from an account without devices.
  RefuseEach("GetLoginDevices", std::vector<LoginDevicesCallback>{callback},
             std::vector<LoginDeviceInfo>{});
}

void DecisionManagerForOtherPort::GetCalendar(const ResultCallbackList& callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("GetCalendar", callbacks);
}
// Answers directly, with no callback involved; false means that nothing was deleted.
bool DecisionManagerForPublicDataPort::DeleteLoginHistory(const std::u16string&) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LogUnregistered("DeleteLoginHistory");
  return false;
}

using TeamEx = DecisionManagerForTeamExPort;
void TeamEx::CreateTeam(const std::vector<CreateTeamCallback>& callbacks, const std::u16string&,
                        const std::u16string&) {
  // Refuse has no overload for this callback type, so RefuseEach is used with one extra for each
  // parameter after the message.
  RefuseEach("CreateTeam", callbacks, std::u16string(), std::u16string());
}
void TeamEx::JoinTeam(const std::vector<JoinTeamCallback>& callbacks, const std::u16string&) {
  // The default JoinResult only fills the parameter; the refusal itself is in the bool and the
  // message.
  RefuseEach("JoinTeam", callbacks, JoinResult{});
}
// TeamValueChangeParam is the argument of five operations of this port, ResetTeamCode and
// SetTeamExpand among them, so a change to that type reaches all five.
void TeamEx::ModifyTeamName(const ResultCallbackList& callbacks, const TeamValueChangeParam&) {
  Refuse("ModifyTeamName", callbacks);
}
void TeamEx::ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                        const TeamValueChangeParam&) {
  Refuse("ModifyDefaultFolderSetting", callbacks);
}
void TeamEx::ModifyTodoSetting(const ResultCallbackList& callbacks,
                               const TeamTodoSettingChangeParam&) {
  Refuse("ModifyTodoSetting", callbacks);
}
void TeamEx::ModifyDefaultTeamRole(const ResultCallbackList& callbacks,
                                   const TeamValueChangeParam&) {
  Refuse("ModifyDefaultTeamRole", callbacks);
}
void TeamEx::ResetTeamCode(const std::vector<TeamCodeCallback>& callbacks,
                           const TeamValueChangeParam&) {
  // The empty string sits where the callback expects a code, so the bool has to be checked before
  // the text is used.
  RefuseEach("ResetTeamCode", callbacks, std::u16string());
}
// DeleteTeam, BreakTeam and LeaveTeam have the same signature, so a call to the wrong one still
// compiles. The logged name shows which was asked for.
void TeamEx::DeleteTeam(const ResultCallbackList& callbacks, const std::u16string&) {
  Refuse("DeleteTeam", callbacks);
}
void TeamEx::BreakTeam(const ResultCallbackList& callbacks, const std::u16string&) {
  Refuse("BreakTeam", callbacks);
}
// Takes two strings of the same type, so the compiler does not catch a swapped pair.
void TeamEx::TransferTeam(const ResultCallbackList& callbacks, const std::u16string&,
                          const std::u16string&) {
  Refuse("TransferTeam", callbacks);
}
void TeamEx::LeaveTeam(const ResultCallbackList& callbacks, const std::u16string&) {
  Refuse("LeaveTeam", callbacks);
}
void TeamEx::SetTeamExpand(const ResultCallbackList& callbacks, const TeamValueChangeParam&) {
  Refuse("SetTeamExpand", callbacks);
}
void TeamEx::ModifyCrewRole(const ResultCallbackList& callbacks, const TeamCrewRoleChange&) {
  Refuse("ModifyCrewRole", callbacks);
}
// Refused as one request: no member of the vector is handled, and a callback gets a single result.
void TeamEx::RemoveCrews(const ResultCallbackList& callbacks, const std::u16string&,
                         const std::vector<std::u16string>&) {
  Refuse("RemoveCrews", callbacks);
}

// Fixes the callback list and leaves the port open, because the list below serves both folder
// ports. CreateFolder, too, reports a plain result and returns no folder id.
#define ZP_FOLDER_REFUSE(Port, Operation, Arg)                            \
  void Port::Operation(const ResultCallbackList& callbacks, const Arg&) { \
    Refuse(#Operation, callbacks);                                        \
  }
// For teams, DeleteFolder and DisbandFolder share TeamFolderRemoveParam, while the personal port
// has a type for each. The method called, not the argument type, tells the two team operations
// apart.
ZP_FOLDER_REFUSE(DecisionManagerForUserFolderPort, CreateFolder, UserFolderNewDetails)
ZP_FOLDER_REFUSE(DecisionManagerForUserFolderPort, RenameFolder, UserFolderRenameDetails)
ZP_FOLDER_REFUSE(DecisionManagerForUserFolderPort, DeleteFolder, UserFolderDeleteDetails)
ZP_FOLDER_REFUSE(DecisionManagerForUserFolderPort, DisbandFolder, UserFolderDisbandDetails)
ZP_FOLDER_REFUSE(DecisionManagerForUserFolderPort, MoveFolder, UserFolderMoveDetails)
ZP_FOLDER_REFUSE(DecisionManagerForUserFolderPort, SetFolderExpand, UserFolderExpandDetails)
ZP_FOLDER_REFUSE(DecisionManagerForTeamFolderPort, CreateFolder, TeamFolderNewParam)
ZP_FOLDER_REFUSE(DecisionManagerForTeamFolderPort, RenameFolder, TeamFolderRenameParam)
ZP_FOLDER_REFUSE(DecisionManagerForTeamFolderPort, DeleteFolder, TeamFolderRemoveParam)
ZP_FOLDER_REFUSE(DecisionManagerForTeamFolderPort, DisbandFolder, TeamFolderRemoveParam)
ZP_FOLDER_REFUSE(DecisionManagerForTeamFolderPort, MoveFolder, TeamFolderMoveParam)
ZP_FOLDER_REFUSE(DecisionManagerForTeamFolderPort, SetFolderExpand, TeamFolderExpandParam)
#undef ZP_FOLDER_REFUSE
void DecisionManagerForTeamFolderPort::FoldersOpcs(const IdsResultCallbackList& callbacks,
                                                   const TeamFoldersOpsParam&) {
  // FoldersOpcs does not fit the macro because it answers through IdsResultCallbackList; on
  // refusal its callbacks get an empty id map.
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Refuse("FoldersOpcs", callbacks);
}

// |Entry| is the element type put inside TeamNotesOpsParam: the to-do port's ChunksOpcs entry
// defines a method taking TeamNotesOpsParam<TeamTodoItemImportEntry>. The size_t is ignored like
// the request, and the list type selects the Refuse overload with the empty id map.
#define ZP_OPS_REFUSE(Port, Operation, Entry)                                                   \
  void Port::Operation(const IdsResultCallbackList& callbacks, const TeamNotesOpsParam<Entry>&, \
                       size_t) {                                                                \
    Refuse(#Operation, callbacks);                                                              \
  }
// Normal notes have NotesOpcs alone, with an entry type of their own. The to-do, remind and
// time-axis ports share TeamNoteImportEntry for notes and add ChunksOpcs, where the entry type
// differs per kind.
ZP_OPS_REFUSE(DecisionManagerForTeamNormalNotePort, NotesOpcs, TeamNormalNoteImportEntry)
ZP_OPS_REFUSE(DecisionManagerForTeamTodoNotePort, NotesOpcs, TeamNoteImportEntry)
ZP_OPS_REFUSE(DecisionManagerForTeamTodoNotePort, ChunksOpcs, TeamTodoItemImportEntry)
ZP_OPS_REFUSE(DecisionManagerForTeamRemindNotePort, NotesOpcs, TeamNoteImportEntry)
ZP_OPS_REFUSE(DecisionManagerForTeamRemindNotePort, ChunksOpcs, TeamRemindItemImportEntry)
ZP_OPS_REFUSE(DecisionManagerForTeamTimeAxisNotePort, NotesOpcs, TeamNoteImportEntry)
ZP_OPS_REFUSE(DecisionManagerForTeamTimeAxisNotePort, ChunksOpcs, TeamTimeAxisItemImportEntry)
#undef ZP_OPS_REFUSE

#define ZP_ACCOUNT_PORT_SLOT(Port, Getter)                                          \
  void RegisterDecisionManagerPort(Port* port) { Slot<Port>::registered() = port; } \
  Port& Getter() { return Slot<Port>::Get(); }
ZP_ACCOUNT_PORT_SLOT(DecisionManagerForUserPort, UserManager)
ZP_ACCOUNT_PORT_SLOT(DecisionManagerForPublicDataPort, PublicDataManager)
ZP_ACCOUNT_PORT_SLOT(DecisionManagerForOtherPort, OtherManager)
ZP_ACCOUNT_PORT_SLOT(DecisionManagerForTeamExPort, TeamExManager)
ZP_ACCOUNT_PORT_SLOT(DecisionManagerForUserFolderPort, UserFolderManager)
ZP_ACCOUNT_PORT_SLOT(DecisionManagerForTeamFolderPort, TeamFolderManager)
#undef ZP_ACCOUNT_PORT_SLOT

}  // namespace zettrapad
