// What the data-layer benchmarks share: a signed-in account in a temporary
// folder with the runtime's own database open, closed and removed with the
// object.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "kit/base/string_util.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad::bench {

// Points the process-wide runtime at a throwaway folder and account, opens that account's database
// and undoes both when the object goes out of scope. Db() returns the runtime's one database, so
// benchmarks and fixtures reach the same connection without passing it around. The accessor is
// useful only while a BenchAccount lives.
inline DataDB& Db() { return Runtime::GetInstance().data_db(); }

struct BenchAccount {
  BenchAccount() {
    UseTestAppConstants();
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
    // mkdtemp writes the chosen name into the buffer it is given, so pattern has to be a mutable
    // string.
    const char* made = mkdtemp(pattern.data());
    folder = made ? made : ".";
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    SetAppInfo(MakeAppInfo(folder + "/program/", folder + "/"));
    std::filesystem::create_directories(GetAppInfo().data_folder);
    Runtime::GetInstance().SwitchAccount(std::u16string(32, u'1'), u"bench");
    int32_t code = 0;
    std::u16string message;
    // The path comes from the session, so the account must be switched first.
    opened = Db().Open(nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->database_path), &code,
                       &message);
  }
  ~BenchAccount() {
    Db().db().Close();
    std::filesystem::remove_all(folder);
  }
  BenchAccount(const BenchAccount&) = delete;
  BenchAccount& operator=(const BenchAccount&) = delete;

  std::string folder;
  bool opened = false;
};

}  // namespace zettrapad::bench
