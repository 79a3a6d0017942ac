// The upload loop and the download lists shared by every sync class.
//
// One chain of one-second ticks on the UI thread sends the account's waiting
// operation-log rows one at a time, oldest first, through the upload class
// registered under each row's operation key; when no row waits, the same chain
// requests the head task of the download lists. So at most one request is in
// flight, requests are at least a second apart, and uploads go before downloads.
//
// Loop states: paused (initial; no tick pending, nothing in flight), running,
// pause requested (as running until the chain next reaches a tick or a
// response's end; a running loop that only waits for its next second pauses at
// once) and stopped (a local database call failed). A stopped loop
// shows the balloon "同步数据失败" once and stays stopped until ResetQueues
// returns it to paused, so the next login starts it again and the unmarked row
// goes out then.
//
// Thread: the UI thread (thread 0) only; only API calls run on thread 4.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/base/callback.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/id_info.h"
#include "src/core/status.h"
#include "src/module/client/api_call_task.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

class DataDB;

// What the sync machinery reads of the session; the program's comes from the
// Runtime, tests install their own.
struct APIUserInfo;
struct NoteKindFacts;

struct SyncSession {
  // No account is signed in, or a login is being processed.
  std::function<bool()> logged_out;
  std::function<std::u16string()> user_id;
  std::function<std::u16string()> session_id;
  std::function<DataDB*()> data_db;
  // Where the content images of downloaded rows go.
  std::function<std::u16string()> image_folder;
  // Drops the backups of a note the service deleted; unset keeps them.
  std::function<bool(const NoteIdInfoType&)> delete_note_backups;
  // Puts the local version of a personal note (|item| false) or item of
  // |note_type| into the recycle bin: a download is about to delete it while
  // changes of it wait to go up. Unset keeps nothing.
  std::function<bool(const std::u16string& note_type, bool item, const std::u16string& local_id)>
      keep_unsent_copy;
  // True when the recycle bin holds a personal note of |note_type| made at
  // |create_at| (or, |kept_after_delete|, holds any or none) but no entry of
  // it with this title and text: the service's deleted row holds another
  // computer's version. Unset: false.
  std::function<bool(const std::u16string& note_type, int64_t create_at,
                     const std::u16string& title, const std::u16string& content,
                     bool kept_after_delete)>
      bin_lacks_version;
  // Of stored items of |note_type| (their JSON, each naming its note here),
  // whether the bin holds an entry of that item but none with its text: the
  // service's deleted row holds another computer's version. Unset: none.
  std::function<std::vector<bool>(const std::u16string& note_type,
                                  const std::vector<std::u16string>& item_jsons)>
      bin_lacks_item_versions;
  // Adds a stored item of |note_type| (its JSON) to the waiting bin entry of
  // the personal note the service calls |remote_note_id|, once; false when no
  // entry of that note waits. Unset keeps nothing.
  std::function<bool(const std::u16string& note_type, const std::u16string& remote_note_id,
                     const std::u16string& item_json)>
      keep_item_in_note_entry;
  // Puts team note |note| as it stands here into the recycle bin: a download
  // is about to delete it while it holds this member's draft. Unset keeps
  // nothing.
  std::function<bool(const NoteIdInfoType&)> keep_team_draft;
  // Keeps a normal note's text among its backups: the text a download
  // replaces here, or the service's that a change waiting here replaces
  // there. Unset keeps nothing.
  std::function<bool(const NoteIdInfoType&, const std::u16string& content, int64_t local_at)>
      keep_replaced_text;
  // A normal note's text, stamped |local_at| in its row, came down itself
  // and was not saved here since: a later download over it keeps nothing,
  // so another computer's saves of one edit leave one entry here. Unset:
  // never.
  std::function<bool(const NoteIdInfoType&, const std::u16string& content, int64_t local_at)>
      text_came_down;
  // Keeps a personal note's title among its backups, with the note's body as
  // it stands: the title a download replaces here, or the service's that a
  // change waiting here replaces there. Unset keeps nothing.
  std::function<bool(const NoteIdInfoType&, const std::u16string& title)> keep_replaced_title;
  // Keeps a personal note's items among its backups with one item's text
  // set to the service's, which a change of it waiting here replaces there.
  // Unset keeps nothing.
  std::function<bool(const NoteIdInfoType&, const std::u16string& local_item_id,
                     const std::u16string& content)>
      keep_replaced_item_text;
  // An item of a personal note deleted elsewhere with nothing of it waiting
  // here, and its text here: the note's history keeps this computer's saved
  // version as the newest one of it. Unset keeps nothing.
  std::function<bool(const NoteIdInfoType&, const std::u16string& content)> keep_saved_item_text;
  // Keeps the content the service refused as the note's body, with the
  // content to fall back to; unset does nothing.
  std::function<bool(const NoteIdInfoType&, const std::u16string&)> keep_refused_content;
  // The same for a personal to-do item's text.
  std::function<bool(const ItemIdInfoType&, const std::u16string&)> keep_refused_item_content;
  // Takes the account fields of the service's record of this account into
  // the session; unset does nothing.
  std::function<void(const APIUserInfo&)> apply_user_info;
};

// What a successful download changed; all empty in a failure report.
struct DownloadSyncCompletedDatas {
  bool user_changed = false;
  std::vector<std::u16string> team_ids;
  std::vector<std::pair<std::u16string, std::u16string>> crews;  // (crew id, avatar)
  std::vector<FolderIdInfoType> folders;
  std::vector<NoteIdInfoExType> notes;
  std::vector<ItemIdInfoExType> items;
};

// Called once per started download, on the UI thread.
using DownloadCompletion = std::function<void(bool, const DownloadSyncCompletedDatas&)>;

struct DownloadSynParams {
  bool to_second_list = true;  // false: the list the loop serves first
  bool insert_at_front = false;
  // False: a failed page stays queued and is asked again at the next tick.
  bool report_failure = true;
};

// One request of a download: one page of one kind.
class DownloadSync : public virtual nbase::SupportWeakCallback {
 public:
  // Posts the page's call to thread 4 and returns the request id.
  virtual int64_t RequestPage() = 0;
  virtual const std::u16string& GetKey() const {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    return key;
  }

  std::u16string key;  // equal keys are the same download
};

// A page task whose request is one API call.
class CallDownload : public DownloadSync {
 public:
  CallDownload(std::u16string k, std::function<int64_t()> send) : send_(std::move(send)) {
    key = std::move(k);
  }
  int64_t RequestPage() override { return send_(); }

 private:
  std::function<int64_t()> send_;
};

// The upload class of one operation key; the registry keeps one prototype per key.
class UploadSync : public virtual nbase::SupportWeakCallback {
 public:
  // A fresh instance of the same class; nothing is copied from this one.
  virtual UploadSync* Clone() const = 0;
  // Reads the payload and the local rows it names; false with |reason| when
  // the row cannot be uploaded (its code says whether anything is lost, see
  // NothingLeftToSend).
  virtual bool Prepare(const OperationRecord& /*row*/, Status* /*reason*/) { return true; }
  // Posts the call with a response closure that ends in
  // SyncUtilsBase::HandleUploadResponse; returns the request id. The instance
  // is destroyed when the tick returns.
  virtual int64_t Execute(const OperationRecord& row) = 0;
  // After Prepare, for an upload that chooses between two requests: the one
  // chosen, kept with the row's first send (SentFormOf); empty for the first.
  virtual std::u16string SendForm() const { return {}; }

  // The row's operation id, which the upload's request carries.
  void set_operation_id(std::u16string id) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    operation_id_ = std::move(id);
  }
  const std::u16string& operation_id() const { return operation_id_; }

 private:
  std::u16string operation_id_;
};

// What the sync machinery asks of the windows and the tray. The base does
// nothing; the business core and the window layer install theirs.
class SyncWindowHooks {
 public:
  virtual ~SyncWindowHooks() = default;
  virtual void ShowTrayBalloon(const std::u16string& /*text*/) {}
  virtual void NotifyUserDataChanged() {}
  virtual void RefreshAllWindows() {}
  virtual void RefreshContacts() {}
  // Calendar and quadrant filters and the current collection of the main
  // window, in the "pro" note window mode while it is open.
  virtual void RefreshMainFilters() {}
  virtual void RefreshNoteManager() {}
  // Changed notes and items reach the windows through the data layer's
  // hooks (DataWindowHooks), as every other change does.
};

// Not owned; nullptr restores the base that does nothing. UI thread.
void SetSyncWindowHooks(SyncWindowHooks* hooks);
SyncWindowHooks& GetSyncWindowHooks();

// Service microseconds a text that came down stood before the next one
// replaced it, from which on it was an edit of its own on the other
// computer, not one of the pause saves of its steady typing (those come at
// most seconds apart): it is then kept here as its history keeps it there.
inline constexpr int64_t kOtherEditStoodMicros = 60'000'000;
// A text that came down at service time |came_at| and is replaced by one of
// |replaced_at| stood as another computer's edit; times out of order (a row
// stamped by a clock here) keep it too, so nothing is dropped.
inline bool StoodAsAnEdit(int64_t came_at, int64_t replaced_at) {
  return replaced_at < came_at || replaced_at - came_at >= kOtherEditStoodMicros;
}

inline constexpr char16_t kSyncFailedBalloon[] = u"同步数据失败";
inline constexpr char16_t kUploadFailedBalloon[] = u"数据同步失败，请联系客服";
// The changes of the account that could not be sent ("%d" their number).
inline constexpr char16_t kUnsentChangesBalloon[] = u"有%d项更改未能上传，下次登录时会再试一次";
// A note's move that did not go, as its folder was deleted elsewhere.
inline constexpr char16_t kMoveFolderGoneBalloon[] = u"文件夹“%s”已在别处删除，便签留在原处";
// A folder's move that did not go, as the folder it went into was deleted elsewhere.
inline constexpr char16_t kFolderMoveFolderGoneBalloon[] =
    u"文件夹“%s”已在别处删除，移入的文件夹留在原处";

class SyncUtilsBase : public virtual nbase::SupportWeakCallback {
 public:
  enum class LoopState { kPaused, kRunning, kPauseRequested, kStopped };
  using DrainCallback = std::function<void(bool, const std::u16string&)>;

  SyncUtilsBase();
  ~SyncUtilsBase() override;
  SyncUtilsBase(const SyncUtilsBase&) = delete;
  SyncUtilsBase& operator=(const SyncUtilsBase&) = delete;

  // The session the loop and the starters read; the Runtime's by default.
  void SetSession(SyncSession session);
  const SyncSession& session() const { return session_; }
  bool IsLoggedOut() const;

  // A key registered again gets the new prototype.
  void RegisterUploadSync(const std::u16string& key, std::unique_ptr<UploadSync> prototype);

  void StartUploadLoop();
  // Runs |callbacks| once, at the first tick that finds no waiting row (true,
  // "") or at the first transient code before that (false, code).
  void StartUploadLoopThen(std::vector<DrainCallback> callbacks);
  // |continuation| runs once the loop is paused (at once when it is paused,
  // stopped, or running with nothing in flight); a request in flight is
  // answered and handled first.
  void PauseUploadLoop(std::function<void()> continuation);
  int AddPauseWaiter(std::function<void()> waiter);
  // Paused or stopped loops only: drops the batch, every download task and the
  // sync tasks; a stopped loop becomes paused.
  void ResetQueues();

  // The next tick in a second: the poll of an idle loop, and the pause
  // before a request is sent again.
  void ScheduleUploadTick();
  // The next tick at once, as a step just ended and more may follow.
  void ScheduleNextStep();
  bool IsFinalResponse(const std::u16string& code);
  void LogSyncMessage(const std::u16string& text);

  // The end of every upload response: |apply| writes the service's answer
  // into the local rows (false: a failed local write, with its own log line),
  // |recover| repairs the local data after a final error code.
  void HandleUploadResponse(int64_t row_id, const std::u16string& code, const std::u16string& msg,
                            const std::function<bool()>& apply,
                            const std::function<void()>& recover = nullptr);

  // Takes |task|. An equal key already queued wins unless |insert_at_front|
  // finds it behind the list's head; a front insertion goes behind a task in
  // flight.
  void AddDownload(std::unique_ptr<DownloadSync> task, bool to_second_list, bool insert_at_front);
  // Takes a listing's page: the first as AddDownload does, a later one first
  // in its list (the page before it has just ended there). A listing's pages
  // so come one after another, ahead of what was queued behind it: a note
  // kind's items after the last page of its notes, whose deletions keep the
  // notes' copies with their items. With a task of the same key queued, it
  // goes as AddDownload has it.
  void AddPage(std::unique_ptr<DownloadSync> task, const DownloadSynParams& params,
               bool first_page);
  void PopFinishedDownload();

  // What a page handler's success branch reports.
  struct PageOutcome {
    enum Kind { kNextQueued, kDone, kWriteFailed } kind = kDone;
    DownloadSyncCompletedDatas data;
    std::u16string failure;  // logged for kWriteFailed
  };
  // The common page handling: transient codes with |report_failure| clear ask
  // again; other failures report false (or stay queued); on success the task
  // is popped and |on_success| keeps the page, queues the next one or writes.
  void HandleDownloadPage(const DownloadSynParams& params, const std::u16string& code,
                          const DownloadCompletion& completion,
                          const std::function<PageOutcome()>& on_success);
  static void InvokeDownloadCompletion(const DownloadCompletion& completion, bool ok,
                                       const DownloadSyncCompletedDatas& data = {});
  // A starter's first check: while logged out the completion gets false before
  // the starter returns, and the starter queues nothing.
  bool FailWhenLoggedOut(const DownloadCompletion& completion) const;

  // A page task that sends |request| through |method| of |client| with the
  // session id of the moment; the answer is |prepare|d on the service thread
  // (sorting) and handed to |handle|(request, response) on the UI thread,
  // dropped once this object is gone.
  template <class Client, class Request, class Response>
  std::unique_ptr<DownloadSync> MakeCallDownload(
      std::u16string key, Client& client,
      int32_t (Client::*method)(Request, ApiCallback<Request, Response>), Request request,
      std::function<void(Response&)> prepare,
      std::function<void(const Request&, const Response&)> handle) {
    auto weak_handle = ToWeakCallback(std::move(handle));
    return std::make_unique<CallDownload>(
        std::move(key),
        [this, &client, method, request = std::move(request), prepare = std::move(prepare),
         weak_handle]() -> int64_t {
          Request sent = request;
          sent.session_id = session_.session_id();
          return (client.*method)(
              std::move(sent), [prepare, weak_handle](int64_t, Request req, Response resp) {
                if (prepare) prepare(resp);
                nbase::PostTaskToThread(
                    kUiThreadNumber, [weak_handle, req = std::move(req), resp = std::move(resp)] {
                      weak_handle(req, resp);
                    });
              });
        });
  }

  // A failed local write during sync: the loop stops, the balloon shows.
  void StopLoopAfterWriteFailure(const std::u16string& message);

  // Objects (log kind number, local id) a download just deleted here.
  using GoneObjects = std::set<std::pair<int32_t, std::u16string>>;
  // The waiting or refused changes that name only |gone| objects are
  // settled: the deletion won, and what they changed is in the recycle bin.
  // False when the log cannot be read or written.
  bool SettleChangesOfGone(const GoneObjects& gone);
  // The changes of |notes| (made here, never taken by the service, just moved
  // out of a folder deleted there) of which one was refused or given up: all
  // of them go up again at the log's end, in their order, under new
  // Operation-Ids. Part of the caller's write scope. False when the log
  // cannot be read or written.
  bool SendChangesAgain(const GoneObjects& notes);
  // The moves of personal notes into folders not in |held| (deleted
  // elsewhere), refused or never sent: the note goes back where the service
  // has it, they are settled, and the user is told which folder is gone (its
  // name from |names|, by local id); a note deleted here with that folder is
  // deleted there by its own change instead. False when the log cannot be
  // read or written.
  bool SettleMovesIntoGoneFolders(const std::set<std::u16string>& held,
                                  const std::map<std::u16string, std::u16string>& names);
  // For a note of |kind| deleted here with |folder| (gone elsewhere) and on
  // the service: logs the note's own delete; |deletes| says it did.
  bool DeleteWhatWentWithGoneFolder(const NoteKindFacts& kind, const std::u16string& local_note_id,
                                    const std::u16string& folder, bool* deletes);

  // Every kind of the account and its teams is downloaded, without a
  // message, before the next waiting change goes up (as a catch-up's
  // downloads are, when no waiting change has been sent yet): what the push
  // notices lost meanwhile named, which may be anything.
  void CatchUpOnEveryKind();
  // An exchange did not reach the service since the last one that did.
  bool service_unreached() const { return service_unreached_; }

  // Queues the downloads of the kinds |operations| change, as a catch-up does.
  // With |since| (a service time), those kinds' sync times first fall below it
  // where they stand higher: a download that ran before a row here took an
  // object's remote id skipped that object's later rows, which this one and
  // every later one bring.
  void FetchKindsOf(const std::vector<std::u16string>& operations, int64_t since = 0) {
    if (since > 0) LowerSyncTimes(operations, since);
    QueueCatchUpDownloads(operations);
  }

  LoopState loop_state() const { return loop_state_; }
  size_t pending_count() const { return pending_operations_.size(); }
  size_t download_count(bool second) const {
    return (second ? second_downloads_ : first_downloads_).size();
  }
  std::vector<std::u16string> DownloadKeys(bool second) const;

 protected:
  virtual void ClearSyncTasks() = 0;
  // Queues the downloads that bring what the service took meanwhile, run
  // before the next upload once the connection is back: for the waiting
  // changes of |operations| that replace what the user typed. None by default.
  virtual void QueueCatchUpDownloads(const std::vector<std::u16string>& /*operations*/) {}
  // Sets the sync times of the kinds |operations| change to |since| - 1 where
  // they stand higher; none by default.
  virtual void LowerSyncTimes(const std::vector<std::u16string>& /*operations*/,
                              int64_t /*since*/) {}
  // The same downloads started at once into the list the loop serves first,
  // ahead of the queued tasks' downloads (which keep their places); false
  // when none started.
  virtual bool StartCatchUpAhead(const std::vector<std::u16string>& /*operations*/) {
    return false;
  }
  // Queues the silent download of every kind; none by default.
  virtual void QueueEveryKind() {}
  // Queues the download of the kinds of the change |row| the service refused
  // as gone, not the account's or into a folder gone there; none by default.
  virtual void QueueDownloadsAfterRefusal(const OperationRecord& /*row*/) {}
  // A download brought notes of |note_type| that were not here, the account's
  // (empty |team_id|) or team |team_id|'s: their items follow, whatever named
  // that download. None by default.
  virtual void QueueItemsOfNewNotes(const std::u16string& /*note_type*/,
                                    const std::u16string& /*team_id*/) {}

  // An item the account's items' download took with no copy while its note
  // stayed live here: the service's delete time and the row as it stood.
  struct ItemTakenLive {
    int64_t deleted_at = 0;
    std::u16string json;
  };
  // By (note kind, the note's service id). The kind's next notes' download
  // hands those its note's delete took to the note's bin entry (a catch-up
  // before a folder's delete fetches the items first), then forgets the
  // kind's: an item deleted alone stays out of the bin, as before.
  std::map<std::pair<std::u16string, std::u16string>, std::vector<ItemTakenLive>> items_taken_live_;

 private:
  void UploadTick();
  // The operation keys of the batch's changes that may replace what another
  // machine typed.
  std::vector<std::u16string> WaitingCatchUpChanges() const;
  // Starts the head download of the first list that has one; false when
  // both are empty.
  // |first_only|: from the list the loop serves first alone.
  bool RequestNextDownload(bool first_only = false);
  // Before the first send of |row|: the waiting changes it carries are done.
  void DropChangesCarriedBy(const OperationRecord& row);
  void ScheduleTick(bool at_once);
  void StopLoop();
  // After an answer (|code|): records a service not reached, or catches up
  // on every kind once it is reached again.
  void NoteServiceReached(const std::u16string& code);
  // |row| could not be prepared: with nothing left to send it is done, else
  // marked failed; the reason is logged.
  bool MarkUnprepared(const OperationRecord& row, const Status& reason);
  // Once the waiting rows are through: how many changes could not be sent,
  // when some failed since the last time this was said.
  void TellUnsentChanges();
  void RunDrainCallbacks(bool ok, const std::u16string& code);
  // An upload's unreadable answer: the row goes again, later each time from
  // the limit on.
  void RetryUnreadable(int64_t row_id, const std::u16string& code);
  std::list<std::unique_ptr<DownloadSync>>& ListOf(bool second) {
    return second ? second_downloads_ : first_downloads_;
  }

  SyncSession session_;
  std::unordered_map<std::u16string, std::unique_ptr<UploadSync>> registry_;
  LoopState loop_state_ = LoopState::kPaused;
  // The chain waits a second for its next tick, nothing in flight; a pause
  // then ends the chain at once (a new number: the tick it waits for is void).
  bool tick_pending_ = false;
  uint64_t tick_chain_ = 0;
  std::deque<OperationRecord> pending_operations_;
  std::list<std::unique_ptr<DownloadSync>> first_downloads_;
  std::list<std::unique_ptr<DownloadSync>> second_downloads_;
  bool current_from_second_ = false;
  // A download request in flight; front insertions go behind it.
  bool download_in_flight_ = false;
  bool drain_armed_ = false;
  // A change of what the user typed (a text, a title) could not reach the
  // service: before it goes again the catch-up downloads of those changes'
  // kinds run (|catching_up_| while they do), so what changed there meanwhile
  // is seen here before this one replaces it. The waiting changes' keys.
  std::vector<std::u16string> catch_up_due_;
  bool catching_up_ = false;
  // The catch-up runs ahead of other queued downloads, from the first list
  // alone: draining those ahead of the waiting changes made the seeded
  // two-client runs diverge.
  bool catching_up_ahead_ = false;
  // CatchUpOnEveryKind: taken by the next tick.
  bool downloads_first_ = false;
  // A request met no service (offline): the first one answered after it
  // catches up on every kind, as the push notices of the time reached no
  // download here.
  bool service_unreached_ = false;
  // A catch-up download met a transient code: it runs again before the send.
  bool catch_up_failed_ = false;
  // The row the catch-up before its first send ran for.
  int64_t caught_up_row_ = 0;
  // A row first sent in this run whose sends all failed to connect so far.
  int64_t never_reached_row_ = 0;
  std::vector<DrainCallback> drain_callbacks_;
  std::map<int, std::function<void()>> pause_waiters_;
  int last_waiter_ = 0;
  // A start asked for while a pause was requested: runs once the pause is reached.
  bool start_after_pause_ = false;
  std::vector<DrainCallback> start_after_pause_callbacks_;
  bool start_after_pause_armed_ = false;
  // Changes that could not be sent since the user was last told.
  int unsent_since_told_ = 0;
  struct ParseErrors {
    int64_t row_id = 0;
    int count = 0;
    int ticks_to_wait = 0;  // before the row goes again
  } parse_errors_;
};

}  // namespace zettrapad
