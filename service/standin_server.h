// The stand-in service: the HTTPS JSON API and the object storage the client
// speaks, on cpp-httplib with our OpenSSL, for tests and local use.
//
// Every request passes one hook before its endpoint: it is logged, the faults
// that tests set are applied, and signed API paths are checked (signature over
// what was sent, timestamp within 5 minutes of the stand-in's clock, a nonce not
// seen before, an open session). Routes come from the client's path table;
// endpoints are registered per path (`Handle`) by the endpoint files listed in
// `RegisterEndpoints` (endpoints.cc). A table path without an endpoint answers
// HTTP 501. Storage requests are those whose Host is <bucket>.<endpoint>.
//
// The test control (`control()`, and the "/_standin/" routes when
// `control_routes` is set) seeds users and sessions, moves the clock, reads the
// request log and sets faults.
//
// Thread: Start and Stop on one thread; endpoints run on the server's workers
// and reach the state through its lock; the control is safe from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "service/standin_push.h"
#include "service/standin_state.h"
#include "src/core/api_paths.h"
#include "src/module/db/records/json_fields.h"
#include "src/utils/json_accessors.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace zettrapad::standin {

struct StandInOptions {
  std::string host = "127.0.0.1";
  int port = 0;       // 0: any free port
  int push_port = 0;  // 0: any free port
  std::string cert_file;
  std::string key_file;
  std::string database_path = ":memory:";
  std::string storage_folder;  // where object bodies are kept; empty: a new temporary folder
  bool control_routes = false;
  // Object storage: requests for <bucket>.<endpoint> are storage requests.
  std::string oss_endpoint = "oss.standin.test";
  std::string oss_bucket = "zettrapad";
  std::string oss_access_key_id = "standin-key-id";
  std::string oss_access_key_secret = "standin-key-secret";
  // The password form's key and IV the program uses, for users the control
  // seeds with a plain password; empty: such users cannot be seeded.
  std::string digest_key;
  std::string digest_iv;
};

// A fault for the next |count| requests to |path| (an API path, or "/" + object
// key for storage; "*" for any), applied before the endpoint runs or after it
// ran (its effects stay, its answer is replaced).
struct Fault {
  enum class Kind {
    kDelay,              // wait |delay_ms|, then answer as usual
    kDrop,               // close the connection after |drop_after_bytes| bytes of the body
    kStatus,             // answer |status| (with |location| when set)
    kTruncated,          // a 200 body cut in the middle of the JSON
    kNonObject,          // a 200 body that is a JSON array
    kDeepBody,           // a 200 body nested |depth| arrays deep
    kEnvelope,           // a 200 envelope with |code| and |msg|, no data
    kDuplicate,          // API requests, before the endpoint: delivered twice (its push
                         // sent twice), the second delivery's answer sent
    kRepeatRecord,       // API answers, after the endpoint: every list of records in
                         // "data" gets its first record again at its end
    kRepeatAcrossPages,  // API answers, after the endpoint: the last record of
                         // every list in "data" comes again first in the next
                         // answer to the same path (the next page)
    kHugeBody,           // a 200 envelope padded to |huge_bytes| bytes, made as it
                         // is sent (never held), with its Content-Length when
                         // |huge_declared|, else in chunks
  };
  Kind kind = Kind::kStatus;
  std::string path = "*";
  int count = 1;
  bool after_handler = false;
  int64_t delay_ms = 0;
  int64_t drop_after_bytes = 0;
  int status = 500;
  std::string location;
  std::u16string code;
  std::u16string msg;
  std::string data;  // kEnvelope: the raw JSON of its "data", when not empty
  int depth = 100000;
  int64_t huge_bytes = 0;
  bool huge_declared = true;
};

// Where the stand-in serves plain files (downloads by full address).
inline constexpr std::string_view kFilesPrefix = "/files/";

struct LoggedRequest {
  std::string method;
  std::string host;
  std::string target;  // path and query as sent
  std::string path;
  std::multimap<std::string, std::string> query;  // decoded
  std::map<std::string, std::string> headers;
  std::string body;  // up to 64 KB
  bool storage = false;
  int status = 0;  // status of the answer (0: dropped)
  bool dropped = false;
  std::string answer;  // the answer's body, up to 64 KB (empty when dropped)
};

// A signed POST the endpoint accepted ("OperationSuccess"), at the stand-in's clock.
struct AcceptedChange {
  int64_t at = 0;
  std::string user_id;
  std::string path;
  std::string operation_id;  // its "Operation-Id" header, or empty
  std::string body;
};

// The newest entries only, at most |max_entries| of them and |max_bytes| by
// their owners' count: a long run stays flat, and the control still shows
// what happened lately. Not locked: its owner's lock guards it.
template <class T>
class RecentEntries {
 public:
  RecentEntries(size_t max_entries, size_t max_bytes)
      : max_entries_(max_entries), max_bytes_(max_bytes) {}
  void Add(T entry, size_t bytes) {
    entries_.push_back({std::move(entry), bytes});
    bytes_ += bytes;
    while (entries_.size() > max_entries_ || (bytes_ > max_bytes_ && entries_.size() > 1)) {
      bytes_ -= entries_.front().second;
      entries_.pop_front();
    }
  }
  std::vector<T> Copy() const {
    std::vector<T> copy;
    copy.reserve(entries_.size());
    for (const auto& [entry, bytes] : entries_) copy.push_back(entry);
    return copy;
  }
  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }

 private:
  size_t max_entries_;
  size_t max_bytes_;
  std::deque<std::pair<T, size_t>> entries_;
  size_t bytes_ = 0;
};

// What an endpoint sees.
struct StandInRequest {
  const ApiPathEntry* entry = nullptr;
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> query;  // decoded
  std::string body;                               // UTF-8 as received
  JsonDocument json;                              // the body when it is a JSON object
  bool json_ok = false;
  std::string session_id;  // signed paths: the checked, open session
  std::string user_id;     // and its user
  std::string device_id;
  std::string device_name;
  std::string os;
  int64_t now = 0;  // the stand-in's clock, seconds
  // The order it came in, among the API requests since the start (a request
  // held up before its endpoint keeps the place it came in at).
  uint64_t arrival = 0;

  // The first query value of |key|, or empty.
  std::string QueryValue(const std::string& key) const;
  // The body's string member |key|, or empty.
  std::u16string BodyText(std::u16string_view key) const;
};

// What an endpoint answers: an envelope whose data is built in |data|.
class StandInAnswer {
 public:
  StandInAnswer();
  void Fail(std::u16string code, std::u16string msg);
  // The "data" object (created on first use); sent only with "OperationSuccess"
  // unless |data_with_any_code|.
  JsonValue& data();
  JsonAllocator& allocator() { return document_.GetAllocator(); }
  JsonDocument& document() { return document_; }
  template <class T>
  void SetData(const T& record) {
    WriteJsonFields(record, data(), allocator());
  }
  std::string Serialize() const;

  std::u16string code = u"OperationSuccess";
  std::u16string msg;
  int status = 200;
  // The data also goes with another code (codes that carry data of their own).
  bool data_with_any_code = false;
  // Refused, and yet a change the other computers list (a text kept in a
  // deleted note's row): they are told of it as of an applied one.
  bool told_though_refused = false;

 private:
  JsonDocument document_;
  bool has_data_ = false;
};

using StandInHandler = std::function<void(StandInRequest&, StandInAnswer&)>;

class StandInServer {
 public:
  explicit StandInServer(StandInOptions options);
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // Opens the state, binds and serves on a thread of its own. False (with a
  // message in |error|) when the certificate, the database or the port fail.
  bool Start(std::string* error);
  void Stop();

  int port() const { return port_; }
  std::string base_address() const;  // "https://127.0.0.1:<port>"
  // The push server, on a loopback port of its own; started with the API.
  StandInPushServer& push() { return *push_; }
  int push_port() const { return push_ ? push_->port() : 0; }
  const StandInOptions& options() const { return options_; }
  StandInState& state() { return state_; }

  // The endpoint of an API path; the path must be in the path table. Before
  // Start only: the workers read the endpoints without a lock.
  void Handle(std::u16string_view path, StandInHandler handler);

  // The stand-in's clock: the system's plus an offset.
  int64_t Now() const;
  void SetClockOffset(int64_t seconds);

  // Test control.
  bool SeedUser(const std::string& user_id, const std::string& username,
                const std::string& password, const std::string& nickname);
  // A new open session of |user_id|; its id.
  std::string SeedSession(const std::string& user_id, const std::string& device_id = {});
  // |user_id| joins the team whose join code is |team_code| as a signed join
  // does, its members told by push; false for an unknown user or code.
  bool JoinTeam(const std::string& user_id, const std::string& team_code);
  // The creator |user_id| hands team |team_id| to its member |to_user_id| as
  // a signed transfer does, the members told by push; false when refused.
  bool TransferTeam(const std::string& user_id, const std::string& team_id,
                    const std::string& to_user_id);
  void AddFault(Fault fault);
  // The requests that delay faults hold now go on at once.
  void EndDelays();
  // A file served at GET "/files/<name>" (faults by that path); others are 404.
  void PutFile(const std::string& name, std::string body);
  void ClearFaults();
  // How many faults are still to hit a request.
  size_t PendingFaults() const;
  // The last kKeptRequests requests (fewer when they are large).
  static constexpr size_t kKeptRequests = 4096;
  std::vector<LoggedRequest> RequestLog() const;
  void ClearRequestLog();
  // The last kKeptRequests accepted changes (fewer when they are large).
  std::vector<AcceptedChange> AcceptedChanges() const;
  // How long a repeat of an applied operation is answered from the store; a
  // failure is never stored, so a repeat of it reaches the endpoint again.
  static constexpr int64_t kOperationAnswerLifetimeSeconds = 86'400;
  // How often each "<user id>\n<operation id>" reached its endpoint. A signed
  // request with an "Operation-Id" already answered for its user gets that
  // first success again and is not applied.
  std::map<std::string, int> OperationApplications() const;

  // The "METHOD path" lines of every route.
  static std::vector<std::string> ListRoutes();

 private:
  void Serve(const httplib::Request& request, httplib::Response& response);
  void ServeApi(const httplib::Request& request, httplib::Response& response,
                const ApiPathEntry& entry, LoggedRequest& logged);
  struct ApiOutcome {
    int status = 200;
    std::string body;
  };
  // One delivery of an API request: checks, the endpoint, the answer; an
  // accepted change is announced |announcements| times.
  ApiOutcome Deliver(const httplib::Request& request, const ApiPathEntry& entry, uint64_t arrival,
                     int announcements);
  void ServeStorage(const httplib::Request& request, httplib::Response& response,
                    LoggedRequest& logged);
  void ServeFile(const httplib::Request& request, httplib::Response& response,
                 LoggedRequest& logged);
  void ServeControl(const httplib::Request& request, httplib::Response& response);
  bool CheckSigned(const httplib::Request& request, StandInRequest& call, StandInAnswer& answer);
  bool TakeFault(const std::string& path, bool after_handler, Fault* fault);
  // True when the fault answered (the endpoint is skipped or its answer replaced).
  bool ApplyFault(const Fault& fault, httplib::Response& response, const std::string& body,
                  LoggedRequest& logged);
  // kRepeatAcrossPages: keeps the last records of |body|'s lists for the next
  // answer to |path|, and puts records kept for |path| before its lists.
  void CarryLastRecords(const std::string& path, const std::string& body);
  std::string WithCarriedRecords(const std::string& path, const std::string& body);
  void Wait(int64_t milliseconds);
  bool IsStorageHost(const std::string& host) const;
  // A team as it was before a change that may take its members away.
  struct TeamBefore {
    std::string name;
    std::vector<std::string> members;  // user ids
  };
  // Read only for the calls that remove members, hand a team over or end it.
  TeamBefore ReadTeamBefore(const StandInRequest& call);
  // Answers |path| as |user_id|'s signed call with |body| would be, and
  // tells who it concerns; false for an unknown user or a refused call.
  bool RunAs(const std::string& user_id, std::u16string_view path, JsonDocument body);
  // Tells the other sessions of the user (or the team's members) about an
  // accepted change.
  void AnnounceChange(const StandInRequest& call, const TeamBefore& before, StandInAnswer& answer);
  // True when |call| made, joined, left or changed a team or its members;
  // those it concerns are told.
  bool AnnounceMembershipChange(const StandInRequest& call, const TeamBefore& before,
                                StandInAnswer& answer);
  // The user ids of |team_id|'s members.
  std::vector<std::string> TeamMembers(const std::string& team_id);

  StandInOptions options_;
  StandInState state_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::unique_ptr<StandInPushServer> push_;
  std::thread thread_;
  int port_ = 0;
  std::string own_storage_folder_;

  std::map<std::u16string, StandInHandler, std::less<>> handlers_;

  mutable std::mutex mutex_;  // faults, log, clock, stopping
  std::condition_variable wake_;
  bool stopping_ = false;
  uint64_t delays_ended_ = 0;  // EndDelays calls so far
  std::vector<Fault> faults_;
  static constexpr size_t kKeptBytes = 32u << 20;
  RecentEntries<LoggedRequest> log_{kKeptRequests, kKeptBytes};
  int64_t clock_offset_ = 0;
  std::atomic<uint64_t> arrivals_{0};
  std::map<std::string, std::string> files_;                          // by name, under mutex_
  RecentEntries<AcceptedChange> changes_{kKeptRequests, kKeptBytes};  // under mutex_
  // Records for the next page, by path and list name; under mutex_.
  std::map<std::string, std::map<std::u16string, std::string>> carried_;

  struct AppliedOperation {
    ApiOutcome answer;  // the first success, given again to every repeat
    int applications = 0;
    int64_t stored_at = 0;  // service seconds
    std::string path;       // the endpoint it was applied at
  };
  mutable std::mutex operations_mutex_;  // taken before mutex_ and the state's lock
  std::map<std::string, AppliedOperation> operations_;
};

// Every endpoint file's registration (endpoints.cc lists them).
void RegisterEndpoints(StandInServer& server);

}  // namespace zettrapad::standin
