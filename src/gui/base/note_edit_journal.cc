/*
 * Keeps unsaved typing in rows of the account's database, so that text survives a kill or a failed
 * save and is put back or saved later. Write, Drop, Read and Take are the core, and the public
 * functions mostly build a key and call them. Two in-memory collections stand in when the database
 * refuses: Held() has texts that could not be written, Dropped() has rows that could not be
 * deleted, and a key is in at most one of them. At the start the Replay functions turn leftover
 * rows into saves or new items. The shared state has no lock and relies on the UI thread.
 */
#include "src/gui/base/note_edit_journal.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/runtime/edit_recovery_file.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/local_time.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;
using runtime_shortcuts::Me;

// Texts whose journal row could not be written (a full disk fails the save
// and the row alike): they stay for this run, newer than any row, so that
// showing the note again puts the typing back and saves it once writes pass.
std::unordered_map<std::u16string, std::u16string>& Held() {
  static std::unordered_map<std::u16string, std::u16string> held;
  return held;
}

// The line break closes the account part, so HeldKey(u"") works as a prefix for one account: "12"
// and a break does not match a key of account "123".
std::u16string HeldKey(const std::u16string& key) { return Me() + u"\n" + key; }

// Rows whose delete failed, by held key: gone for this run, so their older
// text is never offered back over what was saved, and deleted by the next
// journal write or drop that passes.
std::unordered_set<std::u16string>& Dropped() {
  static std::unordered_set<std::u16string> dropped;
  return dropped;
}

// Writes the account's held texts to their rows and deletes its dropped
// ones; stops at the first that still fails. True when none of the
// account's is left.
bool WriteHeld() {
  const std::u16string mine = HeldKey(u"");
  for (auto it = Held().begin(); it != Held().end();) {
    if (!it->first.starts_with(mine)) {
      ++it;
      continue;
    }
    // Leaving at the first failure keeps this text and those after it held for a later try.
    if (!Db().PutMiscString(it->first.substr(mine.size()), it->second)) return false;
    it = Held().erase(it);
  }
  for (auto it = Dropped().begin(); it != Dropped().end();) {
    if (!it->starts_with(mine)) {
      ++it;
      continue;
    }
    if (!Db().DeleteMiscString(it->substr(mine.size()))) return false;
    it = Dropped().erase(it);
  }
  return true;
}

bool Write(const std::u16string& key, const std::u16string& json) {
  // The new text overrules an earlier drop. Left in Dropped(), the key would hide the text from
  // Read, and WriteHeld would delete the row just written.
  Dropped().erase(HeldKey(key));
  if (Db().PutMiscString(key, json)) {
    // This must come before WriteHeld, which would otherwise put the older held text over the
    // newer row.
    Held().erase(HeldKey(key));
    // Writes pass again: what was held goes to its rows too.
    WriteHeld();
    return true;
  }
  // The row may still have an older text; Read looks here first, so the newer one wins.
  Held()[HeldKey(key)] = json;
  ZLOG_WAR(u"便签编辑日志写入失败，内容保留在本次运行中");
  return false;
}

// After this Read finds nothing under |key|, whether or not the delete passed, until the next
// Write of the same key.
void Drop(const std::u16string& key) {
  if (!Db().DeleteMiscString(key)) {
    // The row on disk is older than the held text and the save alike.
    Held().erase(HeldKey(key));
    Dropped().insert(HeldKey(key));
    ZLOG_WAR(u"便签编辑日志删除失败，本次运行中视为已删除");
    return;
  }
  // Cleared before WriteHeld, or a held text would recreate the row just deleted.
  Held().erase(HeldKey(key));
  Dropped().erase(HeldKey(key));
  WriteHeld();
}

// The journalled text under |key|, the held one first.
bool Read(const std::u16string& key, std::u16string* out) {
  // Memory overrules the disk: a row whose delete failed is still there and would be read below.
  if (Dropped().contains(HeldKey(key))) return false;
  const auto held = Held().find(HeldKey(key));
  if (held != Held().end()) {
    *out = held->second;
    return true;
  }
  return Db().GetMiscString(key, out);
}

// Note journals the start is saving, by held key: a window shown meanwhile
// would put the same text back and save it a second time, as another edit.
std::unordered_set<std::u16string>& Replaying() {
  static std::unordered_set<std::u16string> replaying;
  return replaying;
}

// The journalled text under |key| when it differs from |stored|; one equal
// to it is dropped.
bool Take(const std::u16string& key, const std::u16string& stored, std::u16string* out) {
  // The row stays as it is; the save under way drops it when it succeeds.
  if (Replaying().contains(HeldKey(key))) return false;
  std::u16string journal;
  if (!Read(key, &journal)) return false;
  // Compared as content and not as plain strings. Typing that is already stored needs no journal,
  // so the row goes here.
  if (IsSameContentJson(journal, stored)) {
    Drop(key);
    return false;
  }
  *out = journal;
  // The row stays after a take, so a kill before the next save still finds the text.
  return true;
}

// The first line of a new row's journal; ParseNewTodoRowEdit refuses a value that starts with
// another one.
constexpr char16_t kNewRowFormat[] = u"1";
constexpr char16_t kTypedTextBinned[] = u"便签已在别处删除，输入的内容已放入回收站";

// |kept|: typing whose note went meanwhile is in the bin, which the user is told.
bool TellKept(bool kept) {
  if (kept) GetDataWindowHooks().ShowTrayBalloon(kTypedTextBinned);
  return kept;
}
constexpr char16_t kTeamKey[] = u"team:";

// |prefix| and an object's ids, as ItemOfJournalKey reads them back.
std::u16string JournalKeyOf(std::u16string prefix, bool is_team, const std::u16string& team_id,
                            const std::u16string& remote_id, const std::u16string& local_id) {
  // For a prefix "p:", team 7 with remote id 9 gives "p:team:7:9", and a personal object with
  // local id "ab" gives "p:ab".
  return is_team ? prefix + kTeamKey + team_id + u":" + remote_id : prefix + local_id;
}

// The whole text must be one decimal number that fits: "-5" passes, while "", "+5", "12a" and an
// overflowing value fail. |out| may be changed even on failure, as "12a" leaves 12 in it, so it
// counts only after true.
bool ParseNumber(std::u16string_view text, int64_t* out) {
  const std::string digits = nbase::WideToUtf8(text);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *out);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

// The item a journal key of |prefix| names.
bool ItemOfJournalKey(std::u16string_view prefix, const std::u16string& key, ItemIdInfoType* item) {
  // |prefix| may be empty, as NoteOfNewItemKey passes an id by itself. After a false, |item| may
  // be partly filled.
  if (!key.starts_with(prefix)) return false;
  const std::u16string id = key.substr(prefix.size());
  *item = ItemIdInfoType{};
  if (!id.starts_with(kTeamKey)) {
    item->local_item_id = id;
    return !id.empty();
  }
  constexpr size_t kTeamSize = std::u16string_view(kTeamKey).size();
  // The search starts behind "team:". In "team:7:9" that is position 5, the colon is found at 6,
  // the team id is "7" and the rest, "9", is the remote id.
  const size_t team_end = id.find(u':', kTeamSize);
  if (team_end == std::u16string::npos) return false;
  item->is_team = true;
  item->team_id = id.substr(kTeamSize, team_end - kTeamSize);
  item->remote_item_id = id.substr(team_end + 1);
  return !item->team_id.empty() && !item->remote_item_id.empty();
}

void CreateTodoItemOf(
    const ItemIdInfoType& item, const NewTodoRowEdit& edit,
    std::function<void(bool ok, const std::u16string& message, const std::u16string& remote_id)>
        done) {
  NewTodoItemParams params;
  params.content = edit.content;
  params.top_at = edit.top_at;
  params.sort = edit.sort;
  if (edit.is_team) {
    CreateTeamTodoItem(edit.team_id, edit.remote_note_id, params, std::move(done));
    return;
  }
  // A personal item is created under the id its journal key has, so a replay after a kill can find
  // it already stored. A team item gets no such id in its parameters.
  params.local_item_id = item.local_item_id;
  CreateUserTodoItem(
      edit.local_note_id, params,
      [done = std::move(done)](bool ok, const std::u16string& message) { done(ok, message, u""); });
}

bool NoteOfNewRowStored(const NewTodoRowEdit& edit) {
  if (edit.is_team) {
    TeamNoteDataInfo note;
    // An empty note id means the row was typed where no real note existed yet (NewTodoRowEditOf
    // leaves it empty for a virtual note), so there is no note to be gone.
    return edit.remote_note_id.empty() || GetTeamTodoNoteData(edit.remote_note_id, &note);
  }
  UserNoteDataInfo note;
  return edit.local_note_id.empty() || GetUserTodoNoteData(edit.local_note_id, &note);
}

// The keys under |prefix| of the signed-in account: its rows and its held
// texts, less those dropped for this run.
std::vector<std::u16string> JournalKeys(const std::u16string& prefix) {
  std::vector<std::u16string> keys;
  if (!Db().GetMiscStringTypes(prefix, &keys)) {
    ZLOG_ERR(u"无法读取编辑日志：{0}") << prefix;
    // A failed read still lets the held texts through, as they need no database.
    keys.clear();
  }
  const std::u16string mine = HeldKey(prefix);
  for (const auto& [held_key, json] : Held()) {
    if (!held_key.starts_with(mine)) continue;
    // Cuts off the account part alone, so the result has the same form as the row keys and can be
    // compared with them.
    const std::u16string key = held_key.substr(HeldKey(u"").size());
    // A key can have an old row and a held text at once; listing it twice would replay it twice.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  std::erase_if(keys, [](const std::u16string& key) { return Dropped().contains(HeldKey(key)); });
  return keys;
}

// A normal note's journal left by a kill, saved as an edit of the note as it
// stands here, which is the version it was typed on unless a download came
// first; the text a save replaces that came down stays in the history
// (ModifyNormalNoteContent), as where both typed.
void ReplayNoteJournal(const std::u16string& key) {
  NoteIdInfoType note;
  NoteDataRecordEx record;
  std::u16string journal;
  // A key that cannot be read, or a note that is not found, leaves the journal untouched. Take
  // comes last because it needs the stored content and drops a journal equal to it.
  if (!NoteOfEditJournalKey(key, &note) || !GetNormalNoteFullData(note, &record) ||
      !Take(key, record.content, &journal)) {
    return;
  }
  ZLOG_APP(u"保存上次未保存的便签编辑：{0}") << key;
  // Set after Take, which refuses a key found here, and before Save, whose answer removes it
  // again.
  Replaying().insert(HeldKey(key));
  NoteEditSaver().Save(note, journal,
                       [key, held = HeldKey(key), journal](bool ok, const std::u16string& message) {
                         Replaying().erase(held);
                         if (!ok) {
                           // Kept: the note's next show puts it back, as before.
                           ZLOG_ERR(u"上次未保存的便签编辑未能保存：{0}") << message;
                           return;
                         }
                         // A window may have journalled newer typing over it meanwhile.
                         std::u16string now;
                         // Dropped only while it is still the text that was saved; newer typing
                         // keeps its row.
                         if (Read(key, &now) && now == journal) Drop(key);
                       });
}

// Each path through here ends in one call of |done|, on which the count in
// ReplayNewTodoRowEditJournals depends.
void ReplayNewTodoRow(const std::u16string& key, const std::function<void()>& done) {
  ItemIdInfoType item;
  std::u16string value;
  NewTodoRowEdit edit;
  if (!ItemOfJournalKey(kNewTodoRowEditJournalPrefix, key, &item) || !Read(key, &value) ||
      !ParseNewTodoRowEdit(value, &edit)) {
    ZLOG_ERR(u"无法读取新待办事项的编辑日志");
    // A value that cannot be parsed now would fail the same way at the next start, so it is not
    // kept.
    Drop(key);
    return done();
  }
  TodoItemData::ItemCommonExData stored;
  // The item can exist already: its creation went through, but the program ended before the
  // journal was dropped.
  const bool item_stored = GetTodoItemData(item, &stored);
  std::u16string item_journal;
  const bool has_item_journal = item_stored && Read(TodoItemEditJournalKey(item), &item_journal);
  switch (DecideNewTodoRowReplay(item_stored, stored.content, has_item_journal, edit.content)) {
    case NewTodoRowReplay::kDrop:
      Drop(key);
      return done();
    case NewTodoRowReplay::kIntoItemJournal:
      // The new row's journal goes only once the text is in the item's own row. If that write
      // fails, the text is merely held in memory and this row still has it on disk.
      if (Write(TodoItemEditJournalKey(item), edit.content)) Drop(key);
      return done();
    case NewTodoRowReplay::kCreate:
      break;
  }
  CreateTodoItemOf(
      item, edit, [key, edit, done](bool ok, const std::u16string& message, const std::u16string&) {
        // With its note gone, a retry could not succeed, so the journal goes as after a success.
        if (ok || !NoteOfNewRowStored(edit)) {
          if (!ok) ZLOG_ERR(u"新待办事项所在的便签已不存在");
          Drop(key);
        } else {
          // Kept for the next start.
          ZLOG_ERR(u"新待办事项未能保存：{0}") << message;
        }
        done();
      });
}

}  // namespace

std::u16string NoteEditJournalKey(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The note type stands between the prefix and the ids, where NoteOfEditJournalKey looks for it.
  return JournalKeyOf(kNoteEditJournalPrefix + note.note_type + u":", note.is_team, note.team_id,
                      note.remote_note_id, note.local_note_id);
}

void NoteEditSaver::Save(const NoteIdInfoType& note, const std::u16string& json,
                         ResultCallback done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string key = NoteEditJournalKey(note);
  // A save of another note is no part of this edit.
  if (key != note_key_) End();
  note_key_ = key;
  // The note's deletion came down while its editor held the typing: the text
  // has no note to go into, so the bin keeps it (a failure to keep it is a
  // failed save, and the editor holds the text).
  NoteDataRecordEx stored;
  // The bin is asked only when the note is not found. If it does not take the text, the code goes
  // on to the ordinary save, and |done| gets that result.
  if (!GetNormalNoteFullData(note, &stored) &&
      TellKept(RecycleData::KeepTextTypedIntoGoneNote(note, json, GetCurrentTimeMicros()))) {
    // Reported as a success, since the text is kept, with a message that says where it went.
    PostResultToUi(done, true, kTypedTextBinned);
    return;
  }
  ModifyNormalNoteContent(
      [backup_id = backup_id_, note, done = std::move(done)](bool ok,
                                                             const std::u16string& message) {
        // A failed backup is logged and does not turn a passed save into a failed one.
        if (ok && !BackupData::BackupNoteInPlaceOf(note, backup_id.get())) {
          ZLOG_ERR(u"便签备份失败");
        }
        if (done) done(ok, message);
      },
      note, json, false);
}

// True when the bin took the text, and then the user has been told as well.
bool KeepTypingOfGoneTodoItem(const ItemIdInfoType& item, const std::u16string& json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return TellKept(RecycleData::KeepTextTypedIntoGoneTodoItem(item, json));
}

// False means the text is not on disk but held in memory, where a take still finds it.
bool WriteNoteEditJournal(const NoteIdInfoType& note, const std::u16string& json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Write(NoteEditJournalKey(note), json);
}

void DropNoteEditJournal(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Drop(NoteEditJournalKey(note));
}

// False when there is no journal, when it equals |stored| or while the start is saving it; |out|
// is left alone then.
bool TakeNoteEditJournal(const NoteIdInfoType& note, const std::u16string& stored,
                         std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Take(NoteEditJournalKey(note), stored, out);
}

// Reminders and time axis items share this prefix, which is why KindOfJournalledItem has to ask
// the stores for the kind.
std::u16string TodoItemEditJournalKey(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return JournalKeyOf(kTodoItemEditJournalPrefix, item.is_team, item.team_id, item.remote_item_id,
                      item.local_item_id);
}

bool WriteTodoItemEditJournal(const ItemIdInfoType& item, const std::u16string& json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Write(TodoItemEditJournalKey(item), json);
}

void DropTodoItemEditJournal(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Drop(TodoItemEditJournalKey(item));
}

bool TakeTodoItemEditJournal(const ItemIdInfoType& item, const std::u16string& stored,
                             std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Take(TodoItemEditJournalKey(item), stored, out);
}

namespace {
// Starts as false and applies to the whole process, not to one account or window.
bool item_edit_journals_kept_at_close = false;
}  // namespace

void KeepItemEditJournalsAtClose(bool keep) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  item_edit_journals_kept_at_close = keep;
}

bool ItemEditJournalsKeptAtClose() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return item_edit_journals_kept_at_close;
}

// True speaks for the signed-in account alone: entries of another account stay in memory until
// that account is back.
bool WriteHeldEditJournals() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Held().empty() && Dropped().empty()) return true;
  const bool written = WriteHeld();
  if (written) ZLOG_APP(u"保留的便签编辑日志已写入");
  return written;
}

// The reverse of NoteEditJournalKey. Behind the prefix, "k:team:7:9" gives type "k", team 7 and
// remote id 9, and "k:ab" gives type "k" and local id "ab". An empty type or id is refused, and
// |note| may be partly filled by then.
bool NoteOfEditJournalKey(const std::u16string& key, NoteIdInfoType* note) {
  const std::u16string_view prefix = kNoteEditJournalPrefix;
  if (!key.starts_with(prefix)) return false;
  const std::u16string rest = key.substr(prefix.size());
  const size_t kind_end = rest.find(u':');
  if (kind_end == std::u16string::npos || kind_end == 0) return false;
  *note = NoteIdInfoType{};
  note->note_type = rest.substr(0, kind_end);
  const std::u16string id = rest.substr(kind_end + 1);
  constexpr std::u16string_view kTeam = u"team:";
  if (id.starts_with(kTeam)) {
    const size_t team_end = id.find(u':', kTeam.size());
    if (team_end == std::u16string::npos) return false;
    note->is_team = true;
    note->team_id = id.substr(kTeam.size(), team_end - kTeam.size());
    note->remote_note_id = id.substr(team_end + 1);
    return !note->team_id.empty() && !note->remote_note_id.empty();
  }
  note->local_note_id = id;
  return !id.empty();
}

// Moves the account's held texts into the recovery file. |labels| is filled before the file is
// written, so it names the texts on failure too.
bool KeepHeldEditJournalsForRecovery(std::vector<std::u16string>* labels, std::string* failure) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string mine = HeldKey(u"");
  std::vector<RecoveredEdit> edits;
  for (const auto& [held_key, json] : Held()) {
    if (!held_key.starts_with(mine)) continue;
    RecoveredEdit edit{held_key.substr(mine.size()), json,
                       HeldEditJournalLabel(held_key.substr(mine.size()))};
    NoteIdInfoType note;
    NoteDataRecordEx record;
    // Reads still pass on a full disk.
    if (NoteOfEditJournalKey(edit.key, &note) && GetNormalNoteFullData(note, &record)) {
      // A note is shown by its title; the general label stays when the note cannot be read.
      edit.label = record.title;
    }
    labels->push_back(edit.label);
    edits.push_back(std::move(edit));
  }
  if (edits.empty()) return true;
  const std::string database = Runtime::GetInstance().GetSession()->database_path;
  // On failure the texts stay in Held(), so nothing is lost and the call can be repeated.
  if (!AddToEditRecovery(database, edits, failure)) return false;
  // Kept in the file now; the close writes nothing more of them.
  for (const RecoveredEdit& edit : edits) Held().erase(HeldKey(edit.key));
  return true;
}

// |kind| stands between the prefix and the ids and must hold no colon, because NoteOfNewItemKey
// ends it at the first one.
std::u16string NewItemEditJournalKey(const std::u16string& kind, const NoteIdInfoType& note) {
  return JournalKeyOf(kNewItemEditJournalPrefix + kind + u":", note.is_team, note.team_id,
                      note.remote_note_id, note.local_note_id);
}

// Takes a finished key, such as one from NewItemEditJournalKey, and holds the text on failure like
// the other writes.
bool WriteEditJournalRow(const std::u16string& key, const std::u16string& json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Write(key, json);
}

void DropEditJournalRow(const std::u16string& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Drop(key);
}

bool TakeEditJournalRow(const std::u16string& key, const std::u16string& stored,
                        std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Take(key, stored, out);
}

namespace {

enum class JournalledItemKind { kGone, kTodo, kRemind, kTimeAxis };

// Asks the three stores in turn and takes the first that knows the item; kGone is what remains
// when none returns it.
JournalledItemKind KindOfJournalledItem(const ItemIdInfoType& item) {
  if (TodoItemData::ItemCommonExData todo; GetTodoItemData(item, &todo)) {
    return JournalledItemKind::kTodo;
  }
  if (RemindItemData::ItemCommonData remind; GetRemindItemData(item, &remind)) {
    return JournalledItemKind::kRemind;
  }
  if (TimeAxisItemData::ItemCommonData entry; GetTimeAxisItemData(item, &entry)) {
    return JournalledItemKind::kTimeAxis;
  }
  return JournalledItemKind::kGone;
}

// The kind and note a new item's journal key names.
bool NoteOfNewItemKey(const std::u16string& key, std::u16string* kind, NoteIdInfoType* note) {
  const std::u16string_view prefix = kNewItemEditJournalPrefix;
  if (!key.starts_with(prefix)) return false;
  const size_t kind_end = key.find(u':', prefix.size());
  if (kind_end == std::u16string::npos) return false;
  *kind = key.substr(prefix.size(), kind_end - prefix.size());
  ItemIdInfoType ids;
  // The part behind the kind is a bare id, so it is parsed with an empty prefix.
  if (!ItemOfJournalKey(u"", key.substr(kind_end + 1), &ids)) return false;
  *note = NoteIdInfoType{ids.is_team, *kind, ids.local_item_id, ids.team_id, ids.remote_item_id};
  return true;
}

}  // namespace

std::u16string HeldEditJournalLabel(const std::u16string& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string kind;
  NoteIdInfoType note;
  // Tried first because a new item has no stored record to ask; its kind comes from the key. Kinds
  // other than the two below get the to-do label.
  if (NoteOfNewItemKey(key, &kind, &note)) {
    if (kind == gAppConstants->note_type_remind) return u"新提醒事项";
    if (kind == gAppConstants->note_type_timeaxis) return u"新时间轴事项";
    return u"新待办事项";
  }
  ItemIdInfoType item;
  if (!ItemOfJournalKey(kTodoItemEditJournalPrefix, key, &item)) return u"待办事项";
  switch (KindOfJournalledItem(item)) {
    case JournalledItemKind::kRemind:
      return u"提醒事项";
    case JournalledItemKind::kTimeAxis:
      return u"时间轴事项";
    case JournalledItemKind::kTodo:
    // An item that is gone cannot tell its kind, so it shares the to-do label.
    case JournalledItemKind::kGone:
      break;
  }
  return u"待办事项";
}

void DropEditJournalsOfGoneItems() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> keys;
  std::vector<std::u16string> new_item_keys;
  // Both lists are read before the first drop, so a failed read leaves the journals as they were.
  if (!Db().GetMiscStringTypes(kTodoItemEditJournalPrefix, &keys) ||
      !Db().GetMiscStringTypes(kNewItemEditJournalPrefix, &new_item_keys)) {
    ZLOG_ERR(u"无法读取事项的编辑日志");
    return;
  }
  for (const std::u16string& key : keys) {
    ItemIdInfoType item;
    // A key that names no item is dropped too, like one whose item is gone.
    if (ItemOfJournalKey(kTodoItemEditJournalPrefix, key, &item) &&
        KindOfJournalledItem(item) != JournalledItemKind::kGone) {
      continue;
    }
    ZLOG_APP(u"事项已不存在，丢弃其编辑日志：{0}") << key;
    Drop(key);
  }
  for (const std::u16string& key : new_item_keys) {
    // The calendar's items go to an inbox, which stays.
    if (key.starts_with(kNewItemEditJournalPrefix + std::u16string(kCalendarNewItemKind) + u":")) {
      continue;
    }
    std::u16string kind;
    NoteIdInfoType note;
    NoteDataRecord record;
    if (NoteOfNewItemKey(key, &kind, &note) && GetNoteData(note, &record)) continue;
    ZLOG_APP(u"新事项所在的便签已不存在，丢弃其编辑日志：{0}") << key;
    Drop(key);
  }
}

// Joins the rows with the account's held texts, which have no current row. When the database
// cannot be read, |keys| stays as it was.
bool ReadTodoItemEditJournalKeys(std::unordered_set<std::u16string>* keys) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> types;
  if (!Db().GetMiscStringTypes(kTodoItemEditJournalPrefix, &types)) return false;
  keys->clear();
  keys->insert(types.begin(), types.end());
  const std::u16string mine = HeldKey(u"");
  for (const auto& [key, json] : Held()) {
    if (key.starts_with(mine + kTodoItemEditJournalPrefix)) keys->insert(key.substr(mine.size()));
  }
  return true;
}

// Fills in where the row belongs; the caller adds the content. For a virtual note both note ids
// stay empty, and a team row still gets its team id.
NewTodoRowEdit NewTodoRowEditOf(const NoteIdInfoExType& note, int64_t top_at, int64_t sort) {
  NewTodoRowEdit edit;
  edit.is_team = IsTeamNoteIdInfoEx(note);
  if (edit.is_team) {
    edit.team_id = GetTeamIdOfNoteIdInfoEx(note);
    if (!note.is_virtual) edit.remote_note_id = note.note.remote_note_id;
  } else if (!note.is_virtual) {
    edit.local_note_id = note.note.local_note_id;
  }
  edit.top_at = top_at;
  edit.sort = sort;
  return edit;
}

std::u16string NewTodoRowEditJournalKey(const ItemIdInfoType& item) {
  return JournalKeyOf(kNewTodoRowEditJournalPrefix, item.is_team, item.team_id, item.remote_item_id,
                      item.local_item_id);
}

std::u16string FormatNewTodoRowEdit(const NewTodoRowEdit& edit) {
  const auto number = [](int64_t n) { return nbase::Utf8ToWide(std::to_string(n)); };
  return std::u16string(kNewRowFormat) + u"\n" + (edit.is_team ? u"team" : u"user") + u"\n" +
         edit.team_id + u"\n" + edit.local_note_id + u"\n" + edit.remote_note_id + u"\n" +
         number(edit.top_at) + u"\n" + number(edit.sort) + u"\n" + edit.content;
}

// |edit| is written only on success, so a refused value leaves it unchanged.
bool ParseNewTodoRowEdit(const std::u16string& value, NewTodoRowEdit* edit) {
  // Seven lines of fields, then the content, which may hold line breaks.
  constexpr size_t kFields = 7;
  std::u16string_view fields[kFields];
  size_t start = 0;
  for (size_t i = 0; i < kFields; ++i) {
    const size_t end = value.find(u'\n', start);
    // The seventh field needs its line break as well; the content behind it may be empty.
    if (end == std::u16string::npos) return false;
    fields[i] = std::u16string_view(value).substr(start, end - start);
    start = end + 1;
  }
  if (fields[0] != kNewRowFormat || (fields[1] != u"team" && fields[1] != u"user")) return false;
  NewTodoRowEdit parsed;
  parsed.is_team = fields[1] == u"team";
  parsed.team_id = fields[2];
  parsed.local_note_id = fields[3];
  parsed.remote_note_id = fields[4];
  // Refuses both mismatches: a team row without a team id (true and true) and a personal row with
  // one (false and false).
  if (parsed.is_team == parsed.team_id.empty()) return false;
  if (!ParseNumber(fields[5], &parsed.top_at) || !ParseNumber(fields[6], &parsed.sort)) {
    return false;
  }
  // Everything behind the seventh break is content, so its own line breaks need no escaping.
  parsed.content = value.substr(start);
  *edit = std::move(parsed);
  return true;
}

bool WriteNewTodoRowEditJournal(const ItemIdInfoType& item, const NewTodoRowEdit& edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!HasTodoItemContent(edit.content)) {
    // A row that was emptied again must not come back as an item at the next start, so its earlier
    // journal goes. True, as there is nothing left to keep.
    DropNewTodoRowEditJournal(item);
    return true;
  }
  return Write(NewTodoRowEditJournalKey(item), FormatNewTodoRowEdit(edit));
}

void DropNewTodoRowEditJournal(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Drop(NewTodoRowEditJournalKey(item));
}

void CreateNewTodoRowItem(
    const ItemIdInfoType& item, const NewTodoRowEdit& edit,
    std::function<void(bool ok, const std::u16string& message, const std::u16string& remote_id)>
        done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Journalled before the request: a kill before its answer leaves the
  // text for the next start.
  WriteNewTodoRowEditJournal(item, edit);
  CreateTodoItemOf(item, edit,
                   [item, done = std::move(done)](bool ok, const std::u16string& message,
                                                  const std::u16string& remote_id) {
                     // After a failure the journal stays and the next start tries again. It goes
                     // before |done| runs, so the caller already finds it gone.
                     if (ok) DropNewTodoRowEditJournal(item);
                     if (done) done(ok, message, remote_id);
                   });
}

// An item that is not stored is created. A stored item with its own journal, or with the same
// content, makes this text needless. A stored item with other content and no journal gets the text
// as an edit: stored "a" and typed "ab" puts "ab" into the item's journal.
NewTodoRowReplay DecideNewTodoRowReplay(bool item_stored, const std::u16string& stored_content,
                                        bool item_journal, const std::u16string& journal_content) {
  if (!item_stored) return NewTodoRowReplay::kCreate;
  if (item_journal || !IsTodoContentChanged(stored_content, journal_content)) {
    return NewTodoRowReplay::kDrop;
  }
  return NewTodoRowReplay::kIntoItemJournal;
}

void ReplayNoteEditJournals() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The keys are a copy, so a replay may change rows, Held() and Dropped() during the loop.
  for (const std::u16string& key : JournalKeys(kNoteEditJournalPrefix)) ReplayNoteJournal(key);
}

void ReplayNewTodoRowEditJournals(std::function<void()> done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::vector<std::u16string> keys = JournalKeys(kNewTodoRowEditJournalPrefix);
  // The extra one stands for the loop itself. With two keys the count starts at 3, and two answers
  // and the last call below bring it to 0. Without it, answers that come at once could run |done|
  // before the later keys were started.
  auto waiting = std::make_shared<size_t>(keys.size() + 1);
  auto one_done = [waiting, done = std::move(done)] {
    if (--*waiting == 0 && done) done();
  };
  for (const std::u16string& key : keys) ReplayNewTodoRow(key, one_done);
  // Gives back the extra count; with no keys this call is the one that runs |done|.
  one_done();
}

}  // namespace zettrapad
