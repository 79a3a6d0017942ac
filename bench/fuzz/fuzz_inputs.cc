// The fuzz loops of the test suite, for as long as asked:
//   fuzz_inputs --seconds N [target ...]
// Targets: archive, text_json, picture (the kit's decoders and FreeImage),
// content, html, clipboard, push, reply (all when none is named), N seconds
// each, shared among the seeds. Prints each target's runs; a crash or a
// sanitizer report (in a sanitizer build) is the finding, with the seed and
// step of the last run on standard error.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/kit/ui/picture_fuzz_targets.h"
#include "tests/src/module/client/reply_fuzz_targets.h"
#include "tests/src/module/compatible/import_fuzz_targets.h"
#include "tests/src/module/push/push_fuzz_targets.h"
#include "tests/src/utils/clipboard/input_fuzz_targets.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/fuzz_loop.h"
#include "tests/support/picture_fields.h"

namespace {

std::string g_trace;

void ShowTrace(int) {
  std::fprintf(stderr, "last run: %s\n", g_trace.c_str());
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zettrapad;
  int seconds = 10;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atoi(argv[++i]);
    } else {
      wanted.push_back(argv[i]);
    }
  }
  UseTestAppConstants();
  const std::string scratch =
      (std::filesystem::temp_directory_path() / ("zp_fuzz_" + std::to_string(getpid()))).string() +
      "/";
  const std::string images = scratch + "images/";
  std::filesystem::create_directories(images);
  const std::u16string wide_images = nbase::Utf8ToWide(images);
  const PastedImageIntake intake(wide_images);
  fuzz::OfflineObjectStore offline;
  struct Target {
    std::vector<std::string> corpus;
    std::function<void(const std::string&)> run;
  };
  std::vector<std::string> pictures =
      ui::fuzz::PictureCorpus(std::string(ZP_SOURCE_DIR) + "/tests/kit/ui/data/gif");
  for (std::string& bytes : fuzz::PictureFileCorpus()) pictures.push_back(std::move(bytes));
  const std::map<std::string, Target> targets = {
      {"archive",
       {fuzz::ImportArchiveCorpus(scratch),
        [&](const std::string& b) { fuzz::FuzzImportArchive(b, images); }}},
      {"text_json", {{fuzz::kFuzzTextJson, fuzz::kFuzzTextJsonV101}, fuzz::FuzzImportText}},
      {"picture",
       {pictures,
        [&](const std::string& b) {
          ui::fuzz::FuzzPicture(b);
          fuzz::FuzzFreeImageFile(b, scratch + "picture");
        }}},
      {"content",
       {fuzz::ContentCorpus(), [&](const std::string& b) { fuzz::FuzzContent(b, wide_images); }}},
      {"html", {fuzz::HtmlCorpus(), fuzz::FuzzHtml}},
      {"clipboard",
       {fuzz::ClipboardCorpus(),
        [&](const std::string& b) { fuzz::FuzzClipboardFormats(b, intake); }}},
      {"push", {fuzz::PushCorpus(), fuzz::FuzzPushFrames}},
      {"reply", {fuzz::ReplyCorpus(), fuzz::FuzzReply}},
  };
  std::signal(SIGSEGV, ShowTrace);
  std::signal(SIGABRT, ShowTrace);
  for (const auto& [name, target] : targets) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
    // |seconds| is the target's, shared out among the seeds.
    const auto per_seed = std::chrono::milliseconds(int64_t{seconds} * 1000) /
                          static_cast<int>(std::size(::testing_util::kFuzzSeeds));
    // Pictures' header fields are mutated by their structure as well.
    std::function<std::string(std::string, std::mt19937&)> mutate_fields;
    if (name == "picture") mutate_fields = ::testing_util::MutatePictureFields;
    const auto report =
        ::testing_util::RunFuzzLoop(target.corpus, per_seed, target.run, &g_trace, mutate_fields);
    std::printf("%-10s %llu runs in %d s (%lld ms a seed)\n", name.c_str(),
                static_cast<unsigned long long>(report.runs), seconds,
                static_cast<long long>(per_seed.count()));
    std::fflush(stdout);
  }
  std::filesystem::remove_all(scratch);
  return 0;
}
