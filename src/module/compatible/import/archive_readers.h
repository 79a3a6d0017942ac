// The readers of text.json's elements (archive_format.h): each fills a record
// made by its default constructor from one element object. A missing or
// mistyped member gives the field's default (texts "", numbers 0; a number is
// only an integer written without fraction or exponent); unknown members are
// ignored. The element's ids are read here too; what the record does not
// carry (owner, remote ids) and every repair is the normalisers' business.
//
// Stateless; the import and export thread.
#pragma once

#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

// The current layout.
void ReadArchiveFolder(const JsonValue& element, UserFolderRecord* folder);
void ReadArchiveNormalNote(const JsonValue& element, UserNormalNoteRecord* note);
void ReadArchiveTodoNote(const JsonValue& element, UserTodoNoteRecord* note);
void ReadArchiveTimeAxisNote(const JsonValue& element, UserTimeAxisNoteRecord* note);
void ReadArchiveTodoItem(const JsonValue& element, UserTodoItemRecord* item);
void ReadArchiveRemindItem(const JsonValue& element, UserRemindItemRecord* item);
void ReadArchiveTimeAxisItem(const JsonValue& element, UserTimeAxisItemRecord* item);

// The older layout ("data_version" "101"): no folders, display and
// visibility among the extras, older reminder keys.
void ReadArchiveNormalNoteV101(const JsonValue& element, UserNormalNoteRecord* note);
void ReadArchiveTodoNoteV101(const JsonValue& element, UserTodoNoteRecord* note);
void ReadArchiveTimeAxisNoteV101(const JsonValue& element, UserTimeAxisNoteRecord* note);
void ReadArchiveTodoItemV101(const JsonValue& element, UserTodoItemRecord* item);
void ReadArchiveRemindItemV101(const JsonValue& element, UserRemindItemRecord* item);
void ReadArchiveTimeAxisItemV101(const JsonValue& element, UserTimeAxisItemRecord* item);

}  // namespace zettrapad
