/*
 * Lays out a rich text document with Pango and answers questions about size, caret, lines, hits
 * and painting. The text is cut into blocks stacked from top to bottom, each a paragraph or a run
 * of lines within one; a block without a Pango layout is waiting, with an estimated height or -1
 * for unknown. Edits and setters just replace blocks and lower dirty_from_; the next question goes
 * through EnsureLaidOut, which places blocks in order and lays out those it needs, while
 * LayOutPending works off the rest in slices. Block heights and offsets within a paragraph are in
 * Pango units, while paragraph tops and widths are in pixels. Sizes are remembered per object by
 * generation counters and across objects in a map keyed by content.
 */
#include "kit/ui/richedit/rich_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"

namespace ui {

namespace {

// |caption| centred in |box|, wrapped to its width and cut at its edges, in
// the placeholder's darker grey.
void PaintCaption(cairo_t* cr, const std::u16string& caption, const UiRect& box) {
  const int padding = 4;
  const int width = box.GetWidth() - 2 * padding;
  // A box 8 pixels wide or less has no room for text. Returning before the layout is created
  // leaves nothing to unref.
  if (width <= 0 || box.GetHeight() <= 0) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  const std::string text = nbase::WideToUtf8(caption);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  PangoFontDescription* font = pango_font_description_from_string("Sans");
  // A quarter of the box's height, held between 9 and 14 pixels: a box 40 pixels tall gets 10, one
  // of 100 gets 14.
  pango_font_description_set_absolute_size(
      font, std::clamp(box.GetHeight() / 4, 9, 14) * static_cast<double>(PANGO_SCALE));
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_width(layout, width * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  int text_w = 0;
  int text_h = 0;
  // Measured after width and wrap are set, so the height counts the wrapped lines and the vertical
  // centring below is right.
  pango_layout_get_pixel_size(layout, &text_w, &text_h);
  // cairo_clip can only narrow the clip, so the save and restore pair is what gives the caller its
  // own clip back.
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.GetWidth(), box.GetHeight());
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  // Text taller than the box starts at the padding-free top edge instead of above it, so its first
  // lines are the ones that stay readable.
  cairo_move_to(cr, box.left + padding, box.top + std::max(0, (box.GetHeight() - text_h) / 2));
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

}  // namespace
namespace {

// 1440 twips to the inch at 96 pixels to the inch; this has to agree with the resolution the
// constructor sets on the Pango context.
constexpr double kTwipsPerPixel = 15.0;
constexpr uint32_t kLinkArgb = 0xFF0066CC;
// Units of text around a line start that may decide whether a line breaks
// there (break rules and shaping look a few characters either side).
constexpr int kContext = 16;

// The cast drops the fraction towards zero: 100 twips give 6 pixels and -100 give -6.
int TwipsToPixels(LONG twips) { return static_cast<int>(twips / kTwipsPerPixel); }

// Spreads an 8-bit channel over Pango's 16 bits: 0 stays 0 and 255 becomes 65535.
guint16 Channel(int value) { return static_cast<guint16>(value * 257); }

// |begin| and |end| are UTF-8 byte offsets, the end exclusive. The list takes ownership of |attr|,
// so callers must not destroy it.
void SetRange(PangoAttribute* attr, int begin, int end, PangoAttrList* list) {
  attr->start_index = begin;
  attr->end_index = end;
  pango_attr_list_insert(list, attr);
}

// Texts longer than this keep no measure for other layouts: list rows are
// short, and a long note's key would cost memory on every keystroke.
constexpr int kKeptMeasureUnits = 2048;
// Emptied when its keys grow past this many units (8 MB).
constexpr size_t kKeptMeasureKeyUnits = size_t{4} << 20;

// Measures by MeasureKey, for every layout of the UI thread.
std::unordered_map<std::u16string, UiSize>& KeptMeasures() {
  // Allocated once and left alive, so no destructor runs for it at exit.
  static auto* measures = new std::unordered_map<std::u16string, UiSize>;
  return *measures;
}

// |units| counts the key text added since the map was last emptied. An empty key is MeasureKey's
// answer for a text too long to keep, so nothing is stored for it.
void KeepMeasure(std::u16string key, UiSize size) {
  static size_t units = 0;
  if (key.empty()) return;
  auto& measures = KeptMeasures();
  // Dropping the whole map needs no record of which entry is oldest; the count must restart with
  // it, or every later call would empty the map again.
  if (units + key.size() > kKeptMeasureKeyUnits) {
    measures.clear();
    units = 0;
  }
  // Counted before the move below, which leaves |key| without a dependable size.
  units += key.size();
  measures.insert_or_assign(std::move(key), size);
}

// A number in two units, so that keys of different parts cannot run together.
void AppendNumber(int64_t value, std::u16string* key) {
  // Keeps the low 32 bits, so negative numbers work too: 70000 becomes 0x0001, 0x1170 and -1
  // becomes 0xFFFF, 0xFFFF.
  const auto bits = static_cast<uint32_t>(value);
  key->push_back(static_cast<char16_t>(bits >> 16));
  key->push_back(static_cast<char16_t>(bits & 0xFFFF));
}

// The length goes first so that "ab" followed by "c" gives another key than "a" followed by "bc".
void AppendText(const std::u16string& text, std::u16string* key) {
  AppendNumber(static_cast<int64_t>(text.size()), key);
  key->append(text);
}

// A format field that comes to influence layout has to be added here, or texts that differ in that
// field alone would share one kept size.
void AppendFormat(const RichCharFormat& f, std::u16string* key) {
  AppendText(f.face, key);
  AppendNumber(f.height, key);
  AppendNumber(f.text_color, key);
  AppendNumber(f.back_color, key);
  AppendNumber(f.effects, key);
}

// Appends |c| (and its low surrogate, when it is a pair) as UTF-8.
void AppendUtf8(char32_t c, std::string* out) {
  // Six bytes is the buffer size g_unichar_to_utf8 asks for. It writes no terminator, hence the
  // append by count.
  char buf[6];
  int n = g_unichar_to_utf8(static_cast<gunichar>(c), buf);
  out->append(buf, n);
}

// The objects shown from |start| to |end| and their heights added (pango
// units).
struct Objects {
  int count = 0;
  int64_t height = 0;
};

// |start| and |end| are document positions, the end exclusive and no greater than the text's
// length. An object character with no object behind it is not counted and so passes for text.
Objects ObjectsIn(const RichDocument& document, int start, int end) {
  Objects objects;
  const std::u16string& text = document.GetText();
  for (int i = start; i < end; ++i) {
    if (text[i] != kObjectChar) continue;
    if (const RichImageObject* object = document.ObjectAt(i)) {
      ++objects.count;
      objects.height += int64_t{object->height} * PANGO_SCALE;
    }
  }
  return objects;
}

// Text units that must be laid before one-line paragraphs alone are taken as a fair sample.
constexpr int kEstimateAfterUnits = 512;

// What laid lines measure, for the height of lines not laid yet: their text
// with their objects' heights taken off, and the lines their paragraphs
// filled before their last.
struct LaidMeasure {
  int wrap_width = 0;  // pixels; 0 or less: no wrapping
  int64_t lines = 0;
  int64_t units = 0;
  // In Pango units, like Block::height, whereas the widths here are pixels.
  int64_t text_height = 0;
  // Last lines are left out because they usually end early and would make the units per line look
  // too small.
  int64_t full_lines = 0;
  int64_t full_units = 0;
  // Paragraphs of one line: their text's units and width (pixels).
  int64_t short_units = 0;
  int64_t short_width = 0;

  // Adds one laid block. Five lines with 230 units, the last line holding the paragraph's final
  // 30, count as 4 full lines with 200 units, or 50 a line.
  void Add(int block_lines, int height, int width, int len, bool holds_para_last,
           int last_line_units, const Objects& objects) {
    lines += block_lines;
    units += len;
    // Objects side by side on one line have their heights summed, which can exceed the block's own
    // height; the floor keeps that from taking away from other blocks' text.
    text_height += std::max<int64_t>(0, height - objects.height);
    const int full = block_lines - (holds_para_last ? 1 : 0);
    if (full <= 0) {
      // A line with an object is left out, since its width would say little about the width of a
      // text unit.
      if (objects.count == 0 && len > 0) {
        short_units += len;
        short_width += width;
      }
      return;
    }
    full_lines += full;
    full_units += std::max(0, len - last_line_units - objects.count);
  }

  // Whether enough was laid for an estimate: a full line, or (one-line
  // paragraphs alone) a window's worth of text.
  bool Enough() const {
    // The test on |lines| also guards Estimate, which divides by it. Without wrapping, a
    // paragraph's length does not add lines, so one laid block is enough.
    return lines > 0 && (full_lines > 0 || units >= kEstimateAfterUnits || wrap_width <= 0);
  }

  // Lines to the end of a paragraph, |len| units with |objects|: the text as
  // many lines as the laid full lines' units per line give it (before any
  // line was full, the one-line paragraphs' width per unit against the wrap
  // width), at their mean height, and the objects at their own heights.
  int Estimate(int len, const Objects& objects) const {
    // Call it only when Enough() holds. An empty paragraph, with neither text nor objects, keeps
    // the initial one line.
    const int64_t units = len - objects.count;
    int64_t text_lines = 1;
    if (units > 0 && full_units > 0) {
      // Rounds up: with 200 units on 4 full lines, 130 units give (520 + 199) / 200 = 3 lines.
      text_lines = (units * full_lines + full_units - 1) / full_units;
    } else if (units > 0 && short_units > 0 && wrap_width > 0) {
      // With 100 units measured at 700 pixels and a wrap width of 300, 90 units need 630 pixels:
      // (63000 + 29999) / 30000 = 3 lines.
      const int64_t per_line = short_units * wrap_width;
      text_lines = std::max<int64_t>(1, (units * short_width + per_line - 1) / per_line);
    } else if (units == 0 && objects.count > 0) {
      text_lines = 0;  // the objects' lines are as tall as they are
    }
    const int64_t height = text_lines * (text_height / lines) + objects.height;
    // The cap makes the cast to int valid and leaves some room for the sums later made with it.
    return static_cast<int>(std::min<int64_t>(INT_MAX / 2, height));
  }
};

}  // namespace

// The document is borrowed and must outlive the layout. InvalidateAll creates the blocks right
// away, so blocks_ has at least one entry before any question is asked, even for an empty text.
RichLayout::RichLayout(const RichDocument* document) : document_(document) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(context_, 96);
  InvalidateAll();
}

// Blocks hold counted references to their layouts, which have to be given back by hand before the
// vector goes.
RichLayout::~RichLayout() {
  for (Block& b : blocks_) Release(&b);
  g_object_unref(context_);
}

void RichLayout::Release(Block* block) {
  if (block->layout) g_object_unref(block->layout);
  block->layout = nullptr;
}

// Uses ReleaseAll rather than InvalidateAll: look_generation_ stays, so a size MeasureAt
// remembered for a width of its own remains valid.
void RichLayout::SetWrapWidth(int width) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (width == wrap_width_) return;
  wrap_width_ = width;
  ReleaseAll();
}

// A mask of 0 means none. Changing it alters the text handed to Pango and hides or shows objects,
// so kept sizes go stale as well as lines.
void RichLayout::SetPasswordChar(char16_t mask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (mask == password_char_) return;
  password_char_ = mask;
  InvalidateAll();
}

// An empty face is ignored, because MakeFont appends this name to every family list and relies on
// it for formats that name no face.
void RichLayout::SetFallbackFace(const std::u16string& face) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (face == fallback_face_ || face.empty()) return;
  fallback_face_ = face;
  InvalidateAll();
}

// Zero or less turns windows off, so that LayOutBlockAt hands Pango the whole rest of the
// paragraph at once.
void RichLayout::SetBlockUnitsForTesting(int units) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  block_units_ = units;
  InvalidateAll();
}

int RichLayout::GetParagraphCountForTesting() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return static_cast<int>(
      std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.para_first; }));
}

// look_generation_ marks changes that alter the size at any width; generation_, raised in
// ReleaseAll, also covers a new wrap width. MeasureAt checks the first and GetSize the second.
void RichLayout::InvalidateAll() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++look_generation_;
  ReleaseAll();
}

// Starts again from one waiting block per paragraph, all of unknown height. Nothing is laid out
// here, so several setters in a row cost no Pango work.
void RichLayout::ReleaseAll() {
  ++generation_;
  for (Block& b : blocks_) Release(&b);
  blocks_.clear();
  AppendBlocks(0, static_cast<int>(document_->GetText().size()), &blocks_);
  dirty_from_ = 0;
}

// Splits [begin, end) at paragraph marks, which belong to no block's length. It adds at least one
// block, even for an empty range.
void RichLayout::AppendBlocks(int begin, int end, std::vector<Block>* out) const {
  const std::u16string& text = document_->GetText();
  int start = begin;
  // Runs through |end| itself to close the last block: "ab" plus a mark gives a block at 0 of
  // length 2 and an empty one at 3. The end test comes first, so the text is not read there.
  for (int i = begin; i <= end; ++i) {
    if (i == end || text[i] == kParagraphChar) {
      Block b;
      b.start = start;
      b.len = i - start;
      b.height = -1;
      out->push_back(std::move(b));
      start = i + 1;
    }
  }
}

// Finds the last block starting at or before |cp|. With starts 0, 3 and 10, position 9 gives block
// 1. A paragraph mark resolves to the block it ends, and a position where two blocks meet to the
// later one.
int RichLayout::BlockIndexOf(int cp) const {
  auto it = std::upper_bound(blocks_.begin(), blocks_.end(), cp,
                             [](int v, const Block& b) { return v < b.start; });
  return std::max(0, static_cast<int>(it - blocks_.begin()) - 1);
}

// Tells whether a line could break somewhere after the block's first character and no later than
// |limit|, a document position. A block not laid out has no attributes to ask and answers false.
bool RichLayout::HasWordBreak(const Block& block, int limit) const {
  int last = std::min(limit, block.start + block.len - 1) - block.start;
  if (!block.layout || last < 1) return false;
  int n = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(block.layout, &n);
  const char* text = pango_layout_get_text(block.layout);
  const char* stop = text + block.u8_offsets[last];
  // Pango's attributes count characters while u8_offsets counts UTF-16 units, so the text is
  // walked character by character. It starts at 1 because a break at the block's own start proves
  // nothing about its lines.
  int c = 1;
  for (const char* p = g_utf8_next_char(text); p <= stop && c < n; p = g_utf8_next_char(p), ++c) {
    if (attrs[c].is_line_break) return true;
  }
  return false;
}

// Expects the document to hold the new text already, while blocks_ still describes the old one. It
// replaces the blocks from r up to j by waiting ones and keeps the laid lines on both sides.
void RichLayout::OnChange(int pos, int old_len, int new_len) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++generation_;
  ++look_generation_;
  int delta = new_len - old_len;
  int old_end = pos + old_len;
  // Lines before a word break that lies well before the edit keep their
  // breaks: the line ending at the restart point could not take that word.
  size_t r = BlockIndexOf(pos);
  while (r > 0 && !blocks_[r].para_first && !HasWordBreak(blocks_[r], pos - kContext)) --r;
  // Lines from an old line start well after the edit stay as they were.
  size_t j = r + 1;
  // With the edit's old end at 40, a paragraph starting at 40 is redone since the mark before it
  // at 39 may be gone, and one starting at 41 stays. A block inside a paragraph stays only from 56
  // on.
  while (j < blocks_.size() &&
         blocks_[j].start < old_end + (blocks_[j].para_first ? 1 : kContext)) {
    ++j;
  }
  int begin = blocks_[r].start;
  bool first = blocks_[r].para_first;
  bool last = j == blocks_.size() || blocks_[j].para_first;
  // In new positions. Before a new paragraph its mark is left out, or AppendBlocks would close a
  // block there and add an empty one after it.
  int end = j == blocks_.size() ? document_->GetTextLength()
                                : blocks_[j].start + delta - (blocks_[j].para_first ? 1 : 0);
  int estimate = 0;
  for (size_t i = r; i < j; ++i) {
    // One unknown height makes the sum -1, and it stays -1 for the rest of the loop.
    estimate = estimate < 0 || blocks_[i].height < 0 ? -1 : estimate + blocks_[i].height;
    Release(&blocks_[i]);
  }
  blocks_.erase(blocks_.begin() + r, blocks_.begin() + j);
  // Moving the start is enough for laid blocks, since their layouts and byte offsets count from
  // it.
  for (size_t i = r; i < blocks_.size(); ++i) blocks_[i].start += delta;
  std::vector<Block> fresh;
  AppendBlocks(begin, end, &fresh);
  // The outer flags come from the blocks replaced: the range may begin or end in the middle of a
  // paragraph, where lines must not get a first line's indent or pass for the last.
  fresh.front().para_first = first;
  fresh.back().para_last = last;
  // Inside one paragraph the old lines' height is the estimate of the new.
  if (fresh.size() == 1) fresh.front().height = estimate;
  blocks_.insert(blocks_.begin() + r, std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
  dirty_from_ = std::min(dirty_from_, static_cast<int>(r));
}

// The caller owns the result and must free it.
PangoFontDescription* RichLayout::MakeFont(const RichCharFormat& format) const {
  PangoFontDescription* font = pango_font_description_new();
  std::string face = nbase::WideToUtf8(format.face.empty() ? fallback_face_ : format.face);
  // Faces the desktop may not have fall back to the kit's face, then fontconfig.
  face += "," + nbase::WideToUtf8(fallback_face_);
  pango_font_description_set_family(font, face.c_str());
  // 200 twips come to about 13.3 pixels. The floor of one pixel covers formats with a zero or
  // negative height.
  pango_font_description_set_absolute_size(
      font, std::max(1.0, format.height / kTwipsPerPixel) * PANGO_SCALE);
  pango_font_description_set_weight(
      font, (format.effects & CFE_BOLD) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(
      font, (format.effects & CFE_ITALIC) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return font;
}

// Tells whether LayOutPending has work left that no question has forced yet.
bool RichLayout::HasPendingLayout() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Lines of unknown height are laid out whenever anything is asked.
  return std::any_of(blocks_.begin(), blocks_.end(),
                     [](const Block& b) { return !b.layout && b.height >= 0; });
}

// Lays out one waiting block, which must start at a true line start. The block shrinks or grows to
// where Build found a line to end, and text left over becomes a new waiting block after it. The
// vector may reallocate, so references to blocks do not survive the call.
void RichLayout::LayOutBlockAt(size_t index) {
  Block waiting = std::move(blocks_[index]);
  // The next paragraph's first block tells where this one ends, without a
  // search through a long paragraph's text.
  int para_end = document_->GetTextLength();
  for (size_t i = index + 1; i < blocks_.size(); ++i) {
    if (blocks_[i].para_first) {
      para_end = blocks_[i].start - 1;
      break;
    }
  }
  // A paragraph's format is looked up at its mark, or at the text's end for the last paragraph,
  // whichever of its blocks is being laid.
  const RichParaFormat& format = document_->ParaFormatAt(para_end);
  int end = waiting.para_last ? para_end : waiting.start + waiting.len;
  Block b;
  b.start = waiting.start;
  b.para_first = waiting.para_first;
  const std::u16string& text = document_->GetText();
  // A window pays off only with wrapping: an unwrapped paragraph may have no second line start to
  // end a block at.
  int window = block_units_ > 0 && wrap_width_ > 0 ? block_units_ : para_end - b.start;
  while (true) {
    // Added in 64 bits because |window| keeps doubling.
    int window_end = static_cast<int>(std::min<int64_t>(para_end, int64_t{b.start} + window));
    // A surrogate pair stays whole.
    if (window_end < para_end && text[window_end - 1] >= 0xD800 && text[window_end - 1] <= 0xDBFF) {
      ++window_end;
    }
    // Build fails when the window holds no usable line start. Doubling must end, as a window that
    // reaches the paragraph's end succeeds, and the total work stays in proportion to the last
    // window.
    if (Build(&b, window_end, para_end, format, end)) break;
    window *= 2;
  }
  const int at = b.start + b.len;
  const int laid_height = b.height;
  blocks_[index] = std::move(b);
  dirty_from_ = std::min(dirty_from_, static_cast<int>(index));
  // The lines met the old boundary exactly, so blocks after it keep their layouts.
  if (at == end) return;
  Block rest;
  rest.start = at;
  rest.para_first = false;
  rest.para_last = waiting.para_last;
  if (at < end) {
    // What the laid lines used is taken off the estimate: 5000 less 1200 leaves 3800.
    rest.height = waiting.height < 0 ? -1 : std::max(0, waiting.height - laid_height);
  } else {
    // The lines passed the first line start of the old blocks after it: those
    // wait to be laid out again, their height the estimate.
    rest.height = 0;
    // If the block was to end at 300 but its lines run to 340, a next block covering 300 to 500 is
    // swallowed and 340 to 500 waits again. The loop goes on while the lines reach past the
    // swallowed blocks too.
    while (at > end && index + 1 < blocks_.size()) {
      Block& old = blocks_[index + 1];
      end = old.para_last ? para_end : old.start + old.len;
      rest.para_last = old.para_last;
      rest.height = rest.height < 0 || old.height < 0 ? -1 : rest.height + old.height;
      Release(&old);
      blocks_.erase(blocks_.begin() + index + 1);
    }
    if (at >= end) return;
  }
  rest.len = end - at;
  blocks_.insert(blocks_.begin() + index + 1, std::move(rest));
}

// Lays waiting blocks from the top until about |units| more text has gone through Build; the last
// block may overshoot. Going in order means the block before is already laid, so each starts at a
// real line start. Positions are left to the next EnsureLaidOut.
void RichLayout::LayOutPending(int units) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int64_t goal = laid_out_units_ + units;
  for (size_t i = 0; i < blocks_.size() && laid_out_units_ < goal; ++i) {
    if (!blocks_[i].layout) LayOutBlockAt(i);
  }
}

// Lays the text from the block's start to |window_end| and decides how many of the lines the block
// keeps. On false the layout stays in the block for the next, larger try; on true its length,
// lines, flags, height and width are set.
bool RichLayout::Build(Block* block, int window_end, int para_end, const RichParaFormat& format,
                       int stop) {
  const std::u16string& text = document_->GetText();
  const int n = window_end - block->start;
  // Counts failed tries as well, so LayOutPending's budget follows the work really done.
  laid_out_units_ += n;
  std::string utf8;
  utf8.reserve(n * 2);
  // Maps each UTF-16 unit to its byte in the UTF-8 text, with one more entry for the end: "a€b"
  // gives 0, 1, 4, 5.
  block->u8_offsets.assign(n + 1, 0);
  for (int i = 0; i < n; ++i) {
    block->u8_offsets[i] = static_cast<int>(utf8.size());
    char16_t c = text[block->start + i];
    if (password_char_) {
      // One mask per unit, so the offsets advance evenly whatever the text holds.
      AppendUtf8(password_char_, &utf8);
    } else if (c == kSoftBreakChar) {
      // U+2028 makes Pango start a new line without ending the paragraph, so indents go on as for
      // a wrapped line.
      AppendUtf8(0x2028, &utf8);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
      char16_t low = text[block->start + i + 1];
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins the halves: 0xD83D and 0xDE00 give 0x1F600.
        AppendUtf8(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00), &utf8);
        block->u8_offsets[++i] = static_cast<int>(utf8.size());
        continue;
      }
      // Half a pair has no valid UTF-8 form, and Pango requires valid text.
      AppendUtf8(0xFFFD, &utf8);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(0xFFFD, &utf8);
    } else {
      AppendUtf8(c, &utf8);
    }
  }
  block->u8_offsets[n] = static_cast<int>(utf8.size());

  // A second try with a larger window finds the layout of the first and just gives it new text.
  if (!block->layout) block->layout = pango_layout_new(context_);
  PangoLayout* layout = block->layout;
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  // The paragraph mark's format sizes an empty line.
  const RichCharFormat& base = para_end < document_->GetTextLength() ? document_->FormatAt(para_end)
                               : para_end > 0 ? document_->FormatAt(para_end - 1)
                                              : document_->GetDefaultCharFormat();
  PangoFontDescription* base_font = MakeFont(base);
  pango_layout_set_font_description(layout, base_font);
  pango_font_description_free(base_font);

  PangoAttrList* attrs = pango_attr_list_new();
  int run_start = 0;
  for (int i = 1; i <= n; ++i) {
    // Runs are told apart by the address of their format. Two equal formats stored apart merely
    // give two sets of attributes.
    const RichCharFormat* f = &document_->FormatAt(block->start + run_start);
    if (i < n && &document_->FormatAt(block->start + i) == f) continue;
    int b = block->u8_offsets[run_start];
    int e = block->u8_offsets[i];
    PangoFontDescription* font = MakeFont(*f);
    SetRange(pango_attr_font_desc_new(font), b, e, attrs);
    pango_font_description_free(font);
    bool link = f->effects & CFE_LINK;
    // A colour of its own wins over the link colour. Text with an automatic colour and no link
    // gets no attribute and is drawn in the source colour Paint sets.
    if (!(f->effects & CFE_AUTOCOLOR)) {
      SetRange(pango_attr_foreground_new(Channel(GetRValue(f->text_color)),
                                         Channel(GetGValue(f->text_color)),
                                         Channel(GetBValue(f->text_color))),
               b, e, attrs);
    } else if (link) {
      SetRange(
          pango_attr_foreground_new(Channel((kLinkArgb >> 16) & 0xFF),
                                    Channel((kLinkArgb >> 8) & 0xFF), Channel(kLinkArgb & 0xFF)),
          b, e, attrs);
    }
    if (!(f->effects & CFE_AUTOBACKCOLOR)) {
      SetRange(pango_attr_background_new(Channel(GetRValue(f->back_color)),
                                         Channel(GetGValue(f->back_color)),
                                         Channel(GetBValue(f->back_color))),
               b, e, attrs);
    }
    if ((f->effects & CFE_UNDERLINE) || link) {
      SetRange(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), b, e, attrs);
    }
    if (f->effects & CFE_STRIKEOUT) SetRange(pango_attr_strikethrough_new(TRUE), b, e, attrs);
    run_start = i;
  }
  // Masked text shows its objects as mask characters, so no room is reserved for them.
  if (!password_char_) {
    for (int i = 0; i < n; ++i) {
      const RichImageObject* object = document_->ObjectAt(block->start + i);
      if (!object) continue;
      // The box reaches from the object's height above the baseline down to it, as Paint draws it.
      // It replaces the glyph of the object character.
      PangoRectangle box{0, -object->height * PANGO_SCALE, object->width * PANGO_SCALE,
                         object->height * PANGO_SCALE};
      SetRange(pango_attr_shape_new(&box, &box), block->u8_offsets[i], block->u8_offsets[i + 1],
               attrs);
    }
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);

  int start = TwipsToPixels(format.start_indent);
  int offset = TwipsToPixels(format.offset);
  int right = TwipsToPixels(format.right_indent);
  // With start 20 and offset 10 the first line stands at 20 and the others at 30; with offset -10
  // they stand at 20 and 10. The block's left edge is the smaller of the two.
  int para_x = std::min(start, start + offset);
  int width = std::max(1, wrap_width_ - para_x - right);
  if (block->para_first) {
    block->x = para_x;
    // Pango takes a negative indent as a hanging one, moving the lines after the first, so the
    // sign is turned round.
    pango_layout_set_indent(layout, -offset * PANGO_SCALE);
  } else {
    // Only lines after its paragraph's first: each as the paragraph places them.
    int shift = std::max(0, offset);
    // With start 20, offset 10 and a wrap width of 200, this gives x 30 and width 170, just what
    // those lines have when laid together with the first.
    block->x = para_x + shift;
    width = std::max(1, width - shift);
    pango_layout_set_indent(layout, 0);
  }
  if (wrap_width_ > 0) {
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_width(layout, -1);
  }

  // Where the block ends: at |stop| when a line starts there, else at the
  // last line start far enough from the window's end for the text after the
  // window not to matter, or at the paragraph's end.
  const bool whole = window_end == para_end;
  // With a window ending at 512 the limit is 496: of line starts 200, 400 and 500, the one at 400
  // is the last accepted, and the block keeps two lines.
  const int limit = whole ? para_end : window_end - kContext;
  int total = pango_layout_get_line_count(layout);
  int lines = whole ? total : 0;
  int k = 0;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next, ++k) {
    if (k == 0) continue;
    int s = block->start + ToUnit(*block, static_cast<PangoLayoutLine*>(l->data)->start_index);
    if (s > limit) break;
    // Ending at the old boundary keeps the blocks after it, which would otherwise be laid out
    // again.
    if (s == stop) {
      lines = k;
      break;
    }
    if (!whole) lines = k;
  }
  if (lines < 1) return false;
  block->lines = lines;
  block->para_last = lines == total;
  if (block->para_last) {
    block->len = para_end - block->start;
  } else {
    // Line number |lines| is the first one not kept, so its start is the block's length.
    block->len = ToUnit(*block, pango_layout_get_line_readonly(layout, lines)->start_index);
  }

  int max_right = 0;
  int height = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  // |height| is overwritten with each line's bottom and ends as that of the last line kept; lines
  // beyond it in the layout do not count.
  for (k = 0; k < lines; ++k) {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    int y0 = 0;
    pango_layout_iter_get_line_yrange(iter, &y0, &height);
    max_right = std::max(max_right, logical.x + logical.width);
    pango_layout_iter_next_line(iter);
  }
  pango_layout_iter_free(iter);
  block->height = height;
  // Includes the left position and the right indent, so it can be compared directly with a wrap
  // width.
  block->width = block->x + PANGO_PIXELS_CEIL(max_right) + right;
  return true;
}

// Derives the block's position from the block before, which must be placed already. An unknown
// height counts as 0.
void RichLayout::PlaceBlock(size_t index) {
  Block& b = blocks_[index];
  if (index == 0) {
    b.para_y = 0;
    b.y_in_para = 0;
  } else if (b.para_first) {
    const Block& prev = blocks_[index - 1];
    // Rounding up happens once per paragraph. Two blocks of 10.5 pixels give 21, where rounding
    // each would give 22 and make the height depend on how the paragraph was cut.
    b.para_y = prev.para_y + PANGO_PIXELS_CEIL(prev.y_in_para + std::max(0, prev.height));
    b.y_in_para = 0;
  } else {
    const Block& prev = blocks_[index - 1];
    b.para_y = prev.para_y;
    b.y_in_para = prev.y_in_para + std::max(0, prev.height);
  }
}

// Lays out the block at |*index| if it waits. The index drops by one when the block joins the one
// before, so callers must go on from the updated value.
void RichLayout::LayOutWaitingBlock(size_t* index) {
  size_t i = *index;
  if (blocks_[i].layout) return;
  // Only a block after laid lines starts at a known line start: one that
  // waits behind another joins it.
  if (i > 0 && !blocks_[i].para_first && !blocks_[i - 1].layout) {
    Block& prev = blocks_[i - 1];
    const Block& b = blocks_[i];
    // Both blocks belong to one paragraph, so there is no mark between them and the joined range
    // is unbroken.
    prev.len = b.start + b.len - prev.start;
    prev.para_last = b.para_last;
    prev.height = prev.height < 0 || b.height < 0 ? -1 : prev.height + b.height;
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
    --i;
  }
  LayOutBlockAt(i);
  // LayOutBlockAt puts a new block in place without a position.
  PlaceBlock(i);
  *index = i;
}

// Lays out what is needed for positions up to |cp| and for pixels down to |y|, and places all
// blocks. Callers pass -1 or INT_MIN for the limit they do not need.
void RichLayout::EnsureLaidOut(int cp, int y) {
  size_t from = dirty_from_;
  // Placement is valid before dirty_from_, but an earlier call may have left blocks waiting there
  // that this one needs. Setting |from| also ends the loop.
  for (size_t i = 0; i < from; ++i) {
    if (!blocks_[i].layout) from = i;
  }
  // Measured only when a block needs an estimate, up to it.
  LaidMeasure laid;
  laid.wrap_width = wrap_width_;
  size_t measured_to = from;
  auto objects_in = [this](const Block& b) {
    return password_char_ ? Objects() : ObjectsIn(*document_, b.start, b.start + b.len);
  };
  auto measure_to = [&](size_t end) {
    for (; measured_to < end; ++measured_to) {
      const Block& b = blocks_[measured_to];
      if (!b.layout) continue;
      const int last_line_units =
          b.para_last
              ? b.len -
                    ToUnit(b, pango_layout_get_line_readonly(b.layout, b.lines - 1)->start_index)
              : 0;
      laid.Add(b.lines, b.height, b.width, b.len, b.para_last, last_line_units, objects_in(b));
    }
  };
  // Laid blocks are placed again too, since a height above them may have changed. Text left over
  // by LayOutWaitingBlock is inserted right after and handled on the next turn.
  for (size_t i = from; i < blocks_.size(); ++i) {
    PlaceBlock(i);
    Block& b = blocks_[i];
    if (b.layout) continue;
    const bool beyond = b.start > cp && b.para_y + b.y_in_para / PANGO_SCALE > y;
    if (beyond && b.height < 0) {
      measure_to(i);
      // Below what is asked, lines of unknown height (a text just opened)
      // take an estimate and are laid out later in slices like the lines an
      // edit moved.
      if (laid.Enough()) b.height = laid.Estimate(b.len, objects_in(b));
    }
    // If too little was laid for an estimate, the height is still -1 and the block is laid out
    // after all, adding to the sample.
    if (beyond && b.height >= 0) continue;
    LayOutWaitingBlock(&i);
    // A waiting block before it may have joined it.
    measured_to = std::min(measured_to, i);
  }
  // Set last, because LayOutBlockAt lowers it during the loop.
  dirty_from_ = static_cast<int>(blocks_.size());
}

// A second layout over the same document leaves this one's blocks untouched. The members can be
// set directly because the new layout has nothing laid out yet.
std::unique_ptr<RichLayout> RichLayout::MakeMeasuringLayout(int wrap_width) const {
  auto measure = std::make_unique<RichLayout>(document_);
  measure->wrap_width_ = wrap_width;
  measure->password_char_ = password_char_;
  measure->fallback_face_ = fallback_face_;
  measure->block_units_ = block_units_;
  return measure;
}

// Collects what the size depends on, so that equal keys mean equal sizes in any layout object.
// Empty means the text is too long to keep.
std::u16string RichLayout::MeasureKey(int wrap_width) const {
  const std::u16string& text = document_->GetText();
  if (text.size() > static_cast<size_t>(kKeptMeasureUnits)) return {};
  std::u16string key;
  key.reserve(text.size() * 2 + 64);
  AppendNumber(wrap_width, &key);
  AppendNumber(password_char_, &key);
  AppendNumber(block_units_, &key);
  AppendText(fallback_face_, &key);
  AppendText(text, &key);
  AppendFormat(document_->GetDefaultCharFormat(), &key);
  const RichCharFormat* run = nullptr;
  const auto n = static_cast<int>(text.size());
  for (int i = 0; i <= n; ++i) {
    // A format is recorded with its position only where it changes, which keeps the key short for
    // plain text.
    if (i < n && &document_->FormatAt(i) != run) {
      run = &document_->FormatAt(i);
      AppendNumber(i, &key);
      AppendFormat(*run, &key);
    }
    // The end of the text counts as a paragraph end, since the last paragraph has no mark but
    // still has a format.
    if (i == n || text[i] == kParagraphChar) {
      const RichParaFormat& para = document_->ParaFormatAt(i);
      AppendNumber(para.start_indent, &key);
      AppendNumber(para.right_indent, &key);
      AppendNumber(para.offset, &key);
    } else if (const RichImageObject* object = document_->ObjectAt(i)) {
      AppendNumber(object->width, &key);
      AppendNumber(object->height, &key);
    }
  }
  return key;
}

// Tries the last answer first, then the shared map, and only then lays out a temporary copy at
// |wrap_width|. This layout's own lines are not disturbed.
UiSize RichLayout::MeasureAt(int wrap_width) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (measured_.look_generation == look_generation_ && measured_.wrap_width == wrap_width) {
    return measured_.size;
  }
  std::u16string key = MeasureKey(wrap_width);
  auto kept = KeptMeasures().find(key);
  UiSize size;
  if (!key.empty() && kept != KeptMeasures().end()) {
    size = kept->second;
  } else {
    std::unique_ptr<RichLayout> measure = MakeMeasuringLayout(wrap_width);
    size = UiSize{measure->GetNaturalWidth(), measure->GetHeight()};
    KeepMeasure(std::move(key), size);
  }
  measured_ = Measured{look_generation_, wrap_width, size};
  return size;
}

UiSize RichLayout::GetSize() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (sized_generation_ == generation_) return size_;
  // The map is tried only while nothing is laid out; a hit then answers without any Pango work.
  const bool unlaid =
      std::none_of(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.layout; });
  std::u16string key = unlaid ? MeasureKey(wrap_width_) : std::u16string();
  auto kept = KeptMeasures().find(key);
  if (!key.empty() && kept != KeptMeasures().end()) {
    size_ = kept->second;
  } else {
    size_ = UiSize{GetNaturalWidth(), GetHeight()};
    // The key is made anew because the one above is left empty when some block was already laid
    // out.
    KeepMeasure(MeasureKey(wrap_width_), size_);
  }
  sized_generation_ = generation_;
  return size_;
}

bool RichLayout::FitsHeightAt(int wrap_width, int height) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::unique_ptr<RichLayout> measure = MakeMeasuringLayout(wrap_width);
  std::vector<Block>& blocks = measure->blocks_;
  // Laid out from the top; bottoms only grow, so the first block that ends
  // below |height| answers.
  for (size_t i = 0; i < blocks.size(); ++i) {
    measure->PlaceBlock(i);
    measure->LayOutWaitingBlock(&i);
    // Taken after the layout, which can move the vector's storage and lower |i|.
    const Block& b = blocks[i];
    if (b.para_y + PANGO_PIXELS_CEIL(b.y_in_para + std::max(0, b.height)) > height) return false;
  }
  return true;
}

int RichLayout::GetHeight() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsureLaidOut();
  const Block& b = blocks_.back();
  return b.para_y + PANGO_PIXELS_CEIL(b.y_in_para + b.height);
}

// With these limits every block counts as beyond what is asked, so layout stops once there is
// enough for estimates. The result can change as waiting blocks are laid out.
int RichLayout::GetEstimatedHeight() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsureLaidOut(-1, INT_MIN);
  const Block& b = blocks_.back();
  return b.para_y + PANGO_PIXELS_CEIL(b.y_in_para + std::max(0, b.height));
}

int RichLayout::GetNaturalWidth() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsureLaidOut();
  int w = 0;
  for (const Block& b : blocks_) w = std::max(w, b.width);
  return w;
}

// Turns a byte offset into a unit by binary search, which works because the offsets never
// decrease. With offsets 0, 1, 4, 5, byte 4 gives unit 2.
int RichLayout::ToUnit(const Block& block, int byte_index) const {
  auto it = std::lower_bound(block.u8_offsets.begin(), block.u8_offsets.end(), byte_index);
  return static_cast<int>(it - block.u8_offsets.begin());
}

UiRect RichLayout::GetCaretRect(int cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsureLaidOut(cp, INT_MIN);
  const Block& b = blocks_[BlockIndexOf(cp)];
  // A position on the paragraph mark gives the caret after the last character.
  int unit = std::clamp(cp - b.start, 0, b.len);
  PangoRectangle strong;
  pango_layout_get_cursor_pos(b.layout, b.u8_offsets[unit], &strong, nullptr);
  int x = b.x + PANGO_PIXELS(strong.x);
  int top = b.para_y + PANGO_PIXELS(b.y_in_para + strong.y);
  return UiRect(x, top, x + 1, top + std::max(1, PANGO_PIXELS(strong.height)));
}

// Needs placed blocks. It compares in Pango units and 64 bits, as 3 million pixels times 1024 no
// longer fit an int.
int RichLayout::BlockIndexAtY(int y) const {
  auto it = std::upper_bound(
      blocks_.begin(), blocks_.end(), int64_t{y} * PANGO_SCALE,
      [](int64_t v, const Block& b) { return v < int64_t{b.para_y} * PANGO_SCALE + b.y_in_para; });
  return std::max(0, static_cast<int>(it - blocks_.begin()) - 1);
}

int RichLayout::HitTest(UiPoint pt) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsureLaidOut(-1, pt.y);
  const Block& b = blocks_[BlockIndexAtY(pt.y)];
  // From the top of the text to the top of this block's own layout.
  int64_t y = int64_t{pt.y - b.para_y} * PANGO_SCALE - b.y_in_para;
  // The lines its layout holds after its own belong to the next block.
  if (!b.para_last) y = std::min<int64_t>(y, b.height - 1);
  y = std::clamp<int64_t>(y, INT_MIN / 2, INT_MAX / 2);
  int index = 0;
  int trailing = 0;
  pango_layout_xy_to_index(b.layout, (pt.x - b.x) * PANGO_SCALE, static_cast<int>(y), &index,
                           &trailing);
  int unit = ToUnit(b, index);
  // A hit on the far half of a character puts the caret after it, and past both units of a
  // surrogate pair.
  if (trailing > 0 && unit < b.len) {
    const char16_t c = document_->GetText()[b.start + unit];
    unit += (c >= 0xD800 && c <= 0xDBFF && unit + 1 < b.len) ? 2 : 1;
  }
  return b.start + std::clamp(unit, 0, b.len);
}

// Finds the line |cp| stands on; where a line wraps, that is the later one. The returned block and
// line point into blocks_ and hold only until the next layout or edit.
PangoLayoutLine* RichLayout::LineAt(int cp, const Block** block, bool* last) {
  EnsureLaidOut(cp, INT_MIN);
  const Block& b = blocks_[BlockIndexOf(cp)];
  int line = 0;
  int x = 0;
  pango_layout_index_to_line_x(b.layout, b.u8_offsets[std::clamp(cp - b.start, 0, b.len)], 0, &line,
                               &x);
  *block = &b;
  *last = b.para_last && line + 1 >= b.lines;
  return pango_layout_get_line_readonly(b.layout, line);
}

int RichLayout::LineStart(int cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Block* b = nullptr;
  bool last = false;
  PangoLayoutLine* line = LineAt(cp, &b, &last);
  return b->start + ToUnit(*b, line ? line->start_index : 0);
}

int RichLayout::LineEnd(int cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Block* b = nullptr;
  bool last = false;
  PangoLayoutLine* line = LineAt(cp, &b, &last);
  if (!line || last) return b->start + b->len;
  // If a wrapped line holds units 0 to 19, position 20 is already the start of the next line, so
  // the answer is 19.
  int end = ToUnit(*b, line->start_index + line->length);
  // The caret stays on this line: before its soft break or wrapping space.
  if (end > 0) --end;
  return b->start + end;
}

int RichLayout::ObjectAt(UiPoint pt, UiPoint client_pt) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int cp = HitTest(pt);
  // HitTest gives the nearest caret position, so a point on an object's right half yields the
  // position after it. last_rect, recorded by Paint, then decides.
  for (int candidate : {cp - 1, cp}) {
    const RichImageObject* object = document_->ObjectAt(candidate);
    if (object && object->last_rect.IsPointIn(client_pt)) return candidate;
  }
  return -1;
}

// |visible| is in layout coordinates and |origin| is where the layout's corner is drawn. Each
// block paints its selection first, then text, then objects, so the text stays readable over the
// selection.
void RichLayout::Paint(cairo_t* cr, UiPoint origin, const UiRect& visible, uint32_t text_argb,
                       CHARRANGE selection, uint32_t selection_argb, const ObjectPainter& painter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsureLaidOut(-1, visible.bottom);
  auto set_argb = [cr](uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
  };
  for (size_t i = BlockIndexAtY(visible.top); i < blocks_.size(); ++i) {
    const Block& b = blocks_[i];
    // Blocks are in order from top to bottom, so the first one below the view ends the loop.
    // EnsureLaidOut leaves blocks waiting only below the bottom asked for.
    if (!b.layout || b.para_y + b.y_in_para / PANGO_SCALE >= visible.bottom) break;
    const int px = origin.x + b.x;
    const int py = origin.y + b.para_y;  // its paragraph's top
    // Rounds outwards, so a line that shows by a fraction of a pixel is still drawn.
    auto in_view = [&](int y0, int y1) {
      return b.para_y + PANGO_PIXELS_CEIL(b.y_in_para + y1) > visible.top &&
             b.para_y + PANGO_PIXELS_FLOOR(b.y_in_para + y0) < visible.bottom;
    };
    int sel_b = std::max<int>(selection.cpMin, b.start) - b.start;
    // The extra unit is the paragraph mark: for a block at 100 of length 20, a selection from 110
    // to 130 becomes 10 to 21.
    int sel_e = std::min<int>(selection.cpMax, b.start + b.len + (b.para_last ? 1 : 0)) - b.start;
    if (sel_b < sel_e) {
      set_argb(selection_argb);
      int bb = b.u8_offsets[sel_b];
      int be = b.u8_offsets[std::min(sel_e, b.len)];
      PangoLayoutIter* iter = pango_layout_get_iter(b.layout);
      // The layout may hold lines past |b.lines| that the next block owns; drawing them here would
      // paint them twice.
      for (int k = 0; k < b.lines; ++k, pango_layout_iter_next_line(iter)) {
        int y0 = 0;
        int y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        if (!in_view(y0, y1)) continue;
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(line, bb, be, &ranges, &n);
        // Text of mixed direction can give several ranges on one line.
        for (int r = 0; r < n; ++r) {
          cairo_rectangle(cr, px + PANGO_PIXELS(ranges[2 * r]), py + PANGO_PIXELS(b.y_in_para + y0),
                          PANGO_PIXELS(ranges[2 * r + 1] - ranges[2 * r]), PANGO_PIXELS(y1 - y0));
        }
        g_free(ranges);
      }
      pango_layout_iter_free(iter);
      // A selected paragraph end shows as a narrow box after the last line.
      if (sel_e > b.len && b.start + b.len < document_->GetTextLength()) {
        PangoRectangle end;
        pango_layout_get_cursor_pos(b.layout, b.u8_offsets[b.len], &end, nullptr);
        cairo_rectangle(cr, px + PANGO_PIXELS(end.x), py + PANGO_PIXELS(b.y_in_para + end.y), 5,
                        PANGO_PIXELS(end.height));
      }
      // One fill for all boxes keeps a translucent colour from darkening where they overlap.
      cairo_fill(cr);
    }
    set_argb(text_argb);
    {
      PangoLayoutIter* iter = pango_layout_get_iter(b.layout);
      for (int k = 0; k < b.lines; ++k, pango_layout_iter_next_line(iter)) {
        int y0 = 0;
        int y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        if (!in_view(y0, y1)) continue;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // Pango draws a line from its baseline, so the current point goes there and not to the
        // line's top.
        cairo_move_to(cr, px + logical.x / static_cast<double>(PANGO_SCALE),
                      py + (b.y_in_para + pango_layout_iter_get_baseline(iter)) /
                               static_cast<double>(PANGO_SCALE));
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
      }
      pango_layout_iter_free(iter);
    }
    if (password_char_) continue;
    for (int k = 0; k < b.len; ++k) {
      RichImageObject* object = document_->ObjectAt(b.start + k);
      if (!object) continue;
      PangoRectangle box;
      pango_layout_index_to_pos(b.layout, b.u8_offsets[k], &box);
      // The shape's logical box sits on the baseline of its line.
      int line = 0;
      int x = 0;
      pango_layout_index_to_line_x(b.layout, b.u8_offsets[k], 0, &line, &x);
      PangoLayoutIter* iter = pango_layout_get_iter(b.layout);
      // The iterator has no jump to a line, so it is stepped to the object's line to read its
      // baseline.
      for (int n = 0; n < line; ++n) pango_layout_iter_next_line(iter);
      int baseline = PANGO_PIXELS(b.y_in_para + pango_layout_iter_get_baseline(iter));
      pango_layout_iter_free(iter);
      UiRect dest(px + PANGO_PIXELS(box.x), py + baseline - object->height,
                  px + PANGO_PIXELS(box.x) + object->width, py + baseline);
      // Recorded in surface pixels, the window's client coordinates.
      double x0 = dest.left, y0 = dest.top, x1 = dest.right, y1 = dest.bottom;
      cairo_user_to_device(cr, &x0, &y0);
      cairo_user_to_device(cr, &x1, &y1);
      object->last_rect = UiRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                                 static_cast<int>(y1));
      // Without a painter, or when it returns false, a grey placeholder with the object's caption
      // is drawn.
      if (!painter || !painter(cr, *object, dest)) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_rectangle(cr, dest.left, dest.top, dest.GetWidth(), dest.GetHeight());
        // Keeps the path so that the stroke below can outline the same box.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (!object->caption.empty()) PaintCaption(cr, object->caption, dest);
      }
      set_argb(text_argb);
    }
  }
}

}  // namespace ui
