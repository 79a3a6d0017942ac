/*
 * Builds the process's one AppConstants under a mutex and answers small questions about texts by
 * comparing them with its members. InitAppConstants and GetAppConstants both go through BuildOnce,
 * so whichever runs first fixes the options for good. The constructor turns the protected
 * configuration and the screen size into members; the checks further down read them through
 * gAppConstants and so may themselves trigger the first build.
 */
#include "src/core/app_constants.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "kit/base/log.h"
#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

std::mutex g_constants_mutex;
// Never freed: readers on any thread may use it until the process ends.
const AppConstants* g_constants = nullptr;

// The lock is held while the constructor runs, so nothing the constructor calls may use
// gAppConstants: that would lock the same mutex again. If construction throws, g_constants stays
// null and a later call tries again. |built| is written only when this call builds, so the caller
// must set it to false first.
const AppConstants& BuildOnce(const AppConstantsOptions* options, bool* built) {
  std::lock_guard<std::mutex> lock(g_constants_mutex);
  if (g_constants == nullptr) {
    g_constants = new AppConstants(options != nullptr ? *options : AppConstantsOptions());
    if (built != nullptr) *built = true;
  }
  return *g_constants;
}

}  // namespace

AppConstants::AppConstants(const AppConstantsOptions& options) {
  // A preset configuration is copied, since |options| is const, so the moves below leave the
  // caller's values whole.
  ProtectedConfig config = options.protected_config
                               ? *options.protected_config
                               : ProtectedConfigFile::Load(options.protected_config_path.empty()
                                                               ? ProtectedConfigFile::DefaultPath()
                                                               : options.protected_config_path,
                                                           options.protected_defaults);
  // Moves only the secrets base of |config|; the members it adds are still intact for the lines
  // below.
  static_cast<ProtectedSecrets&>(*this) = std::move(static_cast<ProtectedSecrets&>(config));
  oss_endpoint_utf8 = std::move(config.oss_endpoint);
  website_host = nbase::Utf8ToWide(config.website_host);
  contact_website = nbase::Utf8ToWide(config.contact_website);
  contact_service_account = nbase::Utf8ToWide(config.contact_service_account);
  contact_service_phone = nbase::Utf8ToWide(config.contact_service_phone);
  contact_service_chat_link = nbase::Utf8ToWide(config.contact_service_chat_link);
  api_base_address_override_utf8 = std::move(config.api_base_address);
  api_ca_file_utf8 = std::move(config.ca_file);
  push_host_override_utf8 = std::move(config.push_host);
  push_port_override_utf8 = std::move(config.push_port);
  db_key_standing = std::move(config.db_key_standing);
  scaled_image_switch = options.scaled_image_switch;

  // Integer division truncates toward zero, so a narrow screen gives a
  // negative position.
  note_form_default_x = (options.primary_screen_width - note_form_default_width) / 2;
  // A height of 1080 gives (1080 - 540) / 2 = 270; the default 0 gives -270.
  note_form_default_y = (options.primary_screen_height - note_form_default_height) / 2;
}

bool InitAppConstants(const AppConstantsOptions& options) {
  bool built = false;
  BuildOnce(&options, &built);
  return built;
}

const AppConstants& GetAppConstants() {
  // Fast path without the lock once built; the pointer is written once.
  static const AppConstants& constants = BuildOnce(nullptr, nullptr);
  return constants;
}

bool IsSettingOn(std::u16string_view text) { return text == gAppConstants->setting_on; }

bool IsSettingOff(std::u16string_view text) { return text == gAppConstants->setting_off; }

bool IsLanguageSimplifiedChinese(std::u16string_view text) {
  return text == gAppConstants->language_simplified_chinese;
}

bool IsLanguageEnglish(std::u16string_view text) { return text == gAppConstants->language_english; }

bool IsTabCharCountValid(std::u16string_view text) {
  const auto& values = gAppConstants->tab_char_nums_values;
  return std::find(values.begin(), values.end(), text) != values.end();
}

bool HasServiceDigestKey(const ProtectedSecrets& secrets) {
  // The DES form takes 8 bytes; a shorter key cannot encipher at all.
  return secrets.digest_key.size() >= 8;
}

bool HasServiceDigestKey() {
  const bool present = HasServiceDigestKey(*gAppConstants);
  static std::once_flag logged;
  if (!present) {
    std::call_once(logged,
                   [] { ZLOG_ERR(u"缺少与服务共享的密钥（digest_key），需要它的请求不会发送"); });
  }
  return present;
}

}  // namespace zettrapad
