// What the collection tree asks of a node beyond its id: whether it still
// designates something, what it falls back to when not, its title and its
// expanded state. The id makers and comparisons are in id_info.h.
//
// Synchronous reads; UI thread. Nothing here reports an error: a missing
// team, folder or settings row makes a lookup false (output untouched), a
// collection invalid, or a node expanded.
#pragma once

#include <string>

#include "src/core/id_info.h"

namespace zettrapad {

// A team collection while logged out or once its team is gone: the personal
// node; a team folder that is gone: its team's node; else the collection.
void FallbackTeamCollectionId(const CollectionIdInfoType& collection, CollectionIdInfoType* out);
// Whether the collection still designates what it names. Callers that get
// false reset their selection themselves.
bool IsCollectionIdValid(const CollectionIdInfoType& collection);
// "个人", "私密", the team's name, or the folder's (default folders: the
// configured name).
bool GetCollectionTitle(const CollectionIdInfoType& collection, std::u16string* title);
// Default folders and the private node are always expanded.
bool IsCollectionExpanded(const CollectionIdInfoType& collection);

}  // namespace zettrapad
