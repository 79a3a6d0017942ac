// Rows of the older version's container tables (notes of the four kinds),
// without their text column. Plain values; a new record holds the defaults a
// missing column leaves, the window rectangle being the constants' default.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace zettrapad
