// The content of normal notes: saving an edit (through the note's manager),
// keeping a refused edit as a draft beside the content to fall back to,
// discarding the draft, rewriting an edited image's reference, the content of
// a new note, and the default colours of selected text. UI thread; outcomes
// reach the callbacks on thread 0 after the windows were told.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// Saves |content| as the note's body; on success the note is backed up when
// |backup| (a failed backup is only logged) and the windows are told.
void ModifyNormalNoteContent(const ResultCallback& callback, const NoteIdInfoType& note,
                             const std::u16string& content, bool backup);
// After the service refused |content|: it stays the body, and the content to
// fall back to is kept — the one kept already, else for a personal note the
// content before its oldest pending content change, else the body. False when
// the note cannot be read or the row not written.
bool KeepNormalNoteDraft(const NoteIdInfoType& note, const std::u16string& content);
// The body goes back to the kept content.
void DiscardNormalNoteDraft(const ResultCallback& callback, const NoteIdInfoType& note);
// The |index|-th image named like |old_path| in the note's content becomes
// |new_path|'s file name, and the content is saved. Failures show as a tray
// balloon; the note is then unchanged.
void ReplaceNormalNoteImage(const std::u16string& old_path, int index,
                            const std::u16string& new_path, const NoteIdInfoType& note);

// The content of |text| (carriage returns dropped) in the size and colour of
// new content; an empty text gives an empty content list.
std::u16string BuildNormalNoteContentJson(const std::u16string& text);
// The account's font size plus 2; 16 when the setting is no number.
int GetContentFontSize();
std::u16string GetNormalNoteMaxLengthText(int limit);

struct NormalNoteSetting {
  std::u16string selected_text_default_color;
  std::u16string selected_text_default_bgcolor;
};
bool GetNormalNoteSetting(NormalNoteSetting* out);
void ModifySelectedTextDefaultColor(const ResultCallback& callback, const std::u16string& color);
void ModifySelectedTextDefaultBgColor(const ResultCallback& callback, const std::u16string& color);

// The file name of a path: after the last backslash, else after the last
// slash, else the whole text. False for an empty path or one ending with its
// separator.
bool ExtractFileName(const std::u16string& path, std::u16string* name);
// In |content|, the |index|-th image (type 1) whose "filepath" is |old_name|
// gets |new_name|. False with "便签内容解析错误" (not a content document) or
// "原图像已不存在，本次保存失败" (no such image).
bool ReplaceContentImagePath(const std::u16string& content, const std::u16string& old_name,
                             int index, const std::u16string& new_name, std::u16string* out,
                             std::u16string* message);

}  // namespace zettrapad
