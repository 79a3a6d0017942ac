// Backups of notes and the recycle-bin records of deleted notes and items.
//
// A backup keeps a note's body (normal notes: {content, local_at}) or its live
// items ({"items": [...]}) under the note's backup key; each note keeps its
// newest backups_per_note; a to-do inbox (an empty note id) has its own. A
// recycle record is built here but stored by the caller, in the transaction
// that deletes what it keeps. Restores reach the note managers through the
// data layer's ports and the windows through its hooks.
//
// Thread: the builders any thread that may use the account database; the
// restores the UI thread. No state of its own.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/bookkeeping_records.h"

namespace zettrapad {

class BackupData {
 public:
  // Stores a backup of the note's current body or items and trims older ones;
  // false when the note cannot be read or the backup cannot be stored.
  static bool BackupNote(const NoteIdInfoType& note);
  // The same, in place of the backup |*backup_id| names (none when empty),
  // whose id it then holds: an edit saved again and again keeps one backup.
  static bool BackupNoteInPlaceOf(const NoteIdInfoType& note, std::u16string* backup_id);
  // Keeps |content| of normal note |note| (saved at |local_at|) as one of its
  // backups, unless one of them holds that text already: the text a download
  // replaces, or the service's text a change made here replaces there. False
  // when it cannot be stored.
  static bool KeepNormalNoteText(const NoteIdInfoType& note, const std::u16string& content,
                                 int64_t local_at);
  // Normal note |note|'s text |content|, stamped |local_at| in its row, came
  // down from the service and was not saved here since: one of its backups
  // holds another text with that stamp. A save here stamps its text anew; a
  // download keeps the row's stamp, so the stamp still names the text last
  // saved here, which a download replaced.
  static bool TextCameDown(const NoteIdInfoType& note, const std::u16string& content,
                           int64_t local_at);
  // Keeps |content| (stamped |local_at|), which a save here replaces, when
  // it came down (TextCameDown): another computer's text that this one's
  // typing replaces. True when nothing had to be kept or it was.
  static bool KeepTextASaveReplaces(const NoteIdInfoType& note, const std::u16string& content,
                                    int64_t local_at);
  // Keeps |title| of note |note| as one of its backups: the body or items as
  // they stand, with "title" beside them (the title a download replaces, or
  // the service's one a change made here replaces there), unless one of them
  // holds that title already. An empty title keeps nothing; false when it
  // cannot be stored.
  static bool KeepReplacedTitle(const NoteIdInfoType& note, const std::u16string& title);
  // Keeps the live items of personal note |note| with item |local_item_id|'s
  // text set to |content| as one of its backups (the service's text that a
  // change of the item waiting here replaces there), unless one of them holds
  // that list already. False when it cannot be read or stored.
  static bool KeepReplacedItemText(const NoteIdInfoType& note, const std::u16string& local_item_id,
                                   const std::u16string& content);
  // An item of personal list note |note| deleted elsewhere, its text here
  // |content|: when the note's newest backup holds another text of it (the
  // service's, which this computer's save then replaced there) while an older
  // one holds |content| (this computer's save), the note as it stands goes
  // into its history again. A bin entry of the note, should the note go too,
  // takes each item's newest version from there. False when it cannot be
  // read or stored.
  static bool KeepSavedItemText(const NoteIdInfoType& note, const std::u16string& content);
  // Removes every backup of the note; false for a kind key that is no note kind.
  static bool DeleteNoteBackups(const NoteIdInfoType& note);
  // The backup key of a note: by its kind and whether it is a team's; empty
  // for a kind key that is no note kind.
  static std::u16string BackupOperation(const NoteIdInfoType& note);
  // Appends the note's backups, newest first; false for a kind key that is no
  // note kind.
  static bool ListNoteBackups(const NoteIdInfoType& note, std::vector<BackupV1Record>* backups);
  // The note or to-do inbox a backup belongs to; false when the row cannot be
  // read or its key is none of the eight.
  static bool GetBackupNoteIdInfo(const std::u16string& backup_id, NoteIdInfoExType* note);
  // Puts the backup back into its note: a normal note gets its content, a list
  // note its items in place of the current ones (a personal note locally with
  // one operation-log row, a team note through the service). A backup that
  // cannot be read is refused ("获取数据失败") with nothing written or sent.
  // |callback| hears the outcome later on the UI thread, after the windows.
  static void RestoreNoteFromBackup(const ResultCallback& callback,
                                    const std::u16string& backup_id);
};

class RecycleData {
 public:
  // The unsaved recycle record of a live note, personal or team, with its
  // folder and items; false when they cannot be read.
  static bool BuildNoteRecycleRecord(const NoteIdInfoType& note, RecycleV1Record* record);
  // The unsaved recycle record of live items of one kind and one owner
  // (personal, or a team's of one note); false when one of them cannot be
  // read or the group mixes owners or team notes.
  static bool BuildRemindItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                            RecycleV1Record* record);
  static bool BuildTimeAxisItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                              RecycleV1Record* record);
  static bool BuildTodoItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                          RecycleV1Record* record);
  // Stores the recycle record of a personal note (|item| false) or item of
  // |note_type| as it stands here, marked deleted too: what a download is
  // about to delete that this machine typed, or the other machine's version
  // of a note or item deleted here. False when it cannot be read or
  // stored.
  static bool KeepUnsentCopy(const std::u16string& note_type, bool item,
                             const std::u16string& local_id);
  // For each of |item_jsons| (stored personal items of |note_type|): true when
  // the bin holds an item entry of it (this computer deleted it; same note,
  // and the same id or creation time) and none with its text.
  static std::vector<bool> BinLacksItemVersionsOf(const std::u16string& note_type,
                                                  const std::vector<std::u16string>& item_jsons);
  // Adds an item another computer made or typed in a personal note deleted
  // here (|item_json|, a stored item of |note_type|) to the waiting bin entry
  // of that note, named by the service's id, once. False when no such entry
  // waits (older entries keep no service id) or the write fails.
  static bool KeepItemInNoteEntry(const std::u16string& note_type,
                                  const std::u16string& remote_note_id,
                                  const std::u16string& item_json);
  // True when the bin holds a personal note of |note_type| made at |create_at|
  // (this computer deleted it), or |kept_after_delete| (the service changed
  // its deleted row since: a folder's delete keeps no entry), and no entry of
  // it with this title and (for a normal note) text: another computer's
  // version that the service kept.
  static bool BinLacksVersionOf(const std::u16string& note_type, int64_t create_at,
                                const std::u16string& title, const std::u16string& content,
                                bool kept_after_delete = false);

  // What a team member typed that is stored nowhere else, kept in this
  // computer's bin: team note |note| as it stands here (a draft its text),
  // with |title| for its title when not empty. False when the note cannot be
  // read or the entry stored.
  static bool KeepTeamNoteAsTyped(const NoteIdInfoType& note, const std::u16string& title = {});
  // |entry|, a team normal note's unsaved record (BuildNoteRecycleRecord) made while the note
  // was here, kept in the bin with |content| typed at |local_at| for its text: a save the
  // service refused once the note had gone here meanwhile (its deletion came down), so that no
  // row holds the text as a draft. False when the entry does not read or cannot be stored.
  static bool KeepTeamNormalNoteText(RecycleV1Record entry, const std::u16string& content,
                                     int64_t local_at);
  // |content|, typed at |local_at| into normal note |note| whose deletion came down while its
  // editor held the typing, kept in the bin: a personal note as its deleted row stands, a team
  // note (whose row went) by its ids. False when the note is still here, or the entry cannot
  // be read or stored.
  static bool KeepTextTypedIntoGoneNote(const NoteIdInfoType& note, const std::u16string& content,
                                        int64_t local_at);
  // The same for a to-do item's text (|content|, the stored form) typed into a row whose item
  // went with its note's deletion meanwhile: an item entry, a personal item as its deleted row
  // stands with the typed text, a team item by its ids.
  static bool KeepTextTypedIntoGoneTodoItem(const ItemIdInfoType& item,
                                            const std::u16string& content);
  // A team remind item the service refused to make (|item_json|, a team remind
  // item row naming its note), as an item entry of its own; false when it
  // cannot be read or stored.
  static bool KeepRefusedTeamRemindItem(const std::u16string& item_json);

  // Brings an entry back as a new personal note of its kind (a team's entry
  // too, without the service) with every field and item of its snapshot, a
  // title that says it was restored, and no folder; the note is written with
  // its operation-log row and the entry marked recovered in one transaction,
  // then the note is opened. |callback| hears the outcome later on the UI
  // thread: "获取数据失败" for a missing entry or a snapshot that cannot be
  // read, "该回收项已恢复" for an entry restored already, "内部错误" for an
  // unknown key, "创建失败" when the note could not be written.
  static void RecoverFromRecycleBin(const std::u16string& recycle_id,
                                    const ResultCallback& callback);
};

}  // namespace zettrapad
