// The repeat count window and the end date window of the repeat editor.
#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/todo_item_constant/todo_item_constant_form.h"

namespace zettrapad {

namespace {

// A name the layout lacks is ignored, so both windows can share the calls below.
void Shown(ui::Window* window, const char16_t* name, bool shown) {
  if (ui::Control* control = window->FindControl(name)) control->SetVisible(shown);
}

// The action's return value becomes the event handler's result. The handler keeps its own copy of
// the action.
void OnClickOf(ui::Window* window, const char16_t* name, std::function<bool()> action) {
  if (ui::Control* control = window->FindControl(name)) {
    control->AttachClick([action](ui::EventArgs*) { return action(); });
  }
}

// Minimise, close without a result, the root taking clicks, tip rows hidden.
void BindSmallFrame(PopupFormBase* form) {
  if (ui::Box* root = form->GetRoot()) root->AttachClick([](ui::EventArgs*) { return true; });
  // The raw form pointer is held by a control of that same form, so the handler does not need a
  // weak reference.
  OnClickOf(form, u"btn_min", [form] {
    form->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return true;
  });
  OnClickOf(form, u"btn_close", [form] {
    form->Close(1);
    return true;
  });
  for (const char16_t* name : {u"hbox_tip", u"hbox_mask", u"label_mask_tip", u"vbox_loading"}) {
    Shown(form, name, false);
  }
}

}  // namespace

// Kind is not interpreted here: it selects the prompt and the input check, and goes back to the
// caller with the count.
TodoItemConstantEditTimesForm::TodoItemConstantEditTimesForm(std::u16string kind, Done on_done)
    : kind_(std::move(kind)), on_done_(std::move(on_done)) {}

// Both ways of confirming, the button and the Return key in the input, end in OnConfirm, so the
// input is checked in one place.
void TodoItemConstantEditTimesForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindSmallFrame(this);
  if (ui::Box* root = GetRoot()) {
    // Sees the bubbled events of the whole window and acts only on Return from re_times, which it
    // turns into a click on the confirm button.
    root->AttachBubbledEvent(ui::kEventAll, [this](ui::EventArgs* args) {
      if (args->Type == ui::kEventReturn && args->pSender &&
          args->pSender->GetName() == u"re_times") {
        if (ui::Control* confirm = FindControl(u"btn_confirm"))
          SendNotify(confirm, ui::kEventClick);
      }
      return true;
    });
  }
  OnClickOf(this, u"btn_confirm", [this] { return OnConfirm(); });
  auto* edit = dynamic_cast<ui::RichEdit*>(FindControl(u"re_times"));
  ui::Control* clear = FindControl(u"btn_clear_times_text");
  if (edit) {
    // The clear button is visible only while there is text to clear.
    edit->AttachTextChange([edit, clear](ui::EventArgs*) {
      if (clear) clear->SetVisible(edit->GetTextLength() != 0);
      return true;
    });
    edit->SetPromptText(RepeatCountPrompt(kind_));
  }
  OnClickOf(this, u"btn_clear_times_text", [edit] {
    if (edit) edit->SetText(u"");
    return true;
  });
  if (edit) edit->SetFocus();
  ApplyTheme();
}

// Hides the mask parts first so that the tip row is shown alone, then moves the focus from the
// input to the tip.
void TodoItemConstantEditTimesForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Shown(this, u"hbox_mask", false);
  Shown(this, u"label_mask_tip", false);
  Shown(this, u"hbox_tip", true);
  SetWindowControlText(this, u"label_tip", text);
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetFocus();
}

// A refused input shows the check's message and leaves the window open with on_done_ untouched, so
// the user can correct it and confirm again.
bool TodoItemConstantEditTimesForm::OnConfirm() {
  auto* edit = dynamic_cast<ui::RichEdit*>(FindControl(u"re_times"));
  int count = 0;
  std::u16string message;
  // A missing input control is checked as if its text were empty.
  if (!CheckRepeatCountInput(kind_, edit ? edit->GetText() : std::u16string(), &count, &message)) {
    ShowTip(message);
    return true;
  }
  // The callback is taken out of the member before it is called, so a second confirm during the
  // call or the close cannot report twice. The explicit null is needed because a moved-from
  // std::function has an unspecified state.
  Done done = std::move(on_done_);
  on_done_ = nullptr;
  if (done) done(kind_, count);
  Close(1);
  return true;
}

void TodoItemConstantEditTimesForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  // The corner margins keep the 8-pixel borders of the stretched images in shape.
  const ui::UiRect eight{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowControlBkImage(this, u"re_times", scale, common, u"re_content_default", eight);
  SetWindowButtonStateImages(this, u"btn_clear_times_text", scale, common, u"btn_clear_text_");
  SetWindowButtonStateImages(this, u"btn_confirm", scale, common, u"btn_confirm_", false, eight);
}

// Context is handed back unchanged with the chosen date. The member shown_ is the month on
// display, not a choice.
TodoItemConstantSelectDateForm::TodoItemConstantSelectDateForm(std::u16string context, Done on_done)
    : context_(std::move(context)), on_done_(std::move(on_done)), shown_(DateTime::Now()) {}

void TodoItemConstantSelectDateForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindSmallFrame(this);
  OnClickOf(this, u"btn_prev_month", [this] {
    // Stepping changes only the month on display; nothing is reported until a day is selected.
    shown_ = StepConstantMonth(shown_, -1);
    FillGrid();
    return true;
  });
  OnClickOf(this, u"btn_next_month", [this] {
    shown_ = StepConstantMonth(shown_, 1);
    FillGrid();
    return true;
  });
  OnClickOf(this, u"btn_select_today", [this] {
    shown_ = DateTime::Now();
    FillGrid();
    return true;
  });
  // The grid has 6 rows of 7 days, so the cells run from opt_day1 to opt_day42. Handlers are
  // attached once, and FillGrid later changes only what the cells hold.
  for (int n = 1; n <= 42; ++n) {
    ui::Control* cell = FindControl(nbase::FormatWideString(u"opt_day%d", n));
    if (!cell) continue;
    cell->AttachSelect([this, cell](ui::EventArgs*) {
      // The first selection wins. Further select events before the window is gone are swallowed.
      if (picked_) return true;
      picked_ = true;
      Done done = std::move(on_done_);
      on_done_ = nullptr;
      // The date is read from the cell at this moment, so it belongs to the month FillGrid last
      // put there.
      if (done) done(context_, cell->GetDataID());
      Close(1);
      return true;
    });
  }
  shown_ = DateTime::Now();
  FillGrid();
  ApplyTheme();
}

// Refills the same 42 cells for the month in shown_. It must run after every change of shown_, or
// the title and dates would stay on the previous month.
void TodoItemConstantSelectDateForm::FillGrid() {
  ConstantMonthGrid grid = BuildConstantMonthGrid(shown_.year(), shown_.month());
  SetWindowControlText(this, u"label_year_and_month", grid.title);
  Shown(this, u"hb_mweek6", false);
  for (int n = 1; n <= 42; ++n) {
    auto* cell = dynamic_cast<ui::Option*>(FindControl(nbase::FormatWideString(u"opt_day%d", n)));
    if (!cell) continue;
    // Cell names count from 1 and the array from 0: opt_day8, the first cell of the second row,
    // takes cells[7].
    const ConstantCalendarCell& day = grid.cells[n - 1];
    // Clears what an earlier month left behind, since the cells are reused.
    cell->Selected(false, false);
    // The select handler reports this date, so it must be set together with the visible day
    // number.
    cell->SetDataID(day.date);
    cell->SetText(nbase::FormatWideString(u"%d", day.day));
    cell->SetEnabled(day.enabled);
  }
  // Decided last, once the cells of that row have their new contents.
  Shown(this, u"hb_mweek6", grid.show_sixth_row);
}

void TodoItemConstantSelectDateForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string setting = GetThemeFreeFolder() + u"item_setting/";
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowButtonStateImages(this, u"btn_prev_month", scale, setting, u"btn_prev_month_");
  SetWindowButtonStateImages(this, u"btn_next_month", scale, setting, u"btn_next_month_");
  // The day cells share one set of images, so a single folder and prefix serve all 42.
  for (int n = 1; n <= 42; ++n) {
    SetWindowOptionStateImages(this, nbase::FormatWideString(u"opt_day%d", n), scale,
                               setting + u"constant_day_style1/", u"ob_constant_day_");
  }
}

}  // namespace zettrapad
