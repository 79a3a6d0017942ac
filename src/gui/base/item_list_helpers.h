// Kept for the files that include it: the per-kind item-list helpers live
// with the generic ones in item_lists.h.
#pragma once

#include "src/gui/base/item_lists.h"  // IWYU pragma: export
