// The one bound on what an answer brings, for every transfer of ours: libcurl
// refuses an answer whose Content-Length passes it before any of its body, and
// the write callbacks refuse the byte that crosses it in an answer of no
// declared length. Either way the transfer ends with libcurl's "maximum file
// size exceeded" (63), so nothing past the bound is ever held or written.
//
// Thread: one transfer's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "src/module/client/curl_library.h"
#include "src/module/client/https_transport.h"  // kMaxAnswerBytes

namespace zettrapad {

class AnswerBound {
 public:
  explicit AnswerBound(uint64_t max_bytes) : max_bytes_(max_bytes) {}

  // libcurl's own refusal by the declared length.
  void Apply(CURL* curl) const;
  // False, and crossed from then on, when |bytes| more pass the bound.
  bool Take(size_t bytes);
  bool crossed() const { return crossed_; }
  // The transfer's result: a refusal of ours (libcurl's write error) becomes 63.
  CURLcode Result(CURLcode code) const;
  // "the answer is larger than <n> bytes"
  std::string Words() const;

 private:
  uint64_t max_bytes_;
  uint64_t taken_ = 0;
  bool crossed_ = false;
};

}  // namespace zettrapad
