// The push wire format: the client's frames byte for byte, what the reader
// makes of hostile payloads, and framing across reads.
#include "src/module/push/push_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zettrapad {
namespace {

// Each int is narrowed to one char, so 0xc8 and 0x00 can be written without casts. A zero is kept
// as a byte like the others, since the string grows by push_back and carries its own size.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Writes a MessagePack text the way the encoder is expected to. Up to 31 bytes the size sits in
// the header byte, so "cmd" starts with 0xa3; a longer text gets 0xd9 and a one-byte size, so 40
// bytes start with 0xd9 0x28. The size counts UTF-8 bytes, not characters, and must stay within
// 255.
std::string Str(const std::string& text) {
  return text.size() <= 31 ? Bytes({0xa0 | static_cast<int>(text.size())}) + text
                           : Bytes({0xd9, static_cast<int>(text.size())}) + text;
}

TEST(PushCodecTest, RegistrationAndHeartbeatAreWrittenByteForByte) {
  const std::string agent = "zettrapad-windows-8.0.5";
  // Two and forty bytes put the session id on either side of the 31-byte limit, so both string
  // headers pass through the encoder.
  for (const std::string& session_id : {std::string("s1"), std::string(40, 'x')}) {
    SCOPED_TRACE(session_id.size());
    // Given in the order the program builds it; written in key order.
    const std::string payload = EncodePushMap({{"cmd", uint64_t{2}},
                                               {"user_id", std::string("u1")},
                                               {"session_id", session_id},
                                               {"agent", agent}});
    // 0x84 opens a map of four entries. The bytes can be compared whole only because the key order
    // does not depend on the order given.
    const std::string expected = Bytes({0x84}) + Str("agent") + Str(agent) + Str("cmd") +
                                 Bytes({0x02}) + Str("session_id") + Str(session_id) +
                                 Str("user_id") + Str("u1");
    EXPECT_EQ(payload, expected);
    const std::string frame = FramePushPayload(payload);
    // The frame starts with the payload's size in two bytes, high byte first, and the size leaves
    // out those two bytes. With the 40-byte session id the payload is 100 bytes, so the frame
    // starts 0x00 0x64.
    EXPECT_EQ(frame.substr(0, 2), Bytes({static_cast<int>(payload.size() >> 8),
                                         static_cast<int>(payload.size() & 0xff)}));
    EXPECT_EQ(frame.substr(2), payload);
  }
  // Integers take the shortest form that holds them: 127 is the last that fits in one byte, 200
  // needs 0xcc and one more, 32767 needs 0xcd and two more, high byte first.
  const struct {
    uint64_t ping;
    std::string encoded;
  } pings[] = {
      {5, Bytes({0x05})},
      {127, Bytes({0x7f})},
      {200, Bytes({0xcc, 0xc8})},
      {32767, Bytes({0xcd, 0x7f, 0xff})},
  };
  for (const auto& p : pings) {
    EXPECT_EQ(EncodePushMap({{"ping", p.ping}, {"cmd", uint64_t{1}}}),
              Bytes({0x82}) + Str("cmd") + Bytes({0x01}) + Str("ping") + p.encoded)
        << p.ping;
  }
}

TEST(PushCodecTest, DecodesCommandsIdsAndTextsWithinTheLimits) {
  const std::string cmd = Str("cmd");
  // The defaults are expectations too: a case that names no id or text requires both to come out
  // empty.
  struct Case {
    Case(const char* n, std::string p, PushDecodeResult r, uint64_t c = 0, std::u16string i = {},
         std::u16string t = {})
        : name(n), payload(std::move(p)), result(r), cmd(c), id(std::move(i)), text(std::move(t)) {}
    const char* name;
    std::string payload;
    PushDecodeResult result;
    uint64_t cmd;
    std::u16string id;
    std::u16string text;
  };
  // An integer of any width is a command, while a negative or a text leaves cmd at 0 and is still
  // a message. The over-limit string and array carry all their bytes (0x1001 is 4097, 0x11 is 17),
  // so the limit refuses them and not a short read. "nested values" is four containers deep, map,
  // array, array, map, and passes; five arrays do not.
  const Case cases[] = {
      {"fixint", Bytes({0x81}) + cmd + Bytes({0x10}), PushDecodeResult::kMessage, 16},
      {"uint8", Bytes({0x81}) + cmd + Bytes({0xcc, 0xff}), PushDecodeResult::kMessage, 255},
      {"uint16", Bytes({0x81}) + cmd + Bytes({0xcd, 0x10, 0x00}), PushDecodeResult::kMessage, 4096},
      {"uint32", Bytes({0x81}) + cmd + Bytes({0xce, 0x80, 0, 0, 0}), PushDecodeResult::kMessage,
       1ULL << 31},
      {"uint64", Bytes({0x81}) + cmd + Bytes({0xcf, 0, 0, 0, 0x10, 0, 0, 0, 0}),
       PushDecodeResult::kMessage, 1ULL << 36},
      {"negative", Bytes({0x81}) + cmd + Bytes({0xd0, 0x80}), PushDecodeResult::kMessage, 0},
      {"string cmd", Bytes({0x81}) + cmd + Str("16"), PushDecodeResult::kMessage, 0},
      {"id and text",
       Bytes({0x83}) + cmd + Bytes({0x04}) + Str("id") + Str("t1") + Str("text") +
           Str("\xe5\x9b\xa2"),
       PushDecodeResult::kMessage, 4, u"t1", u"团"},
      {"id not a text", Bytes({0x82}) + cmd + Bytes({0x04}) + Str("id") + Bytes({0x07}),
       PushDecodeResult::kMessage, 4},
      {"nested values",
       Bytes({0x82}) + cmd + Bytes({0x01}) + Str("x") + Bytes({0x92, 0x01, 0x91, 0x81}) + Str("y") +
           Bytes({0x02}),
       PushDecodeResult::kMessage, 1},
      {"array", Bytes({0x91, 0x01}), PushDecodeResult::kNotMap},
      {"no cmd", Bytes({0x81}) + Str("id") + Str("t"), PushDecodeResult::kNoCommand},
      {"truncated", Bytes({0x82}) + cmd, PushDecodeResult::kParseError},
      {"extra bytes", Bytes({0x81}) + cmd + Bytes({0x01, 0x01}), PushDecodeResult::kParseError},
      {"string past 4096", Bytes({0x81}) + cmd + Bytes({0xda, 0x10, 0x01}) + std::string(4097, 'a'),
       PushDecodeResult::kParseError},
      {"claimed string size", Bytes({0x81}) + cmd + Bytes({0xdb, 0xff, 0xff, 0xff, 0xff}),
       PushDecodeResult::kParseError},
      {"array of 17", Bytes({0xdc, 0x00, 0x11}) + std::string(17, '\x01'),
       PushDecodeResult::kParseError},
      {"claimed map size", Bytes({0xdf, 0x7f, 0xff, 0xff, 0xff}), PushDecodeResult::kParseError},
      {"nesting of 5", Bytes({0x91, 0x91, 0x91, 0x91, 0x91, 0x01}), PushDecodeResult::kParseError},
      {"bin", Bytes({0x81}) + cmd + Bytes({0xc4, 0x01, 0x00}), PushDecodeResult::kParseError},
      {"ext", Bytes({0x81}) + cmd + Bytes({0xd4, 0x01, 0x00}), PushDecodeResult::kParseError},
      {"reserved byte", Bytes({0xc1}), PushDecodeResult::kParseError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PushMessage message;
    std::string error;
    const PushDecodeResult result = DecodePushPayload(c.payload, &message, &error);
    ASSERT_EQ(result, c.result) << error;
    if (result == PushDecodeResult::kParseError) {
      EXPECT_FALSE(error.empty());
    }
    // The fields are compared for a message only; for the other results nothing is required of
    // them.
    if (result != PushDecodeResult::kMessage) continue;
    EXPECT_EQ(message.cmd, c.cmd);
    EXPECT_EQ(message.id, c.id);
    EXPECT_EQ(message.text, c.text);
  }
}

// The smallest frame with a command: for 16 the payload is six bytes, a map of one, the four bytes
// of "cmd" and the value, so the frame is eight.
std::string CommandFrame(uint64_t cmd) { return FramePushPayload(EncodePushMap({{"cmd", cmd}})); }

struct Collected {
  std::vector<uint64_t> commands;
  // The callback holds a pointer to this object, which must outlive the read it is passed to.
  // Callbacks from several calls append to the same list, so commands add up over reads.
  PushFrameReader::OnMessage sink() {
    return [this](const PushMessage& m) { commands.push_back(m.cmd); };
  }
};

TEST(PushFrameReaderTest, TwoFramesInOneReadAreHandledInOrder) {
  PushFrameReader reader;
  Collected got;
  std::string reason;
  EXPECT_EQ(reader.Take(CommandFrame(16) + CommandFrame(4096), got.sink(), &reason),
            PushFrameReader::Feed::kOk);
  EXPECT_EQ(got.commands, (std::vector<uint64_t>{16, 4096}));
  EXPECT_EQ(reader.pending_bytes(), 0u);
}

TEST(PushFrameReaderTest, AFrameSplitAtAnyByteIsHandledOnce) {
  const std::string first =
      FramePushPayload(EncodePushMap({{"cmd", uint64_t{1} << 12}, {"id", std::string("team")}}));
  const std::string stream = first + CommandFrame(8);
  // The cut runs from 0 to the full size, so either read may be empty, and it also falls inside
  // the two length bytes of both frames. An unfinished frame is no error: the first read must
  // return kOk and keep the rest for the second.
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    PushFrameReader reader;
    Collected got;
    std::string reason;
    ASSERT_EQ(reader.Take(stream.substr(0, cut), got.sink(), &reason), PushFrameReader::Feed::kOk);
    ASSERT_EQ(reader.Take(stream.substr(cut), got.sink(), &reason), PushFrameReader::Feed::kOk);
    EXPECT_EQ(got.commands, (std::vector<uint64_t>{uint64_t{1} << 12, 8}));
    EXPECT_EQ(reader.pending_bytes(), 0u);
  }
}

TEST(PushFrameReaderTest, FramesThatLoseTheBoundariesDropTheStream) {
  // After a bad length or payload the start of the next frame can't be relied on. 0x4001 is 16385,
  // one past 16 KiB, and its body is complete, so the size alone is at fault. In the last case the
  // length is right, yet a payload that does not parse still drops the stream.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"zero length", CommandFrame(1) + Bytes({0, 0}) + CommandFrame(2)},
      {"over 16 KiB", Bytes({0x40, 0x01}) + std::string(16385, '\x01')},
      {"payload that does not parse", Bytes({0, 2, 0xc1, 0x00}) + CommandFrame(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PushFrameReader reader;
    Collected got;
    std::string reason;
    EXPECT_EQ(reader.Take(c.bytes, got.sink(), &reason), PushFrameReader::Feed::kDrop);
    EXPECT_FALSE(reason.empty());
    // Command 2 follows the bad bytes and must not be delivered. Command 1 comes before them, and
    // the check allows it to be delivered or not.
    EXPECT_TRUE(got.commands.empty() || got.commands == std::vector<uint64_t>{1});
  }
}

TEST(PushFrameReaderTest, AValueThatIsNoCommandSkipsOnlyItsFrame) {
  PushFrameReader reader;
  Collected got;
  std::string reason;
  // Both odd payloads are well-formed values with a correct length, so the reader knows where the
  // next frame starts. It passes over an array or a map without cmd and stays at kOk, and commands
  // 3 and 4 still arrive.
  const std::string not_a_map = FramePushPayload(Bytes({0x91, 0x01}));
  const std::string no_cmd = FramePushPayload(EncodePushMap({{"id", std::string("x")}}));
  EXPECT_EQ(
      reader.Take(not_a_map + CommandFrame(3) + no_cmd + CommandFrame(4), got.sink(), &reason),
      PushFrameReader::Feed::kOk);
  EXPECT_EQ(got.commands, (std::vector<uint64_t>{3, 4}));
}

TEST(PushFrameReaderTest, RandomBytesInRandomReadsNeverCrash) {
  // The seed is fixed, so a failing round comes back with the same bytes and cuts on the next run.
  std::mt19937 random(20531);
  for (int round = 0; round < 200; ++round) {
    PushFrameReader reader;
    Collected got;
    std::string stream;
    // Valid frames mixed with garbage, so both paths run.
    for (int i = 0; i < 8; ++i) {
      if (random() % 2) {
        stream += CommandFrame(random());
      } else {
        std::string junk(random() % 64, '\0');
        for (char& c : junk) c = static_cast<char>(random());
        stream += junk;
      }
    }
    size_t at = 0;
    while (at < stream.size()) {
      // Reads are 1 to 40 bytes, cut to what is left, so substr stays in range and the loop always
      // moves on.
      const size_t n = std::min<size_t>(stream.size() - at, 1 + random() % 40);
      std::string reason;
      if (reader.Take(std::string_view(stream).substr(at, n), got.sink(), &reason) ==
          PushFrameReader::Feed::kDrop) {
        // A dropped stream is started afresh, as after a new connection, so the remaining bytes
        // are still used. They may begin in the middle of a frame, which is one more kind of
        // garbage.
        reader.Reset();
      }
      at += n;
    }
  }
}

}  // namespace
}  // namespace zettrapad
