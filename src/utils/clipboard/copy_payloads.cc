/*
 * Turns runs of text and pictures into the payloads a copy puts on the clipboard: JSON, rich-edit
 * XML, marked text, HTML, plain text, PNG bytes and file URIs. The Build functions each convert a
 * CopyRun list into one payload. Most ContentTo functions start from stored content JSON instead:
 * FromContent reads it into runs with ReadContentCopyRuns, passes them to a Build function and
 * turns a failure into an empty payload. No state is kept between calls, so payloads can be built
 * in any order.
 */
#include "src/utils/clipboard/copy_payloads.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include "kit/backend/geometry.h"
#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/ui/render/image_decoder.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "src/core/app_constants.h"
#include "src/utils/content_text.h"
#include "src/utils/json_accessors.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

using XmlDocument = rapidxml::xml_document<char16_t>;
using XmlNode = rapidxml::xml_node<char16_t>;

// The eight characters hold "#", six hex digits and the NUL. Red 255, green 128 and blue 0 give
// "#FF8000".
std::u16string ColorText(uint32_t color) {
  char text[8];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return nbase::Utf8ToWide(text);
}

// Converts a height in twips, 1440 to the inch, to pixels, rounds up, and then takes the display
// scale out again. 210 twips at 192 dpi are 28 pixels, and at a scale of 200 percent the result is
// 14, the same as at 96 dpi and 100 percent. A |dpi| of 0 counts as 96; |scale_percent| is a
// divisor and must not be 0.
int PixelsAtFullScale(int32_t twips, int dpi, int scale_percent) {
  const int device_dpi = dpi == 0 ? 96 : dpi;
  // Widened to 64 bits first, since a large height times the dpi can exceed 32 bits.
  const int64_t product = static_cast<int64_t>(twips) * device_dpi;
  const int pixels = static_cast<int>(std::ceil(static_cast<float>(product) / 1440.0f));
  return ui::MulDiv(pixels, 100, scale_percent);
}

// Writes the members ReadJsonInto looks for in a picture item: type 1 and "filepath".
JsonValue MakeImageObject(const CopyRun& run, JsonDocument& document) {
  JsonValue object(rapidjson::kObjectType);
  AddJsonInt64(object, u"type", 1, document);
  AddJsonString(object, u"filepath", run.image_path, document);
  return object;
}

// The styled members follow "type" and "text" in this order.
void AddStyleMembers(const CopyRun& run, int dpi, int scale_percent, JsonValue& object,
                     JsonDocument& document) {
  AddJsonInt64(object, u"font_size", PixelsAtFullScale(run.height, dpi, scale_percent), document);
  AddJsonString(object, u"color",
                (run.effects & CFE_AUTOCOLOR) ? gAppConstants->default_content_text_color
                                              : ColorText(run.text_color),
                document);
  // An automatic background gets no member at all, while an automatic text color is written above
  // as the default color.
  if (!(run.effects & CFE_AUTOBACKCOLOR)) {
    AddJsonString(object, u"background_color", ColorText(run.back_color), document);
  }
  const std::pair<uint32_t, const char16_t*> flags[] = {{CFE_BOLD, u"bold"},
                                                        {CFE_STRIKEOUT, u"strikeout"},
                                                        {CFE_ITALIC, u"italic"},
                                                        {CFE_UNDERLINE, u"underline"},
                                                        {CFE_LINK, u"link"}};
  for (const auto& [bit, name] : flags) {
    // An effect that is off is left out, and ReadFlag takes a missing member as clear when the
    // JSON is pasted.
    if (run.effects & bit) AddJsonInt64(object, name, 1, document);
  }
}

std::u16string BuildJson(const std::vector<CopyRun>& runs, bool styled, int dpi,
                         int scale_percent) {
  JsonDocument document;
  document.SetObject();
  SetJsonString(document, u"version", gAppConstants->data_version);
  JsonValue content(rapidjson::kArrayType);
  for (const CopyRun& run : runs) {
    if (run.is_image) {
      content.PushBack(MakeImageObject(run, document), document.GetAllocator());
      continue;
    }
    JsonValue object(rapidjson::kObjectType);
    AddJsonInt64(object, u"type", 0, document);
    AddJsonString(object, u"text", run.text, document);
    if (styled) AddStyleMembers(run, dpi, scale_percent, object, document);
    // PushBack moves |object| into the array and leaves it null, so its members must all be added
    // before this line.
    content.PushBack(object, document.GetAllocator());
  }
  SetJsonValue(document, u"content", content);
  return SerializeJson(document);
}

// rapidxml nodes store pointers, not copies, so a text must be placed in the document's own pool
// to last until it is printed. The size includes the NUL, by which rapidxml measures an attribute
// value given without a length.
const char16_t* Keep(XmlDocument& document, const std::u16string& text) {
  return document.allocate_string(text.c_str(), text.size() + 1);
}

// A CDATA section cannot hold its own end marker, so the text is cut between
// "]]" and ">" into sections the reader joins again.
void AppendCdataSections(XmlDocument& document, XmlNode* element, const std::u16string& text) {
  size_t start = 0;
  // For "a]]>b" the marker is found at 1, the first piece is "a]]" and |start| becomes 3, which
  // leaves ">b" as the rest. A text without the marker becomes a single section.
  for (size_t end = text.find(u"]]>"); end != std::u16string::npos;
       end = text.find(u"]]>", end + 1)) {
    const std::u16string piece = text.substr(start, end + 2 - start);
    element->append_node(document.allocate_node(rapidxml::node_cdata, nullptr,
                                                Keep(document, piece), 0, piece.size()));
    start = end + 2;
  }
  const std::u16string rest = text.substr(start);
  element->append_node(
      document.allocate_node(rapidxml::node_cdata, nullptr, Keep(document, rest), 0, rest.size()));
}

std::string EscapeHtml(std::u16string_view text) {
  std::u16string escaped;
  for (char16_t c : text) {
    switch (c) {
      case u'&':
        escaped += u"&amp;";
        break;
      case u'<':
        escaped += u"&lt;";
        break;
      case u'>':
        escaped += u"&gt;";
        break;
      // The quote must be escaped because HtmlFragment also puts paths through here for a quoted
      // src attribute, which a bare quote would end.
      case u'"':
        escaped += u"&quot;";
        break;
      case u'\n':
        escaped += u"<br>";
        break;
      default:
        escaped += c;
    }
  }
  return nbase::WideToUtf8(escaped);
}

// Texts escaped with line feeds as "<br>", pictures as file images.
std::string HtmlFragment(const std::vector<CopyRun>& runs) {
  std::string fragment;
  for (const CopyRun& run : runs) {
    if (!run.is_image) {
      fragment += EscapeHtml(run.text);
      continue;
    }
    // An absolute path brings its own first slash after "file://".
    const char* scheme = run.image_path.starts_with(u'/') ? "file://" : "file:///";
    // With the scheme chosen above, "/a/b.png" and "C:/b.png" both stand behind three slashes in
    // all.
    fragment += "<img src=\"" + std::string(scheme) + EscapeHtml(run.image_path) + "\" />";
  }
  return fragment;
}

// Overwrites the eight digits behind the first |field| in place, so 97 becomes "00000097" and no
// other position in the text moves. |field| must occur in the text, and |value| must stay below
// 100000000, since just eight digits are copied.
void WriteOffset(std::string* text, std::string_view field, size_t value) {
  const size_t at = text->find(field) + field.size();
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%08u", static_cast<unsigned>(value));
  text->replace(at, 8, digits, 8);
}

// Content writers hand back an empty payload instead of letting a failure out.
template <typename Result, typename Build>
Result GuardContentWriter(const Build& build) {
  try {
    return build();
  } catch (const std::exception& e) {
    ZLOG_ERR("clipboard: content writer failed: {0}") << e.what();
  } catch (...) {
    ZLOG_ERR("clipboard: content writer failed: {0}") << "Unknown exception";
  }
  return Result();
}

// Reading and building both run inside the guard, so unreadable content and an exception from
// either step end in the same empty Result.
template <typename Result, typename Build>
Result FromContent(const std::u16string& content_json, const std::u16string& image_folder,
                   const Build& build) {
  return GuardContentWriter<Result>([&] {
    std::vector<CopyRun> runs;
    if (!ReadContentCopyRuns(content_json, image_folder, &runs)) return Result();
    return build(runs);
  });
}

}  // namespace

std::u16string BuildClipboardJson(const std::vector<CopyRun>& runs) {
  // With |styled| false, BuildJson does not use the dpi and the scale, so the last two values have
  // no effect.
  return BuildJson(runs, false, 0, 100);
}

std::u16string BuildStyledClipboardJson(const std::vector<CopyRun>& runs, int dpi,
                                        int scale_percent) {
  return BuildJson(runs, true, dpi, scale_percent);
}

std::string BuildRichEditXml(const std::vector<CopyRun>& runs, RichEditXmlKind kind) {
  // On the heap: its node pool is 64 KB, and GCC, following the pool on the
  // stack, warned that the nodes' unset list ends (read only once set) may
  // be used uninitialised.
  const auto owned = std::make_unique<XmlDocument>();
  XmlDocument& document = *owned;
  XmlNode* root = document.allocate_node(rapidxml::node_element, kind == RichEditXmlKind::kQQ
                                                                     ? u"QQRichEditFormat"
                                                                     : u"WeChatRichEditFormat");
  document.append_node(root);
  // ReadXmlInto passes over this element, since it starts at the first "EditElement".
  if (kind == RichEditXmlKind::kQQ) {
    XmlNode* info = document.allocate_node(rapidxml::node_element, u"Info");
    info->append_attribute(document.allocate_attribute(u"version", u"1001"));
    root->append_node(info);
  }
  for (const CopyRun& run : runs) {
    // An empty text gets no element, while a picture is written whatever its |text| holds.
    if (!run.is_image && run.text.empty()) continue;
    XmlNode* element = document.allocate_node(rapidxml::node_element, u"EditElement");
    if (run.is_image) {
      element->append_attribute(document.allocate_attribute(u"type", u"1"));
      // The path is stored as it is, because rapidxml escapes attribute values when it prints
      // them.
      element->append_attribute(
          document.allocate_attribute(u"filepath", Keep(document, run.image_path)));
      element->append_attribute(document.allocate_attribute(u"shortcut", u""));
    } else {
      element->append_attribute(document.allocate_attribute(u"type", u"0"));
      AppendCdataSections(document, element, run.text);
    }
    root->append_node(element);
  }
  std::u16string printed;
  // Flag 0 prints line breaks and indents between the nodes. rapidxml drops blanks that stand
  // alone between tags when it parses, so they do not get into the text ElementText joins.
  rapidxml::print(std::back_inserter(printed), document, 0);
  return nbase::WideToUtf8(printed);
}

// A picture becomes its path in braces between two 0x01 characters, in its place among the texts:
// "Hi" and the picture "/a.png" give "Hi", 0x01, "{/a.png}", 0x01. Texts are added unchanged.
std::u16string BuildDingText(const std::vector<CopyRun>& runs) {
  std::u16string text;
  for (const CopyRun& run : runs) {
    if (run.is_image) {
      text += u'\x01';
      text += u'{';
      text += run.image_path;
      text += u'}';
      text += u'\x01';
    } else {
      text += run.text;
    }
  }
  return text;
}

// The tag in front names the charset because the fragment is UTF-8. There is no offset header
// here, unlike in BuildHtmlFormat.
std::string BuildHtmlFragment(const std::vector<CopyRun>& runs) {
  return "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">" +
         HtmlFragment(runs);
}

std::string LinuxClipboardText(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // CR, CRLF and a vertical tab each become one LF. For CRLF the index moves past the LF, which
    // would otherwise be written as a second line break.
    if (c == u'\r') {
      out += u'\n';
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\v') {
      out += u'\n';
    } else if (c != kObjectChar) {
      out += c;
    }
  }
  return nbase::WideToUtf8(out);
}

namespace {

// Runs that are pictures and no text (empty texts do not count).
bool OnlyPictures(const std::vector<CopyRun>& runs) {
  bool any = false;
  for (const CopyRun& run : runs) {
    if (!run.is_image && !run.text.empty()) return false;
    any = any || run.is_image;
  }
  // False for an empty list and for a list of empty texts, since at least one picture is needed.
  return any;
}

}  // namespace

std::u16string SinglePicturePath(const std::vector<CopyRun>& runs) {
  if (!OnlyPictures(runs) ||
      std::count_if(runs.begin(), runs.end(), [](const CopyRun& r) { return r.is_image; }) != 1) {
    return {};
  }
  // The count of exactly one above is what allows the result to be dereferenced without comparing
  // it with the end.
  return std::find_if(runs.begin(), runs.end(), [](const CopyRun& r) { return r.is_image; })
      ->image_path;
}

bool IsPngFile(const std::u16string& path) {
  static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
  std::ifstream file(nbase::WideToUtf8(path), std::ios::binary);
  char head[8] = {};
  // A missing file, or one shorter than eight bytes, fails the read and gives false. The rest of
  // the file is not looked at.
  return file.read(head, sizeof(head)) && std::memcmp(head, kPngSignature, sizeof(head)) == 0;
}

std::string PictureFilePng(const std::u16string& path) {
  std::string bytes;
  if (path.empty() || !nbase::ReadFileToString(nbase::WideToUtf8(path), &bytes)) return {};
  static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
  // A file that already starts with the PNG signature is returned byte for byte, without being
  // decoded. The length 8 leaves out the NUL that ends the array.
  if (bytes.starts_with(std::string_view(kPngSignature, 8))) return bytes;
  cairo_surface_t* surface = ui::DecodeImage(bytes);
  if (surface == nullptr) return {};
  std::string png;
  // cairo hands over the PNG in pieces, and each is appended to |png| through |closure|. The
  // lambda captures nothing because cairo takes a plain function pointer.
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  // The decoded surface belongs to this function and has to be released before it returns.
  cairo_surface_destroy(surface);
  return png;
}

std::string SinglePicturePng(const std::vector<CopyRun>& runs) {
  // Without exactly one lone picture the path is empty, for which PictureFilePng returns an empty
  // string.
  return PictureFilePng(SinglePicturePath(runs));
}

std::vector<std::string> PictureFileUris(const std::vector<CopyRun>& runs) {
  std::vector<std::string> uris;
  // A text beside the pictures gives an empty list, as the files alone would not stand for what
  // was copied.
  if (!OnlyPictures(runs)) return uris;
  for (const CopyRun& run : runs) {
    if (!run.is_image) continue;
    std::string uri = "file://";
    // Works on the UTF-8 bytes, so a space becomes "%20" and a two-byte letter two escapes. The
    // bytes are unsigned because std::isalnum must not be given a negative value and "%02X" would
    // print one with more than two digits.
    for (unsigned char c : nbase::WideToUtf8(run.image_path)) {
      if (std::isalnum(c) || std::strchr("/-._~", c)) {
        uri += static_cast<char>(c);
      } else {
        char escaped[4];
        std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
        uri += escaped;
      }
    }
    uris.push_back(std::move(uri));
  }
  return uris;
}

std::string BuildHtmlFormat(const std::vector<CopyRun>& runs) {
  const std::string fragment = HtmlFragment(runs);
  std::string text =
      "Version:1.0\r\nStartHTML:00000000\r\nEndHTML:00000000\r\nStartFragment:00000000\r\n"
      "EndFragment:00000000\r\n<html>\r\n<body><!--StartFragment-->";
  text += fragment;
  text += "<!--EndFragment--></body>\r\n</html>";
  // Searches run over the whole text; the escaped fragment cannot hold a marker.
  const size_t start_html = text.find("<html>");
  const size_t start_fragment = text.find("<!--StartFrag");
  const size_t end_fragment = text.find("<!--EndFrag");
  // The positions were measured with zeros in the header and stay right because WriteOffset keeps
  // the length. They count UTF-8 bytes: for the fragment "Hi" they are 97 for StartHTML, 167 for
  // EndHTML, 111 for StartFragment and 133 for EndFragment.
  WriteOffset(&text, "StartHTML:", start_html);
  WriteOffset(&text, "EndHTML:", text.size());
  WriteOffset(&text, "StartFragment:", start_fragment);
  WriteOffset(&text, "EndFragment:", end_fragment);
  return text;
}

bool ReadContentCopyRuns(const std::u16string& content_json, const std::u16string& image_folder,
                         std::vector<CopyRun>* runs) {
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  // The runs are gathered here and replace |*runs| only at the end, so a failure leaves the
  // caller's list as it was.
  std::vector<CopyRun> read;
  for (const ContentElement& element : elements) {
    CopyRun run;
    if (element.kind == ContentElement::Kind::kText) {
      // Only CR is removed and LF stays, so a text of nothing but CR becomes empty and is dropped.
      run.text = nbase::ReplaceAll(element.value, u"\r", u"");
      if (run.text.empty()) continue;
    } else {
      if (!IsUsableImageFileName(element.value)) continue;
      run.is_image = true;
      // Folder and name are joined as they are, so |image_folder| must end with its separator.
      run.image_path = image_folder + element.value;
      // A missing file drops just this picture, so the result can be true with an empty list.
      if (!nbase::FilePathIsExist(nbase::WideToUtf8(run.image_path), false)) continue;
    }
    read.push_back(std::move(run));
  }
  *runs = std::move(read);
  return true;
}

// Makes the same file check as ReadContentCopyRuns for runs already at hand. Texts are kept, even
// empty ones, and the order does not change.
std::vector<CopyRun> WithoutMissingImages(const std::vector<CopyRun>& runs) {
  std::vector<CopyRun> kept;
  for (const CopyRun& run : runs) {
    if (run.is_image && !nbase::FilePathIsExist(nbase::WideToUtf8(run.image_path), false)) continue;
    kept.push_back(run);
  }
  return kept;
}

std::u16string ContentToClipboardJson(const std::u16string& content_json,
                                      const std::u16string& image_folder) {
  return FromContent<std::u16string>(content_json, image_folder, BuildClipboardJson);
}

std::string ContentToQQRichEditXml(const std::u16string& content_json,
                                   const std::u16string& image_folder) {
  return FromContent<std::string>(content_json, image_folder, [](const auto& runs) {
    return BuildRichEditXml(runs, RichEditXmlKind::kQQ);
  });
}

std::string ContentToWeChatRichEditXml(const std::u16string& content_json,
                                       const std::u16string& image_folder) {
  return FromContent<std::string>(content_json, image_folder, [](const auto& runs) {
    return BuildRichEditXml(runs, RichEditXmlKind::kWeChat);
  });
}

std::u16string ContentToDingText(const std::u16string& content_json,
                                 const std::u16string& image_folder) {
  return FromContent<std::u16string>(content_json, image_folder, BuildDingText);
}

std::string ContentToHtmlFormat(const std::u16string& content_json,
                                const std::u16string& image_folder) {
  return FromContent<std::string>(content_json, image_folder, BuildHtmlFormat);
}

// Takes the text straight from the JSON without building runs, so it needs no image folder and
// does not pass through GuardContentWriter.
std::u16string ContentToUnicodeText(const std::u16string& content_json) {
  std::u16string text;
  if (!GetContentText(content_json, &text)) return {};
  return text;
}

}  // namespace zettrapad
