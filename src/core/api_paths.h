// The service's paths: one member per call, with the HTTP method and whether
// the call is signed. The constants object (`AppConstants`) inherits these
// members, so callers write `gAppConstants->PathUserFolders`.
//
// Two pairs of members share a text on purpose: marking a to-do item done and
// undone reach one path and differ only in their bodies.
//
// Thread: any; immutable after construction.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace zettrapad {

// The request verb, recorded per path rather than chosen by each caller. Only two verbs exist
// here, so a removal is a POST to a path of its own: "/api/v1/devices" is kGet, while
// "/api/v1/devices/delete" is kPost. Lists and single reads such as "/api/v1/user" are kGet, and
// rows that create, modify, move or delete are kPost. The type is a scoped enum, so a row of the
// list that swaps its method and its signing does not compile.
enum class HttpMethod { kGet, kPost };
// Whether a call is signed, kept beside the path because it cannot be read from the text. The
// unsigned rows are the first thirteen of the list, from PathCalendar to PathClientLog, and the
// rows from PathPing on are signed. One flow can cross that border: "/api/v1/signup/verify" is
// unsigned but "/api/v1/signup/set_password" is signed, and the password and username modification
// pairs split the same way. A new row therefore needs its own decision and must not copy the mode
// of a neighbour with a similar prefix.
enum class SignMode { kUnsigned, kSigned };

// X(member, text, method, signing) for every path, grouped by area.
#define ZP_API_PATHS(X)                                                                            \
  X(PathCalendar, u"/api/v1/calendar", HttpMethod::kGet, SignMode::kUnsigned)                      \
  X(PathContactUs, u"/api/v1/contact_us", HttpMethod::kGet, SignMode::kUnsigned)                   \
  X(PathClientVersion, u"/api/v1/client_version", HttpMethod::kGet, SignMode::kUnsigned)           \
  X(PathVerifyDevice, u"/api/v1/verify_device", HttpMethod::kPost, SignMode::kUnsigned)            \
  X(PathCheckUsername, u"/api/v1/check_username", HttpMethod::kPost, SignMode::kUnsigned)          \
  X(PathSignupVerify, u"/api/v1/signup/verify", HttpMethod::kPost, SignMode::kUnsigned)            \
  X(PathCodeLogin, u"/api/v1/code_login", HttpMethod::kPost, SignMode::kUnsigned)                  \
  X(PathPasswordLogin, u"/api/v1/password_login", HttpMethod::kPost, SignMode::kUnsigned)          \
  X(PathPasswordModificationVerify, u"/api/v1/password_modification/verify", HttpMethod::kPost,    \
    SignMode::kUnsigned)                                                                           \
  X(PathUsernameModificationVerify, u"/api/v1/username_modification/verify", HttpMethod::kPost,    \
    SignMode::kUnsigned)                                                                           \
  X(PathSendSmsCode, u"/api/v1/send_sms_code", HttpMethod::kPost, SignMode::kUnsigned)             \
  X(PathSendEmailCode, u"/api/v1/send_email_code", HttpMethod::kPost, SignMode::kUnsigned)         \
  X(PathClientLog, u"/api/v1/client_log", HttpMethod::kPost, SignMode::kUnsigned)                  \
  X(PathPing, u"/api/v1/ping", HttpMethod::kGet, SignMode::kSigned)                                \
  X(PathSignupSetPassword, u"/api/v1/signup/set_password", HttpMethod::kPost, SignMode::kSigned)   \
  X(PathLogout, u"/api/v1/logout", HttpMethod::kPost, SignMode::kSigned)                           \
  X(PathPasswordModificationSetPassword, u"/api/v1/password_modification/set_password",            \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUsernameModificationSetUsername, u"/api/v1/username_modification/set_username",            \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUser, u"/api/v1/user", HttpMethod::kGet, SignMode::kSigned)                                \
  X(PathDevices, u"/api/v1/devices", HttpMethod::kGet, SignMode::kSigned)                          \
  X(PathUserModifySettings, u"/api/v1/user/modify_settings", HttpMethod::kPost, SignMode::kSigned) \
  X(PathUserModifyPriorityName, u"/api/v1/user/modify_priority_name", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathUserModifyTodayTodoSetting, u"/api/v1/user/modify_today_todo_setting", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathUserModifyComingTodoSetting, u"/api/v1/user/modify_coming_todo_setting",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserModifyDoneTodoSetting, u"/api/v1/user/modify_done_todo_setting", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserModifyExpiredTodoSetting, u"/api/v1/user/modify_expired_todo_setting",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserModifyDefaultTodoSetting, u"/api/v1/user/modify_default_todo_setting",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserModifyDefaultFolderSetting, u"/api/v1/user/modify_default_folder_setting",             \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserModifyAvatar, u"/api/v1/user/modify_avatar", HttpMethod::kPost, SignMode::kSigned)     \
  X(PathUserModifySmsPhonenumber, u"/api/v1/user/modify_sms_phonenumber", HttpMethod::kPost,       \
    SignMode::kSigned)                                                                             \
  X(PathUserModifyNickname, u"/api/v1/user/modify_nickname", HttpMethod::kPost, SignMode::kSigned) \
  X(PathDeviceRename, u"/api/v1/device/rename", HttpMethod::kPost, SignMode::kSigned)              \
  X(PathDevicesDelete, u"/api/v1/devices/delete", HttpMethod::kPost, SignMode::kSigned)            \
  X(PathShare, u"/api/v1/share", HttpMethod::kGet, SignMode::kSigned)                              \
  X(PathSharesList, u"/api/v1/shares/list", HttpMethod::kGet, SignMode::kSigned)                   \
  X(PathTeamShareNote, u"/api/v1/team/share_note", HttpMethod::kPost, SignMode::kSigned)           \
  X(PathUserShareNote, u"/api/v1/user/share_note", HttpMethod::kPost, SignMode::kSigned)           \
  X(PathShareModify, u"/api/v1/share/modify", HttpMethod::kPost, SignMode::kSigned)                \
  X(PathSharesDelete, u"/api/v1/shares/delete", HttpMethod::kPost, SignMode::kSigned)              \
  X(PathTeams, u"/api/v1/teams", HttpMethod::kGet, SignMode::kSigned)                              \
  X(PathCrews, u"/api/v1/crews", HttpMethod::kGet, SignMode::kSigned)                              \
  X(PathTeamCreate, u"/api/v1/team/create", HttpMethod::kPost, SignMode::kSigned)                  \
  X(PathTeamDelete, u"/api/v1/team/delete", HttpMethod::kPost, SignMode::kSigned)                  \
  X(PathTeamBreak, u"/api/v1/team/break", HttpMethod::kPost, SignMode::kSigned)                    \
  X(PathTeamJoin, u"/api/v1/team/join", HttpMethod::kPost, SignMode::kSigned)                      \
  X(PathTeamLeave, u"/api/v1/team/leave", HttpMethod::kPost, SignMode::kSigned)                    \
  X(PathTeamTransfer, u"/api/v1/team/transfer", HttpMethod::kPost, SignMode::kSigned)              \
  X(PathTeamRemoveCrews, u"/api/v1/team/remove_crews", HttpMethod::kPost, SignMode::kSigned)       \
  X(PathTeamModifyCrewRole, u"/api/v1/team/modify_crew_role", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathTeamModifyName, u"/api/v1/team/modify_name", HttpMethod::kPost, SignMode::kSigned)         \
  X(PathTeamModifyDefaultTeamRole, u"/api/v1/team/modify_default_team_role", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamResetCode, u"/api/v1/team/reset_code", HttpMethod::kPost, SignMode::kSigned)           \
  X(PathTeamModifyTodayTodoSetting, u"/api/v1/team/modify_today_todo_setting", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathTeamModifyComingTodoSetting, u"/api/v1/team/modify_coming_todo_setting",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamModifyDoneTodoSetting, u"/api/v1/team/modify_done_todo_setting", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamModifyExpiredTodoSetting, u"/api/v1/team/modify_expired_todo_setting",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamModifyAssignedTodoSetting, u"/api/v1/team/modify_assigned_todo_setting",               \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamModifyDefaultTodoSetting, u"/api/v1/team/modify_default_todo_setting",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamModifyDefaultFolderSetting, u"/api/v1/team/modify_default_folder_setting",             \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamFolders, u"/api/v1/team/folders", HttpMethod::kGet, SignMode::kSigned)                 \
  X(PathTeamFolderCreate, u"/api/v1/team/folder/create", HttpMethod::kPost, SignMode::kSigned)     \
  X(PathTeamFolderDisband, u"/api/v1/team/folder/disband", HttpMethod::kPost, SignMode::kSigned)   \
  X(PathTeamFolderDelete, u"/api/v1/team/folder/delete", HttpMethod::kPost, SignMode::kSigned)     \
  X(PathTeamFolderRename, u"/api/v1/team/folder/rename", HttpMethod::kPost, SignMode::kSigned)     \
  X(PathTeamFolderMove, u"/api/v1/team/folder/move", HttpMethod::kPost, SignMode::kSigned)         \
  X(PathTeamFoldersOps, u"/api/v1/team/folders/ops", HttpMethod::kPost, SignMode::kSigned)         \
  X(PathTeamCommonNotes, u"/api/v1/team/common_notes", HttpMethod::kGet, SignMode::kSigned)        \
  X(PathTeamRecentCommonNotes, u"/api/v1/team/recent_common_notes", HttpMethod::kGet,              \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNotes, u"/api/v1/team/todo_notes", HttpMethod::kGet, SignMode::kSigned)            \
  X(PathTeamRecentTodoNotes, u"/api/v1/team/recent_todo_notes", HttpMethod::kGet,                  \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNotes, u"/api/v1/team/remind_notes", HttpMethod::kGet, SignMode::kSigned)        \
  X(PathTeamRecentRemindNotes, u"/api/v1/team/recent_remind_notes", HttpMethod::kGet,              \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNotes, u"/api/v1/team/timeline_notes", HttpMethod::kGet, SignMode::kSigned)    \
  X(PathTeamRecentTimelineNotes, u"/api/v1/team/recent_timeline_notes", HttpMethod::kGet,          \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteCreate, u"/api/v1/team/common_note/create", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteDelete, u"/api/v1/team/common_note/delete", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteModifyTitle, u"/api/v1/team/common_note/modify_title", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteModifyVisibility, u"/api/v1/team/common_note/modify_visibility",             \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamCommonNoteModifyTheme, u"/api/v1/team/common_note/modify_theme", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteModifyTop, u"/api/v1/team/common_note/modify_top", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteModifyContent, u"/api/v1/team/common_note/modify_content",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamCommonNoteMove, u"/api/v1/team/common_note/move", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteCopyToTeam, u"/api/v1/team/common_note/copy_to_team", HttpMethod::kPost,     \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNoteToPrivate, u"/api/v1/team/common_note/to_private", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamCommonNotesOps, u"/api/v1/team/common_notes/ops", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteCreate, u"/api/v1/team/todo_note/create", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteDelete, u"/api/v1/team/todo_note/delete", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteModifyTitle, u"/api/v1/team/todo_note/modify_title", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteModifyVisibility, u"/api/v1/team/todo_note/modify_visibility",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTodoNoteModifyTheme, u"/api/v1/team/todo_note/modify_theme", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteModifyTop, u"/api/v1/team/todo_note/modify_top", HttpMethod::kPost,            \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteMove, u"/api/v1/team/todo_note/move", HttpMethod::kPost, SignMode::kSigned)    \
  X(PathTeamTodoNoteCopyToTeam, u"/api/v1/team/todo_note/copy_to_team", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteToPrivate, u"/api/v1/team/todo_note/to_private", HttpMethod::kPost,            \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNoteRecover, u"/api/v1/team/todo_note/recover", HttpMethod::kPost,                 \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoNotesOps, u"/api/v1/team/todo_notes/ops", HttpMethod::kPost, SignMode::kSigned)    \
  X(PathTeamRemindNoteCreate, u"/api/v1/team/remind_note/create", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteDelete, u"/api/v1/team/remind_note/delete", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteModifyTitle, u"/api/v1/team/remind_note/modify_title", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteModifyVisibility, u"/api/v1/team/remind_note/modify_visibility",             \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamRemindNoteModifyTheme, u"/api/v1/team/remind_note/modify_theme", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteModifyTop, u"/api/v1/team/remind_note/modify_top", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteMove, u"/api/v1/team/remind_note/move", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteCopyToTeam, u"/api/v1/team/remind_note/copy_to_team", HttpMethod::kPost,     \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteToPrivate, u"/api/v1/team/remind_note/to_private", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNoteRecover, u"/api/v1/team/remind_note/recover", HttpMethod::kPost,             \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindNotesOps, u"/api/v1/team/remind_notes/ops", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNoteCreate, u"/api/v1/team/timeline_note/create", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNoteDelete, u"/api/v1/team/timeline_note/delete", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNoteModifyTitle, u"/api/v1/team/timeline_note/modify_title",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTimelineNoteModifyVisibility, u"/api/v1/team/timeline_note/modify_visibility",         \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTimelineNoteModifyTheme, u"/api/v1/team/timeline_note/modify_theme",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTimelineNoteModifyTop, u"/api/v1/team/timeline_note/modify_top", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNoteMove, u"/api/v1/team/timeline_note/move", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNoteCopyToTeam, u"/api/v1/team/timeline_note/copy_to_team", HttpMethod::kPost, \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNoteToPrivate, u"/api/v1/team/timeline_note/to_private", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNoteRecover, u"/api/v1/team/timeline_note/recover", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineNotesOps, u"/api/v1/team/timeline_notes/ops", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunks, u"/api/v1/team/todo_chunks", HttpMethod::kGet, SignMode::kSigned)          \
  X(PathTeamRecentTodoChunks, u"/api/v1/team/recent_todo_chunks", HttpMethod::kGet,                \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindChunks, u"/api/v1/team/remind_chunks", HttpMethod::kGet, SignMode::kSigned)      \
  X(PathTeamRecentRemindChunks, u"/api/v1/team/recent_remind_chunks", HttpMethod::kGet,            \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineChunks, u"/api/v1/team/timeline_chunks", HttpMethod::kGet, SignMode::kSigned)  \
  X(PathTeamRecentTimelineChunks, u"/api/v1/team/recent_timeline_chunks", HttpMethod::kGet,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunkCreate, u"/api/v1/team/todo_chunk/create", HttpMethod::kPost,                 \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunksDelete, u"/api/v1/team/todo_chunks/delete", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunkModify, u"/api/v1/team/todo_chunk/modify", HttpMethod::kPost,                 \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunkModifyContent, u"/api/v1/team/todo_chunk/modify_content", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunkModifyConstantAndNotify,                                                      \
    u"/api/v1/team/todo_chunk/modify_constant_and_notify", HttpMethod::kPost, SignMode::kSigned)   \
  X(PathTeamTodoChunkModifyNotifyUsers, u"/api/v1/team/todo_chunk/modify_notify_users",            \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTodoChunkModifyPriority, u"/api/v1/team/todo_chunk/modify_priority",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTodoChunkDo, u"/api/v1/team/todo_chunk/do", HttpMethod::kPost, SignMode::kSigned)      \
  X(PathTeamTodoChunkModifyUndone, u"/api/v1/team/todo_chunk/do", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunksModifyTop, u"/api/v1/team/todo_chunks/modify_top", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunksModifyTsort, u"/api/v1/team/todo_chunks/modify_tsort", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunksModifySort, u"/api/v1/team/todo_chunks/modify_sort", HttpMethod::kPost,      \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunksMoveToTeam, u"/api/v1/team/todo_chunks/move_to_team", HttpMethod::kPost,     \
    SignMode::kSigned)                                                                             \
  X(PathTeamTodoChunksOps, u"/api/v1/team/todo_chunks/ops", HttpMethod::kPost, SignMode::kSigned)  \
  X(PathTeamRemindChunkCreate, u"/api/v1/team/remind_chunk/create", HttpMethod::kPost,             \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindChunksDelete, u"/api/v1/team/remind_chunks/delete", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindChunkModify, u"/api/v1/team/remind_chunk/modify", HttpMethod::kPost,             \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindChunksModifyTop, u"/api/v1/team/remind_chunks/modify_top", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindChunksModifyTsort, u"/api/v1/team/remind_chunks/modify_tsort",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamRemindChunksMoveToTeam, u"/api/v1/team/remind_chunks/move_to_team", HttpMethod::kPost, \
    SignMode::kSigned)                                                                             \
  X(PathTeamRemindChunksOps, u"/api/v1/team/remind_chunks/ops", HttpMethod::kPost,                 \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineChunkCreate, u"/api/v1/team/timeline_chunk/create", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineChunksDelete, u"/api/v1/team/timeline_chunks/delete", HttpMethod::kPost,       \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineChunkModify, u"/api/v1/team/timeline_chunk/modify", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathTeamTimelineChunkModifyRemind, u"/api/v1/team/timeline_chunk/modify_remind",               \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTimelineChunkModifyPriority, u"/api/v1/team/timeline_chunk/modify_priority",           \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTimelineChunksMoveToTeam, u"/api/v1/team/timeline_chunks/move_to_team",                \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathTeamTimelineChunksOps, u"/api/v1/team/timeline_chunks/ops", HttpMethod::kPost,             \
    SignMode::kSigned)                                                                             \
  X(PathUserFolders, u"/api/v1/user/folders", HttpMethod::kGet, SignMode::kSigned)                 \
  X(PathUserFolderCreate, u"/api/v1/user/folder/create", HttpMethod::kPost, SignMode::kSigned)     \
  X(PathUserFolderDisband, u"/api/v1/user/folder/disband", HttpMethod::kPost, SignMode::kSigned)   \
  X(PathUserFolderDelete, u"/api/v1/user/folder/delete", HttpMethod::kPost, SignMode::kSigned)     \
  X(PathUserFolderRename, u"/api/v1/user/folder/rename", HttpMethod::kPost, SignMode::kSigned)     \
  X(PathUserFolderMoveToUserEx, u"/api/v1/user/folder/move_to_user_ex", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathUserFoldersOps, u"/api/v1/user/folders/ops", HttpMethod::kPost, SignMode::kSigned)         \
  X(PathUserFolderDatasRecursiveCreate, u"/api/v1/user/windows/folders/create", HttpMethod::kPost, \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNotes, u"/api/v1/user/common_notes", HttpMethod::kGet, SignMode::kSigned)        \
  X(PathUserRecentCommonNotes, u"/api/v1/user/recent_common_notes", HttpMethod::kGet,              \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNotes, u"/api/v1/user/todo_notes", HttpMethod::kGet, SignMode::kSigned)            \
  X(PathUserRecentTodoNotes, u"/api/v1/user/recent_todo_notes", HttpMethod::kGet,                  \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNotes, u"/api/v1/user/remind_notes", HttpMethod::kGet, SignMode::kSigned)        \
  X(PathUserRecentRemindNotes, u"/api/v1/user/recent_remind_notes", HttpMethod::kGet,              \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineNotes, u"/api/v1/user/timeline_notes", HttpMethod::kGet, SignMode::kSigned)    \
  X(PathUserRecentTimelineNotes, u"/api/v1/user/recent_timeline_notes", HttpMethod::kGet,          \
    SignMode::kSigned)                                                                             \
  X(PathUserWindowsCommonNotesCreate, u"/api/v1/user/windows/common_notes/create",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserWindowsTodoNotesCreate, u"/api/v1/user/windows/todo_notes/create", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathUserWindowsRemindNotesCreate, u"/api/v1/user/windows/remind_notes/create",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserWindowsTimelineNotesCreate, u"/api/v1/user/windows/timeline_notes/create",             \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserCommonNoteModify, u"/api/v1/user/common_note/modify", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteFullModify, u"/api/v1/user/todo_note/full_modify", HttpMethod::kPost,          \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteFullModify, u"/api/v1/user/remind_note/full_modify", HttpMethod::kPost,      \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineNoteFullModify, u"/api/v1/user/timeline_note/full_modify", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteCreate, u"/api/v1/user/common_note/create", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteDelete, u"/api/v1/user/common_note/delete", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteModifyTitle, u"/api/v1/user/common_note/modify_title", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteModifyVisibility, u"/api/v1/user/common_note/modify_visibility",             \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserCommonNoteModifyTheme, u"/api/v1/user/common_note/modify_theme", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteModifyTop, u"/api/v1/user/common_note/modify_top", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteModifyContent, u"/api/v1/user/common_note/modify_content",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserWindowsCommonNotesMove, u"/api/v1/user/windows/common_notes/move", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteCopyToTeam, u"/api/v1/user/common_note/copy_to_team", HttpMethod::kPost,     \
    SignMode::kSigned)                                                                             \
  X(PathUserCommonNoteModifyPrivacy, u"/api/v1/user/common_note/modify_privacy",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTodoNoteCreate, u"/api/v1/user/todo_note/create", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteDelete, u"/api/v1/user/todo_note/delete", HttpMethod::kPost,                   \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteModifyTitle, u"/api/v1/user/todo_note/modify_title", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteModifyVisibility, u"/api/v1/user/todo_note/modify_visibility",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTodoNoteModifyTheme, u"/api/v1/user/todo_note/modify_theme", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteModifyTop, u"/api/v1/user/todo_note/modify_top", HttpMethod::kPost,            \
    SignMode::kSigned)                                                                             \
  X(PathUserWindowsTodoNotesMove, u"/api/v1/user/windows/todo_notes/move", HttpMethod::kPost,      \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteCopyToTeam, u"/api/v1/user/todo_note/copy_to_team", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteModifyPrivacy, u"/api/v1/user/todo_note/modify_privacy", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoNoteRecover, u"/api/v1/user/todo_note/recover", HttpMethod::kPost,                 \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteCreate, u"/api/v1/user/remind_note/create", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteDelete, u"/api/v1/user/remind_note/delete", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteModifyTitle, u"/api/v1/user/remind_note/modify_title", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteModifyVisibility, u"/api/v1/user/remind_note/modify_visibility",             \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserRemindNoteModifyTheme, u"/api/v1/user/remind_note/modify_theme", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteModifyTop, u"/api/v1/user/remind_note/modify_top", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathUserWindowsRemindNotesMove, u"/api/v1/user/windows/remind_notes/move", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteCopyToTeam, u"/api/v1/user/remind_note/copy_to_team", HttpMethod::kPost,     \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindNoteModifyPrivacy, u"/api/v1/user/remind_note/modify_privacy",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserRemindNoteRecover, u"/api/v1/user/remind_note/recover", HttpMethod::kPost,             \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineNoteCreate, u"/api/v1/user/timeline_note/create", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineNoteDelete, u"/api/v1/user/timeline_note/delete", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineNoteModifyTitle, u"/api/v1/user/timeline_note/modify_title",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTimelineNoteModifyVisibility, u"/api/v1/user/timeline_note/modify_visibility",         \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTimelineNoteModifyTheme, u"/api/v1/user/timeline_note/modify_theme",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTimelineNoteModifyTop, u"/api/v1/user/timeline_note/modify_top", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserWindowsTimelineNotesMove, u"/api/v1/user/windows/timeline_notes/move",                 \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTimelineNoteCopyToTeam, u"/api/v1/user/timeline_note/copy_to_team", HttpMethod::kPost, \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineNoteModifyPrivacy, u"/api/v1/user/timeline_note/modify_privacy",               \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTimelineNoteRecover, u"/api/v1/user/timeline_note/recover", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunks, u"/api/v1/user/todo_chunks", HttpMethod::kGet, SignMode::kSigned)          \
  X(PathUserRecentTodoChunks, u"/api/v1/user/recent_todo_chunks", HttpMethod::kGet,                \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindChunks, u"/api/v1/user/remind_chunks", HttpMethod::kGet, SignMode::kSigned)      \
  X(PathUserRecentRemindChunks, u"/api/v1/user/recent_remind_chunks", HttpMethod::kGet,            \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineChunks, u"/api/v1/user/timeline_chunks", HttpMethod::kGet, SignMode::kSigned)  \
  X(PathUserRecentTimelineChunks, u"/api/v1/user/recent_timeline_chunks", HttpMethod::kGet,        \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunksCreate, u"/api/v1/user/todo_chunks/create", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunksDelete, u"/api/v1/user/todo_chunks/delete", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunkModify, u"/api/v1/user/todo_chunk/modify", HttpMethod::kPost,                 \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunkModifyContent, u"/api/v1/user/todo_chunk/modify_content", HttpMethod::kPost,  \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunkModifyConstantAndNotify,                                                      \
    u"/api/v1/user/todo_chunk/modify_constant_and_notify", HttpMethod::kPost, SignMode::kSigned)   \
  X(PathUserTodoChunkModifyPriority, u"/api/v1/user/todo_chunk/modify_priority",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTodoChunkDo, u"/api/v1/user/todo_chunk/do", HttpMethod::kPost, SignMode::kSigned)      \
  X(PathUserTodoChunkModifyUndone, u"/api/v1/user/todo_chunk/do", HttpMethod::kPost,               \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunksModifyTop, u"/api/v1/user/todo_chunks/modify_top", HttpMethod::kPost,        \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunksModifyTsort, u"/api/v1/user/todo_chunks/modify_tsort", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunksModifySort, u"/api/v1/user/todo_chunks/modify_sort", HttpMethod::kPost,      \
    SignMode::kSigned)                                                                             \
  X(PathUserTodoChunksMoveToTeam, u"/api/v1/user/todo_chunks/move_to_team", HttpMethod::kPost,     \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindChunksCreate, u"/api/v1/user/remind_chunks/create", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindChunksDelete, u"/api/v1/user/remind_chunks/delete", HttpMethod::kPost,           \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindChunkModify, u"/api/v1/user/remind_chunk/modify", HttpMethod::kPost,             \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindChunksModifyTop, u"/api/v1/user/remind_chunks/modify_top", HttpMethod::kPost,    \
    SignMode::kSigned)                                                                             \
  X(PathUserRemindChunksModifyTsort, u"/api/v1/user/remind_chunks/modify_tsort",                   \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserRemindChunksMoveToTeam, u"/api/v1/user/remind_chunks/move_to_team", HttpMethod::kPost, \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineChunksCreate, u"/api/v1/user/timeline_chunks/create", HttpMethod::kPost,       \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineChunksDelete, u"/api/v1/user/timeline_chunks/delete", HttpMethod::kPost,       \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineChunkModify, u"/api/v1/user/timeline_chunk/modify", HttpMethod::kPost,         \
    SignMode::kSigned)                                                                             \
  X(PathUserTimelineChunkModifyRemind, u"/api/v1/user/timeline_chunk/modify_remind",               \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTimelineChunkModifyPriority, u"/api/v1/user/timeline_chunk/modify_priority",           \
    HttpMethod::kPost, SignMode::kSigned)                                                          \
  X(PathUserTimelineChunksMoveToTeam, u"/api/v1/user/timeline_chunks/move_to_team",                \
    HttpMethod::kPost, SignMode::kSigned)

// Holds one owned UTF-16 string per row of the list, under a name the compiler checks, so a
// misspelt path is a build error and not a failed request. Copying an object copies all of these
// strings. The members are not const: changing one would leave the table as it was, and
// ApiPathTable and FindApiPath would go on reporting the old text. Code that relies on both views
// agreeing must leave the members alone after construction.
struct ApiPaths {
  // Walks the table and assigns each entry's text to the member that the entry points at. Before
  // that loop the strings are default-constructed and empty. The table is built only from
  // literals, enum values and member pointers, so it is ready before any dynamic initialisation,
  // and a global object derived from this struct can be constructed without depending on the order
  // of source files. As a base class it is complete before the derived members are initialised, so
  // their initialisers may read the paths.
  ApiPaths();

// Uses only the first of the four arguments; the others must still be accepted because the list
// passes four to whatever macro it is given. The row for PathTeams becomes "std::u16string
// PathTeams;" here, while the source file turns the same row into the entry {"PathTeams",
// &ApiPaths::PathTeams, u"/api/v1/teams", HttpMethod::kGet, SignMode::kSigned}. Adding, renaming
// or removing a path is thus one edit in the list, and the member and its table entry cannot drift
// apart. The semicolon belongs to this macro because the list puts no separator between rows.
#define ZP_DECLARE_API_PATH(member, text, method, sign) std::u16string member;
  // Declares the members in the order of the rows, which is also the order of the table. Two rows
  // with the same member name fail to compile here as a redeclaration, but two rows with the same
  // text are accepted silently, so an accidental duplicate path has to be noticed by other means.
  // The list macro stays defined after this use because the source file expands it again for the
  // table; only the helper macro is removed.
  ZP_API_PATHS(ZP_DECLARE_API_PATH)
#undef ZP_DECLARE_API_PATH
};

// One row of the list as data, for code that works on paths in general and not on one named call.
// It is an aggregate filled by position, so the order of the fields here must match the order in
// the table's macro: name, member pointer, text, method, signing. It owns nothing: its pointer and
// its view refer to string literals, so a copied entry stays valid for the whole run. A
// value-initialised entry would read as an unsigned GET with a null member pointer, so it must not
// pass for a real one.
struct ApiPathEntry {
  // The member's identifier turned into a narrow string by the preprocessor, such as
  // "PathUserFolders". It follows a rename of the member by itself, so stored or compared copies
  // of the old name would stop matching. It is also what tells apart two entries that share one
  // path: PathUserTodoChunkDo and PathUserTodoChunkModifyUndone differ in this field and in the
  // member pointer, but not in text, method or signing.
  const char* member_name;
  // Says which string of an ApiPaths is meant without being tied to an object, so it has to be
  // applied to one, as in "object.*entry.member". The constructor writes through it with
  // "this->*entry.member", which is how a loop can fill members that have no index. It applies
  // equally to an object of a class publicly derived from ApiPaths. A further access needs
  // parentheses, as in "(object.*entry.member).size()", because ".*" binds less tightly than a
  // call.
  std::u16string ApiPaths::*member;
  // The text as written in the list, and the value the constructor copies into the member. The
  // lookup compares this view and not the member, and it compares the whole text exactly:
  // "/api/v1/teams" is found, but "/api/v1/teams/" or the same path with a query string gives
  // null, so a caller has to cut such parts off first. The text cannot be derived from the
  // member's name: PathUserFolderDatasRecursiveCreate stands for
  // "/api/v1/user/windows/folders/create".
  std::u16string_view path;
  // Belongs to the row and is no part of the lookup key, since FindApiPath is given the text
  // alone. A path that had to be reached by both GET and POST would need two rows, and the lookup
  // would return only the earlier one with its method.
  HttpMethod method;
  SignMode sign;
};

// Every path member in declaration order.
std::span<const ApiPathEntry> ApiPathTable();

// The first entry whose text is |path|, or null.
const ApiPathEntry* FindApiPath(std::u16string_view path);

}  // namespace zettrapad
