#include "src/module/client/curl_library.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "kit/base/log.h"

namespace zettrapad::libcurl {
namespace {

constexpr char kLibrary[] = "libcurl.so.4";

std::atomic<const Api*> g_loaded{nullptr};

template <class F>
bool Bind(void* library, const char* name, F* slot) {
  *slot = reinterpret_cast<F>(dlsym(library, name));
  return *slot != nullptr;
}

const Api* Open() {
  void* library = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (!library) {
    ZLOG_ERR("{0} cannot be loaded: {1}") << kLibrary << dlerror();
    return nullptr;
  }
  static Api api;
  const bool bound = Bind(library, "curl_global_init", &api.global_init) &&
                     Bind(library, "curl_global_cleanup", &api.global_cleanup) &&
                     Bind(library, "curl_easy_init", &api.easy_init) &&
                     Bind(library, "curl_easy_cleanup", &api.easy_cleanup) &&
                     Bind(library, "curl_easy_reset", &api.easy_reset) &&
                     Bind(library, "curl_easy_setopt", &api.easy_setopt) &&
                     Bind(library, "curl_easy_getinfo", &api.easy_getinfo) &&
                     Bind(library, "curl_easy_perform", &api.easy_perform) &&
                     Bind(library, "curl_easy_strerror", &api.easy_strerror) &&
                     Bind(library, "curl_slist_append", &api.slist_append) &&
                     Bind(library, "curl_slist_free_all", &api.slist_free_all) &&
                     Bind(library, "curl_url", &api.url) &&
                     Bind(library, "curl_url_set", &api.url_set) &&
                     Bind(library, "curl_url_get", &api.url_get) &&
                     Bind(library, "curl_url_cleanup", &api.url_cleanup) &&
                     Bind(library, "curl_free", &api.free);
  if (!bound) {
    ZLOG_ERR("{0} lacks a function the program calls") << kLibrary;
    return nullptr;
  }
  const CURLcode init = api.global_init(CURL_GLOBAL_ALL);
  if (init != CURLE_OK) {
    ZLOG_ERR("{0} set-up failed: {1}") << kLibrary << api.easy_strerror(init);
    return nullptr;
  }
  return &api;
}

}  // namespace

const Api* Get() {
  if (const Api* api = g_loaded.load(std::memory_order_acquire)) return api;
  static std::once_flag once;
  std::call_once(once, [] { g_loaded.store(Open(), std::memory_order_release); });
  return g_loaded.load(std::memory_order_acquire);
}

bool IsLoaded() { return g_loaded.load(std::memory_order_acquire) != nullptr; }

void GlobalCleanupIfLoaded() {
  if (const Api* api = g_loaded.load(std::memory_order_acquire)) api->global_cleanup();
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
