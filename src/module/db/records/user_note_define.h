// Change payloads shared by the four note kinds: one struct per change of a
// note's header; the operation name (not the text) tells the kinds apart.
// Plain values; see json_fields.h for the reading rules and the report.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// "user_*_note_modify_theme".
struct UserNoteModifyThemeDetails {
  struct Info {
    std::u16string theme;
    std::u16string custom_theme;
    int64_t custom_bg_color = 0;
    std::u16string custom_style;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserNoteModifyThemeDetails);
};

// "user_*_note_modify_privacy".
struct UserNoteModifyPrivacyDetails {
  struct Info {
    std::u16string privacy;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserNoteModifyPrivacyDetails);
};

// "user_*_note_modify_title".
struct UserNoteModifyTitleDetails {
  struct Info {
    std::u16string title;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserNoteModifyTitleDetails);
};

// "user_*_note_modify_visibility".
struct UserNoteModifyVisibilityDetails {
  struct Info {
    std::u16string visibility;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserNoteModifyVisibilityDetails);
};

// "user_*_note_modify_top"; top_at 0 means not pinned.
struct UserNoteModifyTopDetails {
  struct Info {
    int64_t top_at = 0;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserNoteModifyTopDetails);
};

// "user_*_note_move_to_user": the folder that holds the note and its placement time.
struct UserNoteMoveDetails {
  struct Info {
    std::u16string local_folder_id;
    int64_t fold_at = 0;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_note_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserNoteMoveDetails);
};

// "user_*_note_delete".
struct UserNoteDeleteDetails {
  std::u16string local_note_id;
  int64_t delete_at = 0;
  ZP_JSON_PAYLOAD(UserNoteDeleteDetails);
};

// "user_note_keep_in_deleted": a note's title or a normal note's text typed
// here that never reached the service before another computer deleted the
// note there; sent into the service's deleted row (field "title" or
// "content"), where that computer finds it. Field "item": a list note's item
// as typed here, its whole row as JSON, sent as a new item of that note.
// Field "item_text": so an item another computer deleted while its note stays,
// sent as a change of that deleted item.
struct UserNoteKeepInDeletedDetails {
  std::u16string note_type;
  std::u16string remote_note_id;
  std::u16string field;
  std::u16string text;
  int64_t local_at = 0;
  ZP_JSON_PAYLOAD(UserNoteKeepInDeletedDetails);
};

}  // namespace zettrapad
