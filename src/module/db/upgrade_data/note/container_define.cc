#include "src/module/db/upgrade_data/note/container_define.h"

#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/legacy_payload.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

constexpr int64_t kPayloadCustomBgColor = 4278190080;  // 0xFF000000

template <class T>
JsonField<T> PayloadHead() {
  using B = LegacyContainerPayloadHead;
  return jf::BaseFields<T, B>(jf::Splice<B>({
      jf::Text<&B::data_version>(u"data_version"),
      jf::Text<&B::owner_id>(u"owner_id"),
      jf::Text<&B::local_container_id>(u"local_container_id"),
  }));
}

template <class T>
void ReadContainerPayload(const std::u16string& text, T defaults, T& record) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  record = ReadLegacyFields(document, std::move(defaults));
}

const std::u16string& DefaultThemeOf(const std::u16string& note_type) {
  const AppConstants& c = *gAppConstants;
  if (note_type == c.note_type_todo) return c.default_theme_todo_note;
  if (note_type == c.note_type_remind) return c.default_theme_remind_note;
  if (note_type == c.note_type_timeaxis) return c.default_theme_timeaxis_note;
  return c.default_theme_normal_note;
}

}  // namespace

const JsonTable<LegacyContainerDeleteDetails>& LegacyContainerDeleteDetails::JsonFields() {
  using D = LegacyContainerDeleteDetails;
  static const JsonTable<D> table =
      JsonTable<D>::Lenient({PayloadHead<D>(), jf::Text<&D::name>(u"name")});
  return table;
}
void LegacyContainerDeleteDetails::FromJson(const std::u16string& text) {
  ReadContainerPayload(text, LegacyContainerDeleteDetails{}, *this);
}

LegacyContainerModifyThemeDetails::LegacyContainerModifyThemeDetails() {
  custom_theme = gAppConstants->setting_off;
  custom_bg_color = kPayloadCustomBgColor;
  custom_style = gAppConstants->default_custom_style;
}

const JsonTable<LegacyContainerModifyThemeDetails>&
LegacyContainerModifyThemeDetails::JsonFields() {
  using D = LegacyContainerModifyThemeDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      PayloadHead<D>(),
      jf::Text<&D::name>(u"name"),
      jf::Text<&D::pre_custom_theme>(u"pre_custom_theme"),
      jf::Int<&D::pre_custom_bg_color>(u"pre_custom_bg_color"),
      jf::Text<&D::pre_custom_style>(u"pre_custom_style"),
      jf::Text<&D::pre_theme>(u"pre_theme"),
      jf::Text<&D::custom_theme>(u"custom_theme"),
      jf::Int<&D::custom_bg_color>(u"custom_bg_color"),
      jf::Text<&D::custom_style>(u"custom_style"),
      jf::Text<&D::theme>(u"theme"),
  });
  return table;
}
void LegacyContainerModifyThemeDetails::FromJson(const std::u16string& text,
                                                 const std::u16string& note_type) {
  LegacyContainerModifyThemeDetails defaults;
  defaults.pre_custom_theme = defaults.custom_theme;
  defaults.pre_custom_bg_color = defaults.custom_bg_color;
  defaults.pre_custom_style = defaults.custom_style;
  defaults.pre_theme = defaults.theme = DefaultThemeOf(note_type);
  ReadContainerPayload(text, std::move(defaults), *this);
}

const JsonTable<LegacyContainerModifyTopAtDetails>&
LegacyContainerModifyTopAtDetails::JsonFields() {
  using D = LegacyContainerModifyTopAtDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      PayloadHead<D>(),
      jf::Text<&D::name>(u"name"),
      jf::Text<&D::pre_top>(u"pre_top"),
      jf::Int<&D::pre_top_at>(u"pre_top_at"),
      jf::Text<&D::top>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
  });
  return table;
}
void LegacyContainerModifyTopAtDetails::FromJson(const std::u16string& text) {
  LegacyContainerModifyTopAtDetails defaults;
  defaults.pre_top = defaults.top = gAppConstants->setting_off;
  ReadContainerPayload(text, std::move(defaults), *this);
}

const JsonTable<LegacyContainerModifyVisibilityDetails>&
LegacyContainerModifyVisibilityDetails::JsonFields() {
  using D = LegacyContainerModifyVisibilityDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      PayloadHead<D>(),
      jf::Text<&D::name>(u"name"),
      jf::Text<&D::pre_visibility>(u"pre_visibility"),
      jf::Text<&D::visibility>(u"visibility"),
  });
  return table;
}
void LegacyContainerModifyVisibilityDetails::FromJson(const std::u16string& text) {
  LegacyContainerModifyVisibilityDetails defaults;
  defaults.pre_visibility = defaults.visibility = gAppConstants->setting_on;
  ReadContainerPayload(text, std::move(defaults), *this);
}

const JsonTable<LegacyContainerModifyNameDetails>& LegacyContainerModifyNameDetails::JsonFields() {
  using D = LegacyContainerModifyNameDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      PayloadHead<D>(),
      jf::Text<&D::pre_name>(u"pre_name"),
      jf::Text<&D::name>(u"name"),
  });
  return table;
}
void LegacyContainerModifyNameDetails::FromJson(const std::u16string& text) {
  ReadContainerPayload(text, LegacyContainerModifyNameDetails{}, *this);
}

const JsonTable<LegacyContainerModifyContentDetails>&
LegacyContainerModifyContentDetails::JsonFields() {
  using D = LegacyContainerModifyContentDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      PayloadHead<D>(),
      jf::Text<&D::pre_content>(u"pre_content"),
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
  });
  return table;
}
void LegacyContainerModifyContentDetails::FromJson(const std::u16string& text) {
  LegacyContainerModifyContentDetails defaults;
  defaults.local_at = GetCurrentTimeMicros();
  ReadContainerPayload(text, std::move(defaults), *this);
}

}  // namespace zettrapad
