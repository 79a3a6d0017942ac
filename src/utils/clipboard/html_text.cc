#include "src/utils/clipboard/html_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

std::u16string DecodeBytes(std::string_view bytes) {
  auto utf16 = [&bytes](size_t from, bool little) {
    std::u16string text;
    for (size_t i = from; i + 1 < bytes.size(); i += 2) {
      const auto a = static_cast<uint8_t>(bytes[i]);
      const auto b = static_cast<uint8_t>(bytes[i + 1]);
      const char16_t unit =
          little ? static_cast<char16_t>(a | (b << 8)) : static_cast<char16_t>((a << 8) | b);
      if (unit == 0) break;
      text += unit;
    }
    return text;
  };
  if (bytes.starts_with("\xFF\xFE")) return utf16(2, true);
  if (bytes.starts_with("\xFE\xFF")) return utf16(2, false);
  if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') return utf16(0, true);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return nbase::Utf8ToWide(bytes.substr(0, bytes.find('\0')));
}

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

std::u16string Lower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

void AppendCodePoint(uint32_t code, std::u16string* out) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code >= 0x10000) {
    code -= 0x10000;
    *out += static_cast<char16_t>(0xD800 + (code >> 10));
    *out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  } else {
    *out += static_cast<char16_t>(code);
  }
}

// Decodes the reference at |text|[i] ('&'); false when it is none, and the
// '&' then stands for itself.
bool DecodeReference(std::u16string_view text, size_t* i, std::u16string* out) {
  // Only a short name can follow, so the search for its end stays short too.
  const size_t found = text.substr(*i, 11).find(u';');
  if (found == std::u16string_view::npos) return false;
  const size_t semicolon = *i + found;
  const std::u16string name(text.substr(*i + 1, semicolon - *i - 1));
  if (name.size() > 1 && name[0] == u'#') {
    const bool hex = name[1] == u'x' || name[1] == u'X';
    const std::u16string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    uint32_t code = 0;
    for (char16_t c : digits) {
      int value = c >= u'0' && c <= u'9'          ? c - u'0'
                  : hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                  : hex && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                  : -1;
      if (value < 0) return false;
      code = std::min<uint32_t>(code * (hex ? 16 : 10) + value, 0x110000);
    }
    AppendCodePoint(code, out);
  } else {
    static constexpr std::array<std::pair<std::u16string_view, char16_t>, 6> kNames = {{
        {u"amp", u'&'},
        {u"lt", u'<'},
        {u"gt", u'>'},
        {u"quot", u'"'},
        {u"apos", u'\''},
        {u"nbsp", u' '},
    }};
    const auto it = std::find_if(kNames.begin(), kNames.end(),
                                 [&name](const auto& entry) { return entry.first == name; });
    if (it == kNames.end()) return false;
    *out += it->second;
  }
  *i = semicolon;
  return true;
}

bool IsBlock(std::u16string_view tag) {
  static constexpr std::u16string_view kBlocks[] = {
      u"p",  u"div", u"li", u"tr",    u"h1",  u"h2",         u"h3",      u"h4",     u"h5",
      u"h6", u"ul",  u"ol", u"table", u"pre", u"blockquote", u"section", u"article"};
  return std::find(std::begin(kBlocks), std::end(kBlocks), tag) != std::end(kBlocks);
}

}  // namespace

std::u16string HtmlToPlainText(std::string_view bytes) {
  const std::u16string html = DecodeBytes(bytes);
  std::u16string out;
  bool space = false;  // white space waits to be written as one space
  int pre = 0;
  std::u16string lower;  // |html| in lower case, made once when a raw-text element needs it
  auto line_break = [&out, &space] {
    space = false;
    while (!out.empty() && out.back() == u' ') out.pop_back();
    out += u'\n';
  };
  auto block_break = [&out, &line_break] {
    if (!out.empty() && out.back() != u'\n') line_break();
  };
  for (size_t i = 0; i < html.size(); ++i) {
    const char16_t c = html[i];
    if (c == u'<') {
      if (html.compare(i, 4, u"<!--") == 0) {
        const size_t end = html.find(u"-->", i + 4);
        i = end == std::u16string::npos ? html.size() : end + 2;
        continue;
      }
      // The tag ends at the first '>' outside a quoted attribute value.
      size_t end = i + 1;
      char16_t quote = 0;
      for (; end < html.size(); ++end) {
        if (quote) {
          if (html[end] == quote) quote = 0;
        } else if (html[end] == u'"' || html[end] == u'\'') {
          quote = html[end];
        } else if (html[end] == u'>') {
          break;
        }
      }
      size_t name_begin = i + 1;
      const bool closing = name_begin < end && html[name_begin] == u'/';
      if (closing) ++name_begin;
      size_t name_end = name_begin;
      while (name_end < end && !IsSpace(html[name_end]) && html[name_end] != u'/' &&
             html[name_end] != u'>') {
        ++name_end;
      }
      const std::u16string tag =
          Lower(std::u16string_view(html).substr(name_begin, name_end - name_begin));
      i = std::min(end, html.size());
      if (!closing && (tag == u"script" || tag == u"style" || tag == u"head" || tag == u"title")) {
        if (lower.empty()) lower = Lower(html);
        const size_t close = lower.find(u"</" + tag, i);
        if (close == std::u16string::npos) break;
        i = html.find(u'>', close);
        if (i == std::u16string::npos) break;
      } else if (tag == u"br") {
        line_break();
      } else if (IsBlock(tag)) {
        block_break();
        if (tag == u"pre") pre = std::max(0, pre + (closing ? -1 : 1));
      }
      continue;
    }
    if (!pre && IsSpace(c)) {
      space = true;
      continue;
    }
    if (space && !out.empty() && out.back() != u'\n') out += u' ';
    space = false;
    if (c == u'&' && DecodeReference(html, &i, &out)) continue;
    out += c == u'\r' ? u'\n' : c;
  }
  while (!out.empty() && (out.back() == u'\n' || out.back() == u' ')) out.pop_back();
  return out;
}

}  // namespace zettrapad
