// Draws the program's emoji pictures and synthesises its sound files at build time.
//   zp_media_assets <emoji folder> <sound folder>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// At most 8 x 5 x 6 = 240, the number of face, eye and mouth combinations; picture 241 would
// repeat picture 1.
constexpr int kEmojiCount = 205;
constexpr int kEmojiSize = 24;
constexpr int kSampleRate = 22050;

struct Colour {
  double r, g, b;
};

// Every emoji differs from every other in face colour, eyes or mouth.
constexpr Colour kFaces[] = {{1.0, 0.82, 0.2},  {1.0, 0.62, 0.25}, {0.55, 0.8, 0.35},
                             {0.45, 0.7, 0.95}, {0.95, 0.5, 0.6},  {0.7, 0.55, 0.9},
                             {0.6, 0.85, 0.85}, {0.9, 0.9, 0.9}};
constexpr int kFaceCount = sizeof(kFaces) / sizeof(kFaces[0]);
// This and kMouthStyles match the cases in DrawEyes and DrawMouth, the default included. A higher
// value alone would send two styles to the same default drawing.
constexpr int kEyeStyles = 5;
constexpr int kMouthStyles = 6;

// Draws in the colour, line width and round cap that WriteEmoji has set. The eyes sit 3.5 either
// side of the middle of the 24-pixel picture. Each shape ends in a fill or stroke, which empties
// the path, so no line joins it to the next.
void DrawEyes(cairo_t* cr, int style) {
  for (double x : {8.5, 15.5}) {
    switch (style) {
      case 0:  // dots
        cairo_arc(cr, x, 9.5, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
      case 1:  // closed, smiling
        // Angles grow clockwise since y points down, so pi to 2 pi is the upper half: an arch.
        cairo_arc(cr, x, 10.5, 2.0, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        break;
      case 2:  // wide open
        cairo_arc(cr, x, 9.5, 2.4, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, x, 9.5, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
      case 3:  // lines
        cairo_move_to(cr, x - 2, 9.5);
        cairo_line_to(cr, x + 2, 9.5);
        cairo_stroke(cr);
        break;
      default:  // crosses
        cairo_move_to(cr, x - 1.7, 7.8);
        cairo_line_to(cr, x + 1.7, 11.2);
        cairo_move_to(cr, x + 1.7, 7.8);
        cairo_line_to(cr, x - 1.7, 11.2);
        cairo_stroke(cr);
        break;
    }
  }
}

void DrawMouth(cairo_t* cr, int style) {
  switch (style) {
    case 0:  // smile
      cairo_arc(cr, 12, 13, 5, 0.15 * M_PI, 0.85 * M_PI);
      cairo_stroke(cr);
      break;
    case 1:  // frown
      cairo_arc(cr, 12, 20, 4.5, 1.2 * M_PI, 1.8 * M_PI);
      cairo_stroke(cr);
      break;
    case 2:  // open
      cairo_arc(cr, 12, 16.5, 2.6, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 3:  // straight
      cairo_move_to(cr, 8, 16.5);
      cairo_line_to(cr, 16, 16.5);
      cairo_stroke(cr);
      break;
    case 4:  // grin
      cairo_move_to(cr, 7, 14.5);
      cairo_line_to(cr, 17, 14.5);
      cairo_arc_negative(cr, 12, 14.5, 5, 0, M_PI);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    default:  // wavy
      cairo_move_to(cr, 7, 16.5);
      cairo_curve_to(cr, 9, 14.5, 10, 18.5, 12, 16.5);
      cairo_curve_to(cr, 14, 14.5, 15, 18.5, 17, 16.5);
      cairo_stroke(cr);
      break;
  }
}

// Reads the zero-based index as mixed digits: the face changes with each picture, the eyes after
// 8, the mouth after 40. Index 100 has face 100 % 8 = 4, eyes 12 % 5 = 2 (wide open) and mouth 2 %
// 6 = 2 (open). Returns false when the PNG cannot be written.
bool WriteEmoji(const std::string& path, int index) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kEmojiSize, kEmojiSize);
  cairo_t* cr = cairo_create(surface);
  const Colour& face = kFaces[index % kFaceCount];
  cairo_arc(cr, 12, 12, 11, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, face.r, face.g, face.b);
  // Keeps the circle's path, so the stroke below outlines it.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.35, 0.25, 0.1);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  DrawEyes(cr, (index / kFaceCount) % kEyeStyles);
  DrawMouth(cr, (index / (kFaceCount * kEyeStyles)) % kMouthStyles);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// A note: frequency in Hz (0 is a rest), length in seconds.
struct Note {
  double frequency;
  double seconds;
};

struct Sound {
  const char* name;
  std::vector<Note> notes;
  double sweep;  // frequency change per second, for the whistle
};

// Adds up the phase sample by sample instead of taking sin(2 pi f t), so a sweeping pitch stays
// right: the whistle's 1800 Hz with a sweep of 1200 ends after 0.5 s near 2400 Hz. Phase and time
// start again at each note.
std::vector<int16_t> Synthesise(const Sound& sound) {
  std::vector<int16_t> samples;
  for (const Note& note : sound.notes) {
    const int count = static_cast<int>(note.seconds * kSampleRate);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double frequency = note.frequency + sound.sweep * t;
      phase += 2 * M_PI * frequency / kSampleRate;
      // A short attack and an exponential decay keep the notes free of clicks.
      const double envelope = std::min(1.0, t / 0.005) * std::exp(-4.0 * t / note.seconds);
      // A rest is told by the note's own frequency, so it stays silent under a sweep too. The peak
      // of 0.6 x 32767, about 19660, fits an int16_t.
      const double value = note.frequency > 0 ? std::sin(phase) * envelope * 0.6 : 0.0;
      samples.push_back(static_cast<int16_t>(value * 32767));
    }
  }
  return samples;
}

// Low byte first whatever the host's order: 22050 is 0x5622, so four bytes give 22 56 00 00 in
// hex.
void PutLittleEndian(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
  std::string wav = "RIFF";
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk with its header and 8 for
  // the data chunk's header, then the samples.
  PutLittleEndian(&wav, 36 + data_size, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(&wav, 16, 4);
  PutLittleEndian(&wav, 1, 2);  // PCM
  PutLittleEndian(&wav, 1, 2);  // mono
  PutLittleEndian(&wav, kSampleRate, 4);
  PutLittleEndian(&wav, kSampleRate * 2, 4);
  PutLittleEndian(&wav, 2, 2);
  PutLittleEndian(&wav, 16, 2);
  wav += "data";
  PutLittleEndian(&wav, data_size, 4);
  for (int16_t sample : samples) PutLittleEndian(&wav, static_cast<uint16_t>(sample), 2);
  // Binary mode, so that no byte equal to a newline is translated.
  std::ofstream file(path, std::ios::binary);
  file << wav;
  return static_cast<bool>(file);
}

const std::vector<Sound>& Sounds() {
  static const std::vector<Sound> sounds = {
      {"jingdian", {{1046.5, 0.18}, {1318.5, 0.18}, {1568.0, 0.4}}, 0},
      {"xiaoxi", {{880.0, 0.12}, {1318.5, 0.3}}, 0},
      {"dingding", {{1760.0, 0.2}, {0, 0.06}, {1760.0, 0.35}}, 0},
      {"qiaomen", {{180.0, 0.09}, {0, 0.12}, {180.0, 0.09}, {0, 0.12}, {180.0, 0.09}}, 0},
      {"shaosheng", {{1800.0, 0.5}}, 1200},
      {"wanju", {{523.3, 0.1}, {659.3, 0.1}, {523.3, 0.1}, {784.0, 0.25}}, 0},
      {"daozhang", {{784.0, 0.1}, {987.8, 0.1}, {1174.7, 0.1}, {1568.0, 0.35}}, 0},
      {"done", {{1318.5, 0.08}, {1568.0, 0.15}}, 0},
  };
  return sounds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <emoji folder> <sound folder>\n", argv[0]);
    return 2;
  }
  const std::string emoji_folder = argv[1];
  const std::string sound_folder = argv[2];
  // File numbers run from 001 to 205 while WriteEmoji's index starts at 0. The first failure ends
  // the program with 1, and files already written stay. Neither folder is created here, so both
  // must exist.
  for (int i = 1; i <= kEmojiCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "/emoji_24_24_%03d.png", i);
    if (!WriteEmoji(emoji_folder + name, i - 1)) return 1;
  }
  for (const Sound& sound : Sounds()) {
    if (!WriteWav(sound_folder + "/" + sound.name + ".wav", Synthesise(sound))) return 1;
  }
  return 0;
}
