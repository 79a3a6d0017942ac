// Putting styled text and pictures into a note's rich edit at the size that
// fits the current scale.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/ui/richedit/rich_edit.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/styled_text_run.h"

namespace zettrapad {

// Inserts |run| at the selection with its format (sizes through |dpi_y| and
// |zoom|, the face of |font|). A link becomes a link run and the edit starts
// reporting link clicks.
void InsertStyledTextWithDpiScale(ui::RichEdit* edit, int dpi_y, int zoom, const StyledTextRun& run,
                                  const NoteFontSetting& font);

// How a picture of |width| x |height| shows at |scale| percent: a 24 x 24
// picture is an emoji (face index 1) scaled; any other (face index 2) keeps
// its scaled size when it is smaller than the 128 x 128 thumbnail box at that
// scale, else it shrinks into the box keeping its aspect.
struct ImageDisplaySize {
  int face_index = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ImageDisplaySize&) const = default;
};
ImageDisplaySize ComputeImageDisplaySize(int width, int height, int scale);

// Inserts the picture at |image_path| at the selection, sized for the
// edit's scale, at once when a check of this process read the file (as the
// store of a picture does, off the UI thread); otherwise a placeholder shows
// in its place until the check, run on the thumbnail thread, has read it.
// False, after |callback| (when set) has been given the path, when the file
// cannot be read as a picture (also later, for one the check refuses) or
// inserted. Nothing here waits for the check.
bool InsertImageWithDpiScale(ui::RichEdit* edit, const std::u16string& image_path,
                             const std::function<void(const std::u16string&)>& callback);
// The size a check of this process read of the file at |path|, while the
// file is unchanged; no check is run. Thread: any.
bool FindCheckedImageSize(const std::u16string& path, int* width, int* height);
// The pixel size of the picture file at |path|; false when it cannot be read.
// Unless a check already read the file it waits for the picture check, which
// decodes the whole picture: never on the UI thread. Thread: any other.
bool ReadImageSize(const std::u16string& path, int* width, int* height);
// A picture file and its size as the check read it.
struct CheckedImage {
  std::u16string path;
  int width = 0;
  int height = 0;
};
// A placeholder at the selection for |key| now; |read| runs on the thumbnail
// thread (here, when no loop can take it) and what it answers replaces the
// placeholder back on this thread, while the edit lives; |failed| there when
// it answers nothing.
void InsertWhenChecked(ui::RichEdit* edit, const std::u16string& key,
                       std::function<std::optional<CheckedImage>()> read,
                       std::function<void()> failed);
// Inserts a picture object for a file that is not there (or not yet read),
// shown as a placeholder, so that it stays in the content. With |caption|
// the placeholder is wide enough to say it.
bool InsertMissingImagePlaceholder(ui::RichEdit* edit, const std::u16string& image_path,
                                   const std::u16string& caption = u"");

}  // namespace zettrapad
