// Rows and looks, the note colour schemes, the main window's images at its
// scale, and the left columns with their stored flags.
#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/global_manager.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/note_color_schemes.h"
#include "tests/src/gui/main/main_frame_fixture.h"

namespace zettrapad::test {
namespace {

class MainRowsTest : public MainFrameTest {};

// An empty payload: the tests look at whether a row's user data pointer is null, so the type needs
// no content.
struct Tag : ui::UserDataBase {};

TEST_F(MainRowsTest, RowsAreMadeUpToThePositionAndRetiredNotRemoved) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  auto* tree = dynamic_cast<ui::TreeView*>(form->FindControl(u"tv_collections"));
  ASSERT_NE(tree, nullptr);
  ui::TreeNode* root = tree->GetRootNode();
  int made_rows = 0;
  // Counts its calls, so the test can tell rows built afresh from rows handed back. The count
  // belongs to the test and is set to zero again after the setup loop.
  const TreeNodeFactory factory = [&made_rows] {
    ++made_rows;
    return new ui::TreeNode;
  };
  ui::TreeNode* row = nullptr;
  bool made = false;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(GetOrCreateChildNode(root, i, factory, &row, &made));
  made_rows = 0;
  // Positions 0 to 2 exist by now, so asking for 5 has to fill the gap as well: rows 3, 4 and 5
  // are built, which is three factory calls, and the row handed back is the last of them.
  ASSERT_TRUE(GetOrCreateChildNode(root, 5, factory, &row, &made));
  EXPECT_TRUE(made);
  EXPECT_EQ(made_rows, 3);
  EXPECT_EQ(root->GetChildNode(5), row);
  // A second request for the same position reuses the row: it still succeeds, but the flag turns
  // false and the factory count stays at 3.
  ASSERT_TRUE(GetOrCreateChildNode(root, 5, factory, &row, &made));
  EXPECT_FALSE(made);
  EXPECT_EQ(made_rows, 3);
  // Two requests that must fail: a negative position, and a position past the end with a factory
  // that yields null. Neither may leave a row behind, which the count of 6 after the retire
  // confirms.
  EXPECT_FALSE(GetOrCreateChildNode(root, -1, factory, &row, &made));
  EXPECT_FALSE(GetOrCreateChildNode(
      root, 9, [] { return nullptr; }, &row, &made));

  ui::TreeNode* child = nullptr;
  // The child hangs under row 3, inside the range retired below, so its visibility shows whether
  // the retire goes deeper than the root's own rows.
  ASSERT_TRUE(GetOrCreateChildNode(root->GetChildNode(3), 0, factory, &child, &made));
  for (int i = 0; i < 6; ++i) {
    root->GetChildNode(i)->SetDataID(u"row");
    root->GetChildNode(i)->SetUserDataBase(new Tag);
  }
  // Retiring from 2 hides rows 2 to 5 and clears their data id and user data, while rows 0 and 1
  // keep all three. The count stays 6, so the nodes are still there to be handed out again by
  // position.
  RetireChildNodesFrom(root, 2);
  EXPECT_EQ(root->GetChildNodeCount(), 6);
  for (int i = 0; i < 6; ++i) {
    ui::TreeNode* r = root->GetChildNode(i);
    EXPECT_EQ(r->IsVisibleFlag(), i < 2) << i;
    EXPECT_EQ(r->GetDataID().empty(), i >= 2) << i;
    EXPECT_EQ(r->GetUserDataBase() == nullptr, i >= 2) << i;
  }
  EXPECT_FALSE(child->IsVisibleFlag());  // the plain tree retires children too
}

TEST_F(MainRowsTest, TheMultiSelectRetireLeavesTheChildren) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  auto* list = dynamic_cast<ui::MultiSelectTreeView*>(
      static_cast<ui::Box*>(form->FindControl(u"box_todo_body"))->FindSubControl(u"tv_items"));
  ASSERT_NE(list, nullptr);
  const MultiSelectTreeNodeFactory factory = [] { return new ui::MultiSelectTreeNode; };
  ui::MultiSelectTreeNode* row = nullptr;
  ui::MultiSelectTreeNode* child = nullptr;
  bool made = false;
  // Position 1 in the list also brings row 0 into being. The child is then placed under row 1, and
  // the retire from 0 covers its parent.
  ASSERT_TRUE(GetOrCreateMultiSelectChildNode(list->GetRootNode(), 1, factory, &row, &made));
  ASSERT_TRUE(GetOrCreateMultiSelectChildNode(row, 0, factory, &child, &made));
  child->SetDataID(u"kept");
  child->SetUserDataBase(new Tag);
  RetireMultiSelectChildNodesFrom(list->GetRootNode(), 0);
  EXPECT_FALSE(row->IsVisibleFlag());
  // Unlike the plain tree's retire above, this one leaves the child's id and user data as they
  // were. Code that reuses a retired multi-select row therefore finds the old children still
  // filled in.
  EXPECT_EQ(child->GetDataID(), u"kept");
  EXPECT_NE(child->GetUserDataBase(), nullptr);
}

TEST_F(MainRowsTest, TheRowTemplatesBuild) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  // The braced list compiles because these functions share one signature, so a template with other
  // parameters or another return type needs a loop of its own, as the multi-select ones have
  // below.
  for (const auto& make :
       {CreatePersonalCollectionNode, CreatePrivateCollectionNode, CreateTeamCollectionNode,
        CreateDefaultFolderNode, CreateFolderNode, CreateSubFolderNode, CreateNoteBriefNode,
        CreateTodayStatisticsNode, CreateYestodayStatisticsNode, CreateFutureStatisticsNode,
        CreateAssignMeStatisticsNode, CreateDoneStatisticsNode, CreateBriefSpliterNode}) {
    // The row is not added to a tree, so the test owns it and the unique_ptr deletes it at the end
    // of each pass.
    std::unique_ptr<ui::TreeNode> row(make());
    EXPECT_NE(row, nullptr);
  }
  for (const auto& make : {CreateTodoDateSettingItemNode, CreateItemSpliterNode, CreateTodoItemNode,
                           CreateRemindItemNode, CreateTimeAxisItemNode}) {
    std::unique_ptr<ui::MultiSelectTreeNode> row(make());
    EXPECT_NE(row, nullptr);
  }
}

// Which of the three looks shows: "d", "h", "s"/"c" or "-" for none.
std::string Look(ui::Box* owner, const char16_t* third) {
  std::string shown;
  // The letters are joined instead of stopping at the first match, so two looks visible at once
  // give "dh" and fail a comparison with one letter. The owner must hold all three boxes, as each
  // lookup is used directly.
  for (const char16_t* name : {u"hbox_default", u"hbox_hover", third}) {
    // Index 5 is the first character after "hbox_": 'd' for hbox_default, 'h' for hbox_hover, 's'
    // for hbox_select and 'c' for hbox_click.
    if (owner->FindSubControl(name)->IsVisibleFlag()) shown += static_cast<char>(name[5]);
  }
  return shown.empty() ? "-" : shown;
}

TEST_F(MainRowsTest, OptionsAndButtonsShowOneLookAtATime) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  auto* option = static_cast<ui::Box*>(form->FindControl(u"ob_note_type_todo"));
  ui::EventArgs args;
  // The handlers are called directly, without a mouse message, and find the control to change
  // through pSender. It must be set again before the button part below.
  args.pSender = option;
  OnOptionHoverEnter(&args);
  EXPECT_EQ(Look(option, u"hbox_select"), "h");
  OnOptionHoverLeave(&args);
  EXPECT_EQ(Look(option, u"hbox_select"), "d");
  // Once the option is selected, entering it with the mouse must keep the select look and not fall
  // back to the hover one.
  Select(form, u"ob_note_type_todo");
  OnOptionHoverEnter(&args);
  EXPECT_EQ(Look(option, u"hbox_select"), "s");

  auto* button = static_cast<ui::Box*>(form->FindControl(u"bb_recycle"));
  args.pSender = button;
  OnStateButtonEnter(&args);
  EXPECT_EQ(Look(button, u"hbox_click"), "h");
  // Entering a button that is already pushed shows the click look instead of hover. The test does
  // not reset the state before the leave, which must still bring back the default look.
  button->SetState(ui::kControlStatePushed);
  OnStateButtonEnter(&args);
  EXPECT_EQ(Look(button, u"hbox_click"), "c");
  OnStateButtonLeave(&args);
  EXPECT_EQ(Look(button, u"hbox_click"), "d");
  OnStateButtonClick(&args);
  EXPECT_EQ(Look(button, u"hbox_click"), "c");
}

TEST_F(MainRowsTest, AClickOnTheMenuButtonOfASelectedRowStopsTheRowsOwn) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  // The two rounds differ in the row's selected flag alone. Each adds its own row to the same tree
  // and starts its counters at zero.
  for (bool selected : {true, false}) {
    auto* tree = dynamic_cast<ui::TreeView*>(form->FindControl(u"tv_briefs"));
    ui::TreeNode* row = CreateNoteBriefNode();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(tree->GetRootNode()->AddChildNode(row));
    row->SetToolTipText(u"tip");
    // The behaviour is attached before the test's own click handlers, so the row handler that it
    // must hold back in the selected round comes after it.
    AttachRowMenuButtonBehaviour(row);
    int menu_clicks = 0;
    int row_clicks = 0;
    ui::Control* menu = row->FindSubControl(u"bb_menu");
    menu->AttachClick([&menu_clicks](ui::EventArgs*) { return ++menu_clicks, true; });
    row->AttachClick([&row_clicks](ui::EventArgs*) { return ++row_clicks, true; });
    row->SetSelectedFlag(selected, false);
    // The button covers 10 to 30 both ways, so the mouse point {15, 15} used below lies inside it.
    menu->SetPos({10, 10, 30, 30});
    ui::EventArgs args;
    args.Type = ui::kEventMouseEnter;
    args.pSender = row;
    args.ptMouse = {15, 15};
    // Every event goes to the row, not to the button. The row's behaviour has to work out from
    // ptMouse that the button is meant, and args keeps that point from one event to the next.
    row->SendEvent(args);
    EXPECT_TRUE(menu->IsVisibleFlag());
    args.Type = ui::kEventMouseHover;
    row->SendEvent(args);
    EXPECT_TRUE(row->GetToolTipText().empty());  // no tooltip over the button
    args.Type = ui::kEventClick;
    row->SendEvent(args);
    // The button gets its click in both rounds. The row's own handler is held back for a selected
    // row (0 calls) and still runs for an unselected one (1 call).
    EXPECT_EQ(menu_clicks, 1) << selected;
    EXPECT_EQ(row_clicks, selected ? 0 : 1) << selected;
    args.Type = ui::kEventMouseLeave;
    // Leaving hides the button and restores the tip that the hover had emptied, even though the
    // point still lies over the button.
    row->SendEvent(args);
    EXPECT_FALSE(menu->IsVisibleFlag());
    EXPECT_EQ(row->GetToolTipText(), u"tip");
  }
}

TEST(NoteColorSchemesTest, Cases) {
  struct Case {
    const char* what;
    NoteThemeInfo theme;
    const char16_t* background;
    const char16_t* name_text;
    const char16_t* description;
    const char16_t* caret;
    const char16_t* spliter_folder;
    const char16_t* completion_folder;
  };
  // The custom background's name ends in the theme's number written in decimal, with its sign.
  const char16_t* custom = u"custom_theme_bg_color_-16777216";
  // With the first field "on", the background comes from the number and the third field picks the
  // text set: exactly "white" gives the dark names and a white caret, while "black" and "White"
  // give the light ones. The theme3 beside it has no effect. With "off", the third field is
  // ignored, so theme5 with "white" stays light. Built-in names are matched by case too: "Theme1"
  // falls back just as theme17 and the empty name do.
  const Case cases[] = {
      {"theme16",
       {u"off", 0, u"white", u"theme16"},
       u"theme_16_note_bkcolor",
       u"theme_light_note_name_text_color",
       u"theme_light_normal_note_description_text_color",
       u"black",
       u"todo_spliter_item/theme16/",
       u"timeaxis_item/theme16/"},
      {"custom white",
       {u"on", -16777216, u"white", u"theme3"},
       custom,
       u"theme_dark_note_name_text_color",
       u"theme_dark_normal_note_description_text_color",
       u"white",
       u"todo_spliter_item/theme_dark/",
       u"timeaxis_item/theme_dark/"},
      {"custom black",
       {u"on", -16777216, u"black", u"theme3"},
       custom,
       u"theme_light_note_name_text_color",
       u"theme_light_normal_note_description_text_color",
       u"black",
       u"todo_spliter_item/theme_light/",
       u"timeaxis_item/theme_light/"},
      {"custom White",
       {u"on", -16777216, u"White", u"theme3"},
       custom,
       u"theme_light_note_name_text_color",
       u"theme_light_normal_note_description_text_color",
       u"black",
       u"todo_spliter_item/theme_light/",
       u"timeaxis_item/theme_light/"},
      {"off with white",
       {u"off", 0, u"white", u"theme5"},
       u"theme_5_note_bkcolor",
       u"theme_light_note_name_text_color",
       u"theme_light_normal_note_description_text_color",
       u"black",
       u"todo_spliter_item/theme5/",
       u"timeaxis_item/theme5/"},
      // A theme without an entry has no pictures of its own: the light ones.
      {"theme17",
       {u"off", 0, u"", u"theme17"},
       u"white",
       u"white",
       u"",
       u"black",
       u"todo_spliter_item/theme_light/",
       u"timeaxis_item/theme_light/"},
      {"Theme1",
       {u"off", 0, u"", u"Theme1"},
       u"white",
       u"white",
       u"",
       u"black",
       u"todo_spliter_item/theme_light/",
       u"timeaxis_item/theme_light/"},
      {"empty",
       {u"off", 0, u"", u""},
       u"white",
       u"white",
       u"",
       u"black",
       u"todo_spliter_item/theme_light/",
       u"timeaxis_item/theme_light/"},
  };
  // Each theme runs through the three builders with fresh outputs, so no value can carry over from
  // the case before. Background and caret are compared across builders to keep the note panel and
  // its rows in step.
  for (const Case& c : cases) {
    NormalNotePanelTheme panel;
    BuildNormalNotePanelTheme(c.theme, &panel);
    EXPECT_EQ(panel.background, c.background) << c.what;
    EXPECT_EQ(panel.name_text, c.name_text) << c.what;
    EXPECT_EQ(panel.description_text, c.description) << c.what;
    EXPECT_EQ(panel.caret, c.caret) << c.what;
    TodoItemRowTheme todo;
    BuildTodoItemRowTheme(c.theme, &todo);
    // The folder is searched for a fragment, so what precedes it is not checked. The closing slash
    // makes the whole folder name count: "theme5/" would not be found in a path with "theme50/".
    EXPECT_NE(todo.spliter.image_folder.find(c.spliter_folder), std::u16string::npos) << c.what;
    EXPECT_EQ(todo.background, c.background) << c.what;
    TimeAxisItemRowTheme timeaxis;
    BuildTimeAxisItemRowTheme(c.theme, &timeaxis);
    EXPECT_NE(timeaxis.completion_folder.find(c.completion_folder), std::u16string::npos) << c.what;
    EXPECT_EQ(timeaxis.caret, c.caret) << c.what;
  }
  BuiltinThemeColors colors;
  EXPECT_TRUE(GetBuiltinThemeColors(u"theme16", &colors));
  // A built-in theme mixes names of its own with shared ones: the line colour carries the theme's
  // number, while the undone text uses the common light name.
  EXPECT_EQ(colors.timeaxis_note_line, u"theme_16_timeaxis_note_line_color");
  EXPECT_EQ(colors.item_undone_text, u"theme_light_item_undone_text_color");
  TodoItemRowTheme none;
  BuildTodoItemRowTheme({u"off", 0, u"", u"theme17"}, &none);
  // The fallback is not uniform: the hover colour becomes "white", but the splitter's text colour
  // stays empty.
  EXPECT_EQ(none.hover, u"white");
  EXPECT_EQ(none.spliter.text_color, u"");
  EXPECT_NE(none.icon_folder.find(u"main/todo_note/todo_item/theme_light/"), std::u16string::npos);
}

// The item rows name their pictures in code, where the layout test cannot see
// them: each must be in the skin, for light and dark note colours alike.
TEST_F(MainRowsTest, EveryPictureTheItemRowsNameIsInTheSkin) {
  const std::u16string main =
      ui::GlobalManager::JoinPath(ui::GlobalManager::GetResourcePath(), u"main");
  const auto expect_in_skin = [&](const char* what, const std::u16string& file) {
    EXPECT_TRUE(ui::GlobalManager::ResourceExists(ui::GlobalManager::JoinPath(main, file)))
        << what << ": " << nbase::WideToUtf8(file);
  };
  // One theme for each picture set: a built-in one, and a custom one whose "white" selects the
  // dark set. Each brings 8 to-do icons, 1 remind icon and 2 times 3 button states, so 30 files
  // are looked up in all.
  const NoteThemeInfo light{u"off", 0, u"white", u"theme5"};
  const NoteThemeInfo dark{u"on", -16777216, u"white", u"theme3"};
  for (const NoteThemeInfo& theme : {light, dark}) {
    TodoItemRowTheme todo;
    BuildTodoItemRowTheme(theme, &todo);
    for (const std::u16string* icon :
         {&todo.icon_remind, &todo.icon_constant, &todo.icon_remind_users,
          &todo.icon_note_type_team, &todo.icon_note_type_user, &todo.icon_note_type_privacy,
          &todo.icon_creater, &todo.icon_completer}) {
      expect_in_skin("to-do row", todo.icon_folder + *icon + u".png");
    }
    RemindItemRowTheme remind;
    BuildRemindItemRowTheme(theme, &remind);
    expect_in_skin("remind row", remind.icon_folder + remind.icon_remind + u".png");
    // The menu and edit pictures are stored as a folder and a prefix, and the state is added to
    // the name. A renamed state file therefore shows up here and not in the theme's fields.
    for (const char16_t* state : {u"default", u"hover", u"click"}) {
      expect_in_skin("to-do row", todo.menu_folder + todo.menu_prefix + state + u".png");
      expect_in_skin("remind row", remind.edit_folder + remind.edit_prefix + state + u".png");
    }
  }
}

class MainThemeTest : public MainFrameTest {
 protected:
  // The lookup goes through the look's box first because each look has its own control_icon; a
  // search from the owner could not say which one it found.
  static std::u16string IconOf(ui::Window* form, const char16_t* owner, const char16_t* look) {
    auto* box = static_cast<ui::Box*>(form->FindControl(owner));
    auto* holder = static_cast<ui::Box*>(box->FindSubControl(look));
    return holder->FindSubControl(u"control_icon")->GetBkImage();
  }
};

TEST_F(MainThemeTest, ImagesFollowTheScale) {
  // The suffix is the scale in percent: 96 dpi is 100% and uses the plain name, while 168 / 96 =
  // 1.75 gives "@175". The monitor is set before the window opens, so the images are chosen at
  // creation.
  for (const auto& [dpi, suffix] : {std::pair{96, u".png"}, std::pair{168, u"@175.png"}}) {
    backend_->SetMonitors({MainMonitor(0, dpi)});
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr);
    auto* todo =
        dynamic_cast<ui::OptionTemplate<ui::Box>*>(form->FindControl(u"ob_note_type_todo"));
    EXPECT_NE(todo->GetSelectedStateImage(ui::kControlStateNormal)
                  .find(std::u16string(u"main/function/ob_select") + suffix),
              std::u16string::npos);
    EXPECT_NE(IconOf(form, u"ob_note_type_todo", u"hbox_select")
                  .find(std::u16string(u"icon_note_type_todo_select") + suffix),
              std::u16string::npos);
    // The disabled button must show the default icon in all three looks, so hovering or pressing
    // it changes nothing in its picture.
    for (const char16_t* look : {u"hbox_default", u"hbox_hover", u"hbox_click"}) {
      EXPECT_NE(IconOf(form, u"bb_create_note_disabled", look)
                    .find(std::u16string(u"icon_create_note_default") + suffix),
                std::u16string::npos);
    }
    auto* quadrant = static_cast<ui::Box*>(form->FindControl(u"vbox_quadrant_view"));
    EXPECT_NE(quadrant->FindSubControl(u"btn_close")
                  ->GetStateImage(ui::kControlStateNormal)
                  .find(std::u16string(u"main/quadrant/btn_close_default") + suffix),
              std::u16string::npos);
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(MainThemeTest, AnOptionWithoutItsSelectLookKeepsItsIcons) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  auto* normal = static_cast<ui::Box*>(form->FindControl(u"ob_note_type_normal"));
  // With the select look gone, the option is incomplete. The scale change must then leave its
  // icons alone, while the complete option next to it moves on to the 150% files (144 / 96 = 1.5).
  normal->Remove(normal->FindSubControl(u"hbox_select"));
  const std::u16string before = IconOf(form, u"ob_note_type_normal", u"hbox_default");
  backend_->SetMonitors({MainMonitor(0, 144)});
  // Both words of wParam carry the new dpi. lParam, where Windows passes a suggested rectangle, is
  // 0, so the handler has to manage without one.
  form->SendMessage(WM_DPICHANGED, MAKEWPARAM(144, 144), 0);
  RunUi();
  EXPECT_EQ(IconOf(form, u"ob_note_type_normal", u"hbox_default"), before);
  EXPECT_NE(IconOf(form, u"ob_note_type_todo", u"hbox_default").find(u"@150.png"),
            std::u16string::npos);
}

class MainLeftColumnsTest : public MainFrameTest {
 protected:
  static int Width(ui::Window* form, const char16_t* name) {
    return form->FindControl(name)->GetPos().GetWidth();
  }
};

TEST_F(MainLeftColumnsTest, ColumnsChangeTheWindowAndKeepTheNotePanel) {
  for (const auto& [dpi, scale] : {std::pair{96, 100}, std::pair{144, 150}}) {
    backend_->SetMonitors({MainMonitor(0, dpi)});
    // Each round ends with the left modules hidden, so the stored flag is set back before the
    // window opens and both rounds measure from the same layout.
    Exec("UPDATE main_form_params SET left_modules_show='on'");
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr);
    RunUi();
    const int window = form->GetPos().GetWidth();
    const int note = Width(form, u"vbox_note");
    struct Step {
      void (MainForm::*set)(bool);
      bool value;
      int change;
    };
    // Each change is measured from the width at opening, in pixels at 100%, not from the step
    // before. Hiding the collection column after the collapse goes from -70 to -250, so that
    // column accounts for 180. At 150% the -70 becomes -70 * 150 / 100 = -105.
    const Step steps[] = {{&MainForm::SetLeftModulesShown, false, -480},
                          {&MainForm::SetLeftModulesShown, true, 0},
                          {&MainForm::SetFunctionColumnExpanded, false, -70},
                          {&MainForm::SetCollectionColumnShown, false, -250},
                          {&MainForm::SetCollectionColumnShown, true, -70},
                          {&MainForm::SetFunctionColumnExpanded, true, 0}};
    for (const Step& step : steps) {
      (form->*step.set)(step.value);
      RunUi();
      EXPECT_EQ(form->GetPos().GetWidth(), window + step.change * scale / 100) << scale;
      // The window takes up the whole difference: the note panel must have the same width after
      // every step.
      EXPECT_EQ(Width(form, u"vbox_note"), note) << scale;
    }
    form->SetLeftModulesShown(false);
    // Hiding the modules also lowers the smallest width the window accepts, to 460 at 100% and 690
    // at 150%.
    EXPECT_EQ(form->GetMinInfo().cx, 460 * scale / 100);
    EXPECT_TRUE(Visible(form, u"bb_show_left_modules"));
    EXPECT_FALSE(Visible(form, u"vbox_functions"));
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(MainLeftColumnsTest, CollapsingHidesTheLabelsAndSwapsTheButtons) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  form->SetFunctionColumnExpanded(false);
  RunUi();
  EXPECT_EQ(Width(form, u"vbox_functions"), 50);
  EXPECT_EQ(Width(form, u"ob_note_type_all"), 34);
  auto* option = static_cast<ui::Box*>(form->FindControl(u"ob_note_type_all"));
  EXPECT_FALSE(option->FindSubControl(u"label_content")->IsVisibleFlag());
  // The buttons come in pairs, one for each state of the column, and exactly one of each pair may
  // show.
  EXPECT_TRUE(Visible(form, u"bb_help1"));
  EXPECT_FALSE(Visible(form, u"bb_help2"));
  EXPECT_TRUE(Visible(form, u"bb_functions_expand"));
  EXPECT_FALSE(Visible(form, u"bb_functions_collapse"));
  // The setter stores its flag as well as changing the layout. Comparing the whole result also
  // requires the table to hold a single row.
  EXPECT_EQ(Raw("SELECT module_function_expand FROM main_form_params"),
            std::vector<std::string>{"off"});
}

TEST_F(MainLeftColumnsTest, AFailedWriteKeepsTheLayoutAndSaysSo) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  RunUi();
  const int window = form->GetPos().GetWidth();
  // With the update failing, the column must not collapse: the width stays as measured, and the
  // last recorded event is the balloon saying that the change failed.
  FailOn("UPDATE", "main_form_params");
  form->SetFunctionColumnExpanded(false);
  RunUi();
  EXPECT_EQ(form->GetPos().GetWidth(), window);
  EXPECT_EQ(events_.back(), "balloon 修改失败");
  BreakTable("main_form_params");
  // Here reading the stored flags fails, which has a message of its own. It is expected right
  // after the call, with no RunUi in between.
  form->ApplyStoredLeftModulesLayout();
  EXPECT_EQ(events_.back(), "balloon 获取数据失败");
}

}  // namespace
}  // namespace zettrapad::test
