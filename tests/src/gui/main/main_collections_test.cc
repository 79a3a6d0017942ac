// The collection tree of the main window: its shape from the collections
// data, row reuse, looks, the node handlers and menus, stored expansion and
// scrolling a node into view.
#include <gtest/gtest.h>

#include "src/gui/main/main_form_collections.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "tests/src/gui/collections_data.h"
#include "tests/src/gui/main/main_lists_fixture.h"

namespace zettrapad::test {
namespace {

std::string CollectionText(const CollectionIdInfoType& c) {
  if (c.is_team) {
    if (c.is_team_node) return "team:" + Text(c.team_id);
    if (c.is_team_default_folder) return "troot:" + Text(c.team_id);
    return "tf:" + Text(c.team_folder_id);
  }
  if (c.is_personal_node) return "all";
  if (c.is_private_node) return "private";
  if (c.is_personal_default_folder) return "root";
  return "f:" + Text(c.user_folder_id);
}

// The nodes meant to show, with their children in brackets.
std::string Shape(ui::TreeNode* node) {
  std::string out;
  for (int i = 0; i < node->GetChildNodeCount(); ++i) {
    ui::TreeNode* child = node->GetChildNode(i);
    if (!child->IsOwnVisible()) continue;
    const CollectionIdInfoType* id = GetCollectionOfNode(child);
    out += (out.empty() ? "" : " ") + (id ? CollectionText(*id) : std::string("?"));
    const std::string inner = Shape(child);
    if (!inner.empty()) out += "[" + inner + "]";
  }
  return out;
}

CollectionIdInfoType AllNotes() {
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  return all;
}

CollectionIdInfoType UserFolder(const std::u16string& id) {
  FolderIdInfoType folder;
  MakeUserFolderIdInfo(id, &folder);
  CollectionIdInfoType collection;
  FolderIdToCollectionId(folder, &collection);
  return collection;
}

class MainCollectionsTest : public MainListsTest {
 protected:
  ui::TreeNode* Build(MainForm* form, const CollectionsData& data,
                      const CollectionIdInfoType& current = AllNotes()) {
    ui::TreeNode* root = Tree(form, u"tv_collections")->GetRootNode();
    EXPECT_TRUE(BuildPersonalCollectionBranch(root, 100, data, current));
    BuildTeamCollectionNodes(root, 100, data, current);
    return root;
  }
};

TEST_F(MainCollectionsTest, TheTreeFollowsTheCollectionsDataAndReusesItsRows) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* name;
    CollectionsData data;
    const char* shape;
  };
  const Case cases[] = {
      {"no folders", {u"默认", {}, {}}, "all[private]"},
      {"a first folder", {u"默认", {Folder(u"A")}, {}}, "all[private root f:A]"},
      {"sub-folders; deeper and orphan folders left out",
       {u"默认", {Folder(u"A"), Folder(u"B", u"A"), Folder(u"C", u"B"), Folder(u"D", u"X")}, {}},
       "all[private root f:A[f:B]]"},
      {"a team without folders", {u"默认", {}, {TeamData(u"T1")}}, "all[private] team:T1"},
      {"team folders",
       {u"默认",
        {},
        {TeamData(u"T1", {Folder(u"TA"), Folder(u"TB", u"TA"), Folder(u"TC", u"TB")})}},
       "all[private] team:T1[troot:T1 tf:TA[tf:TB]]"},
      {"two teams",
       {u"默认", {}, {TeamData(u"T1"), TeamData(u"T2")}},
       "all[private] team:T1 team:T2"},
      {"logged out", {u"默认", {Folder(u"A")}, {}}, "all[private root f:A]"},
  };
  for (const Case& c : cases) {
    ui::TreeNode* root = Build(form, c.data);
    EXPECT_EQ(Shape(root), c.shape) << c.name;
  }
}

TEST_F(MainCollectionsTest, AGoneTeamRetiresItsRowAndALaterTeamReusesIt) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root =
      Build(form, {u"默认", {}, {TeamData(u"T1"), TeamData(u"T2", {Folder(u"TA")})}});
  ui::TreeNode* second = root->GetChildNode(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(LabelText(second, u"label_content"), "团队T2");

  Build(form, {u"默认", {}, {TeamData(u"T2", {Folder(u"TA")})}});
  EXPECT_EQ(Shape(root), "all[private] team:T2[troot:T2 tf:TA]");
  EXPECT_FALSE(second->IsOwnVisible());
  EXPECT_EQ(GetCollectionOfNode(second), nullptr);
  EXPECT_EQ(GetCollectionOfNode(second->GetChildNode(0)), nullptr) << "children retired too";

  Build(form, {u"默认", {}, {TeamData(u"T1"), TeamData(u"T3")}});
  EXPECT_EQ(root->GetChildNode(2), second);
  EXPECT_EQ(LabelText(second, u"label_content"), "团队T3");
  EXPECT_EQ(Shape(root), "all[private] team:T1 team:T3");
}

TEST_F(MainCollectionsTest, TeamRowsShowTheUsersRoleAndNamesArePlainText) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  const std::pair<const char16_t*, const char*> roles[] = {{u"team_creater", "creater"},
                                                           {u"team_manager", "leader"},
                                                           {u"team_member", "member"},
                                                           {u"team_boss", ""}};
  for (const auto& [role, shown] : roles) {
    ui::TreeNode* root = Build(form, {u"默认", {}, {TeamData(u"<b>T</b>", {}, role)}});
    ui::TreeNode* team = root->GetChildNode(1);
    std::string icons;
    for (const char* name : {"creater", "leader", "member"}) {
      if (SubVisible(team, nbase::Utf8ToWide(std::string("control_icon_") + name).c_str())) {
        icons += name;
      }
    }
    EXPECT_EQ(icons, shown) << Text(role);
    EXPECT_EQ(LabelText(team, u"label_content"), "团队<b>T</b>");
  }
}

TEST_F(MainCollectionsTest, TheCurrentCollectionLooksSelected) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root =
      Build(form, {u"默认", {Folder(u"A"), Folder(u"B", u"A")}, {}}, UserFolder(u"B"));
  ui::TreeNode* personal = root->GetChildNode(0);
  ui::TreeNode* sub = Node(root, {0, 2, 0});
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->IsSelected());
  EXPECT_TRUE(SubVisible(sub, u"control_icon_select"));
  EXPECT_FALSE(SubVisible(sub, u"control_icon_default"));
  EXPECT_FALSE(personal->IsSelected());
  EXPECT_TRUE(SubVisible(personal, u"control_icon_default"));
  EXPECT_FALSE(SubVisible(personal, u"control_icon_select"));
  // Only folders with sub-folders offer expansion.
  EXPECT_TRUE(SubVisible(Node(root, {0, 2}), u"box_expand_or_collapse"));
  Build(form, {u"默认", {Folder(u"A")}, {}}, UserFolder(u"A"));
  EXPECT_FALSE(SubVisible(Node(root, {0, 2}), u"box_expand_or_collapse"));
}

TEST_F(MainCollectionsTest, NodesReloadTheListRenameAndOpenTheirMenus) {
  StoreUserFolder(u"A");
  StoreUserFolder(u"B", u"A");
  StoreTeam(u"T1");
  Exec("UPDATE teams SET my_team_role='team_manager'");
  StoreNormalNote(u"n1");
  Exec("UPDATE user_normal_notes SET local_folder_id='A'");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Tree(form, u"tv_collections")->GetRootNode();
  EXPECT_EQ(Shape(root), "all[private root f:A[f:B]] team:T1");
  ui::TreeNode* personal = root->GetChildNode(0);
  ui::TreeNode* privates = Node(root, {0, 0});
  ui::TreeNode* default_folder = Node(root, {0, 1});
  ui::TreeNode* folder = Node(root, {0, 2});
  ui::TreeNode* sub = Node(root, {0, 2, 0});
  ui::TreeNode* team = root->GetChildNode(1);
  Drain();

  // A click makes the node current and reloads the list, also when current.
  for (int round = 0; round < 2; ++round) {
    form->SendNotify(folder, ui::kEventClick);
    EXPECT_TRUE(IsSameCollectionId(form->GetCurrentCollectionId(), UserFolder(u"A")));
    EXPECT_EQ(form->current_briefs().entries.size(), 1u);
  }
  form->SendNotify(privates, ui::kEventClick);
  EXPECT_TRUE(form->GetCurrentCollectionId().is_private_node);
  EXPECT_TRUE(form->current_briefs().entries.empty());

  // Double clicks: teams and folders are renamed, the personal nodes not.
  for (ui::TreeNode* node : {personal, privates, default_folder, folder, sub, team}) {
    form->SendNotify(node, ui::kEventMouseDoubleClick);
  }
  Advance(200);
  EXPECT_EQ(DrainStarting("open"),
            (std::vector<std::string>{"open folder rename ", "open folder rename A",
                                      "open folder rename B", "open team rename T1"}));

  // A right click opens the node's menu; the private node has none.
  for (ui::TreeNode* node : {personal, privates, default_folder, folder, sub, team}) {
    form->SendNotify(node, ui::kEventMouseMenu);
  }
  EXPECT_EQ(DrainStarting("menu"),
            (std::vector<std::string>{"menu personal", "menu folder ", "menu folder A",
                                      "menu sub-folder B of 0", "menu team T1 team_manager"}));

  // The choices reach the business base.
  form->SendNotify(personal, ui::kEventMouseMenu);
  menu_choice_(kMenuUserAddFolder);
  Advance(200);
  EXPECT_EQ(DrainStarting("open"), (std::vector<std::string>{"open folder new on monitor "}));
  form->SendNotify(folder, ui::kEventMouseMenu);
  menu_choice_(kMenuFolderAddSub);
  Advance(200);
  EXPECT_EQ(DrainStarting("open"), (std::vector<std::string>{"open folder new on monitor A"}));
  form->SendNotify(folder, ui::kEventMouseMenu);
  menu_choice_(kMenuFolderRename);
  Advance(200);
  EXPECT_EQ(DrainStarting("open"), (std::vector<std::string>{"open folder rename A"}));

  // A team that cannot be read offers no menu.
  Exec("DELETE FROM teams");
  form->SendNotify(team, ui::kEventMouseMenu);
  EXPECT_TRUE(DrainStarting("menu").empty());
}

TEST_F(MainCollectionsTest, ExpandingIsStoredAndARebuildKeepsIt) {
  StoreUserFolder(u"A");
  StoreUserFolder(u"B", u"A");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Tree(form, u"tv_collections")->GetRootNode();
  ui::TreeNode* folder = Node(root, {0, 2});
  ui::TreeNode* sub = Node(root, {0, 2, 0});
  ASSERT_TRUE(folder && sub && folder->IsExpand() && sub->IsVisible());
  form->PaintNow();
  Drain();
  ClickAt(folder, folder->FindSubControl(u"bb_collapse"));
  EXPECT_FALSE(folder->IsExpand());
  EXPECT_FALSE(sub->IsVisible());
  EXPECT_TRUE(SubVisible(folder, u"bb_expand"));
  RunUi();
  EXPECT_EQ(DrainStarting("user folder"),
            (std::vector<std::string>{"user folder SetFolderExpand"}));

  // A rebuild follows the stored state; a refilled child of a closed node
  // stays hidden and shows again when the node opens.
  Exec("UPDATE user_folders SET expand_onoff='off' WHERE local_folder_id='A'");
  form->ReloadCollectionTree();
  EXPECT_FALSE(folder->IsExpand());
  EXPECT_FALSE(sub->IsVisible());
  EXPECT_TRUE(sub->IsOwnVisible());
  form->PaintNow();
  ClickAt(folder, folder->FindSubControl(u"bb_expand"));
  EXPECT_TRUE(sub->IsVisible());
  EXPECT_FALSE(SubVisible(folder, u"bb_expand"));
  // Opening never shows a retired row.
  Exec("DELETE FROM user_folders WHERE local_folder_id='B'");
  form->ReloadCollectionTree();
  folder->SetExpand(false);
  folder->SetExpand(true);
  EXPECT_FALSE(sub->IsVisible());
}

TEST_F(MainCollectionsTest, EnsureVisibleOpensWithoutStoringAndScrollsByTheOverflow) {
  for (int i = 0; i < 40; ++i) {
    StoreUserFolder(u"F" + nbase::Utf8ToWide(std::to_string(100 + i)), u"", 1000 - i);
  }
  StoreUserFolder(u"S", u"F100");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeView* tree = Tree(form, u"tv_collections");
  ui::TreeNode* root = tree->GetRootNode();
  ui::TreeNode* first = Node(root, {0, 2});
  ui::TreeNode* last = Node(root, {0, 41});
  ASSERT_NE(last, nullptr);
  first->SetExpand(false);
  RunUi();
  ASSERT_GT(tree->GetPos().GetHeight(), 0);

  tree->SetScrollPosY(0);
  const ui::UiRect area = tree->GetPos();
  ui::UiRect rect = last->GetPosWithScrollOffset();
  ASSERT_GT(rect.bottom, area.bottom);
  EnsureCollectionNodeVisible(UserFolder(u"F139"));
  EXPECT_EQ(tree->GetScrollPos().cy, rect.bottom - area.bottom);

  const int scrolled = tree->GetScrollPos().cy;
  rect = Node(root, {0, 2, 0})->GetPosWithScrollOffset();
  EnsureCollectionNodeVisible(UserFolder(u"S"));
  EXPECT_TRUE(first->IsExpand());
  EXPECT_TRUE(IsCollectionExpanded(UserFolder(u"F100"))) << "stored state untouched";
  rect = Node(root, {0, 2, 0})->GetPosWithScrollOffset();
  EXPECT_LT(tree->GetScrollPos().cy, scrolled);
  EXPECT_GE(rect.top, area.top);

  // A hidden column does nothing; a hidden node is given up at once.
  form->SetCollectionColumnShown(false);
  first->SetExpand(false);
  EnsureCollectionNodeVisible(UserFolder(u"S"));
  EXPECT_FALSE(first->IsExpand());
  form->SetCollectionColumnShown(true);
  Node(root, {0, 1})->SetVisible(false);
  CollectionIdInfoType root_folder;
  MakeUserRootCollectionId(&root_folder);
  EnsureCollectionNodeVisible(root_folder);
  for (int i = 0; i < 30; ++i) Advance(1);
}

TEST_F(MainCollectionsTest, TheHeaderButtonsOpenTheTeamMenuAndHideTheColumn) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowCreateOrJoinTeamMenu = [this](int, ui::UiPoint, WindowOpeners::MenuChoice choice) {
    events_.push_back("menu team create or join");
    menu_choice_ = std::move(choice);
  };
  SetWindowOpeners(std::move(openers));
  Drain();
  Click(form, u"bb_create_or_join_team");
  EXPECT_EQ(DrainStarting("menu"), (std::vector<std::string>{"menu team create or join"}));
  Click(form, u"bb_hide_collections");
  EXPECT_FALSE(Visible(form, u"vbox_collections"));
}

}  // namespace
}  // namespace zettrapad::test
