/*
 * Implements an editable text control on top of a document, which holds text, formats and
 * selection, and a layout, which places lines and answers hit tests. Input arrives through
 * HandleMessage or the input-method filter and changes the document, whose change listener updates
 * the layout and marks the text as changed. Editing calls then finish with AfterEdit, which
 * repaints, queues leftover layout and sends the text event. Painting reads the same layout,
 * shifted by the scroll offsets, and fetches pictures through a cache that a picture thread can
 * fill later. Nearly all entry points check that they run on the UI thread, since the state has no
 * locks.
 */
#include "kit/ui/richedit/rich_edit.h"

#include <algorithm>
#include <limits>

#include "kit/backend/backend.h"
#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/render/image_decoder.h"
#include "kit/ui/render/picture_decode.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/richedit/translucent_rich_edit.h"
#include "kit/ui/window/window.h"

namespace ui {
namespace {

// Shared by the edits of the whole process, as is the clipboard below; neither belongs to a single
// control.
RichEdit::ImageDecoder g_image_decoder = &DecodeImageFile;
// Null until SetClipboard is called, and Copy and Paste then return false. Nothing here deletes
// it, so whoever sets it must keep it alive while edits use it.
RichEditClipboard* g_clipboard = nullptr;

bool IsSurrogateLead(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

bool IsKeyDown(int vk) {
  Backend* b = Backend::Get();
  return b && b->IsKeyDown(vk);
}

// From 0x80 up, all units but the object mark and the ideographic space (0x3000) count as word
// characters. Both halves of a surrogate pair therefore fall in the same word, and a word search
// does not stop between them.
bool IsEditWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         c == u'_' || (c >= 0x80 && c != kObjectChar && c != 0x3000);
}

// Cairo wants channels from 0 to 1, so 0x80FF0000 becomes red 1.0, green 0, blue 0 and alpha
// 128/255, about 0.5.
void SetArgb(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

}  // namespace

// Hands the window's input-method messages to the focused edit.
class RichEdit::ImeFilter : public IUIMessageFilter {
 public:
  explicit ImeFilter(RichEdit* edit) : edit_(edit) {}
  LRESULT MessageHandler(UINT msg, WPARAM, LPARAM lparam, bool& handled) override {
    // Several edits may have filters on one window. Leaving handled untouched here lets the
    // message go on to the others.
    if (!edit_->IsFocused()) return 0;
    switch (msg) {
      case WM_IME_STARTCOMPOSITION:
        edit_->SendEvent(kEventImeStartComposition);
        handled = true;
        break;
      case WM_IME_COMPOSITION:
        // In this message lparam carries a pointer to an ImePreedit, not the flags Windows puts
        // there. A null pointer changes nothing but still counts as handled.
        if (auto* preedit = reinterpret_cast<const ImePreedit*>(lparam)) {
          edit_->OnImeComposition(preedit->text, preedit->cursor);
        }
        handled = true;
        break;
      case WM_IME_ENDCOMPOSITION:
        edit_->OnImeEnd();
        handled = true;
        break;
      default:
        break;
    }
    return 0;
  }

 private:
  RichEdit* edit_;
};

RichEdit::RichEdit() : layout_(&document_) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The listener is the path by which document edits reach the layout, the kept positions and the
  // changed flag. It sends no event itself; that waits for AfterEdit, when the edit is complete.
  document_.SetChangeListener([this](int pos, int old_len, int new_len, bool text_changed) {
    OnDocumentChange(pos, old_len, new_len, text_changed);
  });
  SetCursorType(CursorType::kIBeam);
  ime_filter_ = std::make_unique<ImeFilter>(this);
}

RichEdit::~RichEdit() {
  // The window holds a bare pointer to the filter, which is freed with the members after this
  // body, so it has to be taken off the window first.
  if (filter_window_) filter_window_->RemoveMessageFilter(ime_filter_.get());
  for (auto& [path, surface] : images_) {
    // A null surface records a picture that could not be decoded, so the cache may hold entries
    // with nothing to release.
    if (surface) cairo_surface_destroy(surface);
  }
}

void RichEdit::SetImageDecoderForTesting(ImageDecoder decoder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  g_image_decoder = decoder ? decoder : &DecodeImageFile;
}

// Names are matched exactly, and unknown ones go on to Box. Most values pass through the setters
// so that wrapping and repainting follow; the scroll bar flag and the disabled and selection
// colours are just stored and show at the next paint.
void RichEdit::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"text") {
    SetText(value);
  } else if (name == u"textid") {
    SetTextId(value);
  } else if (name == u"font") {
    SetFont(value);
  } else if (name == u"textcolor" || name == u"normaltextcolor") {
    SetTextColor(value);
  } else if (name == u"disabledtextcolor") {
    disabled_text_color_ = value;
  } else if (name == u"prompttext") {
    SetPromptText(value);
  } else if (name == u"prompttextid") {
    SetPromptTextId(value);
  } else if (name == u"promptcolor") {
    SetPromptColor(value);
  } else if (name == u"readonly") {
    SetReadOnly(ParseBool(value));
  } else if (name == u"password") {
    SetPassword(ParseBool(value));
  } else if (name == u"multiline") {
    SetMultiLine(ParseBool(value));
  } else if (name == u"wantreturn") {
    SetWantReturn(ParseBool(value));
  } else if (name == u"wordwrap") {
    SetWordWrap(ParseBool(value));
  } else if (name == u"textpadding") {
    SetTextPadding(ParseRect(value));
  } else if (name == u"vscrollbar") {
    show_vscrollbar_ = ParseBool(value);
  } else if (name == u"selectioncolor") {
    selection_color_ = value;
  } else if (name == u"limittext") {
    SetLimitText(ParseInt(value));
  } else {
    Box::SetAttribute(name, value);
  }
}

// The result is not indexed like the document: a paragraph end is one unit there and two here, and
// objects vanish. Text "a", paragraph end, object, "b" is 4 document units and comes out as
// "a\r\nb", also 4 but with "b" at a different source position than a plain count suggests.
std::u16string RichEdit::GetText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string out;
  const std::u16string& text = document_.GetText();
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == kParagraphChar) {
      out += u"\r\n";
    } else if (c != kObjectChar) {
      out.push_back(c);
    }
  }
  return out;
}

void RichEdit::SetText(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  document_.SetText(text);
  // Must follow the document's SetText, whose change notice may move the kept positions. With the
  // whole text replaced they point at nothing, and -1 is also what KeptPosition returns for an
  // unknown id.
  for (auto& [id, cp] : kept_) cp = -1;
  scroll_y_ = 0;
  scroll_x_ = 0;
  AfterEdit();
}

// Hands out an id for a position that OnDocumentChange then moves along with later edits. Ids
// start from a counter that is raised before use and are not reused by it.
int RichEdit::KeepPosition(LONG cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int id = ++next_kept_id_;
  kept_[id] = std::clamp<LONG>(cp, 0, GetTextLength());
  return id;
}

LONG RichEdit::KeptPosition(int id) const {
  auto it = kept_.find(id);
  return it == kept_.end() ? -1 : it->second;
}

void RichEdit::SetTextId(const std::u16string& id) { SetText(LanguageTable::GetText(id)); }

void RichEdit::GetSel(LONG& start, LONG& end) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  start = document_.GetSel().cpMin;
  end = document_.GetSel().cpMax;
}

void RichEdit::SetSel(LONG start, LONG end) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  document_.SetSel(start, end);
  // A negative goal makes the next Up or Down take its column from the new caret place.
  caret_x_goal_ = -1;
  AfterEdit();
}

// The programmatic way in: it checks neither the read-only flag nor the length limit, which
// InsertUserText does before calling it.
void RichEdit::ReplaceSel(const std::u16string& text, bool can_undo) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A single-line edit keeps the first line only.
  std::u16string line = text;
  if (!multi_line_) {
    size_t cut = line.find_first_of(u"\r\n");
    // "ab\r\ncd" becomes "ab". Text that starts with a line break becomes empty, so the call then
    // just removes the selection.
    if (cut != std::u16string::npos) line.resize(cut);
  }
  document_.ReplaceSel(line, can_undo);
  AfterEdit();
}

void RichEdit::SetClipboard(RichEditClipboard* clipboard) { g_clipboard = clipboard; }

bool RichEdit::Copy() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CHARRANGE sel = document_.GetSel();
  // A password edit refuses to copy, and since Cut starts with Copy it refuses that too.
  if (password_ || !g_clipboard || sel.cpMin == sel.cpMax) return false;
  return g_clipboard->CopySelection(this);
}

bool RichEdit::Cut() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A selection the clipboard did not take stays where it is.
  if (read_only_ || !Copy()) return false;
  document_.StopGroupTyping();
  ReplaceSel(u"", true);
  ScrollCaret();
  return true;
}

bool RichEdit::Paste() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string text;
  if (read_only_ || !g_clipboard || !g_clipboard->ReadText(&text)) return false;
  return InsertUserText(text);
}

// Units that may still be typed or pasted, counting the selection as free because input replaces
// it. With a limit of 10, a length of 8 and 3 units selected the answer is 10 - (8 - 3) = 5. A
// limit of zero or less means none. SetText does not ask here, so the text may already exceed the
// limit; the result then stops at 0.
int RichEdit::RoomForInput() const {
  if (limit_text_ <= 0) return std::numeric_limits<int>::max();
  CHARRANGE sel = document_.GetSel();
  return std::max(0, limit_text_ - (document_.GetTextLength() - (sel.cpMax - sel.cpMin)));
}

// Returns false without touching the selection when nothing is left to insert, whether from an
// empty text, a leading line break in a single-line edit or a full limit.
bool RichEdit::InsertUserText(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (read_only_) return false;
  // The document's own units: one per paragraph end, no object marks.
  std::u16string input;
  input.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (!multi_line_) break;
      // A CR LF pair counts as one paragraph end, and a lone CR or LF does too: "a\r\nb\nc" goes
      // in as "a\rb\rc". Counting before the limit is applied would charge two units for each
      // pair.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      c = u'\r';
    }
    if (c == kObjectChar) continue;
    input.push_back(c);
  }
  const size_t room = static_cast<size_t>(RoomForInput());
  if (input.size() > room) {
    input.resize(room);
    // The cut may fall between the halves of a surrogate pair. With room for 3, "ab" followed by a
    // pair is cut after the lead half, which is dropped too, leaving "ab".
    if (!input.empty() && IsSurrogateLead(input.back())) input.pop_back();
  }
  if (input.empty()) return false;
  caret_x_goal_ = -1;
  document_.StopGroupTyping();
  ReplaceSel(input, true);
  ScrollCaret();
  return true;
}

void RichEdit::SetDefaultCharFormat(const CHARFORMAT2W& cf) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  document_.SetCharFormat(SCF_DEFAULT, cf);
  AfterEdit();
}

void RichEdit::SetFont(const std::u16string& font_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  font_id_ = font_id;
  FontInfo font = GlobalManager::GetFont(font_id);
  CHARFORMAT2W cf;
  cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  // Copies at most kLfFaceSize - 1 units, keeping the last place of the array for a terminator.
  // The fallback face below gets the name at full length.
  for (size_t i = 0; i < font.name.size() && i + 1 < kLfFaceSize; ++i) {
    cf.szFaceName[i] = font.name[i];
  }
  // yHeight is in twips, 1440 to the inch, so a pixel at 96 per inch is 15 of them: a scaled size
  // of 12 gives 180 twips, or 9 points.
  cf.yHeight = DpiScale(font.size) * 15;
  cf.dwEffects = (font.bold ? CFE_BOLD : 0) | (font.italic ? CFE_ITALIC : 0) |
                 (font.underline ? CFE_UNDERLINE : 0) | (font.strikeout ? CFE_STRIKEOUT : 0);
  layout_.SetFallbackFace(font.name);
  // Text in the default format follows it, as a new scale's font instance.
  document_.ChangeDefaultCharFormat(cf);
  AfterEdit();
}

// Stops the user's typing, deleting, pasting, cutting and dragging, and the undo keys. Calls from
// code such as SetText, ReplaceSel and Undo still change the text.
void RichEdit::SetReadOnly(bool read_only) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  read_only_ = read_only;
  Invalidate();
}

// The mask exists in the layout alone; the document keeps the real characters, and GetText returns
// them.
void RichEdit::SetPassword(bool password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  password_ = password;
  layout_.SetPasswordChar(password ? u'*' : 0);
  Invalidate();
}

// Changes wrapping and how later input is treated. Paragraph ends already in the document stay
// there.
void RichEdit::SetMultiLine(bool multi_line) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  multi_line_ = multi_line;
  UpdateWrapWidth();
}

void RichEdit::SetWordWrap(bool wrap) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  word_wrap_ = wrap;
  UpdateWrapWidth();
}

void RichEdit::HideSelection(bool hide) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  hide_selection_ = hide;
  Invalidate();
}

void RichEdit::SetTextColor(const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  text_color_ = color;
  Invalidate();
}

void RichEdit::SetPromptText(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  prompt_text_ = text;
  Invalidate();
}

void RichEdit::SetPromptTextId(const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetPromptText(LanguageTable::GetText(id));
}

void RichEdit::SetPromptColor(const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  prompt_color_ = color;
  Invalidate();
}

void RichEdit::SetTextPadding(const UiRect& padding, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  text_padding_ = need_dpi_scale ? DpiScale(padding) : padding;
  UpdateWrapWidth();
  Arrange();
}

// AfterEdit runs even when there was nothing to undo; the text event still depends on the document
// having reported a change.
bool RichEdit::Undo() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool done = document_.Undo();
  AfterEdit();
  return done;
}

bool RichEdit::Redo() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool done = document_.Redo();
  AfterEdit();
  return done;
}

// Returns the earlier mask so that a caller can put it back. In this control the ENM_LINK bit
// decides whether OnMouseUp looks for links.
DWORD RichEdit::SetEventMask(DWORD mask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DWORD old = event_mask_;
  event_mask_ = mask;
  return old;
}

RichImageObject* RichEdit::InsertObject(const RichImageObject& object, LONG cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RichImageObject* inserted = document_.InsertObject(object, cp);
  AfterEdit();
  return inserted;
}

// Swaps the picture of the objects that show old_file and returns how many were changed. The
// objects are edited in place, past the document's listener, so the layout and content_revision_
// are updated by hand here. The text is the same as before, and no text event is sent.
int RichEdit::ReplaceObjectPicture(const std::u16string& old_file, const std::u16string& image_file,
                                   int face_index, int width, int height) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int changed = 0;
  const std::u16string& text = document_.GetText();
  for (int cp = 0; cp < static_cast<int>(text.size()); ++cp) {
    if (text[cp] != kObjectChar) continue;
    RichImageObject* object = document_.ObjectAt(cp);
    if (object == nullptr || object->image_file != old_file) continue;
    object->image_file = image_file;
    object->face_index = face_index;
    object->width = width;
    object->height = height;
    object->caption.clear();
    // One unit replaced by one unit: positions stay, but the line is measured again for the new
    // width and height.
    layout_.OnChange(cp, 1, 1);
    ++content_revision_;
    ++changed;
  }
  if (changed == 0) return 0;
  // A file decoded before it existed is decoded again; one still on the
  // picture thread is asked for again, and the older answer dropped.
  auto cached = images_.find(image_file);
  if (cached != images_.end()) {
    if (cached->second) cairo_surface_destroy(cached->second);
    images_.erase(cached);
  }
  decoding_.erase(image_file);
  Invalidate();
  return changed;
}

void RichEdit::OnDocumentChange(int pos, int old_len, int new_len, bool text_changed) {
  layout_.OnChange(pos, old_len, new_len);
  // A change of formats alone leaves the text, and the kept positions, as they were.
  if (text_changed || old_len != new_len) {
    for (auto& [id, cp] : kept_) {
      // Kept positions after the replaced range shift by the change in length, and those inside it
      // fall back to its start. If 3 units at 5 become 1, then 10 moves to 8, 6 moves to 5, and 5
      // stays.
      if (cp <= pos) continue;
      cp = cp >= pos + old_len ? cp + new_len - old_len : pos;
    }
  }
  ++content_revision_;
  if (text_changed) text_changed_ = true;
}

// While notify_depth_ is above zero this does nothing, but text_changed_ stays set, so a later
// call still reports the edit.
void RichEdit::AfterEdit() {
  if (notify_depth_ > 0) return;
  Invalidate();
  ScheduleIdleLayout();
  if (IsFocused()) RestartCaretBlink();
  NotifyChanges();
}

void RichEdit::ScheduleIdleLayout() {
  if (idle_layout_posted_ || !layout_.HasPendingLayout()) return;
  // Lines an edit moved far below the caret are laid out in slices between
  // other work, so that a keystroke never waits for a whole long paragraph.
  constexpr int kUnitsPerSlice = 4096;
  // Stores whether the post succeeded, so a refused task does not block later attempts. The flag
  // allows one queued task at a time; the task clears it first, or its own call at the end could
  // not queue the next slice.
  idle_layout_posted_ = nbase::PostTaskToCurrentThread(ToWeakCallback([this] {
    idle_layout_posted_ = false;
    int height = layout_.GetEstimatedHeight();
    layout_.LayOutPending(kUnitsPerSlice);
    // The scroll bar follows the height as it becomes exact.
    if (layout_.GetEstimatedHeight() != height) Invalidate();
    ScheduleIdleLayout();
  }));
}

// Shows the caret at once and starts a new blink chain. Raising the generation ends the chain
// already running at its next tick; otherwise two chains would toggle the same flag.
void RichEdit::RestartCaretBlink() {
  caret_on_ = true;
  ScheduleCaretBlink(++blink_generation_);
}

void RichEdit::ScheduleCaretBlink(int generation) {
  nbase::PostDelayedTaskToCurrentThread(ToWeakCallback([this, generation] {
                                          if (generation != blink_generation_ || !IsFocused()) {
                                            return;
                                          }
                                          caret_on_ = !caret_on_;
                                          Invalidate();
                                          ScheduleCaretBlink(generation);
                                        }),
                                        nbase::TimeDelta::FromMilliseconds(530));
}

void RichEdit::NotifyChanges() {
  if (!text_changed_) return;
  // Cleared before sending, so a handler that edits the text sets it anew and gets its own event,
  // and one that just moves the selection does not repeat this one.
  text_changed_ = false;
  SendEvent(kEventTextChange);
}

// The text area in the coordinates of mouse points, with the scrolling of enclosing boxes applied.
// Padding wider than the control yields an empty rectangle, so width and height do not go
// negative.
UiRect RichEdit::GetTextRect() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect rc = GetPosWithScrollOffset();
  rc.left += text_padding_.left;
  rc.top += text_padding_.top;
  rc.right -= text_padding_.right;
  rc.bottom -= text_padding_.bottom;
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

void RichEdit::UpdateWrapWidth() { layout_.SetWrapWidth(WrapWidthFor(GetPos().GetWidth())); }

void RichEdit::SetPos(UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Read before Box::SetPos replaces it, to tell a new width from a mere move.
  const int width = GetPos().GetWidth();
  Box::SetPos(rc);
  UpdateWrapWidth();
  // Comes after the wrap width, as new line breaks change the height and the old offset may now
  // lie past the end.
  SetScrollPosY(scroll_y_);
  // A line set before the edit had its width keeps its caret in view.
  if (!multi_line_ && rc.GetWidth() != width) {
    // ScrollCaret lowers the sideways offset only to reach a caret on the left, so an offset from
    // a narrow width would survive. With the caret's right edge at 150, a width of 100 needs 50,
    // but a width of 200 needs 0.
    scroll_x_ = 0;
    ScrollCaret();
  }
}

void RichEdit::SetEnabled(bool enabled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Box::SetEnabled(enabled);
  Invalidate();
}

// With the text area's left edge at 10 and a sideways scroll of 5, a client x of 30 is layout x
// 25. PosFromChar goes the other way.
UiPoint RichEdit::ToLayout(UiPoint client) const {
  UiRect rc = GetTextRect();
  return UiPoint{client.x - rc.left + scroll_x_, client.y - rc.top + scroll_y_};
}

UiPoint RichEdit::PosFromChar(int cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect caret = layout_.GetCaretRect(std::clamp(cp, 0, document_.GetTextLength()));
  UiRect rc = GetTextRect();
  return UiPoint{rc.left + caret.left - scroll_x_, rc.top + caret.top - scroll_y_};
}

int RichEdit::CharFromPos(UiPoint pt) { return layout_.HitTest(ToLayout(pt)); }

int RichEdit::WrapWidthFor(int width) const {
  const int text_width = width - text_padding_.left - text_padding_.right;
  // Zero tells the layout not to wrap. The floor of 1 keeps a control narrower than its padding
  // from turning wrapping off by accident.
  return multi_line_ && word_wrap_ ? std::max(1, text_width) : 0;
}

// Size of the text plus padding when laid out for the given width. The height plays no part.
UiSize RichEdit::GetNaturalSize(int width, int height) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  (void)height;
  const int wrap = WrapWidthFor(width);
  // Another width is measured apart, so the shown lines stay laid out.
  const UiSize text = wrap == layout_.GetWrapWidth() ? layout_.GetSize() : layout_.MeasureAt(wrap);
  return UiSize{text.cx + text_padding_.left + text_padding_.right,
                text.cy + text_padding_.top + text_padding_.bottom};
}

bool RichEdit::ContentFitsAt(int width, int height) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return layout_.FitsHeightAt(WrapWidthFor(width),
                              height - text_padding_.top - text_padding_.bottom);
}

UiSize RichEdit::EstimateContentSize(UiSize available) {
  return GetNaturalSize(available.cx > 0 ? available.cx : GetPos().GetWidth(), available.cy);
}

// The largest scroll_y_: text 500 high in a view of 200 gives 300, and text that fits gives 0.
// Part of the height may be an estimate, so the value can change while idle layout goes on.
int RichEdit::GetScrollRangeY() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return std::max(0, layout_.GetEstimatedHeight() - GetTextRect().GetHeight());
}

void RichEdit::SetScrollPosY(int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The top needs no range: asking for one lays out the whole text. Lower
  // down, the lines down to the bottom of the view there are laid out first
  // (a hit test lays out down to its point), so that a range still partly
  // estimated does not hold the view above where it was asked to go.
  if (y > 0) layout_.HitTest(UiPoint{0, y + GetTextRect().GetHeight()});
  int next = y <= 0 ? 0 : std::clamp(y, 0, GetScrollRangeY());
  // Setting the same offset sends no event, which also lets the wheel code tell that an end has
  // been reached.
  if (next == scroll_y_) return;
  scroll_y_ = next;
  SendEvent(kEventScrollChange);
  Invalidate();
  UpdateImeRect();
}

void RichEdit::LineUp() { SetScrollPosY(scroll_y_ - DpiScale(30)); }
void RichEdit::LineDown() { SetScrollPosY(scroll_y_ + DpiScale(30)); }

void RichEdit::ScrollCaret() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect caret = layout_.GetCaretRect(document_.GetCaret());
  int view = GetTextRect().GetHeight();
  // Lines that do not wrap scroll sideways to keep the caret in view.
  int width = GetTextRect().GetWidth();
  // Wrapped text stays at 0. Otherwise the view moves left to a caret before its left edge, then
  // right if the caret passes the other edge: with offset 0, width 100 and a caret ending at 130,
  // the offset becomes 30.
  int x = layout_.GetWrapWidth() > 0 ? 0 : std::min(scroll_x_, caret.left);
  if (caret.right > x + width) x = caret.right - width;
  if (x != scroll_x_) {
    scroll_x_ = x;
    Invalidate();
  }
  if (caret.top < scroll_y_) {
    SetScrollPosY(caret.top);
  } else if (caret.bottom > scroll_y_ + view) {
    SetScrollPosY(caret.bottom - view);
  }
}

// Moves the caret without AfterEdit, as no text changes. It leaves caret_x_goal_ alone, so callers
// that move sideways reset it themselves.
void RichEdit::MoveCaretTo(int cp, bool extend) {
  document_.MoveCaret(std::clamp(cp, 0, document_.GetTextLength()), extend);
  ScrollCaret();
  Invalidate();
  UpdateImeRect();
  RestartCaretBlink();
}

// Steps back over separators, then over the word before them. In "foo, bar" position 8 gives 5,
// and 5 gives 0.
int RichEdit::WordStart(int cp) const {
  const std::u16string& text = document_.GetText();
  while (cp > 0 && !IsEditWordChar(text[cp - 1])) --cp;
  while (cp > 0 && IsEditWordChar(text[cp - 1])) --cp;
  return cp;
}

// Steps over the rest of the word and the separators behind it, but not over a paragraph end. In
// "foo, bar" position 0 gives 5.
int RichEdit::WordEnd(int cp) const {
  const std::u16string& text = document_.GetText();
  int len = static_cast<int>(text.size());
  while (cp < len && IsEditWordChar(text[cp])) ++cp;
  while (cp < len && !IsEditWordChar(text[cp]) && text[cp] != kParagraphChar) ++cp;
  return cp;
}

// Tells the system where the caret is, so that the candidate window can open beside it. An edit
// without focus stays silent, or it would move the window away from the focused one.
void RichEdit::UpdateImeRect() {
  if (!IsFocused() || !window_) return;
  Backend* b = Backend::Get();
  if (!b || !window_->GetHWND()) return;
  UiRect caret = layout_.GetCaretRect(document_.GetCaret());
  UiRect rc = GetTextRect();
  caret.Offset(rc.left - scroll_x_, rc.top - scroll_y_);
  b->SetImeCursorRect(window_->GetHWND(), caret);
}

// Returns true when the key is used up; on false HandleMessage passes it to Box.
bool RichEdit::OnKeyDown(EventArgs& args) {
  bool shift = IsKeyDown(VK_SHIFT);
  bool ctrl = IsKeyDown(VK_CONTROL);
  int caret = document_.GetCaret();
  int len = document_.GetTextLength();
  auto unit_step = [this](int cp, int dir) {
    const std::u16string& t = document_.GetText();
    int next = cp + dir;
    // Landing on the trail half of a surrogate pair takes one more step the same way. With a pair
    // at 3 and 4, Right from 3 gives 5 and Left from 5 gives 3. The result may lie one outside the
    // text, and the callers clamp it.
    if (next > 0 && next < static_cast<int>(t.size()) && t[next] >= 0xDC00 && t[next] <= 0xDFFF)
      next += dir;
    return next;
  };
  // Hit-tests one pixel beyond the caret's line. The column is remembered from the first step, so
  // passing through a short line does not pull the caret left for good. Beyond the first or last
  // line it goes to the start or end of the text.
  auto vertical = [&](int dir) {
    UiRect rc = layout_.GetCaretRect(caret);
    if (caret_x_goal_ < 0) caret_x_goal_ = rc.left;
    int y = dir < 0 ? rc.top - 1 : rc.bottom + 1;
    int goal = caret_x_goal_;
    if (y < 0) {
      MoveCaretTo(0, shift);
    } else if (y >= layout_.GetHeight()) {
      MoveCaretTo(len, shift);
    } else {
      MoveCaretTo(layout_.HitTest(UiPoint{goal, y}), shift);
    }
    caret_x_goal_ = goal;
  };
  CHARRANGE sel = document_.GetSel();
  switch (args.wParam) {
    case VK_LEFT:
      caret_x_goal_ = -1;
      // Without Shift, an arrow key collapses a selection to the edge on its side and goes no
      // further.
      if (!shift && sel.cpMin != sel.cpMax) return MoveCaretTo(sel.cpMin, false), true;
      MoveCaretTo(ctrl ? WordStart(caret) : std::max(0, unit_step(caret, -1)), shift);
      return true;
    case VK_RIGHT:
      caret_x_goal_ = -1;
      if (!shift && sel.cpMin != sel.cpMax) return MoveCaretTo(sel.cpMax, false), true;
      MoveCaretTo(ctrl ? WordEnd(caret) : std::min(len, unit_step(caret, 1)), shift);
      return true;
    case VK_UP:
      vertical(-1);
      return true;
    case VK_DOWN:
      vertical(1);
      return true;
    case VK_HOME:
      caret_x_goal_ = -1;
      MoveCaretTo(ctrl ? 0 : layout_.LineStart(caret), shift);
      return true;
    case VK_END:
      caret_x_goal_ = -1;
      MoveCaretTo(ctrl ? len : layout_.LineEnd(caret), shift);
      return true;
    case VK_PRIOR:
    case VK_NEXT: {
      int page = std::max(1, GetTextRect().GetHeight());
      UiRect rc = layout_.GetCaretRect(caret);
      // Caret and hit test both use layout coordinates, so scrolling in between does not disturb
      // the target.
      int y = rc.top + (args.wParam == VK_PRIOR ? -page : page);
      SetScrollPosY(scroll_y_ + (args.wParam == VK_PRIOR ? -page : page));
      MoveCaretTo(layout_.HitTest(UiPoint{rc.left, std::max(0, y)}), shift);
      return true;
    }
    case VK_DELETE:
    case VK_INSERT:
      // Shift+Delete cuts and Insert copies or pastes with its modifier, so these are tried before
      // plain deletion. Insert alone is left to others.
      if (OnClipboardKey(args.wParam, ctrl, shift)) return true;
      if (args.wParam == VK_INSERT) return false;
      [[fallthrough]];
    case VK_BACK:
      if (read_only_) return true;
      caret_x_goal_ = -1;
      args.wParam == VK_BACK ? document_.DeleteBackward() : document_.DeleteForward();
      ScrollCaret();
      AfterEdit();
      return true;
    case VK_RETURN:
      if (read_only_) return true;
      // In a multi-line edit without want_return_, Ctrl+Return still breaks the line, while plain
      // and Shift+Return are reported as an event.
      if (!multi_line_ || (!want_return_ && !ctrl)) {
        SendEvent(kEventReturn);
        return true;
      }
      if (RoomForInput() < 1) return true;
      document_.StopGroupTyping();
      document_.TypeText(shift ? std::u16string(1, kSoftBreakChar) : std::u16string(u"\r"));
      document_.StopGroupTyping();
      ScrollCaret();
      AfterEdit();
      return true;
    default:
      break;
  }
  if (ctrl) {
    switch (args.wParam) {
      case 'A':
        // An end of -1 stands for the end of the text, as in the Windows edit messages.
        SetSel(0, -1);
        return true;
      case 'Z':
        // Ctrl+Shift+Z is redo on this desktop, beside Ctrl+Y.
        if (!read_only_) shift ? Redo() : Undo();
        return true;
      case 'Y':
        if (!read_only_) Redo();
        return true;
      default:
        return OnClipboardKey(args.wParam, ctrl, shift);
    }
  }
  return false;
}

bool RichEdit::OnClipboardKey(WPARAM key, bool ctrl, bool shift) {
  const bool copy = ctrl && (key == 'C' || key == VK_INSERT);
  const bool cut = (ctrl && key == 'X') || (shift && !ctrl && key == VK_DELETE);
  const bool paste = (ctrl && key == 'V') || (shift && !ctrl && key == VK_INSERT);
  if (!copy && !cut && !paste) return false;
  if (copy) Copy();
  if (cut) Cut();
  if (paste) Paste();
  // A recognised shortcut is used up even if the action was refused, as for copying from a
  // password edit.
  return true;
}

void RichEdit::OnChar(char16_t ch) {
  if (read_only_ || !IsEnabled()) return;
  // Return and Backspace are handled as key presses, so their control characters are dropped here;
  // Tab is the one let through.
  if (ch < 0x20 && ch != u'\t') return;
  if (ch == 0x7F) return;
  // A character in two units goes in whole or not at all.
  if (RoomForInput() < (IsSurrogateLead(ch) ? 2 : 1)) return;
  // A pair arrives as two calls. If one unit of room is left, the lead half is refused, but the
  // trail half alone would fit; requiring a lead just before the caret drops it too.
  if (ch >= 0xDC00 && ch <= 0xDFFF) {
    const int caret = document_.GetSel().cpMin;
    if (caret == 0 || !IsSurrogateLead(document_.GetText()[caret - 1])) return;
  }
  caret_x_goal_ = -1;
  document_.TypeText(std::u16string_view(&ch, 1));
  ScrollCaret();
  AfterEdit();
}

void RichEdit::OnMouseDown(const EventArgs& args, bool double_click) {
  int cp = CharFromPos(args.ptMouse);
  caret_x_goal_ = -1;
  if (double_click) {
    int object = layout_.ObjectAt(ToLayout(args.ptMouse), args.ptMouse);
    if (object >= 0) {
      document_.SetSel(object, object + 1);
    } else {
      // The start is searched from one unit further on, or a click at the front of a word would
      // find the one before. In "foo bar" with cp 4, WordStart(5) is 4 where WordStart(4) would be
      // 0. The space after a word is selected with it.
      document_.SetSel(WordStart(std::min(cp + 1, document_.GetTextLength())), WordEnd(cp));
    }
    Invalidate();
    return;
  }
  CHARRANGE sel = document_.GetSel();
  if (!read_only_ && sel.cpMin < cp && cp < sel.cpMax && !IsKeyDown(VK_SHIFT)) {
    // A press inside the selection may start dragging it.
    drag_from_ = cp;
    return;
  }
  selecting_ = true;
  MoveCaretTo(cp, IsKeyDown(VK_SHIFT));
}

bool RichEdit::TakeDrop(UiPoint pt, const NativeDrop& drop) {
  if (!drop_handler_) return false;
  return drop_handler_(Drop{CharFromPos(pt), drop.text, drop.uris});
}

void RichEdit::EndDrag(const EventArgs& args) {
  int from = drag_from_;
  drag_from_ = -1;
  int at = CharFromPos(args.ptMouse);
  CHARRANGE sel = document_.GetSel();
  // Dropping on the selection or at its edges would move the text onto itself, so this counts as a
  // click.
  if (at == from || (sel.cpMin <= at && at <= sel.cpMax)) {
    // No drag after all: a click in the selection puts the caret there.
    MoveCaretTo(from, false);
    return;
  }
  DWORD effect = IsKeyDown(VK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  if (ole_callback_) {
    DWORD asked = effect;
    // The callback may change the effect or clear it, which cancels the drop. If it fails, the
    // choice made by the Ctrl key stands.
    if (ole_callback_->GetDragDropEffect(true, 0, &asked) == S_OK) effect = asked;
  }
  if (!(effect & (DROPEFFECT_MOVE | DROPEFFECT_COPY))) return;
  document_.CopyOrMoveRange(sel, at, (effect & DROPEFFECT_MOVE) != 0);
  ScrollCaret();
  AfterEdit();
}

void RichEdit::OnMouseMove(const EventArgs& args) {
  if (!selecting_) return;
  UiRect rc = GetTextRect();
  // Scrolls one step per mouse move outside the text area; there is no timer, so a still mouse
  // does not scroll.
  if (args.ptMouse.y < rc.top) LineUp();
  if (args.ptMouse.y >= rc.bottom) LineDown();
  MoveCaretTo(CharFromPos(args.ptMouse), true);
}

void RichEdit::OnMouseUp(const EventArgs& args) {
  selecting_ = false;
  if (drag_from_ >= 0) return EndDrag(args);
  if (!(event_mask_ & ENM_LINK) || !window_) return;
  CHARRANGE sel = document_.GetSel();
  if (sel.cpMin != sel.cpMax) return;
  int cp = CharFromPos(args.ptMouse);
  int len = document_.GetTextLength();
  // The character under the point: the one the caret lands before or after.
  int at = cp < len && (document_.FormatAt(cp).effects & CFE_LINK)     ? cp
           : cp > 0 && (document_.FormatAt(cp - 1).effects & CFE_LINK) ? cp - 1
                                                                       : -1;
  if (at < 0) return;
  UiRect caret = layout_.GetCaretRect(at);
  UiPoint pt = ToLayout(args.ptMouse);
  // A hit test gives the nearest character even for a point above or below the text, so the height
  // is checked before it counts as a click on the link.
  if (pt.y < caret.top || pt.y >= caret.bottom) return;
  int begin = at;
  int end = at + 1;
  // The link's text is found by growing from the clicked unit over neighbours that carry the link
  // effect, within one paragraph.
  while (begin > 0 && (document_.FormatAt(begin - 1).effects & CFE_LINK) &&
         document_.GetText()[begin - 1] != kParagraphChar)
    --begin;
  while (end < len && (document_.FormatAt(end).effects & CFE_LINK) &&
         document_.GetText()[end] != kParagraphChar)
    ++end;
  std::u16string link = document_.GetTextRange(begin, end);
  // The pointer leads into a local string, so a receiver that needs the link after this call must
  // copy it.
  window_->SendMessage(WM_NOTIFY, EN_LINK, reinterpret_cast<LPARAM>(link.c_str()));
}

// A return ends the message here, while a break also gives it to Box.
void RichEdit::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (args.Type) {
    case kEventKeyDown:
      if (IsEnabled() && OnKeyDown(args)) return;
      break;
    case kEventChar:
      OnChar(args.chKey);
      return;
    case kEventMouseButtonDown:
      if (IsEnabled()) OnMouseDown(args, false);
      break;
    case kEventInternalDoubleClick:
      if (IsEnabled()) {
        OnMouseDown(args, true);
        SendEvent(kEventMouseDoubleClick, args.wParam, args.lParam);
      }
      return;
    case kEventMouseMove:
      OnMouseMove(args);
      break;
    case kEventMouseButtonUp:
      OnMouseUp(args);
      break;
    case kEventMouseScrollWheel: {
      int delta = GET_WHEEL_DELTA_WPARAM(args.wParam);
      // A delta of 240 is 2 notches, and a partial one such as -60 still counts as 1, so fine
      // wheels scroll too.
      int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
      const int before = scroll_y_;
      SetScrollPosY(scroll_y_ + (delta > 0 ? -1 : 1) * notches * DpiScale(30));
      if (scroll_y_ != before) return;
      // An editor with nothing more to scroll that way (the rows of a list
      // grow with their text) hands the turn to the box around it.
      break;
    }
    case kEventInternalSetFocus:
      UpdateImeRect();
      RestartCaretBlink();
      break;
    case kEventInternalKillFocus:
      // Ends the blink chain at its next tick. A selection or drag in progress is dropped as well,
      // since its release may go elsewhere.
      ++blink_generation_;
      selecting_ = false;
      drag_from_ = -1;
      if (!preedit_.empty()) OnImeEnd();
      break;
    default:
      break;
  }
  Box::HandleMessage(args);
}

// Keeps the filter on one window at a time. filter_window_ records where it is, so repeated calls
// with the same window do not add it twice, and a null window removes it.
void RichEdit::SetWindow(Window* window, Box* parent, bool init) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (filter_window_ && filter_window_ != window) {
    filter_window_->RemoveMessageFilter(ime_filter_.get());
    filter_window_ = nullptr;
  }
  Box::SetWindow(window, parent, init);
  if (window && filter_window_ != window) {
    window->AddMessageFilter(ime_filter_.get());
    filter_window_ = window;
  }
}

// The composition is kept beside the document and drawn over it, so it changes neither the text
// nor the undo history.
void RichEdit::OnImeComposition(const std::u16string& text, int cursor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  preedit_ = text;
  preedit_cursor_ = cursor;
  Invalidate();
  UpdateImeRect();
}

void RichEdit::OnImeEnd() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  preedit_.clear();
  preedit_cursor_ = 0;
  SendEvent(kEventImeEndComposition);
  Invalidate();
}

// The disabled colour counts only when one is set; otherwise a disabled edit uses the normal
// colour, and opaque black if that is missing too.
uint32_t RichEdit::CurrentTextArgb() const {
  if (!IsEnabled() && !disabled_text_color_.empty()) return ResolveColor(disabled_text_color_);
  if (!text_color_.empty()) return ResolveColor(text_color_);
  return 0xFF000000;
}

bool RichEdit::DecodeLater(const std::u16string& file) {
  if (DecodesInPlace(nbase::WideToUtf8(file))) return false;
  const uint64_t ticket = ++decode_tickets_;
  auto arrived = ToWeakCallback([this, file, ticket](std::shared_ptr<ImageData> picture) {
    auto waiting = decoding_.find(file);
    // The answer counts only if its ticket is still the one waited for. ReplaceObjectPicture drops
    // the entry to have a file read again, and an answer to the earlier request then ends here
    // instead of filling the cache with old content.
    if (waiting == decoding_.end() || waiting->second != ticket) return;
    decoding_.erase(waiting);
    cairo_surface_t*& slot = images_[file];
    if (slot) cairo_surface_destroy(slot);
    // The picture goes away with its shared pointer, so the cache takes its own reference. A null
    // result is stored too, and keeps a broken file from being requested at each paint.
    slot = picture ? cairo_surface_reference(picture->surface) : nullptr;
    Invalidate();
  });
  // A refused request leaves no entry in decoding_, and the caller then decodes the file at once.
  if (!DecodeOnPictureThread(file, g_image_decoder, std::move(arrived))) return false;
  decoding_[file] = ticket;
  return true;
}

// Returns false when there is nothing to draw: still decoding, failed, or an empty image.
bool RichEdit::PaintObject(cairo_t* cr, const RichImageObject& object, const UiRect& dest) {
  auto it = images_.find(object.image_file);
  if (it == images_.end()) {
    // A large picture shows as the placeholder of its size until it comes.
    if (decoding_.count(object.image_file) || DecodeLater(object.image_file)) return false;
    it = images_.emplace(object.image_file, g_image_decoder(object.image_file)).first;
  }
  cairo_surface_t* surface = it->second;
  if (!surface) return false;
  int w = cairo_image_surface_get_width(surface);
  int h = cairo_image_surface_get_height(surface);
  if (w <= 0 || h <= 0) return false;
  cairo_save(cr);
  cairo_rectangle(cr, dest.left, dest.top, dest.GetWidth(), dest.GetHeight());
  cairo_clip(cr);
  cairo_translate(cr, dest.left, dest.top);
  // Stretches the image to the object's size: 200 pixels into a width of 50 is a factor of 0.25.
  // Source and filter are set after the transform so that they are scaled by it.
  cairo_scale(cr, static_cast<double>(dest.GetWidth()) / w,
              static_cast<double>(dest.GetHeight()) / h);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

void RichEdit::Paint(RenderContext& render, const UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !rc_paint.Intersects(GetPos())) return;
  Control::Paint(render, rc_paint);
}

void RichEdit::PaintText(RenderContext& render) { PaintContent(render, show_vscrollbar_); }

void RichEdit::PaintContent(RenderContext& render, bool with_scroll_bar) {
  UiRect rc = GetPos();
  rc.left += text_padding_.left;
  rc.top += text_padding_.top;
  rc.right -= text_padding_.right;
  rc.bottom -= text_padding_.bottom;
  // Leaves before PushClip, so the clip stack stays balanced.
  if (rc.IsEmpty()) return;
  cairo_t* cr = render.cr();
  render.PushClip(rc);
  bool focused = IsFocused();
  if (document_.GetTextLength() == 0 && preedit_.empty() && !prompt_text_.empty()) {
    render.DrawText(prompt_text_, rc, ResolveColor(prompt_color_), font_id_,
                    multi_line_ ? DT_WORDBREAK : DT_SINGLELINE, GetScalePercent());
  }
  CHARRANGE sel = document_.GetSel();
  // An empty range hides the highlight in this paint alone; the document keeps its selection.
  if (hide_selection_ && !focused) sel = CHARRANGE{0, 0};
  UiRect visible(0, scroll_y_, rc.GetWidth(), scroll_y_ + rc.GetHeight());
  layout_.Paint(cr, UiPoint{rc.left - scroll_x_, rc.top - scroll_y_}, visible, CurrentTextArgb(),
                sel, ResolveColor(selection_color_),
                [this](cairo_t* c, const RichImageObject& o, const UiRect& d) {
                  return PaintObject(c, o, d);
                });
  // Lines left with an estimated height below the view are laid out after
  // this paint, between other work.
  ScheduleIdleLayout();
  // Without the focus or a composition the caret shows nowhere: asking where
  // it is would lay out every line above it (at the end of a text just
  // opened, the whole text).
  if (focused || !preedit_.empty()) {
    UiRect caret = layout_.GetCaretRect(document_.GetCaret());
    caret.Offset(rc.left - scroll_x_, rc.top - scroll_y_);
    // The candidate window follows the caret as painted.
    if (focused) UpdateImeRect();
    if (!preedit_.empty()) {
      // The composition shows at the caret, underlined, until it is committed.
      UiRect box(caret.left, caret.top, rc.right, caret.bottom);
      UiSize size = MeasureText(preedit_, font_id_, DT_SINGLELINE, -1, GetScalePercent());
      box.right = std::min(rc.right, box.left + size.cx);
      // Covers the text after the caret, which the composition overlaps instead of pushing aside.
      render.FillRect(box, 0xFFFFFFFF);
      render.DrawText(preedit_, box, CurrentTextArgb(), font_id_, DT_SINGLELINE | DT_VCENTER,
                      GetScalePercent());
      render.DrawLine(UiPoint{box.left, box.bottom - 1}, UiPoint{box.right, box.bottom - 1}, 1,
                      CurrentTextArgb());
    } else if (focused && caret_on_ && !read_only_ && sel.cpMin == sel.cpMax) {
      SetArgb(cr, CurrentTextArgb());
      cairo_rectangle(cr, caret.left, caret.top, 1, caret.GetHeight());
      cairo_fill(cr);
    }
  }
  if (with_scroll_bar) {
    int range = GetScrollRangeY();
    if (range > 0) {
      int total = range + rc.GetHeight();
      // The thumb's share of the track equals the view's share of the text. A view of 100 with a
      // range of 300 gives 100 * 100 / 400 = 25, unless the minimum is larger. At scroll_y_ 150
      // its top is 75 * 150 / 300 = 37 down, and at the full range it touches the bottom.
      int thumb = std::max(DpiScale(20), rc.GetHeight() * rc.GetHeight() / total);
      int top = rc.top + (rc.GetHeight() - thumb) * scroll_y_ / range;
      render.FillRect(UiRect(rc.right - GetVScrollBarWidth(), top, rc.right, top + thumb),
                      0x80909090);
    }
  }
  render.PopClip();
}

// Makes both controls available to the builder by name; call it before building a layout that uses
// them.
void RegisterRichEditControls() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  WindowBuilder::RegisterControl(u"RichEdit", [] { return new RichEdit; });
  WindowBuilder::RegisterControl(u"TRichEdit", [] { return new TranslucentRichEdit; });
}

}  // namespace ui
