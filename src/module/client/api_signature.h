// The signature of a signed API request: the MD5 of base address, path and
// query, session id, timestamp, nonce and body joined with nothing between them,
// as 32 lower-case hexadecimal digits. The stand-in service checks it with the
// same function.
//
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

namespace zettrapad {

std::string MakeApiSignature(std::string_view base_address, std::string_view uri,
                             std::string_view session_id, std::string_view timestamp,
                             std::string_view nonce, std::string_view body);

}  // namespace zettrapad
