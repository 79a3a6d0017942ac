#include "src/gui/base/note_edit_journal.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;

bool Write(const std::u16string& key, const std::u16string& json) {
  if (Db().PutMiscString(key, json)) return true;
  ZLOG_WAR(u"便签编辑日志写入失败");
  return false;
}

// The journalled text under |key| when it differs from |stored|; a row equal
// to it is dropped.
bool Take(const std::u16string& key, const std::u16string& stored, std::u16string* out) {
  std::u16string journal;
  if (!Db().GetMiscString(key, &journal)) return false;
  if (IsSameContentJson(journal, stored)) {
    Db().DeleteMiscString(key);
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

bool WriteNoteEditJournal(const NoteIdInfoType& note, const std::u16string& json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Write(NoteEditJournalKey(note), json);
}

void DropNoteEditJournal(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Db().DeleteMiscString(NoteEditJournalKey(note));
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
  Db().DeleteMiscString(TodoItemEditJournalKey(item));
}

bool TakeTodoItemEditJournal(const ItemIdInfoType& item, const std::u16string& stored,
                             std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Take(TodoItemEditJournalKey(item), stored, out);
}

bool ReadTodoItemEditJournalKeys(std::unordered_set<std::u16string>* keys) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> types;
  if (!Db().GetMiscStringTypes(kTodoItemEditJournalPrefix, &types)) return false;
  keys->clear();
  keys->insert(types.begin(), types.end());
  return true;
}

}  // namespace zettrapad
