// The default text colour of a note's content, and small helpers that the
// note windows use while they put a theme on the editor and its neighbours.
//
// The default colour decides what the styled content writer leaves out and
// what the reader takes as "no colour": both directions must be given the
// same three values for one note.
//
// The helpers find a control by name under |parent| (any depth), check its
// kind and do nothing when it is missing or of another kind.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/note_form_business_base.h"

namespace zettrapad {

// "#ffffff" with |light_default| while the note windows are transparent;
// otherwise |compare_with_default| exactly for a custom theme, whose colour is
// "#ffffff" for the style "white" and "#000000" for any other; "#000000" for a
// built-in theme. |scale| is the window's scale percent (no colour depends on
// it today).
void PickNoteDefaultTextColor(int scale, const NoteThemeInput& theme, bool* light_default,
                              bool* compare_with_default, std::u16string* color);

// A label's (or button's) text colour for one state.
void SetNamedLabelStateTextColor(ui::Box* parent, const std::u16string& name,
                                 ui::ControlStateType state, const std::u16string& color);
void SetNamedControlStateImage(ui::Box* parent, const std::u16string& name,
                               ui::ControlStateType state, const std::u16string& image);
// "promptcolor" first, then the text colour.
void SetNamedRichEditPromptColors(ui::Box* parent, const std::u16string& name,
                                  const std::u16string& text_color,
                                  const std::u16string& prompt_color);
// All text of |editor| in the colour named |color| (a name of the kit's colour
// table; an unknown name changes nothing); the selection ends collapsed.
void ApplyRichEditTextColor(ui::RichEdit* editor, const std::u16string& color);
// |target|'s vertical scroll position becomes |source|'s.
void CopyVerticalScrollPosition(ui::ScrollableBox* source, ui::ScrollableBox* target);

}  // namespace zettrapad
