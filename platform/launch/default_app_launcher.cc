/*
 * Checks what is to be opened and hands it as a URI to the opener in force. OpenWebPage and
 * OpenFolder make the checks and go through GetUriOpener; GioUriOpener::Open finds the default
 * application and starts it without checking the URI's kind again. The test opener pointer is
 * atomic because calls may come from any thread.
 */
#include "platform/launch/default_app_launcher.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <filesystem>

#include "kit/base/file_util.h"
#include "kit/base/log.h"

namespace zettrapad::platform {
namespace {

std::atomic<UriOpener*> g_opener_for_testing{nullptr};

bool IsWebAddress(const std::string& url) {
  gchar* scheme = g_uri_parse_scheme(url.c_str());
  if (!scheme) return false;
  std::string s(scheme);
  g_free(scheme);
  // The cast matters: tolower is undefined for the negative values a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s != "http" && s != "https") return false;
  // A host must follow "scheme://"; control characters never belong in one.
  size_t rest = s.size() + 3;
  if (url.compare(s.size(), 3, "://") != 0 || url.size() <= rest) return false;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return url[rest] != '/';
}

// Between fork and exec of the application: the user's umask, not the one
// that keeps the program's data private.
void SetUsersUmask(gpointer mask) { umask(*static_cast<mode_t*>(mask)); }

// The application the desktop names for |uri| (a file's by its type), or null.
GAppInfo* DefaultApplicationFor(const std::string& uri) {
  gchar* scheme = g_uri_parse_scheme(uri.c_str());
  if (!scheme) return nullptr;
  GAppInfo* app = nullptr;
  // A file's handler depends on its content type, which GIO has to query; for other schemes the
  // scheme alone decides.
  if (g_ascii_strcasecmp(scheme, "file") == 0) {
    GFile* file = g_file_new_for_uri(uri.c_str());
    app = g_file_query_default_handler(file, nullptr, nullptr);
    g_object_unref(file);
  } else {
    app = g_app_info_get_default_for_uri_scheme(scheme);
  }
  g_free(scheme);
  // Both lookups give a reference that the caller must release.
  return app;
}

}  // namespace

UriOpener& GetUriOpener() {
  static GioUriOpener real;
  UriOpener* test = g_opener_for_testing.load();
  return test ? *test : real;
}

void SetUriOpenerForTesting(UriOpener* opener) { g_opener_for_testing.store(opener); }

bool GioUriOpener::Open(const std::string& uri) {
  GError* error = nullptr;
  GAppInfo* app = DefaultApplicationFor(uri);
  bool launched = false;
  if (app && G_IS_DESKTOP_APP_INFO(app)) {
    // An application started here makes its files as the user's umask says.
    mode_t mask = static_cast<mode_t>(nbase::UserUmask());
    GList uris = {const_cast<char*>(uri.c_str()), nullptr, nullptr};
    launched = g_desktop_app_info_launch_uris_as_manager(G_DESKTOP_APP_INFO(app), &uris, nullptr,
                                                         G_SPAWN_SEARCH_PATH, SetUsersUmask, &mask,
                                                         nullptr, nullptr, &error);
  } else {
    // Also reached when no application was found; GIO then makes its own attempt, and its error
    // supplies the text for the log. The umask hook is not used on this route.
    launched = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
  }
  if (app) g_object_unref(app);
  if (!launched) {
    ZLOG_ERR("cannot open {0}: {1}") << uri << (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    return false;
  }
  return true;
}

bool OpenWebPage(const std::string& url) {
  if (!IsWebAddress(url)) {
    ZLOG_WAR("refused to open a web page that is not an http(s) address: {0}") << url;
    return false;
  }
  return GetUriOpener().Open(url);
}

bool OpenFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path path(folder);
  // With the error_code overload a path that cannot be examined counts as no directory instead of
  // throwing.
  if (folder.empty() || !path.is_absolute() || !std::filesystem::is_directory(path, ec)) {
    ZLOG_WAR("refused to open a folder that is not an existing absolute directory: {0}") << folder;
    return false;
  }
  GFile* file = g_file_new_for_path(folder.c_str());
  gchar* uri = g_file_get_uri(file);
  g_object_unref(file);
  std::string text = uri ? uri : "";
  g_free(uri);
  return !text.empty() && GetUriOpener().Open(text);
}

}  // namespace zettrapad::platform
