#include "src/gui/base/note_edit_journal.h"

#include <unordered_map>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/runtime/edit_recovery_file.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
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

std::u16string HeldKey(const std::u16string& key) { return Me() + u"\n" + key; }

// Writes the account's held texts to their rows; stops at the first that
// still fails. True when none of the account's is left held.
bool WriteHeld() {
  const std::u16string mine = HeldKey(u"");
  for (auto it = Held().begin(); it != Held().end();) {
    if (!it->first.starts_with(mine)) {
      ++it;
      continue;
    }
    if (!Db().PutMiscString(it->first.substr(mine.size()), it->second)) return false;
    it = Held().erase(it);
  }
  return true;
}

bool Write(const std::u16string& key, const std::u16string& json) {
  if (Db().PutMiscString(key, json)) {
    Held().erase(HeldKey(key));
    // Writes pass again: what was held goes to its rows too.
    WriteHeld();
    return true;
  }
  Held()[HeldKey(key)] = json;
  ZLOG_WAR(u"便签编辑日志写入失败，内容保留在本次运行中");
  return false;
}

void Drop(const std::u16string& key) {
  Held().erase(HeldKey(key));
  if (Db().DeleteMiscString(key)) WriteHeld();
}

// The journalled text under |key| when it differs from |stored|; one equal
// to it is dropped.
bool Take(const std::u16string& key, const std::u16string& stored, std::u16string* out) {
  std::u16string journal;
  const auto held = Held().find(HeldKey(key));
  if (held != Held().end()) {
    journal = held->second;
  } else if (!Db().GetMiscString(key, &journal)) {
    return false;
  }
  if (IsSameContentJson(journal, stored)) {
    Drop(key);
    return false;
  }
  *out = journal;
  return true;
}

}  // namespace

std::u16string NoteEditJournalKey(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string key = kNoteEditJournalPrefix + note.note_type + u":";
  return note.is_team ? key + u"team:" + note.team_id + u":" + note.remote_note_id
                      : key + note.local_note_id;
}

void NoteEditSession::Save(const NoteIdInfoType& note, const std::u16string& json,
                           ResultCallback done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string key = NoteEditJournalKey(note);
  // A save of another note is no part of this edit.
  if (key != note_key_) End();
  note_key_ = key;
  ModifyNormalNoteContent(
      [backup_id = backup_id_, note, done = std::move(done)](bool ok,
                                                             const std::u16string& message) {
        if (ok && !BackupData::BackupNoteInPlaceOf(note, backup_id.get())) {
          ZLOG_ERR(u"便签备份失败");
        }
        if (done) done(ok, message);
      },
      note, json, false);
}

bool WriteNoteEditJournal(const NoteIdInfoType& note, const std::u16string& json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Write(NoteEditJournalKey(note), json);
}

void DropNoteEditJournal(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Drop(NoteEditJournalKey(note));
}

bool TakeNoteEditJournal(const NoteIdInfoType& note, const std::u16string& stored,
                         std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Take(NoteEditJournalKey(note), stored, out);
}

std::u16string TodoItemEditJournalKey(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return item.is_team
             ? kTodoItemEditJournalPrefix + (u"team:" + item.team_id + u":" + item.remote_item_id)
             : kTodoItemEditJournalPrefix + item.local_item_id;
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

bool WriteHeldEditJournals() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Held().empty()) return true;
  const bool written = WriteHeld();
  if (written) ZLOG_APP(u"保留的便签编辑日志已写入");
  return written;
}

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

bool KeepHeldEditJournalsForRecovery(std::vector<std::u16string>* labels, std::string* failure) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string mine = HeldKey(u"");
  std::vector<RecoveredEdit> edits;
  for (const auto& [held_key, json] : Held()) {
    if (!held_key.starts_with(mine)) continue;
    RecoveredEdit edit{held_key.substr(mine.size()), json, u"待办事项"};
    NoteIdInfoType note;
    NoteDataRecordEx record;
    // Reads still pass on a full disk.
    if (NoteOfEditJournalKey(edit.key, &note) && GetNormalNoteFullData(note, &record)) {
      edit.label = record.title;
    }
    labels->push_back(edit.label);
    edits.push_back(std::move(edit));
  }
  if (edits.empty()) return true;
  const std::string database = Runtime::GetInstance().GetSession()->database_path;
  if (!AddToEditRecovery(database, edits, failure)) return false;
  // Kept in the file now; the close writes nothing more of them.
  for (const RecoveredEdit& edit : edits) Held().erase(HeldKey(edit.key));
  return true;
}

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

}  // namespace zettrapad
