#include "src/utils/note_content.h"

#include <cmath>
#include <exception>
#include <optional>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/utils/json_accessors.h"
#include "src/utils/unit_blocks.h"

namespace zettrapad {

namespace {

// "type" must be a number; only the whole values 0 and 1 name an element kind.
bool ReadElementKind(const JsonValue& element, ContentElement::Kind* kind) {
  const JsonValue* type = FindJsonMember(element, u"type");
  if (type == nullptr || !type->IsNumber()) return false;
  double value = type->GetDouble();
  if (value == 0) {
    *kind = ContentElement::Kind::kText;
    return true;
  }
  if (value == 1) {
    *kind = ContentElement::Kind::kImage;
    return true;
  }
  return false;
}

// The document read: the rules every reader keeps.
bool VisitParsedElements(const std::u16string& content_json, const ElementVisitor& visit) {
  JsonDocument document;
  const JsonValue* content = nullptr;
  if (!ParseJson(content_json, document) || !GetJsonArray(document, u"content", &content)) {
    return false;
  }
  std::u16string value;
  for (const JsonValue& element : content->GetArray()) {
    ContentElement::Kind kind;
    if (!element.IsObject() || !ReadElementKind(element, &kind)) continue;
    value.clear();
    if (kind == ContentElement::Kind::kText) {
      GetJsonString(element, u"text", &value);
    } else {
      GetJsonStringWhole(element, u"filepath", &value);
    }
    visit(kind, value);
  }
  return true;
}

// Names of a known length, compared without a walk to find their end.
constexpr std::u16string_view kContentKey = u"content";
constexpr std::u16string_view kTypeKey = u"type";
constexpr std::u16string_view kTextKey = u"text";
constexpr std::u16string_view kPathKey = u"filepath";

// What ends a run of a string's plain units.
bool EndsRun(char16_t c) { return c < 0x20 || c == u'"' || c == u'\\'; }

// Reads the elements straight from the text, without a document, for text in
// the plain shapes that stored content has: a parse and a document per note
// cost more than the rest of an export's work on it. It answers only where the
// document read is sure to give the same; anything else (a syntax error, a
// number with a fraction or exponent or many digits, a \u escape of a
// surrogate, deep nesting) leaves the answer to the document read, which also
// logs what it refuses. With no surrogate escape there is none for the parse's
// check of lone ones to find.
class ElementScanner {
 public:
  enum class Outcome { kRead, kNoContent, kUnsure };

  Outcome Scan(const std::u16string& text) {
    begin_of_text_ = p_ = text.c_str();
    end_ = p_ + text.size();
    decoded_.clear();
    found_.clear();
    SkipBlanks();
    if (*p_ != u'{') return Outcome::kUnsure;
    bool content_seen = false;
    bool content_is_array = false;
    if (!Object(1, [&](std::u16string_view key, int depth) {
          if (content_seen || key != kContentKey) return Value(depth);
          content_seen = true;
          if (*p_ != u'[') return Value(depth);
          content_is_array = true;
          return Elements(depth);
        })) {
      return Outcome::kUnsure;
    }
    SkipBlanks();
    // A NUL ends the text, as it ends the parser's stream.
    if (*p_ != u'\0') return Outcome::kUnsure;
    return content_is_array ? Outcome::kRead : Outcome::kNoContent;
  }

  void Visit(const ElementVisitor& visit) const {
    for (const Found& found : found_) visit(found.kind, View(found.value));
  }

 private:
  // Deeper text is left to the document read.
  static constexpr int kMaxDepth = 32;

  // A string's text: a range of the JSON text, or of |decoded_| once escapes
  // were taken out of it.
  struct Text {
    bool decoded = false;
    size_t offset = 0;
    size_t size = 0;
  };
  struct Found {
    ContentElement::Kind kind;
    Text value;
  };

  std::u16string_view View(const Text& text) const {
    const char16_t* base = text.decoded ? decoded_.data() : begin_of_text_;
    return std::u16string_view(base + text.offset, text.size);
  }

  // The unit an escape stands for, past it; false where the parser fails or
  // would meet a surrogate.
  static bool Escape(const char16_t** at, char16_t* unit) {
    const char16_t* const p = *at;
    switch (p[1]) {
      case u'"':
        *unit = u'"';
        break;
      case u'\\':
        *unit = u'\\';
        break;
      case u'/':
        *unit = u'/';
        break;
      case u'b':
        *unit = u'\b';
        break;
      case u'f':
        *unit = u'\f';
        break;
      case u'n':
        *unit = u'\n';
        break;
      case u'r':
        *unit = u'\r';
        break;
      case u't':
        *unit = u'\t';
        break;
      case u'u': {
        unsigned code = 0;
        // A NUL is no digit, so the digits are never read past the text.
        for (int i = 2; i < 6; ++i) {
          const int digit = HexDigitValue(p[i]);
          if (digit < 0) return false;
          code = code * 16 + static_cast<unsigned>(digit);
        }
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        *unit = static_cast<char16_t>(code);
        *at = p + 6;
        return true;
      }
      default:
        return false;
    }
    *at = p + 2;
    return true;
  }

  // The string at |p_| (its opening quote), into |out| when given, escapes
  // written into |sink|.
  bool String(Text* out, std::u16string* sink) {
    const char16_t* q = p_ + 1;
    const char16_t* run = q;
    const char16_t* const end = end_;
    bool decoding = false;
    const size_t decoded_from = sink ? sink->size() : 0;
    for (;;) {
      // The text's terminator stops the units, so the walk never passes it.
      while (q + kUnitBlock <= end && !BlockHasControlOr(q, u'"', u'\\')) q += kUnitBlock;
      while (!EndsRun(*q)) ++q;
      if (*q == u'"') break;
      if (*q != u'\\') return false;  // a control unit or the end of the text
      char16_t unit;
      const char16_t* const at = q;
      if (!Escape(&q, &unit)) return false;
      if (sink) {
        sink->append(run, at);
        sink->push_back(unit);
      }
      decoding = true;
      run = q;
    }
    if (out) {
      if (decoding && sink) {
        sink->append(run, q);
        *out = {true, decoded_from, sink->size() - decoded_from};
      } else {
        *out = {false, static_cast<size_t>(run - begin_of_text_), static_cast<size_t>(q - run)};
      }
    }
    p_ = q + 1;
    return true;
  }

  void SkipBlanks() {
    while (*p_ == u' ' || *p_ == u'\n' || *p_ == u'\r' || *p_ == u'\t') ++p_;
  }

  // A whole number of a few digits, as the parser reads it; |value| when given.
  bool Number(int* value) {
    const bool minus = *p_ == u'-';
    const char16_t* q = p_ + (minus ? 1 : 0);
    const char16_t* digits = q;
    if (*q == u'0') {
      ++q;
    } else {
      while (*q >= u'0' && *q <= u'9' && q - digits < 9) ++q;
      if (q == digits) return false;
    }
    if ((*q >= u'0' && *q <= u'9') || *q == u'.' || *q == u'e' || *q == u'E') return false;
    if (value) {
      int v = 0;
      for (const char16_t* d = digits; d != q; ++d) v = v * 10 + (*d - u'0');
      *value = minus ? -v : v;
    }
    p_ = q;
    return true;
  }

  bool Literal(std::u16string_view word) {
    for (char16_t c : word) {
      if (*p_ != c) return false;
      ++p_;
    }
    return true;
  }

  // The items of the object or array at |p_| up to |close|, each read by |item|.
  template <class Item>
  bool Items(int depth, char16_t close, Item&& item) {
    if (depth > kMaxDepth) return false;
    ++p_;
    SkipBlanks();
    if (*p_ == close) {
      ++p_;
      return true;
    }
    for (;;) {
      if (!item()) return false;
      SkipBlanks();
      if (*p_ == close) {
        ++p_;
        return true;
      }
      if (*p_ != u',') return false;
      ++p_;
      SkipBlanks();
    }
  }

  // The members of the object at |p_|, each value handed to |member| with
  // |p_| at its first unit.
  template <class Member>
  bool Object(int depth, Member&& member) {
    return Items(depth, u'}', [&] {
      if (*p_ != u'"') return false;
      Text key;
      key_.clear();
      if (!String(&key, &key_)) return false;
      SkipBlanks();
      if (*p_ != u':') return false;
      ++p_;
      SkipBlanks();
      const std::u16string_view name = key.decoded ? std::u16string_view(key_) : View(key);
      return member(name, depth + 1);
    });
  }

  template <class Element>
  bool Array(int depth, Element&& element) {
    return Items(depth, u']', [&] { return element(depth + 1); });
  }

  // Any value, read for its syntax only.
  bool Value(int depth) {
    switch (*p_) {
      case u'"':
        return String(nullptr, nullptr);
      case u'{':
        return Object(depth, [this](std::u16string_view, int inner) { return Value(inner); });
      case u'[':
        return Array(depth, [this](int inner) { return Value(inner); });
      case u't':
        return Literal(u"true");
      case u'f':
        return Literal(u"false");
      case u'n':
        return Literal(u"null");
      default:
        return Number(nullptr);
    }
  }

  // The content array: its objects are elements, anything else is skipped.
  bool Elements(int depth) {
    return Array(depth, [this](int inner) { return *p_ == u'{' ? Element(inner) : Value(inner); });
  }

  // One element. Of members named alike the first counts, as in lookups.
  bool Element(int depth) {
    bool type_seen = false, text_seen = false, path_seen = false;
    int type = -1;  // neither kind unless a whole 0 or 1
    Text text, path;
    const bool ok = Object(depth, [&](std::u16string_view key, int inner) {
      if (!type_seen && key == kTypeKey) {
        type_seen = true;
        if (*p_ == u'-' || (*p_ >= u'0' && *p_ <= u'9')) return Number(&type);
        return Value(inner);
      }
      bool* seen = !text_seen && key == kTextKey   ? &text_seen
                   : !path_seen && key == kPathKey ? &path_seen
                                                   : nullptr;
      if (seen == nullptr) return Value(inner);
      *seen = true;
      if (*p_ != u'"') return Value(inner);
      if (seen == &path_seen) return String(&path, &decoded_);  // a NUL refuses it whole
      return String(&text, &decoded_) && CutAtNul(&text);
    });
    if (!ok) return false;
    if (type == 0) found_.push_back({ContentElement::Kind::kText, text});
    if (type == 1) found_.push_back({ContentElement::Kind::kImage, path});
    return true;
  }

  // A text read out stops at its first NUL; only an escape can put one in.
  bool CutAtNul(Text* text) const {
    if (text->decoded) {
      const size_t nul = View(*text).find(u'\0');
      if (nul != std::u16string_view::npos) text->size = nul;
    }
    return true;
  }

  const char16_t* begin_of_text_ = nullptr;
  const char16_t* p_ = nullptr;
  const char16_t* end_ = nullptr;
  std::u16string decoded_;
  std::u16string key_;
  std::vector<Found> found_;
};

}  // namespace

bool VisitContentElements(const std::u16string& content_json, const ElementVisitor& visit) {
  // One scanner a thread keeps its buffers from note to note; a visit that
  // reads content again gets one of its own.
  thread_local ElementScanner shared;
  thread_local bool shared_busy = false;
  std::optional<ElementScanner> own;
  ElementScanner& scanner = shared_busy ? own.emplace() : shared;
  ElementScanner::Outcome outcome = ElementScanner::Outcome::kUnsure;
  try {
    outcome = scanner.Scan(content_json);
  } catch (const std::exception&) {
    // The document read meets the same and logs it.
  }
  if (outcome == ElementScanner::Outcome::kUnsure) {
    return VisitParsedElements(content_json, visit);
  }
  if (outcome == ElementScanner::Outcome::kNoContent) return false;
  const bool was_busy = shared_busy;
  shared_busy = true;
  struct Release {
    bool& busy;
    bool was;
    ~Release() { busy = was; }
  } release{shared_busy, was_busy};
  scanner.Visit(visit);
  return true;
}

bool ReadContentElements(const std::u16string& content_json,
                         std::vector<ContentElement>* elements) {
  std::vector<ContentElement> read;
  if (!VisitContentElements(content_json,
                            [&read](ContentElement::Kind kind, std::u16string_view value) {
                              read.push_back({kind, std::u16string(value)});
                            })) {
    return false;
  }
  *elements = std::move(read);
  return true;
}

bool IsUsableImageFileName(std::u16string_view name) { return nbase::IsPlainFileName(name); }

std::u16string ItemTextOf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    const bool kept = c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v';
    if ((c < 0x20 || c == 0x7F) && !kept) continue;
    out.push_back(c);
  }
  return out;
}

std::u16string MakeEmptyContentJson() {
  JsonDocument document;
  document.SetObject();
  SetJsonString(document, u"version", gAppConstants->data_version);
  JsonValue content(rapidjson::kArrayType);
  SetJsonValue(document, u"content", content);
  return SerializeJson(document);
}

std::u16string MakeTextRunContentJson(const std::u16string& text, const int64_t* font_size,
                                      const std::u16string* color) {
  JsonDocument document;
  document.SetObject();
  SetJsonString(document, u"version", gAppConstants->data_version);
  JsonValue run(rapidjson::kObjectType);
  AddJsonInt64(run, u"type", 0, document);
  AddJsonString(run, u"text", text, document);
  if (font_size != nullptr) AddJsonInt64(run, u"font_size", *font_size, document);
  if (color != nullptr) AddJsonString(run, u"color", *color, document);
  JsonValue content(rapidjson::kArrayType);
  content.PushBack(run, document.GetAllocator());
  SetJsonValue(document, u"content", content);
  return SerializeJson(document);
}

bool IsContentJsonNonEmpty(const std::u16string& content_json, const std::u16string& image_folder) {
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  for (const ContentElement& element : elements) {
    if (element.kind == ContentElement::Kind::kText) {
      if (!element.value.empty()) return true;
    } else if (IsUsableImageFileName(element.value) &&
               nbase::FilePathIsExist(nbase::WideToUtf8(image_folder + element.value), false)) {
      return true;
    }
  }
  return false;
}

namespace {

// "#RRGGBB" read as the editors read a colour (its hexadecimal digits up to
// the first other character) gives black.
bool IsBlackColorText(std::u16string_view text) {
  if (text.empty()) return false;
  for (const char16_t c : text.substr(1)) {
    const bool hex =
        (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) break;
    if (c != u'0') return false;
  }
  return true;
}

}  // namespace

bool NormalizeContentJson(const std::u16string& content_json, std::u16string* out) {
  JsonDocument document;
  if (!ParseJson(content_json, document)) return false;
  document.EraseMember(u"version");
  auto content = document.FindMember(u"content");
  if (content != document.MemberEnd() && content->value.IsArray()) {
    for (JsonValue& element : content->value.GetArray()) {
      if (!element.IsObject()) continue;
      // Black is shown as the look's own text colour in every look, as is a
      // text without a colour: an editor writes one or the other by the look
      // it shows, for the same text.
      auto color = element.FindMember(u"color");
      if (color != element.MemberEnd() && color->value.IsString() &&
          IsBlackColorText({color->value.GetString(), color->value.GetStringLength()})) {
        element.EraseMember(color);
      }
      // The editor writes a line break as "\n"; texts made elsewhere (the
      // first run's notes, other clients) hold "\r\n": the same text.
      auto text = element.FindMember(u"text");
      if (text == element.MemberEnd() || !text->value.IsString()) continue;
      const std::u16string was(text->value.GetString(), text->value.GetStringLength());
      if (was.find(u'\r') == std::u16string::npos) continue;
      std::u16string broken;
      for (size_t i = 0; i < was.size(); ++i) {
        if (was[i] != u'\r') {
          broken.push_back(was[i]);
        } else if (i + 1 >= was.size() || was[i + 1] != u'\n') {
          broken.push_back(u'\n');
        }
      }
      text->value.SetString(broken.c_str(), static_cast<rapidjson::SizeType>(broken.size()),
                            document.GetAllocator());
    }
  }
  *out = SerializeJson(document);
  return true;
}

bool IsSameContentJson(const std::u16string& first, const std::u16string& second) {
  std::u16string normal_first;
  std::u16string normal_second;
  return NormalizeContentJson(first, &normal_first) &&
         NormalizeContentJson(second, &normal_second) && normal_first == normal_second;
}

bool GetContentImagePaths(const std::u16string& content_json, std::vector<std::u16string>* paths) {
  if (content_json.empty()) return true;
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  for (ContentElement& element : elements) {
    if (element.kind == ContentElement::Kind::kImage && IsUsableImageFileName(element.value)) {
      paths->push_back(std::move(element.value));
    }
  }
  return true;
}

bool GetContentImageFullPaths(const std::u16string& content_json,
                              const std::u16string& image_folder,
                              std::vector<std::u16string>* paths) {
  std::vector<std::u16string> names;
  if (!GetContentImagePaths(content_json, &names)) return false;
  for (std::u16string& name : names) name.insert(0, image_folder);
  *paths = std::move(names);
  return true;
}

ThumbnailSourceMap& ThumbnailSourceMap::GetInstance() {
  static ThumbnailSourceMap instance;
  return instance;
}

void ThumbnailSourceMap::Set(const std::u16string& thumbnail_path,
                             const std::u16string& image_path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  sources_[thumbnail_path] = image_path;
}

bool ThumbnailSourceMap::Find(const std::u16string& thumbnail_path,
                              std::u16string* image_path) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = sources_.find(thumbnail_path);
  if (it == sources_.end()) return false;
  *image_path = it->second;
  return true;
}

}  // namespace zettrapad
