// RichEdit's message-style calls: each EM_* number mapped onto the typed
// operations, with the pointer arguments the numbers carry.
#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/richedit/rich_edit.h"

namespace ui {

// Turns a message number and its two untyped arguments into a call on the document or on one of
// the typed operations, and packs the outcome into a single number. Which argument holds a
// pointer, and what type it points to, depends on the message, so a wrong pairing compiles and
// then corrupts memory. Null pointers are tested before use and mostly leave the answer at 0, as
// unknown messages do. Every case leaves by break, never by return, because the depth count raised
// at the top has to be lowered and AfterEdit run at the bottom.
LRESULT RichEdit::SendMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++notify_depth_;
  LRESULT result = 0;
  switch (msg) {
    case WM_GETTEXTLENGTH:
      result = document_.GetTextLength();
      break;
    case WM_GETTEXT: {
      std::u16string text = GetText();
      auto* buffer = reinterpret_cast<char16_t*>(lparam);
      // Capacity 0 is ruled out first because wparam is unsigned and wparam - 1 would wrap to a
      // huge count. The capacity includes the terminator: with 5, "abcdefg" gives "abcd", a null
      // at index 4 and the answer 4.
      if (!buffer || wparam == 0) break;
      size_t n = std::min<size_t>(text.size(), wparam - 1);
      std::copy_n(text.begin(), n, buffer);
      buffer[n] = 0;
      result = static_cast<LRESULT>(n);
      break;
    }
    case WM_SETTEXT:
      SetText(lparam ? std::u16string(reinterpret_cast<const char16_t*>(lparam)) : u"");
      result = 1;
      break;
    case EM_GETSEL: {
      CHARRANGE sel = document_.GetSel();
      if (wparam) *reinterpret_cast<LONG*>(wparam) = sel.cpMin;
      if (lparam) *reinterpret_cast<LONG*>(lparam) = sel.cpMax;
      // The packed answer has 16 bits for each end, so larger positions are capped: a selection
      // from 70000 to 70010 answers 0xFFFF in both halves. Only the pointers deliver the full
      // values.
      result = MAKELPARAM(std::min<LONG>(sel.cpMin, 0xFFFF), std::min<LONG>(sel.cpMax, 0xFFFF));
      break;
    }
    case EM_SETSEL:
      // Going through a signed type keeps negative positions: 0 and -1 select everything, -1 and 0
      // select nothing.
      SetSel(static_cast<LONG>(static_cast<intptr_t>(wparam)), static_cast<LONG>(lparam));
      break;
    case EM_EXGETSEL:
      if (lparam) *reinterpret_cast<CHARRANGE*>(lparam) = document_.GetSel();
      break;
    case EM_EXSETSEL:
      if (lparam) {
        const auto* range = reinterpret_cast<const CHARRANGE*>(lparam);
        SetSel(range->cpMin, range->cpMax);
      }
      // Read back from the document rather than echoed from the range; a null range changes
      // nothing and answers the present end.
      result = document_.GetSel().cpMax;
      break;
    case EM_REPLACESEL:
      ReplaceSel(lparam ? std::u16string(reinterpret_cast<const char16_t*>(lparam)) : u"",
                 wparam != 0);
      break;
    case EM_GETSELTEXT: {
      std::u16string text = document_.GetSelText();
      // No capacity travels with this message: the buffer needs room for the whole selection plus
      // a terminator. A null buffer still gets the length, so a caller can ask for the size first.
      if (auto* buffer = reinterpret_cast<char16_t*>(lparam)) {
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = 0;
      }
      result = static_cast<LRESULT>(text.size());
      break;
    }
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGEW*>(lparam);
      if (!range || !range->lpstrText) break;
      std::u16string text = document_.GetTextRange(range->chrg.cpMin, range->chrg.cpMax);
      std::copy(text.begin(), text.end(), range->lpstrText);
      range->lpstrText[text.size()] = 0;
      result = static_cast<LRESULT>(text.size());
      break;
    }
    case EM_GETTEXTLENGTHEX: {
      // The record comes in wparam here, and only its flags are used.
      const auto* info = reinterpret_cast<const GETTEXTLENGTHEX*>(wparam);
      result = document_.GetTextLengthEx(info ? info->flags : GTL_DEFAULT);
      break;
    }
    case EM_GETCHARFORMAT:
      if (auto* cf = reinterpret_cast<CHARFORMAT2W*>(lparam)) {
        wparam == SCF_DEFAULT ? document_.GetDefaultCharFormat(cf)
                              : document_.GetSelectionCharFormat(cf);
        result = cf->dwMask;
      }
      break;
    case EM_SETCHARFORMAT:
      if (const auto* cf = reinterpret_cast<const CHARFORMAT2W*>(lparam)) {
        // Goes straight to the document, so the AfterEdit below is this function's only follow-up.
        result = document_.SetCharFormat(wparam, *cf) ? 1 : 0;
      }
      break;
    case EM_GETPARAFORMAT:
      if (auto* pf = reinterpret_cast<PARAFORMAT2*>(lparam)) {
        document_.GetParaFormat(pf);
        result = pf->dwMask;
      }
      break;
    case EM_SETPARAFORMAT:
      if (const auto* pf = reinterpret_cast<const PARAFORMAT2*>(lparam)) {
        result = document_.SetParaFormat(*pf) ? 1 : 0;
      }
      break;
    case EM_FINDTEXT:
      if (const auto* find = reinterpret_cast<const FINDTEXTW*>(lparam)) {
        result = document_.FindText(wparam, find->chrg, find->lpstrText ? find->lpstrText : u"");
      } else {
        // 0 is a valid match position, so a missing record answers -1.
        result = -1;
      }
      break;
    case EM_CANUNDO:
      result = CanUndo();
      break;
    case EM_CANREDO:
      result = CanRedo();
      break;
    case EM_UNDO:
      result = Undo();
      break;
    case EM_REDO:
      result = Redo();
      break;
    case EM_EMPTYUNDOBUFFER:
      document_.EmptyUndoBuffer();
      break;
    case EM_STOPGROUPTYPING:
      document_.StopGroupTyping();
      break;
    case EM_SETREADONLY:
      SetReadOnly(wparam != 0);
      result = 1;
      break;
    case EM_HIDESELECTION:
      HideSelection(wparam != 0);
      break;
    case EM_SELECTIONTYPE:
      result = document_.GetSelectionType();
      break;
    case EM_GETEVENTMASK:
      result = event_mask_;
      break;
    case EM_SETEVENTMASK:
      result = SetEventMask(static_cast<DWORD>(lparam));
      break;
    case EM_SETOLECALLBACK:
      SetOleCallback(reinterpret_cast<RichEditOleCallback*>(lparam));
      result = 1;
      break;
    case EM_GETOLEINTERFACE:
      // Hands out a borrowed pointer to the edit itself, with no reference counted.
      if (lparam) *reinterpret_cast<RichEdit**>(lparam) = this;
      result = 1;
      break;
    case WM_COPY:
      Copy();
      break;
    case WM_CUT:
      Cut();
      break;
    case WM_PASTE:
      Paste();
      break;
    case EM_EXLIMITTEXT:
      SetLimitText(static_cast<int>(lparam));
      break;
    case EM_SCROLLCARET:
      ScrollCaret();
      break;
    case EM_POSFROMCHAR:
      if (auto* pt = reinterpret_cast<POINTL*>(wparam)) {
        UiPoint p = PosFromChar(static_cast<int>(lparam));
        pt->x = p.x;
        pt->y = p.y;
      }
      break;
    case EM_CHARFROMPOS:
      if (const auto* pt = reinterpret_cast<const POINTL*>(lparam)) {
        result = CharFromPos(UiPoint{pt->x, pt->y});
      }
      break;
    default:
      break;
  }
  --notify_depth_;
  // Runs after the count is lowered, so it sees the depth from before this message.
  AfterEdit();
  return result;
}

}  // namespace ui
