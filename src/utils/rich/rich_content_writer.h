// The writing side of note content: a rich edit as content JSON (the plain
// form, and the styled form of the note windows), pictures brought into the
// account image folder under their digest names with thumbnails, rotated
// copies, and swapping one picture of a note for another.
//
// |image_folder| is the account image folder with a trailing '/'. Paths of
// pictures are full paths; content names pictures by file name only.
//
// Thread: UI thread (ThumbnailSourceMap is not locked). The image tools run
// synchronously and block the caller until they end.
#pragma once

#include <FreeImage.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"

namespace zettrapad {

// The plain content of the whole rich edit, an item's: text runs without
// carriage returns and the controls ItemTextOf drops (empty ones left out) and
// pictures by the file name of the image a shown thumbnail stands for.
void RichEditToContentJson(ui::RichEdit* edit, std::u16string* out);

// What the styled writer needs of the note's theme.
struct StyledContentOptions {
  int dpi_y = 96;  // 0 means 96
  int zoom = 100;  // percent the text is shown at
  bool light_text = false;
  bool theme_color = false;
  std::u16string default_color = u"#000000";
};
// "font_size" of a run of |twips| shown at |dpi_y| and |zoom|:
// MulDiv(ceil(twips * dpi / 1440), 100, zoom) + 2.
int EncodeContentFontSize(int twips, int dpi_y, int zoom);
// The styled content of the whole rich edit.
void RichEditToStyledContentJson(ui::RichEdit* edit, const StyledContentOptions& options,
                                 std::u16string* out);

// Pictures of the edit stored in |image_folder| that are not emoji.
int CountLocalContentImages(ui::RichEdit* edit, const std::u16string& image_folder);

// Which step of storing a picture failed, if any.
enum class ImageStoreResult {
  kStored,
  kNotFound,       // no such regular file (after links)
  kTooLarge,       // more bytes than a picture may have, or past what its decode may take
  kUnknownFormat,  // not one of the accepted formats, judged by content
  kUnreadable,     // FreeImage cannot load it
  kNoName,         // the digest of its bytes cannot be made
  kCopyFailed,     // it cannot be copied into the folder
};
// A picture stored in the account image folder, and the file that shows it
// (its thumbnail, or the picture when none could be made).
struct StoredImage {
  std::u16string stored;
  std::u16string shown;
};
// Stores |source| as <md5><ext> in |image_folder| (once) with its thumbnail.
// Any thread: the check companion, the copy and the thumbnail tool run on
// the caller's; the thumbnail is not yet known as the picture's
// (MapStoredImage, UI thread).
ImageStoreResult StoreImageFile(const std::u16string& source, const std::u16string& image_folder,
                                StoredImage* out);
void MapStoredImage(const StoredImage& image);
// Removes what stores ended by a kill left in |image_folder|, made before
// |before| (a store begun since keeps its own): the copies in its private
// folder and the thumbnails' temporary files. How many it removed. Any
// thread but the UI thread's: it reads the folder.
int RemoveHalfDoneStores(const std::u16string& image_folder,
                         std::filesystem::file_time_type before);
// What a picture over the size limit is told with, in the user's language,
// pasted or inserted alike. UI thread.
std::u16string ImageOverSizeText();
// StoreImageFile over |sources| in order, up to and with the first that
// fails. Any thread.
struct ImageStoreOutcome {
  ImageStoreResult result = ImageStoreResult::kNotFound;
  StoredImage image;
};
std::vector<ImageStoreOutcome> StoreImageFiles(const std::vector<std::u16string>& sources,
                                               const std::u16string& image_folder);
// StoreImageFile and MapStoredImage on the UI thread; |shown| is the file
// that shows the picture.
ImageStoreResult StoreImageInAccountFolder(const std::u16string& source,
                                           const std::u16string& image_folder,
                                           std::u16string* shown);
bool CopyImageIntoAccountFolder(const std::u16string& source, const std::u16string& image_folder,
                                std::u16string* shown);

// success, tip text, stored paths, shown paths (same order).
using PrepareImagesCallback =
    std::function<void(bool, const std::u16string&, const std::vector<std::u16string>&,
                       const std::vector<std::u16string>&)>;
// Checks, rotates by |angle| degrees clockwise when it is no multiple of
// 360 (neither decodes in this process), stores and thumbnails every source; |callback| is posted
// to the UI thread exactly once, with the first failure's tip or with every path. Any thread: the
// thumbnails are mapped to their pictures on the UI thread, as the result arrives.
void PrepareImagesForNote(int angle, const std::vector<std::u16string>& sources,
                          const std::u16string& image_folder, PrepareImagesCallback callback);

// Stores the picture |source| turned by |angle| degrees clockwise in
// |format| under its digest name; the picture check decodes, turns and
// writes it. Fails for no source, a picture the check refuses or not of
// |format|, or an angle that is negative or a multiple of 360. Any thread:
// PrepareImagesForNote's work calls it.
bool SaveRotatedImageCopy(const std::u16string& source, FREE_IMAGE_FORMAT format,
                          const std::u16string& extension, int angle,
                          const std::u16string& image_folder, std::u16string* stored_path,
                          std::u16string* digest);

// Replaces occurrence |index| of the old picture's thumbnail in the edit by
// the new picture's thumbnail. False with the user's error text otherwise.
bool ReplaceImageInRichEdit(ui::RichEdit* edit, const std::u16string& old_path, int index,
                            const std::u16string& new_path, const std::u16string& image_folder,
                            std::u16string* error);
// ReplaceImageInRichEdit on a note's editor that rests read-only between
// edits: the turn stored in the image viewer is no typing and goes in.
bool ReplaceImageInNoteEditor(ui::RichEdit* edit, const std::u16string& old_path, int index,
                              const std::u16string& new_path, const std::u16string& image_folder,
                              std::u16string* error);
// The same in stored content: occurrence |index| of |old_name| becomes
// |new_name|.
bool ReplaceImageInContentJson(const std::u16string& content_json, const std::u16string& old_name,
                               int index, const std::u16string& new_name, std::u16string* out,
                               std::u16string* error);

// The file name part of a path: after the last backslash, else after the
// last slash; false when the path ends with that separator.
bool GetImageFileName(const std::u16string& path, std::u16string* name);

}  // namespace zettrapad
