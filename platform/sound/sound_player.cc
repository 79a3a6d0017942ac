#include "platform/sound/sound_player.h"

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "kit/base/log.h"

namespace zettrapad::platform {
namespace {

// playbin's flag for the audio stream only: no video or subtitle sinks.
constexpr int kPlayFlagAudio = 0x2;

std::atomic<SoundPlayer*> g_player_for_testing{nullptr};

struct ElementDeleter {
  void operator()(GstElement* element) const {
    gst_element_set_state(element, GST_STATE_NULL);
    gst_object_unref(element);
  }
};
struct BusDeleter {
  void operator()(GstBus* bus) const { gst_object_unref(bus); }
};
struct MessageDeleter {
  void operator()(GstMessage* message) const { gst_message_unref(message); }
};

void LogFailure(const std::string& path, const std::string& reason) {
  ZLOG_APP("播放声音失败：{0}，{1}") << path << reason;
}

// The text of an error message on the bus.
std::string ErrorText(GstMessage* message) {
  GError* error = nullptr;
  gst_message_parse_error(message, &error, nullptr);
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// Builds the sink |description| names; nullptr (logged) when it cannot.
GstElement* MakeSink(const std::string& description, const std::string& path) {
  GError* error = nullptr;
  GstElement* sink = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
  if (!sink) {
    LogFailure(path, error ? error->message : "no audio sink");
  }
  if (error) g_error_free(error);
  return sink;
}

}  // namespace

void InitSoundLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

SoundPlayer& GetSoundPlayer() {
  static GstSoundPlayer real;
  SoundPlayer* fake = g_player_for_testing.load();
  return fake ? *fake : real;
}

void SetSoundPlayerForTesting(SoundPlayer* player) { g_player_for_testing = player; }

GstSoundPlayer::GstSoundPlayer(std::string audio_sink) : audio_sink_(std::move(audio_sink)) {}

PlaybackResult GstSoundPlayer::Play(const std::string& path, double volume) {
  InitSoundLibrary();
  PlaybackResult result;
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &error);
  if (!uri) {
    LogFailure(path, error ? error->message : "bad path");
    if (error) g_error_free(error);
    return result;
  }
  std::unique_ptr<GstElement, ElementDeleter> playbin(gst_element_factory_make("playbin", nullptr));
  if (!playbin) {
    g_free(uri);
    LogFailure(path, "no playbin");
    return result;
  }
  g_object_set(playbin.get(), "uri", uri, "flags", kPlayFlagAudio, "volume",
               std::clamp(volume, 0.0, 1.0), nullptr);
  g_free(uri);
  if (!audio_sink_.empty()) {
    GstElement* sink = MakeSink(audio_sink_, path);
    if (!sink) return result;
    g_object_set(playbin.get(), "audio-sink", sink, nullptr);
  }

  std::unique_ptr<GstBus, BusDeleter> bus(gst_element_get_bus(playbin.get()));
  if (gst_element_set_state(playbin.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    // The reason, when there is one, waits on the bus.
    std::unique_ptr<GstMessage, MessageDeleter> message(
        gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR));
    LogFailure(path, message ? ErrorText(message.get()) : "cannot start playing");
    return result;
  }
  std::unique_ptr<GstMessage, MessageDeleter> message(
      gst_bus_timed_pop_filtered(bus.get(), GST_CLOCK_TIME_NONE,
                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
  if (!message || GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR) {
    LogFailure(path, message ? ErrorText(message.get()) : "no end of stream");
    return result;
  }
  result.played = true;
  g_object_get(playbin.get(), "volume", &result.volume, nullptr);
  return result;
}

}  // namespace zettrapad::platform
