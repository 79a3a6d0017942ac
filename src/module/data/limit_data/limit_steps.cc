/*
 * Turns a refusal into a posted text plus a false result, and uses that to stop work on personal
 * notes that are private and still locked.
 */
#include "src/module/data/limit_data/limit_steps.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/user_data/private_note_lock.h"

namespace zettrapad::LimitData {

bool Refuse(const std::u16string& message, const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostLimitMessage(message, context.on_message);
  return false;
}

bool CheckNoteNotLocked(const NoteIdInfoType& note, const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Team notes leave before the read, so missing view data cannot refuse them.
  if (note.is_team) return true;
  NoteViewRecord view;
  if (!GetNoteViewData(note, &view)) return Refuse(kReadFailed, context);
  // Both conditions must hold: a private note that has been unlocked passes, and a note without
  // the privacy setting is not asked for its lock state.
  if (IsSettingOn(view.privacy) && IsNoteLocked(note)) return Refuse(u"请先解锁", context);
  return true;
}

}  // namespace zettrapad::LimitData
