// The fixture of the avatar tests: the data-layer fixture with real Download
// Image (10) and Upload Image (9) threads, object-storage transfers that
// record their calls and write a picture where a download should, image
// tools that copy their input to their output, and the account's avatar
// folder emptied before each test.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/thread.h"
#include "platform/process/process_launcher.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/tool/media/image_tool.h"
#include "tests/src/module/data/account_fakes.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/src/tool/media/media_fixture.h"

namespace zettrapad::test {

// Resizes by copying: the input (argv[3], after the decode size) becomes the
// output (named last).
class CopyingImageTool : public platform::ProcessLauncher {
 public:
  // Takes the place of starting a program. The lock is needed because image work may run on a
  // worker thread while the test reads the counter or flips the failure flag. A run is counted
  // before the failure check, so failed runs show up in runs() too.
  platform::ProcessResult Run(const std::vector<std::string>& argv,
                              const platform::ProcessLimits&) override {
    std::lock_guard lock(mutex_);
    ++runs_;
    // A simulated failure differs from success just in the last field, 1 instead of 0, and writes
    // no output.
    if (fail_) return {true, true, 1};
    // Needs at least four arguments. Without overwrite_existing a second run onto the same output
    // would throw, and a missing input throws in any case.
    std::filesystem::copy_file(argv[3], argv.back(),
                               std::filesystem::copy_options::overwrite_existing);
    return {true, true, 0};
  }
  int runs() {
    std::lock_guard lock(mutex_);
    return runs_;
  }
  void set_fail(bool fail) {
    std::lock_guard lock(mutex_);
    fail_ = fail;
  }

 private:
  std::mutex mutex_;
  int runs_ = 0;
  bool fail_ = false;
};

// Replaces every outside dependency of AvatarData with a member of this fixture. Tests set the
// flags, trigger an operation, call Settle and then compare TakeEvents, Downloads and Uploads. The
// installed pointers and lambdas refer to this object, so TearDown must withdraw them before it is
// destroyed.
class AvatarTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    Exec("DELETE FROM crews");
    std::filesystem::remove_all(Folder());
    // remove_all deletes the folder itself as well as its contents, so it has to be made anew.
    std::filesystem::create_directories(Folder());
    testing_util::WritePng(scratch_.Join("picture.png"), 300, 200);
    // Empty files are enough for the tools, since tool_ answers each launch by copying and never
    // executes them.
    testing_util::WriteText(scratch_.Join("gifsicle"), "");
    testing_util::WriteText(scratch_.Join("convert"), "");
    SetImageToolPaths({scratch_.Join("gifsicle"), scratch_.Join("convert")});
    platform::SetProcessLauncherForTesting(&tool_);
    // Each key is recorded and tried even after a refused one, but one refusal makes the whole
    // result false. With keys a and b and b refused, both are recorded, a's picture is written and
    // the call returns false. With download_ok_ off, keys are recorded and nothing is written.
    transfers_.download = [this](const std::vector<std::u16string>& keys,
                                 const std::u16string& folder) {
      std::lock_guard lock(mutex_);
      bool all = download_ok_;
      for (const std::u16string& key : keys) {
        downloads_.push_back(Text(key));
        const bool refused = refused_keys_.count(Text(key)) > 0;
        all = all && !refused;
        std::u16string name;
        if (download_ok_ && !refused && AvatarData::AvatarFileName(key, &name)) {
          // skip_existing leaves a file that is already in the folder untouched; the plain copy
          // would throw on it.
          std::filesystem::copy_file(download_source_, Text(folder + name),
                                     std::filesystem::copy_options::skip_existing);
        }
      }
      return all;
    };
    transfers_.upload = [this](const std::u16string& key, const std::u16string& name,
                               const std::u16string& folder) {
      std::lock_guard lock(mutex_);
      // One upload becomes one string, "key name folder", so a test can compare a whole call at
      // once.
      uploads_.push_back(Text(key) + " " + Text(name) + " " + Text(folder));
      return upload_ok_;
    };
    download_source_ = scratch_.Join("picture.png");
    AvatarData::SetAvatarTransfersForTesting(&transfers_);
    RegisterDecisionManagerPort(&user_manager_);
    AvatarData::SetCrewSyncStarter([this] { events_.push_back("sync crews"); });
    SetDataWindowHooks(&account_hooks_);
    // The threads start last, when every fake they could reach is in place.
    ASSERT_TRUE(download_thread_.Start());
    ASSERT_TRUE(upload_thread_.Start());
  }
  void TearDown() override {
    // Stopping the threads first means no transfer can still be running in a lambda that captured
    // this while the hooks below are withdrawn.
    download_thread_.Stop();
    upload_thread_.Stop();
    AvatarData::SetCrewSyncStarter(nullptr);
    // The cast gives the null pointer the port's type, which a bare nullptr doesn't carry.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserPort*>(nullptr));
    AvatarData::SetAvatarTransfersForTesting(nullptr);
    platform::SetProcessLauncherForTesting(nullptr);
    SetImageToolPaths({});
    // The session belongs to the Runtime singleton, so an avatar set by one test would still be
    // there for the next.
    SetSessionAvatar(u"");
    DataTest::TearDown();
  }

  static std::string Folder() { return Runtime::GetInstance().GetSession()->avatar_folder; }
  static std::u16string WideFolder() { return nbase::Utf8ToWide(Folder()); }
  static std::vector<std::string> FolderFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting makes the listing comparable with a fixed
    // one.
    std::sort(names.begin(), names.end());
    return names;
  }
  static void SetSessionAvatar(const std::u16string& avatar) {
    Runtime::GetInstance().UpdateSession([avatar](RuntimeSession* s) { s->avatar = avatar; });
  }

  // Lets the transfer threads finish what they were given and the UI thread
  // what came back, until nothing is left.
  void Settle() {
    // One round carries work from a transfer thread to the UI. A UI callback that starts another
    // transfer needs a further round, so the fixed count of four bounds how long such a chain may
    // be. A failed assertion here leaves only Settle, and the test itself goes on.
    for (int round = 0; round < 4; ++round) {
      ASSERT_TRUE(Drain(kDownloadImageThreadNumber));
      ASSERT_TRUE(Drain(kUploadImageThreadNumber));
      RunUi();
    }
  }
  // Posts a marker task and waits for it to run, so tasks queued ahead of it on that thread are
  // done by then. Returns false when the thread takes no task or the marker hasn't run within 20
  // seconds.
  static bool Drain(int thread) {
    // The promise is shared with the task because after a timeout Drain returns while the task may
    // still run and set it.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> future = done->get_future();
    if (!nbase::PostTaskToThread(thread, [done] { done->set_value(); })) return false;
    return future.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  }

  std::vector<std::string> Downloads() {
    std::lock_guard lock(mutex_);
    return downloads_;
  }
  std::vector<std::string> Uploads() {
    std::lock_guard lock(mutex_);
    return uploads_;
  }

  // Callbacks that record their answer as an event.
  AvatarData::AvatarListCallback ListRecorder(const std::string& name) {
    // Builds one line per answer, for instance "download true 操作成功 [other /path/thumb.png]". Each
    // avatar gets its own brackets, " default" marks a default one, and an empty path adds
    // nothing, so an empty list ends after the message.
    return [this, name](bool ok, const std::u16string& message,
                        const std::vector<AvatarData::AvatarDataInfo>& avatars) {
      std::string line = name + (ok ? " true " : " false ") + Text(message);
      for (const auto& a : avatars) {
        line += " [" + Text(a.user_id) + (a.is_default ? " default" : "") +
                (a.thumbnail_path.empty() ? "" : " " + Text(a.thumbnail_path)) + "]";
      }
      events_.push_back(line);
    };
  }
  AvatarData::AvatarResultCallback OneRecorder(const std::string& name) {
    // Same wording as ListRecorder, but the brackets appear for every answer, even when the user
    // id is empty.
    return
        [this, name](bool ok, const std::u16string& message, const AvatarData::AvatarDataInfo& a) {
          events_.push_back(name + (ok ? " true " : " false ") + Text(message) + " [" +
                            Text(a.user_id) + (a.is_default ? " default" : "") +
                            (a.thumbnail_path.empty() ? "" : " " + Text(a.thumbnail_path)) + "]");
        };
  }
  AvatarData::AvatarUploadCallback UploadRecorder() {
    return [this](bool ok, const std::u16string& message, const std::u16string& picture) {
      events_.push_back(std::string("upload ") + (ok ? "true " : "false ") + Text(message) +
                        (picture.empty() ? "" : " " + Text(picture)));
    };
  }
  std::vector<std::string> TakeEvents() {
    // Swapping empties the log, so each comparison covers just the events since the previous call.
    std::vector<std::string> out;
    out.swap(events_);
    return out;
  }

  testing_util::TempDir scratch_;
  CopyingImageTool tool_;
  AvatarData::AvatarTransfers transfers_;
  // Guards the two lists below, which the transfer lambdas fill and the tests read through
  // Downloads and Uploads.
  std::mutex mutex_;
  std::vector<std::string> downloads_;
  std::vector<std::string> uploads_;
  std::string download_source_;
  bool download_ok_ = true;
  std::set<std::string> refused_keys_;  // transfers of these keys fail, the others go on
  bool upload_ok_ = true;
  FakeAccountUserManager user_manager_{&events_};
  AccountHooks account_hooks_{&events_};
  // Declared after the fakes, so the threads are destroyed before the objects their tasks may use.
  nbase::NumberedThread download_thread_{kDownloadImageThreadNumber, "Download Image Thread"};
  nbase::NumberedThread upload_thread_{kUploadImageThreadNumber, "Upload Image Thread"};
};

}  // namespace zettrapad::test
