// The look of a note and the element sets of the note window's areas.
//
// A note shows one of three looks, chosen in this order: transparent (the
// note windows' transparency is "on"), custom (the note's own background
// colour with light or dark text), or built-in theme N ("theme1" ...
// "theme16"). For a look and a window scale the builders fill one record per
// area (tab, header, body, privacy mask, loading, tip bar, tail toolbar) with
// colour names and image descriptions, which the window puts on its controls.
// Images come from the skin's element folders: "theme_element_light" (white
// icons, for transparent looks and custom looks with style "white") and
// "theme_element_dark" (every other look).
//
// Failure: a built-in theme name outside "theme1" ... "theme16" makes the
// builders of a built-in look fail; a transparent or custom look fails when
// its background colour is not in the kit's colour table (registered first by
// BuildNoteThemeElementSet). A failed builder leaves its target untouched;
// callers keep the previous look.
//
// Thread: UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {

// The look of a note (or virtual list) as the windows hand it over: the
// note's theme fields and the global transparency setting.
struct NoteThemeInput {
  std::u16string custom_theme;  // "on" when the custom colour is in use
  int64_t custom_bg_color = 0;  // ARGB in the low 32 bits
  std::u16string custom_style;  // "white": light text on the colour
  std::u16string theme;         // "theme1" ... "theme16"
  std::u16string transparent;   // "on" when note windows are transparent
  int32_t transparence = 10;    // opacity percent of the transparent background
  bool operator==(const NoteThemeInput&) const = default;
};

// The same six values in the builders' order.
struct ThemeElementInput {
  std::u16string transparent;
  int32_t transparence = 10;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  std::u16string theme;
};
ThemeElementInput ToThemeElementInput(const NoteThemeInput& input);

enum class NoteLook { kTransparent, kCustom, kBuiltin };
NoteLook ChooseNoteLook(const ThemeElementInput& input);
// True when the look shows light text: transparent, or custom with "white".
bool IsLightTextLook(const ThemeElementInput& input);

// "theme_element_light" or "theme_element_dark".
std::u16string ChooseThemeElementFolder(std::u16string_view transparent,
                                        std::u16string_view custom_theme,
                                        std::u16string_view custom_style);
// "../public/<element folder>/".
std::u16string ThemeElementFolderPath(const ThemeElementInput& input);
// The background colour name of a transparent or custom look; empty for a
// built-in look.
std::u16string NoteBackgroundColorName(const ThemeElementInput& input);

// Slot tables (roles as the window uses them):
// tab: 0 background, 1 text ("label_name"), 2 team, 3 locked, 4 unlocked,
//   5-7 note-type selection images, 8 never filled.
using NoteTabElementSet = std::array<std::u16string, 9>;
// header texts: 0 background, 1 title, 2 labels normal, 3 labels hot, 4 empty,
//   5 search box image, 6 search prompt, 7 search text, 8 search mark image.
// header buttons: search clear, folder, note type, team, lock, unlock, pro
//   mode, attach, search, new, fixed, unfixed, theme, min, menu.
struct NoteHeaderElementSet {
  std::array<std::u16string, 9> texts;
  std::array<ButtonStateImageSet, 15> buttons;
};
// body: 0 background, 1 editor prompt, 2 body labels, 3 editor text style
//   ("white"/"black"), 4 time-axis line.
using NoteBodyElementSet = std::array<std::u16string, 5>;
// privacy: 0 background, 1 description, 2 forgotten link normal, 3 link hot,
//   4 check box text, 5 its selected text, 6 privacy icon, 7 password field
//   background, 8 never filled, 9 password prompt, 10 password text, 11 check
//   box image, 12 check box selected image, 13 lock icon.
using NotePrivacyElementSet = std::array<std::u16string, 14>;
// loading: 0 background, 1 text, 2 hint.
using NoteLoadingElementSet = std::array<std::u16string, 3>;
// tip: 0 bar background, 1 tip text.
using NoteTipElementSet = std::array<std::u16string, 2>;
// tail texts: 0 background, 1 text.
// tail buttons: team, lock, unlock, insert image, bold, strikeout, italic,
//   underline, font size, font colour, select font colour, highlight, select
//   highlight, undo, redo, new, size.
struct NoteTailElementSet {
  std::array<std::u16string, 2> texts;
  std::array<ButtonStateImageSet, 17> buttons;
};

struct NoteThemeElementSet {
  NoteTabElementSet tab;
  NoteHeaderElementSet header;
  NoteBodyElementSet body;
  NotePrivacyElementSet privacy;
  NoteLoadingElementSet loading;
  NoteTipElementSet tip;
  NoteTailElementSet tail;
};

// Registers the look's background colour, then builds the areas in order,
// stopping at the first that fails.
bool BuildNoteThemeElementSet(int scale, const ThemeElementInput& input, NoteThemeElementSet* out);
bool BuildNoteTabElements(int scale, const ThemeElementInput& input, NoteTabElementSet* out);
bool BuildNoteHeaderElements(int scale, const ThemeElementInput& input, NoteHeaderElementSet* out);
bool BuildNoteBodyElements(int scale, const ThemeElementInput& input, NoteBodyElementSet* out);
bool BuildNotePrivacyElements(int scale, const ThemeElementInput& input,
                              NotePrivacyElementSet* out);
// Never fails.
bool BuildNoteLoadingElements(const ThemeElementInput& input, NoteLoadingElementSet* out);
bool BuildNoteTipElements(const ThemeElementInput& input, NoteTipElementSet* out);
bool BuildNoteTailElements(int scale, const ThemeElementInput& input, NoteTailElementSet* out);

// The whole set built into a temporary, one part copied out.
bool GetNoteTabElements(int scale, const NoteThemeInput& input, NoteTabElementSet* out);
bool GetNoteBodyElements(int scale, const NoteThemeInput& input, NoteBodyElementSet* out);

}  // namespace zettrapad
