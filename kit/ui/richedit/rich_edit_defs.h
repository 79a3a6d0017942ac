// The message vocabulary of the rich edit: message numbers, format masks and
// effects, selection types and the records the messages carry, with the
// values the program's windows send. Global namespace, like win_types.h.
#pragma once

#include <cstdint>

#include "kit/backend/win_types.h"

using COLORREF = uint32_t;
using LONG = int32_t;

// 0x00BBGGRR, as colour values travel through the rich edit.
inline constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
inline constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// Messages.
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;
inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_FINDTEXT = WM_USER + 56;
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_GETOLEINTERFACE = WM_USER + 60;
inline constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
inline constexpr UINT EM_GETSELTEXT = WM_USER + 62;
inline constexpr UINT EM_HIDESELECTION = WM_USER + 63;
inline constexpr UINT EM_SELECTIONTYPE = WM_USER + 66;
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_SETOLECALLBACK = WM_USER + 70;
inline constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
inline constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
inline constexpr UINT EM_REDO = WM_USER + 84;
inline constexpr UINT EM_CANREDO = WM_USER + 85;
inline constexpr UINT EM_STOPGROUPTYPING = WM_USER + 88;
inline constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;

// EM_SETCHARFORMAT scopes.
inline constexpr WPARAM SCF_DEFAULT = 0x0000;
inline constexpr WPARAM SCF_SELECTION = 0x0001;
inline constexpr WPARAM SCF_ALL = 0x0004;

// Character format masks and effects.
inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFM_LINK = 0x00000020;
inline constexpr DWORD CFM_BACKCOLOR = 0x04000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFE_BOLD = 0x00000001;
inline constexpr DWORD CFE_ITALIC = 0x00000002;
inline constexpr DWORD CFE_UNDERLINE = 0x00000004;
inline constexpr DWORD CFE_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFE_LINK = 0x00000020;
inline constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
inline constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
// The effects a run keeps: the five flags and the two automatic colours.
inline constexpr DWORD kRunEffectsMask = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT |
                                         CFE_LINK | CFE_AUTOBACKCOLOR | CFE_AUTOCOLOR;
inline constexpr DWORD kCharFormatAllMask = kRunEffectsMask | CFM_FACE | CFM_SIZE;

// Paragraph format masks.
inline constexpr DWORD PFM_STARTINDENT = 0x00000001;
inline constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
inline constexpr DWORD PFM_OFFSET = 0x00000004;
inline constexpr DWORD PFM_OFFSETINDENT = 0x80000000;

// Event mask bits and notifications.
inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_SELCHANGE = 0x00080000;
inline constexpr DWORD ENM_LINK = 0x04000000;
inline constexpr WPARAM EN_LINK = 0x070B;

// EM_SELECTIONTYPE answers.
inline constexpr LRESULT SEL_EMPTY = 0x0000;
inline constexpr LRESULT SEL_TEXT = 0x0001;
inline constexpr LRESULT SEL_OBJECT = 0x0002;
inline constexpr LRESULT SEL_MULTICHAR = 0x0004;
inline constexpr LRESULT SEL_MULTIOBJECT = 0x0008;

// EM_GETTEXTLENGTHEX flags.
inline constexpr DWORD GTL_DEFAULT = 0;
inline constexpr DWORD GTL_USECRLF = 1;
inline constexpr DWORD GTL_PRECISE = 2;
inline constexpr DWORD GTL_NUMCHARS = 8;
inline constexpr UINT CP_UNICODE_UTF16 = 1200;

// EM_FINDTEXT flags.
inline constexpr WPARAM FR_DOWN = 0x00000001;
inline constexpr WPARAM FR_WHOLEWORD = 0x00000002;
inline constexpr WPARAM FR_MATCHCASE = 0x00000004;

// A range of character positions; {0, -1} is everything.
struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
  bool operator==(const CHARRANGE&) const = default;
};

inline constexpr int kLfFaceSize = 32;

// The character format record; sizes are twips, colours 0x00BBGGRR. Only the
// members the program uses are here.
struct CHARFORMAT2W {
  UINT cbSize = sizeof(CHARFORMAT2W);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  uint8_t bCharSet = 0;
  uint8_t bPitchAndFamily = 0;
  char16_t szFaceName[kLfFaceSize] = {};
  uint16_t wWeight = 0;
  int16_t sSpacing = 0;
  COLORREF crBackColor = 0;
};

struct PARAFORMAT2 {
  UINT cbSize = sizeof(PARAFORMAT2);
  DWORD dwMask = 0;
  LONG dxStartIndent = 0;  // twips
  LONG dxRightIndent = 0;
  LONG dxOffset = 0;  // later lines relative to the first
};

struct TEXTRANGEW {
  CHARRANGE chrg;
  char16_t* lpstrText = nullptr;  // room for chrg.cpMax - chrg.cpMin + 1 units
};

struct FINDTEXTW {
  CHARRANGE chrg;
  const char16_t* lpstrText = nullptr;
};

struct GETTEXTLENGTHEX {
  DWORD flags = GTL_DEFAULT;
  UINT codepage = CP_UNICODE_UTF16;
};

// Packs a point for EM_CHARFROMPOS answers and EM_POSFROMCHAR.
struct POINTL {
  LONG x = 0;
  LONG y = 0;
};

// The character that stands for an embedded object in the text.
inline constexpr char16_t kObjectChar = 0xFFFC;
// A paragraph end inside the document; a vertical tab is a soft line break.
inline constexpr char16_t kParagraphChar = u'\r';
inline constexpr char16_t kSoftBreakChar = u'\v';
