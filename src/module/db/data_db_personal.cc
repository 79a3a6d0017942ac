// The account's personal settings row (idx 1): reads, the service's copy
// written over it, the expand state, and the change writers whose log rows
// carry the user's edits to the service.
#include <string>

#include "src/core/app_constants.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_columns.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

// The idx that PersonalDefaultRows gives the one default row. The updates below filter on it, so
// they change nothing if that row is absent.
constexpr int64_t kPersonalRow = 1;

// The log row of a settings change names the user, not the row.
ChangeLog SettingsLog(const std::u16string& operation, std::u16string details,
                      const std::u16string& operater) {
  // The object infos start empty and are filled in place by the next call.
  ChangeLog log{operation, std::move(details), {}};
  AppendPersonalSettingsOperation(&log.opr_infos, operater);
  return log;
}

// The column of a priority class's display name, or nullptr for an unknown key.
const char* PriorityNameColumn(const std::u16string& key) {
  // The results are fixed literals, which is what lets UserModifyPriorityName join one into its
  // SQL: a column name cannot be bound as a value.
  const AppConstants& c = *gAppConstants;
  if (key == c.quadrant_ui) return "ui_name";
  if (key == c.quadrant_nui) return "nui_name";
  if (key == c.quadrant_uni) return "uni_name";
  if (key == c.quadrant_nuni) return "nuni_name";
  return nullptr;
}

// The virtual to-do lists whose look the personal row keeps.
struct PersonalListLook {
  // Key and operation are pointers to members of AppConstants, read through the live object when
  // used, so the table can be constexpr while the texts are set at run time. The group is the
  // prefix of the personal table's columns.
  ConstantText key;
  const char* group;
  ConstantText operation;
};
// Key and prefix do not match by name throughout: the future list is kept in the coming_ columns
// and the to-do box in the default_ ones.
constexpr PersonalListLook kPersonalListLooks[] = {
    {&AppConstants::virtual_key_today, "today", &AppConstants::opr_user_modify_today_todo_setting},
    {&AppConstants::virtual_key_expired, "expired",
     &AppConstants::opr_user_modify_expired_todo_setting},
    {&AppConstants::virtual_key_future, "coming",
     &AppConstants::opr_user_modify_coming_todo_setting},
    {&AppConstants::virtual_key_done, "done", &AppConstants::opr_user_modify_done_todo_setting},
    {&AppConstants::virtual_key_todo_box, "default",
     &AppConstants::opr_user_modify_default_todo_setting},
};

}  // namespace

// Has no WHERE clause and so relies on the table holding a single row.
bool DataDB::GetPersonal(PersonalRecord* personal) {
  return ReadRow("SELECT * FROM personal", {},
                 [personal](const ndb::SQLiteStatement& row) { ReadPersonalRow(row, *personal); },
                 {u"个人：获取数据失败，错误码为{0}"});
}

bool DataDB::UpdatePersonal(const PersonalRecord& personal) {
  // Works on a copy so that idx can be forced to the one row, whatever idx the caller's record
  // holds.
  PersonalRecord row = personal;
  row.idx = kPersonalRow;
  return RunWrite(PersonalTable().update_sql(), PersonalTable().UpdateValues(row),
                  {u"个人：更新数据出现错误，错误码为{0}"});
}

// Goes through RunWrite and not WriteChange, so no log row is made and the expand state is not
// queued for upload.
bool DataDB::SetPersonalExpand(const PersonalExpandChange& change) {
  return RunWrite("UPDATE personal SET expand_onoff=? WHERE idx=?",
                  {change.expand_onoff, kPersonalRow},
                  {u"个人数据：更新数据出现错误，错误码为{0}"});
}

bool DataDB::UserModifyDefaultFolderSetting(const UserModifyDefaultFolderSettingDetails& details,
                                            const std::u16string& operater) {
  // WriteChange gets the statement and the log row as two callables; both capture by reference, so
  // they are meant to run within this call.
  return WriteChange(
      *this,
      [&] {
        return RunChangeStatement(*this, "UPDATE personal SET default_folder_name=? WHERE idx=?",
                                  {details.modify_info.name, kPersonalRow},
                                  {u"个人默认文件夹：更新数据出现错误，错误码为{0}"});
      },
      [&] {
        return SettingsLog(gAppConstants->opr_user_modify_default_folder_setting, details.ToJson(),
                           operater);
      },
      operater);
}

bool DataDB::UserModifyPriorityName(const UserModifyPriorityNameDetails& details,
                                    const std::u16string& operater) {
  const char* column = PriorityNameColumn(details.priority);
  // An unknown priority key ends here, before a row or a log entry is written.
  if (!column) return false;
  return WriteChange(
      *this,
      [&] {
        // For the quadrant_nui key the text becomes "UPDATE personal SET nui_name=? WHERE idx=?";
        // the new name itself is still bound.
        return RunChangeStatement(
            *this, std::string("UPDATE personal SET ") + column + "=? WHERE idx=?",
            {details.modify_info.name, kPersonalRow},
            {u"个人优先级：更新数据出现错误，错误码为{0}，ID:{1}", {details.priority}});
      },
      [&] {
        return SettingsLog(gAppConstants->opr_user_modify_priority_name, details.ToJson(),
                           operater);
      },
      operater);
}

bool DataDB::UserModifyVirtualNoteSettings(const UserModifyVirtualNoteSettingDetails& details,
                                           const std::u16string& operater) {
  const AppConstants& c = *gAppConstants;
  // Only to-do lists have look columns in the personal row, so another note type is refused before
  // any write.
  if (details.note_type != c.note_type_todo) return false;
  const PersonalListLook* look = nullptr;
  for (const PersonalListLook& candidate : kPersonalListLooks) {
    // Keeps a pointer into the static table, which outlives the lambdas below. The loop runs to
    // the end, so with equal keys the later entry would win.
    if (details.virtual_note_type == c.*candidate.key) look = &candidate;
  }
  if (!look) return false;
  const std::string g(look->group);
  const auto& to = details.modify_info;
  return WriteChange(
      *this,
      [&] {
        // With the group "today" this sets today_todo_theme, today_todo_custom_theme,
        // today_todo_custom_bg_color and today_todo_custom_style. The prefix comes from the table
        // above, not from the request.
        return RunChangeStatement(
            *this,
            "UPDATE personal SET " + g + "_todo_theme=?, " + g + "_todo_custom_theme=?, " + g +
                "_todo_custom_bg_color=?, " + g + "_todo_custom_style=? WHERE idx=?",
            {to.theme, to.custom_theme, to.custom_bg_color, to.custom_style, kPersonalRow},
            {u"个人虚拟便签：更新数据出现错误，错误码为{0}，ID为{1}", {details.virtual_note_type}});
      },
      [&] { return SettingsLog(c.*look->operation, details.ToJson(), operater); }, operater);
}

}  // namespace zettrapad
