// Reading and filling a rich edit as note content sees it: runs of equally
// formatted text and embedded pictures and emoji, their positions, the plain
// text, the picture under a point, and inserting a picture object.
//
// Pictures are the rich edit's image objects: face index 1 for an emoji, 2
// for any other picture; objects with another face index are not reported.
//
// Thread: UI thread, where the rich edits live. A null rich edit reads as an
// empty one and accepts nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"

namespace zettrapad {

inline constexpr int32_t kRichElementText = 0;
inline constexpr int32_t kRichElementImage = 2;
inline constexpr int32_t kRichElementNew = 5;
inline constexpr int32_t kFaceIndexEmoji = 1;
inline constexpr int32_t kFaceIndexPicture = 2;
// The colour of text that names none.
inline constexpr char16_t kDefaultTextColor[] = u"#000000";

// One element of rich-edit content; fields a kind does not use keep their
// new values.
struct RichEditElement {
  int32_t kind = kRichElementNew;  // text 0, image 2; the face index for hit tests
  std::u16string guid;             // images: the object's GUID
  std::u16string text;             // text: characters, CR as CR LF; images: face tag
  uint32_t effects = 0;            // text: effects masked with kRunEffectsMask
  COLORREF text_color = 0;
  COLORREF back_color = 0;
  int32_t height = 0;         // text: twips
  std::u16string image_file;  // images: the file the object shows
  int32_t scale = 0;          // images
  bool operator==(const RichEditElement&) const = default;
};

struct ImagePosition {
  std::u16string image_file;
  int32_t position = 0;
};

// The scale flag of every object the program inserts (kept with the object).
inline constexpr int32_t kImageObjectScaled = 1;
// Where InsertImageOleObject puts its object unless told: at the selection,
// replacing it.
inline constexpr LONG kAtSelection = -1;

// What a picture or emoji object holds besides its file.
struct ImageObjectOptions {
  int32_t face_index = 0;  // a picture's or an emoji face's index
  int32_t width = 0;
  int32_t height = 0;
  std::u16string tag;  // an emoji's face text; none for a picture
  int32_t face_id = 0;
  int32_t scale_flag = kImageObjectScaled;
  std::u16string caption;  // what its placeholder says while it cannot be drawn
};

// Inserts a picture object at |cp| (kAtSelection, or a character position)
// with a fresh GUID. False when there is no rich edit.
bool InsertImageOleObject(ui::RichEdit* edit, const std::u16string& image_file,
                          const ImageObjectOptions& options, LONG cp = kAtSelection);

// The characters of [first, end) (objects as U+FFFC, paragraph ends as CR);
// the count. An empty or reversed range gives 0 and empty text.
int GetRichEditTextRange(ui::RichEdit* edit, LONG first, LONG end, std::u16string* text);

// The whole content as elements (replaces |elements|).
void GetRichEditElements(ui::RichEdit* edit, std::vector<RichEditElement>* elements);
// The selected content; an empty selection leaves |elements| as it was.
void GetRichEditSelectionElements(ui::RichEdit* edit, std::vector<RichEditElement>* elements);
// Appends the text without objects, paragraph ends as CR LF, emoji as their
// face tags.
void GetRichEditPlainText(ui::RichEdit* edit, std::u16string* text);
// Every emoji and picture with its position (replaces |positions|).
void GetRichEditImagePositions(ui::RichEdit* edit, std::vector<ImagePosition>* positions);
// Appends every emoji and picture (kind = face index) to |elements| and
// answers the index of the last one whose last drawn rectangle holds (x, y),
// window client coordinates; -1 when none.
int FindRichEditImageAtPoint(ui::RichEdit* edit, std::vector<RichEditElement>* elements, int x,
                             int y);

}  // namespace zettrapad
