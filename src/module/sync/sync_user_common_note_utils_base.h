// The personal common-note sync: the kind table of the personal download
// template.
#pragma once

#include <string>
#include <vector>

#include "src/module/client/common_note_client.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/sync/sync_kind_rows.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/module/sync/sync_user_note_uploads.h"
#include "src/module/sync/sync_user_note_utils_base.h"

namespace zettrapad {

struct UserCommonNoteTraits : UserNoteRows<NoteKindId::kNormal> {
  using AllWire = APIResponseUserCommonNoteInfo;
  using RecentWire = APIResponseUserCommonNoteExInfo;
  using AllRequest = GetUserCommonNotesRequest;
  using AllResponse = GetUserCommonNotesResponse;
  using RecentRequest = GetUserRecentCommonNotesRequest;
  using RecentResponse = GetUserRecentCommonNotesResponse;
  static ApiClientForUserCommonNote& Client() { return ApiClientForUserCommonNote::GetInstance(); }
  static constexpr auto kAllCall = &ApiClientForUserCommonNote::GetUserCommonNotes;
  static constexpr auto kRecentCall = &ApiClientForUserCommonNote::GetUserRecentCommonNotes;
  static constexpr char16_t kAllKey[] = u"all_user_common_notes_";
  static constexpr char16_t kRecentKey[] = u"recent_user_common_notes_";
  static constexpr char16_t kNoteType[] = u"normal_note";
  static constexpr int32_t kObjType = 2;
  static constexpr char16_t kFailure[] = u"同步个人普通便签数据：读写数据出现错误";

  static Record FromApi(const AllWire& note, int64_t delete_at) {
    return CommonNoteRowFromApi<Record>(note, delete_at);
  }
  static void Merge(const Record& stored, Record* record, int64_t now) {
    KeepStoredCommonNoteSide(stored, record, now);
  }
};
using UserCommonNoteKind = UserNoteKind<UserCommonNoteTraits>;

class SyncUserCommonNoteUtilsBase : public virtual SyncUserKindUtils<UserCommonNoteKind> {
 public:
  void RegisterUploadSyncs() { RegisterUserCommonNoteUploads(*this); }
};

}  // namespace zettrapad
