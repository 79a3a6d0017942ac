#include "service/endpoints/note_store.h"

#include <algorithm>
#include <cstdio>

#include "service/endpoints/endpoint_helpers.h"
#include "service/standin_server.h"

namespace zettrapad::standin {
namespace {

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS notes(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "note_id TEXT UNIQUE NOT NULL, note_type TEXT NOT NULL, user_id TEXT NOT NULL, "
    "team_id TEXT NOT NULL, folder_id TEXT NOT NULL, header TEXT NOT NULL, "
    "create_at INTEGER NOT NULL, update_at INTEGER NOT NULL, delete_at INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS notes_by_team ON notes(team_id, note_type, seq)",
    "CREATE INDEX IF NOT EXISTS notes_by_user ON notes(user_id, team_id, note_type, seq)",
    "CREATE INDEX IF NOT EXISTS notes_by_update ON notes(update_at)",
    "CREATE INDEX IF NOT EXISTS notes_by_folder ON notes(folder_id)",
    "CREATE TABLE IF NOT EXISTS folders(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "folder_id TEXT UNIQUE NOT NULL, user_id TEXT NOT NULL, team_id TEXT NOT NULL, "
    "parent_folder_id TEXT NOT NULL, folder_name TEXT NOT NULL, folder_icon TEXT NOT NULL, "
    "create_at INTEGER NOT NULL, fold_at INTEGER NOT NULL, update_at INTEGER NOT NULL, "
    "delete_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS service_clock(last INTEGER NOT NULL)",
};

// Columns of a note read back, the parent of its folder last.
constexpr char kNoteColumns[] =
    "n.note_id, n.note_type, n.user_id, n.team_id, n.folder_id, n.header, n.create_at, "
    "n.update_at, n.delete_at, n.seq, COALESCE(f.parent_folder_id, '') FROM notes n "
    "LEFT JOIN folders f ON f.folder_id=n.folder_id AND n.folder_id<>'' ";

StoredNote NoteFromRow(const SqlRow& r) {
  StoredNote note;
  note.note_id = r[0];
  note.note_type = r[1];
  note.user_id = r[2];
  note.team_id = r[3];
  note.folder_id = r[4];
  note.header = r[5];
  note.create_at = ToInt(r[6]);
  note.update_at = ToInt(r[7]);
  note.delete_at = ToInt(r[8]);
  note.parent_folder_id = r[10];
  return note;
}

constexpr char kFolderColumns[] =
    "SELECT folder_id, user_id, team_id, parent_folder_id, folder_name, folder_icon, create_at, "
    "fold_at, delete_at FROM folders ";

StoredFolder FolderFromRow(const SqlRow& r) {
  return {r[0], r[1], r[2], r[3], r[4], r[5], ToInt(r[6]), ToInt(r[7]), ToInt(r[8])};
}

// Cursors are the creation order, written so that callers do not read them.
std::string CursorOf(int64_t seq) {
  char text[32];
  std::snprintf(text, sizeof(text), "n%llx", static_cast<unsigned long long>(seq) * 7919ULL);
  return text;
}

int64_t SeqOfCursor(const std::string& cursor) {
  if (cursor.size() < 2 || cursor[0] != 'n') return 0;
  unsigned long long value = 0;
  for (size_t i = 1; i < cursor.size(); ++i) {
    const char c = cursor[i];
    int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (digit < 0 || value > (~0ULL >> 4)) return 0;
    value = value * 16 + static_cast<unsigned long long>(digit);
  }
  return static_cast<int64_t>(value / 7919ULL);
}

}  // namespace

void AddNoteStoreSchema(StandInServer& server) {
  for (const char* sql : kSchema) server.state().AddSchema(sql);
}

int64_t NextServiceTime(StandInState& state, int64_t now_seconds) {
  std::vector<SqlRow> rows;
  state.Select("SELECT last FROM service_clock", {}, &rows);
  const int64_t last = rows.empty() ? 0 : ToInt(rows[0][0]);
  const int64_t next = std::max(now_seconds * 1000000, last + 1);
  if (rows.empty()) {
    state.Exec("INSERT INTO service_clock(last) VALUES(?)", {next});
  } else {
    state.Exec("UPDATE service_clock SET last=?", {next});
  }
  return next;
}

bool InsertNote(StandInState& state, StoredNote& note, int64_t now_seconds) {
  if (note.note_id.empty()) note.note_id = NewId();
  note.update_at = NextServiceTime(state, now_seconds);
  note.delete_at = 0;
  return state.Exec(
      "INSERT INTO notes(note_id, note_type, user_id, team_id, folder_id, header, create_at, "
      "update_at, delete_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 0)",
      {note.note_id, note.note_type, note.user_id, note.team_id, note.folder_id, note.header,
       note.create_at, note.update_at});
}

namespace {

std::optional<StoredNote> FindNoteMarked(StandInState& state, const Owner& owner,
                                         const std::string& note_id, std::string_view note_type,
                                         bool deleted) {
  std::vector<SqlRow> rows;
  state.Select(std::string("SELECT ") + kNoteColumns + "WHERE " + OwnerWhere(owner) +
                   "AND n.note_id=?3 AND n.note_type=?4 AND " +
                   (deleted ? "n.delete_at>0" : "n.delete_at=0"),
               {owner.user_id, owner.team_id, note_id, std::string(note_type)}, &rows);
  if (rows.empty()) return std::nullopt;
  return NoteFromRow(rows[0]);
}

}  // namespace

std::optional<StoredNote> FindNote(StandInState& state, const Owner& owner,
                                   const std::string& note_id, std::string_view note_type) {
  return FindNoteMarked(state, owner, note_id, note_type, false);
}

std::optional<StoredNote> FindDeletedPersonalNote(StandInState& state, const Owner& owner,
                                                  const std::string& note_id,
                                                  std::string_view note_type) {
  if (owner.team()) return std::nullopt;
  return FindNoteMarked(state, owner, note_id, note_type, true);
}

bool SaveNote(StandInState& state, StoredNote& note, int64_t now_seconds) {
  note.update_at = NextServiceTime(state, now_seconds);
  return state.Exec(
      "UPDATE notes SET folder_id=?, header=?, update_at=?, delete_at=? WHERE note_id=?",
      {note.folder_id, note.header, note.update_at, note.delete_at, note.note_id});
}

// One service time for the delete and the row's change: a change kept in the
// deleted row afterwards (what another computer typed) is later than both.
bool MarkNoteDeleted(StandInState& state, StoredNote& note, int64_t now_seconds) {
  note.delete_at = note.update_at = NextServiceTime(state, now_seconds);
  return state.Exec(
      "UPDATE notes SET folder_id=?, header=?, update_at=?, delete_at=? WHERE note_id=?",
      {note.folder_id, note.header, note.update_at, note.delete_at, note.note_id});
}

NotePage ListNotes(StandInState& state, const Owner& owner, std::string_view note_type,
                   const std::string& cursor, int64_t limit) {
  const int64_t size = state.PageSize(limit);
  std::vector<SqlRow> rows;
  state.Select(
      std::string("SELECT ") + kNoteColumns + "WHERE " + OwnerWhere(owner) +
          "AND n.note_type=?3 AND n.delete_at=0 AND n.seq>?4 ORDER BY n.seq LIMIT ?5",
      {owner.user_id, owner.team_id, std::string(note_type), SeqOfCursor(cursor), size + 1}, &rows);
  NotePage page;
  page.more = static_cast<int64_t>(rows.size()) > size;
  if (page.more) rows.pop_back();
  page.next_cursor = rows.empty() ? cursor : CursorOf(ToInt(rows.back()[9]));
  page.notes.reserve(rows.size());
  for (const SqlRow& row : rows) page.notes.push_back(NoteFromRow(row));
  return page;
}

RecentPage ListRecentNotes(StandInState& state, const Owner& owner, std::string_view note_type,
                           int64_t since, int64_t limit) {
  const int64_t size = state.PageSize(limit);
  std::vector<SqlRow> rows;
  state.Select(std::string("SELECT ") + kNoteColumns + "WHERE " + OwnerWhere(owner) +
                   "AND n.note_type=?3 AND n.update_at>=?4 ORDER BY n.update_at LIMIT ?5",
               {owner.user_id, owner.team_id, std::string(note_type), since, size + 1}, &rows);
  RecentPage page;
  page.more = static_cast<int64_t>(rows.size()) > size;
  if (page.more) rows.pop_back();
  page.next_update_at = rows.empty() ? since : ToInt(rows.back()[7]) + 1;
  page.notes.reserve(rows.size());
  for (const SqlRow& row : rows) page.notes.push_back(NoteFromRow(row));
  return page;
}

std::string OwnerWhere(const Owner& owner, std::string_view table) {
  const std::string t(table);
  // ?2 is "" for a person, so every form binds both parameters.
  if (owner.all_teams) {
    return "?2='' AND " + t + "team_id IN (SELECT team_id FROM crews WHERE user_id=?1) ";
  }
  return owner.team() ? t + "team_id=?2 " : t + "user_id=?1 AND " + t + "team_id=?2 ";
}

std::optional<StoredFolder> FolderOf(StandInState& state, const Owner& owner,
                                     const std::string& folder_id) {
  std::vector<SqlRow> rows;
  state.Select(std::string(kFolderColumns) + "WHERE " + OwnerWhere(owner, "") +
                   "AND folder_id=?3 AND delete_at=0",
               {owner.user_id, owner.team_id, folder_id}, &rows);
  if (rows.empty()) return std::nullopt;
  return FolderFromRow(rows[0]);
}

bool InsertFolder(StandInState& state, StoredFolder& folder, int64_t now_seconds) {
  if (folder.folder_id.empty()) folder.folder_id = NewId();
  return state.Exec(
      "INSERT INTO folders(folder_id, user_id, team_id, parent_folder_id, folder_name, "
      "folder_icon, create_at, fold_at, update_at, delete_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
      {folder.folder_id, folder.user_id, folder.team_id, folder.parent_folder_id,
       folder.folder_name, folder.folder_icon, folder.create_at, folder.fold_at,
       NextServiceTime(state, now_seconds)});
}

bool SaveFolder(StandInState& state, const StoredFolder& folder, int64_t now_seconds) {
  return state.Exec(
      "UPDATE folders SET parent_folder_id=?, folder_name=?, folder_icon=?, fold_at=?, "
      "update_at=?, delete_at=? WHERE folder_id=?",
      {folder.parent_folder_id, folder.folder_name, folder.folder_icon, folder.fold_at,
       NextServiceTime(state, now_seconds), folder.delete_at, folder.folder_id});
}

std::vector<StoredFolder> ListFolders(StandInState& state, const Owner& owner) {
  std::vector<SqlRow> rows;
  state.Select(std::string(kFolderColumns) + "WHERE " + OwnerWhere(owner, "") +
                   "AND delete_at=0 ORDER BY seq",
               {owner.user_id, owner.team_id}, &rows);
  std::vector<StoredFolder> folders;
  for (const SqlRow& row : rows) folders.push_back(FolderFromRow(row));
  return folders;
}

namespace {

// Gives every live note of |folder_id| a new folder (or marks it deleted) with
// its own new update_at, so that recent lists report it; a delete at that time.
void RefileNotes(StandInState& state, const std::string& folder_id, const std::string* to_folder,
                 int64_t now_seconds) {
  std::vector<SqlRow> rows;
  state.Select("SELECT note_id FROM notes WHERE folder_id=? AND delete_at=0 ORDER BY seq",
               {folder_id}, &rows);
  for (const SqlRow& row : rows) {
    const int64_t at = NextServiceTime(state, now_seconds);
    if (to_folder != nullptr) {
      state.Exec("UPDATE notes SET folder_id=?, update_at=? WHERE note_id=?",
                 {*to_folder, at, row[0]});
    } else {
      state.Exec("UPDATE notes SET delete_at=?, update_at=? WHERE note_id=?", {at, at, row[0]});
    }
  }
}

}  // namespace

void DisbandFolder(StandInState& state, const StoredFolder& folder, int64_t now_seconds) {
  state.Exec(
      "UPDATE folders SET parent_folder_id=?, update_at=? WHERE parent_folder_id=? AND "
      "delete_at=0",
      {folder.parent_folder_id, NextServiceTime(state, now_seconds), folder.folder_id});
  RefileNotes(state, folder.folder_id, &folder.parent_folder_id, now_seconds);
  StoredFolder gone = folder;
  gone.delete_at = std::max<int64_t>(now_seconds * 1000000, 1);
  SaveFolder(state, gone, now_seconds);
}

void DeleteFolderTree(StandInState& state, const StoredFolder& folder, int64_t now_seconds) {
  std::vector<SqlRow> rows;
  state.Select(
      "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION SELECT f.folder_id FROM folders f, tree "
      "WHERE f.parent_folder_id=tree.id AND f.delete_at=0) SELECT id FROM tree",
      {folder.folder_id}, &rows);
  const int64_t delete_at = std::max<int64_t>(now_seconds * 1000000, 1);
  for (const SqlRow& row : rows) {
    RefileNotes(state, row[0], nullptr, now_seconds);
    state.Exec("UPDATE folders SET delete_at=?, update_at=? WHERE folder_id=?",
               {delete_at, NextServiceTime(state, now_seconds), row[0]});
  }
}

}  // namespace zettrapad::standin
