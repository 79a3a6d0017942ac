// Status: what a call that may fail tells its caller, as a code that code
// decides on and the text a person reads.
//
// A producer picks the code where it knows why it failed; a caller that
// chooses what to do next reads code() only, never message(). The message is
// the text shown or logged as it stands (the callbacks' (ok, message) pairs
// are ok() and message()). A layer whose failure reaches this type from
// outside as text (a service's answer, a reason kept in a row) maps it to a
// code once, where the text comes in.
//
// A plain value: copied, compared and sent between threads freely.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace zettrapad {

enum class StatusCode : uint8_t {
  kOk,
  // Nothing more precise is known; the message says what went wrong.
  kFailed,
  // The object is gone: deleted here, or unknown to the service.
  kNotFound,
  // Nothing is left to do: the object is there already, or never needed it.
  kAlreadyDone,
  // The service refused: the object is not the account's.
  kNoRight,
  // The service refused: the folder the change names is gone there.
  kFolderGone,
  // The service was not reached, or its answer did not come back.
  kNetwork,
  // The service refused the signed time of the request.
  kTimeRefused,
  // The service ended the session as invalid (not merely expired).
  kSessionInvalid,
};

class Status {
 public:
  // Success without a message.
  Status() = default;
  Status(StatusCode code, std::u16string message) : code_(code), message_(std::move(message)) {}

  static Status Ok(std::u16string message = {}) { return {StatusCode::kOk, std::move(message)}; }
  static Status Failed(std::u16string message) { return {StatusCode::kFailed, std::move(message)}; }
  static Status NotFound(std::u16string message) {
    return {StatusCode::kNotFound, std::move(message)};
  }
  static Status AlreadyDone(std::u16string message) {
    return {StatusCode::kAlreadyDone, std::move(message)};
  }

  bool ok() const { return code_ == StatusCode::kOk; }
  StatusCode code() const { return code_; }
  const std::u16string& message() const { return message_; }

  bool operator==(const Status&) const = default;

 private:
  StatusCode code_ = StatusCode::kOk;
  std::u16string message_;
};

}  // namespace zettrapad
