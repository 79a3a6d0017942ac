// The note font on rich edits and the small rich-edit helpers of the note
// windows and item editors: character counts, the paste-only callback, undo
// and redo with a follow-up, the picture attribute of a fixed box and the
// desktop folder.
//
// The note font comes from the account settings, which lie above this layer:
// callers pass them as a NoteFontSetting. |dpi_y| is the vertical resolution
// of the device the text is measured for (0 means 96); |zoom| a percent.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/richedit/rich_edit.h"

namespace zettrapad {

struct NoteFontSetting {
  std::u16string face;  // may be empty; longer than 31 characters is cut there
  std::u16string size;  // a decimal number of device pixels at zoom 100
};

// The size setting as a number: leading blanks and a sign allowed, nothing
// after the digits; 0 for anything else.
int ParseNoteFontSize(const std::u16string& size);
// |pixels| of a |dpi_y| device as twips at |zoom|: MulDiv(trunc(pixels *
// 1440 / dpi), zoom, 100), the division in single precision.
int NoteFontPixelsToTwips(int pixels, int dpi_y, int zoom);
// Copies |face| into the format's face field (31 characters at most).
void SetCharFormatFace(const std::u16string& face, CHARFORMAT2W* cf);

// Puts all text in black in the note font at |zoom| and makes the note font
// the format of new text. A size setting that is not a positive number
// leaves every size as it is.
void ApplyNoteFontToRichEdit(ui::RichEdit* edit, int dpi_y, int zoom, const NoteFontSetting& font);

// Characters of the plain text other than space, form feed, line feed,
// carriage return, tab and vertical tab.
int GetRichEditNonBlankLength(ui::RichEdit* edit);
// Characters of the plain text, each paragraph end counted once.
int GetRichEditTextLength(ui::RichEdit* edit);

// Drags out of a note copy instead of moving; drops onto it copy; objects
// are inserted only by the program itself. One shared instance.
class CustomOnlyPasteRichEditCallback : public ui::RichEditOleCallback {
 public:
  static CustomOnlyPasteRichEditCallback* GetInstance();
  ui::HRESULT QueryInsertObject() override { return ui::S_OK; }
  ui::HRESULT DeleteObject() override { return ui::S_OK; }
  ui::HRESULT GetDragDropEffect(bool drag, DWORD key_state, DWORD* effect) override;
};
void InstallPasteOnlyOleCallback(ui::RichEdit* edit);

// Undo (redo) the last step when there is a rich edit, then run |then| in
// every case.
void UndoRichEditThen(const std::function<void()>& then, ui::RichEdit* edit);
void RedoRichEditThen(const std::function<void()>& then, ui::RichEdit* edit);

// The kit's image attribute for the picture at |image_path| shown in a box:
// the centred square when it does not fit, else the whole picture centred.
// False, |out| untouched, for a missing, unreadable or refused picture.
bool MakeImageBoxAttribute(int box_width, const std::u16string& image_path, int box_height,
                           std::u16string* out);

// The user's desktop folder with a trailing '/'; |out| is also returned.
std::u16string& GetDesktopFolderPath(std::u16string* out);

}  // namespace zettrapad
