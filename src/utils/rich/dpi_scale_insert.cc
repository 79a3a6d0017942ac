/*
 * Puts styled runs and pictures into a rich edit at its current scale. A picture whose size an
 * earlier check already knows goes in at once. For any other, a placeholder goes in under a key,
 * the file is read on the thumbnail thread, and the answer is posted back to the UI thread, where
 * the key finds the placeholder to replace. The display size is computed when the picture is
 * shown, so it follows a scale that changed while the file was read.
 */
#include "src/utils/rich/dpi_scale_insert.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "src/utils/rich/rich_edit_elements.h"

namespace zettrapad {
namespace {

constexpr int kThumbnailSize = 128;
constexpr int kEmojiSize = 24;
constexpr int kPlaceholderSize = 48;

}  // namespace

void InsertStyledTextWithDpiScale(ui::RichEdit* edit, int dpi_y, int zoom, const StyledTextRun& run,
                                  const NoteFontSetting& font) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  CHARFORMAT2W cf;
  edit->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  // The format read from the selection is only a base. The mask names what this run decides;
  // attributes outside it keep the value the text has.
  cf.dwMask = CFM_COLOR | CFM_BACKCOLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  cf.dwEffects &= ~(CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR | CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE |
                    CFE_STRIKEOUT | CFE_LINK);
  cf.crTextColor = ParseColorText(run.color.empty() ? kDefaultTextColor : run.color);
  if (run.background_color.empty()) {
    cf.dwEffects |= CFE_AUTOBACKCOLOR;
    cf.crBackColor = 0;
  } else {
    cf.crBackColor = ParseColorText(run.background_color);
  }
  // A size of -1 means the run has none of its own and takes the note's. At 96 dpi and zoom 100,
  // 16 pixels become 240 twips.
  int pixels = run.font_size == -1 ? ParseNoteFontSize(font.size) : run.font_size;
  // A note font size that is no number keeps the size the text has.
  if (run.font_size != -1 || pixels > 0) {
    cf.dwMask |= CFM_SIZE;
    cf.yHeight = NoteFontPixelsToTwips(pixels, dpi_y, zoom);
  }
  if (!font.face.empty()) {
    cf.dwMask |= CFM_FACE;
    SetCharFormatFace(font.face, &cf);
  }
  if (run.bold) cf.dwEffects |= CFE_BOLD;
  if (run.strikeout) cf.dwEffects |= CFE_STRIKEOUT;
  if (run.italic) cf.dwEffects |= CFE_ITALIC;
  if (run.underline) cf.dwEffects |= CFE_UNDERLINE;
  // CFE_LINK was cleared above, so putting it in the mask keeps a plain run from continuing a link
  // it is inserted behind. A link run gets its flag after insertion, on its exact range.
  if (!run.link) cf.dwMask |= CFM_LINK;
  GETTEXTLENGTHEX length_info{GTL_DEFAULT, CP_UNICODE_UTF16};
  LRESULT before = edit->SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length_info));
  CHARRANGE sel;
  edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  // With an empty selection this sets the format the next inserted text takes, so it must come
  // before EM_REPLACESEL.
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  edit->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(run.text.c_str()));
  if (!run.link) return;
  LRESULT after = edit->SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length_info));
  // The control's own growth gives the length, since it may store line breaks in fewer characters
  // than run.text has. With the caret at 4 and the length going from 10 to 15, the link covers 4
  // to 9.
  CHARRANGE inserted{sel.cpMin, static_cast<LONG>(sel.cpMin + (after - before))};
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&inserted));
  CHARFORMAT2W link;
  edit->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&link));
  link.dwMask |= CFM_LINK;
  link.dwEffects |= CFE_LINK;
  // The mask is read first because EM_SETEVENTMASK replaces it whole; the events already asked for
  // must stay on.
  LRESULT mask = edit->SendMessage(EM_GETEVENTMASK);
  edit->SendMessage(EM_SETEVENTMASK, 0, mask | ENM_LINK);
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&link));
  // Left selected, the link would be overwritten by the next run inserted.
  CHARRANGE collapse{-1, 0};
  edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&collapse));
}

ImageDisplaySize ComputeImageDisplaySize(int w, int h, int s) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (w == kEmojiSize && h == kEmojiSize) {
    int side = ui::MulDiv(kEmojiSize, s, 100);
    return ImageDisplaySize{kFaceIndexEmoji, side, side};
  }
  int max_w = ui::MulDiv(kThumbnailSize, s, 100);
  int max_h = ui::MulDiv(kThumbnailSize, s, 100);
  if (w < max_w && h < max_h) {
    return ImageDisplaySize{kFaceIndexPicture, ui::MulDiv(w, s, 100), ui::MulDiv(h, s, 100)};
  }
  if (w > max_w && h > max_h && w == h) return ImageDisplaySize{kFaceIndexPicture, max_w, max_h};
  // The longer side fills the box and the other follows the aspect: at scale 100, 400 x 200
  // becomes 128 x 64, and 100 x 200 becomes 64 x 128.
  if (w > h) return ImageDisplaySize{kFaceIndexPicture, max_w, ui::MulDiv(max_w, h, w)};
  return ImageDisplaySize{kFaceIndexPicture, ui::MulDiv(max_h, w, h), max_h};
}

bool FindCheckedImageSize(const std::u16string& image_path, int* width, int* height) {
  freeimage::LoadedPicture picture;
  if (!freeimage::FindCheckedPicture(nbase::WideToUtf8(image_path), &picture)) return false;
  *width = static_cast<int>(picture.width);
  *height = static_cast<int>(picture.height);
  return *width > 0 && *height > 0;
}

bool ReadImageSize(const std::u16string& image_path, int* width, int* height) {
  if (FindCheckedImageSize(image_path, width, height)) return true;
  std::string path = nbase::WideToUtf8(image_path);
  FREE_IMAGE_FORMAT format = freeimage::GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN || !freeimage::FIFSupportsReading(format)) return false;
  freeimage::LoadedPicture picture;
  // The full check must arrive at the same format as the quick look at the file's type; a mismatch
  // counts as unreadable.
  if (!freeimage::CheckPictureFile(path, &picture) || picture.format != format) return false;
  *width = static_cast<int>(picture.width);
  *height = static_cast<int>(picture.height);
  return *width > 0 && *height > 0;
}

namespace {

bool InsertAtSize(ui::RichEdit* edit, const std::u16string& image_path, int w, int h) {
  ImageDisplaySize size = ComputeImageDisplaySize(w, h, edit->GetScalePercent());
  ImageObjectOptions picture;
  picture.face_index = size.face_index;
  picture.width = size.width;
  picture.height = size.height;
  if (!InsertImageOleObject(edit, image_path, picture)) {
    return false;
  }
  edit->Invalidate();
  return true;
}

void ShowCheckedImage(ui::RichEdit* edit, const std::u16string& key,
                      const std::optional<CheckedImage>& checked,
                      const std::function<void()>& failed) {
  if (!checked) {
    if (failed) failed();
    return;
  }
  const ImageDisplaySize size =
      ComputeImageDisplaySize(checked->width, checked->height, edit->GetScalePercent());
  edit->ReplaceObjectPicture(key, checked->path, size.face_index, size.width, size.height);
}

}  // namespace

// |edit| must not be null. The placeholder goes in first because |key| is what the answer later
// looks for. |read| must own what it uses, as it may run after the caller has returned, and on
// another thread.
void InsertWhenChecked(ui::RichEdit* edit, const std::u16string& key,
                       std::function<std::optional<CheckedImage>()> read,
                       std::function<void()> failed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  InsertMissingImagePlaceholder(edit, key);
  const nbase::WeakFlag edit_alive = edit->GetWeakFlag();
  const int ui_thread = nbase::ThreadManager::QueryThreadId();
  if (ui_thread >= 0 && nbase::ThreadManager::GetOrStartLoop(kThumbnailThreadNumber) != nullptr &&
      nbase::PostTaskToThread(
          kThumbnailThreadNumber, [edit, edit_alive, key, read, failed, ui_thread] {
            std::optional<CheckedImage> checked = read();
            // The worker only carries the |edit| pointer. It is used inside the weak callback
            // alone, which is dropped together with |failed| once the edit is gone.
            nbase::PostTaskToThread(ui_thread,
                                    nbase::WeakCallback(edit_alive, [edit, key, checked, failed] {
                                      ShowCheckedImage(edit, key, checked, failed);
                                    }));
          })) {
    return;
  }
  // No loop to read it on (a program without its threads): read here.
  ShowCheckedImage(edit, key, read(), failed);
}

bool InsertImageWithDpiScale(ui::RichEdit* edit, const std::u16string& image_path,
                             const std::function<void(const std::u16string&)>& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Holds references to this call's locals, so it serves only the immediate failures; the later
  // one below has its own closure with copies.
  const auto fail = [&] {
    if (callback) callback(image_path);
    return false;
  };
  if (!edit) return fail();
  int w = 0;
  int h = 0;
  if (FindCheckedImageSize(image_path, &w, &h)) {
    return InsertAtSize(edit, image_path, w, h) || fail();
  }
  // Of no format a picture has, by its first bytes: no check could read it.
  if (DetectImageFormat(nbase::WideToUtf8(image_path)) < 0) return fail();
  // From here on true means that the placeholder step was started, not that the picture was
  // readable. A refusal arrives later through |callback|.
  InsertWhenChecked(
      edit, image_path,
      [image_path]() -> std::optional<CheckedImage> {
        CheckedImage checked{image_path};
        if (!ReadImageSize(image_path, &checked.width, &checked.height)) return std::nullopt;
        return checked;
      },
      [callback, image_path] {
        if (callback) callback(image_path);
      });
  return true;
}

bool InsertMissingImagePlaceholder(ui::RichEdit* edit, const std::u16string& image_path,
                                   const std::u16string& caption) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return false;
  const int scale = edit->GetScalePercent();
  const int side = ui::MulDiv(kPlaceholderSize, scale, 100);
  ImageObjectOptions placeholder;
  placeholder.face_index = kFaceIndexPicture;
  // At scale 150 the placeholder is 72 x 72, or 192 x 72 with a caption.
  placeholder.width = caption.empty() ? side : ui::MulDiv(kThumbnailSize, scale, 100);
  placeholder.height = side;
  placeholder.caption = caption;
  return InsertImageOleObject(edit, image_path, placeholder);
}

}  // namespace zettrapad
