// The windows of later subsystems that the window foundation opens: export,
// import, folder and note editors, settings, the note manager, the login
// prompt... The foundation sits below those windows, so each window's own
// code fills its entry (`SetWindowOpeners`); an entry does the whole opening
// (factory on the monitor, the window's setter, topmost).
//
// An unfilled entry logs one line and opens nothing (`CallOpener`).
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/backend/win_types.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/id_info.h"
#include "src/core/operation_records.h"
#include "src/core/view_records.h"
#include "src/gui/base/calendar_item_detail_data.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/folder_data/folder_trees.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/todo_item_data/todo_item_details.h"
#include "src/module/decision/decision_window_hooks.h"

namespace ui {
class Window;
}

namespace zettrapad {

struct ColorPaletteClosures;

struct CollectionExportPreset {
  CollectionIdInfoType collection;
  std::u16string name;
  int64_t folder_count = 0;
  int64_t note_count = 0;
  bool locked = false;  // the private-notes mask shows
};

// A to-do item menu of a note window or the main window, at a screen point
// at the window's scale: the single-item menu of an open or a finished item,
// the several-items menu, or the blank-area menu of a to-do list. The
// opener picks the virtual lists' variants from |note| (the inbox's single
// items take the real note's menu); |virtual_list| only says what the
// window shows.
struct TodoItemMenuRequest {
  enum class Kind { kUndoneItem, kDoneItem, kSeveralItems, kBlank };
  Kind kind = Kind::kUndoneItem;
  bool virtual_list = false;
  ui::UiPoint point;
  int scale = 100;
  // The opening window, the item menus' owner.
  HWND owner = nullptr;
  NoteIdInfoExType note;
  std::vector<ItemIdInfoType> items;
  std::function<void(int choice)> on_choice;
  // The "bb_move" sub-menu's target note.
  std::function<void(const NoteIdInfoExType& target)> on_move;
  std::function<void()> on_shown;
  std::function<void()> on_closed;
};
enum class TodoItemMenuResult {
  kNotOpened = 0,  // no menu layer
  kShown,          // |closer| closes it
  kNoData,         // its data could not be read
};

// A tab dragged out of a combined note window: what the floating drag window
// shows, and the drop action it calls with the screen point of the drop.
struct DragTabRequest {
  NoteIdInfoExType note;
  int width = 0;
  int height = 0;
  // The note window's scale percent.
  int scale = 100;
  std::u16string title;
  std::u16string text_color;
  std::u16string bk_color;
  // The tab's image attribute text; empty when it has no picture.
  std::u16string bk_image;
  std::function<void(int x, int y, const NoteIdInfoExType& note)> drop;
};

// Run as a note window's menu opens and as it closes.
struct NoteFormMenuHooks {
  std::function<void()> on_shown;
  std::function<void()> on_closed;
};

// What the note window's main menu acts on: the shown note or list, or
// nothing shown.
struct NoteMainMenuTarget {
  bool is_none = true;
  NoteIdInfoExType note;
  bool signed_in = false;
  // Offline use: the setting window has no login-device page.
  bool offline = false;
};

// The collection picker of a combined note window: the collections to offer,
// the one marked, and the window's answers.
struct NoteFormCollectionMenuRequest {
  CollectionsData collections;
  CollectionIdInfoType marked;
  std::function<void(const CollectionIdInfoType&, int kind)> on_collection;
  std::function<void(const std::u16string& team_id, int value)> on_team;
  std::function<void(const FolderIdInfoType&, int value)> on_folder;
  std::function<void(const FolderIdInfoType& target, const FolderIdInfoType& folder)> on_move;
  std::function<bool(const LimitData::FolderOperationInfo&)> check;
  NoteFormMenuHooks hooks;
};

// The choices and callbacks of the main window's menus.
enum MainFormUserMenuItemOpr {
  kUserMenuLogin = 0,
  kUserMenuAccount = 1,
  kUserMenuAvatar = 2,
  kUserMenuSync = 3,
  kUserMenuClassicMode = 4,
  kUserMenuNoticeCenter = 5,
  kUserMenuLoginDevices = 6,
  kUserMenuUseGuide = 7,
  kUserMenuUsageHelp = 8,
  kUserMenuSettings = 9,
  kUserMenuAppDownload = 10,
  kUserMenuUpdate = 11,
  kUserMenuContactUs = 12,
  kUserMenuAbout = 13,
  kUserMenuLogout = 14,
  kUserMenuExit = 15,
};

enum NormalNoteMoreMenuItemOpr {
  kNormalNoteMoreInsertEmoji = 0,
  kNormalNoteMoreInsertLink = 1,
  kNormalNoteMoreInsertSheet = 2,
  kNormalNoteMoreInsertSpliter = 3,
};
struct NormalNoteMoreMenuCallbacks {
  // The menu is open; the closure closes it.
  std::function<void(std::function<void()> close)> on_created;
  std::function<void(int choice)> on_choice;
};
enum NoteMoreMenuItemOpr { kNoteMoreCreateCopy = 0, kNoteMoreExport = 1, kNoteMoreBackups = 2 };
// One entry of the calendar's user and team selector: everything, the
// user's own items or one team.
struct CalendarUserAndTeamSelectorEx {
  bool is_all = false;
  bool is_user = false;
  std::u16string team_id;
  std::u16string team_name;
  std::u16string my_team_role;
  int64_t crew_num = 0;
};
// One row of the calendar's member selector: every member, the items
// assigned to nobody, or one member.
struct CalendarCrewSelectorInfo {
  bool is_all = false;
  bool is_not_assigned = false;
  std::u16string crew_id;
  std::u16string user_id;
  std::u16string avatar;  // the member's avatar key as stored
  std::u16string name;    // the text shown
  bool is_self = false;
};
enum CalendarTeamMenuItemOpr {
  kCalendarTeamInvite = 0,
  kCalendarTeamDelete = 1,
  kCalendarTeamDisband = 2,
  kCalendarTeamTransfer = 3,
  kCalendarTeamRename = 4,
  kCalendarTeamPassword = 5,
  kCalendarTeamDefaultRole = 6,
  kCalendarTeamMembers = 7,
  kCalendarTeamLeave = 8,
};

// What the calendar's and the quadrant's item menu knows of its item, read
// by LoadCalendarOrQuadrantItem: the record of the item's kind only.
struct CalendarOrQuadrantItemInfo {
  ItemIdInfoExType item;
  TodoItemData::ItemCommonExData todo;
  RemindItemData::ItemCommonData remind;
  TimeAxisItemData::ItemCommonData timeaxis;
  bool from_calendar = true;  // false: the quadrant, which acts for today
  ItemSettingPartA calendar_state;
  DateIdInfo date = kNoDateChosen;
  ItemSettingPartB quadrant_state;
};
// What an item editor's content menu hands back; insert_image is set only
// for the to-do item's menu.
struct ItemContentMenuClosures {
  std::function<void()> copy;
  std::function<void()> paste;
  std::function<void()> select_all;
  std::function<void()> insert_image;
};
// The repeat and reminder editor over a working copy of a to-do item.
struct TodoConstantEditorRequest {
  ConstantData data;
  std::vector<TeamCrewData> members;  // none for a personal item
  bool has_create_time = false;       // a new item: the day it is made for
  int64_t create_time = 0;            // seconds since 1970
  bool remind_page = false;           // the reminder switch turned on
  // Every close: confirmed, and the data then.
  std::function<void(bool confirmed, const ConstantData&)> on_closed;
};

// The agreement window's tabs.
inline constexpr int kAgreementUserTab = 1;
inline constexpr int kAgreementPrivacyTab = 2;

// One account of the login window's drop-down of the accounts that signed
// in on this computer before.
struct HistoryUserInfo {
  std::u16string user_id;  // the key
  std::u16string username;
  bool remember_password = false;
};

// The role new members of a team get, as the team dialogs' role menu
// reports it.
enum class TeamDefaultRoleSelectMenuItemOpr { Manager = 0, Member = 1 };

struct WindowOpeners {
  // The main window on |monitor|, centred: in its loading state while the
  // account's data is made ready, else in its default view.
  std::function<void(HMONITOR, bool waiting_for_data)> MakeMainWindow;
  std::function<void(HMONITOR, const CollectionExportPreset&)> ShowExportFormForCollection;
  std::function<void(HMONITOR, const NoteIdInfoType&, const std::u16string& title)>
      ShowExportFormForNote;
  std::function<void(HMONITOR, const CollectionIdInfoType&)> ShowImportForm;
  std::function<void(HMONITOR, const FolderIdInfoType& parent)> ShowFolderNewForm;
  std::function<void(HMONITOR, const FolderIdInfoType&, const std::u16string& name)>
      ShowFolderRenameForm;
  std::function<void(HMONITOR, const NoteIdInfoType&, const std::u16string& title)>
      ShowNoteRenameForm;
  // False, no window touched, when the note's backups cannot be read.
  std::function<bool(HMONITOR, const NoteIdInfoType&)> ShowNoteBackups;
  std::function<void(HMONITOR)> ShowNoteManageForm;
  std::function<void(HMONITOR)> ShowNoteShareManageForm;
  std::function<void(HMONITOR, const std::u16string& team_id)> ShowContactsManageForm;
  std::function<void(HMONITOR)> ShowRecycleForm;
  std::function<void(HMONITOR)> ShowContactUsSetting;
  std::function<void(HMONITOR)> ShowNoticeCenterForm;
  std::function<void(HMONITOR)> ShowUpdateForm;
  std::function<void(HMONITOR)> ShowAboutForm;
  std::function<void(HMONITOR, const std::u16string& note_kind, const std::u16string& team_id,
                     const std::u16string& remote_note_id, const std::u16string& title)>
      ShowNoteShareForm;
  // The original-version viewer with a note's (or a to-do item's) kept
  // content.
  std::function<void(HMONITOR, const NoteIdInfoType&, const std::u16string& original)>
      ShowNoteOriginalForm;
  std::function<void(HMONITOR, const ItemIdInfoType&, const std::u16string& original)>
      ShowTodoItemOriginalForm;
  // |page| is the settings page's option name; empty keeps the page.
  std::function<void(HMONITOR, const std::u16string& page)> ShowSettingForm;
  // Item windows; each reads the data it shows itself. The item editors
  // answer the window they opened (nullptr for none: the data could not be
  // prepared).
  std::function<ui::Window*(HMONITOR, const NoteIdInfoType& note)> ShowItemCreateForm;
  std::function<ui::Window*(HMONITOR, const NoteIdInfoExType& inbox, const DateIdInfo& date)>
      ShowNewTodoItemForDate;
  std::function<ui::Window*(HMONITOR, const NoteIdInfoExType& inbox,
                            const std::u16string& priority)>
      ShowNewTodoItemForPriority;
  std::function<void(HMONITOR, const NoteIdInfoExType& note)> ShowItemSortForm;
  // The to-do item detail, or the remind or time-axis item's modify window.
  std::function<ui::Window*(HMONITOR, const ItemIdInfoExType&, const DateIdInfo&)>
      ShowItemDetailForm;
  // The calendar item window on a stored to-do item its caller has read
  // already (PrepareTodoItemDetail); the window, or nullptr.
  std::function<ui::Window*(HMONITOR, const CalendarItemDetailData&)> ShowPreparedTodoItemDetail;
  // The repeat window of a to-do item, on its reminder page when |remind_page|.
  std::function<ui::Window*(HMONITOR, const ItemIdInfoType&, bool remind_page)>
      ShowTodoItemConstantForm;
  std::function<ui::Window*(HMONITOR, const ItemIdInfoType&)> ShowTimeAxisItemRemindForm;
  // The calendar's date window over the main window: the items of |date|
  // under the calendar filter; the main window's closures run when it shows
  // and when it closes. False, nothing opened, for a date whose items cannot
  // be read.
  std::function<bool(const ItemSettingPartA& filter, const DateIdInfo& date,
                     std::function<void()> on_shown, std::function<void()> on_closed)>
      ShowCalendarDateDetailForm;
  std::function<void(HMONITOR, const TodoConstantEditorRequest&)> ShowTodoConstantEditor;
  std::function<void(ui::UiPoint, int scale, bool with_image, const ItemContentMenuClosures&)>
      ShowItemContentMenu;
  // Preset to |priority|; the chosen key.
  std::function<void(ui::UiPoint, int scale, const std::u16string& priority,
                     std::function<void(const std::u16string&)> on_choice)>
      ShowItemPriorityMenu;
  // The remind editors' way menu, |selected| ticked, opening upwards from
  // |point| with |popup_up|; each later tick and untick is reported with the
  // way's key.
  std::function<void(ui::UiPoint, bool popup_up, const std::set<std::u16string>& selected,
                     std::function<void(const std::u16string&)> on_select,
                     std::function<void(const std::u16string&)> on_unselect)>
      ShowRemindWayMenu;
  // The remind editors' member menu as |viewer_role| sees it, the all row
  // ticked with |all|; its confirm reports (all, the ticked ids).
  std::function<void(ui::UiPoint, const std::u16string& viewer_role, bool all,
                     const std::vector<TeamCrewData>& members,
                     const std::vector<std::u16string>& selected,
                     std::function<void(bool, const std::vector<std::u16string>&)> on_done)>
      ShowRemindCrewsMenu;
  // Team windows; each is made topmost by its entry.
  std::function<void(HMONITOR)> ShowNewCreateTeamForm;  // first page, empty name, focused
  std::function<void(HMONITOR)> ShowNewJoinTeamForm;    // first page, empty code, focused
  // The team code window; with |copy| its copy button is pressed at once.
  std::function<void(HMONITOR, const std::u16string& team_id, const std::u16string& team_name,
                     const std::u16string& team_code, bool copy)>
      ShowTeamCodeForm;
  std::function<void(HMONITOR, const std::u16string& team_id, const std::u16string& team_name)>
      ShowRenameTeamForm;
  std::function<void(HMONITOR, const std::u16string& team_id, const std::u16string& role)>
      ShowModifyTeamDefaultRoleForm;
  // The team dialogs' role menu at a screen point, |role| marked; a choice
  // is reported at once.
  std::function<void(ui::UiPoint, const std::u16string& role,
                     std::function<void(const TeamDefaultRoleSelectMenuItemOpr&)> on_choice)>
      ShowTeamDefaultRoleMenu;
  // The member menu of a team transfer over |owner|.
  std::function<void(ui::Window* owner, const std::vector<TeamCrewData>& crews,
                     std::function<void(const std::u16string& crew_id)> on_chosen,
                     std::function<void()> on_shown, std::function<void()> on_closed)>
      ShowTeamTransferMenu;
  // The assign-users menu of a team to-do item at |anchor|; |on_chosen|
  // gets the chosen user ids, comma-separated (empty for nobody).
  std::function<void(ui::UiPoint anchor, const AssignUsersData& users,
                     std::function<void(const std::u16string& user_ids)> on_chosen,
                     std::function<void()> on_shown, std::function<void()> on_closed)>
      ShowAssignUsersMenu;
  // The login prompt with |text| on |monitor|, for features that need an account.
  std::function<void(HMONITOR, const std::u16string& text)> ShowLoginPrompt;
  std::function<void(const std::u16string& text)> ShowTrayBalloon;
  // The team privilege prompt: the role an operation needs and the user's.
  std::function<void(HMONITOR, const std::u16string& required_role, const std::u16string& user_role,
                     const std::u16string& team_id)>
      ShowTeamPrivilegePrompt;
  // The main window's calendar or quadrant filter needs these refreshed.
  std::function<void()> RefreshNoteManageForm;
  std::function<void()> RefreshCalendarDateDetailForm;
  std::function<void()> RefreshContactsManageForm;
  std::function<void()> RefreshNoteShareManageForm;
  // The question after a note window refused to be closed from outside;
  // |done| gets whether to store the answer and the never-show value.
  std::function<void(std::function<void(bool, const std::u16string&)> done)>
      ShowNoteFormKilledReconfirm;
  // The question before the account's local data is cleared and downloaded
  // again, in the centre of the monitor.
  std::function<void(HMONITOR)> ShowClearAndReloadReconfirm;
  // The content search window on the monitor, topmost, searching |text| in
  // |note| (opened, or brought up when it is open).
  std::function<void(HMONITOR, const NoteIdInfoExType& note, const std::u16string& text)>
      ShowContentSearchForm;
  // The note an open content search window searches next; nothing when it
  // is not open.
  std::function<void(const NoteIdInfoExType& note)> SetContentSearchTarget;
  // Opens the floating drag window of a note tab; true when it opened.
  std::function<bool(const DragTabRequest&)> ShowDragTabForm;
  // The main window's menus, at a screen point and a scale.
  std::function<void(ui::UiPoint, int scale, std::function<void(int choice)> on_choice)>
      ShowMainFormUserMenu;
  std::function<void(ui::UiPoint, int scale, const NormalNoteMoreMenuCallbacks&)>
      ShowNormalNoteMoreMenu;
  // The custom colour palette of a note's look on |monitor|, preset to
  // |style| and |rgb| (0xRRGGBB).
  std::function<void(HMONITOR, const std::u16string& style, int rgb, const ColorPaletteClosures&)>
      ShowColorPalette;
  // The note panel's move menu over the move targets its opener read.
  std::function<void(ui::UiPoint, int scale, const NoteIdInfoType&, const FolderTrees& targets,
                     std::function<void(const FolderIdInfoType& target)> on_choice)>
      ShowNoteMoveMenu;
  // The note header's "more" menu; its copy entry reports the target folder
  // to |copy_to|, as the note row's menu does.
  std::function<void(ui::UiPoint, int scale, const NoteIdInfoExType&,
                     std::function<void(int choice)> on_choice,
                     std::function<void(const FolderIdInfoType&)> move_to,
                     std::function<void(const FolderIdInfoType&)> copy_to)>
      ShowNoteMoreMenu;
  std::function<void(ui::UiPoint, int scale, const std::vector<CalendarUserAndTeamSelectorEx>&,
                     const CalendarUserAndTeamSelectorEx& current,
                     std::function<void(const CalendarUserAndTeamSelectorEx&)> on_choice,
                     std::function<void(const std::u16string& team_id, int opr)> on_team_item)>
      ShowCalendarUserAndTeamMenu;
  std::function<void(ui::UiPoint, int scale, const std::vector<CalendarCrewSelectorInfo>&,
                     std::function<void(const CalendarCrewSelectorInfo&)> on_choice)>
      ShowCalendarCrewMenu;
  // "main/vqx_calendar_view_type_menu.xml"; the choice is the view key.
  std::function<void(ui::UiPoint, int scale,
                     std::function<void(const std::u16string& view_type)> on_choice)>
      ShowCalendarViewTypeMenu;
  // The login window, top-most (an open login prompt closes first), and the
  // use guide.
  std::function<void(HMONITOR)> ShowLoginForm;
  // The account windows the login window opens: sign-up (top-most, focus in
  // its account box), the password reset with |account| filled in, and the
  // agreement window (top-most), a new one at |tab| (kAgreementUserTab...).
  std::function<void(HMONITOR)> ShowRegisterForm;
  std::function<void(HMONITOR, const std::u16string& account)> OpenPasswordForm;
  std::function<void(HMONITOR, int tab)> ShowAgreementForm;
  std::function<void(HMONITOR)> ShowUseGuideForm;
  // The login window's drop-down of |users| at a screen point; nothing for
  // an empty list. A row reports (account, remember flag, user id), its
  // remove button (user id, account).
  std::function<void(
      ui::UiPoint, const std::vector<HistoryUserInfo>& users,
      std::function<void(const std::u16string& username, bool remember_password,
                         const std::u16string& user_id)>
          on_select,
      std::function<void(const std::u16string& user_id, const std::u16string& username)> on_remove)>
      ShowHistoryUsersMenu;

  // The menus of the main window's collection tree and note list, shown at a
  // screen point at the window's scale; each reports the value of its choice
  // (the enums below).
  using MenuChoice = std::function<void(int)>;
  using FolderChoice = std::function<void(const FolderIdInfoType&)>;
  std::function<void(int scale, ui::UiPoint, MenuChoice)> ShowCreateOrJoinTeamMenu;
  std::function<void(int scale, ui::UiPoint, MenuChoice)> ShowPersonalNodeMenu;
  std::function<void(int scale, ui::UiPoint, const std::u16string& team_id,
                     const std::u16string& role, MenuChoice)>
      ShowTeamNodeMenu;
  std::function<void(int scale, ui::UiPoint, const FolderIdInfoType&, MenuChoice)>
      ShowTopFolderNodeMenu;
  // With the top-level folders the sub-folder may move under, the move
  // target chosen and the check that explains a refused move.
  std::function<void(int scale, ui::UiPoint, const FolderIdInfoType&,
                     const std::vector<TargetFolderInfo>& folders, MenuChoice, FolderChoice on_move,
                     std::function<bool(const LimitData::FolderOperationInfo&)> check)>
      ShowSubFolderNodeMenu;
  // A note row's menu; the move and copy entries report the target folder.
  std::function<void(int scale, ui::UiPoint, const NoteIdInfoExType&, MenuChoice,
                     FolderChoice move_to, FolderChoice copy_to)>
      ShowBriefNoteMenu;
  std::function<void(int scale, ui::UiPoint, const CollectionIdInfoType&, MenuChoice)>
      ShowBriefCreateNoteMenu;
  // The forgotten-password window of private notes.
  std::function<void(HMONITOR)> ShowPasswordWindow;
  // The to-do item menus; |closer| gets the shown menu's closer.
  std::function<TodoItemMenuResult(const TodoItemMenuRequest&, std::function<void()>* closer)>
      ShowTodoItemMenu;

  // The note window's menus, at a screen point at the window's scale; each
  // reports its choice's value and runs the hooks as it opens and closes.
  std::function<void(ui::UiPoint, int scale, bool team, MenuChoice, NoteFormMenuHooks)>
      ShowStatisticTodoNoteSelectMenu;
  std::function<void(ui::UiPoint, int scale, MenuChoice, NoteFormMenuHooks)>
      ShowTodoBoxNoteSelectMenu;
  // The new-note menu of a combined window's tab column.
  std::function<void(ui::UiPoint, int scale, const CollectionIdInfoType&, MenuChoice,
                     NoteFormMenuHooks)>
      ShowNoteFormCreateMenu;
  // The header's new menu; |kind| is the shown note's kind key ("" for none).
  std::function<void(ui::UiPoint, int scale, const std::u16string& kind, MenuChoice,
                     NoteFormMenuHooks)>
      ShowNoteFormNewMenu;
  std::function<void(ui::UiPoint, int scale, MenuChoice, NoteFormMenuHooks)> ShowNoteTypeSelectMenu;
  std::function<void(ui::UiPoint, int scale, const NoteFormCollectionMenuRequest&)>
      ShowNoteFormCollectionMenu;
  // The main menu; without a shown real note |move_to| and |copy_to| are empty.
  std::function<void(ui::UiPoint, int scale, const NoteMainMenuTarget&, bool auto_hide, MenuChoice,
                     FolderChoice move_to, FolderChoice copy_to, NoteFormMenuHooks)>
      ShowNoteMainMenu;
  // The menu of a tab's note at the cursor: the statistic list's menu for a
  // virtual to-do list, the note menu for others.
  std::function<void(int scale, const NoteIdInfoExType&, MenuChoice, FolderChoice move_to,
                     FolderChoice copy_to, NoteFormMenuHooks)>
      ShowNoteFormNoteMenu;
  // The calendar's and the quadrant's menus and windows. The item menu
  // enables its entries for the row's item, date and filters; every menu
  // reports the value of its choice.
  std::function<void(ui::UiPoint, int scale, std::function<void(int choice)> on_choice)>
      ShowCalendarDateMenu;
  std::function<void(ui::UiPoint, int scale, const CalendarOrQuadrantItemInfo&,
                     std::function<void(int choice)> on_choice)>
      ShowCalendarOrQuadrantItemMenu;
  std::function<void(ui::UiPoint, int scale, const DateRangeSelection& current,
                     std::function<void(const DateRangeSelection&)> on_choice)>
      ShowCalendarRangeSelectMenu;
  std::function<void(ui::UiPoint, int scale, std::function<void(int choice)> on_choice)>
      ShowQuadrantPrioritySettingMenu;
  // The rename dialog of a priority, topmost, its edit holding |name|.
  std::function<void(HMONITOR, const std::u16string& priority, const std::u16string& name)>
      ShowPriorityRenameForm;

  // What the business core asks of the windows (`DecisionWindowHooks`), for
  // the windows that are not the foundation's own; each does what the hook
  // of the same name says.
  std::function<void(const std::u16string& text, const std::u16string& detail)> ShowAbortWindow;
  std::function<void(const std::u16string& text, const std::u16string& detail,
                     const std::u16string& offer, std::function<void()> on_offer)>
      ShowAbortWindowWithOffer;
  std::function<void(const std::u16string& text)> ShowReloginWindow;
  // False when nothing could be shown (|then| then never runs).
  std::function<bool(const std::vector<std::u16string>& labels, const std::string& failure,
                     std::function<void()> then)>
      ShowHeldEditsNotice;
  std::function<void()> OfferEditRecovery;
  std::function<void(const DecisionWindowHooks::UpdateInfo&, bool forced)> ShowUpdateWindow;
  std::function<void()> RefreshSettingContactUs;
  std::function<void()> EnsureBackgroundWindow;
  std::function<bool()> ActivateBackgroundWindow;
  std::function<bool(DecisionWindowHooks::PowerMessageCallback)> CreatePowerNotifyWindow;
  std::function<bool(uint32_t message, uint32_t wparam, int32_t lparam)> SendPowerNotifyMessage;
  std::function<void(OpenProgressStep step, int percent)> ShowOpenProgress;
  std::function<void()> CloseOpenProgress;
  std::function<void()> ShowAccountLoading;
  std::function<void()> RefreshSettingWindow;
  std::function<void(const std::u16string& tips, const std::u16string& confirm_text,
                     std::function<void(bool download)> confirm, std::function<void()> contact)>
      ShowAppStartFailedWindow;
  std::function<void()> ShowOfflineWindow;
  std::function<void()> ShowTryAutoLoginWindow;
  std::function<void(const std::u16string& username, const std::u16string& user_id, int attempts)>
      StartTryAutoLogin;
  std::function<void(bool fill_account, bool fill_password)> ShowLoginWindowWithHistory;
  std::function<void(HMONITOR, const std::u16string& account, bool remember,
                     const std::u16string& password, const std::u16string& message)>
      ShowPasswordLoginWindowOnMonitor;
  std::function<void(HMONITOR, const std::u16string& account, const std::u16string& code,
                     const std::u16string& message)>
      ShowCodeLoginWindowOnMonitor;
  std::function<void()> SetLoginWindowOffline;
  std::function<void(int x, int y, std::function<void(int choice)> choose)> ShowTrayMenu;
  std::function<void(const std::u16string& window_id, const std::u16string& page)> ShowWindowById;
  std::function<void(const DecisionWindowHooks::MaxDevicePromptInfo&)> ShowMaxDevicePrompt;
  std::function<void(const std::u16string& tips, const std::u16string& confirm_text,
                     std::function<void()> on_confirmed)>
      ShowCommonReconfirm;
  // The general question with its one button "确定": a notice; |on_closed|
  // runs however it closes.
  std::function<void(const std::u16string& tips, std::function<void()> on_closed)> ShowCommonNotice;
  std::function<void()> ShowSyncTipsWindow;
  std::function<void(int step_kind, bool ok)> ShowSyncTipsStep;
  std::function<bool()> FinishSyncTipsWindow;
  std::function<void()> CloseSyncTipsWindow;
  std::function<void(HMONITOR, const std::vector<DecisionWindowHooks::ImageViewEntry>&,
                     size_t start, DecisionWindowHooks::ReplaceImageCallback save)>
      ShowImageViewWindow;
  std::function<bool(HMONITOR, const std::u16string& team_id)> ShowContactsManageWindow;
  // The account dialogs the settings window opens, each top-most on the
  // monitor: the nickname, the account name (its label set to |username|,
  // the focus in its first code box) and the SMS phone windows.
  std::function<void(HMONITOR)> ShowNicknameForm;
  std::function<void(HMONITOR, const std::u16string& username)> ShowUsernameForm;
  std::function<void(HMONITOR)> ShowRemindPhoneForm;
  // The rename dialog of one login device, |name| in its box; |renamed| gets
  // the new name once the service took it.
  std::function<void(HMONITOR, const std::u16string& device_id, const std::u16string& name,
                     std::function<void(const std::u16string& name)> renamed)>
      ShowLoginDeviceRenameForm;
  // The weekday menu of the calendar setting at a screen point; |changed|
  // gets the new mask (bit 0 Monday) only when it differs.
  std::function<void(ui::UiPoint, int scale, int32_t mask,
                     std::function<void(int32_t mask)> changed)>
      ShowCalendarShowWeekdaysMenu;
  // The open settings window's account page reads the session again.
  std::function<void()> RefreshSettingAccount;
  // The contacts window's member and team menus at a screen point; each
  // reports the value of its choice.
  std::function<void(ui::UiPoint, int scale, const std::u16string& team_id,
                     const std::u16string& my_role, const std::u16string& member_role,
                     std::function<void(int choice)> on_choice)>
      ShowContactManageCrewMenu;
  std::function<void(ui::UiPoint, int scale, const std::u16string& team_id,
                     const std::u16string& my_role, std::function<void(int choice)> on_choice)>
      ShowContactManageTeamMenu;
};
enum ContactManageCrewMenuItemOpr {
  kContactCrewSetManager = 0,
  kContactCrewSetMember = 1,
  kContactCrewRemove = 2,
};
enum ContactManageTeamMenuItemOpr {
  kContactTeamInvite = 0,
  kContactTeamDelete = 1,
  kContactTeamDisband = 2,
  kContactTeamTransfer = 3,
  kContactTeamRename = 4,
  kContactTeamModifyPassword = 5,
  kContactTeamDefaultRole = 6,
  kContactTeamLeave = 7,
};
enum CalendarDateMenuItemOpr { kCalendarDateMenuNew = 0 };
enum QuadrantPrioritySettingMenuItemOpr { kQuadrantPriorityRename = 0 };
enum CalendarOrQuadrantItemMenuItemOpr {
  kCalendarItemPriorityUi = 0,
  kCalendarItemPriorityNui = 1,
  kCalendarItemPriorityUni = 2,
  kCalendarItemPriorityNuni = 3,
  kCalendarItemView = 4,
  kCalendarItemDone = 5,
  kCalendarItemCancelDone = 6,
  kCalendarItemAbandon = 7,
  kCalendarItemCancelAbandon = 8,
  kCalendarItemCopy = 9,
  kCalendarItemConstant = 10,
  kCalendarItemRemind = 11,
  kCalendarItemAssign = 12,
  kCalendarItemDelete = 13,
  kCalendarItemEdit = 14,
};

enum CollectionCreateOrJoinTeamMenuItemOpr { kMenuCreateTeam = 0, kMenuJoinTeam = 1 };
enum CollectionUserMenuItemOpr { kMenuUserAddFolder = 0, kMenuUserExport = 1, kMenuUserImport = 2 };
enum CollectionTeamMenuItemOpr {
  kMenuTeamAddFolder = 0,
  kMenuTeamInvite = 1,
  kMenuTeamDelete = 2,
  kMenuTeamDisband = 3,
  kMenuTeamTransfer = 4,
  kMenuTeamRename = 5,
  kMenuTeamModifyPassword = 6,
  kMenuTeamExport = 7,
  kMenuTeamImport = 8,
  kMenuTeamMembers = 9,
  kMenuTeamDefaultRole = 10,
  kMenuTeamLeave = 11,
};
enum CollectionFolderMenuItemOpr {
  kMenuFolderDelete = 0,
  kMenuFolderDisband = 1,
  kMenuFolderRename = 2,
  kMenuFolderAddSub = 3,
  kMenuFolderExport = 4,
  kMenuFolderImport = 5,
};
enum BriefNoteMenuItemOpr {
  kMenuNoteTheme = 0,
  kMenuNoteTop = 1,
  kMenuNoteCancelTop = 2,
  kMenuNoteRename = 3,
  kMenuNoteSetSingle = 4,
  kMenuNoteShare = 5,
  kMenuNoteSetPrivate = 6,
  kMenuNoteSetNotPrivate = 7,
  kMenuNoteCreateCopy = 8,
  kMenuNoteExport = 9,
  kMenuNoteHistory = 10,
  kMenuNoteHide = 11,
  kMenuNoteCancelHide = 12,
  kMenuNoteDelete = 13,
  kMenuNoteHideVirtualNote = 14,
  kMenuNoteTabSetting = 15,
  kMenuNoteHideTodoBox = 16,
};
enum StatisticTodoNoteSelectMenuItemOpr {
  kStatisticSelectToday = 0,
  kStatisticSelectExpired = 1,
  kStatisticSelectFuture = 2,
  kStatisticSelectAssignMe = 3,
  kStatisticSelectDoneOrAbandon = 4,
  kStatisticSelectClose = 5,
};
enum TodoBoxNoteSelectMenuItemOpr { kTodoBoxSelectClose = 0 };
enum ShowNoteTypeSelectMenuItemOpr {
  kShowNoteTypeAll = 0,
  kShowNoteTypeNormal = 1,
  kShowNoteTypeTodo = 2,
  kShowNoteTypeRemind = 3,
  kShowNoteTypeTimeAxis = 4,
  kShowNoteTypeCalendar = 5,
  kShowNoteTypeQuadrant = 6,
};
enum BriefNoteCreateMenuItemOpr {
  kMenuCreateNormal = 0,
  kMenuCreateTodo = 1,
  kMenuCreateRemind = 2,
  kMenuCreateTimeAxis = 3,
};

// One entry of a table of std::function entries, by name, so the empty ones
// can be listed: ZP_NAMED_ENTRY(Table, entry).
template <class Table>
struct NamedEntry {
  const char* name;
  bool (*filled)(const Table&);
};
#define ZP_NAMED_ENTRY(Table, entry)                                          \
  ::zettrapad::NamedEntry<Table> {                                            \
#entry, [](const Table& table) { return static_cast<bool>(table.entry); } \
  }
// Whether |entries| name every entry of |Table| (all of them std::function).
template <class Table, size_t N>
constexpr bool NamesEveryEntry(const NamedEntry<Table> (&)[N]) {
  return sizeof(Table) == N * sizeof(std::function<void()>);
}
template <class Table, size_t N>
std::vector<std::string> EmptyEntries(const Table& table, const NamedEntry<Table> (&entries)[N]) {
  std::vector<std::string> empty;
  for (const NamedEntry<Table>& entry : entries) {
    if (!entry.filled(table)) empty.push_back(entry.name);
  }
  return empty;
}

// Replaces every entry.
void SetWindowOpeners(WindowOpeners openers);
const WindowOpeners& GetWindowOpeners();
// The names of the entries nobody has filled, in the order above.
std::vector<std::string> EmptyWindowOpeners();

// Runs |opener| with |args|, or logs that |name| has no window yet (and
// answers a default value).
template <class F, class... Args>
auto CallOpener(const F& opener, const char* name, Args&&... args) {
  using Result = decltype(opener(std::forward<Args>(args)...));
  if (!opener) {
    ZLOG_APP(u"窗口未接入: {0}") << nbase::Utf8ToWide(name);
    if constexpr (std::is_void_v<Result>) {
      return;
    } else {
      return Result{};
    }
  }
  return opener(std::forward<Args>(args)...);
}

#define ZP_OPEN(entry, ...) \
  ::zettrapad::CallOpener(::zettrapad::GetWindowOpeners().entry, #entry, ##__VA_ARGS__)

}  // namespace zettrapad
