/*
 * Checks how to-do rows are dressed: the check box's size, pictures and tip, the expand marks and
 * the description lines under the text. Some tests ask BuildTodoCheckBoxLookFor for a look and
 * compare plain values; the others create a row with Row, run one function on it and read its sub
 * controls back by name. Two things are shared: the row held by the fixture and the application
 * config held by Runtime. The config outlives a test, so whatever a test changes there has to be
 * put back.
 */
#include "src/gui/base/todo_row_look.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/note/note_todo_rows.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

class TodoRowLookTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    AppConfig& config = Runtime::GetInstance().app_config();
    saved_face_ = config.font_name;
    saved_size_ = config.font_size;
  }
  // The font goes back first because the config is global and the next test would otherwise start
  // with this one's font. The row must be dropped here: as a member it would otherwise live until
  // the fixture's destructor, after GuiTest::TearDown has run.
  void TearDown() override {
    AppConfig& config = Runtime::GetInstance().app_config();
    config.font_name = saved_face_;
    config.font_size = saved_size_;
    row_.reset();
    GuiTest::TearDown();
  }
  // The fixture owns the row and the returned pointer is only borrowed. A second call destroys the
  // previous row, so pointers obtained earlier from Row or Sub must not be used after it. The
  // scale is a percentage.
  ui::Box* Row(int scale = 100) {
    row_.reset(CreateNoteWindowTodoItemRow(scale));
    return row_.get();
  }
  // Needs an earlier call to Row in the same test, since row_ starts out null.
  ui::Control* Sub(const char16_t* name) { return row_->FindSubControl(name); }
  // A name that is not in the row counts as not shown, the same as a hidden control.
  bool Shown(const char16_t* name) {
    ui::Control* c = Sub(name);
    return c && c->IsVisibleFlag();
  }
  std::string LabelText(const char16_t* name) {
    auto* label = dynamic_cast<ui::Label*>(Sub(name));
    return label ? Text(label->GetText()) : "<none>";
  }

  std::unique_ptr<ui::Box> row_;
  std::u16string saved_face_, saved_size_;
};

TEST_F(TodoRowLookTest, CheckBoxSpacerAndSizeFollowTheFont) {
  struct Case {
    std::u16string face, size;
    int vspace, side;
  };
  // The side follows the size alone: 12 to 17 give 12, 18 gives 14, 22 and 24 give 16. The spacer
  // depends on the face too: at size 24 仿宋 gets 9 while Noto Sans gets 2.
  const std::vector<Case> cases = {
      {u"宋体", u"12", 2, 12},      {u"黑体", u"13", 3, 12},      {u"楷体", u"16", 4, 12},
      {u"仿宋", u"24", 9, 16},      {u"宋体", u"17", 2, 12},      {u"微软雅黑", u"12", 5, 12},
      {u"微软雅黑", u"13", 7, 12},  {u"微软雅黑", u"18", 10, 14}, {u"微软雅黑", u"22", 13, 16},
      {u"Noto Sans", u"24", 2, 16}, {u"Noto Sans", u"18", 2, 14}, {u"", u"", 2, 12},
  };
  for (const Case& c : cases) {
    // Priority and state stay fixed, so a difference between cases can come only from the font.
    const TodoCheckBoxLook look =
        BuildTodoCheckBoxLookFor(c.face, c.size, u"nui", true, false, false);
    EXPECT_EQ(look.vspace, c.vspace) << Text(c.face) << " " << Text(c.size);
    EXPECT_EQ(look.width, c.side) << Text(c.face) << " " << Text(c.size);
    EXPECT_EQ(look.height, c.side);
    EXPECT_EQ(look.image_prefix, u"cb_");
  }
}

TEST_F(TodoRowLookTest, CheckBoxFolderByPriorityAndState) {
  struct Case {
    std::u16string priority;
    bool enabled, done, abandoned;
    std::u16string folder;
  };
  // Done is looked at before abandoned: with both set on an enabled box the folder is cb_do, not
  // cb_abandon. An enabled box uses cb_do whether done or not, while a disabled one has separate
  // done and undone folders. A priority outside the four known ones, such as "urgent", falls back
  // to priority_ui.
  const std::vector<Case> cases = {
      {u"ui", true, false, false, u"priority_ui//cb_do"},
      {u"nui", true, true, false, u"priority_nui//cb_do"},
      {u"uni", true, false, true, u"priority_uni//cb_abandon"},
      {u"nuni", true, true, true, u"priority_nuni//cb_do"},
      {u"nuni", false, true, false, u"priority_nuni//cb_done_disabled"},
      {u"uni", false, false, true, u"priority_uni//cb_abandon_disabled"},
      {u"nui", false, false, false, u"priority_nui//cb_undone_disabled"},
      {u"", true, false, false, u"priority_ui//cb_do"},
      {u"urgent", false, false, false, u"priority_ui//cb_undone_disabled"},
  };
  for (const Case& c : cases) {
    const TodoCheckBoxLook look =
        BuildTodoCheckBoxLookFor(u"宋体", u"14", c.priority, c.enabled, c.done, c.abandoned);
    // Font size 14 still belongs to the smallest side, hence 12_12 at the end of each path.
    EXPECT_EQ(look.image_folder,
              u"../public/main/todo_note//todo_item//theme_light//" + c.folder + u"//12_12//")
        << Text(c.priority);
  }
}

// Every face x size x priority x state folder holds the three pictures at
// every scale the kit picks from.
TEST_F(TodoRowLookTest, SkinHoldsEveryCheckBoxPicture) {
  // The look's folder begins with "../", so it has to be joined to a folder one level below the
  // resource root.
  const std::u16string base = ui::GlobalManager::GetResourcePath() + u"note_form/";
  // One font size for each side: 12 gives 12, 18 gives 14 and 20 gives 16.
  for (const std::u16string size : {u"12", u"18", u"20"}) {
    for (const std::u16string priority : {u"ui", u"nui", u"uni", u"nuni"}) {
      // The three low bits of state are enabled, done and abandoned. State 5, for example, is
      // enabled and abandoned, which leads to cb_abandon.
      for (int state = 0; state < 8; ++state) {
        const TodoCheckBoxLook look =
            BuildTodoCheckBoxLookFor(u"宋体", size, priority, state & 1, state & 2, state & 4);
        for (const std::u16string name : {u"cb_select", u"cb_unselect", u"cb_disabled"}) {
          for (const std::u16string suffix : {u"", u"@150", u"@200"}) {
            const std::u16string path = base + look.image_folder + name + suffix + u".png";
            EXPECT_TRUE(ui::GlobalManager::ResourceExists(path)) << Text(path);
            EXPECT_NE(ui::GlobalManager::GetImage(path, 100), nullptr) << Text(path);
          }
        }
      }
    }
  }
}

TEST_F(TodoRowLookTest, ApplyingTheLookSizesTheBoxAtTheRowsScale) {
  AppConfig& config = Runtime::GetInstance().app_config();
  // ApplyTodoCheckBoxLook takes no font argument and reads it from the config, so the font must be
  // set before the call.
  config.font_name = u"微软雅黑";
  config.font_size = u"20";
  ui::Box* row = Row(150);
  ApplyTodoCheckBoxLook(row, 150, u"uni", true, false, true);
  // At 150 percent an unscaled spacer of 10 becomes 15, and a side of 16 becomes 24. The picture
  // folder below keeps the unscaled 16_16.
  EXPECT_EQ(Sub(u"control_complete_vspace")->GetFixedHeight(), 15);
  auto* box = dynamic_cast<ui::CheckBox*>(Sub(u"cb_complete"));
  EXPECT_EQ(box->GetFixedWidth(), 24);
  EXPECT_EQ(box->GetFixedHeight(), 24);
  EXPECT_NE(box->GetSelectedStateImage(ui::kControlStateNormal)
                .find(u"priority_uni//cb_abandon//16_16//cb_select"),
            std::u16string::npos);

  // A row without the spacer is left alone.
  row->FindSubControl(u"control_complete_vspace")->SetName(u"gone");
  // Controls are found by name, so renaming the spacer is enough to make it missing. Size 12 would
  // give a side of 12, or 18 at this scale; a width still at 24 shows that the box was not
  // touched.
  config.font_size = u"12";
  ApplyTodoCheckBoxLook(row, 150, u"uni", true, false, true);
  EXPECT_EQ(box->GetFixedWidth(), 24);
}

TEST_F(TodoRowLookTest, CheckBoxTipByState) {
  struct Case {
    std::u16string done, closed;
    std::string tip;
  };
  // Done wins over closed here as well: with both on, the tip offers to undo the completion, not
  // the abandoning.
  const std::vector<Case> cases = {{u"off", u"off", "完成该事项"},
                                   {u"on", u"off", "取消完成"},
                                   {u"off", u"on", "取消放弃"},
                                   {u"on", u"on", "取消完成"}};
  for (const Case& c : cases) {
    // A new row for each case, so that a tip left by the previous one cannot satisfy the check.
    Row();
    TodoItemData::TodoItemCommonData item;
    item.done = c.done;
    item.closed = c.closed;
    SetTodoCheckBoxTip(row_.get(), item);
    EXPECT_EQ(Text(Sub(u"cb_complete")->GetToolTipText()), c.tip);
  }
  // Without the mask nothing is set.
  Row();
  Sub(u"lce_active_mask_for_todo_item")->SetName(u"gone");
  SetTodoCheckBoxTip(row_.get(), TodoItemData::TodoItemCommonData{});
  EXPECT_EQ(Sub(u"cb_complete")->GetToolTipText(), u"");
}

TEST_F(TodoRowLookTest, ExpandMarksFollowTheNode) {
  ui::Box* row = Row();
  auto* node = dynamic_cast<ui::MultiSelectTreeNode*>(row);
  ASSERT_NE(node, nullptr);
  // SetExpand changes the node, and UpdateExpandMarks then carries that state over to the marks
  // and the tip. The tip names what a click would do, so an expanded row says 点击收起 (click to
  // collapse).
  node->SetExpand(true);
  UpdateExpandMarks(row);
  EXPECT_TRUE(Shown(u"control_mark_expand"));
  EXPECT_FALSE(Shown(u"control_mark_collapse"));
  EXPECT_EQ(Text(row->GetToolTipText()), "点击收起");
  node->SetExpand(false);
  UpdateExpandMarks(row);
  EXPECT_FALSE(Shown(u"control_mark_expand"));
  EXPECT_TRUE(Shown(u"control_mark_collapse"));
  EXPECT_EQ(Text(row->GetToolTipText()), "点击展开");
}

TEST_F(TodoRowLookTest, DescriptionLines) {
  TodoItemDescriptionRecord open;
  open.show_create_at = true;
  open.create_at_text = u"05-06 07:08";
  open.show_begin = true;  // texts of the other kind are never shown
  open.begin_text = u"never";

  TodoItemDescriptionRecord repeat;
  repeat.show_constant = true;
  repeat.constant_text = u"每周";
  // The icon flag picks one of two controls: with it set, control_remind shows and
  // control_constant stays hidden.
  repeat.remind_icon = true;
  repeat.show_constant_date = true;
  repeat.constant_date_text = u"明天";
  repeat.constant_date_color = u"item_description_text_color_blue";
  repeat.show_assignees = true;
  repeat.done_assignee_count = 1;
  repeat.assignee_count = 3;
  repeat.assigned_to_me = true;
  repeat.show_creator = true;
  repeat.creator_text = u"我自己";

  TodoItemDescriptionRecord abandoned;
  // Clearing undone switches from the open-item lines to those of a finished item. Then
  // end_is_done chooses the prefix, 放弃 (abandoned) or 完成 (completed), before the same end time.
  abandoned.undone = false;
  abandoned.show_end = true;
  abandoned.end_is_done = false;
  abandoned.end_text = u"2025-01-02 03:04";
  abandoned.show_create_at = true;  // open-item text on a finished item

  // The copy keeps undone off, the end text and the unwanted creation flag, so this case also
  // checks that the creation line stays hidden.
  TodoItemDescriptionRecord done = abandoned;
  done.end_is_done = true;
  done.show_completer = true;
  done.completer_text = u"小明";

  TodoItemDescriptionRecord named;
  named.show_note_name = true;
  named.note_name = u"收集箱";
  named.team_icon = true;
  named.user_icon = false;

  struct Case {
    std::string name;
    TodoItemDescriptionRecord record;
    std::vector<std::u16string> shown, hidden;
    std::vector<std::pair<std::u16string, std::string>> texts;
  };
  // The first case is a default record: with no line to show, the surrounding
  // hbox_description_info must be hidden too.
  const std::vector<Case> cases = {
      {"nothing", TodoItemDescriptionRecord{}, {}, {u"hbox_description_info"}, {}},
      {"open",
       open,
       {u"hbox_description_info", u"hbox_create_at"},
       {u"hbox_begin_at", u"hbox_constant_info", u"hbox_note_name"},
       {{u"label_create_at", "05-06 07:08"}}},
      {"repeat",
       repeat,
       {u"hbox_constant_info", u"control_remind", u"label_constant_date", u"hbox_assign_users_info",
        u"label_assign_me", u"hbox_creater_info"},
       {u"control_constant", u"hbox_notify_info", u"hbox_create_at"},
       {{u"label_constant_pattern", "每周"},
        {u"label_constant_date", "明天"},
        {u"label_do_assign_user_count", "1"},
        {u"label_assign_user_count", "3"},
        {u"label_creater", "我自己"}}},
      {"abandoned",
       abandoned,
       {u"hbox_end_at"},
       {u"hbox_create_at", u"hbox_begin_at", u"hbox_complete_info"},
       {{u"label_end_at_prefix", "放弃:"}, {u"label_end_at", "2025-01-02 03:04"}}},
      {"done",
       done,
       {u"hbox_end_at", u"hbox_complete_info"},
       {u"hbox_create_at"},
       {{u"label_end_at_prefix", "完成:"}, {u"label_completer", "小明"}}},
      {"note name",
       named,
       {u"hbox_description_info", u"hbox_note_name", u"control_note_icon_for_team"},
       {u"control_note_icon_for_user", u"control_note_icon_for_privacy", u"hbox_create_at"},
       {{u"label_name", "收集箱"}}},
  };
  for (const Case& c : cases) {
    // Visibility and texts set for one record would otherwise carry over into the next case.
    Row();
    ShowTodoItemDescriptionRecord(row_.get(), c.record);
    for (const std::u16string& name : c.shown) {
      EXPECT_TRUE(Shown(name.c_str())) << c.name << ": " << Text(name);
    }
    for (const std::u16string& name : c.hidden) {
      EXPECT_FALSE(Shown(name.c_str())) << c.name << ": " << Text(name);
    }
    for (const auto& [label, text] : c.texts) {
      EXPECT_EQ(LabelText(label.c_str()), text) << c.name;
    }
  }
}

TEST_F(TodoRowLookTest, RowWithoutTheCreatorBoxShowsNoOpenLines) {
  TodoItemDescriptionRecord record;
  record.show_create_at = true;
  record.create_at_text = u"05-06 07:08";
  Row();
  Sub(u"hbox_creater_info")->SetName(u"gone");
  // The record asks for no creator, yet the missing creator box is enough to keep the creation
  // line from being filled in. The surrounding box still shows.
  ShowTodoItemDescriptionRecord(row_.get(), record);
  EXPECT_TRUE(Shown(u"hbox_description_info"));
  EXPECT_FALSE(Shown(u"hbox_create_at"));
  EXPECT_EQ(LabelText(u"label_create_at"), "");
}

TEST_F(TodoRowLookTest, StoredItemWithEveryLineOffShowsNoBox) {
  AppConfig& config = Runtime::GetInstance().app_config();
  // TearDown restores only the font, so the whole config is copied here and written back at the
  // end. The checks in between are EXPECTs, which let a failing test go on to that last line.
  const AppConfig saved = config;
  config.show_no_constant_undone_todo_item_create_time = u"off";
  config.show_undone_todo_item_constant_info = u"off";
  config.show_undone_todo_item_notify_info = u"off";
  TodoItemData::ItemCommonExData item;
  item.item = User(u"i1");
  item.done = u"off";
  item.closed = u"off";
  item.create_at = 1000;
  Row();
  // Made visible beforehand, so that finding it hidden afterwards proves the call hid it.
  Sub(u"hbox_description_info")->SetVisible(true);
  ShowTodoItemDescriptions(row_.get(), item, NoteIdInfoExType{});
  EXPECT_FALSE(Shown(u"hbox_description_info"));

  // Row and item stay the same and one switch changes, so the creation line appears because of
  // that switch, and the box hidden by the first call can be filled again.
  config.show_no_constant_undone_todo_item_create_time = u"on";
  ShowTodoItemDescriptions(row_.get(), item, NoteIdInfoExType{});
  EXPECT_TRUE(Shown(u"hbox_create_at"));
  EXPECT_NE(LabelText(u"label_create_at"), "");
  config = saved;
}

}  // namespace
}  // namespace zettrapad::test
