// The field-table mechanism on shapes of its own: writing, the type rules, the
// reading rules, array policies, id lists, lookups and the report.
#include "src/module/db/records/json_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

// Small structs describe their JSON members in static field tables, and the tests check what
// writing and reading through such a table does. Writer and reader walk the table in its own
// order, whatever the order in the text. In a strict table a failed field ends the read, while a
// lenient one goes on unless the field is marked as a gate. The tests judge a read by its returned
// flag, by which members changed and by the path of the first flaw. The last groups cover fields
// taken over from a base and tables that refuse to be built.
struct Inner {
  std::u16string name;
  int64_t n = 0;
  ZP_JSON_SHAPE(Inner);
};

// Both fields are gates because the table is strict. From {"name":"b"} the name is taken, n keeps
// its earlier value and the read counts as failed.
const JsonTable<Inner>& Inner::JsonFields() {
  // A function-local static is built once, on the first call. Checks on the table itself, such as
  // the one for repeated keys, therefore run at that moment and not at program start.
  static const JsonTable<Inner> table = JsonTable<Inner>::Strict({
      jf::Text<&Inner::name>(u"name"),
      jf::Int<&Inner::n>(u"n"),
  });
  return table;
}

struct Sample {
  std::u16string text;
  int64_t number = 0;
  bool flag = false;
  int64_t tolerant = 0;
  // Has no key of its own. It follows the presence of the extra object on reading and decides on
  // writing whether that object appears.
  bool has_extra = false;
  Inner extra;
  // This member and the next lie flat in the struct but are nested under "group" in the text.
  std::u16string group_text;
  int64_t group_number = 0;
  // Same element type as keep_all, so that one list of elements can show the difference between
  // the two policies.
  std::vector<Inner> skip_bad;
  std::vector<Inner> keep_all;
  std::vector<std::u16string> ids;
  // Gives the struct the ToJson and FromJson members used below, while the plain shapes go through
  // free functions such as ReadJsonText.
  ZP_JSON_PAYLOAD(Sample);
};

const JsonTable<Sample>& Sample::JsonFields() {
  using S = Sample;
  // The position of the gates matters to the tests: extra and group come before the arrays, so a
  // text without a valid group never gets as far as skip_bad, keep_all or ids.
  static const JsonTable<S> table = JsonTable<S>::Lenient({
      jf::Text<&S::text>(u"text"),
      jf::Int<&S::number>(u"number"),
      jf::Bool<&S::flag>(u"flag"),
      jf::Int<&S::tolerant>(u"tolerant").OrDefault(),
      jf::Object<&S::extra>(u"extra").Gate().SetsFlag<&S::has_extra>(),
      jf::Group<S>(u"group",
                   {
                       jf::Text<&S::group_text>(u"group_text"),
                       jf::Int<&S::group_number>(u"group_number").Gate(),
                   })
          .Gate(),
      jf::Array<&S::skip_bad>(u"skip_bad", JsonElements::kSkipBad),
      jf::Array<&S::keep_all>(u"keep_all", JsonElements::kKeepAll),
      jf::IdArray<&S::ids>(u"ids", u"id"),
  });
  return table;
}

// A gate whose failure must leave the fields after it alone.
struct Chain {
  std::vector<Inner> first;
  int64_t after = 0;
  bool switch_on = false;
  Inner when_on;
  std::vector<Inner> stop_at_bad;
  ZP_JSON_PAYLOAD(Chain);
};

// switch_on is listed before when_on because the condition looks at the flag as it stands when the
// read reaches when_on.
const JsonTable<Chain>& Chain::JsonFields() {
  using C = Chain;
  static const JsonTable<C> table = JsonTable<C>::Lenient({
      jf::Array<&C::first>(u"first", JsonElements::kSkipBad).Gate(),
      jf::Int<&C::after>(u"after"),
      jf::Bool<&C::switch_on>(u"switch_on"),
      jf::Object<&C::when_on>(u"when_on").When<&C::switch_on>(),
      jf::Array<&C::stop_at_bad>(u"stop_at_bad", JsonElements::kStopAtBad),
  });
  return table;
}

// Converts to UTF-8 so that comparisons and messages show readable text.
std::string Narrow(const std::u16string& text) { return nbase::WideToUtf8(text); }

// The scalar members of Sample, all present, opening an object.
constexpr char16_t kHead[] = u"{\"text\":\"\",\"number\":0,\"flag\":false,\"tolerant\":0,";

TEST(JsonFieldsWriteTest, CompactInTableOrderWithTextsAsTheyAre) {
  Sample sample;
  // Covers a quote, a backslash, a newline and a control character, which must be escaped, next to
  // Chinese characters, which must not.
  sample.text = u"中文\"\\\n\x01";
  // The NUL is appended separately because a literal assigned to the string would end there. The
  // writer stops at it too, so "cut" must not show up in the output.
  sample.text.push_back(u'\0');
  sample.text += u"cut";
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal,
  // even with a minus sign in front.
  sample.number = -9223372036854775807 - 1;
  sample.flag = true;
  // Without the flag the extra object set on the next line would be left out.
  sample.has_extra = true;
  sample.extra = {u"e", 2};
  sample.group_text = u"g";
  sample.keep_all = {{u"k", 1}};
  sample.ids = {u"a", u"b"};
  // skip_bad was not filled and still appears as an empty array: only flagged members can be
  // absent from the output.
  EXPECT_EQ(Narrow(sample.ToJson()),
            "{\"text\":\"中文\\\"\\\\\\n\\u0001\",\"number\":-9223372036854775808,\"flag\":true,"
            "\"tolerant\":0,\"extra\":{\"name\":\"e\",\"n\":2},"
            "\"group\":{\"group_text\":\"g\",\"group_number\":0},\"skip_bad\":[],"
            "\"keep_all\":[{\"name\":\"k\",\"n\":1}],\"ids\":[{\"id\":\"a\"},{\"id\":\"b\"}]}");
}

TEST(JsonFieldsWriteTest, FlaggedMembersAreLeftOutWhileTheirFlagIsFalse) {
  Chain chain;
  // A value stored under a false flag must not reach the text.
  chain.when_on.name = u"unused";
  EXPECT_EQ(Narrow(chain.ToJson()),
            "{\"first\":[],\"after\":0,\"switch_on\":false,\"stop_at_bad\":[]}");
  EXPECT_EQ(Narrow(Sample().ToJson()).find("extra"), std::string::npos);
}

// Each member value against the type of its field; a refused value keeps the
// field's earlier value.
TEST(JsonFieldsReadTest, TypeRules) {
  struct Case {
    const char* member;
    // Whether the read changed the sample, not whether it was complete.
    bool taken;
  };
  // A number counts as an integer by its spelling, so 5.0 and 5e0 are refused although their value
  // is whole. The range ends are tested on both sides: 9223372036854775807 is taken, one more is
  // refused.
  const Case cases[] = {
      {"\"text\":\"x\"", true},
      {"\"text\":5", false},
      {"\"text\":null", false},
      {"\"text\":{}", false},
      {"\"number\":5", true},
      {"\"number\":5.0", false},
      {"\"number\":5e0", false},
      {"\"number\":\"5\"", false},
      {"\"number\":9223372036854775807", true},
      {"\"number\":9223372036854775808", false},
      {"\"number\":-9223372036854775808", true},
      {"\"flag\":false", true},
      {"\"flag\":0", false},
      {"\"flag\":\"true\"", false},
  };
  for (const Case& c : cases) {
    Sample sample;
    // The starting values differ from the accepted ones in the cases, since a value equal to the
    // old one would look like a refusal. tolerant is already 0, so its reset to the default does
    // not count as a change.
    sample.text = u"before";
    sample.number = 42;
    sample.flag = true;
    const Sample before = sample;
    std::u16string text = nbase::Utf8ToWide(std::string("{") + c.member + "}");
    // The result is ignored: each text lacks the other members, so the read is incomplete in any
    // case.
    sample.FromJson(text);
    EXPECT_EQ(sample != before, c.taken) << c.member;
  }
}

TEST(JsonFieldsReadTest, TextIsReadUpToItsFirstNul) {
  Sample sample;
  // Incomplete because of the other missing members; the cut at the NUL is what the next line
  // checks.
  ASSERT_FALSE(sample.FromJson(u"{\"text\":\"a\\u0000b\"}"));
  EXPECT_EQ(sample.text, u"a");
}

TEST(JsonFieldsReadTest, OptionalKeepsDefaultResetsGateStops) {
  Sample sample;
  sample.text = u"kept";
  sample.tolerant = 9;
  std::u16string problem;
  // number is a string; tolerant missing; group_number (a gate) missing.
  EXPECT_FALSE(
      sample.FromJson(u"{\"number\":\"1\",\"flag\":true,\"group\":{\"group_text\":\"g\"},"
                      u"\"keep_all\":[{\"name\":\"k\",\"n\":1}]}",
                      &problem));
  EXPECT_EQ(sample.text, u"kept");
  EXPECT_EQ(sample.number, 0);
  EXPECT_TRUE(sample.flag);
  EXPECT_EQ(sample.tolerant, 0);
  // Stands before the failing gate inside the group, so it has already been read.
  EXPECT_EQ(sample.group_text, u"g");
  EXPECT_TRUE(sample.keep_all.empty()) << "read after a failed gate";
  // The first flaw is the first in table order. number is flawed too and comes first in the text,
  // but text stands before it in the table.
  EXPECT_EQ(Narrow(problem), "text: missing");
}

TEST(JsonFieldsReadTest, DefaultRuleIsNoFlaw) {
  Sample written;
  written.tolerant = 3;
  std::u16string text = written.ToJson();
  // Cuts out exactly the 13 characters of "tolerant":3, including the comma, which leaves valid
  // JSON.
  text.replace(text.find(u"\"tolerant\":3,"), 13, u"");
  Sample read;
  // A value other than 0 shows that a missing member resets the field rather than leaving it
  // alone.
  read.tolerant = 8;
  std::u16string problem;
  EXPECT_TRUE(read.FromJson(text, &problem)) << Narrow(problem);
  EXPECT_EQ(read.tolerant, 0);
}

TEST(JsonFieldsReadTest, PresenceOfAnObjectSetsItsFlag) {
  struct Case {
    const char16_t* text;
    bool complete;
    bool has_extra;
    const char16_t* name;
  };
  const Case cases[] = {
      {u"{\"group\":{\"group_text\":\"\",\"group_number\":1}}", false, false, u""},
      {u"{\"extra\":\"x\",\"group\":{\"group_number\":1}}", false, false, u""},
      {u"{\"extra\":{\"name\":\"e\",\"n\":1},\"group\":{\"group_number\":1}}", false, true, u"e"},
      // The flagged object is a gate: a bad one ends the reading before group.
      {u"{\"extra\":{\"name\":\"e\"},\"group\":{\"group_number\":1}}", false, true, u"e"},
  };
  for (const Case& c : cases) {
    Sample sample;
    // Starts from the opposite of the expected flag, so the read must really have written it in
    // both directions.
    sample.has_extra = !c.has_extra;
    EXPECT_EQ(sample.FromJson(c.text), c.complete) << Narrow(c.text);
    EXPECT_EQ(sample.has_extra, c.has_extra) << Narrow(c.text);
    EXPECT_EQ(sample.extra.name, c.name) << Narrow(c.text);
  }
  Sample stopped;
  stopped.FromJson(u"{\"extra\":{\"name\":\"e\"},\"group\":{\"group_number\":1}}");
  // The text holds group_number 1, but the incomplete extra object stopped the read before group.
  EXPECT_EQ(stopped.group_number, 0);
}

TEST(JsonFieldsReadTest, WhenReadsOnlyUnderTheFlagReadSoFar) {
  // Left open so that each case can add its own ending; when_on deliberately comes ahead of any
  // switch_on.
  const char16_t* with_object = u"{\"first\":[],\"when_on\":{\"name\":\"w\",\"n\":1}";
  Chain off;
  off.FromJson(std::u16string(with_object) + u"}");
  EXPECT_EQ(off.when_on.name, u"");
  Chain on;
  on.FromJson(std::u16string(with_object) + u",\"switch_on\":true}");
  EXPECT_EQ(on.when_on.name, u"w") << "the flag is read first, whatever the text's order";
  Chain already;
  // The flag may also come from before the read: switch_on is missing in the text and keeps its
  // earlier value true.
  already.switch_on = true;
  already.FromJson(std::u16string(with_object) + u"}");
  EXPECT_EQ(already.when_on.name, u"w");
}

TEST(JsonFieldsReadTest, FailedGateLeavesLaterFieldsAlone) {
  Chain chain;
  chain.after = 5;
  // first is an object instead of an array, so the gate fails and the 6 in the text is not taken.
  EXPECT_FALSE(chain.FromJson(u"{\"first\":{},\"after\":6,\"stop_at_bad\":[]}"));
  EXPECT_EQ(chain.after, 5);
  EXPECT_TRUE(chain.FromJson(u"{\"first\":[],\"after\":6,\"switch_on\":false,\"stop_at_bad\":[]}"));
  EXPECT_EQ(chain.after, 6);
}

TEST(JsonFieldsReadTest, ArrayPolicies) {
  // One list for the three policies: good, lacking n, not an object, good.
  const std::u16string elements =
      u"[{\"name\":\"a\",\"n\":1},{\"name\":\"b\"},\"bare\",{\"name\":\"d\",\"n\":4}]";
  Sample sample;
  std::u16string problem;
  // The valid head and group are needed for the read to get past the gate and reach the arrays.
  EXPECT_FALSE(sample.FromJson(std::u16string(kHead) +
                                   u"\"group\":{\"group_text\":\"\","
                                   u"\"group_number\":0},\"skip_bad\":" +
                                   elements + u",\"keep_all\":" + elements + u"}",
                               &problem));
  EXPECT_EQ(sample.skip_bad, (std::vector<Inner>{{u"a", 1}, {u"d", 4}}));
  // A bad element keeps its place with whatever could be read: b without its number, and an empty
  // one for the bare string.
  EXPECT_EQ(sample.keep_all, (std::vector<Inner>{{u"a", 1}, {u"b", 0}, {u"", 0}, {u"d", 4}}));
  // The index is the element's position in the text, and the reported flaw is the earliest one,
  // although later ones follow.
  EXPECT_EQ(Narrow(problem), "skip_bad[1].n: missing");

  Chain chain;
  chain.stop_at_bad = {{u"kept", 0}};
  EXPECT_FALSE(chain.FromJson(u"{\"first\":[],\"stop_at_bad\":" + elements + u"}", &problem));
  EXPECT_EQ(chain.stop_at_bad, (std::vector<Inner>{{u"kept", 0}, {u"a", 1}}))
      << "appends, stops at the first bad element";
}

TEST(JsonFieldsReadTest, IdListsAreAllOrNothing) {
  struct Case {
    const char16_t* ids;
    // As ids is the last field and the rest of the text is complete, the result depends on the id
    // list alone.
    bool complete;
    std::vector<std::u16string> expected;
  };
  const std::vector<std::u16string> before = {u"old"};
  const Case cases[] = {
      {u"[{\"id\":\"a\"},{\"id\":\"b\"}]", true, {u"a", u"b"}},
      {u"[]", true, {}},
      {u"[{\"id\":\"a\"},\"b\"]", false, before},
      {u"[{\"id\":\"a\"},{\"other\":\"b\"}]", false, before},
      {u"[{\"id\":\"a\"},{\"id\":2}]", false, before},
      {u"{\"id\":\"a\"}", false, before},
  };
  for (const Case& c : cases) {
    Sample sample;
    // A non-empty start tells the outcomes apart: an empty array is a success that clears the
    // list, whereas one bad entry leaves the old list untouched, including the good entries before
    // it.
    sample.ids = before;
    std::u16string text = std::u16string(kHead) +
                          u"\"group\":{\"group_text\":\"\",\"group_number\":0},"
                          u"\"skip_bad\":[],\"keep_all\":[],\"ids\":";
    text += c.ids;
    text += u"}";
    EXPECT_EQ(sample.FromJson(text), c.complete) << Narrow(c.ids);
    EXPECT_EQ(sample.ids, c.expected) << Narrow(c.ids);
  }
}

TEST(JsonFieldsReadTest, LookupsTakeTheFirstMemberOfANameInAnyOrder) {
  Sample sample;
  // The read is incomplete because group is missing. The unknown extra_key is passed over and does
  // not stop the fields from being found.
  EXPECT_FALSE(sample.FromJson(
      u"{\"number\":2,\"text\":\"first\",\"text\":\"second\",\"flag\":true,\"extra_key\":1}"));
  EXPECT_EQ(sample.text, u"first");
  EXPECT_EQ(sample.number, 2);
  EXPECT_TRUE(sample.flag);
  // In writing order until a repeated name: the first one still wins.
  Inner inner;
  JsonDocument document;
  document.Parse(u"{\"name\":\"x\",\"name\":\"y\",\"n\":3}");
  // Inner's table is strict, so success here means that a repeated name is not a flaw.
  EXPECT_TRUE(ReadJsonFields(document, inner));
  EXPECT_EQ(inner.name, u"x");
}

TEST(JsonFieldsReadTest, TextsThatAreNoObjectReadNothing) {
  // Covers empty text, other JSON types, text after the object and a cut-off object. They share
  // one message, and no field is touched.
  for (const char16_t* text : {u"", u"  ", u"[]", u"{} x", u"{\"text\":", u"5"}) {
    Sample sample;
    sample.text = u"kept";
    std::u16string problem;
    EXPECT_FALSE(sample.FromJson(text, &problem)) << Narrow(text);
    EXPECT_EQ(sample.text, u"kept");
    EXPECT_EQ(Narrow(problem), "not a JSON object");
  }
  Inner inner{u"kept", 1};
  JsonValue number(5);
  // The same rule for an already parsed value that is not an object.
  EXPECT_FALSE(ReadJsonFields(number, inner));
  EXPECT_EQ(inner, (Inner{u"kept", 1}));
}

TEST(JsonFieldsReadTest, ReportNamesThePathOfTheFirstFlaw) {
  Sample sample;
  JsonReadReport report;
  JsonDocument document;
  // group is missing as well, but the failing extra object is a gate that comes first, so its
  // inner path is the one reported.
  document.Parse((std::u16string(kHead) + u"\"extra\":{\"name\":\"e\",\"n\":\"1\"}}").c_str());
  EXPECT_FALSE(ReadJsonFields(document, sample, &report));
  EXPECT_FALSE(report.complete);
  EXPECT_EQ(Narrow(report.problem), "extra.n: not integer");
}

// A derived record that lists its base's fields through the base's own table;
// the derived class is polymorphic and the base is not, so the two addresses differ.
struct PlainBase {
  std::u16string base_text;
  int64_t base_number = 0;
  ZP_JSON_SHAPE(PlainBase);
};

const JsonTable<PlainBase>& PlainBase::JsonFields() {
  static const JsonTable<PlainBase> table = JsonTable<PlainBase>::Strict({
      jf::Text<&PlainBase::base_text>(u"base_text"),
      jf::Int<&PlainBase::base_number>(u"base_number"),
  });
  return table;
}

struct Derived : PlainBase {
  // The virtual destructor gives this class a vtable pointer that the base lacks, so a table that
  // took the object's address for the base's would reach the wrong memory.
  virtual ~Derived() = default;
  std::u16string own;
  ZP_JSON_SHAPE(Derived);
};

const JsonTable<Derived>& Derived::JsonFields() {
  // The base's entries are taken from its own table and keep its strictness; own is read only
  // after they succeed.
  static const JsonTable<Derived> table = JsonTable<Derived>::Strict({
      jf::BaseFields<Derived, PlainBase>(),
      jf::Text<&Derived::own>(u"own"),
  });
  return table;
}

TEST(JsonFieldsBaseTest, BaseFieldsComeFirstAndFollowTheirOwnRules) {
  Derived derived;
  derived.base_text = u"基";
  derived.base_number = 3;
  derived.own = u"o";
  EXPECT_EQ(Narrow(WriteJsonText(derived)),
            "{\"base_text\":\"基\",\"base_number\":3,\"own\":\"o\"}");
  Derived read;
  EXPECT_TRUE(ReadJsonText(WriteJsonText(derived), read));
  EXPECT_EQ(read, derived);
  Derived stopped;
  std::u16string problem;
  // base_number is missing in the text, so the read ends between the two base fields and own.
  EXPECT_FALSE(ReadJsonText(u"{\"base_text\":\"b\",\"own\":\"o\"}", stopped, &problem));
  EXPECT_EQ(stopped.base_text, u"b");
  EXPECT_EQ(stopped.own, u"") << "a gate of the base stops the derived read";
  EXPECT_EQ(Narrow(problem), "base_number: missing");
}

// A run of a base's members takes the rules of the table it is placed in.
struct RunBase {
  int64_t run_a = 0;
  int64_t run_b = 0;
  bool operator==(const RunBase&) const = default;
};

// Returns the two fields as a single entry without marking either as a gate, which leaves that
// choice to the table that takes it in.
JsonField<RunBase> RunOfBase() {
  return jf::Splice<RunBase>({
      jf::Int<&RunBase::run_a>(u"run_a"),
      jf::Int<&RunBase::run_b>(u"run_b"),
  });
}

struct StrictRun : RunBase {
  virtual ~StrictRun() = default;
  std::u16string first;
  std::u16string last;
  ZP_JSON_SHAPE(StrictRun);
};

const JsonTable<StrictRun>& StrictRun::JsonFields() {
  // The run stands between two own fields, which shows that base members need not come first.
  static const JsonTable<StrictRun> table = JsonTable<StrictRun>::Strict({
      jf::Text<&StrictRun::first>(u"first"),
      jf::BaseFields<StrictRun, RunBase>(RunOfBase()),
      jf::Text<&StrictRun::last>(u"last"),
  });
  return table;
}

struct LenientRun : RunBase {
  std::u16string last;
  ZP_JSON_SHAPE(LenientRun);
};

// The same run as in StrictRun, but here a missing field is noted and the read continues.
const JsonTable<LenientRun>& LenientRun::JsonFields() {
  static const JsonTable<LenientRun> table = JsonTable<LenientRun>::Lenient({
      jf::BaseFields<LenientRun, RunBase>(RunOfBase()),
      jf::Text<&LenientRun::last>(u"last"),
  });
  return table;
}

TEST(JsonFieldsBaseTest, BaseRunStandsWhereListedAndFollowsTheTablesRules) {
  StrictRun strict;
  strict.first = u"f";
  strict.run_a = 1;
  strict.run_b = 2;
  strict.last = u"l";
  EXPECT_EQ(Narrow(WriteJsonText(strict)),
            "{\"first\":\"f\",\"run_a\":1,\"run_b\":2,\"last\":\"l\"}");
  StrictRun strict_read;
  EXPECT_TRUE(ReadJsonText(WriteJsonText(strict), strict_read));
  EXPECT_EQ(strict_read, strict);

  // One text for both tables, so a difference in the result comes from their strictness alone.
  const std::u16string without_b = u"{\"first\":\"f\",\"run_a\":1,\"last\":\"l\"}";
  StrictRun stopped;
  std::u16string problem;
  EXPECT_FALSE(ReadJsonText(without_b, stopped, &problem));
  EXPECT_EQ(stopped.run_a, 1);
  EXPECT_EQ(stopped.last, u"") << "a strict table makes the run's fields gates";
  EXPECT_EQ(Narrow(problem), "run_b: missing");

  LenientRun lenient;
  EXPECT_FALSE(ReadJsonText(without_b, lenient, &problem));
  EXPECT_EQ(lenient.run_a, 1);
  EXPECT_EQ(lenient.last, u"l") << "a lenient table reads on past the missing field";
}

// Its own field reuses the key run_a, which the run already holds, so the table cannot be built.
struct RunTwice : RunBase {
  int64_t own = 0;
  ZP_JSON_SHAPE(RunTwice);
};

const JsonTable<RunTwice>& RunTwice::JsonFields() {
  static const JsonTable<RunTwice> table = JsonTable<RunTwice>::Lenient({
      jf::BaseFields<RunTwice, RunBase>(RunOfBase()),
      jf::Int<&RunTwice::own>(u"run_a"),
  });
  return table;
}

// Two members share one key within a single table, the plain form of the clash.
struct Twice {
  int64_t a = 0;
  int64_t b = 0;
  ZP_JSON_SHAPE(Twice);
};

const JsonTable<Twice>& Twice::JsonFields() {
  static const JsonTable<Twice> table = JsonTable<Twice>::Lenient({
      jf::Int<&Twice::a>(u"same"),
      jf::Int<&Twice::b>(u"same"),
  });
  return table;
}

TEST(JsonFieldsDeathTest, TableWithARepeatedKeyAborts) {
  // EXPECT_DEATH runs the call in a child process and looks for the words in its error output, so
  // the abort does not end the test run.
  EXPECT_DEATH(Twice::JsonFields(), "appears twice");
}

TEST(JsonFieldsDeathTest, KeyOfABaseRunRepeatedAborts) {
  // The key check also looks inside a spliced run, not just at the entries listed directly in the
  // table.
  EXPECT_DEATH(RunTwice::JsonFields(), "appears twice");
}

}  // namespace
}  // namespace zettrapad
