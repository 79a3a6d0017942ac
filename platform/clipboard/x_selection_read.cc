#include "platform/clipboard/x_selection_read.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace zettrapad::platform {
namespace {

using Clock = std::chrono::steady_clock;

// A property is read this many 32-bit units at a time, so no single reply
// of the server is larger than the chunk.
constexpr long kChunkUnits = 256 * 1024;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

struct XFreer {
  void operator()(unsigned char* data) const { XFree(data); }
};

enum class Wait { kEvent, kStopped, kSilent };

// The next event for |window| of |type| (and for a PropertyNotify, of
// |property| newly set); others are dropped.
Wait NextEvent(Display* display, Window window, int type, Atom property, int stop_fd,
               int silence_ms, XEvent* event) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(silence_ms);
  for (;;) {
    while (XPending(display) > 0) {
      XNextEvent(display, event);
      if (event->type != type || event->xany.window != window) continue;
      if (type == PropertyNotify &&
          (event->xproperty.atom != property || event->xproperty.state != PropertyNewValue)) {
        continue;
      }
      return Wait::kEvent;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Wait::kSilent;
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {stop_fd, POLLIN, 0}};
    const int ready = poll(fds, stop_fd >= 0 ? 2 : 1, static_cast<int>(left));
    if (ready > 0 && stop_fd >= 0 && fds[1].revents != 0) return Wait::kStopped;
  }
}

// Appends the property's value to |bytes| and deletes it; false past
// |max_bytes| (then nothing more is read) or when it cannot be read.
bool TakeProperty(Display* display, Window window, Atom property, size_t max_bytes,
                  std::string* bytes, Atom* type, bool* too_large) {
  long offset = 0;
  for (;;) {
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, offset, kChunkUnits, False,
                           AnyPropertyType, type, &format, &count, &after, &raw) != Success) {
      return false;
    }
    const std::unique_ptr<unsigned char, XFreer> data(raw);
    const size_t unit = format == 32 ? 4 : format == 16 ? 2 : 1;
    // Known before it is fetched: the rest of the value. Left in place, so
    // the owner sends no more.
    if (bytes->size() + count * unit + after > max_bytes) {
      *too_large = true;
      return false;
    }
    if (format == 8) {
      bytes->append(reinterpret_cast<const char*>(raw), count);
    } else {
      // Xlib hands 32-bit items as longs and 16-bit ones as shorts.
      for (unsigned long i = 0; i < count; ++i) {
        const uint32_t value = format == 32 ? static_cast<uint32_t>(reinterpret_cast<long*>(raw)[i])
                                            : reinterpret_cast<unsigned short*>(raw)[i];
        bytes->append(reinterpret_cast<const char*>(&value), unit);
      }
    }
    if (after == 0) break;
    offset += static_cast<long>((count * unit) / 4);
  }
  XDeleteProperty(display, window, property);
  return true;
}

SelectionReadResult Read(Display* display, const SelectionReadRequest& request,
                         SelectionReadAnswer* answer) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom target = XInternAtom(display, request.target.c_str(), False);
  const Atom property = XInternAtom(display, "ZP_SELECTION", False);
  const Atom incr = XInternAtom(display, "INCR", False);
  XConvertSelection(display, clipboard, target, property, window, CurrentTime);
  XFlush(display);
  XEvent event;
  Wait wait = NextEvent(display, window, SelectionNotify, None, request.stop_fd,
                        request.silence_ms, &event);
  if (wait == Wait::kStopped) return SelectionReadResult::kStopped;
  if (wait == Wait::kSilent) return SelectionReadResult::kSilent;
  if (event.xselection.property == None) return SelectionReadResult::kRefused;
  Atom type = None;
  bool too_large = false;
  std::string first;
  // An INCR value is a size hint: at most the bound's own few bytes.
  if (!TakeProperty(display, window, property, request.max_bytes + 8, &first, &type,
                    &too_large) &&
      !too_large) {
    return SelectionReadResult::kRefused;
  }
  if (type != incr) {
    if (too_large || first.size() > request.max_bytes) return SelectionReadResult::kTooLarge;
    answer->bytes = std::move(first);
  } else {
    // Deleting the hint asked for the first piece; each piece taken asks for
    // the next, until an empty one.
    uint32_t hint = 0;
    if (first.size() >= 4) std::memcpy(&hint, first.data(), 4);
    if (hint > request.max_bytes) return SelectionReadResult::kTooLarge;
    answer->bytes.reserve(hint);
    type = None;
    for (;;) {
      wait = NextEvent(display, window, PropertyNotify, property, request.stop_fd,
                       request.silence_ms, &event);
      if (wait == Wait::kStopped) return SelectionReadResult::kStopped;
      if (wait == Wait::kSilent) return SelectionReadResult::kSilent;
      const size_t before = answer->bytes.size();
      if (!TakeProperty(display, window, property, request.max_bytes, &answer->bytes, &type,
                        &too_large)) {
        answer->bytes.clear();
        return too_large ? SelectionReadResult::kTooLarge : SelectionReadResult::kRefused;
      }
      XFlush(display);
      if (answer->bytes.size() == before) break;
    }
  }
  if (type != None) {
    char* name = XGetAtomName(display, type);
    if (name) answer->type = name;
    XFree(name);
  }
  if (request.target == "TARGETS") {
    const size_t count = answer->bytes.size() / 4;
    std::vector<Atom> atoms(count);
    for (size_t i = 0; i < count; ++i) {
      uint32_t value = 0;
      std::memcpy(&value, answer->bytes.data() + 4 * i, 4);
      atoms[i] = value;
    }
    std::vector<char*> names(count);
    if (count > 0 &&
        XGetAtomNames(display, atoms.data(), static_cast<int>(count), names.data()) != 0) {
      for (char* name : names) {
        if (name) answer->names.emplace_back(name);
        XFree(name);
      }
    }
    answer->bytes.clear();
  }
  return SelectionReadResult::kRead;
}

}  // namespace

SelectionReadAnswer ReadXSelection(const SelectionReadRequest& request) {
  SelectionReadAnswer answer;
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(request.display.c_str()));
  if (!display) {
    answer.result = SelectionReadResult::kNoDisplay;
    return answer;
  }
  try {
    answer.result = Read(display.get(), request, &answer);
  } catch (const std::bad_alloc&) {
    // Within the bound, yet more than this process can hold now.
    answer.result = SelectionReadResult::kTooLarge;
  }
  if (answer.result != SelectionReadResult::kRead) {
    answer.bytes = std::string();
    answer.names.clear();
  }
  return answer;
}

}  // namespace zettrapad::platform
