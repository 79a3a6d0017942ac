// The repairs every record read from an archive goes through before it joins
// the import's set: unknown texts and out-of-range numbers become defaults,
// missing times become now, an item's reminder fields are made to agree with
// its repeat and its next reminder is worked out again, and what does not
// travel with a record (remote ids, owner, deletion, a note's privacy,
// visibility, edge hiding and single showing) is reset. Never fails.
//
// Stateless apart from the clock; the import and export thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "src/core/id_info.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// The signed-in account the records become the importer's.
struct ImportOwner {
  std::u16string id;
  std::u16string username;
  std::u16string nickname;
};

// Now, in microseconds since 1970; tests pin it (nullptr: the wall clock).
int64_t ImportNowMicros();
void SetImportClockForTesting(std::function<int64_t()> now_micros);

void NormalizeImportedFolder(const ImportOwner& owner, UserFolderRecord* folder);
void NormalizeImportedNormalNote(const ImportOwner& owner, UserNormalNoteRecord* note);
void NormalizeImportedTodoNote(const ImportOwner& owner, UserTodoNoteRecord* note);
void NormalizeImportedTimeAxisNote(const ImportOwner& owner, UserTimeAxisNoteRecord* note);
// |today| is the local date the repairs fall back to.
void NormalizeImportedTodoItem(const ImportOwner& owner, const DateIdInfo& today,
                               UserTodoItemRecord* item);
void NormalizeImportedRemindItem(const ImportOwner& owner, const DateIdInfo& today,
                                 UserRemindItemRecord* item);
void NormalizeImportedTimeAxisItem(const ImportOwner& owner, const DateIdInfo& today,
                                   UserTimeAxisItemRecord* item);

}  // namespace zettrapad
