// Image description texts of the skin and the setters that put them on
// controls. Windows pick their images at run time in their theme hook
// (ApplyTheme), at their own DPI scale, so one layout serves every scale and
// every theme.
//
// An image description is the kit's image syntax:
//   file='<folder><name><suffix><extension>' [corner='l,t,r,b'] [dest='l,t,r,b']
// where the suffix ("@115" ... "@200") follows the window's scale while the
// constants' scaled-image switch is on. Corner and destination appear only
// when one of their four values is non-zero.
//
// State images are named prefix + "default", "hover", "click", "disabled",
// "select" or "unselect", always ".png". A setter looks its control up, tries
// the control kinds in its documented order and sets the first that fits; a
// missing control or one of another kind is left as it was. Nothing reports
// failure. A control whose width or height is automatic is laid out again,
// any other repainted.
//
// Thread: UI thread only; no state is kept between calls.
#pragma once

#include <array>
#include <string>

#include "kit/backend/geometry.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/control.h"

namespace ui {
class Window;
}

namespace zettrapad {

// The images of one button: normal, hot, pushed, disabled.
using ButtonStateImageSet = std::array<std::u16string, 4>;

// "" at scale 100 (whatever the switch says) and while the scaled-image
// switch is not "on"; else "@200", "@175", "@150", "@125" or "@115" for the
// largest threshold the scale reaches; "" below 115.
std::u16string ImageScaleSuffix(int scale);

std::u16string BuildImageAttribute(int scale, const std::u16string& folder,
                                   const std::u16string& image, const std::u16string& extension,
                                   const ui::UiRect& corner, const ui::UiRect& dest);
std::u16string BuildImageAttributePlain(int scale, const std::u16string& folder,
                                        const std::u16string& image,
                                        const std::u16string& extension);
std::u16string BuildPngImageAttribute(int scale, const std::u16string& folder,
                                      const std::u16string& image);

// Fills normal, hot and pushed from prefix + "default", "hover", "click";
// the disabled text is left as it is.
void FillButtonStateImageSet(ButtonStateImageSet* set, int scale, const std::u16string& folder,
                             const std::u16string& prefix, const ui::UiRect& corner);
void FillButtonStateImageSetPlain(ButtonStateImageSet* set, int scale, const std::u16string& folder,
                                  const std::u16string& prefix);

// "../public/theme_free/" and "../public/theme_free/common/".
std::u16string GetThemeFreeFolder();
std::u16string GetThemeFreeCommonFolder();

// Background images (".png"; SetControlBkGif ".gif").
void SetWindowControlBkImage(ui::Window* window, const std::u16string& name, int scale,
                             const std::u16string& folder, const std::u16string& image,
                             const ui::UiRect& corner = {}, const ui::UiRect& dest = {});
void SetSubControlBkImage(ui::Control* parent, const std::u16string& name, int scale,
                          const std::u16string& folder, const std::u16string& image,
                          const ui::UiRect& corner = {}, const ui::UiRect& dest = {});
void SetControlBkImage(ui::Control* control, int scale, const std::u16string& folder,
                       const std::u16string& image, const ui::UiRect& corner = {},
                       const ui::UiRect& dest = {});
void SetControlBkGif(ui::Window* window, const std::u16string& name, int scale,
                     const std::u16string& folder, const std::u16string& image,
                     const ui::UiRect& corner = {}, const ui::UiRect& dest = {});

// Buttons (a button on a control, then one on a box; options and check boxes
// are buttons too): normal, hot, pushed and, when asked, disabled.
void SetWindowButtonStateImages(ui::Window* window, const std::u16string& name, int scale,
                                const std::u16string& folder, const std::u16string& prefix,
                                bool with_disabled = false, const ui::UiRect& corner = {},
                                const ui::UiRect& dest = {});
void SetSubButtonStateImages(ui::Control* parent, const std::u16string& name, int scale,
                             const std::u16string& folder, const std::u16string& prefix,
                             const ui::UiRect& corner = {}, const ui::UiRect& dest = {});

// Options (an option on a box, then one on a control): the plain states as
// the flags allow, then the selected normal and hot images ("select"), which
// are always set. The rectangle is the images' corner.
void SetWindowOptionStateImages(ui::Window* window, const std::u16string& name, int scale,
                                const std::u16string& folder, const std::u16string& prefix,
                                const ui::UiRect& corner = {}, bool with_default = true,
                                bool with_hover = true, bool with_disabled = false);
// Normal and disabled always, hot with |with_hover|.
void SetSubOptionStateImages(ui::Control* parent, const std::u16string& name, int scale,
                             const std::u16string& folder, const std::u16string& prefix,
                             bool with_hover = true, const ui::UiRect& corner = {});
// Normal always; hot and disabled as the flags say.
void SetOptionStateImages(ui::OptionTemplate<ui::Box>* option, int scale,
                          const std::u16string& folder, const std::u16string& prefix,
                          bool with_hover = true, bool with_disabled = false,
                          const ui::UiRect& corner = {});
void SetOptionStateImages(ui::OptionTemplate<ui::Control>* option, int scale,
                          const std::u16string& folder, const std::u16string& prefix,
                          bool with_hover = true, bool with_disabled = false,
                          const ui::UiRect& corner = {});
// Normal and hot, then the selected normal and hot images.
void SetOptionStateImages3(ui::OptionTemplate<ui::Box>* option, int scale,
                           const std::u16string& folder, const std::u16string& prefix,
                           const ui::UiRect& corner = {});
void SetOptionStateImages3(ui::OptionTemplate<ui::Control>* option, int scale,
                           const std::u16string& folder, const std::u16string& prefix,
                           const ui::UiRect& corner = {});

// Check boxes (a check box on a control only): normal "unselect", selected
// normal "select", then disabled when asked. The rectangle is the images'
// destination.
void SetWindowCheckBoxStateImages(ui::Window* window, const std::u16string& name, int scale,
                                  const std::u16string& folder, const std::u16string& prefix,
                                  bool with_disabled = false, const ui::UiRect& dest = {});
void SetSubCheckBoxStateImages(ui::Control* parent, const std::u16string& name, int scale,
                               const std::u16string& folder, const std::u16string& prefix,
                               bool with_disabled = false, const ui::UiRect& dest = {});
void SetCheckBoxStateImages(ui::CheckBoxTemplate<ui::Control>* check_box, int scale,
                            const std::u16string& folder, const std::u16string& prefix,
                            bool with_disabled = false, const ui::UiRect& dest = {});
// Normal "unselect", selected normal "select", hot "hover".
void SetCheckBoxStateImages3(ui::CheckBoxTemplate<ui::Control>* check_box, int scale,
                             const std::u16string& folder, const std::u16string& prefix,
                             const ui::UiRect& dest = {});

// A combo's normal, hot and pushed images (the rectangle is the corner).
void SetComboStateImages(ui::Window* window, const std::u16string& name, int scale,
                         const std::u16string& folder, const std::u16string& prefix,
                         const ui::UiRect& corner = {});
// A slider's thumb, one picture for normal, hot and pushed (no state words),
// then its background.
void SetSliderImages(ui::Window* window, const std::u16string& name, int scale,
                     const std::u16string& folder, const std::u16string& thumb_image,
                     const std::u16string& background_image);
// A menu element's normal, hot and pushed images.
void SetMenuElementStateImages(ui::Window* window, const std::u16string& name, int scale,
                               const std::u16string& folder, const std::u16string& prefix,
                               const ui::UiRect& corner = {}, const ui::UiRect& dest = {});

// The named rich edit below |parent|: its text colour and its "promptcolor".
void SetSubRichEditColors(ui::Control* parent, const std::u16string& name,
                          const std::u16string& text_color, const std::u16string& prompt_color);

}  // namespace zettrapad
