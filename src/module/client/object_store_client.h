// ObjectStoreClient: HEAD, GET and PUT of objects at
// https://<bucket>.<endpoint>/<key>, signed with the storage's HMAC-SHA1
// authorisation:
//
//   Authorization: OSS <key id>:<Base64(HMAC-SHA1(secret, METHOD "\n" Content-MD5 "\n"
//                  Content-Type "\n" Date "\n" <x-oss-* headers> "/" bucket "/" key))>
//
// One libcurl handle per operation, TLS always verified, connect timeout 10 s,
// abandoned when slower than 1 KB/s for 30 s. PUT streams the file with its
// Content-MD5; GET streams into a temporary file beside the target that is
// renamed into place only after a complete 200, so a failed download leaves no
// file. Keys are never joined to folders here; callers check names.
//
// Thread: any; instances share nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "src/module/client/api_client.h"

namespace zettrapad {

// The authorisation header's value. |oss_headers| are the x-oss-* headers,
// lower-case names; they enter the signature sorted by name.
std::string MakeObjectStoreAuthorization(const std::string& key_id, const std::string& secret,
                                         std::string_view method, std::string_view content_md5,
                                         std::string_view content_type, std::string_view date,
                                         const std::map<std::string, std::string>& oss_headers,
                                         std::string_view bucket, std::string_view key);

// The current time as an HTTP date ("Thu, 17 Dec 2026 10:00:00 GMT").
std::string HttpDateNow();

// Base64 of the 16-byte MD5 of the file at |path|; false when it cannot be read.
bool FileContentMd5(const std::string& path, std::string* base64);

class ObjectStoreClient {
 public:
  explicit ObjectStoreClient(std::shared_ptr<const ApiClientConfig> config = GetApiClientConfig());

  // True only when the object exists (any failure counts as absent).
  bool Exists(const std::string& key, std::string* error = nullptr);
  // Puts the file at |path| under |key|; |acl| non-empty sets x-oss-object-acl.
  bool Put(const std::string& key, const std::string& path, const std::string& acl,
           std::string* error);
  // Gets |key| into |path| (created or replaced only after a complete 200).
  bool Get(const std::string& key, const std::string& path, std::string* error);

  std::string ObjectUrl(const std::string& key) const;

 private:
  std::shared_ptr<const ApiClientConfig> config_;
};

}  // namespace zettrapad
