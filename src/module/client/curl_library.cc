#include "src/module/client/curl_library.h"

#include <mutex>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/shared_library.h"

namespace zettrapad::libcurl {
namespace {

constexpr char kLibrary[] = "libcurl.so.4";

nbase::OnceLoaded<Api> g_library;

// More exchanges than this at once is more than the program makes.
constexpr size_t kIdleHandles = 8;
// Never destroyed: the handles stay reachable until the global clean-up.
std::mutex g_idle_mutex;
std::vector<CURL*>& g_idle = *new std::vector<CURL*>;

const Api* Open() {
  static Api api;
  nbase::SymbolBinder bind(kLibrary);
  bind("curl_global_init", &api.global_init)("curl_global_cleanup", &api.global_cleanup)(
      "curl_easy_init", &api.easy_init)("curl_easy_cleanup", &api.easy_cleanup)(
      "curl_easy_reset", &api.easy_reset)("curl_easy_setopt", &api.easy_setopt)(
      "curl_easy_getinfo", &api.easy_getinfo)("curl_easy_perform", &api.easy_perform)(
      "curl_easy_strerror", &api.easy_strerror)("curl_slist_append", &api.slist_append)(
      "curl_slist_free_all", &api.slist_free_all)("curl_url", &api.url)(
      "curl_url_set", &api.url_set)("curl_url_get", &api.url_get)(
      "curl_url_cleanup", &api.url_cleanup)("curl_free", &api.free);
  if (!bind.Bound()) return nullptr;
  const CURLcode init = api.global_init(CURL_GLOBAL_ALL);
  if (init != CURLE_OK) {
    ZLOG_ERR("{0} set-up failed: {1}") << kLibrary << api.easy_strerror(init);
    return nullptr;
  }
  return &api;
}

}  // namespace

const Api* Get() { return g_library.Get(&Open); }

bool IsLoaded() { return g_library.IfLoaded() != nullptr; }

void GlobalCleanupIfLoaded() {
  const Api* api = g_library.IfLoaded();
  if (!api) return;
  {
    std::lock_guard<std::mutex> hold(g_idle_mutex);
    for (CURL* handle : g_idle) api->easy_cleanup(handle);
    g_idle.clear();
  }
  api->global_cleanup();
}

CURL* EasyTake() {
  {
    std::lock_guard<std::mutex> hold(g_idle_mutex);
    if (!g_idle.empty()) {
      CURL* handle = g_idle.back();
      g_idle.pop_back();
      return handle;
    }
  }
  return EasyInit();
}

void EasyGiveBack(CURL* handle) {
  if (!handle) return;
  EasyReset(handle);
  {
    std::lock_guard<std::mutex> hold(g_idle_mutex);
    if (g_idle.size() < kIdleHandles) {
      g_idle.push_back(handle);
      return;
    }
  }
  EasyCleanup(handle);
}

CURL* EasyInit() {
  const Api* api = Get();
  return api ? api->easy_init() : nullptr;
}

void EasyCleanup(CURL* handle) {
  if (handle) Get()->easy_cleanup(handle);
}

void EasyReset(CURL* handle) {
  if (handle) Get()->easy_reset(handle);
}

CURLcode EasyPerform(CURL* handle) {
  return handle ? Get()->easy_perform(handle) : CURLE_BAD_FUNCTION_ARGUMENT;
}

const char* EasyStrerror(CURLcode code) {
  const Api* api = Get();
  return api ? api->easy_strerror(code) : "libcurl cannot be loaded";
}

curl_slist* SlistAppend(curl_slist* list, const char* line) {
  const Api* api = Get();
  return api ? api->slist_append(list, line) : nullptr;
}

void SlistFreeAll(curl_slist* list) {
  if (list) Get()->slist_free_all(list);
}

CURLU* Url() {
  const Api* api = Get();
  return api ? api->url() : nullptr;
}

CURLUcode UrlSet(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
  return url ? Get()->url_set(url, part, content, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode UrlGet(CURLU* url, CURLUPart part, char** content, unsigned int flags) {
  return url ? Get()->url_get(url, part, content, flags) : CURLUE_BAD_HANDLE;
}

void UrlCleanup(CURLU* url) {
  if (url) Get()->url_cleanup(url);
}

void Free(void* pointer) {
  if (pointer) Get()->free(pointer);
}

}  // namespace zettrapad::libcurl
