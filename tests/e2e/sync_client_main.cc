// zettrapad_sync_client: the program's layers from login on, without windows,
// driven by lines on standard input; every command answers one line on
// standard output ("ok ...", "error ..." or the dump's JSON).
//
//   zettrapad_sync_client --home DIR --api https://127.0.0.1:PORT --ca FILE
//                         [--push-port PORT]
//
// Commands (ids are local ids; "-" is none, texts run to the end of the line):
//   login USERNAME PASSWORD
//   create-folder PARENT NAME             -> ok LOCAL_FOLDER_ID
//   rename-folder FOLDER NAME
//   delete-folder FOLDER
//   create-note KIND FOLDER TITLE          KIND: normal remind timeaxis todo -> ok LOCAL_NOTE_ID
//   edit-note KIND NOTE TITLE
//   edit-content NOTE TEXT                 (normal notes)
//   edit-picture NOTE NAME                 a normal note's body: one picture, written
//                                          into the account's image folder as NAME
//   picture NAME                           -> ok SIZE when the image folder holds NAME
//   move-note KIND NOTE FOLDER
//   delete-note KIND NOTE
//   create-item KIND NOTE TEXT             KIND: remind timeaxis todo -> ok LOCAL_ITEM_ID
//   edit-item KIND ITEM TEXT
//   complete-item ITEM                     (to-do items)
//   delete-item KIND ITEM
//   restore ENTRY                          a recycle bin entry, as a new note
//   move-folder FOLDER PARENT              (a sub-folder into a top-level folder)
// Team commands (team notes, folders and items by their service ids):
//   create-team NAME                      -> ok TEAM_ID JOIN_CODE
//   join-team CODE                        -> ok TEAM_ID
//   team-rename TEAM NAME
//   personal-folder-name NAME              the account's default folder's name
//   team-leave TEAM
//   team-folder-name TEAM NAME             the team's default folder's name
//   team-crew-role TEAM CREW ROLE          a member's role (team_manager, team_member)
//   team-create-note KIND TEAM FOLDER TITLE -> ok NOTE_ID
//   team-rename-note KIND NOTE TITLE
//   team-edit-content KIND NOTE TEXT       (normal notes)
//   team-pin-note KIND NOTE
//   team-move-note KIND NOTE FOLDER        (- for the team's top level)
//   team-to-private KIND NOTE              -> ok LOCAL_NOTE_ID
//   team-delete-note KIND NOTE
//   team-create-item KIND NOTE TEXT        KIND: remind timeaxis todo -> ok ITEM_ID
//   team-edit-item KIND ITEM TEXT
//   team-create-daily-item NOTE USER TEXT  a to-do item every day from today, assigned
//                                          to USER (a user id) -> ok ITEM_ID
//   team-complete-item ITEM                a to-do item's current occurrence
//   team-delete-item KIND ITEM
//   team-dump                              the team notes and items, as one JSON line
//   logout                                 the user signs out; the guest opens
//   offline | online
//   push-down | push-up                    the push connection lost and unreachable;
//                                          reachable, and the 60-second check runs now
//   sync                                   uploads, then a full download, until quiet
//   wait MILLISECONDS                      runs for that long of its clock, which keeps
//                                          pace with real time, so that push frames
//                                          and the downloads they start are handled
//   sync-start                             starts the uploads and a full download and
//                                          answers at once; later commands run while
//                                          they are in flight
//   dump                                   the rows (deleted ones flagged) and the
//                                          operations given up on, as one JSON line
//   rows SELECT...                         the first column of a query's rows, as
//                                          {"rows": [texts]}
//   balloons                               the tray balloons shown so far, as {"rows": [texts]}
//   clock-skew SECONDS                     signs as if the computer's clock were that far off
//   request-timeout SECONDS                how long each later request may take (30 as shipped)
//   quit
//
// Thread 0 runs on a manual clock: whenever nothing on it is runnable and no
// worker has anything left, the clock jumps to the next due task, so the sync
// loop's one-second ticks cost no real second. A wait sleeps, its workers
// idle, until a task is due or posted (50 ms at most), and its clock moves by
// the real time that passed, but never much past what it meant to sleep: a
// client the machine starves loses none of its time.
#include <curl/curl.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/module/backup/backup_data.h"
#include "src/module/client/api_client.h"
#include "src/module/data/folder_data/folder_operations.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/remind_item_data/set_remind_item_data.h"
#include "src/module/data/timeaxis_item_data/set_timeaxis_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_team_ex.h"
#include "src/module/decision/decision_manager_for_user.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/team_managers.h"
#include "src/module/push/push_manager.h"
#include "src/module/sync/sync_manager.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/device_identity.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/support/secret_constants.h"
#include "tests/support/todo_repeat.h"

namespace zettrapad::e2e {
namespace {

using Login = DecisionManagerForLogin;

// Virtual seconds a command may take before it gives up.
constexpr int64_t kCommandLimitSeconds = 6 * 3600;

struct Options {
  std::string home;
  std::string api;
  std::string ca;
  int push_port = 0;
};

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The tray balloons, kept for the driver and written to the log as the
// program's tray would show them.
class BalloonRecorder : public SyncWindowHooks {
 public:
  void ShowTrayBalloon(const std::u16string& text) override {
    ZLOG_APP(u"托盘气泡：{0}") << text;
    texts.push_back(text);
  }
  std::vector<std::u16string> texts;
};

// Thread 0's pump: the client runs its loop by hand and sleeps on this one
// until work is posted (or the clock moved) or its time is up.
class SleepingPump : public nbase::MessagePump {
 public:
  void Run(nbase::MessageLoop* loop) override {
    while (!quit_) {
      if (loop->DoWork() != 0) SleepAtMost(std::chrono::hours(1));
    }
    quit_ = false;
  }
  void Quit() override {
    quit_ = true;
    ScheduleWork();
  }
  void ScheduleWork() override {
    std::lock_guard lock(mutex_);
    scheduled_ = true;
    wake_.notify_all();
  }
  // Forgets the wakes so far: the loop runs next, and sees what they brought.
  void Forget() {
    std::lock_guard lock(mutex_);
    scheduled_ = false;
  }
  void SleepAtMost(std::chrono::microseconds time) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, time, [this] { return scheduled_; });
    scheduled_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool scheduled_ = false;
  std::atomic<bool> quit_ = false;
};

class Client {
 public:
  explicit Client(Options options) : options_(std::move(options)) {}

  bool Start() {
    const std::string home = options_.home + "/";
    std::filesystem::create_directories(home);
    // A restart keeps the secrets of the first start, the database key among them.
    if (std::filesystem::exists(home + "protected.ini")) {
      AppConstantsOptions constants;
      constants.protected_config_path = home + "protected.ini";
      if (!InitAppConstants(constants)) return false;
    } else if (!test::InitConstantsWithSecrets(home)) {
      return false;
    }
    ui::LanguageTable::LoadFromText("STRID_REQUEST_PARSE_ERROR=parse\n");

    AppInfo info = MakeAppInfo(home + "program/", home);
    info.push_host = "127.0.0.1";
    info.push_port = options_.push_port;
    SetAppInfo(info);
    // One device across restarts, as the program is.
    IdentitySources identity;
    identity.data_folder = info.data_folder;
    ConfigureDeviceIdentity(identity);
    for (const std::string& folder :
         {info.data_folder, info.temp_folder, info.backup_folder, info.image_folder}) {
      std::filesystem::create_directories(folder);
    }
    db_options_ = DefaultDataDBOptions();
    db_options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    SetAccountDatabaseOptionsForTesting(&db_options_);

    nbase::SetClockForTesting(&clock_);
    loop_.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    for (int number : kWorkers) {
      workers_.push_back(std::make_unique<nbase::NumberedThread>(number, "worker"));
      workers_.back()->Start();
    }
    curl_global_init(CURL_GLOBAL_ALL);
    Online();
    if (options_.push_port > 0) PushManager::GetInstance().Init();
    RegisterAccountManagers();
    RegisterPersonalManagers();
    RegisterTeamManagers();
    SetSyncWindowHooks(&balloons_);
    // As the program starts with an account signed in last and accepted: no
    // guest session comes up (it would make the first-run notes again, which
    // the sign-in then merges and clears); the sign-in follows from none.
    if (std::filesystem::exists(MakeAccountDatabasePath(gAppConstants->anonymous_account_id)) &&
        !ReadLastLoginedUserId().empty()) {
      return true;
    }
    DecisionManager::GetInstance().OpenGuestAccount();
    return Pump([] { return !Runtime::GetInstance().GetSession()->account_id.empty(); });
  }

  void Stop() {
    if (options_.push_port > 0) PushManager::GetInstance().Stop();
    for (auto& worker : workers_) worker->Stop();
    workers_.clear();
    loop_.RunUntilIdle();
    SetSyncWindowHooks(nullptr);
    nbase::ThreadManager::UnregisterThread();
    nbase::SetClockForTesting(nullptr);
    SetAccountDatabaseOptionsForTesting(nullptr);
  }

  // One command line; its answer line.
  std::string Run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    auto word = [&in] {
      std::string text;
      in >> text;
      return text == "-" ? std::string() : text;
    };
    auto rest = [&in] {
      std::string text;
      std::getline(in >> std::ws, text);
      return text;
    };
    if (command == "login") {
      const std::string username = word();
      return LogIn(username, word());
    }
    if (command == "create-folder") {
      const std::string parent = word();
      return CreateFolder(parent, rest());
    }
    if (command == "rename-folder") {
      const std::string folder = word();
      const std::string name = rest();
      return Outcome([&](ResultCallback done) {
        FolderData::RenameFolder(Folder(folder), W(name), std::move(done));
      });
    }
    if (command == "move-folder") {
      const std::string folder = word();
      const std::string parent = word();
      return Outcome([&](ResultCallback done) {
        FolderData::MoveFolder(Folder(folder), Folder(parent), std::move(done));
      });
    }
    if (command == "logout") return LogOut();
    if (command == "sync-start") {
      SyncManager::GetInstance().StartUploadLoop();
      SyncManager::GetInstance().StartFullSync({});
      return "ok";
    }
    if (command == "delete-folder") {
      const std::string folder = word();
      return Outcome(
          [&](ResultCallback done) { FolderData::DeleteFolder(Folder(folder), std::move(done)); });
    }
    if (command == "create-note") {
      const std::string kind = word();
      const std::string folder = word();
      return CreateNote(kind, folder, rest());
    }
    if (command == "edit-note") {
      const std::string kind = word();
      const std::string note = word();
      const std::string title = rest();
      return Outcome([&](ResultCallback done) {
        ModifyNoteTitle(Note(kind, note), W(title), std::move(done));
      });
    }
    if (command == "edit-content") {
      const std::string note = word();
      const std::string text = rest();
      return Outcome([&](ResultCallback done) {
        ModifyNormalNoteContent(std::move(done), Note("normal", note), Content(text), false);
      });
    }
    if (command == "edit-picture") {
      const std::string note = word();
      const std::string name = word();
      const std::string folder = Runtime::GetInstance().GetSession()->account_image_folder;
      std::filesystem::create_directories(folder);
      if (name.empty() || !nbase::WriteFileAtomically(folder + name, PictureBytes(name))) {
        return "error picture not written";
      }
      return Outcome([&](ResultCallback done) {
        ModifyNormalNoteContent(std::move(done), Note("normal", note), PictureContent(name), false);
      });
    }
    if (command == "picture") {
      const std::string name = word();
      const std::string path = Runtime::GetInstance().GetSession()->account_image_folder + name;
      std::string bytes;
      if (name.empty() || !nbase::ReadFileToString(path, &bytes)) return "error no picture";
      return bytes == PictureBytes(name) ? "ok " + std::to_string(bytes.size())
                                         : "error other bytes";
    }
    if (command == "move-note") {
      const std::string kind = word();
      const std::string note = word();
      const std::string folder = word();
      return Outcome([&](ResultCallback done) {
        MoveNoteToFolder(Note(kind, note), Folder(folder), std::move(done));
      });
    }
    if (command == "delete-note") {
      const std::string kind = word();
      const std::string note = word();
      return Outcome([&](ResultCallback done) {
        DeleteNoteOfAnyKind(Note(kind, note), true, std::move(done));
      });
    }
    if (command == "create-item") {
      const std::string kind = word();
      const std::string note = word();
      return CreateItem(kind, note, rest());
    }
    if (command == "edit-item") {
      const std::string kind = word();
      const std::string item = word();
      return EditItem(kind, Item(item), rest());
    }
    if (command == "complete-item") {
      const std::string item = word();
      return Outcome([&](ResultCallback done) {
        DoTodoItem(std::move(done), Item(item), false, kNoDateChosen, false);
      });
    }
    if (command == "delete-item") {
      const std::string kind = word();
      const std::string item = word();
      return Outcome([&](ResultCallback done) {
        if (kind == "remind") {
          DeleteRemindItems(std::move(done), {Item(item)});
        } else if (kind == "timeaxis") {
          DeleteTimeAxisItems(std::move(done), {Item(item)});
        } else {
          DeleteTodoItems(std::move(done), {Item(item)});
        }
      });
    }
    if (command == "restore") {
      const std::string entry = word();
      return Outcome([&](ResultCallback done) {
        RecycleData::RecoverFromRecycleBin(W(entry), std::move(done));
      });
    }
    if (command == "offline") {
      // A port nobody listens on: every exchange fails to connect.
      ApiClientConfig config = Config();
      config.base_address = "https://127.0.0.1:1";
      ConfigureApiClient(config);
      return "ok";
    }
    if (command == "online") {
      Online();
      return "ok";
    }
    if (command == "push-down") {
      // As a computer that left the network: the connection is lost, and
      // reconnecting fails until push-up.
      if (options_.push_port <= 0) return "error no push";
      PushManager& push = PushManager::GetInstance();
      push.SetRemoteForTesting("127.0.0.1", 1);
      PushChannel::Event lost;
      lost.kind = PushChannel::EventKind::kConnectionLost;
      push.OnNetworkEvent(std::move(lost));
      return "ok";
    }
    if (command == "push-up") {
      // Reachable again, and the 60-second check comes now.
      if (options_.push_port <= 0) return "error no push";
      PushManager& push = PushManager::GetInstance();
      push.SetRemoteForTesting("127.0.0.1", options_.push_port);
      push.CheckAlive();
      return "ok";
    }
    if (command == "personal-folder-name") {
      UserModifyDefaultFolderSettingDetails details;
      details.update_at = clock_.NowMicros();
      details.modify_info.name = W(rest());
      return Outcome([&](ResultCallback done) {
        DecisionManagerForUser::GetInstance().ModifyDefaultFolderSetting({std::move(done)},
                                                                         details);
      });
    }
    if (command.rfind("team", 0) == 0 || command == "create-team" || command == "join-team") {
      return RunTeam(command, word, rest);
    }
    if (command == "sync") return Sync();
    if (command == "wait") return Wait(std::atoll(word().c_str()));
    if (command == "dump") return Dump();
    if (command == "balloons") {
      std::string rows;
      for (const std::u16string& text : balloons_.texts) {
        rows += (rows.empty() ? "" : ",") + Quote(nbase::WideToUtf8(text));
      }
      return "{\"rows\":[" + rows + "]}";
    }
    if (command == "clock-skew") {
      SetClockSkewForTesting(std::atoll(word().c_str()));
      return "ok";
    }
    if (command == "request-timeout") {
      const_cast<AppConstants&>(*gAppConstants).request_timeout_seconds = std::atoi(word().c_str());
      return "ok";
    }
    if (command == "rows") {
      std::string rows;
      for (const std::string& row : Select(rest(), "")) {
        rows += (rows.empty() ? "" : ",") + Quote(row);
      }
      return "{\"rows\":[" + rows + "]}";
    }
    return "error unknown command " + Quote(command);
  }

 private:
  static constexpr int kWorkers[] = {kDatabaseThreadNumber,         kGlobalMiscThreadNumber,
                                     kServiceThreadNumber,          kSyncThreadNumber,
                                     kTeamOrPrivacyThreadNumber,    kUploadImageThreadNumber,
                                     kDownloadImageThreadNumber,    kRemindCalculate1ThreadNumber,
                                     kRemindCalculate2ThreadNumber, kRemindCalculate3ThreadNumber};

  static std::u16string W(const std::string& text) { return nbase::Utf8ToWide(text); }

  ApiClientConfig Config() const {
    ApiClientConfig config = DefaultApiClientConfig();
    config.base_address = options_.api;
    config.ca_file = options_.ca;
    return config;
  }
  void Online() { ConfigureApiClient(Config()); }

  // Runs thread 0 until |done| holds. Workers are waited for first, so no
  // request is out when the clock jumps.
  bool Pump(const std::function<bool()>& done) {
    const int64_t limit = clock_.NowMicros() + kCommandLimitSeconds * 1'000'000;
    for (;;) {
      const int64_t next = loop_.DoWork();
      if (done()) return true;
      if (next == 0) continue;
      if (DrainWorkers()) continue;  // something came back: run it first
      if (next < 0 || next > limit) return false;
      const int64_t now = clock_.NowMicros();
      if (next > now) clock_.Advance(nbase::TimeDelta::FromMicroseconds(next - now));
    }
  }
  // Waits until every worker ran what it had; true when thread 0 got work.
  bool DrainWorkers() {
    for (int number : kWorkers) {
      auto done = std::make_shared<std::promise<void>>();
      std::future<void> future = done->get_future();
      if (nbase::PostTaskToThread(number, [done] { done->set_value(); })) future.wait();
    }
    return loop_.DoWork() == 0;
  }

  std::string Outcome(const std::function<void(ResultCallback)>& start) {
    bool finished = false;
    bool ok = false;
    std::u16string message;
    start([&](bool result, const std::u16string& text) {
      finished = true;
      ok = result;
      message = text;
    });
    if (!Pump([&] { return finished; })) return "error no answer";
    return ok ? "ok" : "error " + Quote(nbase::WideToUtf8(message));
  }

  std::string LogIn(const std::string& username, const std::string& password) {
    bool finished = false;
    std::u16string failure;
    Login::GetInstance().PasswordLogin(
        {[&](bool ok, const std::u16string& msg, const Login::LoginNetworkResultInfoType& r) {
          if (!ok) {
            failure = msg.empty() ? u"login failed" : msg;
            finished = true;
            return;
          }
          Login::DoAfterLoginSuccessParam param;
          param.login_way = u"password";
          param.password = W(password);
          param.code = r.code;
          param.user = r.user;
          param.completion_steps = {[&] { finished = true; }};
          Login::GetInstance().Logined(param);
        }},
        {W(username), W(password), false, false, false});
    if (!Pump([&] { return finished; })) return "error no answer";
    if (!failure.empty()) return "error " + Quote(nbase::WideToUtf8(failure));
    return "ok " + nbase::WideToUtf8(Runtime::GetInstance().GetAccountId());
  }

  std::string LogOut() {
    const std::u16string& guest = gAppConstants->anonymous_account_id;
    if (Runtime::GetInstance().GetAccountId() == guest) return "error not signed in";
    DecisionManager::GetInstance().LogoutByUser();
    if (!Pump([&] { return Runtime::GetInstance().GetSession()->account_id == guest; })) {
      return "error no answer";
    }
    return "ok";
  }

  static FolderIdInfoType Folder(const std::string& local_id) {
    FolderIdInfoType folder;
    folder.local_folder_id = W(local_id);
    if (!local_id.empty()) {
      UserFolderRecord row;
      if (Runtime::GetInstance().data_db().GetUserFolder(folder.local_folder_id, &row, true)) {
        folder.remote_folder_id = row.remote_folder_id;
      }
    }
    return folder;
  }
  static std::u16string KindKey(const std::string& kind) {
    const AppConstants& c = *gAppConstants;
    if (kind == "remind") return c.note_type_remind;
    if (kind == "timeaxis") return c.note_type_timeaxis;
    if (kind == "todo") return c.note_type_todo;
    return c.note_type_normal;
  }
  static NoteIdInfoType Note(const std::string& kind, const std::string& local_id) {
    NoteIdInfoType note;
    note.note_type = KindKey(kind);
    note.local_note_id = W(local_id);
    return note;
  }
  // A rich-text body of one plain paragraph.
  static std::u16string Content(const std::string& text) {
    return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":" + W(Quote(text)) + u"}]}";
  }

  // A body of one picture, and the bytes of the picture named |name|.
  static std::u16string PictureContent(const std::string& name) {
    return u"{\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":" + W(Quote(name)) + u"}]}";
  }
  static std::string PictureBytes(const std::string& name) {
    return "\x89PNG\r\n\x1a\n picture " + name + std::string(2048, '.');
  }

  std::string CreateFolder(const std::string& parent, const std::string& name) {
    std::string answer = Outcome([&](ResultCallback done) {
      FolderData::CreateFolder(Folder(parent), W(name), std::move(done));
    });
    if (answer != "ok") return answer;
    // The newest live folder of that name is the one just made.
    const auto rows = Select(
        "SELECT local_folder_id FROM user_folders WHERE delete_at = 0 AND folder_name = ? "
        "ORDER BY create_at DESC, rowid DESC LIMIT 1",
        name);
    return rows.empty() ? "error folder not found" : "ok " + rows[0];
  }

  std::string CreateNote(const std::string& kind, const std::string& folder,
                         const std::string& title) {
    CollectionIdInfoType collection;
    if (folder.empty()) {
      collection.is_personal_default_folder = true;
    } else {
      collection.user_folder_id = W(folder);
    }
    bool finished = false;
    bool ok = false;
    std::u16string message;
    NoteIdInfoType made;
    CreateNoteInCollection(
        collection, KindKey(kind), false, false,
        [&](bool result, const std::u16string& text, const NoteIdInfoType& note) {
          finished = true;
          ok = result;
          message = text;
          made = note;
        });
    if (!Pump([&] { return finished; })) return "error no answer";
    if (!ok) return "error " + Quote(nbase::WideToUtf8(message));
    bool titled = false;
    ModifyNoteTitle(made, W(title), [&](bool, const std::u16string&) { titled = true; });
    Pump([&] { return titled; });
    return "ok " + nbase::WideToUtf8(made.local_note_id);
  }

  static ItemIdInfoType Item(const std::string& local_id) {
    ItemIdInfoType item;
    item.local_item_id = W(local_id);
    return item;
  }
  // A reminder far ahead with every channel off, so no reminder fires.
  template <class Reminder>
  static void FarReminder(Reminder* reminder) {
    reminder->remind_sms = reminder->remind_desktop_popup = reminder->remind_mobile_popup = u"off";
    reminder->remind_year = 2099;
    reminder->remind_month = 12;
    reminder->remind_day = 31;
    reminder->remind_hour = 23;
    reminder->remind_minute = 59;
  }

  std::string CreateItem(const std::string& kind, const std::string& note,
                         const std::string& text) {
    const std::u16string local_item_id = CreateUuidString();
    const std::u16string content = MakeItemContentJson(W(text));
    const int64_t now = GetCurrentTimeMicros();
    const std::string answer = Outcome([&](ResultCallback done) {
      if (kind == "remind") {
        RemindItemInfoRecord item;
        FarReminder(&item);
        item.remind_pattern = gAppConstants->remind_pattern_once;
        item.local_note_id = W(note);
        item.local_item_id = local_item_id;
        item.content = content;
        GetNextRemindItemSort(Note(kind, note), &item.sort);
        item.create_at = item.update_at = now;
        CreateUserRemindItems({item}, std::move(done));
      } else if (kind == "timeaxis") {
        TimeAxisItemInfoRecord item;
        FarReminder(&item);
        item.priority = gAppConstants->default_item_quadrant;
        item.local_note_id = W(note);
        item.local_item_id = local_item_id;
        item.content = content;
        item.create_at = item.update_at = now;
        CreateUserTimeAxisItems({item}, std::move(done));
      } else {
        CreateUserTodoItem(W(note), {content, 0, 1, local_item_id}, std::move(done));
      }
    });
    return answer == "ok" ? "ok " + nbase::WideToUtf8(local_item_id) : answer;
  }

  // A new text; the reminder and priority stay as they are.
  std::string EditItem(const std::string& kind, const ItemIdInfoType& item,
                       const std::string& text) {
    const std::u16string content = MakeItemContentJson(W(text));
    if (kind == "remind") {
      RemindItemData::ItemCommonData now;
      if (!GetRemindItemData(item, &now)) return "error item not found";
      RemindItemModifyInfo values;
      static_cast<RemindItemRemindData&>(values) = now;
      values.content = content;
      return Outcome([&](ResultCallback done) { ModifyRemindItem(item, values, std::move(done)); });
    }
    if (kind == "timeaxis") {
      TimeAxisItemData::ItemCommonData now;
      if (!GetTimeAxisItemData(item, &now)) return "error item not found";
      TimeAxisItemModifyInfo values;
      static_cast<TimeAxisItemRemindData&>(values) = now;
      values.priority = now.priority;
      values.content = content;
      return Outcome(
          [&](ResultCallback done) { ModifyTimeAxisItem(item, values, std::move(done)); });
    }
    return Outcome(
        [&](ResultCallback done) { ModifyTodoItem(std::move(done), item, content, true); });
  }

  template <class Word, class Rest>
  std::string RunTeam(const std::string& command, Word& word, Rest& rest) {
    if (command == "create-team") return CreateTeam(rest());
    if (command == "join-team") return JoinTeam(word());
    if (command == "team-leave") {
      const std::u16string team = W(word());
      return Outcome([&](ResultCallback done) {
        DecisionManagerForTeamEx::GetInstance().LeaveTeam({std::move(done)}, team);
      });
    }
    if (command == "team-folder-name") {
      TeamValueChangeParam param;
      param.team_id = W(word());
      param.value = W(rest());
      return Outcome([&](ResultCallback done) {
        DecisionManagerForTeamEx::GetInstance().ModifyDefaultFolderSetting({std::move(done)},
                                                                           param);
      });
    }
    if (command == "team-crew-role") {
      TeamCrewRoleChange change;
      change.team_id = W(word());
      change.crew_id = W(word());
      change.new_role = W(word());
      return Outcome([&](ResultCallback done) {
        DecisionManagerForTeamEx::GetInstance().ModifyCrewRole({std::move(done)}, change);
      });
    }
    if (command == "team-rename") {
      TeamValueChangeParam param;
      param.team_id = W(word());
      param.value = W(rest());
      return Outcome([&](ResultCallback done) {
        DecisionManagerForTeamEx::GetInstance().ModifyTeamName({std::move(done)}, param);
      });
    }
    if (command == "team-dump") return TeamDump();
    if (command == "team-create-daily-item") {
      const std::string note = word();
      const std::string assignee = word();
      return TeamCreateDailyItem(note, assignee, rest());
    }
    if (command == "team-complete-item") return TeamCompleteItem(word());
    const std::string kind = word();
    if (command == "team-create-note") {
      const std::string team = word();
      const std::string folder = word();
      return TeamCreateNote(kind, team, folder, rest());
    }
    if (command == "team-create-item") {
      const std::string note = word();
      return TeamCreateItem(kind, note, rest());
    }
    if (command == "team-edit-item") {
      const ItemIdInfoType item = TeamItem(kind, word());
      return EditItem(kind, item, rest());
    }
    if (command == "team-delete-item") {
      const ItemIdInfoType item = TeamItem(kind, word());
      return Outcome([&](ResultCallback done) {
        if (kind == "remind") {
          DeleteRemindItems(std::move(done), {item});
        } else if (kind == "timeaxis") {
          DeleteTimeAxisItems(std::move(done), {item});
        } else {
          DeleteTodoItems(std::move(done), {item});
        }
      });
    }
    const NoteIdInfoType note = TeamNote(kind, word());
    if (command == "team-rename-note") {
      const std::string title = rest();
      return Outcome(
          [&](ResultCallback done) { ModifyNoteTitle(note, W(title), std::move(done)); });
    }
    if (command == "team-edit-content") {
      const std::string text = rest();
      return Outcome([&](ResultCallback done) {
        ModifyNormalNoteContent(std::move(done), note, Content(text), false);
      });
    }
    if (command == "team-pin-note") {
      return Outcome([&](ResultCallback done) { ModifyNoteTop(note, true, std::move(done)); });
    }
    if (command == "team-move-note") {
      FolderIdInfoType folder;
      folder.is_team = true;
      folder.team_id = note.team_id;
      folder.remote_folder_id = folder.local_folder_id = W(word());
      return Outcome([&](ResultCallback done) { MoveNoteToFolder(note, folder, std::move(done)); });
    }
    if (command == "team-delete-note") {
      return Outcome(
          [&](ResultCallback done) { DeleteNoteOfAnyKind(note, true, std::move(done)); });
    }
    if (command == "team-to-private") {
      return NoteOutcome([&](NoteResultCallback done) { MoveTeamNoteToPrivate(note, done); },
                         false);
    }
    return "error unknown command " + Quote(command);
  }

  std::string CreateTeam(const std::string& name) {
    bool finished = false;
    std::string answer;
    DecisionManagerForTeamEx::GetInstance().CreateTeam(
        {[&](bool ok, const std::u16string& message, const std::u16string& id,
             const std::u16string& code) {
          finished = true;
          answer = ok ? "ok " + nbase::WideToUtf8(id) + " " + nbase::WideToUtf8(code)
                      : "error " + Quote(nbase::WideToUtf8(message));
        }},
        W(name), gAppConstants->team_role_member);
    if (!Pump([&] { return finished; })) return "error no answer";
    return answer;
  }
  std::string JoinTeam(const std::string& code) {
    bool finished = false;
    std::string answer;
    DecisionManagerForTeamEx::GetInstance().JoinTeam(
        {[&](bool ok, const std::u16string& message,
             const DecisionManagerForTeamEx::JoinResult& result) {
          finished = true;
          answer = ok ? "ok " + nbase::WideToUtf8(result.team_id)
                      : "error " + Quote(nbase::WideToUtf8(message));
        }},
        W(code));
    if (!Pump([&] { return finished; })) return "error no answer";
    return answer;
  }

  // A note callback's outcome: "ok" and the note's id (remote for a team note).
  std::string NoteOutcome(const std::function<void(NoteResultCallback)>& start, bool remote) {
    bool finished = false;
    bool ok = false;
    std::u16string message;
    NoteIdInfoType made;
    start([&](bool result, const std::u16string& text, const NoteIdInfoType& note) {
      finished = true;
      ok = result;
      message = text;
      made = note;
    });
    if (!Pump([&] { return finished; })) return "error no answer";
    if (!ok) return "error " + Quote(nbase::WideToUtf8(message));
    return "ok " + nbase::WideToUtf8(remote ? made.remote_note_id : made.local_note_id);
  }

  static std::string TeamOf(const std::string& table, const std::string& column,
                            const std::string& id) {
    const auto rows = Select("SELECT team_id FROM " + table + " WHERE " + column + " = ?", id);
    return rows.empty() ? std::string() : rows[0];
  }
  static NoteIdInfoType TeamNote(const std::string& kind, const std::string& remote_id) {
    NoteIdInfoType note;
    MakeTeamNoteIdInfo(KindKey(kind),
                       W(TeamOf("team_" + kind + "_notes", "remote_note_id", remote_id)),
                       W(remote_id), &note);
    return note;
  }
  static ItemIdInfoType TeamItem(const std::string& kind, const std::string& remote_id) {
    return {true, u"", W(TeamOf("team_" + kind + "_items", "remote_item_id", remote_id)),
            W(remote_id)};
  }

  std::string TeamCreateNote(const std::string& kind, const std::string& team,
                             const std::string& folder, const std::string& title) {
    CollectionIdInfoType collection;
    collection.is_team = true;
    collection.team_id = W(team);
    if (folder.empty()) {
      collection.is_team_default_folder = true;
    } else {
      collection.team_folder_id = W(folder);
    }
    const std::string made = NoteOutcome(
        [&](NoteResultCallback done) {
          CreateNoteInCollection(collection, KindKey(kind), false, false, done);
        },
        true);
    if (made.rfind("ok ", 0) != 0) return made;
    const std::string renamed = Outcome([&](ResultCallback done) {
      ModifyNoteTitle(TeamNote(kind, made.substr(3)), W(title), std::move(done));
    });
    return renamed == "ok" ? made : renamed;
  }

  std::string TeamCreateItem(const std::string& kind, const std::string& note,
                             const std::string& text) {
    const std::u16string team = W(TeamOf("team_" + kind + "_notes", "remote_note_id", note));
    const std::u16string content = MakeItemContentJson(W(text));
    // A far reminder, this note, the text and the clock.
    const auto made = [&](auto item) {
      FarReminder(&item);
      item.team_id = team;
      item.remote_note_id = W(note);
      item.content = content;
      item.create_at = item.update_at = GetCurrentTimeMicros();
      return item;
    };
    return NewTeamItem(kind, [&](ResultCallback done) {
      if (kind == "remind") {
        TeamRemindItemInfoRecord item = made(TeamRemindItemInfoRecord{});
        item.remind_pattern = gAppConstants->remind_pattern_once;
        CreateTeamRemindItem(item, std::move(done));
      } else if (kind == "timeaxis") {
        TeamTimeAxisItemInfoRecord item = made(TeamTimeAxisItemInfoRecord{});
        item.priority = gAppConstants->default_item_quadrant;
        CreateTeamTimeAxisItem(item, std::move(done));
      } else if (kind == "todo") {
        CreateTeamTodoItemFromInfo(TodoItemOf(note, text, false), std::move(done));
      } else {
        done(false, u"no team items of this kind here");
      }
    });
  }
  std::string TeamCreateDailyItem(const std::string& note, const std::string& assignee,
                                  const std::string& text) {
    return NewTeamItem("todo", [&](ResultCallback done) {
      TeamTodoItemInfo item = TodoItemOf(note, text, true);
      item.notify_user_ids = W(assignee);
      CreateTeamTodoItemFromInfo(item, std::move(done));
    });
  }
  // A team to-do item of |note| by this user, every day from today when
  // |daily|, else without a date.
  static TeamTodoItemInfo TodoItemOf(const std::string& note, const std::string& text, bool daily) {
    const auto session = Runtime::GetInstance().GetSession();
    TeamTodoItemInfo item;
    item.priority = gAppConstants->default_item_quadrant;
    item.done = item.closed = u"off";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    item.creater_id = session->account_id;
    item.creater_username = session->account_name;
    item.creater_nickname = session->nickname;
    item.sort = 1;
    item.create_at = item.update_at = GetCurrentTimeMicros();
    item.team_id = W(TeamOf("team_todo_notes", "remote_note_id", note));
    item.remote_note_id = W(note);
    item.content = MakeItemContentJson(W(text));
    if (daily) test::RepeatEveryDayFrom(GetTodayDate(), &item);
    return item;
  }
  // Runs |create|; the remote id of the one item of |kind| it added.
  std::string NewTeamItem(const std::string& kind,
                          const std::function<void(ResultCallback)>& create) {
    const std::string rows = "SELECT remote_item_id FROM team_" + kind + "_items";
    const auto before = Select(rows, "");
    const std::string answer = Outcome(create);
    if (answer != "ok") return answer;
    for (const std::string& id : Select(rows, "")) {
      if (std::find(before.begin(), before.end(), id) == before.end()) return "ok " + id;
    }
    return "error item not found";
  }
  // Completes the occurrence the item stands at, whatever this clock's day is.
  std::string TeamCompleteItem(const std::string& remote_id) {
    const auto at =
        Select("SELECT constant_at FROM team_todo_items WHERE remote_item_id = ?", remote_id);
    DateIdInfo date;
    if (at.empty() || !ParseDateText(W(at[0]), &date)) return "error item not found";
    return Outcome([&](ResultCallback done) {
      DoTodoItem(std::move(done), TeamItem("todo", remote_id), false, date, false);
    });
  }

  // The live and deleted team rows, for the driver.
  std::string TeamDump() {
    std::string notes;
    for (const char* kind : {"normal", "remind", "timeaxis", "todo"}) {
      for (const std::string& row :
           Select(std::string("SELECT json_object('kind', ?, 'remote', remote_note_id, 'team', "
                              "team_id, 'title', title, 'folder', remote_folder_id, 'top_at', "
                              "top_at, 'deleted', delete_at > 0) FROM team_") +
                      kind + "_notes",
                  kind)) {
        notes += (notes.empty() ? "" : ",") + row;
      }
    }
    std::string items;
    for (const char* kind : {"remind", "timeaxis", "todo"}) {
      // A to-do item's completion and the day its repeat stands at.
      const std::string todo =
          std::string(kind) == "todo" ? "done = 'on', 'at', constant_at" : "0, 'at', ''";
      for (const std::string& row :
           Select(std::string("SELECT json_object('kind', ?, 'remote', remote_item_id, 'note', "
                              "remote_note_id, 'body', body, 'deleted', delete_at > 0, 'done', ") +
                      todo + ") FROM team_" + kind + "_items",
                  kind)) {
        items += (items.empty() ? "" : ",") + row;
      }
    }
    return "{\"notes\":[" + notes + "],\"items\":[" + items + "]}";
  }

  // The clock keeps pace with real time here, so the push channel's frames
  // and its one-second dispatch meet as they would in the program.
  std::string Wait(int64_t milliseconds) {
    // How far past a planned sleep the clock may move (the work before it
    // included): what a starved client overslept is not its time.
    constexpr int64_t kOversleptMicros = 20'000;
    // The workers' own delayed tasks run when the clock moves, which it does
    // at least this often.
    constexpr int64_t kLongestSleepMicros = 50'000;
    using Steady = std::chrono::steady_clock;
    const int64_t end = clock_.NowMicros() + milliseconds * 1000;
    auto last = Steady::now();
    while (clock_.NowMicros() < end) {
      pump_->Forget();
      const int64_t next = loop_.DoWork();
      if (next == 0) continue;
      if (DrainWorkers()) continue;
      const int64_t now = clock_.NowMicros();
      const int64_t planned = std::min({next < 0 ? end - now : std::max<int64_t>(next - now, 0),
                                        end - now, kLongestSleepMicros});
      pump_->SleepAtMost(std::chrono::microseconds(planned));
      const auto woke = Steady::now();
      const int64_t passed =
          std::chrono::duration_cast<std::chrono::microseconds>(woke - last).count();
      last = woke;
      clock_.Advance(
          nbase::TimeDelta::FromMicroseconds(std::min(passed, planned + kOversleptMicros)));
    }
    return "ok";
  }

  // Uploads everything waiting, then one full download, then uploads again.
  std::string Sync() {
    SyncManager& sync = SyncManager::GetInstance();
    auto quiet = [&] { return Pending() == 0 && sync.task_count() == 0 && Downloads() == 0; };
    bool done = false;
    SyncManager::SyncTaskOptions options;
    options.done_callbacks = {[&] { done = true; }};
    sync.StartUploadLoop();
    sync.StartFullSync(std::move(options));
    if (!Pump([&] { return done && quiet(); })) {
      return "error not quiet, pending " + std::to_string(Pending());
    }
    return "ok";
  }
  int64_t Pending() {
    const auto rows =
        Select("SELECT count(*) FROM operations_v1 WHERE operation_state = ?", "wait_sync");
    return rows.empty() ? -1 : std::stoll(rows[0]);
  }
  static size_t Downloads() {
    SyncManager& sync = SyncManager::GetInstance();
    return sync.download_count(false) + sync.download_count(true);
  }

  std::string Dump() {
    static const char* const kNotes[][2] = {{"normal", "user_normal_notes"},
                                            {"remind", "user_remind_notes"},
                                            {"timeaxis", "user_timeaxis_notes"},
                                            {"todo", "user_todo_notes"}};
    std::string notes;
    for (const auto& [kind, table] : kNotes) {
      const std::string body = std::string(kind) == "normal" ? "n.body" : std::string("''");
      const auto rows =
          Select(std::string("SELECT json_object('kind', ?, 'local', n.local_note_id, 'remote', "
                             "n.remote_note_id, 'title', n.title, 'body', ") +
                     body +
                     ", 'folder', coalesce((SELECT f.remote_folder_id FROM user_folders f WHERE "
                     "f.local_folder_id = n.local_folder_id), n.remote_folder_id), "
                     "'local_folder', n.local_folder_id, 'create_at', n.create_at, 'deleted', "
                     "n.delete_at > 0) FROM " +
                     table + " n",
                 kind);
      for (const std::string& row : rows) notes += (notes.empty() ? "" : ",") + row;
    }
    std::string folders;
    for (const std::string& row :
         Select("SELECT json_object('local', f.local_folder_id, 'remote', f.remote_folder_id, "
                "'name', f.folder_name, 'parent', coalesce((SELECT p.remote_folder_id FROM "
                "user_folders p WHERE p.local_folder_id = f.parent_local_folder_id), ''), "
                "'create_at', f.create_at, 'deleted', f.delete_at > 0) FROM user_folders f",
                "")) {
      folders += (folders.empty() ? "" : ",") + row;
    }
    std::string items;
    static const char* const kItems[][3] = {
        {"remind", "user_remind_items", "user_remind_notes"},
        {"timeaxis", "user_timeaxis_items", "user_timeaxis_notes"},
        {"todo", "user_todo_items", "user_todo_notes"}};
    for (const auto& [kind, table, notes_table] : kItems) {
      const std::string done = std::string(kind) == "todo" ? "i.done = 'on'" : "0";
      // An item of a deleted note is not live either.
      const auto rows = Select(
          std::string("SELECT json_object('kind', ?, 'local', i.local_item_id, 'remote', "
                      "i.remote_item_id, 'body', i.body, 'note', coalesce(n.remote_note_id, "
                      "i.remote_note_id), 'local_note', i.local_note_id, 'create_at', i.create_at, "
                      "'done', ") +
              done + ", 'deleted', i.delete_at > 0 OR coalesce(n.delete_at, 1) > 0) FROM " + table +
              " i LEFT JOIN " + notes_table + " n ON n.local_note_id = i.local_note_id",
          kind);
      for (const std::string& row : rows) items += (items.empty() ? "" : ",") + row;
    }
    // Rows the upload gave up on, for the driver's report.
    std::string failed;
    for (const std::string& row :
         Select("SELECT json_object('operation', operation, 'why', why_failed, 'details', "
                "substr(operation_details, 1, 200)) FROM operations_v1 WHERE operation_state != ?",
                "wait_sync")) {
      failed += (failed.empty() ? "" : ",") + row;
    }
    std::string waiting;
    for (const std::string& row : Select(
             "SELECT json_quote(operation || ' ' || related_object_opr_infos) FROM operations_v1 "
             "WHERE operation_state = ? ORDER BY id",
             "wait_sync")) {
      waiting += (waiting.empty() ? "" : ",") + row;
    }
    return "{\"pending\":" + std::to_string(Pending()) + ",\"waiting\":[" + waiting +
           "],\"folders\":[" + folders + "],\"notes\":[" + notes + "],\"items\":[" + items +
           "],\"failed\":[" + failed + "]}";
  }

  // Rows of one text column; |value| binds the first "?" when there is one.
  static std::vector<std::string> Select(const std::string& sql, const std::string& value) {
    DataDB& db = Runtime::GetInstance().data_db();
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    std::vector<std::string> rows;
    if (!db.IsOpen()) return rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.db().handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      return rows;
    }
    if (sqlite3_bind_parameter_count(statement) > 0) {
      sqlite3_bind_text(statement, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return rows;
  }

  Options options_;
  BalloonRecorder balloons_;
  DataDBOptions db_options_;
  nbase::ManualClock clock_{std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count()};
  SleepingPump* pump_ = new SleepingPump;
  nbase::MessageLoop loop_{std::unique_ptr<nbase::MessagePump>(pump_)};
  std::vector<std::unique_ptr<nbase::NumberedThread>> workers_;
};

}  // namespace
}  // namespace zettrapad::e2e

int main(int argc, char** argv) {
  zettrapad::e2e::Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--home") options.home = value;
    if (name == "--api") options.api = value;
    if (name == "--ca") options.ca = value;
    if (name == "--push-port") options.push_port = std::atoi(value.c_str());
  }
  if (options.home.empty() || options.api.empty()) {
    std::cerr << "usage: zettrapad_sync_client --home DIR --api URL --ca FILE [--push-port N]\n";
    return 2;
  }
  zettrapad::e2e::Client client(options);
  if (!client.Start()) {
    std::cout << "error start" << std::endl;
    return 1;
  }
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    if (line == "quit") break;
    std::cout << client.Run(line) << std::endl;
  }
  client.Stop();
  return 0;
}
