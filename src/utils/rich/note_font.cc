/*
 * Turns a note's font setting into rich edit formats, and holds smaller helpers for text counts,
 * drag and drop, undo and image attributes. The size text is parsed to pixels and then converted
 * to twips; a result of 0 or less means there is no usable size, and the formats then leave the
 * size out.
 */
#include "src/utils/rich/note_font.h"

#include <glib.h>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "src/utils/rich/rich_edit_elements.h"

namespace zettrapad {
namespace {

// Loads a picture only to learn its size.
bool ReadPictureSize(const std::u16string& path, int* width, int* height) {
  std::string utf8 = nbase::WideToUtf8(path);
  int format = DetectImageFormat(utf8);
  // The cheap look at the format comes first, so a file of an unsupported kind never reaches the
  // full check.
  if (format < 0 || !IsSupportedImageFormat(format)) return false;
  freeimage::LoadedPicture picture;
  if (!freeimage::CheckPictureFile(utf8, &picture) || picture.format != format) return false;
  *width = static_cast<int>(picture.width);
  *height = static_cast<int>(picture.height);
  return true;
}

}  // namespace

// Accepts leading blanks, one sign and then digits up to the end: " +12" gives 12 and "-3" gives
// -3, while "12px", "12 " and a lone sign give 0. Callers test for a value above 0, as 0 stands
// for both zero and no number.
int ParseNoteFontSize(const std::u16string& size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  size_t i = 0;
  while (i < size.size() && (size[i] == u' ' || size[i] == u'\t')) ++i;
  bool negative = false;
  if (i < size.size() && (size[i] == u'+' || size[i] == u'-')) negative = size[i++] == u'-';
  if (i >= size.size()) return 0;
  int64_t value = 0;
  for (; i < size.size(); ++i) {
    if (size[i] < u'0' || size[i] > u'9') return 0;
    value = value * 10 + (size[i] - u'0');
    // Tested after each digit, so a long row of digits cannot overflow |value|.
    if (value > 1000000) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

int NoteFontPixelsToTwips(int pixels, int dpi_y, int zoom) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int dpi = dpi_y == 0 ? 96 : dpi_y;
  // There are 1440 twips to the inch. The fraction is cut off before the zoom applies: 16 pixels
  // at 96 dpi are 240 twips, and 360 at zoom 150.
  float twips = static_cast<float>(pixels) * 1440.0f / static_cast<float>(dpi);
  return ui::MulDiv(static_cast<int>(twips), zoom, 100);
}

void SetCharFormatFace(const std::u16string& face, CHARFORMAT2W* cf) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Clearing the whole array and stopping one short of its end keeps the name terminated; a longer
  // name is cut.
  std::fill(std::begin(cf->szFaceName), std::end(cf->szFaceName), u'\0');
  for (size_t i = 0; i < face.size() && i + 1 < kLfFaceSize; ++i) cf->szFaceName[i] = face[i];
}

void ApplyNoteFontToRichEdit(ui::RichEdit* edit, int dpi_y, int zoom, const NoteFontSetting& font) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  int pixels = ParseNoteFontSize(font.size);
  int twips = NoteFontPixelsToTwips(pixels, dpi_y, zoom);
  CHARFORMAT2W all;
  all.dwMask = CFM_COLOR | CFM_FACE;
  // A size that is no number would make every text 0 high: keep the sizes.
  if (pixels > 0) all.dwMask |= CFM_SIZE;
  // With CFM_COLOR in the mask, a cleared CFE_AUTOCOLOR makes the control use crTextColor. Bold,
  // italic and the like are not in the mask and stay as they are.
  all.dwEffects = 0;
  all.crTextColor = ParseColorText(kDefaultTextColor);
  all.yHeight = twips;
  SetCharFormatFace(font.face, &all);
  CHARRANGE everything{0, -1};
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&everything));
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&all));
  CHARRANGE none{-1, 0};
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));

  CHARFORMAT2W typed;
  if (!font.face.empty()) {
    typed.dwMask |= CFM_FACE;
    SetCharFormatFace(font.face, &typed);
  }
  if (pixels > 0) {
    typed.dwMask |= CFM_SIZE;
    typed.yHeight = NoteFontPixelsToTwips(pixels, dpi_y, zoom);
  }
  edit->SetDefaultCharFormat(typed);
  // The pass over the whole text does not cover what is typed next, so the format at the caret is
  // set as well, after the selection was dropped.
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&typed));
}

int GetRichEditNonBlankLength(ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string text;
  GetRichEditPlainText(edit, &text);
  int count = 0;
  // Counts UTF-16 units, so a character outside the BMP counts as two. Only these six blanks are
  // left out; a no-break space counts.
  for (char16_t c : text) {
    if (c != u' ' && c != u'\f' && c != u'\n' && c != u'\r' && c != u'\t' && c != u'\v') ++count;
  }
  return count;
}

int GetRichEditTextLength(ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string text;
  GetRichEditPlainText(edit, &text);
  // Only line feeds are left out, blanks count: "a b\nc" gives 4.
  return static_cast<int>(text.size() - std::count(text.begin(), text.end(), u'\n'));
}

CustomOnlyPasteRichEditCallback* CustomOnlyPasteRichEditCallback::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Shared by every rich edit and never freed.
  static auto* instance = new CustomOnlyPasteRichEditCallback;
  return instance;
}

ui::HRESULT CustomOnlyPasteRichEditCallback::GetDragDropEffect(bool, DWORD, DWORD* effect) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A move would have the drag source delete its content after the drop, so a move becomes a copy;
  // other effects offered stay.
  if (effect) *effect = (*effect & ~ui::DROPEFFECT_MOVE) | ui::DROPEFFECT_COPY;
  return ui::S_OK;
}

void InstallPasteOnlyOleCallback(ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  edit->SendMessage(EM_SETOLECALLBACK, 0,
                    reinterpret_cast<LPARAM>(static_cast<ui::RichEditOleCallback*>(
                        CustomOnlyPasteRichEditCallback::GetInstance())));
}

void UndoRichEditThen(const std::function<void()>& then, ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // SendMessage returns after the undo is done, so |then| already sees the restored text. It runs
  // without an edit too.
  if (edit) edit->SendMessage(EM_UNDO);
  if (then) then();
}

void RedoRichEditThen(const std::function<void()>& then, ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (edit) edit->SendMessage(EM_REDO);
  if (then) then();
}

// Writes the attribute text that shows a picture in a box; |out| is untouched when the picture
// cannot be read. One too large in either direction is cropped to its centred square: 300 x 200
// gives source 50,0,250,200. One that fits is centred unscaled: 40 x 20 in a 100 x 100 box gives
// dest 30,40,70,60.
bool MakeImageBoxAttribute(int box_width, const std::u16string& image_path, int box_height,
                           std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int w = 0;
  int h = 0;
  if (!ReadPictureSize(image_path, &w, &h)) return false;
  std::string path = nbase::WideToUtf8(image_path);
  char buffer[64];
  std::string text;
  if (w > box_width || h > box_height) {
    int left = 0, top = 0, right = w, bottom = h;
    if (w > h) {
      double t = (w - h) * 0.5;
      left = static_cast<int>(t);
      // With an odd difference both ends are rounded down, so the crop stays square: 7 x 4 gives 1
      // to 5.
      right = static_cast<int>(w - t);
    } else if (h > w) {
      double t = (h - w) * 0.5;
      top = static_cast<int>(t);
      bottom = static_cast<int>(h - t);
    }
    snprintf(buffer, sizeof(buffer), "%d,%d,%d,%d", left, top, right, bottom);
    text = "file='" + path + "' source='" + buffer + "'";
  } else {
    int dx = static_cast<int>((box_width - w) * 0.5);
    int dy = static_cast<int>((box_height - h) * 0.5);
    snprintf(buffer, sizeof(buffer), "0,0,%d,%d", w, h);
    text = "file='" + path + "' source='" + buffer + "'";
    snprintf(buffer, sizeof(buffer), "%d,%d,%d,%d", dx, dy, dx + w, dy + h);
    text += std::string(" dest='") + buffer + "'";
  }
  *out = nbase::Utf8ToWide(text);
  return true;
}

std::u16string& GetDesktopFolderPath(std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // GLib owns this string; it must not be freed here.
  const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
  *out = nbase::Utf8ToWide(desktop ? desktop : "") + u"/";
  return *out;
}

}  // namespace zettrapad
