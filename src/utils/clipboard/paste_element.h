// One piece of pasted content and the counts the paste limits look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/utils/rich/styled_text_run.h"

namespace zettrapad {

// The styled-run members are those of kStyledText.
struct PasteElement : StyledTextRun {
  enum Kind : int32_t { kPlainText = 0, kStyledText = 1, kImage = 2 };
  int32_t kind = kPlainText;
  std::u16string plain_text;  // kPlainText
  std::u16string image_file;  // kImage: the path to show (a thumbnail or the stored picture)
  bool operator==(const PasteElement&) const = default;
};

// Append a plain-text or image element; an empty text or path adds nothing.
void AddPlainTextElement(const std::u16string& text, std::vector<PasteElement>* elements);
void AddImageElement(const std::u16string& image_file, std::vector<PasteElement>* elements);

// Images that are not emoji (EmojiRegistry).
int CountPastedImages(const std::vector<PasteElement>& elements);

struct PastedCounts {
  int images = 0;       // as CountPastedImages
  int text_length = 0;  // UTF-16 units of the plain and styled texts
};
PastedCounts CountPastedImagesAndText(const std::vector<PasteElement>& elements);

}  // namespace zettrapad
