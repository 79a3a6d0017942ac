// Fresh identifiers and random texts from the system's generator (RAND_bytes),
// never from rand(). Stateless; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zettrapad {

// 64 characters of [0-9a-zA-Z] for signed request headers; empty (and logged)
// only if the system generator fails.
std::string MakeRandomString();

// |length| characters, each drawn uniformly from |alphabet| (1 to 256
// characters); empty (and logged) only if the system generator fails.
std::u16string MakeRandomText(std::u16string_view alphabet, size_t length);

// A new random (version 4) UUID: 36 lower-case hex digits and dashes, 8-4-4-4-12.
std::u16string CreateUuidString();

// The constants' client name, '_' and a new UUID ("zettranote_…"), for temporary files.
std::u16string CreateClientUuidName();

}  // namespace zettrapad
