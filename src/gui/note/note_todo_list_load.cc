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
  const bool same_note = IsSameNoteIdInfoEx(long_groups_note_, form_->current_note_) &&
                         long_groups_note_.is_virtual == form_->current_note_.is_virtual;
  if (!same_note) long_groups_.clear();
  long_groups_note_ = form_->current_note_;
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
  // A long note's list is read as its order alone, each row's record as the
  // row is made; a team note's whose assignments over are hidden is read
  // whole, as they are told by their records.
  const bool over_assigned_hidden =
      !IsOnText(GlobalConfig::GetInstance().show_over_assign_todo_item_onoff);
  std::vector<TodoItemIdGroup> ids;
  if (!note.is_virtual && !(note.note.is_team && over_assigned_hidden) &&
      GroupTodoItemIdsOfNote(note, &ids) &&
      (ids[0].ids.size() > kWholeGroupRows || ids[1].ids.size() > kWholeGroupRows)) {
    FillTwoGroups({ids[0].label, ids[1].label}, ids[0].ids.empty() && ids[1].ids.empty(),
                  [&](int g, ui::MultiSelectTreeNode* group, bool numbers) {
                    FillGroupIds(group, std::move(ids[static_cast<size_t>(g)].ids), numbers);
                  });
    form_->FitTodoRowWidths();
    return;
  }
  if (!GroupTodoItemsByDate(note, &groups)) {
    ZLOG_ERR(u"获取数据失败 {0}:{1}") << u"gui/note_form/note_form" << 8441;
    return;
  }
  if (!groups.empty() && over_assigned_hidden) {
    std::erase_if(groups.front().items, [](const TodoItemData::ItemCommonExData& item) {
      return item.item.is_team && !IsTodoItemFinished(item) && IsTodoItemAssigned(item) &&
             IsTodoItemAssignmentOver(item);
    });
  }
  FillGroups(groups);
  form_->FitTodoRowWidths();
}

void NoteTodoList::FillGroupRows(ui::MultiSelectTreeNode* group, const TodoItemList& items,
                                 bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (items.size() <= kWholeGroupRows) {
    DropLongGroup(group);
    return FillGroupRange(group, items, 0, numbers);
  }
  std::vector<ItemIdInfoType> ids;
  ids.reserve(items.size());
  for (const TodoItemData::ItemCommonExData& item : items) ids.push_back(item.item);
  FillLongGroup(group, std::move(ids), &items, numbers);
}

void NoteTodoList::FillGroupIds(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids,
                                bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ids.size() > kWholeGroupRows) return FillLongGroup(group, std::move(ids), nullptr, numbers);
  TodoItemList items;
  std::vector<size_t> gone;
  if (!ReadTodoItemsByIds(ids, &items, &gone)) {
    ZLOG_ERR(u"获取数据失败 {0}:{1}") << u"gui/note_form/note_form" << 8441;
    return;
  }
  FillGroupRows(group, items, numbers);
}

void NoteTodoList::DropLongGroup(ui::MultiSelectTreeNode* group) {
  const int place = Tree()->GetRootNode()->GetChildNodeIndex(group);
  std::erase_if(long_groups_, [place](const LongGroup& g) { return g.group == place; });
  // Rows a window had keep no margin.
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    if (row->GetMargin() != ui::UiRect()) row->SetMargin(ui::UiRect(), false);
  }
}

bool NoteTodoList::ReadWindowItems(LongGroup* long_group, const TodoItemList* all) {
  // An item gone since the order was read (deleted meanwhile) leaves the
  // order, and the window takes the next one; each pass drops one at least.
  for (;;) {
    const int n = static_cast<int>(long_group->ids.size());
    long_group->count = std::min(long_group->rows, n);
    long_group->first = std::clamp(long_group->first, 0, n - long_group->count);
    const auto from = long_group->first;
    if (all) {
      long_group->shown.assign(all->begin() + from, all->begin() + from + long_group->count);
      return true;
    }
    const std::vector<ItemIdInfoType> wanted(long_group->ids.begin() + from,
                                             long_group->ids.begin() + from + long_group->count);
    std::vector<size_t> gone;
    if (!ReadTodoItemsByIds(wanted, &long_group->shown, &gone)) {
      ZLOG_ERR(u"获取数据失败 {0}:{1}") << u"gui/note_form/note_form" << 8441;
      return false;
    }
    if (gone.empty()) return true;
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
      long_group->ids.erase(long_group->ids.begin() + from + static_cast<int>(*it));
    }
  }
}

void NoteTodoList::FillLongGroup(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids,
                                 const TodoItemList* all, bool numbers) {
  const int place = Tree()->GetRootNode()->GetChildNodeIndex(group);
  LongGroup* long_group = LongGroupOf(group);
  if (!scroll_watched_) {
    scroll_watched_ = true;
    Tree()->AttachScrollChange(ToWeakCallback([this](ui::EventArgs*) {
      OnListScrolled();
      return true;
    }));
  }
  if (!long_group) {
    long_group = &long_groups_.emplace_back();
    long_group->group = place;
    long_group->row_height = 33 * form_->GetScalePercent() / 100;
    // The list shows its start: rows for the window's screen and one more,
    // the rest of the window made once it scrolls.
    const int height = std::max(form_->GetPos().GetHeight(), Tree()->GetPos().GetHeight());
    const int screen = height / std::max(1, long_group->row_height) + 1;
    long_group->rows = height > 0 ? std::min(2 * screen, kWindowRows) : kWindowRows;
  }
  long_group->ids = std::move(ids);
  long_group->numbers = numbers;
  // A list filled again (a change to an item) keeps its window where it was.
  if (!ReadWindowItems(long_group, all)) long_group->shown.clear();
  long_group->count = static_cast<int>(long_group->shown.size());
  FillGroupRange(group, long_group->shown, long_group->first, numbers);
  PlaceWindowMargins(group, *long_group);
}

NoteTodoList::LongGroup* NoteTodoList::LongGroupOf(ui::MultiSelectTreeNode* group) {
  const int place = Tree() && group ? Tree()->GetRootNode()->GetChildNodeIndex(group) : -1;
  for (LongGroup& g : long_groups_) {
    if (g.group == place) return &g;
  }
  return nullptr;
}

void NoteTodoList::PlaceWindowMargins(ui::MultiSelectTreeNode* group, const LongGroup& long_group) {
  const int after = static_cast<int>(long_group.ids.size()) - long_group.first - long_group.count;
  // The new rows a refill kept take no margin.
  TodoGroupRefill rows(group, long_group.shown, true);
  for (int k = 0; k < long_group.count; ++k) {
    ui::MultiSelectTreeNode* row = rows.Next();
    if (!row) break;
    const int top = k == 0 ? long_group.first * long_group.row_height : 0;
    const int bottom = k + 1 == long_group.count ? after * long_group.row_height : 0;
    row->SetMargin(ui::UiRect(0, top, 0, bottom), false);
  }
}

void NoteTodoList::MoveWindow(ui::MultiSelectTreeNode* group, LongGroup* long_group, int first) {
  ItemsTreeView* tree = Tree();
  const int n = static_cast<int>(long_group->ids.size());
  first = std::clamp(first, 0, n - std::min(kWindowRows, n));
  if ((first == long_group->first && long_group->rows == kWindowRows) || long_group->count <= 0) {
    return;
  }
  // The item at the view's top, and how far into it the view begins, as
  // laid out now (an item without a row at the estimated height).
  ui::MultiSelectTreeNode* head = group->GetChildNode(0);
  ui::MultiSelectTreeNode* tail = group->GetChildNode(long_group->count - 1);
  if (!head || !tail) return;
  const int made_top = head->GetPos().top;
  const int made_bottom = tail->GetPos().bottom;
  if (made_bottom > made_top) {
    long_group->row_height = std::max(1, (made_bottom - made_top) / long_group->count);
  }
  const int h = long_group->row_height;
  const bool at_end = tree->GetScrollPos().cy >= tree->GetScrollRange().cy;
  const int view = tree->GetPos().top + tree->GetScrollPos().cy;
  int anchor = 0;
  int into = 0;
  if (view < made_top) {
    const int from = made_top - long_group->first * h;
    anchor = std::max(0, (view - from) / h);
    into = view - (from + anchor * h);
  } else if (view >= made_bottom) {
    anchor = long_group->first + long_group->count + (view - made_bottom) / h;
    into = (view - made_bottom) % h;
  } else {
    for (int k = 0; k < long_group->count; ++k) {
      const ui::UiRect rect = group->GetChildNode(k)->GetPos();
      if (view < rect.bottom) {
        anchor = long_group->first + k;
        into = view - rect.top;
        break;
      }
    }
  }
  // Rows stay selected by their items.
  std::vector<ItemIdInfoType> selected;
  std::vector<int> indexes;
  tree->GetSelectedItems(indexes);
  for (int index : indexes) {
    const auto* bind = BindingOf<TodoItemNodeBindData>(tree->GetItemAt(static_cast<size_t>(index)));
    if (bind && !bind->is_new) selected.push_back(bind->item_id);
  }
  const int was_first = long_group->first;
  const int was_rows = long_group->rows;
  long_group->first = first;
  long_group->rows = kWindowRows;
  if (!ReadWindowItems(long_group, nullptr)) {
    long_group->first = was_first;
    long_group->rows = was_rows;
    return;
  }
  ClearSelection();
  first = long_group->first;
  // The journals are looked up once for the rows filled, as at a load.
  std::unordered_set<std::u16string> journals;
  const bool own_journals = !list_journals_ && ReadTodoItemEditJournalKeys(&journals);
  if (own_journals) list_journals_ = std::move(journals);
  FillGroupRange(group, long_group->shown, first, long_group->numbers);
  if (own_journals) list_journals_.reset();
  PlaceWindowMargins(group, *long_group);
  form_->FitTodoRowWidths();
  for (const ItemIdInfoType& item : selected) {
    if (auto* row = dynamic_cast<ui::MultiSelectTreeNode*>(FindTodoRow(item))) {
      tree->AddToSelection(row->GetIndex(), false);
    }
  }
  // Laid out now, so that the view is placed over the rows it showed.
  tree->SetPos(tree->GetPos());
  anchor = std::clamp(anchor, 0, static_cast<int>(long_group->ids.size()) - 1);
  int top = 0;
  if (anchor < first) {
    top = group->GetChildNode(0)->GetPos().top - (first - anchor) * h;
  } else if (anchor >= first + long_group->count) {
    top = group->GetChildNode(long_group->count - 1)->GetPos().bottom +
          (anchor - first - long_group->count) * h;
  } else {
    top = group->GetChildNode(anchor - first)->GetPos().top;
  }
  const int pos = at_end ? tree->GetScrollRange().cy : top + into - tree->GetPos().top;
  tree->SetScrollPos(ui::UiSize{tree->GetScrollPos().cx, pos});
}

void NoteTodoList::OnListScrolled() {
  ItemsTreeView* tree = Tree();
  if (moving_window_ || long_groups_.empty() || !tree || IsEditing()) return;
  moving_window_ = true;
  const int view_top = tree->GetPos().top + tree->GetScrollPos().cy;
  const int view_bottom = view_top + tree->GetPos().GetHeight();
  for (LongGroup& g : long_groups_) {
    ui::MultiSelectTreeNode* group = tree->GetRootNode()->GetChildNode(g.group);
    if (!group || !group->IsVisible() || !group->IsExpand() || g.count <= 0 ||
        group->GetChildNodeCount() < g.count) {
      continue;
    }
    const int made_top = group->GetChildNode(0)->GetPos().top;
    const int made_bottom = group->GetChildNode(g.count - 1)->GetPos().bottom;
    const int n = static_cast<int>(g.ids.size());
    const int span_top = made_top - g.first * g.row_height;
    const int span_bottom = made_bottom + (n - g.first - g.count) * g.row_height;
    if (view_bottom <= span_top || view_top >= span_bottom) continue;
    // A screen of rows made on either side of the view, where there are any.
    const int screen = tree->GetPos().GetHeight();
    const bool short_above = g.first > 0 && view_top - screen < made_top;
    const bool short_below = g.first + g.count < n && view_bottom + screen > made_bottom;
    if (!short_above && !short_below) continue;
    const int rows_above = view_top < made_top ? (view_top - span_top) / g.row_height
                           : view_top < made_bottom
                               ? g.first
                               : g.first + g.count + (view_top - made_bottom) / g.row_height;
    int at_top = rows_above;
    if (view_top >= made_top && view_top < made_bottom) {
      for (int k = 0; k < g.count; ++k) {
        if (view_top < group->GetChildNode(k)->GetPos().bottom) {
          at_top = g.first + k;
          break;
        }
      }
    }
    const int shown = std::max(1, screen / g.row_height);
    MoveWindow(group, &g, at_top - (std::min(kWindowRows, n) - shown) / 2);
  }
  moving_window_ = false;
}

void NoteTodoList::ShowWindowEdge(ui::MultiSelectTreeNode* group, bool start) {
  LongGroup* long_group = LongGroupOf(group);
  if (!long_group) return;
  moving_window_ = true;
  MoveWindow(group, long_group, start ? 0 : static_cast<int>(long_group->ids.size()));
  // The list shows that edge, where the new row will be.
  ItemsTreeView* tree = Tree();
  tree->SetScrollPos(ui::UiSize{tree->GetScrollPos().cx, start ? 0 : tree->GetScrollRange().cy});
  moving_window_ = false;
}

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
