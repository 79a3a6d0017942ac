/*
 * Checks the table answered by ApiPathTable against the path members of AppConstants. A sample of
 * rows pins text, HTTP method and signing; a pass over the whole table checks prefix, naming and
 * count; and lists of exceptional paths settle method and signing for all the others. An entry is
 * tied to its member by a pointer to member, which is applied to the process-wide gAppConstants.
 * The last tests go the other way and look entries up by text through FindApiPath.
 */
#include "src/core/api_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

// Each UTF-16 unit is cut down to one char, which is lossless for ASCII paths only. The result
// goes into traces and failure messages, never into a comparison.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// "Path" followed by the words of the path after "/api/v1/", capitalised.
std::string MemberNameFor(std::u16string_view path) {
  std::string name = "Path";
  bool word_start = true;
  // The prefix is skipped by length, not compared, and substr throws std::out_of_range for a path
  // shorter than its eight units.
  for (char16_t c : path.substr(std::u16string_view(u"/api/v1/").size())) {
    // Separators are dropped and raise the next letter: "user/modify_settings" becomes
    // "PathUserModifySettings".
    if (c == u'/' || c == u'_') {
      word_start = true;
      continue;
    }
    char ch = static_cast<char>(c);
    // Only a to z at a word start is raised. Any other character is copied as it is and still ends
    // the word start.
    name.push_back(word_start && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
    word_start = false;
  }
  return name;
}

TEST(ApiPathsTest, PathsHaveTheirTextMethodAndSigning) {
  const AppConstants& c = *gAppConstants;
  struct Case {
    // A pointer, not a text, because two members may hold the same text: PathTeamTodoChunkDo and
    // PathTeamTodoChunkModifyUndone are told apart by address alone.
    const std::u16string* member;
    const char16_t* text;
    HttpMethod method;
    SignMode sign;
  } cases[] = {
      {&c.PathCalendar, u"/api/v1/calendar", HttpMethod::kGet, SignMode::kUnsigned},
      {&c.PathClientVersion, u"/api/v1/client_version", HttpMethod::kGet, SignMode::kUnsigned},
      {&c.PathPasswordLogin, u"/api/v1/password_login", HttpMethod::kPost, SignMode::kUnsigned},
      {&c.PathSignupVerify, u"/api/v1/signup/verify", HttpMethod::kPost, SignMode::kUnsigned},
      {&c.PathPing, u"/api/v1/ping", HttpMethod::kGet, SignMode::kSigned},
      {&c.PathLogout, u"/api/v1/logout", HttpMethod::kPost, SignMode::kSigned},
      {&c.PathUser, u"/api/v1/user", HttpMethod::kGet, SignMode::kSigned},
      {&c.PathUserModifySettings, u"/api/v1/user/modify_settings", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathSharesList, u"/api/v1/shares/list", HttpMethod::kGet, SignMode::kSigned},
      {&c.PathTeamCommonNoteCreate, u"/api/v1/team/common_note/create", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathTeamTodoChunkDo, u"/api/v1/team/todo_chunk/do", HttpMethod::kPost, SignMode::kSigned},
      {&c.PathTeamTodoChunkModifyUndone, u"/api/v1/team/todo_chunk/do", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathUserTodoChunkDo, u"/api/v1/user/todo_chunk/do", HttpMethod::kPost, SignMode::kSigned},
      {&c.PathUserTodoChunkModifyUndone, u"/api/v1/user/todo_chunk/do", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathTeamTodoChunkCreate, u"/api/v1/team/todo_chunk/create", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathUserTodoChunksCreate, u"/api/v1/user/todo_chunks/create", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathUserCommonNoteModify, u"/api/v1/user/common_note/modify", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathUserTodoNoteFullModify, u"/api/v1/user/todo_note/full_modify", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathUserWindowsCommonNotesCreate, u"/api/v1/user/windows/common_notes/create",
       HttpMethod::kPost, SignMode::kSigned},
      {&c.PathUserWindowsTimelineNotesCreate, u"/api/v1/user/windows/timeline_notes/create",
       HttpMethod::kPost, SignMode::kSigned},
      {&c.PathUserFolderDatasRecursiveCreate, u"/api/v1/user/windows/folders/create",
       HttpMethod::kPost, SignMode::kSigned},
      {&c.PathUserFolders, u"/api/v1/user/folders", HttpMethod::kGet, SignMode::kSigned},
      {&c.PathUserFolderMoveToUserEx, u"/api/v1/user/folder/move_to_user_ex", HttpMethod::kPost,
       SignMode::kSigned},
      {&c.PathUserRecentTimelineChunks, u"/api/v1/user/recent_timeline_chunks", HttpMethod::kGet,
       SignMode::kSigned},
      {&c.PathUserTimelineChunkModifyPriority, u"/api/v1/user/timeline_chunk/modify_priority",
       HttpMethod::kPost, SignMode::kSigned},
  };
  std::map<const std::u16string*, const ApiPathEntry*> by_member;
  // The key is the address of the member inside gAppConstants, the same object the rows above
  // point into; another AppConstants instance would match nothing. The entry pointers are used
  // after this loop, so the table has to stay in place between calls.
  for (const ApiPathEntry& entry : ApiPathTable()) by_member[&(c.*entry.member)] = &entry;
  for (const Case& test : cases) {
    SCOPED_TRACE(Narrow(test.text));
    EXPECT_EQ(*test.member, test.text);
    // Stops before operator[] below, which would insert a null pointer for a missing member and
    // then have it dereferenced.
    ASSERT_TRUE(by_member.count(test.member));
    const ApiPathEntry& entry = *by_member[test.member];
    EXPECT_EQ(entry.path, test.text);
    EXPECT_EQ(entry.method, test.method);
    EXPECT_EQ(entry.sign, test.sign);
  }
}

TEST(ApiPathsTest, TableHoldsEveryMemberByTheNamingRule) {
  const AppConstants& c = *gAppConstants;
  // The naming rule cannot yield these. Both undone members share the path of their "do" partner,
  // which gives "PathTeamTodoChunkDo", and "user/windows/folders/create" would give
  // "PathUserWindowsFoldersCreate".
  const std::set<std::string> exceptions = {"PathTeamTodoChunkModifyUndone",
                                            "PathUserTodoChunkModifyUndone",
                                            "PathUserFolderDatasRecursiveCreate"};
  std::map<std::u16string, std::set<std::string>> members_by_text;
  std::set<std::string> names;
  for (const ApiPathEntry& entry : ApiPathTable()) {
    SCOPED_TRACE(entry.member_name);
    EXPECT_EQ(c.*entry.member, entry.path);
    EXPECT_EQ(entry.path.substr(0, 8), u"/api/v1/");
    if (!exceptions.count(entry.member_name)) {
      EXPECT_EQ(MemberNameFor(entry.path), entry.member_name);
    }
    names.insert(entry.member_name);
    members_by_text[std::u16string(entry.path)].insert(entry.member_name);
  }
  // The two counts work together: a table with one name entered twice would still have 246 rows,
  // but the set of names would then hold 245. Adding or removing a path means changing both
  // numbers.
  EXPECT_EQ(ApiPathTable().size(), 246u);
  EXPECT_EQ(names.size(), 246u);

  // Only done and undone share a path.
  std::map<std::u16string, std::set<std::string>> shared;
  for (const auto& [text, members] : members_by_text) {
    if (members.size() > 1) shared[text] = members;
  }
  // The whole map is compared, so a new pair of members sharing a text fails just as a lost pair
  // does.
  std::map<std::u16string, std::set<std::string>> expected = {
      {u"/api/v1/team/todo_chunk/do", {"PathTeamTodoChunkDo", "PathTeamTodoChunkModifyUndone"}},
      {u"/api/v1/user/todo_chunk/do", {"PathUserTodoChunkDo", "PathUserTodoChunkModifyUndone"}},
  };
  EXPECT_EQ(shared, expected);
}

// Every path not named here is a signed POST.
TEST(ApiPathsTest, OnlyTheseAreGetOrUnsigned) {
  const std::set<std::u16string> unsigned_get = {u"/api/v1/calendar", u"/api/v1/contact_us",
                                                 u"/api/v1/client_version"};
  const std::set<std::u16string> unsigned_post = {
      u"/api/v1/verify_device",
      u"/api/v1/check_username",
      u"/api/v1/signup/verify",
      u"/api/v1/code_login",
      u"/api/v1/password_login",
      u"/api/v1/password_modification/verify",
      u"/api/v1/username_modification/verify",
      u"/api/v1/send_sms_code",
      u"/api/v1/send_email_code",
      u"/api/v1/client_log",
  };
  std::set<std::u16string> signed_get = {
      u"/api/v1/ping",  u"/api/v1/user",         u"/api/v1/devices",
      u"/api/v1/share", u"/api/v1/shares/list",  u"/api/v1/teams",
      u"/api/v1/crews", u"/api/v1/team/folders", u"/api/v1/user/folders",
  };
  for (const char16_t* space : {u"team", u"user"}) {
    for (const char16_t* kind : {u"common_notes", u"todo_notes", u"remind_notes", u"timeline_notes",
                                 u"todo_chunks", u"remind_chunks", u"timeline_chunks"}) {
      signed_get.insert(std::u16string(u"/api/v1/") + space + u"/" + kind);
      signed_get.insert(std::u16string(u"/api/v1/") + space + u"/recent_" + kind);
    }
  }
  // Nine paths written out plus 2 spaces x 7 kinds x 2 forms make 9 + 28 = 37. A set drops repeats
  // silently, so a path entered twice would show up here as a smaller count.
  ASSERT_EQ(signed_get.size(), 37u);
  for (const ApiPathEntry& entry : ApiPathTable()) {
    std::u16string path(entry.path);
    SCOPED_TRACE(entry.member_name);
    // A path in none of the three sets falls through to POST and signed, so a new table entry of
    // another sort must be added to a set.
    bool is_get = unsigned_get.count(path) || signed_get.count(path);
    bool is_unsigned = unsigned_get.count(path) || unsigned_post.count(path);
    EXPECT_EQ(entry.method, is_get ? HttpMethod::kGet : HttpMethod::kPost);
    EXPECT_EQ(entry.sign, is_unsigned ? SignMode::kUnsigned : SignMode::kSigned);
  }
  const std::set<std::u16string>* groups[] = {&unsigned_get, &unsigned_post, &signed_get};
  // The loop above starts from the table and would not notice a listed path that the table lacks;
  // this one starts from the lists.
  for (const std::set<std::u16string>* group : groups) {
    for (const std::u16string& path : *group) EXPECT_NE(FindApiPath(path), nullptr) << Narrow(path);
  }
}

TEST(ApiPathsTest, FolderRecursiveCreateHasAPathOfItsOwn) {
  const AppConstants& c = *gAppConstants;
  // With equal texts, the lookup by path below could answer the other member's entry.
  EXPECT_NE(c.PathUserFolderDatasRecursiveCreate, c.PathUserWindowsTimelineNotesCreate);
  const ApiPathEntry* entry = FindApiPath(c.PathUserFolderDatasRecursiveCreate);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->member_name, "PathUserFolderDatasRecursiveCreate");
}

// The lookup compares whole texts: u"/api/v1/team" is a prefix of known paths and
// u"/api/v1/teams/" has one slash too many, and both find nothing. For a text shared by two
// members the "do" entry is answered, not the undone one.
TEST(ApiPathsTest, FindApiPathAnswersTheFirstMemberOrNothing) {
  struct Case {
    const char16_t* path;
    const char* member;  // null: not found
  } cases[] = {
      {u"/api/v1/user/todo_chunk/do", "PathUserTodoChunkDo"},
      {u"/api/v1/teams", "PathTeams"},
      {u"/api/v1/team", nullptr},
      {u"/api/v1/teams/", nullptr},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    const ApiPathEntry* entry = FindApiPath(c.path);
    if (c.member == nullptr) {
      EXPECT_EQ(entry, nullptr) << Narrow(c.path);
    } else {
      // Ends the test on a null entry, which the next line would dereference.
      ASSERT_NE(entry, nullptr) << Narrow(c.path);
      EXPECT_STREQ(entry->member_name, c.member);
    }
  }
}

}  // namespace
}  // namespace zettrapad
