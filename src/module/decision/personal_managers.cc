/*
 * Connects the personal note code to the ports: a stateless adapter passes backup calls on to
 * BackupData, and the four user note managers are registered as decision ports. It all happens in
 * one function, which belongs on the UI thread.
 */
#include "src/module/decision/personal_managers.h"

#include "kit/base/thread_checker.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/decision/user_note_managers.h"
#include "src/module/decision/user_todo_note_manager.h"

namespace zettrapad {
namespace {

class BackupPort : public NoteBackupPort {
 public:
  bool BackupNote(const NoteIdInfoType& note) override { return BackupData::BackupNote(note); }
  bool DeleteNoteBackups(const NoteIdInfoType& note) override {
    return BackupData::DeleteNoteBackups(note);
  }
  bool KeepTextASaveReplaces(const NoteIdInfoType& note, const std::u16string& content,
                             int64_t local_at) override {
    return BackupData::KeepTextASaveReplaces(note, content, local_at);
  }
};

}  // namespace

void RegisterPersonalManagers() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Created once and never deleted, so the registered pointer stays valid until the process ends,
  // static destruction included. A repeated call hands over the same object.
  static BackupPort* backups = new BackupPort;
  RegisterNoteBackupPort(backups);
  RegisterDecisionManagerPort(&DecisionManagerForUserNormalNote::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForUserRemindNote::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForUserTimeAxisNote::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForUserTodoNote::GetInstance());
}

}  // namespace zettrapad
