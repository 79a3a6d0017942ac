// An account's records exported and imported into an empty account: every
// field comes back, except what an import gives anew (the table below).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>

#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/module/data/import_data/import_into_collection.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/db/records/record_remind_times.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/compatible/import_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Builds a made-up account owned by a stranger, exports it to an archive, reads the archive back
// and compares the records as JSON. An import is expected to change some fields, so Renewal
// applies those changes to a copy of the original first. Pair fills the id map by position and
// ExpectRenewed uses it, so all pairing must come before the first comparison: notes point at
// folders and items at notes. The first test then imports the result into the fixture's account
// and reads it back by id, while the second sends a private note through alone.
[[maybe_unused]] const bool kRoundTripConstants = UseExportTestConstants();

// Owner put on the generated records. Renewal replaces it with the session's account, so a record
// that kept its old owner fails the comparison.
const std::u16string kStranger = u"stranger";

// Wraps the out-parameter call so that the id can be written as an argument in place.
CollectionIdInfoType MakeAllNotesCollectionIdValue() {
  CollectionIdInfoType c;
  MakeAllNotesCollectionId(&c);
  return c;
}

// The times run upwards from t so that two swapped fields show: t = 1000 gives top_at 1000,
// create_at 1001, update_at 1002, fold_at 1003 and local_sort 1004. Visibility, edge_hide and
// single_show hold values other than those ApplyNote expects afterwards; with the same values, a
// missing reset would go unnoticed.
template <class Note>
Note GeneratedNote(const std::u16string& id, const std::u16string& folder, int64_t t) {
  Note n;
  n.local_note_id = id;
  n.local_folder_id = folder;
  n.user_id = kStranger;
  n.title = u"标题 " + id;
  n.theme = u"theme7";
  n.custom_theme = u"off";
  n.custom_bg_color = 123;
  n.custom_style = u"black";
  n.display = u"solo";
  n.visibility = u"off";
  n.top_at = t;
  n.create_at = t + 1;
  n.update_at = t + 2;
  n.fold_at = t + 3;
  n.pos_left = -30;
  n.pos_top = 40;
  n.pos_width = 500;
  n.pos_height = 600;
  n.edge_hide = u"left";
  n.fixed = u"off";
  n.single_show = u"on";
  n.local_sort = t + 4;
  n.privacy = u"off";
  // The check depends on the template's type, so note types without this member compile and skip
  // the line.
  if constexpr (requires { n.reversed; }) n.reversed = u"off";
  return n;
}

// Callers pass ids that are unique in the whole account, since Renewal keeps one id map for all
// kinds.
template <class Item>
Item GeneratedItem(const std::u16string& id, const std::u16string& note, int64_t t) {
  Item i;
  i.local_item_id = id;
  i.local_note_id = note;
  i.user_id = kStranger;
  i.content = MakeItemContentJson(u"条目 " + id);
  i.create_at = t;
  i.update_at = t + 1;
  // Types without sort get no top_at here either; the two are set together.
  if constexpr (requires { i.sort; }) {
    i.top_at = t + 2;
    i.sort = t + 3;
  }
  return i;
}

// Starts with a desktop reminder at 09:30 that is never over. A case without a reminder must both
// switch the popup off and clear constant_at, as "none", "inbox" and "done" do below.
UserTodoItemRecord Todo(const std::u16string& id, const std::u16string& note, int64_t t,
                        const char16_t* pattern) {
  UserTodoItemRecord i = GeneratedItem<UserTodoItemRecord>(id, note, t);
  i.priority = u"uni";
  i.done = i.closed = u"off";
  i.creater_id = kStranger;
  i.creater_username = u"s";
  i.creater_nickname = u"S";
  i.notify_sms = u"off";
  i.notify_desktop_popup = u"on";
  i.notify_mobile_popup = u"off";
  i.notify_hour = 9;
  i.notify_minute = 30;
  i.notify_predefined_aheads = u"right 1h";
  i.notify_custom_aheads = u"15";
  i.constant_pattern = pattern;
  i.constant_year_from = 2026;
  i.constant_month_from = 1;
  i.constant_day_from = 5;
  i.constant_over_pattern = u"never";
  i.constant_at = u"2026-01-05 09:30:00";
  return i;
}

// Four kinds, folders two deep, pictures, every repeat and remind pattern,
// the inbox, done and abandoned items and a private note.
ExportDataSet GeneratedAccount() {
  ExportDataSet d;
  UserFolderRecord top, sub;
  top.local_folder_id = u"top";
  sub.local_folder_id = u"sub";
  sub.parent_local_folder_id = u"top";
  for (UserFolderRecord* f : {&top, &sub}) {
    f->user_id = kStranger;
    f->folder_name = u"文件夹 " + f->local_folder_id;
    f->folder_icon = u"icon";
    f->create_at = 100;
    f->fold_at = 200;
  }
  top.expand_onoff = u"on";
  sub.expand_onoff = u"off";
  // The list takes copies, so both folders must be complete by this point; later changes to top or
  // sub would not reach the data set.
  d.user_folders = {top, sub};

  UserNormalNoteRecord normal = GeneratedNote<UserNormalNoteRecord>(u"nn", u"sub", 1000);
  normal.content = ContentOf(TextElement(u"正文") + u"," + ImageElement(u"pic.png"));
  normal.local_at = 1100;
  normal.vscroll_pos = 3;
  // Filled only to be dropped: ApplyNote expects empty content and a save time of 0 after the
  // import.
  normal.original_content = u"kept";
  normal.original_content_save_at = 5;
  UserNormalNoteRecord secret = GeneratedNote<UserNormalNoteRecord>(u"secret", u"", 2000);
  secret.content = ContentOf(TextElement(u"秘密"));
  secret.local_at = 2100;
  secret.privacy = u"on";
  secret.theme = u"theme16";
  secret.custom_theme = u"on";
  secret.custom_style = u"white";
  // The order counts: the second test picks the private note by index 1.
  d.user_normal_notes = {normal, secret};
  d.user_todo_notes = {GeneratedNote<UserTodoNoteRecord>(u"tn", u"top", 3000)};
  d.user_remind_notes = {GeneratedNote<UserRemindNoteRecord>(u"rn", u"", 4000)};
  d.user_timeaxis_notes = {GeneratedNote<UserTimeAxisNoteRecord>(u"xn", u"sub", 5000)};

  // Each case goes through back() afresh, because a reference held over a push_back may dangle
  // once the vector grows.
  std::vector<UserTodoItemRecord>& todo = d.user_todo_items;
  todo.push_back(Todo(u"none", u"tn", 10, u""));
  todo.back().notify_desktop_popup = u"off";
  todo.back().constant_at.clear();
  todo.push_back(Todo(u"once", u"tn", 20, u"once"));
  todo.back().notify_year = 2030;
  todo.back().notify_month = 2;
  todo.back().notify_day = 28;
  todo.back().constant_at = u"2030-02-28 09:30:00";
  todo.push_back(Todo(u"dates", u"tn", 30, u"date"));
  todo.back().constant_dates = u"2030-01-02 2030-03-04";
  todo.back().constant_at = u"2030-01-02 09:30:00";
  todo.push_back(Todo(u"daily", u"tn", 40, u"every_day"));
  todo.back().constant_over_pattern = u"times";
  todo.back().constant_times = 12;
  todo.push_back(Todo(u"weekly", u"tn", 50, u"every_week"));
  todo.back().constant_days_of_week = 42;
  todo.back().constant_over_pattern = u"date";
  todo.back().constant_year_to = 2031;
  todo.back().constant_month_to = 6;
  todo.back().constant_day_to = 30;
  todo.push_back(Todo(u"monthly", u"tn", 60, u"every_month"));
  // Bits 0 and 14 are set, which makes 16385; 4095 on the next line has its twelve lowest bits
  // set.
  todo.back().constant_days_of_month = 1 | (1 << 14);
  todo.back().constant_months_of_year = 4095;
  todo.push_back(Todo(u"solar", u"tn", 70, u"every_solar_year"));
  // The leap day exists in leap years only, and the other date is the last of the year.
  todo.back().constant_days_of_year = u"02-29 12-31";
  todo.push_back(Todo(u"lunar", u"tn", 80, u"every_lunar_year"));
  todo.back().constant_days_of_year = u"01-01 08-15";
  todo.push_back(Todo(u"inbox", u"", 90, u""));
  todo.back().notify_desktop_popup = u"off";
  todo.back().constant_at.clear();
  // The same picture is used by the normal note and by timeaxis item x1, while the fixture writes
  // the file once.
  todo.back().content = ContentOf(ImageElement(u"pic.png"));
  todo.push_back(Todo(u"done", u"", 100, u""));
  todo.back().notify_desktop_popup = u"off";
  todo.back().constant_at.clear();
  todo.back().done = u"on";
  todo.back().done_at = 5555;
  todo.back().doer_id = kStranger;
  // Copies the done item, including done_at and doer_id, then turns it into a closed one. It
  // reaches the doer branch of ApplyItem through closed alone, and done_at 5555 must survive
  // although done is off. Pushing an element of the same vector is allowed by the standard even
  // when it reallocates.
  todo.push_back(todo.back());
  todo.back().local_item_id = u"abandoned";
  todo.back().done = u"off";
  todo.back().closed = u"on";
  todo.back().original_content = u"kept";

  // The number spaces the times: "once" starts at 10 and "every_lunar_year" at 70.
  const std::pair<const char16_t*, int64_t> patterns[] = {{u"once", 1},
                                                          {u"loop", 2},
                                                          {u"every_day", 3},
                                                          {u"every_week", 4},
                                                          {u"every_month", 5},
                                                          {u"every_solar_year", 6},
                                                          {u"every_lunar_year", 7}};
  for (const auto& [pattern, n] : patterns) {
    UserRemindItemRecord r =
        GeneratedItem<UserRemindItemRecord>(std::u16string(u"r-") + pattern, u"rn", 10 * n);
    r.remind_pattern = pattern;
    r.remind_sms = u"on";
    r.remind_desktop_popup = u"off";
    r.remind_mobile_popup = u"on";
    r.remind_year = 2031;
    r.remind_month = 7;
    r.remind_day = 8;
    r.remind_hour = 10;
    r.remind_minute = 11;
    // All patterns carry the full set of fields, so one that gets lost for a particular pattern
    // shows up.
    r.remind_days_of_month = 6;
    r.remind_days_of_week = 5;
    r.remind_hour_from = 8;
    r.remind_hour_to = 18;
    r.remind_minute_from = 1;
    r.remind_minute_to = 2;
    r.remind_interval = 90;
    d.user_remind_items.push_back(r);
  }
  UserTimeAxisItemRecord x = GeneratedItem<UserTimeAxisItemRecord>(u"x1", u"xn", 10);
  x.content = ContentOf(ImageElement(u"pic.png"));
  x.priority = u"ui";
  x.remind_sms = x.remind_mobile_popup = u"off";
  x.remind_desktop_popup = u"on";
  x.remind_year = 2032;
  x.remind_month = 3;
  x.remind_day = 4;
  x.remind_hour = 5;
  x.remind_minute = 6;
  d.user_timeaxis_items = {x, GeneratedItem<UserTimeAxisItemRecord>(u"x2", u"xn", 20)};
  d.user_timeaxis_items[1].priority = u"nuni";
  d.user_timeaxis_items[1].remind_sms = d.user_timeaxis_items[1].remind_desktop_popup =
      d.user_timeaxis_items[1].remind_mobile_popup = u"off";
  // A past date with all reminders off, against x1's date in 2032 with a desktop reminder.
  d.user_timeaxis_items[1].remind_year = 2020;
  d.user_timeaxis_items[1].remind_month = d.user_timeaxis_items[1].remind_day = 1;
  return d;
}

// What an import gives anew, applied to the original; the ids come from the
// imported records through |ids| (original id to new id), so links must hold.
struct Renewal {
  // Filled by Pair before Apply, ApplyNote or ApplyItem runs. One map serves folders, notes and
  // items, so a repeated id would overwrite the earlier entry.
  std::map<std::u16string, std::u16string> ids;
  std::u16string owner;
  std::u16string owner_name;
  std::u16string owner_nick;

  // An empty id means no parent, folder or note and stays empty. A missing one becomes readable
  // text, such as "<unmapped sub>", so the comparison fails with the cause in view instead of
  // stopping here.
  std::u16string Id(const std::u16string& old) const {
    if (old.empty()) return old;
    auto it = ids.find(old);
    return it == ids.end() ? u"<unmapped " + old + u">" : it->second;
  }
  void Apply(UserFolderRecord* f) const {
    f->local_folder_id = Id(f->local_folder_id);
    f->parent_local_folder_id = Id(f->parent_local_folder_id);
    f->user_id = owner;
  }
  // Expects fixed values whatever the original held. Fields not named here, such as theme,
  // position and fold_at, must come back as they were.
  template <class Note>
  void ApplyNote(Note* n) const {
    n->local_note_id = Id(n->local_note_id);
    n->local_folder_id = Id(n->local_folder_id);
    n->user_id = owner;
    n->privacy = u"off";
    n->visibility = u"on";
    n->edge_hide = u"auto";
    n->single_show = u"off";
    if constexpr (requires { n->original_content; }) {
      n->original_content.clear();
      n->original_content_save_at = 0;
    }
  }
  template <class Item>
  void ApplyItem(Item* i) const {
    i->local_item_id = Id(i->local_item_id);
    i->local_note_id = Id(i->local_note_id);
    i->user_id = owner;
    if constexpr (requires { i->creater_id; }) {
      i->creater_id = owner;
      i->creater_username = owner_name;
      i->creater_nickname = owner_nick;
      // Open items keep the doer they had; only finished or closed ones name the importing
      // account.
      if (i->done == u"on" || i->closed == u"on") {
        i->doer_id = owner;
        i->doer_username = owner_name;
        i->doer_nickname = owner_nick;
      }
      i->original_content.clear();
      i->original_content_save_at = 0;
      CalcUserTodoItemNextRemindAt(*i, &i->next_remind_at);
    } else if constexpr (requires { i->remind_pattern; }) {
      CalcUserRemindItemNextRemindAt(*i, &i->next_remind_at);
    } else {
      CalcUserTimeAxisItemRemindTimes(*i, &i->next_remind_at, &i->complete_at);
    }
  }
};

// The order of the checks matters. Items also carry local_note_id and notes also carry
// local_folder_id, so testing those first would return the parent's id. The reference is good only
// as long as the record lives.
template <class R>
const std::u16string& IdOf(const R& r) {
  if constexpr (requires { r.local_item_id; }) {
    return r.local_item_id;
  } else if constexpr (requires { r.local_note_id; }) {
    return r.local_note_id;
  } else {
    return r.local_folder_id;
  }
}

class ImportRoundTripTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The stored items are later compared with the imported ones as whole maps, so a row already
    // in the table would count as a difference.
    Exec("DELETE FROM user_todo_items");
    images_ = folder_.path() + "images/";
    restored_ = folder_.path() + "restored/";
    out_ = folder_.path() + "out/";
    for (const std::string& f : {images_, restored_, out_}) std::filesystem::create_directories(f);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before an
    // export reads them.
    std::ofstream(images_ + "pic.png", std::ios::binary) << "picture";
  }

  // Returns the path that the export reports through its last parameter. EXPECT is used because
  // ASSERT needs a function that returns void.
  std::string Export(const ExportDataSet& data) {
    std::u16string message;
    std::string written;
    EXPECT_TRUE(ExportToArchive(nbase::Utf8ToWide(out_), nbase::Utf8ToWide(images_), data, &message,
                                nullptr, &written))
        << Text(message);
    return written;
  }
  ExportDataSet Read(const std::string& archive) {
    ExportDataSet data;
    // A successful import must leave the message alone, which a preset text can show and an empty
    // one could not.
    std::u16string message = u"untouched";
    EXPECT_TRUE(ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(restored_), &data,
                                  &message));
    EXPECT_EQ(message, u"untouched");
    return data;
  }

  ExportFolder folder_;
  std::string images_;
  std::string restored_;
  std::string out_;
};

// Relies on the import keeping the order of records. A size mismatch leaves only this function,
// not the test, and the ids not paired then show as unmapped.
template <class R>
void Pair(const std::vector<R>& originals, const std::vector<R>& imported, Renewal* renewal) {
  ASSERT_EQ(originals.size(), imported.size());
  for (size_t i = 0; i < originals.size(); ++i)
    renewal->ids[IdOf(originals[i])] = IdOf(imported[i]);
}

template <class R, class Apply>
void ExpectRenewed(const std::vector<R>& originals, const std::vector<R>& imported, Apply apply) {
  ASSERT_EQ(originals.size(), imported.size());
  for (size_t i = 0; i < originals.size(); ++i) {
    R expected = originals[i];
    apply(&expected);
    // A repeat counted from now moves on with the clock between the import's
    // count and this one: a few seconds apart are the same reminder.
    if constexpr (requires { expected.next_remind_at; }) {
      // With an imported value of 1000 and an expected 1003, moved is 3 and the imported value is
      // taken. At 6 or at -1 the expected value stays as computed; a negative gap is not excused
      // because this count is made after the import's.
      const int64_t moved = expected.next_remind_at - imported[i].next_remind_at;
      if (moved >= 0 && moved <= 5) expected.next_remind_at = imported[i].next_remind_at;
    }
    EXPECT_EQ(JsonOf(imported[i]), JsonOf(expected));
  }
}

TEST_F(ImportRoundTripTest, EveryFieldComesBackButWhatAnImportGivesAnew) {
  const ExportDataSet original = GeneratedAccount();
  const ExportDataSet imported = Read(Export(original));
  Renewal renewal;
  // Holding the shared pointer keeps this session's data alive while its three names are copied.
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  renewal.owner = session->account_id;
  renewal.owner_name = session->account_name;
  renewal.owner_nick = session->nickname;
  Pair(original.user_folders, imported.user_folders, &renewal);
  Pair(original.user_normal_notes, imported.user_normal_notes, &renewal);
  Pair(original.user_todo_notes, imported.user_todo_notes, &renewal);
  Pair(original.user_remind_notes, imported.user_remind_notes, &renewal);
  Pair(original.user_timeaxis_notes, imported.user_timeaxis_notes, &renewal);
  Pair(original.user_todo_items, imported.user_todo_items, &renewal);
  Pair(original.user_remind_items, imported.user_remind_items, &renewal);
  Pair(original.user_timeaxis_items, imported.user_timeaxis_items, &renewal);
  // A kept id would satisfy the comparisons below, so renewal itself is checked here.
  for (const auto& [old_id, new_id] : renewal.ids) EXPECT_NE(old_id, new_id);

  ExpectRenewed(original.user_folders, imported.user_folders,
                [&](UserFolderRecord* r) { renewal.Apply(r); });
  // Generic lambdas, so one serves the four note types and the other the three item types.
  const auto note = [&](auto* r) { renewal.ApplyNote(r); };
  const auto item = [&](auto* r) { renewal.ApplyItem(r); };
  ExpectRenewed(original.user_normal_notes, imported.user_normal_notes, note);
  ExpectRenewed(original.user_todo_notes, imported.user_todo_notes, note);
  ExpectRenewed(original.user_remind_notes, imported.user_remind_notes, note);
  ExpectRenewed(original.user_timeaxis_notes, imported.user_timeaxis_notes, note);
  ExpectRenewed(original.user_todo_items, imported.user_todo_items, item);
  ExpectRenewed(original.user_remind_items, imported.user_remind_items, item);
  ExpectRenewed(original.user_timeaxis_items, imported.user_timeaxis_items, item);
  std::string picture;
  EXPECT_TRUE(nbase::ReadFileToString(restored_ + "pic.png", &picture));
  EXPECT_EQ(picture, "picture");

  // Written into the empty account as read, each kind with its log row.
  ImportIntoCollection(Recorder(), MakeAllNotesCollectionIdValue(), imported);
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"callback true 操作成功"});
  ExportDataSet stored;
  ASSERT_TRUE(GatherExportData(MakeAllNotesCollectionIdValue(), &stored));
  // Keyed by id, because the database need not return rows in the order of the import.
  const auto by_id = [](const auto& records) {
    std::map<std::u16string, std::string> out;
    for (const auto& r : records) out[IdOf(r)] = JsonOf(r);
    return out;
  };
  EXPECT_EQ(by_id(stored.user_folders), by_id(imported.user_folders));
  EXPECT_EQ(by_id(stored.user_normal_notes), by_id(imported.user_normal_notes));
  EXPECT_EQ(by_id(stored.user_todo_notes), by_id(imported.user_todo_notes));
  EXPECT_EQ(by_id(stored.user_remind_notes), by_id(imported.user_remind_notes));
  EXPECT_EQ(by_id(stored.user_timeaxis_notes), by_id(imported.user_timeaxis_notes));
  EXPECT_EQ(by_id(stored.user_todo_items), by_id(imported.user_todo_items));
  EXPECT_EQ(by_id(stored.user_remind_items), by_id(imported.user_remind_items));
  EXPECT_EQ(by_id(stored.user_timeaxis_items), by_id(imported.user_timeaxis_items));
  // Five log rows stand for 27 records in eight lists, so the log is not written record by record.
  EXPECT_EQ(Raw("SELECT operation_state FROM operations_v1"),
            std::vector<std::string>(5, "wait_sync"));
}

// Checks the privacy reset when no public note travels along.
TEST_F(ImportRoundTripTest, APrivateNoteAloneComesBackPublic) {
  ExportDataSet alone;
  alone.user_normal_notes = {GeneratedAccount().user_normal_notes[1]};
  const ExportDataSet imported = Read(Export(alone));
  // Fatal, because the next lines read element 0.
  ASSERT_EQ(imported.user_normal_notes.size(), 1u);
  Renewal renewal;
  renewal.owner = Runtime::GetInstance().GetAccountId();
  // One entry is enough, since this note lies in no folder. The owner's names stay empty because
  // ApplyNote does not use them.
  renewal.ids[u"secret"] = imported.user_normal_notes[0].local_note_id;
  ExpectRenewed(alone.user_normal_notes, imported.user_normal_notes,
                [&](UserNormalNoteRecord* r) { renewal.ApplyNote(r); });
}

}  // namespace
}  // namespace zettrapad::test
