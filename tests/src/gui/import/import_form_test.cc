// The import window on the headless desktop: the path checks, the file
// dialog's texts, an archive read on the import and export thread and
// written into the account, and what follows a success or a failure.
#include "src/gui/import/import_form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "kit/base/thread.h"
#include "src/gui/base/form_factory.h"
#include "src/module/compatible/export/export_archive.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/module/compatible/export_test_util.h"

namespace zettrapad::test {
namespace {

// Drives the import window in-process: a test picks a path by calling OnFileChosen, clicks import,
// and then runs the UI loop itself, since the answer of the reading job reaches the window only
// there. Tests that need no real reading stop at the path checks or hand OnImportRead a result
// directly. The initializer here runs its call before the tests of the file do; the constant
// itself is never read.
[[maybe_unused]] const bool kImportConstants = UseExportTestConstants();

class ImportFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Exec("DELETE FROM user_todo_items");
    ASSERT_TRUE(worker_.Start());
    FillImportOpeners(&openers_);
  }
  void TearDown() override {
    // Stopped before the base fixture is torn down, so that no job outlives the state it may
    // answer to.
    worker_.Stop();
    GuiTest::TearDown();
  }
  // Null when no window has that id or it is of another type, so callers check the result before
  // using it.
  ImportForm* Open(const CollectionIdInfoType& target) {
    openers_.ShowImportForm(nullptr, target);
    return dynamic_cast<ImportForm*>(
        nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName, kImportWindowId));
  }
  // Runs the UI loop until the window shows a tip (the job answers from its thread).
  static bool WaitForTip(ImportForm* form) {
    // Gives up after 2000 rounds of 10 ms, at least 20 seconds. A tip left from an earlier step
    // would end the wait at once, so the form must show none when this starts.
    for (int i = 0; i < 2000; ++i) {
      RunUiStatic();
      if (!form->GetTipText().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static void RunUiStatic() { nbase::MessageLoop::current()->RunUntilIdle(); }
  std::string Archive(const ExportDataSet& data) {
    std::u16string message;
    std::string written;
    EXPECT_TRUE(ExportToArchive(nbase::Utf8ToWide(folder_.path()),
                                nbase::Utf8ToWide(folder_.path()), data, &message, nullptr,
                                &written));
    return written;
  }

  // Members are destroyed in reverse order, so the folder outlives the worker that reads archives
  // from it.
  ExportFolder folder_;
  WindowOpeners openers_;
  nbase::NumberedThread worker_{kImportExportThreadNumber, "Import Export Thread"};
};

CollectionIdInfoType AllNotes() {
  CollectionIdInfoType c;
  MakeAllNotesCollectionId(&c);
  return c;
}

TEST_F(ImportFormTest, APathMustBeChosenAndStillBeThere) {
  ImportForm* form = Open(AllNotes());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(form->GetPath()), "");
  Click(form, u"bb_import");
  EXPECT_EQ(Text(form->GetTipText()), "请选择导入文件");
  // Choosing does not check the file: the missing path is kept and shown, and only the import
  // click refuses it.
  form->OnFileChosen(true, {nbase::Utf8ToWide(folder_.path() + "gone.zeto")});
  form->OnFileChosen(false, {});  // a cancelled dialog keeps the choice
  EXPECT_EQ(Text(form->GetPath()), folder_.path() + "gone.zeto");
  Click(form, u"bb_import");
  EXPECT_EQ(Text(form->GetTipText()), "无法找到导入文件");
  EXPECT_FALSE(form->IsLoading());
}

TEST_F(ImportFormTest, TheDialogAsksForArchivesInTheInterfaceLanguage) {
  ImportForm* form = Open(AllNotes());
  ASSERT_NE(form, nullptr);
  const struct {
    std::u16string language;
    std::string title;
    size_t filters;
  } cases[] = {{u"simplifiedchinese", "选择加密文件", 1},
               {u"english", "Select Zeto File", 1},
               {u"klingon", "", 0}};
  for (const auto& c : cases) {
    Runtime::GetInstance().app_config().dialog_language = c.language;
    Click(form, u"bb_select");
    // Taken anew after each click, as the newest request is the last one.
    const ui::FilePickerRequest& request = backend_->GetFilePickerRequests().back();
    EXPECT_EQ(Text(request.title), c.title);
    EXPECT_EQ(request.filters.size(), c.filters);
    EXPECT_FALSE(request.multiple);
  }
  // The configuration belongs to the Runtime singleton, so the language would otherwise carry over
  // into later tests.
  Runtime::GetInstance().app_config().dialog_language = u"simplifiedchinese";
}

TEST_F(ImportFormTest, ANonArchiveIsRefusedAndTheWindowStays) {
  ImportForm* form = Open(AllNotes());
  ASSERT_NE(form, nullptr);
  const std::string path = folder_.path() + "plain.zeto";
  // The temporary stream closes at the end of the statement, so the bytes are written before the
  // import reads them. The file exists, which gets it past the path check to fail on its content.
  std::ofstream(path) << "not a zip";
  form->OnFileChosen(true, {nbase::Utf8ToWide(path)});
  Click(form, u"bb_import");
  // Checked before WaitForTip runs the UI loop, because handling the answer ends the loading
  // state.
  EXPECT_TRUE(form->IsLoading());
  ASSERT_TRUE(WaitForTip(form));
  EXPECT_EQ(Text(form->GetTipText()), "文件格式错误");
  EXPECT_FALSE(form->IsLoading());
  EXPECT_TRUE(form->FindControl(u"bb_import")->IsEnabled());
}

TEST_F(ImportFormTest, AnArchiveIsWrittenIntoTheTargetAndTheWindowClosesASecondLater) {
  ExportDataSet data;
  UserNormalNoteRecord note;
  note.local_note_id = u"n";
  note.title = u"导入的便签";
  note.content = TextContent(u"正文");
  data.user_normal_notes = {note};
  const std::string archive = Archive(data);
  ImportForm* form = Open(AllNotes());
  ASSERT_NE(form, nullptr);
  form->OnFileChosen(true, {nbase::Utf8ToWide(archive)});
  Click(form, u"bb_import");
  ASSERT_TRUE(WaitForTip(form));
  EXPECT_EQ(Text(form->GetTipText()), "导入成功");
  EXPECT_FALSE(form->FindControl(u"bb_import")->IsEnabled());
  EXPECT_EQ(GetLastImportTime(), wall_seconds_);
  EXPECT_EQ(Raw("SELECT title FROM user_normal_notes"), std::vector<std::string>{"导入的便签"});
  // 999 + 1 = 1000 ms pins the delay from both sides. The window is looked up by id, since the
  // form pointer may be dangling once it has closed.
  Advance(999);
  EXPECT_NE(nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName, kImportWindowId),
            nullptr);
  Advance(1);
  EXPECT_EQ(nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName, kImportWindowId),
            nullptr);
}

TEST_F(ImportFormTest, AFailedWriteKeepsTheButtonAndStoresNoTime) {
  // A recognisable old time: reading 5 back at the end shows that neither failure stored a new
  // one.
  SetLastImportTime(5);
  ImportForm* form = Open(AllNotes());
  ASSERT_NE(form, nullptr);
  form->OnImportRead(false, ExportDataSet(), u"无法识别数据的版本号");
  EXPECT_EQ(Text(form->GetTipText()), "无法识别数据的版本号");
  ExportDataSet team;
  // The reading succeeds this time and the writing fails, on a single default team note for the
  // all-notes target. Its tip differs from the first, so the check cannot pass on the old text.
  team.team_normal_notes.resize(1);
  form->OnImportRead(true, team, u"");
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "内部错误");
  EXPECT_TRUE(form->FindControl(u"bb_import")->IsEnabled());
  EXPECT_EQ(GetLastImportTime(), 5);
}

}  // namespace
}  // namespace zettrapad::test
