// Plain text of note content JSON, without a rich edit: for the stored search
// copy, the clipboard, exports, reminder pop-ups and calendar cells. Content is
// read by the rules of ReadContentElements (src/utils/note_content.h); every
// function answers false and leaves its output alone when that read fails (an
// empty text included). Stateless; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zettrapad {

// Shown in place of each image in plain text: "【图】".
inline constexpr char16_t kPlainTextImagePlaceholder[] = u"\u3010\u56fe\u3011";
// Appended once to a summary that had images: "{图}".
inline constexpr char16_t kSummaryImagePlaceholder[] = u"{\u56fe}";

// Appends the text of every text run, nothing between them; |text| is not cleared.
bool GetContentText(const std::u16string& content_json, std::u16string* text);

// Replaces |text| with the runs and an image placeholder per image; soft line
// breaks (U+000B) become line feeds, which are dropped unless |keep_line_feeds|.
// Carriage returns stay.
bool ContentJsonToPlainText(const std::u16string& content_json, std::u16string* text,
                            bool keep_line_feeds);

// Replaces |text| with the runs on one line and one "{图}" at the end when there
// was any image.
bool ContentJsonToSummaryText(const std::u16string& content_json, std::u16string* text);

// |text| as one line a label draws whole, for a search hit's row: a run of
// line and paragraph breaks, tabs and spaces becomes one space, none at
// either end, and what no font draws as text is left out: the other
// control characters, an embedded object's mark (U+FFFC), unpaired
// surrogates and the replacement mark (U+FFFD) of bytes that were no text.
std::u16string OneLineText(std::u16string_view text);

// The line a search hit's row draws of a body (a note's or an item's stored
// content): OneLineText of its plain text. A body that does not read as
// content gives the texts of its runs as far as its JSON can be read, and a
// body that is no JSON at all (stored as plain text) itself; never the JSON.
// Empty where no text can be got.
std::u16string HitBodyLine(const std::u16string& body);

// Replaces |lines| with the non-empty lines of the plain text.
bool ContentJsonToLines(const std::u16string& content_json, std::vector<std::u16string>* lines);

}  // namespace zettrapad
