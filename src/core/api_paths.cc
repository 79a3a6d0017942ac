/*
 * Fills the path members and answers lookups from one static table, which the header's macro list
 * expands into, so a member's value and its table entry come from the same row.
 */
#include "src/core/api_paths.h"

namespace zettrapad {
namespace {

const ApiPathEntry kApiPathTable[] = {
#define ZP_API_PATH_ENTRY(member, text, method, sign) \
  {#member, &ApiPaths::member, text, method, sign},
    ZP_API_PATHS(ZP_API_PATH_ENTRY)
#undef ZP_API_PATH_ENTRY
};

}  // namespace

ApiPaths::ApiPaths() {
  for (const ApiPathEntry& entry : kApiPathTable) this->*entry.member = entry.path;
}

std::span<const ApiPathEntry> ApiPathTable() { return kApiPathTable; }

const ApiPathEntry* FindApiPath(std::u16string_view path) {
  for (const ApiPathEntry& entry : kApiPathTable) {
    if (entry.path == path) return &entry;
  }
  return nullptr;
}

}  // namespace zettrapad
