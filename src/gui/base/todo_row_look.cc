/*
 * Turns a to-do item's state and the note font into what its row shows, writing straight into
 * controls found by name in the row. The check box goes through a plain look: the font gives the
 * sizes, priority and state pick the image folder, and a last step applies it to the controls. The
 * description lines go the same way: the data layer's description is flattened into a record, then
 * three steps each draw their own part of it. Each of those steps also hides what it does not
 * show, so one row can be drawn again for a changed item. Sizes stay unscaled until they reach a
 * control, except the text width, which arrives in window pixels.
 */
#include "src/gui/base/todo_row_look.h"

#include <array>
#include <string_view>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "src/config/app_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/controls/multi_select_tree_view.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/todo_item_data/todo_item_details.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// Spacer heights by font size 12, 13, 14, 16, 18, 20, 22, 24.
constexpr std::array<std::u16string_view, 8> kFontSizes = {u"12", u"13", u"14", u"16",
                                                           u"18", u"20", u"22", u"24"};
// Both tables run parallel to kFontSizes and share its length, so an index found there is valid
// here. Size "18" is index 4: 5 for the classic faces, 10 for the other table.
constexpr std::array<int, 8> kClassicFaceSpaces = {2, 3, 3, 4, 5, 5, 6, 9};
constexpr std::array<int, 8> kYaheiSpaces = {5, 7, 8, 9, 10, 10, 13, 13};

// Compares the text exactly, so "15", an empty string or "18 " gives -1, which CheckBoxSpace
// answers with its default.
int FontSizeIndex(const std::u16string& size) {
  for (size_t i = 0; i < kFontSizes.size(); ++i) {
    if (kFontSizes[i] == size) return static_cast<int>(i);
  }
  return -1;
}

// The negative index has to be turned away before the casts below, where -1 would become a huge
// array index. A face outside the two groups gets 2 at every size.
int CheckBoxSpace(const std::u16string& face, int size_index) {
  if (size_index < 0) return 2;
  if (face == u"宋体" || face == u"黑体" || face == u"楷体" || face == u"仿宋") {
    return kClassicFaceSpaces[static_cast<size_t>(size_index)];
  }
  if (face == u"微软雅黑") return kYaheiSpaces[static_cast<size_t>(size_index)];
  return 2;
}

// Unlike the spacer, the side depends on the size alone, not on the face. Sizes up to "16" and any
// text not listed give 12.
int CheckBoxSide(const std::u16string& size) {
  if (size == u"18") return 14;
  if (size == u"20" || size == u"22" || size == u"24") return 16;
  return 12;
}

// The priority text becomes part of an image path only when it equals one of the four known
// values. Anything else, an empty text included, takes a fixed folder.
std::u16string PriorityFolder(const std::u16string& priority) {
  const AppConstants& c = *gAppConstants;
  for (const std::u16string* key :
       {&c.quadrant_ui, &c.quadrant_nui, &c.quadrant_uni, &c.quadrant_nuni}) {
    if (priority == *key) return u"priority_" + priority;
  }
  return u"priority_ui";
}

// Done wins over abandoned when both are set: a disabled item with both gives cb_done_disabled, an
// enabled one cb_do. An enabled done item shares cb_do with an open one, so the folder alone does
// not tell them apart.
std::u16string StateFolder(bool enabled, bool done, bool abandoned) {
  if (enabled) return abandoned && !done ? u"cb_abandon" : u"cb_do";
  if (done) return u"cb_done_disabled";
  return abandoned ? u"cb_abandon_disabled" : u"cb_undone_disabled";
}

// Sets a fixed size at the control's own scale; lays out only on a change.
void SetScaledHeight(ui::Control* control, int value) {
  // The stored height is already scaled while |value| is not, so the value is scaled before
  // comparing: at 150 percent, 12 is compared as 18. Zero or less skips the shortcut and is passed
  // on unscaled.
  if (value > 0 && control->DpiScale(value) == control->GetFixedHeight()) return;
  control->SetFixedHeight(value, value > 0);
}

// The width setter has one more argument than the height setter; scaling is its third here, not
// its second.
void SetScaledWidth(ui::Control* control, int value) {
  if (value > 0 && control->DpiScale(value) == control->GetFixedWidth()) return;
  control->SetFixedWidth(value, true, value > 0);
}

// The two node classes are tried one after the other, as either window's list may hold the row. A
// box that is neither, or null, counts as collapsed.
bool IsNodeExpanded(ui::Box* node) {
  if (auto* tree = dynamic_cast<ui::TreeNode*>(node)) return tree->IsExpand();
  if (auto* multi = dynamic_cast<ui::MultiSelectTreeNode*>(node)) return multi->IsExpand();
  return false;
}

using gui_shortcuts::SubBox;

using gui_shortcuts::SubLabel;

// The label's text; the label and its box lay out again.
void SetLineText(ui::Box* box, ui::Label* label, const std::u16string& text) {
  label->SetText(text);
  label->ArrangeAncestor();
  box->Arrange();
}

// Shows |box| with |text| in its label |name|; false when the label is
// missing, which ends the pass.
bool ShowLine(ui::Box* box, const char16_t* name, const std::u16string& text) {
  box->SetVisible(true);
  ui::Label* label = SubLabel(box, name);
  if (!label) return false;
  SetLineText(box, label, text);
  return true;
}

std::u16string Number(int value) { return nbase::FormatWideString(u"%d", value); }

}  // namespace

// Works from its arguments alone, without the settings. For 微软雅黑 at "18" the size index is 4, so
// the spacer is 10, the side 14 and the image folder ends in "14_14//". The side both sizes the
// control and names the folder, so a new side needs a folder of images to match.
TodoCheckBoxLook BuildTodoCheckBoxLookFor(const std::u16string& font_name,
                                          const std::u16string& font_size,
                                          const std::u16string& priority, bool enabled, bool done,
                                          bool abandoned) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoCheckBoxLook look;
  look.vspace = CheckBoxSpace(font_name, FontSizeIndex(font_size));
  look.width = look.height = CheckBoxSide(font_size);
  // The check boxes have a single light set, whatever the theme.
  look.image_folder = nbase::FormatWideString(
      u"%s%s//%s//%d_%d//", u"../public/main/todo_note//todo_item//theme_light//",
      PriorityFolder(priority), StateFolder(enabled, done, abandoned), look.width, look.height);
  look.image_prefix = u"cb_";
  return look;
}

// The font is read again on each call, so a changed setting reaches a row only when its look is
// next applied.
TodoCheckBoxLook BuildTodoCheckBoxLook(const std::u16string& priority, bool enabled, bool done,
                                       bool abandoned) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConfig& config = Runtime::GetInstance().app_config();
  return BuildTodoCheckBoxLookFor(config.font_name, config.font_size, priority, enabled, done,
                                  abandoned);
}

void ApplyTodoCheckBoxLook(ui::Box* row, int dpi_percent, const std::u16string& priority,
                           bool enabled, bool done, bool abandoned) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return;
  ui::Control* space = row->FindSubControl(u"control_complete_vspace");
  auto* box = dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete"));
  // Both controls are found before either is changed, so a row missing one keeps its old look
  // whole rather than a new spacer beside an old box.
  if (!space || !box) return;
  const TodoCheckBoxLook look = BuildTodoCheckBoxLook(priority, enabled, done, abandoned);
  SetScaledHeight(space, look.vspace);
  SetScaledWidth(box, look.width);
  SetScaledHeight(box, look.height);
  SetCheckBoxStateImages(box, dpi_percent, look.image_folder, look.image_prefix, true);
}

void SetTodoCheckBoxTip(ui::Box* row, const TodoItemData::TodoItemCommonData& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return;
  ui::Control* box = row->FindSubControl(u"cb_complete");
  // The text and mask controls are only tested for presence, not used.
  if (!box || !row->FindSubControl(u"re_content") ||
      !row->FindSubControl(u"lce_active_mask_for_todo_item")) {
    return;
  }
  const std::u16string& on = gAppConstants->setting_on;
  // Done is tested before closed, the same precedence StateFolder uses, so the tip and the image
  // agree on an item that has both set.
  if (item.done == on) {
    box->SetToolTipText(u"取消完成");
  } else if (item.closed == on) {
    box->SetToolTipText(u"取消放弃");
  } else {
    box->SetToolTipText(u"完成该事项");
  }
}

void UpdateExpandMarks(ui::Box* node) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!node) return;
  ui::Control* expand = node->FindSubControl(u"control_mark_expand");
  ui::Control* collapse = node->FindSubControl(u"control_mark_collapse");
  if (!expand || !collapse) return;
  const bool expanded = IsNodeExpanded(node);
  // The marks show the present state, while the tooltip names what a click will do: an expanded
  // node shows the expand mark with the tip to collapse.
  expand->SetVisible(expanded);
  collapse->SetVisible(!expanded);
  node->SetToolTipText(expanded ? u"点击收起" : u"点击展开");
}

// Copies the undone and the finished half whatever the item's state; |undone| decides later which
// half is drawn. Some names change on the way: repeat becomes constant, progress becomes
// assignees, doer becomes completer.
TodoItemDescriptionRecord BuildTodoItemDescription(const TodoItemData::ItemCommonExData& item,
                                                   const NoteIdInfoExType& list) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemRowDescription d;
  BuildTodoItemRowDescription(item, list, &d);
  TodoItemDescriptionRecord r;
  r.undone = d.is_undone;
  const TodoItemUndoneDescription& u = d.undone;
  r.show_constant = u.show_repeat;
  r.constant_text = u.repeat_label;
  r.constant_icon = u.notify_off;
  r.remind_icon = u.notify_on;
  r.show_constant_date = u.has_date;
  r.constant_date_text = u.date_text;
  r.constant_date_color = u.date_color;
  r.show_notify = u.show_notify_time;
  r.notify_text = u.notify_time;
  r.show_assignees = u.show_progress;
  r.done_assignee_count = u.finished_count;
  r.done_assignee_count_color = u.progress_color;
  r.assignee_count = u.assignee_count;
  r.assigned_to_me = u.assigned_to_me;
  r.show_creator = u.show_creator;
  r.creator_text = u.creator_name;
  r.show_create_at = u.show_create_time;
  r.create_at_text = u.create_time;
  const TodoItemDoneDescription& f = d.done;
  r.show_begin = f.show_create_time;
  r.begin_text = f.create_time;
  r.show_end = f.show_done_time;
  r.end_is_done = f.is_done;
  r.end_text = f.done_time;
  r.show_completer = f.show_doer;
  r.completer_text = f.doer_name;
  r.show_note_name = d.show_note_name;
  r.note_name = d.note_name;
  // Without a note name the icon flags keep the record's defaults, |user_icon| being true. That
  // does not show, because ShowTodoItemNoteName hides the whole box before it reads them.
  if (d.show_note_name) {
    r.team_icon = d.note_is_team;
    r.user_icon = d.note_is_personal;
    r.privacy_icon = d.note_is_private;
  }
  return r;
}

void ShowTodoItemDescriptions(ui::Box* row, const TodoItemData::ItemCommonExData& item,
                              const NoteIdInfoExType& list) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Tested ahead of the drawing step, which tests it again, so that a row without the box does not
  // cost a description from the data layer.
  if (!SubBox(row, u"hbox_description_info")) return;
  ShowTodoItemDescriptionRecord(row, BuildTodoItemDescription(item, list));
}

void ShowTodoItemDescriptionRecord(ui::Box* row, const TodoItemDescriptionRecord& r) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* info = SubBox(row, u"hbox_description_info");
  if (!info) return;
  // Only the half matching the item's state counts. An undone record with just |show_end| set has
  // no line to show, and without a note name the whole area is hidden.
  const bool any_line = r.undone ? r.show_constant || r.show_notify || r.show_assignees ||
                                       r.show_creator || r.show_create_at
                                 : r.show_begin || r.show_end || r.show_completer;
  if (!r.show_note_name && !any_line) {
    info->SetVisible(false);
    return;
  }
  info->SetVisible(true);
  // Both line steps run for every item, since the one that does not apply is what clears the lines
  // left from before, as when an undone item has just been completed.
  ShowTodoItemNoteName(row, r);
  ShowUndoneTodoItemLines(row, r);
  ShowFinishedTodoItemLines(row, r);
}

void ShowTodoItemNoteName(ui::Box* row, const TodoItemDescriptionRecord& r) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* box = SubBox(row, u"hbox_note_name");
  if (!box) return;
  if (!r.show_note_name) {
    box->SetVisible(false);
    return;
  }
  box->SetVisible(true);
  ui::Control* team = box->FindSubControl(u"control_note_icon_for_team");
  ui::Control* user = box->FindSubControl(u"control_note_icon_for_user");
  ui::Control* privacy = box->FindSubControl(u"control_note_icon_for_privacy");
  ui::Label* name = SubLabel(box, u"label_name");
  if (!team || !user || !privacy || !name) return;
  team->SetVisible(r.team_icon);
  user->SetVisible(r.user_icon);
  privacy->SetVisible(r.privacy_icon);
  SetLineText(box, name, r.note_name);
}

void ShowUndoneTodoItemLines(ui::Box* row, const TodoItemDescriptionRecord& r) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* create_at = SubBox(row, u"hbox_create_at");
  ui::Box* constant = SubBox(row, u"hbox_constant_info");
  ui::Box* notify = SubBox(row, u"hbox_notify_info");
  ui::Box* assignees = SubBox(row, u"hbox_assign_users_info");
  ui::Box* creator = SubBox(row, u"hbox_creater_info");
  if (!create_at || !constant || !notify || !assignees || !creator) return;
  // Hiding comes before the state test, so a finished item still loses its undone lines. It also
  // means that a return further down leaves the remaining lines hidden, not showing old text.
  for (ui::Box* box : {create_at, constant, notify, assignees, creator}) box->SetVisible(false);
  if (!r.undone) return;
  if (r.show_create_at && !ShowLine(create_at, u"label_create_at", r.create_at_text)) return;
  if (r.show_constant) {
    constant->SetVisible(true);
    ui::Label* pattern = SubLabel(constant, u"label_constant_pattern");
    ui::Control* constant_icon = constant->FindSubControl(u"control_constant");
    ui::Control* remind_icon = constant->FindSubControl(u"control_remind");
    ui::Label* date = SubLabel(constant, u"label_constant_date");
    if (!pattern || !constant_icon || !remind_icon || !date) return;
    SetLineText(constant, pattern, r.constant_text);
    constant_icon->SetVisible(r.constant_icon);
    remind_icon->SetVisible(r.remind_icon);
    // The date label may still be visible from an earlier record, so it is hidden first and shown
    // again only with a date.
    date->SetVisible(false);
    if (r.show_constant_date) {
      date->SetVisible(true);
      date->SetStateTextColor(ui::kControlStateNormal, r.constant_date_color);
      SetLineText(constant, date, r.constant_date_text);
    }
  }
  if (r.show_notify && !ShowLine(notify, u"label_notify_time", r.notify_text)) return;
  if (r.show_assignees) {
    assignees->SetVisible(true);
    ui::Label* done_count = SubLabel(assignees, u"label_do_assign_user_count");
    ui::Label* count = SubLabel(assignees, u"label_assign_user_count");
    ui::Control* me = assignees->FindSubControl(u"label_assign_me");
    if (!done_count || !count || !me) return;
    done_count->SetStateTextColor(ui::kControlStateNormal, r.done_assignee_count_color);
    SetLineText(assignees, done_count, Number(r.done_assignee_count));
    // For 2 of 5 assignees the labels read "2" and "5"; only the first takes the record's colour.
    SetLineText(assignees, count, Number(r.assignee_count));
    me->SetVisible(r.assigned_to_me);
  }
  // The result is ignored because no line follows this one.
  if (r.show_creator) ShowLine(creator, u"label_creater", r.creator_text);
}

void ShowFinishedTodoItemLines(ui::Box* row, const TodoItemDescriptionRecord& r) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* begin = SubBox(row, u"hbox_begin_at");
  ui::Box* end = SubBox(row, u"hbox_end_at");
  ui::Box* completer = SubBox(row, u"hbox_complete_info");
  if (!begin || !end || !completer) return;
  for (ui::Box* box : {begin, end, completer}) box->SetVisible(false);
  // The mirror of the undone step: its three boxes are already hidden here, so an undone item ends
  // with none of them.
  if (r.undone) return;
  if (r.show_begin && !ShowLine(begin, u"label_begin_at", r.begin_text)) return;
  if (r.show_end) {
    end->SetVisible(true);
    ui::Label* prefix = SubLabel(end, u"label_end_at_prefix");
    ui::Label* label = SubLabel(end, u"label_end_at");
    if (!prefix || !label) return;
    // One line serves both endings, so the prefix is rewritten each time along with the time.
    SetLineText(end, prefix, r.end_is_done ? u"完成:" : u"放弃:");
    SetLineText(end, label, r.end_text);
  }
  if (r.show_completer) ShowLine(completer, u"label_completer", r.completer_text);
}

void FitTodoRowTextWidth(ui::Box* row, int width) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* content = row->FindSubControl(u"re_content");
  ui::Control* right = row->FindSubControl(u"hbox_right");
  ui::Control* left = row->FindSubControl(u"hbox_left");
  if (!content || !right || !left) return;
  // With a width of 400 and sides of 60 and 40 the text gets 300. With a width of 80 the result is
  // -20 and the text keeps its former width.
  const int fitted = width - (right->GetFixedWidth() + left->GetFixedWidth());
  if (fitted < 0 && fitted != ui::DUI_LENGTH_AUTO && fitted != ui::DUI_LENGTH_STRETCH) return;
  // Both sides are window pixels, so they compare without scaling; an unchanged width leaves the
  // control untouched.
  if (content->GetFixedWidth() == fitted) return;
  content->SetFixedWidth(fitted, true, false);  // window pixels, already scaled
}

}  // namespace zettrapad
