// The two windows of the recovery file (edit_recovery_file.h): the notice
// that a quit could not save some typing, and at the next start the question
// that offers that typing back. Registered at the program's one registration
// place (FillDialogOpeners).
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zettrapad {

inline constexpr char16_t kHeldEditsNoticeWindowId[] = u"zettrapad_held_edits_notice_window_id";
inline constexpr char16_t kEditRecoveryWindowId[] = u"zettrapad_edit_recovery_window_id";

// The lines that name the notes, one a line from the first; a long list
// ends with their count.
std::u16string HeldEditNames(const std::vector<std::u16string>& labels);
// The notice of a quit that could not save the typing of the notes
// |labels| names: kept in the recovery file, or lost with |failure|'s reason.
// |then| runs once it is closed in any way; false when it cannot show.
bool OpenHeldEditsNotice(const std::vector<std::u16string>& labels, const std::string& failure,
                         std::function<void()> then);
// Nothing when the account's database has no recovery file beside it. Taken,
// each note gets its newest text (what it held before and the older typing
// of earlier quits kept among its backups) and each to-do item its newest
// journal row, put back when its row shows; declined, the file goes; closed
// otherwise, it stays for the next start. A file that cannot be read is named
// in a notice and set aside.
void OfferEditRecovery();

}  // namespace zettrapad
