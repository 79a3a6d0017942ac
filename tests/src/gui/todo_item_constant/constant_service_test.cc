// The repeat editor on a team item over the real team managers and the
// stand-in service: a refusal shows in the window and changes nothing there,
// then the saved repeat reaches the service with its recipients in ascending
// id order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/label.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/todo_item_constant/todo_item_constant_form.h"
#include "src/gui/todo_item_constant/todo_item_constant_openers.h"
#include "src/module/decision/decision_manager_for_team_todo_note.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/team_standin_fixture.h"

namespace zettrapad::test {
namespace {

using ConstantServiceTest = TeamOnStandInTest<GuiTest>;

// Drives one team item through create, refused save and accepted save, and checks the window, the
// service's copy and the local table on the way. Requests only move when Serve() runs, so each
// creation or click is followed by it before results are read. The item starts with its recipients
// as u1,u0 and all reminder channels off, which makes both the reordering and the popup switched
// on by the editor visible in the final rows.
TEST_F(ConstantServiceTest, ATeamItemsRepeatReachesTheServiceAndARefusalShows) {
  ui::RegisterRichEditControls();
  DecisionManagerForTeamTodoNote& todo = DecisionManagerForTeamTodoNote::GetInstance();
  NoteIdInfoType note;
  // The callback captures a local by reference and runs during Serve(), so the id is empty until
  // then. The assertion after Serve() is what proves the creation succeeded.
  todo.CreateNote({[&](bool ok, const std::u16string&, const NoteIdInfoType& made) {
                    if (ok) note = made;
                  }},
                  team_, u"", false);
  Serve();
  ASSERT_FALSE(note.remote_note_id.empty());

  // Another device stored the recipients in its own order.
  TeamTodoItemNewContent item;
  item.team_id = team_;
  item.remote_note_id = note.remote_note_id;
  item.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"weekly\"}]}";
  item.priority = u"nuni";
  item.done = item.closed = u"off";
  item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
  item.constant_pattern = u"every_day";
  item.constant_over_pattern = u"never";
  item.constant_year_from = 2030;
  item.constant_month_from = 1;
  item.constant_day_from = 10;
  item.constant_at = u"2030-01-10";
  // Deliberately not ascending: with u0,u1 here the last checks would pass even if the editor
  // never sorted.
  item.notify_user_ids = u"u1,u0";
  item.creater_id = u"u1";
  std::u16string item_id;
  todo.ChunkCreate({[&](bool ok, const std::u16string&, const std::u16string& id) {
                     if (ok) item_id = id;
                   }},
                   item);
  Serve();
  ASSERT_FALSE(item_id.empty());
  ASSERT_TRUE(Holds(ServiceItems(note.remote_note_id), "\"notify_user_ids\":\"u1,u0\""))
      << ServiceItems(note.remote_note_id)[0];

  WindowOpeners openers;
  FillTodoItemConstantOpeners(&openers);
  const ItemIdInfoType id{true, u"", team_, item_id};
  auto* form =
      dynamic_cast<TodoItemConstantForm*>(openers.ShowTodoItemConstantForm(nullptr, id, true));
  ASSERT_NE(form, nullptr);
  // Both members are candidates and both are ticked, so the stored order does not affect who is
  // selected.
  ASSERT_EQ(form->state().candidates.size(), 2u);
  for (const auto& [user, candidate] : form->state().candidates) {
    EXPECT_TRUE(candidate.selected) << Text(user);
  }
  EXPECT_TRUE(form->state().remind_on);

  RefuseNext("/api/v1/team/todo_chunk/modify_constant_and_notify", u"没有修改权限");
  Click(form, u"btn_confirm");
  Serve();
  EXPECT_TRUE(FindForm<TodoItemConstantForm>(kTodoItemConstantWindowId)) << "the window stays";
  auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetText(), u"没有修改权限");
  // The editor already holds the reminder as on, so finding off at the service shows that the
  // refused save was not stored there.
  EXPECT_TRUE(Holds(ServiceItems(note.remote_note_id), "\"notify_desktop_popup\":\"off\""));

  // The refusal covered one request only. The same window is confirmed again without any new
  // input, so its state must have survived the failure.
  Click(form, u"btn_confirm");
  Serve();
  EXPECT_FALSE(FindForm<TodoItemConstantForm>(kTodoItemConstantWindowId));
  const std::vector<std::string> there = ServiceItems(note.remote_note_id);
  ASSERT_EQ(there.size(), 1u);
  EXPECT_TRUE(Holds(there, "\"notify_user_ids\":\"u0,u1\"")) << there[0];
  EXPECT_TRUE(Holds(there, "\"notify_desktop_popup\":\"on\"")) << there[0];
  // Raw joins the columns with a bar; the local row must agree with the service, not just the
  // service with the request.
  EXPECT_EQ(Raw("SELECT notify_user_ids, notify_desktop_popup FROM team_todo_items"),
            std::vector<std::string>{"u0,u1|on"});
}

}  // namespace
}  // namespace zettrapad::test
