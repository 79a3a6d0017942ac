// The numbers under which the program's threads register and receive tasks.
// 3 and 7 are never registered: a task posted to them is dropped.
#pragma once

#include "kit/base/thread_checker.h"

namespace zettrapad {

inline constexpr int kUiThreadNumber = nbase::kThreadUI;
inline constexpr int kDatabaseThreadNumber = 1;
inline constexpr int kGlobalMiscThreadNumber = 2;
inline constexpr int kServiceThreadNumber = 4;
inline constexpr int kSyncThreadNumber = 5;
inline constexpr int kTeamOrPrivacyThreadNumber = 6;
inline constexpr int kThumbnailWorkerThreadNumber = 8;
inline constexpr int kUploadImageThreadNumber = 9;
inline constexpr int kDownloadImageThreadNumber = 10;
inline constexpr int kImportExportThreadNumber = 11;
inline constexpr int kPlayRemindSoundWorkerThreadNumber = 12;
inline constexpr int kPlayTodoItemSoundWorkerThreadNumber = 13;
inline constexpr int kRemindCalculate1ThreadNumber = 14;
inline constexpr int kRemindCalculate2ThreadNumber = 15;
inline constexpr int kRemindCalculate3ThreadNumber = 16;

}  // namespace zettrapad
