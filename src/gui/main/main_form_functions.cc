// The function modules column and the layout of the three left columns: the
// tool, help, collapse and expand buttons, and the stored flags that show,
// collapse or hide the columns while the note panel keeps its size.
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/option.h"
#include "src/core/app_constants.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// The column is shown only when each of these, like each tool button below, is found in it as a
// ui::Box. A name added here without its control in the layout keeps the whole column hidden.
const char16_t* const kModuleOptions[] = {u"ob_note_type_all",      u"ob_note_type_normal",
                                          u"ob_note_type_todo",     u"ob_note_type_remind",
                                          u"ob_note_type_timeaxis", u"ob_note_type_calendar",
                                          u"ob_note_type_quadrant"};
const char16_t* const kToolButtons[] = {u"bb_recycle", u"bb_note_manage", u"bb_my_share",
                                        u"bb_contact_manage"};

// Binds a click that finds the open main window first.
void BindClick(ui::Window* window, const char16_t* name, void (*act)(MainForm*)) {
  // A missing control, or one that is not a ButtonBox, is left without a handler. The form is
  // looked up again at click time, so the handler holds no window pointer and does nothing once
  // the window is gone.
  ui::Control* button = window->FindControl(name);
  if (!dynamic_cast<ui::ButtonBox*>(button)) return;
  button->AttachClick([act](ui::EventArgs*) {
    if (MainForm* form = FindMainForm()) act(form);
    return true;
  });
}

// The labels of an option's or a tool button's looks follow the column.
void SizeColumnItem(ui::Control* item, const char16_t* third, int width, bool expanded) {
  // The item must be a ui::Box: the cast result is used unchecked, and ApplyLeftModulesLayout
  // tests the type before calling. The width is set first, so an item that lacks a look still
  // takes the column's width.
  item->SetFixedWidth(width);
  auto* box = dynamic_cast<ui::Box*>(item);
  ui::Control* looks[] = {box->FindSubControl(u"hbox_default"), box->FindSubControl(u"hbox_hover"),
                          box->FindSubControl(third)};
  // All three looks must exist before a label changes, so the default, hover and third looks
  // cannot disagree about showing text.
  for (ui::Control* look : looks) {
    if (!look) return;
  }
  for (ui::Control* look : looks) {
    if (ui::Control* label = static_cast<ui::Box*>(look)->FindSubControl(u"label_content")) {
      label->SetVisible(expanded);
    }
  }
}

}  // namespace

// Adds the fixed widths of the columns whose visible flag is set. With widths 60, 200 and 250 and
// the middle column hidden the result is 310. ApplyLeftModulesLayout needs this value from before
// it changes the columns.
int MainForm::ShownLeftColumnsWidth() {
  int width = 0;
  for (const char16_t* name : {u"vbox_functions", u"vbox_collections", u"vbox_briefs"}) {
    ui::Control* column = FindControl(name);
    if (column && column->IsVisibleFlag()) width += column->GetFixedWidth();
  }
  return width;
}

void MainForm::InitFunctionModulesPanel() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const char16_t* name : kToolButtons) {
    if (auto* button = dynamic_cast<ui::ButtonBox*>(FindControl(name))) {
      AttachStateButtonLooks(button);
    }
  }
  // The lambdas capture nothing, which lets them convert to the plain function pointer BindClick
  // takes; the form reaches them as the argument.
  BindClick(this, u"bb_recycle", [](MainForm* form) { form->ShowRecycleWindow(); });
  BindClick(this, u"bb_note_manage", [](MainForm* form) { form->ShowNoteManageWindow(); });
  BindClick(this, u"bb_my_share", [](MainForm* form) { form->ShowNoteShareManageWindow(); });
  BindClick(this, u"bb_contact_manage",
            [](MainForm* form) { form->ShowContactsManageWindow(u""); });
  BindClick(this, u"bb_help1", [](MainForm*) { OpenHelpPage(); });
  BindClick(this, u"bb_help2", [](MainForm*) { OpenHelpPage(); });
  BindClick(this, u"bb_functions_collapse",
            [](MainForm* form) { form->SetFunctionColumnExpanded(false); });
  BindClick(this, u"bb_functions_expand",
            [](MainForm* form) { form->SetFunctionColumnExpanded(true); });
}

void MainForm::ApplyStoredLeftModulesLayout() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainFormPanelLayout params;
  // When loading fails the columns stay as they are, since no default layout is applied in its
  // place.
  if (!LoadMainFormPanelLayout(&params)) {
    ShowTrayBalloon(u"获取数据失败");
    return;
  }
  ApplyLeftModulesLayout(params);
}

namespace {

using FlagSetter = bool (DataDB::*)(const std::u16string&);

}  // namespace

// Writes one flag, then has the form read the whole layout back, so what is shown comes from the
// stored values and not from |on|. A failed write only calls |balloon| and leaves the columns
// alone.
static void StoreLeftModulesFlag(MainForm* form, FlagSetter setter, bool on,
                                 const std::function<void(const std::u16string&)>& balloon) {
  DataDB& db = Runtime::GetInstance().data_db();
  if (!(db.*setter)(on ? gAppConstants->setting_on : gAppConstants->setting_off)) {
    balloon(u"修改失败");
    return;
  }
  form->ApplyStoredLeftModulesLayout();
}

void MainForm::SetFunctionColumnExpanded(bool expanded) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  StoreLeftModulesFlag(this, &DataDB::SetMainFormModuleFunctionExpand, expanded,
                       [this](const std::u16string& text) { ShowTrayBalloon(text); });
}

void MainForm::SetCollectionColumnShown(bool shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  StoreLeftModulesFlag(this, &DataDB::SetMainFormModuleCollectionExpand, shown,
                       [this](const std::u16string& text) { ShowTrayBalloon(text); });
}

// Only this flag is written, so the function and collection flags keep their values and apply
// again when the columns come back.
void MainForm::SetLeftModulesShown(bool shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  StoreLeftModulesFlag(this, &DataDB::SetMainFormLeftModulesShow, shown,
                       [this](const std::u16string& text) { ShowTrayBalloon(text); });
}

// Shows or hides the columns by |params|, then resizes the window around an unchanged note panel.
// With a 600 wide note panel, new left columns of 300 and shadows of 10 on both sides, the window
// becomes 300 + 600 + 20 = 920 wide.
void MainForm::ApplyLeftModulesLayout(const MainFormPanelLayout& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* hide_left = dynamic_cast<ui::ButtonBox*>(FindControl(u"bb_hide_left_modules"));
  ui::Control* show_left = dynamic_cast<ui::ButtonBox*>(FindControl(u"bb_show_left_modules"));
  ui::Control* note = dynamic_cast<ui::VBox*>(FindControl(u"vbox_note"));
  if (!hide_left || !show_left || !note) return;
  const ui::UiRect shadow = GetShadowCorner();
  const ui::UiRect pos = GetPos();
  ui::UiRect note_rect = note->GetPos();
  // Measured before the visibility changes below; afterwards it would give the new columns, and
  // the old width could no longer be subtracted.
  const int old_left = ShownLeftColumnsWidth();

  // The function column.
  auto* functions = dynamic_cast<ui::Box*>(FindControl(u"vbox_functions"));
  if (functions) {
    // Hidden until the children are checked, so an incomplete column, or one switched off by the
    // stored flag, simply stays hidden.
    functions->SetVisible(false);
    std::vector<ui::Control*> options;
    std::vector<ui::Control*> tools;
    for (const char16_t* name : kModuleOptions) options.push_back(functions->FindSubControl(name));
    for (const char16_t* name : kToolButtons) tools.push_back(functions->FindSubControl(name));
    ui::Control* user = functions->FindSubControl(u"bb_user");
    ui::Control* help1 = functions->FindSubControl(u"bb_help1");
    ui::Control* help2 = functions->FindSubControl(u"bb_help2");
    ui::Control* collapse = functions->FindSubControl(u"bb_functions_collapse");
    ui::Control* expand = functions->FindSubControl(u"bb_functions_expand");
    bool complete = user && help1 && help2 && collapse && expand;
    // The cast gives null for a missing control as well as for one of another type, so both count
    // as incomplete. SizeColumnItem relies on this check.
    for (ui::Control* c : options) complete = complete && dynamic_cast<ui::Box*>(c);
    for (ui::Control* c : tools) complete = complete && dynamic_cast<ui::Box*>(c);
    if (params.left_modules_show && complete) {
      const bool expanded = params.module_function_expand;
      const int width = expanded ? params.function_width_expanded : params.function_width_collapsed;
      const int item = expanded ? params.fourth_width : params.third_width;
      functions->SetFixedWidth(width);
      user->SetFixedWidth(width);
      if (ui::Control* details = static_cast<ui::Box*>(user)->FindSubControl(u"hbox_details")) {
        details->SetVisible(true);
      }
      // Options and tool buttons differ only in their third look: a selected one for options, a
      // clicked one for tools.
      for (ui::Control* option : options) SizeColumnItem(option, u"hbox_select", item, expanded);
      for (ui::Control* tool : tools) SizeColumnItem(tool, u"hbox_click", item, expanded);
      // Exactly one help button and one of the collapse and expand pair is visible in either
      // state.
      help1->SetVisible(!expanded);
      help2->SetVisible(expanded);
      collapse->SetVisible(expanded);
      expand->SetVisible(!expanded);
      functions->SetVisible(true);
    }
  }

  // The collection column and the note list.
  ui::Control* collections = dynamic_cast<ui::Box*>(FindControl(u"vbox_collections"));
  ui::Control* briefs = dynamic_cast<ui::Box*>(FindControl(u"vbox_briefs"));
  if (collections && briefs) {
    collections->SetVisible(false);
    briefs->SetVisible(false);
    ui::Control* hide = static_cast<ui::Box*>(collections)->FindSubControl(u"bb_hide_collections");
    ui::Control* show = static_cast<ui::Box*>(briefs)->FindSubControl(u"bb_show_collections");
    // The hide button sits in the collection column and the show button in the note list's column.
    // Both are required, because without one of them the user could not switch back.
    if (params.left_modules_show && hide && show) {
      const bool shown = params.module_collection_expand;
      collections->SetVisible(shown);
      hide->SetVisible(shown);
      show->SetVisible(!shown);
      // The note list stays visible even when the collections are hidden, as it carries the button
      // that brings them back.
      briefs->SetVisible(true);
    }
  }

  hide_left->SetVisible(params.left_modules_show);
  show_left->SetVisible(!params.left_modules_show);

  // The window grows or shrinks by the left columns; the note panel keeps
  // its size.
  if (!note->IsVisible()) return;
  // The new width comes from the stored layout, scaled for the display, while old_left was summed
  // from the controls.
  const int left = DpiScale(GetMainFormLeftWidth(params));
  SetMinInfo(left + DpiScale(params.content_min_width) + shadow.left + shadow.right,
             DpiScale(params.min_height) + shadow.top + shadow.bottom, false);
  if (pos.IsEmpty()) {
    // Still being created: the size the window opens at changes instead.
    const ui::UiSize init = GetInitSize();
    // Only the width changes, by the difference of the columns: an initial 1000 with columns going
    // from 500 to 300 becomes 800.
    SetInitSize(init.cx - old_left + left, init.cy, false, false);
    return;
  }
  if (note_rect.IsEmpty()) {
    // Not laid out yet: the note panel is what the left columns leave.
    note_rect = ui::UiRect(0, 0, pos.GetWidth() - shadow.left - shadow.right - old_left,
                           pos.GetHeight() - shadow.top - shadow.bottom);
  }
  const int width = left + note_rect.GetWidth() + shadow.left + shadow.right;
  const int height = note_rect.GetHeight() + shadow.top + shadow.bottom;
  // The top left corner stays, so the right edge moves. The window is shown and raised but not
  // activated, which leaves the keyboard focus where it is.
  SetWindowPos(HWND_TOP, pos.left, pos.top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

}  // namespace zettrapad
