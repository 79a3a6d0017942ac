// The transport against bare libcurl on the same stand-in: one signed round
// trip on a fresh connection, and a 10 MB picture up and down. Run in a release
// build; the ratios of the pairs are the figures.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/client/api_client.h"
#include "src/module/client/api_signature.h"
#include "src/module/client/object_store_client.h"
#include "src/tool/random_ids.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad {
namespace {

// 10,485,760 bytes; the bare upload announces this number as its length, so it must match the file
// that Setup writes.
constexpr size_t kPictureBytes = 10 * 1024 * 1024;

struct Setup {
  testing::StandInFixture standin;
  std::string session;
  std::string picture;   // local 10 MB file
  std::string download;  // target of the downloads

  Setup() {
    std::string error;
    if (!standin.Start(&error)) {
      std::fprintf(stderr, "stand-in: %s\n", error.c_str());
      std::abort();
    }
    standin.server().SeedUser("u1", "u@x", "p", "n");
    session = standin.server().SeedSession("u1");
    picture = standin.folder() + "picture.png";
    download = standin.folder() + "downloaded.png";
    std::string bytes(kPictureBytes, '\0');
    // Because 251 is prime, the values 0 to 250 each occur once in every 251 bytes (0, 131, 11,
    // 142 and so on), so the picture is not one repeated byte.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    nbase::WriteFileAtomically(picture, bytes);
    std::string put_error;
    // Stores the object that both download benchmarks fetch.
    ObjectStoreClient().Put("bench/picture.png", picture, {}, &put_error);
  }
};

Setup& Get() {
  static Setup* setup = new Setup();
  return *setup;
}

// libcurl takes any return other than the full byte count as a write error, so this claims all of
// it. With no write function set, the body would go to standard output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
// fwrite counts elements, so the result is multiplied back to bytes. A short write returns less
// than was offered, and libcurl then aborts the transfer.
size_t ToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}
// At the end of the file fread gives 0, which tells libcurl that the upload data is complete.
size_t FromFile(char* data, size_t size, size_t count, void* file) {
  return std::fread(data, size, count, static_cast<FILE*>(file)) * size;
}

// A curl handle set up as the client would for |url|, headers given.
CURL* BareHandle(const std::string& url, curl_slist* headers, curl_slist** connect_to) {
  // libcurl copies string options such as the URL, so those may go away after this returns. It
  // does not copy the header and connect-to lists: the caller keeps them until the transfer is
  // over and frees them itself.
  const ApiClientConfig config = Get().standin.client_config();
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, config.ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Passed only for the object store. The entry has the form host:port:target, so with bucket b
  // and endpoint e it begins "b.e:443:". The connection then goes to the configured target, while
  // the URL, and with it the host name used for TLS, stays the same.
  if (connect_to != nullptr) {
    *connect_to = curl_slist_append(
        nullptr,
        (config.oss_bucket + "." + config.oss_endpoint + ":443:" + config.oss_connect_to).c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, *connect_to);
  }
  return curl;
}

void BM_SignedRoundTripClient(benchmark::State& state) {
  const std::u16string session = nbase::Utf8ToWide(Get().session);
  BaseAuthRequest request;
  for (auto _ : state) {
    // New in every round, so that a success code from an earlier round can't hide a failure.
    BaseResponse response;
    ApiClient::GetInstance().GetSigned(session, u"/api/v1/ping", request, response);
    if (response.code != kCodeOperationSuccess) state.SkipWithError("ping failed");
  }
}

void BM_SignedRoundTripBareCurl(benchmark::State& state) {
  const std::string base = Get().standin.client_config().base_address;
  const std::string uri = "/api/v1/ping";
  for (auto _ : state) {
    // Time stamp, nonce and signature are made inside the loop, so the figure includes the signing
    // and no request repeats a nonce on purpose.
    const std::string ts = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
    const std::string nonce = MakeRandomString();
    curl_slist* headers = nullptr;
    // The signature is computed over the same session, time stamp and nonce that are sent as
    // headers; a difference between them would make it invalid. The last argument is empty because
    // the request has no body.
    for (const std::string& line : std::initializer_list<std::string>{
             std::string("Content-Type: application/json"), "DeviceId: d", "DeviceName: n",
             "Nonce: " + nonce, "OS: linux", "SessionId: " + Get().session,
             "Signature: " + MakeApiSignature(base, uri, Get().session, ts, nonce, ""),
             "Timestamp: " + ts, std::string("UserAgent: zettrapad-windows-8.0.5")}) {
      headers = curl_slist_append(headers, line.c_str());
    }
    std::string body;
    CURL* curl = BareHandle(base + uri, headers, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("bare ping failed");
    // A new handle per round starts with an empty connection pool, which is what makes each
    // connection fresh. The handle goes before the list it points to.
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
  }
}

void BM_Upload10MbClient(benchmark::State& state) {
  ObjectStoreClient store;
  std::string error;
  for (auto _ : state) {
    if (!store.Put("bench/up.png", Get().picture, {}, &error)) state.SkipWithError("put failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPictureBytes));
}

void BM_Upload10MbBareCurl(benchmark::State& state) {
  const ApiClientConfig config = Get().standin.client_config();
  ObjectStoreClient store;
  for (auto _ : state) {
    // The digest is computed in every round and is part of the time, so the file is read twice:
    // once here and once for the upload.
    std::string md5;
    FileContentMd5(Get().picture, &md5);
    const std::string date = HttpDateNow();
    curl_slist* headers = nullptr;
    // The date, digest and content type are both sent and signed, so each must be the same text in
    // both places. "Expect:" with no value stops libcurl from sending its own Expect header, which
    // could make a large upload wait for a 100 response first.
    for (const std::string& line : std::initializer_list<std::string>{
             "Date: " + date, "Content-MD5: " + md5,
             std::string("Content-Type: application/octet-stream"), std::string("Expect:"),
             "Authorization: " + MakeObjectStoreAuthorization(
                                     config.oss_access_key_id, config.oss_access_key_secret, "PUT",
                                     md5, "application/octet-stream", date, {}, config.oss_bucket,
                                     "bench/up.png")}) {
      headers = curl_slist_append(headers, line.c_str());
    }
    FILE* file = std::fopen(Get().picture.c_str(), "rb");
    curl_slist* connect_to = nullptr;
    CURL* curl = BareHandle(store.ObjectUrl("bench/up.png"), headers, &connect_to);
    // Makes the request a PUT, matching the method named in the signature.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // With the size known, libcurl sends a Content-Length. The cast matters because the function
    // is variadic and reads exactly a curl_off_t.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(kPictureBytes));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &FromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, file);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    long status = 0;
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("bare put failed");
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP refusal such as 403 still counts as a completed transfer and gives CURLE_OK, so the
    // status needs its own check.
    if (status != 200) state.SkipWithError("bare put refused");
    // The handle is released first, then the lists and the file it was using.
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    curl_slist_free_all(connect_to);
    std::fclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPictureBytes));
}

void BM_Download10MbClient(benchmark::State& state) {
  ObjectStoreClient store;
  std::string error;
  for (auto _ : state) {
    if (!store.Get("bench/picture.png", Get().download, &error)) state.SkipWithError("get failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPictureBytes));
}

void BM_Download10MbBareCurl(benchmark::State& state) {
  const ApiClientConfig config = Get().standin.client_config();
  ObjectStoreClient store;
  for (auto _ : state) {
    // The digest and content type are signed as empty strings, because this request sends neither
    // header.
    const std::string date = HttpDateNow();
    curl_slist* headers = nullptr;
    for (const std::string& line : std::initializer_list<std::string>{
             "Date: " + date,
             "Authorization: " + MakeObjectStoreAuthorization(
                                     config.oss_access_key_id, config.oss_access_key_secret, "GET",
                                     "", "", date, {}, config.oss_bucket, "bench/picture.png")}) {
      headers = curl_slist_append(headers, line.c_str());
    }
    // Opening with "wb" empties the file, so each round writes the whole picture again. The close
    // at the end of the round is timed too, and with it the flush of buffered data.
    FILE* file = std::fopen(Get().download.c_str(), "wb");
    curl_slist* connect_to = nullptr;
    CURL* curl = BareHandle(store.ObjectUrl("bench/picture.png"), headers, &connect_to);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("bare get failed");
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    curl_slist_free_all(connect_to);
    std::fclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPictureBytes));
}

// Client and bare curl are registered in pairs with the same unit and the same minimum time of two
// seconds, so their lines can be compared directly.
BENCHMARK(BM_SignedRoundTripClient)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_SignedRoundTripBareCurl)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Upload10MbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Upload10MbBareCurl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Download10MbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Download10MbBareCurl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
