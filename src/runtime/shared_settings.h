// Small settings that live in the account databases: the note windows'
// transparency (in the guest database, so every account of this user shares
// it, with a process-wide cache), the stored size of the item-sort window (in
// the account's database), and the tray balloons of team events.
//
// Thread: the transparency and sort-window functions on any thread (the
// database serialises statements, the cache has its own lock); the window
// refresh after a transparency change is posted to the UI thread.
// TeamNoticeBalloon::Show on the UI thread.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

class Runtime;

// From the cache once it has been read, else from the guest database; false
// when nothing could be read (the cache then stays unread).
bool ReadTransparencySetting(bool* on, int32_t* percent);
// Never fails: "off" and the default percent when nothing can be read.
void GetTransparencySetting(std::u16string* switch_text, int32_t* percent);
// Clamps |percent| into 10..100 and stores it with the switch in the guest
// database; on success caches both and has the note windows repaint. On
// failure the cache is unchanged.
bool SetTransparencySetting(bool on, int32_t percent);
// Stores both in the cache and marks it read.
void CacheTransparencySetting(const std::u16string& switch_text, int32_t percent);
// Tests only: the cache as at start, unread.
void ResetTransparencyCacheForTesting();

// The stored width and height of the item-sort window, from the current
// account's database; false (outputs unchanged) unless both are stored.
bool ReadSortFormSize(Runtime& runtime, int32_t* width, int32_t* height);
bool ReadSortFormSize(int32_t* width, int32_t* height);  // on Runtime::GetInstance()

// A team event from the push connection, shown as a tray balloon when its
// kind calls for it (some kinds follow the account's "team config" switches).
struct TeamNoticeBalloon {
  enum Kind : int32_t {
    kNewCrewJoined = 0,
    kMadeManager = 1,
    kNoSender = 2,
    kRemovedFromTeam = 3,
    kTeamDeleted = 4,
    kTeamTransferred = 5,
  };

  // Whether |runtime|'s settings let this notice show.
  bool ShouldShow(Runtime& runtime) const;
  void Show() const;

  int32_t kind = -1;
  std::u16string text;
};

}  // namespace zettrapad
