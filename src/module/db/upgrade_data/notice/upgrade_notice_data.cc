#include "src/module/db/upgrade_data/notice/upgrade_notice_data.h"

#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/notice/notice_define.h"

namespace zettrapad {

namespace {

const std::vector<LegacyColumn<NoticeV1Record>>& NoticeColumns() {
  using R = NoticeV1Record;
  static const std::vector<LegacyColumn<R>> columns = {
      Int64Column("id", &R::id),
      TextColumn("data_version", &R::data_version),
      TextColumn("notice_type", &R::notice_type),
      TextColumn("notice_briefs", &R::notice_briefs),
      TextColumn("object_details", &R::object_details),
      TextColumn("read", &R::read),
      Int64Column("create_at", &R::create_at),
      Int64Column("read_at", &R::read_at),
      Int64Column("delete_at", &R::delete_at),
  };
  return columns;
}

}  // namespace

bool HasUpgradedNote(const LegacyNoteUpgradeSet& notes, const std::u16string& note_type,
                     const std::u16string& local_note_id) {
  const AppConstants& c = *gAppConstants;
  if (note_type == c.note_type_normal) return notes.old_normal_containers.count(local_note_id);
  if (note_type == c.note_type_todo) return notes.old_todo_containers.count(local_note_id);
  if (note_type == c.note_type_remind) return notes.old_remind_containers.count(local_note_id);
  if (note_type == c.note_type_timeaxis) return notes.old_timeaxis_containers.count(local_note_id);
  return false;
}

bool UpgradeLegacyNotices(ndb::SQLiteDB& db, const LegacyNoteUpgradeSet& notes,
                          std::vector<NoticeV1Record>* out, LegacyRowsRead* read) {
  const AppConstants& c = *gAppConstants;
  std::vector<NoticeV1Record> result;
  const bool ok = ReadLegacyTable<NoticeV1Record>(
      db, "notices", NoticeColumns(), [&](int64_t rowid, NoticeV1Record&& row) {
        if (row.notice_type == c.notice_type_team_note_deleted) {
          read->Add("notices", rowid);
          return;
        }
        if (row.notice_type != c.notice_type_local_remind) {
          LogLegacyRowKept("notices", row.notice_type);
          return;
        }
        read->Add("notices", rowid);
        LegacyLocalRemindNoticeDetails old;
        old.FromJson(row.object_details);
        if (!HasUpgradedNote(notes, old.note_type, old.local_note_id)) return;
        NoticeItemDetails details;
        details.note_type = old.note_type;
        details.user_local_item_id = old.local_item_id;
        details.item_js_content = old.item_js_content;
        details.privacy = old.private_;
        NoticeV1Record notice = std::move(row);
        // The table numbers the notice anew when it is stored.
        notice.id = 0;
        notice.data_version = c.data_version;
        notice.object_details = details.ToJson();
        result.push_back(std::move(notice));
      });
  if (!ok) return false;
  *out = std::move(result);
  return true;
}

bool ClearLegacyNotices(ndb::SQLiteDB& db, const LegacyRowsRead& read) {
  return read.Remove(db, "notices", u"旧版本通知记录");
}

}  // namespace zettrapad
