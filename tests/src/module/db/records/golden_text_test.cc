// Every record and payload type against its golden text: key order and
// spelling, compact form, Chinese text unescaped, and FromJson(ToJson(x)) == x.
#include <gtest/gtest.h>

#include <string>

#include "src/module/db/records/notice_define.h"
#include "src/module/db/records/personal_define.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "tests/src/module/db/records/golden_texts.h"
#include "tests/src/module/db/records/records_test_util.h"

namespace zettrapad {
namespace {

template <class T, const char16_t* kGolden>
void CheckRecordGolden() {
  const std::u16string golden = kGolden;
  T record;
  ASSERT_TRUE(ReadRecordText(golden, record));
  EXPECT_NE(record, T{});
  EXPECT_EQ(nbase::WideToUtf8(RecordText(record)), nbase::WideToUtf8(golden));
  T again;
  ASSERT_TRUE(ReadRecordText(RecordText(record), again));
  EXPECT_EQ(again, record);
}

template <class T, const char16_t* kGolden>
void CheckPayloadGolden() {
  const std::u16string golden = kGolden;
  T payload;
  std::u16string problem;
  ASSERT_TRUE(ReadPayload(golden, payload, &problem)) << nbase::WideToUtf8(problem);
  EXPECT_NE(payload, T{});
  EXPECT_EQ(nbase::WideToUtf8(payload.ToJson()), nbase::WideToUtf8(golden));
  T again;
  ASSERT_TRUE(ReadPayload(payload.ToJson(), again, &problem)) << nbase::WideToUtf8(problem);
  EXPECT_EQ(again, payload);
}

struct GoldenCase {
  const char* name;
  void (*check)();
};

class GoldenTextTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTextTest, WritesGoldenTextAndReadsItBack) { GetParam().check(); }

const GoldenCase kGoldenCases[] = {
    {"UserFolderRecord", &CheckRecordGolden<UserFolderRecord, golden::kUserFolderRecord>},
    {"UserNormalNoteRecord",
     &CheckRecordGolden<UserNormalNoteRecord, golden::kUserNormalNoteRecord>},
    {"UserRemindNoteRecord",
     &CheckRecordGolden<UserRemindNoteRecord, golden::kUserRemindNoteRecord>},
    {"UserRemindItemRecord",
     &CheckRecordGolden<UserRemindItemRecord, golden::kUserRemindItemRecord>},
    {"UserTimeAxisNoteRecord",
     &CheckRecordGolden<UserTimeAxisNoteRecord, golden::kUserTimeAxisNoteRecord>},
    {"UserTimeAxisItemRecord",
     &CheckRecordGolden<UserTimeAxisItemRecord, golden::kUserTimeAxisItemRecord>},
    {"UserTodoItemRecord", &CheckRecordGolden<UserTodoItemRecord, golden::kUserTodoItemRecord>},
    {"UserFolderNewDetails",
     &CheckPayloadGolden<UserFolderNewDetails, golden::kUserFolderNewDetails>},
    {"UserFoldersRecursiveNewDetails",
     &CheckPayloadGolden<UserFoldersRecursiveNewDetails, golden::kUserFoldersRecursiveNewDetails>},
    {"UserFolderDisbandDetails",
     &CheckPayloadGolden<UserFolderDisbandDetails, golden::kUserFolderDisbandDetails>},
    {"UserFolderDeleteDetails",
     &CheckPayloadGolden<UserFolderDeleteDetails, golden::kUserFolderDeleteDetails>},
    {"UserFolderRenameDetails",
     &CheckPayloadGolden<UserFolderRenameDetails, golden::kUserFolderRenameDetails>},
    {"UserFolderMoveDetails",
     &CheckPayloadGolden<UserFolderMoveDetails, golden::kUserFolderMoveDetails>},
    {"UserFoldersOpsDetails",
     &CheckPayloadGolden<UserFoldersOpsDetails, golden::kUserFoldersOpsDetails>},
    {"UserNoteModifyThemeDetails",
     &CheckPayloadGolden<UserNoteModifyThemeDetails, golden::kUserNoteModifyThemeDetails>},
    {"UserNoteModifyPrivacyDetails",
     &CheckPayloadGolden<UserNoteModifyPrivacyDetails, golden::kUserNoteModifyPrivacyDetails>},
    {"UserNoteModifyTitleDetails",
     &CheckPayloadGolden<UserNoteModifyTitleDetails, golden::kUserNoteModifyTitleDetails>},
    {"UserNoteModifyVisibilityDetails",
     &CheckPayloadGolden<UserNoteModifyVisibilityDetails,
                         golden::kUserNoteModifyVisibilityDetails>},
    {"UserNoteModifyTopDetails",
     &CheckPayloadGolden<UserNoteModifyTopDetails, golden::kUserNoteModifyTopDetails>},
    {"UserNoteMoveDetails", &CheckPayloadGolden<UserNoteMoveDetails, golden::kUserNoteMoveDetails>},
    {"UserNoteDeleteDetails",
     &CheckPayloadGolden<UserNoteDeleteDetails, golden::kUserNoteDeleteDetails>},
    {"UserNormalDatasNewDetails",
     &CheckPayloadGolden<UserNormalDatasNewDetails, golden::kUserNormalDatasNewDetails>},
    {"UserNormalNoteFullModifyDetails",
     &CheckPayloadGolden<UserNormalNoteFullModifyDetails,
                         golden::kUserNormalNoteFullModifyDetails>},
    {"UserNormalNoteModifyContentDetails",
     &CheckPayloadGolden<UserNormalNoteModifyContentDetails,
                         golden::kUserNormalNoteModifyContentDetails>},
    {"UserNormalNoteNewDetails",
     &CheckPayloadGolden<UserNormalNoteNewDetails, golden::kUserNormalNoteNewDetails>},
    {"UserRemindDatasNewDetails",
     &CheckPayloadGolden<UserRemindDatasNewDetails, golden::kUserRemindDatasNewDetails>},
    {"UserRemindNoteFullModifyDetails",
     &CheckPayloadGolden<UserRemindNoteFullModifyDetails,
                         golden::kUserRemindNoteFullModifyDetails>},
    {"UserRemindNoteNewDetails",
     &CheckPayloadGolden<UserRemindNoteNewDetails, golden::kUserRemindNoteNewDetails>},
    {"UserRemindNoteRecoverDetails",
     &CheckPayloadGolden<UserRemindNoteRecoverDetails, golden::kUserRemindNoteRecoverDetails>},
    {"UserRemindItemsNewDetails",
     &CheckPayloadGolden<UserRemindItemsNewDetails, golden::kUserRemindItemsNewDetails>},
    {"UserRemindItemModifyAllDetails",
     &CheckPayloadGolden<UserRemindItemModifyAllDetails, golden::kUserRemindItemModifyAllDetails>},
    {"UserRemindItemModifyContentAndRemindDetails",
     &CheckPayloadGolden<UserRemindItemModifyContentAndRemindDetails,
                         golden::kUserRemindItemModifyContentAndRemindDetails>},
    {"UserItemsModifyTopDetails",
     &CheckPayloadGolden<UserItemsModifyTopDetails, golden::kUserItemsModifyTopDetails>},
    {"UserItemsModifyTsortDetails",
     &CheckPayloadGolden<UserItemsModifyTsortDetails, golden::kUserItemsModifyTsortDetails>},
    {"UserItemsDeleteDetails",
     &CheckPayloadGolden<UserItemsDeleteDetails, golden::kUserItemsDeleteDetails>},
    {"UserTimeAxisDatasNewDetails",
     &CheckPayloadGolden<UserTimeAxisDatasNewDetails, golden::kUserTimeAxisDatasNewDetails>},
    {"UserTimeAxisNoteFullModifyDetails",
     &CheckPayloadGolden<UserTimeAxisNoteFullModifyDetails,
                         golden::kUserTimeAxisNoteFullModifyDetails>},
    {"UserTimeAxisNoteNewDetails",
     &CheckPayloadGolden<UserTimeAxisNoteNewDetails, golden::kUserTimeAxisNoteNewDetails>},
    {"UserTimeAxisNoteRecoverDetails",
     &CheckPayloadGolden<UserTimeAxisNoteRecoverDetails, golden::kUserTimeAxisNoteRecoverDetails>},
    {"UserTimeAxisItemsNewDetails",
     &CheckPayloadGolden<UserTimeAxisItemsNewDetails, golden::kUserTimeAxisItemsNewDetails>},
    {"UserTimeAxisItemModifyDetails",
     &CheckPayloadGolden<UserTimeAxisItemModifyDetails, golden::kUserTimeAxisItemModifyDetails>},
    {"UserTimeAxisItemModifyRemindDetails",
     &CheckPayloadGolden<UserTimeAxisItemModifyRemindDetails,
                         golden::kUserTimeAxisItemModifyRemindDetails>},
    {"UserItemModifyPriorityDetails",
     &CheckPayloadGolden<UserItemModifyPriorityDetails, golden::kUserItemModifyPriorityDetails>},
    {"UserModifyDefaultFolderSettingDetails",
     &CheckPayloadGolden<UserModifyDefaultFolderSettingDetails,
                         golden::kUserModifyDefaultFolderSettingDetails>},
    {"UserModifyPriorityNameDetails",
     &CheckPayloadGolden<UserModifyPriorityNameDetails, golden::kUserModifyPriorityNameDetails>},
    {"UserModifyVirtualNoteSettingDetails",
     &CheckPayloadGolden<UserModifyVirtualNoteSettingDetails,
                         golden::kUserModifyVirtualNoteSettingDetails>},
    {"UserSettingsFullModifyContent",
     &CheckPayloadGolden<UserSettingsFullModifyContent, golden::kUserSettingsFullModifyContent>},
    {"NoticeItemDetails", &CheckPayloadGolden<NoticeItemDetails, golden::kNoticeItemDetails>},
    {"NoticeContentDetails",
     &CheckPayloadGolden<NoticeContentDetails, golden::kNoticeContentDetails>},
    {"TeamNoticeContentDetails",
     &CheckPayloadGolden<TeamNoticeContentDetails, golden::kTeamNoticeContentDetails>},
    {"UserTodoDatasNewDetails",
     &CheckPayloadGolden<UserTodoDatasNewDetails, golden::kUserTodoDatasNewDetails>},
    {"UserTodoNoteFullModifyDetails",
     &CheckPayloadGolden<UserTodoNoteFullModifyDetails, golden::kUserTodoNoteFullModifyDetails>},
    {"UserTodoNoteNewDetails",
     &CheckPayloadGolden<UserTodoNoteNewDetails, golden::kUserTodoNoteNewDetails>},
    {"UserTodoItemsNewDetails",
     &CheckPayloadGolden<UserTodoItemsNewDetails, golden::kUserTodoItemsNewDetails>},
    {"UserTodoNoteRecoverDetails",
     &CheckPayloadGolden<UserTodoNoteRecoverDetails, golden::kUserTodoNoteRecoverDetails>},
    {"UserTodoItemModifyContentDetails",
     &CheckPayloadGolden<UserTodoItemModifyContentDetails,
                         golden::kUserTodoItemModifyContentDetails>},
    {"UserTodoItemsModifySortDetails",
     &CheckPayloadGolden<UserTodoItemsModifySortDetails, golden::kUserTodoItemsModifySortDetails>},
    {"UserTodoItemModifyConstantAndNotifyDetails",
     &CheckPayloadGolden<UserTodoItemModifyConstantAndNotifyDetails,
                         golden::kUserTodoItemModifyConstantAndNotifyDetails>},
    {"UserTodoItemModifyUndoneDetails",
     &CheckPayloadGolden<UserTodoItemModifyUndoneDetails,
                         golden::kUserTodoItemModifyUndoneDetails>},
    {"UserTodoItemModifyAllDetails",
     &CheckPayloadGolden<UserTodoItemModifyAllDetails, golden::kUserTodoItemModifyAllDetails>},
    {"UserTodoItemDoDetails",
     &CheckPayloadGolden<UserTodoItemDoDetails, golden::kUserTodoItemDoDetails>},
};

INSTANTIATE_TEST_SUITE_P(AllTypes, GoldenTextTest, testing::ValuesIn(kGoldenCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zettrapad
