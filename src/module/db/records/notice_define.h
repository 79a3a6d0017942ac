// The notice row and the detail texts stored with each notice type. The details
// are not uploaded; they carry what the notice centre shows and opens. Plain
// values; lenient reading with a completeness report (json_fields.h).
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/records/json_fields.h"

namespace ndb {
class SQLiteStatement;
}

namespace zettrapad {

// One row of notices_v1, fields in column order. Times count seconds.
struct NoticeV1Record {
  int64_t id = 0;
  std::u16string data_version;
  std::u16string notice_type;
  std::u16string notice_briefs;
  std::u16string object_details;  // the details text of the notice's type
  std::u16string read;            // "off" when stored, "on" once read
  int64_t create_at = 0;
  int64_t read_at = 0;
  int64_t delete_at = 0;

  bool operator==(const NoticeV1Record&) const = default;
};

// Copies the row |statement| has just stepped to ("SELECT *" of notices_v1) into
// |record| by column position. Takes no lock: the caller holds the database's.
void ReadNoticeRow(const ndb::SQLiteStatement& statement, NoticeV1Record& record);

// Details of a "local_remind" notice: the item whose reminder fired.
struct NoticeItemDetails {
  std::u16string data_version = u"101";  // the row-format version
  std::u16string note_type;              // "todo_note", "remind_note" or "timeline_note"
  bool is_team_note = false;
  std::u16string user_local_item_id;
  std::u16string team_id;
  std::u16string team_remote_item_id;
  std::u16string item_js_content;  // the item's content when the reminder fired
  std::u16string privacy;
  ZP_JSON_PAYLOAD(NoticeItemDetails);
};

// Details of a "team_deleted" (and "team_note_deleted") notice: the push text.
// No reader: the notice centre reads the keys with the JSON accessors.
struct NoticeContentDetails {
  std::u16string data_version = u"101";
  std::u16string content;

  std::u16string ToJson() const { return WriteJsonText(*this); }
  ZP_JSON_SHAPE(NoticeContentDetails);
};

// Details of "team_transfered" and "crew_to_manager" notices.
struct TeamNoticeContentDetails {
  std::u16string data_version = u"101";
  std::u16string team_id;
  std::u16string content;

  std::u16string ToJson() const { return WriteJsonText(*this); }
  ZP_JSON_SHAPE(TeamNoticeContentDetails);
};

}  // namespace zettrapad
