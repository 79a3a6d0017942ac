#include "src/gui/base/edit_recovery_offer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/reconfirm/reconfirm_openers.h"
#include "src/gui/base/window_openers.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/runtime/edit_recovery_file.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

constexpr char16_t kRecoverySkin[] = u"vqx_notice.xml";

std::string DatabasePath() { return Runtime::GetInstance().GetSession()->database_path; }

// One answer per taken text; the file goes once every one was written, and
// stays (for the next start) when any was not.
struct TakeRun {
  std::string database;
  size_t waiting = 0;
  bool failed = false;
  void Done(bool ok) {
    failed = failed || !ok;
    if (--waiting > 0) return;
    if (failed) {
      ZLOG_ERR(u"恢复文件中的修改未能全部写入便签，文件保留");
      return;
    }
    RemoveEditRecovery(database);
    ZLOG_APP(u"恢复文件中的修改已写入便签");
  }
};

// The file's entries by key, in the file's order: the first of a key is its
// newest typing, the rest older typing of the same note from earlier quits.
std::vector<std::vector<RecoveredEdit>> ByKey(std::vector<RecoveredEdit> edits) {
  std::vector<std::vector<RecoveredEdit>> keys;
  for (RecoveredEdit& edit : edits) {
    auto same = std::find_if(keys.begin(), keys.end(), [&](const std::vector<RecoveredEdit>& k) {
      return k.front().key == edit.key;
    });
    if (same == keys.end()) {
      keys.push_back({std::move(edit)});
    } else {
      same->push_back(std::move(edit));
    }
  }
  return keys;
}

void TakeRecovery(const std::string& database) {
  std::vector<RecoveredEdit> edits;
  std::string failure;
  // Read again: the file may have changed while the question was open.
  if (ReadEditRecovery(database, &edits, &failure) != EditRecoveryRead::kRead) {
    ZLOG_ERR(u"恢复文件无法读取：{0}") << nbase::Utf8ToWide(failure);
    return;
  }
  const std::vector<std::vector<RecoveredEdit>> keys = ByKey(std::move(edits));
  auto run = std::make_shared<TakeRun>();
  run->database = database;
  run->waiting = keys.size() + 1;
  bool new_rows = false;
  for (const std::vector<RecoveredEdit>& typed : keys) {
    const RecoveredEdit& edit = typed.front();
    NoteIdInfoType note;
    if (!NoteOfEditJournalKey(edit.key, &note)) {
      // A to-do item's text: its row puts it back the next time it shows; a
      // new row's is made into its item below.
      const bool put = runtime_shortcuts::Db().PutMiscString(edit.key, edit.json);
      new_rows = new_rows || (put && edit.key.starts_with(kNewTodoRowEditJournalPrefix));
      run->Done(put);
      continue;
    }
    NoteDataRecordEx record;
    if (!GetNormalNoteFullData(note, &record)) {
      ZLOG_ERR(u"恢复文件中的便签已不存在：{0}") << edit.label;
      run->Done(true);
      continue;
    }
    // What the note holds now stays in its history, and so does the older
    // typing of earlier quits, oldest first.
    bool kept = BackupData::KeepNormalNoteText(note, record.content, record.local_at);
    for (size_t i = typed.size(); kept && i-- > 1;) {
      kept = BackupData::KeepNormalNoteText(note, typed[i].json, record.local_at);
    }
    if (!kept) {
      run->Done(false);
      continue;
    }
    // An older journal row of the note would be put back over the text.
    ModifyNormalNoteContent(
        [run, note](bool ok, const std::u16string&) {
          if (ok) DropNoteEditJournal(note);
          run->Done(ok);
        },
        note, edit.json, false);
  }
  if (new_rows) ReplayNewTodoRowEditJournals();
  run->Done(true);
}

}  // namespace

std::u16string HeldEditNames(const std::vector<std::u16string>& labels) {
  constexpr size_t kShown = 4;
  std::u16string names;
  for (size_t i = 0; i < labels.size() && i < kShown; ++i) names += u"\n《" + labels[i] + u"》";
  if (labels.size() > kShown) {
    names += u"\n等" + nbase::Utf8ToWide(std::to_string(labels.size())) + u"篇便签";
  }
  return names;
}

bool OpenHeldEditsNotice(const std::vector<std::u16string>& labels, const std::string& failure,
                         std::function<void()> then) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string names = HeldEditNames(labels);
  const std::u16string text =
      failure.empty() ? u"磁盘已满，以下便签的修改未能保存：" + names +
                            u"\n修改已加密存入恢复文件，\n下次启动时可以恢复。"
                      : u"磁盘已满，以下便签的修改未能保存，也无法存入恢复文件（" +
                            nbase::Utf8ToWide(failure) + u"），这些修改将会丢失：" + names;
  return OpenNotice(kHeldEditsNoticeWindowId, text, std::move(then));
}

void OfferEditRecovery() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::string database = DatabasePath();
  std::vector<RecoveredEdit> edits;
  std::string failure;
  switch (ReadEditRecovery(database, &edits, &failure)) {
    case EditRecoveryRead::kNone:
      return;
    case EditRecoveryRead::kUnreadable: {
      ZLOG_ERR(u"恢复文件无法读取：{0}") << nbase::Utf8ToWide(failure);
      const bool aside = SetAsideEditRecovery(database);
      ZP_OPEN(ShowCommonNotice,
              u"上次退出时未能保存的修改无法读取：" + nbase::Utf8ToWide(failure) +
                  (aside ? u"\n文件已另存为" + nbase::Utf8ToWide(SetAsideEditRecoveryPath(database))
                         : std::u16string()),
              std::function<void()>());
      return;
    }
    case EditRecoveryRead::kRead:
      break;
  }
  if (edits.empty()) {
    RemoveEditRecovery(database);
    return;
  }
  std::vector<std::u16string> labels;
  for (const std::vector<RecoveredEdit>& typed : ByKey(std::move(edits))) {
    labels.push_back(typed.front().label);
  }
  const std::u16string names = HeldEditNames(labels);
  ShowFormOnMonitor<ReconfirmForm>(
      nullptr, kEditRecoveryWindowId, kRecoverySkin, kEditRecoveryWindowId,
      u"上次退出时磁盘已满，以下便签的修改未能保存：" + names +
          u"\n是否恢复到便签中？\n便签现在的内容会保留在历史版本中。",
      u"恢复", u"不恢复", nullptr, nullptr, [database] { TakeRecovery(database); },
      [database] {
        RemoveEditRecovery(database);
        ZLOG_APP(u"恢复文件中的修改已放弃");
      });
}

}  // namespace zettrapad
