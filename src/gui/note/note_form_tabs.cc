// The tabs of a combined NoteForm: two columns of the same tabs, one per
// note of the window, of which those in view are made and bound to their
// notes as the columns scroll; what selecting, double-clicking and the menus
// of a tab do; dragging a tab out as a floating drag window, and within a
// strip to put the notes in another order.
#include <map>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/controls/dclick_controls.h"
#include "src/gui/base/controls/multi_select_list_box.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_tab_drops.h"
#include "src/gui/base/note_tabs.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/data/todo_note_data/virtual_todo_lists.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int kTabScrollRetries = 3;
constexpr int kTabScrollRetryMs = 200;

NoteTabBindData* TabData(ui::Control* tab) {
  return tab ? dynamic_cast<NoteTabBindData*>(tab->GetUserDataBase()) : nullptr;
}

// A width of 0 is the automatic one: the tab takes its column's width.
void ApplyTabWidth(ui::Control* tab, int width) {
  if (width < 0 && width != ui::DUI_LENGTH_AUTO && width != ui::DUI_LENGTH_STRETCH) return;
  const int fixed = width == 0 ? ui::DUI_LENGTH_STRETCH : width;
  if (tab->GetFixedWidth() != fixed) tab->SetFixedWidth(fixed, true, false);
}

const AppConfig& Config() { return Runtime::GetInstance().app_config(); }

// Scrolls |column| by the least amount that shows |top| to |bottom|.
void ScrollRangeIntoView(ui::ScrollableBox* column, int top, int bottom) {
  const ui::UiRect area = column->GetPos();
  int y = column->GetScrollPos().cy;
  if (top < area.top + y) y = top - area.top;
  if (bottom > area.bottom + y) y = bottom - area.bottom;
  column->SetScrollPosY(y);
}

// The made tabs of |column| let go of their selection, as selecting another
// tab would make them.
void UnselectMadeTabs(ui::ScrollableBox* column) {
  for (int i = 0; i < column->GetCount(); ++i) {
    auto* tab = dynamic_cast<ui::DClickOptionBox*>(column->GetItemAt(i));
    if (tab && TabData(tab) && tab->IsSelected()) tab->Selected(false, true);
  }
}

void ShowChild(ui::Control* c, bool shown) {
  if (c) c->SetVisible(shown);
}

const char16_t* const kBodyParts[] = {u"box_content_for_normal_note",
                                      u"hbox_normal_text_info_for_normal_note"};

}  // namespace

// What one tab is filled with; the widths are scaled already.
struct NoteForm::TabFill {
  NoteIdInfoExType note;
  bool selected = false;
  int selected_width = 0;
  int unselected_width = 0;
  std::u16string name;
  bool name_read = false;
};

ui::ScrollableBox* NoteForm::TabColumn(bool left) { return left ? left_tabs_ : right_tabs_; }

void NoteForm::BindTabHandlers() {
  for (const char16_t* name :
       {u"bb_left_new_combined_container", u"bb_right_new_combined_container"}) {
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick([this](ui::EventArgs* args) {
        OnNewCombinedContainerClick(args->pSender);
        return true;
      });
    }
  }
}

NoteFormMenuHooks NoteForm::MenuHooks() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteFormMenuHooks hooks;
  hooks.on_shown = ToWeakCallback([this] { menu_open_ = true; });
  hooks.on_closed = ToWeakCallback([this] { menu_open_ = false; });
  return hooks;
}

void NoteForm::ClearItemListSelections() {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{todo_list_, remind_list_, timeaxis_list_}) {
    if (auto* list = dynamic_cast<ui::MultiSelectListBox*>(c)) {
      list->ui::MultiSelectListBox::SelectItem(-1, false, false);
    }
  }
}

int NoteForm::GetTabWidth(bool selected) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetTabWidthFor(Config().tab_char_nums, GetScalePercent(), selected);
}

ui::Box* NoteForm::CreateTabControl(bool left) {
  auto create = [](const std::u16string& tag) -> ui::Control* {
    if (tag == u"LeftSideDClickOptionBox") return new LeftSideDClickOptionBox;
    if (tag == u"RightSideDClickOptionBox") return new RightSideDClickOptionBox;
    return nullptr;
  };
  // Its controls are made when it first shows: a window may list thousands.
  ui::Box* box = ui::CreateDeferredBoxFromLayout(
      left ? u"note_form/vqx_container_left_tab.xml" : u"note_form/vqx_container_right_tab.xml",
      GetScalePercent(), create);
  auto* tab = dynamic_cast<ui::DClickOptionBox*>(box);
  if (!tab) {
    delete box;
    return nullptr;
  }
  tab->AttachAllEvents([this, left](ui::EventArgs* args) {
    if (NoteTabBindData* data = TabData(args->pSender)) {
      OnTabMouseEvent(*args, data->note, left);
    }
    return true;
  });
  tab->AttachSelect([this, left](ui::EventArgs* args) {
    left ? OnLeftTabSelected(args->pSender) : OnRightTabSelected(args->pSender);
    return true;
  });
  tab->AttachUnSelect([this](ui::EventArgs* args) {
    OnTabUnselected(args->pSender);
    return true;
  });
  tab->AttachMenu([this](ui::EventArgs* args) {
    OnTabMenu(args->pSender);
    return true;
  });
  tab->AttachDoubleClick([this](ui::EventArgs* args) {
    OnTabDoubleClick(args->pSender);
    return true;
  });
  tab->WhenContentMade([this](ui::Box* made) {
    ui::Control* statistic = FindSubControlByName(made, u"bb_select_for_statistic_note");
    ui::Control* inbox = FindSubControlByName(made, u"bb_select_for_todo_box_note");
    if (statistic && inbox) {
      statistic->AttachClick([this](ui::EventArgs* args) {
        OnStatisticSelectClick(args->pSender);
        return true;
      });
      inbox->AttachClick([this](ui::EventArgs* args) {
        OnTodoBoxSelectClick(args->pSender);
        return true;
      });
    }
    if (NoteTabBindData* data = TabData(made); data && data->pending_fill) {
      std::exchange(data->pending_fill, nullptr)(made);
    }
  });
  return tab;
}

void NoteForm::InstallTabStrips() {
  if (!left_tabs_ || !right_tabs_) return;
  left_source_ = std::make_unique<TabColumnSource>(this, true);
  right_source_ = std::make_unique<TabColumnSource>(this, false);
  left_strip_ = ui::VirtualColumnLayout::Install(left_tabs_, left_source_.get());
  right_strip_ = ui::VirtualColumnLayout::Install(right_tabs_, right_source_.get());
}

void NoteForm::RebuildNoteTabs() {
  if (!left_strip_ || !right_strip_) return;
  tab_themes_.clear();
  tab_titles_.assign(notes_.size(), std::u16string());
  tab_title_state_.assign(notes_.size(), 0);
  left_strip_->SetRowCount(static_cast<int>(notes_.size()));
  right_strip_->SetRowCount(static_cast<int>(notes_.size()));
}

void NoteForm::ReadTabName(size_t index, TabFill* fill) {
  const NoteIdInfoExType& note = notes_[index];
  if (note.is_virtual) {
    fill->name = GetNoteEntryTitle(note);
    fill->name_read = true;
    return;
  }
  if (index < tab_title_state_.size() && tab_title_state_[index] == 0) {
    // The titles of the next real notes in one read: the tabs that come
    // into view after this one.
    constexpr size_t kTitlesPerRead = 64;
    std::vector<NoteIdInfoType> real;
    std::vector<size_t> at;
    for (size_t i = index; i < notes_.size() && real.size() < kTitlesPerRead; ++i) {
      if (notes_[i].is_virtual || tab_title_state_[i] != 0) continue;
      real.push_back(notes_[i].note);
      at.push_back(i);
    }
    std::vector<std::u16string> titles;
    const bool read = GetNoteTitles(real, &titles) && titles.size() == real.size();
    for (size_t k = 0; k < at.size(); ++k) {
      tab_title_state_[at[k]] = read ? 1 : -1;
      if (read) tab_titles_[at[k]] = std::move(titles[k]);
    }
  }
  fill->name_read = index < tab_title_state_.size() && tab_title_state_[index] == 1;
  fill->name = fill->name_read ? tab_titles_[index] : std::u16string();
}

void NoteForm::BindTab(ui::Control* row, int index) {
  auto* tab = dynamic_cast<ui::DClickOptionBox*>(row);
  if (!tab || index < 0 || static_cast<size_t>(index) >= notes_.size()) return;
  TabFill fill;
  fill.note = notes_[static_cast<size_t>(index)];
  fill.selected = !no_note_ && IsSameListOrNote(fill.note, current_note_);
  fill.selected_width = GetTabWidth(true);
  fill.unselected_width = GetTabWidth(false);
  ReadTabName(static_cast<size_t>(index), &fill);
  tab->SetUserDataBase(new NoteTabBindData(fill.note));
  FillTab(tab, fill);
}

void NoteForm::UnbindTab(ui::Control* row) {
  auto* tab = dynamic_cast<ui::DClickOptionBox*>(row);
  if (!tab) return;
  tab->SetUserDataBase(nullptr);
  tab->Selected(false, false);
  ApplyTabWidth(tab, GetTabWidth(false));
}

void NoteForm::FillTab(ui::Box* tab, const TabFill& fill) {
  NoteTabBindData* data = TabData(tab);
  if (tab->IsContentDeferred() && data) {
    // Its look is read when it shows, as the note's look is then.
    data->pending_fill = [this, fill](ui::Box* made) {
      FillTabContent(made, fill, !no_note_ && IsSameListOrNote(fill.note, current_note_));
    };
  } else {
    FillTabContent(tab, fill, fill.selected);
  }
  if (auto* option = dynamic_cast<ui::DClickOptionBox*>(tab))
    option->Selected(fill.selected, false);
  ApplyTabWidth(tab, fill.selected ? fill.selected_width : fill.unselected_width);
}

void NoteForm::FillTabContent(ui::Box* tab, const TabFill& fill, bool shown) {
  SetTabMarks(tab, fill.note);
  if (fill.name_read) SetTabName(tab, fill.note, fill.name);
  if (shown) {
    ApplyThemeToTab(tab, note_theme_);
  } else {
    NoteWindowState state;
    // A look that does not read leaves the tab's colours.
    if (GetNoteIdInfoExWindowState(fill.note, &state)) ApplyThemeToTab(tab, ToThemeInput(state));
  }
}

void NoteForm::SetTabMarks(ui::Box* tab, const NoteIdInfoExType& note) {
  ui::Control* team = FindSubControlByName(tab, u"control_team");
  ui::Control* lock = FindSubControlByName(tab, u"control_private_lock");
  ui::Control* unlock = FindSubControlByName(tab, u"control_private_unlock");
  if (!team || !lock || !unlock) return;
  team->SetVisible(!note.is_virtual && note.note.is_team);
  lock->SetVisible(false);
  unlock->SetVisible(false);
  if (note.is_virtual || note.note.is_team) return;
  std::u16string privacy;
  if (!GetUserNotePrivacy(note.note.note_type, note.note.local_note_id, &privacy) ||
      privacy != gAppConstants->setting_on) {
    return;
  }
  const bool locked = IsNoteLocked(note.note);
  lock->SetVisible(locked);
  unlock->SetVisible(!locked);
}

void NoteForm::SetTabName(ui::Box* tab, const NoteIdInfoExType& note, const std::u16string& name) {
  auto* label = dynamic_cast<ui::Label*>(FindSubControlByName(tab, u"label_name"));
  ui::Control* statistic = FindSubControlByName(tab, u"bb_select_for_statistic_note");
  ui::Control* inbox = FindSubControlByName(tab, u"bb_select_for_todo_box_note");
  if (!label || !statistic || !inbox) return;
  statistic->SetVisible(IsVirtualTodoListNote(note));
  inbox->SetVisible(IsTodoInboxNote(note));
  int beside = 0;
  // Each mark or button beside the name takes a character's room.
  for (const char16_t* part : {u"control_team", u"control_private_lock", u"control_private_unlock",
                               u"bb_select_for_statistic_note", u"bb_select_for_todo_box_note"}) {
    const ui::Control* c = FindSubControlByName(tab, part);
    beside += c && c->IsVisibleFlag() ? 1 : 0;
  }
  label->SetText(GetTabNameFor(name, Config().tab_char_nums, beside));
  if (!note.is_virtual) {
    tab->SetToolTipText(name);
  } else if (note.virtual_note.note_type == gAppConstants->note_type_todo) {
    tab->SetToolTipText(GetVirtualTodoListDescription(note.virtual_note.virtual_key));
  } else {
    tab->SetToolTipText(u"");
  }
}

void NoteForm::ApplyThemeToTab(ui::Box* tab, const NoteThemeInput& theme) {
  // Tabs mostly share a few looks; a rebuild builds each look once.
  auto found = std::find_if(tab_themes_.begin(), tab_themes_.end(),
                            [&](const auto& entry) { return entry.first == theme; });
  if (found == tab_themes_.end()) {
    NoteTabElementSet set;
    if (!GetNoteTabElements(GetScalePercent(), theme, &set)) return;
    tab_themes_.emplace_back(theme, set);
    found = std::prev(tab_themes_.end());
  }
  const NoteTabElementSet& set = found->second;
  if (!set[0].empty()) tab->SetBkColor(set[0]);
  auto* label = dynamic_cast<ui::Label*>(FindSubControlByName(tab, u"label_name"));
  if (label && !set[1].empty()) label->SetStateTextColor(ui::kControlStateNormal, set[1]);
  ui::Control* marks[] = {FindSubControlByName(tab, u"control_team"),
                          FindSubControlByName(tab, u"control_private_lock"),
                          FindSubControlByName(tab, u"control_private_unlock")};
  if (marks[0] && marks[1] && marks[2]) {
    for (int i = 0; i < 3; ++i) marks[i]->SetBkImage(set[2 + i]);
  }
  for (const char16_t* name : {u"bb_select_for_statistic_note", u"bb_select_for_todo_box_note"}) {
    auto* button = dynamic_cast<ui::Box*>(FindSubControlByName(tab, name));
    ui::Control* icon = button ? FindSubControlByName(button, u"control_select_icon") : nullptr;
    if (!icon) continue;
    icon->SetStateImage(ui::kControlStateNormal, set[5]);
    icon->SetStateImage(ui::kControlStateHot, set[6]);
    icon->SetStateImage(ui::kControlStatePushed, set[7]);
  }
}

void NoteForm::ApplyThemeToTabsOf(const NoteIdInfoExType& note, const NoteThemeInput& theme) {
  for (bool left : {true, false}) {
    if (auto* tab = dynamic_cast<ui::Box*>(FindNoteTab(left, note))) ApplyThemeToTab(tab, theme);
  }
}

ui::Control* NoteForm::FindNoteTab(bool left, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::ScrollableBox* column = TabColumn(left);
  if (!column) return nullptr;
  for (int i = 0; i < column->GetCount(); ++i) {
    ui::Control* tab = column->GetItemAt(i);
    if (!dynamic_cast<ui::DClickOptionBox*>(tab)) continue;
    NoteTabBindData* data = TabData(tab);
    if (data && IsSameListOrNote(data->note, note)) return tab;
  }
  return nullptr;
}

void NoteForm::UpdateRightTabWidths(const NoteIdInfoExType& note) {
  if (!right_tabs_) return;
  auto* tab = dynamic_cast<ui::DClickOptionBox*>(FindNoteTab(false, note));
  if (tab) tab->Selected(true, false);
  const int selected = GetTabWidth(true);
  const int unselected = GetTabWidth(false);
  for (int i = 0; i < right_tabs_->GetCount(); ++i) {
    auto* other = dynamic_cast<ui::DClickOptionBox*>(right_tabs_->GetItemAt(i));
    if (!other || !TabData(other)) continue;
    // The selected one may be out of view, where no tab stands for it.
    if (other != tab) other->Selected(false, false);
    ApplyTabWidth(other, other == tab ? selected : unselected);
  }
}

void NoteForm::SelectNoteTab() {
  ClearItemListSelections();
  if (no_note_) {
    tab_note_shown_ = true;
    const bool combined = key_.is_super_combined || key_.is_type_combined;
    if (combined) {
      ShowChild(FindControl(u"hbox_note_info_for_tail"), false);
      ShowChild(FindControl(u"hbox_blank_note_info_for_tail"), true);
    } else {
      ShowChild(FindControl(u"label_title"), false);
    }
    ReloadNoteTheme();
    ShowSelectedNote();
    return;
  }
  auto* tab = dynamic_cast<ui::DClickOptionBox*>(FindNoteTab(true, current_note_));
  if (tab) {
    tab_note_shown_ = false;
    // The note is shown again also when its tab is selected already.
    if (tab->IsSelected()) tab->Selected(false, false);
    tab->Selected(true, true);
  } else if (left_strip_ && left_strip_->GetRowCount() > 0) {
    // Its tab is out of view: the tabs in view let go as a select would
    // make them.
    tab_note_shown_ = false;
    UnselectMadeTabs(left_tabs_);
    ShowTabNote(current_note_, nullptr);
  } else {
    // A single-note window has no tabs: its note is shown directly.
    ShowSelectedNote();
  }
  UpdateRightTabWidths(current_note_);
  if (key_.is_super_combined || key_.is_type_combined) {
    ShowChild(FindControl(u"hbox_note_info_for_tail"), true);
    ShowChild(FindControl(u"hbox_blank_note_info_for_tail"), false);
  } else {
    ShowChild(FindControl(u"label_title"), true);
  }
}

// Recolours a tab of the shown note whose look changed elsewhere.
void NoteForm::RecolourShownTab(const NoteIdInfoExType& note) {
  if (no_note_ || !IsSameListOrNote(note, current_note_)) return;
  NoteWindowState state;
  if (!GetNoteIdInfoExWindowState(note, &state)) return;
  const NoteThemeInput theme = ToThemeInput(state);
  if (!(theme == note_theme_)) ApplyThemeToTabsOf(note, theme);
}

void NoteForm::OnLeftTabSelected(ui::Control* tab) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteTabBindData* data = TabData(tab);
  if (!data) return;
  const NoteIdInfoExType note = data->note;
  ShowTabNote(note, tab);
}

void NoteForm::ShowTabNote(const NoteIdInfoExType& note, ui::Control* tab) {
  RecolourShownTab(note);
  if (tab) ApplyTabWidth(tab, GetTabWidth(true));
  for (const char16_t* name :
       {u"lce_double_click_to_new_for_todo_note", u"lce_double_click_to_new_for_remind_note",
        u"lce_double_click_to_new_for_timeaxis_note", u"hbox_normal_text_info_for_normal_note"}) {
    ShowChild(FindControl(name), false);
  }
  const std::u16string kind = note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
  if (auto* title = dynamic_cast<ui::Label*>(FindControl(u"label_title"))) {
    title->SetText(GetNoteKindTitle(kind));
  }
  const bool changed =
      no_note_ || !IsSameListOrNote(note, current_note_) ||
      (note.is_virtual && note.virtual_note.virtual_key != current_note_.virtual_note.virtual_key);
  if (changed) LeaveEditedField();
  SetCurrentNote(note);
  ReloadNoteTheme();
  NoteViewState view;
  if (!CaptureViewState(changed, &view)) {
    ShowNoteFormTip(u"获取当前便签状态失败");
    return;
  }
  ShowSelectedNote();
  if (kind == gAppConstants->note_type_normal) {
    for (const char16_t* name : kBodyParts) ShowChild(FindControl(name), true);
  }
  RestoreViewState(view);
  tab_note_shown_ = true;
  UpdateRightTabWidths(note);
  if (key_.is_super_combined || key_.is_type_combined) {
    SetCombinedWindowSelectedNoteId(key_, note);
  }
  if (const auto& retarget = GetWindowOpeners().SetContentSearchTarget) retarget(note);
}

void NoteForm::OnTabUnselected(ui::Control* tab) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteTabBindData* data = TabData(tab);
  if (!data) return;
  RecolourShownTab(data->note);
  ApplyTabWidth(tab, GetTabWidth(false));
}

void NoteForm::OnRightTabSelected(ui::Control* tab) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteTabBindData* data = TabData(tab);
  if (!data) return;
  ApplyTabWidth(tab, GetTabWidth(true));
  auto* left = dynamic_cast<ui::DClickOptionBox*>(FindNoteTab(true, data->note));
  tab_note_shown_ = false;
  if (!left) {
    // The left column does not show it now.
    const NoteIdInfoExType note = data->note;
    UnselectMadeTabs(left_tabs_);
    ShowTabNote(note, nullptr);
    return;
  }
  if (left->IsSelected()) left->Selected(false, false);
  left->Selected(true, true);
}

void NoteForm::OnTabDoubleClick(ui::Control* tab) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteTabBindData* data = TabData(tab);
  auto* box = dynamic_cast<ui::Box*>(tab);
  if (!data || !box) return;
  const NoteIdInfoExType note = data->note;
  if (IsVirtualTodoListNote(note) || IsTodoInboxNote(note)) {
    const char16_t* name =
        IsTodoInboxNote(note) ? u"bb_select_for_todo_box_note" : u"bb_select_for_statistic_note";
    if (ui::Control* button = FindSubControlByName(box, name)) button->SendEvent(ui::kEventClick);
    return;
  }
  PostWeak([this, note] { ShowNoteRenameForm(note); });
}

void NoteForm::OnTabMenu(ui::Control* tab) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteTabBindData* data = TabData(tab);
  auto* option = dynamic_cast<ui::DClickOptionBox*>(tab);
  if (!data || !option) return;
  const NoteIdInfoExType note = data->note;
  if (!option->IsSelected()) option->Selected(true, true);
  ShowNoteMenuAt(note);
}

// Where a menu of a button in a tab column opens: below the button.
ui::UiPoint NoteForm::MenuPointBelow(ui::Control* button) {
  const ui::UiRect window = GetPos();
  ui::UiRect rc = button->GetPos();
  const ui::UiPoint offset = button->GetScrollOffset();
  rc.Offset(-offset.x, -offset.y);
  return {window.left + rc.left, window.top + rc.bottom + 2};
}

void NoteForm::OnStatisticSelectClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_ || !button) return;
  if (IsVirtualTodoListNote(current_note_)) {
    const bool team = collection_.is_team;
    ZP_OPEN(ShowStatisticTodoNoteSelectMenu, MenuPointBelow(button), GetScalePercent(), team,
            ToWeakCallback([this](int choice) { OnStatisticSelectChoice(choice); }), MenuHooks());
    return;
  }
  if (notes_.empty() || !IsVirtualTodoListNote(notes_.front())) return;
  SetCurrentNote(notes_.front());
  ReloadNoteTheme();
  SelectNoteTab();
  if (IsVirtualTodoListNote(current_note_)) button->SendEvent(ui::kEventClick);
}

void NoteForm::OnStatisticSelectChoice(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (notes_.empty() || !notes_.front().is_virtual) return;
  if (choice == 5) {
    CloseStatisticTodoDisplay(true);
    return;
  }
  std::u16string key;
  if (!GetStatisticChoiceKey(choice, notes_.front().virtual_note.is_team, &key)) return;
  notes_.front().virtual_note.virtual_key = key;
  if (!no_note_ && current_note_.is_virtual) current_note_.virtual_note.virtual_key = key;
  ReloadNoteTheme();
  RebuildNoteTabs();
  ShowSelectedNote();
}

void NoteForm::OnTodoBoxSelectClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_ || !dynamic_cast<ui::ButtonBox*>(button)) return;
  if (IsTodoInboxNote(current_note_)) {
    ZP_OPEN(ShowTodoBoxNoteSelectMenu, MenuPointBelow(button), GetScalePercent(),
            ToWeakCallback([this](int choice) { OnTodoBoxSelectChoice(choice); }), MenuHooks());
    return;
  }
  for (const NoteIdInfoExType& note : notes_) {
    if (!IsTodoInboxNote(note)) continue;
    SetCurrentNote(note);
    ReloadNoteTheme();
    SelectNoteTab();
    button->SendEvent(ui::kEventClick);
    return;
  }
}

void NoteForm::OnTodoBoxSelectChoice(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (choice == 0 && !no_note_ && IsTodoInboxNote(current_note_)) CloseTodoBoxDisplay();
}

void NoteForm::OnNewCombinedContainerClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.is_super_combined) {
    CloseOpenItemMenu();
    ZP_OPEN(ShowNoteFormCreateMenu, MenuPointBelow(button), GetScalePercent(), collection_,
            ToWeakCallback([this](int choice) { OnCombinedNewMenuChoice(choice); }), MenuHooks());
  } else if (key_.is_type_combined) {
    CreateNoteOfKind(key_.note_type);
  }
}

void NoteForm::OnCombinedNewMenuChoice(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  const std::u16string* kinds[] = {&c.note_type_normal, &c.note_type_todo, &c.note_type_remind,
                                   &c.note_type_timeaxis};
  if (choice >= 0 && choice < 4) CreateNoteOfKind(*kinds[choice]);
}

void NoteForm::CreateNoteOfKind(const std::u16string& kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.is_super_combined) {
    CreateNote(kind, false, false);
  } else if (key_.is_type_combined) {
    CreateNote(kind, false, kind != key_.note_type);
  } else {
    CreateNote(kind, true, true);
  }
}

void NoteForm::ScrollTabIntoView(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!key_.is_super_combined && !key_.is_type_combined) return;
  ScrollTabIntoViewOn(note, true, kTabScrollRetries);
  ScrollTabIntoViewOn(note, false, kTabScrollRetries);
}

void NoteForm::ScrollTabIntoViewOn(const NoteIdInfoExType& note, bool left, int retries) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::ScrollableBox* column = TabColumn(left);
  ui::VirtualColumnLayout* strip = TabStrip(left);
  if (!column || !strip || !column->IsVisible() || strip->GetRowCount() == 0) return;
  int index = -1;
  for (size_t i = 0; i < notes_.size() && index < 0; ++i) {
    const NoteIdInfoExType& shown = notes_[i];
    const bool same = shown.is_virtual ? note.is_virtual && IsSameVirtualNoteId(shown.virtual_note,
                                                                                note.virtual_note)
                                       : !note.is_virtual && IsSameNoteId(shown.note, note.note);
    if (same) index = static_cast<int>(i);
  }
  if (index < 0) return;
  const ui::UiRect rc = strip->GetRowRect(index);
  if (rc.GetWidth() <= 0 || rc.GetHeight() <= 0) {
    // Not laid out yet: try again a little later.
    if (retries > 0) {
      nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, note, left, retries] {
                                       ScrollTabIntoViewOn(note, left, retries - 1);
                                     }),
                                     nbase::TimeDelta::FromMilliseconds(kTabScrollRetryMs));
    }
    return;
  }
  ScrollRangeIntoView(column, rc.top, rc.bottom);
}

void NoteForm::OnTabMouseEvent(const ui::EventArgs& args, const NoteIdInfoExType& note, bool left) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type == ui::kEventMouseButtonDown) {
    // Where the button went down, not where the pointer is by the time the
    // press is handled: on a busy desktop the hand has moved on, and the
    // drag would start only further on.
    const ui::UiRect window = GetPos();
    tab_press_ = {window.left + args.ptMouse.x, window.top + args.ptMouse.y};
    return;
  }
  if (args.Type != ui::kEventMouseMove || args.wParam != MK_LBUTTON || tab_dragging_) return;
  if (!IsBeyondTabDragThreshold(tab_press_, ui::GetCursorPos()) || !args.pSender) return;
  // Virtual lists keep their places.
  if (note.is_virtual) return;
  auto* tab = dynamic_cast<ui::Box*>(args.pSender);
  auto* label = tab ? dynamic_cast<ui::Label*>(FindSubControlByName(tab, u"label_name")) : nullptr;
  if (!label || !TabData(tab)) return;
  DragTabRequest request;
  request.note = note;
  request.width = tab->GetPos().GetWidth();
  request.height = tab->GetPos().GetHeight();
  request.title = label->GetText();
  request.text_color = label->GetStateTextColor(ui::kControlStateNormal);
  request.scale = GetScalePercent();
  request.bk_color = tab->GetBkColor();
  request.bk_image = tab->GetBkImage();
  request.drop = ToWeakCallback([this, left](int x, int y, const NoteIdInfoExType& dropped) {
    OnStripDrop(left, x, y, dropped);
  });
  tab_dragging_ = ZP_OPEN(ShowDragTabForm, request);
}

void NoteForm::OnLeftStripDrop(int x, int y, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OnStripDrop(true, x, y, note);
}

void NoteForm::OnRightStripDrop(int x, int y, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OnStripDrop(false, x, y, note);
}

// Both strips show the window's note list, so the list is reordered and the
// strips are built from it again.
void NoteForm::OnStripDrop(bool left, int x, int y, const NoteIdInfoExType& note) {
  tab_dragging_ = false;
  if (note.is_virtual || notes_.size() <= 1) return;
  ui::ScrollableBox* list = TabColumn(left);
  ui::VirtualColumnLayout* rows = TabStrip(left);
  ui::Control* panel = FindControl(left ? u"vbox_left_tab_panel" : u"vbox_right_tab_panel");
  if (!list || !rows || !panel || rows->GetRowCount() != static_cast<int>(notes_.size())) return;
  const ui::UiRect window = GetPos();
  const ui::UiPoint p{x - window.left, y - window.top};
  const ui::UiRect strip = panel->GetPos();
  if (!strip.IsPointIn(p)) return;
  std::vector<DropTab> tabs;
  for (size_t i = 0; i < notes_.size(); ++i) {
    DropTab drop;
    drop.rect = rows->GetRowRect(static_cast<int>(i));
    drop.visible = true;
    drop.is_virtual = notes_[i].is_virtual;
    drop.passable = IsVirtualTodoListNote(notes_[i]) || IsTodoInboxNote(notes_[i]);
    tabs.push_back(drop);
  }
  const ui::UiRect shown = list->GetPos();
  const int index =
      FindTabDropIndex(tabs, strip, list->GetScrollPos().cy, shown.top, shown.bottom, p);
  if (index < 0) return;
  int from = -1;
  for (size_t i = 0; i < notes_.size(); ++i) {
    if (IsSameNoteEntry(notes_[i], note)) from = static_cast<int>(i);
  }
  if (from < 0) return;
  const int count = static_cast<int>(notes_.size());
  int final_index = from;
  const TabMove move = PlanTabMove(from, index, count, &final_index);
  if (move == TabMove::kNone) return;
  ApplyTabMove(&notes_, from, final_index, move);
  RebuildNoteTabs();
  const bool in_front =
      Runtime::GetInstance().app_config().new_note_in_front == gAppConstants->setting_on;
  // Stored just before the note that follows it now: after a swap downwards
  // that is not the tab at the drop index.
  if (index == count || final_index + 1 >= count) {
    MoveNoteToLocalSortEdge(note.note, !in_front);
    return;
  }
  const NoteIdInfoExType target = notes_[final_index + 1];
  NoteDataRecord record;
  if (!target.is_virtual && GetNoteData(target.note, &record)) {
    PlaceNoteInLocalSort(note.note, !in_front, record.local_sort);
  }
}

}  // namespace zettrapad
