// The export archive: a zip file (".zeto") whose entries are encrypted with
// the traditional PKWARE scheme under the one password every installation
// shares (export_archive_password). That is for compatibility between
// installations, not protection: anyone with the program can open it.
//
// Entries: "text.json" first, then one entry per picture named exactly as the
// picture's "filepath" in the content (a plain file name of the image folder).
// text.json is compact UTF-8 JSON; every key below is always written, in the
// order given here; numbers are 64-bit integers.
#pragma once

namespace zettrapad::archive {

inline constexpr char16_t kExtension[] = u".zeto";
inline constexpr char kTextEntry[] = "text.json";
inline constexpr char16_t kDataVersion[] = u"102";
inline constexpr char16_t kOldDataVersion[] = u"101";  // without "folders"

// Root members, in order.
inline constexpr char kDataVersionKey[] = "data_version";
inline constexpr char kAppKey[] = "app";
inline constexpr char kFolders[] = "folders";
inline constexpr char kCommonNotes[] = "common_notes";
inline constexpr char kTodoNotes[] = "todo_notes";
inline constexpr char kTodoChunks[] = "todo_chunks";
inline constexpr char kRemindNotes[] = "remind_notes";
inline constexpr char kRemindChunks[] = "remind_chunks";
inline constexpr char kTimelineNotes[] = "timeline_notes";
inline constexpr char kTimelineChunks[] = "timeline_chunks";
// The last member of every element: the fields only this program keeps.
inline constexpr char kExtras[] = "windows_extras";

// Elements. Personal records give local ids, team records remote ids; an
// empty "folder_id" of a note is the root, an empty "parent_folder_id" a
// top-level folder, an empty "note_id" of a to-do item the inbox.
//
// folder: parent_folder_id, folder_id, folder_name, folder_icon, create_at,
//   fold_at; extras delete_at, expand_onoff.
// note: note_id, folder_id, title, theme, custom_theme, custom_bg_color,
//   custom_style, display, visibility, top ("on" when top_at > 0), top_at,
//   create_at, update_at, fold_at, and for normal notes content, local_at,
//   vscroll_pos; extras delete_at, pos_left, pos_top, pos_width, pos_height,
//   edge_hide, fixed, single_show, local_sort, privacy ("off" for team
//   notes), and for time-axis notes reversed.
// to-do item: note_id, chunk_id, notify_user_ids, over_user_ids (both empty
//   for personal items), assignment_extra_data (team items only), content,
//   sort, priority, create_at, update_at, top, top_at, notify_sms …
//   notify_minute, notify_predefined_aheads, notify_custom_aheads,
//   constant_pattern … constant_at, creater_id, creater_nickname,
//   creater_username, done, closed, done_at, doer_id, doer_nickname,
//   doer_username; extras delete_at, next_remind_at.
// remind item: note_id, chunk_id, remind_user_ids (empty for personal items),
//   content, sort, top, top_at, remind_sms … remind_interval, create_at,
//   update_at; extras delete_at, next_remind_at.
// time-axis item: note_id, chunk_id, remind_user_ids, content, priority,
//   remind_sms … remind_minute, create_at, update_at; extras delete_at,
//   next_remind_at, complete_at.

}  // namespace zettrapad::archive
