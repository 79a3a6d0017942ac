// The plain-text exports: UTF-16LE with the byte-order mark FF FE, lines
// ending in LF. Titles and texts only. Each runs on the import and export
// thread and leaves no file when it fails.
#pragma once

#include <string>

#include "src/module/compatible/export/export_output.h"
#include "src/module/data/export_data/export_data.h"

namespace zettrapad {

// Every note of the set, kind by kind, personal before team; the to-do
// inboxes (items without a note) each as a "收集箱" block after their side's
// to-do notes.
bool ExportToTxt(const std::u16string& folder, const ExportDataSet& data, std::u16string* message,
                 std::string* written = nullptr);
// The first to-do note: its open items, then the done and abandoned ones.
bool ExportTodoNoteToTxt(const std::u16string& folder, const ExportDataSet& data,
                         std::u16string* message, std::string* written = nullptr);
// The first time-axis note with the time of each item.
bool ExportTimeAxisNoteToTxt(const std::u16string& folder, const ExportDataSet& data,
                             std::u16string* message, std::string* written = nullptr);

// The file's text without the byte-order mark; false when there is no note
// of the kind a single-note export needs.
void BuildTxtText(const ExportDataSet& data, std::u16string* text);
bool BuildTodoNoteTxtText(const ExportDataSet& data, std::u16string* text);
bool BuildTimeAxisNoteTxtText(const ExportDataSet& data, std::u16string* text);

}  // namespace zettrapad
