// The look of a note or list: the theme menu, the custom colour palette with
// its live preview, and the shared transparency of the note windows. The
// stored look changes only when the user confirms; a cancelled palette
// brings back the stored look.
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/runtime/shared_settings.h"

namespace zettrapad {
namespace {

// Note operation kind: change the note's look.
constexpr int32_t kChangeLook = 4;
// Selects the low 32 bits of a colour, which hold its alpha and RGB parts.
constexpr int64_t kLow32 = 0xFFFFFFFFll;

// Sole owner of the theme windows. It is null until SetNoteThemeWindows supplies them, so each use
// tests it first.
std::unique_ptr<NoteThemeWindows>& ThemeWindows() {
  static std::unique_ptr<NoteThemeWindows> windows;
  return windows;
}

// The reverse of ToThemeInput. The two must carry the same fields, since
// OnCustomColorPaletteClosed compares the result with the stored state: a field missing here would
// look changed whenever its stored value is not the default.
NoteWindowState ToWindowState(const NoteThemeInput& input) {
  NoteWindowState state;
  state.custom_theme = input.custom_theme;
  state.custom_bg_color = input.custom_bg_color;
  state.custom_style = input.custom_style;
  state.theme = input.theme;
  state.transparent = input.transparent;
  state.transparence = input.transparence;
  return state;
}

}  // namespace

bool HasNoteThemeWindows() { return ThemeWindows() != nullptr; }

void SetNoteThemeWindows(std::unique_ptr<NoteThemeWindows> windows) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Destroys the windows set before; passing null leaves the menu and the palette unable to open.
  ThemeWindows() = std::move(windows);
}

// The callbacks hold their own copy of |note|, so a choice goes to the note the menu was opened
// for, even if the window shows another one by then. They are bound weakly to the form.
void NoteFormBusinessBase::ShowThemeMenu(const NoteIdInfoExType& note, bool show_transparency,
                                         bool centre, ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteWindowState state;
  if (!GetNoteIdInfoExWindowState(note, &state)) {
    ShowTip(u"获取数据失败");
    return;
  }
  NoteThemeInput theme = ToThemeInput(state);
  // The test is on the style, not on custom_theme: a note without a custom style gets a starting
  // colour and style in the menu, and nothing of this is stored.
  if (theme.custom_style.empty()) {
    theme.custom_bg_color = 0xFF000000ll;
    theme.custom_style = u"white";
  }
  NoteThemeMenuClosures closures;
  closures.on_theme =
      ToWeakCallback([this, note](bool custom, int64_t colour, const std::u16string& style,
                                  const std::u16string& name) {
        ApplyNoteTheme(custom, colour, style, name, note);
      });
  closures.on_custom_color =
      ToWeakCallback([this, note](int64_t colour, const std::u16string& style) {
        OpenCustomColorPalette(colour, note, style);
      });
  closures.on_transparency =
      ToWeakCallback([this](bool on, int percent) { SetTransparency(on, percent); });
  closures.on_shown = WeakOpened();
  closures.on_closed = WeakClosed();
  // The menu shows the colour without its alpha.
  theme.custom_bg_color &= 0xFFFFFF;
  // Without theme windows the call ends silently, with no tip.
  if (ThemeWindows()) {
    ThemeWindows()->OpenThemeMenu(point, show_transparency, centre, theme, closures);
  }
}

// Stores the look for a real note or a virtual list. The colour's low half gets full alpha:
// 0x00336699 and 0x80336699 both become 0xFF336699. The colour and style are stored even when
// |custom| is false.
void NoteFormBusinessBase::ApplyNoteTheme(bool custom, int64_t colour, const std::u16string& style,
                                          const std::u16string& theme,
                                          const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Must come before ShowLoading, so that a refused change does not leave the loading state on.
  if (!CheckNote(kChangeLook, note)) return;
  ShowLoading(true);
  NoteAppearanceInfo look;
  look.custom_theme = custom ? gAppConstants->setting_on : gAppConstants->setting_off;
  // A picked colour is always opaque; the high half is kept as it came.
  look.custom_bg_color = (colour & ~kLow32) | ((colour & kLow32) | 0xFF000000ll);
  look.custom_style = style;
  look.theme = theme;
  ResultCallback done = WeakEndLoadingShowFailure();
  if (note.is_virtual) {
    ModifyVirtualNoteTheme(note.virtual_note, look, done);
  } else {
    ModifyNoteTheme(note.note, look, done);
  }
}

void NoteFormBusinessBase::SetTransparency(bool on, int percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!SetTransparencySetting(on, percent)) ShowTip(u"设置失败");
}

void NoteFormBusinessBase::OpenCustomColorPalette(int64_t colour, const NoteIdInfoExType& note,
                                                  const std::u16string& style) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteRefInfoType ref = GetCurrentNoteRef();
  // The preview is drawn on this window, so the palette opens only while the note is the one
  // shown.
  if (ref.is_none || !IsSameNoteIdInfoEx(ref.note_ex, note)) return;
  ColorPaletteClosures closures;
  closures.on_shown = WeakOpened();
  closures.on_preview = ToWeakCallback(
      [this, note](int64_t c, const std::u16string& s) { OnCustomColorPreview(c, s, note); });
  closures.on_closed = ToWeakCallback([this, note](bool ok, int64_t c, const std::u16string& s) {
    OnCustomColorPaletteClosed(ok, c, s, note);
  });
  ScaleFormBase* owner = GetOwnerWindow();
  // With no owner window the palette is given a null monitor.
  HMONITOR monitor =
      owner ? ui::MonitorFromWindow(owner->GetHWND(), MONITOR_DEFAULTTONEAREST) : nullptr;
  if (ThemeWindows()) {
    // Dropping the alpha also keeps the value within int: 0xFF336699 would be too large, 0x336699
    // fits.
    ThemeWindows()->OpenColorPalette(monitor, style, static_cast<int>(colour & 0xFFFFFF), closures);
  }
}

void NoteFormBusinessBase::OnCustomColorPreview(int64_t colour, const std::u16string& style,
                                                const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteRefInfoType ref = GetCurrentNoteRef();
  // The window may have gone to another note while the palette was open; the preview must not
  // paint that one.
  if (ref.is_none || !IsSameNoteIdInfoEx(ref.note_ex, note)) return;
  // Starts from the look on screen, so the theme name and transparency stay while the three custom
  // fields change. Nothing is written.
  NoteThemeInput shown = GetShownNoteTheme();
  shown.custom_theme = gAppConstants->setting_on;
  shown.custom_bg_color = colour;
  shown.custom_style = style;
  ShowNoteTheme(shown);
}

void NoteFormBusinessBase::OnCustomColorPaletteClosed(bool ok, int64_t colour,
                                                      const std::u16string& style,
                                                      const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Runs before every early return, so the closing is recorded for confirm and cancel alike.
  OnChildDialogClosed();
  if (ok) {
    NoteAppearanceInfo stored;
    // The palette yields only a colour and a style. The theme name is read back from the store so
    // that ApplyNoteTheme does not overwrite it.
    if (!GetNoteIdInfoExAppearance(note, &stored)) return;
    // Applied from a task of its own, not inside the palette's closing.
    std::u16string theme = stored.theme;
    PostWeak(
        [this, colour, style, theme, note] { ApplyNoteTheme(true, colour, style, theme, note); });
    return;
  }
  NoteRefInfoType ref = GetCurrentNoteRef();
  // Another note is on screen, so there is no preview left to undo.
  if (ref.is_none || !IsSameNoteIdInfoEx(ref.note_ex, note)) return;
  NoteWindowState stored;
  if (!GetNoteIdInfoExWindowState(note, &stored)) return;
  // Redraws only if a preview changed something; a palette cancelled untouched leaves the window
  // as it is.
  if (!IsSameNoteWindowState(ToWindowState(GetShownNoteTheme()), stored)) RestoreNoteTheme();
}

// Keeps the colour's alpha; ShowThemeMenu removes it only from the copy it hands to the menu.
NoteThemeInput ToThemeInput(const NoteWindowState& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteThemeInput input;
  input.custom_theme = state.custom_theme;
  input.custom_bg_color = state.custom_bg_color;
  input.custom_style = state.custom_style;
  input.theme = state.theme;
  input.transparent = state.transparent;
  input.transparence = state.transparence;
  return input;
}

}  // namespace zettrapad
