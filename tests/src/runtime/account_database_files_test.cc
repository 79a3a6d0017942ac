/*
 * Runs the functions that name, open, copy and set aside account databases, and those that read
 * settings and sync counters from the session's database. Many tests put a database, or bytes that
 * are none, at DatabasePath(id), call one function, then look into the backup folder or query the
 * file. The state they share is runtime(): its current account decides whether a guest guard
 * borrows the session's database or opens the guest file itself. Tests about posted work put a
 * ScopedTestLoop on the UI thread number and decide with RunUntilIdle() when that work runs.
 */
#include <cerrno>
#include <cstring>
#include <string>

#include "tests/src/runtime/account_database_files_fixture.h"

namespace zettrapad {
namespace account_files_test {
namespace {

// The time zone is pinned because the stamp is local time: the same second would read
// 20231114221320 under UTC. An id that is refused gives an empty path.
TEST_F(AccountDatabaseFilesTest, FileNamesFollowTheAccountAndTheLocalTime) {
  ScopedTimeZone zone(kZoneFixedPlus8);
  const std::string data = GetAppInfo().data_folder;
  const std::string backup = GetAppInfo().backup_folder;
  const int64_t seconds = 1700000000;  // 2023-11-15 06:13:20 at UTC+8
  EXPECT_EQ(MakeAccountDatabasePath(kAccountId), data + nbase::WideToUtf8(kAccountId) + ".db");
  EXPECT_EQ(MakeAccountDatabasePath(kGuestId), data + std::string(32, '0') + ".db");
  // The stamp is year to second in 14 digits, the form that the [0-9]{14} patterns of the later
  // tests look for.
  EXPECT_EQ(MakeBackupCopyPath(kAccountId, seconds),
            backup + nbase::WideToUtf8(kAccountId) + ".20231115061320.bk");
  EXPECT_EQ(MakeSetAsideCopyPath(kGuestId, seconds),
            backup + "old_" + std::string(32, '0') + ".20231115061320.bk");
  // The second id is one character short of 32. The last one has all 32, so a check of the length
  // alone would let its '/' and '.' into a path.
  const std::u16string bad_ids[] = {std::u16string(), std::u16string(31, u'0'),
                                    u"../../../../../../../../etc/passwd0",
                                    u"0123456789abcdef0123456789abcd/."};
  for (const std::u16string& bad : bad_ids) {
    SCOPED_TRACE(nbase::WideToUtf8(bad));
    EXPECT_EQ(MakeAccountDatabasePath(bad), "");
    EXPECT_EQ(MakeBackupCopyPath(bad, seconds), "");
    EXPECT_EQ(MakeSetAsideCopyPath(bad, seconds), "");
    // The two file operations have to fail as well, not just the path functions, so that no copy
    // is made under a name built from such an id.
    EXPECT_FALSE(BackupAccountDatabase(bad));
    EXPECT_FALSE(SetAsideOldAccountDatabase(bad));
  }
}

// While the guest is the session's account the guard only borrows: it hands out the session's own
// DataDB and fails if that is closed, rather than opening the file a second time.
TEST_F(AccountDatabaseFilesTest, GuardSharesTheGuestSessionsDatabase) {
  AnonymousDataDBGuard guard;
  EXPECT_FALSE(guard.Acquire());  // the session's database is closed
  EXPECT_EQ(guard.db(), nullptr);

  OpenGuestSession();
  ASSERT_TRUE(guard.Acquire());
  EXPECT_EQ(guard.db(), &runtime().data_db());
  EXPECT_FALSE(guard.owns_database());
  // Release() forgets the borrowed pointer and no more. Closing here would take the database away
  // from the session that still uses it.
  guard.Release();
  EXPECT_EQ(guard.db(), nullptr);
  EXPECT_TRUE(runtime().data_db().db().IsOpen());
}

// With another account signed in, the session's database is not the guest's, so the guard opens
// the guest file on its own and owns that connection.
TEST_F(AccountDatabaseFilesTest, GuardOpensTheGuestFileForAnotherAccount) {
  runtime().SwitchAccount(kAccountId, u"someone");
  {
    // The inner block ends this guard before the file is removed below. No loop exists here, so
    // its release also closes the file.
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    EXPECT_TRUE(guard.owns_database());
    ASSERT_NE(guard.db(), &runtime().data_db());
    EXPECT_EQ(guard.db()->db().path(), DatabasePath(kGuestId));
    EXPECT_TRUE(guard.db()->db().IsOpen());
  }
  EXPECT_TRUE(fs::exists(DatabasePath(kGuestId)));

  fs::remove(DatabasePath(kGuestId));
  // A directory at the path makes the open fail whatever rights the test runs with, which a file
  // without permissions would not do for root.
  fs::create_directory(DatabasePath(kGuestId));  // cannot be opened as a database
  AnonymousDataDBGuard guard;
  EXPECT_FALSE(guard.Acquire());
  // After a failed Acquire() the guard must not expose a half-opened database, so db() stays null.
  EXPECT_EQ(guard.db(), nullptr);
  EXPECT_TRUE(LogHas("打开匿名数据库失败"));
}

// The guards read and write no notes: their open leaves the search indexes,
// a damaged one too, to the session's open, which still finds and rebuilds it.
TEST_F(AccountDatabaseFilesTest, GuardsLeaveTheSearchIndexesToTheSessionsOpen) {
  // Inserting into the column named after the table is how FTS5 takes commands. This one adds no
  // row: it compares the index with its content and fails with SQLITE_CORRUPT if they disagree.
  const std::string check =
      "INSERT INTO search_user_todo_items_fts(search_user_todo_items_fts) "
      "VALUES('integrity-check')";
  MakeCurrentDatabase(kGuestId);
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(db.Open(DatabasePath(kGuestId), options_.cipher_key,
                        ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
    // FTS5 looks up tokenizers per connection, so the library is loaded before the first statement
    // that touches the search table.
    ASSERT_EQ(DataDB::LoadTokenizerLibrary(db, options_.tokenizer_library_path), SQLITE_OK);
    // Three hundred different words, word1 to word300, give the index enough content of its own
    // for the deletion below to damage.
    ASSERT_EQ(ndb::test::Exec(db.handle(),
                              "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                              "WHERE i < 300) INSERT INTO search_user_todo_items_fts(rowid, "
                              "text, local_item_id, body) SELECT i, 'word' || i, 'i', 'b' "
                              "FROM c"),
              SQLITE_OK);
    // Rows up to id 10 stay, so the index is damaged rather than missing. The result is not looked
    // at here, because the check that follows proves that the damage took.
    ndb::test::Exec(db.handle(), "DELETE FROM search_user_todo_items_fts_data WHERE id > 10");
    ASSERT_EQ(ndb::test::Exec(db.handle(), check), SQLITE_CORRUPT);
  }
  runtime().SwitchAccount(kAccountId, u"someone");
  {
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    ASSERT_TRUE(guard.owns_database());
    std::u16string user_id;
    // An ordinary read works in spite of the damaged index, and the check after it still reports
    // corruption: the guard's open neither refused the file nor repaired it.
    EXPECT_TRUE(guard.db()->GetLastLoginedUserId(&user_id));
    EXPECT_EQ(ndb::test::Exec(guard.db()->db().handle(), check), SQLITE_CORRUPT);
  }
  runtime().SwitchAccount(kGuestId, u"");
  OpenGuestSession();
  // Only now, after the session's open and a run of the upkeep, must the same check pass.
  ASSERT_TRUE(runtime().data_db().RunSearchUpkeep());
  EXPECT_EQ(ndb::test::Exec(runtime().data_db().db().handle(), check), SQLITE_OK);
}

// One open serves the guards of a task: the file stays open (its -wal is
// there) until the task ends, without a loop only while a guard holds it.
TEST_F(AccountDatabaseFilesTest, OnALoopTheGuestFileStaysOpenUntilTheTaskEnds) {
  runtime().SwitchAccount(kAccountId, u"someone");
  // In write-ahead mode SQLite normally deletes the -wal file when the last connection closes, so
  // its presence tells whether the guest file is still open.
  const std::string wal = DatabasePath(kGuestId) + "-wal";
  // Writes under one guard and reads under a second, so the value has to survive the release
  // between them, whether that release closed the file or kept it open.
  const auto write_then_read = [&](const std::u16string& id) {
    {
      AnonymousDataDBGuard guard;
      ASSERT_TRUE(guard.Acquire());
      ASSERT_TRUE(guard.db()->SetLastLoginedUserId(id));
    }
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    std::u16string read;
    EXPECT_TRUE(guard.db()->GetLastLoginedUserId(&read));
    EXPECT_EQ(read, id);
  };
  write_then_read(u"before any loop");
  EXPECT_FALSE(fs::exists(wal)) << "closed at release without a loop";

  nbase::ManualClock clock;
  // From here on a loop exists for this thread. The test body plays the running task, and
  // RunUntilIdle() below stands for its end, when the posted close runs.
  ScopedTestLoop loop(kUiThreadNumber, &clock);
  write_then_read(u"first task");
  EXPECT_TRUE(fs::exists(wal));
  loop.RunUntilIdle();
  EXPECT_FALSE(fs::exists(wal));

  // A file replaced since is opened anew: the kept one is of the old file.
  write_then_read(u"old file");
  // A removed file stays usable through a connection that is already open, so a guard reusing the
  // kept one would go on reading "old file". The -wal and -shm files go too, or the new database
  // would be paired with the old one's log.
  fs::remove(DatabasePath(kGuestId));
  fs::remove(wal);
  fs::remove(DatabasePath(kGuestId) + "-shm");
  MakeCurrentDatabase(kGuestId);
  {
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    std::u16string read;
    EXPECT_TRUE(guard.db()->GetLastLoginedUserId(&read));
    EXPECT_NE(read, u"old file");
  }
  // Closes the kept connection at once, without waiting for the task to end, as the missing -wal
  // shows. The close posted earlier is still queued and has to cope with that.
  AnonymousDataDBGuard::CloseKeptDatabase();
  EXPECT_FALSE(fs::exists(wal));
  loop.RunUntilIdle();  // the posted close finds nothing left
}

// Before any account is open the start-up opens the guest file once, as the
// session's database: the guards read it there, and the guest's open takes it.
TEST_F(AccountDatabaseFilesTest, AGuestFileOpenedAheadServesTheGuardsUntilAnAccountOpens) {
  // An empty account id is the state before any account is open, the only one in which this test
  // sees a database opened ahead.
  runtime().UpdateSession([](RuntimeSession* s) { s->account_id.clear(); });
  EXPECT_FALSE(OpenGuestDatabaseAhead(runtime())) << "no guest file yet";
  EXPECT_FALSE(runtime().data_db().IsOpen());
  OpenGuestSession();  // made with the session database's options
  // The file stays on disk but nothing holds it open, which gives the next call something to open.
  runtime().data_db().db().Close();
  ASSERT_TRUE(OpenGuestDatabaseAhead(runtime()));
  EXPECT_EQ(runtime().data_db().db().path(), DatabasePath(kGuestId));
  // Two rounds, because the first guard's release could close the shared database: the second one
  // would then not find it.
  for (int i = 0; i < 2; ++i) {
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    EXPECT_EQ(guard.db(), &runtime().data_db());
    EXPECT_FALSE(guard.owns_database());
  }
  EXPECT_TRUE(runtime().data_db().IsOpen()) << "the guards leave it open";
  EXPECT_TRUE(OpenGuestDatabaseAhead(runtime())) << "already open: nothing more";
  // Taking hands the open database over to the guest's session and ends the sharing. A second take
  // is refused, and later guards no longer get this DataDB.
  EXPECT_TRUE(TakeGuestDatabaseOpenedAhead(runtime()));
  EXPECT_FALSE(TakeGuestDatabaseOpenedAhead(runtime())) << "taken once";
  {
    AnonymousDataDBGuard guard;
    guard.Acquire();
    EXPECT_NE(guard.db(), &runtime().data_db()) << "taken: the guards open their own again";
  }
  AnonymousDataDBGuard::CloseKeptDatabase();
  runtime().data_db().db().Close();

  // Closed under it (a sign-out, a failed account) it is no longer shared.
  ASSERT_TRUE(OpenGuestDatabaseAhead(runtime()));
  // The database is closed directly, without telling the code that opened it ahead. The take must
  // therefore look at whether it is still open and not rely on having opened it once.
  runtime().data_db().db().Close();
  EXPECT_FALSE(TakeGuestDatabaseOpenedAhead(runtime()));

  // With an account open, nothing is opened ahead.
  runtime().SwitchAccount(kAccountId, u"someone");
  // The guest file exists and the session's database is closed, so the signed-in account is what
  // makes this call refuse.
  EXPECT_FALSE(OpenGuestDatabaseAhead(runtime()));
  EXPECT_FALSE(runtime().data_db().IsOpen());
  EXPECT_FALSE(TakeGuestDatabaseOpenedAhead(runtime()));
}

TEST_F(AccountDatabaseFilesTest, BackupCopiesTheDatabaseUnderATimeStampedName) {
  EXPECT_FALSE(BackupAccountDatabase(kAccountId));  // no file yet
  MakeCurrentDatabase(kAccountId);
  ASSERT_TRUE(BackupAccountDatabase(kAccountId));
  std::vector<std::string> copies =
      BackupFiles(nbase::WideToUtf8(kAccountId) + "\\.[0-9]{14}\\.bk");
  ASSERT_EQ(copies.size(), 1u);
  const std::string copy = GetAppInfo().backup_folder + copies[0];
  // Lists the names of all schema objects in one sorted row, so the copy is compared as a database
  // and the order of creation does not matter.
  const std::string tables =
      "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master ORDER BY 1)";
  EXPECT_EQ(FileRows(copy, tables), FileRows(DatabasePath(kAccountId), tables));
}

// The guest's session keeps its database open while a login backs it up: the
// commits still in its write-ahead log are in the copy.
TEST_F(AccountDatabaseFilesTest, BackupOfAnOpenDatabaseHoldsItsLatestCommit) {
  OpenGuestSession();
  LoginHistoryRecord login;
  login.user_id = kAccountId;
  ASSERT_TRUE(runtime().data_db().SaveLoginHistory(login));
  // Makes sure the test has something to show: with a log present, the new row may not be in the
  // main file yet, and copying the .db file alone could lose it.
  ASSERT_TRUE(fs::exists(DatabasePath(kGuestId) + "-wal"));
  ASSERT_TRUE(BackupAccountDatabase(kGuestId));
  std::vector<std::string> copies = BackupFiles(std::string(32, '0') + "\\.[0-9]{14}\\.bk");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(FileRows(GetAppInfo().backup_folder + copies[0], "SELECT user_id FROM login_histories"),
            std::vector<std::string>{nbase::WideToUtf8(kAccountId)});
}

// A file the key does not open is still kept, byte for byte.
TEST_F(AccountDatabaseFilesTest, BackupOfAnUnreadableFileCopiesItAsItLies) {
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before the backup reads it.
  std::ofstream(DatabasePath(kAccountId)) << "not a database, not at all, not even close";
  ASSERT_TRUE(BackupAccountDatabase(kAccountId));
  std::vector<std::string> copies =
      BackupFiles(nbase::WideToUtf8(kAccountId) + "\\.[0-9]{14}\\.bk");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(GetAppInfo().backup_folder + copies[0]), ReadBytes(DatabasePath(kAccountId)));
}

// The problem text is matched by the system's wording for ENOSPC, wherever it stands: the second
// case has more words after it. Other errors, such as EACCES, and an empty text do not count.
TEST(AccountFileProblemTest, AFullDiskIsToldByTheSystemsReason) {
  // The texts are built with strerror() because their wording depends on the C library and the
  // locale, which a literal would not follow.
  const struct {
    std::string problem;
    bool no_room;
  } cases[] = {
      {"/data/a.db: " + std::string(std::strerror(ENOSPC)), true},
      {"/data/backup/a.bk: " + std::string(std::strerror(ENOSPC)) + " (9 bytes wanted, 4 free)",
       true},
      {"/data/a.db: " + std::string(std::strerror(EACCES)), false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNoRoomProblem(c.problem), c.no_room) << c.problem;
}

// True covers three outcomes: there is no file, the file has the current format, or an old file
// was copied. False is what a file that cannot be checked gives, so true alone does not mean that
// a copy exists.
TEST_F(AccountDatabaseFilesTest, OnlyDatabasesOfTheOldFormatAreSetAside) {
  const std::string old_pattern = "old_" + nbase::WideToUtf8(kAccountId) + "\\.[0-9]{14}\\.bk";
  // No file: nothing to keep.
  EXPECT_TRUE(SetAsideOldAccountDatabase(kAccountId));
  EXPECT_TRUE(BackupFiles(".*").empty());

  // The current format has "backups_v1".
  MakeCurrentDatabase(kAccountId);
  EXPECT_TRUE(SetAsideOldAccountDatabase(kAccountId));
  EXPECT_TRUE(BackupFiles(".*").empty());

  // An old-format file is copied and left in place.
  fs::remove(DatabasePath(kAccountId));
  {
    // A database under the usual key with a single table and no "backups_v1" is enough to count as
    // old. The block closes it before the function opens the same file.
    ndb::SQLiteDB db;
    ASSERT_TRUE(db.Open(DatabasePath(kAccountId), options_.cipher_key,
                        ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
    ASSERT_EQ(db.Exec("CREATE TABLE folder (id TEXT); INSERT INTO folder VALUES ('kept')"),
              SQLITE_OK);
  }
  EXPECT_TRUE(SetAsideOldAccountDatabase(kAccountId));
  std::vector<std::string> copies = BackupFiles(old_pattern);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(fs::exists(DatabasePath(kAccountId)));
  EXPECT_EQ(FileRows(GetAppInfo().backup_folder + copies[0], "SELECT id FROM folder"),
            std::vector<std::string>{"kept"});

  // A file that is no database cannot be checked.
  std::ofstream(DatabasePath(kGuestId)) << "not a database, not at all, not even close";
  // BackupAccountDatabase() accepts the same kind of file and copies it as it lies. Here the
  // format has to be known first, so an unreadable file is a failure.
  EXPECT_FALSE(SetAsideOldAccountDatabase(kGuestId));
}

// The percentage is forced into 10 to 100 before it is stored: 5 and -3 become 10, 150 becomes
// 100, and 55 stays. It is clamped when the switch is off as well.
TEST_F(AccountDatabaseFilesTest, TransparencyIsClampedStoredCachedAndRepaintedOnTheUiThread) {
  nbase::ManualClock clock;
  ScopedTestLoop loop(kUiThreadNumber, &clock);
  OpenGuestSession();
  struct Case {
    bool on;
    int32_t percent;
    // The expected row as Rows() returns it, with the columns joined by '|': switch first, then
    // the clamped percentage.
    std::string stored;
  };
  const Case cases[] = {
      {true, 5, "on|10"},    {false, 150, "off|100"}, {true, 10, "on|10"},
      {true, 100, "on|100"}, {false, 55, "off|55"},   {true, -3, "on|10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Forgets the repaint of the previous case, so that each case has to post its own.
    hooks_.calls.clear();
    ASSERT_TRUE(SetTransparencySetting(c.on, c.percent));
    EXPECT_EQ(Rows(runtime().data_db().db().handle(),
                   "SELECT transparent, transparence FROM transparence_info WHERE id='1'"),
              std::vector<std::string>{c.stored});
    EXPECT_TRUE(hooks_.calls.empty());  // posted, not run on the caller's thread
    loop.RunUntilIdle();
    EXPECT_EQ(hooks_.calls, std::vector<std::string>{"RefreshMainWindowNotes"});
    // Both outputs start with values that no case expects, so a read that returns true without
    // filling them in is noticed.
    bool on = !c.on;
    int32_t percent = 0;
    ASSERT_TRUE(ReadTransparencySetting(&on, &percent));
    EXPECT_EQ(on, c.on);
    // Takes the number after the bar, for example 10 from "on|10", because the cache must hold the
    // clamped value and not the one passed in.
    EXPECT_EQ(percent, std::stoi(c.stored.substr(c.stored.find('|') + 1)));
  }
}

TEST_F(AccountDatabaseFilesTest, TransparencyIsReadOnceAndFallsBackToTheDefaults) {
  std::u16string text;
  int32_t percent = 0;
  // Without a database the getter falls back to "off" and 10. That fallback must not be cached, or
  // the stored values read further down would never be seen.
  GetTransparencySetting(&text, &percent);  // no database to read
  EXPECT_EQ(text, u"off");
  EXPECT_EQ(percent, 10);
  bool on = true;
  EXPECT_FALSE(ReadTransparencySetting(&on, &percent));
  EXPECT_FALSE(SetTransparencySetting(true, 50));

  OpenGuestSession();
  // Written with plain SQL, past the cache, and before the first successful read, so the read that
  // follows has to come from the table.
  ASSERT_EQ(ndb::test::Exec(runtime().data_db().db().handle(),
                            "UPDATE transparence_info SET transparent='on', transparence=40"),
            SQLITE_OK);
  GetTransparencySetting(&text, &percent);
  EXPECT_EQ(text, u"on");
  EXPECT_EQ(percent, 40);
  // Later changes behind the program's back are not read again.
  ASSERT_EQ(ndb::test::Exec(runtime().data_db().db().handle(),
                            "UPDATE transparence_info SET transparent='off', transparence=70"),
            SQLITE_OK);
  GetTransparencySetting(&text, &percent);
  EXPECT_EQ(text, u"on");
  EXPECT_EQ(percent, 40);
  // Replaces the cached pair without writing the table: the result is 25, neither the 40 read
  // earlier nor the 70 now stored.
  CacheTransparencySetting(u"off", 25);
  ASSERT_TRUE(ReadTransparencySetting(&on, &percent));
  EXPECT_FALSE(on);
  EXPECT_EQ(percent, 25);
}

// The cache may change only after the store has succeeded. Otherwise the program would show "off"
// and 80 until it ends and come back with something else at the next start.
TEST_F(AccountDatabaseFilesTest, FailedTransparencyStoreLeavesTheCache) {
  OpenGuestSession();
  CacheTransparencySetting(u"on", 30);
  // Dropping the table makes the store fail while the database itself stays open.
  ASSERT_EQ(ndb::test::Exec(runtime().data_db().db().handle(), "DROP TABLE transparence_info"),
            SQLITE_OK);
  EXPECT_FALSE(SetTransparencySetting(false, 80));
  bool on = false;
  int32_t percent = 0;
  ASSERT_TRUE(ReadTransparencySetting(&on, &percent));
  EXPECT_TRUE(on);
  EXPECT_EQ(percent, 30);
}

TEST_F(AccountDatabaseFilesTest, SortFormSizeNeedsBothStoredNumbers) {
  int32_t width = -1;
  int32_t height = -1;
  EXPECT_FALSE(ReadSortFormSize(&width, &height));  // closed
  OpenGuestSession();
  // A newly made database already holds both numbers, 400 and 500.
  ASSERT_TRUE(ReadSortFormSize(&width, &height));
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 500);
  // The width is changed to 640 and the height removed. The call then fails and the width stays
  // 400, so neither output is written unless both numbers were read.
  ASSERT_EQ(ndb::test::Exec(runtime().data_db().db().handle(),
                            "UPDATE misc_int64 SET value=640 WHERE type='sort_form_width'; "
                            "DELETE FROM misc_int64 WHERE type='sort_form_height'"),
            SQLITE_OK);
  EXPECT_FALSE(ReadSortFormSize(&width, &height));
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 500);
}

// Kinds 0, 3 and 4 are shown only with the switches on, kinds 1, 2 and 5 in either case, and kinds
// outside 0 to 5 not at all.
TEST_F(AccountDatabaseFilesTest, TeamNoticesFollowTheTeamSwitches) {
  struct Case {
    int32_t kind;
    bool shown_with_switches_on;
    bool shown_with_switches_off;
  };
  const Case cases[] = {
      {0, true, false}, {1, true, true}, {2, true, true},   {3, true, false},
      {4, true, false}, {5, true, true}, {6, false, false}, {-1, false, false},
  };
  AppConfig& config = runtime().app_config();
  // A copy to restore at the end, since config is a reference to the runtime's own settings. The
  // three switches are set together, so the table tells which kinds obey a switch but not which
  // one.
  const AppConfig saved = config;
  for (bool switches_on : {true, false}) {
    const std::u16string value = switches_on ? u"on" : u"off";
    config.remind_join_new_crew = value;
    config.remind_removed_from_team_note = value;
    config.remind_deleted_team_note = value;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.kind) + (switches_on ? " on" : " off"));
      hooks_.calls.clear();
      TeamNoticeBalloon notice{c.kind, u"团队通知"};
      notice.Show();
      bool shown = switches_on ? c.shown_with_switches_on : c.shown_with_switches_off;
      EXPECT_EQ(hooks_.calls, shown ? std::vector<std::string>{"ShowTrayBalloon 团队通知"}
                                    : std::vector<std::string>{});
    }
  }
  config = saved;
}

TEST_F(AccountDatabaseFilesTest, LastAccountIniPathComesFromTheGuestDatabase) {
  EXPECT_EQ(GetLastAccountIniPath(), u"");  // guest database closed
  OpenGuestSession();
  const std::u16string data = nbase::Utf8ToWide(GetAppInfo().data_folder);
  EXPECT_EQ(GetLastAccountIniPath(), data + kGuestId + u".ini");  // no row
  // An empty stored id means the guest. A malformed one gives an empty path and does not fall back
  // to the guest's file, so a bad row cannot lead out of the data folder.
  struct Case {
    std::string stored;
    std::u16string path;
  };
  const Case cases[] = {
      {"", data + kGuestId + u".ini"},
      {nbase::WideToUtf8(kAccountId), data + kAccountId + u".ini"},
      {"../../../../../../../../../../tmp/x", u""},
      {"0123456789abcdef0123456789abcd.", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // REPLACE on id '1' overwrites the same row, so each case starts from its own stored id alone.
    ASSERT_EQ(ndb::test::Exec(
                  runtime().data_db().db().handle(),
                  "REPLACE INTO misc (id, last_logined_user_id) VALUES ('1', '" + c.stored + "')"),
              SQLITE_OK);
    EXPECT_EQ(GetLastAccountIniPath(), c.path);
  }
}

// The last account's values win: auto_run is "off" in the global file and becomes "on", and
// auto_login, which the global file lacks, is added.
TEST_F(AccountDatabaseFilesTest, LoginSwitchesMoveFromTheLastAccountsFile) {
  OpenGuestSession();
  ASSERT_EQ(ndb::test::Exec(runtime().data_db().db().handle(),
                            "REPLACE INTO misc (id, last_logined_user_id) VALUES ('1', '" +
                                nbase::WideToUtf8(kAccountId) + "')"),
            SQLITE_OK);
  const std::string data = GetAppInfo().data_folder;
  std::ofstream(data + "global.ini") << "[base config]\nauto_run = off\n";
  std::ofstream(data + nbase::WideToUtf8(kAccountId) + ".ini")
      << "[base config]\nauto_run = on\nauto_login = off\n";
  EXPECT_EQ(GetGlobalIniPath(), nbase::Utf8ToWide(data) + u"global.ini");
  ASSERT_TRUE(MigrateLoginSwitchesToGlobalIni());
  GlobalConfig config;
  ASSERT_TRUE(config.Load(GetGlobalIniPath()));
  EXPECT_EQ(config.auto_run, u"on");
  EXPECT_EQ(config.auto_login, u"off");
}

TEST_F(AccountDatabaseFilesTest, SyncCountersOfTheSessionsDatabase) {
  const std::u16string todo = u"todo_note";
  const std::u16string remind = u"remind_note";
  const std::u16string team = u"team-1";
  // Zero stands for a closed database as well as for a counter never set, so a caller cannot tell
  // the two apart from the getter. The setter does report the closed database.
  EXPECT_EQ(GetUserNoteSyncAt(todo), 0);  // closed
  EXPECT_FALSE(SetUserNoteSyncAt(todo, 5));

  OpenGuestSession();
  EXPECT_EQ(GetUserNoteSyncAt(todo), 0);  // never synced
  EXPECT_EQ(GetTeamItemSyncAt(team, todo), 0);
  ASSERT_TRUE(SetUserNoteSyncAt(todo, 1700000000123456));
  ASSERT_TRUE(SetUserItemSyncAt(remind, 42));
  ASSERT_TRUE(SetUserNoteSyncAt(todo, 1700000000000000));  // replaced, even when smaller
  {
    DataDB& db = runtime().data_db();
    // These setters are called on DataDB itself, so the test takes its lock first. The block gives
    // it back before the getters below run.
    std::lock_guard lock(db.lock());
    ASSERT_TRUE(db.SetTeamNoteSyncAt(team, remind, 7));
    ASSERT_TRUE(db.SetTeamItemSyncAt(team, remind, 8));
  }
  EXPECT_EQ(GetUserNoteSyncAt(todo), 1700000000000000);
  EXPECT_EQ(GetUserItemSyncAt(todo), 0);
  EXPECT_EQ(GetUserItemSyncAt(remind), 42);
  EXPECT_EQ(GetTeamNoteSyncAt(team, remind), 7);
  EXPECT_EQ(GetTeamItemSyncAt(team, remind), 8);
  EXPECT_EQ(GetTeamItemSyncAt(u"team-2", remind), 0);
}

}  // namespace
}  // namespace account_files_test
}  // namespace zettrapad
