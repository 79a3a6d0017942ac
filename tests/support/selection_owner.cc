/*
 * Runs an X clipboard owner on a thread and connection of its own. The constructor starts Run,
 * which takes CLIPBOARD, then alternates between draining X events and sleeping in poll until the
 * destructor signals stop_fd_. Content up to one piece is answered at once; larger content goes by
 * INCR, where the requestor's deletion of the property asks for the next piece. The thread reports
 * back through the atomics owned_, sent_ and requests_.
 */
#include "tests/support/selection_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace testsupport {
namespace {

// Both the size of an INCR piece and the largest content answered whole: 262144 bytes go in one
// property, 262145 start an INCR transfer.
constexpr size_t kPiece = 256 * 1024;
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A requestor that went away makes the owner's next write to its window an
// error; those of owners' connections are dropped, others go on as before.
std::mutex g_displays_mutex;
std::set<Display*> g_owner_displays;
XErrorHandler g_previous_handler = nullptr;

// Xlib has one error handler for the whole process, so the connection decides whose error this is.
// The lock is released before the previous handler runs.
int OnXError(Display* display, XErrorEvent* error) {
  {
    std::lock_guard<std::mutex> lock(g_displays_mutex);
    if (g_owner_displays.count(display)) return 0;
  }
  return g_previous_handler ? g_previous_handler(display, error) : 0;
}

void Register(Display* display) {
  std::lock_guard<std::mutex> lock(g_displays_mutex);
  if (g_owner_displays.empty()) g_previous_handler = XSetErrorHandler(OnXError);
  g_owner_displays.insert(display);
}

void Unregister(Display* display) {
  std::lock_guard<std::mutex> lock(g_displays_mutex);
  g_owner_displays.erase(display);
}

// One requestor's INCR transfer under way.
struct Transfer {
  Window requestor = None;
  Atom property = None;
  uint64_t offset = 0;
  bool finished = false;  // the empty piece is sent
};

}  // namespace

SelectionOwner::SelectionOwner(const std::string& display, Offer offer, std::string content,
                               Targets beside)
    : offer_(std::move(offer)),
      content_(std::move(content)),
      beside_(std::move(beside)),
      stop_fd_(eventfd(0, EFD_CLOEXEC)) {
  // Started in the body, once the members Run reads are set; |display| is copied because the
  // thread may outlive the caller's string.
  thread_ = std::thread([this, display] { Run(display); });
}

SelectionOwner::~SelectionOwner() {
  const uint64_t one = 1;
  // Wakes the poll in Run, which has no timeout; the descriptor is closed only after the join,
  // since the thread uses it until then.
  [[maybe_unused]] const ssize_t written = write(stop_fd_, &one, sizeof(one));
  thread_.join();
  close(stop_fd_);
}

// Run stores 1 or -1 in owned_, so a failed start returns false at once and only an undecided one
// uses up the five seconds.
bool SelectionOwner::WaitOwned() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (owned_.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return owned_.load() == 1;
}

void SelectionOwner::Run(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) {
    owned_.store(-1);
    return;
  }
  Register(display);
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const Atom target = XInternAtom(display, offer_.target.c_str(), False);
  const Atom incr = XInternAtom(display, "INCR", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  // XSetSelectionOwner does not tell whether it succeeded, so the server is asked who owns the
  // selection now.
  owned_.store(XGetSelectionOwner(display, clipboard) == window ? 1 : -1);
  if (!content_.empty()) offer_.bytes = content_.size();
  std::vector<Atom> beside;
  for (const auto& [name, bytes] : beside_) {
    beside.push_back(XInternAtom(display, name.c_str(), False));
  }
  const uint64_t hint = offer_.hint ? offer_.hint : offer_.bytes;
  std::vector<Transfer> transfers;
  std::vector<char> piece(kPiece);
  // The piece at |offset|: the signature's bytes, then zeros.
  const auto fill = [&](uint64_t offset, size_t n) {
    if (!content_.empty()) {
      std::copy_n(content_.data() + offset, n, piece.begin());
      return;
    }
    std::fill(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n), 0);
    for (uint64_t i = offset; i < sizeof(kPngSignature) && i < offset + n; ++i) {
      piece[i - offset] = static_cast<char>(kPngSignature[i]);
    }
  };
  const auto send_next = [&](Transfer& t) {
    // With 600000 bytes the pieces are 262144, 262144 and 75712, then n is 0: the empty property
    // that ends an INCR transfer.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kPiece, offer_.bytes - t.offset));
    fill(t.offset, n);
    XChangeProperty(display, t.requestor, t.property, target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(n));
    t.offset += n;
    sent_.fetch_add(n);
    if (n == 0) t.finished = true;
  };
  for (;;) {
    XFlush(display);
    // Events already in Xlib's queue do not make the socket readable, so the queue is emptied
    // before poll sleeps.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest && !offer_.silent) {
        requests_.fetch_add(1);
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent answer = {};
        answer.type = SelectionNotify;
        answer.requestor = request.requestor;
        answer.selection = request.selection;
        answer.target = request.target;
        answer.time = request.time;
        // Old clients may name no property; the target's atom then serves as its name.
        answer.property = request.property != None ? request.property : request.target;
        const auto other = std::find(beside.begin(), beside.end(), request.target);
        if (request.target == targets) {
          // Xlib takes format 32 data as an array of long, even where long has 64 bits.
          std::vector<long> atoms = {static_cast<long>(targets), static_cast<long>(target)};
          for (Atom atom : beside) atoms.push_back(static_cast<long>(atom));
          XChangeProperty(display, request.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(atoms.data()),
                          static_cast<int>(atoms.size()));
        } else if (other != beside.end()) {
          const std::string& bytes = beside_[static_cast<size_t>(other - beside.begin())].second;
          XChangeProperty(display, request.requestor, answer.property, request.target, 8,
                          PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
        } else if (request.target == target && offer_.bytes <= kPiece) {
          Transfer whole{request.requestor, answer.property};
          send_next(whole);
        } else if (request.target == target) {
          // Selected before the answer goes out: the requestor's deletion of the INCR property
          // starts the data, and a missed one would leave the transfer waiting.
          XSelectInput(display, request.requestor, PropertyChangeMask);
          const long announced = static_cast<long>(hint);
          XChangeProperty(display, request.requestor, answer.property, incr, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&announced), 1);
          transfers.push_back({request.requestor, answer.property});
        } else {
          answer.property = None;
        }
        // Sent after the property is written, so the requestor finds the data there; a property of
        // None refuses the target.
        XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
      } else if (event.type == SelectionRequest) {
        requests_.fetch_add(1);
      } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
        for (Transfer& t : transfers) {
          if (t.requestor == event.xproperty.window && t.property == event.xproperty.atom &&
              !t.finished) {
            send_next(t);
          }
        }
        // Removed after the loop, as erasing inside it would disturb the iteration; the deletion
        // of the empty piece then matches no transfer.
        std::erase_if(transfers, [](const Transfer& t) { return t.finished; });
      }
    }
    XFlush(display);
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    if (poll(fds, 2, -1) > 0 && fds[1].revents != 0) break;
  }
  XDestroyWindow(display, window);
  // Brings in errors from the last writes while the connection is still registered, so OnXError
  // drops them.
  XSync(display, False);
  Unregister(display);
  XCloseDisplay(display);
}

}  // namespace testsupport
