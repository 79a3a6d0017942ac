#include "src/module/db/records/operation_infos.h"

#include <iterator>
#include <utility>

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

void Refuse() { ZLOG_ERR(u"内部错误"); }

// The whole text of a list: {"opr_infos":[...]}.
struct OperationInfoListText {
  OperationInfoList opr_infos;
  ZP_JSON_SHAPE(OperationInfoListText);
};

}  // namespace

const JsonTable<OperationInfo>& OperationInfo::JsonFields() {
  using D = OperationInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Scalar<&D::obj_type>(u"obj_type"),
      jf::Text<&D::obj_id>(u"obj_id"),
      jf::Scalar<&D::opr_type>(u"opr_type"),
  });
  return table;
}

const JsonTable<OperationInfoListText>& OperationInfoListText::JsonFields() {
  using D = OperationInfoListText;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Array<&D::opr_infos>(u"opr_infos", JsonElements::kStopAtBad),
  });
  return table;
}

void OperationInfo::ToJson(JsonValue& object, JsonAllocator& allocator) const {
  WriteJsonFields(*this, object, allocator);
}

bool OperationInfo::FromJson(const JsonValue& object) { return ReadJsonFields(object, *this); }

void AppendPersonalSettingsOperation(OperationInfoList* list, const std::u16string& user_id) {
  if (user_id.empty()) return Refuse();
  list->push_back({0, user_id, 1});
}

void AppendFolderOperation(OperationInfoList* list, const std::u16string& local_folder_id,
                           int32_t opr_type) {
  list->push_back({1, local_folder_id, opr_type});
}

void AppendNoteOperation(OperationInfoList* list, const std::u16string& note_type,
                         const std::u16string& local_note_id, int32_t opr_type) {
  const AppConstants& c = *gAppConstants;
  int32_t kind = 0;
  if (note_type == c.note_type_normal) {
    kind = 2;
  } else if (note_type == c.note_type_todo) {
    // A to-do note's entry is kept even without an id.
    list->push_back({3, local_note_id, opr_type});
    return;
  } else if (note_type == c.note_type_remind) {
    kind = 5;
  } else if (note_type == c.note_type_timeaxis) {
    kind = 7;
  } else {
    return Refuse();
  }
  if (local_note_id.empty()) return Refuse();
  list->push_back({kind, local_note_id, opr_type});
}

void AppendItemOperation(OperationInfoList* list, const std::u16string& note_type,
                         const std::u16string& local_item_id, int32_t opr_type) {
  const AppConstants& c = *gAppConstants;
  int32_t kind = 0;
  if (note_type == c.note_type_todo) {
    kind = 4;
  } else if (note_type == c.note_type_remind) {
    kind = 6;
  } else if (note_type == c.note_type_timeaxis) {
    kind = 8;
  } else {
    return Refuse();
  }
  if (local_item_id.empty()) return Refuse();
  list->push_back({kind, local_item_id, opr_type});
}

void AppendItemOperations(OperationInfoList* list, const std::u16string& note_type,
                          const std::vector<std::u16string>& local_item_ids, int32_t opr_type) {
  for (const std::u16string& id : local_item_ids) {
    AppendItemOperation(list, note_type, id, opr_type);
  }
}

std::u16string OperationInfosToJson(const OperationInfoList& list) {
  OperationInfoListText text;
  text.opr_infos = list;
  return WriteJsonText(text);
}

bool ParseOperationInfos(const std::u16string& text, OperationInfoList* list) {
  OperationInfoListText parsed;
  if (!ReadJsonText(text, parsed)) return false;
  *list = std::move(parsed.opr_infos);
  return true;
}

std::u16string DescribeOperationInfo(const OperationInfo& info) {
  static constexpr const char16_t* kObjects[] = {u"个人信息", u"文件夹",     u"普通便签",
                                                 u"待办便签", u"待办事项",   u"提醒便签",
                                                 u"提醒事项", u"时间轴便签", u"时间轴事项"};
  static constexpr const char16_t* kOperations[] = {u"新建", u"修改", u"删除", u"解散"};
  const auto word = [](const auto& words, int32_t index, const char16_t* other) {
    return index >= 0 && index < static_cast<int32_t>(std::size(words)) ? words[index] : other;
  };
  return std::u16string(word(kOperations, info.opr_type, u"未知操作")) +
         word(kObjects, info.obj_type, u"未知对象类型") + u",ID:" + info.obj_id;
}

}  // namespace zettrapad
