#include "src/module/client/object_store_client.h"

#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>

#include "kit/base/crypto_library.h"
#include "src/module/client/curl_library.h"
#include "src/module/client/file_transfer.h"
#include "src/module/client/https_transport.h"

namespace zettrapad {
namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

std::string Base64(const unsigned char* bytes, size_t size) {
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  if (!crypto) return {};
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  const int length = crypto->encode_block(reinterpret_cast<unsigned char*>(out.data()), bytes,
                                          static_cast<int>(size));
  out.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return out;
}

// The key in a URL path: every byte but the unreserved ones and '/' escaped.
std::string EncodeKeyPath(const std::string& key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : key) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* user) {
  return std::fread(buffer, size, count, static_cast<FILE*>(user)) * size;
}

void ApplyCommonOptions(CURL* curl, const ApiClientConfig& config, const std::string& url,
                        curl_slist** connect_to) {
  ApplyTransferOptions(curl, url, config.ca_file, 30L);
  libcurl::EasySetopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  if (!config.oss_connect_to.empty()) {
    const std::string host = config.oss_bucket + "." + config.oss_endpoint;
    *connect_to = libcurl::SlistAppend(nullptr, (host + ":443:" + config.oss_connect_to).c_str());
    libcurl::EasySetopt(curl, CURLOPT_CONNECT_TO, *connect_to);
  }
}

// The request's header lines: Date, the given Content-MD5 and Content-Type, the
// x-oss-* headers and the authorisation over them.
std::unique_ptr<curl_slist, libcurl::SlistDeleter> SignedHeaders(
    const ApiClientConfig& config, const char* method, const std::string& key,
    const std::string& content_md5 = {}, const std::string& content_type = {},
    const std::map<std::string, std::string>& oss_headers = {}) {
  std::unique_ptr<curl_slist, libcurl::SlistDeleter> headers;
  auto add = [&headers](const std::string& line) {
    headers.reset(libcurl::SlistAppend(headers.release(), line.c_str()));
  };
  const std::string date = HttpDateNow();
  add("Date: " + date);
  if (!content_md5.empty()) add("Content-MD5: " + content_md5);
  if (!content_type.empty()) add("Content-Type: " + content_type);
  add("Expect:");
  for (const auto& [name, value] : oss_headers) add(name + ": " + value);
  add("Authorization: " + MakeObjectStoreAuthorization(config.oss_access_key_id,
                                                       config.oss_access_key_secret, method,
                                                       content_md5, content_type, date, oss_headers,
                                                       config.oss_bucket, key));
  return headers;
}

}  // namespace

std::string MakeObjectStoreAuthorization(const std::string& key_id, const std::string& secret,
                                         std::string_view method, std::string_view content_md5,
                                         std::string_view content_type, std::string_view date,
                                         const std::map<std::string, std::string>& oss_headers,
                                         std::string_view bucket, std::string_view key) {
  std::string text;
  text.append(method).append("\n");
  text.append(content_md5).append("\n");
  text.append(content_type).append("\n");
  text.append(date).append("\n");
  for (const auto& [name, value] : oss_headers)
    text.append(name).append(":").append(value).append("\n");
  text.append("/").append(bucket).append("/").append(key);
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  if (!crypto) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (crypto->hmac(crypto->sha1(), secret.data(), static_cast<int>(secret.size()),
                   reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest,
                   &length) == nullptr) {
    return {};
  }
  return "OSS " + key_id + ":" + Base64(digest, length);
}

std::string HttpDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof(text), "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

bool FileContentMd5(const std::string& path, std::string* base64) {
  std::string digest;
  if (!nbase::libcrypto::DigestFile(nbase::libcrypto::Digest::kMd5, path, &digest)) return false;
  *base64 = Base64(reinterpret_cast<const unsigned char*>(digest.data()), digest.size());
  return true;
}

ObjectStoreClient::ObjectStoreClient(std::shared_ptr<const ApiClientConfig> config)
    : config_(std::move(config)) {
  EnsureCurlInitialized();
}

std::string ObjectStoreClient::ObjectUrl(const std::string& key) const {
  return "https://" + config_->oss_bucket + "." + config_->oss_endpoint + "/" + EncodeKeyPath(key);
}

bool ObjectStoreClient::Exists(const std::string& key, std::string* error) {
  std::unique_ptr<CURL, libcurl::EasyDeleter> handle(libcurl::EasyInit());
  if (!handle) return false;
  curl_slist* connect_to = nullptr;
  std::unique_ptr<curl_slist, libcurl::SlistDeleter> connect_guard;
  ApplyCommonOptions(handle.get(), *config_, ObjectUrl(key), &connect_to);
  connect_guard.reset(connect_to);
  const auto headers = SignedHeaders(*config_, "HEAD", key);
  libcurl::EasySetopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
  libcurl::EasySetopt(handle.get(), CURLOPT_NOBODY, 1L);
  libcurl::EasySetopt(handle.get(), CURLOPT_WRITEFUNCTION, &DiscardBody);
  const CURLcode code = libcurl::EasyPerform(handle.get());
  long status = 0;
  libcurl::EasyGetinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK && status == 200) return true;
  if (error != nullptr) *error = DescribeTransfer(code, status);
  return false;
}

bool ObjectStoreClient::Put(const std::string& key, const std::string& path, const std::string& acl,
                            std::string* error) {
  std::string content_md5;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file || !FileContentMd5(path, &content_md5)) {
    *error = "cannot read the local file";
    return false;
  }
  std::fseek(file.get(), 0, SEEK_END);
  const long size = std::ftell(file.get());
  std::rewind(file.get());
  std::unique_ptr<CURL, libcurl::EasyDeleter> handle(libcurl::EasyInit());
  if (!handle || size < 0) {
    *error = "cannot start the transfer";
    return false;
  }
  curl_slist* connect_to = nullptr;
  std::unique_ptr<curl_slist, libcurl::SlistDeleter> connect_guard;
  ApplyCommonOptions(handle.get(), *config_, ObjectUrl(key), &connect_to);
  connect_guard.reset(connect_to);
  std::map<std::string, std::string> oss_headers;
  if (!acl.empty()) oss_headers["x-oss-object-acl"] = acl;
  const auto headers =
      SignedHeaders(*config_, "PUT", key, content_md5, "application/octet-stream", oss_headers);
  libcurl::EasySetopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
  libcurl::EasySetopt(handle.get(), CURLOPT_UPLOAD, 1L);
  libcurl::EasySetopt(handle.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  libcurl::EasySetopt(handle.get(), CURLOPT_READFUNCTION, &ReadFromFile);
  libcurl::EasySetopt(handle.get(), CURLOPT_READDATA, file.get());
  libcurl::EasySetopt(handle.get(), CURLOPT_WRITEFUNCTION, &DiscardBody);
  const CURLcode code = libcurl::EasyPerform(handle.get());
  long status = 0;
  libcurl::EasyGetinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK && status == 200) return true;
  *error = DescribeTransfer(code, status);
  return false;
}

bool ObjectStoreClient::Get(const std::string& key, const std::string& path, std::string* error) {
  std::unique_ptr<CURL, libcurl::EasyDeleter> handle(libcurl::EasyInit());
  if (!handle) {
    *error = "cannot start the transfer";
    return false;
  }
  curl_slist* connect_to = nullptr;
  ApplyCommonOptions(handle.get(), *config_, ObjectUrl(key), &connect_to);
  std::unique_ptr<curl_slist, libcurl::SlistDeleter> connect_guard(connect_to);
  const auto headers = SignedHeaders(*config_, "GET", key);
  libcurl::EasySetopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
  // Only a 200 body is written; anything else fails the transfer at once.
  libcurl::EasySetopt(handle.get(), CURLOPT_FAILONERROR, 1L);
  FileTransferResult result = TransferToFile(handle.get(), path, kMaxAnswerBytes);
  if (!result.ok) *error = std::move(result.error);
  return result.ok;
}

}  // namespace zettrapad
