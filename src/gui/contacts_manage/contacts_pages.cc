#include "src/gui/contacts_manage/contacts_pages.h"

#include <algorithm>

namespace zettrapad {

const std::vector<int>& ContactPageSizes() {
  static const std::vector<int> sizes = {10, 20, 30};
  return sizes;
}

void RebuildContactPage(const ContactsLists& lists, const std::set<std::u16string>& matches,
                        const std::u16string& self_id, ContactsViewState* state) {
  std::vector<ContactPageRow> rows;
  if (state->all_teams) {
    for (const std::u16string& user_id : lists.contact_ids) {
      auto it = lists.teams_of_user.find(user_id);
      if (it != lists.teams_of_user.end()) rows.push_back({user_id, it->second});
    }
  } else if (auto it = lists.users_of_team.find(state->team_id); it != lists.users_of_team.end()) {
    for (const std::u16string& user_id : it->second) rows.push_back({user_id, {state->team_id}});
  }
  if (!state->search_text.empty()) {
    std::erase_if(rows, [&](const ContactPageRow& row) { return !matches.contains(row.user_id); });
  }
  state->total_count = static_cast<int>(rows.size());
  state->page_count =
      state->page_size > 0 ? (state->total_count + state->page_size - 1) / state->page_size : 0;
  if (state->current_page >= state->page_count) {
    state->current_page = state->page_count > 0 ? state->page_count - 1 : 0;
  }
  state->page_rows.clear();
  if (state->page_size <= 0) return;
  const size_t first = static_cast<size_t>(state->current_page) * state->page_size;
  for (size_t i = first; i < rows.size() && i < first + state->page_size; ++i) {
    state->page_rows.push_back(rows[i]);
  }
  auto self = std::find_if(state->page_rows.begin(), state->page_rows.end(),
                           [&](const ContactPageRow& row) { return row.user_id == self_id; });
  if (self != state->page_rows.end()) std::rotate(state->page_rows.begin(), self, self + 1);
}

bool ComputePager(int total, int current, int page_size, PagerLook* look) {
  const int h = page_size > 0 ? page_size : ContactPageSizes().front();
  const int n = (std::max(total, 0) + h - 1) / h;
  if (current < 0 || current >= n) current = 0;
  PagerLook out;
  out.page_count = n;
  if (n < 2) {
    for (int i = 0; i < 7; ++i) out.number[i] = i + 1;
    out.visible[0] = true;
    out.selected = current == 0 ? 0 : -1;
    *look = out;
    return true;
  }
  int left = 2;
  int right = 2;
  if (current < 2) {
    left = current;
    right = 4 - current;
  }
  if (current > n - 3) {
    const int shift = current - n + 3;
    left += shift;
    right -= shift;
  }
  std::vector<int> l;
  std::vector<int> r;
  for (int p = current - left; p < current; ++p) {
    if (p >= 0) l.push_back(p);
  }
  for (int p = current + 1; p <= current + right; ++p) {
    if (p < n) r.push_back(p);
  }
  std::vector<int> s;
  if (!l.empty() && l.front() > 0) s.push_back(0);
  s.insert(s.end(), l.begin(), l.end());
  s.push_back(current);
  s.insert(s.end(), r.begin(), r.end());
  if (!r.empty() && r.back() < n - 1) s.push_back(n - 1);
  const size_t m = s.size();
  if (m > 7) return false;
  out.visible[0] = true;
  out.number[0] = s[0] + 1;
  out.visible[6] = true;
  out.number[6] = s[m - 1] + 1;
  for (size_t i = 1; i + 1 < m; ++i) {
    out.visible[i] = true;
    out.number[i] = s[i] + 1;
  }
  const bool middle = m > 2;
  out.left_more = middle && s[0] + 1 != s[1];
  out.right_more = middle && s[m - 2] + 1 != s[m - 1];
  for (int i = 0; i < 7; ++i) {
    if (out.visible[i] && out.number[i] == current + 1) {
      out.selected = i;
      break;
    }
  }
  *look = out;
  return true;
}

}  // namespace zettrapad
