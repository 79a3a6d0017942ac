#include "src/utils/content_text.h"

#include <algorithm>

#include "kit/base/string_util.h"
#include "src/utils/note_content.h"

namespace zettrapad {

namespace {

void SoftBreaksToLineFeeds(std::u16string* text) {
  std::replace(text->begin(), text->end(), u'\v', u'\n');
}

void RemoveLineFeeds(std::u16string* text) { std::erase(*text, u'\n'); }

}  // namespace

bool GetContentText(const std::u16string& content_json, std::u16string* text) {
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  for (const ContentElement& element : elements) {
    if (element.kind == ContentElement::Kind::kText) text->append(element.value);
  }
  return true;
}

bool ContentJsonToPlainText(const std::u16string& content_json, std::u16string* text,
                            bool keep_line_feeds) {
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  std::u16string plain;
  for (const ContentElement& element : elements) {
    plain.append(element.kind == ContentElement::Kind::kText ? std::u16string_view(element.value)
                                                             : kPlainTextImagePlaceholder);
  }
  SoftBreaksToLineFeeds(&plain);
  if (!keep_line_feeds) RemoveLineFeeds(&plain);
  *text = std::move(plain);
  return true;
}

bool ContentJsonToSummaryText(const std::u16string& content_json, std::u16string* text) {
  std::vector<ContentElement> elements;
  if (!ReadContentElements(content_json, &elements)) return false;
  std::u16string summary;
  bool has_image = false;
  for (const ContentElement& element : elements) {
    if (element.kind == ContentElement::Kind::kText) {
      summary.append(element.value);
    } else {
      has_image = true;
    }
  }
  if (has_image) summary.append(kSummaryImagePlaceholder);
  SoftBreaksToLineFeeds(&summary);
  RemoveLineFeeds(&summary);
  *text = std::move(summary);
  return true;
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
