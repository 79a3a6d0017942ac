#pragma once

// libcurl, opened at the first transfer rather than at exec: the program does
// not link it, because loading it and the libraries it pulls in (TLS, Kerberos,
// LDAP, ...) cost the start a third of the dynamic loader's time before any
// window. Each call opens it once if needed and runs its global set-up. When it
// cannot be opened, handles are null and every call below fails as libcurl
// fails on a missing handle.
#include <curl/curl.h>

#include <string>

namespace zettrapad::libcurl {

struct Api {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_global_cleanup) global_cleanup;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_reset) easy_reset;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_free) free;
};

// The loaded library with its global set-up done; null when it cannot be
// opened (the reason is logged once).
const Api* Get();
// Whether Get has opened it; nothing is loaded by asking.
bool IsLoaded();
// The global clean-up, when the library was opened.
void GlobalCleanupIfLoaded();

CURL* EasyInit();
void EasyCleanup(CURL* handle);
void EasyReset(CURL* handle);
CURLcode EasyPerform(CURL* handle);
const char* EasyStrerror(CURLcode code);
curl_slist* SlistAppend(curl_slist* list, const char* line);
void SlistFreeAll(curl_slist* list);
CURLU* Url();
CURLUcode UrlSet(CURLU* url, CURLUPart part, const char* content, unsigned int flags);
CURLUcode UrlGet(CURLU* url, CURLUPart part, char** content, unsigned int flags);
void UrlCleanup(CURLU* url);
void Free(void* pointer);

// A handle of the process's idle ones, or a new one. A handle given back is
// reset and kept: it keeps the authorities' store it loaded and its TLS
// sessions (libcurl's caches live in the handle), which a new handle would
// load and negotiate again at every exchange.
CURL* EasyTake();
void EasyGiveBack(CURL* handle);

// Deleters for std::unique_ptr.
struct EasyDeleter {
  void operator()(CURL* handle) const { EasyCleanup(handle); }
};
struct EasyGiveBackDeleter {
  void operator()(CURL* handle) const { EasyGiveBack(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { SlistFreeAll(list); }
};

template <class T>
CURLcode EasySetopt(CURL* handle, CURLoption option, T value) {
  const Api* api = handle ? Get() : nullptr;
  return api ? api->easy_setopt(handle, option, value) : CURLE_BAD_FUNCTION_ARGUMENT;
}

template <class T>
CURLcode EasyGetinfo(CURL* handle, CURLINFO info, T* out) {
  const Api* api = handle ? Get() : nullptr;
  return api ? api->easy_getinfo(handle, info, out) : CURLE_BAD_FUNCTION_ARGUMENT;
}

}  // namespace zettrapad::libcurl
