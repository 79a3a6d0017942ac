#include "src/utils/clipboard/clipboard_copy.h"

#include <algorithm>

namespace zettrapad {
namespace {

// What other Linux programs read besides the plain text.
void AddDesktopPayloads(const std::vector<CopyRun>& runs, ClipboardPayloads* payloads) {
  if (std::any_of(runs.begin(), runs.end(),
                  [](const CopyRun& run) { return run.is_image || !run.text.empty(); })) {
    payloads->html_fragment = BuildHtmlFragment(runs);
  }
  payloads->png = SinglePicturePng(runs);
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
