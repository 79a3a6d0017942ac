// picturecheck <picture file> <result file> [<degrees> <output file>]:
// FreeImage detects and loads the picture whole, in this process of its own,
// and "<format> <width> <height>" goes into the result file; exit 0 then,
// else 1. With a turn (1 to 359 degrees clockwise) the picture turned is
// written to the output file in its own format too, so that the program never
// holds the decoded picture. A decoder that crashes on the picture ends this
// process alone.
//
// It links nothing of the program and carries no sanitizer, even in a
// sanitizer build: there the allocator's padding would hide the heap damage
// that crashes the decoder in the program a user runs.
#include <FreeImage.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The formats the program takes (src/tool/media/image_file.h); FreeImage's
// other readers (TGA, the raw formats) are never asked.
bool IsTakenFormat(FREE_IMAGE_FORMAT fif) {
  return fif == FIF_BMP || fif == FIF_ICO || fif == FIF_JPEG || fif == FIF_PNG || fif == FIF_GIF ||
         fif == FIF_WEBP;
}

template <typename F>
bool Bind(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

// The turn of the command line's third argument, or 0 when it names none.
int TurnDegrees(const char* text) {
  char* end = nullptr;
  const long degrees = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && degrees > 0 && degrees < 360 ? static_cast<int>(degrees)
                                                                     : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return 1;
  const int turn = argc == 5 ? TurnDegrees(argv[3]) : 0;
  if (argc == 5 && turn == 0) return 1;
  void* library = dlopen("libfreeimage.so.3", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return 1;
  decltype(&FreeImage_Initialise) initialise;
  decltype(&FreeImage_GetFileType) get_file_type;
  decltype(&FreeImage_FIFSupportsReading) supports_reading;
  decltype(&FreeImage_Load) load;
  decltype(&FreeImage_Unload) unload;
  decltype(&FreeImage_GetWidth) get_width;
  decltype(&FreeImage_GetHeight) get_height;
  decltype(&FreeImage_Rotate) rotate;
  decltype(&FreeImage_Save) save;
  if (!Bind(library, "FreeImage_Rotate", &rotate) || !Bind(library, "FreeImage_Save", &save) ||
      !Bind(library, "FreeImage_Initialise", &initialise) ||
      !Bind(library, "FreeImage_GetFileType", &get_file_type) ||
      !Bind(library, "FreeImage_FIFSupportsReading", &supports_reading) ||
      !Bind(library, "FreeImage_Load", &load) || !Bind(library, "FreeImage_Unload", &unload) ||
      !Bind(library, "FreeImage_GetWidth", &get_width) ||
      !Bind(library, "FreeImage_GetHeight", &get_height)) {
    return 1;
  }
  initialise(FALSE);
  const FREE_IMAGE_FORMAT fif = get_file_type(argv[1], 0);
  if (!IsTakenFormat(fif) || !supports_reading(fif)) return 1;
  FIBITMAP* bitmap = load(fif, argv[1], 0);
  if (bitmap == nullptr) return 1;
  const unsigned width = get_width(bitmap);
  const unsigned height = get_height(bitmap);
  if (turn != 0) {
    // FreeImage turns counter-clockwise.
    FIBITMAP* turned = rotate(bitmap, 360.0 - turn, nullptr);
    const bool saved = turned != nullptr && save(fif, turned, argv[4], 0);
    if (turned != nullptr) unload(turned);
    if (!saved) {
      unload(bitmap);
      return 1;
    }
  }
  // Released as the program releases it: heap damage done by the load shows
  // at the free ("double free or corruption") and ends this process there.
  unload(bitmap);
  std::FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) return 1;
  const bool written = std::fprintf(out, "%d %u %u\n", static_cast<int>(fif), width, height) > 0;
  return std::fclose(out) == 0 && written && width > 0 && height > 0 ? 0 : 1;
}
