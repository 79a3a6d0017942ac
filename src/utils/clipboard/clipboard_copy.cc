#include "src/utils/clipboard/clipboard_copy.h"

#include <algorithm>
#include <cstdint>

#include "kit/ui/render/picture_decode.h"

namespace zettrapad {
namespace {

// The program's copies so far; a PNG made late is placed only for the last.
uint64_t g_copies = 0;

// What other Linux programs read besides the plain text.
void AddDesktopPayloads(const std::vector<CopyRun>& runs, ClipboardPayloads* payloads) {
  if (std::any_of(runs.begin(), runs.end(),
                  [](const CopyRun& run) { return run.is_image || !run.text.empty(); })) {
    payloads->html_fragment = BuildHtmlFragment(runs);
  }
  // A PNG file goes out as it is; another picture is decoded and encoded,
  // which PutClipboardFormats does off the UI thread.
  const std::u16string picture = SinglePicturePath(runs);
  if (!picture.empty() && IsPngFile(picture)) {
    payloads->png = PictureFilePng(picture);
  } else {
    payloads->png_picture = picture;
  }
  payloads->uris = PictureFileUris(runs);
}

}  // namespace

std::string Utf16FormatBytes(const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  bytes.append(2, '\0');
  return bytes;
}

std::string Utf8FormatBytes(const std::string& text) { return text + '\0'; }

bool PutClipboardFormats(platform::Clipboard& clipboard, const ClipboardPayloads& payloads) {
  platform::ClipboardContent content;
  auto add = [&content](const char* name, std::string bytes) {
    content.formats.push_back({name, std::move(bytes)});
  };
  if (!payloads.own_json.empty())
    add(platform::kOwnJsonFormat, Utf16FormatBytes(payloads.own_json));
  content.text = LinuxClipboardText(payloads.unicode_text.empty() ? nbase::Utf8ToWide(payloads.text)
                                                                  : payloads.unicode_text);
  if (!payloads.qq_xml.empty()) {
    add(platform::kQQUnicodeRichEditFormat, Utf8FormatBytes(payloads.qq_xml));
  }
  if (!payloads.wechat_xml.empty()) {
    add(platform::kWeChatRichEditFormat, Utf8FormatBytes(payloads.wechat_xml));
  }
  if (!payloads.ding_text.empty()) {
    add(platform::kDingTextFormat, Utf16FormatBytes(payloads.ding_text));
  }
  if (!payloads.html.empty()) add(platform::kHtmlFormat, Utf8FormatBytes(payloads.html));
  if (!payloads.html_fragment.empty()) add(platform::kHtmlTarget, payloads.html_fragment);
  content.png = payloads.png;
  content.uris = payloads.uris;
  const uint64_t copy = ++g_copies;
  if (!payloads.png_picture.empty() && content.png.empty()) {
    platform::Clipboard* placed = &clipboard;
    auto write_png = [placed, copy, content](std::string png) mutable {
      // A later copy, or another clipboard installed, wins over this one.
      if (png.empty() || copy != g_copies || platform::Clipboard::Get() != placed) return;
      content.png = std::move(png);
      placed->Write(content);
    };
    if (!ui::RunOnPictureThread<std::string>(
            [path = payloads.png_picture] { return PictureFilePng(path); }, write_png)) {
      content.png = PictureFilePng(payloads.png_picture);
    }
  }
  return clipboard.Write(content);  // a clipboard another program holds keeps its content
}

ClipboardPayloads MakeContentPayloads(const std::u16string& content_json,
                                      const std::u16string& image_folder) {
  ClipboardPayloads payloads;
  payloads.own_json = ContentToClipboardJson(content_json, image_folder);
  payloads.unicode_text = ContentToUnicodeText(content_json);
  payloads.text = nbase::WideToUtf8(payloads.unicode_text);
  payloads.qq_xml = ContentToQQRichEditXml(content_json, image_folder);
  payloads.wechat_xml = ContentToWeChatRichEditXml(content_json, image_folder);
  payloads.ding_text = ContentToDingText(content_json, image_folder);
  payloads.html = ContentToHtmlFormat(content_json, image_folder);
  std::vector<CopyRun> runs;
  if (ReadContentCopyRuns(content_json, image_folder, &runs)) AddDesktopPayloads(runs, &payloads);
  return payloads;
}

ClipboardPayloads MakeSelectionPayloads(const std::vector<CopyRun>& runs,
                                        const std::u16string& selection_text,
                                        const CopyStyleScale* style) {
  ClipboardPayloads payloads;
  payloads.own_json = style ? BuildStyledClipboardJson(runs, style->dpi, style->scale_percent)
                            : BuildClipboardJson(runs);
  payloads.text = nbase::WideToUtf8(selection_text);
  payloads.unicode_text = selection_text;
  const std::vector<CopyRun> present = WithoutMissingImages(runs);
  payloads.qq_xml = BuildRichEditXml(present, RichEditXmlKind::kQQ);
  payloads.wechat_xml = BuildRichEditXml(present, RichEditXmlKind::kWeChat);
  payloads.ding_text = BuildDingText(present);
  payloads.html = BuildHtmlFormat(present);
  AddDesktopPayloads(present, &payloads);
  return payloads;
}

}  // namespace zettrapad
