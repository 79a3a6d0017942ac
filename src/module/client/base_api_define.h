// The bases every API request and response derives from, the one reader of the
// answer envelope, and the query builder.
//
// A request writes its query (`BuildQueryString`) or its body (`BuildJsonBody`);
// the transport sends them. A response reads the envelope ("code", "msg") of an
// HTTP 200 body and, only under the codes it names (`ReadsDataUnder`, by default
// "OperationSuccess" for `ApiDataResponse`), the "data" object by its field
// table. Requests and responses are plain values: copied into a call task, moved
// between threads, never shared.
//
// Thread: any; no object is used by two threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/status.h"
#include "src/module/db/records/json_fields.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

// Result codes of the envelope and of the transport.
inline constexpr std::u16string_view kCodeOperationSuccess = u"OperationSuccess";
inline constexpr std::u16string_view kCodeOperationFailed = u"OperationFailed";
inline constexpr std::u16string_view kCodeSessionExpired = u"SessionExpired";
inline constexpr std::u16string_view kCodeResolveHostError = u"ResolveHostError";
inline constexpr std::u16string_view kCodeConnectError = u"ConnectError";
inline constexpr std::u16string_view kCodeTimeoutError = u"TimeoutError";
inline constexpr std::u16string_view kCodeParseError = u"ParseError";
inline constexpr std::u16string_view kCode404Error = u"404Error";
inline constexpr std::u16string_view kCodeRequestFailed = u"RequestFailed";
// The service's certificate (or the authority file it is checked against) was
// refused: a connection failure that sync retries, but not "no network" to the user.
inline constexpr std::u16string_view kCodeCertificateRefused = u"CertificateRefused";
inline constexpr std::u16string_view kCodeUploadImageFailed = u"UploadImageFailed";

class BaseRequest {
 public:
  // The constants' default request timeout.
  BaseRequest();
  virtual ~BaseRequest() = default;
  BaseRequest(const BaseRequest&) = default;
  BaseRequest(BaseRequest&&) = default;
  BaseRequest& operator=(const BaseRequest&) = default;
  BaseRequest& operator=(BaseRequest&&) = default;

  // "?key=value&..." appended to the path, or empty.
  virtual std::u16string BuildQueryString() const { return {}; }
  // The compact JSON text of the body, or empty.
  virtual std::u16string BuildJsonBody() const { return {}; }

  bool operator==(const BaseRequest&) const = default;

  int32_t timeout = 30;  // seconds for the whole transfer
  // Sent as the header "Operation-Id" when set: the operation-log row an upload
  // carries, so that a service receiving it again applies it once.
  std::u16string operation_id;
};

class BaseAuthRequest : public BaseRequest {
 public:
  bool operator==(const BaseAuthRequest&) const = default;

  std::u16string session_id;  // the signed-in session, for the signed senders
};

class BaseResponse {
 public:
  BaseResponse() = default;
  virtual ~BaseResponse() = default;
  BaseResponse(const BaseResponse&) = default;
  BaseResponse(BaseResponse&&) = default;
  BaseResponse& operator=(const BaseResponse&) = default;
  BaseResponse& operator=(BaseResponse&&) = default;

  // Reads an HTTP 200 body: the envelope, then "data" under the codes this
  // response reads it for. False (the sender reports "ParseError") for a body
  // that is not one JSON object (NUL, trailing text, too deep), lacks a string
  // "code" or "msg", or whose required "data" is missing or incomplete.
  virtual bool FromJson(const std::u16string& body);

  bool operator==(const BaseResponse&) const = default;

  // ReplyStatus of the answer.
  Status status() const;

  std::u16string code;
  std::u16string msg;
  int64_t duration = 0;  // whole seconds the exchange took

 protected:
  // Whether the answer under |code| carries "data" that this response reads.
  virtual bool ReadsDataUnder(std::u16string_view code) const;
  // Reads the "data" object; true when everything required was there.
  virtual bool ReadData(const JsonValue& data);
};

bool IsNetworkFailureCode(std::u16string_view code);

// An answer's code and message as a status, mapped here once: "OperationSuccess"
// is kOk; a network failure code kNetwork; under "OperationFailed" the refused
// time ("请求时间无效") kTimeRefused; under "SessionExpired" the invalid session
// ("您的登录已失效") kSessionInvalid; a message naming a note or an item that is
// not there ("便签不存在", "事项不存在") kNotFound, "没有权限" kNoRight, and
// "文件夹不存在" kFolderGone (a note change into a folder deleted there);
// anything else kFailed. The message stays the service's text. Also for an
// answer kept as "code:msg" in an operation-log row.
Status ReplyStatus(std::u16string_view code, std::u16string_view msg);

// A request whose JSON body is its own field table (Derived::JsonFields()).
template <class Derived, class Base = BaseAuthRequest>
class ApiBodyRequest : public Base {
 public:
  std::u16string BuildJsonBody() const override {
    return WriteJsonText(static_cast<const Derived&>(*this));
  }
};

// A GET request whose query is its own field table: each member in table order,
// texts and integers as "key=value", values percent-encoded.
template <class Derived, class Base = BaseAuthRequest>
class ApiQueryRequest : public Base {
 public:
  std::u16string BuildQueryString() const override;
};

// A response whose "data" object (under "OperationSuccess") is read strictly by
// Derived's field table.
template <class Derived>
class ApiDataResponse : public BaseResponse {
 protected:
  bool ReadsDataUnder(std::u16string_view code) const override {
    return code == kCodeOperationSuccess;
  }
  bool ReadData(const JsonValue& data) override {
    return ReadJsonFields(data, static_cast<Derived&>(*this));
  }
};

// The team form of a personal body: "team_id" first, then the personal keys.
// One form per call serves both sides (Personal is the personal request).
template <class Personal>
class TeamBody : public ApiBodyRequest<TeamBody<Personal>, Personal> {
 public:
  std::u16string team_id;
  ZP_JSON_SHAPE(TeamBody);
};

template <class Personal>
const JsonTable<TeamBody<Personal>>& TeamBody<Personal>::JsonFields() {
  using D = TeamBody<Personal>;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::BaseFields<D, Personal>(),
  });
  return table;
}

// Builds a query string. Every value is percent-encoded as UTF-8 (only the
// unreserved characters stay), so no id or cursor can add a parameter or change
// the path.
class ApiQuery {
 public:
  ApiQuery& Add(std::u16string_view key, std::u16string_view value);
  ApiQuery& Add(std::u16string_view key, int64_t value);
  // "?k=v&..." or empty when nothing was added.
  std::u16string Build() const;

 private:
  std::u16string text_;
};

std::u16string PercentEncode(std::u16string_view value);

// The query of a field table (used by ApiQueryRequest); an empty "team_id" (the
// lists of every team) is left out.
std::u16string BuildQueryFromFields(const std::vector<json_internal::FieldSpec>& fields,
                                    const void* owner);

template <class Derived, class Base>
std::u16string ApiQueryRequest<Derived, Base>::BuildQueryString() const {
  return BuildQueryFromFields(JsonSchema<Derived>::Table().fields(),
                              static_cast<const Derived*>(this));
}

}  // namespace zettrapad

// A payload record of the calls: its keys go into a nested object
// (WriteToObject) or the body's root (WriteToDocument, whose document must be an
// object), always all of them in table order; FromJson reads them back strictly,
// true when every key was there with its type.
#define ZP_API_RECORD(Type)                                                                       \
  void WriteToObject(::zettrapad::JsonValue& object, ::zettrapad::JsonDocument& document) const { \
    ::zettrapad::WriteJsonFields(*this, object, document.GetAllocator());                         \
  }                                                                                               \
  void WriteToDocument(::zettrapad::JsonDocument& document) const {                               \
    ::zettrapad::WriteJsonFields(*this, document, document.GetAllocator());                       \
  }                                                                                               \
  bool FromJson(const ::zettrapad::JsonValue& object) {                                           \
    return ::zettrapad::ReadJsonFields(object, *this);                                            \
  }                                                                                               \
  ZP_JSON_SHAPE(Type)
