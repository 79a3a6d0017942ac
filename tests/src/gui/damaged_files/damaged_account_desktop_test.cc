// A signed-in account's file damaged while no program ran, through the X
// server with the stand-in as scripts/service starts it: the start's window
// says what is damaged and offers the account's notes from the service
// again; taken, the damaged file is kept whole under the name it said, the
// notes the service holds come back, and a change that had not gone up
// reaches the service from the row that could be read.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

constexpr char kAbort[] = "zettrapad_abort_reconfirm_window_id";
constexpr char kMain[] = "zettrapad_main_window_id";
constexpr char kLogin[] = "zettrapad_login_window_id";
constexpr char kUnsent[] = "typed while the service refused";

class DamagedAccountDesktopTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }
  std::string AccountPath() const { return a_.DataFolder() + user_id_ + ".db"; }

  std::string ReadBytes(const std::string& path, int64_t offset, int64_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(offset);
    in.read(bytes.data(), size);
    return in ? bytes : std::string();
  }
  // The notes of every kind the service holds for the account.
  std::vector<std::string> ServiceNotes() {
    return ServiceRows("SELECT note_id FROM notes WHERE user_id='" + user_id_ +
                       "' AND team_id='' AND delete_at=0 ORDER BY note_id");
  }
  // The remote ids of the account's notes of every kind in its file.
  std::vector<std::string> LocalNotes() {
    return AccountRows(a_,
                       "SELECT remote_note_id FROM (SELECT remote_note_id FROM user_normal_notes "
                       "UNION ALL SELECT remote_note_id FROM user_todo_notes UNION ALL SELECT "
                       "remote_note_id FROM user_remind_notes UNION ALL SELECT remote_note_id "
                       "FROM user_timeaxis_notes) WHERE remote_note_id<>'' ORDER BY 1");
  }

  // Signed in, a note typed while the service refused every request (its
  // change waits), the program stopped and a page of the to-do items, which
  // the start reads, overwritten.
  void MakeDamagedSignedInHome() {
    program_env_ = {"ZP_UI_PROBE=" + probe_};
    ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
    // The starter notes went up.
    ASSERT_TRUE(WaitFor([&] {
      return AccountRows(a_, "SELECT count(*) FROM operations_v1") == std::vector<std::string>{"0"};
    })) << a_.Log();
    held_ = ServiceNotes();
    ASSERT_GE(held_.size(), 4u);

    // A note typed while every request is refused: its change waits.
    ASSERT_FALSE(Control("/_standin/faults",
                         "{\"kind\":\"status\",\"path\":\"*\",\"status\":500,\"count\":100000}")
                     .empty());
    ASSERT_TRUE(Rest(a_, signin_test::kModuleNormal));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    int tries = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (tries++ % 40 == 0) ClickAt(a_, {0, 0}, signin_test::kCreateNote);
      return !AccountRows(a_, "SELECT id FROM operations_v1").empty();
    })) << a_.Log();
    ASSERT_TRUE(Type(a_, kUnsent));
    ASSERT_TRUE(ClickNamed(kMain, "bb_search"));
    const std::string typed_rows =
        std::string("SELECT local_note_id FROM user_normal_notes WHERE text LIKE '%") + kUnsent +
        "%'";
    ASSERT_TRUE(WaitFor([&] { return AccountRows(a_, typed_rows).size() == 1; })) << a_.Log();
    Stop(&a_);
    ASSERT_FALSE(Control("/_standin/faults/clear", "{}").empty());
    ASSERT_EQ(AccountRows(a_, typed_rows).size(), 1u);
    ASSERT_FALSE(
        AccountRows(a_, "SELECT id FROM operations_v1 WHERE operation_state='wait_sync'").empty());

    // A page of the to-do items, which the start reads, overwritten.
    {
      ndb::SQLiteDB db;
      ASSERT_TRUE(OpenDatabaseOf(a_, user_id_, &db));
      const std::vector<std::string> pages = ndb::test::Rows(
          db.handle(),
          "SELECT pageno FROM dbstat WHERE name='user_todo_items' AND pagetype='leaf'");
      ASSERT_EQ(pages.size(), 1u);
      page_ = std::stoll(pages.front());
      page_size_ = std::stoll(ndb::test::Rows(db.handle(), "PRAGMA page_size").front());
      ASSERT_TRUE(db.Close());
    }
    ASSERT_FALSE(fs::exists(AccountPath() + "-wal")) << "the last close took the log in";
    overwritten_.assign(static_cast<size_t>(page_size_), '\xA5');
    {
      std::fstream out(AccountPath(), std::ios::binary | std::ios::in | std::ios::out);
      out.seekp((page_ - 1) * page_size_);
      out.write(overwritten_.data(), page_size_);
    }
    damaged_size_ = static_cast<int64_t>(fs::file_size(AccountPath()));
    // An older copy of the account, as a sign-in's backup leaves one.
    fs::create_directories(a_.DataFolder() + "backup");
    older_copy_ = a_.DataFolder() + "backup/" + user_id_ + ".20200101000000.bk";
    std::ofstream(older_copy_) << "an older copy";
  }

  // The program started on the damaged home: the abort window's words and
  // its offer; the name the file is to be kept under.
  std::string SeeTheOffer(const std::string& shot, const std::string& how) {
    said_ = a_.Log().size();
    Start(&a_);
    // The probe starts with the kit's first event: the pointer's arrival.
    Xdo({"mousemove", "--sync", "700", "400"});
    Xdo({"mousemove", "--sync", "710", "410"});
    const ui_sweep::Shown abort = WaitForWindow(kAbort, "btn_offer");
    EXPECT_FALSE(abort.items.empty()) << a_.Log().substr(said_);
    if (abort.items.empty() || !WaitForDrawn(abort)) return {};
    Screenshot(shot);
    const ui_sweep::Item* briefs = abort.Named("label_briefs");
    const ui_sweep::Item* details = abort.Named("label_details");
    const ui_sweep::Item* offer = abort.Named("btn_offer");
    if (!briefs || !details || !offer) return {};
    EXPECT_NE(briefs->text.find("数据加载失败"), std::string::npos) << briefs->text;
    EXPECT_NE(details->text.find(AccountPath() + ": 文件已损坏"), std::string::npos)
        << details->text;
    EXPECT_NE(details->text.find(how), std::string::npos) << details->text;
    EXPECT_NE(details->text.find("之前的备份：" + older_copy_), std::string::npos) << details->text;
    EXPECT_EQ(offer->text, "重新下载便签");
    std::smatch named;
    const std::string text = details->text;
    if (!std::regex_search(
            text, named,
            std::regex("另存为 (" + a_.DataFolder() + user_id_ + "\\.damaged\\.[0-9]{14}\\.db)"))) {
      ADD_FAILURE() << text;
      return {};
    }
    EXPECT_FALSE(fs::exists(named[1].str()));
    EXPECT_TRUE(ClickNamed(kAbort, "btn_offer"));
    return named[1];
  }

  // The damaged file whole under the name said.
  void ExpectKeptAs(const std::string& aside) {
    ASSERT_TRUE(WaitFor([&] { return fs::exists(aside); })) << a_.Log().substr(said_);
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(aside)), damaged_size_);
    EXPECT_EQ(ReadBytes(aside, (page_ - 1) * page_size_, page_size_), overwritten_);
    EXPECT_FALSE(fs::exists(AccountPath() + "-damaged"));
  }

  // The copy the window named is there still once the notes are back.
  void ExpectTheOlderCopyKept() {
    std::string kept;
    EXPECT_TRUE(nbase::ReadFileToString(older_copy_, &kept));
    EXPECT_EQ(kept, "an older copy");
  }

  // The change that had not gone up reaches the service, every note the
  // service holds is in the new file, and each by its title in the main
  // window's list.
  void ExpectTheNotesBack(const std::string& shot) {
    ASSERT_TRUE(WaitFor([&] {
      return !ServiceRows(std::string("SELECT note_id FROM notes WHERE user_id='") + user_id_ +
                          "' AND delete_at=0 AND header LIKE '%" + kUnsent + "%'")
                  .empty();
    })) << a_.Log().substr(said_);
    ASSERT_TRUE(WaitFor([&] { return LocalNotes() == ServiceNotes(); })) << a_.Log().substr(said_);
    EXPECT_EQ(ServiceNotes().size(), held_.size() + 1);
    EXPECT_EQ(AccountRows(a_, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    const std::vector<std::string> titles = AccountRows(
        a_,
        "SELECT title FROM (SELECT remote_note_id, title FROM user_normal_notes UNION ALL SELECT "
        "remote_note_id, title FROM user_todo_notes UNION ALL SELECT remote_note_id, title FROM "
        "user_remind_notes UNION ALL SELECT remote_note_id, title FROM user_timeaxis_notes) WHERE "
        "remote_note_id<>''");
    ASSERT_EQ(titles.size(), held_.size() + 1);
    ASSERT_TRUE(WaitFor([&] {
      const ui_sweep::Shown main = WaitForWindow(kMain);
      return std::all_of(titles.begin(), titles.end(), [&](const std::string& title) {
        return std::any_of(main.items.begin(), main.items.end(), [&](const ui_sweep::Item& item) {
          return item.name == "label_content_default" && item.text == title && OnScreen(main, item);
        });
      });
    })) << ReadText(probe_ + "/windows.txt");
    Screenshot(shot);
  }

  std::vector<std::string> held_;
  int64_t page_ = 0, page_size_ = 0, damaged_size_ = 0;
  std::string overwritten_;
  std::string older_copy_;
  size_t said_ = 0;
};

// With the automatic sign-in of a start: the sign-in goes on into a new file.
TEST_F(DamagedAccountDesktopTest, AtTheStartsSignInTheOfferBringsTheNotesDownAgain) {
  ASSERT_NO_FATAL_FAILURE(MakeDamagedSignedInHome());
  const std::string aside =
      SeeTheOffer("damaged_account_offer", "，再从服务器重新下载此账号的便签");
  ASSERT_FALSE(aside.empty());
  ASSERT_NO_FATAL_FAILURE(ExpectKeptAs(aside));
  ASSERT_TRUE(WaitFor([&] { return !WindowsOfSize(a_, 1000, 680).empty(); }))
      << a_.Log().substr(said_);
  ASSERT_NO_FATAL_FAILURE(ExpectTheNotesBack("damaged_account_reloaded"));
  ExpectTheOlderCopyKept();
  Stop(&a_);
}

// Without it, the account opens on a new file and the user signs in.
TEST_F(DamagedAccountDesktopTest, OpenedWithoutASignInTheOfferBringsThemDownAtTheSignIn) {
  ASSERT_NO_FATAL_FAILURE(MakeDamagedSignedInHome());
  const std::string file = a_.DataFolder() + "global.ini";
  std::string text = ReadText(file);
  const size_t at = text.find("[base config]\n");
  ASSERT_NE(at, std::string::npos) << text;
  ASSERT_EQ(text.find("auto_login"), std::string::npos) << text;
  // Both switches, or the start takes them from the account's settings again.
  text.insert(at + 14, "auto_run = off\nauto_login = off\n");
  ASSERT_TRUE(nbase::WriteFileAtomically(file, text));
  const int signed_in = CountOccurrences(a_.Log(), "登录窗口收到登录结果: OperationSuccess");
  const std::string aside =
      SeeTheOffer("damaged_account_offline_offer", "，登录后从服务器重新下载此账号的便签");
  ASSERT_FALSE(aside.empty());
  ASSERT_NO_FATAL_FAILURE(ExpectKeptAs(aside));
  // The login window over the account opened on its new file.
  ASSERT_FALSE(WaitForWindow(kLogin, "re_password").items.empty()) << a_.Log().substr(said_);
  ASSERT_TRUE(ClickNamed(kLogin, "re_username1") && Xdo({"key", "ctrl+a"}) &&
              Type(a_, signin_test::kAccount) && ClickNamed(kLogin, "re_password") &&
              Xdo({"key", "ctrl+a"}) && Type(a_, signin_test::kPassword) && Xdo({"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return SignedIn(a_, signed_in + 1); })) << a_.Log().substr(said_);
  ASSERT_NO_FATAL_FAILURE(ExpectTheNotesBack("damaged_account_offline_reloaded"));
  ExpectTheOlderCopyKept();
  Stop(&a_);
}

}  // namespace
}  // namespace zettrapad
