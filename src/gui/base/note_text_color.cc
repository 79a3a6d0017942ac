/*
 * Picks a note's default text colour from its theme and puts colours, images and scroll positions
 * on controls. The named setters go through FindUnder and then check the kind of what it found, so
 * one layout may lack a control another has. ApplyRichEditTextColor instead works on an editor the
 * caller already holds and formats its whole text.
 */
#include "src/gui/base/note_text_color.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/window/window.h"

namespace zettrapad {
namespace {

// The lookup runs through the window, so a parent not yet attached to one finds nothing and the
// setters quietly do nothing.
ui::Control* FindUnder(ui::Box* parent, const std::u16string& name) {
  if (!parent || !parent->GetWindow()) return nullptr;
  return parent->GetWindow()->FindSubControlByName(parent, name);
}

}  // namespace

void PickNoteDefaultTextColor(int /*scale*/, const NoteThemeInput& theme, bool* light_default,
                              bool* compare_with_default, std::u16string* color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Transparency is tested first and wins over a custom theme: with both on, the colour is white
  // and no comparison is asked for.
  if (theme.transparent == u"on") {
    *light_default = true;
    *compare_with_default = false;
    *color = u"#ffffff";
    return;
  }
  *light_default = false;
  *compare_with_default = theme.custom_theme == u"on";
  *color = *compare_with_default && theme.custom_style == u"white" ? u"#ffffff" : u"#000000";
}

void SetNamedLabelStateTextColor(ui::Box* parent, const std::u16string& name,
                                 ui::ControlStateType state, const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* found = FindUnder(parent, name);
  // Labels built on Control and on Box are unrelated instantiations of the template, so both casts
  // are needed; a null control fails both.
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(found)) {
    label->SetStateTextColor(state, color);
  } else if (auto* box_label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(found)) {
    box_label->SetStateTextColor(state, color);
  }
}

void SetNamedControlStateImage(ui::Box* parent, const std::u16string& name,
                               ui::ControlStateType state, const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* control = FindUnder(parent, name)) control->SetStateImage(state, image);
}

void SetNamedRichEditPromptColors(ui::Box* parent, const std::u16string& name,
                                  const std::u16string& text_color,
                                  const std::u16string& prompt_color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* edit = dynamic_cast<ui::RichEdit*>(FindUnder(parent, name));
  if (!edit) return;
  edit->SetAttribute(u"promptcolor", prompt_color);
  edit->SetTextColor(text_color);
}

void ApplyRichEditTextColor(ui::RichEdit* editor, const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Leaves before the selection is touched, so an unknown colour name doesn't move the user's
  // caret either.
  if (!editor || !ui::GlobalManager::FindTextColor(color)) return;
  uint32_t argb = ui::GlobalManager::GetTextColor(color);
  // The format message below reaches only the selected text, so everything is selected first.
  editor->SetSel(0, -1);
  if (editor->HasTextServices()) {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR;
    cf.dwEffects = 0;  // automatic colour off
    // The kit's value has red in bits 16 to 23, while a COLORREF has it lowest; 0xFF112233 becomes
    // RGB(0x11, 0x22, 0x33) and the alpha is dropped.
    cf.crTextColor = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    editor->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  }
  editor->SetSel(-1, 0);
}

void CopyVerticalScrollPosition(ui::ScrollableBox* source, ui::ScrollableBox* target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!source || !target) return;
  // The offset is copied as it is, not scaled to the target's content height.
  target->SetScrollPosY(source->GetScrollPos().cy);
}

}  // namespace zettrapad
