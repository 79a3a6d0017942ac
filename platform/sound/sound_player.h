// Playing a sound file, synchronously, at a volume of its own.
#pragma once

#include <string>

namespace zettrapad::platform {

struct PlaybackResult {
  // True when the file played to its end.
  bool played = false;
  // The volume the playback held when it ended (0.0 to 1.0).
  double volume = 0.0;
};

// Plays one sound file and blocks until it ends. Each playback carries its own
// volume, so playbacks on different threads never change each other's level,
// and nothing shared (the system's or the program's mixer level) is touched.
// Failures (no audio device, unreadable file) are logged and answered with
// played = false; they never end the program. Any thread; playbacks on
// different threads run at the same time.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // |volume| from 0.0 (silent) to 1.0 (the file's own level).
  virtual PlaybackResult Play(const std::string& path, double volume) = 0;
};

// Prepares the sound library for the calling process; cheap after the first
// call. Each sound calls it; sound threads call it a while after they start
// when the library has no registry yet.
void InitSoundLibrary();

// Whether the library's plug-in registry for this user is written (the
// user's cache folder, or GST_REGISTRY_1_0 / GST_REGISTRY when set). Without
// it the set-up scans every plug-in, 10-600 ms; with it a few ms.
bool SoundLibraryHasRegistry();

// The player of the running process: GStreamer unless a test replaced it.
SoundPlayer& GetSoundPlayer();
// Installs |player| (not owned); nullptr restores the real one. Tests only,
// while no sound plays.
void SetSoundPlayerForTesting(SoundPlayer* player);

// The GStreamer player: a playbin per playback with its own volume.
class GstSoundPlayer : public SoundPlayer {
 public:
  // |audio_sink| is a GStreamer element description such as "fakesink"; empty
  // picks the desktop's audio output automatically.
  explicit GstSoundPlayer(std::string audio_sink = {});
  PlaybackResult Play(const std::string& path, double volume) override;

 private:
  std::string audio_sink_;
};

}  // namespace zettrapad::platform
