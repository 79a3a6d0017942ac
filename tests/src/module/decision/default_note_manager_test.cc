#include "src/module/decision/default_note_manager.h"

#include <algorithm>
#include <functional>

#include "src/module/decision/user_note_managers.h"
#include "src/module/decision/user_todo_note_manager.h"
#include "src/tool/md5_digest.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/decision/personal_ops_fixture.h"

namespace zettrapad::test {
namespace {

DecisionManagerForDefaultNote& Defaults() { return DecisionManagerForDefaultNote::GetInstance(); }

struct TutorialKind {
  const char* key;
  const char* notes;
  std::function<void(const NoteResultCallbackList&)> create;
};

std::vector<TutorialKind> Kinds() {
  const NotePosition at{10, 20, 300, 400};
  return {
      {"normal_note", "user_normal_notes",
       [=](auto& l) { DecisionManagerForUserNormalNote::GetInstance().CreateDefaultNote(l, at); }},
      {"todo_note", "user_todo_notes",
       [=](auto& l) { DecisionManagerForUserTodoNote::GetInstance().CreateDefaultNote(l, at); }},
      {"remind_note", "user_remind_notes",
       [=](auto& l) { DecisionManagerForUserRemindNote::GetInstance().CreateDefaultNote(l, at); }},
      {"timeline_note", "user_timeaxis_notes",
       [=](auto& l) {
         DecisionManagerForUserTimeAxisNote::GetInstance().CreateDefaultNote(l, at);
       }},
  };
}

class DefaultNoteManagerTest : public PersonalOpsTest {
 protected:
  // Makes the kind's tutorial note; its local id.
  std::u16string Create(const TutorialKind& kind) {
    std::u16string id;
    kind.create({[&id](bool ok, const std::u16string&, const NoteIdInfoType& note) {
      EXPECT_TRUE(ok);
      id = note.local_note_id;
    }});
    RunUi();
    return id;
  }
  static bool Unchanged(const char* key, const std::u16string& id) {
    return Defaults().IsDefaultNoteUnchanged(Db(), nbase::Utf8ToWide(key), id);
  }
};

TEST_F(DefaultNoteManagerTest, FreshTutorialsAreStoredAndRecognised) {
  for (const TutorialKind& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    ClearAll();
    const std::u16string id = Create(kind);
    EXPECT_TRUE(Unchanged(kind.key, id));
    EXPECT_EQ(Raw(std::string("SELECT pos_left, pos_top, pos_width, pos_height, privacy, "
                              "single_show, local_folder_id FROM ") +
                  kind.notes),
              std::vector<std::string>{"10|20|300|400|off|off|"});
    EXPECT_FALSE(Unchanged(kind.key, u"missing"));
    Exec(std::string("UPDATE ") + kind.notes + " SET delete_at=1");
    EXPECT_FALSE(Unchanged(kind.key, id)) << "a deleted note";
  }
  EXPECT_FALSE(Unchanged("folder", u"any"));
}

TEST_F(DefaultNoteManagerTest, TutorialContents) {
  const std::vector<TutorialKind> kinds = Kinds();
  for (const TutorialKind& kind : kinds) Create(kind);
  EXPECT_EQ(Raw("SELECT title, theme, visibility FROM user_normal_notes"),
            std::vector<std::string>{"普通便签windows端教程|theme2|on"});
  EXPECT_EQ(Raw("SELECT title, theme, visibility FROM user_remind_notes"),
            std::vector<std::string>{"默认提醒便签|theme5|off"});
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_items"), std::vector<std::string>{"0"});
  EXPECT_EQ(Raw("SELECT title, theme, reversed FROM user_timeaxis_notes"),
            std::vector<std::string>{"时间轴windows端教程|theme1|on"});
  EXPECT_EQ(Raw("SELECT group_concat(sort) FROM (SELECT sort FROM user_todo_items ORDER BY sort)"),
            std::vector<std::string>{"1,2,3,4,5,6,7,8"});
  EXPECT_EQ(Raw("SELECT DISTINCT priority, next_remind_at, creater_id FROM user_todo_items"),
            std::vector<std::string>{"nuni|0|" + std::string(32, '0')});
  const int64_t end_of_2099 = MakeSecondsFromLocalTime(2099, 12, 31, 23, 59, 0);
  EXPECT_EQ(Raw("SELECT DISTINCT priority, next_remind_at, complete_at, remind_desktop_popup FROM "
                "user_timeaxis_items"),
            std::vector<std::string>{"nuni|0|" + std::to_string(end_of_2099) + "|off"});
  EXPECT_EQ(Raw("SELECT count(DISTINCT local_item_id) FROM user_timeaxis_items"),
            std::vector<std::string>{"6"});
  // One log row each; the time-axis note's names the note and its six items.
  std::vector<std::string> log = LogRows();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3].substr(0, log[3].find('|')), "user_timeaxis_note_new");
  EXPECT_EQ(std::count(log[3].begin(), log[3].end(), ','), 6) << log[3];
}

TEST_F(DefaultNoteManagerTest, AnyChangeMakesItTheUsersNote) {
  struct Case {
    const char* kind;
    const char* what;
    std::function<void(const std::u16string& id)> change;
  };
  const auto sql = [](const char* statement) {
    return [statement](const std::u16string&) { Exec(statement); };
  };
  const std::vector<Case> cases = {
      {"normal_note", "one character",
       sql("UPDATE user_normal_notes SET body=replace(body, '直接单击', '直接双击')")},
      {"normal_note", "renamed", sql("UPDATE user_normal_notes SET title='我的'")},
      {"todo_note", "theme", sql("UPDATE user_todo_notes SET theme='theme9'")},
      {"todo_note", "item done", sql("UPDATE user_todo_items SET done='on' WHERE sort=3")},
      {"todo_note", "item deleted", sql("UPDATE user_todo_items SET delete_at=9 WHERE sort=8")},
      {"todo_note", "item added", [](const std::u16string& id) { StoreTodoItem(u"added", id); }},
      {"remind_note", "item added",
       [](const std::u16string& id) { StoreRemindItem(u"added", id); }},
      {"timeline_note", "item deleted",
       sql("UPDATE user_timeaxis_items SET delete_at=9 WHERE rowid IN (SELECT rowid FROM "
           "user_timeaxis_items LIMIT 1)")},
      {"timeline_note", "five items",
       sql("DELETE FROM user_timeaxis_items WHERE rowid IN (SELECT rowid FROM "
           "user_timeaxis_items LIMIT 1)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.what);
    ClearAll();
    for (const TutorialKind& kind : Kinds()) {
      if (std::string(kind.key) != c.kind) continue;
      const std::u16string id = Create(kind);
      c.change(id);
      EXPECT_FALSE(Unchanged(c.kind, id));
    }
  }
}

// Who did an item does not count, whether it is done does.
TEST_F(DefaultNoteManagerTest, ItemsCountWhateverTheirOrderOrDoer) {
  const std::vector<TutorialKind> kinds = Kinds();
  const std::u16string todo = Create(kinds[1]);
  Exec("UPDATE user_todo_items SET creater_id='someone', creater_nickname='n', doer_username='d'");
  EXPECT_TRUE(Unchanged("todo_note", todo));
  Exec("UPDATE user_todo_items SET doer_id='someone' WHERE sort=2");
  EXPECT_FALSE(Unchanged("todo_note", todo)) << "a doer counts as the guest having done it";

  // The six time-axis items share their times: stored again in the reverse
  // order they are read back otherwise, and still recognised.
  const std::u16string axis = Create(kinds[3]);
  Exec("CREATE TEMP TABLE kept AS SELECT * FROM user_timeaxis_items ORDER BY rowid DESC");
  Exec("DELETE FROM user_timeaxis_items");
  Exec("INSERT INTO user_timeaxis_items SELECT * FROM temp.kept");
  Exec("DROP TABLE temp.kept");
  EXPECT_TRUE(Unchanged("timeline_note", axis));
}

TEST_F(DefaultNoteManagerTest, NormalTutorialTakesTheContentFontSize) {
  std::u16string& font_size = Runtime::GetInstance().app_config().font_size;
  const std::u16string kept = font_size;
  for (const char16_t* setting : {u"14", u"x"}) {
    font_size = setting;
    DefaultNormalNote note;
    Defaults().GetDefaultNormalNote(&note);
    EXPECT_NE(note.content.find(u"\"font_size\":16,"), std::u16string::npos)
        << nbase::WideToUtf8(setting);
  }
  font_size = kept;
}

TEST_F(DefaultNoteManagerTest, FingerprintIsTheDigestOfCompactJson) {
  DefaultNormalNote note;
  note.custom_theme = u"a\"\\\b\t\n\f\r\x01\x1f/é";
  note.custom_bg_color = -5;
  note.custom_style = u"s";
  note.theme = u"t";
  note.title = u"标题";
  note.content = u"{\"c\":1}";
  const std::string json =
      "{\"custom_theme\":\"a\\\"\\\\\\b\\t\\n\\f\\r\\u0001\\u001F/é\",\"custom_bg_color\":-5,"
      "\"custom_style\":\"s\",\"theme\":\"t\",\"title\":\"标题\",\"content\":\"{\\\"c\\\":1}\"}";
  EXPECT_EQ(Text(DecisionManagerForDefaultNote::MakeNormalNoteFingerprint(note)),
            Md5LowerHex(json));

  DefaultRemindNote remind;
  remind.items = {false, true};
  const std::string remind_json =
      "{\"custom_theme\":\"\",\"custom_bg_color\":0,\"custom_style\":\"\",\"theme\":\"\","
      "\"title\":\"\",\"items\":[{\"deleted\":false},{\"deleted\":true}]}";
  EXPECT_EQ(Text(DecisionManagerForDefaultNote::MakeRemindNoteFingerprint(remind)),
            Md5LowerHex(remind_json));
  remind.items = {true, false};
  EXPECT_EQ(Text(DecisionManagerForDefaultNote::MakeRemindNoteFingerprint(remind)),
            Md5LowerHex(remind_json))
      << "items are taken in the order of their text";
}

}  // namespace
}  // namespace zettrapad::test
