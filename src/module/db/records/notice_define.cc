#include "src/module/db/records/notice_define.h"

namespace zettrapad {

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
