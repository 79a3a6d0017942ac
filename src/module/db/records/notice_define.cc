#include "src/module/db/records/notice_define.h"

#include "kit/db/sqlite_statement.h"

namespace zettrapad {

void ReadNoticeRow(const ndb::SQLiteStatement& statement, NoticeV1Record& record) {
  record.id = statement.GetInt64Field(0);
  record.data_version = statement.GetTextField16(1);
  record.notice_type = statement.GetTextField16(2);
  record.notice_briefs = statement.GetTextField16(3);
  record.object_details = statement.GetTextField16(4);
  record.read = statement.GetTextField16(5);
  record.create_at = statement.GetInt64Field(6);
  record.read_at = statement.GetInt64Field(7);
  record.delete_at = statement.GetInt64Field(8);
}

const JsonTable<NoticeItemDetails>& NoticeItemDetails::JsonFields() {
  using D = NoticeItemDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::note_type>(u"note_type"),
      jf::Bool<&D::is_team_note>(u"is_team_note"),
      jf::Text<&D::user_local_item_id>(u"user_local_item_id"),
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::team_remote_item_id>(u"team_remote_item_id"),
      jf::Text<&D::item_js_content>(u"item_js_content"),
      jf::Text<&D::privacy>(u"privacy"),
  });
  return table;
}

const JsonTable<NoticeContentDetails>& NoticeContentDetails::JsonFields() {
  using D = NoticeContentDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}

const JsonTable<TeamNoticeContentDetails>& TeamNoticeContentDetails::JsonFields() {
  using D = TeamNoticeContentDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::content>(u"content"),
  });
  return table;
}

}  // namespace zettrapad
