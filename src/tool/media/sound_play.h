// The program's sounds: the two sound threads and playing a file at a volume.
#pragma once

#include <string>
#include <string_view>

#include "kit/base/thread.h"
#include "kit/base/time.h"

namespace zettrapad {

inline constexpr int kPlayRemindSoundThreadNumber = 12;
inline constexpr int kPlayTodoItemSoundThreadNumber = 13;
inline constexpr nbase::TimeDelta kSoundLibraryWarmUpDelay = nbase::TimeDelta::FromSeconds(5);

// A worker that plays sounds: registers its number for its whole loop and
// prepares the sound library at its first sound or, while the library has no
// registry yet, kSoundLibraryWarmUpDelay after its start when that comes sooner. A playing sound
// keeps the thread busy; sounds posted meanwhile wait their turn. Owned by the main thread.
class PlaySoundThread : public nbase::NumberedThread {
 public:
  PlaySoundThread(int number, std::string name) : NumberedThread(number, std::move(name)) {}

 protected:
  void Init() override;
};

// The playback volume of a volume percent: percent / 100 + 0.000001, at most 1.
float SoundVolumeForPercent(int volume_percent);

// The volume setting as a number: leading blanks, a sign and digits, as C's
// atoi; a text without digits is 0.
int ParseSoundVolumeText(std::u16string_view volume_text);

// Plays the file once at that volume and returns when it has ended; a volume
// of 0 or less plays nothing. Failures are logged by the player, never
// reported. Runs on a sound thread.
void PlaySoundAtVolume(const std::u16string& sound_path, int volume_percent);

// Posts the playing of |sound_path| at the volume setting |volume_text| to a
// sound thread; false when that thread is not running. Any thread.
bool PostPlaySound(int thread_number, const std::u16string& sound_path,
                   const std::u16string& volume_text);

}  // namespace zettrapad
