/*
 * Turns the base library's microsecond clock into the kit's millisecond ticks.
 */
#include "kit/ui/core/event.h"

#include "kit/base/time.h"

namespace ui {

uint64_t GetTickCountMs() { return static_cast<uint64_t>(nbase::NowMicros() / 1000); }

}  // namespace ui
