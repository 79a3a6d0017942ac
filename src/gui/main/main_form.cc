/*
 * Builds the main window and routes its events between the note panel, the calendar view and the
 * quadrant view. InitWindow binds the controls that exist in either mode, then FillWindow loads
 * filters, runs the area hooks and starts the timer; a window still waiting for data stops under
 * an overlay until FinishWaiting does that part. Selecting a module option picks which of the
 * views is reloaded. Work that belongs to a single area goes through the functions in
 * GetMainFormAreaHooks, each tested before it is called, so an unset hook is skipped. The UI
 * thread owns all of this, and initialised_ keeps size, mouse and Ctrl+F handling off until the
 * window is filled.
 */
#include "src/gui/main/main_form.h"

#include <cstdlib>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/tip_bar.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/calendar_cells.h"
#include "src/gui/main/main_form_search.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {
namespace {

// 6 * 86400. Counted back from the start of today it gives a range of seven dates with today
// included, not six.
constexpr int64_t kSecondsOfSixDays = 518400;
constexpr int64_t kLastSecondOfDay = 86399;
constexpr int kItemViewMinWidth = 940;
constexpr int kItemViewMinHeight = 600;
constexpr int64_t kCalendarRelayoutMs = 100;

struct NoteModule {
  const char16_t* option;
  // A pointer to member instead of the text itself, so the table can be constant while the key is
  // read from gAppConstants when an option is selected.
  std::u16string AppConstants::*key;
};
const NoteModule kNoteModules[] = {
    {u"ob_note_type_all", &AppConstants::kind_filter_all},
    {u"ob_note_type_normal", &AppConstants::kind_filter_normal},
    {u"ob_note_type_todo", &AppConstants::kind_filter_todo},
    {u"ob_note_type_remind", &AppConstants::kind_filter_remind},
    {u"ob_note_type_timeaxis", &AppConstants::kind_filter_timeaxis},
};

// The title-bar copies of the calendar and the quadrant view.
const char16_t* const kViewBoxes[] = {u"vbox_calendar_view", u"vbox_quadrant_view"};

ui::Box* FindBox(ui::Window* window, const char16_t* name) {
  return dynamic_cast<ui::Box*>(window->FindControl(name));
}

// Looks below one named parent because names such as btn_max and btn_add occur in several boxes of
// the window. Gives null when the parent is absent or is not a Box.
ui::Control* FindIn(ui::Window* window, const char16_t* parent, const char16_t* name) {
  ui::Box* box = FindBox(window, parent);
  return box ? box->FindSubControl(name) : nullptr;
}

void DoubleScrollStep(ui::Control* control) {
  // The cast also yields null for a null control, so callers can pass FindControl's result
  // unchecked. The step is doubled from its current value: a second call on the same control would
  // make it four times the first.
  auto* tree = dynamic_cast<ui::ScrollableBox*>(control);
  if (tree) tree->SetVerScrollUnitPixels(tree->GetVerScrollUnitPixels() * 2, false);
}

}  // namespace

MainForm::MainForm(bool waiting_for_data) : waiting_for_data_(waiting_for_data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  module_key_ = gAppConstants->kind_filter_all;
  MakeAllNotesCollectionId(&collection_);
  // With today starting at T, the range runs from T - 518400 to T + 86399, the last second of
  // today, before both ends are turned into dates.
  const int64_t today = GetTodayStartSeconds();
  todo_begin_ = SecondsToDate(today - kSecondsOfSixDays);
  todo_end_ = SecondsToDate(today + kLastSecondOfDay);
  if (!waiting_for_data_) GetNoteRefWindowInfo(current_, &theme_);
}

MainForm::~MainForm() = default;

// Handlers and item lists are set up before the waiting check, so they exist in both modes and
// CreateItemLists has run by the time FillWindow calls the init_item_lists hook. The waiting
// branch returns early and leaves the rest to FinishWaiting.
void MainForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  SetText(u"ZettraPad");
  title_ = dynamic_cast<ui::Label*>(FindControl(u"label_title"));
  BindModuleOptions();
  DoubleScrollStep(FindControl(u"tv_collections"));
  DoubleScrollStep(FindControl(u"tv_briefs"));
  CreateItemLists();
  BindCalendarAndQuadrant();

  tip_bar_ = FindControl(u"hbox_tip");
  tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  if (tip_bar_) {
    tip_bar_->SetVisible(false);
    // A tip that took the focus goes also when the focus goes elsewhere.
    tip_bar_->AttachEvent(ui::kEventKillFocus, [bar = tip_bar_](ui::EventArgs*) {
      bar->SetVisible(false);
      return true;
    });
  }
  if (ui::Control* loading = FindControl(u"vbox_loading")) loading->SetMargin({}, false);
  if (ui::Control* mask = FindControl(u"lce_sub_form_showing_mask")) {
    // The detail window is looked up at the moment of the click, since it may have been closed by
    // then; in that case the click has no effect.
    mask->AttachClick([](ui::EventArgs*) {
      if (auto* detail = FindForm<nim_comp::WindowEx>(kCalendarDateDetailWindowId)) {
        detail->Close();
      }
      return true;
    });
  }
  if (waiting_for_data_) {
    ShowWaitingState(true);
    return;
  }
  FillWindow();
}

// The flag is cleared first, so a second call returns at once and FillWindow, which starts the
// timer chain, does not run twice. The overlay goes away only after the window is filled, and the
// default view is chosen last because its reloads rely on the areas having been initialised.
void MainForm::FinishWaiting() {
  if (!waiting_for_data_) return;
  waiting_for_data_ = false;
  GetNoteRefWindowInfo(current_, &theme_);
  FillWindow();
  ShowWaitingState(false);
  ResetToDefaultView();
}

// The whole window under the loading overlay: nothing of an account is read
// while it waits.
void MainForm::ShowWaitingState(bool on) {
  ui::Control* loading = FindControl(u"vbox_loading");
  if (!loading) return;
  loading->SetVisible(on);
  if (!on) return;
  auto say = [this](const char16_t* name, const std::u16string& text_id) {
    if (auto* label = dynamic_cast<ui::Label*>(FindControl(name))) {
      label->SetText(ui::LanguageTable::GetText(text_id));
    }
  };
  say(u"label_loading", u"STRING_LOADING_");
  // The remainder gives 0 to loading_tip_count - 1, so a count of 5 picks among STRING_TIP_0_ to
  // STRING_TIP_4_. The count must be above zero, or the division fails.
  const int tip = std::rand() % gAppConstants->loading_tip_count;
  say(u"label_loading_tip", nbase::FormatWideString(u"STRING_TIP_%d_", tip));
}

// Must run once per window: Tick(1) below starts a chain that keeps rescheduling itself, and a
// second run would start another beside it.
void MainForm::FillWindow() {
  LoadCalendarFilter(&calendar_filter_);
  ResetQuadrantFilter(&quadrant_filter_);
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  if (areas.bind_view_handlers) areas.bind_view_handlers(this);
  InitFunctionModulesPanel();
  // The hooks run in the order written here, collections before the note list and the bars before
  // the editor. Keep that order when adding one.
  for (const auto& init : {areas.init_collection_column, areas.init_note_list, areas.init_note_bars,
                           areas.init_normal_note_editor, areas.init_item_lists}) {
    if (init) init(this);
  }
  // Until the note header binds its own title bar, the frame binds it.
  if (!areas.init_note_bars) BindTitleButtons(FindBox(this, u"box_note_header"));
  ApplyStoredLeftModulesLayout();
  RefreshUserHeader();
  // A reference marked as none, so the panel begins empty until a note is chosen.
  ShowNoteInPanel(NoteRefInfoType{true, {}});
  ApplyTheme();
  Tick(1);
  // Set last on purpose: OnSize, OnMouseMove and Ctrl+F test it, and until now they must not reach
  // areas that are only partly built.
  initialised_ = true;
}

void MainForm::CreateItemLists() {
  const std::pair<const char16_t*, const char16_t*> hosts[] = {
      {u"vbox_todo_note", u"box_todo_body"},
      {u"vbox_remind_note", u"box_remind_body"},
      {u"vbox_timeaxis_note", u"box_timeaxis_bk"}};
  for (const auto& [area, body] : hosts) {
    auto* host = dynamic_cast<ui::Box*>(FindIn(this, area, body));
    if (!host) continue;
    auto* list = new ItemsTreeView;
    list->SetName(u"tv_items");
    // A successful Add hands the list over to the host. When it fails nobody else owns the list,
    // so it is deleted here.
    if (!host->Add(list)) {
      delete list;
      continue;
    }
    list->SetVerScrollUnitPixels(
        list->GetVerScrollUnitPixels() * gAppConstants->item_list_scroll_factor, false);
  }
}

// All seven options get the hover and selection look. Five of them then get a second select
// handler from kNoteModules that filters notes, while calendar and quadrant get one that opens an
// item view. Handlers add up on an option, so binding twice would reload twice.
void MainForm::BindModuleOptions() {
  const char16_t* const options[] = {u"ob_note_type_all",      u"ob_note_type_normal",
                                     u"ob_note_type_todo",     u"ob_note_type_remind",
                                     u"ob_note_type_timeaxis", u"ob_note_type_calendar",
                                     u"ob_note_type_quadrant"};
  for (const char16_t* name : options) {
    ui::Control* option = FindControl(name);
    if (!dynamic_cast<ui::OptionTemplate<ui::Box>*>(option)) continue;
    option->AttachMouseEnter(OnOptionHoverEnter);
    option->AttachMouseLeave(OnOptionHoverLeave);
    // The option shows its selected look however it was selected.
    auto look = [](ui::EventArgs* args) { return OnOptionHoverLeave(args); };
    option->AttachSelect(look);
    option->AttachUnSelect(look);
  }
  for (const NoteModule& module : kNoteModules) {
    if (ui::Control* option = FindControl(module.option)) {
      option->AttachSelect(ToWeakCallback([this, key = module.key](ui::EventArgs*) {
        // Unary * binds before .*, so this reads the member of the object gAppConstants points to.
        OnNoteModuleSelected(*gAppConstants.*key);
        return true;
      }));
    }
  }
  if (ui::Control* option = FindControl(u"ob_note_type_calendar")) {
    option->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      ReloadItemView(true);
      return true;
    }));
  }
  if (ui::Control* option = FindControl(u"ob_note_type_quadrant")) {
    option->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      ReloadItemView(false);
      return true;
    }));
  }
}

void MainForm::OnNoteModuleSelected(const std::u16string& module_key) {
  SetClosePreviousEditor(false);
  module_key_ = module_key;
  // A true answer means that the collections, the list and the current note are all reloaded;
  // otherwise the list alone is refreshed and its default note selected.
  if (TakeReloadOnReturn()) {
    ReloadAllNoteViews();
  } else {
    ReloadNoteListAndSelectDefault();
  }
}

void MainForm::ReloadAllNoteViews() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReloadCollectionTree();
  ReloadNoteList();
  ReloadCurrentNote();
  // Comes after the three reloads, which have just done whatever was still pending.
  ClearPendingReloads();
}

// Serves both item views; the flag picks the calendar or the quadrants. The window is only ever
// enlarged here, with its top left corner kept, and it is not shrunk again on leaving the view.
void MainForm::ReloadItemView(bool calendar) {
  SetClosePreviousEditor(true);
  // The item views need room: at least 940 x 600 inside the shadow.
  const ui::UiRect shadow = GetShadowCorner();
  ui::UiRect pos = GetPos();
  const int width =
      std::max(pos.GetWidth(), DpiScale(kItemViewMinWidth) + shadow.left + shadow.right);
  const int height =
      std::max(pos.GetHeight(), DpiScale(kItemViewMinHeight) + shadow.top + shadow.bottom);
  if (width != pos.GetWidth() || height != pos.GetHeight()) {
    MoveWindow(pos.left, pos.top, width, height);
  }
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  if (calendar) {
    // A calendar filter that had to be reset is written back to storage, whereas the quadrant
    // filter below is reset in memory only.
    if (!IsCalendarFilterValid(calendar_filter_)) {
      ResetCalendarFilter(&calendar_filter_);
      SaveCalendarFilter(calendar_filter_);
    }
    // Selecting the view always starts with privacy items left out. This follows the save, so the
    // line itself changes just the filter in memory.
    calendar_filter_.include_privacy_item = false;
    if (areas.on_calendar_selected) areas.on_calendar_selected(this);
  } else {
    if (!IsQuadrantFilterValid(quadrant_filter_)) ResetQuadrantFilter(&quadrant_filter_);
    quadrant_filter_.include_privacy_item = false;
    if (areas.on_quadrant_selected) areas.on_quadrant_selected(this);
  }
}

int MainForm::DpiScale(int value) const { return ui::MulDiv(value, GetScalePercent(), 100); }

// Buttons are searched inside the given bar, since each bar has its own set under the same names;
// a name the bar lacks is skipped.
void MainForm::BindTitleButtons(ui::Box* bar) {
  if (!bar) return;
  auto bind = [this, bar](const char16_t* name, std::function<void()> action) {
    if (ui::Control* button = bar->FindSubControl(name)) {
      button->AttachClick(ToWeakCallback([action = std::move(action)](ui::EventArgs*) {
        action();
        return true;
      }));
    }
  };
  // current_ is read when the button is clicked, so the note shown at that time is opened, not the
  // one shown when the bar was bound.
  bind(u"btn_simplify", [this] { SwitchToClassicModeAndOpenNote(current_); });
  bind(u"btn_min", [this] { Minimize(); });
  bind(u"btn_max", [this] { OnMaximizeClick(true); });
  bind(u"btn_restore", [this] { OnMaximizeClick(false); });
  bind(u"btn_close", [this] { Close(); });
}

void MainForm::OnMaximizeClick(bool maximize) {
  if (maximize) {
    Maximize();
  } else {
    Restore();
  }
  SetMaximizedButtons(!maximize);
}

// The argument is true for a window at normal size, which then offers btn_max and hides
// btn_restore. Both view bars are updated even while hidden, so they are right when their view is
// next shown. The note header goes through its hook if there is one, and is handled here
// otherwise.
void MainForm::SetMaximizedButtons(bool restored) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const char16_t* view : kViewBoxes) {
    if (ui::Control* max = FindIn(this, view, u"btn_max")) max->SetVisible(restored);
    if (ui::Control* restore = FindIn(this, view, u"btn_restore")) restore->SetVisible(!restored);
  }
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  if (areas.set_header_maximized_buttons) {
    areas.set_header_maximized_buttons(this, restored);
  } else {
    if (ui::Control* max = FindIn(this, u"box_note_header", u"btn_max")) max->SetVisible(restored);
    if (ui::Control* restore = FindIn(this, u"box_note_header", u"btn_restore")) {
      restore->SetVisible(!restored);
    }
  }
}

void MainForm::BindCalendarAndQuadrant() {
  for (const char16_t* view : kViewBoxes) BindTitleButtons(FindBox(this, view));
  const std::pair<const char16_t*, std::u16string AppConstants::*> quadrants[] = {
      {u"vbox_important_and_urgent", &AppConstants::quadrant_ui},
      {u"vbox_important_and_not_urgent", &AppConstants::quadrant_nui},
      {u"vbox_not_important_and_urgent", &AppConstants::quadrant_uni},
      {u"vbox_not_important_and_not_urgent", &AppConstants::quadrant_nuni}};
  for (const auto& [name, key] : quadrants) {
    ui::Box* box = FindBox(this, name);
    ui::Control* add = box ? box->FindSubControl(u"btn_add") : nullptr;
    ui::Control* more = box ? box->FindSubControl(u"btn_more") : nullptr;
    // Both buttons are needed: a quadrant that lacks one of them gets neither handler.
    if (!add || !more) continue;
    const std::u16string priority = *gAppConstants.*key;
    add->AttachClick(ToWeakCallback([this, priority](ui::EventArgs*) {
      // The hook is fetched on each click instead of being captured, so one that is set after this
      // binding still takes effect.
      const auto& act = GetMainFormAreaHooks().quadrant_add_item;
      if (act) act(this, priority);
      return true;
    }));
    more->AttachClick(ToWeakCallback([this, priority](ui::EventArgs*) {
      const auto& act = GetMainFormAreaHooks().quadrant_more_items;
      if (act) act(this, priority);
      return true;
    }));
  }
  BindCalendarCells();
  // The privacy mask's password box follows hover and focus.
  ui::Box* mask = FindBox(this, u"box_calendar_privacy_mask");
  auto* password_box =
      dynamic_cast<ui::Box*>(mask ? mask->FindSubControl(u"box_password") : nullptr);
  ui::Control* password = mask ? mask->FindSubControl(u"re_password") : nullptr;
  if (password && password_box) {
    password->AttachMouseEnter(MakeEditBoxHotHandler(password_box));
    password->AttachSetFocus(MakeEditBoxHotHandler(password_box));
    password->AttachMouseLeave(MakeEditBoxMouseLeaveHandler(password_box));
    password->AttachKillFocus(MakeEditBoxKillFocusHandler(password_box));
  }
}

// Works in two passes: the button for further items is looked for in the month cells only, while
// the item menu and the create button are bound in the cells of all the calendar layouts.
void MainForm::BindCalendarCells() {
  std::vector<ui::Box*> cells;
  if (CollectCalendarDateCells(this, u"month", &cells)) {
    for (ui::Box* cell : cells) {
      ui::Control* more = cell->FindSubControl(u"bb_more_calendar_date_more");
      if (!more) continue;
      // The handler hangs on a child of the very cell it captures by pointer. Cells created after
      // this pass have no handlers and need binding of their own.
      more->AttachClick(ToWeakCallback([this, cell](ui::EventArgs*) {
        const auto& act = GetMainFormAreaHooks().calendar_more_items;
        if (act) act(this, cell);
        return true;
      }));
    }
  }
  if (!CollectAllCalendarDateCells(this, &cells)) return;
  for (ui::Box* cell : cells) {
    ui::Control* items = cell->FindSubControl(u"lb_items");
    ui::Control* create = cell->FindSubControl(u"btn_create");
    if (!items || !create) continue;
    items->AttachMenu(ToWeakCallback([this, cell](ui::EventArgs* args) {
      const auto& act = GetMainFormAreaHooks().calendar_item_menu;
      if (act) act(this, cell, args);
      return true;
    }));
    create->AttachClick(ToWeakCallback([this, cell](ui::EventArgs*) {
      const auto& act = GetMainFormAreaHooks().calendar_create_item;
      if (act) act(this, cell);
      return true;
    }));
  }
}

bool MainForm::IsModuleOptionSelected(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* option = dynamic_cast<ui::OptionGroupMember*>(FindControl(name));
  return option && option->IsSelected();
}

void MainForm::SelectModuleOption(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* option = dynamic_cast<ui::OptionGroupMember*>(FindControl(name));
  // An option that is already selected is left alone, so its select handlers, and the reloads they
  // start, do not run again.
  if (option && !option->IsSelected()) option->Selected(true, true);
}

// Goes back to all notes of all collections, reloads everything once, then tries to show the note
// last selected in the super combined window. Each failed check below simply leaves the view as
// the reload made it.
void MainForm::ResetToDefaultView() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  module_key_ = gAppConstants->kind_filter_all;
  MakeAllNotesCollectionId(&collection_);
  // Selected without the module handler: the reloads follow here once.
  if (auto* all = dynamic_cast<ui::OptionTemplate<ui::Box>*>(FindControl(u"ob_note_type_all"))) {
    // This removes the look handler along with the module handler, so both have to be attached
    // again after the selection, in the order BindModuleOptions uses.
    all->DetachEvent(ui::kEventSelect);
    all->Selected(true, true);
    all->AttachSelect(OnOptionHoverLeave);
    all->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      OnNoteModuleSelected(gAppConstants->kind_filter_all);
      return true;
    }));
  }
  // The answer is dropped because a full reload follows in either case; taking it here keeps the
  // next module selection from acting on it.
  TakeReloadOnReturn();
  ReloadAllNoteViews();

  NoteWindowKey key;
  MakeSuperCombinedWindowKey(&key);
  NoteRefInfoType stored;
  if (!GetCombinedWindowSelectedNote(key, &stored) || stored.is_none) return;
  const NoteIdInfoExType& note = stored.note_ex;
  if (!IsNoteIdInfoExAvailable(note)) return;
  if (note.is_virtual) {
    const bool shown = IsVirtualTodoListNote(note)
                           ? IsSettingOn(GlobalConfig::GetInstance().statistic_todo_note_show_onoff)
                           : IsTodoInboxNote(note);
    if (!shown) return;
  } else {
    NoteDataRecord data;
    if (!GetNoteData(note.note, &data) || !IsSettingOn(data.visibility)) return;
  }
  ShowNoteInMainForm(note);
}

void MainForm::ShowNoteInPanel(const NoteRefInfoType& ref) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Another note shown by a way that takes no focus (a search result, the
  // tray menu): the field typed in is left first, which saves it.
  if (ref.is_none || !NoteRefEqualsNoteIdInfoEx(current_, ref.note_ex)) LeavePanelField();
  // Filled in a local first, so when the lookup fails current_ and theme_ still describe the note
  // that was shown before. A failure in the later load is different: the new reference stays
  // current and only a tip is shown. The field is left above while current_ is still the old note,
  // so what it saves on losing focus meets the old state.
  NoteThemeInfo theme;
  if (!GetNoteRefWindowInfo(ref, &theme)) {
    ShowTip(u"获取数据失败");
    return;
  }
  current_ = ref;
  theme_ = theme;
  if (!LoadNoteIntoPanel(ref, theme)) ShowTip(u"加载便签失败");
  LayOutNotePanel();
}

void MainForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!tip_bar_ || !tip_) return;
  ShowTipBar(this, tip_bar_, true);
  tip_->SetText(text);
}

// An open search gets the key first. After that an editable field gives up its focus, which lets
// it store its text. The key counts as handled even if neither applied.
bool MainForm::OnEscapeKey() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (EscapeNoteSearch(this)) return true;
  auto* field = dynamic_cast<ui::RichEdit*>(GetFocus());
  if (field && !field->IsReadOnly()) FocusTitleLabel();
  return true;
}

// The label serves as a neutral place for the focus: moving it there makes an editor lose it and
// run its own focus handlers.
void MainForm::FocusTitleLabel() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (title_) title_->SetFocus();
}

void MainForm::LeavePanelField() { LeaveFieldWithin(FindControl(u"vbox_note")); }

void MainForm::LeaveFieldWithin(ui::Control* area) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* field = dynamic_cast<ui::RichEdit*>(GetFocus());
  if (!field || field->IsReadOnly() || !area) return;
  // Climbs from the focused field through its parents, so a field at any depth inside the area is
  // found, while one elsewhere in the window keeps its caret.
  for (ui::Control* c = field; c; c = c->GetParent()) {
    if (c == area) {
      FocusTitleLabel();
      return;
    }
  }
}

LRESULT MainForm::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (uMsg == WM_NCLBUTTONDOWN) {
    // A press that may move or size the window leaves an editor its caret,
    // so the keys after a drag go on into the editor. The window manager
    // moves it from the press on, and its grab ends the move for the kit
    // before the pointer moves: a click cannot be told from a drag here.
    auto* field = dynamic_cast<ui::RichEdit*>(GetFocus());
    if (!field || field->IsReadOnly()) FocusTitleLabel();
  } else if (uMsg == WM_CLOSE) {
    // A content editor loses the focus and stores its text, also before the
    // window closes (Esc, its buttons, quitting).
    FocusTitleLabel();
  } else if (uMsg == WM_KEYDOWN && wParam == 'F' && (ui::GetKeyState(VK_CONTROL) & 0x8000) &&
             initialised_ && IsNoteListShown() && HandleCtrlF()) {
    return 0;
  }
  return PopupFormBase::HandleMessage(uMsg, wParam, lParam);
}

// Sends the search button a made-up click, so the shortcut takes the same path as the mouse.
bool MainForm::HandleCtrlF() {
  auto* search = dynamic_cast<ui::ButtonBox*>(FindControl(u"bb_search"));
  if (!search) return false;
  search->SetFocus();
  ui::EventArgs click;
  click.Type = ui::kEventClick;
  click.pSender = search;
  click.ptMouse = GetLastMousePos();
  click.dwTimestamp = ui::GetTickCountMs();
  search->SendEvent(click);
  return true;
}

LRESULT MainForm::OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainFormAreaHooks& areas = GetMainFormAreaHooks();
  if (IsNoteListShown() && areas.is_over_size_grip) {
    const ui::UiRect pos = GetPos();
    // This message carries screen coordinates, so the window position is taken off: with the
    // window at x 200, a pointer at 1190 becomes 990. Answering HTBOTTOMRIGHT makes the system
    // treat a press there as sizing by the corner.
    const ui::UiPoint client{GET_X_LPARAM(lParam) - pos.left, GET_Y_LPARAM(lParam) - pos.top};
    if (areas.is_over_size_grip(this, client)) {
      bHandled = true;
      return HTBOTTOMRIGHT;
    }
  }
  return PopupFormBase::OnNcHitTest(uMsg, wParam, lParam, bHandled);
}

LRESULT MainForm::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (initialised_) {
    // Minimizing matches neither case and leaves the buttons as they were.
    if (wParam == SIZE_RESTORED) {
      SetMaximizedButtons(true);
    } else if (wParam == SIZE_MAXIMIZED) {
      SetMaximizedButtons(false);
    }
    LayOutNotePanel();
    // The task runs after the base class has handled this size. Each size message posts its own
    // task, and the view is tested when the task runs because the user may have switched away in
    // the meantime.
    nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                                     const auto& relayout =
                                         GetMainFormAreaHooks().relayout_calendar;
                                     if (relayout && IsCalendarViewShown()) relayout(this);
                                   }),
                                   nbase::TimeDelta::FromMilliseconds(kCalendarRelayoutMs));
  }
  return PopupFormBase::OnSize(uMsg, wParam, lParam, bHandled);
}

LRESULT MainForm::OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Already relative to the client area for this message, so unlike in OnNcHitTest nothing is
  // subtracted.
  const ui::UiPoint point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (!initialised_) {
    // Waiting for the account's data: nothing under the overlay follows.
  } else if (IsNoteListShown()) {
    const MainNoteKindPanel* panel = ShownKindPanel();
    if (panel && panel->mouse_move && !IsNormalNoteKind(current_.note_ex)) {
      panel->mouse_move(this, point);
    }
  } else if (IsCalendarViewShown()) {
    const auto& follow = GetMainFormAreaHooks().calendar_mouse_move;
    if (follow) follow(this, point);
  }
  bHandled = false;
  return PopupFormBase::OnMouseMove(uMsg, wParam, lParam, bHandled);
}

// Reschedules itself with the next count. With a tick of 100 ms, 1000 / 100 = 10 makes every tenth
// call check the time state, and 500 / 100 = 5 makes every fifth advance the search. The tick must
// lie between 1 and 500, since a larger one makes 500 / tick zero and the remainder undefined.
void MainForm::Tick(int count) {
  const int64_t tick = gAppConstants->main_form_tick_ms;
  if (count % (1000 / tick) == 0 && !current_.is_none &&
      (IsRemindNoteKind(current_.note_ex) || IsTimeAxisNoteKind(current_.note_ex))) {
    const MainNoteKindPanel* panel = ShownKindPanel();
    // Remind and time axis notes can change with the clock alone, so the note is reloaded only
    // when its panel reports such a change.
    if (panel && panel->time_state_changed && panel->time_state_changed(this)) ReloadCurrentNote();
  }
  if (count % (500 / tick) == 0) {
    const auto& search = GetMainFormAreaHooks().note_search_step;
    if (search) search(this);
  }
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 ToWeakCallback([this, count] { Tick(count + 1); }),
                                 nbase::TimeDelta::FromMilliseconds(tick));
}

void MainForm::ShowTrayBalloon(const std::u16string& text) { ZP_OPEN(ShowTrayBalloon, text); }

// Null when there is no main form or when the window found is of another class, so callers have to
// test the result.
MainForm* FindMainForm() { return dynamic_cast<MainForm*>(FindMainFormUpdate()); }

MainForm* ShowMainFormOnMonitor(HMONITOR monitor, const std::u16string& window_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<MainForm>(monitor, window_id);
}

MainForm* ShowWaitingMainFormOnMonitor(HMONITOR monitor, const std::u16string& window_id) {
  // The extra true is the constructor's waiting_for_data; such a window stays under its overlay
  // until FinishWaiting is called.
  return ShowFormOnMonitor<MainForm>(monitor, window_id, true);
}

void FillMainFormOpeners(WindowOpeners* o) {
  o->MakeMainWindow = [](HMONITOR monitor, bool waiting_for_data) {
    // The waiting window is not reset to the default view here, because nothing of the account may
    // be read yet; FinishWaiting does that later.
    if (waiting_for_data) {
      ShowWaitingMainFormOnMonitor(monitor, kMainWindowId);
    } else if (MainForm* form = ShowMainFormOnMonitor(monitor, kMainWindowId)) {
      form->ResetToDefaultView();
    }
  };
}

}  // namespace zettrapad
