// The bug reporter's work: the tail of the program's log, with its secrets
// masked, sent once to the service under an upload name.
//
//   bugreport -c <log file> <version>/(guest|user)/<id>.log
//
// Nothing is sent for a name of another form, a log that is a link, a hard
// link, in a linked folder or not a regular file, or a service whose
// certificate is not trusted. The protected settings are only read. No window.
//
// Thread: the calling thread only; the functions keep no state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/validation.h"  // IsValidClientLogName
#include "src/module/client/base_api_define.h"

namespace zettrapad {

inline constexpr size_t kClientLogTailBytes = 4u << 20;

// The last |max_bytes| of the regular file |path|, starting at a whole UTF-8
// character; false when it cannot be read, is a link, has a second name (a
// hard link) or lies in a folder reached through a link this user could have
// made.
bool ReadLogTail(const std::string& path, size_t max_bytes, std::string* out);

// Masks by what a secret is and by the name beside it. Every occurrence of
// each non-empty |secrets| value becomes "***": ASCII case ignored, broken
// over lines (each line's log prefix kept), base64-, JSON-, URL- or
// hex-encoded, also as a hex dump with its text column. So does the value
// after a secret's name: one holding "password", "passwd", "passphrase",
// "session", "token", "secret", "key", "authorization", "oauth",
// "credential", "signature", "cookie", "密码", "口令", "会话", "令牌", "密钥"
// or "签名", or with "pwd", "pass", "sid", "auth" or "code" as a part between
// '_' or '-' (any case, JSON escapes undone), perhaps one more word after it
// ("Session ID"), then ':', '=', "=>", ":=", their full-width or URL-encoded
// forms (encoded once or more), "->", for a password also blanks alone, or an
// element's text ("<password>x<", also as CDATA). A value may be quoted (also
// escaped or URL-encoded), an object or array (masked whole), bare, or on a
// later line after empty ones; a password's or phrase's bare value, and a
// header's, runs to the end of its line (a password's in a URL query to its
// '&'). A URL's password ("https://bob:x@host") is masked too, a secret
// written in hex also as its bytes (grouped by ':' or blanks, a C array,
// base64) or broken by an encoded line break ("%0A"), and one of 8 or more
// characters also with a blank between two of them or each URL-encoded
// ("%39%66"). Other text is kept byte for byte.
std::string MaskLogSecrets(std::string_view log, const std::vector<std::string>& secrets);

// The values of the "[secrets]" section of the protected settings file
// |ini_path| (read only; nothing is made or written), with the program's own
// secrets added.
std::vector<std::string> CollectKnownSecrets(const std::string& ini_path);

class PostClientLogRequest : public ApiBodyRequest<PostClientLogRequest, BaseRequest> {
 public:
  std::u16string name;
  std::u16string log;
  ZP_JSON_SHAPE(PostClientLogRequest);
};

// Reads, masks and sends the log through the API client as configured; true
// on "OperationSuccess".
bool UploadClientLog(const std::string& log_path, const std::string& name,
                     const std::vector<std::string>& secrets);

// The program: "-c <log> <name>"; 0 when the service took the log, else 1.
int RunBugReport(const std::vector<std::string>& args);

}  // namespace zettrapad
