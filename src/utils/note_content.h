// Note content JSON: {"version":"101","content":[elements]}, where an element is a
// text run {"type":0,"text":...} (with style members in the styled form) or an
// image {"type":1,"filepath":...} naming a file in the account image folder.
//
// Reading rules shared by every reader: the text is parsed as ParseJson does; the
// root must be an object whose "content" is an array; elements that are no
// objects, have no numeric "type" or a type other than 0 or 1 are skipped.
//
// An image "filepath" comes from sync, team members, imports and the clipboard,
// so only a plain file name (no separator, not "." or "..") names an image file;
// any other value is treated as a missing image.
//
// Free functions without state; any thread, except ThumbnailSourceMap (UI thread).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zettrapad {

struct ContentElement {
  enum class Kind { kText, kImage };
  Kind kind = Kind::kText;
  // The run's "text" or the image's "filepath"; empty when missing or not a string.
  std::u16string value;
};

// The text and image elements of |content_json| in order. False, |elements|
// untouched, when the text does not parse, the root is no object or "content" is
// missing or no array.
bool ReadContentElements(const std::u16string& content_json, std::vector<ContentElement>* elements);

using ElementVisitor = std::function<void(ContentElement::Kind kind, std::u16string_view value)>;

// The same elements handed to |visit| in order, without a copy of each value
// (|value| lasts for the call). Nothing is visited when the read fails: the
// elements are handed on once the whole text is read.
bool VisitContentElements(const std::u16string& content_json, const ElementVisitor& visit);

// True when |name| may be joined to the image folder: not empty and a plain file name.
bool IsUsableImageFileName(std::u16string_view name);

// An item's text (to-do, remind, time-axis) without the control characters its
// editor does not let a user type: of U+0000-U+001F and U+007F only tab, line
// feed, carriage return and the soft line break (U+000B) stay.
std::u16string ItemTextOf(std::u16string_view text);

// {"version":"101","content":[]}, with the constants' data version.
std::u16string MakeEmptyContentJson();

// The content of one text run of |text|: in |font_size| and |color| where
// given (a normal note's styled run), plain otherwise (an item's).
std::u16string MakeTextRunContentJson(const std::u16string& text,
                                      const int64_t* font_size = nullptr,
                                      const std::u16string* color = nullptr);

// True when the content shows something: a text run of at least one character,
// or an image whose file exists in |image_folder| (which ends with '/').
bool IsContentJsonNonEmpty(const std::u16string& content_json, const std::u16string& image_folder);

// The compact text without the root member "version", a text element's "\r\n"
// and lone "\r" written "\n". Only a parse and an object root are required.
// False, |out| untouched, otherwise.
bool NormalizeContentJson(const std::u16string& content_json, std::u16string* out);

// Both normalise and the normalised texts are equal: "version", blanks between
// tokens and the form of a text's line breaks do not count; member and element
// order do.
bool IsSameContentJson(const std::u16string& first, const std::u16string& second);

// Appends the usable image file names in order. An empty |content_json| is true
// and adds nothing.
bool GetContentImagePaths(const std::u16string& content_json, std::vector<std::u16string>* paths);

// Replaces |paths| with |image_folder| + each usable image file name, in order.
bool GetContentImageFullPaths(const std::u16string& content_json,
                              const std::u16string& image_folder,
                              std::vector<std::u16string>* paths);

// Maps the full path of a shown thumbnail back to the full path of its image.
// Process-wide, never emptied; UI thread only, no lock.
class ThumbnailSourceMap {
 public:
  static ThumbnailSourceMap& GetInstance();

  // Adds or overwrites the entry of |thumbnail_path|.
  void Set(const std::u16string& thumbnail_path, const std::u16string& image_path);
  // False when |thumbnail_path| has no entry; |image_path| is then untouched.
  bool Find(const std::u16string& thumbnail_path, std::u16string* image_path) const;

 private:
  std::unordered_map<std::u16string, std::u16string> sources_;
};

}  // namespace zettrapad
