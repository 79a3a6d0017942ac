// DecisionManagerForShareNote: links that share a personal or team note.
// Nothing of a share is stored here: every change and read goes to the
// service at once. A change the service accepted first lets an open
// share-management window reload (`RefreshNoteShareManageWindow`).
//
// The windows bind an operation weakly and post it to thread 0; every
// callback then gets its answer once, in a task of its own on thread 0.
// Unlike the team managers, no operation is refused while logged out.
//
// Thread: the UI thread; the requests run on thread 4.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/callback.h"
#include "src/module/client/share_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

class DecisionManagerForShareNote : public virtual nbase::SupportWeakCallback {
 public:
  // One share in the windows' terms.
  struct NoteShareInfoType {
    std::u16string share_id;
    std::u16string note_type;  // "normal_note", "todo_note", "remind_note", "timeline_note"
    std::u16string team_id;
    std::u16string note_id;
    std::u16string note_title;
    bool is_expired = false;
    bool is_note_deleted = false;
    int64_t create_at = 0;
    std::u16string validity;  // "1天", "7天", "30天", "永久有效"
    std::u16string privacy;   // "on": an access password is needed
    std::u16string access_pwd;
    std::u16string share_link;
    int64_t remaining_days = 0;  // 0 for a share read on its own

    bool operator==(const NoteShareInfoType&) const = default;
  };
  // The windows' validity, privacy and password of a share.
  struct ShareOptions {
    std::u16string validity;
    std::u16string privacy;  // "on" or "off"
    std::u16string access_pwd;

    bool operator==(const ShareOptions&) const = default;
  };

  using ShareNoteCallback =
      std::function<void(bool ok, const std::u16string& message, const std::u16string& share_id,
                         const std::u16string& share_link)>;
  using ShareCallback =
      std::function<void(bool ok, const std::u16string& message, const NoteShareInfoType& share)>;
  using SharesListCallback =
      std::function<void(bool ok, const std::u16string& message,
                         const std::vector<NoteShareInfoType>& shares, int count)>;

  static DecisionManagerForShareNote& GetInstance();
  virtual ~DecisionManagerForShareNote() = default;

  // An empty |team_id| shares a personal note; |note_id| is the service's id.
  void ShareNote(const std::vector<ShareNoteCallback>& callbacks, const std::u16string& team_id,
                 const std::u16string& note_type, const std::u16string& note_id,
                 const std::u16string& note_title, const std::u16string& validity, bool privacy,
                 const std::u16string& access_pwd);
  void ModifyShare(const ResultCallbackList& callbacks, const std::u16string& share_id,
                   const std::u16string& validity, bool privacy, const std::u16string& access_pwd);
  void DeleteShares(const ResultCallbackList& callbacks,
                    const std::vector<std::u16string>& share_ids);

  // The reads pass the service's message on as it came, also on a transport failure.
  void GetShare(const std::vector<ShareCallback>& callbacks, const std::u16string& share_id);
  // |page_index| counts from 0; |count| is all the user's shares.
  void GetSharesList(const std::vector<SharesListCallback>& callbacks, int page_index,
                     int page_size);

  // The link alone for a public share; link and password on two lines for a
  // private one. "复制成功" or "复制失败".
  void CopyShareText(const ResultCallbackList& callbacks, const std::u16string& share_link,
                     bool privacy, const std::u16string& access_pwd);
  void CopyShareText(const ResultCallbackList& callbacks, const NoteShareInfoType& share);

  // What a share's state is, for code that decides on it.
  enum class ShareState { kNoteDeleted, kForever, kExpired, kDaysLeft, kUnknownValidity };
  static ShareState GetShareState(const NoteShareInfoType& share);
  // (note present, text) of GetShareState: "便签已删除" (absent), "永久有效",
  // "已失效", "N天后失效", or "内部错误" for a validity none of the four.
  static std::pair<bool, std::u16string> GetShareStateText(const NoteShareInfoType& share);
  // 4 characters from the system generator, out of the 56 that cannot be
  // mistaken for one another (no 0, 1, l, o, I, O).
  static std::u16string GenerateAccessPassword();

  // The wire forms, both ways.
  static ShareTerms ToWireShareOptions(bool privacy, const std::u16string& access_pwd,
                                       const std::u16string& validity);
  static std::u16string ToWireNoteType(const std::u16string& note_type);
  static std::u16string FromWireNoteType(const std::u16string& note_type);
  static ShareOptions FromWireShareOptions(const ShareTerms& terms);
  static NoteShareInfoType FromWireShare(const APIShareNote& share, int64_t remaining_days);
};

}  // namespace zettrapad
