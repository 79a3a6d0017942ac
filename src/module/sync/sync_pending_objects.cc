/*
 * Reads the stored operation rows to tell which local objects still have changes waiting to go up,
 * and which had a change refused because the object is gone or out of reach. PendingObjects::Read
 * rebuilds these sets from the database, along with the texts and titles that waiting edits
 * started from. AnsweredRowScope keeps such a reading, without the row just answered, for code
 * that runs while the scope lives.
 */
#include "src/module/sync/sync_pending_objects.h"

#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/client/base_api_define.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/operation_infos.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/table_kinds.h"
#include "src/module/sync/sync_refusals.h"

namespace zettrapad {

bool IsGoneOrNoRight(const Status& refusal) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return refusal.code() == StatusCode::kNotFound || refusal.code() == StatusCode::kNoRight;
}

bool GivenUpWithNothingLeft(const OperationRecord& row) {
  if (row.operation_state != gAppConstants->opr_state_failed) return false;
  const std::u16string_view why = row.why_failed;
  const std::u16string_view mark = kPrepareFailedMark;
  // What follows the mark is the stored refusal. RefusedAsGone excludes marked rows, so a row
  // never satisfies both tests.
  return why.starts_with(mark) && NothingLeftToSend(refusal::Stored(why.substr(mark.size())));
}

namespace {

// A row given up because the service answered it so ("code:message").
bool RefusedAsGone(const OperationRecord& row) {
  if (row.operation_state != gAppConstants->opr_state_failed) return false;
  const std::u16string_view why = row.why_failed;
  // Splits at the first colon, so a message may contain colons itself: "7:a:b" gives "7" and
  // "a:b".
  const size_t colon = why.find(u':');
  return colon != std::u16string_view::npos && !why.starts_with(kPrepareFailedMark) &&
         IsGoneOrNoRight(ReplyStatus(why.substr(0, colon), why.substr(colon + 1)));
}

}  // namespace

bool PendingObjects::Read(DataDB& db, const std::u16string& user_id, int64_t except_row_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  objects_.clear();
  refused_.clear();
  base_texts_.clear();
  base_titles_.clear();
  names_all_ = false;
  std::vector<OperationRecord> rows;
  // On failure the sets are already empty, so the caller must take false as "unknown", not as
  // "nothing pending".
  if (!db.GetPendingOperations(user_id, -1, &rows)) return false;
  for (const OperationRecord& row : rows) {
    const bool refused = RefusedAsGone(row);
    if (!refused && row.operation_state != gAppConstants->opr_state_wait_sync) continue;
    if (except_row_id != 0 && row.id == except_row_id) continue;
    OperationInfoList infos;
    if (!ParseOperationInfos(row.related_object_opr_infos, &infos)) {
      if (refused) continue;  // it holds nothing back
      ZLOG_ERR(u"操作记录的对象列表无法读取，下载不覆盖本地数据，ID为{0}") << row.id;
      names_all_ = true;
      continue;
    }
    auto& named = refused ? refused_ : objects_;
    for (const OperationInfo& info : infos) named.insert({info.obj_type, info.obj_id});
    if (!refused) ReadBase(row);
  }
  return true;
}

void PendingObjects::ReadBase(const OperationRecord& row) {
  const AppConstants& c = *gAppConstants;
  if (row.operation == c.opr_user_normal_note_modify_content) {
    UserNormalNoteModifyContentDetails details;
    if (details.FromJson(row.operation_details)) {
      // The first row read for a note wins: edits A to B, then B to C, read in that order, keep A
      // as the base.
      base_texts_.emplace(details.local_note_id, details.pre_modify_info.content);
    }
    return;
  }
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    if (row.operation != c.*kind->opr_modify_title) continue;
    UserNoteModifyTitleDetails details;
    if (details.FromJson(row.operation_details)) {
      base_titles_.emplace(details.local_note_id, details.pre_modify_info.title);
    }
    return;
  }
}

// Scopes may nest; they must end in reverse order, as each puts back the one before it.
AnsweredRowScope::AnsweredRowScope(DataDB& db, const std::u16string& user_id, int64_t row_id)
    : previous_(current_) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  unread_ = !others_.Read(db, user_id, row_id);
  current_ = this;
}

AnsweredRowScope::~AnsweredRowScope() { current_ = previous_; }

bool AnsweredRowScope::OthersName(int32_t obj_type, const std::u16string& local_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // If the rows could not be read, every object counts as named; without a scope, none does.
  return current_ != nullptr && (current_->unread_ || current_->others_.Names(obj_type, local_id));
}

}  // namespace zettrapad
