#include "src/module/client/file_transfer.h"

#include <stdio.h>
#include <unistd.h>

#include <cstdio>

#include "src/module/client/answer_bound.h"
#include "src/module/client/api_client.h"
#include "src/module/client/https_transport.h"

namespace zettrapad {
namespace {

struct Sink {
  FILE* file = nullptr;
  AnswerBound bound;
  size_t bytes = 0;
};

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  if (!sink->bound.Take(size * count)) return 0;
  const size_t written = std::fwrite(data, 1, size * count, sink->file);
  sink->bytes += written;
  return written;  // short: libcurl ends the transfer with a write error
}

}  // namespace

std::string DescribeTransfer(CURLcode code, long status) {
  if (code != CURLE_OK) return std::string("transfer failed: ") + libcurl::EasyStrerror(code);
  return "status " + std::to_string(status);
}

void ApplyTransferOptions(CURL* curl, const std::string& url, const std::string& ca_file,
                          long low_speed_seconds) {
  libcurl::EasySetopt(curl, CURLOPT_URL, url.c_str());
  libcurl::EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  libcurl::EasySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  libcurl::EasySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_file.empty()) libcurl::EasySetopt(curl, CURLOPT_CAINFO, ca_file.c_str());
  libcurl::EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The proxy the API calls take; an empty text also keeps the environment's away.
  libcurl::EasySetopt(curl, CURLOPT_PROXY,
                      NormalizeProxyUri(ApiClient::GetInstance().proxy_uri()).c_str());
  libcurl::EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  libcurl::EasySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1024L);
  libcurl::EasySetopt(curl, CURLOPT_LOW_SPEED_TIME, low_speed_seconds);
}

FileTransferResult TransferToFile(CURL* curl, const std::string& path, uint64_t max_bytes,
                                  size_t min_bytes) {
  FileTransferResult result;
  std::string temp = path + ".partXXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    result.error = "cannot create a temporary file beside the target";
    return result;
  }
  Sink sink{::fdopen(fd, "wb"), AnswerBound(max_bytes)};
  if (sink.file == nullptr) {
    ::close(fd);
    ::unlink(temp.c_str());
    result.error = "cannot open the temporary file";
    return result;
  }
  libcurl::EasySetopt(curl, CURLOPT_WRITEFUNCTION, &WriteToSink);
  libcurl::EasySetopt(curl, CURLOPT_WRITEDATA, &sink);
  sink.bound.Apply(curl);
  result.code = sink.bound.Result(libcurl::EasyPerform(curl));
  libcurl::EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  const bool complete = result.code == CURLE_OK && result.status == 200;
  const bool flushed = std::fflush(sink.file) == 0 && ::fsync(::fileno(sink.file)) == 0;
  const bool closed = std::fclose(sink.file) == 0;
  if (result.code == CURLE_FILESIZE_EXCEEDED) {
    result.error = sink.bound.Words();
  } else if (!complete) {
    result.error = DescribeTransfer(result.code, result.status);
  } else if (!flushed || !closed) {
    result.error = "cannot write the local file";
  } else if (sink.bytes < min_bytes) {
    result.error = "the body is empty";
  } else if (std::rename(temp.c_str(), path.c_str()) != 0) {
    result.error = "cannot move the file into place";
  } else {
    result.ok = true;
    return result;
  }
  ::unlink(temp.c_str());
  return result;
}

}  // namespace zettrapad
