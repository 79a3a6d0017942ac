// ui::RichLayout: lays out a RichDocument with pango, one PangoLayout per
// paragraph, embedded objects as shape attributes, and paints it.
//
// Coordinates are layout pixels: (0, 0) is the top-left corner of the text
// area before scrolling. Sizes in the document are twips at 96 dots per inch
// (15 twips a pixel).
//
// A paragraph is laid out in blocks of whole lines, each from a window of
// about |block units| of its text, so that an edit lays out again only the
// lines around it: from a line start the edit cannot move up to the first old
// block start the new lines meet. Line breaking is greedy, so the lines of a
// block equal those of its paragraph laid out whole. Where the new lines do
// not meet the old ones again soon (every line of a long Chinese paragraph
// moves when a character is typed at its top), the rest waits with its old
// height as an estimate until something at or above it is asked for, or
// LayOutPending lays it out.
//
// Thread: UI thread. The layout does not own the document, which must outlive
// it; the document's change listener must forward to OnChange.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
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
  // Moves on with every change of text, format or width: what was measured
  // at one generation holds until the next.
  uint64_t GetGeneration() const { return generation_; }

  // Total height and the widest line including indents.
  int GetHeight();
  int GetNaturalWidth();
  // GetNaturalWidth and GetHeight together. A short text not laid out since
  // its last change takes what a layout of the same text, formats, objects
  // and look measured before (kept for the process) and stays unlaid: list
  // rows refilled with texts they showed before are not laid out again
  // until painted.
  UiSize GetSize();
  // The height with what waits to be laid out counted at its estimate.
  int GetEstimatedHeight();
  // Width and height of the text laid out at |wrap_width| (as SetWrapWidth)
  // by a layout of its own: this one keeps its lines. The last answer is
  // kept until the text, a format or the look changes (not this layout's
  // own wrap width), since layout passes measure at one width again and again.
  UiSize MeasureAt(int wrap_width) const;
  // Whether the text laid out at |wrap_width| is at most |height| pixels
  // tall; only the lines down to |height| are laid out, in a layout of its own.
  bool FitsHeightAt(int wrap_width, int height) const;
  // Whether lines wait with an estimated height to be laid out again after
  // an edit (lines of unknown height are laid out when anything is asked).
  bool HasPendingLayout() const;
  // Lays out waiting lines in order until about |units| of text were laid.
  void LayOutPending(int units);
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

  int GetParagraphCountForTesting() const;
  int GetBlockCountForTesting() const { return static_cast<int>(blocks_.size()); }
  // Units of text a block is laid out from (a paragraph's lines are split
  // into blocks of about this size); 0 keeps every paragraph whole.
  void SetBlockUnitsForTesting(int units);
  // Units of text laid out since the layout was made.
  int64_t GetLaidOutUnitsForTesting() const { return laid_out_units_; }

 private:
  // Whole lines of one paragraph.
  struct Block {
    int start = 0;                  // document position of its first unit
    int len = 0;                    // units on its lines
    bool para_first = true;         // holds its paragraph's first line
    bool para_last = true;          // ends at its paragraph's end
    PangoLayout* layout = nullptr;  // null: waits to be laid out
    std::vector<int> u8_offsets;    // byte offset of each unit of the layout's text, and its end
    int lines = 0;      // lines of |layout| that are the block's (the layout may hold more)
    int x = 0;          // left edge of the lines without indent, pixels
    int para_y = 0;     // top of its paragraph, pixels
    int y_in_para = 0;  // top of the block in its paragraph, pango units
    int height = 0;     // pango units; while it waits, an estimate or -1: unknown
    int width = 0;      // pixels, with indents
  };

  // Appends unlaid blocks for the document's text from |begin| to |end|, one
  // per paragraph: |begin| starts a line, |end| ends a paragraph or starts a
  // line.
  void AppendBlocks(int begin, int end, std::vector<Block>* out) const;
  // Lays out the first window of the waiting block at |index|: a block of
  // whole lines, followed by what still waits of it; where its lines pass
  // the waiting block's end, the old blocks they reach wait again.
  void LayOutBlockAt(size_t index);
  // Lays out |block| from |window_end| units of text and makes it its lines
  // up to |stop| when a line starts there, else up to the last line start
  // that text after it cannot move. False when no such line start exists.
  bool Build(Block* block, int window_end, int para_end, const RichParaFormat& format, int stop);
  void Release(Block* block);
  // Lays out the waiting blocks that start at or before |cp| or whose top is
  // at or above |y|, and those of unknown height; gives every block its y.
  void EnsureLaidOut(int cp = INT_MAX, int y = INT_MAX);
  // Gives the block at |index| its y from the block before it.
  void PlaceBlock(size_t index);
  // Lays out the block at |index| when it waits; a waiting block behind
  // another waiting one of its paragraph joins it first (|index| follows).
  void LayOutWaitingBlock(size_t* index);
  // Forgets every block's lines, keeping what MeasureAt knows.
  void ReleaseAll();
  // A layout of the same document and look at |wrap_width|.
  std::unique_ptr<RichLayout> MakeMeasuringLayout(int wrap_width) const;
  // Everything the lines of the document at |wrap_width| depend on; empty
  // for a text too long to keep its measure.
  std::u16string MeasureKey(int wrap_width) const;
  int BlockIndexOf(int cp) const;
  int BlockIndexAtY(int y) const;
  // Whether |block| breaks lines at a word boundary after its start and no
  // later than |limit|.
  bool HasWordBreak(const Block& block, int limit) const;
  // The visual line the caret at |cp| is on, its block, and whether it is
  // the paragraph's last line.
  PangoLayoutLine* LineAt(int cp, const Block** block, bool* last);
  int ToUnit(const Block& block, int byte_index) const;
  PangoFontDescription* MakeFont(const RichCharFormat& format) const;

  const RichDocument* document_;
  PangoContext* context_ = nullptr;
  std::vector<Block> blocks_;
  int wrap_width_ = 0;
  char16_t password_char_ = 0;
  std::u16string fallback_face_ = u"WenQuanYi Micro Hei";
  int block_units_ = 512;
  int dirty_from_ = 0;  // blocks from here on need a new y
  uint64_t generation_ = 0;
  // Moves as generation_ except with this layout's own wrap width.
  uint64_t look_generation_ = 0;
  struct Measured {
    uint64_t look_generation = UINT64_MAX;
    int wrap_width = 0;
    UiSize size;
  };
  mutable Measured measured_;
  // GetSize's last answer, for generation_ (own width included).
  uint64_t sized_generation_ = UINT64_MAX;
  UiSize size_;
  int64_t laid_out_units_ = 0;
};

}  // namespace ui
