/*
 * Writes notices to the database and answers questions about those stored. The writers build a
 * details object for their type of event, turn it into JSON and pass it with a type and a brief to
 * one shared helper. The helper stores the notice on the calling thread and then posts the outcome
 * to the callback. The readers go straight to the database and hold no state here.
 */
#include "src/module/data/notice_data/notice_data.h"

#include <algorithm>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {

namespace {

using runtime_shortcuts::Db;

void Write(const ResultCallback& callback, const std::u16string& type, const std::u16string& brief,
           const std::u16string& details) {
  // The insert finishes before the outcome is posted, so a callback that sees success can already
  // read the new notice.
  const bool ok = Db().AddNotice(type, brief, details);
  PostResultToUi(callback, ok, ok ? u"操作成功" : u"写入数据失败");
}

}  // namespace

bool GetNotice(int64_t id, NoticeV1Record* notice) { return Db().GetNotice(id, notice); }

int64_t CountUnreadNotices() {
  // Stays 0 unless the database sets it; the call's own result is not looked at, so a failed count
  // looks the same as no unread notices.
  int64_t count = 0;
  Db().CountNoticesByRead(gAppConstants->setting_off, &count);
  return count;
}

std::u16string GetUnreadNoticeCountText() {
  // Capped before it becomes text: 7 gives "7" and 250 gives "99". The text holds only ASCII
  // digits, so widening it character by character is exact.
  const std::string text = std::to_string(std::min<int64_t>(CountUnreadNotices(), 99));
  return std::u16string(text.begin(), text.end());
}

bool HasUnreadNotices() { return CountUnreadNotices() > 0; }

bool MarkNoticeAsRead(int64_t id) { return Db().MarkNoticeRead(id); }

void AddTeamDeletedNotice(ResultCallback callback, const std::u16string& content) {
  NoticeContentDetails details;
  details.content = content;
  Write(callback, gAppConstants->notice_type_team_deleted, u"团队解散通知", details.ToJson());
}

void AddTeamTransferredNotice(ResultCallback callback, const std::u16string& team_id,
                              const std::u16string& content) {
  TeamNoticeContentDetails details;
  details.team_id = team_id;
  details.content = content;
  Write(callback, gAppConstants->notice_type_team_transfered, u"团队转让给我", details.ToJson());
}

void AddCrewToManagerNotice(ResultCallback callback, const std::u16string& team_id,
                            const std::u16string& content) {
  TeamNoticeContentDetails details;
  details.team_id = team_id;
  details.content = content;
  Write(callback, gAppConstants->notice_type_crew_to_manager, u"我被设为管理员", details.ToJson());
}

void AddLocalRemindNotice(ResultCallback callback, const ItemIdInfoExType& item, bool privacy,
                          const std::u16string& item_text, const std::u16string& item_js_content) {
  // The note kind picks the prefix of the brief; a to-do item with the text "abc" is briefed
  // "待办-abc".
  const AppConstants& c = *gAppConstants;
  const char16_t* label = item.note_type == c.note_type_todo       ? u"待办-"
                          : item.note_type == c.note_type_remind   ? u"提醒-"
                          : item.note_type == c.note_type_timeaxis ? u"时间轴-"
                                                                   : nullptr;
  // This must come before the brief is built, since a null label cannot be joined to the item's
  // text. Nothing is stored for such an item, but the callback still hears of the failure.
  if (label == nullptr) {
    PostResultToUi(callback, false, u"内部错误");
    return;
  }
  NoticeItemDetails details;
  details.data_version = c.data_version;
  details.note_type = item.note_type;
  details.is_team_note = item.item.is_team;
  // Personal and team ids are copied side by side; is_team_note tells a reader of the details
  // which kind of item it was.
  details.user_local_item_id = item.item.local_item_id;
  details.team_id = item.item.team_id;
  details.team_remote_item_id = item.item.remote_item_id;
  details.item_js_content = item_js_content;
  details.privacy = privacy ? c.setting_on : c.setting_off;
  Write(callback, c.notice_type_local_remind, label + item_text, details.ToJson());
}

}  // namespace zettrapad
