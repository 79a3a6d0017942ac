// The notice centre's data: the notices written by reminders and team events,
// one notice read back, the unread count of the badges, and marking read.
// Readers run on the caller's thread under the database's lock and ignore
// notices marked deleted. Writers report through their callback, posted to
// the UI thread: (true, "操作成功") or (false, "写入数据失败").
#pragma once

#include <cstdint>
#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/records/notice_define.h"

namespace zettrapad {

// False, |notice| untouched, when no live notice has |id|.
bool GetNotice(int64_t id, NoticeV1Record* notice);
// 0 when the count cannot be taken.
int64_t CountUnreadNotices();
// The count as text, at most "99".
std::u16string GetUnreadNoticeCountText();
bool HasUnreadNotices();
// Sets read and read_at (now, seconds) again also for a notice already read.
bool MarkNoticeAsRead(int64_t id);

void AddTeamDeletedNotice(ResultCallback callback, const std::u16string& content);
void AddTeamTransferredNotice(ResultCallback callback, const std::u16string& team_id,
                              const std::u16string& content);
void AddCrewToManagerNotice(ResultCallback callback, const std::u16string& team_id,
                            const std::u16string& content);
// A reminder that popped up, briefed "待办-…", "提醒-…" or "时间轴-…" after its
// note kind; an item of any other kind is refused with "内部错误".
void AddLocalRemindNotice(ResultCallback callback, const ItemIdInfoExType& item, bool privacy,
                          const std::u16string& item_text, const std::u16string& item_js_content);

}  // namespace zettrapad
