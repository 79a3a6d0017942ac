// The content rule of rich-text fields: how many characters and pictures a
// normal note or an item of each list kind may hold, and the texts a refusal
// shows. The limit checks of the data layer and the paste checks of the
// clipboard both decide through FitsContentLimit, so a field refuses the same
// content whether it is typed, inserted or pasted.
//
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zettrapad {

// What a field is asked to take.
struct ContentLimitRequest {
  bool is_normal_note = false;          // else an item of |note_kind|
  uint32_t normal_note_char_limit = 0;  // the note's own limit (normal notes only)
  std::u16string note_kind;             // "todo_note", "remind_note", "timeline_note"
  bool check_text = false;              // true: characters; false: pictures
  uint32_t added_chars = 0;
  uint32_t added_images = 0;
  // The added characters are a paste's: refused, none of them went in.
  bool pasted = false;
};

// Item requests (is_normal_note false).
ContentLimitRequest MakeTextLimitRequest(const std::u16string& note_kind, uint32_t added_chars);
ContentLimitRequest MakeImageLimitRequest(const std::u16string& note_kind, uint32_t added_images);
// Normal-note requests.
ContentLimitRequest MakeNormalNoteTextRequest(uint32_t char_limit, uint32_t added_chars);
ContentLimitRequest MakeNormalNoteImageRequest(uint32_t added_images);

// |present| is what the field holds now: its characters without line feeds
// for a text request, its pictures for an image request. True when the
// request fits (a total equal to the limit fits); otherwise false with the
// refusal text in |refusal|: the kind's length or picture text, or "内部错误"
// for an item kind other than the three list kinds.
bool FitsContentLimit(const ContentLimitRequest& request, int64_t present, std::u16string* refusal);

}  // namespace zettrapad
