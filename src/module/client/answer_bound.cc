#include "src/module/client/answer_bound.h"

namespace zettrapad {

void AnswerBound::Apply(CURL* curl) const {
  libcurl::EasySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes_));
}

bool AnswerBound::Take(size_t bytes) {
  if (crossed_ || bytes > max_bytes_ - taken_) {
    crossed_ = true;
    return false;
  }
  taken_ += bytes;
  return true;
}

CURLcode AnswerBound::Result(CURLcode code) const {
  return crossed_ && code == CURLE_WRITE_ERROR ? CURLE_FILESIZE_EXCEEDED : code;
}

std::string AnswerBound::Words() const {
  return "the answer is larger than " + std::to_string(max_bytes_) + " bytes";
}

}  // namespace zettrapad
