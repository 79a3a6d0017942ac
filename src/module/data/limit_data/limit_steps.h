// Steps the limit checks share: a refusal with its text, and the lock of a
// private personal note.
//
// Thread: the UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/limit_data/limit_data.h"

namespace zettrapad::LimitData {

inline constexpr char16_t kInternalError[] = u"内部错误";
inline constexpr char16_t kReadFailed[] = u"获取数据失败";

// Posts |message| through the context; always false.
bool Refuse(const std::u16string& message, const LimitMessageContext& context);
// A personal note must not be a locked private note ("请先解锁"); its view
// data must be readable ("获取数据失败"). Team notes pass.
bool CheckNoteNotLocked(const NoteIdInfoType& note, const LimitMessageContext& context);

}  // namespace zettrapad::LimitData
