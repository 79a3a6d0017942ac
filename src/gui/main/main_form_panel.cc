// The note panel of the main window: loading a reference into one of the
// kind boxes, fitting the name buttons, re-theming the shown note; the
// business hooks over the panel; and the tables of kind panels and areas.
#include <map>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/main/item_menu_closer.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/shared_settings.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int64_t kLayoutRetryMs = 100;

// The kind is a pointer to a member, so its key is read from gAppConstants on use and the table
// itself does not depend on that object being set up.
struct KindBox {
  const char16_t* name;
  std::u16string AppConstants::*kind;
};
const KindBox kKindBoxes[] = {
    {u"vbox_normal_note", &AppConstants::note_type_normal},
    {u"vbox_todo_note", &AppConstants::note_type_todo},
    {u"vbox_remind_note", &AppConstants::note_type_remind},
    {u"vbox_timeaxis_note", &AppConstants::note_type_timeaxis},
};

// Made on first use and never deleted, so the stored callbacks are not destroyed at exit, when
// what they refer to may be gone. The other tables here work the same way.
std::map<std::u16string, MainNoteKindPanel>& KindPanels() {
  static auto* panels = new std::map<std::u16string, MainNoteKindPanel>;
  return *panels;
}

MainFormAreaHooks& AreaHooks() {
  static auto* hooks = new MainFormAreaHooks;
  return *hooks;
}

// The menus open over the content and over the to-do items; one each.
std::function<void()>& PendingMenuClose() {
  static auto* action = new std::function<void()>;
  return *action;
}
std::function<void()>& PendingItemMenuClose() {
  static auto* action = new std::function<void()>;
  return *action;
}

void RunOnce(std::function<void()>& action) {
  // The slot is emptied before the call. A closer that sets a new one keeps it, and a nested close
  // finds nothing to run twice. The explicit reset is needed because a moved-from std::function
  // has no specified content.
  std::function<void()> run = std::move(action);
  action = nullptr;
  if (run) run();
}

std::u16string KindOf(const NoteIdInfoExType& note) {
  return note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
}

}  // namespace

void RegisterMainNoteKindPanel(const std::u16string& kind_key, MainNoteKindPanel panel) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Registering a kind again replaces its earlier panel.
  KindPanels()[kind_key] = std::move(panel);
}

// The pointer goes into the map and stays valid while other kinds are added; clearing the panels
// ends it.
const MainNoteKindPanel* FindMainNoteKindPanel(const std::u16string& kind_key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = KindPanels().find(kind_key);
  return it == KindPanels().end() ? nullptr : &it->second;
}

void ClearMainNoteKindPanelsForTesting() { KindPanels().clear(); }

void SetMainFormAreaHooks(MainFormAreaHooks hooks) { AreaHooks() = std::move(hooks); }

// A reference to the live table, so a later SetMainFormAreaHooks shows through it.
const MainFormAreaHooks& GetMainFormAreaHooks() { return AreaHooks(); }

// Hides all boxes of the panel, then shows the one for |ref|. Returns false when a control is
// missing or the note's kind has no registered panel that can show it; in the second case the
// boxes are already hidden.
bool MainForm::LoadNoteIntoPanel(const NoteRefInfoType& ref, const NoteThemeInfo& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* panel = dynamic_cast<ui::Box*>(FindControl(u"vbox_note"));
  if (!panel) return false;
  std::vector<ui::Control*> boxes;
  for (const KindBox& kind : kKindBoxes) {
    boxes.push_back(FindNearestSubControl(panel, kind.name));
  }
  // The same note loaded again makes its rows anew: a row typed in saves
  // first. The header's search field stays.
  for (ui::Control* box : boxes) LeaveFieldWithin(box);
  ui::Control* mask = FindNearestSubControl(panel, u"box_private_mask");
  auto* none = dynamic_cast<ui::Box*>(FindNearestSubControl(panel, u"vbox_none"));
  ui::Control* header = FindNearestSubControl(panel, u"box_note_header");
  ui::Control* tail = FindNearestSubControl(panel, u"hbox_note_tail");
  // Every control is checked before the first visibility change, so a missing one leaves the old
  // note on view.
  for (ui::Control* box : boxes) {
    if (!box) return false;
  }
  if (!mask || !none || !header || !tail) return false;
  for (ui::Control* box : boxes) box->SetFadeVisible(false);
  mask->SetFadeVisible(false);
  none->SetFadeVisible(false);
  header->SetFadeVisible(true);
  tail->SetFadeVisible(false);
  // No note to show is a success: the empty box appears and |theme| is not used.
  if (ref.is_none) {
    none->SetFadeVisible(true);
    SetSubControlBkImage(none, u"control_icon_none_note", GetScalePercent(),
                         GetThemeFreeFolder() + u"main/note/", u"icon_none_note");
    const auto& header_empty = GetMainFormAreaHooks().theme_note_header_empty;
    if (header_empty) header_empty(this);
    return true;
  }
  const MainNoteKindPanel* kind = FindMainNoteKindPanel(KindOf(ref.note_ex));
  if (!kind || !kind->show) return false;
  // The note is loaded before its theme is applied, so the theme meets the rows just made. A kind
  // without apply_theme is shown as it is.
  kind->show(this, ref.note_ex);
  if (kind->apply_theme) kind->apply_theme(this, ref.note_ex, theme);
  return true;
}

void MainForm::LayOutNotePanel() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* panel = dynamic_cast<ui::Box*>(FindControl(u"vbox_note"));
  if (!panel || !FindNearestSubControl(panel, u"vbox_none")) return;
  bool retry = false;
  for (const KindBox& kind : kKindBoxes) {
    ui::Control* box = FindNearestSubControl(panel, kind.name);
    if (!box) return;
    // Only a visible box is fitted; a hidden one gets its turn when it is shown and this runs
    // again.
    if (!box->IsVisible()) continue;
    // Reads as (*gAppConstants).*(kind.kind): the key of this box's kind.
    const MainNoteKindPanel* shown = FindMainNoteKindPanel(*gAppConstants.*kind.kind);
    if (shown && shown->fit_name_button && !shown->fit_name_button(this)) retry = true;
  }
  // A box laid out for the first time has no width yet.
  if (retry) {
    // Repeats until the visible box's fit succeeds. The callback is weak, so a form destroyed
    // during the wait is not touched.
    nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] { LayOutNotePanel(); }),
                                   nbase::TimeDelta::FromMilliseconds(kLayoutRetryMs));
  }
}

void MainForm::RethemeShownNote() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteRefInfoType ref;
  bool listed = false;
  GetShownNoteState(&ref, &listed);
  if (!listed) return;
  NoteViewStateInfo state;
  // Taken before the reload, which makes the rows anew and would lose the state;
  // RestoreNoteViewState puts it back afterwards. If capturing fails, nothing is reloaded.
  if (!CaptureNoteViewState(&state)) {
    ShowTip(u"获取当前便签状态失败");
    return;
  }
  if (!LoadNoteIntoPanel(ref, theme_)) {
    ShowTip(u"加载便签失败");
    return;
  }
  RestoreNoteViewState(state);
  const auto& retheme = GetMainFormAreaHooks().retheme_note_row;
  // The virtual to-do list has no theme of its own to carry to a list row, so it is skipped.
  if (!IsVirtualTodoListNote(ref.note_ex) && retheme) retheme(this, ref.note_ex, theme_);
}

// The colours come from the theme the form holds, the transparency from the settings.
NoteThemeInput MainForm::GetShownNoteAppearance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteThemeInput look;
  look.custom_theme = theme_.custom_theme;
  look.custom_bg_color = theme_.custom_bg_color;
  look.custom_style = theme_.custom_style;
  look.theme = theme_.theme;
  GetTransparencySetting(&look.transparent, &look.transparence);
  return look;
}

// Changes only the theme held in memory and reloads the note if the list is shown.
// RestoreNoteTheme undoes it by fetching the current note's theme again. The transparency in
// |theme| is not used here.
void MainForm::ShowNoteTheme(const NoteThemeInput& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  theme_.custom_theme = theme.custom_theme;
  theme_.custom_bg_color = theme.custom_bg_color;
  theme_.custom_style = theme.custom_style;
  theme_.theme = theme.theme;
  if (IsNoteListShown()) RethemeShownNote();
}

void MainForm::RestoreNoteTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteThemeInfo theme;
  // On failure the held theme stays and nothing is redrawn.
  if (!GetNoteRefWindowInfo(current_, &theme)) return;
  theme_ = theme;
  if (IsNoteListShown()) RethemeShownNote();
}

ui::RichEdit* MainForm::GetContentRichEdit() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* box = dynamic_cast<ui::Box*>(FindControl(u"vbox_normal_note"));
  return dynamic_cast<ui::RichEdit*>(box ? box->FindSubControl(u"re_content") : nullptr);
}

void MainForm::CloseOpenContentMenu() { RunOnce(PendingMenuClose()); }

void MainForm::SetOpenContentMenuCloser(std::function<void()> closer) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An earlier closer still waiting is replaced without being run.
  PendingMenuClose() = std::move(closer);
}

bool MainForm::GetContentTextLimit(int* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The order matters: note_ex counts only when there is a note, and its note member only when it
  // is not virtual. When this returns false here, |out| is not written.
  if (current_.is_none || current_.note_ex.is_virtual ||
      current_.note_ex.note.note_type != gAppConstants->note_type_normal) {
    return false;
  }
  const MainNoteKindPanel* normal = FindMainNoteKindPanel(gAppConstants->note_type_normal);
  return normal && normal->content_text_limit && normal->content_text_limit(this, out);
}

void MainForm::UpdateEditToolbar() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* content = GetContentRichEdit();
  auto* toolbar = dynamic_cast<ui::HBox*>(FindControl(u"hbox_normal_note_toolbar"));
  // Without focus in the content the buttons keep their last state.
  if (!content || !content->IsFocused() || !toolbar) return;
  ui::Control* undo = toolbar->FindSubControl(u"bb_undo");
  ui::Control* redo = toolbar->FindSubControl(u"bb_redo");
  if (!undo || !redo) return;
  undo->SetEnabled(content->CanUndo());
  redo->SetEnabled(content->CanRedo());
}

void MainForm::ShowDefaultTextColor(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainNoteKindPanel* normal = FindMainNoteKindPanel(gAppConstants->note_type_normal);
  if (normal && normal->show_font_color) normal->show_font_color(this, name);
}

void MainForm::ShowDefaultBackColor(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainNoteKindPanel* normal = FindMainNoteKindPanel(gAppConstants->note_type_normal);
  if (normal && normal->show_highlight_color) normal->show_highlight_color(this, name);
}

ui::Control* MainForm::FindTodoItemRow(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const MainNoteKindPanel* todo = FindMainNoteKindPanel(gAppConstants->note_type_todo);
  // Gives nullptr when no to-do panel is registered or it cannot look up rows.
  return todo && todo->find_item_row ? todo->find_item_row(this, item) : nullptr;
}

// Uses its own slot, so closing an item menu leaves the content menu's closer waiting.
void MainForm::CloseOpenItemMenu() { RunOnce(PendingItemMenuClose()); }

void SetPendingItemMenuCloser(std::function<void()> closer) {
  PendingItemMenuClose() = std::move(closer);
}

}  // namespace zettrapad
