/*
 * Looks up the fixed Chinese texts of the virtual to-do lists by key. Both functions scan one
 * small table, built on first use; only the inbox name may need a further read, for the team's
 * name.
 */
#include "src/module/data/todo_note_data/virtual_todo_lists.h"

#include "src/core/app_constants.h"
#include "src/runtime/global_data_accessors.h"

namespace zettrapad {
namespace {

struct ListText {
  const std::u16string* key;
  const char16_t* name;
  const char16_t* description;
};

// The table keeps pointers to the key strings inside gAppConstants, so the constants must be set
// before the first call and stay in place afterwards.
const std::vector<ListText>& Lists() {
  const AppConstants& c = *gAppConstants;
  static const std::vector<ListText> lists = {
      {&c.virtual_key_today, u"今日", u"指定日期为今日的全部事项"},
      {&c.virtual_key_expired, u"已过期", u"指定日期已过期的全部事项"},
      {&c.virtual_key_future, u"未来7天", u"指定日期为将来的全部事项"},
      {&c.virtual_key_assign_me, u"指派给我的", u"指派给我的全部事项"},
      {&c.virtual_key_done, u"已完成/已放弃", u"已完成/已放弃的全部事项"},
      {&c.virtual_key_todo_box, u"收集箱", u"用于收集在日历和四象限中新增的事项"},
  };
  return lists;
}

}  // namespace

bool GetVirtualTodoListName(const VirtualNoteIdInfoType& list, bool with_owner,
                            std::u16string* name) {
  if (list.note_type != gAppConstants->note_type_todo) return false;
  for (const ListText& text : Lists()) {
    if (*text.key != list.virtual_key) continue;
    // Composed in a local so that a failed team read leaves |name| untouched. A personal inbox
    // gives "收集箱-个人"; for other lists with_owner has no effect.
    std::u16string result = text.name;
    if (list.virtual_key == gAppConstants->virtual_key_todo_box && with_owner) {
      std::u16string owner = u"个人";
      if (list.is_team && !ReadTeamName(list.team_id, &owner)) return false;
      result += u"-" + owner;
    }
    *name = std::move(result);
    return true;
  }
  return false;
}

std::u16string GetVirtualTodoListDescription(const std::u16string& virtual_key) {
  for (const ListText& text : Lists()) {
    if (*text.key == virtual_key) return text.description;
  }
  return {};
}

}  // namespace zettrapad
