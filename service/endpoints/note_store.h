// The stand-in's notes and folders, personal and team.
//
// One `notes` table holds every note kind (`note_type` "common_note",
// "remind_note", "timeline_note", "todo_note"): ids, owner (a user, or a team
// with the creating user), folder, the kind's wire header as JSON text (the
// kind's own keys; the store never reads it), and the times. A kind's items live
// in a table of that kind which joins `notes` by `note_id`. `update_at` comes
// from one strictly rising service clock (microseconds). A recent list answers
// the changes at or after the time asked (the client asks from its last seen
// time plus one) and names the next page's time one past its last change, so
// every change is seen exactly once. Deletes mark
// (`delete_at`), never erase, so recent lists report them. Cursors are opaque.
//
// A kind's endpoints: AddNoteStoreSchema at registration, then under
// state.Lock(): InsertNote / FindNote / SaveNote / MarkNoteDeleted / ListNotes /
// ListRecentNotes, and FolderOf to check a folder it is asked to file a note in.
//
// Thread: the server's workers, every function under the state's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/standin_state.h"

namespace zettrapad::standin {

class StandInServer;

// Who a note or folder belongs to: a user, or a team (team_id set).
struct Owner {
  std::string user_id;  // the personal owner; for a team, the member acting
  std::string team_id;
  // A list asked with an empty team id: every team the member is in.
  bool all_teams = false;
  bool team() const { return all_teams || !team_id.empty(); }
};

struct StoredNote {
  std::string note_id;
  std::string note_type;
  std::string user_id;  // personal owner, or the team note's creator
  std::string team_id;  // "" for personal notes
  std::string folder_id;
  std::string header;  // the kind's wire header (JSON text)
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  std::string parent_folder_id;  // read only: the parent of the note's folder
};

struct StoredFolder {
  std::string folder_id;
  std::string user_id;  // personal owner, or the team folder's creator
  std::string team_id;
  std::string parent_folder_id;
  std::string folder_name;
  std::string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  int64_t delete_at = 0;
};

// Adds the tables (idempotent; every kind's registration may call it).
void AddNoteStoreSchema(StandInServer& server);

// The next service time in microseconds: above every earlier one, and not
// before |now_seconds|.
int64_t NextServiceTime(StandInState& state, int64_t now_seconds);

// Fills an empty note_id with a new id, sets update_at (and delete_at 0).
bool InsertNote(StandInState& state, StoredNote& note, int64_t now_seconds);
// A note of |owner| (its user's personal notes, or its team's), not deleted.
std::optional<StoredNote> FindNote(StandInState& state, const Owner& owner,
                                   const std::string& note_id, std::string_view note_type);
// A personal note of |owner| deleted here: a change of its title or text still
// goes into its row (it stays deleted), so that the computer that deleted it
// finds that text in the row's listing and keeps it in its bin.
std::optional<StoredNote> FindDeletedPersonalNote(StandInState& state, const Owner& owner,
                                                  const std::string& note_id,
                                                  std::string_view note_type);
// Writes folder_id, header and delete_at with a new update_at.
bool SaveNote(StandInState& state, StoredNote& note, int64_t now_seconds);
bool MarkNoteDeleted(StandInState& state, StoredNote& note, int64_t now_seconds);

struct NotePage {
  std::vector<StoredNote> notes;
  std::string next_cursor;  // the cursor of the following page
  bool more = false;
};
// Live notes of |owner| and kind in creation order, |limit| per page (a default
// for 0 or less), from |cursor| ("" for the first page).
NotePage ListNotes(StandInState& state, const Owner& owner, std::string_view note_type,
                   const std::string& cursor, int64_t limit);

struct RecentPage {
  std::vector<StoredNote> notes;  // deleted ones included
  int64_t next_update_at = 0;
  bool more = false;
};
// Notes changed at or after |since| (service time), oldest change first.
RecentPage ListRecentNotes(StandInState& state, const Owner& owner, std::string_view note_type,
                           int64_t since, int64_t limit);

// The SQL condition (binding ?1 the user and ?2 the team id) on the rows of
// |table| ("n." for notes aliased n, "" for the folders) that |owner| owns:
// personal rows outside teams, a team's, or those of every team of a member.
std::string OwnerWhere(const Owner& owner, std::string_view table = "n.");

// A live folder of |owner|; nullopt for an unknown, deleted or foreign one.
std::optional<StoredFolder> FolderOf(StandInState& state, const Owner& owner,
                                     const std::string& folder_id);
bool InsertFolder(StandInState& state, StoredFolder& folder, int64_t now_seconds);
bool SaveFolder(StandInState& state, const StoredFolder& folder, int64_t now_seconds);
std::vector<StoredFolder> ListFolders(StandInState& state, const Owner& owner);
// Marks the folder deleted; its sub-folders and its notes of every kind move to
// its parent.
void DisbandFolder(StandInState& state, const StoredFolder& folder, int64_t now_seconds);
// Marks the folder, the folders under it and their notes of every kind deleted.
void DeleteFolderTree(StandInState& state, const StoredFolder& folder, int64_t now_seconds);

}  // namespace zettrapad::standin
