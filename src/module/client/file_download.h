// A file fetched by its full address into a folder (the installer of an update,
// the contact QR-code image). Its own plain GET: none of the API's headers, the
// API calls' proxy, no redirects, the certificate verified, abandoned when
// slower than 1 KB/s for 60 s so a stalled server cannot hold the Service
// thread for ever.
//
// Thread: DownloadFileNow blocks the calling thread (the Service thread).
#pragma once

#include <string>

#include "src/module/client/base_api_define.h"

namespace zettrapad {

inline constexpr std::u16string_view kCodeDownloadFailed = u"DownloadFailed";

class DownloadFileRequest : public BaseRequest {
 public:
  std::u16string url;        // the complete address
  std::u16string folder;     // ends with a separator; the name is appended as is
  std::u16string file_name;  // used when the address yields no plain name
};

class DownloadFileResponse : public BaseResponse {
 public:
  std::u16string file_path;  // the written file, on success
};

// The name the file gets: the address's last segment (after the last "\", else
// the last "/") when it is a plain file name, else |file_name| when that is
// one, else a new UUID.
std::u16string DownloadFileName(const DownloadFileRequest& request);

// Downloads on the calling thread. Success: "OperationSuccess" and the path.
// Timeout and no connection have their codes; everything else, an empty body
// and a file that cannot be written included, is "DownloadFailed" and leaves
// no file behind.
DownloadFileResponse DownloadFileNow(const DownloadFileRequest& request);

}  // namespace zettrapad
