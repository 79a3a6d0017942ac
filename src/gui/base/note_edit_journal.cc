#include "src/gui/base/note_edit_journal.h"

#include "kit/base/log.h"
#include "src/app/runtime/runtime.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

DataDB& Db() { return Runtime::GetInstance().data_db(); }

}  // namespace

std::u16string NoteEditJournalKey(const NoteIdInfoType& note) {
  std::u16string key = kNoteEditJournalPrefix + note.note_type + u":";
  return note.is_team ? key + u"team:" + note.team_id + u":" + note.remote_note_id
                      : key + note.local_note_id;
}

bool WriteNoteEditJournal(const NoteIdInfoType& note, const std::u16string& json) {
  if (Db().PutMiscString(NoteEditJournalKey(note), json)) return true;
  ZLOG_WAR(u"便签编辑日志写入失败");
  return false;
}

void DropNoteEditJournal(const NoteIdInfoType& note) {
  Db().DeleteMiscString(NoteEditJournalKey(note));
}

bool TakeNoteEditJournal(const NoteIdInfoType& note, const std::u16string& stored,
                         std::u16string* out) {
  std::u16string journal;
  if (!Db().GetMiscString(NoteEditJournalKey(note), &journal)) return false;
  if (IsSameContentJson(journal, stored)) {
    DropNoteEditJournal(note);
    return false;
  }
  *out = journal;
  return true;
}

}  // namespace zettrapad
