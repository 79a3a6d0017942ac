// A listener to a connection's row changes in chosen tables: it hears that
// something changed, not which rows, and keeps nothing, so that a table heard
// this way adds nothing to what the connection's journal keeps.
//
// Thread-safe: the listener runs on whichever thread writes, inside the
// engine (it must not call it), after each reported row change of one of
// its tables and after a rollback.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ndb {

class RowChangeJournal;

// One listener per journal; an empty |on_change| removes it.
void SetRowChangeListener(const RowChangeJournal* journal, std::vector<std::string> tables,
                          std::function<void()> on_change);

}  // namespace ndb
