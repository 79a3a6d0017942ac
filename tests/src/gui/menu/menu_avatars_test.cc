// The member rows of the assign-users and team transfer menus and of the to-do
// item popup, with their avatars downloaded from the stand-in's object storage
// by the real transfer and image tools: the storage holds every member's
// picture, but refuses one transfer; that row keeps the default header and
// the others show their pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/menu/assign_users_menu.h"
#include "src/gui/menu/team_menus.h"
#include "src/gui/menu/todo_item_detail_menu.h"
#include "src/module/client/object_store_client.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/image_tool.h"
#include "tests/src/gui/menu/note_menus_fixture.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {
namespace {

// Opens three menus on members u1, u2 and u3 and reads from the visible header controls which rows
// got a picture. SetUp uploads the pictures, then arms the refusal for u2, and starts the two
// worker threads that a picture passes through on its way to a row. Each test opens its menu and
// gives Headers a way to collect the member rows. Headers then drains the download thread, the
// thumbnail thread and the UI loop round after round until the rows match or time runs out.
class MenuAvatarsTest : public NoteMenusTest {
 protected:
  void SetUp() override {
    NoteMenusTest::SetUp();
    ui::RegisterProgramControls();
    if (!std::filesystem::exists(ImageToolPaths().magick)) GTEST_SKIP() << "no ImageMagick";
    const std::string folder = Runtime::GetInstance().GetSession()->avatar_folder;
    // A picture left in the folder by an earlier run could show without a transfer, even for u2.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    ASSERT_TRUE(download_thread_.Start());
    ASSERT_TRUE(thumbnail_thread_.Start());
    ObjectStoreClient store;
    for (const char* user : {"u1", "u2", "u3"}) {
      const std::string picture = scratch_.Join(std::string(user) + ".png");
      testing_util::WritePng(picture, 64, 64);
      // The key has to equal what Avatar() builds, and with a leading slash the path of the fault
      // below.
      ASSERT_TRUE(store.Put("avatar/" + std::string(user) + ".png", picture, "public-read", &error))
          << error;
    }
    // The fault names a path but no method, so it is armed after the uploads; earlier it could
    // have refused the Put of u2 itself.
    standin::Fault refused;
    refused.kind = standin::Fault::Kind::kStatus;
    refused.status = 403;
    refused.path = "/avatar/u2.png";
    // Far more than the requests expected here, so a repeated transfer of u2 is refused too.
    refused.count = 1000;
    standin_.server().AddFault(refused);
  }
  void TearDown() override {
    // The menu goes first, while the threads its rows may be waiting on still run; the rest stops
    // in the reverse of the start order.
    CloseShown();
    thumbnail_thread_.Stop();
    download_thread_.Stop();
    standin_.Stop();
    NoteMenusTest::TearDown();
  }

  static std::u16string Avatar(const std::u16string& user) { return u"avatar/" + user + u".png"; }

  // Which of |rows| show a picture of their own ("u1 -" for a picture, then
  // the default header), once the transfer threads and the UI loop had the
  // time to answer |expected|; the last look when they never do.
  std::string Headers(const std::function<std::vector<ui::Box*>()>& rows,
                      const std::u16string& custom, const std::string& expected) {
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Looks at least once. A single round may not be enough, as work finished on one thread can
    // queue more on another.
    do {
      // Download comes before thumbnail, so a picture that has just arrived can pass both threads
      // in one round.
      for (int thread : {kDownloadImageThreadNumber, kThumbnailWorkerThreadNumber}) {
        // The thread's number ends up in the failed comparison, which tells a hang from a missing
        // picture.
        if (!Drain(thread)) return "<" + std::to_string(thread) + " stuck>";
      }
      RunUi();
      seen.clear();
      // The rows are collected anew each round, because RunUi may have changed the menu since the
      // last look.
      for (ui::Box* row : rows()) {
        ui::Control* header = row ? row->FindSubControl(custom) : nullptr;
        // A null row, a missing header and a hidden one all count as "-". With u2 hidden, the
        // three rows give "u1 - u3".
        seen += std::string(seen.empty() ? "" : " ") +
                (header && header->IsVisible() ? Text(row->GetDataID()) : "-");
      }
    } while (seen != expected && std::chrono::steady_clock::now() < deadline);
    return seen;
  }
  static bool Drain(int thread) {
    // Shared with the task, so that a marker that runs after the wait has timed out still finds a
    // live promise.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> future = done->get_future();
    // The marker queues behind the tasks already posted, so its turn means they have run.
    if (!nbase::PostTaskToThread(thread, [done] { done->set_value(); })) return false;
    return future.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  }
  // The shown rows of |list| that hold a member.
  static std::vector<ui::Box*> MemberRows(ui::Window* menu, const std::u16string& list) {
    std::vector<ui::Box*> rows;
    // A null menu or a list of another type gives no rows; Headers then reads "", which matches
    // none of the expected strings.
    auto* box = menu ? dynamic_cast<ui::Box*>(menu->FindControl(list)) : nullptr;
    for (int i = 0; box && i < box->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::Box*>(box->GetItemAt(i));
      if (row && row->IsVisible() && !row->GetDataID().empty()) rows.push_back(row);
    }
    return rows;
  }

  testing::StandInFixture standin_;
  testing_util::TempDir scratch_;
  nbase::NumberedThread download_thread_{kDownloadImageThreadNumber, "Download Image Thread"};
  nbase::NumberedThread thumbnail_thread_{kThumbnailWorkerThreadNumber, "Thumbnail Thread"};
};

TEST_F(MenuAvatarsTest, TheAssignUsersMenuShowsEveryPictureButTheRefusedOne) {
  AssignUsersData data;
  data.my_team_role = u"team_creater";
  for (const std::u16string user : {u"u1", u"u2", u"u3"}) {
    data.members.push_back({user, u"name-" + user, user, u"acc_" + user, Avatar(user), false});
  }
  AssignUsersMenu* menu = ShowAssignUsersMenu({10, 10}, data, nullptr);
  ASSERT_NE(menu, nullptr);
  // The expected text is passed twice: inside to tell Headers when to stop polling, outside for
  // the comparison.
  EXPECT_EQ(
      Headers([&] { return MemberRows(menu, u"lb_users"); }, u"control_custom_header", "u1 - u3"),
      "u1 - u3");
}

TEST_F(MenuAvatarsTest, TheTransferMenuShowsEveryPictureButTheRefusedOne) {
  std::vector<TeamCrewData> members;
  std::vector<CrewRecord> rows;
  for (const std::u16string user : {u"u1", u"u2", u"u3"}) {
    TeamCrewData crew;
    crew.crew_id = u"crew_" + user;
    crew.team_id = u"T1";
    crew.team_role = u"team_member";
    crew.user_id = user;
    crew.username = user;
    crew.raw_username = u"acc_" + user;
    crew.nickname = u"name-" + user;
    crew.avatar = Avatar(user);
    members.push_back(crew);
    // The database gets the same crews, field for field, as the list handed to the menu, so the
    // two sources cannot disagree.
    CrewRecord row;
    row.crew_id = crew.crew_id;
    row.team_id = crew.team_id;
    row.team_role = crew.team_role;
    row.user_id = user;
    row.username = user;
    row.raw_username = crew.raw_username;
    row.nickname = crew.nickname;
    row.avatar = crew.avatar;
    rows.push_back(row);
  }
  ASSERT_TRUE(Db().InsertCrew(rows));
  ShowTeamTransferMenu(members, nullptr);
  ui::CMenuWnd* menu = Shown();
  ASSERT_NE(menu, nullptr);
  // The rows of this menu carry the crew id as their data id, hence "crew_u1" where the other two
  // tests expect "u1".
  EXPECT_EQ(Headers([&] { return MemberRows(menu, u"lb_crews"); }, u"control_icon_custom_header",
                    "crew_u1 - crew_u3"),
            "crew_u1 - crew_u3");
}

TEST_F(MenuAvatarsTest, TheItemPopupShowsEveryAssigneesPictureButTheRefusedOne) {
  TodoItemDetailInfo info;
  info.has_assignment = true;
  info.assignment.date = GetTodayDate();
  for (const std::u16string user : {u"u1", u"u2", u"u3"}) {
    // The same user id goes into the assignee list, the state map and the member map; the member
    // entry is the one that carries the avatar.
    info.assignment.assignees.push_back(user);
    info.assignment.states.states[user] = {user, false, false, kNoDateChosen};
    info.assignment.members[user] = {user, u"name-" + user, Avatar(user)};
  }
  TodoItemDetailMenu* menu = ShowTodoItemDetailMenu({10, 10}, {10, 0, 200, 10}, info);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Headers([&] { return MemberRows(menu, u"tb_assign_user"); }, u"control_custom_header",
                    "u1 - u3"),
            "u1 - u3");
}

}  // namespace
}  // namespace zettrapad::test
