// Inserting pasted elements into a rich-text field, after the limit checks of
// the field's kind. The field is reached through PasteTarget, so the rules are
// the same for every editor and testable without one. UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "src/core/content_limits.h"
#include "src/utils/clipboard/paste_element.h"

namespace zettrapad {

// The rich edit a paste goes into.
class PasteTarget {
 public:
  virtual ~PasteTarget() = default;
  // The text length the limits count (UTF-16 units, without line feeds).
  virtual int TextLength() const = 0;
  // The pictures already in the field that count against the image limit.
  virtual int ImageCount() const = 0;
  // Replaces the selection with |text| as one undoable step.
  virtual void ReplaceSelection(const std::u16string& text) = 0;
  // Inserts a styled run at the selection (font size -1: the field's own size).
  virtual void InsertStyledText(const PasteElement& element) = 0;
  // Inserts a picture at the selection; false when the field refused it.
  virtual bool InsertImage(const std::u16string& path) = 0;
  // The monitor the limit messages belong to; nullptr when the field has no window.
  virtual HMONITOR Monitor() const { return nullptr; }
};

// Who is told when a limit refuses a paste.
struct LimitCheckContext {
  bool show = true;
  HMONITOR monitor = nullptr;
  std::function<void(const std::u16string&)> on_message;
};

// The limits of a field (the content rule of src/core/content_limits.h over
// the target's present counts): true when the request fits, otherwise the
// refusal goes to the context's callback and the answer is false.
bool CheckContentLimit(const PasteTarget& target, const ContentLimitRequest& request,
                       const LimitCheckContext& context);

// How a note's theme colours pasted styled text.
struct NotePasteColors {
  bool light_text = false;   // the theme's text is white
  bool theme_color = false;  // the theme gives |theme_text_color|
  std::u16string theme_text_color;
};

// The insert callbacks: limit checks in order (the first refusal ends the
// paste, nothing inserted, false), then the insertion.
bool InsertPastedNoteContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                             const NotePasteColors& colors, int char_limit,
                             const LimitCheckContext& context);
bool InsertPastedTodoContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                             const LimitCheckContext& context);
bool InsertPastedRemindContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                               const LimitCheckContext& context);
bool InsertPastedTimeAxisContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                                 const LimitCheckContext& context);
bool InsertPastedContentUnchecked(const std::vector<PasteElement>& elements, PasteTarget& target);

// Element by element at the selection; true when any was inserted.
bool InsertPasteElements(const std::vector<PasteElement>& elements, PasteTarget& target);
// The same, with the theme's colour for black or colourless styled text.
bool InsertStyledPasteElements(const std::vector<PasteElement>& elements, PasteTarget& target,
                               const NotePasteColors& colors);

}  // namespace zettrapad
