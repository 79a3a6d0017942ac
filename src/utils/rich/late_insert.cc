/*
 * Inserts late content at a range the edit has tracked, without disturbing a caret the user has
 * moved since, and counts the insertions still under way in one process-wide atomic.
 */
#include "src/utils/rich/late_insert.h"

#include <atomic>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"

namespace zettrapad {
namespace {

std::atomic<int> g_pending_late_inserts{0};

}  // namespace

PendingLateInsert::PendingLateInsert() { ++g_pending_late_inserts; }
PendingLateInsert::~PendingLateInsert() { --g_pending_late_inserts; }
int PendingLateInsert::Count() { return g_pending_late_inserts.load(); }

bool InsertAtKeptRange(ui::RichEdit* edit, int from_id, int to_id,
                       const std::function<void()>& insert, const LateInsertHooks& hooks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const LONG from = edit->KeptPosition(from_id);
  const LONG to = edit->KeptPosition(to_id);
  // Both ids are released before the first return, so a dropped insertion leaves no kept position
  // behind.
  edit->ForgetPosition(from_id);
  edit->ForgetPosition(to_id);
  // Said in the log: the user sees nothing of a paste or picture dropped here.
  if (from < 0 || to < 0) {
    ZLOG_WAR("late insert: dropped, the text it was for was replaced meanwhile");
    return false;
  }
  if (hooks.still_wanted && !hooks.still_wanted()) {
    ZLOG_APP("late insert: dropped, its note or field is no longer shown");
    return false;
  }
  LONG caret_from = 0;
  LONG caret_to = 0;
  edit->GetSel(caret_from, caret_to);
  const bool caret_moved = caret_from != from || caret_to != to;
  // The caret is kept as tracked positions because the insertion shifts the text: a caret at 9
  // belongs at 12 after three characters go in at 5.
  const int user_from = edit->KeepPosition(caret_from);
  const int user_to = edit->KeepPosition(caret_to);
  edit->SetSel(from, to);
  insert();
  if (caret_moved) edit->SetSel(edit->KeptPosition(user_from), edit->KeptPosition(user_to));
  edit->ForgetPosition(user_from);
  edit->ForgetPosition(user_to);
  if (hooks.after) hooks.after();
  return true;
}

}  // namespace zettrapad
