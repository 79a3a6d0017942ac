#include "src/utils/content_text.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <exception>

#include "kit/base/string_util.h"
#include "src/utils/json_accessors.h"
#include "src/utils/note_content.h"
#include "src/utils/unit_blocks.h"

namespace zettrapad {

namespace {

bool IsBreak(char16_t c) { return c == u'\v' || c == u'\n'; }

// Calls |at| with the place of each unit of |text| that |is_mark| takes, in
// order; only control units may be marks. Most runs have none at all.
template <class IsMark, class At>
void ForEachMark(std::u16string_view text, IsMark is_mark, At at) {
  const size_t n = text.size();
  size_t i = 0;
  for (;;) {
    while (i + kUnitBlock <= n && !BlockHasControl(text.data() + i)) i += kUnitBlock;
    const size_t block_end = std::min(n, i + kUnitBlock);
    for (; i < block_end; ++i) {
      if (is_mark(text[i])) at(i);
    }
    if (i == n) return;
  }
}

// Appends |run| with soft breaks (U+000B) as line feeds, line feeds dropped
// unless kept.
void AppendPlain(std::u16string_view run, bool keep_line_feeds, std::u16string* out) {
  size_t from = 0;
  ForEachMark(run, IsBreak, [&](size_t i) {
    out->append(run.data() + from, i - from);
    if (keep_line_feeds) out->push_back(u'\n');
    from = i + 1;
  });
  out->append(run.data() + from, run.size() - from);
}

// Visits the elements with |text| cleared before the first of them, and
// cleared on a read without elements: |text| is left alone when the read
// fails. The values are read from |content_json|, so a |text| that is the
// content itself is written only after they are.
template <class Append>
bool ReplaceFromElements(const std::u16string& content_json, std::u16string* text, Append append) {
  if (text == &content_json) {
    std::u16string result;
    if (!ReplaceFromElements(content_json, &result, append)) return false;
    *text = std::move(result);
    return true;
  }
  // One pointer captured, which the visitor's function holds without an allocation.
  struct State {
    std::u16string* text;
    Append& append;
    bool started = false;
  } state{text, append};
  const bool read = VisitContentElements(
      content_json, [&state](ContentElement::Kind kind, std::u16string_view value) {
        if (!state.started) state.text->clear();
        state.started = true;
        state.append(state.text, kind, value);
      });
  if (!read) return false;
  if (!state.started) text->clear();
  return true;
}

// Gathers the string values of "text" members, wherever they lie.
class RunTexts : public rapidjson::BaseReaderHandler<JsonEncoding, RunTexts> {
 public:
  explicit RunTexts(std::u16string* out) : out_(out) {}
  bool Default() {
    text_value_ = false;
    return true;
  }
  bool Key(const char16_t* name, rapidjson::SizeType length, bool) {
    text_value_ = std::u16string_view(name, length) == u"text";
    return true;
  }
  bool String(const char16_t* value, rapidjson::SizeType length, bool) {
    if (text_value_) out_->append(value, length).push_back(u' ');
    text_value_ = false;
    return true;
  }

 private:
  std::u16string* out_;
  bool text_value_ = false;
};

// The runs' texts of JSON that does not read as content, up to where it stops
// being JSON (a body cut short keeps the runs before the cut).
std::u16string SalvagedRunTexts(const std::u16string& body) {
  std::u16string texts;
  try {
    RunTexts handler(&texts);
    rapidjson::GenericStringStream<JsonEncoding> stream(body.c_str());
    // The iterative parse holds its nesting in a stack of its own, not in
    // recursion: a body nested deep cannot exhaust the thread's stack.
    rapidjson::GenericReader<JsonEncoding, JsonEncoding, JsonBaseAllocator> reader;
    reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(stream,
                                                                                     handler);
  } catch (const std::exception&) {
    // What was gathered before memory ran out is still text.
  }
  return texts;
}

}  // namespace

bool GetContentText(const std::u16string& content_json, std::u16string* text) {
  if (text == &content_json) {
    std::u16string copy = content_json;
    return GetContentText(copy, text);
  }
  return VisitContentElements(content_json,
                              [text](ContentElement::Kind kind, std::u16string_view value) {
                                if (kind == ContentElement::Kind::kText) text->append(value);
                              });
}

bool ContentJsonToPlainText(const std::u16string& content_json, std::u16string* text,
                            bool keep_line_feeds) {
  return ReplaceFromElements(
      content_json, text,
      [keep_line_feeds](std::u16string* out, ContentElement::Kind kind, std::u16string_view value) {
        AppendPlain(kind == ContentElement::Kind::kText ? value : kPlainTextImagePlaceholder,
                    keep_line_feeds, out);
      });
}

bool ContentJsonToSummaryText(const std::u16string& content_json, std::u16string* text) {
  bool has_image = false;
  if (!ReplaceFromElements(
          content_json, text,
          [&has_image](std::u16string* out, ContentElement::Kind kind, std::u16string_view value) {
            if (kind == ContentElement::Kind::kText) {
              AppendPlain(value, false, out);
            } else {
              has_image = true;
            }
          })) {
    return false;
  }
  if (has_image) text->append(kSummaryImagePlaceholder);
  return true;
}

std::u16string OneLineText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  bool space = false;  // a space is owed before the next character drawn
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      if (space && !out.empty()) out.push_back(u' ');
      space = false;
      out.push_back(c);
      out.push_back(text[++i]);
      continue;
    }
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
        c == 0x85 || c == 0x2028 || c == 0x2029) {
      space = true;
      continue;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || high || low || c == 0xFFFC || c == 0xFFFD) {
      continue;
    }
    if (space && !out.empty()) out.push_back(u' ');
    space = false;
    out.push_back(c);
  }
  return out;
}

std::u16string HitBodyLine(const std::u16string& body) {
  std::u16string plain;
  if (ContentJsonToPlainText(body, &plain, false)) return OneLineText(plain);
  const size_t first = body.find_first_not_of(u" \t\r\n");
  const bool json = first != std::u16string::npos && (body[first] == u'{' || body[first] == u'[');
  return OneLineText(json ? SalvagedRunTexts(body) : body);
}

bool ContentJsonToLines(const std::u16string& content_json, std::vector<std::u16string>* lines) {
  std::u16string plain;
  if (!ContentJsonToPlainText(content_json, &plain, true)) return false;
  // CR LF and a lone CR end lines too: notes written elsewhere (the tutorial's
  // among them) carry them, and a CR kept in a line shows in every export.
  *lines = nbase::SplitNonEmpty(plain, u"\r\n");
  return true;
}

}  // namespace zettrapad
