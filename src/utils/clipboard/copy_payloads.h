// The payloads that copying places on the clipboard, built from copy runs: the
// program's own JSON (plain and styled), the QQ and WeChat rich-edit XML, the
// "dingtext" text and the "HTML Format" text. Runs come from stored note content
// (ReadContentCopyRuns) or from a rich-edit selection (copy_selection.h).
//
// Stateless; UI thread (the selection front end reads ThumbnailSourceMap).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zettrapad {

// One piece of copied content after the shared rules: a text with every
// carriage return removed, or an image by its full path.
struct CopyRun {
  bool is_image = false;
  std::u16string text;        // text runs
  std::u16string image_path;  // images, full path
  uint32_t effects = 0;       // CFE_* bits of the run
  uint32_t text_color = 0;    // 0x00BBGGRR
  uint32_t back_color = 0;    // 0x00BBGGRR
  int32_t height = 0;         // twips
  bool operator==(const CopyRun&) const = default;
};

// Which chat program's rich-edit XML to write.
enum class RichEditXmlKind { kQQ, kWeChat };

// {"version":"101","content":[...]}: every text run (also an empty one) as
// {"type":0,"text":...}, every image as {"type":1,"filepath":<full path>}.
std::u16string BuildClipboardJson(const std::vector<CopyRun>& runs);
// The same with each text's "font_size" (pixels at 100 %: the run's twips at
// |dpi| (96 when 0) rounded up, rescaled from |scale_percent|), "color",
// "background_color" unless automatic, and the flags set to 1.
std::u16string BuildStyledClipboardJson(const std::vector<CopyRun>& runs, int dpi,
                                        int scale_percent);
// The indented XML as UTF-8 (no declaration); empty texts write no element.
std::string BuildRichEditXml(const std::vector<CopyRun>& runs, RichEditXmlKind kind);
// Texts as they are, each image as U+0001 "{" path "}" U+0001.
std::u16string BuildDingText(const std::vector<CopyRun>& runs);
// The "HTML Format" text (UTF-8): the header with its four byte offsets, the
// fragment (texts with markup characters escaped and line feeds as "<br>",
// images as <img src="file:///path" />) and the footer.
std::string BuildHtmlFormat(const std::vector<CopyRun>& runs);

// The "text/html" fragment (UTF-8): the same fragment as the "HTML Format"
// one, after a declaration of its character set.
std::string BuildHtmlFragment(const std::vector<CopyRun>& runs);

// Plain text as other Linux programs read it: every line end ("\r\n", "\r",
// a line break inside a paragraph) as "\n", and nothing where pictures stood.
std::string LinuxClipboardText(const std::u16string& text);

// The picture of |runs| when they are one picture and no text, as PNG bytes
// (a PNG file as it is, other formats converted); empty otherwise or when the
// file cannot be read as a picture.
std::string SinglePicturePng(const std::vector<CopyRun>& runs);
// Its two halves: the picture's path when |runs| are one picture and no text
// (empty otherwise), and the PNG bytes of a picture file (any thread).
std::u16string SinglePicturePath(const std::vector<CopyRun>& runs);
std::string PictureFilePng(const std::u16string& path);
// Whether the file at |path| starts as a PNG does (8 bytes read).
bool IsPngFile(const std::u16string& path);
// "file://" URIs of the pictures of |runs| when they hold pictures and no
// text; empty otherwise.
std::vector<std::string> PictureFileUris(const std::vector<CopyRun>& runs);

// The runs of stored note content: non-empty texts, and images whose file name
// is usable and whose file exists in |image_folder| (which ends with '/'), by
// full path. False, |runs| untouched, when the content cannot be read.
bool ReadContentCopyRuns(const std::u16string& content_json, const std::u16string& image_folder,
                         std::vector<CopyRun>* runs);

// |runs| without the images whose file does not exist.
std::vector<CopyRun> WithoutMissingImages(const std::vector<CopyRun>& runs);

// Payloads of stored content; each is empty when the content cannot be read.
std::u16string ContentToClipboardJson(const std::u16string& content_json,
                                      const std::u16string& image_folder);
std::string ContentToQQRichEditXml(const std::u16string& content_json,
                                   const std::u16string& image_folder);
std::string ContentToWeChatRichEditXml(const std::u16string& content_json,
                                       const std::u16string& image_folder);
std::u16string ContentToDingText(const std::u16string& content_json,
                                 const std::u16string& image_folder);
std::string ContentToHtmlFormat(const std::u16string& content_json,
                                const std::u16string& image_folder);
// The note's plain text (the text runs joined); empty when unreadable.
std::u16string ContentToUnicodeText(const std::u16string& content_json);

}  // namespace zettrapad
