// Calls a client's call and waits for its callback (on the Service thread).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/api_call_task.h"
#include "tests/src/module/client/client_test_support.h"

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

// Members of a JSON object as (key, JSON text) pairs.
using JsonMembers = std::vector<std::pair<std::u16string, std::u16string>>;

// The object of |members| with |key|'s value replaced by |value| (an empty
// |value| leaves the key out): one damaged answer per row of a table.
inline std::u16string ObjectWith(const JsonMembers& members, const std::u16string& key = {},
                                 const std::u16string& value = {}) {
  std::u16string text;
  for (const auto& [name, written] : members) {
    const std::u16string& v = name == key ? value : written;
    if (v.empty()) continue;
    text += (text.empty() ? u"{\"" : u",\"") + name + u"\":" + v;
  }
  return text.empty() ? u"{}" : text + u"}";
}

inline std::u16string Success(const std::u16string& data) {
  return uR"({"code":"OperationSuccess","msg":"","data":)" + data + u"}";
}

// Signed-in users "u1".."u<count>" (user name "1390000000<n>", password "pw");
// As(n, request) sends as the n-th (from 0).
class SeededUsersTest : public ClientTest {
 protected:
  void SeedUsers(int count) {
    for (int n = 1; n <= count; ++n) {
      const std::string id = "u" + std::to_string(n);
      ASSERT_TRUE(server().SeedUser(id, "1390000000" + std::to_string(n), "pw", id));
      sessions_.push_back(nbase::Utf8ToWide(server().SeedSession(id)));
    }
  }
  template <class Request>
  Request As(int user, Request request) {
    request.session_id = sessions_.at(user);
    return request;
  }

  std::vector<std::u16string> sessions_;
};

}  // namespace zettrapad::testing
