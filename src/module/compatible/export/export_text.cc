/*
 * Builds each plain-text export as one UTF-16 string in memory, then turns it into bytes for
 * WriteNewExportFile. The Build functions clear their output and the helpers append to it; the
 * helpers are templates so that personal and team records share them. ItemsOf joins items to notes
 * by id, an empty id meaning an item without a note. The single-note exports stop with a message,
 * before any file is made, when the set has no such note.
 */
#include "src/module/compatible/export/export_text.h"

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "src/module/compatible/export/record_ids.h"
#include "src/tool/time/local_time.h"
#include "src/utils/content_text.h"

namespace zettrapad {

namespace {

constexpr char16_t kBreak[] = u"\n";
constexpr char16_t kStars[] = u"********************************";

// Two breaks in front and none behind: the caller adds whatever separates the banner from the next
// text.
std::u16string Banner(const std::u16string& title) {
  return std::u16string(kBreak) + kBreak + kStars + u" " + title + u" " + kStars;
}

template <class Note>
void WriteNormalNotes(const std::vector<Note>& notes, std::u16string* out) {
  for (const Note& note : notes) {
    *out += Banner(u"普通便签") + kBreak + kBreak;
    *out += std::u16string(u"便签名：") + kBreak + note.title;
    *out += std::u16string(kBreak) + kBreak + u"便签内容：" + kBreak;
    std::vector<std::u16string> lines;
    // The banner, title and content label are already written, so a note whose content cannot be
    // read still shows up, without lines.
    if (!ContentJsonToLines(note.content, &lines)) continue;
    for (const std::u16string& line : lines) *out += line + kBreak;
  }
}

// |label| builds both headings: "待办" gives the banner "待办事项" and the line "待办内容：". An item whose
// content cannot be read keeps these headings and gets no text.
template <class Item>
void WriteItems(const std::u16string& label, const std::vector<const Item*>& items,
                std::u16string* out) {
  for (const Item* item : items) {
    *out += Banner(label + u"事项");
    *out += std::u16string(kBreak) + kBreak + label + u"内容：" + kBreak;
    std::u16string text;
    if (ExportItemText(item->content, &text)) *out += text;
  }
}

// The result points into |items|, which must stay alive and unchanged while it is used. Items keep
// their order.
template <class Item>
std::vector<const Item*> ItemsOf(const std::u16string& note_id, const std::vector<Item>& items) {
  std::vector<const Item*> out;
  for (const Item& item : items) {
    if (ExportNoteIdOf(item) == note_id) out.push_back(&item);
  }
  return out;
}

// A side's notes with their items, then its inbox block when it has items
// without a note.
template <class Note, class Item>
void WriteNotesWithItems(const std::u16string& label, const std::vector<Note>& notes,
                         const std::vector<Item>& items, std::u16string* out) {
  // Items appear only under a note with their id or, with an empty id, in the block below; an item
  // whose id matches no note of this side is not written.
  for (const Note& note : notes) {
    *out += Banner(label + u"便签") + kBreak + kBreak;
    *out += std::u16string(u"便签名：") + kBreak + note.title;
    WriteItems(label, ItemsOf(ExportNoteIdOf(note), items), out);
  }
  // This runs for every kind passed in, not for to-dos alone.
  const std::vector<const Item*> inbox = ItemsOf(u"", items);
  if (inbox.empty()) return;
  *out += Banner(label + u"收集箱") + kBreak + kBreak;
  *out += std::u16string(u"便签名：") + kBreak + u"收集箱";
  WriteItems(label, inbox, out);
}

// The first note of the personal list, else of the team list, and its items.
template <class UserNote, class UserItem, class TeamNote, class TeamItem, class Write>
bool WriteFirstNote(const std::vector<UserNote>& user_notes,
                    const std::vector<UserItem>& user_items,
                    const std::vector<TeamNote>& team_notes,
                    const std::vector<TeamItem>& team_items, Write write) {
  // Team notes count only when there is no personal note at all. Personal items are matched by the
  // local id and team items by the remote one.
  if (!user_notes.empty()) {
    write(user_notes.front().title, ItemsOf(user_notes.front().local_note_id, user_items));
  } else if (!team_notes.empty()) {
    write(team_notes.front().title, ItemsOf(team_notes.front().remote_note_id, team_items));
  } else {
    return false;
  }
  return true;
}

std::u16string TitleLine(const std::u16string& title) {
  return std::u16string(u"便签名：") + kBreak + title;
}

template <class Items>
void WriteTodoSplit(const std::u16string& title, const Items& items, std::u16string* out) {
  *out += TitleLine(title);
  // Pass 0 writes the open items and pass 1 those with a done_at. Both banners appear even when a
  // part has no items.
  for (int done_part = 0; done_part < 2; ++done_part) {
    *out += Banner(done_part ? u"已完成/已放弃待办内容" : u"未完成待办内容");
    for (const auto* item : items) {
      // An item with done_at 0 gives false != false in pass 0 and is written; in pass 1 it gives
      // false != true and is skipped.
      if ((item->done_at != 0) != (done_part == 1)) continue;
      std::u16string text;
      if (ExportItemText(item->content, &text)) *out += kBreak + text;
    }
  }
}

template <class Items>
void WriteTimeAxis(const std::u16string& title, const Items& items, std::u16string* out) {
  *out += TitleLine(title);
  // The time has no finer part than the minute, so the seconds are a fixed 00, as in "2024-03-05
  // 09:07:00".
  for (const auto* item : items) {
    std::u16string text;
    // Tested before anything is appended, so an unreadable item leaves no lone time line behind.
    if (!ExportItemText(item->content, &text)) continue;
    *out += std::u16string(kBreak) + kBreak + u"时间：" +
            nbase::FormatWideString(
                u"%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(item->remind_year),
                static_cast<int>(item->remind_month), static_cast<int>(item->remind_day),
                static_cast<int>(item->remind_hour), static_cast<int>(item->remind_minute), 0);
    *out += kBreak + std::u16string(u"内容：") + text;
  }
}

bool WriteTextFile(const std::u16string& folder, const std::u16string& text,
                   std::u16string* message, std::string* written) {
  // The mark comes first, then each unit low byte first whatever the machine's byte order: 0x4FBF
  // is written as BF 4F.
  std::string bytes = "\xFF\xFE";
  // The exact final size: 3 units take 2 + 6 = 8 bytes.
  bytes.reserve(2 + text.size() * 2);
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  bool create_failed = false;
  // |written| may be null; Commit fills it only when it is given.
  if (WriteNewExportFile(folder, ExportTimeStem(ExportWallSeconds()), u".txt", bytes,
                         &create_failed, written)) {
    return true;
  }
  ZLOG_ERR(u"文本导出失败");
  *message = create_failed ? u"创建导出文件失败" : u"写入数据失败";
  return false;
}

}  // namespace

// The helpers only append, so without the clear a reused string would keep its old text in front.
void BuildTxtText(const ExportDataSet& d, std::u16string* text) {
  text->clear();
  WriteNormalNotes(d.user_normal_notes, text);
  WriteNormalNotes(d.team_normal_notes, text);
  WriteNotesWithItems(u"待办", d.user_todo_notes, d.user_todo_items, text);
  WriteNotesWithItems(u"待办", d.team_todo_notes, d.team_todo_items, text);
  WriteNotesWithItems(u"提醒", d.user_remind_notes, d.user_remind_items, text);
  WriteNotesWithItems(u"提醒", d.team_remind_notes, d.team_remind_items, text);
  WriteNotesWithItems(u"时间轴", d.user_timeaxis_notes, d.user_timeaxis_items, text);
  WriteNotesWithItems(u"时间轴", d.team_timeaxis_notes, d.team_timeaxis_items, text);
}

// The lambda takes |items| as auto because personal and team items are different types. On false
// the text is left empty.
bool BuildTodoNoteTxtText(const ExportDataSet& d, std::u16string* text) {
  text->clear();
  return WriteFirstNote(d.user_todo_notes, d.user_todo_items, d.team_todo_notes, d.team_todo_items,
                        [text](const std::u16string& title, const auto& items) {
                          WriteTodoSplit(title, items, text);
                        });
}

bool BuildTimeAxisNoteTxtText(const ExportDataSet& d, std::u16string* text) {
  text->clear();
  return WriteFirstNote(d.user_timeaxis_notes, d.user_timeaxis_items, d.team_timeaxis_notes,
                        d.team_timeaxis_items,
                        [text](const std::u16string& title, const auto& items) {
                          WriteTimeAxis(title, items, text);
                        });
}

// A set without notes or items is no error here: the file then holds just the two bytes of the
// mark.
bool ExportToTxt(const std::u16string& folder, const ExportDataSet& data, std::u16string* message,
                 std::string* written) {
  std::u16string text;
  BuildTxtText(data, &text);
  return WriteTextFile(folder, text, message, written);
}

bool ExportTodoNoteToTxt(const std::u16string& folder, const ExportDataSet& data,
                         std::u16string* message, std::string* written) {
  std::u16string text;
  // Leaving here touches neither the folder nor |written|.
  if (!BuildTodoNoteTxtText(data, &text)) {
    *message = u"没有可导出的便签";
    return false;
  }
  return WriteTextFile(folder, text, message, written);
}

bool ExportTimeAxisNoteToTxt(const std::u16string& folder, const ExportDataSet& data,
                             std::u16string* message, std::string* written) {
  std::u16string text;
  // As for to-dos, the team's note is used only when the personal list is empty.
  if (!BuildTimeAxisNoteTxtText(data, &text)) {
    *message = u"没有可导出的便签";
    return false;
  }
  return WriteTextFile(folder, text, message, written);
}

}  // namespace zettrapad
