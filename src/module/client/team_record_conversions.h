// The rows a team and its members become when the service sends them: the
// team answers of create, join and transfer, and the team and crew downloads.
// Every field is copied as sent; nothing is checked or defaulted.
//
// Thread: any; plain functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/team_records.h"
#include "src/module/db/crew_record.h"
#include "src/module/db/team_record.h"

namespace zettrapad {

// The four columns of one virtual to-do list's look in a team row.
struct TeamLookColumns {
  std::u16string TeamRecord::*theme;
  std::u16string TeamRecord::*custom_theme;
  int64_t TeamRecord::*custom_bg_color;
  std::u16string TeamRecord::*custom_style;
};

// Every field of |record| is overwritten; expand_onoff is "on" when |expanded|,
// else "off" (the service does not send it).
void MakeTeamRecordFromApiTeamInfo(const APITeamInfo& info, bool expanded, TeamRecord& record);
void CopyVirtualNoteSettingInfoToRecord(const APITeamInfo::VirtualNoteSettingInfo& info,
                                        const TeamLookColumns& columns, TeamRecord& record);
// |records| becomes one row per member, in the order sent.
void MakeCrewRecordsFromApiCrewInfos(const std::vector<APICrewInfo>& infos,
                                     std::vector<CrewRecord>& records);
void MakeCrewRecordFromApiCrewInfo(const APICrewInfo& info, CrewRecord& record);

}  // namespace zettrapad
