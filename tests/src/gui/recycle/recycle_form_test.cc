// The recycle bin over a real account database: the list and its order, the
// row texts, the header, page and question of every kind, the privacy mask
// of private notes, restoring (signed in or not), deleting, clearing (also
// when the clear fails) and a theme change; and the item boxes of its detail
// pages.
#include "src/gui/recycle/recycle_form.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/tool/time/time_format.h"
#include "tests/src/gui/recycle/snapshot_window_test_util.h"

namespace zettrapad::test {
namespace {

// Runs the recycle window against rows of recycles_v1 and compares what it shows with what the
// table holds afterwards. Records are stored first, then the window is opened; it loads the list,
// selects the first row and shows that entry's header and page. Recover, delete and clear open a
// separate question dialog, and the action runs once that is confirmed. The UI queue is run after
// each step, since the window's updates arrive through it.
class RecycleFormTest : public SnapshotWindowTest {
 protected:
  void SetUp() override {
    SnapshotWindowTest::SetUp();
    // The tests compare the whole list, so no record of an earlier test may remain.
    Exec("DELETE FROM recycles_v1");
  }
  void TearDown() override {
    // A test may install a check that captures its own locals by reference, so it is removed
    // before another window can call it.
    SetPrivacyPasswordCheckForTesting(nullptr);
    LockAllPrivateNotes();
    SnapshotWindowTest::TearDown();
  }

  // Adds one record waiting to be restored and returns its id. |details| is the JSON snapshot of
  // what was removed, and |removed_at| is in seconds and decides the place in the list.
  static std::u16string Store(const std::u16string& operation, const std::u16string& details,
                              int64_t removed_at) {
    // Static, so ids run on as r-1, r-2 and so forth through the whole process and no two stored
    // records share one.
    static int serial = 0;
    RecycleV1Record record;
    record.operation = operation;
    record.object_details = details;
    record.state = u"wait_recover";
    record.recycle_id = nbase::Utf8ToWide("r-" + std::to_string(++serial));
    record.removed_at = removed_at;
    EXPECT_TRUE(Db().AddRecycleRecord(record));
    return record.recycle_id;
  }
  // Returns the snapshot's JSON, not a stored note: no row is added to the note tables. |privacy|
  // is part of the snapshot, and the default leaves the note open.
  static std::u16string NormalNote(const std::u16string& title, const std::u16string& text,
                                   const std::u16string& privacy = u"off") {
    UserNormalNoteSnapshot note;
    note.title = title;
    note.content = ContentJson(text);
    note.privacy = privacy;
    return note.ToJson();
  }
  // The entry type is read off the snapshot's own |items| member. It cannot be deduced from the
  // argument, so callers name the snapshot, as in Items<UserTodoItemsSnapshot>({item}).
  template <class Snapshot>
  static std::u16string Items(
      const std::vector<typename decltype(Snapshot::items)::value_type>& items) {
    Snapshot snapshot;
    snapshot.items = items;
    return snapshot.ToJson();
  }

  RecycleForm* Open() {
    RecycleForm* form = OpenRecycleForm(nullptr);
    EXPECT_NE(form, nullptr);
    RunUi();
    return form;
  }
  static ui::TreeView* Tree(RecycleForm* form) {
    return dynamic_cast<ui::TreeView*>(form->FindControl(u"tv_recycle"));
  }
  // Texts of the visible rows, from top to bottom.
  static std::vector<std::string> Rows(RecycleForm* form) {
    std::vector<std::string> rows;
    ui::TreeView* tree = Tree(form);
    for (int i = 0; i < tree->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::Box*>(tree->GetItemAt(i));
      // The tree keeps rows it no longer needs and hides them, so GetCount() can exceed the number
      // of records.
      if (!row->IsVisibleFlag()) continue;
      rows.push_back(
          Text(dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"))->GetText()));
    }
    return rows;
  }
  static std::string Label(ui::Window* form, const char16_t* name) { return LabelText(form, name); }
  // Name of the detail page now in front, or "none" if the tab box has no page at its selection.
  static std::string Page(RecycleForm* form) {
    auto* tabs = dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_content"));
    ui::Control* page = tabs->GetItemAt(tabs->GetCurSel());
    return page ? Text(page->GetName()) : "none";
  }
  static bool Shown(ui::Window* form, const char16_t* name) {
    return form->FindControl(name)->IsVisibleFlag();
  }
  // Presses a button of the open question and lets the outcome arrive. Without a dialog the ASSERT
  // ends this helper only, and the test goes on.
  void Answer(bool confirm) {
    ui::Window* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, confirm ? u"btn_confirm" : u"btn_cancel");
    RunUi();
  }
  void Select(RecycleForm* form, int i) {
    Tree(form)->SelectItem(i, false, true);
    RunUi();
  }
  // Reads the state from the table and not from the window. "gone" means the row itself was
  // deleted, unlike a restored record, which stays with the state "recovered".
  static std::string State(const std::u16string& id) {
    const auto rows = Raw("SELECT state FROM recycles_v1 WHERE recycle_id='" + Text(id) + "'");
    return rows.empty() ? "gone" : rows[0];
  }
};

TEST_F(RecycleFormTest, AnEmptyBinShowsTheEmptyState) {
  RecycleForm* form = Open();
  EXPECT_TRUE(Shown(form, u"vbox_no_records"));
  EXPECT_FALSE(Shown(form, u"hbox_records"));
  // The header labels exist but stay empty, and the page in front is the empty one.
  EXPECT_EQ(Label(form, u"label_type"), "");
  EXPECT_EQ(Label(form, u"label_delete_at"), "");
  EXPECT_EQ(Page(form), "vbox_recycle_empty_detail");
  EXPECT_FALSE(Shown(form, u"hbox_tip"));
  // Nothing is bound before a selection.
  Click(form, u"bb_recover");
  Click(form, u"bb_delete");
  RunUi();
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(RecycleFormTest, TheNewestDeletionIsListedFirstAndShownAtOnce) {
  const AppConstants& c = *gAppConstants;
  // Stored as oldest, newest, middle, so neither the order of insertion nor its reverse gives the
  // expected list.
  Store(c.recycle_user_normal_note, NormalNote(u"旧", u"a"), 1'700'000'000);
  Store(c.recycle_user_normal_note, NormalNote(u"新", u"正文"), 1'700'000'200);
  Store(c.recycle_user_normal_note, NormalNote(u"", u"b"), 1'700'000'100);
  RecycleForm* form = Open();
  EXPECT_FALSE(Shown(form, u"vbox_no_records"));
  EXPECT_TRUE(Shown(form, u"hbox_records"));
  // The order follows the removal times ending in 200, 100 and 0. The middle note has no title and
  // gets the text for unnamed notes.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"新", "未命名", "旧"}));
  EXPECT_EQ(Tree(form)->GetCurSel(), 0);
  EXPECT_EQ(Label(form, u"label_type"), "个人普通便签");
  EXPECT_EQ(Label(form, u"label_delete_at"), Text(FormatSecondsAsDateTime(1'700'000'200)));
  EXPECT_EQ(Page(form), "vbox_recycle_normal_note_detail");
  auto* page = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_recycle_normal_note_detail"));
  EXPECT_EQ(Text(dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"))->GetText()),
            "正文");
  // No row was clicked: the selection made while loading is enough to arm the button.
  Click(form, u"bb_recover");
  RunUi();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Label(Dialog(), u"label_tips"), "恢复该便签吗？");
  // A cancelled question leaves all three rows.
  Answer(false);
  EXPECT_EQ(Rows(form).size(), 3u);

  // Opening it again reloads and selects the first row again.
  Select(form, 2);
  EXPECT_EQ(Label(form, u"label_type"), "个人普通便签");
  Store(c.recycle_user_normal_note, NormalNote(u"最新", u"c"), 1'700'000'300);
  // The factory hands back the window that is already open and reloads it, so the record stored
  // just now appears at the top.
  EXPECT_EQ(OpenRecycleForm(nullptr), form);
  RunUi();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"最新", "新", "未命名", "旧"}));
  EXPECT_EQ(Tree(form)->GetCurSel(), 0);
}

// The list holds no snapshot: the selected entry is read then, and one
// deleted elsewhere since the list was read shows nothing of another.
TEST_F(RecycleFormTest, AnEntryIsReadWhenSelected) {
  const AppConstants& c = *gAppConstants;
  Store(c.recycle_user_normal_note, NormalNote(u"新", u"正文"), 1'700'000'200);
  const std::u16string gone =
      Store(c.recycle_user_normal_note, NormalNote(u"旧", u"a"), 1'700'000'000);
  RecycleForm* form = Open();
  EXPECT_EQ(Label(form, u"label_type"), "个人普通便签");
  // Deletes the row behind the window's back; the loaded list still shows it as row 1.
  Exec("DELETE FROM recycles_v1 WHERE recycle_id='" + Text(gone) + "'");
  Select(form, 1);
  EXPECT_EQ(Label(form, u"label_type"), "");
  EXPECT_EQ(Label(form, u"label_delete_at"), "");
  EXPECT_EQ(Page(form), "vbox_recycle_empty_detail");
  // With no entry read, the buttons must not act on the one shown before.
  Click(form, u"bb_recover");
  Click(form, u"bb_delete");
  RunUi();
  EXPECT_EQ(Dialog(), nullptr);
  // The failed read does no lasting harm: the entry that still exists shows its text again.
  Select(form, 0);
  auto* page = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_recycle_normal_note_detail"));
  EXPECT_EQ(Text(dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"))->GetText()),
            "正文");
}

// A private note's text, or the items of a locked private note, stay behind
// the privacy password until it is given here or all private notes are
// unlocked; the mask never covers a team note.
TEST_F(RecycleFormTest, APrivateNotesTextWaitsForThePrivacyPassword) {
  const AppConstants& c = *gAppConstants;
  std::vector<std::string> checks;
  // Records every password that reaches the check, so the test can tell how many attempts got
  // through and in which order.
  SetPrivacyPasswordCheckForTesting([&](const std::u16string& typed, ResultCallback done) {
    checks.push_back(Text(typed));
    done(typed == u"secret", u"密码错误，请重新输入");
  });
  // Items carry no privacy of their own here: the snapshot names note n1 and the mask depends on
  // that note's stored row. The normal note below brings its privacy along in its snapshot.
  UserTodoNoteRecord note = UserRow(UserTodoNoteTable(), u"n1");
  note.privacy = u"on";
  ASSERT_TRUE(Db().InsertUserTodoNote(note));
  UserTodoItemEntry item;
  item.local_note_id = u"n1";
  item.local_item_id = u"i1";
  item.content = ContentJson(u"私密事项");
  Store(c.recycle_user_todo_items, Items<UserTodoItemsSnapshot>({item}), 1'700'000'100);
  Store(c.recycle_user_normal_note, NormalNote(u"日记", u"私密正文", u"on"), 1'700'000'200);
  RecycleForm* form = Open();
  auto* page = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_recycle_normal_note_detail"));
  auto* content = dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"));
  // The mask covers the detail side only; the list still shows the title and the item text.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"日记", "私密事项"}));
  EXPECT_EQ(Label(form, u"label_type"), "个人普通便签");
  EXPECT_TRUE(Shown(form, u"box_private_mask"));
  EXPECT_EQ(Page(form), "vbox_recycle_empty_detail");
  // The text is not merely covered: it has not been put into the control.
  EXPECT_EQ(Text(content->GetText()), "");
  Select(form, 1);
  EXPECT_TRUE(Shown(form, u"box_private_mask"));
  EXPECT_EQ(Page(form), "vbox_recycle_empty_detail");

  auto* password = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password"));
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->IsPassword());
  password->SetText(u"wrong");
  Click(form, u"bb_unlock");
  RunUi();
  EXPECT_TRUE(Shown(form, u"box_private_mask"));
  EXPECT_EQ(Label(form, u"label_tip"), "密码错误，请重新输入");
  // Waits out the second in which further unlock clicks are ignored; otherwise the right password
  // would not reach the check.
  Advance(1000);
  password->SetText(u"secret");
  Click(form, u"bb_unlock");
  RunUi();
  EXPECT_EQ(checks, (std::vector<std::string>{"wrong", "secret"}));
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  // The selected entry appears at once, without being selected again.
  EXPECT_EQ(Page(form), "vbox_recycle_todo_items_detail");
  // One correct password holds for this window's other private entries as well, so row 0 needs no
  // second one.
  Select(form, 0);
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  EXPECT_EQ(Text(content->GetText()), "私密正文");
  // Nothing outside the window is unlocked.
  EXPECT_TRUE(IsNoteLocked(UserId(c.note_type_todo, u"n1")));
  // The unlock belongs to this window, so it is closed; the next one has to get by on the switch
  // for all private notes alone.
  form->Close();
  RunUi();

  // All private notes unlocked: no mask; a team note or an open one: none.
  SetAllPrivateNotesUnlocked(true);
  form = Open();
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  page = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_recycle_normal_note_detail"));
  content = dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"));
  EXPECT_EQ(Text(content->GetText()), "私密正文");
  // Locks everything again, so the missing mask below comes from the kind and privacy of the
  // entries and not from the switch.
  LockAllPrivateNotes();
  Exec("DELETE FROM recycles_v1");
  Store(c.recycle_user_normal_note, NormalNote(u"公开", u"正文"), 1'700'000'300);
  TeamNormalNoteBundle team;
  team.title = u"团队";
  Store(c.recycle_team_normal_note, team.ToJson(), 1'700'000'400);
  ASSERT_EQ(OpenRecycleForm(nullptr), form);
  RunUi();
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
  // Row 0 was the team note, removed at 400; row 1 is the open personal one, removed at 300.
  Select(form, 1);
  EXPECT_FALSE(Shown(form, u"box_private_mask"));
}

// Calls the row text function directly, without a window.
TEST_F(RecycleFormTest, RowTexts) {
  const AppConstants& c = *gAppConstants;
  // Item texts are joined until the total passes 200 characters, and the item that passes it is
  // kept whole: 150 is below the limit, 150 + 60 = 210 is above it, so the third and fourth items
  // are left out.
  std::vector<UserTodoItemEntry> long_items(4);
  long_items[0].content = ContentJson(std::u16string(150, u'甲'));
  long_items[1].content = ContentJson(std::u16string(60, u'乙'));  // passes 200 here
  long_items[2].content = ContentJson(u"丙");
  long_items[3].content = ContentJson(u"丁");
  std::vector<UserTodoItemEntry> short_items(2);
  short_items[0].content = ContentJson(u"买菜");
  short_items[1].content = ContentJson(u"做饭");
  const struct {
    std::u16string operation;
    std::u16string details;
    std::u16string row;
  } cases[] = {
      {c.recycle_user_normal_note, NormalNote(u"周报", u""), u"周报"},
      {c.recycle_user_normal_note, NormalNote(u"", u""), u"未命名"},
      {c.recycle_team_todo_note, u"{\"title\":\"团队\"}", u"团队"},
      {c.recycle_user_todo_items, Items<UserTodoItemsSnapshot>(short_items), u"买菜做饭"},
      {c.recycle_user_todo_items, Items<UserTodoItemsSnapshot>(long_items),
       std::u16string(150, u'甲') + std::u16string(60, u'乙')},
      {c.recycle_user_remind_items, u"{\"items\":[]}", u""},
      // A snapshot that does not read.
      {c.recycle_user_timeaxis_note, u"not json", u"未命名"},
      {c.recycle_team_timeaxis_items, u"not json", u""},
      {u"recycle_something_else", NormalNote(u"周报", u""), u""},
  };
  // A note without a readable title falls back to the unnamed text, while items without readable
  // content give an empty row. An unknown key gives an empty row even though its snapshot has a
  // title.
  for (const auto& one : cases) {
    RecycleV1Record record;
    record.operation = one.operation;
    record.object_details = one.details;
    EXPECT_EQ(Text(RecycleRowText(record)), Text(one.row)) << Text(one.details);
  }
}

TEST_F(RecycleFormTest, EveryKeyHasItsHeaderPageAndQuestion) {
  const char16_t* note = u"恢复该便签吗？";
  const char16_t* items = u"恢复这些数据块吗？";
  // The keys are spelled out here instead of being taken from the constants, so a changed constant
  // fails this test too.
  const struct {
    const char16_t* key;
    const char* header;
    const char* page;
    const char16_t* question;
  } cases[] = {
      {u"recycle_user_normal_note", "个人普通便签", "vbox_recycle_normal_note_detail", note},
      {u"recycle_team_normal_note", "团队普通便签", "vbox_recycle_normal_note_detail", note},
      {u"recycle_user_todo_note", "个人待办便签", "vbox_recycle_todo_note_detail", note},
      {u"recycle_team_todo_note", "团队待办便签", "vbox_recycle_todo_note_detail", note},
      {u"recycle_user_todo_items", "个人待办数据块", "vbox_recycle_todo_items_detail", items},
      {u"recycle_team_todo_items", "团队待办数据块", "vbox_recycle_todo_items_detail", items},
      {u"recycle_user_remind_note", "个人提醒便签", "vbox_recycle_remind_note_detail", note},
      {u"recycle_team_remind_note", "团队提醒便签", "vbox_recycle_remind_note_detail", note},
      {u"recycle_user_remind_items", "个人提醒数据块", "vbox_recycle_remind_items_detail", items},
      {u"recycle_team_remind_items", "团队提醒数据块", "vbox_recycle_remind_items_detail", items},
      {u"recycle_user_timeaxis_note", "个人时间轴便签", "vbox_recycle_timeaxis_note_detail", note},
      {u"recycle_team_timeaxis_note", "团队时间轴便签", "vbox_recycle_timeaxis_note_detail", note},
      {u"recycle_user_timeaxis_items", "个人时间轴数据块", "vbox_recycle_timeaxis_items_detail",
       items},
      {u"recycle_team_timeaxis_items", "团队时间轴数据块", "vbox_recycle_timeaxis_items_detail",
       items},
  };
  RecycleForm* form = Open();
  for (const auto& one : cases) {
    RecycleV1Record record;
    record.operation = one.key;
    // One snapshot serves both kinds: a note uses the title, an items entry the empty list.
    record.object_details = u"{\"title\":\"t\",\"items\":[]}";
    record.recycle_id = u"id";
    // Hands the record to the window directly; nothing is stored in the table. Loading selects it,
    // so header and page can be checked without a click.
    form->LoadRecords({record});
    RunUi();
    EXPECT_EQ(Label(form, u"label_type"), one.header) << Text(one.key);
    EXPECT_EQ(Page(form), one.page) << Text(one.key);
    Click(form, u"bb_recover");
    RunUi();
    ASSERT_NE(Dialog(), nullptr) << Text(one.key);
    EXPECT_EQ(Label(Dialog(), u"label_tips"), Text(one.question)) << Text(one.key);
    // Cancelling also closes the dialog, so the next round finds its own question and not this
    // one.
    Answer(false);
  }
}

TEST_F(RecycleFormTest, AnUnknownKeyIsListedButInert) {
  RecycleV1Record odd;
  odd.operation = u"recycle_something_else";
  odd.object_details = NormalNote(u"周报", u"");
  odd.recycle_id = u"odd";
  // Both records share the same snapshot, so any difference between the rows comes from the key
  // alone.
  RecycleV1Record known = odd;
  known.operation = gAppConstants->recycle_user_normal_note;
  known.recycle_id = u"known";
  RecycleForm* form = Open();
  form->LoadRecords({odd, known});
  RunUi();
  // The unknown entry keeps its place with an empty text instead of being dropped.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"", "周报"}));
  // Row 0 selected, but it tells nothing: header, page and buttons stay reset.
  EXPECT_EQ(Label(form, u"label_type"), "");
  EXPECT_EQ(Page(form), "vbox_recycle_empty_detail");
  Click(form, u"bb_recover");
  RunUi();
  EXPECT_EQ(Dialog(), nullptr);
  Select(form, 1);
  EXPECT_EQ(Label(form, u"label_type"), "个人普通便签");
  // Rows are reused by position: the unknown key's row shows nothing of the
  // record it showed before, and selecting it still does nothing.
  form->LoadRecords({known, odd});
  RunUi();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"周报", ""}));
  form->LoadRecords({odd});
  RunUi();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{""}));
  EXPECT_EQ(Label(form, u"label_type"), "");
  // Two rows were needed earlier and one record is loaded now: the second row is hidden, not
  // removed.
  EXPECT_EQ(Tree(form)->GetCount(), 2);
}

TEST_F(RecycleFormTest, AGuestGetsTheLoginPromptAndNoQuestion) {
  Store(gAppConstants->recycle_user_normal_note, NormalNote(u"周报", u"a"), 5);
  RecycleForm* form = Open();
  // Makes the feature check refuse, as it does for a guest.
  checks_.refuse = true;
  events_.clear();
  Click(form, u"bb_recover");
  RunUi();
  // The feature is checked before the question, so a refused user is never asked to confirm.
  EXPECT_EQ(events_, (std::vector<std::string>{"check feature recycle_recover"}));
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(RecycleFormTest, ARestoredEntryLeavesTheListAndAStaleOneIsRefused) {
  const AppConstants& c = *gAppConstants;
  const std::u16string older = Store(c.recycle_user_normal_note, NormalNote(u"旧", u"a"), 5);
  const std::u16string newer = Store(c.recycle_user_normal_note, NormalNote(u"新", u"b"), 6);
  RecycleForm* form = Open();
  // Acts on the newer note, which is row 0 because it was removed at 6 and the other at 5.
  Click(form, u"bb_recover");
  RunUi();
  Answer(true);
  EXPECT_EQ(State(newer), "recovered");
  EXPECT_EQ(Label(form, u"label_tip"), "恢复成功");
  // Reads the colour at each call, so the success and the refusals are checked through the same
  // label.
  const auto tip_colour = [&] {
    return Text(dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))
                    ->GetStateTextColor(ui::kControlStateNormal));
  };
  EXPECT_EQ(tip_colour(), "#FF1E7B34") << "a success in green";
  EXPECT_FALSE(Shown(form, u"vbox_loading"));
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"旧"}));
  // The remaining entry moves up and is selected, so the next click on recover refers to it.
  EXPECT_EQ(Tree(form)->GetCurSel(), 0);
  // The restored note is a new row whose title starts with the restore prefix, and there is
  // exactly one.
  EXPECT_EQ(Raw("SELECT count(*) FROM user_normal_notes WHERE title LIKE '恢复-%'"),
            (std::vector<std::string>{"1"}));

  // Restored elsewhere meanwhile: refused, and the list stays.
  Exec("UPDATE recycles_v1 SET state='recovered' WHERE recycle_id='" + Text(older) + "'");
  Click(form, u"bb_recover");
  RunUi();
  Answer(true);
  EXPECT_EQ(Label(form, u"label_tip"), "该回收项已恢复");
  EXPECT_EQ(tip_colour(), "#FFE5484D") << "a refusal in red";
  // A refusal does not reload the list, so the stale entry stays and can be tried again below.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"旧"}));
  // Gone meanwhile.
  Exec("DELETE FROM recycles_v1");
  Click(form, u"bb_recover");
  RunUi();
  Answer(true);
  EXPECT_EQ(Label(form, u"label_tip"), "获取数据失败");
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"旧"}));
}

TEST_F(RecycleFormTest, ARestoreThatEndsAfterTheWindowClosedIsDropped) {
  Store(gAppConstants->recycle_user_normal_note, NormalNote(u"周报", u"a"), 5);
  RecycleForm* form = Open();
  Click(form, u"bb_recover");
  RunUi();
  // Clicks directly instead of through Answer, which would run the UI queue and deliver the
  // outcome while the window is still open.
  Click(Dialog(), u"btn_confirm");
  form->Close(1);
  RunUi();
  EXPECT_EQ(FindForm<RecycleForm>(kRecycleWindowId), nullptr);
  // Only the window's reaction is dropped; the restore itself has gone through in the database.
  EXPECT_EQ(Raw("SELECT state FROM recycles_v1"), (std::vector<std::string>{"recovered"}));
}

TEST_F(RecycleFormTest, DeletingTheOnlyEntryEmptiesTheBin) {
  const std::u16string id =
      Store(gAppConstants->recycle_user_normal_note, NormalNote(u"周报", u"a"), 5);
  RecycleForm* form = Open();
  Click(form, u"bb_delete");
  RunUi();
  EXPECT_EQ(Label(Dialog(), u"label_tips"), "删除后无法恢复，确定删除？");
  // Cancelling leaves the record waiting and the row selected, so the second click asks about the
  // same entry.
  Answer(false);
  EXPECT_EQ(State(id), "wait_recover");
  Click(form, u"bb_delete");
  RunUi();
  Answer(true);
  EXPECT_EQ(State(id), "gone");
  EXPECT_TRUE(Shown(form, u"vbox_no_records"));
  EXPECT_FALSE(Shown(form, u"hbox_records"));
}

TEST_F(RecycleFormTest, ClearingEmptiesEverythingOrNothing) {
  const AppConstants& c = *gAppConstants;
  Store(c.recycle_user_normal_note, NormalNote(u"甲", u"a"), 5);
  Store(c.recycle_team_todo_note, u"{\"title\":\"乙\"}", 6);
  // Marks the oldest record as restored. It leaves the list but stays in the table, so two rows
  // are shown while three are stored.
  Exec("UPDATE recycles_v1 SET state='recovered' WHERE removed_at=5");
  Store(c.recycle_user_normal_note, NormalNote(u"丙", u"a"), 7);
  RecycleForm* form = Open();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"丙", "乙"}));

  // A clear that fails part-way keeps every row.
  Exec(
      "CREATE TEMP TRIGGER refuse_clear BEFORE DELETE ON recycles_v1 "
      "WHEN old.removed_at = 5 BEGIN SELECT RAISE(ABORT, 'no'); END");
  Click(form, u"bb_clear");
  RunUi();
  EXPECT_EQ(Label(Dialog(), u"label_tips"), "清空后无法恢复，确定清空？");
  Answer(true);
  EXPECT_EQ(Label(form, u"label_tip"), "清空失败");
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"丙", "乙"}));
  // All three rows are back or untouched, the unlisted one included.
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), (std::vector<std::string>{"3"}));
  // The lock and the transaction were released: the database takes writes.
  EXPECT_TRUE(Db().DeleteRecycleRecord(u"none"));

  Exec("DROP TRIGGER refuse_clear");
  Click(form, u"bb_clear");
  RunUi();
  Answer(true);
  // Clearing also removes the restored record that the list did not show.
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), (std::vector<std::string>{"0"}));
  EXPECT_TRUE(Shown(form, u"vbox_no_records"));
}

TEST_F(RecycleFormTest, AThemeChangeRebuildsTheSelectedPage) {
  Store(gAppConstants->recycle_user_normal_note, NormalNote(u"周报", u"原文"), 5);
  RecycleForm* form = Open();
  auto* page = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_recycle_normal_note_detail"));
  auto* edit = dynamic_cast<ui::RichEdit*>(page->FindSubControl(u"re_content"));
  // Puts a different text into the page by hand, so a rebuild from the record can be told from a
  // page left alone.
  edit->SetText(u"别的");
  form->ApplyTheme();
  RunUi();
  // The edit fetched before the theme change is still the one in use: the page is filled again and
  // its controls are not replaced.
  EXPECT_EQ(Text(edit->GetText()), "原文");
}

}  // namespace
}  // namespace zettrapad::test
