// The one way a transfer's body becomes a local file: it streams into a
// temporary file beside the target (mkstemp, mode 0600) that is renamed into
// place only after a complete 200 of at least |min_bytes| bytes, so a failed,
// refused or cut transfer never leaves a file, old or partial. A body past
// |max_bytes| is refused as it arrives (answer_bound.h).
//
// Thread: any.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "src/module/client/curl_library.h"

namespace zettrapad {

struct FileTransferResult {
  CURLcode code = CURLE_OK;
  long status = 0;
  bool ok = false;  // the file is in place
  std::string error;
};

// The options every transfer of ours shares: |url|, https only, peer and host
// verified (|ca_file| when not empty), the API calls' proxy (none when it is
// empty, not even the environment's), no redirects followed, abandoned when slower than 1 KB/s for
// |low_speed_seconds|.
void ApplyTransferOptions(CURL* curl, const std::string& url, const std::string& ca_file,
                          long low_speed_seconds);

// "transfer failed: <curl's text>", or "status <HTTP status>".
std::string DescribeTransfer(CURLcode code, long status);

// What a download by full address (an installer) may bring.
inline constexpr uint64_t kMaxDownloadedFileBytes = 512ull << 20;

// Performs |curl| (address and options already set); sets the write callback.
FileTransferResult TransferToFile(CURL* curl, const std::string& path, uint64_t max_bytes,
                                  size_t min_bytes = 0);

}  // namespace zettrapad
