#include "src/runtime/bug_reporter.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "platform/process/process_launcher.h"
#include "src/core/app_constants.h"
#include "src/runtime/app_info.h"
#include "src/tool/device_identity.h"

namespace zettrapad {
namespace {

constexpr char kBugReporterName[] = "bugreport";

// Installed, companions live in <prefix>/lib/zettrapad/ beside <prefix>/bin/;
// in a build tree the reporter sits beside the program.
std::string FindBugReporter(const std::string& program_folder) {
  const std::string candidates[] = {
      std::filesystem::path(program_folder + "../lib/zettrapad/" + kBugReporterName)
          .lexically_normal()
          .string(),
      program_folder + kBugReporterName,
  };
  for (const std::string& path : candidates) {
    if (nbase::FilePathIsExist(path, false)) return path;
  }
  return {};
}

// An upload of one log. A sanitizer build's reporter reserves terabytes of
// address space for its shadow memory: there only its time is bounded.
#if defined(__SANITIZE_ADDRESS__)
constexpr platform::ProcessLimits kReporterLimits{0, 60, 300};
#else
constexpr platform::ProcessLimits kReporterLimits{512ull << 20, 60, 300};
#endif

}  // namespace

std::string MakeBugReportUploadName(const std::u16string& account_id) {
  const bool guest = account_id.empty() || account_id == gAppConstants->anonymous_account_id;
  const std::u16string file = (guest ? GetProgramUuid() : account_id) + u".log";
  return nbase::WideToUtf8(gAppConstants->client_version) + (guest ? "/guest/" : "/user/") +
         nbase::WideToUtf8(file);
}

bool UploadLogWithBugReporter(const std::u16string& account_id) {
  const AppInfo& app = GetAppInfo();
  if (!nbase::FilePathIsExist(app.log_file, false)) return false;
  const std::string upload_name = MakeBugReportUploadName(account_id);
  const std::string reporter = FindBugReporter(app.program_folder);
  if (reporter.empty()) return false;
  std::vector<std::string> argv = {reporter, "-c", app.log_file, upload_name};
  try {
    // The launcher waits for the program's end; that wait belongs to this thread only.
    std::thread([argv = std::move(argv)] {
      platform::GetProcessLauncher().Run(argv, kReporterLimits);
    }).detach();
  } catch (const std::system_error& e) {
    ZLOG_ERR("启动日志上传失败：{0}") << e.what();
    return false;
  }
  return true;
}

}  // namespace zettrapad
