// Push frames as the connection reads them, for the fuzz loops.
#pragma once

#include <string>
#include <vector>

#include "src/module/push/push_codec.h"

namespace zettrapad::fuzz {

inline std::vector<std::string> PushCorpus() {
  const std::string message = FramePushPayload(
      EncodePushMap({{"cmd", uint64_t{3}}, {"id", std::string("m1")}, {"text", std::string("t")}}));
  const std::string other = FramePushPayload(EncodePushMap({{"note", std::string("n")}}));
  return {message, message + other + message.substr(0, 3), other};
}

inline void FuzzPushFrames(const std::string& bytes) {
  PushFrameReader reader;
  std::string reason;
  // In two pieces, as a connection may hand them over.
  const size_t half = bytes.size() / 2;
  if (reader.Take(
          std::string_view(bytes).substr(0, half), [](const PushMessage&) {}, &reason) ==
      PushFrameReader::Feed::kOk) {
    reader.Take(
        std::string_view(bytes).substr(half), [](const PushMessage&) {}, &reason);
  }
  const std::string_view payload = bytes.size() > 2 ? std::string_view(bytes).substr(2) : "";
  PushMessage message;
  std::string error;
  DecodePushPayload(payload, &message, &error);
  PushFields fields;
  DecodePushFields(payload, &fields, &error);
}

}  // namespace zettrapad::fuzz
