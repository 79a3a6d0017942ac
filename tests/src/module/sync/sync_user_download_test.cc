// The personal download template, fed pages by hand, once per kind: paging
// and gathering, deletions, the local side of a stored row, the rows named by
// waiting changes, repeated ids and failed writes; then what only one kind has.
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/records/operation_infos.h"
#include "src/module/sync/sync_manager.h"
#include "tests/src/module/sync/sync_test_fixture.h"

namespace zettrapad::test {
namespace {

using Keys = std::vector<std::u16string>;
using Strings = std::vector<std::string>;

// Feeds hand-made response pages straight into the sync manager's page handlers and checks the
// table, the stored sync time and the completion's reports. A traits struct per kind gives the
// typed fixture its table, its id column and a wire row. Pages gather in the manager and reach the
// database with the last one, so a test has to feed a first page before the following ones. A
// second fixture replaces the session with one that records a row's text at the moment a copy of
// it is asked for.
struct CommonNotes {
  using Kind = UserCommonNoteKind;
  static constexpr const char* kTable = "user_normal_notes";
  static constexpr const char* kId = "local_note_id";
  // Both times are set to |update_at|, from which the expected sync times are worked out. The
  // title "t" and the text "text" are the baseline for the tests of rows deleted here.
  static Kind::AllWire Wire(const std::u16string& id, int64_t update_at) {
    Kind::AllWire note;
    note.note_id = id;
    note.title = u"t";
    note.content = u"text";
    note.fold_at = 77;
    note.create_at = update_at;
    note.update_at = update_at;
    return note;
  }
};

struct RemindNotes {
  using Kind = UserRemindNoteKind;
  static constexpr const char* kTable = "user_remind_notes";
  static constexpr const char* kId = "local_note_id";
  static Kind::AllWire Wire(const std::u16string& id, int64_t update_at) {
    Kind::AllWire note;
    note.note_id = id;
    note.title = u"t";
    note.fold_at = 77;
    note.create_at = update_at;
    note.update_at = update_at;
    return note;
  }
};

struct RemindItems {
  using Kind = UserRemindItemKind;
  static constexpr const char* kTable = "user_remind_items";
  static constexpr const char* kId = "local_item_id";
  static Kind::AllWire Wire(const std::u16string& id, int64_t update_at) {
    Kind::AllWire item;
    item.chunk_id = id;
    // No test here stores a note N, so an item keeps its delete mark where a note loses it.
    item.note_id = u"N";
    item.content = u"text";
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    item.create_at = update_at;
    item.update_at = update_at;
    return item;
  }
};

template <class T>
class SyncUserDownloadTest : public SyncTest {
 protected:
  using Kind = typename T::Kind;
  using Utils = SyncUserKindUtils<Kind>;
  using Record = typename Kind::Record;
  using AllWire = typename Kind::AllWire;
  using RecentWire = typename Kind::RecentWire;

  static std::vector<AllWire> Rows(std::vector<std::pair<const char16_t*, int64_t>> rows) {
    std::vector<AllWire> wires;
    for (const auto& [id, at] : rows) wires.push_back(T::Wire(id, at));
    return wires;
  }
  // The cast fills the part a recent row shares with a full one. A |delete_at| of 0 makes a live
  // row on a recent page, which the tests of waiting and repeated rows use.
  static RecentWire Deleted(const AllWire& wire, int64_t delete_at) {
    RecentWire recent;
    static_cast<AllWire&>(recent) = wire;
    recent.delete_at = delete_at;
    return recent;
  }

  // An empty |cursor| starts a new gathering and "next" adds to it. |more| set to "on" leaves the
  // download open, while "off" or "no more" closes it and has the gathered rows written.
  void FeedAll(const std::u16string& cursor, std::vector<AllWire> rows,
               const std::u16string& more) {
    typename Kind::AllRequest request;
    request.cursor = cursor;
    typename Kind::AllResponse response;
    response.code = u"OperationSuccess";
    response.more = more;
    response.next_cursor = u"next";
    Kind::Rows(response) = std::move(rows);
    manager->Utils::ApplyAllPage(request, response, Recorder(), params);
  }
  void FeedRecent(bool first_page, std::vector<RecentWire> rows, const std::u16string& more) {
    typename Kind::RecentResponse response;
    response.code = u"OperationSuccess";
    response.more = more;
    // Does not become the sync time: the tests get 41 or 39 from the rows they feed, and with no
    // rows the old time stays.
    response.next_update_at = 1000;
    Kind::Rows(response) = std::move(rows);
    manager->Utils::ApplyRecentPage(response, Recorder(), params, first_page);
  }

  // A stored row under |local_id| for the service's |remote_id|.
  void Store(const std::u16string& local_id, const std::u16string& remote_id, int64_t update_at,
             int64_t delete_at = 0) {
    Record row = Kind::FromApi(T::Wire(remote_id, update_at), delete_at);
    // The conversion gives the row the service's id; replacing the local one makes L1 and R1
    // differ, so a test sees which of the two a result uses.
    Kind::LocalId(row) = local_id;
    row.user_id = u"me";
    ASSERT_TRUE(Kind::Save(db, {row}, {}, {}));
  }
  // A waiting change naming |local_id| of this kind.
  void Pending(const std::u16string& local_id) {
    AddRow(u"{}", u"some_op");
    // The row just added has the largest id, so this turns that row into the change naming
    // |local_id|. The JSON is pasted between single quotes, so the id may not contain one.
    Exec("UPDATE operations_v1 SET related_object_opr_infos='" +
         nbase::WideToUtf8(OperationInfosToJson({{Kind::kObjType, local_id, 1}})) +
         "' WHERE id=(SELECT max(id) FROM operations_v1)");
  }
  int64_t SyncAt() {
    int64_t at = 0;
    // Notes and items keep separate times under the same note type, so the kind picks the
    // accessor.
    EXPECT_TRUE(Kind::kItems ? db.GetUserItemSyncAt(Kind::kNoteType, &at)
                             : db.GetUserNoteSyncAt(Kind::kNoteType, &at));
    return at;
  }
  void SetSyncAt(int64_t at) {
    ASSERT_TRUE(Kind::kItems ? db.SetUserItemSyncAt(Kind::kNoteType, at)
                             : db.SetUserNoteSyncAt(Kind::kNoteType, at));
  }
  // "local id|remote id|update_at|delete_at" of every row, by local id.
  Strings Table() {
    const std::string id = T::kId;
    const std::string remote = id == "local_item_id" ? "remote_item_id" : "remote_note_id";
    return Raw("SELECT " + id + " || '|' || " + remote +
               " || '|' || update_at || '|' || delete_at FROM " + T::kTable + " ORDER BY 1");
  }
  // The local ids a report names.
  static Keys Named(const DownloadSyncCompletedDatas& data) {
    Keys ids;
    for (const auto& note : data.notes) ids.push_back(note.note.local_note_id);
    for (const auto& item : data.items) ids.push_back(item.item.local_item_id);
    return ids;
  }

  struct Report {
    bool ok;
    DownloadSyncCompletedDatas data;
  };
  DownloadCompletion Recorder() {
    return [this](bool ok, const DownloadSyncCompletedDatas& data) {
      reports.push_back({ok, data});
    };
  }

  const DownloadSynParams params{true, false, true};
  std::vector<Report> reports;
};

using Kinds = ::testing::Types<CommonNotes, RemindNotes, RemindItems>;
TYPED_TEST_SUITE(SyncUserDownloadTest, Kinds);

TYPED_TEST(SyncUserDownloadTest, AllPagesAreGatheredAndWrittenOnceAfterTheLastPage) {
  using Kind = typename TypeParam::Kind;
  this->FeedAll(u"", this->Rows({{u"a", 10}, {u"b", 30}}), u"on");
  // The request for the next page waits under the kind's key with the user id added. It is taken
  // off by hand below, as the test feeds that page directly.
  EXPECT_EQ(this->manager->DownloadKeys(true), Keys{Kind::kAllKey + std::u16string(u"me")});
  EXPECT_TRUE(this->Table().empty()) << "nothing before the last page";
  EXPECT_TRUE(this->reports.empty());
  this->manager->PopFinishedDownload();
  this->FeedAll(u"next", this->Rows({{u"c", 20}}), u"off");
  ASSERT_EQ(this->reports.size(), 1u);
  EXPECT_TRUE(this->reports[0].ok);
  EXPECT_EQ(this->Named(this->reports[0].data), (Keys{u"a", u"b", u"c"}));
  EXPECT_EQ(this->Table(), (Strings{"a|a|10|0", "b|b|30|0", "c|c|20|0"}));
  // The largest time over both pages, 30 out of 10, 30 and 20, and not that of the last page.
  EXPECT_EQ(this->SyncAt(), 30);
}

TYPED_TEST(SyncUserDownloadTest, AFirstPageEmptiesWhatWasGathered) {
  this->FeedAll(u"", this->Rows({{u"a", 10}}), u"on");
  // The empty cursor again marks a first page, so row a and its time 10 are dropped and the sync
  // time is 5.
  this->FeedAll(u"", this->Rows({{u"b", 5}}), u"no more");
  EXPECT_EQ(this->Table(), (Strings{"b|b|5|0"}));
  EXPECT_EQ(this->SyncAt(), 5);
}

TYPED_TEST(SyncUserDownloadTest, NoRowsSucceedsAndKeepsTheTime) {
  this->SetSyncAt(5);
  this->FeedRecent(true, {}, u"off");
  ASSERT_EQ(this->reports.size(), 1u);
  EXPECT_TRUE(this->reports[0].ok);
  EXPECT_TRUE(this->Named(this->reports[0].data).empty());
  EXPECT_EQ(this->SyncAt(), 5);
}

TYPED_TEST(SyncUserDownloadTest, RecentPagesDeleteWithAndWithoutALocalRow) {
  this->Store(u"L1", u"R1", 1);
  this->FeedRecent(true, {this->Deleted(TypeParam::Wire(u"R1", 40), 9)}, u"on");
  this->FeedRecent(false, {this->Deleted(TypeParam::Wire(u"R2", 41), 9)}, u"off");
  ASSERT_EQ(this->reports.size(), 1u);
  // R1 is reported by the local id it was stored under. R2 was not stored here, so it is reported
  // by its service id and leaves no row behind.
  EXPECT_EQ(this->Named(this->reports[0].data), (Keys{u"L1", u"R2"}));
  EXPECT_TRUE(this->Table().empty());
  EXPECT_EQ(this->SyncAt(), 41);
}

// A delete mark no waiting row carries never took on the service, which still
// has the row: the row comes back, an item only with its note (none here).
TYPED_TEST(SyncUserDownloadTest, AStoredRowKeepsItsLocalIdAndLosesADeleteMarkNoRowCarries) {
  this->Store(u"L1", u"R1", 1, 5);
  this->FeedAll(u"", this->Rows({{u"R1", 40}}), u"off");
  EXPECT_EQ(this->Table(), (Strings{TypeParam::Kind::kItems ? "L1|R1|40|5" : "L1|R1|40|0"}));
  EXPECT_EQ(this->Named(this->reports.at(0).data), Keys{u"L1"});
}

// A change made here while the pages came in is not overwritten, however many
// other changes wait before it; a deletion on the service still deletes. The
// sync time stays below the row left, so that the next download brings it
// again should the change settle without reaching it there.
TYPED_TEST(SyncUserDownloadTest, ARowNamedByAWaitingChangeIsLeftAsItIs) {
  this->Store(u"L1", u"R1", 1);
  this->Store(u"L2", u"R2", 1);
  this->FeedRecent(true, {this->Deleted(TypeParam::Wire(u"R1", 40), 0)}, u"on");
  // The changes are added between the two pages, so L1 is kept because the waiting changes are
  // looked up at the write and not when R1's page came in.
  for (int i = 0; i < 31; ++i) this->AddRow();
  this->Pending(u"L1");
  this->Pending(u"L2");
  this->FeedRecent(false, {this->Deleted(TypeParam::Wire(u"R2", 41), 7)}, u"off");
  ASSERT_EQ(this->reports.size(), 1u);
  EXPECT_TRUE(this->reports[0].ok);
  EXPECT_EQ(this->Table(), (Strings{"L1|R1|1|0"}));
  EXPECT_EQ(this->Named(this->reports[0].data), Keys{u"L2"});
  // One below the 40 of R1, which was left, although R2 brought 41.
  EXPECT_EQ(this->SyncAt(), 39);
}

TYPED_TEST(SyncUserDownloadTest, ARowRepeatedAcrossPagesIsWrittenOnceWithItsLatestChange) {
  this->FeedRecent(true, {this->Deleted(TypeParam::Wire(u"R1", 20), 0)}, u"on");
  this->FeedRecent(false, {this->Deleted(TypeParam::Wire(u"R1", 30), 0)}, u"on");
  // Arrives last but is older than the 30 of the page before: the newest |update_at| decides, not
  // the order of arrival.
  this->FeedRecent(false, {this->Deleted(TypeParam::Wire(u"R1", 25), 0)}, u"off");
  ASSERT_EQ(this->reports.size(), 1u);
  EXPECT_TRUE(this->reports[0].ok);
  EXPECT_EQ(this->Table(), (Strings{"R1|R1|30|0"}));
}

TYPED_TEST(SyncUserDownloadTest, AFailedWriteLeavesTheTableAndTheTimeAndStopsTheLoop) {
  using Kind = typename TypeParam::Kind;
  this->FailOn("INSERT", TypeParam::kTable);
  this->FeedAll(u"", this->Rows({{u"a", 10}}), u"off");
  ASSERT_EQ(this->reports.size(), 1u);
  EXPECT_FALSE(this->reports[0].ok);
  EXPECT_TRUE(this->Table().empty());
  // Still the time of a fresh database: a stored 10 would put the next download past a row that
  // was not written.
  EXPECT_EQ(this->SyncAt(), 0);
  EXPECT_EQ(this->manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  EXPECT_NE(this->AllLines().find(nbase::WideToUtf8(Kind::kFailure)), std::string::npos);
}

// A note deleted here (its delete answered, or sent and not yet answered),
// or an item deleted with it, whose service row comes deleted too: when that
// row holds another text or title, another machine's save reached the
// service before the delete, and that version goes into the bin here before
// the row goes. |Seen| gives the row's text at the copy.
template <class T>
class DeletedHereTest : public SyncUserDownloadTest<T> {
 protected:
  // The base has to run first, because it creates the manager. The session set here replaces the
  // base's as a whole, so the callbacks it gave are given again.
  void SetUp() override {
    SyncUserDownloadTest<T>::SetUp();
    SyncSession session;
    session.logged_out = [] { return false; };
    session.user_id = [] { return std::u16string(u"me"); };
    session.session_id = [] { return std::u16string(u"session"); };
    session.data_db = [this] { return &this->db; };
    session.image_folder = [] { return std::u16string(); };
    // Reads the row when the copy is asked for. The expected text is the service's, so by then the
    // row must hold that text and must not be deleted yet.
    session.keep_unsent_copy = [this](const std::u16string&, bool, const std::u16string& id) {
      const Strings row = this->Raw(std::string("SELECT ") + T::kSeen + " FROM " + T::kTable +
                                    " WHERE " + T::kId + "='" + nbase::WideToUtf8(id) + "'");
      if (row.empty()) return false;
      copies.push_back(row[0]);
      return true;
    };
    this->manager->SetSession(std::move(session));
  }
  Strings copies;
};
struct SeenNotes : CommonNotes {
  static constexpr const char* kSeen = "title || ' ' || body";
  static void Set(Kind::AllWire* wire, const char16_t* title, const char16_t* text) {
    wire->title = title;
    wire->content = text;
  }
};
// Items carry no title, so |Set| takes one just to share the notes' signature.
struct SeenItems : RemindItems {
  static constexpr const char* kSeen = "body";
  static void Set(Kind::AllWire* wire, const char16_t*, const char16_t* text) {
    wire->content = text;
  }
};
using SeenKinds = ::testing::Types<SeenNotes, SeenItems>;
TYPED_TEST_SUITE(DeletedHereTest, SeenKinds);

TYPED_TEST(DeletedHereTest, AnotherTextInTheDeletedServiceRowGoesIntoTheBinAsTheRowGoes) {
  const struct {
    const char* name;
    const char16_t* title;  // the service's (a note's only)
    const char16_t* text;
    const char* seen;  // the copy's, "" for none
  } cases[] = {
      {"the same text and title", u"t", u"text", ""},
      {"another title", u"Their title", u"text", "Their title text"},
      {"another text", u"t", u"Their text", "t Their text"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const bool item = TypeParam::Kind::kItems;
    if (item && std::u16string(test.title) != u"t") continue;  // items have no title
    // The cases share one fixture, so what the previous one recorded is cleared. Its row L1 is
    // gone by then, as the check of the empty table shows, and can be stored again.
    this->copies.clear();
    this->reports.clear();
    this->Store(u"L1", u"R1", 1, 5);
    auto wire = TypeParam::Wire(u"R1", 40);
    TypeParam::Set(&wire, test.title, test.text);
    this->FeedRecent(true, {this->Deleted(wire, 9)}, u"off");
    ASSERT_EQ(this->reports.size(), 1u);
    EXPECT_TRUE(this->reports[0].ok);
    EXPECT_TRUE(this->Table().empty());
    // The |seen| values are written for notes. For an item "t Their text" becomes "Their text",
    // while an empty value stays empty and means that no copy is expected.
    const std::string seen = item && *test.seen ? nbase::WideToUtf8(test.text) : test.seen;
    EXPECT_EQ(this->copies, seen.empty() ? Strings{} : Strings{seen});
  }
}

}  // namespace
}  // namespace zettrapad::test
