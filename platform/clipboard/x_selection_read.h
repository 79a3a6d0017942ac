// One target of the X clipboard read on a connection of its own, a chunk at a
// time (the owner's INCR transfer too), so that what is read is held to a
// bound as it arrives and the read can be stopped at any point. GTK's own
// read gathers a transfer whole, on the UI thread, and waits for a silent
// owner half a minute whatever happens meanwhile.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zettrapad::platform {

enum class SelectionReadResult {
  kRead,
  kRefused,   // no owner, or the owner does not give this target
  kTooLarge,  // the owner offered or sent more than the bound: nothing kept
  kStopped,   // the stop descriptor became readable
  kSilent,    // the owner did not answer for the silence bound
  kNoDisplay,
};

struct SelectionReadRequest {
  std::string display;  // as XOpenDisplay takes it
  std::string target;   // "TARGETS" answers the offered names in |names|
  size_t max_bytes = 0;
  int stop_fd = -1;        // readable: the read ends at once
  int silence_ms = 15000;  // started over at each answer of the owner
};

struct SelectionReadAnswer {
  SelectionReadResult result = SelectionReadResult::kRefused;
  std::string type;                // the type the owner gave
  std::string bytes;               // as sent; 16- and 32-bit items 2 and 4 bytes each
  std::vector<std::string> names;  // for "TARGETS"
};

// Any thread; blocks until the answer, the bound, the stop or the silence.
SelectionReadAnswer ReadXSelection(const SelectionReadRequest& request);

}  // namespace zettrapad::platform
