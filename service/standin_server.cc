/*
 * Serves HTTPS requests on one port and sorts them by host and path into control calls, object
 * storage, served files and the signed API. An API request passes the query checks, a possible
 * fault, the signature, operation and nonce checks, then its handler; the push server then tells
 * other connections of an applied change. Start opens the state first and starts the push server
 * before the loop thread, since requests use both without checking for them again. Requests run on
 * several threads: mutex_ guards the clock offset, faults, carried records and logs,
 * operations_mutex_ the stored answers of operations, and state_.Lock() the SQL queries.
 */
#include "service/standin_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utf8.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <thread>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "service/endpoints/account_endpoints.h"
#include "src/module/client/api_signature.h"
#include "src/module/client/object_store_client.h"
#include "src/tool/md5_digest.h"
#include "src/tool/password_cipher.h"
#include "src/tool/random_ids.h"

namespace zettrapad::standin {
namespace {

// The computer's name as the client sends it, Base64 of its UTF-8, as the
// device list shows it; a header that is not such text is kept as it came.
std::string DeviceNameOf(const std::string& header) {
  // Bounds the stack buffer below: decoding writes 3 bytes for 4 characters, so 1024 characters
  // need 768.
  constexpr size_t kLongest = 1024;
  if (header.empty() || header.size() % 4 != 0 || header.size() > kLongest) return header;
  unsigned char decoded[kLongest / 4 * 3 + 1];
  const int length = EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(header.data()),
                                     static_cast<int>(header.size()));
  // A negative length means the header holds characters outside Base64, so it is a plain name.
  if (length < 0) return header;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives length 3, and the two '=' bring it
  // down to 1, the "A".
  size_t size = static_cast<size_t>(length);
  for (size_t i = header.size(); i > 0 && header[i - 1] == '=' && size > 0; --i) --size;
  std::string name(reinterpret_cast<const char*>(decoded), size);
  // Plain names can also be well-formed Base64. "abcd" decodes to 69 B7 1D, which is not UTF-8, so
  // the header itself is kept; control characters rule a decoding out in the same way.
  const bool text = utf8::is_valid(name.begin(), name.end()) &&
                    std::none_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  return text && !name.empty() ? name : header;
}

// |seconds| since the epoch as an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT").
// The names are written out: strftime's follow the locale.
std::string HttpDate(int64_t seconds) {
  // Both tables are indexed straight from std::tm, where tm_wday 0 is Sunday and tm_mon 0 is
  // January.
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const time_t at = static_cast<time_t>(seconds);
  std::tm parts{};
  // Fills the caller's struct, where gmtime would share one static buffer among the request
  // threads.
  gmtime_r(&at, &parts);
  char text[64];
  snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday],
           parts.tm_mday, kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
           parts.tm_sec);
  return text;
}

// A timestamp may be off by this much either way, so one stamped 300 s ahead stays acceptable for
// 600 s. That is the span Deliver passes to the nonce check.
constexpr int64_t kTimestampWindowSeconds = 5 * 60;
// The request body and the answer are each cut to this length in the log; the handlers still get
// the whole body.
constexpr size_t kLoggedBodyLimit = 64 * 1024;

// "a.test:8443" gives "a.test" and "[::1]:8443" gives "[::1]", whose own colons must not be taken
// for the port's. Without a colon find returns npos and the whole text is kept.
std::string HostWithoutPort(const std::string& host) {
  if (!host.empty() && host.front() == '[') return host.substr(0, host.find(']') + 1);
  return host.substr(0, host.find(':'));
}

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // bytes above 0x7F would be as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Takes digits only, no sign or blanks. On false |value| is left as it was.
bool ParseDecimal(const std::string& text, int64_t* value) {
  // Eighteen digits reach at most 999999999999999999, which an int64 holds, so strtoll below
  // cannot overflow.
  if (text.empty() || text.size() > 18) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  *value = std::strtoll(text.c_str(), nullptr, 10);
  return true;
}

// Digits only, and more than an int64 holds: the endpoints' readers would overflow.
bool IsOutOfRangeNumber(const std::string& text) {
  // Empty text and text with any other character, "-5" included, is not judged here and counts as
  // in range.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // Leading zeros would spoil the comparison by length. For "000" find_first_not_of gives npos,
  // min turns it into 3 and the digits come out empty, which is in range.
  const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  static const std::string kMax = "9223372036854775807";
  // Texts of equal length compare as their numbers do: "9223372036854775808" differs from the
  // maximum only in its last digit and is out of range.
  return digits.size() > kMax.size() || (digits.size() == kMax.size() && digits > kMax);
}

// Makes an envelope without "data". The text ends in the envelope's own brace, which ApplyFault
// relies on when it inserts "data" before it.
std::string EnvelopeText(const std::u16string& code, const std::u16string& msg) {
  JsonDocument document;
  document.SetObject();
  AddJsonString(document, u"code", code, document);
  AddJsonString(document, u"msg", msg, document);
  return SerializeJsonUtf8(document);
}

// |body| with every list of records under "data" ending in its first record
// again, as a page boundary that moved between two requests repeats one.
std::string WithFirstRecordsRepeated(const std::string& body) {
  JsonDocument document;
  JsonValue* data = nullptr;
  // A body without an object under "data" has no lists to change and goes back byte for byte.
  if (!ParseJsonUtf8(body, document) || !document.IsObject() ||
      !GetJsonObject(document, u"data", &data)) {
    return body;
  }
  for (auto& member : data->GetObject()) {
    JsonValue& list = member.value;
    // Lists of plain values and empty lists stay as they are; only lists that start with an object
    // are taken as records.
    if (!list.IsArray() || list.Empty() || !list[0].IsObject()) continue;
    // PushBack takes its argument over and may move the array's storage, so the first record is
    // deep-copied beforehand: [a, b] becomes [a, b, a].
    JsonValue copy(list[0], document.GetAllocator());
    list.PushBack(copy, document.GetAllocator());
  }
  return SerializeJsonUtf8(document);
}

// Why |host| and |port| cannot be bound: the library that failed says
// nothing, so a socket of the same options tries.
std::string BindRefusal(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  // inet_pton resolves no names, so a host such as "localhost" ends here with this text.
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return "not an IPv4 address";
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::strerror(errno);
  const int reuse = 1;
  // Without this option, old connections on the port in TIME_WAIT could make the trial fail for a
  // reason of its own.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  // Saved at once, since close may overwrite errno.
  const int error = errno;
  close(fd);
  return bound ? "refused, though the port is free now" : std::strerror(error);
}

}  // namespace

// A parameter that is absent and one that is empty both give "".
std::string StandInRequest::QueryValue(const std::string& key) const {
  auto it = query.find(key);
  return it == query.end() ? std::string() : it->second;
}

// Empty when the body did not parse, so handlers can ask for a key without looking at json_ok
// first.
std::u16string StandInRequest::BodyText(std::u16string_view key) const {
  std::u16string text;
  if (json_ok) GetJsonString(json, key, &text);
  return text;
}

// rapidjson adds members only to an object, and a new document is null until it is made one.
StandInAnswer::StandInAnswer() { document_.SetObject(); }

// Changes neither the HTTP status nor any data already gathered. Serialize leaves that data out
// for a failure code, unless data_with_any_code is set.
void StandInAnswer::Fail(std::u16string failure_code, std::u16string message) {
  code = std::move(failure_code);
  msg = std::move(message);
}

// The first call creates "data", so merely calling this makes a successful answer carry an empty
// object. Later calls return the same member.
JsonValue& StandInAnswer::data() {
  if (!has_data_) {
    document_.AddMember(u"data", JsonValue(rapidjson::kObjectType), document_.GetAllocator());
    has_data_ = true;
  }
  return *FindJsonMember(document_, u"data");
}

// Builds a separate document, so it can be called on a const answer and the gathered data stays
// for the announcement that follows.
std::string StandInAnswer::Serialize() const {
  JsonDocument out;
  out.SetObject();
  AddJsonString(out, u"code", code, out);
  AddJsonString(out, u"msg", msg, out);
  if (has_data_ && (code == u"OperationSuccess" || data_with_any_code)) {
    // A deep copy: the nodes belong to document_'s allocator, and AddMember would otherwise take
    // them out of it.
    JsonValue copy(*FindJsonMember(document_, u"data"), out.GetAllocator());
    out.AddMember(u"data", copy, out.GetAllocator());
  }
  return SerializeJsonUtf8(out);
}

// The endpoints are registered before Start creates the threads that look handlers_ up.
StandInServer::StandInServer(StandInOptions options) : options_(std::move(options)) {
  RegisterEndpoints(*this);
}

// Stops first, so that no request still writes into the folder being removed. Only a folder made
// by Start is removed; one named in the options stays.
StandInServer::~StandInServer() {
  Stop();
  if (!own_storage_folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(own_storage_folder_, ignored);
  }
}

// Fills |error| and returns false at the first step that fails. The steps depend on one another:
// the storage folder is settled before requests can come, and the push server runs before the loop
// does.
bool StandInServer::Start(std::string* error) {
  if (!state_.Open(options_.database_path)) {
    *error = "cannot open the database " + options_.database_path;
    return false;
  }
  if (options_.storage_folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-standin-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer, so afterwards |pattern| is the real path of a
    // new folder open to its owner only.
    if (mkdtemp(pattern.data()) == nullptr) {
      *error = "cannot make a storage folder";
      return false;
    }
    own_storage_folder_ = pattern;
    options_.storage_folder = pattern;
  }
  // ServeStorage appends the file name directly; without the slash "/tmp/a" and "12ef" would give
  // "/tmp/a12ef", outside the folder.
  if (options_.storage_folder.back() != '/') options_.storage_folder.push_back('/');

  server_ =
      std::make_unique<httplib::SSLServer>(options_.cert_file.c_str(), options_.key_file.c_str());
  // The constructor loads the certificate and the key but returns nothing, so this is where a
  // failed load shows.
  if (!server_->is_valid()) {
    *error = "cannot load the certificate or key";
    return false;
  }
  // Every request comes on a connection of its own, so the key exchange is
  // most of the stand-in's work: an OpenSSL configured to offer P-384 first
  // (as on the test machines) took 4 ms a handshake in its generic arithmetic,
  // a third of an end-to-end test's processor time. A client offering it is
  // asked once more for one of these, as TLS 1.3 lets any server do.
  if (SSL_CTX_set1_groups_list(server_->ssl_context(), "X25519:P-256") != 1) {
    *error = "cannot choose the key exchange groups";
    return false;
  }
  // Small answers go out at once instead of waiting for the client's ACK.
  server_->set_tcp_nodelay(true);
  // One function takes every route, because storage requests are told apart by their host, which
  // httplib's path patterns do not see.
  auto serve = [this](const httplib::Request& request, httplib::Response& response) {
    Serve(request, response);
  };
  // httplib also sends HEAD requests to the Get handlers, which is how ServeStorage comes to see
  // them.
  server_->Get(".*", serve);
  server_->Post(".*", serve);
  server_->Put(".*", serve);
  // With port 0 the system picks a free port and bind_to_any_port returns it. Both branches give
  // -1 on failure, so one test below covers them.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else {
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    *error = "cannot bind the API port " + std::to_string(options_.port) + " on " + options_.host +
             ": " + BindRefusal(options_.host, options_.port);
    return false;
  }
  // The session must be open and must belong to the user named: an open session registered under
  // another user's id is refused.
  push_ = std::make_unique<StandInPushServer>(
      [this](const std::string& user_id, const std::string& session_id) {
        std::string owner;
        return state_.GetSession(session_id, &owner) == SessionState::kOpen && owner == user_id;
      });
  // Runs before the loop thread starts, because requests read push_ without a lock and
  // AnnounceChange skips its messages while it is null.
  if (!push_->Start(options_.host, options_.push_port, error)) return false;
  // Connections wait in the backlog until the loop accepts them.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // httplib's stop() does nothing until the loop has marked itself running, so a
  // Stop() right after Start() would leave the loop blocked in accept for ever.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Looks once a millisecond for at most ten seconds, on the steady clock, so a change of the
  // system time does not stretch or cut the wait.
  while (!server_->is_running() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!server_->is_running()) {
    *error = "the server loop did not start";
    // Joins thread_, which must not be left joinable when it is destroyed.
    Stop();
    return false;
  }
  return true;
}

// Delays end first, then the HTTP loop, then the push server, since requests finishing in between
// may still call Notify. It can run twice, as it does when Start fails and the destructor follows:
// the joinable test covers the second time.
void StandInServer::Stop() {
  {
    // Set under the lock so that a Wait cannot test its condition, miss the notification and then
    // sleep its whole delay. The flag stays set, so later delays return at once.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (server_) server_->stop();
  // Waits for the requests being served as well, because httplib's loop finishes its workers
  // before it returns.
  if (thread_.joinable()) thread_.join();
  if (push_) push_->Stop();
}

// Uses the port really bound, so it is of use only after Start, above all when the options ask for
// port 0.
std::string StandInServer::base_address() const {
  return "https://" + options_.host + ":" + std::to_string(port_);
}

// handlers_ has no lock of its own and request threads read it, so handlers must be in place
// before Start. A second handler for a path replaces the first.
void StandInServer::Handle(std::u16string_view path, StandInHandler handler) {
  // A path outside the table would never be reached, because Serve looks requests up there; it is
  // logged and dropped.
  if (FindApiPath(path) == nullptr) {
    ZLOG_ERR(u"替身服务：路径不在路径表中：{0}") << std::u16string(path);
    return;
  }
  handlers_[std::u16string(path)] = std::move(handler);
}

int64_t StandInServer::Now() const {
  const int64_t system = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  std::lock_guard<std::mutex> lock(mutex_);
  return system + clock_offset_;
}

// Replaces the offset and does not add to it. With 600 a client's true time falls outside the 300
// s window, and the Date header shows it the shifted clock.
void StandInServer::SetClockOffset(int64_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  clock_offset_ = seconds;
}

// |password| is passed on as given, so it must be in the form the client sends; ServeControl
// encrypts a plain one before it calls this.
bool StandInServer::SeedUser(const std::string& user_id, const std::string& username,
                             const std::string& password, const std::string& nickname) {
  return state_.AddUser(user_id, username, password, nickname);
}

// Opens a session without a login request. The result is empty when the state does not take the
// session.
std::string StandInServer::SeedSession(const std::string& user_id, const std::string& device_id) {
  const std::string session_id = nbase::WideToUtf8(CreateUuidString());
  return state_.AddSession(session_id, user_id, device_id, Now()) ? session_id : std::string();
}

// Runs an endpoint inside the process, past the signature, nonce, operation, fault and log steps,
// but with its announcement. call.session_id is not set, so the user's own connections are told as
// well.
bool StandInServer::RunAs(const std::string& user_id, std::u16string_view path, JsonDocument body) {
  auto handler = handlers_.find(path);
  if (handler == handlers_.end()) return false;
  {
    std::vector<SqlRow> rows;
    auto lock = state_.Lock();
    state_.Select("SELECT user_id FROM users WHERE user_id=?", {user_id}, &rows);
    // CheckSigned normally vouches for the user; here nothing else would notice an id that does
    // not exist.
    if (rows.empty()) return false;
  }
  StandInRequest call;
  call.entry = FindApiPath(path);
  call.method = "POST";
  call.path = nbase::WideToUtf8(path);
  call.user_id = user_id;
  call.now = Now();
  // Written out and parsed again, so the handler gets the raw text and the JSON in agreement, as
  // from a network request.
  call.body = SerializeJsonUtf8(body);
  call.json_ok = ParseJsonUtf8(call.body, call.json);
  // Must come before the handler, which may take away the very members who are to be told.
  const TeamBefore before = ReadTeamBefore(call);
  StandInAnswer answer;
  handler->second(call, answer);
  if (answer.code != u"OperationSuccess") return false;
  AnnounceChange(call, before, answer);
  return true;
}

// Goes through the ordinary endpoint, so the team's members get the same message as when a client
// joins.
bool StandInServer::JoinTeam(const std::string& user_id, const std::string& team_code) {
  JsonDocument body;
  body.SetObject();
  AddJsonString(body, u"team_code", nbase::Utf8ToWide(team_code), body);
  return RunAs(user_id, u"/api/v1/team/join", std::move(body));
}

// Hands the team over in the name of |user_id|. The endpoint names the receiver by crew_id, so the
// membership is looked up first; a receiver outside the team gives false and no call is made.
bool StandInServer::TransferTeam(const std::string& user_id, const std::string& team_id,
                                 const std::string& to_user_id) {
  std::vector<SqlRow> rows;
  {
    auto lock = state_.Lock();
    state_.Select("SELECT crew_id FROM crews WHERE team_id=? AND user_id=?", {team_id, to_user_id},
                  &rows);
  }
  if (rows.empty()) return false;
  JsonDocument body;
  body.SetObject();
  AddJsonString(body, u"team_id", nbase::Utf8ToWide(team_id), body);
  AddJsonString(body, u"crew_id", nbase::Utf8ToWide(rows[0][0]), body);
  return RunAs(user_id, u"/api/v1/team/transfer", std::move(body));
}

// Order counts: when several faults fit a request, TakeFault uses the one added first.
void StandInServer::AddFault(Fault fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.push_back(std::move(fault));
}

void StandInServer::EndDelays() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A counter and not a flag: each Wait compares it with the value it began with, so this ends
    // the delays now running and none that start later.
    ++delays_ended_;
  }
  wake_.notify_all();
}

// Also forgets records waiting for a later page. Delays already running go on; EndDelays is what
// ends them.
void StandInServer::ClearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
  carried_.clear();
}

size_t StandInServer::PendingFaults() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t pending = 0;
  // Adds up the uses left, so faults with counts 2 and 3 give 5. A negative count is taken as 0,
  // as it would wrap to a huge size_t.
  for (const Fault& fault : faults_) pending += static_cast<size_t>(std::max(fault.count, 0));
  return pending;
}

// Returns a copy, so tests can walk through it while requests go on adding entries.
std::vector<LoggedRequest> StandInServer::RequestLog() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_.Copy();
}

void StandInServer::ClearRequestLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.Clear();
}

std::vector<std::string> StandInServer::ListRoutes() {
  std::vector<std::string> routes;
  std::set<std::u16string_view> seen;
  for (const ApiPathEntry& entry : ApiPathTable()) {
    // A path the table holds more than once is listed once, with the method of its first entry.
    if (!seen.insert(entry.path).second) continue;
    routes.push_back(std::string(entry.method == HttpMethod::kPost ? "POST " : "GET ") +
                     nbase::WideToUtf8(entry.path));
  }
  return routes;
}

// Storage is addressed by bucket and endpoint as one host name, compared without case or port:
// bucket "b" at "oss.test" also matches "B.oss.test:8443".
bool StandInServer::IsStorageHost(const std::string& host) const {
  return Lower(HostWithoutPort(host)) == Lower(options_.oss_bucket + "." + options_.oss_endpoint);
}

// Blocks only the calling request: wait_for gives up mutex_ while it sleeps, so other requests can
// log and take faults.
void StandInServer::Wait(int64_t milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Read under the lock, so an EndDelays that comes after this line is always noticed.
  const uint64_t ended = delays_ended_;
  wake_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                 [&] { return stopping_ || delays_ended_ != ended; });
}

// Hands out one use of the first fault for this stage whose path is "*" or the request's own. On
// false |fault| is left as it was.
bool StandInServer::TakeFault(const std::string& path, bool after_handler, Fault* fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->after_handler != after_handler || (it->path != "*" && it->path != path)) continue;
    *fault = *it;
    // With count 2 the first use leaves 1 and the second brings it to 0 and removes the fault. The
    // caller works on its copy, so the erase does not touch it.
    if (--it->count <= 0) faults_.erase(it);
    return true;
  }
  return false;
}

namespace {

// Lacks the closing brace on purpose: JSON allows blanks before it, so any number of them can
// follow and the envelope still parses.
constexpr std::string_view kHugeHead = "{\"code\":\"OperationSuccess\",\"msg\":\"\",\"data\":{}";

// The piece of a huge envelope of |total| bytes from |offset| on: its head, its
// blanks, or its closing brace; views of buffers made once.
std::string_view HugePiece(size_t offset, size_t total) {
  // Static, so the returned views outlive the call and a large body needs only one 64 KiB buffer.
  static const std::string kBlanks(64 * 1024, ' ');
  // An offset inside the head continues from there, whatever part of it was taken before.
  if (offset < kHugeHead.size()) return kHugeHead.substr(offset);
  if (offset + 1 >= total) return "}";
  // Leaves room for the brace. With a total of 100 the 45-byte head ends at offset 44, 54 blanks
  // fill 45 to 98 and the brace is byte 99.
  return std::string_view(kBlanks).substr(0, std::min(kBlanks.size(), total - 1 - offset));
}

// A valid envelope of |fault.huge_bytes| bytes (blanks between its members),
// each piece made as the connection takes it.
void SetHugeBody(const Fault& fault, httplib::Response& response) {
  // The smallest body is the head and its brace, so a size of zero, a negative one or one too
  // small still gives valid JSON.
  const size_t total = std::max<size_t>(static_cast<size_t>(std::max<int64_t>(fault.huge_bytes, 0)),
                                        kHugeHead.size() + 1);
  response.status = 200;
  // Declared, the client reads the full size in Content-Length before any body; otherwise the
  // answer is chunked and the size shows only as it arrives.
  if (fault.huge_declared) {
    response.set_content_provider(total, "application/json",
                                  [total](size_t offset, size_t, httplib::DataSink& sink) {
                                    const std::string_view piece = HugePiece(offset, total);
                                    return sink.write(piece.data(), piece.size());
                                  });
    return;
  }
  // httplib keeps the provider and calls it after this function has returned, so the count lives
  // on the heap and is shared by any copies of the lambda.
  auto sent = std::make_shared<size_t>(0);
  response.set_chunked_content_provider("application/json",
                                        [total, sent](size_t, httplib::DataSink& sink) {
                                          if (*sent >= total) {
                                            sink.done();
                                            return true;
                                          }
                                          const std::string_view piece = HugePiece(*sent, total);
                                          *sent += piece.size();
                                          return sink.write(piece.data(), piece.size());
                                        });
}

}  // namespace

// True means |response| is complete and goes out as it is; false lets the request carry on. |body|
// is the answer that would have gone out, or before an endpoint an empty success envelope.
bool StandInServer::ApplyFault(const Fault& fault, httplib::Response& response,
                               const std::string& body, LoggedRequest& logged) {
  switch (fault.kind) {
    case Fault::Kind::kDelay:
      Wait(fault.delay_ms);
      return false;
    case Fault::Kind::kDrop: {
      // At least the last byte is withheld: a whole answer would be no drop, and
      // before the endpoint it would report a change that was never applied.
      const size_t keep =
          std::min<size_t>(static_cast<size_t>(std::max<int64_t>(fault.drop_after_bytes, 0)),
                           body.empty() ? 0 : body.size() - 1);
      // Serve then logs status 0 and no answer, since the client never gets a whole one.
      logged.dropped = true;
      response.status = 200;
      // The full length is declared but only |keep| bytes are sent: of a 100-byte body with
      // drop_after_bytes 30 the client gets 30. With 500 it still gets only 99.
      response.set_content_provider(
          body.size(), "application/octet-stream",
          [body, keep](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= keep) return false;  // the connection is closed mid-body
            sink.write(body.data() + offset, std::min(length, keep - offset));
            return true;
          });
      return true;
    }
    case Fault::Kind::kStatus:
      response.status = fault.status;
      // Lets a 3xx status act as a redirect.
      if (!fault.location.empty()) response.set_header("Location", fault.location);
      response.set_content("{\"fault\":\"status\"}", "application/json");
      return true;
    case Fault::Kind::kTruncated:
      response.status = 200;
      // Content-Length fits the half that is sent, so to HTTP the answer is whole and only the
      // JSON parser finds it cut.
      response.set_content(body.substr(0, body.size() / 2), "application/json");
      return true;
    case Fault::Kind::kNonObject:
      response.status = 200;
      // Still valid JSON, but its top level is a list, which a client expecting an object has to
      // refuse.
      response.set_content("[" + body + "]", "application/json");
      return true;
    case Fault::Kind::kDeepBody: {
      std::string deep = "{\"code\":\"OperationSuccess\",\"msg\":\"\",\"data\":";
      // A depth of 3 gives "data":[[[]]]. The envelope around it is a plain success, so only the
      // nesting tests the parser.
      deep.append(static_cast<size_t>(fault.depth), '[');
      deep.append(static_cast<size_t>(fault.depth), ']');
      deep.push_back('}');
      response.status = 200;
      response.set_content(deep, "application/json");
      return true;
    }
    case Fault::Kind::kEnvelope:
      response.status = 200;
      if (fault.data.empty()) {
        response.set_content(EnvelopeText(fault.code, fault.msg), "application/json");
      } else {
        std::string text = EnvelopeText(fault.code, fault.msg);
        // The data goes in as raw text. The last brace is always the envelope's own, even when the
        // message contains one.
        text.insert(text.rfind('}'), ",\"data\":" + fault.data);
        response.set_content(text, "application/json");
      }
      return true;
    case Fault::Kind::kDuplicate:
      return false;  // API requests only, before their endpoint
    case Fault::Kind::kRepeatAcrossPages:
      // The lists' last records are kept for the next answer on this path, where
      // WithCarriedRecords puts them in front.
      CarryLastRecords(logged.path, body);
      return false;  // this page goes as it is
    case Fault::Kind::kRepeatRecord:
      response.status = 200;
      response.set_content(WithFirstRecordsRepeated(body), "application/json");
      return true;
    case Fault::Kind::kHugeBody:
      SetHugeBody(fault, response);
      return true;
  }
  return false;
}

// Sends a request to one of its four services and then logs it. The log entry is passed along, so
// a service can mark what it did, such as a dropped answer.
void StandInServer::Serve(const httplib::Request& request, httplib::Response& response) {
  LoggedRequest logged;
  logged.method = request.method;
  logged.host = request.get_header_value("Host");
  logged.target = request.target;
  logged.path = request.path;
  for (const auto& [key, value] : request.params) logged.query.emplace(key, value);
  for (const auto& [name, value] : request.headers) logged.headers.emplace(name, value);
  logged.body = request.body.substr(0, kLoggedBodyLimit);

  // Compares the start of the path only. With the control routes off, such a path is treated like
  // any other and is logged.
  if (options_.control_routes && request.path.rfind("/_standin/", 0) == 0) {
    ServeControl(request, response);
    return;  // control requests are not logged
  }
  // Tested before the paths, because an object key may look like a served file or an API path.
  if (IsStorageHost(logged.host)) {
    logged.storage = true;
    ServeStorage(request, response, logged);
  } else if (request.path.rfind(kFilesPrefix, 0) == 0) {
    ServeFile(request, response, logged);
  } else {
    const ApiPathEntry* entry = FindApiPath(nbase::Utf8ToWide(request.path));
    // A known path with the wrong method gets the same 404 as an unknown path.
    const bool method_fits =
        entry != nullptr &&
        (entry->method == HttpMethod::kPost ? request.method == "POST" : request.method == "GET");
    if (method_fits) {
      ServeApi(request, response, *entry, logged);
    } else {
      response.status = 404;
      response.set_content("{}", "application/json");
    }
  }
  logged.status = logged.dropped ? 0 : response.status;
  // Bodies sent by a content provider, such as huge ones, are never in response.body, so their
  // logged answer is empty.
  if (!logged.dropped) logged.answer = response.body.substr(0, kLoggedBodyLimit);
  // Estimates the entry's memory from its larger texts; the log takes this figure along with the
  // entry.
  size_t bytes =
      sizeof(LoggedRequest) + logged.target.size() + logged.body.size() + logged.answer.size();
  for (const auto& [name, value] : logged.headers) bytes += name.size() + value.size();
  // Locked only now: the services take mutex_ themselves and would deadlock if it were held around
  // them. Entries therefore stand in the order requests finished, not the order they came.
  std::lock_guard<std::mutex> lock(mutex_);
  log_.Add(std::move(logged), bytes);
}

void StandInServer::ServeApi(const httplib::Request& request, httplib::Response& response,
                             const ApiPathEntry& entry, LoggedRequest& logged) {
  // Taken once for each request, so both deliveries of a duplicated one carry the same number.
  const uint64_t arrival = ++arrivals_;
  // The service's clock, as every answer of a web server carries it: a client
  // whose time is refused signs with this one.
  response.set_header("Date", HttpDate(Now()));
  // These checks come before the faults, so a request refused here uses none up.
  for (const auto& [key, value] : request.params) {
    if (IsOutOfRangeNumber(value)) {
      response.status = 400;
      response.set_content("{}", "application/json");
      return;
    }
    // A list of every team names none; an empty id is a client's fault.
    if (key == "team_id" && value.empty()) {
      response.set_content(EnvelopeText(u"OperationFailed", u"参数错误"), "application/json");
      return;
    }
  }
  Fault fault;
  int deliveries = 1;
  // A fault at this stage answers in place of the endpoint, with an empty success as its body;
  // nothing has been applied when it returns.
  if (TakeFault(request.path, false, &fault)) {
    if (fault.kind == Fault::Kind::kDuplicate) {
      // The request then goes through Deliver twice with the same headers, as if the network had
      // repeated it.
      deliveries = 2;
    } else if (ApplyFault(fault, response, EnvelopeText(u"OperationSuccess", u""), logged)) {
      return;
    }
  }
  // A request delivered twice also has its push sent twice.
  ApiOutcome outcome;
  for (int delivery = 0; delivery < deliveries; ++delivery) {
    // A second delivery of a signed request meets the stored answer or a spent nonce and announces
    // nothing, so the first is told to announce for both. The client gets the outcome of the last
    // delivery.
    outcome = Deliver(request, entry, arrival, delivery == 0 ? deliveries : 1);
  }
  // Done after Deliver, so an answer stored for an operation never contains carried records.
  const std::string body = WithCarriedRecords(request.path, outcome.body);
  // The change is made by now. A drop here loses only its answer, which is the case a repeated
  // Operation-Id exists for.
  if (TakeFault(request.path, true, &fault) && ApplyFault(fault, response, body, logged)) {
    return;
  }
  response.status = outcome.status;
  response.set_content(body, "application/json");
}

// Keeps the last record of each list for the next page: after page one [a, b], page two [c, d]
// goes out as [b, c, d].
void StandInServer::CarryLastRecords(const std::string& path, const std::string& body) {
  JsonDocument document;
  JsonValue* data = nullptr;
  if (!ParseJsonUtf8(body, document) || !document.IsObject() ||
      !GetJsonObject(document, u"data", &data)) {
    return;
  }
  // Keyed by the list's name and held as text, because the parsed document ends with this call.
  std::map<std::u16string, std::string> records;
  for (auto& member : data->GetObject()) {
    const JsonValue& list = member.value;
    if (!list.IsArray() || list.Empty() || !list[list.Size() - 1].IsObject()) continue;
    records[std::u16string(member.name.GetString(), member.name.GetStringLength())] =
        SerializeJsonUtf8(list[list.Size() - 1]);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // An answer without records leaves those already waiting for this path in place.
  if (!records.empty()) carried_[path] = std::move(records);
}

std::string StandInServer::WithCarriedRecords(const std::string& path, const std::string& body) {
  std::map<std::u16string, std::string> records;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = carried_.find(path);
    if (it == carried_.end()) return body;
    // Copied so that the parsing below runs without the lock.
    records = it->second;
  }
  JsonDocument document;
  JsonValue* data = nullptr;
  if (!ParseJsonUtf8(body, document) || !document.IsObject() ||
      !GetJsonObject(document, u"data", &data)) {
    return body;  // kept for the next answer that has its lists
  }
  auto& allocator = document.GetAllocator();
  for (auto& member : data->GetObject()) {
    JsonValue& list = member.value;
    // A record goes only into the list of the name it came from, so one answer with several lists
    // does not mix them.
    auto record =
        records.find(std::u16string(member.name.GetString(), member.name.GetStringLength()));
    JsonDocument copy;
    if (!list.IsArray() || record == records.end() || !ParseJsonUtf8(record->second, copy))
      continue;
    // rapidjson arrays grow only at the end, so a new array is built with the record first and
    // then takes the list's place.
    JsonValue front(rapidjson::kArrayType);
    // Deep-copied into the answer's allocator, because |copy| and its memory end with this turn of
    // the loop.
    front.PushBack(JsonValue(copy, allocator), allocator);
    // PushBack moves each value and leaves a null behind; the emptied list is replaced right
    // after.
    for (JsonValue& value : list.GetArray()) front.PushBack(value, allocator);
    list = front;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Carried records serve once; the page after this one is not changed by them.
    carried_.erase(path);
  }
  return SerializeJsonUtf8(document);
}

// Runs one delivery: signature, stored operation, nonce, handler, then storing and announcing. The
// stored operation is looked up before the nonce, so a repeat with the same nonce gets the first
// answer and not a refusal.
StandInServer::ApiOutcome StandInServer::Deliver(const httplib::Request& request,
                                                 const ApiPathEntry& entry, uint64_t arrival,
                                                 int announcements) {
  StandInRequest call;
  call.arrival = arrival;
  call.entry = &entry;
  call.method = request.method;
  call.path = request.path;
  for (const auto& [key, value] : request.params) call.query.emplace(key, value);
  call.body = request.body;
  // An empty body counts as no JSON, which is usual for GET requests.
  call.json_ok = !call.body.empty() && ParseJsonUtf8(call.body, call.json);
  call.device_id = request.get_header_value("DeviceId");
  call.device_name = DeviceNameOf(request.get_header_value("DeviceName"));
  call.os = request.get_header_value("OS");
  // One reading of the clock serves the whole delivery, so the time window, the nonce and the
  // stored answers agree on the time.
  call.now = Now();

  // One delivery of an operation at a time, so a repeat waits for the first
  // one's answer instead of applying the operation beside it.
  const std::string operation_id = request.get_header_value("Operation-Id");
  // Left unlocked until it is known to be needed. Once taken it is held to the end, so signed
  // requests with an Operation-Id run one after another, also those of different users.
  std::unique_lock<std::mutex> once(operations_mutex_, std::defer_lock);
  if (!operation_id.empty() && entry.sign != SignMode::kUnsigned) once.lock();

  StandInAnswer answer;
  std::string operation_key;
  if (entry.sign != SignMode::kUnsigned) {
    // Comes first because it sets call.user_id, on which the operation key depends. A request that
    // fails here spends no nonce and sees no stored answer.
    if (!CheckSigned(request, call, answer)) return {answer.status, answer.Serialize()};
    if (!operation_id.empty()) {
      // The user is part of the key, so two users with the same operation id do not get each
      // other's answers.
      operation_key = call.user_id + "\n" + operation_id;
      auto first = operations_.find(operation_key);
      if (first != operations_.end()) {
        if (call.now - first->second.stored_at <= kOperationAnswerLifetimeSeconds) {
          // The first answer is returned as it was: the handler does not run and nothing is
          // announced again.
          if (first->second.path == call.path) return first->second.answer;
          // The change it names is made: applying another request under its
          // id could make it twice, and its answer would not fit this one.
          answer.Fail(u"OperationFailed", u"操作编号已用于另一个请求");
          return {answer.status, answer.Serialize()};
        }
        // Past its lifetime the id is free, and the request goes on as a new one.
        operations_.erase(first);
      }
    }
    if (!state_.TakeNonce(request.get_header_value("Nonce"), call.now,
                          2 * kTimestampWindowSeconds)) {
      answer.Fail(u"OperationFailed", u"重复的请求");
      return {answer.status, answer.Serialize()};
    }
  }
  auto handler = handlers_.find(entry.path);
  // The path is in the table but no endpoint was registered for it.
  if (handler == handlers_.end()) return {501, "{}"};
  // Read before the handler runs, because removed members and dissolved teams can no longer be
  // queried afterwards.
  const TeamBefore before = ReadTeamBefore(call);
  handler->second(call, answer);
  // Serialized before anything is announced, so nothing the announcement does to |answer| can
  // reach the client.
  ApiOutcome outcome{answer.status, answer.Serialize()};
  if (answer.code == u"OperationSuccess") {
    // Only an applied change is answered again; a failure is tried anew.
    if (!operation_key.empty()) {
      // Swept each time an answer is stored, so expired operations do not pile up.
      std::erase_if(operations_, [&](const auto& entry) {
        return call.now - entry.second.stored_at > kOperationAnswerLifetimeSeconds;
      });
      operations_[operation_key] = {outcome, 1, call.now, call.path};
    }
    if (call.method == "POST") {
      // Taken while operations_mutex_ may be held. Code that needs both must keep this order, or
      // two requests could block each other.
      std::lock_guard<std::mutex> lock(mutex_);
      changes_.Add({call.now, call.user_id, call.path, operation_id, call.body},
                   sizeof(AcceptedChange) + call.body.size());
    }
    // Normally once, and twice for the first delivery of a duplicated request.
    for (int n = 0; n < announcements; ++n) AnnounceChange(call, before, answer);
  } else if (answer.told_though_refused) {
    // The endpoint refused but asked for the others to be told. The outcome is not stored, so a
    // repeat of the operation runs the handler again.
    AnnounceChange(call, before, answer);
  }
  return outcome;
}

std::vector<AcceptedChange> StandInServer::AcceptedChanges() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return changes_.Copy();
}

// The keys are the user's id, a line break and the operation id. Expired operations disappear from
// the result once a later answer is stored.
std::map<std::string, int> StandInServer::OperationApplications() const {
  std::lock_guard<std::mutex> lock(operations_mutex_);
  std::map<std::string, int> applied;
  for (const auto& [key, operation] : operations_) applied[key] = operation.applications;
  return applied;
}

namespace {

// The teams a team change touches: the one it names, those an item move
// leaves and enters, or the one a note taken out of its team leaves.
std::vector<std::string> TeamsOfChange(const StandInRequest& call) {
  // BodyText gives "" for a key the body lacks, and the loop below drops those.
  std::vector<std::u16string> ids = {call.BodyText(u"team_id"), call.BodyText(u"from_team_id"),
                                     call.BodyText(u"to_team_id")};
  const JsonValue* team_note = call.json_ok ? FindJsonMember(call.json, u"team_note") : nullptr;
  if (team_note != nullptr && team_note->IsObject()) {
    // Reads straight into a new last element, which stays empty when the note has no team_id.
    GetJsonString(*team_note, u"team_id", &ids.emplace_back());
  }
  std::vector<std::string> teams;
  for (const std::u16string& id : ids) {
    const std::string team = nbase::WideToUtf8(id);
    // A move inside one team names it as source and target; it must be told only once.
    if (!team.empty() && std::find(teams.begin(), teams.end(), team) == teams.end()) {
      teams.push_back(team);
    }
  }
  return teams;
}

// The kinds a change of |bit|'s kind writes: its own, and the items and the
// folders its body carries (a note made with its items, a move that makes the
// folder it goes into). One message says them all.
uint64_t BitsOfChange(const StandInRequest& call, int bit) {
  // A note made personal carries its new note's items inside "user_note".
  const JsonValue* user_note = call.json_ok ? FindJsonMember(call.json, u"user_note") : nullptr;
  // True when the list stands in the body itself or in "user_note" and has at least one entry. An
  // empty list writes nothing and so adds no bit.
  const auto carries = [&](const char16_t* key) {
    for (const JsonValue* body : {static_cast<const JsonValue*>(&call.json), user_note}) {
      if (!call.json_ok || body == nullptr || !body->IsObject()) continue;
      const JsonValue* list = FindJsonMember(*body, key);
      if (list != nullptr && list->IsArray() && !list->Empty()) return true;
    }
    return false;
  };
  // Personal kinds count from 4 and team kinds from 12, in the same order. Bit 5 and bit 13 both
  // have offset 1.
  const int base = bit < 12 ? 4 : 12;
  const int offset = bit - base;
  uint64_t bits = uint64_t{1} << bit;
  // To-do, time-axis and remind notes; their items' bits lie three further on.
  if (offset >= 1 && offset <= 3 &&
      (carries(u"chunks") || carries(u"new_chunks") || carries(u"update_chunks") ||
       carries(u"delete_chunks"))) {
    // A change of bit 13 that carries chunks announces 13 and 16.
    bits |= uint64_t{1} << (bit + 3);
  }
  // Offset 7 is the folders' own kind, whose bit is already set. For other kinds, bit 6 with
  // folders gives 6 and 11, bit 14 with folders 14 and 19.
  if (offset != 7 && (carries(u"folders") || carries(u"to_folders"))) {
    bits |= uint64_t{1} << (base + 7);
  }
  return bits;
}

// A team note taken out of its team into the caller's own notes.
bool MakesPersonal(std::string_view path) { return path.ends_with("_note/to_private"); }

// Every account-wide setting the user changes: nickname, avatar, phone number,
// the to-do lists' and the default folder's settings.
bool ChangesAccount(std::string_view path) { return path.starts_with("/api/v1/user/modify_"); }

}  // namespace

void StandInServer::AnnounceChange(const StandInRequest& call, const TeamBefore& before,
                                   StandInAnswer& answer) {
  // Reads change nothing, and calls to unsigned endpoints have no user whose computers could be
  // told.
  if (call.method != "POST" || call.user_id.empty() || !push_) return;
  // Membership paths choose their receivers and texts themselves, and a true result ends the
  // matter here.
  if (AnnounceMembershipChange(call, before, answer)) return;
  if (ChangesAccount(call.path)) {
    // The calling session is left out here and below, as its client already has the answer.
    push_->Notify({call.user_id}, uint64_t{1} << StandInPushServer::kAccountDataBit, call.user_id,
                  {}, call.session_id);
    return;
  }
  const int bit = StandInPushServer::ChangeBitOfPath(call.path);
  // The path announces nothing.
  if (bit < 0) return;
  const uint64_t bits = BitsOfChange(call, bit);
  if (bit < 12) {
    push_->Notify({call.user_id}, bits, {}, {}, call.session_id);
    // A personal call that copies or moves something into a team changes
    // that team for all of its members too (the team's bits lie eight on).
    for (const std::string& team_id : TeamsOfChange(call)) {
      // The shift turns each personal kind into the same team kind: 5 and 8 become 13 and 16.
      push_->Notify(TeamMembers(team_id), bits << 8, team_id, {}, call.session_id);
    }
    return;
  }
  // Members are read after the change, and each team gets a message with its own id.
  for (const std::string& team_id : TeamsOfChange(call)) {
    push_->Notify(TeamMembers(team_id), bits, team_id, {}, call.session_id);
  }
  // The note it made personal is the caller's own: the caller's other
  // computers list it as theirs (the personal bits lie eight before).
  if (MakesPersonal(call.path)) push_->Notify({call.user_id}, bits >> 8, {}, {}, call.session_id);
}

// Gives the membership as it stands now, in no fixed order. An unknown team gives an empty list,
// and so a message to nobody.
std::vector<std::string> StandInServer::TeamMembers(const std::string& team_id) {
  std::vector<SqlRow> rows;
  auto lock = state_.Lock();
  state_.Select("SELECT user_id FROM crews WHERE team_id = ?", {team_id}, &rows);
  std::vector<std::string> users;
  for (const SqlRow& row : rows) users.push_back(row[0]);
  return users;
}

namespace {

constexpr std::string_view kCreatePath = "/api/v1/team/create";
constexpr std::string_view kJoinPath = "/api/v1/team/join";
constexpr std::string_view kLeavePath = "/api/v1/team/leave";
constexpr std::string_view kCrewRolePath = "/api/v1/team/modify_crew_role";
constexpr std::string_view kRemoveCrewsPath = "/api/v1/team/remove_crews";
constexpr std::string_view kTransferPath = "/api/v1/team/transfer";

// Both paths dissolve a team as far as the announcements go.
bool EndsTeam(std::string_view path) {
  return path == "/api/v1/team/break" || path == "/api/v1/team/delete";
}

// Takes |users| by value and returns what is left in its old order; names in |left_out| that are
// not there have no effect.
std::vector<std::string> Without(std::vector<std::string> users,
                                 const std::vector<std::string>& left_out) {
  std::erase_if(users, [&](const std::string& user) {
    return std::find(left_out.begin(), left_out.end(), user) != left_out.end();
  });
  return users;
}

}  // namespace

// Asks the state only for removals, transfers and dissolutions, whose messages need the old name
// or members. For other calls both fields stay empty.
StandInServer::TeamBefore StandInServer::ReadTeamBefore(const StandInRequest& call) {
  TeamBefore before;
  if (call.method != "POST" ||
      (call.path != kRemoveCrewsPath && call.path != kTransferPath && !EndsTeam(call.path))) {
    return before;
  }
  const std::string team_id = nbase::WideToUtf8(call.BodyText(u"team_id"));
  std::vector<SqlRow> rows;
  {
    auto lock = state_.Lock();
    state_.Select("SELECT team_name FROM teams WHERE team_id = ?", {team_id}, &rows);
  }
  // An unknown team leaves the name empty; the handler decides how to answer such a call.
  if (!rows.empty()) before.name = rows[0][0];
  before.members = TeamMembers(team_id);
  return before;
}

// Returns true when the path belongs to a membership or team change, even if there was nobody to
// tell, so AnnounceChange does not look further.
bool StandInServer::AnnounceMembershipChange(const StandInRequest& call, const TeamBefore& before,
                                             StandInAnswer& answer) {
  using Push = StandInPushServer;
  std::string team_id = nbase::WideToUtf8(call.BodyText(u"team_id"));
  // Holds a name only for the calls ReadTeamBefore reads; the join and role messages query the
  // name themselves.
  const std::string quoted = "“" + before.name + "”";
  // A team of the caller's own that its other computers do not list yet.
  const auto tell_caller_new_team = [&](const std::string& team) {
    push_->Notify({call.user_id}, uint64_t{1} << Push::kNewTeamBit, team, {}, call.session_id);
  };
  if (call.path == kCreatePath) {
    // The request cannot name a team that did not exist yet, so its id is taken from the answer.
    const JsonValue* team = FindJsonMember(answer.data(), u"team");
    std::u16string made;
    if (team != nullptr && team->IsObject() && GetJsonString(*team, u"team_id", &made)) {
      tell_caller_new_team(nbase::WideToUtf8(made));
    }
    return true;
  }
  // The joiner's other computers list the team; its other members hear of him.
  if (call.path == kJoinPath) {
    std::vector<SqlRow> rows;
    {
      auto lock = state_.Lock();
      // The body holds only the team's code, so the id and the name come from the state.
      state_.Select("SELECT team_id, team_name FROM teams WHERE team_code = ?",
                    {nbase::WideToUtf8(call.BodyText(u"team_code"))}, &rows);
    }
    if (rows.empty()) return true;
    team_id = rows[0][0];
    tell_caller_new_team(team_id);
    // The joiner is a member by now and has a message of his own, so he is taken out of this one.
    push_->Notify(Without(TeamMembers(team_id), {call.user_id}),
                  uint64_t{1} << Push::kCrewJoinedBit, team_id,
                  "有新成员加入团队“" + rows[0][1] + "”", call.session_id);
    return true;
  }
  // The leaver's other computers drop the team; the rest hear that he left.
  if (call.path == kLeavePath) {
    // Told by user id and not through TeamMembers, which is read after he has left.
    push_->Notify({call.user_id}, uint64_t{1} << Push::kTeamChangedBit, team_id, {},
                  call.session_id);
    push_->Notify(TeamMembers(team_id), uint64_t{1} << Push::kCrewLeftBit, team_id, {},
                  call.session_id);
    return true;
  }
  // The member whose role changed hears which it is now; the rest that roles changed.
  if (call.path == kCrewRolePath) {
    std::vector<SqlRow> rows;
    {
      auto lock = state_.Lock();
      // Read after the handler, so the role is the new one. The body names the member by crew_id,
      // while messages go to user ids.
      state_.Select(
          "SELECT c.user_id, c.team_role, t.team_name FROM crews c JOIN teams t "
          "ON t.team_id = c.team_id WHERE c.team_id = ? AND c.crew_id = ?",
          {team_id, nbase::WideToUtf8(call.BodyText(u"crew_id"))}, &rows);
    }
    std::vector<std::string> changed;
    if (!rows.empty()) {
      changed.push_back(rows[0][0]);
      // Any role but "team_manager" is announced as plain membership, without a text.
      if (rows[0][1] == "team_manager") {
        push_->Notify(changed, uint64_t{1} << Push::kMadeManagerBit, team_id,
                      "你已被设为团队“" + rows[0][2] + "”的管理员", call.session_id);
      } else {
        push_->Notify(changed, uint64_t{1} << Push::kMadeMemberBit, team_id, {}, call.session_id);
      }
    }
    // If the member was not found, |changed| is empty and the whole team gets this message.
    push_->Notify(Without(TeamMembers(team_id), changed), uint64_t{1} << Push::kCrewChangedBit,
                  team_id, {}, call.session_id);
    return true;
  }
  // The removed hear that they are out, the rest that a member left.
  if (call.path == kRemoveCrewsPath) {
    const std::vector<std::string> staying = TeamMembers(team_id);
    // The removed are those listed before and not after, whatever the request asked for: {a, b, c}
    // before and {a, c} now tells b.
    push_->Notify(Without(before.members, staying), uint64_t{1} << Push::kRemovedFromTeamBit,
                  team_id, "你已被移出团队" + quoted, call.session_id);
    push_->Notify(staying, uint64_t{1} << Push::kCrewLeftBit, team_id, {}, call.session_id);
    return true;
  }
  // The new creator hears that the team is his, the rest that roles changed.
  if (call.path == kTransferPath) {
    std::vector<SqlRow> rows;
    {
      auto lock = state_.Lock();
      // Asks who holds the team now, so the receiver comes from the result and not from the
      // request.
      state_.Select("SELECT user_id FROM crews WHERE team_id = ? AND team_role = 'team_creater'",
                    {team_id}, &rows);
    }
    std::vector<std::string> creator;
    if (!rows.empty()) creator.push_back(rows[0][0]);
    push_->Notify(creator, uint64_t{1} << Push::kTeamTransferredBit, team_id,
                  "团队" + quoted + "已转让给你", call.session_id);
    // Covers the former creator too, except for the session that made the call.
    push_->Notify(Without(before.members, creator), uint64_t{1} << Push::kCrewChangedBit, team_id,
                  {}, call.session_id);
    return true;
  }
  if (EndsTeam(call.path)) {
    // Uses the members read before the handler ran, as a dissolved team has none left to query.
    push_->Notify(before.members, uint64_t{1} << Push::kTeamDeletedBit, team_id,
                  "团队" + quoted + "已被解散", call.session_id);
    return true;
  }
  // A team's name, code and settings, told to all of its members.
  if (call.path == "/api/v1/team/modify_name" || call.path == "/api/v1/team/reset_code" ||
      call.path == "/api/v1/team/modify_default_team_role" ||
      (call.path.starts_with("/api/v1/team/modify_") && call.path.ends_with("_setting"))) {
    push_->Notify(TeamMembers(team_id), uint64_t{1} << Push::kTeamChangedBit, team_id, {},
                  call.session_id);
    return true;
  }
  return false;
}

// Sets the session and user of |call| only on success; otherwise |answer| holds the refusal. The
// time is judged before the signature, so a client with a wrong clock learns that and can sign
// again with the Date header's time.
bool StandInServer::CheckSigned(const httplib::Request& request, StandInRequest& call,
                                StandInAnswer& answer) {
  const std::string session_id = request.get_header_value("SessionId");
  const std::string timestamp = request.get_header_value("Timestamp");
  const std::string nonce = request.get_header_value("Nonce");
  const std::string signature = request.get_header_value("Signature");
  int64_t sent_at = 0;
  // SessionId only has to be present; its value is judged by the session lookup at the end. The
  // other three must have content.
  if (!request.has_header("SessionId") || nonce.empty() || signature.empty() ||
      !ParseDecimal(timestamp, &sent_at)) {
    answer.Fail(u"OperationFailed", u"请求缺少签名信息");
    return false;
  }
  // Both ends are included: at time 1000, stamps from 700 to 1300 pass and 699 is refused.
  if (sent_at < call.now - kTimestampWindowSeconds ||
      sent_at > call.now + kTimestampWindowSeconds) {
    answer.Fail(u"OperationFailed", u"请求时间无效");
    return false;
  }
  // Computed over the host, the target with its query, the session, the time, the nonce and the
  // body, so a change to any of them fails the comparison.
  const std::string expected =
      MakeApiSignature("https://" + request.get_header_value("Host"), request.target, session_id,
                       timestamp, nonce, request.body);
  if (expected != signature) {
    answer.Fail(u"OperationFailed", u"签名错误");
    return false;
  }
  std::string user_id;
  // A session that was kicked out has its own message, so the user learns of the other login;
  // missing and expired ones share the general message below.
  switch (state_.GetSession(session_id, &user_id)) {
    case SessionState::kOpen:
      call.session_id = session_id;
      call.user_id = user_id;
      return true;
    case SessionState::kKickedOut:
      answer.Fail(u"SessionExpired", u"您的账号已在其他设备登录，请重新登录");
      return false;
    case SessionState::kMissing:
    case SessionState::kExpired:
      break;
  }
  answer.Fail(u"SessionExpired", u"您的登录已失效");
  return false;
}

// Answers GET, HEAD and PUT for one object. The row in "objects" decides whether it exists and who
// may read it; the file holds only its bytes.
void StandInServer::ServeStorage(const httplib::Request& request, httplib::Response& response,
                                 LoggedRequest& logged) {
  // The path without its slash is the key. For "/" it is empty, which the authorization check
  // refuses.
  const std::string key = request.path.size() > 1 ? request.path.substr(1) : std::string();
  const std::string fault_path = "/" + key;
  // Bodies are kept under the digest of their key, so no key names a path.
  const std::string file = options_.storage_folder + Md5LowerHex(key);
  std::vector<SqlRow> rows;
  {
    auto lock = state_.Lock();
    state_.Select("SELECT acl, content_md5 FROM objects WHERE object_key=?", {key}, &rows);
  }
  const bool present = !rows.empty();
  const bool public_read = present && rows[0][0] == "public-read";
  std::string body;
  // Read before the faults, so that a truncated or dropped answer is cut from the real content.
  // For PUT and HEAD it stays empty.
  if (request.method == "GET" && present) nbase::ReadFileToString(file, &body);

  Fault fault;
  // A fault at this stage comes before the authorization check and before anything is stored.
  if (TakeFault(fault_path, false, &fault) && ApplyFault(fault, response, body, logged)) return;

  const std::string authorization = request.get_header_value("Authorization");
  const bool reading = request.method == "GET" || request.method == "HEAD";
  // Only a read of a public object without an Authorization header skips the check; with the
  // header it is verified even there.
  if (!(reading && public_read && authorization.empty())) {
    std::map<std::string, std::string> oss_headers;
    for (const auto& [name, value] : request.headers) {
      // The signature uses these names in lower case and sorted, which the map provides; the
      // client may send them in any case.
      const std::string lower = Lower(name);
      if (lower.rfind("x-oss-", 0) == 0) oss_headers[lower] = value;
    }
    const std::string expected = MakeObjectStoreAuthorization(
        options_.oss_access_key_id, options_.oss_access_key_secret, request.method,
        request.get_header_value("Content-MD5"), request.get_header_value("Content-Type"),
        request.get_header_value("Date"), oss_headers, options_.oss_bucket, key);
    // Checked before existence, so without a valid signature a missing object gives 403 and not
    // 404.
    if (key.empty() || authorization != expected || request.get_header_value("Date").empty()) {
      response.status = 403;
      response.set_content("SignatureDoesNotMatch", "text/plain");
      return;
    }
  }
  if (request.method == "PUT") {
    std::string md5_base64;
    std::string digest;
    Md5Digest(request.body.data(), request.body.size(), &digest);
    unsigned char encoded[64] = {0};
    // The raw MD5 is 16 bytes and becomes 24 characters of Base64, which fits the buffer with its
    // closing zero.
    const int length =
        EVP_EncodeBlock(encoded, reinterpret_cast<const unsigned char*>(digest.data()),
                        static_cast<int>(digest.size()));
    md5_base64.assign(reinterpret_cast<const char*>(encoded), length > 0 ? length : 0);
    // A missing Content-MD5 header is an empty text here and is refused as well.
    if (request.get_header_value("Content-MD5") != md5_base64) {
      response.status = 400;
      response.set_content("BadDigest", "text/plain");
      return;
    }
    const std::string acl = request.has_header("x-oss-object-acl")
                                ? request.get_header_value("x-oss-object-acl")
                                : std::string("private");
    // The file is written before its row, so a failed write leaves no row for content that was
    // never stored.
    bool stored = nbase::WriteFileAtomically(file, request.body, 0600);
    if (stored) {
      auto lock = state_.Lock();
      stored = state_.Exec(
          "INSERT OR REPLACE INTO objects(object_key, file, content_type, content_md5, acl, size, "
          "updated_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
          {key, file, request.get_header_value("Content-Type"), md5_base64, acl,
           static_cast<int64_t>(request.body.size()), Now()});
    }
    response.status = stored ? 200 : 500;
  } else if (!present) {
    response.status = 404;
  } else {
    response.status = 200;
    if (request.method == "GET") {
      response.set_content(body, "application/octet-stream");
    } else {
      // HEAD has no body, so the digest stored with the object tells the client whether its copy
      // is the same.
      response.set_header("Content-MD5", rows[0][1]);
    }
  }
  // Acts after the work is done: a PUT that seems to fail here has stored its object.
  if (TakeFault(fault_path, true, &fault)) ApplyFault(fault, response, body, logged);
}

void StandInServer::ServeControl(const httplib::Request& request, httplib::Response& response) {
  JsonDocument json;
  const bool json_ok = ParseJsonUtf8(request.body, json);
  // A missing key and a body that is not JSON both read as "", which the routes treat as not
  // given.
  auto text = [&](std::u16string_view key) {
    std::u16string value;
    if (json_ok) GetJsonString(json, key, &value);
    return nbase::WideToUtf8(value);
  };
  auto number = [&](std::u16string_view key, int64_t fallback) {
    return json_ok ? GetJsonInt64Or(json, key, fallback) : fallback;
  };
  JsonDocument out;
  out.SetObject();
  bool ok = true;
  if (request.path == "/_standin/users") {
    // Taken as the digest the client would send; a "plain_password" takes its place when given.
    std::string password = text(u"password");
    const std::string plain = text(u"plain_password");
    if (!plain.empty()) {
      // Stored as the program sends it, so a login with that password matches.
      PasswordCipherKeys keys;
      keys.digest_key = options_.digest_key;
      keys.digest_iv = options_.digest_iv;
      password = nbase::WideToUtf8(EncryptPasswordDigest(nbase::Utf8ToWide(plain), keys));
    }
    ok = !password.empty() &&
         SeedUser(text(u"user_id"), text(u"username"), password, text(u"nickname"));
  } else if (request.path == "/_standin/teams/join") {
    ok = JoinTeam(text(u"user_id"), text(u"team_code"));
  } else if (request.path == "/_standin/teams/transfer") {
    ok = TransferTeam(text(u"user_id"), text(u"team_id"), text(u"to_user_id"));
  } else if (request.path == "/_standin/codes") {
    // What a real service would text or mail: the last code sent to the target.
    std::vector<SqlRow> rows;
    {
      auto lock = state_.Lock();
      state_.Select("SELECT code FROM codes WHERE target=?", {text(u"target")}, &rows);
    }
    ok = !rows.empty();
    AddJsonString(out, u"code", ok ? nbase::Utf8ToWide(rows[0][0]) : std::u16string(), out);
  } else if (request.path == "/_standin/sessions") {
    const std::string session_id = SeedSession(text(u"user_id"), text(u"device_id"));
    ok = !session_id.empty();
    AddJsonString(out, u"session_id", nbase::Utf8ToWide(session_id), out);
  } else if (request.path == "/_standin/sessions/expire") {
    // The reason "kicked" brings the message about another login; any other reason, or none, makes
    // the session plainly expired.
    ok = state_.SetSessionState(text(u"session_id"), text(u"reason") == "kicked"
                                                         ? SessionState::kKickedOut
                                                         : SessionState::kExpired);
  } else if (request.path == "/_standin/clock") {
    // Without an offset the clock goes back to the system's time.
    SetClockOffset(number(u"offset", 0));
  } else if (request.path == "/_standin/faults") {
    static const std::map<std::string, Fault::Kind> kKinds = {
        {"delay", Fault::Kind::kDelay},
        {"drop", Fault::Kind::kDrop},
        {"status", Fault::Kind::kStatus},
        {"truncated", Fault::Kind::kTruncated},
        {"non_object", Fault::Kind::kNonObject},
        {"deep", Fault::Kind::kDeepBody},
        {"envelope", Fault::Kind::kEnvelope},
        {"duplicate", Fault::Kind::kDuplicate},
        {"repeat_record", Fault::Kind::kRepeatRecord},
        {"repeat_across_pages", Fault::Kind::kRepeatAcrossPages},
        {"huge", Fault::Kind::kHugeBody}};
    // An unknown kind adds no fault and answers 400, so a misspelt test fails at once.
    auto kind = kKinds.find(text(u"kind"));
    ok = kind != kKinds.end();
    if (ok) {
      Fault fault;
      fault.kind = kind->second;
      // Without a path the fault applies to any request.
      fault.path = text(u"path").empty() ? "*" : text(u"path");
      fault.count = static_cast<int>(number(u"count", 1));
      // Anything but "after" means before the endpoint, where nothing has been applied yet.
      fault.after_handler = text(u"when") == "after";
      fault.delay_ms = number(u"delay_ms", 0);
      fault.drop_after_bytes = number(u"drop_after_bytes", 0);
      fault.status = static_cast<int>(number(u"status", 500));
      fault.location = text(u"location");
      fault.code = nbase::Utf8ToWide(text(u"code"));
      fault.msg = nbase::Utf8ToWide(text(u"msg"));
      // Falls back on the depth a new Fault starts with.
      fault.depth = static_cast<int>(number(u"depth", fault.depth));
      fault.huge_bytes = number(u"bytes", 0);
      // The size is declared unless "length" is "none", which makes the answer chunked.
      fault.huge_declared = text(u"length") != "none";
      AddFault(std::move(fault));
    }
  } else if (request.path == "/_standin/faults/clear") {
    ClearFaults();
  } else if (request.path == "/_standin/faults/end_delays") {
    EndDelays();
  } else if (request.path == "/_standin/settings") {
    // Contact details and the newest client version, as the service's own.
    ok = !text(u"key").empty() && SetServiceSetting(*this, text(u"key"), text(u"value"));
  } else if (request.path == "/_standin/push") {
    // How often clients registered with the push server, to see reconnects.
    AddJsonInt64(out, u"registrations", push_ ? push_->registrations_seen() : 0, out);
  } else if (request.path == "/_standin/files") {
    // A file served under /files/<name>, such as an installer.
    ok = nbase::IsPlainFileName(text(u"name"));
    // The name becomes part of a path, so only a plain file name gets this far.
    if (ok) PutFile(text(u"name"), text(u"body"));
  } else if (request.path == "/_standin/requests") {
    JsonValue list(rapidjson::kArrayType);
    // Works on a copy of the log, so requests arriving meanwhile are not held up.
    for (const LoggedRequest& logged : RequestLog()) {
      JsonValue item(rapidjson::kObjectType);
      AddJsonString(item, u"method", nbase::Utf8ToWide(logged.method), out);
      AddJsonString(item, u"target", nbase::Utf8ToWide(logged.target), out);
      AddJsonInt64(item, u"status", logged.status, out);
      list.PushBack(item, out.GetAllocator());
    }
    out.AddMember(u"requests", list, out.GetAllocator());
  } else {
    response.status = 404;
    return;
  }
  response.status = ok ? 200 : 400;
  response.set_content(SerializeJsonUtf8(out), "application/json");
}

}  // namespace zettrapad::standin
