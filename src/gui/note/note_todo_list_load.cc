// Reading a to-do list and building its groups (the rows themselves are
// note_todo_list.cc's).
#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/todo_row_look.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_todo_list.h"
#include "src/gui/note/note_todo_rows.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"
#include "src/utils/rich/note_font.h"

namespace zettrapad {
namespace {

bool IsOnText(const std::u16string& value) { return value == gAppConstants->setting_on; }

using gui_shortcuts::AccountNoteFont;

ui::RichEdit* RowEditor(ui::Box* row) {
  return row ? dynamic_cast<ui::RichEdit*>(row->FindSubControl(u"re_content")) : nullptr;
}

}  // namespace

void NoteTodoList::Load() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Another note's list starts at its top; the same note's keeps its windows.
  const bool same_note = IsSameNoteIdInfoEx(window_note_, form_->current_note_) &&
                         window_note_.is_virtual == form_->current_note_.is_virtual;
  if (!same_note) window_.Reset();
  if (!scroll_watched_ && Tree()) {
    scroll_watched_ = true;
    Tree()->AttachScrollChange(ToWeakCallback([this](ui::EventArgs*) {
      window_.OnScrolled();
      return true;
    }));
  }
  window_note_ = form_->current_note_;
  std::unordered_set<std::u16string> journals;
  if (ReadTodoItemEditJournalKeys(&journals)) list_journals_ = std::move(journals);
  keep_new_rows_ = same_note;
  LoadRows();
  keep_new_rows_ = true;
  list_journals_.reset();
}

void NoteTodoList::LoadRows() {
  const NoteIdInfoExType& note = form_->current_note_;
  TodoItemGroups groups;
  // Rows join a hidden tree hidden for good: the tree shows while it is
  // filled, and the empty state decides after.
  ui::Control* mask = form_->FindControl(u"box_private_mask");
  if (Tree() && !(mask && mask->IsVisible())) Tree()->SetVisible(true);
  if (note.is_virtual && note.virtual_note.virtual_key == u"done") {
    const int64_t from =
        MakeSecondsFromLocalTime(done_from_.year, done_from_.month, done_from_.day, 0, 0, 0);
    const int64_t to =
        MakeSecondsFromLocalTime(done_to_.year, done_to_.month, done_to_.day, 23, 59, 59);
    std::u16string header;
    if (!GetDoneTodoListGroups(note, &header, from, to, &groups)) {
      ZLOG_ERR(u"获取数据失败 {0}:{1}") << u"gui/note_form/note_form" << 8431;
      return;
    }
    FillDoneList(header, groups);
    form_->FitTodoRowWidths();
    return;
  }
  // A long list is read as its order alone, each row's record as the row is
  // made; a team's list whose assignments over are hidden is read whole, as
  // they are told by their records.
  const bool over_assigned_hidden =
      !IsOnText(GlobalConfig::GetInstance().show_over_assign_todo_item_onoff);
  const bool team = note.is_virtual ? note.virtual_note.is_team : note.note.is_team;
  std::vector<TodoItemIdGroup> ids;
  if (!(team && over_assigned_hidden) && GroupTodoItemIdsOfNote(note, &ids) &&
      (ids[0].ids.size() > TodoRowWindow::kWholeGroupRows ||
       ids[1].ids.size() > TodoRowWindow::kWholeGroupRows)) {
    FillTwoGroups({ids[0].label, ids[1].label}, ids[0].ids.empty() && ids[1].ids.empty(),
                  [&](int g, ui::MultiSelectTreeNode* group, bool numbers) {
                    FillGroupIds(group, std::move(ids[static_cast<size_t>(g)].ids), numbers);
                  });
    form_->FitTodoRowWidths();
    return;
  }
  if (!ReadGroups(&groups)) {
    ZLOG_ERR(u"获取数据失败 {0}:{1}") << u"gui/note_form/note_form" << 8441;
    return;
  }
  FillGroups(groups);
  form_->FitTodoRowWidths();
}

bool NoteTodoList::ReadGroups(TodoItemGroups* groups) {
  if (!GroupTodoItemsByDate(form_->current_note_, groups)) return false;
  if (!groups->empty() && !IsOnText(GlobalConfig::GetInstance().show_over_assign_todo_item_onoff)) {
    std::erase_if(groups->front().items, [](const TodoItemData::ItemCommonExData& item) {
      return item.item.is_team && !IsTodoItemFinished(item) && IsTodoItemAssigned(item) &&
             IsTodoItemAssignmentOver(item);
    });
  }
  return true;
}

void NoteTodoList::FillGroupRows(ui::MultiSelectTreeNode* group, const TodoItemList& items,
                                 bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  window_.FillItems(group, items, numbers);
}

void NoteTodoList::FillGroupIds(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids,
                                bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!window_.FillIds(group, std::move(ids), numbers)) {
    ZLOG_ERR(u"获取数据失败 {0}:{1}") << u"gui/note_form/note_form" << 8441;
  }
}

ui::MultiSelectTreeView* NoteTodoList::WindowTree() { return Tree(); }

void NoteTodoList::FillWindowRows(ui::MultiSelectTreeNode* group, const TodoItemList& items,
                                  int first, bool numbers) {
  // The journals are looked up once for the rows filled, as at a load.
  std::unordered_set<std::u16string> journals;
  const bool own_journals = !list_journals_ && ReadTodoItemEditJournalKeys(&journals);
  if (own_journals) list_journals_ = std::move(journals);
  FillGroupRange(group, items, first, numbers);
  if (own_journals) list_journals_.reset();
}

void NoteTodoList::WindowRowsMade() { form_->FitTodoRowWidths(); }

bool NoteTodoList::EditingRows() { return IsEditing(); }

void NoteTodoList::ClearRowSelection() { ClearSelection(); }

int NoteTodoList::WindowViewHeight() { return form_->GetPos().GetHeight(); }

int NoteTodoList::WindowScalePercent() { return form_->GetScalePercent(); }

ui::MultiSelectTreeNode* NoteTodoList::CreateItemRow() {
  ui::MultiSelectTreeNode* row = CreateNoteWindowTodoItemRow(form_->GetScalePercent());
  if (!row) return nullptr;
  if (ui::RichEdit* edit = RowEditor(row)) {
    InstallPasteOnlyOleCallback(edit);
    edit->SetAttribute(u"font", u"1");
  }
  return row;
}

void NoteTodoList::FillGroups(const std::vector<TodoItemGroup>& groups) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (groups.size() != 2) return FillTwoGroups({}, true, nullptr);
  FillTwoGroups({groups[0].label, groups[1].label},
                groups[0].items.empty() && groups[1].items.empty(),
                [&](int g, ui::MultiSelectTreeNode* group, bool numbers) {
                  FillGroupRows(group, groups[static_cast<size_t>(g)].items, numbers);
                });
}

void NoteTodoList::FillTwoGroups(const std::array<std::u16string, 2>& labels, bool both_empty,
                                 const GroupFiller& fill) {
  ui::MultiSelectTreeNode* root = Tree() ? Tree()->GetRootNode() : nullptr;
  if (!root || root->GetChildNodeCount() == 0) return;
  root->GetChildNode(0)->SetVisible(false);
  if (!fill) return;
  const NoteIdInfoExType& note = form_->current_note_;
  const bool auto_arrange = IsOnText(Runtime::GetInstance().app_config().auto_arrange_todo_item);
  const bool done_shown = note.is_virtual || (!both_empty && auto_arrange);
  const bool numbers = LineNumbersOn();
  for (int g = 0; g < 2; ++g) {
    ui::MultiSelectTreeNode* group = GroupRow(g + 1);
    if (!group && !(group = AddGroupRow())) return;
    SetGroupTitle(group, labels[static_cast<size_t>(g)]);
    if (g == 0) {
      if (auto* content = group->FindSubControl(u"vbox_content")) content->SetVisible(false);
      group->SetExpand(true);
      group->SetVisible(true);
      fill(0, group, numbers);
    } else {
      group->SetVisible(done_shown);
      if (!note.is_virtual || IsTodoInboxNote(note)) {
        group->SetExpand(DoneGroupExpanded());
        UpdateExpandMarks(group);
      }
      fill(1, group, false);
    }
  }
  HideGroupsFrom(3);
  UpdateEmptyState();
}

void NoteTodoList::FillDoneList(const std::u16string& header,
                                const std::vector<TodoItemGroup>& groups) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeNode* root = Tree() ? Tree()->GetRootNode() : nullptr;
  if (!root || root->GetChildNodeCount() == 0) return;
  ui::MultiSelectTreeNode* top = root->GetChildNode(0);
  top->SetVisible(true);
  if (ui::RichEdit* edit = RowEditor(top)) {
    ApplyNoteFontToRichEdit(edit, 96, form_->GetScalePercent(), AccountNoteFont());
    edit->SetText(header);
  }
  for (size_t g = 0; g < groups.size(); ++g) {
    ui::MultiSelectTreeNode* group = GroupRow(static_cast<int>(g) + 1);
    if (!group && !(group = AddGroupRow())) return;
    SetGroupTitle(group, groups[g].label);
    if (g == 0) {
      if (auto* content = group->FindSubControl(u"vbox_content")) content->SetVisible(true);
    }
    group->SetVisible(true);
    FillGroupRows(group, groups[g].items, false);
  }
  HideGroupsFrom(static_cast<int>(groups.size()) + 1);
  UpdateEmptyState();
}

void NoteTodoList::HideGroupsFrom(int first) {
  for (ui::MultiSelectTreeNode* group = GroupRow(first); group; group = GroupRow(++first)) {
    group->SetVisible(false);
    RetireMultiSelectChildRows(group, 0);
  }
}

ui::MultiSelectTreeNode* NoteTodoList::AddGroupRow() {
  ui::Box* box = ui::CreateBoxFromLayout(u"note_form/note_todo/vqx_todo_spliter_item.xml", {},
                                         form_->GetScalePercent());
  auto* group = dynamic_cast<ui::MultiSelectTreeNode*>(box);
  if (!group) {
    delete box;
    return nullptr;
  }
  if (!Tree()->GetRootNode()->AddChildNode(group)) return nullptr;
  group->AttachClick([this](ui::EventArgs* args) {
    form_->OnTodoGroupClick(args);
    return true;
  });
  return group;
}

// The choice both windows share; open when it cannot be read.
bool NoteTodoList::DoneGroupExpanded() {
  DataDB& db = Runtime::GetInstance().data_db();
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  std::u16string value;
  if (!db.GetMiscTrigger(gAppConstants->trigger_expand_done_todo_item, &value)) return true;
  return value != gAppConstants->setting_off;
}

void NoteTodoList::SetGroupTitle(ui::MultiSelectTreeNode* group, const std::u16string& title) {
  if (ui::RichEdit* edit = RowEditor(group)) {
    ApplyNoteFontToRichEdit(edit, 96, form_->GetScalePercent(), AccountNoteFont());
    edit->SetText(title);
  }
  UpdateExpandMarks(group);
}

}  // namespace zettrapad
