// What a reminder pop-up shows of a due item, read when it pops up, and the
// clock face's arithmetic.
//
// Thread: UI thread (the item and note reads), except the pure helpers.
#pragma once

#include <cstdint>
#include <string>

#include "src/gui/base/remind_form_manager.h"

namespace zettrapad {

// Fills |out| for |item|; false when the item must not pop up (a team item
// while no account is signed in, an unknown kind) or it or its note cannot be
// read. |out| is then not to be used. The date line tells the moment it pops
// up; given the time a reminder was due at, a minute or more before that,
// it tells that time instead: the one the reminder missed.
bool BuildRemindExFormData(const ItemIdInfoExType& item, RemindExFormData* out, int64_t due_at = 0);

// The date line of the local moment |seconds|: "阳历  03月07日  08:05", or with
// |lunar| "农历  正月初一  08:05". Empty when the moment cannot be split.
std::u16string RemindDateLine(int64_t seconds, bool lunar);

// The picture index (0 to 59) of each hand at hour:minute:second.
struct ClockHands {
  int hour = 0;
  int minute = 0;
  int second = 0;
};
ClockHands ClockHandsAt(int hour, int minute, int second);

}  // namespace zettrapad
