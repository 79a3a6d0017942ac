/*
 * Holds the one process-wide table of window-opening callbacks, through which lower-level code
 * opens windows it does not link to directly. Window code installs a filled table, callers read an
 * entry from it through ZP_OPEN and run it, and a name list built at compile time lets the
 * unfilled entries be reported. Install, read and report all work on the same table, which starts
 * with every entry empty, so installation has to come before the first open that should show
 * something. No lock guards the table, hence the UI-thread rule in the header.
 */
#include "src/gui/base/window_openers.h"

#include <utility>

namespace zettrapad {
namespace {

// Returns a mutable reference and stays in the unnamed namespace, so code elsewhere can change the
// table only through SetWindowOpeners.
WindowOpeners& Openers() {
  // Built on the first call, not at program start, so the table is ready even if another file's
  // static initialiser asks for it first.
  static WindowOpeners openers;
  return openers;
}

// Turns one member name into its text plus a captureless test of that member:
// ZP_ENTRY(ShowAboutForm) yields "ShowAboutForm" and a function returning whether
// table.ShowAboutForm is set. A misspelt name therefore fails to compile. NamesEveryEntry compares
// sizes, not names, so list each entry exactly once and keep WindowOpeners to std::function
// members.
#define ZP_ENTRY(entry) ZP_NAMED_ENTRY(WindowOpeners, entry)

// Every entry of WindowOpeners, one a line; a new entry goes here too.
constexpr NamedEntry<WindowOpeners> kEntries[] = {
    ZP_ENTRY(MakeMainWindow),
    ZP_ENTRY(ShowExportFormForCollection),
    ZP_ENTRY(ShowExportFormForNote),
    ZP_ENTRY(ShowImportForm),
    ZP_ENTRY(ShowFolderNewForm),
    ZP_ENTRY(ShowFolderRenameForm),
    ZP_ENTRY(ShowNoteRenameForm),
    ZP_ENTRY(ShowNoteBackups),
    ZP_ENTRY(ShowNoteManageForm),
    ZP_ENTRY(ShowNoteShareManageForm),
    ZP_ENTRY(ShowContactsManageForm),
    ZP_ENTRY(ShowRecycleForm),
    ZP_ENTRY(ShowContactUsSetting),
    ZP_ENTRY(ShowNoticeCenterForm),
    ZP_ENTRY(ShowUpdateForm),
    ZP_ENTRY(ShowAboutForm),
    ZP_ENTRY(ShowNoteShareForm),
    ZP_ENTRY(ShowNoteOriginalForm),
    ZP_ENTRY(ShowTodoItemOriginalForm),
    ZP_ENTRY(ShowSettingForm),
    ZP_ENTRY(ShowItemCreateForm),
    ZP_ENTRY(ShowNewTodoItemForDate),
    ZP_ENTRY(ShowNewTodoItemForPriority),
    ZP_ENTRY(ShowItemSortForm),
    ZP_ENTRY(ShowItemDetailForm),
    ZP_ENTRY(ShowPreparedTodoItemDetail),
    ZP_ENTRY(ShowTodoItemConstantForm),
    ZP_ENTRY(ShowTimeAxisItemRemindForm),
    ZP_ENTRY(ShowCalendarDateDetailForm),
    ZP_ENTRY(ShowTodoConstantEditor),
    ZP_ENTRY(ShowItemContentMenu),
    ZP_ENTRY(ShowItemPriorityMenu),
    ZP_ENTRY(ShowRemindWayMenu),
    ZP_ENTRY(ShowRemindCrewsMenu),
    ZP_ENTRY(ShowNewCreateTeamForm),
    ZP_ENTRY(ShowNewJoinTeamForm),
    ZP_ENTRY(ShowTeamCodeForm),
    ZP_ENTRY(ShowRenameTeamForm),
    ZP_ENTRY(ShowModifyTeamDefaultRoleForm),
    ZP_ENTRY(ShowTeamDefaultRoleMenu),
    ZP_ENTRY(ShowTeamTransferMenu),
    ZP_ENTRY(ShowAssignUsersMenu),
    ZP_ENTRY(ShowLoginPrompt),
    ZP_ENTRY(ShowTrayBalloon),
    ZP_ENTRY(ShowTeamPrivilegePrompt),
    ZP_ENTRY(RefreshNoteManageForm),
    ZP_ENTRY(RefreshCalendarDateDetailForm),
    ZP_ENTRY(RefreshContactsManageForm),
    ZP_ENTRY(RefreshNoteShareManageForm),
    ZP_ENTRY(ShowNoteFormKilledReconfirm),
    ZP_ENTRY(ShowContentSearchForm),
    ZP_ENTRY(SetContentSearchTarget),
    ZP_ENTRY(ShowDragTabForm),
    ZP_ENTRY(ShowMainFormUserMenu),
    ZP_ENTRY(ShowNormalNoteMoreMenu),
    ZP_ENTRY(ShowColorPalette),
    ZP_ENTRY(ShowNoteMoveMenu),
    ZP_ENTRY(ShowNoteMoreMenu),
    ZP_ENTRY(ShowCalendarUserAndTeamMenu),
    ZP_ENTRY(ShowCalendarCrewMenu),
    ZP_ENTRY(ShowCalendarViewTypeMenu),
    ZP_ENTRY(ShowLoginForm),
    ZP_ENTRY(ShowRegisterForm),
    ZP_ENTRY(OpenPasswordForm),
    ZP_ENTRY(ShowAgreementForm),
    ZP_ENTRY(ShowUseGuideForm),
    ZP_ENTRY(ShowHistoryUsersMenu),
    ZP_ENTRY(ShowCreateOrJoinTeamMenu),
    ZP_ENTRY(ShowPersonalNodeMenu),
    ZP_ENTRY(ShowTeamNodeMenu),
    ZP_ENTRY(ShowTopFolderNodeMenu),
    ZP_ENTRY(ShowSubFolderNodeMenu),
    ZP_ENTRY(ShowBriefNoteMenu),
    ZP_ENTRY(ShowBriefCreateNoteMenu),
    ZP_ENTRY(ShowPasswordWindow),
    ZP_ENTRY(ShowTodoItemMenu),
    ZP_ENTRY(ShowStatisticTodoNoteSelectMenu),
    ZP_ENTRY(ShowTodoBoxNoteSelectMenu),
    ZP_ENTRY(ShowNoteFormCreateMenu),
    ZP_ENTRY(ShowNoteFormNewMenu),
    ZP_ENTRY(ShowNoteTypeSelectMenu),
    ZP_ENTRY(ShowNoteFormCollectionMenu),
    ZP_ENTRY(ShowNoteMainMenu),
    ZP_ENTRY(ShowNoteFormNoteMenu),
    ZP_ENTRY(ShowCalendarDateMenu),
    ZP_ENTRY(ShowCalendarOrQuadrantItemMenu),
    ZP_ENTRY(ShowCalendarRangeSelectMenu),
    ZP_ENTRY(ShowQuadrantPrioritySettingMenu),
    ZP_ENTRY(ShowPriorityRenameForm),
    ZP_ENTRY(ShowAbortWindow),
    ZP_ENTRY(ShowAbortWindowWithOffer),
    ZP_ENTRY(ShowReloginWindow),
    ZP_ENTRY(ShowHeldEditsNotice),
    ZP_ENTRY(OfferEditRecovery),
    ZP_ENTRY(ShowUpdateWindow),
    ZP_ENTRY(RefreshSettingContactUs),
    ZP_ENTRY(EnsureBackgroundWindow),
    ZP_ENTRY(ActivateBackgroundWindow),
    ZP_ENTRY(RefreshSettingWindow),
    ZP_ENTRY(ShowAppStartFailedWindow),
    ZP_ENTRY(ShowOfflineWindow),
    ZP_ENTRY(ShowTryAutoLoginWindow),
    ZP_ENTRY(StartTryAutoLogin),
    ZP_ENTRY(ShowLoginWindowWithHistory),
    ZP_ENTRY(ShowPasswordLoginWindowOnMonitor),
    ZP_ENTRY(ShowCodeLoginWindowOnMonitor),
    ZP_ENTRY(SetLoginWindowOffline),
    ZP_ENTRY(ShowTrayMenu),
    ZP_ENTRY(ShowWindowById),
    ZP_ENTRY(ShowMaxDevicePrompt),
    ZP_ENTRY(ShowCommonReconfirm),
    ZP_ENTRY(ShowCommonNotice),
    ZP_ENTRY(ShowSyncTipsWindow),
    ZP_ENTRY(ShowSyncTipsStep),
    ZP_ENTRY(FinishSyncTipsWindow),
    ZP_ENTRY(CloseSyncTipsWindow),
    ZP_ENTRY(ShowImageViewWindow),
    ZP_ENTRY(ShowContactsManageWindow),
    ZP_ENTRY(ShowClearAndReloadReconfirm),
    ZP_ENTRY(ShowNicknameForm),
    ZP_ENTRY(ShowUsernameForm),
    ZP_ENTRY(ShowRemindPhoneForm),
    ZP_ENTRY(ShowLoginDeviceRenameForm),
    ZP_ENTRY(ShowCalendarShowWeekdaysMenu),
    ZP_ENTRY(RefreshSettingAccount),
    ZP_ENTRY(ShowContactManageCrewMenu),
    ZP_ENTRY(ShowContactManageTeamMenu),
    ZP_ENTRY(CreatePowerNotifyWindow),
    ZP_ENTRY(SendPowerNotifyMessage),
    ZP_ENTRY(ShowOpenProgress),
    ZP_ENTRY(CloseOpenProgress),
    ZP_ENTRY(ShowAccountLoading),
};

#undef ZP_ENTRY

// Catches an entry added to WindowOpeners but not to the list above.
static_assert(NamesEveryEntry(kEntries), "every WindowOpeners entry is named in kEntries");

}  // namespace

// Nothing is merged: an entry left empty in the new table is empty afterwards, even if it was
// filled before. To change one entry, copy GetWindowOpeners(), set the member and pass the copy
// in. Don't call this from inside a running opener, because CallOpener runs the closure in place
// and the assignment would replace it.
void SetWindowOpeners(WindowOpeners openers) { Openers() = std::move(openers); }

// Gives the live table, not a snapshot; a reference kept across SetWindowOpeners sees the new
// entries.
const WindowOpeners& GetWindowOpeners() { return Openers(); }

// Tests each entry without running it. Names come back in kEntries order, and the result is empty
// once all are filled; before any installation it holds every name.
std::vector<std::string> EmptyWindowOpeners() { return EmptyEntries(Openers(), kEntries); }

}  // namespace zettrapad
