// The reading side of note content: content JSON parsed into runs and put
// into a rich edit by the four loaders (plain with the note font, styled,
// an item row with its line number, text only), pictures shown by their
// thumbnails.
//
// |image_folder| is the account image folder with a trailing '/'; |dpi_y|
// the device's vertical resolution (0 means 96); |zoom| a percent.
//
// Thread: UI thread. A picture whose file is missing or cannot be read stays
// in the edit as a placeholder carrying its name, so saving the edit keeps it
// in the content. A picture whose thumbnail is missing, or whose size no check
// of this process has read, shows a placeholder while the thumbnail thread
// makes and checks its thumbnail (when it and this thread run registered
// loops), then the thumbnail: no check runs on this thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/styled_text_run.h"

namespace zettrapad {

using ImageCallback = std::function<void(const std::u16string&)>;

// A text run (its color stays empty when styles are not read) or a picture.
struct ContentRun : StyledTextRun {
  int32_t type = 0;         // 0 text, 1 image
  std::u16string filepath;  // images: the file name
  bool operator==(const ContentRun&) const = default;
};

// Appends the runs of |content_json|. An empty text is true with no runs;
// false when the text cannot be read.
bool ParseContentJsonRuns(const std::u16string& content_json, bool with_styles, bool light_text,
                          bool theme_color, const std::u16string& default_color,
                          std::vector<ContentRun>* runs);

// Inserts the picture named |file_name| at the selection, shown by its
// thumbnail (made when missing, see above).
void InsertContentImageElement(const std::u16string& file_name, ui::RichEdit* edit,
                               const std::u16string& image_folder, const ImageCallback& callback);

void ContentJsonToRichEdit(ui::RichEdit* edit, const std::u16string& content_json, int dpi_y,
                           int zoom, const NoteFontSetting& font,
                           const std::u16string& image_folder, const ImageCallback& callback);

void StyledContentJsonToRichEdit(ui::RichEdit* edit, const std::u16string& content_json,
                                 bool light_text, bool theme_color,
                                 const std::u16string& default_color, int dpi_y, int zoom,
                                 const NoteFontSetting& font, const std::u16string& image_folder,
                                 const ImageCallback& callback);

// Fills the row's "re_content" and, with |show_number|, its number label
// "label_line_num" (font by index) above the spacer "control_line_num_vspace"
// in the box "vbox_line_num", with a hanging indent on the first paragraph.
void ShowItemContentWithNumber(ui::Box* row, const std::u16string& content_json, int dpi_y,
                               bool show_number, int line_number, int zoom,
                               const NoteFontSetting& font, const std::u16string& image_folder,
                               const ImageCallback& callback);

// Only the text runs, without font or pictures.
void ContentJsonToRichEditTextOnly(const ImageCallback& callback, ui::RichEdit* edit,
                                   const std::u16string& content_json);

struct LineNumberMetrics {
  int indent = 0;      // twips at zoom 100
  int padding = 0;     // pixels
  int font_index = 0;  // of the skin's font table
  int spacer_height = 0;
  bool operator==(const LineNumberMetrics&) const = default;
};
LineNumberMetrics ComputeLineNumberMetrics(int line_number, const NoteFontSetting& font);

}  // namespace zettrapad
