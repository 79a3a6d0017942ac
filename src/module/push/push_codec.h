// The push connection's wire format: frames of a 2-byte big-endian length and
// one MessagePack value, written byte for byte the way the push server expects
// and read with every size bounded, since every byte from the server is
// untrusted.
//
// Thread: any; a PushFrameReader belongs to one connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zettrapad {

// One outgoing map entry: a text or an unsigned number.
using PushValue = std::variant<std::string, uint64_t>;
using PushMap = std::vector<std::pair<std::string, PushValue>>;

// The map as MessagePack: smallest headers, entries in ascending byte order of
// their keys whatever order they were given in.
std::string EncodePushMap(PushMap map);
// |payload| behind its 2-byte big-endian length; empty when it does not fit.
std::string FramePushPayload(std::string_view payload);

// One decoded message.
struct PushMessage {
  uint64_t cmd = 0;
  std::u16string id;
  std::u16string text;
};

enum class PushDecodeResult {
  kMessage,     // a map with "cmd"
  kNotMap,      // a valid value that is not a map: skip the frame
  kNoCommand,   // a map without "cmd": skip the frame
  kParseError,  // not one MessagePack value within the limits
};

// A decoded map's entries: texts and unsigned numbers as such, any other
// value as monostate.
using PushField = std::variant<std::monostate, std::string, uint64_t>;
using PushFields = std::vector<std::pair<std::string, PushField>>;

// Limits on one payload: maps and arrays of 16 entries, strings of 4,096
// bytes, no bin or ext, nesting 4 deep.
PushDecodeResult DecodePushPayload(std::string_view payload, PushMessage* message,
                                   std::string* error);
// The same limits; kMessage for any map (the service reads the client's maps).
PushDecodeResult DecodePushFields(std::string_view payload, PushFields* fields, std::string* error);
// The field |key| as text (empty unless a text) or number (0 unless one).
std::string PushFieldText(const PushFields& fields, std::string_view key);
uint64_t PushFieldNumber(const PushFields& fields, std::string_view key);

// Splits a connection's byte stream into frames, keeping an incomplete frame
// until the rest arrives.
class PushFrameReader {
 public:
  static constexpr size_t kMaxPayloadBytes = 16 * 1024;

  enum class Feed { kOk, kDrop };
  using OnMessage = std::function<void(const PushMessage&)>;

  // Handles every complete frame of |bytes| (after the kept tail) in order.
  // kDrop: the stream cannot be framed any more (a zero or oversized length, a
  // payload that does not parse); |reason| says why and the reader is reset.
  Feed Take(std::string_view bytes, const OnMessage& on_message, std::string* reason);
  void Reset() { tail_.clear(); }
  size_t pending_bytes() const { return tail_.size(); }

 private:
  std::string tail_;
};

}  // namespace zettrapad
