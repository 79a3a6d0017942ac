// The tip bar, the loading overlay, the lock-again guides and the day
// change of NoteForm, with the business hooks that reach them.
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/gui/base/tip_bar.h"
#include "src/gui/note/note_form.h"

namespace zettrapad {
namespace {

void SetNormalTextColor(ui::Control* c, const std::u16string& color) {
  // A control that is not a label is passed over, and the colours for states other than normal
  // stay as they are.
  if (auto* label = dynamic_cast<ui::Label*>(c))
    label->SetStateTextColor(ui::kControlStateNormal, color);
}

// A colour of the note's theme where it gives one, else |fallback|.
std::u16string Pick(const std::u16string& themed, const char16_t* fallback) {
  return themed.empty() ? fallback : themed;
}

}  // namespace

void NoteForm::ShowNoteFormTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* bar = FindControl(u"hbox_tip");
  if (!bar) return;
  // An empty text is the way to take the tip down; the text shown before is left in the label.
  if (text.empty()) {
    bar->SetVisible(false);
    return;
  }
  // Handlers add up on a control, so the flag lets this one be attached once. Without it each new
  // tip would add another.
  if (!tip_hides_on_focus_loss_) {
    tip_hides_on_focus_loss_ = true;
    bar->AttachEvent(ui::kEventKillFocus, [bar](ui::EventArgs*) {
      bar->SetVisible(false);
      return true;
    });
  }
  ShowTipBar(this, bar, false);
  // The text is set before the colours are worked out, so if a padding control is missing the tip
  // still shows its words and only goes uncoloured.
  if (tip_) tip_->SetText(text);
  NoteTipElementSet themed;
  // A failed build may leave the set half filled. Emptying it makes both colours fall back
  // together instead of mixing the theme's with the defaults.
  if (!BuildNoteTipElements(ToThemeElementInput(note_theme_), &themed)) themed = {};
  const std::u16string bk = Pick(themed[0], u"tip_bk_color");
  const std::u16string fg = Pick(themed[1], u"white");
  ui::Control* left = FindControl(u"control_left_padding");
  ui::Control* right = FindControl(u"control_right_padding");
  if (!left || !right || !tip_) return;
  for (ui::Control* c : {left, right, static_cast<ui::Control*>(tip_)}) c->SetBkColor(bk);
  SetNormalTextColor(tip_, fg);
}

void NoteForm::ShowNoteFormLoading(bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* overlay = FindControl(u"vbox_loading");
  if (!overlay) return;
  overlay->SetVisible(show);
  // Hiding needs no colours and ends here. They are worked out anew at each showing, so a theme
  // changed in between is picked up.
  if (!show) return;
  NoteLoadingElementSet themed;
  if (!BuildNoteLoadingElements(ToThemeElementInput(note_theme_), &themed)) themed = {};
  overlay->SetBkColor(Pick(themed[0], u"white"));
  ui::Control* title = FindControl(u"label_loading");
  ui::Control* hint = FindControl(u"label_loading_tip");
  // By now the overlay is visible with its background set; a missing label costs just the text
  // colours.
  if (!title || !hint) return;
  SetNormalTextColor(title, Pick(themed[1], u"black"));
  SetNormalTextColor(hint, Pick(themed[2], u"gray"));
}

void NoteForm::SetLockAgainGuideVisible(bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Either combined flag in the key selects the guide for combined notes; a key with neither gets
  // the one for a single note.
  const bool combined = key_.is_super_combined || key_.is_type_combined;
  ui::Control* guide = FindControl(combined ? u"box_lock_again_guide_for_combined_note"
                                            : u"box_lock_again_guide_for_single_note");
  if (!guide) return;
  guide->SetVisible(show);
  // The mask is switched on here but not off: with show false only the guide is hidden. The mask
  // goes when a confirm button is clicked, in BindHandlers.
  if (ui::Control* mask = FindControl(u"box_guide_mask"); mask && show) mask->SetVisible(true);
}

void NoteForm::LayoutLockAgainGuides() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect frame = FrameRect();
  // Not sized yet: the first size change lays them out.
  if (frame.GetWidth() <= 0 || frame.GetHeight() <= 0) return;
  ui::Control* left = FindControl(u"vbox_left");
  ui::Control* right = FindControl(u"vbox_right");
  // The guides cover the window without its two tab margins: a frame of 500 with margins of 30 on
  // both sides gives 440. A missing margin counts as 0.
  const int width =
      frame.GetWidth() - (left ? left->GetFixedWidth() : 0) - (right ? right->GetFixedWidth() : 0);
  const int height = frame.GetHeight();
  // The width goes negative when the margins together are wider than the frame. The guides then
  // keep their former size.
  if (width < 0 || height < 0) {
    ZLOG_APP(u"内部错误");
    return;
  }
  for (const char16_t* name :
       {u"box_lock_again_guide_for_single_note", u"box_lock_again_guide_for_combined_note"}) {
    ui::Control* guide = FindControl(name);
    if (!guide) continue;
    // This runs on each size change, so a size that is already right is not set again.
    if (guide->GetFixedWidth() != width) guide->SetFixedWidth(width, true, false);
    if (guide->GetFixedHeight() != height) guide->SetFixedHeight(height, false);
  }
}

bool NoteForm::RefreshTodoNoteIfShown() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Having no note, or one of another kind, counts as done. False comes back only when there is a
  // note but tab_note_shown_ is off, and then nothing was reloaded.
  if (no_note_) return true;
  if (!tab_note_shown_) return false;
  if (CurrentKind() == gAppConstants->note_type_todo) ReloadCurrentNoteData();
  return true;
}

std::function<void()> NoteForm::MakeMenuOpenedCallback() {
  // Used together with the closed callback below: child_dialog_open_ stays true from one to the
  // other, so a caller that takes one needs both. The weak wrapper keeps a late call from touching
  // a destroyed form.
  return ToWeakCallback([this] { child_dialog_open_ = true; });
}

std::function<void()> NoteForm::MakeMenuClosedCallback() {
  return ToWeakCallback([this] { child_dialog_open_ = false; });
}

ui::Control* NoteForm::FindTodoItemRow(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FindTodoItemRowIn(todo_list_, item);
}

bool NoteForm::GetTodoItemOfRow(ui::Control* row, ItemIdInfoType* item, bool* is_new) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto* b = BindingOf<TodoItemNodeBindData>(row);
  // A row without to-do data gives false and leaves both outputs unwritten, so callers must test
  // the result before reading them.
  if (!b) return false;
  *item = b->item_id;
  *is_new = b->is_new;
  return true;
}

}  // namespace zettrapad
