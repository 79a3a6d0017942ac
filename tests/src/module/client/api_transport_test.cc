// The transport against the stand-in over TLS: signing, the outcome of every
// kind of failure, redirects, the session-expired reaction, proxies.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "service/standin_server.h"
#include "service/tls/test_ca.h"
#include "src/module/client/api_client.h"
#include "src/module/client/api_signature.h"
#include "src/module/client/https_transport.h"
#include "src/runtime/runtime.h"
#include "tests/src/module/client/client_test_support.h"
#include "tests/src/module/client/connect_relay.h"
#include "tests/src/module/client/handshake_refuser.h"

namespace zettrapad {
namespace {

using standin::Fault;
using testing::ClientTest;
using testing::ConnectRelay;
using testing::DrainThread;
using testing::HandshakeRefuser;

// A request with any query and body.
class RawRequest : public BaseAuthRequest {
 public:
  std::u16string query;
  std::u16string body;
  std::u16string BuildQueryString() const override { return query; }
  std::u16string BuildJsonBody() const override { return body; }
};

class EchoResponse : public BaseResponse {
 public:
  std::u16string echo;

 protected:
  bool ReadsDataUnder(std::u16string_view code) const override {
    return code == kCodeOperationSuccess;
  }
  bool ReadData(const JsonValue& data) override { return GetJsonString(data, u"echo", &echo); }
};

// A port nothing listens on.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class ApiTransportTest : public ClientTest {
 protected:
  void AddEndpoints(standin::StandInServer& server) override {
    // A signed POST that answers the body's "text".
    server.Handle(u"/api/v1/user/modify_nickname", [](standin::StandInRequest& request,
                                                      standin::StandInAnswer& answer) {
      AddJsonString(answer.data(), u"echo", request.BodyText(u"text"), answer.document());
    });
  }

  std::u16string SignedIn() {
    server().SeedUser("u1", "13800000000", "secret", "nick");
    return nbase::Utf8ToWide(server().SeedSession("u1", "device"));
  }

  ApiClient& client() { return ApiClient::GetInstance(); }
};

TEST_F(ApiTransportTest, SignedGetAndPostAreAccepted) {
  const std::u16string session = SignedIn();
  BaseAuthRequest ping;
  BaseResponse pong;
  client().GetSigned(session, u"/api/v1/ping", ping, pong);
  EXPECT_EQ(pong.code, kCodeOperationSuccess) << nbase::WideToUtf8(pong.msg);

  RawRequest post;
  post.body = u"{\"text\":\"昵称 & \\\"quotes\\\"\"}";
  EchoResponse echo;
  client().PostSigned(session, u"/api/v1/user/modify_nickname", post, echo);
  EXPECT_EQ(echo.code, kCodeOperationSuccess) << nbase::WideToUtf8(echo.msg);
  EXPECT_EQ(echo.echo, u"昵称 & \"quotes\"");

  const std::vector<standin::LoggedRequest> log = server().RequestLog();
  ASSERT_EQ(log.size(), 2u);
  const auto& headers = log[0].headers;
  EXPECT_EQ(headers.at("SessionId"), nbase::WideToUtf8(session));
  EXPECT_EQ(headers.at("Nonce").size(), 64u);
  EXPECT_EQ(headers.at("Nonce").find_first_not_of(
                "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            std::string::npos);
  EXPECT_EQ(headers.at("Signature").size(), 32u);
  EXPECT_EQ(headers.at("Signature").find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(headers.at("UserAgent"), "zettrapad-windows-8.0.5");
  EXPECT_EQ(headers.at("Content-Type"), "application/json");
  EXPECT_TRUE(headers.count("DeviceId") && headers.count("DeviceName") && headers.count("OS"));
  EXPECT_EQ(log[1].body, nbase::WideToUtf8(post.body));
}

TEST_F(ApiTransportTest, StandInRefusesStaleReplayedAndTamperedRequests) {
  const std::u16string session = SignedIn();
  BaseAuthRequest ping;

  // Six minutes off: refused for its time, then sent again signed with the
  // service's clock from the refusal's date.
  server().SetClockOffset(6 * 60);
  const size_t before = server().RequestLog().size();
  BaseResponse stale;
  client().GetSigned(session, u"/api/v1/ping", ping, stale);
  EXPECT_EQ(stale.code, kCodeOperationSuccess) << nbase::WideToUtf8(stale.msg);
  const std::vector<standin::LoggedRequest> tries = server().RequestLog();
  ASSERT_EQ(tries.size(), before + 2);
  const int64_t first = std::stoll(tries[before].headers.at("Timestamp"));
  const int64_t second = std::stoll(tries[before + 1].headers.at("Timestamp"));
  EXPECT_NEAR(second - first, 6 * 60, 5);
  EXPECT_NEAR(ServiceClockOffsetSeconds(), 6 * 60, 5);
  server().SetClockOffset(0);

  BaseResponse fresh;
  client().GetSigned(session, u"/api/v1/ping", ping, fresh);
  ASSERT_EQ(fresh.code, kCodeOperationSuccess);

  // The same headers again: the nonce was used.
  const standin::LoggedRequest sent = server().RequestLog().back();
  HttpsExchange replay;
  replay.url = standin_.client_config().base_address + sent.target;
  replay.ca_file = standin_.ca_file();
  for (const char* name : {"SessionId", "Timestamp", "Nonce", "Signature"}) {
    replay.headers.push_back({name, sent.headers.at(name)});
  }
  HttpsOutcome replayed = PerformHttpsExchange(replay);
  EXPECT_EQ(replayed.status, 200);
  EXPECT_NE(replayed.body.find("OperationFailed"), std::string::npos) << replayed.body;

  // A fresh nonce but a path the signature was not made for.
  replay.headers[2].value = std::string(64, 'n');
  replay.url += "?x=1";
  HttpsOutcome tampered = PerformHttpsExchange(replay);
  EXPECT_NE(tampered.body.find("OperationFailed"), std::string::npos) << tampered.body;
}

TEST(ApiSignatureTest, EqualsOpensslDigestOfTheJoinedBytes) {
  const std::string base = "https://127.0.0.1:8443";
  const std::string uri = "/api/v1/team/folders?team_id=t%201";
  const std::string sid = "0f1e2d3c";
  const std::string ts = "1765960000";
  const std::string nonce(64, 'a');
  const std::string body = "{\"名\":\"x\"}";
  std::string path = ::testing::TempDir() + "signature_input.bin";
  {
    std::ofstream file(path, std::ios::binary);
    file << base << uri << sid << ts << nonce << body;
  }
  FILE* pipe = ::popen(("/usr/bin/openssl dgst -md5 -r " + path).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[128] = {0};
  ASSERT_NE(std::fgets(line, sizeof(line), pipe), nullptr);
  ::pclose(pipe);
  EXPECT_EQ(MakeApiSignature(base, uri, sid, ts, nonce, body), std::string(line, 32));
  // A GET signs the joined texts with an empty body.
  EXPECT_EQ(MakeApiSignature(base, uri, sid, ts, nonce, ""),
            MakeApiSignature(base + uri + sid, "", "", ts + nonce, "", ""));
}

TEST_F(ApiTransportTest, EveryOutcomeBecomesOneCode) {
  const std::string base = standin_.client_config().base_address;
  struct Case {
    const char* name;
    std::vector<Fault> faults;
    std::string base_address;  // empty: the stand-in's
    std::u16string code;
    std::u16string msg;
    int32_t timeout = 30;
  };
  auto status = [](int code, std::string location = {}, int count = 1) {
    Fault fault;
    fault.kind = Fault::Kind::kStatus;
    fault.status = code;
    fault.location = std::move(location);
    fault.count = count;
    return fault;
  };
  auto kind = [](Fault::Kind kind) {
    Fault fault;
    fault.kind = kind;
    return fault;
  };
  Fault envelope = kind(Fault::Kind::kEnvelope);
  envelope.code = u"CodeNotMatched";
  envelope.msg = u"验证码错误";
  Fault delay = kind(Fault::Kind::kDelay);
  delay.delay_ms = 5000;
  Fault drop = kind(Fault::Kind::kDrop);
  drop.drop_after_bytes = 5;
  const std::string calendar = base + "/api/v1/calendar";
  const Case cases[] = {
      {"200", {}, "", u"OperationSuccess", u""},
      {"service code", {envelope}, "", u"CodeNotMatched", u"验证码错误"},
      {"non-JSON", {kind(Fault::Kind::kTruncated)}, "", u"ParseError", u"parse"},
      {"array root", {kind(Fault::Kind::kNonObject)}, "", u"ParseError", u"parse"},
      {"deep nesting", {kind(Fault::Kind::kDeepBody)}, "", u"ParseError", u"parse"},
      {"404", {status(404)}, "", u"404Error", u"missing"},
      {"500", {status(500)}, "", u"RequestFailed", u"failed 500"},
      {"same-host 302", {status(302, calendar)}, "", u"OperationSuccess", u""},
      {"relative 302", {status(302, "/api/v1/calendar")}, "", u"OperationSuccess", u""},
      {"10 redirects", {status(302, calendar, 10)}, "", u"OperationSuccess", u""},
      {"11 redirects", {status(302, calendar, 11)}, "", u"RequestFailed", u"failed 47"},
      {"foreign 302",
       {status(302, "https://elsewhere.invalid/api/v1/calendar")},
       "",
       u"RequestFailed",
       u"failed 302"},
      {"plain-http 302",
       {status(302, "http" + calendar.substr(5))},
       "",
       u"RequestFailed",
       u"failed 302"},
      {"other port 302",
       {status(302, "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/api/v1/calendar")},
       "",
       u"RequestFailed",
       u"failed 302"},
      {"drop", {drop}, "", u"RequestFailed", u"failed 18"},
      {"timeout", {delay}, "", u"TimeoutError", u"timeout", 1},
      {"closed port",
       {},
       "https://127.0.0.1:" + std::to_string(ClosedPort()),
       u"ConnectError",
       u"connect"},
      {".invalid host", {}, "https://standin.invalid", u"ResolveHostError", u"resolve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    for (Fault fault : c.faults) {
      fault.path = "/api/v1/calendar";
      server().AddFault(fault);
    }
    ApiClientConfig config = standin_.client_config();
    if (!c.base_address.empty()) config.base_address = c.base_address;
    ConfigureApiClient(config);
    BaseRequest request;
    request.timeout = c.timeout;
    BaseResponse response;
    response.code = u"unset";
    client().Get(u"/api/v1/calendar", request, response);
    EXPECT_EQ(response.code, c.code);
    EXPECT_EQ(response.msg, c.msg);
    EXPECT_LE(response.duration, c.timeout);
  }
  ConfigureApiClient(standin_.client_config());
}

TEST_F(ApiTransportTest, AnotherAuthorityIsNeverTrusted) {
  std::string ca, cert, key, error;
  std::filesystem::create_directories(standin_.folder() + "other");
  ASSERT_TRUE(testing::MakeStandInCertificates(standin_.folder() + "other", standin_.options(), &ca,
                                               &cert, &key, &error))
      << error;
  ApiClientConfig config = standin_.client_config();
  config.ca_file = ca;
  ConfigureApiClient(config);
  std::vector<std::string> lines;
  std::mutex lines_mutex;
  nbase::Log::SetObserverForTesting([&](const std::string& line) {
    std::lock_guard<std::mutex> lock(lines_mutex);
    lines.push_back(line);
  });
  BaseRequest request;
  BaseResponse response;
  client().GetSigned(u"secret-session", u"/api/v1/calendar", request, response);
  nbase::Log::SetObserverForTesting(nullptr);
  EXPECT_EQ(response.code, kCodeCertificateRefused);
  EXPECT_EQ(response.msg, u"untrusted " + nbase::Utf8ToWide(config.base_address));
  EXPECT_TRUE(server().RequestLog().empty());
  // The log says why, in libcurl's words, and nothing of the request.
  std::string said;
  for (const std::string& line : lines) said += line + "\n";
  EXPECT_NE(said.find("（60）"), std::string::npos) << said;
  EXPECT_NE(said.find("certificate"), std::string::npos) << said;
  EXPECT_EQ(said.find("secret-session"), std::string::npos) << said;
  ConfigureApiClient(standin_.client_config());
}

// A server of its own for each certificate the check refuses, and an
// authority file that cannot be read: the message says which, and for what.
TEST_F(ApiTransportTest, ARefusedCertificateSaysWhyAndForWhichAddress) {
  struct Case {
    const char* name;
    std::vector<std::string> dns_names;
    std::vector<std::string> ip_addresses;
    int valid_days;
    bool unreadable_ca;
    std::u16string said;  // before the address
  };
  const Case cases[] = {
      {"expired", {"localhost"}, {"127.0.0.1"}, -1, false, u"expired "},
      {"another name", {"elsewhere.example"}, {}, 30, false, u"mismatch "},
      {"unreadable authority", {"localhost"}, {"127.0.0.1"}, 30, true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standin::TestCertificateRequest request;
    request.folder = standin_.folder() + c.name + "/";
    std::filesystem::create_directories(request.folder);
    request.dns_names = c.dns_names;
    request.ip_addresses = c.ip_addresses;
    request.valid_days = c.valid_days;
    standin::TestCertificateFiles files;
    std::string error;
    ASSERT_TRUE(standin::MakeTestCertificates(request, &files, &error)) << error;
    standin::StandInOptions options = standin_.options();
    options.cert_file = files.server_cert;
    options.key_file = files.server_key;
    options.port = 0;
    standin::StandInServer server(options);
    ASSERT_TRUE(server.Start(&error)) << error;
    ApiClientConfig config = standin_.client_config();
    config.base_address = server.base_address();
    config.ca_file = c.unreadable_ca ? request.folder + "missing.pem" : files.ca_cert;
    ConfigureApiClient(config);
    BaseRequest request_body;
    BaseResponse response;
    client().Get(u"/api/v1/calendar", request_body, response);
    EXPECT_EQ(response.code, kCodeCertificateRefused);
    const std::u16string address = nbase::Utf8ToWide(config.base_address);
    EXPECT_EQ(response.msg, c.unreadable_ca ? u"unreadable " + nbase::Utf8ToWide(config.ca_file) +
                                                  u" for " + address
                                            : c.said + address);
    EXPECT_TRUE(server.RequestLog().empty());
    server.Stop();
  }
  ConfigureApiClient(standin_.client_config());
}

// A server that refuses the handshake with its alert refuses it again at
// every try: that is said at once, with the whole address, after one try. A
// connection dropped under the handshake may pass, and stays a failure the
// callers try again.
TEST_F(ApiTransportTest, AHandshakeTheServerRefusesIsFinalAndNamesTheAddress) {
  struct Case {
    const char* name;
    bool reset;
    std::u16string code;
    std::u16string said;  // before the address
  };
  const Case cases[] = {
      {"alert", false, std::u16string(kCodeCertificateRefused), u"handshake refused "},
      {"reset", true, std::u16string(kCodeRequestFailed), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandshakeRefuser server(c.reset);
    ApiClientConfig config = standin_.client_config();
    config.base_address = "https://127.0.0.1:" + std::to_string(server.port());
    ConfigureApiClient(config);
    BaseRequest request;
    BaseResponse response;
    client().Get(u"/api/v1/calendar", request, response);
    EXPECT_EQ(response.code, c.code) << nbase::WideToUtf8(response.msg);
    if (!c.reset) {
      EXPECT_EQ(response.msg, c.said + nbase::Utf8ToWide(config.base_address));
    }
    EXPECT_EQ(response.status().code(), StatusCode::kNetwork);
    EXPECT_EQ(server.handshakes(), 1);
  }
  ConfigureApiClient(standin_.client_config());
}

TEST_F(ApiTransportTest, HeaderWithControlCharacterIsNeverSent) {
  BaseAuthRequest request;
  BaseResponse response;
  client().GetSigned(u"abc\r\nX-Injected: 1", u"/api/v1/ping", request, response);
  EXPECT_EQ(response.code, kCodeRequestFailed);
  EXPECT_EQ(response.msg, u"failed -1");
  EXPECT_TRUE(server().RequestLog().empty());
}

TEST_F(ApiTransportTest, ReservedCharactersRoundTrip) {
  const std::u16string cursor = u"a&b=c#d %/?+;中文\u00e9";
  RawRequest request;
  request.query = ApiQuery().Add(u"cursor", cursor).Add(u"limit", int64_t{5}).Build();
  BaseResponse response;
  client().Get(u"/api/v1/calendar", request, response);
  EXPECT_EQ(response.code, kCodeOperationSuccess);
  const standin::LoggedRequest logged = server().RequestLog().back();
  EXPECT_EQ(logged.path, "/api/v1/calendar");
  ASSERT_EQ(logged.query.size(), 2u);
  EXPECT_EQ(logged.query.find("cursor")->second, nbase::WideToUtf8(cursor));
  EXPECT_EQ(logged.query.find("limit")->second, "5");
}

TEST(ApiProxyTest, ProxyTextGetsASchemeOnlyWhenItHasNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"proxy.example:3128", "http://proxy.example:3128"},
      {"http://h:1", "http://h:1"},
      {"HTTP://h:1", "HTTP://h:1"},
      {"HtTpS://h:1", "HtTpS://h:1"},
  };
  for (const auto& [text, used] : cases) EXPECT_EQ(NormalizeProxyUri(text), used) << text;
}

TEST_F(ApiTransportTest, OneRequestThroughConnectRelay) {
  ConnectRelay relay;
  client().SetProxyUri("127.0.0.1:" + std::to_string(relay.port()));
  BaseRequest request;
  BaseResponse response;
  client().Get(u"/api/v1/calendar", request, response);
  client().SetProxyUri("");
  EXPECT_EQ(response.code, kCodeOperationSuccess) << nbase::WideToUtf8(response.msg);
  EXPECT_EQ(relay.request_lines(),
            std::vector<std::string>{"CONNECT 127.0.0.1:" + std::to_string(server().port()) +
                                     " HTTP/1.1"});
}

// The session-expired reaction: which senders start it, and what it clears.
class SessionExpiryTest : public ApiTransportTest {
 protected:
  void SetUp() override {
    ApiTransportTest::SetUp();
    SessionExpiryHooks hooks;
    hooks.clear_saved_login_secrets = [this](const std::u16string& user_id) {
      EXPECT_EQ(nbase::ThreadManager::QueryThreadId(), 0);
      cleared_.push_back(user_id);
    };
    hooks.logout_then_prompt = [this](const std::u16string& message) {
      EXPECT_EQ(nbase::ThreadManager::QueryThreadId(), 0);
      prompts_.push_back(message);
    };
    SetSessionExpiryHooks(hooks);
    Runtime::GetInstance().UpdateSession([](RuntimeSession* session) {
      session->account_id = u"u1";
      session->guest = false;
    });
  }
  void TearDown() override {
    SetSessionExpiryHooks({});
    Runtime::GetInstance().UpdateSession([](RuntimeSession* session) {
      session->account_id.clear();
      session->guest = true;
    });
    ApiTransportTest::TearDown();
  }

  // Sends through |sender| and waits for the UI thread; the lists are the UI
  // thread's, read once it has drained.
  void Send(const std::function<void(BaseResponse&)>& sender, std::u16string expected_msg) {
    BaseResponse response;
    sender(response);
    EXPECT_EQ(response.code, kCodeSessionExpired);
    EXPECT_EQ(response.msg, expected_msg);
    ASSERT_TRUE(DrainThread(0));
  }

  std::vector<std::u16string> cleared_;
  std::vector<std::u16string> prompts_;
};

TEST_F(SessionExpiryTest, ExpiredSessionLogsOutButKeepsSecrets) {
  BaseAuthRequest request;
  Send([&](BaseResponse& r) { client().GetSigned(u"unknown", u"/api/v1/ping", request, r); },
       u"您的登录已失效");
  EXPECT_TRUE(cleared_.empty());
  EXPECT_EQ(prompts_, std::vector<std::u16string>{u"您的登录已失效"});
}

TEST_F(SessionExpiryTest, KickedOutSessionClearsSecretsThenLogsOut) {
  const std::u16string session = SignedIn();
  server().state().SetSessionState(nbase::WideToUtf8(session), standin::SessionState::kKickedOut);
  RawRequest post;
  post.body = u"{\"text\":\"x\"}";
  Send(
      [&](BaseResponse& r) {
        client().PostSigned(session, u"/api/v1/user/modify_nickname", post, r);
      },
      u"您的账号已在其他设备登录，请重新登录");
  EXPECT_EQ(cleared_, std::vector<std::u16string>{u"u1"});
  EXPECT_EQ(prompts_.size(), 1u);

  // Logged out already: nothing is cleared, the prompt still comes.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  BaseAuthRequest ping;
  Send([&](BaseResponse& r) { client().GetSigned(session, u"/api/v1/ping", ping, r); },
       u"您的账号已在其他设备登录，请重新登录");
  EXPECT_EQ(cleared_.size(), 1u);
  EXPECT_EQ(prompts_.size(), 2u);
}

TEST_F(SessionExpiryTest, UncheckedSenderAndUnsignedAnswersStartNothing) {
  BaseAuthRequest request;
  Send(
      [&](BaseResponse& r) {
        client().GetSignedUnchecked(u"unknown", u"/api/v1/ping", request, r);
      },
      u"您的登录已失效");
  Fault envelope;
  envelope.kind = Fault::Kind::kEnvelope;
  envelope.code = u"SessionExpired";
  envelope.msg = u"m";
  envelope.path = "/api/v1/calendar";
  server().AddFault(envelope);
  Send([&](BaseResponse& r) { client().Get(u"/api/v1/calendar", request, r); }, u"m");
  EXPECT_TRUE(cleared_.empty());
  EXPECT_TRUE(prompts_.empty());
}

TEST_F(SessionExpiryTest, MissingHooksAreSkipped) {
  SetSessionExpiryHooks({});
  BaseAuthRequest request;
  Send([&](BaseResponse& r) { client().GetSigned(u"unknown", u"/api/v1/ping", request, r); },
       u"您的登录已失效");
}

}  // namespace
}  // namespace zettrapad
