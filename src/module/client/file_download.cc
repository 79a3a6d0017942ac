#include "src/module/client/file_download.h"

#include <memory>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/ui/core/language_table.h"
#include "src/module/client/account_clients.h"
#include "src/module/client/api_client.h"
#include "src/module/client/curl_library.h"
#include "src/module/client/file_transfer.h"
#include "src/tool/random_ids.h"

namespace zettrapad {
namespace {

// A name that stays inside the folder: no separator, not "." or "..", no
// control character.
bool IsPlainFileName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name) {
    if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

void SetCode(DownloadFileResponse& response, std::u16string_view code, const char16_t* text_id) {
  response.code = std::u16string(code);
  response.msg = ui::LanguageTable::GetText(text_id);
}

}  // namespace

std::u16string DownloadFileName(const DownloadFileRequest& request) {
  const std::u16string& url = request.url;
  size_t cut = url.rfind(u'\\');
  if (cut == std::u16string::npos) cut = url.rfind(u'/');
  const std::u16string from_url = cut == std::u16string::npos ? url : url.substr(cut + 1);
  if (IsPlainFileName(from_url)) return from_url;
  if (IsPlainFileName(request.file_name)) return request.file_name;
  return CreateUuidString();
}

DownloadFileResponse DownloadFileNow(const DownloadFileRequest& request) {
  DownloadFileResponse response;
  const std::u16string path = request.folder + DownloadFileName(request);
  std::unique_ptr<CURL, libcurl::EasyDeleter> handle(libcurl::EasyInit());
  if (!handle) {
    SetCode(response, kCodeDownloadFailed, u"STRID_REQUEST_DOWNLOAD_FILE_FAILED");
    return response;
  }
  CURL* curl = handle.get();
  const std::string url = nbase::WideToUtf8(request.url);
  ApplyTransferOptions(curl, url, GetApiClientConfig()->ca_file, 60L);
  libcurl::EasySetopt(curl, CURLOPT_FAILONERROR, 1L);
  const FileTransferResult result =
      TransferToFile(curl, nbase::WideToUtf8(path), kMaxDownloadedFileBytes, 1);
  if (result.code == CURLE_FILESIZE_EXCEEDED) {
    ZLOG_WAR(u"下载的文件过大，已拒收：{0}") << nbase::Utf8ToWide(result.error);
  }
  if (result.ok) {
    SetCode(response, kCodeOperationSuccess, u"STRID_REQUEST_DOWNLOAD_FILE_FINISHED");
    response.file_path = path;
  } else if (result.code == CURLE_OPERATION_TIMEDOUT) {
    SetCode(response, kCodeTimeoutError, u"STRID_REQUEST_TIMEOUT_ERROR");
  } else if (result.code == CURLE_COULDNT_CONNECT) {
    SetCode(response, kCodeConnectError, u"STRID_REQUEST_CONNECT_ERROR");
  } else {
    SetCode(response, kCodeDownloadFailed, u"STRID_REQUEST_DOWNLOAD_FILE_FAILED");
  }
  return response;
}

int32_t ApiClientForOther::DownloadFile(
    DownloadFileRequest request, ApiCallback<DownloadFileRequest, DownloadFileResponse> callback) {
  const int32_t id = ApiRequestIdCounter().fetch_add(1) + 1;
  nbase::PostTaskToThread(kServiceThreadNumber,
                          [id, request = std::move(request), callback = std::move(callback)]() {
                            DownloadFileResponse response = DownloadFileNow(request);
                            if (callback) callback(static_cast<int64_t>(id), request, response);
                          });
  return id;
}

}  // namespace zettrapad
