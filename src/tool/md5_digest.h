// MD5 through OpenSSL's digest interface, for names and cache keys, never for
// security. Stateless; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zettrapad {

// Assigns the 16 raw digest bytes of [data, data + size) to |out| and answers
// true; on any failure |out| is left as it was and the answer is false.
bool Md5Digest(const void* data, size_t size, std::string* out);

// The digest of |bytes| as 32 lower-case hexadecimal digits; empty on failure.
std::string Md5LowerHex(std::string_view bytes);

}  // namespace zettrapad
