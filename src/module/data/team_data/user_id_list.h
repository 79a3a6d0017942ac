// The lists of user ids that team items keep for their assignees and notified
// users: comma-separated ids, "all" for every member, or empty for nobody.
// Ids are compared exactly; blanks are not trimmed.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace zettrapad {

void ParseUserIdList(const std::u16string& list, bool* all, std::set<std::u16string>* ids);
bool IsUserInIdList(const std::u16string& list, const std::u16string& user_id);
// The ids in ascending order, except that the signed-in user's id, when
// present, comes first.
void SplitUserIdList(const std::u16string& list, bool* all, std::vector<std::u16string>* ids);

}  // namespace zettrapad
