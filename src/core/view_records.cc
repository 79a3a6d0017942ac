#include "src/core/view_records.h"

#include <tuple>

namespace zettrapad {

void MakePickedDateRange(const DateIdInfo& first, const DateIdInfo& second,
                         DateRangeSelection* out) {
  bool second_is_earlier = std::tie(second.year, second.month, second.day) <
                           std::tie(first.year, first.month, first.day);
  *out = DateRangeSelection{};
  out->begin = second_is_earlier ? second : first;
  out->end = second_is_earlier ? first : second;
}

void MakeConstantData(const TodoItemCommonData& item, const std::u16string& notify_user_ids,
                      ConstantData* out) {
  static_cast<TodoItemScheduleData&>(*out) = item;
  static_cast<TodoItemRepeatData&>(*out) = item;
  out->notify_user_ids = notify_user_ids;
}

}  // namespace zettrapad
