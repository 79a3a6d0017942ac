// A sync manager on the test's own UI loop with a manual clock, over a fresh
// account database, with fake upload classes and fake download kinds whose
// requests the test answers by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "src/core/status.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/sync/sync_manager.h"
#include "src/module/sync/sync_refusals.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"
#include "tests/src/runtime/loop_fixture.h"

namespace zettrapad::test {

// Everything the fakes saw, in order.
struct SyncRecorder : SyncWindowHooks {
  std::vector<std::u16string> balloons;
  std::vector<std::string> windows;      // the hooks called, by name
  std::vector<int64_t> uploads;          // row ids executed
  std::vector<std::u16string> requests;  // download keys requested
  void ShowTrayBalloon(const std::u16string& text) override { balloons.push_back(text); }
  void NotifyUserDataChanged() override { windows.push_back("user"); }
  void RefreshAllWindows() override { windows.push_back("all"); }
  void RefreshContacts() override { windows.push_back("contacts"); }
  void RefreshMainFilters() override { windows.push_back("filters"); }
  void RefreshNoteManager() override { windows.push_back("manager"); }
  // The notes and items a download changed, told through the data layer's hooks.
  struct Changes : DataWindowHooks {
    explicit Changes(std::vector<std::string>* seen) : windows(seen) {}
    void DispatchNotesChanged(const std::vector<NoteIdInfoExType>&) override {
      windows->push_back("notes");
    }
    void DispatchItemsChanged(const std::vector<ItemIdInfoExType>&) override {
      windows->push_back("items");
    }
    std::vector<std::string>* windows;
  } changes{&windows};
};

inline SyncRecorder* g_recorder = nullptr;

// Refuses rows whose payload is "refuse", with the reason "bad row".
class FakeUpload : public UploadSync {
 public:
  UploadSync* Clone() const override { return new FakeUpload; }
  bool Prepare(const OperationRecord& row, Status* reason) override {
    if (row.operation_details != u"refuse") return true;
    *reason = Status::Failed(u"bad row");
    return false;
  }
  int64_t Execute(const OperationRecord& row) override {
    g_recorder->uploads.push_back(row.id);
    return row.id;
  }
};

class FakeDownload : public DownloadSync {
 public:
  explicit FakeDownload(std::u16string k) { key = std::move(k); }
  int64_t RequestPage() override {
    g_recorder->requests.push_back(key);
    return 1;
  }
};

class SyncTest : public BookkeepingTest {
 protected:
  void SetUp() override {
    BookkeepingTest::SetUp();
    g_recorder = &recorder;
    SetSyncWindowHooks(&recorder);
    SetDataWindowHooks(&recorder.changes);
    manager = std::make_unique<SyncManager>();
    SyncSession session;
    session.logged_out = [this] { return logged_out; };
    session.user_id = [] { return std::u16string(u"me"); };
    session.session_id = [] { return std::u16string(u"session"); };
    session.data_db = [this] { return &db; };
    session.image_folder = [this] { return nbase::Utf8ToWide(dir.File("images") + "/"); };
    manager->SetSession(std::move(session));
    manager->RegisterUploadSync(u"fake_op", std::make_unique<FakeUpload>());
  }
  void TearDown() override {
    manager.reset();
    loop.RunUntilIdle();
    SetSyncWindowHooks(nullptr);
    SetDataWindowHooks(nullptr);
    g_recorder = nullptr;
    BookkeepingTest::TearDown();
  }

  // Runs what is due after |seconds| more seconds.
  void Advance(int64_t seconds = 1) {
    clock.Advance(nbase::TimeDelta::FromSeconds(seconds));
    loop.RunUntilIdle();
  }
  void AdvanceMicros(int64_t micros) {
    clock.Advance(nbase::TimeDelta::FromMicroseconds(micros));
    loop.RunUntilIdle();
  }

  int64_t AddRow(const std::u16string& details = u"{}", const std::u16string& key = u"fake_op",
                 const std::u16string& operater = u"me") {
    OperationRecord op;
    op.related_object_opr_infos = u"[]";
    op.operation = key;
    op.operation_details = details;
    op.operation_state = u"wait_sync";
    // Each row its own id, as the change writer gives them: the service
    // answers a repeated id with its first answer.
    op.operation_id = u"op" + nbase::Utf8ToWide(std::to_string(++last_operation_));
    op.operater = operater;
    op.operation_at = 1700000000;
    EXPECT_TRUE(db.AddOperation(op));
    return sqlite3_last_insert_rowid(db.db().handle());
  }
  // What a row refused before sending with |why| leaves: nothing when nothing
  // was left to send (it is done), else the failed row with its reason.
  static std::string RefusedState(const char* why) {
    return NothingLeftToSend(refusal::Stored(nbase::Utf8ToWide(why)))
               ? ""
               : std::string("failed|PrepareFailed:") + why;
  }
  // "state|why_failed" of a row.
  std::string RowState(int64_t id) {
    auto rows = Raw("SELECT operation_state || '|' || why_failed FROM operations_v1 WHERE id=" +
                    std::to_string(id));
    return rows.empty() ? "" : rows[0];
  }
  void Answer(int64_t row_id, const std::u16string& code, const std::u16string& msg = u"",
              std::function<bool()> apply = nullptr) {
    manager->HandleUploadResponse(row_id, code, msg, apply);
    loop.RunUntilIdle();
  }

  nbase::ManualClock clock;
  ScopedTestLoop loop{kUiThreadNumber, &clock};
  SyncRecorder recorder;
  bool logged_out = false;
  int last_operation_ = 0;
  std::unique_ptr<SyncManager> manager;
};

}  // namespace zettrapad::test
