#include <httplib.h>

#include <mutex>
#include <string>
#include <utility>

#include "service/standin_server.h"

namespace zettrapad::standin {

void StandInServer::PutFile(const std::string& name, std::string body) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[name] = std::move(body);
}

void StandInServer::ServeFile(const httplib::Request& request, httplib::Response& response,
                              LoggedRequest& logged) {
  std::string body;
  bool found = false;
  if (request.method == "GET") {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = files_.find(request.path.substr(kFilesPrefix.size()));
    found = it != files_.end();
    if (found) body = it->second;
  }
  Fault fault;
  if (TakeFault(request.path, false, &fault) && ApplyFault(fault, response, body, logged)) return;
  if (!found) {
    response.status = 404;
    response.set_content("not found", "text/plain");
    return;
  }
  response.status = 200;
  response.set_content(std::move(body), "application/octet-stream");
}

}  // namespace zettrapad::standin
