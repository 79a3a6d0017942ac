// ui::RichLayout: lays out a RichDocument with pango, one PangoLayout per
// paragraph, embedded objects as shape attributes, and paints it.
//
// Coordinates are layout pixels: (0, 0) is the top-left corner of the text
// area before scrolling. Sizes in the document are twips at 96 dots per inch
// (15 twips a pixel). Only paragraphs an edit touched are laid out again.
//
// Thread: UI thread. The layout does not own the document, which must outlive
// it; the document's change listener must forward to OnChange.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/ui/richedit/rich_document.h"

namespace ui {

class RichLayout {
 public:
  // Draws an object's picture into |dest| (cairo user space); false when it
  // has none, and a placeholder is drawn instead.
  using ObjectPainter =
      std::function<bool(cairo_t* cr, const RichImageObject& object, const UiRect& dest)>;

  explicit RichLayout(const RichDocument* document);
  ~RichLayout();
  RichLayout(const RichLayout&) = delete;
  RichLayout& operator=(const RichLayout&) = delete;

  // Width the text wraps at (pixels); 0 or less: no wrapping.
  void SetWrapWidth(int width);
  int GetWrapWidth() const { return wrap_width_; }
  // Shows every character as |mask| (0: off).
  void SetPasswordChar(char16_t mask);
  // The face used where a format names none.
  void SetFallbackFace(const std::u16string& face);
  // Forgets every paragraph's layout.
  void InvalidateAll();
  void OnChange(int pos, int old_len, int new_len);

  // Total height and the widest line including indents.
  int GetHeight();
  int GetNaturalWidth();
  // The caret at |cp|: x, top and bottom of its line.
  UiRect GetCaretRect(int cp);
  // The position nearest to |pt|.
  int HitTest(UiPoint pt);
  // First and end position of the visual line holding |cp|.
  int LineStart(int cp);
  int LineEnd(int cp);
  // The object whose last painted box holds |client_pt| (window client
  // coordinates) near layout point |pt|, or -1.
  int ObjectAt(UiPoint pt, UiPoint client_pt);

  // Paints paragraphs meeting |visible| (layout coordinates) with the layout
  // origin at |origin| (cairo user space). Text in the automatic colour uses
  // |text_argb|; |selection| is highlighted with |selection_argb| when not
  // empty. Objects' last rectangles are set to their boxes in surface pixels.
  void Paint(cairo_t* cr, UiPoint origin, const UiRect& visible, uint32_t text_argb,
             CHARRANGE selection, uint32_t selection_argb, const ObjectPainter& painter);

  int GetParagraphCountForTesting() const { return static_cast<int>(paras_.size()); }

 private:
  struct Para {
    int start = 0;
    int len = 0;
    PangoLayout* layout = nullptr;
    std::vector<int> u8_offsets;  // byte offset of each unit, and of the end
    int x = 0;                    // left edge of the lines without indent
    int y = 0;
    int height = 0;
    int width = 0;
  };

  // Appends the paragraphs of the document's text from |begin| to |end|, which
  // lie at the start of a paragraph and at the end of one.
  void AppendParas(int begin, int end, std::vector<Para>* out) const;
  void Build(Para* para);
  void Release(Para* para);
  void EnsureLaidOut();
  int ParaIndexOf(int cp) const;
  int ParaIndexAtY(int y) const;
  // The visual line the caret at |cp| is on, its paragraph, and whether it
  // is the paragraph's last line.
  PangoLayoutLine* LineAt(int cp, const Para** para, bool* last);
  int ToUnit(const Para& para, int byte_index) const;
  PangoFontDescription* MakeFont(const RichCharFormat& format) const;

  const RichDocument* document_;
  PangoContext* context_ = nullptr;
  std::vector<Para> paras_;
  int wrap_width_ = 0;
  char16_t password_char_ = 0;
  std::u16string fallback_face_ = u"WenQuanYi Micro Hei";
  int dirty_from_ = 0;  // paragraphs from here on need a new y
};

}  // namespace ui
