// An encrypted account database in a scratch folder that a test fills with
// an older version's rows before the program opens it, with the time zone,
// the screen and the clock of the conversion pinned.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/db_test_environment.h"
#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {

// 2023-07-01 00:00:00 in Shanghai.
inline constexpr int64_t kUpgradeNow = 1688140800;

// One row of the old backups table.
inline void InsertBackup(LegacyDbBuilder& b, const std::string& id, const std::string& operation,
                         const std::string& note, const std::string& details, int64_t at) {
  using V = LegacyDbBuilder::Value;
  b.Insert("backups", {{"data_version", V(std::string("101"))},
                       {"operation", V(operation)},
                       {"belong_local_container_id", V(note)},
                       {"object_details", V(details)},
                       {"backup_id", V(id)},
                       {"operater", V(std::string("me"))},
                       {"backup_at", V(at)}});
}

class LegacyUpgradeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetUpDataDbTestSuite(); }

  void SetUp() override {
    UseFixedTestScreen();
    options_.cipher_key = "legacy key";
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    options_.reminder_clock = [] { return kUpgradeNow; };
    path_ = dir_.File("account.db");
  }

  // Writes old rows into the file (made now when missing).
  void Build(const std::function<void(LegacyDbBuilder&)>& fill) {
    sqlite3* db = ndb::test::OpenKeyed(path_, options_.cipher_key, options_.cipher);
    ASSERT_NE(db, nullptr);
    LegacyDbBuilder builder(db);
    if (ndb::test::Rows(db, "SELECT name FROM sqlite_master WHERE name='misc_trigger'").empty()) {
      // The window widening of older files is not what these tests look at.
      builder.Insert("misc_trigger", {{"type", std::string("has_upgraded_note_form_width")},
                                      {"onoff", std::string("on")}});
    }
    fill(builder);
    sqlite3_close(db);
  }

  // Opens the file as the program does; null when the open fails.
  std::unique_ptr<DataDB> Open() {
    auto db = std::make_unique<DataDB>(options_);
    int32_t code = -1;
    std::u16string message;
    if (!db->Open(nbase::Utf8ToWide(path_), &code, &message)) return nullptr;
    return db;
  }

  std::vector<std::string> Rows(DataDB& db, const std::string& sql) {
    return ndb::test::Rows(db.db().handle(), sql);
  }

  ScopedTimeZone zone_{kZoneShanghai};
  ndb::test::ScratchDir dir_;
  DataDBOptions options_;
  std::string path_;
};

}  // namespace zettrapad::test
