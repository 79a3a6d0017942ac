// The contacts window's list arithmetic, apart from its controls: which
// contacts a team choice and a search leave, the page of them that shows
// (the signed-in user first on it), and the pager's seven page buttons
// around the current page.
//
// Thread: any; pure functions of their arguments.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zettrapad {

// Page sizes the window offers, the first the default.
const std::vector<int>& ContactPageSizes();

struct ContactPageRow {
  std::u16string user_id;
  // Every team of the contact (all teams), or only the shown team.
  std::vector<std::u16string> team_ids;
  bool operator==(const ContactPageRow&) const = default;
};

struct ContactsViewState {
  bool all_teams = true;
  std::u16string team_id;
  std::u16string search_text;
  int page_size = 10;
  int total_count = 0;
  int page_count = 0;
  int current_page = 0;
  std::vector<ContactPageRow> page_rows;
};

struct ContactsLists {
  std::vector<std::u16string> team_ids;
  std::map<std::u16string, std::vector<std::u16string>> teams_of_user;
  std::map<std::u16string, std::vector<std::u16string>> users_of_team;
  std::vector<std::u16string> contact_ids;
};

// Recomputes the count, the pages, the current page (kept in range) and its
// rows. |matches| are the user ids the search found; it is read only while
// the state has a search text.
void RebuildContactPage(const ContactsLists& lists, const std::set<std::u16string>& matches,
                        const std::u16string& self_id, ContactsViewState* state);

// What the pager shows for |total| contacts at |page_size| per page with
// |current| (0-based) shown.
struct PagerLook {
  int page_count = 0;
  // The seven page buttons: visible, and the page number shown (1-based).
  bool visible[7] = {};
  int number[7] = {};
  bool left_more = false;
  bool right_more = false;
  // The button of the current page, -1 for none.
  int selected = -1;
};
// False, |look| untouched, when the pages around the current one do not fit
// the seven buttons.
bool ComputePager(int total, int current, int page_size, PagerLook* look);

}  // namespace zettrapad
