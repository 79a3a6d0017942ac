// Note contents and the clipboard's formats, for the fuzz loops.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/image_header.h"
#include "kit/base/string_util.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/html_text.h"
#include "src/utils/clipboard/pasted_image_intake.h"
#include "src/utils/note_content.h"
#include "tests/support/content_by_document.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad::fuzz {

inline std::vector<std::string> ContentCorpus() {
  return {R"({"version":"101","content":[{"type":0,"text":"a\nb"},{"type":1,"filepath":"p.png"},)"
          R"({"type":2,"text":"x","style":{"bold":1,"color":"#ff0000"}}]})",
          R"({"content":[{"type":1,"filepath":"../x.png"},{"type":0}]})", "{}", "[]"};
}

// A content as the note readers take it, against |image_folder|.
inline void FuzzContent(const std::string& bytes, const std::u16string& image_folder) {
  const std::u16string content = nbase::Utf8ToWide(bytes);
  std::vector<ContentElement> elements;
  const bool read = ReadContentElements(content, &elements);
  // The readers that skip the document must find what it holds.
  std::vector<ContentElement> expected;
  bool same = testsupport::ElementsByDocument(content, &expected) == read;
  if (same && read) {
    same = elements.size() == expected.size();
    for (size_t i = 0; same && i < elements.size(); ++i) {
      same = elements[i].kind == expected[i].kind && elements[i].value == expected[i].value;
    }
  }
  if (!same) {
    std::fprintf(stderr, "content read apart from its document: %s\n", bytes.c_str());
    std::abort();
  }
  std::vector<std::u16string> paths;
  GetContentImagePaths(content, &paths);
  std::u16string normal;
  if (NormalizeContentJson(content, &normal)) IsSameContentJson(content, normal);
  IsContentJsonNonEmpty(content, image_folder);
}

inline std::vector<std::string> HtmlCorpus() {
  return {
      "<html><body><p>a&amp;b</p><br><div>c<span style='x'>d</span></div>&#x4e2d;&#20013;"
      "<script>x</script><!-- c --></body></html>",
      "Version:0.9\r\nStartHTML:00000097\r\n<table><tr><td>1</td><td>2</td></tr></table>",
      "<ul><li>one<li>two</ul>&nbsp;&lt;&gt;&quot;"};
}

inline void FuzzHtml(const std::string& bytes) { HtmlToPlainText(bytes); }

// The program's own clipboard JSON as the clipboard holds it (UTF-16LE),
// and the rich-edit XML of the two messaging programs.
inline std::vector<std::string> ClipboardCorpus() {
  const std::string json =
      R"({"content":[{"type":0,"text":"own"},{"type":1,"filepath":"/nowhere/p.png"},)"
      R"({"type":2,"text":"s","style":{"bold":1}}]})";
  std::string utf16;
  for (char c : json) {
    utf16 += c;
    utf16 += '\0';
  }
  return {utf16,
          "<WeChatRichEditFormat><EditElement type=\"0\"><![CDATA[wechat]]></EditElement>"
          "<EditElement type=\"1\" filepath=\"/nowhere/a.png\"/></WeChatRichEditFormat>",
          "<QQRichEditFormat><EditElement type=\"0\"><![CDATA[qq]]></EditElement>"
          "<EditElement type=\"4\" filepath=\"/nowhere/b.gif\"></EditElement></QQRichEditFormat>"};
}

inline void FuzzClipboardFormats(const std::string& bytes, const PastedImageIntake& intake) {
  for (bool styled : {false, true}) {
    std::vector<PasteElement> elements;
    ReadClipboardJson(bytes, styled, intake, &elements);
  }
  for (RichEditXmlSource source : {RichEditXmlSource::kWeChat, RichEditXmlSource::kQQ}) {
    std::vector<PasteElement> elements;
    ReadRichEditXml(bytes, source, intake, &elements);
  }
}

// Pictures FreeImage reads once the header check lets them through: the
// crash files and bounded pictures, and small ones of each format it loads.
inline std::vector<std::string> PictureFileCorpus() {
  std::vector<std::string> corpus;
  for (auto& [name, bytes] : ::testing_util::PictureBombs()) corpus.push_back(bytes);
  for (auto& [name, bytes] : ::testing_util::BoundedPictures()) corpus.push_back(bytes);
  for (uint32_t components : {1, 3, 4})
    corpus.push_back(::testing_util::JpegOfComponents(components));
  for (uint32_t bits : {1, 4, 8, 24, 32}) corpus.push_back(::testing_util::IcoOfBitCount(bits));
  for (auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) corpus.push_back(bytes);
  corpus.push_back(::testing_util::GifAnimationOf(16, 16, 3));
  corpus.push_back(::testing_util::WebPAnimationOf(16, 16, 2));
  return corpus;
}

// Past this a mutation is not loaded: a fitting picture of 100 megapixels is
// a slow run, not a finding.
inline constexpr uint64_t kFuzzLoadPixels = 4u << 20;

// FreeImage's load as the thumbnail, paste and import paths ask for it, in
// the picture check's process (where the allocator is glibc's, whose checks
// see the heap damage a sanitizer's padding hides), on |bytes| written to
// |file|: a picture the header check lets through and the check's process
// does not survive is the finding.
inline void FuzzFreeImageFile(const std::string& bytes, const std::string& file) {
  const nbase::DeclaredImageSize size = nbase::ReadDeclaredImageSize(bytes);
  if (size.check != nbase::ImageHeaderCheck::kFits ||
      uint64_t{size.width} * size.height > kFuzzLoadPixels) {
    return;
  }
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!(out << bytes)) return;
  }
  freeimage::LoadedPicture picture;
  if (freeimage::RunPictureCheck(file, &picture) == freeimage::PictureCheckOutcome::kEnded) {
    std::string hex;
    for (unsigned char c : bytes)
      hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    std::fprintf(stderr, "the picture check did not survive a picture the header check took: %s\n",
                 hex.c_str());
    std::abort();
  }
}

}  // namespace zettrapad::fuzz
