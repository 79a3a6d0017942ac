// What the client tests share: the stand-in with a UI (0) and a Service (4)
// thread, the request-error texts, and a wait for a thread's queue.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "src/runtime/runtime.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/ui_thread.h"

namespace zettrapad::testing {

// Runs every task posted to |thread| before this call; false after 20 s.
inline bool DrainThread(int thread) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> future = done->get_future();
  if (!nbase::PostTaskToThread(thread, [done] { done->set_value(); })) return false;
  return future.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

// Note content whose images are |names|, in order.
inline std::u16string ContentWithImages(const std::vector<std::u16string>& names) {
  std::u16string content = u"{\"version\":\"101\",\"content\":[";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) content += u",";
    content += u"{\"type\":1,\"filepath\":\"" + names[i] + u"\"}";
  }
  return content + u"]}";
}

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::LanguageTable::LoadFromText(
        "STRID_REQUEST_RESOLVE_HOST_ERROR=resolve\n"
        "STRID_REQUEST_CONNECT_ERROR=connect\n"
        "STRID_REQUEST_TIMEOUT_ERROR=timeout\n"
        "STRID_REQUEST_PARSE_ERROR=parse\n"
        "STRID_REQUEST_404_ERROR=missing\n"
        "STRID_REQUEST_REQUEST_FAILED=failed %d\n"
        "STRID_REQUEST_CERT_UNTRUSTED=untrusted %s\n"
        "STRID_REQUEST_CERT_EXPIRED=expired %s\n"
        "STRID_REQUEST_CERT_NAME_MISMATCH=mismatch %s\n"
        "STRID_REQUEST_CA_FILE_UNREADABLE=unreadable %s for %s\n"
        "STRID_REQUEST_HANDSHAKE_REFUSED=handshake refused %s\n"
        "STRID_REQUEST_UPLOAD_IMAGES_FAILED=upload\n");
    ui_elsewhere_.emplace();
    ui_thread_.Start();
    // The runtime is built on the UI thread, where its settings belong.
    ASSERT_TRUE(nbase::PostTaskToThread(0, [] { Runtime::GetInstance(); }));
    ASSERT_TRUE(DrainThread(0));
    service_thread_.Start();
    standin_.set_before_start([this](standin::StandInServer& server) { AddEndpoints(server); });
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
  }
  void TearDown() override {
    service_thread_.Stop();
    ui_thread_.Stop();
    ui_elsewhere_.reset();
    standin_.Stop();
  }

  // Endpoints of the test beyond the stand-in's own.
  virtual void AddEndpoints(standin::StandInServer&) {}

  standin::StandInServer& server() { return standin_.server(); }

  StandInFixture standin_;
  std::optional<::testing::ScopedUiThreadElsewhere> ui_elsewhere_;
  nbase::NumberedThread ui_thread_{0, "ui"};
  nbase::NumberedThread service_thread_{4, "service"};
};

}  // namespace zettrapad::testing
