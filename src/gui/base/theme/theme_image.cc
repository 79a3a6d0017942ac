/*
 * Composes image descriptions from folder, prefix, state word, scale suffix and extension, and
 * puts them on controls. The state setters share one path: a builder fills StateTexts, a lookup
 * finds the control in a window or under a parent, a dynamic_cast checks its kind, and a shared
 * helper writes the states and lays out automatic sizes again. A control that is not found or is
 * of another kind stays as it was, and the caller is not told. The public functions belong on the
 * UI thread, which they check in debug terms through the thread checker.
 */
#include "src/gui/base/theme/theme_image.h"

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/slider.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

const std::u16string kPng = u".png";

// The texts of the states a setter writes; an empty text is not set.
struct StateTexts {
  std::u16string normal, hot, pushed, disabled, selected;
};

// Nothing is put between prefix and word, so the prefix brings its own separator: "btn_" with
// "hover" names the picture "btn_hover".
std::u16string StateImage(int scale, const std::u16string& folder, const std::u16string& prefix,
                          std::u16string_view word, const ui::UiRect& corner,
                          const ui::UiRect& dest) {
  return BuildImageAttribute(scale, folder, prefix + std::u16string(word), kPng, corner, dest);
}

// A picture that changes an automatic size changes the layout.
void Relayout(ui::Control* control) {
  // One automatic axis is enough to need a new layout; a control fixed on both axes keeps its size
  // whatever the picture, so it is spared the work.
  if (control->GetFixedWidth() == ui::DUI_LENGTH_AUTO ||
      control->GetFixedHeight() == ui::DUI_LENGTH_AUTO) {
    control->Arrange();
  }
}

// A state whose text is empty keeps the picture it had. A control that moves from a set with a
// disabled picture to one without it therefore still holds the earlier disabled picture.
void SetPlainStates(ui::Control* control, const StateTexts& t) {
  // The table points into t instead of copying the strings; it is used only within this call,
  // while t is alive.
  const std::pair<ui::ControlStateType, const std::u16string*> states[] = {
      {ui::kControlStateNormal, &t.normal},
      {ui::kControlStateHot, &t.hot},
      {ui::kControlStatePushed, &t.pushed},
      {ui::kControlStateDisabled, &t.disabled}};
  for (const auto& [state, text] : states) {
    if (!text->empty()) control->SetStateImage(state, *text);
  }
  Relayout(control);
}

template <typename T>
void SetSelectedStates(ui::SelectableTemplate<T>* control, const StateTexts& t) {
  // Written without a test for empty text, because OptionTexts fills the selected text whatever
  // its flags are. One picture serves both states, so a selected option looks the same when the
  // pointer is over it.
  control->SetSelectedStateImage(ui::kControlStateNormal, t.selected);
  control->SetSelectedStateImage(ui::kControlStateHot, t.selected);
}

// The option setters: plain states first, the selected pictures last.
template <typename T>
void SetOptionTexts(ui::OptionTemplate<T>* option, const StateTexts& t) {
  SetPlainStates(option, t);
  SetSelectedStates(option, t);
  // SetPlainStates has already laid the option out, but before the selected pictures were set;
  // these may differ in size, so an automatic size is worked out once more.
  Relayout(option);
}

// Each flag decides whether a plain text is built; one left empty makes SetPlainStates skip that
// state. There is no pushed text, so an option's pushed picture is never changed through this
// path.
StateTexts OptionTexts(int scale, const std::u16string& folder, const std::u16string& prefix,
                       bool with_default, bool with_hover, bool with_disabled,
                       const ui::UiRect& corner) {
  StateTexts t;
  if (with_default) t.normal = StateImage(scale, folder, prefix, u"default", corner, {});
  if (with_hover) t.hot = StateImage(scale, folder, prefix, u"hover", corner, {});
  if (with_disabled) t.disabled = StateImage(scale, folder, prefix, u"disabled", corner, {});
  t.selected = StateImage(scale, folder, prefix, u"select", corner, {});
  return t;
}

// Uses the word "click" for the pushed state. The selected text stays empty, which is fine for the
// users of this set since they write plain states only.
StateTexts ButtonTexts(int scale, const std::u16string& folder, const std::u16string& prefix,
                       bool with_disabled, const ui::UiRect& corner, const ui::UiRect& dest) {
  StateTexts t;
  t.normal = StateImage(scale, folder, prefix, u"default", corner, dest);
  t.hot = StateImage(scale, folder, prefix, u"hover", corner, dest);
  t.pushed = StateImage(scale, folder, prefix, u"click", corner, dest);
  if (with_disabled) t.disabled = StateImage(scale, folder, prefix, u"disabled", corner, dest);
  return t;
}

// The two button templates are distinct types, so each needs its own cast. A null control fails
// both casts and nothing happens, which lets callers pass a lookup result without testing it.
void SetButtonTexts(ui::Control* control, const StateTexts& t) {
  if (auto* button = dynamic_cast<ui::ButtonTemplate<ui::Control>*>(control)) {
    SetPlainStates(button, t);
  } else if (auto* box = dynamic_cast<ui::ButtonTemplate<ui::Box>*>(control)) {
    SetPlainStates(box, t);
  }
}

// Check boxes: normal, then the selected normal, then disabled or hot.
// Skin pictures the box already shows are kept: setting one again drops
// the loaded picture and repaints the box.
void SetCheckBoxTexts(ui::CheckBoxTemplate<ui::Control>* check_box, const StateTexts& t) {
  bool changed = false;
  // Compares the whole description, so a new folder, scale suffix or dest counts as a change even
  // when the picture's base name is the same.
  auto set = [&](ui::ControlStateType state, const std::u16string& text) {
    if (check_box->GetStateImage(state) == text) return;
    check_box->SetStateImage(state, text);
    changed = true;
  };
  set(ui::kControlStateNormal, t.normal);
  // Only the normal selected state is written here, unlike for options, where the hot one is
  // written too.
  if (check_box->GetSelectedStateImage(ui::kControlStateNormal) != t.selected) {
    check_box->SetSelectedStateImage(ui::kControlStateNormal, t.selected);
    changed = true;
  }
  // The empty test has to be made before the call: set itself would write an empty text over a
  // picture the box already has.
  if (!t.disabled.empty()) set(ui::kControlStateDisabled, t.disabled);
  if (!t.hot.empty()) set(ui::kControlStateHot, t.hot);
  // When all texts matched, nothing was drawn anew and the layout is left alone too.
  if (changed) Relayout(check_box);
}

// Check box pictures use "unselect" for the normal state where buttons and options use "default".
// No corner is passed, so the description never has a corner part.
StateTexts CheckBoxTexts(int scale, const std::u16string& folder, const std::u16string& prefix,
                         bool with_disabled, bool with_hover, const ui::UiRect& dest) {
  StateTexts t;
  t.normal = StateImage(scale, folder, prefix, u"unselect", {}, dest);
  t.selected = StateImage(scale, folder, prefix, u"select", {}, dest);
  if (with_disabled) t.disabled = StateImage(scale, folder, prefix, u"disabled", {}, dest);
  if (with_hover) t.hot = StateImage(scale, folder, prefix, u"hover", {}, dest);
  return t;
}

ui::Control* FindInWindow(ui::Window* window, const std::u16string& name) {
  return window ? window->FindControl(name) : nullptr;
}

// The search runs through the window that owns the box, so the parent must be a ui::Box already
// attached to a window. Otherwise the result is null and the setters built on this do nothing.
ui::Control* FindUnder(ui::Control* parent, const std::u16string& name) {
  auto* box = dynamic_cast<ui::Box*>(parent);
  if (!box || !box->GetWindow()) return nullptr;
  return box->GetWindow()->FindSubControlByName(box, name);
}

// The null test here serves the callers that hand over a lookup result directly. The layout comes
// after the picture, since an automatic size may depend on it.
void SetBkImage(ui::Control* control, const std::u16string& text) {
  if (!control) return;
  control->SetBkImage(text);
  Relayout(control);
}

}  // namespace

std::u16string ImageScaleSuffix(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // At 100 the setting is not read at all; at any other scale gAppConstants is dereferenced, so it
  // must be set by then. With the switch off, every scale uses the plain file name.
  if (scale == 100 || !IsSettingOn(gAppConstants->scaled_image_switch)) return {};
  // Takes the largest step not above the scale: 140 gives "@125", 300 gives "@200", and 110 gives
  // no suffix. The tests must run from large to small, or the 115 test would catch the higher
  // scales as well.
  if (scale >= 200) return u"@200";
  if (scale >= 175) return u"@175";
  if (scale >= 150) return u"@150";
  if (scale >= 125) return u"@125";
  if (scale >= 115) return u"@115";
  return {};
}

std::u16string BuildImageAttribute(int scale, const std::u16string& folder,
                                   const std::u16string& image, const std::u16string& extension,
                                   const ui::UiRect& corner, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // "file='%s%s%s%s'", put together by hand: windows build hundreds of these
  // per look.
  const std::u16string suffix = ImageScaleSuffix(scale);
  std::u16string text;
  // The 8 covers the six characters before the folder and the closing quote, with one to spare.
  // Corner and dest are not counted, so adding them may allocate again.
  text.reserve(8 + folder.size() + image.size() + suffix.size() + extension.size());
  text.append(u"file='").append(folder).append(image).append(suffix).append(extension);
  text += u'\'';
  // An all-zero rectangle means "not given" and its part is left out; callers pass {} for that.
  // One non-zero side is enough to write all four. The leading space separates the part from the
  // one before.
  if (!corner.IsZero()) {
    text += nbase::FormatWideString(u" corner='%d,%d,%d,%d'", corner.left, corner.top, corner.right,
                                    corner.bottom);
  }
  if (!dest.IsZero()) {
    text += nbase::FormatWideString(u" dest='%d,%d,%d,%d'", dest.left, dest.top, dest.right,
                                    dest.bottom);
  }
  return text;
}

std::u16string BuildImageAttributePlain(int scale, const std::u16string& folder,
                                        const std::u16string& image,
                                        const std::u16string& extension) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return BuildImageAttribute(scale, folder, image, extension, {}, {});
}

std::u16string BuildPngImageAttribute(int scale, const std::u16string& folder,
                                      const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return BuildImageAttribute(scale, folder, image, kPng, {}, {});
}

// Slot order is normal, hot, pushed, with the same words as ButtonTexts; whoever reads the set by
// index depends on it. The set pointer is not tested and must not be null.
void FillButtonStateImageSet(ButtonStateImageSet* set, int scale, const std::u16string& folder,
                             const std::u16string& prefix, const ui::UiRect& corner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  (*set)[0] = StateImage(scale, folder, prefix, u"default", corner, {});
  (*set)[1] = StateImage(scale, folder, prefix, u"hover", corner, {});
  (*set)[2] = StateImage(scale, folder, prefix, u"click", corner, {});
}

void FillButtonStateImageSetPlain(ButtonStateImageSet* set, int scale, const std::u16string& folder,
                                  const std::u16string& prefix) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillButtonStateImageSet(set, scale, folder, prefix, {});
}

std::u16string GetThemeFreeFolder() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The closing slash is needed because BuildImageAttribute joins folder and image without adding
  // one.
  return nbase::FormatWideString(u"../public/%s/", u"theme_free");
}

std::u16string GetThemeFreeCommonFolder() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nbase::FormatWideString(u"../public/%s/common/", u"theme_free");
}

void SetWindowControlBkImage(ui::Window* window, const std::u16string& name, int scale,
                             const std::u16string& folder, const std::u16string& image,
                             const ui::UiRect& corner, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string text = BuildImageAttribute(scale, folder, image, kPng, corner, dest);
  SetBkImage(FindInWindow(window, name), text);
}

void SetSubControlBkImage(ui::Control* parent, const std::u16string& name, int scale,
                          const std::u16string& folder, const std::u16string& image,
                          const ui::UiRect& corner, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string text = BuildImageAttribute(scale, folder, image, kPng, corner, dest);
  SetBkImage(FindUnder(parent, name), text);
}

void SetControlBkImage(ui::Control* control, int scale, const std::u16string& folder,
                       const std::u16string& image, const ui::UiRect& corner,
                       const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetBkImage(control, BuildImageAttribute(scale, folder, image, kPng, corner, dest));
}

void SetControlBkGif(ui::Window* window, const std::u16string& name, int scale,
                     const std::u16string& folder, const std::u16string& image,
                     const ui::UiRect& corner, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string text = BuildImageAttribute(scale, folder, image, u".gif", corner, dest);
  SetBkImage(FindInWindow(window, name), text);
}

// With with_disabled false the disabled text stays empty, and the button keeps the disabled
// picture it has.
void SetWindowButtonStateImages(ui::Window* window, const std::u16string& name, int scale,
                                const std::u16string& folder, const std::u16string& prefix,
                                bool with_disabled, const ui::UiRect& corner,
                                const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const StateTexts t = ButtonTexts(scale, folder, prefix, with_disabled, corner, dest);
  SetButtonTexts(FindInWindow(window, name), t);
}

void SetSubButtonStateImages(ui::Control* parent, const std::u16string& name, int scale,
                             const std::u16string& folder, const std::u16string& prefix,
                             const ui::UiRect& corner, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The false means that buttons found under a parent never have their disabled picture changed by
  // this function.
  const StateTexts t = ButtonTexts(scale, folder, prefix, false, corner, dest);
  SetButtonTexts(FindUnder(parent, name), t);
}

// The three flags cover the plain states only: one that is false leaves that state as it is, while
// the selected pictures are written in every case.
void SetWindowOptionStateImages(ui::Window* window, const std::u16string& name, int scale,
                                const std::u16string& folder, const std::u16string& prefix,
                                const ui::UiRect& corner, bool with_default, bool with_hover,
                                bool with_disabled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const StateTexts t =
      OptionTexts(scale, folder, prefix, with_default, with_hover, with_disabled, corner);
  ui::Control* control = FindInWindow(window, name);
  if (auto* box = dynamic_cast<ui::OptionTemplate<ui::Box>*>(control)) {
    SetOptionTexts(box, t);
  } else if (auto* option = dynamic_cast<ui::OptionTemplate<ui::Control>*>(control)) {
    SetOptionTexts(option, t);
  }
}

void SetSubOptionStateImages(ui::Control* parent, const std::u16string& name, int scale,
                             const std::u16string& folder, const std::u16string& prefix,
                             bool with_hover, const ui::UiRect& corner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The control is looked up first, so no text is composed when it is missing. The fixed true
  // below asks for the disabled picture as well; the default one is always included by
  // SetOptionStateImages.
  ui::Control* control = FindUnder(parent, name);
  if (auto* box = dynamic_cast<ui::OptionTemplate<ui::Box>*>(control)) {
    SetOptionStateImages(box, scale, folder, prefix, with_hover, true, corner);
  } else if (auto* option = dynamic_cast<ui::OptionTemplate<ui::Control>*>(control)) {
    SetOptionStateImages(option, scale, folder, prefix, with_hover, true, corner);
  }
}

void SetOptionStateImages(ui::OptionTemplate<ui::Box>* option, int scale,
                          const std::u16string& folder, const std::u16string& prefix,
                          bool with_hover, bool with_disabled, const ui::UiRect& corner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A null option is ignored, so the result of a failed cast can be passed straight in.
  if (!option) return;
  SetOptionTexts(option,
                 OptionTexts(scale, folder, prefix, true, with_hover, with_disabled, corner));
}

void SetOptionStateImages(ui::OptionTemplate<ui::Control>* option, int scale,
                          const std::u16string& folder, const std::u16string& prefix,
                          bool with_hover, bool with_disabled, const ui::UiRect& corner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!option) return;
  SetOptionTexts(option,
                 OptionTexts(scale, folder, prefix, true, with_hover, with_disabled, corner));
}

void SetOptionStateImages3(ui::OptionTemplate<ui::Box>* option, int scale,
                           const std::u16string& folder, const std::u16string& prefix,
                           const ui::UiRect& corner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The fixed flags ask for hover and leave out disabled, so default, hover and select are written
  // and a disabled picture set earlier stays.
  SetOptionStateImages(option, scale, folder, prefix, true, false, corner);
}

void SetOptionStateImages3(ui::OptionTemplate<ui::Control>* option, int scale,
                           const std::u16string& folder, const std::u16string& prefix,
                           const ui::UiRect& corner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetOptionStateImages(option, scale, folder, prefix, true, false, corner);
}

void SetWindowCheckBoxStateImages(ui::Window* window, const std::u16string& name, int scale,
                                  const std::u16string& folder, const std::u16string& prefix,
                                  bool with_disabled, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* check_box = dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(FindInWindow(window, name));
  // The cast result may be null here; SetCheckBoxStateImages tests it before composing any text.
  SetCheckBoxStateImages(check_box, scale, folder, prefix, with_disabled, dest);
}

void SetSubCheckBoxStateImages(ui::Control* parent, const std::u16string& name, int scale,
                               const std::u16string& folder, const std::u16string& prefix,
                               bool with_disabled, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* check_box = dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(FindUnder(parent, name));
  SetCheckBoxStateImages(check_box, scale, folder, prefix, with_disabled, dest);
}

void SetCheckBoxStateImages(ui::CheckBoxTemplate<ui::Control>* check_box, int scale,
                            const std::u16string& folder, const std::u16string& prefix,
                            bool with_disabled, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!check_box) return;
  // The false leaves out the hover picture, so a hot picture the box already has is kept.
  SetCheckBoxTexts(check_box, CheckBoxTexts(scale, folder, prefix, with_disabled, false, dest));
}

void SetCheckBoxStateImages3(ui::CheckBoxTemplate<ui::Control>* check_box, int scale,
                             const std::u16string& folder, const std::u16string& prefix,
                             const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!check_box) return;
  // The flags are the reverse of those in SetCheckBoxStateImages: hover is written, and an earlier
  // disabled picture is kept.
  SetCheckBoxTexts(check_box, CheckBoxTexts(scale, folder, prefix, false, true, dest));
}

void SetComboStateImages(ui::Window* window, const std::u16string& name, int scale,
                         const std::u16string& folder, const std::u16string& prefix,
                         const ui::UiRect& corner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const StateTexts t = ButtonTexts(scale, folder, prefix, false, corner, {});
  // The combo takes its pictures from the button words default, hover and click; its disabled
  // picture is not touched.
  if (auto* combo = dynamic_cast<ui::Combo*>(FindInWindow(window, name))) SetPlainStates(combo, t);
}

void SetSliderImages(ui::Window* window, const std::u16string& name, int scale,
                     const std::u16string& folder, const std::u16string& thumb_image,
                     const std::u16string& background_image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string thumb = BuildPngImageAttribute(scale, folder, thumb_image);
  const std::u16string background = BuildPngImageAttribute(scale, folder, background_image);
  auto* slider = dynamic_cast<ui::Slider*>(FindInWindow(window, name));
  if (!slider) return;
  // One thumb picture is written for all three states, so the thumb does not change while it is
  // pointed at or dragged.
  for (ui::ControlStateType state :
       {ui::kControlStateNormal, ui::kControlStateHot, ui::kControlStatePushed}) {
    slider->SetThumbStateImage(state, thumb);
  }
  // This call also lays out a slider of automatic size again; the thumb loop above does not.
  SetBkImage(slider, background);
}

void SetMenuElementStateImages(ui::Window* window, const std::u16string& name, int scale,
                               const std::u16string& folder, const std::u16string& prefix,
                               const ui::UiRect& corner, const ui::UiRect& dest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const StateTexts t = ButtonTexts(scale, folder, prefix, false, corner, dest);
  if (auto* element = dynamic_cast<ui::CMenuElementUI*>(FindInWindow(window, name))) {
    SetPlainStates(element, t);
  }
}

// Nothing is registered here, so a colour name formed at run time has to be in the kit's colour
// table beforehand.
void SetSubRichEditColors(ui::Control* parent, const std::u16string& name,
                          const std::u16string& text_color, const std::u16string& prompt_color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* edit = dynamic_cast<ui::RichEdit*>(FindUnder(parent, name))) {
    edit->SetTextColor(text_color);
    edit->SetAttribute(u"promptcolor", prompt_color);
  }
}

}  // namespace zettrapad
