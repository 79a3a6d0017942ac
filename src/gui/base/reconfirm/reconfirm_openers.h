// The openers of the dialogs that are one unowned instance, found by their
// id: an open one is brought to the front and filled again, otherwise one is
// made at the primary monitor's scale, centred and shown. They are
// registered at the program's one registration place (program_registration.cc).
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

// The general question, one at most; |on_confirmed| runs when confirmed.
void OpenCommonReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                         std::function<void()> on_confirmed);
// The general notice, its one button "确定", in a layout with room for
// several lines, under |window_id| (one instance each); |on_closed| runs
// however it closes. False when it cannot show; an open one takes the text.
bool OpenNotice(const std::u16string& window_id, const std::u16string& tips,
                std::function<void()> on_closed);
void OpenCommonNotice(const std::u16string& tips, std::function<void()> on_closed);
// The notice of a refused outside close of a note window; |done| gets the
// never-show choice when the notice is confirmed.
void OpenNoteFormKilledReconfirm(std::function<void(bool, const std::u16string&)> done);
// A fatal data error; closing it in any way ends the program.
// False when the window cannot be made; |then| runs once it is confirmed.
bool OpenAbortReconfirm(const std::u16string& briefs, const std::u16string& details,
                        std::function<void()> then);
// The same with a way on: the button |offer| runs |on_offer| in place of
// |then|.
bool OpenAbortReconfirmWithOffer(const std::u16string& briefs, const std::u16string& details,
                                 std::function<void()> then, const std::u16string& offer,
                                 std::function<void()> on_offer);
// Missing program files: |on_closed| runs at every close with whether the
// user asked for the download; |on_contact| for the contact button.
void OpenAppStartFailedReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                                 std::function<void(bool download)> on_closed,
                                 std::function<void()> on_contact);
// The forced sign-out notice with |reason| as given.
void OpenReloginReconfirm(const std::u16string& reason);
// The question before the local data is cleared and downloaded again, in the
// centre of |monitor|.
void OpenClearAndReloadReconfirm(HMONITOR monitor);

// Fills the openers of the confirmation and prompt dialogs.
void FillDialogOpeners(WindowOpeners* openers);

}  // namespace zettrapad
