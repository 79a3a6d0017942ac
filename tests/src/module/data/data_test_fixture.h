// The fixture of the data-layer tests: the process's Runtime signed in to an
// account whose database is open in a scratch data home (opened once per
// program, emptied before each test), the UI thread's loop on the test's own
// thread, hooks that record what the windows were told, and fake managers
// that record what they were handed and answer on thread 0.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/table_layouts.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/data/fake_managers.h"
#include "tests/src/module/db/tables/table_test_rows.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad::test {

inline const std::u16string kAccount = u"0123456789abcdefABCDEF0123456789";

inline std::string Text(const std::u16string& text) { return nbase::WideToUtf8(text); }

inline std::string IdText(const NoteIdInfoType& id) {
  return id.is_team
             ? Text(u"team:" + id.team_id + u"/" + id.remote_note_id)
             : Text(id.note_type.empty() && id.local_note_id.empty() ? u"empty"
                                                                     : u"user:" + id.local_note_id);
}

// Every note, folder, team and log table the data layer reads.
inline const char* const kTables[] = {
    "user_normal_notes",
    "user_todo_notes",
    "user_remind_notes",
    "user_timeaxis_notes",
    "team_normal_notes",
    "team_todo_notes",
    "team_remind_notes",
    "team_timeaxis_notes",
    "user_folders",
    "team_folders",
    "teams",
    "operations_v1",
    "team_remind_items",
    "team_timeaxis_items",
    "user_remind_items",
    "user_timeaxis_items",
    "crews",
    "notices_v1",
};

class RecordingHooks : public DataWindowHooks {
 public:
  explicit RecordingHooks(std::vector<std::string>* events) : events_(events) {}
  void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& notes) override {
    for (const NoteIdInfoExType& note : notes) {
      events_->push_back((note.is_virtual ? "notify list " : "notify ") + IdText(note.note));
    }
  }
  void DispatchItemsChanged(const std::vector<ItemIdInfoExType>& items) override {
    for (const ItemIdInfoExType& item : items) {
      events_->push_back("notify item " + Text(item.note_type) + " " + ItemText(item));
    }
  }
  // As the note's notice, naming the item whose text alone changed.
  void DispatchItemContentChanged(const NoteIdInfoExType& note,
                                  const ItemIdInfoExType& item) override {
    DispatchNotesChanged({note});
    events_->back() += " text of " + ItemText(item);
  }
  void OpenNoteById(const NoteIdInfoType& note, bool reveal) override {
    events_->push_back("open " + IdText(note) + (reveal ? " reveal" : ""));
  }
  void RequestNoteWindowShake(const NoteIdInfoType& note) override {
    events_->push_back("shake " + IdText(note));
  }
  void RebuildAllNoteWindows() override { events_->push_back("rebuild all"); }

 private:
  static std::string ItemText(const ItemIdInfoExType& item) {
    return Text(item.item.is_team ? u"team:" + item.item.team_id + u"/" + item.item.remote_item_id
                                  : u"user:" + item.item.local_item_id);
  }
  std::vector<std::string>* events_;
};

class DataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseTestAppConstants();
    static const ndb::test::ScratchDir* dir = &ndb::test::NewProgramScratchDir();
    static const bool opened = [] {
      DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
      SetAppInfo(MakeAppInfo(dir->path() + "/program/", dir->path() + "/"));
      std::filesystem::create_directories(GetAppInfo().data_folder);
      // Few key-derivation rounds: the full count costs seconds in every test process.
      static DataDBOptions options = [] {
        DataDBOptions fast = DefaultDataDBOptions();
        fast.cipher = ndb::test::FastParams(fast.cipher);
        return fast;
      }();
      SetAccountDatabaseOptionsForTesting(&options);
      if (!Runtime::GetInstance().SwitchAccount(kAccount, u"someone")) return false;
      int32_t code = 0;
      std::u16string message;
      if (!Db().Open(nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->database_path), &code,
                     &message)) {
        ADD_FAILURE() << Text(message);
        return false;
      }
      ndb::test::Exec(Db().db().handle(), "PRAGMA synchronous=OFF");
      return true;
    }();
    ASSERT_TRUE(opened);
  }

  static void ClearTables() {
    for (const char* table : kTables) Exec(std::string("DELETE FROM ") + table);
    // Typing journals are kept by note or item id, which the next test reuses.
    Exec("DELETE FROM misc_string WHERE type LIKE '%edit_journal:%'");
  }

  void SetUp() override {
    ClearTables();
    Exec("UPDATE type_combined_v1 SET next_theme_idx=0");
    SetGuest(false);
    LockAllPrivateNotes();
    loop_.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    SetDataWindowHooks(&hooks_);
    managers_.Register();
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
  }

  void TearDown() override {
    nbase::Log::SetObserverForTesting(nullptr);
    managers_.Unregister();
    SetDataWindowHooks(nullptr);
    loop_.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
    Exec("DROP TRIGGER IF EXISTS temp.injected_failure");
    for (const std::string& table : shadows_) Exec("DROP TABLE IF EXISTS temp." + table);
  }

  // Makes every statement on |table| fail for this connection until the test
  // ends: a temporary table of that name, without its columns, hides it.
  void BreakTable(const std::string& table) {
    Exec("CREATE TEMP TABLE " + table + " (broken)");
    shadows_.push_back(table);
  }

  static DataDB& Db() { return Runtime::GetInstance().data_db(); }
  static void SetGuest(bool guest) {
    Runtime::GetInstance().UpdateSession([guest](RuntimeSession* s) { s->guest = guest; });
  }
  static void Exec(const std::string& sql) {
    ASSERT_EQ(ndb::test::Exec(Db().db().handle(), sql), 0) << sql;
  }
  static std::vector<std::string> Raw(const std::string& sql) {
    return ndb::test::Rows(Db().db().handle(), sql);
  }
  // Makes every |event| on |table| fail for this connection until the test ends.
  static void FailOn(const std::string& event, const std::string& table) {
    Exec("CREATE TEMP TRIGGER injected_failure BEFORE " + event + " ON " + table +
         " BEGIN SELECT RAISE(ABORT, 'injected'); END");
  }

  // Runs what is queued on the UI thread, and what that queues, to the end.
  void RunUi() { loop_.RunUntilIdle(); }

  // A callback that records its outcome as an event.
  ResultCallback Recorder(const std::string& name = "callback") {
    return [this, name](bool ok, const std::u16string& message) {
      events_.push_back(name + " " + (ok ? "true " : "false ") + Text(message));
    };
  }
  NoteResultCallback NoteRecorder(const std::string& name = "callback") {
    return [this, name](bool ok, const std::u16string& message, const NoteIdInfoType& note) {
      events_.push_back(name + " " + (ok ? "true " : "false ") + Text(message) + " " +
                        IdText(note));
    };
  }

  // Rows. Every field gets a value of its own; the ones a test reads are set here.
  template <class R>
  static R UserRow(const TableLayout<R>& layout, const std::u16string& id) {
    R row;
    FillDistinct(layout, row, id);
    row.local_note_id = id;
    row.remote_note_id = u"r-" + id;
    row.local_folder_id = u"";
    row.delete_at = 0;
    row.visibility = u"on";
    row.single_show = u"off";
    row.privacy = u"off";
    row.top_at = 0;
    return row;
  }
  // A live personal item of |note| (an item row of any kind).
  template <class R>
  static R UserItemRow(const TableLayout<R>& layout, const std::u16string& id,
                       const std::u16string& note) {
    R item;
    FillDistinct(layout, item, id);
    item.local_item_id = id;
    item.local_note_id = note;
    item.user_id = kAccount;
    item.delete_at = 0;
    if constexpr (requires { item.sort; }) item.top_at = item.sort = 0;
    return item;
  }
  template <class R>
  static R TeamRow(const TableLayout<R>& layout, const std::u16string& team,
                   const std::u16string& id) {
    R row;
    FillDistinct(layout, row, id);
    row.team_id = team;
    row.remote_note_id = id;
    row.remote_folder_id = u"";
    row.delete_at = 0;
    row.visibility = u"on";
    row.single_show = u"off";
    row.top_at = 0;
    return row;
  }
  static void StoreTeam(const std::u16string& team_id) {
    TeamRecord team;
    team.team_id = team_id;
    team.team_name = u"团队" + team_id;
    team.default_folder_name = u"默认" + team_id;
    ASSERT_TRUE(Db().InsertTeam({team}));
  }
  static void StoreUserFolder(const std::u16string& id, const std::u16string& parent = u"",
                              int64_t fold_at = 1) {
    UserFolderRecord folder;
    folder.local_folder_id = id;
    folder.parent_local_folder_id = parent;
    folder.folder_name = u"文件夹" + id;
    folder.folder_icon = u"icon-" + id;
    folder.create_at = 7;
    folder.fold_at = fold_at;
    folder.expand_onoff = u"on";
    ASSERT_TRUE(Db().InsertUserFolder(folder));
  }
  static void StoreTeamFolder(const std::u16string& team, const std::u16string& id,
                              const std::u16string& parent = u"", int64_t fold_at = 1) {
    TeamFolderRecord folder;
    folder.team_id = team;
    folder.remote_folder_id = id;
    folder.parent_remote_folder_id = parent;
    folder.folder_name = u"团队文件夹" + id;
    folder.folder_icon = u"icon-" + id;
    folder.create_at = 8;
    folder.fold_at = fold_at;
    folder.expand_onoff = u"off";
    ASSERT_TRUE(Db().InsertTeamFolder(folder));
  }

  static NoteIdInfoType UserId(const std::u16string& kind, const std::u16string& id) {
    NoteIdInfoType note;
    MakeUserNoteIdInfo(kind, id, &note);
    return note;
  }
  static NoteIdInfoType TeamId(const std::u16string& kind, const std::u16string& team,
                               const std::u16string& id) {
    NoteIdInfoType note;
    MakeTeamNoteIdInfo(kind, team, id, &note);
    return note;
  }

  std::vector<std::string> shadows_;
  nbase::MessageLoop loop_;
  std::vector<std::string> events_;
  RecordingHooks hooks_{&events_};
  FakeManagers managers_{&events_};
  std::vector<std::string> log_;
};

}  // namespace zettrapad::test
