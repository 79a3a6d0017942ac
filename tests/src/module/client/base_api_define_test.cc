// The envelope reader, the query builder and the table entries of the API's
// recurring rules.
#include "src/module/client/base_api_define.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/status.h"
#include "src/module/client/api_fields.h"
#include "src/module/client/folder_records.h"

namespace zettrapad {
namespace {

struct SampleDay {
  std::u16string solar_date;
  std::u16string day_type;
  ZP_JSON_SHAPE(SampleDay);
};

const JsonTable<SampleDay>& SampleDay::JsonFields() {
  using D = SampleDay;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::solar_date>(u"solar_date"),
      jf::Text<&D::day_type>(u"day_type"),
  });
  return table;
}

class SampleDaysResponse : public ApiDataResponse<SampleDaysResponse> {
 public:
  std::vector<SampleDay> days;
  ZP_JSON_SHAPE(SampleDaysResponse);
};

const JsonTable<SampleDaysResponse>& SampleDaysResponse::JsonFields() {
  using D = SampleDaysResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Array<&D::days>(u"days", JsonElements::kStopAtBad),
  });
  return table;
}

struct EnvelopeCase {
  const char* name;
  std::u16string body;
  bool base_reads;  // BaseResponse::FromJson
  bool data_reads;  // a response that reads "data"
  std::u16string code;
};

std::u16string Deep(int depth) {
  return u"{\"code\":\"OperationSuccess\",\"msg\":\"\",\"data\":{\"days\":" +
         std::u16string(depth, u'[') + std::u16string(depth, u']') + u"}}";
}

TEST(ApiEnvelopeTest, ReadsOnlyOneObjectWithStringCodeAndMsg) {
  using namespace std::string_literals;
  const EnvelopeCase cases[] = {
      {"success without data", u"{\"code\":\"OperationSuccess\",\"msg\":\"\"}", true, false,
       u"OperationSuccess"},
      {"success with data",
       u"{\"code\":\"OperationSuccess\",\"msg\":\"ok\",\"extra\":1,"
       u"\"data\":{\"days\":[{\"solar_date\":\"2026-01-01\","
       u"\"day_type\":\"holiday\",\"more\":true}],\"other\":2}}",
       true, true, u"OperationSuccess"},
      {"other code, no data", u"{\"code\":\"SessionExpired\",\"msg\":\"m\"}", true, true,
       u"SessionExpired"},
      {"other code, bad data ignored", u"{\"code\":\"Nope\",\"msg\":\"\",\"data\":5}", true, true,
       u"Nope"},
      {"data not an object", u"{\"code\":\"OperationSuccess\",\"msg\":\"\",\"data\":[]}", true,
       false, u"OperationSuccess"},
      {"data element incomplete",
       u"{\"code\":\"OperationSuccess\",\"msg\":\"\",\"data\":{\"days\":[{\"solar_date\":\"x\"}]}}",
       true, false, u"OperationSuccess"},
      {"array root", u"[{\"code\":\"OperationSuccess\",\"msg\":\"\"}]", false, false, u""},
      {"number root", u"5", false, false, u""},
      {"empty", u"", false, false, u""},
      {"not JSON", u"<html>busy</html>", false, false, u""},
      {"trailing text", u"{\"code\":\"OperationSuccess\",\"msg\":\"\"} x", false, false, u""},
      {"NUL then text", u"{\"code\":\"OperationSuccess\",\"msg\":\"\"}\0 x"s, false, false, u""},
      {"code a number", u"{\"code\":1,\"msg\":\"\"}", false, false, u""},
      {"msg null", u"{\"code\":\"OperationSuccess\",\"msg\":null}", false, false, u""},
      {"msg missing", u"{\"code\":\"OperationSuccess\"}", false, false, u""},
      {"deeply nested", Deep(100000), false, false, u""},
  };
  for (const EnvelopeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BaseResponse base;
    EXPECT_EQ(base.FromJson(c.body), c.base_reads);
    SampleDaysResponse data;
    EXPECT_EQ(data.FromJson(c.body), c.data_reads);
    if (c.base_reads) {
      EXPECT_EQ(base.code, c.code);
    }
  }
}

TEST(ApiEnvelopeTest, FillsDataOnlyUnderSuccess) {
  SampleDaysResponse response;
  ASSERT_TRUE(response.FromJson(
      u"{\"code\":\"OperationSuccess\",\"msg\":\"好\",\"data\":{\"days\":[{\"solar_date\":\"d1\","
      u"\"day_type\":\"t1\"},{\"solar_date\":\"d2\",\"day_type\":\"t2\"}]}}"));
  EXPECT_EQ(response.msg, u"好");
  ASSERT_EQ(response.days.size(), 2u);
  EXPECT_EQ(response.days[1].solar_date, u"d2");

  SampleDaysResponse failed;
  ASSERT_TRUE(failed.FromJson(
      u"{\"code\":\"OperationFailed\",\"msg\":\"\",\"data\":{\"days\":[{\"solar_date\":\"d1\","
      u"\"day_type\":\"t1\"}]}}"));
  EXPECT_TRUE(failed.days.empty());
}

// The service's refusals the program acts on are told apart here, once; the
// message always stays the service's text.
TEST(ApiEnvelopeTest, ReplyStatusMapsTheRefusalsTheProgramActsOn) {
  struct Case {
    std::u16string code;
    std::u16string msg;
    StatusCode expected;
  };
  const Case cases[] = {
      {u"OperationSuccess", u"操作成功", StatusCode::kOk},
      {u"OperationSuccess", u"没有权限", StatusCode::kOk},
      {u"ConnectError", u"", StatusCode::kNetwork},
      {u"CertificateRefused", u"", StatusCode::kNetwork},
      {u"OperationFailed", u"请求时间无效", StatusCode::kTimeRefused},
      {u"SessionExpired", u"请求时间无效", StatusCode::kFailed},
      {u"SessionExpired", u"您的登录已失效", StatusCode::kSessionInvalid},
      {u"SessionExpired", u"登录已过期", StatusCode::kFailed},
      {u"OperationFailed", u"您的登录已失效", StatusCode::kFailed},
      {u"OperationFailed", u"便签不存在", StatusCode::kNotFound},
      {u"OperationFailed", u"便签不存在或没有权限", StatusCode::kNotFound},
      {u"OperationFailed", u"事项不存在", StatusCode::kNotFound},
      {u"OperationFailed", u"没有权限", StatusCode::kNoRight},
      // A folder gone there has its own repair; only the exact text is no right.
      {u"OperationFailed", u"文件夹不存在或没有权限", StatusCode::kFailed},
      {u"OperationFailed", u"", StatusCode::kFailed},
      {u"ParseError", u"", StatusCode::kFailed},
  };
  for (const Case& test : cases) {
    const Status status = ReplyStatus(test.code, test.msg);
    EXPECT_EQ(status.code(), test.expected)
        << nbase::WideToUtf8(test.code) << " " << nbase::WideToUtf8(test.msg);
    EXPECT_EQ(status.message(), test.msg);
    BaseResponse answer;
    answer.code = test.code;
    answer.msg = test.msg;
    EXPECT_EQ(answer.status(), status);
  }
}

TEST(ApiQueryTest, EncodesEveryValueSoNoneChangesTheRequest) {
  EXPECT_EQ(ApiQuery().Build(), u"");
  EXPECT_EQ(ApiQuery().Add(u"team_id", u"t1").Add(u"limit", int64_t{20}).Build(),
            u"?team_id=t1&limit=20");
  EXPECT_EQ(ApiQuery().Add(u"cursor", u"a&b=c#d %/?+~._-").Build(),
            u"?cursor=a%26b%3Dc%23d%20%25%2F%3F%2B~._-");
  EXPECT_EQ(ApiQuery().Add(u"name", u"中").Build(), u"?name=%E4%B8%AD");
}

// One record carrying every recurring rule.
struct SampleItem {
  std::u16string note_id;
  ZP_JSON_SHAPE(SampleItem);
};

const JsonTable<SampleItem>& SampleItem::JsonFields() {
  static const JsonTable<SampleItem> table =
      JsonTable<SampleItem>::Strict({jf::Text<&SampleItem::note_id>(u"note_id")});
  return table;
}

struct SampleRecord {
  std::u16string title;
  int64_t top_at = 0;
  bool parent_is_remote = false;
  std::u16string parent_folder_id;
  std::u16string local_parent_folder_id;
  std::vector<SampleItem> notes;
  int64_t limit = 0;
  std::vector<std::u16string> descriptions;
  std::u16string extra;
  ZP_JSON_SHAPE(SampleRecord);
};

const JsonTable<SampleRecord>& SampleRecord::JsonFields() {
  using D = SampleRecord;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::title>(u"title"),
      jf::TopFromTopAt<&D::top_at>(u"top"),
      jf::Int<&D::top_at>(u"top_at"),
      jf::ConstText<D>(u"note_type", u"todo_note"),
      jf::IdPair<&D::parent_is_remote, &D::parent_folder_id, &D::local_parent_folder_id>(
          u"parent_folder_id", u"local_parent_folder_id"),
      jf::ArrayIfAny<&D::notes>(u"notes", JsonElements::kStopAtBad),
      jf::PositiveInt<&D::limit>(u"limit"),
      jf::StringArray<&D::descriptions>(u"descriptions"),
      jf::CompactObject<&D::extra>(u"extra"),
  });
  return table;
}

class SampleQueryRequest : public ApiQueryRequest<SampleQueryRequest> {
 public:
  std::u16string team_id;
  std::u16string cursor;
  int64_t limit = 0;
  ZP_JSON_SHAPE(SampleQueryRequest);
};

const JsonTable<SampleQueryRequest>& SampleQueryRequest::JsonFields() {
  using D = SampleQueryRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::PositiveInt<&D::limit>(u"limit"),
      jf::Text<&D::cursor>(u"cursor"),
  });
  return table;
}

TEST(ApiFieldsTest, RecurringRulesWriteTheirForm) {
  struct Case {
    const char* name;
    SampleRecord record;
    std::u16string json;
  };
  SampleRecord pinned_remote;
  pinned_remote.title = u"t";
  pinned_remote.top_at = 1;
  pinned_remote.parent_is_remote = true;
  pinned_remote.parent_folder_id = u"remote";
  pinned_remote.local_parent_folder_id = u"local";
  pinned_remote.notes = {{u"n1"}};
  pinned_remote.limit = 5;
  pinned_remote.descriptions = {u"a", u"b"};
  pinned_remote.extra = u"{ \"default_constant_at\" : \"x\", \"progress\" : [ ] }";
  SampleRecord unpinned_local = pinned_remote;
  unpinned_local.top_at = -3;
  unpinned_local.parent_is_remote = false;
  unpinned_local.notes.clear();
  unpinned_local.limit = 0;
  unpinned_local.descriptions.clear();
  unpinned_local.extra = u"not json";
  const Case cases[] = {
      {"pinned, remote parent, lists", pinned_remote,
       u"{\"title\":\"t\",\"top\":\"on\",\"top_at\":1,\"note_type\":\"todo_note\","
       u"\"parent_folder_id\":\"remote\",\"local_parent_folder_id\":\"\","
       u"\"notes\":[{\"note_id\":\"n1\"}],\"limit\":5,\"descriptions\":[\"a\",\"b\"],"
       u"\"extra\":{\"default_constant_at\":\"x\",\"progress\":[]}}"},
      {"negative pin, local parent, empty lists", unpinned_local,
       u"{\"title\":\"t\",\"top\":\"off\",\"top_at\":-3,\"note_type\":\"todo_note\","
       u"\"parent_folder_id\":\"\",\"local_parent_folder_id\":\"local\","
       u"\"descriptions\":[],\"extra\":{}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteJsonText(c.record), c.json);
  }
}

TEST(ApiFieldsTest, StandInReadsBackWhatTheClientWrote) {
  SampleRecord record;
  record.title = u"t";
  record.top_at = 7;
  record.parent_is_remote = true;
  record.parent_folder_id = u"remote";
  record.notes = {{u"n1"}, {u"n2"}};
  record.limit = 3;
  record.descriptions = {u"x"};
  record.extra = u"{\"a\":[1,2]}";
  SampleRecord read;
  ASSERT_TRUE(ReadJsonText(WriteJsonText(record), read));
  EXPECT_EQ(read, record);

  SampleRecord local;
  local.local_parent_folder_id = u"local";
  SampleRecord local_read;
  ASSERT_TRUE(ReadJsonText(WriteJsonText(local), local_read));
  EXPECT_FALSE(local_read.parent_is_remote);
  EXPECT_EQ(local_read.local_parent_folder_id, u"local");
  EXPECT_TRUE(local_read.notes.empty());
}

TEST(ApiFieldsTest, MistypedArraysAndObjectsAreIncomplete) {
  const std::u16string head =
      u"{\"title\":\"t\",\"top\":\"off\",\"top_at\":0,\"note_type\":\"todo_note\","
      u"\"parent_folder_id\":\"\",\"local_parent_folder_id\":\"\",";
  for (const std::u16string tail :
       {u"\"descriptions\":[\"a\",1],\"extra\":{}}", u"\"descriptions\":[],\"extra\":\"{}\"}",
        u"\"descriptions\":[],\"extra\":{},\"notes\":[{}]}"}) {
    SampleRecord read;
    EXPECT_FALSE(ReadJsonText(head + tail, read)) << std::string(tail.begin(), tail.end());
  }
}

TEST(ApiFieldsTest, QueryFromTableEncodesAndLeavesOutZeroLimits) {
  SampleQueryRequest request;
  request.team_id = u"t&x=1";
  request.cursor = u"c/2";
  EXPECT_EQ(request.BuildQueryString(), u"?team_id=t%26x%3D1&cursor=c%2F2");
  request.limit = 50;
  EXPECT_EQ(request.BuildQueryString(), u"?team_id=t%26x%3D1&limit=50&cursor=c%2F2");
  EXPECT_EQ(request.BuildJsonBody(), u"");
  // Every team's list names no team; an empty cursor still goes.
  request.team_id.clear();
  request.cursor.clear();
  EXPECT_EQ(request.BuildQueryString(), u"?limit=50&cursor=");
  GetTeamFoldersRequest folders;
  EXPECT_EQ(folders.BuildQueryString(), u"");
  folders.team_id = u"t";
  EXPECT_EQ(folders.BuildQueryString(), u"?team_id=t");
}

}  // namespace
}  // namespace zettrapad
