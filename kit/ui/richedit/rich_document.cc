/*
 * Keeps the text in text_ and one attribute per UTF-16 unit in attrs_; attributes hold ids into
 * the tables of interned formats, paragraph formats and objects. Public edits build a Piece and
 * pass it to Edit, which swaps it in through ReplaceRaw, records both sides for undo and leaves
 * the caller to move the selection and store it as sel_after. Undo and Redo replay those records
 * through ReplaceRaw, which also tells the listener. Table entries are not removed, so ids held in
 * the history stay valid. The last paragraph has no mark, so its format travels separately in
 * last_para_.
 */
#include "kit/ui/richedit/rich_document.h"

#include <algorithm>
#include <unordered_map>

#include "kit/base/thread_checker.h"

namespace ui {
namespace {

// Simple one-to-one folding: ASCII, Latin-1 capitals (0xD7, the multiplication sign, sits among
// them but has no lower case) and full-width Latin. Each range has its lower case 32 higher, so
// 'A' (65) becomes 'a' (97). Other units compare as they are.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // full-width Latin
  return c;
}

// Everything from 0x80 up counts as part of a word, so accented letters and surrogate halves do
// too.
bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         c == u'_' || c >= 0x80;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// Slot 0 of both tables must exist before any text does: default_format_ and last_para_ start at 0
// and are used as indexes without a check.
RichDocument::RichDocument() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  formats_.emplace_back();
  paras_.emplace_back();
}

std::u16string RichDocument::GetTextRange(int first, int end) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int len = GetTextLength();
  if (end < 0 || end > len) end = len;
  first = std::clamp(first, 0, len);
  if (end <= first) return std::u16string();
  return text_.substr(first, end - first);
}

// Each paragraph mark adds one more unit under GTL_USECRLF: two letters and two marks give 4 + 2 =
// 6. The result is then a size for a converted copy, not a position in text_.
int RichDocument::GetTextLengthEx(DWORD flags) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int len = GetTextLength();
  if (flags & GTL_USECRLF)
    len += static_cast<int>(std::count(text_.begin(), text_.end(), kParagraphChar));
  return len;
}

void RichDocument::SetText(std::u16string_view text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The order matters here: SetSelRaw drops the pending format when the selection changes, so the
  // default format can be made pending only after that call. MakeTextPiece then picks it up
  // through InsertionFormat.
  pending_format_ = -1;
  Piece piece;
  SetSelRaw(0, GetTextLength());
  // The new text takes the default format, not the one of the old text.
  pending_format_ = default_format_;
  piece = MakeTextPiece(text, 0);
  pending_format_ = -1;
  // New text starts with plain paragraphs.
  for (size_t i = 0; i < piece.text.size(); ++i) {
    // MakeTextPiece gave the marks the format of the old paragraph at position 0; id 0 is the
    // default paragraph format.
    if (piece.text[i] == kParagraphChar) piece.attrs[i].extra = 0;
  }
  // Set before ReplaceRaw because the listener runs inside that call and may ask for the last
  // paragraph's format.
  last_para_ = 0;
  ReplaceRaw(0, GetTextLength(), piece);
  // The old records hold positions and lengths of the replaced text, so replaying them on the new
  // text would corrupt it.
  EmptyUndoBuffer();
  SetSelRaw(0, 0);
}

// Keeps 0 <= cpMin <= cpMax <= text length, which the edits rely on when they index attrs_ without
// checks. The pending format survives a call that leaves the range as it was and is dropped by one
// that changes it. An empty selection has no direction, so caret_at_start_ is then false.
void RichDocument::SetSelRaw(int first, int end, bool caret_at_start) {
  int len = GetTextLength();
  first = std::clamp(first, 0, len);
  end = std::clamp(end, 0, len);
  if (first > end) {
    std::swap(first, end);
    caret_at_start = true;
  }
  CHARRANGE next{first, end};
  if (!(next == sel_)) pending_format_ = -1;
  sel_ = next;
  caret_at_start_ = caret_at_start && first != end;
}

void RichDocument::SetSel(LONG first, LONG end) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int len = GetTextLength();
  // Must come before the general handling of negative values. With 10 units of text, {0, -1}
  // selects [0, 10), {-1, x} collapses to the old cpMax, and {7, 3} selects [3, 7) with the caret
  // at 3.
  if (first == 0 && end == -1) return SetSelRaw(0, len);
  if (first < 0) return SetSelRaw(sel_.cpMax, sel_.cpMax);
  if (end < 0 || end > len) end = len;
  if (first > len) first = len;
  // A range given backwards leaves the caret at its start.
  SetSelRaw(first, end, first > end);
}

void RichDocument::MoveCaret(int pos, bool extend) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!extend) return SetSelRaw(pos, pos);
  // The anchor is the end opposite the caret. With [3, 7) and the caret at 7, extending to 1 keeps
  // 3 and gives [1, 3) with the caret at 1, so the selection can flip over its anchor.
  int anchor = caret_at_start_ ? sel_.cpMax : sel_.cpMin;
  if (pos < anchor) {
    SetSelRaw(pos, anchor, true);
  } else {
    SetSelRaw(anchor, pos, false);
  }
}

LRESULT RichDocument::GetSelectionType() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int objects = 0;
  int chars = 0;
  for (int i = sel_.cpMin; i < sel_.cpMax; ++i) {
    if (ObjectAt(i)) {
      ++objects;
    } else {
      ++chars;
    }
  }
  LRESULT type = SEL_EMPTY;
  if (chars > 0) type |= SEL_TEXT;
  if (chars > 1) type |= SEL_MULTICHAR;
  if (objects > 0) type |= SEL_OBJECT;
  if (objects > 1) type |= SEL_MULTIOBJECT;
  return type;
}

// Returns the index of an equal format or appends a new one. Equal formats therefore share one id,
// and comparing ids is enough to compare formats. Appending may reallocate formats_, so do not
// hold a reference into it across this call.
uint32_t RichDocument::InternFormat(const RichCharFormat& format) {
  for (size_t i = 0; i < formats_.size(); ++i) {
    if (formats_[i] == format) return static_cast<uint32_t>(i);
  }
  formats_.push_back(format);
  return static_cast<uint32_t>(formats_.size() - 1);
}

uint32_t RichDocument::InternPara(const RichParaFormat& format) {
  for (size_t i = 0; i < paras_.size(); ++i) {
    if (paras_[i] == format) return static_cast<uint32_t>(i);
  }
  paras_.push_back(format);
  return static_cast<uint32_t>(paras_.size() - 1);
}

// Order of choice: the pending format, the first selected character, the character before the
// caret, the first character of the text when the caret is at 0, and the default format for an
// empty document.
uint32_t RichDocument::InsertionFormat() const {
  if (pending_format_ >= 0) return static_cast<uint32_t>(pending_format_);
  if (sel_.cpMin < sel_.cpMax) return attrs_[sel_.cpMin].format;
  if (sel_.cpMin > 0) return attrs_[sel_.cpMin - 1].format;
  if (!attrs_.empty()) return attrs_[0].format;
  return default_format_;
}

int RichDocument::ParagraphStart(int cp) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  cp = std::clamp(cp, 0, GetTextLength());
  if (cp == 0) return 0;
  // The search begins at cp - 1, so a mark at cp itself belongs to the paragraph being looked up,
  // while a mark just before cp makes cp the start. The test for 0 above keeps cp - 1 from going
  // negative.
  size_t found = text_.rfind(kParagraphChar, cp - 1);
  return found == std::u16string::npos ? 0 : static_cast<int>(found) + 1;
}

int RichDocument::ParagraphEnd(int cp) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  cp = std::clamp(cp, 0, GetTextLength());
  size_t found = text_.find(kParagraphChar, cp);
  return found == std::u16string::npos ? GetTextLength() : static_cast<int>(found);
}

// A paragraph's format is stored on the mark that ends it. Deleting a mark thus gives the joined
// paragraph the format of the following one, or last_para_ when no mark follows.
uint32_t RichDocument::ParaIdAt(int cp) const {
  int end = ParagraphEnd(cp);
  return end < GetTextLength() ? attrs_[end].extra : last_para_;
}

const RichParaFormat& RichDocument::ParaFormatAt(int cp) const { return paras_[ParaIdAt(cp)]; }

RichImageObject* RichDocument::ObjectAt(int cp) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (cp < 0 || cp >= GetTextLength() || text_[cp] != kObjectChar) return nullptr;
  // Ids count from 1 so that 0 can mean no object; id 1 is objects_[0].
  uint32_t id = attrs_[cp].extra;
  if (id == 0 || id > objects_.size()) return nullptr;
  return const_cast<RichImageObject*>(&objects_[id - 1]);
}

// The caller must pass a range inside the text; nothing is clamped here.
RichDocument::Piece RichDocument::Extract(int pos, int len) const {
  Piece p;
  p.text = text_.substr(pos, len);
  p.attrs.assign(attrs_.begin() + pos, attrs_.begin() + pos + len);
  return p;
}

// The one place that changes text_ in step with attrs_; both must keep the same length, since
// positions index either. Records nothing for undo. The comparison has to run before the text is
// replaced, and it lets a pure format change reach the listener with text_changed false.
void RichDocument::ReplaceRaw(int pos, int len, const Piece& with) {
  bool text_changed =
      len != static_cast<int>(with.text.size()) || text_.compare(pos, len, with.text) != 0;
  text_.replace(pos, len, with.text);
  attrs_.erase(attrs_.begin() + pos, attrs_.begin() + pos + len);
  attrs_.insert(attrs_.begin() + pos, with.attrs.begin(), with.attrs.end());
  if (listener_) listener_(pos, len, static_cast<int>(with.text.size()), text_changed);
}

// The piece can be shorter than |text|: "a", CR, LF, "b" is 4 units but gives 3. Callers must move
// the caret by the size of the piece, not of the input.
RichDocument::Piece RichDocument::MakeTextPiece(std::u16string_view text, int pos) const {
  Piece p;
  p.text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    if (c == u'\n') c = kParagraphChar;
    // A bare object character would carry no object id, so it is not let in from plain text.
    if (c == kObjectChar) continue;
    p.text.push_back(c);
  }
  uint32_t format = InsertionFormat();
  // A new paragraph mark splits the paragraph it lands in: both halves keep
  // that paragraph's format.
  uint32_t para = ParaIdAt(pos);
  p.attrs.resize(p.text.size());
  for (size_t i = 0; i < p.text.size(); ++i) {
    p.attrs[i].format = format;
    p.attrs[i].extra = p.text[i] == kParagraphChar ? para : 0;
  }
  return p;
}

bool RichDocument::Edit(int pos, int len, Piece with, GroupKind kind, bool can_undo,
                        uint32_t last_para_after, CHARRANGE sel_before) {
  // A change of last_para_ alone is still an edit: an empty last paragraph has no unit that could
  // carry its new format. A call that changes nothing returns here and leaves the redo history
  // alone.
  if (len == 0 && with.text.empty() && last_para_after == last_para_) return false;
  EditRecord record;
  record.pos = pos;
  // Has to be taken before ReplaceRaw overwrites the range.
  record.before = Extract(pos, len);
  record.last_para_before = last_para_;
  record.last_para_after = last_para_after;
  ReplaceRaw(pos, len, with);
  last_para_ = last_para_after;
  record.after = std::move(with);
  // Redo records assume the text as it was before this edit, so a new edit makes their positions
  // meaningless.
  redo_.clear();
  if (!can_undo) {
    // An unrecorded edit shifts the text under the older records, so they cannot be kept either.
    undo_.clear();
    group_open_ = false;
    return false;
  }
  // Two ways to join the last group: the caller forces it through join_next_, or the group is
  // open, of the same kind, and the selection is exactly where that group left it. Typing "a" at 0
  // leaves the caret at 1; typing "b" from 1 joins, while typing after a move to 5 starts a new
  // group.
  bool merge = (join_next_ && !undo_.empty()) ||
               (group_open_ && kind != GroupKind::kOther && !undo_.empty() &&
                undo_.back().kind == kind && undo_.back().sel_after == sel_before);
  join_next_ = false;
  if (!merge) {
    UndoGroup group;
    group.kind = kind;
    group.sel_before = sel_before;
    undo_.push_back(std::move(group));
    while (undo_.size() > undo_limit_) undo_.pop_front();
  }
  undo_.back().edits.push_back(std::move(record));
  group_open_ = kind != GroupKind::kOther;
  return true;
}

void RichDocument::ReplaceSel(std::u16string_view text, bool can_undo) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int pos = sel_.cpMin;
  Piece piece = MakeTextPiece(text, pos);
  // Read before std::move(piece) hands the text over to Edit.
  int inserted = static_cast<int>(piece.text.size());
  bool recorded = Edit(pos, sel_.cpMax - sel_.cpMin, std::move(piece), GroupKind::kOther, can_undo,
                       last_para_, sel_);
  SetSelRaw(pos + inserted, pos + inserted);
  // Without a record the back of undo_ is missing or belongs to an earlier step, so it must not be
  // touched.
  if (recorded) undo_.back().sel_after = sel_;
}

void RichDocument::TypeText(std::u16string_view text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int pos = sel_.cpMin;
  bool had_selection = sel_.cpMin != sel_.cpMax;
  // Typing over a selection starts a new undo step; Edit opens the group again, so the characters
  // typed next can join it.
  if (had_selection) group_open_ = false;
  Piece piece = MakeTextPiece(text, pos);
  int inserted = static_cast<int>(piece.text.size());
  // Taken before the edit, because afterwards the selection is gone and SetSelRaw may have dropped
  // the pending format.
  uint32_t pending = static_cast<uint32_t>(InsertionFormat());
  bool recorded = Edit(pos, sel_.cpMax - sel_.cpMin, std::move(piece), GroupKind::kTyping, true,
                       last_para_, sel_);
  SetSelRaw(pos + inserted, pos + inserted);
  // Typing goes on in the format it started with.
  pending_format_ = pending;
  if (recorded) undo_.back().sel_after = sel_;
}

// Works on the selection or, without one, widens the range to the unit before the caret. Past the
// early return the range is never empty, so Edit records it and undo_.back() below exists.
bool RichDocument::DeleteBackward() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int first = sel_.cpMin;
  int end = sel_.cpMax;
  if (first == end) {
    if (first == 0) return false;
    first = end - 1;
    // Removing just the low half would leave an unpaired surrogate in the text.
    if (first > 0 && IsLowSurrogate(text_[first]) && IsHighSurrogate(text_[first - 1])) --first;
  } else {
    group_open_ = false;
  }
  Edit(first, end - first, Piece(), GroupKind::kDeleting, true, last_para_, sel_);
  SetSelRaw(first, first);
  undo_.back().sel_after = sel_;
  return true;
}

// Shares GroupKind::kDeleting with DeleteBackward, so single deletions in both directions merge
// into one undo step while the caret stays in place between them.
bool RichDocument::DeleteForward() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int first = sel_.cpMin;
  int end = sel_.cpMax;
  if (first == end) {
    if (end >= GetTextLength()) return false;
    end = first + 1;
    if (end < GetTextLength() && IsHighSurrogate(text_[first]) && IsLowSurrogate(text_[end])) ++end;
  } else {
    group_open_ = false;
  }
  Edit(first, end - first, Piece(), GroupKind::kDeleting, true, last_para_, sel_);
  SetSelRaw(first, first);
  undo_.back().sel_after = sel_;
  return true;
}

RichImageObject* RichDocument::InsertObject(const RichImageObject& object, LONG cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int len = GetTextLength();
  int pos;
  int remove = 0;
  if (cp < 0) {
    pos = sel_.cpMin;
    remove = sel_.cpMax - sel_.cpMin;
  } else {
    pos = std::min<int>(cp, len);
  }
  // The size after push_back is the new object's id counted from 1. objects_ is a deque, whose
  // push_back leaves references to its elements valid; the pointer returned below depends on that.
  objects_.push_back(object);
  Piece piece;
  piece.text.assign(1, kObjectChar);
  piece.attrs.push_back(CharAttr{InsertionFormat(), static_cast<uint32_t>(objects_.size())});
  Edit(pos, remove, std::move(piece), GroupKind::kOther, true, last_para_, sel_);
  SetSelRaw(pos + 1, pos + 1);
  undo_.back().sel_after = sel_;
  return &objects_.back();
}

bool RichDocument::CopyOrMoveRange(CHARRANGE range, int at, bool move) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int len = GetTextLength();
  int first = std::clamp<int>(range.cpMin, 0, len);
  int end = std::clamp<int>(range.cpMax, first, len);
  // Both edges count as inside the range: for [2, 5) a target of 2 or 5 is refused. Below, |at| is
  // therefore strictly before or strictly after the range.
  if (first == end || at < 0 || at > len || (at >= first && at <= end)) return false;
  Piece piece = Extract(first, end - first);
  // A copied picture is an object of its own.
  for (size_t i = 0; i < piece.text.size(); ++i) {
    if (RichImageObject* object = ObjectAt(first + static_cast<int>(i))) {
      objects_.push_back(*object);
      piece.attrs[i].extra = static_cast<uint32_t>(objects_.size());
    }
  }
  int n = end - first;
  CHARRANGE before = sel_;
  group_open_ = false;
  int placed = at;
  // The later position is edited first so that the earlier one stays valid. Moving [0, 2) of
  // "abcdef" to 4 gives "abcdabef", then "cdabef"; the moved text ends at 4 - 2 = 2 and [2, 4) is
  // selected.
  if (move && at > end) {
    Edit(at, 0, std::move(piece), GroupKind::kOther, true, last_para_, before);
    // Makes the second Edit join the group of the first, so one Undo reverts the whole move. Edit
    // clears the flag.
    join_next_ = true;
    Edit(first, n, Piece(), GroupKind::kOther, true, last_para_, before);
    placed = at - n;
  } else if (move) {
    Edit(first, n, Piece(), GroupKind::kOther, true, last_para_, before);
    join_next_ = true;
    Edit(at, 0, std::move(piece), GroupKind::kOther, true, last_para_, before);
  } else {
    Edit(at, 0, std::move(piece), GroupKind::kOther, true, last_para_, before);
  }
  SetSelRaw(placed, placed + n);
  undo_.back().sel_after = sel_;
  return true;
}

void RichDocument::ApplyCharFormat(const CHARFORMAT2W& cf, RichCharFormat* f) {
  if (cf.dwMask & CFM_FACE) {
    std::u16string face;
    // Stops at the array size as well, so a face name that fills the array without a terminator is
    // read correctly.
    for (int i = 0; i < kLfFaceSize && cf.szFaceName[i]; ++i) face.push_back(cf.szFaceName[i]);
    f->face = face;
  }
  if (cf.dwMask & CFM_SIZE) f->height = cf.yHeight;
  if (cf.dwMask & CFM_COLOR) f->text_color = cf.crTextColor;
  if (cf.dwMask & CFM_BACKCOLOR) f->back_color = cf.crBackColor;
  DWORD bits = cf.dwMask & kRunEffectsMask;
  // Bits outside the mask keep their value; a bit inside it is set or cleared as dwEffects says.
  f->effects = (f->effects & ~bits) | (cf.dwEffects & bits);
}

static void FillCharFormat(const RichCharFormat& f, DWORD mask, CHARFORMAT2W* cf) {
  cf->dwMask = mask;
  cf->dwEffects = f.effects;
  cf->yHeight = f.height;
  cf->crTextColor = f.text_color;
  cf->crBackColor = f.back_color;
  std::fill(std::begin(cf->szFaceName), std::end(cf->szFaceName), u'\0');
  // Stops one unit short of kLfFaceSize, so a long name is cut and still ends in a zero.
  for (size_t i = 0; i < f.face.size() && i + 1 < kLfFaceSize; ++i) cf->szFaceName[i] = f.face[i];
}

void RichDocument::GetDefaultCharFormat(CHARFORMAT2W* cf) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillCharFormat(formats_[default_format_], kCharFormatAllMask, cf);
}

// Compares each format in the selection with the first one and removes from the mask what differs.
// The values filled in are those of the first character, so a caller must go by dwMask.
void RichDocument::GetSelectionCharFormat(CHARFORMAT2W* cf) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (sel_.cpMin == sel_.cpMax) {
    FillCharFormat(formats_[InsertionFormat()], kCharFormatAllMask, cf);
    return;
  }
  uint32_t first_id = attrs_[sel_.cpMin].format;
  const RichCharFormat& first = formats_[first_id];
  DWORD mask = kCharFormatAllMask;
  uint32_t last_seen = first_id;
  for (int i = sel_.cpMin + 1; i < sel_.cpMax; ++i) {
    uint32_t id = attrs_[i].format;
    // Ids are interned, so an equal id means an equal format; skipping repeats keeps long runs
    // cheap.
    if (id == first_id || id == last_seen) continue;
    last_seen = id;
    const RichCharFormat& f = formats_[id];
    if (f.face != first.face) mask &= ~CFM_FACE;
    if (f.height != first.height) mask &= ~CFM_SIZE;
    if (f.text_color != first.text_color) mask &= ~CFM_COLOR;
    if (f.back_color != first.back_color) mask &= ~CFM_BACKCOLOR;
    mask &= ~((f.effects ^ first.effects) & kRunEffectsMask);
  }
  FillCharFormat(first, mask, cf);
}

// Changes the attributes in place without Edit, so nothing is recorded and the listener has to be
// called here. It gets one range from the first to the last changed character, which may include
// characters in between that kept their format.
void RichDocument::ChangeDefaultCharFormat(const CHARFORMAT2W& cf) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  uint32_t old_id = default_format_;
  RichCharFormat f = formats_[old_id];
  ApplyCharFormat(cf, &f);
  default_format_ = InternFormat(f);
  if (default_format_ == old_id) return;
  int first = -1;
  int last = -1;
  for (int i = 0; i < GetTextLength(); ++i) {
    if (attrs_[i].format != old_id) continue;
    attrs_[i].format = default_format_;
    if (first < 0) first = i;
    last = i;
  }
  if (pending_format_ == old_id) pending_format_ = default_format_;
  if (first >= 0 && listener_) listener_(first, last + 1 - first, last + 1 - first, false);
}

bool RichDocument::SetCharFormat(WPARAM scope, const CHARFORMAT2W& cf) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (scope == SCF_DEFAULT) {
    // Text already in the control keeps its format.
    RichCharFormat f = formats_[default_format_];
    ApplyCharFormat(cf, &f);
    default_format_ = InternFormat(f);
    return true;
  }
  if (scope != SCF_SELECTION && scope != SCF_ALL) return false;
  int first = scope == SCF_ALL ? 0 : sel_.cpMin;
  int end = scope == SCF_ALL ? GetTextLength() : sel_.cpMax;
  // Nothing to format: an empty selection, or SCF_ALL on an empty document. The result waits in
  // pending_format_ for the next typed text.
  if (first == end) {
    RichCharFormat f = formats_[InsertionFormat()];
    ApplyCharFormat(cf, &f);
    pending_format_ = InternFormat(f);
    return true;
  }
  Piece piece = Extract(first, end - first);
  // Maps each old format id to its new one, so the change is worked out and interned once per
  // distinct format. Characters keep the members that the mask leaves out.
  std::unordered_map<uint32_t, uint32_t> mapped;
  for (CharAttr& a : piece.attrs) {
    auto it = mapped.find(a.format);
    if (it == mapped.end()) {
      RichCharFormat f = formats_[a.format];
      ApplyCharFormat(cf, &f);
      it = mapped.emplace(a.format, InternFormat(f)).first;
    }
    a.format = it->second;
  }
  CHARRANGE keep = sel_;
  bool keep_start = caret_at_start_;
  Edit(first, end - first, std::move(piece), GroupKind::kOther, true, last_para_, sel_);
  // The edit did not change the length of the text, so the old positions still hold.
  sel_ = keep;
  caret_at_start_ = keep_start;
  undo_.back().sel_after = sel_;
  return true;
}

void RichDocument::GetParaFormat(PARAFORMAT2* pf) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const RichParaFormat& p = ParaFormatAt(sel_.cpMin);
  pf->dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET;
  pf->dxStartIndent = p.start_indent;
  pf->dxRightIndent = p.right_indent;
  pf->dxOffset = p.offset;
}

bool RichDocument::SetParaFormat(const PARAFORMAT2& pf) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto apply = [&pf](RichParaFormat p) {
    if (pf.dwMask & PFM_STARTINDENT) p.start_indent = pf.dxStartIndent;
    if (pf.dwMask & PFM_OFFSETINDENT) p.start_indent += pf.dxStartIndent;
    if (pf.dwMask & PFM_RIGHTINDENT) p.right_indent = pf.dxRightIndent;
    if (pf.dwMask & PFM_OFFSET) p.offset = pf.dxOffset;
    return p;
  };
  int first = ParagraphStart(sel_.cpMin);
  // The mark of the last paragraph the selection touches; a selection that
  // ends just after a mark does not reach into the next paragraph.
  int last_mark = ParagraphEnd(sel_.cpMax > sel_.cpMin ? sel_.cpMax - 1 : sel_.cpMin);
  int len = GetTextLength();
  // Includes the mark, since that is where the paragraph's format is stored.
  int stop = last_mark < len ? last_mark + 1 : len;
  Piece piece = Extract(first, stop - first);
  for (size_t i = 0; i < piece.text.size(); ++i) {
    if (piece.text[i] == kParagraphChar)
      piece.attrs[i].extra = InternPara(apply(paras_[piece.attrs[i].extra]));
  }
  // Reaching the end of the text means the last paragraph is touched; it has no mark, so its new
  // format goes through Edit as last_para_after.
  uint32_t last_para = last_mark >= len ? InternPara(apply(paras_[last_para_])) : last_para_;
  CHARRANGE keep = sel_;
  bool keep_start = caret_at_start_;
  bool recorded =
      Edit(first, stop - first, std::move(piece), GroupKind::kOther, true, last_para, sel_);
  sel_ = keep;
  caret_at_start_ = keep_start;
  // Nothing is recorded when the caret is in an empty last paragraph whose format stays the same.
  if (recorded) undo_.back().sel_after = sel_;
  return true;
}

LONG RichDocument::FindText(WPARAM flags, CHARRANGE chrg, std::u16string_view what) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int len = GetTextLength();
  int n = static_cast<int>(what.size());
  if (n == 0) return -1;
  bool match_case = flags & FR_MATCHCASE;
  // Needs at >= 0 and at + n <= len, which both loops below guarantee. The whole-word test looks
  // at the neighbours of the match: "cat" is found in "a cat." but not in "cats".
  auto matches = [&](int at) {
    for (int k = 0; k < n; ++k) {
      char16_t a = text_[at + k];
      char16_t b = what[k];
      if (match_case ? a != b : FoldCase(a) != FoldCase(b)) return false;
    }
    if (flags & FR_WHOLEWORD) {
      if (at > 0 && IsWordChar(text_[at - 1])) return false;
      if (at + n < len && IsWordChar(text_[at + n])) return false;
    }
    return true;
  };
  int min = std::clamp<int>(chrg.cpMin, 0, len);
  if (flags & FR_DOWN) {
    int max = chrg.cpMax < 0 || chrg.cpMax > len ? len : chrg.cpMax;
    for (int at = min; at + n <= max; ++at) {
      if (matches(at)) return at;
    }
    return -1;
  }
  int low = chrg.cpMax < 0 ? 0 : std::min<int>(chrg.cpMax, len);
  // A match must end at or before cpMin. Searching "abcabc" for "abc" back from 6 finds 3; from 5
  // the first candidate is 2 and the match is at 0.
  for (int at = min - n; at >= low; --at) {
    if (matches(at)) return at;
  }
  return -1;
}

bool RichDocument::Undo() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (undo_.empty()) return false;
  UndoGroup group = std::move(undo_.back());
  undo_.pop_back();
  // Newest first, because each record's position refers to the text left by the records before it.
  for (auto it = group.edits.rbegin(); it != group.edits.rend(); ++it) {
    ReplaceRaw(it->pos, static_cast<int>(it->after.text.size()), it->before);
    last_para_ = it->last_para_before;
  }
  SetSelRaw(group.sel_before.cpMin, group.sel_before.cpMax);
  // SetSelRaw keeps the pending format when the selection happens to be the same, so it is dropped
  // explicitly.
  pending_format_ = -1;
  redo_.push_back(std::move(group));
  group_open_ = false;
  return true;
}

// Replays the group oldest first, the reverse of Undo. The limit needs no check here: groups just
// move between the two lists, and a new edit empties redo_.
bool RichDocument::Redo() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (redo_.empty()) return false;
  UndoGroup group = std::move(redo_.back());
  redo_.pop_back();
  for (const EditRecord& e : group.edits) {
    ReplaceRaw(e.pos, static_cast<int>(e.before.text.size()), e.after);
    last_para_ = e.last_para_after;
  }
  SetSelRaw(group.sel_after.cpMin, group.sel_after.cpMax);
  pending_format_ = -1;
  undo_.push_back(std::move(group));
  group_open_ = false;
  return true;
}

void RichDocument::EmptyUndoBuffer() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  undo_.clear();
  redo_.clear();
  group_open_ = false;
}

}  // namespace ui
