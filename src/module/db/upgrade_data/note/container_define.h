// Rows of the older version's container tables (notes of the four kinds),
// without their text column, and the payloads of its offline changes of one
// note property. Plain values; a new row record holds the defaults a missing
// column leaves, the window rectangle being the constants' default; a
// payload's FromJson the defaults of its missing keys.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// The columns the four tables share.
struct LegacyContainerHeader {
  LegacyContainerHeader();
  std::u16string data_version;
  std::u16string owner_id;
  std::u16string mode;
  std::u16string display;
  std::u16string visibility;
  std::u16string theme;
  std::u16string local_container_id;
  std::u16string remote_container_id;
  std::u16string name;
  std::u16string top;
  std::u16string team_id;
  std::u16string team_role;
  std::u16string team_code;
  int64_t top_at = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int32_t pos_left = 0;
  int32_t pos_top = 0;
  int32_t pos_width = 0;
  int32_t pos_height = 0;
  std::u16string edge_hide;
  std::u16string fixed;
  std::u16string single_show;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
};

struct LegacyNormalContainerRecord : LegacyContainerHeader {
  std::u16string body;
  int64_t local_at = 0;
};

struct LegacyTodoContainerRecord : LegacyContainerHeader {};

struct LegacyRemindContainerRecord : LegacyContainerHeader {
  LegacyRemindContainerRecord() { top = u"off"; }
};

struct LegacyTimeAxisContainerRecord : LegacyContainerHeader {
  std::u16string reversed = u"on";
};

// The keys every note payload starts with.
struct LegacyContainerPayloadHead {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_container_id;
  bool operator==(const LegacyContainerPayloadHead&) const = default;
};

// "*_container_delete".
struct LegacyContainerDeleteDetails : LegacyContainerPayloadHead {
  std::u16string name;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyContainerDeleteDetails);
};

// "*_container_modify_theme". The theme a payload lacks is the default theme
// of the note's kind.
struct LegacyContainerModifyThemeDetails : LegacyContainerPayloadHead {
  LegacyContainerModifyThemeDetails();
  std::u16string name;
  std::u16string pre_custom_theme;
  int64_t pre_custom_bg_color = 0;
  std::u16string pre_custom_style;
  std::u16string pre_theme;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  std::u16string theme;
  // |note_type| is the note kind key ("normal_note", ...).
  void FromJson(const std::u16string& text, const std::u16string& note_type);
  ZP_JSON_SHAPE(LegacyContainerModifyThemeDetails);
};

// "*_container_modify_top_at".
struct LegacyContainerModifyTopAtDetails : LegacyContainerPayloadHead {
  std::u16string name;
  std::u16string pre_top;
  int64_t pre_top_at = 0;
  std::u16string top;
  int64_t top_at = 0;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyContainerModifyTopAtDetails);
};

// "*_container_modify_visibility".
struct LegacyContainerModifyVisibilityDetails : LegacyContainerPayloadHead {
  std::u16string name;
  std::u16string pre_visibility;
  std::u16string visibility;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyContainerModifyVisibilityDetails);
};

// "*_container_modify_name".
struct LegacyContainerModifyNameDetails : LegacyContainerPayloadHead {
  std::u16string pre_name;
  std::u16string name;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyContainerModifyNameDetails);
};

// "normal_container_modify_content"; a missing local_at is the time of reading.
struct LegacyContainerModifyContentDetails : LegacyContainerPayloadHead {
  std::u16string pre_content;
  std::u16string content;
  int64_t local_at = 0;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyContainerModifyContentDetails);
};

}  // namespace zettrapad
