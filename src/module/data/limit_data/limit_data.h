// The frame of the limit checks that windows run before they offer or start
// an operation: the message context a refusal reports through, the prompt
// windows some refusals open, the features that need a signed-in account, and
// the content checks of rich-text fields (characters and pictures).
//
// Every check is a free function that takes what the operation is and a
// LimitMessageContext and answers whether it may run. A refusal reports at
// most one text, always in a later task of the UI thread, never inside the
// check; no check changes data. The silent twins (CanDo..., HasTeamRight)
// answer the same verdict with a silent context: menus use them to enable
// their entries.
//
// Thread: the UI thread (thread 0) for the checks and the hook registration.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "src/core/content_limits.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

// A default-constructed context is silent: no prompt, no text.
struct LimitMessageContext {
  bool show_prompts = false;                              // open the login and privilege prompts
  HMONITOR monitor = nullptr;                             // where the prompts open
  std::function<void(const std::u16string&)> on_message;  // the refusal text
};

// The prompt windows of the refusals, registered by the window layer. The
// base shows nothing, which is what runs before registration and in programs
// without windows. Called in tasks of the UI thread.
class LimitPromptHooks {
 public:
  virtual ~LimitPromptHooks() = default;
  // Opens (or brings forward) the topmost login prompt with |reason|.
  virtual void ShowLoginPrompt(HMONITOR /*monitor*/, const std::u16string& /*reason*/) {}
  // Opens the topmost team privilege prompt: the role the operation needs and
  // the role the user has in |team_id|.
  virtual void ShowTeamPrivilegePrompt(HMONITOR /*monitor*/,
                                       const std::u16string& /*required_role*/,
                                       const std::u16string& /*user_role*/,
                                       const std::u16string& /*team_id*/) {}
};

// Installs |hooks| (not owned; it must outlive its registration); nullptr
// restores the base.
void SetLimitPromptHooks(LimitPromptHooks* hooks);
LimitPromptHooks& GetLimitPromptHooks();

namespace LimitData {

// Posts |on_message|(message) to the UI thread; nothing when it is empty.
void PostLimitMessage(const std::u16string& message,
                      const std::function<void(const std::u16string&)>& on_message);

// The display name of a feature key; "未知功能" (and an error line) for a
// key that is not a feature.
std::u16string GetFeatureDisplayName(const std::u16string& feature);

// Every feature needs a signed-in account. True when one is signed in;
// otherwise false, and with prompts on the login prompt opens with the
// reason "<feature name>，需登录状态才可用".
bool CheckFeatureNeedsLogin(const std::u16string& feature, const LimitMessageContext& context);

// Content checks of a rich-text field. The text counts without line feeds;
// the pictures are those of the account's image folder that are not emoji.
bool CheckContentLimit(ui::RichEdit* edit, const ContentLimitRequest& request,
                       const LimitMessageContext& context);
bool CheckContentLength(ui::RichEdit* edit, const ContentLimitRequest& request,
                        const std::function<void(const std::u16string&)>& on_message);
bool CheckImageCount(ui::RichEdit* edit, const ContentLimitRequest& request,
                     const LimitMessageContext& context);

bool CheckNormalNoteTextLimit(ui::RichEdit* edit, uint32_t char_limit, uint32_t added_chars,
                              const LimitMessageContext& context);
bool CheckNormalNoteImageLimit(ui::RichEdit* edit, uint32_t added_images,
                               const LimitMessageContext& context);
bool CheckItemTextLimit(ui::RichEdit* edit, const std::u16string& note_kind, uint32_t added_chars,
                        const LimitMessageContext& context);
bool CheckItemTextLength(ui::RichEdit* edit, const std::u16string& note_kind,
                         const LimitMessageContext& context);
bool CheckItemImageLimit(ui::RichEdit* edit, const std::u16string& note_kind, uint32_t added_images,
                         const LimitMessageContext& context);

}  // namespace LimitData
}  // namespace zettrapad
