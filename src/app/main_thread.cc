#include "src/app/main_thread.h"

#include <atomic>
#include <mutex>

#include "kit/backend/backend.h"
#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/render/picture_decode.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "kit/ui/window/window_ex.h"
#include "kit/ui/window/windows_manager.h"
#include "resources/skin_archive.h"
#include "src/app/program_registration.h"
#include "src/core/app_constants.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/show_windows.h"
#include "src/module/client/curl_library.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/push/push_manager.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/sound_play.h"

namespace zettrapad {
namespace {

constexpr auto kPollPeriod = nbase::TimeDelta::FromSeconds(1);

}  // namespace

const std::array<WorkerThreadSpec, WorkerThreads::kCount>& WorkerThreads::Table() {
  static const std::array<WorkerThreadSpec, kCount> table = {{
      {kGlobalMiscThreadNumber, "Global Misc Thread", false},
      {kDatabaseThreadNumber, "Database Thread", false},
      {kServiceThreadNumber, "Service Thread", false},
      {kSyncThreadNumber, "Sync Thread", false},
      {kTeamOrPrivacyThreadNumber, "Team Or Privacy Operation Thread", false},
      {kThumbnailWorkerThreadNumber, "Thumbnail Thread", false},
      {kUploadImageThreadNumber, "Upload Image Thread", false},
      {kDownloadImageThreadNumber, "Download Image Thread", false},
      {kImportExportThreadNumber, "Import Export Thread", false},
      {kPlayRemindSoundWorkerThreadNumber, "Play Remind Sound Thread", true},
      {kPlayTodoItemSoundWorkerThreadNumber, "Play Todo Item Sound Thread", true},
      {kRemindCalculate1ThreadNumber, "Remind Calculate1 Thread", false},
      {kRemindCalculate2ThreadNumber, "Remind Calculate2 Thread", false},
      {kRemindCalculate3ThreadNumber, "Remind Calculate3 Thread", false},
  }};
  return table;
}

// Shared with the thread manager's starter, which a post may still hold
// after Stop.
struct WorkerThreads::State {
  std::array<std::unique_ptr<nbase::NumberedThread>, kCount> workers;
  std::array<std::mutex, kCount> starting;
  // Read under the worker's lock, so that none starts once Stop passed it.
  std::atomic<bool> stopped{false};
  std::atomic<bool> starts_on_post{false};

  void StartWorker(size_t index) {
    std::lock_guard lock(starting[index]);
    if (workers[index] || stopped) return;
    const WorkerThreadSpec& spec = Table()[index];
    if (spec.plays_sound) {
      workers[index] = std::make_unique<PlaySoundThread>(spec.number, spec.name);
    } else {
      workers[index] = std::make_unique<nbase::NumberedThread>(spec.number, spec.name);
    }
    workers[index]->Start();
  }

  size_t IndexOf(int number) const {
    for (size_t i = 0; i < kCount; ++i) {
      if (Table()[i].number == number) return i;
    }
    return kCount;
  }
};

WorkerThreads::WorkerThreads() : state_(std::make_shared<State>()) {}

void WorkerThreads::Start() {
  // One after another: fourteen starter threads slowed GTK's start-up by
  // 3-6 ms on two cores, twice what this costs; the waits for the scheduler
  // are hidden.
  for (size_t i = 0; i < kCount; ++i) state_->StartWorker(i);
}

void WorkerThreads::StartDatabaseThread() {
  state_->StartWorker(state_->IndexOf(kDatabaseThreadNumber));
  state_->starts_on_post = true;
  nbase::ThreadManager::SetStarter([state = state_](int number) {
    const size_t index = state->IndexOf(number);
    if (index == kCount) return false;
    state->StartWorker(index);
    return nbase::ThreadManager::GetLoop(number) != nullptr;
  });
}

void WorkerThreads::Stop() {
  state_->stopped = true;
  // Set only by this one's StartDatabaseThread, with the starter.
  if (state_->starts_on_post.exchange(false)) nbase::ThreadManager::SetStarter(nullptr);
  for (size_t i = 0; i < kCount; ++i) {
    std::lock_guard lock(state_->starting[i]);
    if (!state_->workers[i]) continue;
    state_->workers[i]->Stop();
    state_->workers[i].reset();
  }
}

MainThread::MainThread(InstanceMapping* mapping, WorkerThreads* started)
    : FrameworkThread("MainThread"),
      workers_(started != nullptr ? started : &own_workers_),
      mapping_(mapping) {}

MainThread::~MainThread() = default;

void MainThread::Init() {
  nbase::ThreadManager::RegisterThread(kUiThreadNumber);
  if (workers_ == &own_workers_) own_workers_.Start();
  StartWindowKit();

  ZLOG_APP(u"启动内存文件映射");
  if (mapping_->IsOpen()) PostPoll();

  ZLOG_APP(u"初始化网络模块");
  // Not linked (curl_library.h): opened by the first request, on the thread of
  // the requests. A guest's start sends its first ones behind the start
  // windows, which then need not share the two cores with the library's load
  // (10-20 ms of relocations).
  // The object-storage client is ours, over libcurl: it has no global state.
  ZLOG_APP(u"初始化阿里云模块");
  // Not linked (freeimage_library.h): opened at the first picture.
  ZLOG_APP(u"初始化图片模块");
  ZLOG_APP(u"初始化推送模块");
  PushManager::GetInstance().Init();

  RegisterProgram();
  ZLOG_APP(u"主逻辑开始");
  DecisionManager& decision = DecisionManager::GetInstance();
  decision.SetDateViewsRefresher(&RefreshMainWindowNotes);
  decision.Start();
  // While the guest file opens: the first text's font and shaping.
  if (ui::Backend* backend = ui::Backend::Get()) {
    backend->WarmUpWhenIdle(
        [] { ui::MeasureText(u"便签", std::u16string(), ui::DT_SINGLELINE, -1, 100); });
  }
}

void MainThread::Cleanup() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (cleaned_up_) return;
  cleaned_up_ = true;
  ZLOG_APP(u"关闭内存文件映射");
  mapping_->Close();
  ZLOG_APP(u"关闭推送模块");
  PushManager::GetInstance().Stop();
  ZLOG_APP(u"释放UI资源");
  if (!display_lost_) StopWindowKit();
  workers_->Stop();
  nbase::ThreadManager::UnregisterThread();
  ZLOG_APP(u"关闭网络模块");
  libcurl::GlobalCleanupIfLoaded();
  ZLOG_APP(u"关闭阿里云模块");
  ZLOG_APP(u"关闭图片模块");
  freeimage::DeInitialiseIfLoaded();
}

void MainThread::CleanupAfterDisplayLost() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  display_lost_ = true;
  Cleanup();
}

void MainThread::StartWindowKit() {
  // App::Run started reading its directory; this takes it when read.
  ui::GlobalManager::OpenStaticResZip(GetSkinArchive(), gAppConstants->skin_archive_password);
  // Not checked: without the skin the kit has no layouts and windows cannot be built.
  ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN",
                             IsSettingOn(gAppConstants->scaled_image_switch));
  ui::RegisterRichEditControls();
  ui::RegisterProgramControls();
  // Large pictures of notes and the viewer decode beside the thumbnails, never
  // on the UI thread.
  ui::SetPictureDecodeThread(kThumbnailWorkerThreadNumber);
  // What a dialog without caption text is called in the task bar and switcher.
  ui::Window::SetApplicationName(gAppConstants->product_display_name);
}

void MainThread::StopWindowKit() {
  // The hidden windows live until the end: destroyed here, and deleted by the
  // tasks that destruction posts. A task run then may still open one (an
  // answer that came in during the quit): it goes the same way.
  nim_comp::WindowsManager* windows = nim_comp::WindowsManager::GetInstance();
  for (int round = 0; round < 4; ++round) {
    ui::CMenuWnd::DestroyAll();
    for (nim_comp::WindowEx* window : windows->GetAllWindows()) window->DestroyWindow();
    if (nbase::MessageLoop* loop = nbase::MessageLoop::current()) loop->RunUntilIdle();
    if (windows->GetAllWindows().empty()) break;
  }
  ui::GlobalManager::CloseResZip();
  ui::GlobalManager::Shutdown();
}

void MainThread::PostPoll() {
  nbase::PostDelayedTaskToCurrentThread(nbase::Bind(&MainThread::PollInstanceMapping, this),
                                        kPollPeriod);
}

void MainThread::PollInstanceMapping() {
  switch (mapping_->TakeCommand()) {
    case InstanceMapping::Command::kQuit:
      DecisionManager::GetInstance().Quit();
      return;  // the program is ending: no further poll
    case InstanceMapping::Command::kActivate:
      PostPoll();
      if (DecisionManager::GetInstance().IsSessionStarted()) ShowMainWindowOrNotes();
      return;
    case InstanceMapping::Command::kNone:
      PostPoll();
      return;
  }
}

}  // namespace zettrapad
