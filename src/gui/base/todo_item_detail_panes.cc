#include "src/gui/base/todo_item_detail_panes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/team_data/team_members.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {
namespace {

// Used twice: below the theme folder for the icons and as the folder of the row layouts.
constexpr char16_t kRowFolder[] = u"todo_item_detail/";

using gui_shortcuts::SubBox;
using gui_shortcuts::SubLabel;
// Null for a control of another kind, which FillRowList takes as the sign to stop.
ui::HBox* AsRow(ui::Control* control) { return dynamic_cast<ui::HBox*>(control); }

std::u16string IconFolder() { return GetThemeFreeFolder() + kRowFolder; }

void SetHeaderIcon(ui::Box* box, int scale) {
  SetSubControlBkImage(box, u"control_default_header", scale, IconFolder(), u"icon_default_header");
}

// The completed and uncompleted icons both get their picture here; FillAssignUserRow decides which
// of them is visible.
void SetAssignRowIcons(ui::Box* box, int scale) {
  SetHeaderIcon(box, scale);
  SetSubControlBkImage(box, u"icon_completed", scale, IconFolder(), u"icon_completed");
  SetSubControlBkImage(box, u"icon_uncompleted", scale, IconFolder(), u"icon_uncompleted");
}

// The rows of |box| made to show |count| entries: rows are reused by
// position, built from |layout| when short, hidden when surplus. A row
// that is no horizontal box, or cannot be built or added, ends the fill.
struct RowListSteps {
  // Must be set, as it is called unchecked for each entry; the other two steps may stay empty.
  std::function<void(ui::HBox* row, size_t index)> fill;
  // Runs once in a row's life, before the row joins the box, so it suits what does not depend on
  // the entry.
  std::function<void(ui::HBox* row)> on_built;
  // Runs on surplus rows only, so that they can drop what ties them to an earlier entry.
  std::function<void(ui::HBox* row)> on_hidden;
};
void FillRowList(ui::TileBox* box, size_t count, const std::u16string& layout, int scale,
                 const RowListSteps& steps) {
  if (!box) return;
  // Taken before rows are added, so the hiding loop below sees only rows that were there already.
  // With 2 rows and 3 entries, rows 0 and 1 are reused and one is built; with 3 rows and 1 entry,
  // rows 1 and 2 are hidden.
  const size_t present = static_cast<size_t>(box->GetCount());
  for (size_t i = 0; i < count; ++i) {
    ui::HBox* row = nullptr;
    if (i < present) {
      row = AsRow(box->GetItemAt(i));
      if (!row) return;
    } else {
      ui::Box* built = ui::CreateBoxFromLayout(layout, {}, scale);
      row = AsRow(built);
      // Until Add succeeds the new row belongs to this function, which is why both failure paths
      // delete it.
      if (!row) {
        delete built;
        return;
      }
      if (steps.on_built) steps.on_built(row);
      if (!box->Add(row)) {
        delete row;
        return;
      }
    }
    steps.fill(row, i);
    row->SetVisible(true);
  }
  for (size_t i = count; i < present; ++i) {
    ui::HBox* row = AsRow(box->GetItemAt(i));
    if (!row) return;
    row->SetVisible(false);
    if (steps.on_hidden) steps.on_hidden(row);
  }
  box->Arrange();
}

void FillTextRows(ui::TileBox* box, const std::vector<std::u16string>& texts,
                  const char16_t* layout, const char16_t* label, int scale) {
  RowListSteps steps;
  // Capturing by reference is fine here, since FillRowList calls the step before it returns and
  // does not keep it.
  steps.fill = [&](ui::HBox* row, size_t i) {
    if (ui::Label* text = SubLabel(row, label)) text->SetText(texts[i]);
  };
  FillRowList(box, texts.size(), std::u16string(kRowFolder) + layout, scale, steps);
}

void FillAssignUserRow(ui::Box* row, const std::u16string& user_id,
                       const AssignmentProgress& assignment) {
  // The state is found by the assignee's id, the member by the id inside that state. If either is
  // unknown, the row's texts and icons are not touched.
  auto state = assignment.states.states.find(user_id);
  if (state == assignment.states.states.end()) return;
  auto member = assignment.members.find(state->second.user_id);
  if (member == assignment.members.end()) return;
  const bool completed = assignment.finished_users.count(user_id) > 0;
  ui::Label* name = SubLabel(row, u"label_user_info");
  ui::Label* date = SubLabel(row, u"label_date_time_info");
  if (!name || !date) return;
  name->SetText(member->second.display_name);
  // Only a repeating item that is not pending has a date up to which it is done; otherwise the
  // label is hidden, which matters for a reused row that showed one before.
  const bool has_date = state->second.repeating && !state->second.pending;
  date->SetVisible(has_date);
  if (has_date) date->SetText(u"已完成到 " + FormatItemDate(state->second.date, false));
  ui::Control* done = row->FindSubControl(u"icon_completed");
  ui::Control* open = row->FindSubControl(u"icon_uncompleted");
  if (done && open) {
    done->SetVisible(completed);
    open->SetVisible(!completed);
  }
}

void FillProgress(ui::Box* box, const AssignmentProgress& assignment) {
  ui::Label* date = SubLabel(box, u"label_calculate_date");
  ui::Label* completed = SubLabel(box, u"label_completed_count");
  ui::Label* open = SubLabel(box, u"label_uncompleted_count");
  if (!date || !completed || !open) return;
  date->SetText(FormatItemDate(assignment.date, true));
  const int done = static_cast<int>(assignment.finished_users.size());
  // Both counts are made int before the subtraction, so more finished users than assignees gives a
  // negative number and no huge unsigned one. With 3 assignees and 1 finished the labels read 1
  // and 2; with 2 and 3 they read 3 and 0.
  const int left = static_cast<int>(assignment.assignees.size()) - done;
  completed->SetText(nbase::Utf8ToWide(std::to_string(done)));
  open->SetText(nbase::Utf8ToWide(std::to_string(left > 0 ? left : 0)));
}

// One person's line of the done and create panes.
void FillPersonLine(ui::Box* pane, bool has_person, const std::u16string& name,
                    const std::u16string& time) {
  ui::Control* user = pane ? pane->FindSubControl(u"hbox_user_info") : nullptr;
  ui::Label* when = SubLabel(pane, u"label_date_time_info");
  if (!user || !when) return;
  if (has_person) {
    // Checked before anything changes, so a missing name label leaves the whole line as it was.
    // Without a person only the user part is hidden and the time is still written.
    ui::Label* label = SubLabel(pane, u"label_user_info");
    if (!label) return;
    user->SetVisible(true);
    label->SetText(name);
  } else {
    user->SetVisible(false);
  }
  when->SetText(time);
}

}  // namespace

void ShowAvatarInHeader(ui::Box* box, const AvatarData::AvatarDataInfo& avatar) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* builtin = box ? box->FindSubControl(u"control_default_header") : nullptr;
  ui::Control* custom = box ? box->FindSubControl(u"control_custom_header") : nullptr;
  if (!builtin || !custom) return;
  std::error_code error;
  // The disk is asked only for a non-default avatar with a path. Passing the error code keeps a
  // failed lookup from throwing; it counts as no file, and the built-in picture is shown.
  const bool usable = !avatar.is_default && !avatar.thumbnail_path.empty() &&
                      std::filesystem::is_regular_file(
                          std::filesystem::path(nbase::WideToUtf8(avatar.thumbnail_path)), error);
  builtin->SetVisible(!usable);
  custom->SetVisible(usable);
  if (usable) custom->SetBkImage(u"file='" + avatar.thumbnail_path + u"'");
}

// No texts give "--", so the label is never blank for an empty list; "A" and "B" give "A、B". The
// separator depends on what has been joined so far, so empty texts at the front add none.
std::u16string TodoItemDetailPanes::JoinTexts(const std::vector<std::u16string>& texts) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (texts.empty()) return u"--";
  std::u16string joined;
  for (const std::u16string& text : texts) {
    if (!joined.empty()) joined += u"、";
    joined += text;
  }
  return joined;
}

// A control that is missing or of another kind is stored as null. The filling methods test for
// that, so a layout may leave out whole panes.
void TodoItemDetailPanes::Find(ui::Window* window) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto box = [window](const char16_t* name) {
    return dynamic_cast<ui::Box*>(window->FindControl(name));
  };
  auto tiles = [window](const char16_t* name) {
    return dynamic_cast<ui::TileBox*>(window->FindControl(name));
  };
  constant_pane_ = box(u"hbox_constant_info");
  constant_dates_ = tiles(u"tb_constant_date_info");
  remind_pane_ = box(u"hbox_remind_info");
  remind_aheads_ = tiles(u"tb_remind_ahead_info");
  assign_pane_ = box(u"hbox_assign_info");
  assign_brief_ = box(u"hbox_assign_user_brief_info");
  assign_users_ = tiles(u"tb_assign_user");
  done_pane_ = box(u"hbox_done_info");
  create_pane_ = box(u"hbox_create_info");
  belong_pane_ = box(u"hbox_belong_info");
  belong_label_ = dynamic_cast<ui::Label*>(window->FindControl(u"label_belong_to"));
}

void TodoItemDetailPanes::Show(int scale, const TodoItemDetailInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillConstant(scale, info);
  if (remind_pane_) {
    remind_pane_->SetVisible(false);
    // Without a reminder, or without the brief box, the pane stays hidden as set just above.
    ui::Box* brief = info.has_notify ? SubBox(remind_pane_, u"hbox_remind_brief_info") : nullptr;
    if (brief) {
      ui::Label* time = SubLabel(brief, u"label_remind_time");
      ui::Label* aheads = SubLabel(brief, u"label_remind_ahead_info");
      ui::Label* ways = SubLabel(brief, u"label_remind_ways");
      if (time && aheads && ways) {
        time->SetText(info.notify.time);
        aheads->SetText(JoinTexts(info.notify.aheads));
        ways->SetText(info.notify.ways);
      }
      FillTextRows(remind_aheads_, info.notify.aheads,
                   u"vqx_todo_item_detail_remind_ahead_info_item.xml", u"label_remind_ahead_info",
                   scale);
      remind_pane_->SetVisible(true);
    }
  }
  FillAssign(scale, info);
  FillDone(info);
  FillCreate(info);
  if (belong_label_) belong_label_->SetText(info.location);
  // Comes after FillAssign, so the assignee rows built in this call are covered as well.
  SetIcons(scale);
}

void TodoItemDetailPanes::FillConstant(int scale, const TodoItemDetailInfo& info) {
  if (!constant_pane_) return;
  constant_pane_->SetVisible(false);
  if (!info.has_repeat) return;
  ui::Box* brief = SubBox(constant_pane_, u"hbox_constant_brief_info");
  if (!brief) return;
  ui::Label* pattern = SubLabel(brief, u"label_constant_pattern");
  ui::Label* dates = SubLabel(brief, u"label_constant_dates");
  // The brief line needs both labels, but the rows below are filled and the pane is shown even
  // when one is missing.
  if (pattern && dates) {
    pattern->SetText(info.repeat.title);
    dates->SetText(JoinTexts(info.repeat.lines));
  }
  FillTextRows(constant_dates_, info.repeat.lines,
               u"vqx_todo_item_detail_constant_date_info_item.xml", u"label_constant_date_info",
               scale);
  constant_pane_->SetVisible(true);
}

void TodoItemDetailPanes::FillAssign(int scale, const TodoItemDetailInfo& info) {
  if (!assign_pane_) return;
  assign_pane_->SetVisible(false);
  if (!info.has_assignment) return;
  ui::Box* brief_user = SubBox(assign_brief_, u"hbox_assign_user_info");
  const AssignmentProgress& assignment = info.assignment;
  if (!brief_user || assignment.assignees.empty()) return;
  // The brief line shows the current user when that user is among the assignees, otherwise the
  // first one: for A, B, C it is A, or B when B is the current user.
  std::u16string brief = assignment.assignees.front();
  for (const std::u16string& id : assignment.assignees) {
    if (IsCurrentUser(id)) brief = id;
  }
  FillAssignUserRow(brief_user, brief, assignment);
  // ShowAvatars reads this id to learn whose picture belongs in the brief line.
  assign_brief_->SetDataID(brief);
  RowListSteps steps;
  steps.fill = [&](ui::HBox* row, size_t i) {
    FillAssignUserRow(row, assignment.assignees[i], assignment);
    row->SetDataID(assignment.assignees[i]);
  };
  steps.on_built = [scale](ui::HBox* row) { SetAssignRowIcons(row, scale); };
  // An empty data id marks a row as out of use; ShowAvatars stops at the first one it meets.
  steps.on_hidden = [](ui::HBox* row) { row->SetDataID(u""); };
  FillRowList(assign_users_, assignment.assignees.size(),
              std::u16string(kRowFolder) + u"vqx_todo_item_detail_assign_user_item.xml", scale,
              steps);
  // The pane is shown only from here, so a layout without the progress box keeps it hidden
  // although its rows are filled.
  if (ui::Box* progress = SubBox(assign_pane_, u"hbox_progress_info")) {
    FillProgress(progress, assignment);
    assign_pane_->SetVisible(true);
  }
}

void TodoItemDetailPanes::FillDone(const TodoItemDetailInfo& info) {
  if (!done_pane_) return;
  done_pane_->SetVisible(false);
  if (!info.is_finished) return;
  // FillPersonLine reports no failure, so the controls it needs are checked beforehand; otherwise
  // the pane could be shown with the text of an earlier item.
  if (!done_pane_->FindSubControl(u"hbox_user_info") ||
      !SubLabel(done_pane_, u"label_date_time_info")) {
    return;
  }
  if (info.has_doer && !SubLabel(done_pane_, u"label_user_info")) return;
  FillPersonLine(done_pane_, info.has_doer, info.doer.display_name, info.done_time);
  done_pane_->SetVisible(true);
}

// Unlike the done pane this one is never hidden: without a known creator the creation time still
// shows.
void TodoItemDetailPanes::FillCreate(const TodoItemDetailInfo& info) {
  FillPersonLine(create_pane_, info.has_creator, info.creator.display_name, info.create_time);
}

void TodoItemDetailPanes::SetIcons(int scale) {
  const std::u16string folder = IconFolder();
  const std::pair<ui::Box*, const char16_t*> marks[] = {
      {constant_pane_, u"icon_constant"}, {remind_pane_, u"icon_remind"},
      {assign_pane_, u"icon_assign"},     {done_pane_, u"icon_done"},
      {create_pane_, u"icon_create"},     {belong_pane_, u"icon_belong_to"}};
  for (const auto& [pane, image] : marks) {
    SetSubControlBkImage(pane, u"control_icon_mark", scale, folder, image);
  }
  for (ui::Box* pane : {constant_pane_, remind_pane_, assign_pane_}) {
    SetSubControlBkImage(pane, u"control_icon_expand", scale, folder, u"icon_expand");
    SetSubControlBkImage(pane, u"control_icon_collapse", scale, folder, u"icon_collapse");
  }
  if (assign_brief_) SetAssignRowIcons(assign_brief_, scale);
  if (assign_users_) {
    // Goes over rows kept from an earlier call too, whose build step does not run again.
    for (ui::Control* row : assign_users_->items()) {
      if (ui::HBox* box = AsRow(row)) SetAssignRowIcons(box, scale);
    }
  }
  if (done_pane_) SetHeaderIcon(done_pane_, scale);
  if (create_pane_) SetHeaderIcon(create_pane_, scale);
}

std::vector<AvatarData::GetAvatarParam> TodoItemDetailPanes::AvatarRequests(
    const TodoItemDetailInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<AvatarData::GetAvatarParam> users;
  std::set<std::u16string> taken;
  auto add = [&](const std::u16string& id, const std::u16string& avatar) {
    // The empty avatar is tested first, so such a mention does not mark the id as taken and a
    // later one with an avatar still counts. An assignee who is also doer and creator is asked for
    // once.
    if (avatar.empty() || !taken.insert(id).second) return;
    users.push_back({id, avatar});
  };
  if (info.has_assignment) {
    for (const std::u16string& id : info.assignment.assignees) {
      auto member = info.assignment.members.find(id);
      if (member != info.assignment.members.end()) add(id, member->second.avatar);
    }
  }
  if (info.is_finished && info.has_doer) add(info.doer.user_id, info.doer.avatar);
  if (info.has_creator) add(info.creator.user_id, info.creator.avatar);
  return users;
}

void TodoItemDetailPanes::ShowAvatars(const TodoItemDetailInfo& info,
                                      const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::map<std::u16string, AvatarData::AvatarDataInfo> by_user;
  // If a user id comes twice, the later entry wins.
  for (const AvatarData::AvatarDataInfo& avatar : avatars) by_user[avatar.user_id] = avatar;
  auto show = [&](ui::Box* box, const std::u16string& id) {
    // A box whose user is not in the answer keeps the picture it has.
    auto found = by_user.find(id);
    if (box && found != by_user.end()) ShowAvatarInHeader(box, found->second);
  };
  // The flag is tested first because FillAssign returns early without an assignment and leaves the
  // data ids of the item before.
  if (info.has_assignment && assign_brief_ && !assign_brief_->GetDataID().empty()) {
    show(assign_brief_, assign_brief_->GetDataID());
    if (assign_users_) {
      for (ui::Control* control : assign_users_->items()) {
        ui::HBox* row = AsRow(control);
        if (!row) continue;
        // Rows are filled from the front and cleared behind the last entry, so no row after the
        // first empty id is in use.
        if (row->GetDataID().empty()) break;
        show(row, row->GetDataID());
      }
    }
  }
  if (info.is_finished && info.has_doer) show(done_pane_, info.doer.user_id);
  if (info.has_creator) show(create_pane_, info.creator.user_id);
}

}  // namespace zettrapad
