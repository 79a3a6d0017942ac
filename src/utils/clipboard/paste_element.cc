#include "src/utils/clipboard/paste_element.h"

#include "src/tool/media/emoji_registry.h"

namespace zettrapad {

void AddPlainTextElement(const std::u16string& text, std::vector<PasteElement>* elements) {
  if (text.empty()) return;
  PasteElement element;
  element.kind = PasteElement::kPlainText;
  element.plain_text = text;
  elements->push_back(std::move(element));
}

void AddImageElement(const std::u16string& image_file, std::vector<PasteElement>* elements) {
  if (image_file.empty()) return;
  PasteElement element;
  element.kind = PasteElement::kImage;
  element.image_file = image_file;
  elements->push_back(std::move(element));
}

int CountPastedImages(const std::vector<PasteElement>& elements) {
  return CountPastedImagesAndText(elements).images;
}

PastedCounts CountPastedImagesAndText(const std::vector<PasteElement>& elements) {
  PastedCounts counts;
  for (const PasteElement& element : elements) {
    if (element.kind == PasteElement::kImage) {
      if (!EmojiRegistry::GetInstance().IsEmojiFile(element.image_file)) ++counts.images;
    } else if (element.kind == PasteElement::kPlainText) {
      counts.text_length += static_cast<int>(element.plain_text.size());
    } else if (element.kind == PasteElement::kStyledText) {
      counts.text_length += static_cast<int>(element.text.size());
    }
  }
  return counts;
}

}  // namespace zettrapad
