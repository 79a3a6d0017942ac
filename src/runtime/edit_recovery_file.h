// The recovery file of typing that could not be written at quit (a full
// disk): "<database>-recovery" beside the account's database, encrypted and
// authenticated page by page under the database's own key, mode 0600. It is
// written to "<database>-recovery.tmp" and renamed, so a file cut short is
// never read as whole. That temporary name is kept allocated for the whole
// session (ReserveEditRecoveryRoom): on a disk that is full by the time of
// the quit, the write goes into blocks that are already the program's.
//
// Thread: any; callers serialise the calls for one database.
#pragma once

#include <string>
#include <vector>

namespace zettrapad {

struct RecoveredEdit {
  std::u16string key;    // the journal row's key
  std::u16string json;   // the held content
  std::u16string label;  // what the user is shown: the note's title
};

// Bytes kept allocated under the temporary name while a session is open.
inline constexpr long kEditRecoveryRoomBytes = 1 << 20;
// What a recovery file may hold at most; a larger one is unreadable.
inline constexpr long kEditRecoveryMaxBytes = 64L << 20;
inline constexpr size_t kEditRecoveryMaxEntries = 10000;

std::string EditRecoveryPath(const std::string& database_path);

// Makes sure the temporary name holds kEditRecoveryRoomBytes; false (nothing
// left behind) when the disk has no such room.
bool ReserveEditRecoveryRoom(const std::string& database_path);
// The room goes at a close that needed none.
void ReleaseEditRecoveryRoom(const std::string& database_path);

// Writes |edits| as the recovery file; false with the system's reason in
// |failure| when it cannot be written whole (no file is then left).
bool WriteEditRecovery(const std::string& database_path, const std::vector<RecoveredEdit>& edits,
                       std::string* failure);

// Writes |edits| into the recovery file before what an earlier quit left there
// and no start took yet (an earlier entry of the same key stays after the
// newer one unless it holds the same text, so the first of a key is its
// newest); an earlier file that cannot be read is set aside first, never
// written over. False with the reason as WriteEditRecovery.
bool AddToEditRecovery(const std::string& database_path, std::vector<RecoveredEdit> edits,
                       std::string* failure);

enum class EditRecoveryRead { kNone, kRead, kUnreadable };
// kUnreadable with the reason when the file is there but cannot be read,
// does not authenticate under the key or breaks a bound.
EditRecoveryRead ReadEditRecovery(const std::string& database_path,
                                  std::vector<RecoveredEdit>* edits, std::string* failure);
bool RemoveEditRecovery(const std::string& database_path);
// An unreadable file is kept aside under "<recovery>.unreadable" so it is not
// asked about again; false when it cannot be moved.
bool SetAsideEditRecovery(const std::string& database_path);
std::string SetAsideEditRecoveryPath(const std::string& database_path);

}  // namespace zettrapad
