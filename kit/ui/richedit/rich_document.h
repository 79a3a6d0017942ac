// ui::RichDocument: the content of a rich edit without any drawing: text in
// UTF-16 units, a character format per unit, paragraph formats, embedded
// image objects, the selection, the insertion format and the undo history.
//
// Positions are UTF-16 units. A paragraph ends with kParagraphChar; the last
// paragraph has no mark and keeps its format in the document. An embedded
// object takes one position (kObjectChar). Messages and their meanings follow
// the rich-edit vocabulary of rich_edit_defs.h: {0, -1} selects everything,
// a start of -1 removes the selection (the caret stays at its end), other
// negative or too large positions mean the end of the text.
//
// Undo: every edit records what it replaced; edits of one user action form a
// group. Typed characters and deleted characters each merge into the open
// group of their kind while the caret stays where the last one left it;
// StopGroupTyping closes the open group. At most |undo limit| groups are kept.
//
// Thread: UI thread (not synchronised). Failure: out-of-range arguments are
// clamped; nothing throws.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/ui/richedit/rich_edit_defs.h"

namespace ui {

// The resolved format of a character. Colours are 0x00BBGGRR; the automatic
// colours are the CFE_AUTOCOLOR and CFE_AUTOBACKCOLOR bits of |effects|.
struct RichCharFormat {
  std::u16string face;
  LONG height = 200;  // twips
  COLORREF text_color = 0;
  COLORREF back_color = 0;
  DWORD effects = CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
  bool operator==(const RichCharFormat&) const = default;
};

// Paragraph indents in twips; |offset| moves the lines after the first.
struct RichParaFormat {
  LONG start_indent = 0;
  LONG right_indent = 0;
  LONG offset = 0;
  bool operator==(const RichParaFormat&) const = default;
};

// An embedded picture or emoji. The document owns it; pointers to it stay
// valid for the document's life (deleted objects are kept for undo).
struct RichImageObject {
  std::u16string image_file;  // the file it shows (often a thumbnail)
  std::u16string tag;         // face tag
  std::u16string guid;
  int face_index = 0;  // 1 emoji, 2 picture
  int face_id = 0;
  int scale = 0;  // the scale flag it was given
  int width = 0;  // display size in pixels
  int height = 0;
  // Words drawn in the placeholder while the picture cannot be drawn (its
  // file is gone); empty: the bare placeholder.
  std::u16string caption;
  UiRect last_rect;  // where it was last drawn, control client coordinates
};

class RichDocument {
 public:
  // Called after every change of text or formats: the range [pos, pos +
  // old_len) became [pos, pos + new_len).
  using ChangeListener = std::function<void(int pos, int old_len, int new_len, bool text_changed)>;

  RichDocument();
  RichDocument(const RichDocument&) = delete;
  RichDocument& operator=(const RichDocument&) = delete;

  void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

  // Text.
  int GetTextLength() const { return static_cast<int>(text_.size()); }
  const std::u16string& GetText() const { return text_; }
  // [first, end) clamped; end < 0 means the end of the text.
  std::u16string GetTextRange(int first, int end) const;
  // Length as EM_GETTEXTLENGTHEX counts it: GTL_USECRLF counts a paragraph
  // end twice.
  int GetTextLengthEx(DWORD flags) const;
  // Replaces everything with |text| in the default format and empties the
  // undo history.
  void SetText(std::u16string_view text);

  // Selection.
  CHARRANGE GetSel() const { return sel_; }
  void SetSel(LONG first, LONG end);
  // The caret end of the selection (where the keyboard extends it).
  int GetCaret() const { return caret_at_start_ ? sel_.cpMin : sel_.cpMax; }
  // Moves the caret; |extend| keeps the anchor (shift-selection).
  void MoveCaret(int pos, bool extend);
  std::u16string GetSelText() const { return GetTextRange(sel_.cpMin, sel_.cpMax); }
  LRESULT GetSelectionType() const;

  // Edits at the selection. Line feeds and CR LF pairs become paragraph ends;
  // object characters in |text| are dropped.
  void ReplaceSel(std::u16string_view text, bool can_undo);
  // Typing: the text replaces the selection as one typing step.
  void TypeText(std::u16string_view text);
  // Backspace / Delete: the selection, else one character (a surrogate pair
  // as a whole) before / after the caret. False when nothing was removed.
  bool DeleteBackward();
  bool DeleteForward();
  // Inserts an object at |cp|, or at the selection replacing it when cp < 0.
  // The caret ends after it.
  RichImageObject* InsertObject(const RichImageObject& object, LONG cp);

  // Drag and drop inside the document: a copy of |range| goes to |at| (and
  // with |move| the range itself leaves), as one undo step, and ends up
  // selected. False when |at| lies inside the range or nothing is selected.
  bool CopyOrMoveRange(CHARRANGE range, int at, bool move);

  // Formats.
  // The selection's format: members that differ inside it are left out of
  // dwMask. With an empty selection, the format typing would use.
  void GetSelectionCharFormat(CHARFORMAT2W* cf) const;
  const RichCharFormat& GetDefaultCharFormat() const { return formats_[default_format_]; }
  void GetDefaultCharFormat(CHARFORMAT2W* cf) const;
  // SCF_SELECTION, SCF_ALL or SCF_DEFAULT; false for a bad scope.
  bool SetCharFormat(WPARAM scope, const CHARFORMAT2W& cf);
  // Changes the default format, and with it every character that has it
  // (the control's own font changing); not undoable.
  void ChangeDefaultCharFormat(const CHARFORMAT2W& cf);
  void GetParaFormat(PARAFORMAT2* pf) const;
  // Applies to every paragraph the selection touches.
  bool SetParaFormat(const PARAFORMAT2& pf);

  // Per position.
  const RichCharFormat& FormatAt(int cp) const { return formats_[attrs_[cp].format]; }
  // The format of the paragraph that holds |cp|.
  const RichParaFormat& ParaFormatAt(int cp) const;
  // The object at |cp|, or nullptr.
  RichImageObject* ObjectAt(int cp) const;
  // The start of the paragraph holding |cp| and the position of its mark (the
  // text length for the last one).
  int ParagraphStart(int cp) const;
  int ParagraphEnd(int cp) const;

  // Search in [chrg.cpMin, chrg.cpMax) downward (FR_DOWN) or from cpMin back
  // to cpMax; FR_MATCHCASE and FR_WHOLEWORD. -1 when absent.
  LONG FindText(WPARAM flags, CHARRANGE chrg, std::u16string_view what) const;

  // Undo.
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();
  void EmptyUndoBuffer();
  void StopGroupTyping() { group_open_ = false; }

 private:
  struct CharAttr {
    uint32_t format = 0;
    uint32_t extra = 0;  // object id + 1 for objects, paragraph format id for marks
    bool operator==(const CharAttr&) const = default;
  };
  struct Piece {
    std::u16string text;
    std::vector<CharAttr> attrs;
  };
  struct EditRecord {
    int pos = 0;
    Piece before;
    Piece after;
    uint32_t last_para_before = 0;
    uint32_t last_para_after = 0;
  };
  enum class GroupKind { kOther, kTyping, kDeleting };
  struct UndoGroup {
    std::vector<EditRecord> edits;
    CHARRANGE sel_before;
    CHARRANGE sel_after;
    GroupKind kind = GroupKind::kOther;
  };

  uint32_t InternFormat(const RichCharFormat& format);
  uint32_t InternPara(const RichParaFormat& format);
  uint32_t InsertionFormat() const;
  uint32_t ParaIdAt(int cp) const;
  Piece Extract(int pos, int len) const;
  void ReplaceRaw(int pos, int len, const Piece& with);
  // Replaces [pos, pos+len) with |with| and records it in the group of |kind|
  // (or nowhere when !can_undo, which empties the history). False when
  // nothing was recorded.
  bool Edit(int pos, int len, Piece with, GroupKind kind, bool can_undo, uint32_t last_para_after,
            CHARRANGE sel_before);
  Piece MakeTextPiece(std::u16string_view text, int pos) const;
  void SetSelRaw(int first, int end, bool caret_at_start = false);
  static void ApplyCharFormat(const CHARFORMAT2W& cf, RichCharFormat* format);

  std::u16string text_;
  std::vector<CharAttr> attrs_;
  std::vector<RichCharFormat> formats_;  // interned; ids never change
  uint32_t default_format_ = 0;
  std::vector<RichParaFormat> paras_;  // [0] is the default paragraph format
  std::deque<RichImageObject> objects_;
  uint32_t last_para_ = 0;
  CHARRANGE sel_;
  bool caret_at_start_ = false;
  // The format set on an empty selection, for the next typed text; -1: none.
  int64_t pending_format_ = -1;

  std::deque<UndoGroup> undo_;
  std::deque<UndoGroup> redo_;
  bool group_open_ = false;
  bool join_next_ = false;  // the next edit belongs to the current step
  size_t undo_limit_ = 100;
  ChangeListener listener_;
};

}  // namespace ui
