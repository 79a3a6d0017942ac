/*
 * Maps each kind of note operation to a chain of conditions. The steps are joined with && or early
 * returns, so the first failing step reports and the later ones do not run; their order therefore
 * decides which refusal the user meets. Where a chain has them, the virtual-list test comes first,
 * then sign-in, then the team right or the private lock. Copying a note in place and creating one
 * in a collection node both reduce to a creation request judged by CheckCreate.
 */
#include "src/module/data/limit_data/note_checks.h"

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/limit_data/limit_steps.h"
#include "src/module/data/limit_data/team_rights.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad::LimitData {
namespace {

using runtime_shortcuts::C;

// Callers test for a team note or list first. With a personal one the team id would be empty, and
// the rights check refuses an empty id as an internal error for operations in its table.
bool TeamRight(int32_t operation, const NoteIdInfoExType& note,
               const LimitMessageContext& context) {
  return CheckTeamRight(operation, GetNoteTeamId(note), context);
}

// A team note or list needs |operation|; a personal list passes; a personal
// note must not be locked.
bool TeamVirtualElseLock(int32_t operation, const NoteIdInfoExType& note,
                         const LimitMessageContext& context) {
  // This test precedes the virtual one so that a team's list needs the right too, instead of
  // passing as a list.
  if (IsTeamNoteIdInfoEx(note)) return TeamRight(operation, note, context);
  // For a list the || stops early, so the id of a real note is read only when there is one.
  return note.is_virtual || CheckNoteNotLocked(note.note, context);
}

// Export and history: team notes and lists pass, a personal note must not be locked.
bool UnlessLocked(const NoteIdInfoExType& note, const LimitMessageContext& context) {
  if (IsTeamNoteIdInfoEx(note) || note.is_virtual) return true;
  return CheckNoteNotLocked(note.note, context);
}

// The label of the operation becomes the last word of the refusal, as in "收集箱不可" followed by the
// label.
bool CheckVirtual(int32_t kind, const NoteIdInfoExType& note, const LimitMessageContext& context) {
  return CheckVirtualListOperation(context, note, NoteOperationLabel(kind));
}

// In a team folder only the create right counts and is_private is not looked at. In a personal
// folder a guest may create an ordinary note, but the same request with is_private set needs
// sign-in.
bool CheckCreate(const NoteMoveTargetInfoType& info, const LimitMessageContext& context) {
  if (info.folder.is_team) {
    return CheckTeamRight(kTeamOprCreateContent, info.folder.team_id, context);
  }
  return !info.is_private || CheckFeatureNeedsLogin(C().feature_create_private_note, context);
}

bool CheckCreateCopy(const NoteMoveTargetInfoType& info, const LimitMessageContext& context) {
  if (!CheckVirtual(kNoteOprCreateCopy, info.note, context)) return false;
  if (!CheckFeatureNeedsLogin(C().feature_create_copy, context)) return false;
  if (info.note.is_virtual) return Refuse(kInternalError, context);
  NoteViewRecord view;
  FolderIdInfoType folder;
  // The source note supplies both inputs of the creation rule, so both reads must succeed. The
  // copy is judged as a new note in the source's folder with the source's privacy: if that folder
  // belongs to a team, the user also needs kTeamOprCreateContent there.
  if (!GetNoteViewData(info.note.note, &view) || !GetNoteFolderId(info.note.note, &folder)) {
    return Refuse(kReadFailed, context);
  }
  return CheckCreate(
      MakeCreateNoteOperation(folder, info.note.note.note_type, IsSettingOn(view.privacy)),
      context);
}

bool CheckClearDoneItems(const NoteIdInfoExType& note, const LimitMessageContext& context) {
  const std::u16string kind = note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
  // Real to-do notes and the to-do inbox get through. Another virtual list is refused even when
  // its kind is to-do, and so is a note of any other kind.
  if (kind != C().note_type_todo || (note.is_virtual && !IsTodoInboxNote(note))) {
    return Refuse(kInternalError, context);
  }
  // The right is tested before the items are read, so a user without it is not told whether
  // finished items exist.
  if (IsTeamNoteIdInfoEx(note) && !TeamRight(kTeamOprDeleteContent, note, context)) return false;
  bool has = false;
  // The flag means something only after a successful read; a failed read must not be taken for
  // "nothing to clear".
  if (!HasDoneTodoItems(note, &has)) return Refuse(kReadFailed, context);
  return has || Refuse(u"当前便签内没有已完成已放弃事项", context);
}

// Moving (|copy| false) or copying a note to another folder or team. |out| is
// the right of leaving the team, |across| of going to another team, |within|
// of staying in it.
bool CheckTransfer(const NoteMoveTargetInfoType& info, int32_t out, int32_t across, int32_t within,
                   const LimitMessageContext& context) {
  const NoteIdInfoExType& note = info.note;
  if (note.is_virtual) return Refuse(kInternalError, context);
  const std::u16string& target = info.target_team_id;
  if (!note.note.is_team) {
    // An empty target means the personal side. A personal note that stays there passes without a
    // look at its lock.
    if (target.empty()) return true;
    // Entering a team needs an unlocked note first, then the right to create content in the target
    // team.
    return CheckNoteNotLocked(note.note, context) &&
           CheckTeamRight(kTeamOprCreateContent, target, context);
  }
  const std::u16string& source = note.note.team_id;
  if (target.empty()) return CheckTeamRight(out, source, context);
  // Staying in the team takes a right of its own: modifying content for a move, creating content
  // for a copy.
  if (target == source) return CheckTeamRight(within, source, context);
  // Both teams must agree, the source first. A plain member of team A may copy a note out to team
  // B, as kTeamOprCopyNoteToTeam is open to everyone, but is still refused if only a member in B,
  // because creating content there takes a manager.
  return CheckTeamRight(across, source, context) &&
         CheckTeamRight(kTeamOprCreateContent, target, context);
}

}  // namespace

bool CheckVirtualListOperation(const LimitMessageContext& context, const NoteIdInfoExType& note,
                               std::u16string_view word) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Real notes pass at once, so chains can put this step first without knowing what they were
  // given.
  if (!note.is_virtual) return true;
  if (IsVirtualTodoListNote(note)) {
    return Refuse(nbase::FormatWideString(u"今日待办不可%s", word), context);
  }
  if (IsTodoInboxNote(note)) return Refuse(nbase::FormatWideString(u"收集箱不可%s", word), context);
  return Refuse(kInternalError, context);
}

// Rename, pin, delete, share and export name the virtual-list step explicitly; edit, batch change,
// sort and history leave it out, so a personal list can pass them. A kind added to the enumeration
// is refused until it gets a case here.
bool CheckNoteOperation(const NoteMoveTargetInfoType& info, const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteIdInfoExType& note = info.note;
  switch (info.kind) {
    case kNoteOprCreate:
      return CheckCreate(info, context);
    case kNoteOprCreateCopy:
      return CheckCreateCopy(info, context);
    case kNoteOprEdit:
      return TeamVirtualElseLock(kTeamOprModifyContent, note, context);
    case kNoteOprRename:
      return CheckVirtual(info.kind, note, context) &&
             TeamVirtualElseLock(kTeamOprModifyContent, note, context);
    case kNoteOprBatchChangeItems:
    case kNoteOprSortItems:
      return TeamVirtualElseLock(kTeamOprArrangeContent, note, context);
    case kNoteOprPin:
    case kNoteOprUnpin:
    case kNoteOprHide:
    case kNoteOprShow:
      return CheckVirtual(info.kind, note, context) &&
             TeamVirtualElseLock(kTeamOprArrangeContent, note, context);
    case kNoteOprMakePrivate:
      // Sign-in is asked before the lock and the team right, so a guest meets the login prompt
      // rather than "请先解锁".
      return CheckVirtual(info.kind, note, context) &&
             CheckFeatureNeedsLogin(C().feature_set_private_note, context) &&
             TeamVirtualElseLock(kTeamOprModifyContent, note, context);
    case kNoteOprDelete:
      return CheckVirtual(info.kind, note, context) &&
             TeamVirtualElseLock(kTeamOprDeleteContent, note, context);
    case kNoteOprClearDoneItems:
      return CheckClearDoneItems(note, context);
    case kNoteOprShare:
      return CheckVirtual(info.kind, note, context) &&
             CheckFeatureNeedsLogin(C().feature_share_note, context) &&
             TeamVirtualElseLock(kTeamOprShareNote, note, context);
    case kNoteOprExport:
      return CheckVirtual(info.kind, note, context) &&
             CheckFeatureNeedsLogin(C().feature_export, context) && UnlessLocked(note, context);
    case kNoteOprOpenBackups:
      return CheckFeatureNeedsLogin(C().feature_backup_view, context) &&
             UnlessLocked(note, context);
    case kNoteOprMove:
      // The three rights are passed in the order out of the team, to another team, within the
      // team. They share one integer type, so swapping them would still compile.
      return CheckTransfer(info, kTeamOprMoveNoteOut, kTeamOprMoveNoteToTeam, kTeamOprModifyContent,
                           context);
    case kNoteOprCopy:
      return CheckTransfer(info, kTeamOprCopyNoteOut, kTeamOprCopyNoteToTeam, kTeamOprCreateContent,
                           context);
    case kNoteOprTeamGuard:
      // Personal notes pass without any check; only a team note or list asks for the right.
      return !IsTeamNoteIdInfoEx(note) || TeamRight(kTeamOprGuardNote, note, context);
    default:
      return Refuse(kInternalError, context);
  }
}

bool CanDoNoteOperation(const NoteMoveTargetInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckNoteOperation(info, LimitMessageContext{});
}

NoteMoveTargetInfoType MakeCreateNoteOperation(const FolderIdInfoType& folder,
                                               const std::u16string& note_kind, bool make_private) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteMoveTargetInfoType info;
  MakeNoteCreateTarget(&info, folder, note_kind, make_private);
  return info;
}

bool CheckCreateNoteInCollection(const CollectionIdInfoType& collection,
                                 const std::u16string& note_kind,
                                 const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FolderIdInfoType folder;
  bool make_private = false;
  if (collection.is_team) {
    // The team node and its default folder both stand for the root, which is expressed as an empty
    // folder id.
    const bool root = collection.is_team_node || collection.is_team_default_folder;
    MakeTeamFolderIdInfo(collection.team_id, root ? u"" : collection.team_folder_id, &folder);
  } else {
    const bool root = collection.is_personal_node || collection.is_private_node ||
                      collection.is_personal_default_folder;
    // Only the private node asks for a private note, so a guest can create in the other personal
    // nodes but gets the sign-in refusal here. In the team branch the flag stays false.
    make_private = collection.is_private_node;
    MakeUserFolderIdInfo(root ? u"" : collection.user_folder_id, &folder);
  }
  return CheckNoteOperation(MakeCreateNoteOperation(folder, note_kind, make_private), context);
}

bool CanCreateNoteInCollection(const CollectionIdInfoType& collection,
                               const std::u16string& note_kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckCreateNoteInCollection(collection, note_kind, LimitMessageContext{});
}

std::u16string GetNoteTeamId(const NoteIdInfoExType& note) { return GetTeamIdOfNoteIdInfoEx(note); }

}  // namespace zettrapad::LimitData
