// The notice centre's rows: local only, never uploaded. Times are whole
// seconds.
#include <chrono>
#include <string>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

// The id is not listed, so the table's AUTOINCREMENT key numbers the row and an id held in a
// record is not written. Values bind by position, so InsertNotice must list them in this column
// order.
constexpr char kInsertNotice[] =
    "INSERT INTO notices_v1 (data_version, notice_type, notice_briefs, object_details, read, "
    "create_at, read_at, delete_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char16_t kNoticeInsertFailed[] =
    u"通知中心：插入数据出现错误，错误码为{0}，通知类型为{1}";

int64_t NoticeTimeNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Takes every field from the record as it stands and sets no defaults; AddNotice fills a record
// first, InsertNotices passes its records through.
bool InsertNotice(DataDB& db, const NoticeV1Record& n) {
  return db.RunWrite(kInsertNotice,
                     {n.data_version, n.notice_type, n.notice_briefs, n.object_details, n.read,
                      n.create_at, n.read_at, n.delete_at},
                     {kNoticeInsertFailed, {n.notice_type}}, false);
}

}  // namespace

// Newest first. Times are whole seconds and there is no second sort key, so notices made within
// one second come in no fixed order.
bool DataDB::GetNoticesByRead(const std::u16string& read, std::vector<NoticeV1Record>* notices) {
  return ReadRows("SELECT * FROM notices_v1 WHERE read=? AND delete_at=0 ORDER BY create_at DESC",
                  {read}, AppendEachRow(notices, &ReadNoticeRow),
                  {u"通知中心：获取数据失败，错误码为{0}"});
}

bool DataDB::GetNotice(int64_t id, NoticeV1Record* notice) {
  // Filled apart from the caller's record, so a failed read leaves *notice as it was.
  NoticeV1Record row;
  if (!ReadRow("SELECT * FROM notices_v1 WHERE id=? AND delete_at=0", {id},
               [&](const ndb::SQLiteStatement& s) { ReadNoticeRow(s, row); }, {})) {
    return false;
  }
  *notice = std::move(row);
  return true;
}

// The count is zeroed before the read, so a caller that ignores the result sees 0 after a failure.
bool DataDB::CountNoticesByRead(const std::u16string& read, int64_t* count) {
  *count = 0;
  return ReadRow("SELECT count(id) FROM notices_v1 WHERE read=? AND delete_at=0", {read},
                 [&](const ndb::SQLiteStatement& s) { *count = s.GetInt64Field(0); }, {});
}

bool DataDB::AddNotice(const std::u16string& notice_type, const std::u16string& notice_briefs,
                       const std::u16string& object_details) {
  NoticeV1Record notice;
  // read_at and delete_at are not set here and keep the record's initial values; the reads above
  // list a row only while its delete_at is 0.
  notice.data_version = gAppConstants->data_version;
  notice.notice_type = notice_type;
  notice.notice_briefs = notice_briefs;
  notice.object_details = object_details;
  notice.read = gAppConstants->setting_off;
  notice.create_at = NoticeTimeNow();
  return WriteAllOrNothing(*this, [&] { return InsertNotice(*this, notice); });
}

// Read state and times are stored as given, unlike AddNotice, which stamps the present time and
// marks the notice unread.
bool DataDB::InsertNotices(const std::vector<NoticeV1Record>& notices) {
  return EachRecord(notices, [this](const NoticeV1Record& n) { return InsertNotice(*this, n); });
}

// Matches by id alone, so marking a read notice again moves its read_at forward.
bool DataDB::MarkNoticeRead(int64_t id) {
  return RunWrite(
      "UPDATE notices_v1 SET read=?, read_at=? WHERE id=?",
      {gAppConstants->setting_on, NoticeTimeNow(), id},
      {u"通知:更新数据出现错误,错误码:{0},ID:{1}", {nbase::Utf8ToWide(std::to_string(id))}});
}

// The filter on the unread state keeps the read_at of notices that were read earlier.
bool DataDB::MarkAllNoticesRead() {
  return RunWrite("UPDATE notices_v1 SET read=?, read_at=? WHERE read=?",
                  {gAppConstants->setting_on, NoticeTimeNow(), gAppConstants->setting_off},
                  {u"通知:更新数据出现错误,错误码:{0}"});
}

bool DataDB::DeleteNotice(int64_t id) {
  return RunWrite(
      "DELETE FROM notices_v1 WHERE id=?", {id},
      {u"通知中心:删除数据出现错误,错误码:{0},ID:{1}", {nbase::Utf8ToWide(std::to_string(id))}});
}

// Removes the rows themselves rather than setting delete_at, so nothing is left to list or count.
bool DataDB::DeleteReadNotices() {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("DELETE FROM notices_v1 WHERE read=?", {gAppConstants->setting_on},
                    {u"通知中心：删除数据出现错误，错误码为{0}"}, false);
  });
}

}  // namespace zettrapad
