// The note window's menus against recorded actions, and its pickers,
// buttons and unlock panel on the headless desktop.
#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/note_menu_dispatch.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/data/user_data/private_note_password.h"
#include "src/runtime/runtime.h"
#include "src/tool/md5_digest.h"
#include "src/tool/password_cipher.h"
#include "tests/src/gui/note/note_window_fixture.h"

namespace zettrapad::test {
namespace {

// Records each action as a line.
class RecordingActions : public NoteMenuActions {
 public:
  std::vector<std::string> done;

  void ShowLoginWindow() override { Add("login"); }
  void ShowSettingWindow(const std::u16string& page) override { Add("setting " + Text(page)); }
  void SelectAvatarFiles() override { Add("avatar"); }
  void OpenInProMode() override { Add("pro mode"); }
  void ShowShareManageWindow() override { Add("share manager"); }
  void ShowNoteManageWindow() override { Add("note manager"); }
  void ShowContactsWindow(const std::u16string& team) override { Add("contacts " + Text(team)); }
  void StartSync() override { Add("sync"); }
  void ShowNoticeCenter() override { Add("notices"); }
  void ShowRecycleWindow() override { Add("recycle"); }
  void ShowImportForAllNotes() override { Add("import"); }
  void ShowUseGuide() override { Add("guide"); }
  void OpenServicePage(bool second) override { Add(second ? "page 2" : "page 1"); }
  void ShowUpdateWindow() override { Add("update"); }
  void ShowAboutWindow() override { Add("about"); }
  void Logout() override { Add("logout"); }
  void Quit() override { Add("quit"); }
  void SetEdgeHideMode(const std::u16string& mode) override { Add("edge " + Text(mode)); }
  void SetSuperCombined(bool on) override { Add(on ? "super on" : "super off"); }
  void RenameNote(const NoteIdInfoExType& n) override { Add("rename " + EntryText(n)); }
  void SetSingleShow(const NoteIdInfoExType& n, bool single) override {
    Add((single ? "single " : "combine ") + EntryText(n));
  }
  void HideVirtualList() override { Add("hide list"); }
  void SwitchStatisticListOff() override { Add("statistic off"); }
  void HideTodoBox() override { Add("hide inbox"); }
  void ShareNote(const NoteIdInfoExType& n) override { Add("share " + EntryText(n)); }
  void HideNote(const NoteIdInfoExType& n) override { Add("hide " + EntryText(n)); }
  void RemoveNote(const NoteIdInfoExType& n) override { Add("remove " + EntryText(n)); }
  void SetPrivate(const NoteIdInfoExType& n, bool on) override {
    Add((on ? "private " : "not private ") + EntryText(n));
  }
  void CopyNote(const NoteIdInfoExType& n) override { Add("copy " + EntryText(n)); }
  void ExportNote(const NoteIdInfoExType& n) override { Add("export " + EntryText(n)); }
  void ShowBackups(const NoteIdInfoExType& n) override { Add("backups " + EntryText(n)); }
  void CreateTodoItem() override { Add("new todo item"); }
  void ShowItemCreateForm() override { Add("new item"); }
  void CreateNoteOfKind(const std::u16string& kind) override { Add("new " + Text(kind)); }
  void RunTeamOperation(const std::u16string& team, int value) override {
    Add("team " + Text(team) + " " + std::to_string(value));
  }
  void RunFolderOperation(const FolderIdInfoType& folder, int value) override {
    Add("folder " + Text(folder.local_folder_id) + " " + std::to_string(value));
  }

 private:
  void Add(const std::string& line) { done.push_back(line); }
};

NoteIdInfoExType Normal(const std::u16string& id) {
  NoteIdInfoExType entry;
  entry.note.note_type = u"normal_note";
  entry.note.local_note_id = id;
  return entry;
}

NoteIdInfoExType TodayList() {
  NoteIdInfoExType entry;
  entry.is_virtual = true;
  entry.virtual_note.note_type = u"todo_note";
  entry.virtual_note.virtual_key = u"today";
  return entry;
}

std::string Dispatched(const std::function<void(NoteMenuActions*)>& choose) {
  RecordingActions actions;
  choose(&actions);
  std::string out;
  for (const std::string& line : actions.done) out += (out.empty() ? "" : "; ") + line;
  return out;
}

TEST(NoteMenuDispatchTest, MainMenuChoices) {
  NoteMainMenuTarget note;
  note.is_none = false;
  note.note = Normal(u"n1");
  NoteMainMenuTarget list = note;
  list.note = TodayList();
  NoteMainMenuTarget none;
  NoteMainMenuTarget offline = none;
  offline.offline = true;
  const std::string n1 = "normal_note " + IdText(note.note.note);
  const struct {
    int value;
    const NoteMainMenuTarget* target;
    std::string done;
  } cases[] = {
      {0, &none, "login"},
      {1, &none, "setting "},
      {2, &none, "avatar"},
      {3, &none, "pro mode"},
      {4, &note, "rename " + n1},
      {4, &none, ""},
      {5, &note, "single " + n1},
      {5, &list, ""},
      {6, &note, "combine " + n1},
      {7, &list, "hide list"},
      {7, &note, ""},
      {8, &note, "share " + n1},
      {9, &note, "hide " + n1},
      {10, &note, "remove " + n1},
      {10, &none, ""},
      {11, &none, "share manager"},
      {12, &none, "note manager"},
      {13, &none, "contacts "},
      {14, &none, "sync"},
      {15, &none, "super on"},
      {16, &none, "super off"},
      {17, &note, "private " + n1},
      {18, &note, "not private " + n1},
      {19, &note, "copy " + n1},
      {20, &note, "export " + n1},
      {21, &note, "backups " + n1},
      {21, &none, ""},
      {22, &none, "notices"},
      {23, &none, "setting opt_login_device_manage"},
      {23, &offline, "setting "},
      {24, &none, "recycle"},
      {25, &none, "edge auto"},
      {26, &none, "edge none"},
      {27, &none, "import"},
      {28, &none, "guide"},
      {29, &none, "page 1"},
      {30, &none, "page 2"},
      {31, &none, "update"},
      {32, &none, "about"},
      {33, &none, "setting opt_contact_us"},
      {34, &none, "setting "},
      {35, &none, "logout"},
      {36, &none, "quit"},
      {37, &note, ""},
      {-1, &note, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(
        Dispatched([&](NoteMenuActions* a) { DispatchNoteMainMenuChoice(c.value, *c.target, a); }),
        c.done);
  }
}

TEST(NoteMenuDispatchTest, NoteMenuChoices) {
  const NoteIdInfoExType note = Normal(u"n1");
  const std::string n1 = "normal_note " + IdText(note.note);
  NoteIdInfoExType inbox = TodayList();
  inbox.virtual_note.virtual_key = u"todo_box";
  const struct {
    int value;
    NoteIdInfoExType note;
    std::string done;
  } cases[] = {
      {kMenuNoteTheme, note, ""},
      {kMenuNoteTop, note, ""},
      {kMenuNoteCancelTop, note, ""},
      {kMenuNoteCancelHide, note, ""},
      {kMenuNoteRename, note, "rename " + n1},
      {kMenuNoteSetSingle, note, "single " + n1},
      {kMenuNoteShare, note, "share " + n1},
      {kMenuNoteSetPrivate, note, "private " + n1},
      {kMenuNoteSetNotPrivate, note, "not private " + n1},
      {kMenuNoteCreateCopy, note, "copy " + n1},
      {kMenuNoteExport, note, "export " + n1},
      {kMenuNoteHistory, note, "backups " + n1},
      {kMenuNoteHide, note, "hide " + n1},
      {kMenuNoteDelete, note, "remove " + n1},
      {kMenuNoteTabSetting, note, "setting "},
      {kMenuNoteHideTodoBox, inbox, "hide inbox"},
      {kMenuNoteSetSingle, inbox, ""},
      {14, TodayList(), "statistic off"},
      {kMenuNoteTabSetting, TodayList(), "setting "},
      {kMenuNoteRename, TodayList(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Dispatched([&](NoteMenuActions* a) { DispatchNoteMenuChoice(c.value, c.note, a); }),
              c.done);
  }
}

TEST(NoteMenuDispatchTest, HeaderNewMenuChoices) {
  NoteIdInfoExType todo = Normal(u"t");
  todo.note.note_type = u"todo_note";
  NoteIdInfoExType remind = Normal(u"r");
  remind.note.note_type = u"remind_note";
  const NoteIdInfoExType normal = Normal(u"n");
  const struct {
    int value;
    const NoteIdInfoExType* shown;
    const char* done;
  } cases[] = {
      {0, &todo, "new todo item"},
      {0, &normal, ""},
      {0, nullptr, ""},
      {1, &remind, "new item"},
      {1, &todo, ""},
      {2, &remind, ""},
      {3, nullptr, "new normal_note"},
      {4, &normal, "new todo_note"},
      {5, &normal, "new remind_note"},
      {6, &normal, "new timeline_note"},
      {7, &normal, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(
        Dispatched([&](NoteMenuActions* a) { DispatchHeaderNewMenuChoice(c.value, c.shown, a); }),
        c.done);
  }
}

class NoteFormPickersTest : public NoteWindowTest {
 protected:
  void SetUp() override {
    NoteWindowTest::SetUp();
    for (const char16_t* id : {u"n1", u"n2"}) {
      UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), id);
      row.content = u"{\"version\":\"101\",\"content\":[]}";
      row.pos_left = 400;
      row.pos_top = 300;
      row.pos_width = 340;
      row.pos_height = 400;
      ASSERT_TRUE(Db().InsertUserNormalNote(row));
    }
  }
  NoteForm* OpenCombined() {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    std::vector<NoteIdInfoExType> notes;
    for (const char16_t* id : {u"n1", u"n2"}) {
      NoteIdInfoExType entry;
      entry.note = UserId(u"normal_note", id);
      notes.push_back(entry);
    }
    NoteFormManager::GetInstance().CreateCombinedNoteForm(all, u"all", notes);
    RunUi();
    return LastForm();
  }
  static std::u16string LabelText(NoteForm* form, const char16_t* name) {
    auto* label = dynamic_cast<ui::Label*>(form->FindControl(name));
    return label ? label->GetText() : u"(none)";
  }
};

TEST_F(NoteFormPickersTest, TheTypeChoiceIsStoredAndShown) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  form->OnNoteTypeChoice(4);
  CollectionIdInfoType collection;
  std::u16string type;
  ASSERT_TRUE(GetCombinedWindowSelectedCollection(form->GetWindowKey(), &collection, &type));
  EXPECT_EQ(type, u"timeaxis");
  EXPECT_EQ(LabelText(form, u"label_note_type"), u"时间轴");
  // No time-axis notes: nothing is shown.
  EXPECT_TRUE(form->GetNotes().empty());
  EXPECT_TRUE(form->GetCurrentNoteRef().is_none);
  form->OnNoteTypeChoice(0);
  EXPECT_FALSE(form->GetNotes().empty());
}

TEST_F(NoteFormPickersTest, ACollectionChoiceShowsItOrSaysItIsGone) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  CollectionIdInfoType gone;
  gone.user_folder_id = u"folder-deleted-elsewhere";
  form->OnCollectionChoice(gone, 0);
  EXPECT_EQ(LabelText(form, u"label_tip"), u"获取数据失败");
  EXPECT_EQ(form->GetNotes().size(), 2u);

  // Showing the personal notes again stores the choice and lists them.
  form->ShowNoteFormTip(u"");
  CollectionIdInfoType all;
  all.is_personal_node = true;
  form->OnNoteTypeChoice(4);
  ASSERT_TRUE(form->GetNotes().empty());
  form->OnCollectionChoice(all, 0);
  EXPECT_TRUE(form->GetNotes().empty());  // the type stays "timeaxis"
  form->OnNoteTypeChoice(0);
  form->OnCollectionChoice(all, 0);
  EXPECT_FALSE(form->GetNotes().empty());
  CollectionIdInfoType stored;
  std::u16string type;
  ASSERT_TRUE(GetCombinedWindowSelectedCollection(form->GetWindowKey(), &stored, &type));
  EXPECT_TRUE(stored.is_personal_node);
  EXPECT_EQ(type, u"all");
}

TEST_F(NoteFormPickersTest, TheWindowsOwnPicturesComeWithItsLook) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  struct Case {
    const char16_t* name;
    const char16_t* picture;
    bool button;
  };
  for (const Case& c :
       {Case{u"bb_left_new_combined_container", u"btn_left_tab_new_default", true},
        Case{u"bb_right_new_combined_container", u"btn_right_tab_new_default", true},
        Case{u"control_icon_empty", u"icon_empty", false},
        Case{u"control_icon_click_here_lock_again_for_single_note",
             u"icon_click_here_lock_again_for_single_note", false},
        Case{u"vbox_lock_again_tips_for_combined_note", u"bk_lock_again_tips", false},
        Case{u"btn_lock_again_confirm_for_single_note", u"btn_lock_again_confirm_default", true},
        Case{u"btn_lock_again_confirm_for_combined_note", u"btn_lock_again_confirm_default",
             true}}) {
    SCOPED_TRACE(Text(c.name));
    ui::Control* control = form->FindControl(c.name);
    ASSERT_NE(control, nullptr);
    const std::u16string image =
        c.button ? control->GetStateImage(ui::kControlStateNormal) : control->GetBkImage();
    EXPECT_NE(image.find(c.picture), std::u16string::npos) << Text(image);
  }
  // The new-tab buttons' glyph gives way to the picture.
  auto* button = dynamic_cast<ui::Box*>(form->FindControl(u"bb_left_new_combined_container"));
  ASSERT_NE(button, nullptr);
  for (ui::Control* child : button->items()) EXPECT_FALSE(child->IsVisibleFlag());
  // Resize borders come back with a new look, unless the window has none.
  form->SetSizeBox(ui::UiRect(1, 1, 1, 1));
  form->ApplyTheme();
  EXPECT_EQ(form->GetSizeBox().bottom, 4);
  form->SetSizeBox(ui::UiRect());
  form->ApplyTheme();
  EXPECT_EQ(form->GetSizeBox().bottom, 0);
}

class NoteFormUnlockTest : public NoteFormPickersTest {
 protected:
  void SetUp() override {
    NoteFormPickersTest::SetUp();
    const PasswordCipherKeys keys{"8bytekey", "iv", "", ""};
    NoteForm::SetPasswordCheckForTesting([keys](const std::u16string& typed, ResultCallback done) {
      CheckPrivacyPassword(typed, std::move(done), keys);
    });
    const std::string salt = Md5LowerHex("salt");
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
      s->salt = EncryptPasswordDigest(u"salt", keys);
      s->password_digest =
          EncryptPasswordDigest(nbase::Utf8ToWide(Md5LowerHex("ab12") + salt), keys);
    });
    Exec("UPDATE user_normal_notes SET privacy='on'");
    // The guide is shown once per database, which the tests of a suite share.
    Exec("UPDATE misc_trigger SET onoff='on' WHERE type='show_lock_again_guide'");
    LockAllPrivateNotes();
  }
  void TearDown() override {
    LockAllPrivateNotes();
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->password_digest.clear(); });
    NoteForm::SetPasswordCheckForTesting(nullptr);
    NoteFormPickersTest::TearDown();
  }
  void Type(NoteForm* form, const std::u16string& text, bool all) {
    dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password"))->SetText(text);
    dynamic_cast<ui::CheckBox*>(form->FindControl(u"ckb_unlock_others"))->Selected(all, false);
  }
  bool GuideShown(NoteForm* form) {
    ui::Control* guide = form->FindControl(u"box_lock_again_guide_for_combined_note");
    return guide && guide->IsVisibleFlag();
  }
};

TEST_F(NoteFormUnlockTest, UnlockingOneOrAllAndLockingAllAgain) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  const NoteIdInfoType n1 = UserId(u"normal_note", u"n1");
  const NoteIdInfoType n2 = UserId(u"normal_note", u"n2");
  ASSERT_TRUE(form->FindControl(u"box_private_mask")->IsVisibleFlag());

  Type(form, u"wrong", false);
  form->OnUnlockClick();
  RunUi();
  EXPECT_EQ(LabelText(form, u"label_private_err_msg"), u"密码错误，请重新输入");
  EXPECT_TRUE(IsNoteLocked(n1));
  EXPECT_FALSE(GuideShown(form));

  Advance(1000);
  Type(form, u"ab12", false);
  form->OnUnlockClick();
  RunUi();
  EXPECT_FALSE(IsNoteLocked(n1));
  EXPECT_TRUE(IsNoteLocked(n2));
  EXPECT_EQ(LabelText(form, u"label_private_err_msg"), u"");
  EXPECT_TRUE(GuideShown(form));

  form->OnRelockClick();
  EXPECT_TRUE(IsNoteLocked(n1));
  EXPECT_EQ(LabelText(form, u"label_tip"), u"已重新上锁");

  Advance(1000);
  Type(form, u"ab12", true);
  form->OnUnlockClick();
  RunUi();
  EXPECT_FALSE(IsNoteLocked(n1));
  EXPECT_FALSE(IsNoteLocked(n2));
  form->OnRelockClick();
  EXPECT_TRUE(IsNoteLocked(n1));
  EXPECT_TRUE(IsNoteLocked(n2));
}

// The greyed entries of the locked note's menus report their choice; the
// checks say why nothing happens.
TEST_F(NoteFormUnlockTest, TheMenusGreyedEntriesOfALockedNoteSayWhy) {
  SetWindowLimitChecks(nullptr);  // the data layer's own checks
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->FindControl(u"box_private_mask")->IsVisibleFlag());
  NoteMainMenuTarget target;
  target.is_none = false;
  target.note.note = UserId(u"normal_note", u"n1");
  // Rename, share, delete, export and history of the main menu.
  for (int value : {4, 8, 10, 20, 21}) {
    SCOPED_TRACE(value);
    form->ShowTip(u"");
    form->OnMainMenuChoice(value, target);
    RunUi();
    EXPECT_EQ(LabelText(form, u"label_tip"), u"请先解锁");
    EXPECT_TRUE(form->FindControl(u"hbox_tip")->IsVisibleFlag());
  }
}

TEST_F(NoteFormUnlockTest, EnterAndTheButtonShareOneSecondGuard) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  const NoteIdInfoType n1 = UserId(u"normal_note", u"n1");
  Type(form, u"wrong", false);
  form->OnUnlockClick();
  RunUi();
  // Within the second neither Enter nor the button tries again.
  Type(form, u"ab12", false);
  form->OnPasswordReturn();
  form->OnUnlockClick();
  RunUi();
  EXPECT_TRUE(IsNoteLocked(n1));
  Advance(1000);
  form->OnPasswordReturn();
  RunUi();
  EXPECT_FALSE(IsNoteLocked(n1));
}

TEST_F(NoteFormUnlockTest, TheGuideIsShownOnceAlsoAfterARestart) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  Type(form, u"ab12", false);
  form->OnUnlockClick();
  RunUi();
  EXPECT_TRUE(GuideShown(form));
  std::u16string stored;
  ASSERT_TRUE(Db().GetMiscTrigger(u"show_lock_again_guide", &stored));
  EXPECT_EQ(stored, u"off");
  // A new window (as after a restart) reads the stored trigger.
  form->RequestClose();
  RunUi();
  ASSERT_TRUE(NoteFormManager::GetInstance().IsEmpty());
  LockAllPrivateNotes();
  form = OpenCombined();
  ASSERT_NE(form, nullptr);
  Type(form, u"ab12", false);
  form->OnUnlockClick();
  RunUi();
  EXPECT_FALSE(IsNoteLocked(UserId(u"normal_note", u"n1")));
  EXPECT_FALSE(GuideShown(form));
}

TEST_F(NoteFormUnlockTest, ATeamNoteOrAListIsNeverChecked) {
  NoteForm* form = OpenCombined();
  ASSERT_NE(form, nullptr);
  NoteIdInfoExType team;
  team.note.note_type = u"normal_note";
  team.note.is_team = true;
  team.note.remote_note_id = u"r1";
  for (const NoteIdInfoExType& shown : {team, TodayList()}) {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    form->SetNotes(all, u"all", {shown});
    Type(form, u"", false);
    form->TryUnlock();
    RunUi();
    // An empty password that reached the check would say so.
    EXPECT_EQ(LabelText(form, u"label_private_err_msg"), u"");
  }
}

}  // namespace
}  // namespace zettrapad::test
