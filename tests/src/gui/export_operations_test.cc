// The collection's export command and the done-items report as the windows
// start them: the notice for nothing to export, the export window's preset,
// and the report written on the import and export thread.
#include <gtest/gtest.h>

#include <future>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "src/gui/base/business_bases.h"
#include "src/module/compatible/export/export_output.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

// Runs the export commands through a TestForm and checks the events they leave. RecordingOpeners
// sets no ShowExportFormForCollection, so this fixture adds one that writes the whole preset into
// a single line, such as "open export 个人 2 folders 2 notes locked".
class ExportOperationsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    GlobalConfig::GetInstance().note_form_mode = u"pro";
    WindowOpeners openers = RecordingOpeners();
    openers.ShowExportFormForCollection = [this](HMONITOR, const CollectionExportPreset& p) {
      events_.push_back("open export " + Text(p.name) + " " + std::to_string(p.folder_count) +
                        " folders " + std::to_string(p.note_count) + " notes" +
                        (p.locked ? " locked" : ""));
    };
    SetWindowOpeners(openers);
    form_ = OpenTestForm();
    RunUi();
    // Drops whatever opening the form recorded, because the tests compare the whole event list,
    // not just its end.
    events_.clear();
  }

  // Waits until the thread has run a task posted after the work under test, so that work has run
  // too. The promise is shared with the task, which may still fire after the wait has given up.
  // False means the post was refused or 60 seconds went by.
  static bool DrainThread(int thread) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> future = done->get_future();
    if (!nbase::PostTaskToThread(thread, [done] { done->set_value(); })) return false;
    return future.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  }

  TestForm* form_ = nullptr;
};

TEST_F(ExportOperationsTest, NothingToExportIsANotice) {
  CollectionIdInfoType root;
  MakeUserRootCollectionId(&root);
  form_->ExportCollection(root);
  RunUi();
  // The check is judged first and passes, since the fixture's checks refuse nothing by default;
  // only then does the empty collection bring up the dialog.
  EXPECT_EQ(events_, (std::vector<std::string>{"check collection 1", "dialog opened"}));
  auto dialogs = WindowsWithId(u"zettrapad_common_reconfirm_window_id");
  ASSERT_EQ(dialogs.size(), 1u);
  auto* tips = dynamic_cast<ui::Label*>(dialogs.front()->FindControl(u"label_tips"));
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(Text(tips->GetText()), "抱歉，当前没有可导出内容，无法导出");
  EXPECT_FALSE(dialogs.front()->FindControl(u"btn_cancel")->IsVisible());
  auto* confirm =
      dynamic_cast<ui::LabelTemplate<ui::Control>*>(dialogs.front()->FindControl(u"btn_confirm"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(Text(confirm->GetText()), "好的");
}

TEST_F(ExportOperationsTest, TheExportWindowIsPresetWithTheCounts) {
  // A1 lies inside A and each folder holds one note, so the counts below prove that nested folders
  // and both kinds of note are included: 2 folders, 2 notes.
  StoreUserFolder(u"A", u"", 30);
  StoreUserFolder(u"A1", u"A", 20);
  UserNormalNoteRecord open = UserRow(UserNormalNoteTable(), u"open");
  open.local_folder_id = u"A1";
  ASSERT_TRUE(Db().InsertUserNormalNote(open));
  UserTodoNoteRecord secret = UserRow(UserTodoNoteTable(), u"secret");
  secret.local_folder_id = u"A";
  // This one private note is enough to mark the whole preset as locked; the second export, made
  // while private notes are unlocked, loses the mark but keeps the counts.
  secret.privacy = u"on";
  ASSERT_TRUE(Db().InsertUserTodoNote(secret));
  CollectionIdInfoType personal;
  MakeAllNotesCollectionId(&personal);
  form_->ExportCollection(personal);
  RunUi();
  EXPECT_EQ(events_.back(), "open export 个人 2 folders 2 notes locked");

  SetAllPrivateNotesUnlocked(true);
  form_->ExportCollection(personal);
  RunUi();
  EXPECT_EQ(events_.back(), "open export 个人 2 folders 2 notes");
  // The unlocked state is set through a free function and not held by the form, so the test puts
  // it back itself.
  SetAllPrivateNotesUnlocked(false);
}

TEST_F(ExportOperationsTest, TheReportIsWrittenOnTheExportThread) {
  ScopedTimeZone zone(kZoneShanghai);
  Exec("DELETE FROM user_todo_items");
  UserTodoItemRecord item = UserItem(u"done", u"");
  item.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"报告\"}]}";
  item.done = u"on";
  // 3 May lies inside the 1 to 7 May range asked for below, so the report has an item to write.
  item.done_at = T(2024, 5, 3, 18, 20) * int64_t{1000000};
  Store(item);
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("zp_report_" + std::to_string(::getpid()) + "/"))
          .string();
  std::filesystem::create_directories(folder);
  // The fixed time becomes part of the file's name, which is how the test can look for
  // zettrapad_1700000000.xlsx.
  SetExportWallSecondsForTesting([] { return 1700000000; });
  nbase::NumberedThread worker(kImportExportThreadNumber, "export");
  worker.Start();
  form_->ExportDoneTodoItems(u"", DateIdInfo{2024, 5, 1}, DateIdInfo{2024, 5, 7},
                             nbase::Utf8ToWide(folder));
  // The report has to be finished before the worker stops, and RunUi comes after both because the
  // tip and the end of loading are recorded on the test's own thread.
  ASSERT_TRUE(DrainThread(kImportExportThreadNumber));
  worker.Stop();
  RunUi();
  SetExportWallSecondsForTesting(nullptr);
  EXPECT_EQ(events_, (std::vector<std::string>{"loading on", "loading off", "tip 导出成功"}));
  EXPECT_TRUE(std::filesystem::exists(folder + "zettrapad_1700000000.xlsx"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zettrapad::test
