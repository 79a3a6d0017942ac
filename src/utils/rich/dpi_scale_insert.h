// Putting styled text and pictures into a note's rich edit at the size that
// fits the current scale.
//
// Thread: UI thread.
#pragma once

#include <functional>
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
// edit's scale. False, after |callback| (when set) has been given the path,
// when the file cannot be read as a picture or inserted.
bool InsertImageWithDpiScale(ui::RichEdit* edit, const std::u16string& image_path,
                             const std::function<void(const std::u16string&)>& callback);

// Inserts a picture object for a file that is not there, shown as a
// placeholder, so that it stays in the content.
// The pixel size of the picture file at |path|; false when it cannot be read.
// It waits for the picture check, which decodes the whole picture: run it
// beside the UI thread where the picture may be large. Thread: any.
bool ReadImageSize(const std::u16string& path, int* width, int* height);

bool InsertMissingImagePlaceholder(ui::RichEdit* edit, const std::u16string& image_path);

}  // namespace zettrapad
