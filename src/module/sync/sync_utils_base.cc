#include "src/module/sync/sync_utils_base.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/backup/backup_data.h"
#include "src/module/client/account_records.h"
#include "src/module/client/api_client.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/operation_data/operation_record_builders.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/operation_infos.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/table_kinds.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_refusals.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

SyncWindowHooks* g_hooks = nullptr;

// A personal change that replaces what the user typed: a normal note's text,
// a note's title, an item's text.
bool ReplacesTypedText(const std::u16string& operation) {
  const AppConstants& c = *gAppConstants;
  for (const std::u16string* key :
       {&c.opr_user_normal_note_modify_content, &c.opr_user_todo_item_modify_content,
        &c.opr_user_todo_item_modify_all, &c.opr_user_remind_item_modify_content_and_remind,
        &c.opr_user_remind_item_modify_all, &c.opr_user_timeaxis_item_modify}) {
    if (operation == *key) return true;
  }
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    if (operation == c.*kind->opr_modify_title) return true;
  }
  return false;
}

// A change after which what another machine typed into the note meanwhile is
// no longer on the service's live rows: a typed text replaced, the note, an
// item or the note's folder deleted.
bool CatchesUpFirst(const std::u16string& operation) {
  if (ReplacesTypedText(operation)) return true;
  const AppConstants& c = *gAppConstants;
  if (operation == c.opr_user_folder_delete) return true;  // the notes made in it elsewhere
  for (const std::u16string* key : {&c.opr_user_todo_items_delete, &c.opr_user_remind_items_delete,
                                    &c.opr_user_timeaxis_items_delete}) {
    if (operation == *key) return true;
  }
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    if (operation == c.*kind->opr_delete) return true;
  }
  return false;
}

// After these the same request is sent again; every other code is final.
constexpr std::array<std::u16string_view, 8> kTransientCodes = {
    u"DBError",  u"CacheError",       u"ConnectError",  u"TimeoutError",
    u"404Error", u"ResolveHostError", u"RequestFailed", u"CertificateRefused"};

// An unreadable answer may follow a change the service applied, and only the
// same request under the same operation id gets its answer again: so the row
// is never given up. From this many in a row on the user is told (once) and
// the retries wait twice as long each time, up to five minutes.
constexpr int kParseErrorLimit = 5;
constexpr int kParseErrorLongestWaitSeconds = 300;

constexpr nbase::TimeDelta kTickDelay = nbase::TimeDelta::FromSeconds(1);

bool IsTransientCode(const std::u16string& code) {
  return std::find(kTransientCodes.begin(), kTransientCodes.end(), code) != kTransientCodes.end();
}

SyncSession RuntimeSyncSession() {
  SyncSession session;
  session.logged_out = [] { return Runtime::GetInstance().IsGuest(); };
  session.user_id = [] { return Runtime::GetInstance().GetAccountId(); };
  session.session_id = [] { return Runtime::GetInstance().GetSessionId(); };
  session.data_db = [] { return &Runtime::GetInstance().data_db(); };
  session.image_folder = [] {
    return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  };
  session.delete_note_backups = [](const NoteIdInfoType& note) {
    return BackupData::DeleteNoteBackups(note);
  };
  session.keep_unsent_copy = [](const std::u16string& note_type, bool item,
                                const std::u16string& local_id) {
    return RecycleData::KeepUnsentCopy(note_type, item, local_id);
  };
  session.bin_lacks_version = [](const std::u16string& note_type, int64_t create_at,
                                 const std::u16string& title, const std::u16string& content,
                                 bool kept_after_delete) {
    return RecycleData::BinLacksVersionOf(note_type, create_at, title, content, kept_after_delete);
  };
  session.bin_lacks_item_versions = [](const std::u16string& note_type,
                                       const std::vector<std::u16string>& item_jsons) {
    return RecycleData::BinLacksItemVersionsOf(note_type, item_jsons);
  };
  session.keep_item_in_note_entry = [](const std::u16string& note_type,
                                       const std::u16string& remote_note_id,
                                       const std::u16string& item_json) {
    return RecycleData::KeepItemInNoteEntry(note_type, remote_note_id, item_json);
  };
  session.keep_team_draft = [](const NoteIdInfoType& note) {
    return RecycleData::KeepTeamNoteAsTyped(note);
  };
  session.keep_replaced_text = [](const NoteIdInfoType& note, const std::u16string& content,
                                  int64_t local_at) {
    return BackupData::KeepNormalNoteText(note, content, local_at);
  };
  session.text_came_down = [](const NoteIdInfoType& note, const std::u16string& content,
                              int64_t local_at) {
    return BackupData::TextCameDown(note, content, local_at);
  };
  session.keep_saved_item_text = [](const NoteIdInfoType& note, const std::u16string& content) {
    return BackupData::KeepSavedItemText(note, content);
  };
  session.keep_replaced_title = [](const NoteIdInfoType& note, const std::u16string& title) {
    return BackupData::KeepReplacedTitle(note, title);
  };
  session.keep_replaced_item_text = [](const NoteIdInfoType& note, const std::u16string& item,
                                       const std::u16string& content) {
    return BackupData::KeepReplacedItemText(note, item, content);
  };
  session.keep_refused_content = [](const NoteIdInfoType& note, const std::u16string& content) {
    return KeepNormalNoteDraft(note, content);
  };
  session.keep_refused_item_content = [](const ItemIdInfoType& item,
                                         const std::u16string& content) {
    return SaveTodoItemOriginalContent(item, content);
  };
  session.apply_user_info = [](const APIUserInfo& user) {
    Runtime::GetInstance().UpdateSession([&user](RuntimeSession* session) {
      session->account_name = user.username;
      session->nickname = user.nickname;
      session->avatar = user.avatar;
      session->phone_number = user.sms_phonenumber;
    });
    UserData::SaveCurrentUserKey();
  };
  return session;
}

}  // namespace

void SetSyncWindowHooks(SyncWindowHooks* hooks) { g_hooks = hooks; }

SyncWindowHooks& GetSyncWindowHooks() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static SyncWindowHooks base;
  return g_hooks ? *g_hooks : base;
}

SyncUtilsBase::SyncUtilsBase() : session_(RuntimeSyncSession()) {}
SyncUtilsBase::~SyncUtilsBase() = default;

void SyncUtilsBase::SetSession(SyncSession session) { session_ = std::move(session); }

bool SyncUtilsBase::IsLoggedOut() const { return session_.logged_out(); }

void SyncUtilsBase::RegisterUploadSync(const std::u16string& key,
                                       std::unique_ptr<UploadSync> prototype) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  registry_[key] = std::move(prototype);
}

void SyncUtilsBase::StartUploadLoop() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (loop_state_ == LoopState::kPauseRequested) {
    // One tick chain at a time: start once this pause is reached.
    start_after_pause_ = true;
    return;
  }
  if (loop_state_ != LoopState::kPaused) return;
  loop_state_ = LoopState::kRunning;
  pending_operations_.clear();
  // With changes to send, a second first: a sign-in that follows at once
  // pauses the loop before anything goes. Without, the downloads start now.
  std::vector<OperationRecord> waiting;
  DataDB* db = session_.data_db();
  if (db && db->GetPendingOperations(session_.user_id(), 1, &waiting) && waiting.empty()) {
    ScheduleNextStep();
  } else {
    ScheduleUploadTick();
  }
}

void SyncUtilsBase::StartUploadLoopThen(std::vector<DrainCallback> callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (loop_state_ == LoopState::kPauseRequested) {
    start_after_pause_ = true;
    start_after_pause_armed_ = true;
    start_after_pause_callbacks_ = std::move(callbacks);
    return;
  }
  if (loop_state_ != LoopState::kPaused) return;
  drain_armed_ = true;
  drain_callbacks_ = std::move(callbacks);
  StartUploadLoop();
}

void SyncUtilsBase::PauseUploadLoop(std::function<void()> continuation) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (loop_state_ == LoopState::kRunning && tick_pending_) {
    tick_pending_ = false;
    ++tick_chain_;
    loop_state_ = LoopState::kPaused;
  }
  if (loop_state_ == LoopState::kPaused || loop_state_ == LoopState::kStopped) {
    if (continuation) continuation();
    return;
  }
  AddPauseWaiter(std::move(continuation));
  if (loop_state_ == LoopState::kRunning) loop_state_ = LoopState::kPauseRequested;
}

int SyncUtilsBase::AddPauseWaiter(std::function<void()> waiter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  pause_waiters_[++last_waiter_] = std::move(waiter);
  return last_waiter_;
}

void SyncUtilsBase::ResetQueues() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (loop_state_ != LoopState::kPaused && loop_state_ != LoopState::kStopped) return;
  // A stopped loop may start again at the next login; its unmarked row is still waiting.
  loop_state_ = LoopState::kPaused;
  pending_operations_.clear();
  first_downloads_.clear();
  second_downloads_.clear();
  current_from_second_ = false;
  download_in_flight_ = false;
  downloads_first_ = false;
  // The catch-up a signed-out run owed goes with it: the next sign-in's log
  // may open with a create already sent, whose note a download ahead of the
  // answer would bring here as a second row.
  catch_up_due_.clear();
  items_taken_live_.clear();
  catching_up_ = false;
  catching_up_ahead_ = false;
  catch_up_failed_ = false;
  caught_up_row_ = 0;
  service_unreached_ = false;
  ClearSyncTasks();
}

void SyncUtilsBase::ScheduleUploadTick() { ScheduleTick(false); }

void SyncUtilsBase::ScheduleNextStep() { ScheduleTick(true); }

void SyncUtilsBase::ScheduleTick(bool at_once) {
  switch (loop_state_) {
    case LoopState::kPauseRequested: {
      loop_state_ = LoopState::kPaused;
      auto waiters = std::move(pause_waiters_);
      pause_waiters_.clear();
      for (auto& [number, waiter] : waiters) {
        if (waiter) waiter();
      }
      if (start_after_pause_) {
        start_after_pause_ = false;
        if (start_after_pause_armed_) {
          start_after_pause_armed_ = false;
          StartUploadLoopThen(std::move(start_after_pause_callbacks_));
        } else {
          StartUploadLoop();
        }
      }
      return;
    }
    case LoopState::kPaused:
    case LoopState::kStopped:
      return;
    case LoopState::kRunning:
      if (at_once) {
        nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] { UploadTick(); }));
      } else {
        tick_pending_ = true;
        nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, chain = tick_chain_] {
                                         if (chain != tick_chain_) return;
                                         tick_pending_ = false;
                                         UploadTick();
                                       }),
                                       kTickDelay);
      }
      return;
  }
}

void SyncUtilsBase::UploadTick() {
  if (loop_state_ == LoopState::kPauseRequested) {
    loop_state_ = LoopState::kPaused;
    auto waiters = std::move(pause_waiters_);
    pause_waiters_.clear();
    for (auto& [number, waiter] : waiters) {
      if (waiter) nbase::PostTaskToThread(kUiThreadNumber, waiter);
    }
    if (start_after_pause_) {
      // Behind the waiters, which run as their own tasks.
      start_after_pause_ = false;
      const bool armed = std::exchange(start_after_pause_armed_, false);
      nbase::PostTaskToThread(
          kUiThreadNumber,
          ToWeakCallback([this, armed, callbacks = std::move(start_after_pause_callbacks_)] {
            if (armed) {
              StartUploadLoopThen(callbacks);
            } else {
              StartUploadLoop();
            }
          }));
    }
    return;
  }
  if (loop_state_ != LoopState::kRunning) return;

  if (pending_operations_.empty()) {
    std::vector<OperationRecord> rows;
    DataDB* db = session_.data_db();
    if (!db || !db->GetWaitingOperations(session_.user_id(), &rows)) {
      StopLoop();
      return;
    }
    pending_operations_.assign(rows.begin(), rows.end());
  }

  // Without a waiting change the downloads run next anyway; with one sent
  // already, that send may be applied there unanswered, and a download ahead
  // of its answer would take this computer's change for another's.
  if (std::exchange(downloads_first_, false) && !pending_operations_.empty() &&
      std::all_of(pending_operations_.begin(), pending_operations_.end(),
                  [](const OperationRecord& waiting) { return waiting.why_failed.empty(); })) {
    catching_up_ = true;
    catching_up_ahead_ = false;
    catch_up_failed_ = false;
  }
  if (pending_operations_.empty()) {
    if (first_downloads_.empty() && second_downloads_.empty()) TellUnsentChanges();
    if (drain_armed_) {
      RunDrainCallbacks(true, u"");
      if (first_downloads_.empty() && second_downloads_.empty()) {
        ScheduleUploadTick();
      } else {
        ScheduleNextStep();
      }
      return;
    }
    catching_up_ = false;
    catching_up_ahead_ = false;
    if (!RequestNextDownload()) ScheduleUploadTick();
    return;
  }
  if (!catch_up_due_.empty()) {
    catching_up_ = true;
    catching_up_ahead_ = false;
    catch_up_failed_ = false;
    QueueCatchUpDownloads(std::exchange(catch_up_due_, {}));
  }
  if (catching_up_) {
    if (RequestNextDownload(catching_up_ahead_)) return;
    catching_up_ = false;
    catching_up_ahead_ = false;
    if (std::exchange(catch_up_failed_, false)) {
      // Not reached: the change waits until the other machine's text is seen.
      catch_up_due_ = WaitingCatchUpChanges();
      ScheduleUploadTick();
      return;
    }
  }

  // After sends that all failed to connect the service holds nothing of the
  // row: it goes as first sent, from the rows as they are now, and its mark
  // says what this send carries (a create's items, SentItemsForm).
  const bool unreached_again =
      pending_operations_.front().id == never_reached_row_ && WasSent(pending_operations_.front());
  if (unreached_again) pending_operations_.front().why_failed.clear();
  const OperationRecord& row = pending_operations_.front();
  if (row.id == parse_errors_.row_id && parse_errors_.ticks_to_wait > 0) {
    --parse_errors_.ticks_to_wait;
    ScheduleUploadTick();
    return;
  }
  Status reason;
  auto found = registry_.find(row.operation);
  std::unique_ptr<UploadSync> upload;
  bool prepared = false;
  if (found == registry_.end()) {
    reason = Status::Failed(u"内部错误");
  } else {
    upload.reset(found->second->Clone());
    prepared = upload->Prepare(row, &reason);
  }
  if (prepared && row.id != caught_up_row_ && row.why_failed.empty() &&
      CatchesUpFirst(row.operation) && first_downloads_.empty() && !download_in_flight_ &&
      std::all_of(pending_operations_.begin(), pending_operations_.end(),
                  [](const OperationRecord& waiting) { return waiting.why_failed.empty(); })) {
    // Before the first send of a change that may replace what another machine
    // typed: that text is seen here (kept in the note's history or the bin)
    // before this one replaces it at the service. Only while nothing of this
    // computer's may be applied there unanswered, so the download meets none
    // of its own changes as another's. With other downloads queued (a
    // sign-in's full sync, a pushed pull) its own go ahead of them, alone:
    // skipped, the change went up over a text this computer never saw.
    caught_up_row_ = row.id;
    catching_up_ = true;
    catch_up_failed_ = false;
    if (second_downloads_.empty()) {
      QueueCatchUpDownloads(WaitingCatchUpChanges());
      if (RequestNextDownload()) return;
    } else if (StartCatchUpAhead(WaitingCatchUpChanges())) {
      catching_up_ahead_ = true;
      if (RequestNextDownload(true)) return;
    }
    catching_up_ = false;
    catching_up_ahead_ = false;
  }
  if (prepared) {
    // A change whose answer is lost may be answered later as first sent; the
    // login's rebuild tells by this mark which changes went with a create,
    // and only a first send carries the waiting changes it makes needless —
    // or a send after sends that all failed to connect, as the service has
    // nothing of the row to answer with.
    const OperationRecord first = row;  // the drop below moves the deque's rows
    const bool first_send = first.why_failed.empty();
    if (first_send) {
      DropChangesCarriedBy(first);
      never_reached_row_ = first.id;
      const std::u16string form = upload->SendForm();
      if (!session_.data_db()->MarkOperationSent(first.id, form, unreached_again)) {
        ZLOG_APP(u"操作记录：更新数据出现错误，操作记录ID为{0}") << first.id;
      }
      pending_operations_.front().why_failed =
          std::u16string(kSentMark) + (form.empty() ? u"" : u":" + form);
    }
    const OperationRecord& sent = pending_operations_.front();
    upload->set_operation_id(sent.operation_id);
    upload->Execute(sent);
    return;
  }
  if (!MarkUnprepared(row, reason)) {
    ZLOG_APP(u"操作记录：更新数据出现错误，操作记录ID为{0}") << row.id;
    StopLoop();
    return;
  }
  pending_operations_.pop_front();
  ScheduleNextStep();
}

void SyncUtilsBase::CatchUpOnEveryKind() {
  QueueEveryKind();
  downloads_first_ = true;
}

void SyncUtilsBase::NoteServiceReached(const std::u16string& code) {
  if (code == u"ConnectError" || code == u"ResolveHostError") {
    service_unreached_ = true;
    return;
  }
  if (!service_unreached_ || !IsFinalResponse(code)) return;
  service_unreached_ = false;
  ZLOG_APP(u"网络恢复：下载离线期间可能错过的改动");
  CatchUpOnEveryKind();
}

bool SyncUtilsBase::MarkUnprepared(const OperationRecord& row, const Status& reason) {
  if (NothingLeftToSend(reason)) {
    // Settled, not failed: a row left behind would make the next sign-in
    // copy the database and rebuild the log for a change that needs no request.
    ZLOG_APP(u"操作记录{0}（{1}）无需上传：{2}") << row.id << row.operation << reason.message();
    return session_.data_db()->MarkOperationSucceeded(row.id);
  }
  ZLOG_APP(u"操作记录{0}（{1}）未能上传：{2}") << row.id << row.operation << reason.message();
  if (!session_.data_db()->MarkOperationFailed(row.id, kPrepareFailedMark + reason.message())) {
    return false;
  }
  ++unsent_since_told_;
  return true;
}

void SyncUtilsBase::TellUnsentChanges() {
  if (unsent_since_told_ == 0) return;
  unsent_since_told_ = 0;
  std::vector<OperationRecord> rows;
  DataDB* db = session_.data_db();
  if (!db || !db->GetPendingOperations(session_.user_id(), -1, &rows)) return;
  int64_t unsent = 0;
  for (const OperationRecord& row : rows) {
    if (row.operation_state != gAppConstants->opr_state_failed) continue;
    if (!GivenUpWithNothingLeft(row)) ++unsent;
  }
  if (unsent == 0) return;
  ZLOG_APP(u"未能上传的更改：{0}项") << unsent;
  GetSyncWindowHooks().ShowTrayBalloon(nbase::FormatWideString(kUnsentChangesBalloon, unsent));
}

std::vector<std::u16string> SyncUtilsBase::WaitingCatchUpChanges() const {
  std::vector<std::u16string> changes;
  for (const OperationRecord& row : pending_operations_) {
    if (CatchesUpFirst(row.operation)) changes.push_back(row.operation);
  }
  return changes;
}

bool SyncUtilsBase::RequestNextDownload(bool first_only) {
  for (bool second : {false, true}) {
    if (second && first_only) break;
    auto& list = ListOf(second);
    if (list.empty()) continue;
    current_from_second_ = second;
    download_in_flight_ = true;
    list.front()->RequestPage();
    return true;
  }
  return false;
}

void SyncUtilsBase::DropChangesCarriedBy(const OperationRecord& row) {
  DataDB* db = session_.data_db();
  std::vector<int64_t> carried;
  if (!ChangesCarriedByFirstSend(*db, row, &carried)) return;
  for (int64_t id : carried) {
    if (!db->MarkOperationSucceeded(id)) {
      ZLOG_APP(u"操作记录：更新数据出现错误，操作记录ID为{0}") << id;
      return;
    }
    std::erase_if(pending_operations_, [id](const OperationRecord& row) { return row.id == id; });
  }
}

bool SyncUtilsBase::SettleChangesOfGone(const GoneObjects& gone) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (gone.empty()) return true;
  DataDB* db = session_.data_db();
  std::vector<OperationRecord> rows;
  if (!db || !db->GetPendingOperations(session_.user_id(), -1, &rows)) return false;
  for (const OperationRecord& row : rows) {
    OperationInfoList infos;
    if (!ParseOperationInfos(row.related_object_opr_infos, &infos) || infos.empty()) continue;
    const bool only_gone = std::all_of(infos.begin(), infos.end(), [&](const OperationInfo& info) {
      return gone.contains({info.obj_type, info.obj_id});
    });
    // One sent before and not answered is moot too: the service holds the
    // object deleted, whatever that send did.
    if (!only_gone) continue;
    ZLOG_APP(u"操作记录{0}（{1}）的对象已在别处删除，内容已放入回收站") << row.id << row.operation;
    if (!db->MarkOperationSucceeded(row.id)) return false;
    std::erase_if(pending_operations_,
                  [&](const OperationRecord& waiting) { return waiting.id == row.id; });
  }
  return true;
}

bool SyncUtilsBase::SendChangesAgain(const GoneObjects& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (notes.empty()) return true;
  DataDB* db = session_.data_db();
  std::vector<OperationRecord> rows;
  if (!db || !db->GetPendingOperations(session_.user_id(), -1, &rows)) return false;
  std::erase_if(rows, [&](const OperationRecord& row) {
    OperationInfoList infos;
    if (!ParseOperationInfos(row.related_object_opr_infos, &infos)) return true;
    return std::none_of(infos.begin(), infos.end(), [&](const OperationInfo& info) {
      return notes.contains({info.obj_type, info.obj_id});
    });
  });
  // Still waiting all of them, they go up as they are, from the top level.
  if (std::none_of(rows.begin(), rows.end(), [](const OperationRecord& row) {
        return row.operation_state == gAppConstants->opr_state_failed;
      })) {
    return true;
  }
  for (const OperationRecord& row : rows) {
    OperationRecord again =
        MakeOperationRecord({row.operation, row.operation_details, {}}, session_.user_id());
    again.related_object_opr_infos = row.related_object_opr_infos;
    if (!db->AddOperation(again) || !db->MarkOperationSucceeded(row.id)) return false;
    ZLOG_APP(u"操作记录{0}（{1}）的文件夹已在别处删除，便签移到顶层后重新上传")
        << row.id << row.operation;
    std::erase_if(pending_operations_,
                  [&](const OperationRecord& waiting) { return waiting.id == row.id; });
  }
  return true;
}

bool SyncUtilsBase::DeleteWhatWentWithGoneFolder(const NoteKindFacts& kind,
                                                 const std::u16string& local_note_id,
                                                 const std::u16string& folder, bool* deletes) {
  *deletes = false;
  DataDB* db = session_.data_db();
  RowPlacement note;
  if (!db->ReadUserRowPlacement(PlacedRow::kNote, kind.kind, local_note_id, &note)) return false;
  // Deleted here with the folder it was moved into: the service never saw the
  // move, so the folder's delete there left it live. Its own delete goes up.
  if (!note.found || note.delete_at == 0 || note.remote_id.empty() ||
      note.parent_local_id != folder) {
    return true;
  }
  OperationRecord remove;
  if (!BuildNoteDeleteRecord(*db, session_.user_id(), (*gAppConstants).*(kind.note_type),
                             local_note_id, &remove) ||
      !db->AddOperation(remove)) {
    return false;
  }
  *deletes = true;
  return true;
}

bool SyncUtilsBase::SettleMovesIntoGoneFolders(
    const std::set<std::u16string>& held, const std::map<std::u16string, std::u16string>& names) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DataDB* db = session_.data_db();
  std::vector<OperationRecord> rows;
  if (!db || !db->GetPendingOperations(session_.user_id(), -1, &rows)) return false;
  std::set<std::u16string> told;
  for (const OperationRecord& row : rows) {
    const NoteKindFacts* kind = nullptr;
    for (const NoteKindFacts* each : kUserNoteKinds) {
      if (row.operation == (*gAppConstants).*(each->opr_move_to_user)) kind = each;
    }
    UserNoteMoveDetails move;
    if (!kind || !move.FromJson(row.operation_details)) continue;
    const std::u16string& folder = move.modify_info.local_folder_id;
    if (folder.empty() || held.contains(folder)) continue;
    const bool failed = row.operation_state == gAppConstants->opr_state_failed;
    const bool waiting = row.operation_state == gAppConstants->opr_state_wait_sync;
    // One sent and not answered yet may be in flight: its answer settles it.
    if (!(failed || waiting) || (waiting && !row.why_failed.empty())) continue;
    bool deletes = false;
    if (!DeleteWhatWentWithGoneFolder(*kind, move.local_note_id, folder, &deletes)) return false;
    if (deletes) {
      ZLOG_APP(u"操作记录{0}（{1}）移入的文件夹已在别处删除，便签随它在此删除，删除另行上传")
          << row.id << row.operation;
      if (!db->MarkOperationSucceeded(row.id)) return false;
      std::erase_if(pending_operations_,
                    [&](const OperationRecord& waiting) { return waiting.id == row.id; });
      continue;
    }
    // Refused by the service, its answer put the note back already; never
    // sent (or not sendable, the folder gone here first), it goes back here,
    // where the service still has it.
    // A note deleted here with that folder, or moved on since, keeps its row.
    if (waiting || row.why_failed.starts_with(kPrepareFailedMark)) {
      UserFolderRecord back;
      const std::u16string& earlier = move.pre_modify_info.local_folder_id;
      if (earlier.empty() || !held.contains(earlier) || !db->GetUserFolder(earlier, &back, false)) {
        back = UserFolderRecord();
      }
      bool moved = false;
      if (!db->PutUserNoteBack((*gAppConstants).*(kind->note_type), move.local_note_id, folder,
                               back, &moved)) {
        return false;
      }
      if (!moved) continue;
    }
    const auto name = names.find(folder);
    ZLOG_APP(u"操作记录{0}（{1}）移入的文件夹已在别处删除：{2}")
        << row.id << row.operation << (name == names.end() ? folder : name->second);
    if (!db->MarkOperationSucceeded(row.id)) return false;
    std::erase_if(pending_operations_,
                  [&](const OperationRecord& waiting) { return waiting.id == row.id; });
    // A folder that left here before has no name left to give.
    if (name != names.end() && told.insert(folder).second) {
      GetSyncWindowHooks().ShowTrayBalloon(
          nbase::FormatWideString(kMoveFolderGoneBalloon, name->second));
    }
  }
  return true;
}

void SyncUtilsBase::StopLoop() {
  loop_state_ = LoopState::kStopped;
  GetSyncWindowHooks().ShowTrayBalloon(kSyncFailedBalloon);
}

void SyncUtilsBase::StopLoopAfterWriteFailure(const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  StopLoop();
  LogSyncMessage(message);
}

void SyncUtilsBase::RunDrainCallbacks(bool ok, const std::u16string& code) {
  drain_armed_ = false;
  auto callbacks = std::move(drain_callbacks_);
  drain_callbacks_.clear();
  for (const DrainCallback& callback : callbacks) {
    if (callback) callback(ok, code);
  }
}

bool SyncUtilsBase::IsFinalResponse(const std::u16string& code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A time refused even by the service's clock gives no change up: the clock
  // may be set right meanwhile.
  if (code != kCodeClockError && !IsTransientCode(code)) {
    return true;
  }
  if (drain_armed_) RunDrainCallbacks(false, code);
  return false;
}

void SyncUtilsBase::RetryUnreadable(int64_t row_id, const std::u16string& code) {
  if (parse_errors_.row_id != row_id) parse_errors_ = {row_id, 0};
  const int count = ++parse_errors_.count;
  if (count < kParseErrorLimit) return ScheduleUploadTick();
  if (count == kParseErrorLimit) {
    GetSyncWindowHooks().ShowTrayBalloon(kUploadFailedBalloon);
    // A login waiting for the first upload goes on, as after a transient code.
    if (drain_armed_) RunDrainCallbacks(false, code);
  }
  // Counted in ticks, so that a pause is still reached within one.
  const int doublings = std::min(count - kParseErrorLimit + 1, 9);
  parse_errors_.ticks_to_wait = std::min(1 << doublings, kParseErrorLongestWaitSeconds) - 1;
  ScheduleUploadTick();
}

void SyncUtilsBase::LogSyncMessage(const std::u16string& text) { ZLOG_APP(text); }

void SyncUtilsBase::HandleUploadResponse(int64_t row_id, const std::u16string& code,
                                         const std::u16string& msg,
                                         const std::function<bool()>& apply,
                                         const std::function<void()>& recover) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteServiceReached(code);
  if (code == kCodeParseError) {
    if (row_id == never_reached_row_) never_reached_row_ = 0;
    return RetryUnreadable(row_id, code);
  }
  parse_errors_ = {};
  if (!IsFinalResponse(code)) {
    // Never reached the service: a text or title changed there meanwhile is
    // seen here before a change of it waiting in the batch replaces it. Only
    // when the service holds no change of the head unanswered (a text or title
    // change, which the download leaves as it is, or a row none of whose sends
    // reached it): every row before it was answered,
    // none after it was sent, so the download meets no change of this
    // computer's that it would take for another's.
    const bool unreached = code == u"ConnectError" || code == u"ResolveHostError";
    if (!unreached && row_id == never_reached_row_) never_reached_row_ = 0;
    std::vector<std::u16string> typed = WaitingCatchUpChanges();
    if (unreached && !typed.empty() && pending_operations_.front().id == row_id &&
        (CatchesUpFirst(pending_operations_.front().operation) || row_id == never_reached_row_)) {
      catch_up_due_ = std::move(typed);
    }
    ScheduleUploadTick();
    return;
  }
  DataDB* db = session_.data_db();
  const bool success = code == u"OperationSuccess";
  if (success) {
    if (apply) {
      AnsweredRowScope others(*db, session_.user_id(), row_id);
      if (!apply()) {
        StopLoop();
        return;
      }
    }
  } else if (recover) {
    recover();
  }
  if (!(success ? db->MarkOperationSucceeded(row_id)
                : db->MarkOperationFailed(row_id, code + u":" + msg))) {
    StopLoopAfterWriteFailure(
        nbase::FormatWideString(u"操作记录：更新数据出现错误，ID为%lld", row_id));
    return;
  }
  OperationRecord answered;
  if (!pending_operations_.empty() && pending_operations_.front().id == row_id) {
    answered = std::move(pending_operations_.front());
    pending_operations_.pop_front();
  }
  const std::u16string& operation = answered.operation;
  if (!success) {
    ZLOG_APP(u"操作记录{0}（{1}）被服务拒绝：{2} {3}") << row_id << operation << code << msg;
    // Told once the rows and the downloads they queued are through, with the
    // others that did not go: a change settled meanwhile (its object deleted
    // elsewhere, what it changed in the bin) is no longer counted.
    ++unsent_since_told_;
    // The service's side of it is what the user should see next; for a
    // folder gone there, the folder download that settles what it took.
    const Status refusal = ReplyStatus(code, msg);
    if (IsGoneOrNoRight(refusal) || refusal.code() == StatusCode::kFolderGone) {
      QueueDownloadsAfterRefusal(answered);
    }
  }
  ScheduleNextStep();
}

void SyncUtilsBase::AddDownload(std::unique_ptr<DownloadSync> task, bool to_second_list,
                                bool insert_at_front) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto& list = ListOf(to_second_list);
  const bool head_in_flight = download_in_flight_ && current_from_second_ == to_second_list;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->GetKey() != task->GetKey()) continue;
    if (!insert_at_front || it == list.begin()) return;  // the queued one wins
    list.erase(it);
    break;
  }
  if (!insert_at_front) {
    list.push_back(std::move(task));
  } else if (head_in_flight && !list.empty()) {
    list.insert(std::next(list.begin()), std::move(task));
  } else {
    list.push_front(std::move(task));
  }
  // A loop that idles until its next tick, with no change waiting, takes it
  // now: a pushed pull, and the items of a note it brought, waited up to a
  // second each. A change waiting keeps its place before the downloads.
  std::vector<OperationRecord> waiting;
  DataDB* db = session_.data_db();
  if (loop_state_ == LoopState::kRunning && tick_pending_ && pending_operations_.empty() && db &&
      db->GetWaitingOperations(session_.user_id(), &waiting) && waiting.empty()) {
    tick_pending_ = false;
    ++tick_chain_;
    ScheduleNextStep();
  }
}

void SyncUtilsBase::AddPage(std::unique_ptr<DownloadSync> task, const DownloadSynParams& params,
                            bool first_page) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto& list = ListOf(params.to_second_list);
  if (first_page || std::any_of(list.begin(), list.end(), [&](const auto& queued) {
        return queued->GetKey() == task->GetKey();
      })) {
    AddDownload(std::move(task), params.to_second_list, params.insert_at_front);
    return;
  }
  const bool head_in_flight = download_in_flight_ && current_from_second_ == params.to_second_list;
  list.insert(head_in_flight && !list.empty() ? std::next(list.begin()) : list.begin(),
              std::move(task));
}

void SyncUtilsBase::PopFinishedDownload() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto& list = ListOf(current_from_second_);
  if (!list.empty()) list.pop_front();
  download_in_flight_ = false;
}

std::vector<std::u16string> SyncUtilsBase::DownloadKeys(bool second) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> keys;
  for (const auto& task : second ? second_downloads_ : first_downloads_) {
    keys.push_back(task->GetKey());
  }
  return keys;
}

void SyncUtilsBase::InvokeDownloadCompletion(const DownloadCompletion& completion, bool ok,
                                             const DownloadSyncCompletedDatas& data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (completion) completion(ok, data);
}

bool SyncUtilsBase::FailWhenLoggedOut(const DownloadCompletion& completion) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsLoggedOut()) return false;
  InvokeDownloadCompletion(completion, false);
  return true;
}

void SyncUtilsBase::HandleDownloadPage(const DownloadSynParams& params, const std::u16string& code,
                                       const DownloadCompletion& completion,
                                       const std::function<PageOutcome()>& on_success) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  download_in_flight_ = false;
  NoteServiceReached(code);
  if (catching_up_ && IsTransientCode(code)) {
    catch_up_failed_ = true;
    // A sign-in waiting for the first upload goes on, as after its transient code.
    if (drain_armed_) RunDrainCallbacks(false, code);
  }
  if (!params.report_failure && !IsFinalResponse(code)) {
    ScheduleUploadTick();
    return;
  }
  if (code != u"OperationSuccess") {
    if (!params.report_failure) return ScheduleUploadTick();
    PopFinishedDownload();
    InvokeDownloadCompletion(completion, false);
    ScheduleNextStep();
    return;
  }
  PopFinishedDownload();
  PageOutcome outcome = on_success();
  if (outcome.kind == PageOutcome::kWriteFailed) {
    ZLOG_APP(outcome.failure);
    InvokeDownloadCompletion(completion, false);
    StopLoopAfterWriteFailure(outcome.failure);
    return;
  }
  if (outcome.kind == PageOutcome::kDone) InvokeDownloadCompletion(completion, true, outcome.data);
  ScheduleNextStep();
}

}  // namespace zettrapad
