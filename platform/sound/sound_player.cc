/*
 * Plays a sound by building a GStreamer playbin for each Play call and sleeping on its bus until
 * end of stream or an error arrives. The library is reached through Gst(), which runs Open for the
 * first caller and hands out one table of function pointers. Play tests that table once, before it
 * makes any object, and the deleters and helpers rely on that test. Threads share the table and
 * the test player; the playbin, bus and messages belong to one playback.
 */
#include "platform/sound/sound_player.h"

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "kit/base/log.h"
#include "kit/base/shared_library.h"

namespace zettrapad::platform {
namespace {

// GStreamer is opened by the first sound's set-up, not by the loader at exec:
// it and its tracing libraries cost every start before its first window.
constexpr char kLibrary[] = "libgstreamer-1.0.so.0";

// The pointer types come from the header's own declarations. A GStreamer function newly used in
// this file needs a field here and a binding in Open; a direct call would tie the program to the
// library at load time again.
struct Api {
  decltype(&::gst_init) init;
  decltype(&::gst_filename_to_uri) filename_to_uri;
  decltype(&::gst_element_factory_make) element_factory_make;
  decltype(&::gst_parse_bin_from_description) parse_bin_from_description;
  decltype(&::gst_element_get_bus) element_get_bus;
  decltype(&::gst_element_set_state) element_set_state;
  decltype(&::gst_bus_pop_filtered) bus_pop_filtered;
  decltype(&::gst_bus_timed_pop_filtered) bus_timed_pop_filtered;
  decltype(&::gst_message_parse_error) message_parse_error;
  decltype(&::gst_mini_object_unref) mini_object_unref;
  decltype(&::gst_object_unref) object_unref;
};

nbase::OnceLoaded<Api> g_library;

const Api* Open() {
  // Static, so the pointer handed out stays valid for the life of the process.
  static Api api;
  nbase::SymbolBinder bind(kLibrary);
  bind("gst_init", &api.init)("gst_filename_to_uri", &api.filename_to_uri)(
      "gst_element_factory_make", &api.element_factory_make)("gst_parse_bin_from_description",
                                                             &api.parse_bin_from_description)(
      "gst_element_get_bus", &api.element_get_bus)("gst_element_set_state", &api.element_set_state)(
      "gst_bus_pop_filtered", &api.bus_pop_filtered)(
      "gst_bus_timed_pop_filtered", &api.bus_timed_pop_filtered)("gst_message_parse_error",
                                                                 &api.message_parse_error)(
      "gst_mini_object_unref", &api.mini_object_unref)("gst_object_unref", &api.object_unref);
  // Tested before the first use of |api|, because init is itself one of the bound pointers.
  if (!bind.Bound()) return nullptr;
  api.init(nullptr, nullptr);
  return &api;
}

// Opened and set up once, by whichever thread asks first; nullptr when it
// cannot be had.
const Api* Gst() { return g_library.Get(&Open); }

// playbin's flag for the audio stream only: no video or subtitle sinks.
constexpr int kPlayFlagAudio = 0x2;

std::atomic<SoundPlayer*> g_player_for_testing{nullptr};

// GStreamer wants an element in the NULL state before its last reference goes, so the state change
// comes first. That also stops the stream on Play's early returns.
struct ElementDeleter {
  void operator()(GstElement* element) const {
    Gst()->element_set_state(element, GST_STATE_NULL);
    Gst()->object_unref(element);
  }
};
struct BusDeleter {
  void operator()(GstBus* bus) const { Gst()->object_unref(bus); }
};
struct MessageDeleter {
  void operator()(GstMessage* message) const {
    Gst()->mini_object_unref(GST_MINI_OBJECT_CAST(message));
  }
};

void LogFailure(const std::string& path, const std::string& reason) {
  ZLOG_APP("播放声音失败：{0}，{1}") << path << reason;
}

// The text of an error message on the bus.
std::string ErrorText(GstMessage* message) {
  GError* error = nullptr;
  Gst()->message_parse_error(message, &error, nullptr);
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// Builds the sink |description| names; nullptr (logged) when it cannot.
GstElement* MakeSink(const std::string& description, const std::string& path) {
  GError* error = nullptr;
  // TRUE gives the bin outer pads for its unlinked inner ones; without them playbin could not
  // connect to it.
  GstElement* sink = Gst()->parse_bin_from_description(description.c_str(), TRUE, &error);
  if (!sink) {
    LogFailure(path, error ? error->message : "no audio sink");
  }
  // Freed on both paths: the parser can report a problem and still return a bin.
  if (error) g_error_free(error);
  return sink;
}

}  // namespace

void InitSoundLibrary() { Gst(); }

// The first variable that is set and not empty decides alone: if it names no regular file the
// answer is false, and the cache folder is not searched. A missing cache folder only sets |ec| and
// leaves the loop nothing to visit, so the answer is false again.
bool SoundLibraryHasRegistry() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* name : {"GST_REGISTRY_1_0", "GST_REGISTRY"}) {
    const char* file = std::getenv(name);
    if (file && *file) return fs::is_regular_file(file, ec);
  }
  // The library's own rule for the cache folder (GLib's user cache folder).
  fs::path cache;
  if (const char* set = std::getenv("XDG_CACHE_HOME"); set && *set) {
    cache = set;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    cache = fs::path(home) / ".cache";
  } else {
    return false;
  }
  // "registry.<processor>.bin"
  for (const fs::directory_entry& entry : fs::directory_iterator(cache / "gstreamer-1.0", ec)) {
    const std::string name = entry.path().filename().string();
    // For example "registry.x86_64.bin" matches, whatever the processor part says.
    if (name.starts_with("registry.") && name.ends_with(".bin") && entry.is_regular_file(ec)) {
      return true;
    }
  }
  return false;
}

SoundPlayer& GetSoundPlayer() {
  static GstSoundPlayer real;
  SoundPlayer* fake = g_player_for_testing.load();
  return fake ? *fake : real;
}

void SetSoundPlayerForTesting(SoundPlayer* player) { g_player_for_testing = player; }

GstSoundPlayer::GstSoundPlayer(std::string audio_sink) : audio_sink_(std::move(audio_sink)) {}

// Each early return hands back the untouched |result|, so a failure reads as played = false and
// volume 0.0.
PlaybackResult GstSoundPlayer::Play(const std::string& path, double volume) {
  PlaybackResult result;
  const Api* gst = Gst();
  if (!gst) {
    LogFailure(path, "no GStreamer");
    return result;
  }
  GError* error = nullptr;
  gchar* uri = gst->filename_to_uri(path.c_str(), &error);
  if (!uri) {
    LogFailure(path, error ? error->message : "bad path");
    if (error) g_error_free(error);
    return result;
  }
  std::unique_ptr<GstElement, ElementDeleter> playbin(
      gst->element_factory_make("playbin", nullptr));
  if (!playbin) {
    g_free(uri);
    LogFailure(path, "no playbin");
    return result;
  }
  // The property list is read as C varargs up to the nullptr, so each value must have exactly its
  // property's type: clamp's double arguments keep the volume a double. A |volume| of 1.5 plays at
  // 1.0.
  g_object_set(playbin.get(), "uri", uri, "flags", kPlayFlagAudio, "volume",
               std::clamp(volume, 0.0, 1.0), nullptr);
  g_free(uri);
  if (!audio_sink_.empty()) {
    GstElement* sink = MakeSink(audio_sink_, path);
    if (!sink) return result;
    // playbin takes over the new sink's floating reference, so the sink is not released here.
    g_object_set(playbin.get(), "audio-sink", sink, nullptr);
  }

  // Declared after |playbin| and therefore released before it.
  std::unique_ptr<GstBus, BusDeleter> bus(gst->element_get_bus(playbin.get()));
  // Passing this test does not mean the file is playable: the change usually completes on other
  // threads, and a later failure arrives as an error message in the wait below.
  if (gst->element_set_state(playbin.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    // The reason, when there is one, waits on the bus.
    std::unique_ptr<GstMessage, MessageDeleter> message(
        gst->bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR));
    LogFailure(path, message ? ErrorText(message.get()) : "cannot start playing");
    return result;
  }
  // No time limit: the calling thread sleeps here for the whole length of the sound. Other message
  // types are dropped by the filter.
  std::unique_ptr<GstMessage, MessageDeleter> message(gst->bus_timed_pop_filtered(
      bus.get(), GST_CLOCK_TIME_NONE,
      static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
  if (!message || GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR) {
    LogFailure(path, message ? ErrorText(message.get()) : "no end of stream");
    return result;
  }
  result.played = true;
  // Read back from playbin rather than copied from the argument, so it reports the level really
  // held, after clamping.
  g_object_get(playbin.get(), "volume", &result.volume, nullptr);
  return result;
}

}  // namespace zettrapad::platform
