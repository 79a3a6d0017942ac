// ui::RichEdit: the kit's rich text editor. A box that shows a RichDocument
// laid out by RichLayout, with caret, selection by mouse and keyboard,
// scrolling, read-only and password modes, prompt text, input-method
// composition, undo and redo, link notifications and embedded pictures.
//
// Windows talk to it with message-style calls (SendMessage with the EM_*
// numbers of rich_edit_defs.h, pointer arguments valid during the call) or
// with the typed operations below; both have the same meanings. Positions are
// UTF-16 units; sizes twips; colours 0x00BBGGRR in formats.
//
// Events it raises: kEventTextChange after the text changed (once per
// operation), kEventReturn for Enter when it does not want returns,
// kEventMouseDoubleClick, kEventImeStartComposition/EndComposition. A click
// released on a link run, with ENM_LINK in the event mask, sends its window
// WM_NOTIFY with EN_LINK and a pointer to the link's text (valid during the
// call).
//
// Layout attributes: text, textid, font, textcolor, disabledtextcolor,
// prompttext, prompttextid, promptcolor, readonly, password, multiline,
// wantreturn, wordwrap, textpadding, vscrollbar, selectioncolor, limittext.
// Defaults: multi-line, word wrap, Enter raises kEventReturn
// (wantreturn="true" makes it start a paragraph), selection hidden while
// unfocused (EM_HIDESELECTION with 0 keeps it shown), no event mask, black
// text, no background, no limit.
//
// Mouse: a press places the caret, a drag selects, a double click selects a
// word or a picture, a drag of the selection moves it (copies with Ctrl or
// when the OLE callback asks for copies). Keys: arrows, Home/End (Ctrl: the
// whole text), Page Up/Down, Backspace, Delete, Enter, Ctrl+A/Z/Y, and the
// clipboard keys Ctrl+C/X/V, Ctrl+Insert, Shift+Delete and Shift+Insert
// through the installed RichEditClipboard. A window that handles a key
// itself consumes its event, and the edit then does nothing with it.
//
// Thread: UI thread. Owned by its parent box like any control; it owns its
// document, layout and decoded pictures.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/core/box.h"
#include "kit/ui/core/rescale.h"
#include "kit/ui/richedit/rich_document.h"
#include "kit/ui/richedit/rich_layout.h"

namespace ui {

using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;

// What a program decides about data entering or leaving a rich edit
// (EM_SETOLECALLBACK). Answers E_NOTIMPL leave the editor's own default.
// The rich edit does not own it.
class RichEditOleCallback {
 public:
  virtual ~RichEditOleCallback() = default;
  // May an embedded object be inserted?
  virtual HRESULT QueryInsertObject() { return S_OK; }
  virtual HRESULT DeleteObject() { return S_OK; }
  // May clipboard or dropped data be taken in?
  virtual HRESULT QueryAcceptData() { return E_NOTIMPL; }
  // Adjusts |effect| (DROPEFFECT_*) for a drag from (|drag|) or a drop onto it.
  virtual HRESULT GetDragDropEffect(bool drag, DWORD key_state, DWORD* effect) {
    (void)drag;
    (void)key_state;
    (void)effect;
    return E_NOTIMPL;
  }
  virtual HRESULT GetContextMenu() { return E_NOTIMPL; }
};

class RichEdit;

// The clipboard behind the edits' copy, cut and paste (their keys and
// WM_COPY, WM_CUT, WM_PASTE). The program installs one at start-up; without
// one they do nothing. UI thread; the edits do not own it.
class RichEditClipboard {
 public:
  virtual ~RichEditClipboard() = default;
  // Places |edit|'s selection on the clipboard; false when it was not taken.
  virtual bool CopySelection(RichEdit* edit) = 0;
  // The text the clipboard offers; false when it offers none.
  virtual bool ReadText(std::u16string* text) = 0;
};

class RichEdit : public Box {
 public:
  RichEdit();
  ~RichEdit() override;
  std::u16string GetType() const override { return u"RichEdit"; }
  bool IsTabStop() const override { return true; }
  // A multi-line editor's caret shows where the focus is.
  Control* GetFocusMarkTarget() override { return multi_line_ ? nullptr : this; }
  // A note's text takes tab characters; one-line and read-only edits pass
  // Tab on to the next control.
  bool WantsTabKey() const override { return multi_line_ && !read_only_; }
  // The edit takes its font at its own scale. Without a font id it keeps its
  // document's default format, as when it was built.
  void RescaleOwnSizes(int new_percent, int old_percent) override {
    SetScalePercent(new_percent);
    if (!GetFont().empty()) SetFont(GetFont());
    SetTextPadding(ScaleRatio{new_percent, old_percent}(GetTextPadding()), false);
  }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  // The engine: always present in this kit (callers that check for "text
  // services" may rely on it).
  bool HasTextServices() const { return true; }
  RichDocument& GetDocument() { return document_; }
  RichLayout& GetRichLayout() { return layout_; }

  // Message-style calls with the EM_* meanings; unknown messages answer 0.
  LRESULT SendMessage(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);

  // Text. GetText gives paragraph ends as CR LF; SetText takes LF, CR LF or
  // CR as paragraph ends, keeps nothing undoable and puts the caret at 0.
  std::u16string GetText() const;
  void SetText(const std::u16string& text);
  void SetTextId(const std::u16string& id);
  int GetTextLength() const { return document_.GetTextLength(); }
  std::u16string GetSelText() const { return document_.GetSelText(); }
  void GetSel(LONG& start, LONG& end) const;
  void SetSel(LONG start, LONG end);
  void ReplaceSel(const std::u16string& text, bool can_undo = true);
  void SetSelAll() { SetSel(0, -1); }
  void SetSelNone() { SetSel(-1, 0); }

  // Formats.
  void SetDefaultCharFormat(const CHARFORMAT2W& cf);
  void GetDefaultCharFormat(CHARFORMAT2W* cf) const { document_.GetDefaultCharFormat(cf); }
  // The kit's font id (scaled by the control's scale) as the default format.
  void SetFont(const std::u16string& font_id);
  const std::u16string& GetFont() const { return font_id_; }

  // Modes.
  bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool IsPassword() const { return password_; }
  void SetPassword(bool password);
  bool IsMultiLine() const { return multi_line_; }
  void SetMultiLine(bool multi_line);
  void SetWantReturn(bool want) { want_return_ = want; }
  void SetWordWrap(bool wrap);
  void HideSelection(bool hide);
  // The most UTF-16 units typing and pasting may bring the text to
  // ("limittext", EM_EXLIMITTEXT); 0: no limit. Text set by the program is
  // not cut.
  void SetLimitText(int limit) { limit_text_ = std::max(limit, 0); }
  int GetLimitText() const { return limit_text_; }

  // Clipboard. A password edit never copies or cuts; a read-only one copies
  // only. A paste keeps the first line of a single-line edit and what fits
  // the limit. Each answers whether it did anything.
  static void SetClipboard(RichEditClipboard* clipboard);
  bool Copy();
  bool Cut();
  bool Paste();
  // Puts |text| in place of the selection as the user's input: refused when
  // read-only, cut to the first line and to the limit, one undo step.
  bool InsertUserText(const std::u16string& text);

  // Data another program drops on the edit; |at| is the character under the
  // drop. The handler takes it in (a paste of it, say) and answers whether
  // it did; without a handler the edit takes no drops.
  struct Drop {
    int at = 0;
    std::string text;               // UTF-8
    std::vector<std::string> uris;  // a file list
  };
  using DropHandler = std::function<bool(const Drop&)>;
  void SetDropHandler(DropHandler handler) { drop_handler_ = std::move(handler); }
  bool TakesDrops() const override { return static_cast<bool>(drop_handler_); }
  bool TakeDrop(UiPoint pt, const NativeDrop& drop) override;

  // Looks. Colours are names of the colour table or "#..." values.
  void SetTextColor(const std::u16string& color);
  const std::u16string& GetTextColor() const { return text_color_; }
  void SetPromptText(const std::u16string& text);
  void SetPromptTextId(const std::u16string& id);
  const std::u16string& GetPromptText() const { return prompt_text_; }
  void SetPromptColor(const std::u16string& color);
  const std::u16string& GetPromptColor() const { return prompt_color_; }
  const UiRect& GetTextPadding() const { return text_padding_; }
  void SetTextPadding(const UiRect& padding, bool need_dpi_scale = true);
  // "vscrollbar": a thin bar inside the text area while the text overflows.
  bool HasVScrollBar() const { return show_vscrollbar_; }
  int GetVScrollBarWidth() const { return DpiScale(4); }

  // Undo.
  bool CanUndo() const { return document_.CanUndo(); }
  bool CanRedo() const { return document_.CanRedo(); }
  bool Undo();
  bool Redo();

  // Notifications.
  DWORD GetEventMask() const { return event_mask_; }
  DWORD SetEventMask(DWORD mask);
  RichEditOleCallback* GetOleCallback() const { return ole_callback_; }
  void SetOleCallback(RichEditOleCallback* callback) { ole_callback_ = callback; }

  // Embedded pictures: the object is inserted at |cp| (-1: at the selection,
  // replacing it). Never fails here; a picture that cannot be read shows a
  // placeholder.
  RichImageObject* InsertObject(const RichImageObject& object, LONG cp = -1);
  // Shows |image_file| (face |face_index|, |width| x |height| pixels) in every
  // object that shows |old_file|: a picture made after its placeholder went
  // in. Not an edit: nothing goes to the undo history and no change is
  // reported. The number of objects changed.
  int ReplaceObjectPicture(const std::u16string& old_file, const std::u16string& image_file,
                           int face_index, int width, int height);

  // Geometry, in window client coordinates.
  UiRect GetTextRect() const;
  UiPoint PosFromChar(int cp);
  int CharFromPos(UiPoint pt);
  // Size of the content laid out at |width| (padding included); the height
  // of an empty edit is one line.
  UiSize GetNaturalSize(int width, int height);
  // Whether the content laid out at |width| (padding included) is at most
  // |height| tall; lays out only as far down as |height|.
  bool ContentFitsAt(int width, int height);
  // Moves on with every change of the text, its formats or its pictures.
  uint64_t GetContentRevision() const { return content_revision_; }
  // A position kept across later edits, for content that comes later: text
  // put in or taken out before it moves it, text put in at it stays after
  // it, a removed range around it leaves it at the range's start. SetText
  // loses every kept position (KeptPosition answers -1). Each KeepPosition
  // wants its ForgetPosition.
  int KeepPosition(LONG cp);
  LONG KeptPosition(int id) const;
  void ForgetPosition(int id) { kept_.erase(id); }
  // Scrolls so that the caret is in view.
  void ScrollCaret();
  int GetScrollPosY() const { return scroll_y_; }
  void SetScrollPosY(int y);
  int GetScrollRangeY();
  void HomeUp() { SetScrollPosY(0); }
  void EndDown() { SetScrollPosY(GetScrollRangeY()); }
  void LineUp();
  void LineDown();

  // Control.
  void SetWindow(Window* window, Box* parent, bool init = true) override;
  void SetPos(UiRect rc) override;
  void SetEnabled(bool enabled = true) override;
  void HandleMessage(EventArgs& args) override;
  // A read-only single line is a caption: a row it sits in takes its
  // presses, unless it has handlers or a tooltip of its own (its text
  // cursor does not count).
  bool HandlesPointer() const override {
    if (!IsReadOnly() || IsMultiLine() || !GetToolTipText().empty()) return true;
    if (HasHandlers(kEventAll) || HasHandlers(kEventClick)) return true;
    for (int type = kEventMouseBegin + 1; type < kEventMouseEnd; ++type) {
      if (HasHandlers(static_cast<EventType>(type))) return true;
    }
    return false;
  }
  void Paint(RenderContext& render, const UiRect& rc_paint) override;
  // Text, caret, selection, prompt and composition, without the control's
  // background and border.
  void PaintText(RenderContext& render) override;

  // Input-method composition seen by the focused edit (the window's messages
  // reach it through a filter while it has the focus).
  void OnImeComposition(const std::u16string& text, int cursor);
  void OnImeEnd();

  // Where pictures come from: decodes |path| to a surface (owned by the
  // caller) or nullptr. Tests and the program may replace it.
  using ImageDecoder = cairo_surface_t* (*)(const std::u16string& path);
  static void SetImageDecoderForTesting(ImageDecoder decoder);

 protected:
  UiSize EstimateContentSize(UiSize available) override;
  // Text, caret, selection, prompt and composition, and the scroll bar when
  // asked for.
  void PaintContent(RenderContext& render, bool with_scroll_bar);

 private:
  class ImeFilter;

  void OnDocumentChange(int pos, int old_len, int new_len, bool text_changed);
  // Sends the text-change event when the last operation changed the text.
  void NotifyChanges();
  void AfterEdit();
  void ScheduleIdleLayout();
  bool OnKeyDown(EventArgs& args);
  // Ctrl+C/X/V and their Insert and Delete forms; false for other keys.
  bool OnClipboardKey(WPARAM key, bool ctrl, bool shift);
  // How many more units the limit leaves when the selection is replaced.
  int RoomForInput() const;
  void OnChar(char16_t ch);
  void OnMouseDown(const EventArgs& args, bool double_click);
  void OnMouseMove(const EventArgs& args);
  void OnMouseUp(const EventArgs& args);
  // Drops a dragged selection where the button was released: moved, or
  // copied with Ctrl or when the OLE callback says so.
  void EndDrag(const EventArgs& args);
  UiPoint ToLayout(UiPoint client) const;
  void MoveCaretTo(int cp, bool extend);
  int WordStart(int cp) const;
  int WordEnd(int cp) const;
  void UpdateImeRect();
  // Shows the caret and blinks it while the edit has the focus.
  void RestartCaretBlink();
  void ScheduleCaretBlink(int generation);
  // Asks the picture thread for |file| when it is too large to decode here;
  // false when it is decoded here (small, or no picture thread).
  bool DecodeLater(const std::u16string& file);
  bool PaintObject(cairo_t* cr, const RichImageObject& object, const UiRect& dest);
  uint32_t CurrentTextArgb() const;
  void UpdateWrapWidth();
  // The layout's wrap width for a control |width| wide.
  int WrapWidthFor(int width) const;

  RichDocument document_;
  RichLayout layout_;
  std::u16string font_id_;
  std::u16string text_color_;
  std::u16string disabled_text_color_;
  std::u16string prompt_text_;
  std::u16string prompt_color_ = u"#FF999999";
  std::u16string selection_color_ = u"#FF99C9EF";
  UiRect text_padding_;
  bool read_only_ = false;
  bool password_ = false;
  bool multi_line_ = true;
  bool want_return_ = false;
  bool word_wrap_ = true;
  bool hide_selection_ = true;
  bool show_vscrollbar_ = false;
  int limit_text_ = 0;
  DWORD event_mask_ = 0;
  RichEditOleCallback* ole_callback_ = nullptr;
  int scroll_y_ = 0;
  int scroll_x_ = 0;       // lines that do not wrap
  int caret_x_goal_ = -1;  // column kept by up/down moves
  bool caret_on_ = true;
  int blink_generation_ = 0;
  bool idle_layout_posted_ = false;
  bool selecting_ = false;
  DropHandler drop_handler_;
  int drag_from_ = -1;  // where a press inside the selection began, or -1
  bool text_changed_ = false;
  uint64_t content_revision_ = 0;
  int notify_depth_ = 0;
  std::u16string preedit_;
  int preedit_cursor_ = 0;
  std::unique_ptr<ImeFilter> ime_filter_;
  Window* filter_window_ = nullptr;
  std::map<std::u16string, cairo_surface_t*> images_;
  // Pictures on the picture thread, by the ticket of the latest ask.
  std::map<std::u16string, uint64_t> decoding_;
  uint64_t decode_tickets_ = 0;
  // KeepPosition's positions by id; -1 once lost.
  std::map<int, LONG> kept_;
  int next_kept_id_ = 0;
};

// Registers "RichEdit" and "TRichEdit" with the builder's control factory.
void RegisterRichEditControls();

}  // namespace ui
