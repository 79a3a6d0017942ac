// The one window class name of the program and the fixed ids of the windows
// the window layer opens or looks up. A single-instance window is found by the
// pair (class name, id); windows that may exist several times add a UUID.
#pragma once

namespace zettrapad {

inline constexpr char16_t kWindowClassName[] = u"zettrapad_window_class_name";

// Style of every factory-made window: caption, system menu, sizing frame and
// minimise box (the overlapped style without the maximise box).
inline constexpr unsigned int kFormStyle = 0x00CE0000;

inline constexpr char16_t kMainWindowIdText[] = u"zettrapad_main_window_id";
inline constexpr char16_t kLoginWindowId[] = u"zettrapad_login_window_id";
inline constexpr char16_t kNoteManageWindowId[] = u"zettrapad_note_manage_window_id";
inline constexpr char16_t kSettingWindowId[] = u"zettrapad_setting_window_id";
inline constexpr char16_t kExportWindowId[] = u"zettrapad_export_window_id";
inline constexpr char16_t kImportWindowId[] = u"zettrapad_import_window_id";
inline constexpr char16_t kViewOriginalWindowId[] = u"zettrapad_view_original_window_id";
inline constexpr char16_t kNoteRenameWindowId[] = u"zettrapad_note_rename_window_id";
inline constexpr char16_t kNoteShareWindowId[] = u"zettrapad_note_share_window_id";
inline constexpr char16_t kBackupWindowId[] = u"zettrapad_backup_window_id";
inline constexpr char16_t kRecycleWindowId[] = u"zettrapad_recycle_window_id";
inline constexpr char16_t kCalendarItemDetailWindowId[] =
    u"zettrapad_calendar_item_detail_window_id";
inline constexpr char16_t kRemindItemCreateWindowId[] = u"zettrapad_remind_item_create_window_id";
inline constexpr char16_t kTimeAxisItemCreateWindowId[] =
    u"zettrapad_timeaxis_item_create_window_id";
inline constexpr char16_t kItemSortWindowId[] = u"zettrapad_item_sort_window_id";
inline constexpr char16_t kRemindItemModifyWindowId[] = u"zettrapad_remind_item_modify_window_id";
inline constexpr char16_t kTimeAxisItemModifyWindowId[] =
    u"zettrapad_timeaxis_item_modify_window_id";
inline constexpr char16_t kTodoItemConstantWindowId[] = u"zettrapad_todo_item_constant_window_id";
inline constexpr char16_t kTimeAxisItemModifyRemindWindowId[] =
    u"zettrapad_timeaxis_item_modify_remind_window_id";
inline constexpr char16_t kFolderNewWindowId[] = u"zettrapad_folder_new_window_id";
inline constexpr char16_t kFolderRenameWindowId[] = u"zettrapad_folder_rename_window_id";
inline constexpr char16_t kCommonReconfirmWindowId[] = u"zettrapad_common_reconfirm_window_id";
// The general notice, one button, room for several lines.
inline constexpr char16_t kCommonNoticeWindowId[] = u"zettrapad_common_notice_window_id";
inline constexpr char16_t kRemindExWindowIdPrefix[] = u"zettrapad_remind_ex_window_id_";
inline constexpr char16_t kNoticeCenterWindowId[] = u"zettrapad_notice_center_window_id";

}  // namespace zettrapad
