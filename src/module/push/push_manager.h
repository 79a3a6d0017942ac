// PushManager: the push connection of the program, one per process.
//
// Init hands the push host and port of the program to the channel and fixes
// its framing; it does not connect: the business layer opens the connection
// when a signed-in session starts. Stop closes the channel and marks the
// manager as stopping, after which it opens nothing again.
//
// Thread: UI thread (thread 0). Lives until process exit.
#pragma once

#include <cstdint>
#include <string>

#include "kit/base/callback.h"

namespace zettrapad {

class PushManager : public virtual nbase::SupportWeakCallback {
 public:
  // Frames carry a 2-byte big-endian length at offset 0.
  static constexpr int kMaxFrameBytes = 65535;
  static constexpr int kLengthFieldOffset = 0;
  static constexpr int kLengthFieldBytes = 2;

  static PushManager& GetInstance();

  PushManager();
  ~PushManager() override;
  PushManager(const PushManager&) = delete;
  PushManager& operator=(const PushManager&) = delete;

  void Init();
  void Stop();

  bool IsInitialised() const { return initialised_; }
  bool IsStopping() const { return stopping_; }
  const std::string& host() const { return host_; }
  int32_t port() const { return port_; }

 private:
  std::string host_;
  int32_t port_ = 0;
  bool initialised_ = false;
  bool stopping_ = false;
};

}  // namespace zettrapad
