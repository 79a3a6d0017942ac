/*
 * Runs the checks made before a feature or a rich-text edit goes ahead. The content checks, for
 * characters and for pictures alike, narrow down to CheckCounted, which measures what the field
 * holds now, lets FitsContentLimit compare that with the request and posts the refusal text it
 * filled in. The feature check asks only whether the user is a guest, and answers with a login
 * prompt instead of a text. The hook object behind that prompt is looked up when the posted task
 * runs, not when the check does.
 */
#include "src/module/data/limit_data/limit_data.h"

#include <map>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {
namespace {

// Borrowed pointer, null while nothing is registered. No lock guards it, so registration and the
// posted prompt tasks must stay on one thread.
LimitPromptHooks* g_prompt_hooks = nullptr;

// The map is filled on the first call with copies of the keys in gAppConstants, so the constants
// must be loaded before any feature is checked; later changes to them would not reach the map. If
// two constants held the same key, the first entry listed would win.
const std::map<std::u16string, std::u16string>& FeatureNames() {
  const AppConstants& c = *gAppConstants;
  static const std::map<std::u16string, std::u16string> names = {
      {c.feature_team, u"团队"},
      {c.feature_set_avatar, u"设置头像"},
      {c.feature_contact_manage, u"团队管理"},
      {c.feature_create_private_note, u"创建私密便签"},
      {c.feature_set_private_note, u"变为私密便签"},
      {c.feature_share_note, u"便签分享"},
      {c.feature_note_share_manage, u"我的分享"},
      {c.feature_manual_sync, u"手动同步"},
      {c.feature_download_from_cloud, u"云端下载"},
      {c.feature_create_copy, u"创建副本"},
      {c.feature_recycle_recover, u"回收站记录恢复"},
      {c.feature_backup_view, u"便签历史记录"},
      {c.feature_backup_recover, u"便签历史记录恢复"},
      {c.feature_import, u"导入"},
      {c.feature_export, u"导出"},
      {c.feature_modify_username, u"修改账号名"},
      {c.feature_modify_remind_phone, u"修改提醒手机"},
  };
  return names;
}

// The constant false lets a check end in "fits || Report(...)", which posts only when the left
// side fails.
bool Report(const std::u16string& refusal,
            const std::function<void(const std::u16string&)>& on_message) {
  LimitData::PostLimitMessage(refusal, on_message);
  return false;
}

// The unit of the result follows request.check_text: characters or pictures. The text branch
// returns before the session is touched, so only a picture count depends on the account's image
// folder.
int64_t PresentCount(ui::RichEdit* edit, const ContentLimitRequest& request) {
  if (request.check_text) return GetRichEditTextLength(edit);
  const auto session = Runtime::GetInstance().GetSession();
  return CountLocalContentImages(edit, nbase::Utf8ToWide(session->account_image_folder));
}

bool CheckCounted(ui::RichEdit* edit, const ContentLimitRequest& request,
                  const std::function<void(const std::u16string&)>& on_message) {
  std::u16string refusal;
  // The left call finishes before the right side of || starts, so the refusal is already filled in
  // when Report reads it. A request that fits returns true and posts nothing.
  return FitsContentLimit(request, PresentCount(edit, request), &refusal) ||
         Report(refusal, on_message);
}

}  // namespace

void SetLimitPromptHooks(LimitPromptHooks* hooks) { g_prompt_hooks = hooks; }

// One fallback object serves the whole program, so callers get a usable reference even with
// nothing registered. Fetch it anew for each use instead of keeping it, because
// SetLimitPromptHooks can switch the target.
LimitPromptHooks& GetLimitPromptHooks() {
  static LimitPromptHooks base;
  return g_prompt_hooks ? *g_prompt_hooks : base;
}

namespace LimitData {

void PostLimitMessage(const std::u16string& message,
                      const std::function<void(const std::u16string&)>& on_message) {
  // Calling an empty std::function throws, so a silent context has to be caught here, before the
  // task exists.
  if (!on_message) return;
  // The callback and the text are captured by copy, since the caller's objects may be gone when
  // the task runs.
  nbase::PostTaskToThread(kUiThreadNumber, [on_message, message] { on_message(message); });
}

std::u16string GetFeatureDisplayName(const std::u16string& feature) {
  const auto& names = FeatureNames();
  const auto found = names.find(feature);
  if (found != names.end()) return found->second;
  ZLOG_ERR(u"内部错误");
  return u"未知功能";
}

// A refusal here does not use context.on_message. A caller with prompts off gets a bare false,
// even if it supplied a text callback.
bool CheckFeatureNeedsLogin(const std::u16string& feature, const LimitMessageContext& context) {
  if (!Runtime::GetInstance().IsGuest()) return true;
  // Leaving before the reason is built spares silent queries the name lookup, and with it the
  // error line that an unknown key would log.
  if (!context.show_prompts) return false;
  // For the export feature, for example, a guest sees "导出，需登录状态才可用".
  const std::u16string reason =
      nbase::FormatWideString(u"%s，%s", GetFeatureDisplayName(feature), u"需登录状态才可用");
  nbase::PostTaskToThread(kUiThreadNumber, [monitor = context.monitor, reason] {
    GetLimitPromptHooks().ShowLoginPrompt(monitor, reason);
  });
  return false;
}

// The flag picks the branch, and the chosen function sets the same flag again on its own copy.
// Either function can therefore also be called directly, whatever flag its request carries.
bool CheckContentLimit(ui::RichEdit* edit, const ContentLimitRequest& request,
                       const LimitMessageContext& context) {
  return request.check_text ? CheckContentLength(edit, request, context.on_message)
                            : CheckImageCount(edit, request, context);
}

bool CheckContentLength(ui::RichEdit* edit, const ContentLimitRequest& request,
                        const std::function<void(const std::u16string&)>& on_message) {
  ContentLimitRequest text = request;
  // Only the unit is forced; the other values of the request stay as given. The caller must
  // therefore have built them for characters, or a picture limit would be compared with a text
  // length.
  text.check_text = true;
  return CheckCounted(edit, text, on_message);
}

bool CheckImageCount(ui::RichEdit* edit, const ContentLimitRequest& request,
                     const LimitMessageContext& context) {
  ContentLimitRequest images = request;
  // The mirror case of CheckContentLength: the values in the request must be meant for pictures.
  images.check_text = false;
  return CheckCounted(edit, images, context.on_message);
}

// Here the caller supplies the limit itself, while the item checks below pass a note kind and
// leave the choice to the request builder.
bool CheckNormalNoteTextLimit(ui::RichEdit* edit, uint32_t char_limit, uint32_t added_chars,
                              const LimitMessageContext& context) {
  return CheckContentLimit(edit, MakeNormalNoteTextRequest(char_limit, added_chars), context);
}

bool CheckNormalNoteImageLimit(ui::RichEdit* edit, uint32_t added_images,
                               const LimitMessageContext& context) {
  return CheckContentLimit(edit, MakeNormalNoteImageRequest(added_images), context);
}

bool CheckItemTextLimit(ui::RichEdit* edit, const std::u16string& note_kind, uint32_t added_chars,
                        const LimitMessageContext& context) {
  return CheckContentLimit(edit, MakeTextLimitRequest(note_kind, added_chars), context);
}

// Adding 0 characters judges the text already in the field; CheckItemTextLimit serves callers that
// are about to insert more.
bool CheckItemTextLength(ui::RichEdit* edit, const std::u16string& note_kind,
                         const LimitMessageContext& context) {
  return CheckItemTextLimit(edit, note_kind, 0, context);
}

bool CheckItemImageLimit(ui::RichEdit* edit, const std::u16string& note_kind, uint32_t added_images,
                         const LimitMessageContext& context) {
  return CheckContentLimit(edit, MakeImageLimitRequest(note_kind, added_images), context);
}

}  // namespace LimitData
}  // namespace zettrapad
