// Pages of the program's own file that it has read and needs no more: the
// skin's embedded archive is read once for its directory and once for each
// file a window takes from it, and every page read stays resident (and with
// the kernel's large folios, the pages around it too) until the program ends.
// Released, such a page is read again from the page cache at its next use.
//
// Thread: any.
#pragma once

#include <string_view>

namespace nbase {

// Unmaps the whole pages within |bytes| when |bytes| lies in one read-only
// segment of the program or of a library it loaded (code or read-only data,
// mapped from the file): their contents come back from the file when next
// read. False, and nothing done, for any other memory (whose contents would
// be lost).
bool ReleaseProgramPages(std::string_view bytes);

}  // namespace nbase
