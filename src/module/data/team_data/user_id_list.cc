#include "src/module/data/team_data/user_id_list.h"

#include <algorithm>

#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

const std::u16string kAll = u"all";

}  // namespace

void ParseUserIdList(const std::u16string& list, bool* all, std::set<std::u16string>* ids) {
  *all = list == kAll;
  ids->clear();
  if (*all) return;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(u',', start), list.size());
    if (comma > start) ids->insert(list.substr(start, comma - start));
    start = comma + 1;
  }
}

bool IsUserInIdList(const std::u16string& list, const std::u16string& user_id) {
  bool all = false;
  std::set<std::u16string> ids;
  ParseUserIdList(list, &all, &ids);
  return all || ids.count(user_id) != 0;
}

void SplitUserIdList(const std::u16string& list, bool* all, std::vector<std::u16string>* ids) {
  std::set<std::u16string> parsed;
  ParseUserIdList(list, all, &parsed);
  ids->assign(parsed.begin(), parsed.end());
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  auto mine = std::find(ids->begin(), ids->end(), me);
  if (mine != ids->end()) std::rotate(ids->begin(), mine, mine + 1);
}

}  // namespace zettrapad
