// The fixture of the team note managers' tests: the team manager's fixture
// (accounts on the stand-in, each with its own database) with a team made by
// account 0, and recorders of the managers' callback shapes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/module/decision/decision_manager_for_team_normal_note.h"
#include "src/module/decision/decision_manager_for_team_remind_note.h"
#include "tests/src/module/decision/team_manager_fixture.h"

namespace zettrapad::test {

class TeamNotesTest : public TeamManagerTest {
 protected:
  static DecisionManagerForTeamNormalNote& Normal() {
    return DecisionManagerForTeamNormalNote::GetInstance();
  }

  static DecisionManagerForTeamRemindNote& Remind() {
    return DecisionManagerForTeamRemindNote::GetInstance();
  }

  NoteResultCallback NoteRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const NoteIdInfoType& note) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) +
                      (note.remote_note_id.empty() && note.local_note_id.empty() ? "" : " [id]"));
      if (ok) last_note_ = note;
    };
  }
  IdsResultCallback IdsRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const ImportIdMap& ids) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) + " " +
                      std::to_string(ids.size()));
      last_ids_ = ids;
    };
  }

  // A new normal note at the team's top level; its remote id.
  std::u16string MadeNormalNote() {
    Normal().CreateNote({NoteRec("made")}, team_id_, u"", false);
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"made true 操作成功 [id]"});
    return last_note_.remote_note_id;
  }

  NoteIdInfoType last_note_;
  ImportIdMap last_ids_;
};

}  // namespace zettrapad::test
