#include "service/endpoints/client_log_endpoints.h"

#include <string>

#include "kit/base/string_util.h"
#include "service/standin_server.h"
#include "src/core/validation.h"

namespace zettrapad::standin {
namespace {

constexpr size_t kMaxBodyBytes = 8u << 20;

}  // namespace

void RegisterClientLogEndpoints(StandInServer& server) {
  server.state().AddSchema(
      "CREATE TABLE IF NOT EXISTS client_logs(name TEXT PRIMARY KEY, log TEXT NOT NULL, "
      "received_at INTEGER NOT NULL)");
  StandInServer* self = &server;
  server.Handle(u"/api/v1/client_log", [self](StandInRequest& request, StandInAnswer& answer) {
    if (request.body.size() > kMaxBodyBytes) {
      answer.status = 413;
      answer.Fail(u"OperationFailed", u"日志过大");
      return;
    }
    const JsonValue* log = request.json_ok ? FindJsonMember(request.json, u"log") : nullptr;
    const std::string name = nbase::WideToUtf8(request.BodyText(u"name"));
    if (!IsValidClientLogName(name) || log == nullptr || !log->IsString()) {
      answer.Fail(u"OperationFailed", u"参数错误");
      return;
    }
    StandInState& state = self->state();
    auto lock = state.Lock();
    if (!state.Exec("INSERT OR REPLACE INTO client_logs(name, log, received_at) VALUES(?, ?, ?)",
                    {name, nbase::WideToUtf8(request.BodyText(u"log")), request.now})) {
      answer.Fail(u"OperationFailed", u"保存失败");
    }
  });
}

}  // namespace zettrapad::standin
