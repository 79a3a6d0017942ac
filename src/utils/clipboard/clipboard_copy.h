// Copying to the clipboard: the seven payloads of one copy and how they are
// placed, for a whole note's stored content and for a rich-edit selection.
// UI thread.
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "platform/clipboard/clipboard.h"
#include "src/utils/clipboard/copy_payloads.h"
#include "src/utils/note_content.h"

namespace zettrapad {

// Everything one copy offers; an empty member is not placed.
struct ClipboardPayloads {
  std::u16string own_json;        // "ZETO_Unicode_Json_format"
  std::string text;               // plain text, UTF-8
  std::u16string unicode_text;    // plain text, UTF-16
  std::string qq_xml;             // "QQ_Unicode_RichEdit_Format", UTF-8
  std::string wechat_xml;         // "WeChat_RichEdit_Format", UTF-8
  std::u16string ding_text;       // "dingtext"
  std::string html;               // "HTML Format", UTF-8
  std::string html_fragment;      // "text/html", UTF-8
  std::string png;                // "image/png": the one picture copied alone
  std::u16string png_picture;     // or its file when no PNG, made PNG by PutClipboardFormats
  std::vector<std::string> uris;  // "text/uri-list": pictures copied without text
};

// The bytes a registered format carries: UTF-16 little-endian with a two-byte
// terminating NUL, or UTF-8 with a one-byte NUL.
std::string Utf16FormatBytes(const std::u16string& text);
std::string Utf8FormatBytes(const std::string& text);

// Replaces the clipboard's content with the non-empty payloads (the clipboard
// is emptied even when all are empty). Both plain texts become the one text
// the desktop offers, as LinuxClipboardText makes it; the UTF-16 one wins when
// both are given. False when the clipboard could not be taken (another
// program holds it). A |png_picture| is read and made PNG on the picture
// thread when there is one: everything else is placed at once, and the
// clipboard again with the PNG when it comes, unless another copy of the
// program's came first.
bool PutClipboardFormats(platform::Clipboard& clipboard, const ClipboardPayloads& payloads);

// The payloads of a whole note. Content that cannot be read leaves every
// content payload and both texts empty.
ClipboardPayloads MakeContentPayloads(const std::u16string& content_json,
                                      const std::u16string& image_folder);

// How a styled selection copy measures its text.
struct CopyStyleScale {
  int dpi = 96;  // the device's vertical DPI; 0 counts as 96
  int scale_percent = 100;
};

// The payloads of a selection's runs (SelectionCopyRuns) and its text; with
// |style| the own JSON carries the runs' styles.
ClipboardPayloads MakeSelectionPayloads(const std::vector<CopyRun>& runs,
                                        const std::u16string& selection_text,
                                        const CopyStyleScale* style);

// The runs of rich-edit selection elements (kind 0 text, 2 image; the fields
// of RichEditElement): texts without carriage returns, empty ones kept; images
// with a path, a shown thumbnail replaced by its picture through
// ThumbnailSourceMap.
template <typename Element>
std::vector<CopyRun> SelectionCopyRuns(const std::vector<Element>& elements) {
  std::vector<CopyRun> runs;
  for (const Element& element : elements) {
    CopyRun run;
    if (element.kind == 0) {
      run.text = nbase::ReplaceAll(element.text, u"\r", u"");
      run.effects = element.effects;
      run.text_color = element.text_color;
      run.back_color = element.back_color;
      run.height = element.height;
    } else if (element.kind == 2 && !element.image_file.empty()) {
      run.is_image = true;
      if (!ThumbnailSourceMap::GetInstance().Find(element.image_file, &run.image_path)) {
        run.image_path = element.image_file;
      }
    } else {
      continue;
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace zettrapad
