#include "tests/support/xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <glib.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace testsupport {

bool HaveTool(const char* name) {
  gchar* path = g_find_program_in_path(name);
  g_free(path);
  return path != nullptr;
}

pid_t SpawnTool(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ) != 0) return -1;
  return pid;
}

namespace {

// Where xdotool's chain starts in |argv| (after "env" and its NAME=value
// entries), or argv.size() when |argv| runs no xdotool.
size_t XdotoolAt(const std::vector<std::string>& argv) {
  size_t at = 0;
  if (!argv.empty() && argv[0] == "env") {
    for (at = 1; at < argv.size() && argv[at].find('=') != std::string::npos; ++at) {
    }
  }
  return at < argv.size() && argv[at] == "xdotool" ? at : argv.size();
}

bool ParseInt(const std::string& text, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return false;
  *value = static_cast<int>(parsed);
  return true;
}

// Longer than the double-click time of GTK (400 ms) and of X desktops.
constexpr auto kDoubleClickGap = std::chrono::milliseconds(500);

bool HasMouseSync(const std::vector<std::string>& argv) {
  for (size_t i = XdotoolAt(argv); i + 1 < argv.size(); ++i) {
    if (argv[i] == "mousemove" && argv[i + 1] == "--sync") return true;
  }
  return false;
}

// The code points of the text an xdotool chain types, beyond ASCII.
std::vector<uint32_t> TypedCodePoints(const std::vector<std::string>& argv) {
  std::vector<uint32_t> out;
  bool typing = false;
  for (size_t i = XdotoolAt(argv); i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a == "type") {
      typing = true;
      continue;
    }
    if (!typing) continue;
    if (a.rfind("--", 0) == 0) {
      // "--delay 50", "--window W": an option and its value.
      if (a != "--clearmodifiers" && a != "--args" && a != "--terminator") ++i;
      continue;
    }
    if (!g_utf8_validate(a.c_str(), -1, nullptr)) continue;
    for (const char* at = a.c_str(); *at; at = g_utf8_next_char(at)) {
      const gunichar cp = g_utf8_get_char(at);
      if (cp >= 0x80) out.push_back(cp);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// xdotool types a character the keyboard map lacks by binding it to a spare
// key for the key's press, then unbinding it. A client that reads the map
// only when it looks the key up (GDK does) may then find the key unbound
// under load, and the character is lost. Bound here for the display's life,
// the characters are on the map before xdotool starts and stay there.
void BindTypedCharacters(const std::vector<std::string>& argv) {
  const std::vector<uint32_t> code_points = TypedCodePoints(argv);
  if (code_points.empty()) return;
  std::string display;
  for (size_t i = 0; i < XdotoolAt(argv); ++i) {
    if (argv[i].rfind("DISPLAY=", 0) == 0) display = argv[i].substr(8);
  }
  Display* connection = XOpenDisplay(display.empty() ? nullptr : display.c_str());
  if (!connection) return;
  int low = 0;
  int high = 0;
  XDisplayKeycodes(connection, &low, &high);
  int per_key = 0;
  KeySym* map = XGetKeyboardMapping(connection, low, high - low + 1, &per_key);
  std::vector<int> spare;
  for (int code = high; map && code >= low; --code) {
    bool bound = false;
    for (int k = 0; k < per_key; ++k) bound |= map[(code - low) * per_key + k] != NoSymbol;
    if (!bound) spare.push_back(code);
  }
  if (map) XFree(map);
  // xdotool still needs a spare key of its own for what is not bound here.
  constexpr size_t kLeftToXdotool = 2;
  for (const uint32_t cp : code_points) {
    const KeySym symbol = cp < 0x100 ? cp : 0x01000000 | cp;
    if (XKeysymToKeycode(connection, symbol) != 0) continue;
    if (spare.size() <= kLeftToXdotool) break;
    KeySym both[2] = {symbol, symbol};
    XChangeKeyboardMapping(connection, spare.front(), 2, both, 1);
    spare.erase(spare.begin());
    XSync(connection, False);
  }
  XCloseDisplay(connection);
}

}  // namespace

bool PointerAt(const std::vector<std::string>& argv, int* x, int* y) {
  if (XdotoolAt(argv) == argv.size()) return false;
  std::vector<std::string> query(argv.begin(), argv.begin() + XdotoolAt(argv) + 1);
  query.insert(query.end(), {"getmouselocation", "--shell"});
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const pid_t pid = SpawnTool(query, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; pid > 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return false;
  }
  auto value = [&](const char* key, int* v) {
    const size_t at = out.find(key);
    if (at == std::string::npos) return false;
    const size_t end = out.find('\n', at);
    return ParseInt(out.substr(at + 2, end == std::string::npos ? end : end - at - 2), v);
  };
  return value("X=", x) && value("Y=", y);
}

std::vector<std::string> DropIdleMouseSyncs(const std::vector<std::string>& argv, int x, int y) {
  const size_t tool = XdotoolAt(argv);
  if (tool == argv.size()) return argv;
  std::vector<std::string> out(argv.begin(), argv.begin() + tool + 1);
  bool known = true;
  for (size_t i = tool + 1; i < argv.size(); ++i) {
    if (argv[i].rfind("mousemove", 0) != 0) {
      out.push_back(argv[i]);
      continue;
    }
    out.push_back(argv[i]);
    const bool sync = argv[i] == "mousemove" && i + 1 < argv.size() && argv[i + 1] == "--sync";
    const size_t first = sync ? i + 2 : i + 1;
    int to_x = 0;
    int to_y = 0;
    if (argv[i] != "mousemove" || first + 1 >= argv.size() || !ParseInt(argv[first], &to_x) ||
        !ParseInt(argv[first + 1], &to_y)) {
      known = false;
      continue;
    }
    if (sync && known && to_x == x && to_y == y) ++i;
    x = to_x;
    y = to_y;
    known = true;
  }
  return out;
}

bool RunTool(const std::vector<std::string>& argv) {
  // The end of the last xdotool command that moved or pressed the pointer.
  static std::chrono::steady_clock::time_point last_pointer_use;
  const size_t tool = XdotoolAt(argv);
  const bool uses_pointer =
      tool < argv.size() && std::any_of(argv.begin() + tool, argv.end(), [](const std::string& a) {
        return a.rfind("mousemove", 0) == 0 || a == "click" || a == "mousedown" || a == "mouseup";
      });
  int x = 0;
  int y = 0;
  std::vector<std::string> run = argv;
  // A window that goes away while the tool asks where the pointer is fails
  // the question (BadWindow): ask again rather than keep a wait of 15 s.
  bool at = false;
  for (int attempt = 0; attempt < 3 && !at && HasMouseSync(argv); ++attempt) {
    at = PointerAt(argv, &x, &y);
  }
  if (at) run = DropIdleMouseSyncs(argv, x, y);
  BindTypedCharacters(argv);
  if (run.size() != argv.size()) {
    // The wait dropped had kept a click on the spot apart from the one
    // before it there; closer than a double click's time the two would
    // make a double click.
    std::this_thread::sleep_until(last_pointer_use + kDoubleClickGap);
  }
  // A window that goes away while an X tool reads it (xdotool's search reads
  // every window) ends the tool with BadWindow before it answers. A look that
  // presses nothing is asked again: the answer a moment later is the one the
  // caller wanted.
  const bool looks_only = std::none_of(argv.begin(), argv.end(), [](const std::string& a) {
    for (const char* input : {"click", "key", "type", "mousedown", "mouseup"}) {
      if (a.find(input) != std::string::npos) return true;
    }
    return false;
  });
  constexpr int kLooks = 4;
  for (int attempt = 1;; ++attempt) {
    // What a tool prints (xdotool's window ids, one per look of a wait) would
    // bury a failure's own lines in the test's log; its errors still show,
    // through a file, which a tool's background child (xclip's) may keep.
    char errors_path[] = "/tmp/zp_tool_errors_XXXXXX";
    const int errors = mkstemp(errors_path);
    if (errors >= 0) unlink(errors_path);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    const pid_t pid = SpawnTool(run, &actions);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool waited = pid > 0 && waitpid(pid, &status, 0) == pid;
    if (uses_pointer) last_pointer_use = std::chrono::steady_clock::now();
    std::string said;
    char buffer[4096];
    for (ssize_t n; errors >= 0 && (n = pread(errors, buffer, sizeof buffer, said.size())) > 0;) {
      said.append(buffer, n);
    }
    if (errors >= 0) close(errors);
    const bool ran = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ran && looks_only && attempt < kLooks && said.find("BadWindow") != std::string::npos) {
      continue;
    }
    fwrite(said.data(), 1, said.size(), stderr);
    return ran;
  }
}

XvfbDisplay::~XvfbDisplay() { Stop(); }

void XvfbDisplay::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  display_.clear();
}

bool XvfbDisplay::Start() {
  if (pid_ > 0) return running();
  if (!HaveTool("Xvfb")) return false;
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  // Not the test's output either: a server outliving its test (the test's
  // process died) would hold CTest's pipe open until the timeout.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01 /* O_WRONLY */, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01 /* O_WRONLY */, 0);
  // Without -noreset the server resets each time its last client leaves and
  // turns away a client that connects meanwhile: a program started just as a
  // tool call ended would find no display and run without windows.
  pid_ = SpawnTool({"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0",
                    std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                    "-nolisten", "tcp"},
                   &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  // The server writes its number and a line feed once it accepts clients.
  while (pid_ > 0 && poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return false;
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

namespace {

// Set only around one request whose failure the caller answers itself:
// Xlib's own handler ends the process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The 8-bit value of |pixel|'s channel under |mask|.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const unsigned long top = mask >> shift;
  const unsigned long value = (pixel & mask) >> shift;
  return static_cast<unsigned char>(top == 255 ? value : value * 255 / top);
}

// Four bytes a pixel in this machine's order, eight bits a channel: the
// depth-24 screen of the tests' server.
bool IsPlainTrueColour(const XImage* image) {
  const uint16_t probe = 1;
  const bool little_endian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  return image->bits_per_pixel == 32 &&
         image->byte_order == (little_endian ? LSBFirst : MSBFirst) &&
         image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
}

}  // namespace

std::string ReadScreenArea(const std::string& display, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0) return {};
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return {};
  std::string rgb;
  const int screen = DefaultScreen(connection);
  // What lies off the screen is left out, as import's crop does.
  width = std::min(width, DisplayWidth(connection, screen) - x);
  height = std::min(height, DisplayHeight(connection, screen) - y);
  if (width > 0 && height > 0) {
    XSync(connection, False);
    XErrorHandler before = XSetErrorHandler(IgnoreXError);
    XImage* image =
        XGetImage(connection, RootWindow(connection, screen), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    XSync(connection, False);
    XSetErrorHandler(before);
    if (image != nullptr) {
      rgb.resize(static_cast<size_t>(width) * height * 3);
      char* out = rgb.data();
      if (IsPlainTrueColour(image)) {
        // A pixel a call and each channel's shift found anew made a whole
        // screen a seventh of a processor-second in a sanitized test.
        for (int row = 0; row < height; ++row) {
          const auto* in =
              reinterpret_cast<const uint32_t*>(image->data + row * image->bytes_per_line);
          for (int column = 0; column < width; ++column, out += 3) {
            const uint32_t pixel = in[column];
            out[0] = static_cast<char>(pixel >> 16);
            out[1] = static_cast<char>(pixel >> 8);
            out[2] = static_cast<char>(pixel);
          }
        }
      } else {
        for (int row = 0; row < height; ++row) {
          for (int column = 0; column < width; ++column, out += 3) {
            const unsigned long pixel = XGetPixel(image, column, row);
            out[0] = static_cast<char>(Channel(pixel, image->red_mask));
            out[1] = static_cast<char>(Channel(pixel, image->green_mask));
            out[2] = static_cast<char>(Channel(pixel, image->blue_mask));
          }
        }
      }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(connection);
  return rgb;
}

namespace {

// The picture written through |png|; false when libpng gave up. Nothing is
// changed here between setjmp and a longjmp back to it, so nothing read after
// it can have been clobbered.
bool WritePngRows(png_structp png, png_infop info, FILE* file, const std::string& rgb, int width,
                  int height) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  // Kept for a look, not for size: the fastest packing.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row) {
    png_write_row(png, reinterpret_cast<png_const_bytep>(rgb.data() + row * width * 3));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool SaveScreenPng(const std::string& display, const std::string& path) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return false;
  const int screen = DefaultScreen(connection);
  const int width = DisplayWidth(connection, screen);
  const int height = DisplayHeight(connection, screen);
  XCloseDisplay(connection);
  const std::string rgb = ReadScreenArea(display, 0, 0, width, height);
  if (rgb.size() != static_cast<size_t>(width) * height * 3) return false;
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info != nullptr && WritePngRows(png, info, file, rgb, width, height);
  png_destroy_write_struct(&png, &info);
  return fclose(file) == 0 && written;
}

bool SendKeysWithXdotool(const std::string& display, const std::string& keys) {
  if (!HaveTool("xdotool")) return false;
  setenv("DISPLAY", display.c_str(), 1);
  return RunTool({"xdotool", "key", keys});
}

bool RunMainLoopUntil(const std::function<bool()>& done) {
  bool timed_out = false;
  guint timer = g_timeout_add_seconds(
      10,
      [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &timed_out);
  while (!done() && !timed_out) g_main_context_iteration(nullptr, TRUE);
  if (!timed_out) g_source_remove(timer);
  return done();
}

}  // namespace testsupport
