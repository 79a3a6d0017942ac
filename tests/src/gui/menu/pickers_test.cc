// The move pickers, the sub-folder target list, the note window's
// collection picker with its node menus, and its new menu: what each lists
// for the data and the rights, what a choice reports, and which menus a
// choice leaves open.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/gui/menu/collection_node_menus.h"
#include "src/gui/menu/item_move_picker.h"
#include "src/gui/menu/note_brief_menus.h"
#include "src/gui/menu/note_form_collection_menu.h"
#include "src/gui/menu/note_form_new_menu.h"
#include "src/gui/menu/picker_menus.h"
#include "src/gui/note/note_item_menus.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/folder_data/folder_operations.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

// Walks through cascading pickers by hovering and clicking rows, and reads the lists that open as
// text. Menu() finds an open window by its id, Rows() turns its tree into lines, and RowNamed()
// finds the row to act on; what a choice reports is collected as strings in chosen_ here and in
// reports_ in the derived fixture. A hover may replace the list beside it with a new window, so a
// list is looked up again after a hover unless the test wants to compare the two. Choices may
// arrive through the UI loop, which is why RunUi() stands between a click and its check.
class PickersTest : public NoteMenusTest {
 protected:
  void TearDown() override {
    // The base fixture finds menus by another title and would miss these, so they are closed here
    // first. The order runs from the innermost list outwards: notes, then folders, then groups,
    // with the node menus last.
    for (const char16_t* id :
         {kItemMoveNotesId, kItemMoveFoldersId, kItemMoveGroupsId, kNoteMoveFoldersId,
          kNoteMoveGroupsId, kSubFolderMoveId, u"USER_NODE_MENU", u"TEAM_NODE_MENU",
          u"FOLDER_NODE_MENU", u"SUB_FOLDER_NODE_MENU"}) {
      while (ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(id)) menu->Close();
    }
    NoteMenusTest::TearDown();
  }

  static FolderIdInfoType UserFolder(const std::u16string& id) {
    FolderIdInfoType folder;
    MakeUserFolderIdInfo(id, &folder);
    return folder;
  }
  static ui::CMenuWnd* Menu(const std::u16string& id) { return ui::CMenuWnd::FindVisibleMenu(id); }

  // Gives an empty string both for a label without text and for a row that lacks it, so callers
  // can ask for either label of a row.
  static std::string LabelOf(ui::Box* row, const char16_t* name) {
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(row->FindSubControl(name));
    return label ? Text(label->GetText()) : std::string();
  }
  // A part the row does not have counts as not shown.
  static bool Shows(ui::Box* row, const char16_t* name) {
    ui::Control* control = row->FindSubControl(name);
    return control && control->IsVisible();
  }
  // The visible rows of |tree| in |menu|: indented by depth, their text,
  // "(grey)" for a refused row, the role shown, "*" for the selected row.
  static std::vector<std::string> Rows(ui::CMenuWnd* menu, const char16_t* tree,
                                       const char16_t* label = u"label_content") {
    std::vector<std::string> out;
    auto* view = menu ? dynamic_cast<ui::TreeView*>(menu->FindControl(tree)) : nullptr;
    // Differs from an empty result, so a test can tell a list that is not open from one that is
    // open without rows.
    if (!view) return {"<no tree>"};
    std::vector<ui::TreeNode*> rows;
    view->GetRootNode()->GetDescendants(&rows);
    for (ui::TreeNode* row : rows) {
      // Rows under a folded node are not visible and drop out, which lets a test see a fold in the
      // list itself.
      if (!row->IsVisible()) continue;
      // Two spaces for each level: a top row has depth 0 and none, and its child starts with two.
      std::string line(static_cast<size_t>(row->GetDepth()) * 2, ' ');
      // A refused row keeps its text in a second label inside hbox_disabled, so the text has to be
      // read from there.
      line += Shows(row, u"hbox_disabled") ? LabelOf(row, u"label_content_disabled") + "(grey)"
                                           : LabelOf(row, label);
      for (const char16_t* role : {u"control_icon_creater", u"control_icon_manager",
                                   u"control_icon_leader", u"control_icon_member"}) {
        // "control_icon_" is 13 characters long, so control_icon_member leaves "member".
        if (Shows(row, role)) line += " " + Text(role).substr(13);
      }
      // A row gets an arrow mark only if it has something to fold: "v" when open, ">" when folded.
      if (Shows(row, u"box_expand_or_collapse")) line += row->IsExpand() ? " v" : " >";
      if (row->IsSelected()) line += " *";
      out.push_back(line);
    }
    return out;
  }
  // Returns the first row whose normal or greyed label matches, and unlike Rows() does not skip
  // rows that are not visible. Names that a test looks up therefore have to be unique within the
  // tree.
  static ui::TreeNode* RowNamed(ui::CMenuWnd* menu, const char16_t* tree, const std::string& text,
                                const char16_t* label = u"label_content") {
    auto* view = menu ? dynamic_cast<ui::TreeView*>(menu->FindControl(tree)) : nullptr;
    if (!view) return nullptr;
    std::vector<ui::TreeNode*> rows;
    view->GetRootNode()->GetDescendants(&rows);
    for (ui::TreeNode* row : rows) {
      if (LabelOf(row, label) == text || LabelOf(row, u"label_content_disabled") == text) {
        return row;
      }
    }
    return nullptr;
  }
  // Sends the enter event straight to the control, so the real pointer plays no part. The tests
  // read the opened list right after it, without running the loop.
  static void Hover(ui::Control* control) {
    ASSERT_NE(control, nullptr);
    control->SendEvent(ui::kEventMouseEnter);
  }

  static MoveTargetNoteInfo TargetNote(const std::u16string& id, const std::u16string& title) {
    MoveTargetNoteInfo note;
    note.title = title;
    MakeUserNoteIdInfo(gAppConstants->note_type_todo, id, &note.note);
    return note;
  }
  // The id doubles as the folder's name, so the rows show "A" or "B1" and a test can find a folder
  // by its id.
  static MoveTargetFolderInfo TargetFolder(const std::u16string& id,
                                           std::vector<MoveTargetNoteInfo> notes,
                                           std::vector<MoveTargetFolderInfo> subs = {}) {
    MoveTargetFolderInfo folder;
    folder.folder_name = id;
    MakeUserFolderIdInfo(id, &folder.folder);
    folder.notes = std::move(notes);
    folder.sub_folders = std::move(subs);
    return folder;
  }
  // The personal group (inbox, A with a note, B whose sub-folder has one,
  // C with none), then a team where the user is a member and one where he
  // manages.
  static ItemMoveTargets ItemTargets() {
    ItemMoveTargets targets;
    targets.has_personal = true;
    targets.personal.name = u"个人";
    targets.personal.has_inbox = true;
    targets.personal.inbox_name = u"收集箱";
    targets.personal.folders = {
        TargetFolder(u"A", {TargetNote(u"n1", u"甲")}),
        TargetFolder(u"B", {}, {TargetFolder(u"B1", {TargetNote(u"n2", u"乙")})}),
        TargetFolder(u"C", {})};
    // Both teams get an inbox but no folders, so the folder list of a team holds the inbox row
    // alone.
    for (const auto& [id, role] :
         {std::pair{u"T1", u"team_member"}, std::pair{u"T2", u"team_manager"}}) {
      MoveTargetTeamInfo team;
      team.team_id = id;
      team.team_name = std::u16string(u"团队") + id;
      team.my_team_role = role;
      team.has_inbox = true;
      team.inbox_name = u"收集箱";
      targets.teams.push_back(team);
    }
    return targets;
  }
  void ShowItemMenu(const ItemMoveTargets& targets, HWND owner = nullptr) {
    // The item is a personal one; that is what makes a team where the user is only a member refuse
    // it.
    std::vector<ItemIdInfoExType> items{{gAppConstants->note_type_todo, User(u"i1")}};
    auto* menu = new ItemMultiMenuEx(
        items, targets,
        [this](const NoteIdInfoExType& target) { chosen_.push_back(NoteText(target)); }, nullptr,
        nullptr, owner);
    ASSERT_TRUE(
        OpenMenuWindow(menu, u"menu/main/note_brief/vqx_note_node_item_menu.xml", {10, 10}, true));
    menu->Show();
  }

  std::vector<std::string> chosen_;
};

TEST_F(PickersTest, TheItemPickerCascadesFromGroupsToFoldersToNotes) {
  StoreTeamWithRole(u"T1", u"team_member");
  StoreTeamWithRole(u"T2", u"team_manager");
  Store(UserItem(u"i1", u""));
  StoreTodoNote(u"n1");
  StoreTodoNote(u"n2");
  ShowItemMenu(ItemTargets());
  Hover(FindMenuItem(Shown(), u"bb_move"));
  ui::CMenuWnd* groups = Menu(kItemMoveGroupsId);
  EXPECT_EQ(Rows(groups, u"tv_collections"),
            (std::vector<std::string>{"个人", "团队T1 member", "团队T2 manager"}));

  // A member's team takes no personal items: its inbox is greyed.
  Hover(RowNamed(groups, u"tv_collections", "团队T1"));
  // The team still opens its list although nothing in it can be taken; the refusal shows on the
  // row.
  EXPECT_EQ(Rows(Menu(kItemMoveFoldersId), u"tv_folders"),
            (std::vector<std::string>{"收集箱(grey)"}));
  Hover(RowNamed(groups, u"tv_collections", "个人"));
  ui::CMenuWnd* folders = Menu(kItemMoveFoldersId);
  // B1 is indented under B, while C is listed even though it has no notes.
  EXPECT_EQ(Rows(folders, u"tv_folders"),
            (std::vector<std::string>{"收集箱", "A", "B", "  B1", "C"}));

  // A folder lists its sub-folders' notes too; one with none keeps the list.
  Hover(RowNamed(folders, u"tv_folders", "B"));
  ui::CMenuWnd* notes = Menu(kItemMoveNotesId);
  EXPECT_EQ(Rows(notes, u"tv_notes"), std::vector<std::string>{"乙"});
  Hover(RowNamed(folders, u"tv_folders", "C"));
  // The same window, not just an equal list: entering a folder without notes leaves the notes of B
  // on screen.
  EXPECT_EQ(Menu(kItemMoveNotesId), notes);
  Hover(RowNamed(folders, u"tv_folders", "A"));
  EXPECT_EQ(Rows(Menu(kItemMoveNotesId), u"tv_notes"), std::vector<std::string>{"甲"});
  // Entering the same row again replaces its list.
  ui::CMenuWnd* before = Menu(kItemMoveNotesId);
  Hover(RowNamed(folders, u"tv_folders", "A"));
  // Lets the replaced list finish closing, so the lookup below finds the new window.
  RunUi();
  EXPECT_NE(Menu(kItemMoveNotesId), nullptr);
  EXPECT_NE(Menu(kItemMoveNotesId), before);

  // A choice takes two trips, then the whole cascade is gone.
  RowNamed(Menu(kItemMoveNotesId), u"tv_notes", "甲")->SendEvent(ui::kEventClick);
  // Nothing has arrived while the click is still being handled; the report is delivered by the
  // loop that runs next.
  EXPECT_TRUE(chosen_.empty());
  RunUi();
  EXPECT_EQ(chosen_.size(), 1u);
  EXPECT_NE(chosen_[0].find("n1"), std::string::npos) << chosen_[0];
  // None of the lists may outlive the choice, and the menu they hang from must go as well.
  for (const char16_t* id : {kItemMoveNotesId, kItemMoveFoldersId, kItemMoveGroupsId}) {
    EXPECT_EQ(Menu(id), nullptr) << Text(id);
  }
  EXPECT_EQ(Shown(), nullptr);

  // The inbox reports the group's inbox.
  ShowItemMenu(ItemTargets());
  Hover(FindMenuItem(Shown(), u"bb_move"));
  Hover(RowNamed(Menu(kItemMoveGroupsId), u"tv_collections", "团队T2"));
  RowNamed(Menu(kItemMoveFoldersId), u"tv_folders", "收集箱")->SendEvent(ui::kEventClick);
  RunUi();
  // chosen_ is not emptied between the two rounds, so the inbox is its second entry, at index 1.
  ASSERT_EQ(chosen_.size(), 2u);
  NoteIdInfoExType inbox;
  // Built for team T2, so the match shows that the row reported the inbox of the hovered group and
  // not the personal one.
  MakeTodoInboxNoteIdInfoEx(u"T2", &inbox);
  EXPECT_EQ(chosen_[1], NoteText(inbox));
  EXPECT_EQ(Shown(), nullptr);

  // Without the personal group the teams come first; a remind item has no inbox.
  ItemMoveTargets teams_only = ItemTargets();
  teams_only.has_personal = false;
  for (MoveTargetTeamInfo& team : teams_only.teams) team.has_inbox = false;
  ShowItemMenu(teams_only);
  Hover(FindMenuItem(Shown(), u"bb_move"));
  EXPECT_EQ(Rows(Menu(kItemMoveGroupsId), u"tv_collections"),
            (std::vector<std::string>{"团队T1 member", "团队T2 manager"}));
  Hover(RowNamed(Menu(kItemMoveGroupsId), u"tv_collections", "团队T2"));
  // Empty here means that the folder list did open and has no rows; without an open list Rows()
  // would return one line, "<no tree>".
  EXPECT_TRUE(Rows(Menu(kItemMoveFoldersId), u"tv_folders").empty());
}

TEST_F(PickersTest, TheNotePickerGreysTheFoldersOfAGroupTheNoteMayNotGoTo) {
  StoreTeamWithRole(u"T1", u"team_member");
  StoreUserFolder(u"f1");
  StoreUserFolder(u"f2", u"f1");
  StoreUserFolder(u"f3", u"f2");
  // A member may copy the team's note out but not move it.
  const NoteIdInfoExType note = StoreTeamNote(u"T1", u"t1", 0, u"on");
  std::vector<std::string> moved, copied;
  NoteEntryInfo selection;
  ASSERT_TRUE(LoadBriefNoteMenuTarget(note, &selection));
  // Makes a callback that appends to the given list, so moves and copies are kept apart. The lists
  // are held by address and must outlive the menu.
  auto record = [](std::vector<std::string>* to) {
    return [to](const FolderIdInfoType& folder) { to->push_back(Text(folder.local_folder_id)); };
  };
  ShowBriefNoteMenu(100, {10, 10}, true, selection, Choice(), record(&moved), record(&copied));
  ui::CMenuWnd* top = Shown();
  struct Case {
    const char16_t* entry;
    bool grey;
  };
  // The order counts: copy comes last, so the lists still open after the loop belong to bb_copy,
  // and the click below must fill copied and leave moved empty.
  for (const Case& c : {Case{u"bb_move", true}, Case{u"bb_copy", false}}) {
    Hover(FindMenuItem(top, c.entry));
    ui::CMenuWnd* groups = Menu(kNoteMoveGroupsId);
    EXPECT_EQ(Rows(groups, u"tv_collections"), (std::vector<std::string>{"个人", "团队T1 member"}));
    Hover(RowNamed(groups, u"tv_collections", "个人"));
    std::vector<std::string> rows = Rows(Menu(kNoteMoveFoldersId), u"tv_folders");
    // Stops the test if rows are absent; the loop below would otherwise have nothing to check and
    // pass.
    ASSERT_EQ(rows.size(), 3u) << Text(c.entry);
    // Starts at the second row and compares both ways: for a move each of these must carry
    // "(grey)", for a copy none may.
    for (size_t i = 1; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].find("(grey)") != std::string::npos, c.grey) << rows[i];
    }
  }
  // A folder row reports its folder and closes the menu with its lists.
  RowNamed(Menu(kNoteMoveFoldersId), u"tv_folders", "文件夹f2")->SendEvent(ui::kEventClick);
  RunUi();
  EXPECT_EQ(copied, std::vector<std::string>{"f2"});
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(Menu(kNoteMoveFoldersId), nullptr);
  EXPECT_EQ(Menu(kNoteMoveGroupsId), nullptr);
  EXPECT_EQ(Shown(), nullptr);

  // The panel's move menu: a group without folders opens nothing and keeps
  // the open list.
  FolderTrees trees;
  // Loads the real trees first, so that emptying one team's folders is the sole difference from
  // what the program would show.
  ASSERT_TRUE(GetFolderTrees(&trees));
  trees.team_trees[0].folders.clear();
  ShowCollectionSelectChildMenu({10, 10}, note.note, trees, record(&moved));
  ui::CMenuWnd* panel = Shown();
  Hover(RowNamed(panel, u"tv_collections", "个人"));
  ui::CMenuWnd* list = Menu(kNoteMoveFoldersId);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(Rows(list, u"tv_folders")[1].find("(grey)"), std::string::npos) << "moving is checked";
  // The team has a row but no folders left, so entering it must keep the very window that the
  // personal row opened.
  Hover(RowNamed(panel, u"tv_collections", "团队T1"));
  EXPECT_EQ(Menu(kNoteMoveFoldersId), list);
}

TEST_F(PickersTest, ASubFolderMovesUnderAnotherTopFolderOnly) {
  // f1, f3 and f4 are top folders and f2 lies in f1, which leaves f3 and f4 as the places it can
  // go.
  for (const char16_t* id : {u"f1", u"f3", u"f4"}) StoreUserFolder(id);
  StoreUserFolder(u"f2", u"f1");
  FolderIdInfoType sub;
  MakeUserFolderIdInfo(u"f2", &sub);
  std::vector<TargetFolderInfo> targets;
  // The targets come from the data layer, so the parent is left out there and the menu merely
  // lists what it is given.
  ASSERT_TRUE(GetSubFolderMoveTargets(sub, &targets));
  std::vector<std::string> moved;
  ShowCollectionSubFolderNodeMenu(
      {10, 10}, sub, targets, Choice(), [](const LimitData::FolderOperationInfo&) { return true; },
      [&moved](const FolderIdInfoType& target) { moved.push_back(Text(target.local_folder_id)); });
  Hover(FindMenuItem(Shown(), u"bb_move"));
  ui::CMenuWnd* list = Menu(kSubFolderMoveId);
  std::vector<std::string> rows = Rows(list, u"tv_folders", u"label_text");
  // Sorted because the test is about which folders are offered, not about their order.
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"文件夹f3", "文件夹f4"})) << "never the parent";
  RowNamed(list, u"tv_folders", "文件夹f4", u"label_text")->SendEvent(ui::kEventClick);
  RunUi();
  EXPECT_EQ(moved, std::vector<std::string>{"f4"});
  // The list leaves closing to its owner. In the collection picker below, the same choice ends the
  // whole picker.
  EXPECT_NE(Menu(kSubFolderMoveId), nullptr) << "a target closes nothing";
}

// Opens the collection picker from request_, whose callbacks turn each report into one line in
// reports_: "collection folder:f1 1" is a node and a kind, "team T-team_member 2" a team and a
// value, "move f3 f2" a target and the folder to move. A test fills request_.collections with what
// the tree should hold; what lies in the database is stored separately.
class CollectionPickerTest : public PickersTest {
 protected:
  void SetUp() override {
    PickersTest::SetUp();
    request_.on_collection = [this](const CollectionIdInfoType& id, int kind) {
      reports_.push_back("collection " + Node(id) + " " + std::to_string(kind));
    };
    request_.on_team = [this](const std::u16string& team, int value) {
      reports_.push_back("team " + Text(team) + " " + std::to_string(value));
    };
    request_.on_folder = [this](const FolderIdInfoType& folder, int value) {
      // The two ids are joined so that whichever is set appears. For the default folder both are
      // empty, which leaves two spaces, as in "folder  0".
      reports_.push_back("folder " + Text(folder.local_folder_id + folder.remote_folder_id) + " " +
                         std::to_string(value));
    };
    request_.on_move = [this](const FolderIdInfoType& target, const FolderIdInfoType& folder) {
      reports_.push_back("move " + Text(target.local_folder_id) + " " +
                         Text(folder.local_folder_id));
    };
  }
  // The flags are asked one after another and the folder ids come last, so an id with no flag set
  // prints as "folder:" and its id.
  static std::string Node(const CollectionIdInfoType& id) {
    if (id.is_personal_node) return "personal";
    if (id.is_private_node) return "private";
    if (id.is_personal_default_folder) return "default";
    if (id.is_team_node) return "team:" + Text(id.team_id);
    if (id.is_team_default_folder) return "team-default:" + Text(id.team_id);
    return "folder:" + Text(id.user_folder_id + id.team_folder_id);
  }
  // Without a parent the folder is a top one; the team, when given, goes into second_id.
  static FolderDataInfo Folder(const std::u16string& id, const std::u16string& parent = u"",
                               const std::u16string& team = u"") {
    FolderDataInfo folder;
    folder.folder_name = u"文件夹" + id;
    folder.folder_id = id;
    folder.parent_id = parent;
    folder.second_id = team;
    return folder;
  }
  // The default argument marks no collection. The result is null if no picker is visible after the
  // call.
  NoteFormCollectionMenu* Open(const CollectionIdInfoType& marked = {}) {
    request_.marked = marked;
    ShowNoteFormCollectionMenu({40, 40}, request_);
    return dynamic_cast<NoteFormCollectionMenu*>(Shown());
  }
  std::vector<std::string> TreeRows() { return Rows(Shown(), u"tv_folder", u"label_name"); }
  ui::TreeNode* Row(const std::string& text) {
    return RowNamed(Shown(), u"tv_folder", text, u"label_name");
  }

  NoteFormCollectionMenuRequest request_;
  std::vector<std::string> reports_;
};

TEST_F(CollectionPickerTest, TheTreeHoldsTheUsersCollectionsAndMarksTheNotesOwn) {
  // The tree is built from the request below, but f1 has to be stored too: its expand_onoff is
  // switched off later and the next picker reads it from the table.
  StoreUserFolder(u"f1");
  StoreUserFolder(u"f2", u"f1");
  CollectionsData& data = request_.collections;
  data.default_folder_name = u"默认";
  // f3 sits under a sub-folder and f9 under nothing: neither gets a row.
  data.folders = {Folder(u"f1"), Folder(u"f2", u"f1"), Folder(u"f3", u"f2"), Folder(u"f4"),
                  Folder(u"f5", u"f9")};
  TeamCollectionData team;
  team.team_id = u"T1";
  team.team_name = u"团队T1";
  // This tree shows the "leader" icon for team_manager, while the item picker shows "manager" for
  // the same role.
  team.my_team_role = u"team_manager";
  team.default_folder_name = u"团队默认";
  // x1 names T9 as its team, so it gets no row although it comes in T1's list.
  team.folders = {Folder(u"g1", u"", u"T1"), Folder(u"x1", u"", u"T9")};
  TeamCollectionData empty_team;
  empty_team.team_id = u"T2";
  empty_team.team_name = u"团队T2";
  empty_team.my_team_role = u"owner";
  empty_team.default_folder_name = u"空";
  data.teams = {team, empty_team};
  CollectionIdInfoType marked;
  // f2 lies under f1, so its mark can be seen only while f1 is open, as the "v" on f1 confirms.
  FolderIdToCollectionId(UserFolder(u"f2"), &marked);
  NoteFormCollectionMenu* picker = Open(marked);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(TreeRows(), (std::vector<std::string>{"个人", "  私密", "  默认", "  文件夹f1 v",
                                                  "    文件夹f2 *", "  文件夹f4", "团队T1 leader",
                                                  "  团队默认", "  文件夹g1", "团队T2"}))
      << "the empty team's default folder hides; an unknown role shows no icon";
  // Rows take their pictures once they are in the window.
  for (const char16_t* slot :
       {u"control_icon_folder", u"control_icon_more", u"control_icon_folder_collapse"}) {
    // Checks that a picture file is set in each slot, not which one.
    EXPECT_NE(Text(Row("文件夹f1")->FindSubControl(slot)->GetBkImage()).find(".png"),
              std::string::npos)
        << Text(slot);
  }

  // The arrows fold a row in place; a stored fold is read by the next
  // picker, which then leaves the marked sub-folder unscrolled.
  const int tall = picker->GetPos().GetHeight();
  // bb_expand is the button of an open row: clicking it folds the row and "v" becomes ">".
  // bb_collapse, clicked below, opens it again.
  Row("文件夹f1")->FindSubControl(u"bb_expand")->SendEvent(ui::kEventClick);
  // Index 3 is f1, after the personal node, the private row and the default folder.
  EXPECT_EQ(TreeRows()[3], "  文件夹f1 >");
  EXPECT_LT(picker->GetPos().GetHeight(), tall) << "the window follows the tree";
  EXPECT_NE(Shown(), nullptr);
  Row("文件夹f1")->FindSubControl(u"bb_collapse")->SendEvent(ui::kEventClick);
  EXPECT_EQ(TreeRows()[3], "  文件夹f1 v");
  CloseShown();
  // Written while no picker is open, so the fold that shows next can come only from the table.
  Exec("UPDATE user_folders SET expand_onoff='off' WHERE local_folder_id='f1'");
  picker = Open(marked);
  EXPECT_EQ(TreeRows()[3], "  文件夹f1 >");
  EXPECT_EQ(picker->scroll_retries(), 0);
  CloseShown();

  // A collection gone meanwhile marks nothing.
  CollectionIdInfoType gone;
  // f7 is in neither the request nor the table, so there is no row for the mark to fall on.
  FolderIdToCollectionId(UserFolder(u"f7"), &gone);
  Open(gone);
  for (const std::string& row : TreeRows()) EXPECT_EQ(row.find('*'), std::string::npos) << row;
  CloseShown();

  // In local use, without folders: the user row and the private row only.
  request_.collections = CollectionsData{};
  Open();
  EXPECT_EQ(TreeRows(), (std::vector<std::string>{"个人", "  私密"}));
}

TEST_F(CollectionPickerTest, TheScrollToTheMarkedRowWaitsForTheLayoutAFewTimesOnly) {
  request_.collections.default_folder_name = u"默认";
  request_.collections.folders = {Folder(u"f1")};
  CollectionIdInfoType marked;
  FolderIdToCollectionId(UserFolder(u"f1"), &marked);
  // Built by hand, with null for every constructor argument, because ShowNoteFormCollectionMenu
  // would also show the window and let it be laid out.
  auto* picker =
      new NoteFormCollectionMenu(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenMenuWindow(
      picker, u"menu/main/note_form_collection/vqx_note_form_collection_menu.xml", {40, 40}));
  // Never shown, so never laid out.
  picker->BuildTree(request_.collections, marked);
  // Ten steps leave room for far more tries than the three expected, so the count shows that the
  // picker gives up and not that time ran out.
  for (int i = 0; i < 10; ++i) Advance(200);
  EXPECT_EQ(picker->scroll_retries(), 3);
  // Closed explicitly, since the teardown looks for visible menus and this one was never shown.
  picker->Close();
  RunUi();
}

TEST_F(CollectionPickerTest, RowsAndTeamEntriesReportAndClose) {
  StoreUserFolder(u"f1");
  request_.collections.default_folder_name = u"默认";
  request_.collections.folders = {Folder(u"f1")};
  struct Case {
    const char* row;
    const char* report;
  };
  // The 0 at the end of each report is the kind for choosing the row itself; the actions from node
  // menus carry other kinds.
  for (const Case& c :
       {Case{"个人", "collection personal 0"}, Case{"私密", "collection private 0"},
        Case{"默认", "collection default 0"}, Case{"文件夹f1", "collection folder:f1 0"}}) {
    Open();
    Row(c.row)->SendEvent(ui::kEventClick);
    // The picker is gone as soon as the click returns, while the report is read after the loop has
    // run.
    EXPECT_EQ(Shown(), nullptr) << c.row;
    RunUi();
    EXPECT_EQ(reports_, std::vector<std::string>{c.report});
    reports_.clear();
  }
  // The create right is the user's; the greyed twin reports the same.
  Open();
  // Asks the same right as the picker, so the test clicks whichever of the two entries shows and
  // expects one report from both.
  const bool can_create = LimitData::HasTeamRight(TeamRightRequest{kTeamOprCreateOrJoin, u""});
  Click(can_create ? u"me_create_team" : u"me_create_team_disabled");
  // Creating and joining concern no existing team, so the id is empty and two spaces stand before
  // the value.
  EXPECT_EQ(reports_, std::vector<std::string>{"team  9"});
  reports_.clear();
  Open();
  // Joining is checked here with kTeamOprUnused, whatever the name suggests; creating used
  // kTeamOprCreateOrJoin.
  const bool can_join = LimitData::HasTeamRight(TeamRightRequest{kTeamOprUnused, u""});
  Click(can_join ? u"me_join_team" : u"me_join_team_disabled");
  EXPECT_EQ(reports_, std::vector<std::string>{"team  10"});
}

TEST_F(CollectionPickerTest, NodeMenusFollowTheRoleAndTheirChoicesEndThePicker) {
  StoreUserFolder(u"f1");
  StoreUserFolder(u"f2", u"f1");
  StoreUserFolder(u"f3");
  request_.collections.default_folder_name = u"默认";
  request_.collections.folders = {Folder(u"f1"), Folder(u"f2", u"f1"), Folder(u"f3")};
  struct Role {
    const char16_t* key;
    bool manage, view, leave;
  };
  // An unknown role, here "guest", gets neither members entry but may leave; the creator may
  // manage members and is alone in having no me_leave.
  const Role roles[] = {{u"team_creater", true, false, false},
                        {u"team_manager", true, false, true},
                        {u"team_member", false, true, true},
                        {u"guest", false, false, true}};
  for (const Role& role : roles) {
    TeamCollectionData team;
    // The role's key is part of both id and name, so each row can be found from the role alone.
    team.team_id = std::u16string(u"T-") + role.key;
    team.team_name = team.team_id;
    team.my_team_role = role.key;
    request_.collections.teams.push_back(team);
  }
  Open();
  for (const Role& role : roles) {
    // A right click presses the row's "more" button.
    Row("T-" + Text(role.key))->SendEvent(ui::kEventMouseMenu);
    ui::CMenuWnd* menu = Menu(u"TEAM_NODE_MENU");
    ASSERT_NE(menu, nullptr) << Text(role.key);
    // The added space gives the last entry one too, so every name can be searched with its space
    // and a "_disabled" twin does not count.
    const std::string entries = Entries(menu) + " ";
    EXPECT_EQ(entries.find("me_member_manage ") != std::string::npos, role.manage) << entries;
    EXPECT_EQ(entries.find("me_member_view ") != std::string::npos, role.view) << entries;
    EXPECT_EQ(entries.find("me_leave ") != std::string::npos, role.leave) << entries;
  }
  // The private row has no menu: a right click on it changes nothing.
  ui::CMenuWnd* open = Menu(u"TEAM_NODE_MENU");
  Row("私密")->SendEvent(ui::kEventMouseMenu);
  EXPECT_EQ(Menu(u"TEAM_NODE_MENU"), open);
  for (const char16_t* id : {u"USER_NODE_MENU", u"FOLDER_NODE_MENU"}) EXPECT_EQ(Menu(id), nullptr);
  EXPECT_NE(Shown(), nullptr);

  // The default folder refuses delete, disband and a sub-folder; its twins
  // still report the empty folder id.
  Row("默认")->FindSubControl(u"bb_menu")->SendEvent(ui::kEventClick);
  ui::CMenuWnd* folder_menu = Menu(u"FOLDER_NODE_MENU");
  const std::string entries = Entries(folder_menu);
  for (const char* greyed :
       {"me_delete_folder_disabled", "me_disband_folder_disabled", "me_add_sub_folder_disabled"}) {
    EXPECT_NE(entries.find(greyed), std::string::npos) << entries;
  }
  // Shown() finds the picker here and not the node menu, so the menu has to be passed in.
  ClickIn(folder_menu, u"me_delete_folder_disabled");
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(Menu(u"FOLDER_NODE_MENU"), nullptr);
  // The empty id marks the default folder and 0 is the value of deleting; the greyed entry reports
  // and ends both windows all the same.
  EXPECT_EQ(reports_, std::vector<std::string>{"folder  0"});
  reports_.clear();

  // Actions report their node; the team's new folder goes to the team node.
  struct Action {
    const char* row;
    const char16_t* menu;
    const char16_t* entry;
    const char* report;
  };
  // The last number is what the picker's callbacks report, which can differ from the value of the
  // entry in the menu on its own: me_leave is 11 there and 2 here. A new folder turns into kind 1
  // on the node that will hold it, so it arrives through on_collection and not through on_team or
  // on_folder.
  const Action actions[] = {
      {"个人", u"USER_NODE_MENU", u"me_export", "collection personal 3"},
      {"T-team_creater", u"TEAM_NODE_MENU", u"me_add_folder", "collection team:T-team_creater 1"},
      {"T-team_creater", u"TEAM_NODE_MENU", u"me_rename_team", "team T-team_creater 5"},
      {"T-team_member", u"TEAM_NODE_MENU", u"me_leave", "team T-team_member 2"},
      {"文件夹f1", u"FOLDER_NODE_MENU", u"me_add_sub_folder", "collection folder:f1 1"},
      {"文件夹f1", u"FOLDER_NODE_MENU", u"me_rename", "folder f1 2"},
      {"文件夹f2", u"SUB_FOLDER_NODE_MENU", u"me_disband_folder", "folder f2 1"},
  };
  for (const Action& a : actions) {
    Open();
    Row(a.row)->SendEvent(ui::kEventMouseMenu);
    ui::CMenuWnd* menu = Menu(a.menu);
    ASSERT_NE(menu, nullptr) << a.row;
    ui::Control* item = FindMenuItem(menu, a.entry);
    // The rights may grey an entry. The test then takes its twin, which must give the same report,
    // so the table need not say which of the two shows.
    if (!item || !item->IsVisible())
      item = FindMenuItem(menu, std::u16string(a.entry) + u"_disabled");
    ASSERT_NE(item, nullptr) << a.row;
    // The entries in the table are all menu elements, so the cast holds; a bb_ entry would give
    // null here.
    dynamic_cast<ui::CMenuElementUI*>(item)->Activate();
    RunUi();
    EXPECT_EQ(Shown(), nullptr) << a.row;
    EXPECT_EQ(reports_, std::vector<std::string>{a.report}) << a.row;
    reports_.clear();
  }

  // The sub-folder's move entry lists the other top folders; a target
  // reports (target, sub-folder).
  Open();
  Row("文件夹f2")->SendEvent(ui::kEventMouseMenu);
  Hover(FindMenuItem(Menu(u"SUB_FOLDER_NODE_MENU"), u"bb_move"));
  ui::CMenuWnd* targets = Menu(kSubFolderMoveId);
  // f1 is the parent of f2 and is left out, which leaves f3 as the single target.
  EXPECT_EQ(Rows(targets, u"tv_folders", u"label_text"), std::vector<std::string>{"文件夹f3"});
  RowNamed(targets, u"tv_folders", "文件夹f3", u"label_text")->SendEvent(ui::kEventClick);
  RunUi();
  EXPECT_EQ(Shown(), nullptr);
  // The target comes first and the moved folder second, the order of the on_move arguments.
  EXPECT_EQ(reports_, std::vector<std::string>{"move f3 f2"});
}

TEST_F(PickersTest, TheNewMenuOffersTheItemOfTheShownKind) {
  struct Case {
    const char16_t* kind;
    const char* entries;
  };
  const char* notes = "me_new_normal me_new_todo me_new_remind me_new_timeaxis";
  // The "|" stands for the separator that follows the item entry. Kinds without an item of their
  // own have an empty text and get neither. The kind for the time axis is spelled "timeline_note",
  // unlike its entry.
  const Case cases[] = {
      {u"todo_note", "me_new_todo_item |"},
      {u"remind_note", "me_new_remind_item |"},
      {u"timeline_note", "me_new_timeaxis_item |"},
      {u"normal_note", ""},
      {u"", ""},
  };
  for (const Case& c : cases) {
    std::vector<int> values;
    ShowNoteFormHeaderNewMenu(100, {10, 10}, c.kind,
                              [&values](NoteFormHeaderNewMenuItemOpr v) { values.push_back(v); });
    std::string shown = Entries();
    ui::Control* spliter = Shown()->FindControl(u"control_spliter");
    ASSERT_NE(spliter, nullptr);
    std::string expected = c.entries;
    if (!expected.empty()) {
      // Takes off the "|" and then the space before it: "me_new_todo_item |" becomes
      // "me_new_todo_item".
      expected.pop_back();
      expected.pop_back();
    }
    // The separator may show only together with an item entry, or the menu would begin with a
    // line.
    EXPECT_EQ(spliter->IsVisible(), !expected.empty()) << Text(c.kind);
    // Whatever the kind, the four note entries follow; the item entry, if there is one, comes
    // before them.
    EXPECT_EQ(shown, (expected.empty() ? "" : expected + " ") + notes) << Text(c.kind);
    Click(u"me_new_timeaxis");
    EXPECT_EQ(values, std::vector<int>{NewTimeAxisNote});
  }
}

// A greyed target still reports; the window's own check then refuses it
// with its message and nothing moves.
TEST_F(PickersTest, AMoveIntoARefusedTargetIsExplainedAndMovesNothing) {
  // As a member the user may not put personal items into this team, so the picker would grey its
  // inbox.
  StoreTeamWithRole(u"T1", u"team_member");
  Store(UserItem(u"i1", u""));
  UserRemindNoteRecord source = UserRow(UserRemindNoteTable(), u"r1");
  ASSERT_TRUE(Db().InsertUserRemindNote(source));
  // The remind item ri1 lies in the note r1, and the team's tr1 is where the second move tries to
  // take it.
  ASSERT_TRUE(Db().InsertUserRemindItem(UserItemRow(UserRemindItemTable(), u"ri1", u"r1")));
  ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), u"T1", u"tr1")));
  TestForm form(&events_);
  BusinessTodoItemActions todo(&form);
  BusinessItemMenuActions items(&form);
  NoteIdInfoExType team_inbox;
  MakeTodoInboxNoteIdInfoEx(u"T1", &team_inbox);
  // Set before either move, so each one meets a refusal. The answer comes from this switch and not
  // from the stored role.
  checks_.refuse = true;
  // The full list of events for a refused move, in order: the check is asked, then the message
  // appears. Any further event, such as a refresh, would make the comparison fail.
  const std::vector<std::string> refused{"check item " + std::to_string(kItemOprMoveItems),
                                         "tip 不可以"};
  events_.clear();
  // The target comes first here; the item menu's MoveItems below takes the items first.
  todo.MoveItems(team_inbox, {User(u"i1")});
  RunUi();
  EXPECT_EQ(events_, refused);
  TodoItemData::ItemCommonExData item;
  // Reads the item back under its personal id, since the events alone would not show a change in
  // the data.
  EXPECT_TRUE(GetTodoItemData(User(u"i1"), &item)) << "still the personal item";

  // Drops the events of the first move, so both can be compared with the same list.
  events_.clear();
  items.MoveItems({{gAppConstants->note_type_remind, User(u"ri1")}},
                  TeamId(gAppConstants->note_type_remind, u"T1", u"tr1"));
  RunUi();
  EXPECT_EQ(events_, refused);
  std::vector<RemindItemData::ItemCommonData> still;
  ASSERT_TRUE(GetRemindItemsOfNote(UserId(gAppConstants->note_type_remind, u"r1"), &still));
  // Counted in the source note, so an item that had left r1 for the team would be noticed.
  EXPECT_EQ(still.size(), 1u);
}

}  // namespace
}  // namespace zettrapad::test
