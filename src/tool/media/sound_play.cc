#include "src/tool/media/sound_play.h"

#include <algorithm>
#include <climits>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "platform/sound/sound_player.h"

namespace zettrapad {

void PlaySoundThread::Init() {
  NumberedThread::Init();
  // With its registry written the library's set-up takes a few ms, which the
  // first sound pays: a start that plays none never loads it (about 2.5 MiB).
  // Without, it scans every plug-in, 10-600 ms that no first sound should
  // wait for, so it is prepared ahead, but not at once: the first window
  // would wait for it. A sound before then prepares it itself.
  if (platform::SoundLibraryHasRegistry()) return;
  nbase::PostDelayedTaskToCurrentThread([] { platform::InitSoundLibrary(); },
                                        kSoundLibraryWarmUpDelay);
}

float SoundVolumeForPercent(int volume_percent) {
  return std::min(1.0f, static_cast<float>(volume_percent) / 100.0f + 0.000001f);
}

int ParseSoundVolumeText(std::u16string_view volume_text) {
  const int64_t value = nbase::ParseLeadingInt64(volume_text);
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

void PlaySoundAtVolume(const std::u16string& sound_path, int volume_percent) {
  // A negative setting is no volume, not an overflowing full one.
  if (volume_percent <= 0) return;
  platform::GetSoundPlayer().Play(nbase::WideToUtf8(sound_path),
                                  SoundVolumeForPercent(volume_percent));
}

bool PostPlaySound(int thread_number, const std::u16string& sound_path,
                   const std::u16string& volume_text) {
  return nbase::PostTaskToThread(thread_number, [sound_path, volume_text] {
    PlaySoundAtVolume(sound_path, ParseSoundVolumeText(volume_text));
  });
}

}  // namespace zettrapad
