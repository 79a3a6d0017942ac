// The edit journal of normal notes: while the user types, an editor writes
// the edited content to a misc-string row of the account database half a
// second after the first key not yet journalled, however steadily the typing
// goes on (EditSession times it); the row goes once the content is saved. A
// row left behind (the program killed while typing) is put back the next
// time the note is shown. The desktop note window and the main window share
// the rows, so either finds what the other left. A row that cannot be
// written (a full disk) is held in memory for the run instead, and written
// to its row by the next journal write or drop that passes and at quit.
//
// Thread: UI thread (the account database's misc strings).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// The journal row of a note: this prefix and the note's key.
inline constexpr char16_t kNoteEditJournalPrefix[] = u"note_edit_journal:";
// Milliseconds from the first key not yet journalled to its journal row;
// later keys do not move the write.
inline constexpr int kNoteEditJournalDelayMs = 500;

// Milliseconds of paused typing after which a normal note's edit is saved,
// and so sent, while the caret stays in the note.
inline constexpr int kNoteEditPauseSaveMs = 3000;

// The saver of one edit of a normal note, from the caret's arrival to its
// leaving: it saves what the edit's EditSession says is due (at each pause of
// the typing and when left) and keeps one backup in the note's history, of
// the text it saved last.
class NoteEditSaver {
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

// A to-do row's typing (|json|) saved after its item went with its note's
// deletion: kept in the bin, the user told; false when it could not be.
bool KeepTypingOfGoneTodoItem(const ItemIdInfoType& item, const std::u16string& json);

// False (and logged) when the row cannot be written; the text is then held.
bool WriteNoteEditJournal(const NoteIdInfoType& note, const std::u16string& json);
void DropNoteEditJournal(const NoteIdInfoType& note);
// The journalled content of |note| when it differs from |stored|; a row that
// equals |stored| is dropped.
bool TakeNoteEditJournal(const NoteIdInfoType& note, const std::u16string& stored,
                         std::u16string* out);

// At a session's start: every normal note's journal of the signed-in account
// is saved as an edit of its note, whichever window shows it later. A text
// that cannot be saved stays for the note's next show.
void ReplayNoteEditJournals();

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
// While the program closes its windows (a quit, a sign-out) an open item
// edit window's journal stays for the next start, as a crash leaves it; a
// session's start ends that.
void KeepItemEditJournalsAtClose(bool keep);
bool ItemEditJournalsKeptAtClose();
// A window that makes a new item has no item id while it is open: its typing
// is journalled under the window's kind ("remind_note", "timeline_note",
// "calendar") and the note the item goes to, one row per pair, as a stored
// item's edit window journals under the item (item_editor_journal.h).
inline constexpr char16_t kNewItemEditJournalPrefix[] = u"new_item_edit_journal:";
inline constexpr char16_t kCalendarNewItemKind[] = u"calendar";
std::u16string NewItemEditJournalKey(const std::u16string& kind, const NoteIdInfoType& note);
// Any of the journal rows above by its key.
bool WriteEditJournalRow(const std::u16string& key, const std::u16string& json);
void DropEditJournalRow(const std::u16string& key);
bool TakeEditJournalRow(const std::u16string& key, const std::u16string& stored,
                        std::u16string* out);
// At a session's start: the rows of items and notes no longer stored (deleted
// before their window opened again) are dropped, each logged.
void DropEditJournalsOfGoneItems();
// What the full-disk notice calls a held row's text when it is no note's.
std::u16string HeldEditJournalLabel(const std::u16string& key);
// The keys of every to-do item journal, read at once for a whole list; false
// when they cannot be read.
bool ReadTodoItemEditJournalKeys(std::unordered_set<std::u16string>* keys);

// A new to-do row of either window, not an item yet: its typing is
// journalled under the id the row chose, with the note and place it goes to,
// until its item is made; the next start makes each row left behind into
// its item.
inline constexpr char16_t kNewTodoRowEditJournalPrefix[] = u"new_todo_row_edit_journal:";
struct NewTodoRowEdit {
  bool is_team = false;
  std::u16string team_id;
  std::u16string local_note_id;  // personal notes; empty: the inbox
  std::u16string remote_note_id;
  int64_t top_at = 0;
  int64_t sort = 0;
  std::u16string content;
};
// The row's note and place, with no content yet.
NewTodoRowEdit NewTodoRowEditOf(const NoteIdInfoExType& note, int64_t top_at, int64_t sort);
std::u16string NewTodoRowEditJournalKey(const ItemIdInfoType& item);
std::u16string FormatNewTodoRowEdit(const NewTodoRowEdit& edit);
// False for a value no journal write made.
bool ParseNewTodoRowEdit(const std::u16string& value, NewTodoRowEdit* edit);
// A row whose content holds nothing drops its journal instead.
bool WriteNewTodoRowEditJournal(const ItemIdInfoType& item, const NewTodoRowEdit& edit);
void DropNewTodoRowEditJournal(const ItemIdInfoType& item);
// Makes the row's item, its journal written first and dropped by the answer
// that made it; |done| hears the answer (a team item's remote id with it).
void CreateNewTodoRowItem(
    const ItemIdInfoType& item, const NewTodoRowEdit& edit,
    std::function<void(bool ok, const std::u16string& message, const std::u16string& remote_id)>
        done);

// What the next start does with a new row's journal.
enum class NewTodoRowReplay {
  kCreate,           // no item of the row's id: it is made
  kDrop,             // the item was made with this text, or its own journal is newer
  kIntoItemJournal,  // the item was made, then the row typed on: its row puts it back
};
NewTodoRowReplay DecideNewTodoRowReplay(bool item_stored, const std::u16string& stored_content,
                                        bool item_journal, const std::u16string& journal_content);
// Every new row's journal of the signed-in account, replayed once; |done|
// runs when each has its answer.
void ReplayNewTodoRowEditJournals(std::function<void()> done = {});

}  // namespace zettrapad
