#include "src/module/db/upgrade_data/notice/notice_define.h"

#include "src/module/db/upgrade_data/legacy_payload.h"

namespace zettrapad {

const JsonTable<LegacyLocalRemindNoticeDetails>& LegacyLocalRemindNoticeDetails::JsonFields() {
  using D = LegacyLocalRemindNoticeDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::note_type>(u"note_type"),
      jf::Text<&D::private_>(u"private"),
      jf::Text<&D::note_name>(u"note_name"),
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::item_js_content>(u"item_js_content"),
  });
  return table;
}

void LegacyLocalRemindNoticeDetails::FromJson(const std::u16string& text) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  *this = ReadLegacyFields(document, LegacyLocalRemindNoticeDetails{});
}

}  // namespace zettrapad
