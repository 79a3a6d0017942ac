// Whether a note operation may run: creating, copying, renaming, pinning,
// hiding, making private, sharing, exporting, moving, copying out or
// deleting a note. Virtual to-do lists refuse what only notes can do, locked
// private notes refuse until unlocked, team notes follow the team rights, and
// some features need a signed-in account.
//
// Thread: the UI thread.
#pragma once

#include <string>
#include <string_view>

#include "src/core/operation_records.h"
#include "src/module/data/limit_data/limit_data.h"

namespace zettrapad::LimitData {

bool CheckNoteOperation(const NoteMoveTargetInfoType& info, const LimitMessageContext& context);
bool CanDoNoteOperation(const NoteMoveTargetInfoType& info);

// A note passes; the today-style lists refuse with "今日待办不可<word>", the
// to-do inbox with "收集箱不可<word>", any other list with "内部错误".
bool CheckVirtualListOperation(const LimitMessageContext& context, const NoteIdInfoExType& note,
                               std::u16string_view word);

// Kind 0 for one note of |note_kind| in |folder|.
NoteMoveTargetInfoType MakeCreateNoteOperation(const FolderIdInfoType& folder,
                                               const std::u16string& note_kind, bool make_private);
// A new note in a node of the collection tree: the private node makes a
// private note in the personal root.
bool CheckCreateNoteInCollection(const CollectionIdInfoType& collection,
                                 const std::u16string& note_kind,
                                 const LimitMessageContext& context);
bool CanCreateNoteInCollection(const CollectionIdInfoType& collection,
                               const std::u16string& note_kind);

// The team of the note or list; empty for personal ones.
std::u16string GetNoteTeamId(const NoteIdInfoExType& note);

}  // namespace zettrapad::LimitData
