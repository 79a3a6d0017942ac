#include "src/module/data/user_data/private_note_password.h"

#include <utility>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/runtime/runtime.h"
#include "src/tool/md5_digest.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {

void CheckPrivacyPassword(const std::u16string& typed, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CheckPrivacyPassword(typed, std::move(callback), PasswordCipherKeys::FromAppConstants());
}

void CheckPrivacyPassword(const std::u16string& typed, ResultCallback callback,
                          const PasswordCipherKeys& keys) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string password = NormalizeAndTrim(typed);
  if (password.empty()) return PostResultToUi(callback, false, u"密码不能为空");
  // The session keeps the digest and the salt as the service delivered them.
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  std::u16string digest, salt;
  const bool readable = DecryptPasswordDigest(session->password_digest, keys, &digest) &&
                        DecryptPasswordDigest(session->salt, keys, &salt);
  const std::string candidate =
      Md5LowerHex(Md5LowerHex(nbase::WideToUtf8(password)) + nbase::WideToUtf8(salt));
  const bool ok =
      readable && !digest.empty() && !candidate.empty() && nbase::Utf8ToWide(candidate) == digest;
  PostResultToUi(callback, ok, ok ? u"操作成功" : u"密码错误，请重新输入");
}

}  // namespace zettrapad
