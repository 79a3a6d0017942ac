// The export window: the options each setup offers, the title and count
// lines, the folder answers, the writer each form and kind uses, the close
// after a success, the private mask and its unlock with the click guard.
#include "src/gui/export/export_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/compatible/export/export_output.h"
#include "src/module/compatible/export/export_text.h"
#include "src/module/data/export_data/export_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

namespace fs = std::filesystem;

// Drives the real export window through the form factory and reads results back from its named
// controls and from a temporary folder. The fixture fixes the export clock and replaces the
// password check, so file names and answers are predictable, and it undoes both on the way out. A
// job needs a worker running under the export thread number: the folder answer starts it, draining
// that thread waits for it, and a turn of the UI queue brings the outcome to the window. The
// one-second close and the click guard are stepped with Advance instead of being waited for.
std::string ReadAll(const fs::path& file) {
  // Binary mode keeps line endings as they were written, so the comparison of two exports is byte
  // for byte.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ExportFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    // Tests reuse ids such as "n" and "t", so the note tables start empty and an insert cannot
    // meet an older row.
    Exec("DELETE FROM user_normal_notes");
    Exec("DELETE FROM user_todo_notes");
    // The process id keeps test processes that run side by side apart. The folder is removed
    // before it is created, so Files() starts from nothing.
    folder_ = fs::temp_directory_path() / ("zp_export_window_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Export files are named after this second count, for example 1700000000.zeto or
    // 1700000000.txt.
    SetExportWallSecondsForTesting([] { return 1700000000; });
    // Records the typed password in events_ and answers within the same call. Only "secret"
    // passes. The message argument is filled even on success, so the window has to go by the flag
    // and not by the text.
    SetPrivacyPasswordCheckForTesting([this](const std::u16string& typed, ResultCallback done) {
      events_.push_back("password " + Text(typed));
      done(typed == u"secret", typed.empty() ? u"密码不能为空" : u"密码错误，请重新输入");
    });
  }
  void TearDown() override {
    // The check captures this fixture, so it is taken out before the fixture goes away.
    SetPrivacyPasswordCheckForTesting(nullptr);
    SetExportWallSecondsForTesting(nullptr);
    // Unlocks are kept outside any window; without this, a note unlocked by one test would still
    // be open in the next.
    LockAllPrivateNotes();
    GuiTest::TearDown();
    fs::remove_all(folder_);
  }
  // |privacy| is "on" for a private note and "off" for an open one. A failed insert is reported,
  // but the id is returned all the same.
  static NoteIdInfoType StoreNormal(const std::u16string& id, const std::u16string& privacy) {
    UserNormalNoteRecord note = UserRow(UserNormalNoteTable(), id);
    note.title = u"周报";
    note.privacy = privacy;
    EXPECT_TRUE(Db().InsertUserNormalNote(note));
    return UserId(gAppConstants->note_type_normal, id);
  }
  ExportForm* Open(const NoteIdInfoType& note, const std::u16string& title) {
    ExportForm* form = OpenExportFormForNote(nullptr, note, title);
    EXPECT_NE(form, nullptr);
    RunUi();
    return form;
  }
  static bool Shown(ui::Window* form, const char16_t* name) {
    return form->FindControl(name)->IsVisibleFlag();
  }
  static std::string Label(ui::Window* form, const char16_t* name) {
    return Text(dynamic_cast<ui::Label*>(form->FindControl(name))->GetText());
  }
  // Lists the visible options in a fixed order, then tells whether zeto is the chosen one, as in
  // "zeto txt (zeto selected)". Without the suffix some other option, or none, is selected.
  static std::string Options(ExportForm* form) {
    std::string shown;
    for (const char16_t* name : {u"ob_zeto", u"ob_txt", u"ob_excel"}) {
      // Skipping three characters drops the "ob_" prefix, so ob_txt reads "txt".
      if (Shown(form, name)) shown += (shown.empty() ? "" : " ") + Text(name + 3);
    }
    auto* zeto = dynamic_cast<ui::OptionBox*>(form->FindControl(u"ob_zeto"));
    return shown + (zeto->IsSelected() ? " (zeto selected)" : "");
  }
  // Posts a marker task and waits for it. Tasks queued on the thread earlier run first, so a
  // finished marker means the export before it has finished too. The promise is shared with the
  // task, so it stays alive if the wait gives up after 60 seconds. False means no thread took the
  // task or the time ran out.
  static bool DrainThread(int thread) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> future = done->get_future();
    if (!nbase::PostTaskToThread(thread, [done] { done->set_value(); })) return false;
    return future.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  }
  // Picks |folder| and runs the job to its end.
  void Export(ExportForm* form, const std::string& folder) {
    nbase::NumberedThread worker(kImportExportThreadNumber, "export");
    // The worker has to run before the folder is answered, or the job would find no thread under
    // this number.
    worker.Start();
    form->OnSaveFolderChosen(true, nbase::Utf8ToWide(folder));
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(DrainThread(kImportExportThreadNumber));
    worker.Stop();
    // The outcome reaches the window's controls through the UI queue, so callers may check the tip
    // only after this.
    RunUi();
  }
  void Select(ExportForm* form, const char16_t* option) {
    dynamic_cast<ui::OptionBox*>(form->FindControl(option))->Selected(true, true);
    RunUi();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(ExportFormTest, EachSetupOffersItsForms) {
  const AppConstants& c = *gAppConstants;
  ExportForm* form = Open(UserId(c.note_type_normal, u"n"), u"周报");
  EXPECT_EQ(Label(form, u"label_export_briefs1"), "普通便签-周报");
  EXPECT_FALSE(Shown(form, u"label_export_briefs2"));
  EXPECT_EQ(Options(form), "zeto txt (zeto selected)");
  const struct {
    const std::u16string& kind;
    const char* line;
  } kinds[] = {{c.note_type_todo, "待办便签-购物"},
               {c.note_type_remind, "提醒便签-购物"},
               {c.note_type_timeaxis, "时间轴便签-购物"}};
  for (const auto& one : kinds) {
    // Moves the choice away from zeto first, so the check below shows that each setup selects zeto
    // again.
    Select(form, u"ob_txt");
    form->SetupForNote(UserId(one.kind, u"n"), u"购物");
    EXPECT_EQ(Label(form, u"label_export_briefs1"), one.line);
    EXPECT_EQ(Options(form), "zeto txt excel (zeto selected)");
  }

  CollectionExportPreset preset;
  MakeAllNotesCollectionId(&preset.collection);
  preset.name = u"个人";
  preset.folder_count = 3;
  preset.note_count = 12;
  // A collection offers no txt, and its second line carries the two counts, here 3 folders and 12
  // notes.
  form->SetupForCollection(preset);
  EXPECT_EQ(Label(form, u"label_export_briefs1"), "个人");
  EXPECT_TRUE(Shown(form, u"label_export_briefs2"));
  EXPECT_EQ(Label(form, u"label_export_briefs2"), "（共3个文件夹、12张便签）");
  EXPECT_EQ(Options(form), "zeto excel (zeto selected)");

  // An unknown kind changes the title line only.
  Select(form, u"ob_excel");
  form->SetupForNote(UserId(u"other_note", u"n"), u"购物");
  EXPECT_EQ(Label(form, u"label_export_briefs1"), "未知便签类型-购物");
  EXPECT_FALSE(Shown(form, u"label_export_briefs2"));
  // The collection's two options and the excel choice stay as they were, hence no "(zeto
  // selected)". Only the count line is hidden.
  EXPECT_EQ(Options(form), "zeto excel");
}

TEST_F(ExportFormTest, OnlyAnExistingFolderStartsAJob) {
  const fs::path file = folder_ / "a_file";
  std::ofstream(file) << "x";
  const fs::path fifo = folder_ / "a_fifo";
  // A FIFO exists without being a folder, so a bare existence check would let it through.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ExportForm* form = Open(StoreNormal(u"n", u"off"), u"周报");
  // A cancelled folder dialog is no error: no tip appears.
  form->OnSaveFolderChosen(false, u"");
  RunUi();
  EXPECT_FALSE(Shown(form, u"hbox_tip"));
  // In order: an empty answer, a plain file, the FIFO, and a folder that does not exist.
  for (const std::string& path :
       {std::string(), file.string(), fifo.string(), (folder_ / "gone/").string()}) {
    form->OnSaveFolderChosen(true, nbase::Utf8ToWide(path));
    RunUi();
    EXPECT_EQ(Label(form, u"label_tip"), "请选择有效的保存位置") << path;
    EXPECT_FALSE(Shown(form, u"vbox_loading")) << path;
  }
  // Only the two entries made above remain: the missing folder was not created and no export was
  // written.
  EXPECT_EQ(Files(), (std::vector<std::string>{"a_fifo", "a_file"}));
}

TEST_F(ExportFormTest, ASuccessClosesTheWindowASecondLater) {
  ExportForm* form = Open(StoreNormal(u"n", u"off"), u"周报");
  Export(form, folder_.string());  // without the trailing separator
  EXPECT_EQ(Label(form, u"label_tip"), "导出成功");
  EXPECT_FALSE(Shown(form, u"vbox_loading"));
  // The export button stays off during the second before the close, so the finished window cannot
  // start another job.
  EXPECT_FALSE(form->FindControl(u"bb_export")->IsEnabled());
  EXPECT_EQ(Files(), (std::vector<std::string>{"1700000000.zeto"}));
  // Pins the delay from both sides: still open after 999 ms, gone after 1000.
  Advance(999);
  ASSERT_EQ(FindForm<ExportForm>(kExportWindowId), form);
  Advance(1);
  EXPECT_EQ(FindForm<ExportForm>(kExportWindowId), nullptr);

  // Closed by hand before the delayed close: nothing is left to touch it.
  form = Open(UserId(gAppConstants->note_type_normal, u"n"), u"周报");
  Select(form, u"ob_txt");
  Export(form, folder_.string() + "/");
  form->Close(1);
  Advance(1000);
  EXPECT_EQ(FindForm<ExportForm>(kExportWindowId), nullptr);
}

TEST_F(ExportFormTest, TextUsesTheWriterOfTheNotesKind) {
  const AppConstants& c = *gAppConstants;
  StoreTodoNote(u"t");
  UserTodoItemRecord item = UserItem(u"i", u"t");
  item.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"买菜\"}]}";
  Store(item);
  StoreNormal(u"n", u"off");
  const fs::path expected = folder_ / "expected";
  fs::create_directories(expected);
  const fs::path got = folder_ / "got";
  fs::create_directories(got);
  const struct {
    NoteIdInfoType note;
    // Both writers share this signature, so the table can name the one expected for each kind.
    bool (*writer)(const std::u16string&, const ExportDataSet&, std::u16string*, std::string*);
  } cases[] = {
      {UserId(c.note_type_todo, u"t"), ExportTodoNoteToTxt},
      {UserId(c.note_type_normal, u"n"), ExportToTxt},
  };
  for (const auto& one : cases) {
    // The clock is fixed, so both rounds write 1700000000.txt. Emptying the folders keeps the
    // first round's file from standing in for the second's.
    fs::remove_all(got);
    fs::create_directories(got);
    fs::remove_all(expected);
    fs::create_directories(expected);
    ExportForm* form = Open(one.note, u"x");
    Select(form, u"ob_txt");
    Export(form, got.string() + "/");
    EXPECT_EQ(Label(form, u"label_tip"), "导出成功");
    NoteIdInfoExType entry;
    entry.note = one.note;
    ExportDataSet data;
    std::u16string name, message;
    // Gathers the same note again and calls the expected writer directly; the window's file must
    // match the result exactly.
    ASSERT_TRUE(GatherCollectionExportData(entry, &name, &data));
    ASSERT_TRUE(one.writer(nbase::Utf8ToWide(expected.string() + "/"), data, &message, nullptr));
    EXPECT_EQ(ReadAll(got / "1700000000.txt"), ReadAll(expected / "1700000000.txt"));
    // Lets the delayed close run, so the next round does not meet this finished window.
    Advance(1000);
  }
}

TEST_F(ExportFormTest, TheMaskCoversOnlyALockedPersonalNote) {
  const AppConstants& c = *gAppConstants;
  const NoteIdInfoType locked = StoreNormal(u"secret", u"on");
  const NoteIdInfoType open = StoreNormal(u"open", u"off");
  ExportForm* form = Open(locked, u"周报");
  EXPECT_TRUE(Shown(form, u"box_private_mask"));
  // The team note has no row in the personal table, and the mask set by the locked note before it
  // must go.
  form->SetupForNote(TeamId(c.note_type_normal, u"T", u"r"), u"周报");
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  form->SetupForNote(open, u"周报");
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  // The window is set up again after every change of lock state, as the mask is checked at setup.
  // A note can be opened singly or through the switch for all private notes.
  UnlockPrivateNote(locked);
  form->SetupForNote(locked, u"周报");
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  LockAllPrivateNotes();
  SetAllPrivateNotesUnlocked(true);
  form->SetupForNote(locked, u"周报");
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  SetAllPrivateNotesUnlocked(false);
  form->SetupForNote(locked, u"周报");
  EXPECT_TRUE(Shown(form, u"box_private_mask"));
}

TEST_F(ExportFormTest, TheUnlockIsGuardedForASecond) {
  ExportForm* form = Open(StoreNormal(u"secret", u"on"), u"周报");
  auto* password = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password"));
  password->SetText(u"wrong");
  RunUi();
  EXPECT_TRUE(Shown(form, u"btn_clear_password_text"));
  events_.clear();
  // Return in the box is a click on the unlock button, guard included.
  form->SendNotify(password, ui::kEventReturn);
  // Follows the Return with no time in between, so the guard swallows it and only one password is
  // recorded.
  Click(form, u"bb_unlock");
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"password wrong"}));
  EXPECT_EQ(Label(form, u"label_private_err_msg"), "密码错误，请重新输入");
  EXPECT_TRUE(password->IsPassword());
  // A refused password stays in the box, still hidden, and can be corrected.
  EXPECT_EQ(Text(password->GetText()), "wrong");
  Advance(999);
  // At 999 ms the guard still holds, so the number of checks stays at one; one more millisecond
  // lets the next click through.
  Click(form, u"bb_unlock");
  RunUi();
  EXPECT_EQ(events_.size(), 1u);
  Advance(1);
  password->SetText(u"secret");
  Click(form, u"bb_unlock");
  RunUi();
  EXPECT_EQ(events_.back(), "password secret");
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  // Nothing outside the window is unlocked.
  EXPECT_TRUE(IsNoteLocked(UserId(gAppConstants->note_type_normal, u"secret")));

  Click(form, u"btn_clear_password_text");
  EXPECT_EQ(Text(password->GetText()), "");
  EXPECT_FALSE(Shown(form, u"btn_clear_password_text"));
  // A window closed while guarded leaves nothing behind.
  Click(form, u"bb_unlock");
  form->Close(1);
  Advance(1000);
  EXPECT_EQ(FindForm<ExportForm>(kExportWindowId), nullptr);
}

}  // namespace
}  // namespace zettrapad::test
