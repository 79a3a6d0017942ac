// The notice centre over a real account database: the tabs and their rows,
// the unread counter, marking read, clearing and deleting, the detail pages
// and the privacy mask of a private reminder.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/gui/notice_center/notice_center_form.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/tool/time/time_format.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// Writes notice rows straight into the account database, opens the notice window on them and
// compares what it shows, reduced to short strings, with the expected result. Rows go in before
// the window opens, because opening loads the unread list and marks its newest notice read. A test
// that changes the table later has to reload, by switching tabs, reopening or loading the list
// again. Window actions are mostly followed by a run of the UI loop, so that queued work is done
// before the state is read. The password check is replaced by one that logs to the fixture's event
// list, and the last test calls the item id conversion without a window.
NoticeV1Record Notice(const std::u16string& type, const std::u16string& brief,
                      const std::u16string& details, int64_t create_at,
                      const std::u16string& read = u"off") {
  NoticeV1Record notice;
  notice.data_version = u"101";
  notice.notice_type = type;
  notice.notice_briefs = brief;
  notice.object_details = details;
  notice.read = read;
  notice.create_at = create_at;
  return notice;
}

// One text serves as both the brief and the content, so the list row and the detail page can be
// checked against the same string. It is pasted into the JSON unescaped and so must hold no quote
// or backslash.
NoticeV1Record TeamDeleted(const std::u16string& brief, int64_t at,
                           const std::u16string& read = u"off") {
  return Notice(u"team_deleted", brief, uR"({"data_version":"101","content":")" + brief + u"\"}",
                at, read);
}

// The item's content is itself JSON inside a JSON string; the raw literal keeps the backslashes
// that escape its inner quotes. With no team, empty team ids and a non-empty item id, the details
// name a personal item that MakeItemIdFromNoticeDetails accepts. The privacy argument is "on" or
// "off".
std::u16string RemindDetails(const std::u16string& item, const std::u16string& privacy) {
  return uR"({"data_version":"101","note_type":"todo_note","is_team_note":false,)"
         uR"("user_local_item_id":")" +
         item +
         uR"(","team_id":"","team_remote_item_id":"",)"
         uR"("item_js_content":"{\"content\":[{\"type\":0,\"text\":\"买牛奶\"}]}",)"
         uR"("privacy":")" +
         privacy + u"\"}";
}

class NoticeCenterTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    // The account's database outlives a test; its notices do not.
    Exec("DELETE FROM notices_v1");
    // The replacement answers before it returns, so a test can look at the mask right after
    // sending the key or click. It captures the fixture, which is why TearDown takes it out again.
    SetPrivacyPasswordCheckForTesting([this](const std::u16string& typed, ResultCallback done) {
      events_.push_back("password " + Text(typed));
      done(typed == u"secret", typed == u"secret" ? u"" : u"密码错误，请重新输入");
    });
  }
  void TearDown() override {
    // Both settings live outside the fixture: a hook left behind would point to a destroyed test,
    // and an unlock left on would unmask private reminders in the next one.
    SetPrivacyPasswordCheckForTesting(nullptr);
    SetAllPrivateNotesUnlocked(false);
    GuiTest::TearDown();
  }
  static void Store(const std::vector<NoticeV1Record>& notices) {
    // A failed assertion leaves just this helper, not the test that called it.
    ASSERT_TRUE(Db().InsertNotices(notices));
  }
  // The check here is EXPECT because ASSERT cannot be used in a function that returns a value. A
  // null form is therefore handed back, and the caller has to stop on it before using it.
  NoticeCenterForm* Open() {
    NoticeCenterForm* form = OpenNoticeCenterForm(nullptr);
    EXPECT_NE(form, nullptr);
    RunUi();
    return form;
  }
  static ui::ListBox* List(NoticeCenterForm* form) {
    return dynamic_cast<ui::ListBox*>(form->FindControl(u"lb_briefs"));
  }
  // The index counts hidden rows too, whereas Rows skips them. The two agree as long as the hidden
  // rows stand behind the shown ones.
  static ui::Box* Row(NoticeCenterForm* form, int i) {
    return dynamic_cast<ui::Box*>(List(form)->GetItemAt(i));
  }
  // The shown rows' texts, a "*" after an unread one.
  static std::vector<std::string> Rows(NoticeCenterForm* form) {
    std::vector<std::string> rows;
    for (int i = 0; i < List(form)->GetCount(); ++i) {
      ui::Box* row = Row(form, i);
      // A list that got shorter may keep its surplus rows hidden, so the item count alone would
      // say too much.
      if (!row->IsVisibleFlag()) continue;
      auto* label = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"));
      rows.push_back(Text(label->GetText()) +
                     (row->FindSubControl(u"control_unread_mark")->IsVisibleFlag() ? "*" : ""));
    }
    return rows;
  }
  static std::string Label(ui::Window* form, const char16_t* page, const char16_t* name) {
    auto* box = dynamic_cast<ui::Box*>(form->FindControl(page));
    auto* label = box ? dynamic_cast<ui::Label*>(box->FindSubControl(name)) : nullptr;
    return label ? Text(label->GetText()) : "<none>";
  }
  static std::string Counter(NoticeCenterForm* form) {
    // Visibility comes first: the text of a hidden counter does not matter.
    if (!form->FindControl(u"box_unread_count")->IsVisibleFlag()) return "hidden";
    return Text(dynamic_cast<ui::Label*>(form->FindControl(u"label_unread_count"))->GetText());
  }
  static std::string Page(NoticeCenterForm* form) {
    auto* tabs = dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_details"));
    ui::Control* page = tabs->GetItemAt(tabs->GetCurSel());
    return page ? Text(page->GetName()) : "none";
  }
  // Reads the table, not the window, so it shows that a change reached the database. "gone" means
  // no row has that brief; with several, the first row counts. The brief goes into the SQL as it
  // is and must hold no apostrophe.
  static std::string ReadFlag(const std::string& brief) {
    const auto rows = Raw("SELECT read FROM notices_v1 WHERE notice_briefs='" + brief + "'");
    return rows.empty() ? "gone" : rows.front();
  }
  // Answers the open confirmation.
  void Answer(bool confirm) {
    // The dialog has to be open by now, so callers run the UI loop between the click that asks and
    // this call.
    auto* dialog = nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName,
                                                                      kCommonReconfirmWindowId);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, confirm ? u"btn_confirm" : u"btn_cancel");
    RunUi();
  }
  void SelectRead(NoticeCenterForm* form) {
    // Switching the tab queries the table again, so rows deleted by SQL beforehand are missing
    // from the list that follows.
    dynamic_cast<ui::OptionBox*>(form->FindControl(u"ob_read"))->Selected(true, true);
    RunUi();
  }
  void SelectRow(NoticeCenterForm* form, int i) {
    // Row 0 is the newest notice. Selecting an unread row also marks it read, which lowers the
    // counter.
    List(form)->SelectItem(i, false, true);
    RunUi();
  }
  std::vector<std::string> DrainStarting(const std::string& prefix) {
    std::vector<std::string> all, kept;
    TakeEvents(&all);
    for (const std::string& event : all) {
      // Searching backwards from position 0 can match just at the start, so this is a prefix test.
      // An empty prefix matches any event, and events that do not match are not put back.
      if (event.rfind(prefix, 0) == 0) kept.push_back(event);
    }
    return kept;
  }
  static bool Masked(NoticeCenterForm* form) {
    return form->FindControl(u"box_private_mask")->IsVisibleFlag();
  }
};

TEST_F(NoticeCenterTest, OpeningShowsTheNewestUnreadNoticeAndMarksItRead) {
  Store({TeamDeleted(u"旧", 100), TeamDeleted(u"中", 200), TeamDeleted(u"新", 300),
         TeamDeleted(u"已读", 50, u"on")});
  NoticeCenterForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The opened notice loses its mark but stays in the unread list until the next load. Order
  // follows create_at, and the notice stored as read is absent.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"新", "中*", "旧*"}));
  EXPECT_EQ(ReadFlag("新"), "on");
  // Three were unread and opening read one, which leaves 2.
  EXPECT_EQ(Counter(form), "2");
  EXPECT_EQ(Page(form), "vb_details_for_team_deleted");
  EXPECT_EQ(Label(form, u"vb_details_for_team_deleted", u"label_content"), "新");
  EXPECT_EQ(Label(form, u"vb_details_for_team_deleted", u"label_datetime"),
            Text(FormatSecondsAsDateTime(300)));
  EXPECT_TRUE(form->FindControl(u"bb_mark_all_unread")->IsVisibleFlag());
  EXPECT_FALSE(form->FindControl(u"bb_clear_all_read")->IsVisibleFlag());

  // Another row: read too; the counter follows.
  SelectRow(form, 2);
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"新", "中*", "旧"}));
  EXPECT_EQ(Counter(form), "1");

  // Mark all: the rows stay, their dots go, the counter hides.
  Click(form, u"bb_mark_all_unread");
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"新", "中", "旧"}));
  EXPECT_EQ(Counter(form), "hidden");

  // Opening again reloads the unread tab: now empty.
  EXPECT_EQ(OpenNoticeCenterForm(nullptr), form);
  // The open window was returned again, not a second one; its reload has to finish before the rows
  // are read.
  RunUi();
  EXPECT_TRUE(Rows(form).empty());
  EXPECT_EQ(Page(form), "vb_details_for_none");
}

TEST_F(NoticeCenterTest, TheCounterStopsAt99AndShorterListsRetireRows) {
  std::vector<NoticeV1Record> notices;
  for (int i = 0; i < 150; ++i) notices.push_back(TeamDeleted(u"n", 1000 + i));
  for (int i = 0; i < 10; ++i) notices.push_back(TeamDeleted(u"r", 10 + i, u"on"));
  Store(notices);
  NoticeCenterForm* form = Open();
  ASSERT_NE(form, nullptr);
  // Opening read one of the 150, so 149 are still unread, and the counter shows its limit.
  EXPECT_EQ(Counter(form), "99");
  Exec("DELETE FROM notices_v1 WHERE read='off'");
  // The notice read by the opening has time 1149 and is now "on", so the first delete missed it;
  // the upper bound takes it out. Of the read ones at 10 to 19, those at 17, 18 and 19 remain:
  // three rows.
  Exec("DELETE FROM notices_v1 WHERE create_at < 17 OR create_at >= 1000");
  SelectRead(form);
  EXPECT_EQ(Rows(form).size(), 3u);
  EXPECT_FALSE(form->FindControl(u"bb_mark_all_unread")->IsVisibleFlag());
  EXPECT_TRUE(form->FindControl(u"bb_clear_all_read")->IsVisibleFlag());
  for (int i = 3; i < List(form)->GetCount(); ++i) {
    EXPECT_FALSE(Row(form, i)->IsVisibleFlag()) << i;
    EXPECT_EQ(Row(form, i)->GetDataID(), u"") << i;
    // With its data id emptied, a leftover row has no notice to name, so selecting it must change
    // nothing.
    form->SendNotify(Row(form, i), ui::kEventSelect);  // a retired row: nothing
  }
  EXPECT_EQ(Counter(form), "hidden");
}

TEST_F(NoticeCenterTest, ClearingReadNoticesAsksFirst) {
  Store({TeamDeleted(u"读1", 1, u"on"), TeamDeleted(u"读2", 2, u"on"), TeamDeleted(u"未读", 3)});
  NoticeCenterForm* form = Open();
  ASSERT_NE(form, nullptr);
  SelectRead(form);
  ASSERT_EQ(Rows(form).size(), 3u) << "the unread one was read by the opening";
  Click(form, u"bb_clear_all_read");
  RunUi();
  Answer(false);
  EXPECT_EQ(Rows(form).size(), 3u);
  EXPECT_TRUE(form->IsWindowEnabled()) << "usable again after the dialog";
  Click(form, u"bb_clear_all_read");
  RunUi();
  Answer(true);
  EXPECT_TRUE(Rows(form).empty());
  EXPECT_EQ(Page(form), "vb_details_for_none");
}

TEST_F(NoticeCenterTest, DeletingAReminderNoticeShowsTheNextNewest) {
  Store({TeamDeleted(u"团队", 100),
         Notice(u"local_remind", u"待办-买牛奶", RemindDetails(u"i1", u"off"), 200)});
  NoticeCenterForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Page(form), "vb_details_for_local_remind");
  EXPECT_EQ(Label(form, u"vb_details_for_local_remind", u"label_type"), "待办-买牛奶");
  auto* content = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content"));
  EXPECT_NE(content->GetText().find(u"买牛奶"), std::u16string::npos);
  EXPECT_FALSE(Masked(form));

  Click(form, u"btn_edit");
  // The test stores a notice for item i1 but no such item, so editing ends in this tip and the
  // notice stays.
  EXPECT_EQ(Label(form, u"hbox_tip", u"label_tip"), "数据块已经不存在");
  Click(form, u"btn_delete");
  RunUi();
  Answer(true);
  EXPECT_EQ(ReadFlag("待办-买牛奶"), "gone");
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"团队"}));
  EXPECT_EQ(ReadFlag("团队"), "on") << "the next newest is shown and read";
}

TEST_F(NoticeCenterTest, AReminderWithoutAnItemEmptiesItsPage) {
  Store({Notice(u"local_remind", u"待办-有", RemindDetails(u"i1", u"off"), 100, u"on"),
         Notice(u"local_remind", u"坏", uR"({"note_type":"normal_note"})", 200, u"on")});
  NoticeCenterForm* form = Open();
  ASSERT_NE(form, nullptr);
  SelectRead(form);
  // Both notices are read, so the read tab opens on the newer one, at 200, whose details have a
  // refused note type and no ids.
  EXPECT_EQ(Page(form), "vb_details_for_local_remind");
  EXPECT_EQ(Label(form, u"hbox_tip", u"label_tip"), "获取数据失败");
  EXPECT_EQ(Label(form, u"vb_details_for_local_remind", u"label_type"), "");
  EXPECT_EQ(Label(form, u"vb_details_for_local_remind", u"label_datetime"), "");
  EXPECT_EQ(dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content"))->GetText(), u"");

  // After the good one showed, the bad one leaves nothing of it and its
  // buttons act no more.
  SelectRow(form, 1);
  EXPECT_EQ(Label(form, u"vb_details_for_local_remind", u"label_type"), "待办-有");
  SelectRow(form, 0);
  EXPECT_EQ(Label(form, u"vb_details_for_local_remind", u"label_type"), "");
  EXPECT_EQ(dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content"))->GetText(), u"");
  Click(form, u"btn_delete");
  RunUi();
  // The same button opens the confirmation for a good reminder, so finding no dialog shows that
  // the earlier item was let go.
  EXPECT_EQ(nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName,
                                                               kCommonReconfirmWindowId),
            nullptr);
}

TEST_F(NoticeCenterTest, TeamPagesShowTheTimeAndThePlainText) {
  const std::u16string long_text(100000, u'字');
  struct Case {
    const char* what;
    std::u16string type;
    std::u16string details;
    std::u16string content;
  };
  const Case cases[] = {
      {"no JSON", u"team_deleted", u"not json", u""},
      {"no content", u"team_transfered", uR"({"team_id":"T"})", u""},
      {"markup", u"crew_to_manager", uR"({"content":"<b>粗</b>"})", u"<b>粗</b>"},
      {"long", u"team_note_deleted", uR"({"content":")" + long_text + u"\"}", long_text},
  };
  int64_t at = 1000;
  // Times run from 1000 to 1003 in case order, and the list is newest first: row 0 is the "long"
  // case at 1003, row 3 "no JSON" at 1000. Hence 3 - i and 1003 - i below.
  for (const Case& c : cases) Store({Notice(c.type, u"x", c.details, at++, u"on")});
  NoticeCenterForm* form = Open();
  ASSERT_NE(form, nullptr);
  SelectRead(form);
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[3 - i];  // newest first
    SelectRow(form, i);
    const std::u16string page = u"vb_details_for_" + c.type;
    EXPECT_EQ(Page(form), Text(page)) << c.what;
    // Markup must come out as typed, tags included, and the text of 100000 characters uncut.
    EXPECT_EQ(Label(form, page.c_str(), u"label_content"), Text(c.content)) << c.what;
    EXPECT_EQ(Label(form, page.c_str(), u"label_datetime"), Text(FormatSecondsAsDateTime(1003 - i)))
        << c.what;
  }
  // An unknown kind selects no page; the last one stays.
  Store({Notice(u"something_else", u"?", u"{}", 5000, u"on")});
  form->LoadNoticeList(true);
  RunUi();
  // The loop ended on row 3, a team_deleted notice, so its page is the one that stays.
  EXPECT_EQ(Page(form), "vb_details_for_team_deleted");
}

TEST_F(NoticeCenterTest, APrivateReminderIsMaskedUntilThePasswordIsTyped) {
  Store({Notice(u"local_remind", u"私1", RemindDetails(u"i1", u"on"), 100, u"on"),
         Notice(u"local_remind", u"私2", RemindDetails(u"i2", u"on"), 200, u"on"),
         Notice(u"local_remind", u"公", RemindDetails(u"i3", u"off"), 300, u"on")});
  NoticeCenterForm* form = Open();
  ASSERT_NE(form, nullptr);
  SelectRead(form);
  EXPECT_FALSE(Masked(form)) << "not private";
  SelectRow(form, 1);
  EXPECT_TRUE(Masked(form));
  auto* password = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password"));
  ui::Control* unlock = form->FindControl(u"bb_unlock");
  ASSERT_TRUE(password && unlock);

  password->SetText(u"wrong");
  // Empties the event list, so the next drain sees just the two presses below.
  DrainStarting("");
  form->SendNotify(password, ui::kEventReturn);
  form->SendNotify(unlock, ui::kEventClick);
  EXPECT_EQ(DrainStarting("password"), (std::vector<std::string>{"password wrong"}))
      << "two presses within a second: one check";
  EXPECT_TRUE(password->IsPassword());
  EXPECT_TRUE(Masked(form));
  EXPECT_EQ(Label(form, u"hbox_tip", u"label_tip"), "密码错误，请重新输入");
  // Moves the clock past the one-second limit; without it the next press would be dropped like the
  // second one above.
  Advance(1000);
  password->SetText(u"secret");
  form->SendNotify(unlock, ui::kEventClick);
  EXPECT_FALSE(Masked(form));
  EXPECT_TRUE(form->IsPrivacyUnlocked());
  EXPECT_FALSE(AreAllPrivateNotesUnlocked()) << "the notice centre unlocks only itself";
  SelectRow(form, 2);
  EXPECT_FALSE(Masked(form)) << "unlocked here for the window's life";

  // A window opened later starts locked, unless all notes are unlocked.
  form->Close(1);
  // The closing must finish first, since opening while a window exists returns that same window,
  // already unlocked.
  RunUi();
  form = Open();
  SelectRead(form);
  SelectRow(form, 1);
  EXPECT_TRUE(Masked(form));
  SetAllPrivateNotesUnlocked(true);
  // The test looks at the mask again after choosing another private row, once the unlock for all
  // notes is on.
  SelectRow(form, 2);
  EXPECT_FALSE(Masked(form));
}

TEST(NoticeItemIdTest, AReminderNamesItsItemOnlyWithTheIdsOfItsSpace) {
  struct Case {
    std::u16string kind;
    bool team;
    std::u16string local, team_id, remote;
    bool ok;
  };
  const Case cases[] = {
      {u"todo_note", false, u"l", u"", u"", true},
      {u"remind_note", true, u"", u"T", u"r", true},
      {u"timeline_note", false, u"l", u"", u"", true},
      {u"normal_note", false, u"l", u"", u"", false},
      {u"", false, u"l", u"", u"", false},
      {u"todo_note", false, u"", u"T", u"r", false},
      {u"todo_note", true, u"l", u"", u"r", false},
      {u"todo_note", true, u"l", u"T", u"", false},
  };
  for (const Case& c : cases) {
    NoticeItemDetails details;
    details.note_type = c.kind;
    details.is_team_note = c.team;
    details.user_local_item_id = c.local;
    details.team_id = c.team_id;
    details.team_remote_item_id = c.remote;
    ItemIdInfoExType id;
    // A marker value: after a refusal it must still be there, which shows that the output was not
    // half filled.
    id.note_type = u"untouched";
    EXPECT_EQ(MakeItemIdFromNoticeDetails(details, &id), c.ok) << Text(c.kind) << c.team;
    if (!c.ok) {
      EXPECT_EQ(id.note_type, u"untouched");
      continue;
    }
    EXPECT_EQ(id.note_type, c.kind);
    EXPECT_EQ(id.item.is_team, c.team);
    EXPECT_EQ(id.item.local_item_id, c.local);
    EXPECT_EQ(id.item.team_id, c.team_id);
    EXPECT_EQ(id.item.remote_item_id, c.remote);
  }
}

}  // namespace
}  // namespace zettrapad::test
