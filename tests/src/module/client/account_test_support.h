// Calls a client's call and waits for its callback (on the Service thread).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <type_traits>

#include "src/module/client/api_call_task.h"

namespace zettrapad::testing {

template <class Client, class Request, class Response>
Response Call(Client& client, int32_t (Client::*method)(Request, ApiCallback<Request, Response>),
              std::type_identity_t<Request> request) {
  auto promise = std::make_shared<std::promise<Response>>();
  std::future<Response> future = promise->get_future();
  (client.*method)(std::move(request), [promise](int64_t, Request, Response response) {
    promise->set_value(std::move(response));
  });
  if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "no answer within 20 s";
    return {};
  }
  return future.get();
}

}  // namespace zettrapad::testing
