// The edit journal of normal notes: while the user types, an editor writes
// the edited content to a misc-string row of the account database half a
// second after the last change; the row goes once the content is saved. A
// row left behind (the program killed while typing) is put back the next
// time the note is shown. The desktop note window and the main window share
// the rows, so either finds what the other left. A row that cannot be
// written (a full disk) is held in memory for the run instead, and written
// to its row by the next journal write or drop that passes and at quit.
//
// Thread: UI thread (the account database's misc strings).
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// The journal row of a note: this prefix and the note's key.
inline constexpr char16_t kNoteEditJournalPrefix[] = u"note_edit_journal:";
// Milliseconds from the last change of the edited text to its journal row.
inline constexpr int kNoteEditJournalDelayMs = 500;

// Milliseconds of paused typing after which a normal note's edit is saved,
// and so sent, while the caret stays in the note.
inline constexpr int kNoteEditPauseSaveMs = 3000;

// One edit of a normal note, from the caret's arrival to its leaving: saved
// at each pause of the typing and when left, it keeps one backup in the
// note's history, of the text it saved last.
class NoteEditSession {
 public:
  // Saves |json| as |note|'s content; |done| hears the outcome. The backup
  // is taken whether or not |done|'s window is still there.
  void Save(const NoteIdInfoType& note, const std::u16string& json, ResultCallback done);
  // The edit ended: a later save is another edit's, with a backup of its own.
  void End() { backup_id_ = std::make_shared<std::u16string>(); }

 private:
  std::shared_ptr<std::u16string> backup_id_ = std::make_shared<std::u16string>();
  std::u16string note_key_;
};

// The journal key of a note: kind, then the personal id or the team and
// remote ids.
std::u16string NoteEditJournalKey(const NoteIdInfoType& note);

// False (and logged) when the row cannot be written; the text is then held.
bool WriteNoteEditJournal(const NoteIdInfoType& note, const std::u16string& json);
void DropNoteEditJournal(const NoteIdInfoType& note);
// The journalled content of |note| when it differs from |stored|; a row that
// equals |stored| is dropped.
bool TakeNoteEditJournal(const NoteIdInfoType& note, const std::u16string& stored,
                         std::u16string* out);

// Writes the texts held for the signed-in account to their rows (as any
// later write that passes does); false when some are still held.
bool WriteHeldEditJournals();
// At a close that still cannot write them: the account's held texts go into
// the recovery file beside its database (edit_recovery_file.h), named by
// their notes' titles in |labels|. False, with the system's reason in
// |failure|, when that file cannot be written either.
bool KeepHeldEditJournalsForRecovery(std::vector<std::u16string>* labels, std::string* failure);
// The note a normal note's journal key names; false for any other key.
bool NoteOfEditJournalKey(const std::u16string& key, NoteIdInfoType* note);

// The same for a to-do item row of either window, keyed by the item: written
// while its editor holds an edit, put back through ModifyTodoItem the next
// time the row is filled.
inline constexpr char16_t kTodoItemEditJournalPrefix[] = u"todo_item_edit_journal:";
std::u16string TodoItemEditJournalKey(const ItemIdInfoType& item);
bool WriteTodoItemEditJournal(const ItemIdInfoType& item, const std::u16string& json);
void DropTodoItemEditJournal(const ItemIdInfoType& item);
bool TakeTodoItemEditJournal(const ItemIdInfoType& item, const std::u16string& stored,
                             std::u16string* out);
// The keys of every to-do item journal, read at once for a whole list; false
// when they cannot be read.
bool ReadTodoItemEditJournalKeys(std::unordered_set<std::u16string>* keys);

}  // namespace zettrapad
