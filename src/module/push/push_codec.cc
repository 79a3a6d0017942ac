/*
 * Builds outgoing payloads by hand, which fixes header sizes and key order here, and unpacks
 * incoming ones with msgpack under tight limits. Outgoing data goes from EncodePushMap to
 * FramePushPayload, which puts the length in front. Incoming bytes go through PushFrameReader,
 * which cuts them into frames, decodes each and hands the messages to a callback. The unpacker's
 * errors are caught here and reach callers as result values.
 */
#include "src/module/push/push_codec.h"

#include <algorithm>
#include <msgpack.hpp>
#include <new>

#include "kit/base/log.h"
#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

// Highest byte first: 300 in 2 bytes gives 0x01 0x2c. Higher bytes that do not fit are dropped, so
// callers choose a width that holds the value.
void PutBigEndian(std::string& out, uint64_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xff));
  }
}

// The length picks the shortest header: 5 bytes of text get the single byte 0xa5, 40 bytes get
// 0xd9 0x28.
void PutString(std::string& out, std::string_view text) {
  const uint64_t size = text.size();
  if (size <= 31) {
    out.push_back(static_cast<char>(0xa0 | size));
  } else if (size <= 0xff) {
    out.push_back(static_cast<char>(0xd9));
    PutBigEndian(out, size, 1);
  } else if (size <= 0xffff) {
    out.push_back(static_cast<char>(0xda));
    PutBigEndian(out, size, 2);
  } else {
    out.push_back(static_cast<char>(0xdb));
    PutBigEndian(out, size, 4);
  }
  out.append(text);
}

// Values below 128 are their own single byte; 200 becomes 0xcc 0xc8 and 300 becomes 0xcd 0x01
// 0x2c.
void PutUnsigned(std::string& out, uint64_t value) {
  if (value < 128) {
    out.push_back(static_cast<char>(value));
  } else if (value <= 0xff) {
    out.push_back(static_cast<char>(0xcc));
    PutBigEndian(out, value, 1);
  } else if (value <= 0xffff) {
    out.push_back(static_cast<char>(0xcd));
    PutBigEndian(out, value, 2);
  } else if (value <= 0xffffffffULL) {
    out.push_back(static_cast<char>(0xce));
    PutBigEndian(out, value, 4);
  } else {
    out.push_back(static_cast<char>(0xcf));
    PutBigEndian(out, value, 8);
  }
}

// With duplicate keys the first one wins. The result points into the unpacked map and lasts only
// as long as its object_handle.
const msgpack::object* FindKey(const msgpack::object_map& map, std::string_view key) {
  for (uint32_t i = 0; i < map.size; ++i) {
    const msgpack::object& k = map.ptr[i].key;
    if (k.type == msgpack::type::STR && std::string_view(k.via.str.ptr, k.via.str.size) == key) {
      return &map.ptr[i].val;
    }
  }
  return nullptr;
}

std::u16string TextOf(const msgpack::object* value) {
  if (value == nullptr || value->type != msgpack::type::STR) return {};
  return nbase::Utf8ToWide(std::string_view(value->via.str.ptr, value->via.str.size));
}

}  // namespace

std::string EncodePushMap(PushMap map) {
  // The sort is stable, so equal keys keep their given order. A map given as cmd, user_id,
  // session_id, agent is written as 0x84, then agent, cmd, session_id, user_id.
  std::stable_sort(map.begin(), map.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  const uint64_t size = map.size();
  if (size <= 15) {
    out.push_back(static_cast<char>(0x80 | size));
  } else if (size <= 0xffff) {
    out.push_back(static_cast<char>(0xde));
    PutBigEndian(out, size, 2);
  } else {
    out.push_back(static_cast<char>(0xdf));
    PutBigEndian(out, size, 4);
  }
  for (const auto& [key, value] : map) {
    PutString(out, key);
    if (const auto* text = std::get_if<std::string>(&value)) {
      PutString(out, *text);
    } else {
      PutUnsigned(out, std::get<uint64_t>(value));
    }
  }
  return out;
}

std::string FramePushPayload(std::string_view payload) {
  // Two bytes count to 65,535; a longer payload would get a wrong length and break the framing of
  // what follows.
  if (payload.size() > 0xffff) return {};
  std::string frame;
  frame.reserve(payload.size() + 2);
  PutBigEndian(frame, payload.size(), 2);
  frame.append(payload);
  return frame;
}

namespace {

// Unpacks one value within the limits into |handle|; false with |error| set.
bool UnpackLimited(std::string_view payload, msgpack::object_handle* handle, std::string* error) {
  static const msgpack::unpack_limit kLimit(/*array=*/16, /*map=*/16, /*str=*/4096, /*bin=*/0,
                                            /*ext=*/0, /*depth=*/4);
  try {
    // After unpacking, the offset tells where the value ended: a value of 7 bytes in a payload of
    // 10 leaves 3 over, and the payload is refused.
    size_t offset = 0;
    *handle = msgpack::unpack(payload.data(), payload.size(), offset, nullptr, nullptr, kLimit);
    if (offset != payload.size()) {
      *error = "extra bytes after the value";
      return false;
    }
    return true;
  } catch (const msgpack::unpack_error& e) {
    *error = e.what();
  } catch (const msgpack::type_error& e) {
    *error = e.what();
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
  }
  return false;
}

}  // namespace

PushDecodeResult DecodePushPayload(std::string_view payload, PushMessage* message,
                                   std::string* error) {
  msgpack::object_handle handle;
  if (!UnpackLimited(payload, &handle, error)) return PushDecodeResult::kParseError;
  const msgpack::object& root = handle.get();
  if (root.type != msgpack::type::MAP) return PushDecodeResult::kNotMap;
  const msgpack::object* cmd = FindKey(root.via.map, "cmd");
  if (cmd == nullptr) return PushDecodeResult::kNoCommand;
  *message = PushMessage{};
  // A cmd that is not an unsigned number leaves 0, which has no command bit set, and the result is
  // still kMessage.
  if (cmd->type == msgpack::type::POSITIVE_INTEGER) message->cmd = cmd->via.u64;
  message->id = TextOf(FindKey(root.via.map, "id"));
  message->text = TextOf(FindKey(root.via.map, "text"));
  return PushDecodeResult::kMessage;
}

PushDecodeResult DecodePushFields(std::string_view payload, PushFields* fields,
                                  std::string* error) {
  msgpack::object_handle handle;
  if (!UnpackLimited(payload, &handle, error)) return PushDecodeResult::kParseError;
  const msgpack::object& root = handle.get();
  if (root.type != msgpack::type::MAP) return PushDecodeResult::kNotMap;
  fields->clear();
  for (uint32_t i = 0; i < root.via.map.size; ++i) {
    const msgpack::object& key = root.via.map.ptr[i].key;
    const msgpack::object& value = root.via.map.ptr[i].val;
    // Entries with other key types are left out; duplicates are kept, and the lookups below take
    // the first.
    if (key.type != msgpack::type::STR) continue;
    PushField field;
    if (value.type == msgpack::type::STR) {
      field = std::string(value.via.str.ptr, value.via.str.size);
    } else if (value.type == msgpack::type::POSITIVE_INTEGER) {
      field = value.via.u64;
    }
    fields->emplace_back(std::string(key.via.str.ptr, key.via.str.size), std::move(field));
  }
  return PushDecodeResult::kMessage;
}

std::string PushFieldText(const PushFields& fields, std::string_view key) {
  for (const auto& [name, value] : fields) {
    if (name == key) {
      // The first entry with this name decides, even when it is not a text; later duplicates are
      // not tried.
      const auto* text = std::get_if<std::string>(&value);
      return text != nullptr ? *text : std::string();
    }
  }
  return {};
}

uint64_t PushFieldNumber(const PushFields& fields, std::string_view key) {
  for (const auto& [name, value] : fields) {
    if (name == key) {
      const auto* number = std::get_if<uint64_t>(&value);
      return number != nullptr ? *number : 0;
    }
  }
  return 0;
}

PushFrameReader::Feed PushFrameReader::Take(std::string_view bytes, const OnMessage& on_message,
                                            std::string* reason) {
  // The common case (no kept tail) reads the bytes in place.
  std::string joined;
  std::string_view data = bytes;
  // The kept tail goes in front. From here |data| views |bytes| or |joined|, never tail_, so the
  // callback may reset the reader while frames are still being cut.
  if (!tail_.empty()) {
    joined = std::move(tail_);
    joined.append(bytes);
    data = joined;
  }
  tail_.clear();
  size_t p = 0;
  while (data.size() - p >= 2) {
    // Read through uint8_t, since a plain char may be signed and a byte such as 0x90 would then
    // spoil the length.
    const size_t length = (static_cast<uint8_t>(data[p]) << 8) | static_cast<uint8_t>(data[p + 1]);
    if (length == 0 || length > kMaxPayloadBytes) {
      *reason = length == 0 ? "zero length" : "length " + std::to_string(length);
      return Feed::kDrop;
    }
    // p still stands at the length bytes, so the tail starts with them: at length 5 the frame
    // takes 7 bytes, and if 4 have come they are kept until 3 more arrive.
    if (data.size() - p - 2 < length) break;
    PushMessage message;
    std::string error;
    switch (DecodePushPayload(data.substr(p + 2, length), &message, &error)) {
      case PushDecodeResult::kMessage:
        on_message(message);
        break;
      case PushDecodeResult::kNotMap:
        ZLOG_ERR(u"推送连接：解包发生错误");
        break;
      case PushDecodeResult::kNoCommand:
        ZLOG_ERR(u"推送连接：解包的数据不包含有效的命令");
        break;
      case PushDecodeResult::kParseError:
        ZLOG_ERR(u"msgpack parse err : {0}") << error;
        *reason = "payload does not parse";
        return Feed::kDrop;
    }
    p += 2 + length;
  }
  tail_.assign(data.substr(p));
  return Feed::kOk;
}

}  // namespace zettrapad
