#include "src/module/db/table_layouts.h"

#include "src/module/db/item_column_runs.h"
#include "src/module/db/table_kinds.h"
#include "src/utils/content_text.h"

namespace zettrapad {

std::u16string PlainTextOfContent(const std::u16string& content) {
  // Content that is not JSON gives an empty text; the body is kept as it is.
  std::u16string text;
  GetContentText(content, &text);
  return text;
}

namespace {

// Runs of columns that several tables share, in their table order. R is any
// record that holds the members (directly or through the shared base structs).

template <class R>
TableColumns<R> ListLook(const std::string& list, std::u16string R::*theme,
                         std::u16string R::*custom_theme, int64_t R::*custom_bg_color,
                         std::u16string R::*custom_style) {
  using C = TableColumn<R>;
  return {C::Text(list + "_todo_theme", theme), C::Text(list + "_todo_custom_theme", custom_theme),
          C::Integer(list + "_todo_custom_bg_color", custom_bg_color),
          C::Text(list + "_todo_custom_style", custom_style)};
}

// default_folder_name … coming_todo_custom_style of the personal and team rows
template <class R>
TableColumns<R> TodoListLooks() {
  using C = TableColumn<R>;
  return JoinColumns<R>(
      {{C::Text("default_folder_name", &R::default_folder_name),
        C::Text("default_folder_icon", &R::default_folder_icon)},
       ListLook<R>("default", &R::default_todo_theme, &R::default_todo_custom_theme,
                   &R::default_todo_custom_bg_color, &R::default_todo_custom_style),
       ListLook<R>("today", &R::today_todo_theme, &R::today_todo_custom_theme,
                   &R::today_todo_custom_bg_color, &R::today_todo_custom_style),
       ListLook<R>("done", &R::done_todo_theme, &R::done_todo_custom_theme,
                   &R::done_todo_custom_bg_color, &R::done_todo_custom_style),
       ListLook<R>("expired", &R::expired_todo_theme, &R::expired_todo_custom_theme,
                   &R::expired_todo_custom_bg_color, &R::expired_todo_custom_style),
       ListLook<R>("coming", &R::coming_todo_theme, &R::coming_todo_custom_theme,
                   &R::coming_todo_custom_bg_color, &R::coming_todo_custom_style)});
}

template <class R>
TableColumns<R> UserNoteIds() {
  using C = TableColumn<R>;
  return {C::Text("local_note_id", &R::local_note_id),
          C::Text("remote_note_id", &R::remote_note_id),
          C::Text("local_folder_id", &R::local_folder_id),
          C::Text("remote_folder_id", &R::remote_folder_id)};
}

// title … visibility
template <class R>
TableColumns<R> NoteLook() {
  using C = TableColumn<R>;
  return {C::Text("title", &R::title),
          C::Text("theme", &R::theme),
          C::Text("custom_theme", &R::custom_theme),
          C::Integer("custom_bg_color", &R::custom_bg_color),
          C::Text("custom_style", &R::custom_style),
          C::Text("display", &R::display),
          C::Text("visibility", &R::visibility)};
}

// top_at … delete_at
template <class R>
TableColumns<R> NoteTimes() {
  using C = TableColumn<R>;
  return {C::Integer("top_at", &R::top_at), C::Integer("create_at", &R::create_at),
          C::Integer("update_at", &R::update_at), C::Integer("fold_at", &R::fold_at),
          C::Integer("delete_at", &R::delete_at)};
}

// pos_left … fixed
template <class R>
TableColumns<R> NoteWindow() {
  using C = TableColumn<R>;
  return {C::Integer("pos_left", &R::pos_left),   C::Integer("pos_top", &R::pos_top),
          C::Integer("pos_width", &R::pos_width), C::Integer("pos_height", &R::pos_height),
          C::Text("edge_hide", &R::edge_hide),    C::Text("fixed", &R::fixed)};
}

template <class R>
TableColumns<R> NoteSingleShowAndSort() {
  using C = TableColumn<R>;
  return {C::Text("single_show", &R::single_show), C::Integer("local_sort", &R::local_sort)};
}

template <class R>
TableColumns<R> TeamNoteIds() {
  using C = TableColumn<R>;
  return {C::Text("remote_note_id", &R::remote_note_id),
          C::Text("remote_folder_id", &R::remote_folder_id)};
}

// body … original_content_save_at of the normal notes
template <class R>
TableColumns<R> NormalNoteContent() {
  using C = TableColumn<R>;
  return {C::Text("body", &R::content), C::Integer("local_at", &R::local_at),
          C::Text("original_content", &R::original_content),
          C::Integer("original_content_save_at", &R::original_content_save_at)};
}

template <class R>
TableColumns<R> UserItemIds() {
  using C = TableColumn<R>;
  return {C::Text("local_item_id", &R::local_item_id),
          C::Text("remote_item_id", &R::remote_item_id),
          C::Text("local_note_id", &R::local_note_id),
          C::Text("remote_note_id", &R::remote_note_id), C::Text("user_id", &R::user_id)};
}

template <class R>
TableColumns<R> TeamItemIds() {
  using C = TableColumn<R>;
  return {C::Text("remote_item_id", &R::remote_item_id),
          C::Text("remote_note_id", &R::remote_note_id), C::Text("team_id", &R::team_id)};
}

template <class R>
TableColumns<R> Body() {
  return {TableColumn<R>::Text("body", &R::content)};
}

template <class R>
TableColumns<R> PlainText() {
  return {TableColumn<R>::PlainTextOf("text", &R::content)};
}

// original_content … creater_nickname of the to-do items
template <class R>
TableColumns<R> TodoItemState() {
  using C = TableColumn<R>;
  return {C::Text("original_content", &R::original_content),
          C::Integer("original_content_save_at", &R::original_content_save_at),
          C::Text("priority", &R::priority),
          C::Text("done", &R::done),
          C::Text("closed", &R::closed),
          C::Integer("done_at", &R::done_at),
          C::Text("doer_id", &R::doer_id),
          C::Text("doer_username", &R::doer_username),
          C::Text("doer_nickname", &R::doer_nickname),
          C::Text("creater_id", &R::creater_id),
          C::Text("creater_username", &R::creater_username),
          C::Text("creater_nickname", &R::creater_nickname)};
}

// top_at … next_remind_at of the to-do and remind items
template <class R>
TableColumns<R> ItemOrderTimes() {
  using C = TableColumn<R>;
  return {C::Integer("top_at", &R::top_at),       C::Integer("sort", &R::sort),
          C::Integer("create_at", &R::create_at), C::Integer("update_at", &R::update_at),
          C::Integer("delete_at", &R::delete_at), C::Integer("next_remind_at", &R::next_remind_at)};
}

// create_at … complete_at of the time-axis items
template <class R>
TableColumns<R> TimeAxisItemTimes() {
  using C = TableColumn<R>;
  return {C::Integer("create_at", &R::create_at), C::Integer("update_at", &R::update_at),
          C::Integer("delete_at", &R::delete_at), C::Integer("next_remind_at", &R::next_remind_at),
          C::Integer("complete_at", &R::complete_at)};
}

template <class R>
TableColumns<R> One(TableColumn<R> column) {
  return {std::move(column)};
}

// The to-do and remind note headers (and the time-axis ones with `reversed`).
template <class R>
TableColumns<R> UserNoteHeader() {
  using C = TableColumn<R>;
  TableColumns<R> columns =
      JoinColumns<R>({UserNoteIds<R>(), One(C::Text("user_id", &R::user_id)), NoteLook<R>(),
                      One(C::Text("privacy", &R::privacy)), NoteTimes<R>(), NoteWindow<R>()});
  if constexpr (requires { &R::reversed; }) {
    columns.push_back(C::Text("reversed", &R::reversed));
  }
  return JoinColumns<R>({columns, NoteSingleShowAndSort<R>()});
}

template <class R>
TableColumns<R> TeamNoteHeader() {
  using C = TableColumn<R>;
  TableColumns<R> columns =
      JoinColumns<R>({TeamNoteIds<R>(), One(C::Text("team_id", &R::team_id)), NoteLook<R>(),
                      // team notes have no privacy
                      NoteTimes<R>(), NoteWindow<R>()});
  if constexpr (requires { &R::reversed; }) columns.push_back(C::Text("reversed", &R::reversed));
  return JoinColumns<R>({columns, NoteSingleShowAndSort<R>()});
}

}  // namespace

const TableLayout<PersonalRecord>& PersonalTable() {
  using R = PersonalRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      "personal",
      JoinColumns<R>({One(C::Integer("idx", &R::idx)),
                      TodoListLooks<R>(),
                      {C::Text("ui_name", &R::ui_name), C::Text("nui_name", &R::nui_name),
                       C::Text("uni_name", &R::uni_name), C::Text("nuni_name", &R::nuni_name),
                       C::Text("expand_onoff", &R::expand_onoff)}}),
      {"idx"});
  return table;
}

const TableLayout<TeamRecord>& TeamTable() {
  using R = TeamRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      "teams",
      JoinColumns<R>(
          {{C::Text("team_id", &R::team_id), C::Text("team_code", &R::team_code),
            C::Text("team_name", &R::team_name), C::Integer("create_at", &R::create_at),
            C::Integer("crew_num", &R::crew_num),
            C::Text("default_team_role", &R::default_team_role),
            C::Text("my_team_role", &R::my_team_role)},
           TodoListLooks<R>(),
           ListLook<R>("assigned", &R::assigned_todo_theme, &R::assigned_todo_custom_theme,
                       &R::assigned_todo_custom_bg_color, &R::assigned_todo_custom_style),
           One(C::Text("expand_onoff", &R::expand_onoff))}),
      {"team_id"});
  return table;
}

const TableLayout<CrewRecord>& CrewTable() {
  using R = CrewRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      "crews",
      {C::Text("crew_id", &R::crew_id), C::Text("team_id", &R::team_id),
       C::Text("team_role", &R::team_role), C::Integer("create_at", &R::create_at),
       C::Text("user_id", &R::user_id), C::Text("username", &R::username),
       C::Text("raw_username", &R::raw_username), C::Text("nickname", &R::nickname),
       C::Text("avatar", &R::avatar)},
      {"crew_id"});
  return table;
}

const TableLayout<UserFolderRecord>& UserFolderTable() {
  using R = UserFolderRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      "user_folders",
      {C::Text("user_id", &R::user_id), C::Text("local_folder_id", &R::local_folder_id),
       C::Text("remote_folder_id", &R::remote_folder_id),
       C::Text("parent_local_folder_id", &R::parent_local_folder_id),
       C::Text("folder_name", &R::folder_name), C::Text("folder_icon", &R::folder_icon),
       C::Integer("create_at", &R::create_at), C::Integer("fold_at", &R::fold_at),
       C::Integer("delete_at", &R::delete_at), C::Text("expand_onoff", &R::expand_onoff)},
      {"local_folder_id"});
  return table;
}

const TableLayout<TeamFolderRecord>& TeamFolderTable() {
  using R = TeamFolderRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      "team_folders",
      {C::Text("team_id", &R::team_id), C::Text("remote_folder_id", &R::remote_folder_id),
       C::Text("parent_remote_folder_id", &R::parent_remote_folder_id),
       C::Text("folder_name", &R::folder_name), C::Text("folder_icon", &R::folder_icon),
       C::Integer("create_at", &R::create_at), C::Integer("fold_at", &R::fold_at),
       C::Integer("delete_at", &R::delete_at), C::Text("expand_onoff", &R::expand_onoff)},
      {"team_id", "remote_folder_id"});
  return table;
}

const TableLayout<UserNormalNoteRecord>& UserNormalNoteTable() {
  using R = UserNormalNoteRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      kUserNormalNoteKind.table,
      JoinColumns<R>({UserNoteIds<R>(), NormalNoteContent<R>(),
                      One(C::Text("user_id", &R::user_id)), NoteLook<R>(),
                      One(C::Text("privacy", &R::privacy)), NoteTimes<R>(), NoteWindow<R>(),
                      NoteSingleShowAndSort<R>(), PlainText<R>(),
                      One(C::Integer("vscroll_pos", &R::vscroll_pos))}),
      {"local_note_id"});
  return table;
}

const TableLayout<TeamNormalNoteRecord>& TeamNormalNoteTable() {
  using R = TeamNormalNoteRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      kTeamNormalNoteKind.table,
      JoinColumns<R>({TeamNoteIds<R>(), NormalNoteContent<R>(),
                      One(C::Text("team_id", &R::team_id)), NoteLook<R>(), NoteTimes<R>(),
                      NoteWindow<R>(), NoteSingleShowAndSort<R>(), PlainText<R>(),
                      One(C::Integer("vscroll_pos", &R::vscroll_pos))}),
      {"remote_note_id"});
  return table;
}

const TableLayout<UserTodoNoteRecord>& UserTodoNoteTable() {
  static const TableLayout<UserTodoNoteRecord> table(
      kUserTodoNoteKind.table, UserNoteHeader<UserTodoNoteRecord>(), {"local_note_id"});
  return table;
}

const TableLayout<UserRemindNoteRecord>& UserRemindNoteTable() {
  static const TableLayout<UserRemindNoteRecord> table(
      kUserRemindNoteKind.table, UserNoteHeader<UserRemindNoteRecord>(), {"local_note_id"});
  return table;
}

const TableLayout<UserTimeAxisNoteRecord>& UserTimeAxisNoteTable() {
  static const TableLayout<UserTimeAxisNoteRecord> table(
      kUserTimeAxisNoteKind.table, UserNoteHeader<UserTimeAxisNoteRecord>(), {"local_note_id"});
  return table;
}

const TableLayout<TeamTodoNoteRecord>& TeamTodoNoteTable() {
  static const TableLayout<TeamTodoNoteRecord> table(
      kTeamTodoNoteKind.table, TeamNoteHeader<TeamTodoNoteRecord>(), {"remote_note_id"});
  return table;
}

const TableLayout<TeamRemindNoteRecord>& TeamRemindNoteTable() {
  static const TableLayout<TeamRemindNoteRecord> table(
      kTeamRemindNoteKind.table, TeamNoteHeader<TeamRemindNoteRecord>(), {"remote_note_id"});
  return table;
}

const TableLayout<TeamTimeAxisNoteRecord>& TeamTimeAxisNoteTable() {
  static const TableLayout<TeamTimeAxisNoteRecord> table(
      kTeamTimeAxisNoteKind.table, TeamNoteHeader<TeamTimeAxisNoteRecord>(), {"remote_note_id"});
  return table;
}

const TableLayout<UserTodoItemRecord>& UserTodoItemTable() {
  using R = UserTodoItemRecord;
  static const TableLayout<R> table(
      kUserTodoNoteKind.item_table,
      JoinColumns<R>({UserItemIds<R>(), Body<R>(), TodoItemState<R>(), TodoItemScheduleColumns<R>(),
                      TodoItemRepeatColumns<R>(), ItemOrderTimes<R>(), PlainText<R>()}),
      {"local_item_id"});
  return table;
}

const TableLayout<TeamTodoItemRecord>& TeamTodoItemTable() {
  using R = TeamTodoItemRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      kTeamTodoNoteKind.item_table,
      JoinColumns<R>({TeamItemIds<R>(),
                      Body<R>(),
                      TodoItemState<R>(),
                      TodoItemScheduleColumns<R>(),
                      {C::Text("notify_user_ids", &R::notify_user_ids),
                       C::Text("over_user_ids", &R::over_user_ids),
                       C::Text("assignment_extra_data", &R::assignment_extra_data)},
                      TodoItemRepeatColumns<R>(),
                      ItemOrderTimes<R>(),
                      PlainText<R>()}),
      {"remote_item_id"});
  return table;
}

const TableLayout<UserRemindItemRecord>& UserRemindItemTable() {
  using R = UserRemindItemRecord;
  static const TableLayout<R> table(
      kUserRemindNoteKind.item_table,
      JoinColumns<R>({UserItemIds<R>(), Body<R>(), RemindItemRemindColumns<R>(),
                      ItemOrderTimes<R>(), PlainText<R>()}),
      {"local_item_id"});
  return table;
}

const TableLayout<TeamRemindItemRecord>& TeamRemindItemTable() {
  using R = TeamRemindItemRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      kTeamRemindNoteKind.item_table,
      JoinColumns<R>({TeamItemIds<R>(), Body<R>(), RemindItemRemindColumns<R>(),
                      One(C::Text("remind_user_ids", &R::remind_user_ids)), ItemOrderTimes<R>(),
                      PlainText<R>()}),
      {"remote_item_id"});
  return table;
}

const TableLayout<UserTimeAxisItemRecord>& UserTimeAxisItemTable() {
  using R = UserTimeAxisItemRecord;
  static const TableLayout<R> table(
      kUserTimeAxisNoteKind.item_table,
      JoinColumns<R>({UserItemIds<R>(), Body<R>(),
                      One(TableColumn<R>::Text("priority", &R::priority)),
                      TimeAxisItemRemindColumns<R>(), TimeAxisItemTimes<R>(), PlainText<R>()}),
      {"local_item_id"});
  return table;
}

const TableLayout<TeamTimeAxisItemRecord>& TeamTimeAxisItemTable() {
  using R = TeamTimeAxisItemRecord;
  using C = TableColumn<R>;
  static const TableLayout<R> table(
      kTeamTimeAxisNoteKind.item_table,
      JoinColumns<R>(
          {TeamItemIds<R>(), Body<R>(), One(TableColumn<R>::Text("priority", &R::priority)),
           TimeAxisItemRemindColumns<R>(), One(C::Text("remind_user_ids", &R::remind_user_ids)),
           TimeAxisItemTimes<R>(), PlainText<R>()}),
      {"remote_item_id"});
  return table;
}

void ReadPersonalRow(const ndb::SQLiteStatement& row, PersonalRecord& record) {
  PersonalTable().Read(row, record);
}
void ReadTeamRow(const ndb::SQLiteStatement& row, TeamRecord& record) {
  TeamTable().Read(row, record);
}
void ReadCrewRow(const ndb::SQLiteStatement& row, CrewRecord& record) {
  CrewTable().Read(row, record);
}
void ReadUserFolderRow(const ndb::SQLiteStatement& row, UserFolderRecord& record) {
  UserFolderTable().Read(row, record);
}
void ReadTeamFolderRow(const ndb::SQLiteStatement& row, TeamFolderRecord& record) {
  TeamFolderTable().Read(row, record);
}
void ReadUserNormalNoteRow(const ndb::SQLiteStatement& row, UserNormalNoteRecord& record) {
  UserNormalNoteTable().Read(row, record);
}
void ReadTeamNormalNoteRow(const ndb::SQLiteStatement& row, TeamNormalNoteRecord& record) {
  TeamNormalNoteTable().Read(row, record);
}
void ReadUserTodoNoteRow(const ndb::SQLiteStatement& row, UserTodoNoteRecord& record) {
  UserTodoNoteTable().Read(row, record);
}
void ReadUserTimeAxisNoteRow(const ndb::SQLiteStatement& row, UserTimeAxisNoteRecord& record) {
  UserTimeAxisNoteTable().Read(row, record);
}
void ReadTeamTodoNoteRow(const ndb::SQLiteStatement& row, TeamTodoNoteRecord& record) {
  TeamTodoNoteTable().Read(row, record);
}
void ReadTeamTimeAxisNoteRow(const ndb::SQLiteStatement& row, TeamTimeAxisNoteRecord& record) {
  TeamTimeAxisNoteTable().Read(row, record);
}
void ReadUserTodoItemRow(const ndb::SQLiteStatement& row, UserTodoItemRecord& record) {
  UserTodoItemTable().Read(row, record);
}
void ReadTeamTodoItemRow(const ndb::SQLiteStatement& row, TeamTodoItemRecord& record) {
  TeamTodoItemTable().Read(row, record);
}
void ReadUserRemindItemRow(const ndb::SQLiteStatement& row, UserRemindItemRecord& record) {
  UserRemindItemTable().Read(row, record);
}
void ReadTeamRemindItemRow(const ndb::SQLiteStatement& row, TeamRemindItemRecord& record) {
  TeamRemindItemTable().Read(row, record);
}
void ReadUserTimeAxisItemRow(const ndb::SQLiteStatement& row, UserTimeAxisItemRecord& record) {
  UserTimeAxisItemTable().Read(row, record);
}
void ReadTeamTimeAxisItemRow(const ndb::SQLiteStatement& row, TeamTimeAxisItemRecord& record) {
  TeamTimeAxisItemTable().Read(row, record);
}

}  // namespace zettrapad
