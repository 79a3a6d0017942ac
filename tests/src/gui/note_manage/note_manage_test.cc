// The note manager over a real account database: its collection tree from
// the collections data, reloads, the list of hidden notes, the private-note
// mask and the operations its rows and menus start.
#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/virtual_list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/gui/note_manage/note_manage_form.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "tests/src/gui/collections_data.h"
#include "tests/src/gui/main/main_lists_fixture.h"

namespace zettrapad::test {
namespace {

// Gives each node one short label built from ids, so an expected tree can be written as plain
// text. The order of the tests matters: is_all is looked at before the collection id, the team
// flags before the personal ones, and an id with no flag set falls through to "tf:" or "f:" with
// its folder id.
std::string NodeText(const NoteManageFormCollectionNodeBindData& node) {
  if (node.is_all) return "all";
  const CollectionIdInfoType& c = node.collection_id;
  if (c.is_team) {
    if (c.is_team_node) return "team:" + Text(c.team_id);
    if (c.is_team_default_folder) return "troot:" + Text(c.team_id);
    return "tf:" + Text(c.team_folder_id);
  }
  if (c.is_personal_node) return "personal";
  if (c.is_private_node) return "private";
  if (c.is_personal_default_folder) return "root";
  return "f:" + Text(c.user_folder_id);
}

// The result is null both for a node without user data and for one that carries data of another
// type, so callers test it before reading. The node itself must not be null.
NoteManageFormCollectionNodeBindData* DataOf(ui::Control* node) {
  return dynamic_cast<NoteManageFormCollectionNodeBindData*>(node->GetUserDataBase());
}

// The nodes meant to show, children in brackets; "?" for a shown node
// without bind data.
std::string Shape(ui::TreeNode* node) {
  std::string out;
  for (int i = 0; i < node->GetChildNodeCount(); ++i) {
    ui::TreeNode* child = node->GetChildNode(i);
    // A hidden child is left out together with everything under it, because the recursion below is
    // not reached for it.
    if (!child->IsOwnVisible()) continue;
    out += (out.empty() ? "" : " ") + (DataOf(child) ? NodeText(*DataOf(child)) : "?");
    const std::string inner = Shape(child);
    // Brackets appear only when some child shows. A team whose children are all hidden reads
    // "team:T2" and not "team:T2[]".
    if (!inner.empty()) out += "[" + inner + "]";
  }
  return out;
}

// The nodes that show their selected icon.
std::string Marked(ui::TreeNode* node) {
  // The result is flat, each parent before its children and without brackets. A test that expects
  // one label therefore also fails when a second node is left marked.
  std::string out;
  for (int i = 0; i < node->GetChildNodeCount(); ++i) {
    ui::TreeNode* child = node->GetChildNode(i);
    if (!child->IsOwnVisible()) continue;
    ui::Control* icon = child->FindSubControl(u"control_icon_select");
    if (icon && icon->IsVisibleFlag() && DataOf(child)) {
      out += (out.empty() ? "" : " ") + NodeText(*DataOf(child));
    }
    const std::string inner = Marked(child);
    if (!inner.empty()) out += (out.empty() ? "" : " ") + inner;
  }
  return out;
}

NoteManageSelection SelectionOf(const CollectionIdInfoType& id) { return {false, id}; }

// The id is made by the same conversion from folder ids that the program offers, so the tests
// don't set the flags of a collection id by hand.
CollectionIdInfoType UserFolderId(const std::u16string& id) {
  CollectionIdInfoType collection;
  FolderIdToCollectionId(FolderIdInfoType{false, id, u"", u""}, &collection);
  return collection;
}

// Fixture for the note manager window. Notes go straight into the account database, so a window
// that is already open learns of them only through Reload or RefreshNoteManageForm. Password
// checks and menu openings are written to events_ as lines of text, which the tests take out by
// their first word.
class NoteManageTest : public MainListsTest {
 protected:
  void SetUp() override {
    MainListsTest::SetUp();
    // The largest sort value first, as the expectations list them.
    Runtime::GetInstance().app_config().new_note_in_front = u"on";
    // Stands in for the password check and answers before the call returns, so a test can look at
    // the result at once. Every attempt is recorded, also an empty one, which is refused before
    // the comparison. Only "secret" passes.
    SetPrivacyPasswordCheckForTesting([this](const std::u16string& typed, ResultCallback done) {
      events_.push_back("password " + Text(typed));
      if (typed.empty()) return done(false, u"密码不能为空");
      done(typed == u"secret", typed == u"secret" ? u"" : u"密码错误，请重新输入");
    });
    // Starts from the openers the base fixture has installed and replaces a single one, so the
    // other menus and windows go on being recorded as before.
    WindowOpeners openers = GetWindowOpeners();
    openers.ShowPersonalNodeMenu = [this](int, ui::UiPoint point, WindowOpeners::MenuChoice c) {
      events_.push_back("menu personal at " + std::to_string(point.x) + "," +
                        std::to_string(point.y));
      // The choice callback is kept and not run. A test later calls menu_choice_ with a menu value
      // to act as the user picking that entry, which is valid only after this opener has run.
      menu_choice_ = std::move(c);
    };
    SetWindowOpeners(std::move(openers));
  }
  void TearDown() override {
    // The check captures this fixture, so it has to go before the fixture does. The unlocked state
    // below lives outside the fixture too and would let the next test read private notes without a
    // password.
    SetPrivacyPasswordCheckForTesting(nullptr);
    SetAllPrivateNotesUnlocked(false);
    MainListsTest::TearDown();
  }

  NoteManageForm* Open() {
    NoteManageForm* form = OpenNoteManageForm(nullptr);
    EXPECT_NE(form, nullptr);
    // Painting lays the window out, so the rows of the list exist by the time a test looks for
    // them. A failed expectation does not end the test, which is why callers assert on the
    // returned pointer.
    if (form) form->PaintNow();
    return form;
  }
  static ui::TreeView* Tree(ui::Window* form, const char16_t* name) {
    return dynamic_cast<ui::TreeView*>(form->FindControl(name));
  }
  static ui::TreeNode* Root(NoteManageForm* form, const char16_t* tree) {
    // The tree is used without a check, so the name must be that of a tree view in the form.
    return Tree(form, tree)->GetRootNode();
  }
  // A hidden personal note of |kind| with |id| as its title.
  template <class Record>
  static void StoreHidden(const TableLayout<Record>& table, const std::u16string& id,
                          int64_t fold_at, const std::u16string& privacy = u"off",
                          const std::u16string& folder = u"") {
    Record row = UserRow(table, id);
    row.user_id = kAccount;
    row.title = id;
    // One number fills all three fields, so the expected order does not depend on which of them
    // the list sorts by. Larger values come first: a note stored with 2 is listed above one stored
    // with 1.
    row.fold_at = row.create_at = row.local_sort = fold_at;
    // Being switched off is what brings a note into this window. Unhide sets the same column to
    // 'on' to take it out again.
    row.visibility = u"off";
    row.privacy = privacy;
    row.local_folder_id = folder;
    // Stays false for a record type that neither branch below handles, so such a call fails the
    // assertion and does not pass without storing anything.
    bool ok = false;
    if constexpr (std::is_same_v<Record, UserNormalNoteRecord>) ok = Db().InsertUserNormalNote(row);
    if constexpr (std::is_same_v<Record, UserTodoNoteRecord>) ok = Db().InsertUserTodoNote(row);
    // A failed assertion returns from this helper only. The calling test runs on and fails later
    // on the missing note.
    ASSERT_TRUE(ok);
  }
  static void StoreHiddenNotes(int count) {
    for (int i = 0; i < count; ++i) {
      // Falling sort values make the list order equal the index: n0 gets 100, n1 gets 99, and n59
      // gets 41. Row i can therefore be expected to show the title "n" plus i.
      StoreHidden(UserNormalNoteTable(), u"n" + nbase::Utf8ToWide(std::to_string(i)), 100 - i);
    }
  }
  static ui::VirtualListBox* Briefs(ui::Window* form) {
    return dynamic_cast<ui::VirtualListBox*>(form->FindControl(u"tv_briefs"));
  }
  // The row control that shows note |i| of the list, once laid out.
  static ui::TreeNode* BriefRow(NoteManageForm* form, int i) {
    form->PaintNow();
    // The cast gives null when the list has no control for that index, so tests assert on a row
    // they have scrolled to. The control may show another note after the next scroll, so it should
    // be fetched anew.
    return dynamic_cast<ui::TreeNode*>(Briefs(form)->GetElementOf(i));
  }
  // The titles of the shown rows, top first.
  static std::vector<std::string> Rows(NoteManageForm* form) {
    form->PaintNow();
    std::vector<std::string> titles;
    ui::VirtualListBox* list = Briefs(form);
    for (ui::Control* row : list->items()) {
      // The list can hold controls that stand for no note at the moment. They are told apart by a
      // negative index and skipped, so the result covers only what is on screen, not the whole of
      // a long list.
      if (row->IsVisible() && list->GetElementIndex(row) >= 0) {
        titles.push_back(LabelText(row, u"label_content_default"));
      }
    }
    return titles;
  }
  static std::string Current(NoteManageForm* form) {
    // The "none" flag is read first, since without a current note the id has no meaning. Only the
    // local id is returned, so tests give their notes distinct ids across kinds.
    const NoteRefInfoType& ref = form->GetCurrentNote();
    return ref.is_none ? "none" : Text(ref.note_ex.note.local_note_id);
  }
  // The visibility changes the note managers were asked for since the last
  // look.
  std::vector<std::string> VisibilityCalls() {
    std::vector<std::string> calls;
    for (const std::string& event : DrainStarting("user")) {
      // Matches on the call's name alone, so the result says that a change was asked for but a
      // test must look into the text to learn for which note.
      if (event.find("ModifyVisibility") != std::string::npos) calls.push_back(event);
    }
    return calls;
  }
  // Changes the database row behind the window's back and touches normal notes only. The id is
  // placed between quotes in the statement as it is, so it must not contain a quote itself.
  static void Unhide(const std::string& id) {
    Exec("UPDATE user_normal_notes SET visibility='on' WHERE local_note_id='" + id + "'");
  }
};

TEST_F(NoteManageTest, TheTreeFollowsTheCollectionsData) {
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  const NoteManageSelection all;
  struct Case {
    const char* what;
    CollectionsData data;
    std::string shape;
  };
  // The cases run in this order on one tree, and each starts from the nodes the one before it
  // left. Going from three teams to one and back to three is what checks that surplus nodes are
  // hidden and then used again, so reordering the cases changes what they test.
  const Case cases[] = {
      {"no folders: the default folder hides", {u"默认", {}, {}}, "all personal[private]"},
      {"the first folder: the default folder at 1",
       {u"默认", {Folder(u"A")}, {}},
       "all personal[private root f:A]"},
      {"sub-folders in input order; three levels and orphans get no node",
       {u"默认",
        {Folder(u"A"), Folder(u"A2", u"A"), Folder(u"A1", u"A"), Folder(u"A11", u"A1"),
         Folder(u"X", u"gone")},
        {}},
       "all personal[private root f:A[f:A2 f:A1]]"},
      {"three teams with folders",
       {u"默认",
        {},
        {TeamData(u"T1", {Folder(u"F"), Folder(u"G", u"F")}), TeamData(u"T2"), TeamData(u"T3")}},
       "all personal[private] team:T1[troot:T1 tf:F[tf:G]] team:T2 team:T3"},
      {"one team left: the surplus hides",
       {u"默认", {}, {TeamData(u"T2")}},
       "all personal[private] team:T2"},
      {"three teams again",
       {u"默认", {}, {TeamData(u"T1"), TeamData(u"T2"), TeamData(u"T3")}},
       "all personal[private] team:T1 team:T2 team:T3"},
  };
  // Fetched once and used after every rebuild, which relies on the root node staying the same
  // object.
  ui::TreeNode* root = Root(form, u"tv_collections");
  for (const Case& c : cases) {
    RebuildCollectionTree(c.data, all);
    EXPECT_EQ(Shape(root), c.shape) << c.what;
  }
  // Hidden rows keep no bind data, down to their children.
  RebuildCollectionTree({u"默认", {}, {TeamData(u"T1", {Folder(u"F")})}}, all);
  // The step before gave team T1 a folder, and this one takes the team away. Position 2 is then
  // the hidden team node, after the all node and the personal node, and {2, 1} is its folder F,
  // after the team's default folder at 0.
  RebuildCollectionTree({u"默认", {}, {}}, all);
  for (ui::TreeNode* hidden : {root->GetChildNode(2), Node(root, {2, 1})}) {
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsOwnVisible());
    EXPECT_EQ(hidden->GetUserDataBase(), nullptr);
  }
}

TEST_F(NoteManageTest, TeamNodesShowTheUsersRoleAndTheSelectionIsMarked) {
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Root(form, u"tv_collections");
  CollectionsData data{
      u"默认",
      {Folder(u"A")},
      {TeamData(u"T1", {Folder(u"F")}, u"team_creater"), TeamData(u"T2", {}, u"team_manager"),
       TeamData(u"T3", {}, u"team_member"), TeamData(u"T4", {}, u"")}};
  RebuildCollectionTree(data, NoteManageSelection());
  struct Role {
    int position;
    bool creater, leader, member;
  };
  // Positions count the all node as 0 and the personal node as 1, so T1 to T4 are at 2 to 5. T4
  // has an empty role and must show none of the three icons.
  for (const Role& r : {Role{2, true, false, false}, Role{3, false, true, false},
                        Role{4, false, false, true}, Role{5, false, false, false}}) {
    ui::TreeNode* team = root->GetChildNode(r.position);
    EXPECT_EQ(SubVisible(team, u"control_icon_creater"), r.creater) << r.position;
    EXPECT_EQ(SubVisible(team, u"control_icon_leader"), r.leader) << r.position;
    EXPECT_EQ(SubVisible(team, u"control_icon_member"), r.member) << r.position;
  }

  CollectionIdInfoType personal, team_root;
  // Despite its name, the id filled in here marks the personal node when is_all is false, as the
  // second case below expects. Only the is_all flag leads to the all node.
  MakeAllNotesCollectionId(&personal);
  MakeTeamRootCollectionId(u"T1", &team_root);
  struct Mark {
    const char* what;
    NoteManageSelection selection;
    std::string marked;
  };
  const Mark marks[] = {
      {"all notes: only the all node, whatever the id says", {true, personal}, "all"},
      {"the personal collection", SelectionOf(personal), "personal"},
      {"a team's default folder, not the team", SelectionOf(team_root), "troot:T1"},
      {"a folder", SelectionOf(UserFolderId(u"A")), "f:A"},
  };
  for (const Mark& m : marks) {
    // The data stays the same in each round and only the selection differs. A result with a single
    // label shows both that the new node is marked and that the mark of the round before is gone.
    RebuildCollectionTree(data, m.selection);
    EXPECT_EQ(Marked(root), m.marked) << m.what;
  }
}

TEST_F(NoteManageTest, NodeClicksSelectExpandAndOpenMenus) {
  StoreUserFolder(u"A");
  StoreUserFolder(u"B", u"A");
  StoreTeam(u"T1");
  // The role is stored with the team and comes back as the last word of the recorded team menu
  // further down.
  Exec("UPDATE teams SET my_team_role='team_manager'");
  StoreHidden(UserNormalNoteTable(), u"in-a", 2, u"off", u"A");
  StoreHidden(UserNormalNoteTable(), u"root", 1);
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Root(form, u"tv_collections");
  // Fixes the positions used from here on: under the personal node the private node is 0, the
  // default folder 1 and folder A 2, so {1, 2} is A and {1, 2, 0} is its sub-folder B.
  ASSERT_EQ(Shape(root), "all personal[private root f:A[f:B]] team:T1");
  ui::TreeNode* personal = Node(root, {1});
  ui::TreeNode* folder = Node(root, {1, 2});
  ui::TreeNode* team = Node(root, {2});
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"in-a", "root"}));

  // A click outside the buttons selects and lists the node's notes.
  form->SendNotify(folder, ui::kEventClick);
  EXPECT_TRUE(IsSameCollectionId(form->GetSelection().collection_id, UserFolderId(u"A")));
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"in-a"}));

  // The collapse button collapses and selects too; a rebuild keeps it
  // collapsed.
  form->SendNotify(Node(root, {0}), ui::kEventClick);
  // The selection is first moved to all notes. Without that, folder A would still be selected from
  // the click before, and the check after the collapse could not tell whether the button selected
  // it.
  ASSERT_TRUE(form->GetSelection().is_all);
  ClickAt(folder, folder->FindSubControl(u"bb_collapse"));
  EXPECT_FALSE(folder->IsExpand());
  EXPECT_TRUE(SubVisible(folder, u"bb_expand"));
  EXPECT_FALSE(form->GetSelection().is_all);
  form->Reload();
  EXPECT_FALSE(folder->IsExpand());
  // Lays the reloaded tree out again before the next click is aimed at a button in it.
  form->PaintNow();
  ClickAt(folder, folder->FindSubControl(u"bb_expand"));
  EXPECT_TRUE(folder->IsExpand());

  // The right button opens the node's menu just below its menu button.
  Drain();
  form->SendNotify(personal, ui::kEventMouseMenu);
  // The button's place is relative to the window, so the window's own position is added. The point
  // lies 25 left of the button's right edge and 27 below its top: with the window at 300,50 and
  // the button's right at 200 and top at 100, the menu opens at 475,177.
  const ui::UiRect button = personal->FindSubControl(u"bb_menu")->GetPosWithScrollOffset();
  const ui::UiRect window = form->GetPos();
  EXPECT_EQ(DrainStarting("menu"),
            (std::vector<std::string>{"menu personal at " +
                                      std::to_string(window.left + button.right - 25) + "," +
                                      std::to_string(window.top + button.top + 27)}));
  menu_choice_(kMenuUserAddFolder);
  Advance(200);
  EXPECT_EQ(DrainStarting("open"), (std::vector<std::string>{"open folder new on monitor "}));
  for (ui::TreeNode* node :
       {Node(root, {0}), Node(root, {1, 0}), folder, Node(root, {1, 2, 0}), team}) {
    form->SendNotify(node, ui::kEventMouseMenu);
  }
  // Five nodes get a right click and three lines come back, in the order of the clicks.
  EXPECT_EQ(DrainStarting("menu"),
            (std::vector<std::string>{"menu folder A", "menu sub-folder B of 0",
                                      "menu team T1 team_manager"}))
      << "the all and private nodes have no menu";

  // A team that cannot be read offers no menu.
  Exec("DELETE FROM teams");
  // The tree has not been reloaded, so the node of the deleted team is still there to click. The
  // team is looked up when the menu is asked for, and that is the step that fails.
  form->SendNotify(team, ui::kEventMouseMenu);
  EXPECT_TRUE(DrainStarting("menu").empty());
  EXPECT_EQ(LabelText(form->GetRoot(), u"label_tip"), "获取数据失败");
}

TEST_F(NoteManageTest, ReloadKeepsWhatStillAppliesAndFallsBackToAllNotes) {
  StoreUserFolder(u"A");
  StoreHidden(UserNormalNoteTable(), u"a1", 3, u"off", u"A");
  StoreHidden(UserNormalNoteTable(), u"a2", 2, u"off", u"A");
  StoreHidden(UserNormalNoteTable(), u"top", 5);
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Current(form), "top") << "the first listed note at the first opening";

  // A folder deleted elsewhere: all notes, the first note current.
  form->SendNotify(Node(Root(form, u"tv_collections"), {1, 2}), ui::kEventClick);
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"a1", "a2"}));
  form->SendNotify(BriefRow(form, 1), ui::kEventSelect);
  EXPECT_EQ(Current(form), "a2");
  // Any value other than the default marks the folder as deleted while its row stays in the table.
  Exec("UPDATE user_folders SET delete_at=9");
  form->Reload();
  EXPECT_TRUE(form->GetSelection().is_all);
  EXPECT_EQ(Current(form), "top");

  // The current note still listed stays current, and the list keeps its
  // place; a filter shows the list from its top.
  StoreHiddenNotes(40);
  // The 40 new notes have sort values from 100 down to 61 and all come before "top" with its 5. If
  // the reload simply took the first note again, n0 would be current, so finding "top" below
  // proves that the current note was kept.
  form->Reload();
  form->PaintNow();
  ui::VirtualListBox* briefs = Briefs(form);
  briefs->SetScrollPosY(200);
  // Read back from the list because it may limit the position it was given. The assertion that
  // follows makes sure the list did scroll, as comparing two zeros would prove nothing.
  const int64_t kept = briefs->GetScrollPos().cy;
  ASSERT_GT(kept, 0);
  form->Reload();
  EXPECT_EQ(briefs->GetScrollPos().cy, kept);
  EXPECT_EQ(Current(form), "top");
  form->SendNotify(form->FindControl(u"ob_note_type_normal"), ui::kEventSelect);
  EXPECT_EQ(form->GetNoteTypeFilter(), u"normal");
  EXPECT_EQ(briefs->GetScrollPos().cy, 0);

  // A new look (a DPI change) resets the filter and the selection.
  form->SendNotify(Node(Root(form, u"tv_collections"), {1, 0}), ui::kEventClick);
  // By now the filter is "normal" and the private node is selected, so both resets can be seen.
  form->ApplyTheme();
  EXPECT_EQ(form->GetNoteTypeFilter(), u"all");
  EXPECT_TRUE(form->GetSelection().is_all);
}

TEST_F(NoteManageTest, TheListReusesRowsAndShowsTheEmptyState) {
  StoreHiddenNotes(5);
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"n0", "n1", "n2", "n3", "n4"}));
  ui::TreeNode* first = BriefRow(form, 0);
  EXPECT_TRUE(first->IsSelected()) << "the current row";
  EXPECT_TRUE(SubVisible(first, u"label_content_select"));

  Unhide("n0");
  Unhide("n1");
  form->Reload();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"n2", "n3", "n4"}));
  // n0 was the current note and is gone, as is n1 after it, so the first note still listed takes
  // over.
  EXPECT_EQ(Current(form), "n2");
  // GetCount counts the row controls and not the notes, so it drops from 5 to 3 only if the list
  // gives up the rows it no longer needs.
  EXPECT_EQ(Briefs(form)->GetCount(), 3) << "no row is left over";

  // The kind filter: no to-do note is hidden, so the empty state shows.
  form->SendNotify(form->FindControl(u"ob_note_type_todo"), ui::kEventSelect);
  EXPECT_FALSE(Briefs(form)->IsVisibleFlag());
  EXPECT_TRUE(form->FindControl(u"vbox_no_note_briefs")->IsVisibleFlag());
  EXPECT_EQ(Current(form), "none");
}

// A list longer than the window makes only the rows that show; the current
// note's row stays marked while rows are reused for other notes, the keys
// move the current note, and a row's button acts on the note it showed when
// pressed even when the selection scrolls another note into that row.
TEST_F(NoteManageTest, ALongListReusesTheRowsThatShow) {
  constexpr int kCount = 60;
  StoreHiddenNotes(kCount);
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::VirtualListBox* list = Briefs(form);
  ASSERT_EQ(Rows(form).front(), "n0");
  EXPECT_LT(list->GetCount(), kCount) << "only the rows that fit";
  const int height = list->GetElementHeight();
  const int shown = list->GetPos().GetHeight();
  // The part below scrolls almost three rows down and needs several more rows under that, so a
  // very low window would make its positions meaningless.
  ASSERT_GT(shown, 2 * height);

  // The key messages go to the window, which passes them on to the control that has the focus.
  list->SetFocus();
  form->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Current(form), "n1");
  form->SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(Current(form), "n59");
  ASSERT_NE(BriefRow(form, kCount - 1), nullptr) << "scrolled into view";
  EXPECT_TRUE(BriefRow(form, kCount - 1)->IsSelected());
  // The current note is still n59, now far below the visible part. The rows at the top include the
  // controls that were used near the end, so a mark left on one of them would show up in the loop.
  list->SetScrollPosY(0);
  form->PaintNow();
  for (ui::Control* row : list->items()) {
    EXPECT_FALSE(dynamic_cast<ui::TreeNode*>(row)->IsSelected()) << "a reused row is not marked";
  }
  form->SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(Current(form), "n0");

  // A row cut by the bottom edge, whose selection scrolls by more than the
  // cut: the element then shows the next note.
  int top = 3 * height - 1;
  // If the lower edge falls exactly between two rows, no row is cut by it. With rows of 40 and a
  // list of 401, the top 119 gives 520, which 40 divides, so the top becomes 118 and row 12 shows
  // 39 of its 40 pixels.
  if ((top + shown) % height == 0) --top;
  // The index of the row that crosses the lower edge. With rows of 40, a list of 410 and the top
  // at 119, the edge is at 529 and the row is 13, of which 9 pixels show.
  const int cut = (top + shown) / height;
  list->SetScrollPosY(top);
  ui::TreeNode* row = BriefRow(form, cut);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(LabelText(row, u"label_content_default"), "n" + std::to_string(cut));
  // Only the pressed note becomes private. If the button acted on the note that moves into the
  // row, no password would be asked and a visibility change would be recorded, so the two checks
  // at the end tell the cases apart.
  Exec("UPDATE user_normal_notes SET privacy='on' WHERE local_note_id='n" + std::to_string(cut) +
       "'");
  Drain();
  form->SendNotify(row->FindSubControl(u"btn_show"), ui::kEventClick);
  RunUi();
  EXPECT_EQ(Current(form), "n" + std::to_string(cut));
  EXPECT_TRUE(BriefRow(form, cut)->IsSelected());
  EXPECT_TRUE(form->IsPrivateMaskShown()) << "the pressed row's private note asks first";
  EXPECT_TRUE(VisibilityCalls().empty()) << "the note scrolled into the row is left alone";
}

TEST_F(NoteManageTest, RowsShowAndDeleteTheirNotesAndTheirMenuRunsItsChoices) {
  StoreHiddenNotes(3);
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  Drain();
  form->SendNotify(BriefRow(form, 0), ui::kEventMouseDoubleClick);
  RunUi();
  // Only the request is checked here. The row in the database is changed by the test itself in the
  // next step.
  EXPECT_FALSE(VisibilityCalls().empty());
  // Shown again, the note leaves the list at the next refresh.
  Unhide("n0");
  RefreshNoteManageForm();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"n1", "n2"}));

  // The buttons first select their row.
  form->SendNotify(BriefRow(form, 1)->FindSubControl(u"btn_show"), ui::kEventClick);
  RunUi();
  // With n0 gone, row 1 shows n2. The current note was another one before the press, so this
  // proves that the button selected its row.
  EXPECT_EQ(Current(form), "n2");
  EXPECT_FALSE(VisibilityCalls().empty());
  form->SendNotify(BriefRow(form, 0)->FindSubControl(u"btn_delete"), ui::kEventClick);
  RunUi();
  EXPECT_EQ(Current(form), "n1");
  EXPECT_EQ(WindowsWithId(u"zettrapad_remove_note_reconfirm_window_id_").size(), 1u)
      << "the delete asks first";

  // A right click makes its row current, then opens the menu.
  form->SendNotify(BriefRow(form, 1), ui::kEventMouseMenu);
  EXPECT_EQ(Current(form), "n2");
  EXPECT_EQ(DrainStarting("menu"), (std::vector<std::string>{"menu note normal_note user:n2"}));
  NoteIdInfoType note;
  MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"n2", &note);
  struct Choice {
    int value;
    std::vector<std::string> opened;
  };
  const Choice choices[] = {
      {kMenuNoteRename, {"open note rename user:n2"}},
      {kMenuNoteSetSingle, {}},
      {kMenuNoteTabSetting, {}},
      {kMenuNoteHideTodoBox, {}},
  };
  for (const Choice& c : choices) {
    // Calls the handler directly with a note id, so no menu has to be open. Of these choices only
    // the rename opens a window, and the others must leave the list of openings empty.
    OnBriefMenuChoice(c.value, note);
    Advance(200);
    EXPECT_EQ(DrainStarting("open"), c.opened) << c.value;
  }
  OnBriefMenuChoice(kMenuNoteCancelHide, note);
  RunUi();
  EXPECT_FALSE(VisibilityCalls().empty());
}

TEST_F(NoteManageTest, ALockedPrivateNoteAsksForThePasswordFirst) {
  StoreHidden(UserNormalNoteTable(), u"secret-note", 2, u"on");
  StoreHidden(UserNormalNoteTable(), u"other", 1, u"on");
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* row = BriefRow(form, 0);
  NoteIdInfoType note;
  MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"secret-note", &note);
  NoteIdInfoType team_note;
  MakeTeamNoteIdInfo(gAppConstants->note_type_normal, u"T1", u"t", &team_note);
  // The team is not in the database at all, so the answer comes from the kind of id and not from a
  // stored note.
  EXPECT_TRUE(form->CheckNoteAccess(team_note)) << "a team note never asks";

  // Double click, menu choices: the mask, nothing else.
  Drain();
  form->SendNotify(row, ui::kEventMouseDoubleClick);
  // Uses the id of the same locked note, so both ways to show it again have to stop at the mask.
  OnBriefMenuChoice(kMenuNoteCancelHide, note);
  RunUi();
  EXPECT_TRUE(form->IsPrivateMaskShown());
  EXPECT_TRUE(VisibilityCalls().empty());

  auto* password = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password"));
  ui::Control* unlock = form->FindControl(u"bb_unlock");
  ASSERT_TRUE(password && unlock);
  EXPECT_TRUE(password->IsPassword());
  password->SetText(u"wrong");
  EXPECT_TRUE(form->FindControl(u"btn_clear_password_text")->IsVisibleFlag());
  Drain();
  // Two Enters within a second: one check.
  form->SendNotify(password, ui::kEventReturn);
  // The test clock does not move between the two, so the second falls within the waiting time and
  // must not reach the password check.
  form->SendNotify(password, ui::kEventReturn);
  EXPECT_EQ(DrainStarting("password"), (std::vector<std::string>{"password wrong"}));
  EXPECT_TRUE(password->IsPassword()) << "the typed text never shows";
  EXPECT_EQ(LabelText(form->GetRoot(), u"label_private_err_msg"), "密码错误，请重新输入");
  EXPECT_TRUE(form->IsPrivateMaskShown());

  // The right password unlocks only that note; the refused operation does
  // not resume.
  Advance(1000);
  // The clock was moved on by a full second first, because otherwise this attempt would be dropped
  // like the second Enter above.
  password->SetText(u"secret");
  form->SendNotify(unlock, ui::kEventClick);
  EXPECT_EQ(DrainStarting("password"), (std::vector<std::string>{"password secret"}));
  EXPECT_FALSE(form->IsPrivateMaskShown());
  // The note itself is open while the general unlock is still off, which is why the other private
  // note is refused further down.
  EXPECT_FALSE(IsNoteLocked(note));
  EXPECT_FALSE(AreAllPrivateNotesUnlocked());
  RunUi();
  EXPECT_TRUE(VisibilityCalls().empty());

  // With "unlock the others" every private note opens.
  NoteIdInfoType other;
  MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"other", &other);
  // The check does more than answer: when it refuses, it also brings up the mask, so the password
  // box below is that of a new showing.
  EXPECT_FALSE(form->CheckNoteAccess(other));
  EXPECT_EQ(password->GetText(), u"") << "each showing starts empty";
  dynamic_cast<ui::CheckBox*>(form->FindControl(u"ckb_unlock_others"))->Selected(true, false);
  password->SetText(u"secret");
  // Passes the waiting time counted from the last accepted attempt, so this click is not ignored.
  Advance(1000);
  form->SendNotify(unlock, ui::kEventClick);
  EXPECT_TRUE(AreAllPrivateNotesUnlocked());
  EXPECT_TRUE(form->CheckNoteAccess(other));
}

TEST_F(NoteManageTest, EscHidesTheMaskBeforeItClosesTheWindow) {
  StoreHidden(UserNormalNoteTable(), u"p", 1, u"on");
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  NoteIdInfoType note;
  MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"p", &note);
  // A refused check is the shortest way to bring up the mask that the first Esc has to hide.
  ASSERT_FALSE(form->CheckNoteAccess(note));
  form->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  RunUi();
  // Stops the test if the window has closed, because the form pointer is used again right after
  // this.
  ASSERT_EQ(FindNoteManageForm(), form);
  EXPECT_FALSE(form->IsPrivateMaskShown());
  form->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  RunUi();
  EXPECT_EQ(FindNoteManageForm(), nullptr);
}

TEST_F(NoteManageTest, OpeningAgainResetsAndTheRefreshReloadsOnlyAnOpenWindow) {
  RefreshNoteManageForm();  // nothing open: nothing happens
  StoreHidden(UserNormalNoteTable(), u"n", 1);
  StoreHidden(UserTodoNoteTable(), u"t", 2);
  NoteManageForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->SendNotify(form->FindControl(u"ob_note_type_todo"), ui::kEventSelect);
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"t"}));
  // A second opening returns the same window, so the form pointer stays valid and the checks below
  // look at the reset state.
  EXPECT_EQ(OpenNoteManageForm(nullptr), form);
  EXPECT_EQ(form->GetNoteTypeFilter(), u"all");
  // Both kinds are merged into one list by their sort value, so the to-do note with 2 comes before
  // the normal note with 1.
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"t", "n"}));
  Exec("UPDATE user_todo_notes SET visibility='on'");
  RefreshNoteManageForm();
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"n"}));
}

}  // namespace
}  // namespace zettrapad::test
