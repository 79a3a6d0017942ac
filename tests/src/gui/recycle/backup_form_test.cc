// The backup history over a real account database: the title, the rows and
// their order, the detail pages, and the restore with its refusals.
#include "src/gui/backup/backup_form.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/app/openers/snapshot_window_openers.h"
#include "src/gui/base/form_factory.h"
#include "src/module/backup/backup_data.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/tool/time/time_format.h"
#include "tests/src/gui/recycle/snapshot_window_test_util.h"

namespace zettrapad::test {
namespace {

// Refuses the note check with its own message, passes the rest.
class NoteRefusingChecks : public RecordingChecks {
 public:
  using RecordingChecks::RecordingChecks;
  bool CheckNoteOperation(const NoteMoveTargetInfoType&, const MessageContext& c) override {
    if (c.show_message) c.show_message(u"请先解锁");
    return false;
  }
};

class BackupFormTest : public SnapshotWindowTest {
 protected:
  void SetUp() override {
    SnapshotWindowTest::SetUp();
    Exec("DELETE FROM backups_v1");
    Exec("DELETE FROM user_normal_notes");
  }
  static NoteIdInfoType StoreNote(const std::u16string& id, const std::u16string& title,
                                  const std::u16string& text) {
    UserNormalNoteRecord note = UserRow(UserNormalNoteTable(), id);
    note.title = title;
    note.content = ContentJson(text);
    EXPECT_TRUE(Db().InsertUserNormalNote(note));
    return UserId(gAppConstants->note_type_normal, id);
  }
  static std::u16string StoreBackup(const std::u16string& operation, const std::u16string& note,
                                    const std::u16string& details, int64_t at) {
    static int serial = 0;
    BackupV1Record row;
    row.operation = operation;
    row.belong_note_id = note;
    row.object_details = details;
    row.backup_id = nbase::Utf8ToWide("b-" + std::to_string(++serial));
    row.backup_at = at;
    EXPECT_TRUE(Db().AddBackupRecord({row}));
    return row.backup_id;
  }
  static std::u16string NormalBackup(const std::u16string& text) {
    NormalNoteBackupContent content;
    content.content = ContentJson(text);
    content.local_at = 1;
    return content.ToJson();
  }
  BackupForm* Open(const NoteIdInfoType& note) {
    EXPECT_TRUE(OpenBackupForm(nullptr, note));
    RunUi();
    return FindForm<BackupForm>(kBackupWindowId);
  }
  static ui::TreeView* Tree(BackupForm* form) {
    return dynamic_cast<ui::TreeView*>(form->FindControl(u"tv_backup"));
  }
  static std::vector<std::string> Rows(BackupForm* form) {
    std::vector<std::string> rows;
    for (int i = 0; i < Tree(form)->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::Box*>(Tree(form)->GetItemAt(i));
      rows.push_back(
          Text(dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"))->GetText()));
    }
    return rows;
  }
  static std::string Label(ui::Window* form, const char16_t* name) { return LabelText(form, name); }
  static std::string Page(BackupForm* form) {
    auto* tabs = dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_content"));
    return Text(tabs->GetItemAt(tabs->GetCurSel())->GetName());
  }
  static std::string Shown(BackupForm* form) {
    auto* page = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_backup_normal_note_detail"));
    return Text(dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"))->GetText());
  }
  static std::string NoteBody(const std::u16string& id) {
    return Raw("SELECT body FROM user_normal_notes WHERE local_note_id='" + Text(id) + "'")[0];
  }
};

TEST_F(BackupFormTest, TheTitleIsCutBetweenCharactersWithinTheLength) {
  const std::u16string cjk15(15, u'字');  // 45 bytes
  const struct {
    std::u16string title;
    std::u16string shown;
  } cases[] = {
      {u"", u"便签备份记录"},
      {std::u16string(45, u'a'), u"便签(" + std::u16string(45, u'a') + u")备份记录"},
      {std::u16string(46, u'a'), u"便签(" + std::u16string(45, u'a') + u"...)备份记录"},
      {cjk15, u"便签(" + cjk15 + u")备份记录"},
      {u"a" + cjk15, u"便签(a" + std::u16string(14, u'字') + u"...)备份记录"},
      // A character outside the basic plane is four bytes and two units.
      {std::u16string(43, u'a') + u"\U0001F600",
       u"便签(" + std::u16string(43, u'a') + u"...)备份记录"},
      {std::u16string(41, u'a') + u"\U0001F600",
       u"便签(" + std::u16string(41, u'a') + u"\U0001F600)备份记录"},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(Text(MakeBackupWindowTitle(one.title)), Text(one.shown)) << one.title.size();
  }
}

TEST_F(BackupFormTest, ANoteWithoutBackupsShowsTheEmptyState) {
  BackupForm* form = Open(StoreNote(u"n1", u"周报", u"x"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Label(form, u"label_title"), "便签(周报)备份记录");
  EXPECT_TRUE(form->FindControl(u"vbox_no_records")->IsVisibleFlag());
  EXPECT_FALSE(form->FindControl(u"hbox_records")->IsVisibleFlag());
  Click(form, u"bb_recover");
  RunUi();
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(BackupFormTest, TheInboxAndUnreadableNotes) {
  const AppConstants& c = *gAppConstants;
  StoreBackup(c.backup_user_todo_note, u"", u"{\"items\":[]}", 100);
  BackupForm* form = Open(UserId(c.note_type_todo, u""));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Label(form, u"label_title"), "便签(收集箱)备份记录");
  EXPECT_EQ(Rows(form).size(), 1u);
  EXPECT_EQ(Page(form), "vbox_backup_todo_note_detail");

  // A note that cannot be read opens nothing; the calling window says so.
  std::vector<BackupV1Record> records;
  std::u16string title;
  EXPECT_FALSE(GetNoteBackupsAndTitle(UserId(c.note_type_normal, u"gone"), &records, &title));
  EXPECT_FALSE(GetNoteBackupsAndTitle(UserId(u"other_note", u""), &records, &title));
  WindowOpeners openers = GetWindowOpeners();
  FillSnapshotWindowOpeners(&openers);
  SetWindowOpeners(openers);
  TestForm* caller = OpenTestForm();
  events_.clear();
  NoteIdInfoExType gone;
  gone.note = UserId(c.note_type_normal, u"gone");
  caller->ShowNoteBackups(gone);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"check note 15", "tip 获取数据失败"}));
  EXPECT_EQ(Label(form, u"label_title"), "便签(收集箱)备份记录");
}

TEST_F(BackupFormTest, TheNewestBackupIsShownAndRestoredAfterTheQuestion) {
  const AppConstants& c = *gAppConstants;
  const NoteIdInfoType note = StoreNote(u"n1", u"周报", u"现在");
  StoreBackup(c.backup_user_normal_note, u"n1", NormalBackup(u"最早"), 1'700'000'000);
  StoreBackup(c.backup_user_normal_note, u"n1", NormalBackup(u"较新"), 1'700'000'500);
  StoreBackup(c.backup_user_normal_note, u"n1", u"not json", 1'700'000'100);
  BackupForm* form = Open(note);
  EXPECT_EQ(Rows(form), (std::vector<std::string>{Text(FormatSecondsAsDateTime(1'700'000'500)),
                                                  Text(FormatSecondsAsDateTime(1'700'000'100)),
                                                  Text(FormatSecondsAsDateTime(1'700'000'000))}));
  EXPECT_EQ(Page(form), "vbox_backup_normal_note_detail");
  EXPECT_EQ(Shown(form), "较新");
  // A backup that does not read: an empty page, the restore still bound.
  Tree(form)->SelectItem(1, false, true);
  RunUi();
  EXPECT_EQ(Shown(form), "");
  Click(form, u"bb_recover");
  RunUi();
  ASSERT_NE(Dialog(), nullptr);
  Click(Dialog(), u"btn_cancel");
  RunUi();

  Tree(form)->SelectItem(2, false, true);
  RunUi();
  EXPECT_EQ(Shown(form), "最早");
  Click(form, u"bb_recover");
  RunUi();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Label(Dialog(), u"label_tips"), "恢复该便签内容吗？");
  Click(Dialog(), u"btn_confirm");
  RunUi();
  EXPECT_EQ(Label(form, u"label_tip"), "恢复成功");
  EXPECT_FALSE(form->FindControl(u"vbox_loading")->IsVisibleFlag());
  EXPECT_EQ(NoteBody(u"n1"), Text(ContentJson(u"最早")));
  EXPECT_EQ(Rows(form).size(), 3u);
  EXPECT_EQ(Tree(form)->GetCurSel(), 2);
}

TEST_F(BackupFormTest, RestoreRefusals) {
  const AppConstants& c = *gAppConstants;
  const NoteIdInfoType note = StoreNote(u"n1", u"周报", u"现在");
  StoreBackup(c.backup_user_normal_note, u"n1", NormalBackup(u"旧"), 100);
  BackupForm* form = Open(note);

  // Signed out: the login prompt's check, no question.
  checks_.refuse = true;
  events_.clear();
  Click(form, u"bb_recover");
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"check feature backup_recover"}));
  EXPECT_EQ(Dialog(), nullptr);
  checks_.refuse = false;

  // The note check's own message in the tip bar.
  NoteRefusingChecks note_checks(&events_);
  SetWindowLimitChecks(&note_checks);
  Click(form, u"bb_recover");
  RunUi();
  EXPECT_EQ(Label(form, u"label_tip"), "请先解锁");
  EXPECT_EQ(Dialog(), nullptr);
  SetWindowLimitChecks(&checks_);

  // The record gone meanwhile.
  Exec("DELETE FROM backups_v1");
  Click(form, u"bb_recover");
  RunUi();
  EXPECT_EQ(Label(form, u"label_tip"), "获取数据失败");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(NoteBody(u"n1"), Text(ContentJson(u"现在")));
}

TEST_F(BackupFormTest, ClosingDuringARestoreShowsNoTip) {
  const NoteIdInfoType note = StoreNote(u"n1", u"周报", u"现在");
  StoreBackup(gAppConstants->backup_user_normal_note, u"n1", NormalBackup(u"旧"), 100);
  BackupForm* form = Open(note);
  Click(form, u"bb_recover");
  RunUi();
  Click(Dialog(), u"btn_confirm");
  form->Close(1);
  RunUi();
  EXPECT_EQ(FindForm<BackupForm>(kBackupWindowId), nullptr);
  EXPECT_EQ(NoteBody(u"n1"), Text(ContentJson(u"旧")));
}

TEST_F(BackupFormTest, ListNotePagesKeepTheirBoxes) {
  const AppConstants& c = *gAppConstants;
  const auto remind = [](int n) {
    RemindItemsBackup backup;
    backup.items.resize(n);
    for (auto& item : backup.items) {
      item.remind_pattern = u"every_day";
      item.content = ContentJson(u"事");
    }
    return backup.ToJson();
  };
  StoreBackup(c.backup_user_remind_note, u"r1", remind(2), 200);
  StoreBackup(c.backup_user_remind_note, u"r1", remind(4), 100);
  UserRemindNoteRecord row = UserRow(UserRemindNoteTable(), u"r1");
  row.title = u"提醒";
  ASSERT_TRUE(Db().InsertUserRemindNote(row));
  BackupForm* form = Open(UserId(c.note_type_remind, u"r1"));
  auto* page = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_backup_remind_note_detail"));
  EXPECT_EQ(page->GetCount(), 2);
  Tree(form)->SelectItem(1, false, true);
  RunUi();
  EXPECT_EQ(page->GetCount(), 4);
  Tree(form)->SelectItem(0, false, true);
  RunUi();
  EXPECT_EQ(page->GetCount(), 4);
  EXPECT_FALSE(page->GetItemAt(3)->IsVisibleFlag());
  EXPECT_TRUE(page->GetItemAt(1)->IsVisibleFlag());
}

}  // namespace
}  // namespace zettrapad::test
