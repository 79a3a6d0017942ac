// The account password check before private notes are shown: the typed text
// against the account's salted password digest, locally, with no attempt
// counting. The typed text is never logged or kept.
//
// Thread: the UI thread.
#pragma once

#include <string>

#include "src/module/data/note_data/result_callbacks.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {

// Full-width characters are read as half-width and the ends trimmed. The
// result always arrives later on thread 0: (true, "操作成功"), or (false,
// "密码不能为空" / "密码错误，请重新输入").
void CheckPrivacyPassword(const std::u16string& typed, ResultCallback callback);
// With the keys that protect the stored digest and salt given (tests).
void CheckPrivacyPassword(const std::u16string& typed, ResultCallback callback,
                          const PasswordCipherKeys& keys);

}  // namespace zettrapad
