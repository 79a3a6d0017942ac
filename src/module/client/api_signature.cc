#include "src/module/client/api_signature.h"

#include "src/tool/md5_digest.h"

namespace zettrapad {

std::string MakeApiSignature(std::string_view base_address, std::string_view uri,
                             std::string_view session_id, std::string_view timestamp,
                             std::string_view nonce, std::string_view body) {
  std::string joined;
  joined.reserve(base_address.size() + uri.size() + session_id.size() + timestamp.size() +
                 nonce.size() + body.size());
  joined.append(base_address)
      .append(uri)
      .append(session_id)
      .append(timestamp)
      .append(nonce)
      .append(body);
  return Md5LowerHex(joined);
}

}  // namespace zettrapad
