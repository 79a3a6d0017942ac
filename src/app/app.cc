#include "src/app/app.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/base/crypto_library.h"
#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "platform/clipboard/memory_clipboard.h"
#include "resources/skin_archive.h"
#include "src/app/build_share_folder.h"
#include "src/app/crash_handler.h"
#include "src/app/display_choice.h"
#include "src/app/main_thread.h"
#include "src/app/message_box.h"
#include "src/app/quit_signals.h"
#include "src/app/startup_work.h"
#include "src/core/app_constants.h"
#include "src/gui/base/show_windows.h"
#include "src/module/client/api_client.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/tray_icon.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/device_identity.h"
#include "src/tool/media/emoji_registry.h"
#include "src/tool/media/hotkey_manager.h"
#include "src/utils/clipboard/clipboard_text_sink.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"

#ifdef ZP_HAVE_GTK_BACKEND
#include "kit/backend/gtk/gtk_backend.h"
#include "platform/clipboard/gtk_clipboard_service.h"
#include "platform/fullscreen/x11_full_screen_watcher.h"
#include "platform/hotkey/x11_hotkey_grabber.h"
#include "platform/tray/gtk_status_icon.h"
#include "platform/tray/libnotify_balloon.h"
#include "platform/tray/status_notifier_icon.h"
#endif

namespace zettrapad {
namespace {

// The process's main thread is the UI thread from the program's start: what
// runs on it before the UI loop (the display's and the kit's start) and after
// (the quit's last saves) is the UI thread's work, and checks it; the statics
// destroyed after Run returns are not checked. Tasks posted to the UI thread
// while its loop does not run are dropped.
class MainThreadNumber {
 public:
  MainThreadNumber() { nbase::ThreadManager::RegisterThreadWithoutLoop(kUiThreadNumber); }
  ~MainThreadNumber() {
    nbase::ThreadManager::UnregisterThread();
    nbase::EndThreadChecks();
  }
  MainThreadNumber(const MainThreadNumber&) = delete;
  MainThreadNumber& operator=(const MainThreadNumber&) = delete;
};

constexpr char16_t kUnknownErrorText[] = u"抱歉，ZettraPad出现未知错误";
constexpr char16_t kAlreadyOpenText[] = u"ZettraPad已经打开了";
constexpr char16_t kNoProfileText[] = u"无法找到账号目录，请联系客服人员。";
constexpr char16_t kCreateFoldersFailedText[] = u"创建账号数据目录失败，请联系客服人员。";
constexpr char16_t kReadOnlyText[] = u"写入权限限制，无法写入数据";
constexpr char16_t kDiskFullText[] = u"磁盘已满，无法写入数据";
constexpr char kNoDisplayText[] = "cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set";

std::string Failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

// Why no data home was found: $HOME unset, missing or not a folder.
std::string HomeFailure() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return "HOME is not set";
  struct stat info {};
  if (stat(home, &info) != 0) return Failure(home, errno);
  return Failure(home, S_ISDIR(info.st_mode) ? EINVAL : ENOTDIR);
}

// The words for a folder that cannot take files: a full disk and no right to
// write are said as such, whether the folder was there or was to be made.
const char16_t* RefusalText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return kDiskFullText;
    case EROFS:
    case EACCES:
    case EPERM:
      return kReadOnlyText;
    default:
      return kCreateFoldersFailedText;
  }
}

// Makes |folder| with its missing parents; false with "<path>: <reason>" in
// |failure|, the path being the one that stood in the way where it is not a
// folder, and the words for the cause in |text|.
bool MakeFolder(const std::string& folder, std::string* failure, const char16_t** text) {
  namespace fs = std::filesystem;
  std::error_code check;
  if (fs::is_directory(folder, check)) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Asked apart: the question would put its own answer over the reason.
  if (fs::is_directory(folder, check)) return true;
  for (fs::path at = fs::path(folder).lexically_normal(); !at.empty() && at != at.parent_path();
       at = at.parent_path()) {
    if (at.filename().empty()) continue;  // the trailing '/'
    std::error_code exists;
    if (fs::exists(at, exists) && !fs::is_directory(at, exists)) {
      *failure = Failure(at.string(), ENOTDIR);
      *text = kCreateFoldersFailedText;
      return false;
    }
  }
  const int error = ec ? ec.value() : EIO;
  *failure = Failure(folder, error);
  *text = RefusalText(error);
  return false;
}

// A folder that exists can still refuse files (a read-only or full file
// system); every database, setting and log line would then fail later with
// less to say. One byte is written, as the smallest file that needs space.
// |text| gets the words for the cause.
bool CanWriteIn(const std::string& folder, std::string* failure, const char16_t** text) {
  std::string name = folder + ".zettrapad-write-check-XXXXXX";
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (write(fd, "0", 1) != 1) error = errno ? errno : ENOSPC;
    close(fd);
    unlink(name.c_str());
  }
  if (error == 0) return true;
  *failure = Failure(folder, error);
  *text = RefusalText(error);
  return false;
}

// An XDG base folder with a trailing '/': $|variable| when it is an absolute
// path, else $HOME/|below| when $HOME is an existing folder; empty otherwise.
std::string FindXdgHome(const char* variable, const char* below) {
  const char* xdg = std::getenv(variable);
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/";
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/' || !nbase::FilePathIsExist(home, true)) return std::string();
  return std::string(home) + "/" + below;
}

std::string FindDataHome() { return FindXdgHome("XDG_DATA_HOME", ".local/share/"); }

// The user's cache folder as the libraries the program loads find it.
std::string CacheHome() { return FindXdgHome("XDG_CACHE_HOME", ".cache/"); }

// What the program and the libraries it loads keep in the cache folder
// (the fonts' and the sound library's caches, the shader cache).
std::vector<std::string> KeptCacheFolders(const std::string& cache_home) {
  if (cache_home.empty()) return {};
  std::vector<std::string> folders;
  for (const char* name : {"fontconfig", "gstreamer-1.0", "mesa_shader_cache", "zettrapad"}) {
    folders.push_back(cache_home + name);
  }
  return folders;
}

// Closes |folder| itself to others at once (what is below it then cannot be
// reached by them); nothing when it is not there.
void CloseFolderNow(const std::string& folder) {
  struct stat info {};
  if (lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 077) != 0) {
    ::chmod(folder.c_str(), info.st_mode & 07700);
  }
}

std::string ProgramPath() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Emoji and sounds: "share/zettrapad/" of the install prefix, or of the build tree.
std::string FindShareFolder(const std::string& program_folder) {
  for (const std::string& folder : {program_folder + "../share/zettrapad/", BuildShareFolder()}) {
    if (nbase::FilePathIsExist(folder, true)) return folder;
  }
  return program_folder;
}

AppConstantsOptions ConstantsOptions(ProtectedConfig protected_config,
                                     const std::vector<ui::MonitorInfo>& monitors) {
  AppConstantsOptions options;
  options.protected_config = std::move(protected_config);
  for (const ui::MonitorInfo& monitor : monitors) {
    if (!monitor.primary) continue;
    options.primary_screen_width = monitor.rect.right - monitor.rect.left;
    options.primary_screen_height = monitor.rect.bottom - monitor.rect.top;
  }
  return options;
}

// The window backend and the desktop services that go with it: the real ones
// with a display, in-memory ones when the tests ask for the headless backend.
bool g_desktop_in_use = false;

// False when the display cannot be opened: the program would run with no
// window at all, so it must not start. With a display the backend can read
// the screens from here on; StartDesktopKit starts the rest.
bool OpenDesktopDisplay() {
#ifdef ZP_HAVE_GTK_BACKEND
  // The guest file's pages are read through libcrypto: its load and its
  // generator's set-up (3-5 ms) go beside the display's open, not ahead of
  // the file's open and of the threads the start makes meanwhile.
  const auto load_crypto = [] {
    unsigned char byte = 0;
    nbase::libcrypto::RandomBytes(&byte, 1);
  };
  if (!HeadlessRequested() && ui::GtkBackend::OpenDisplay(load_crypto)) {
    g_desktop_in_use = true;
    ui::Backend::Install(std::make_unique<ui::GtkBackend>());
    return true;
  }
#endif
  ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
  platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
  return HeadlessRequested();
}

// GTK's own start on the open display, and the desktop services that go with
// it; nothing without a desktop.
bool StartDesktopKit() {
#ifdef ZP_HAVE_GTK_BACKEND
  if (!g_desktop_in_use) return true;
  if (!ui::GtkBackend::InitGtk()) return false;
  platform::Clipboard::Install(std::make_unique<platform::GtkClipboardService>());
  if (ui::GtkBackend::OnX11()) {
    HotkeyManager::GetInstance().SetHotkeyGrabber(platform::X11HotkeyGrabber::Create());
  } else {
    // Wayland with no X display beside it: no client may claim keys there.
    HotkeyManager::GetInstance().SetDesktopAllowsHotkeys(false);
    ZLOG_APP(u"此桌面（仅 Wayland）不允许程序使用全局快捷键，快捷键不可用");
  }
  platform::SetFullScreenWatcherMaker(platform::CreateX11FullScreenWatcher);
#endif
  return true;
}

#ifdef ZP_HAVE_GTK_BACKEND
// The desktop's notifications; where no notification service answers (no
// session bus), the program's own balloon shows the notice instead.
class BalloonsWithFallback : public platform::BalloonNotifier {
 public:
  // The desktop file the installer writes is zettrapad.desktop.
  explicit BalloonsWithFallback(const std::string& icon_path)
      : desktop_("ZettraPad", icon_path, "zettrapad") {}
  bool Show(const std::u16string& title, const std::u16string& text) override {
    if (desktop_.Show(title, text)) return true;
    ZLOG_APP(u"桌面通知服务不可用，改用程序自己的提示");
    ShowOwnBalloon(title, text);
    return true;
  }

 private:
  platform::LibnotifyBalloonNotifier desktop_;
};
#endif

// The tray icon and its balloons on a desktop; without one the tray keeps its
// state and shows nothing.
void InstallTray(const std::string& share_folder) {
#ifdef ZP_HAVE_GTK_BACKEND
  if (!g_desktop_in_use) return;
  // Where no StatusNotifierWatcher answers, the X11 tray's icon.
  static platform::StatusNotifierIcon icon("zettrapad", "ZettraPad",
                                           std::make_unique<platform::GtkStatusIconImpl>());
  // The largest size: the panel and the notification service scale it down
  // to theirs, never up.
  const std::string picture = share_folder + "icons/hicolor/256x256/apps/zettrapad.png";
  static BalloonsWithFallback balloons(picture);
  TrayIcon::GetInstance().SetPlatform(&icon, &balloons, picture);
#else
  (void)share_folder;
#endif
}

// The protected configuration's push server in place of the build's; a port
// that is not a number from 1 to 65535 keeps the build's.
void ApplyPushOverride(AppInfo* info) {
  if (!gAppConstants->push_host_override_utf8.empty()) {
    info->push_host = gAppConstants->push_host_override_utf8;
  }
  const std::string& port = gAppConstants->push_port_override_utf8;
  if (port.empty()) return;
  char* end = nullptr;
  const long value = std::strtol(port.c_str(), &end, 10);
  if (end != port.c_str() + port.size() || value < 1 || value > 65535) {
    ZLOG_ERR(u"推送端口配置无效，使用默认端口");
    return;
  }
  info->push_port = static_cast<int32_t>(value);
}

void InstallClipboardTextSink() {
  static ClipboardServiceTextSink sink(platform::Clipboard::Get());
  SetClipboardTextSink(&sink);
}

}  // namespace

App& App::GetInstance() {
  static App app;
  return app;
}

App::App() = default;
App::~App() = default;

int App::Run() {
  const MainThreadNumber ui_thread;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Here, before any thread: GTK's start would set it beside the threads that
  // run by then (GtkBackend::OpenDisplay).
  std::setlocale(LC_ALL, "");
  // The data and the log are the user's alone, whatever the umask: every file
  // the program and its helpers make is 0600, every folder 0700.
  nbase::KeepNewFilesPrivate();
  // Before the lock: a start that cannot show a window must not keep it.
  if (!HeadlessRequested() && NamedDisplay().empty()) {
    std::fprintf(stderr, "%s\n", kNoDisplayText);
    return 1;
  }

#ifdef ZP_HAVE_GTK_BACKEND
  ui::GtkBackend::SetDisplayLostHook(+[] { App::GetInstance().QuitAfterDisplayLost(); });
#endif
  // Before anything is written (keys, folders, the lock, the log): a start
  // that cannot show a window leaves nothing behind.
  if (!OpenDesktopDisplay()) {
    std::fprintf(stderr, "cannot open display %s\n", NamedDisplay().c_str());
    return 1;
  }

  const std::string data_home = FindDataHome();
  if (data_home.empty()) return FailStartup(kNoProfileText, HomeFailure());
  {
    // The lock is held on the data folder, so it is there first.
    const std::string data_folder = InstanceLockPath(data_home);
    std::string failure;
    const char16_t* text = kCreateFoldersFailedText;
    if (!MakeFolder(data_folder, &failure, &text) || !CanWriteIn(data_folder, &failure, &text)) {
      return FailStartup(text, failure);
    }
  }
  std::optional<StartupWork> startup_work;
  switch (instance_lock_.Acquire(InstanceLockPath(data_home))) {
    case InstanceLock::Result::kAcquired:
      // At once: from here on the lock tells an installer or a second start that
      // this program runs, and they write their command into the block.
      instance_mapping_.Create(InstanceMappingName(data_home));
#ifdef ZP_HAVE_GTK_BACKEND
      // Before the first thread: it sets the environment.
      ui::GtkBackend::DeferThemeToFirstPaint();
#endif
      // Beside the display's start-up: the skin's directory, and the work that
      // needs no display (joined before the constants are built).
      ui::GlobalManager::PrepareStaticResZip(GetSkinArchive());
      startup_work.emplace(ProtectedConfigFile::DefaultPath());
      break;
    case InstanceLock::Result::kHeldByOther:
      if (!WriteInstanceCommand(InstanceMappingName(data_home), kCommandActivate)) {
        ShowStartupMessageBox(kAlreadyOpenText);
      }
      return 0;
    case InstanceLock::Result::kFailed:
      return FailStartup(kUnknownErrorText,
                         Failure(InstanceLockPath(data_home), instance_lock_.error()));
  }
  // Only the running instance gets this far: a second start touches nothing else.
  // From here on a request to end takes the same way out as the Quit message.
  QuitSignalWatcher quit_signals;
  // Before the UI loop runs, a start's failure box that stands ends as its
  // button ends it, and the start with it.
  quit_signals.Start([] {
    if (EndStartupMessageBox()) return true;
    if (!nbase::ThreadManager::GetLoop(kUiThreadNumber)) return false;
    return nbase::PostTaskToThread(kUiThreadNumber,
                                   [] { DecisionManager::GetInstance().QuitOnSignal(); });
  });
  // The screens first: their read waits on the X server's answers while the
  // configuration is read beside.
  const std::vector<ui::MonitorInfo> monitors = ui::Backend::Get()->GetMonitors();
  InitAppConstants(ConstantsOptions(startup_work->TakeProtectedConfig(), monitors));
  DataDB::PrepareTokenizerLibrary(DefaultDataDBOptions().tokenizer_library_path);

  AppInfo info = MakeAppInfo(nbase::GetCurrentModuleDirectory(), data_home);
  const std::string share = FindShareFolder(info.program_folder);
  info.emoji_folder = share + "emoji/";
  info.sound_folder = share + "sound/";
  info.api_base_address = ZP_API_BASE_ADDRESS;
  info.push_host = ZP_PUSH_HOST;
  info.push_port = kPushPort;
  ApplyPushOverride(&info);
  SetAppInfo(info);
  std::string folder_failure;
  const char16_t* folder_text = kCreateFoldersFailedText;
  if (!SetUpFolders(&folder_failure, &folder_text)) {
    instance_mapping_.Close();
    instance_lock_.Release();
    ConfigureLog();  // the log lives in the data root, which may be fine
    return FailStartup(folder_text, folder_failure);
  }

  CrashHandlerOptions crash;
  crash.dump_folder = info.dump_folder;
  crash.program_path = ProgramPath();
  crash.instance_lock_fd = instance_lock_.fd();
  InstallCrashHandler(crash);

  ConfigureLog();
  ZLOG_APP(u"启动程序");
  if (startup_hook_) startup_hook_();
  // Beside GTK's start and the first window's: on a first run the making of
  // the file is the longest step before the window.
  DecisionManager::GetInstance().BeginGuestOpensAhead();
  if (!StartDesktopKit()) {
    ZLOG_APP(u"cannot open display {0}") << nbase::Utf8ToWide(NamedDisplay());
    startup_work.reset();  // the opens ran or were dropped with the workers
    DiscardGuestMadeAhead(Runtime::GetInstance());
    instance_mapping_.Close();
    instance_lock_.Release();
    return 1;
  }
  InstallClipboardTextSink();
  InstallRichEditClipboard();
  InstallTray(share);
  IdentitySources identity;
  identity.data_folder = info.data_folder;
  ConfigureDeviceIdentity(identity);
  ConfigureApiClient(DefaultApiClientConfig());
  EmojiRegistry::SetEmojiFolder(nbase::Utf8ToWide(info.emoji_folder));
  // The workers that no start window gives a task start behind their first
  // pictures; the others at their first task.
  ui::Backend::AfterFirstFrames([work = &*startup_work, root = info.data_root] {
    work->StartOtherWorkers();
    // What an older version left open to others, tightened beside the use.
    nbase::PostTaskToThread(kGlobalMiscThreadNumber, [root] {
      if (const size_t changed = nbase::KeepTreePrivate(root)) {
        ZLOG_APP(u"数据目录中{0}个文件或目录对其他用户开放，已改为仅本人可读写") << changed;
      }
      size_t cache_changed = 0;
      for (const std::string& folder : KeptCacheFolders(CacheHome())) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) {
          cache_changed += nbase::KeepTreePrivate(folder);
        }
      }
      if (cache_changed != 0) {
        ZLOG_APP(u"缓存目录中{0}个文件或目录对其他用户开放，已改为仅本人可读写") << cache_changed;
      }
    });
  });
  {
    MainThread main_thread(&instance_mapping_, startup_work->workers());
    main_thread_ = &main_thread;
    main_thread.RunOnCurrentThreadWithLoop(ui::Backend::Get()->CreateUiPump());
    main_thread_ = nullptr;
  }
  FinishQuit();
  return DecisionManager::GetInstance().exit_status();
}

int App::FailStartup(const std::u16string& text, const std::string& failure) {
  if (failure.empty()) {
    ZLOG_ERR(u"启动失败: {0}") << text;
    ShowStartupMessageBox(text);
  } else {
    ZLOG_ERR(u"启动失败: {0} {1}") << text << failure;
    ShowStartupMessageBox(text + u"\n" + nbase::Utf8ToWide(failure));
  }
  return 1;
}

void App::FinishQuit() {
  if (quit_finished_.exchange(true)) return;
  AnonymousDataDBGuard::CloseKeptDatabase();
  Runtime& runtime = Runtime::GetInstance();
  DiscardGuestMadeAhead(runtime);
  if (runtime.data_db().IsOpen()) {
    runtime.data_db().Close();  // a failure changes nothing here: the settings are saved anyway
  }
  runtime.SaveAppConfig();
  instance_mapping_.Close();
  instance_lock_.Release();
  ZLOG_APP(u"退出程序");
}

// Runs on thread 0 inside Xlib, with the loop stopped for good: nothing here
// may touch the display or wait for the loop. A quit already under way is
// finished from where it stands (each part runs once).
void App::QuitAfterDisplayLost() {
  ZLOG_APP(u"与显示服务器的连接已断开");
  if (main_thread_) main_thread_->CleanupAfterDisplayLost();
  FinishQuit();
  _exit(0);
}

bool App::SetUpFolders(std::string* failure, const char16_t** text) {
  const AppInfo& info = GetAppInfo();
  for (const std::string* folder :
       {&info.data_root, &info.temp_folder, &info.update_folder, &info.data_folder,
        &info.dump_folder, &info.backup_folder, &info.image_folder}) {
    if (!MakeFolder(*folder, failure, text) || !CanWriteIn(*folder, failure, text)) return false;
  }
  // An older version (or the user's umask, for the cache) left them open to
  // others: closed at once, which closes what is in them; what is below is
  // tightened beside the start.
  CloseFolderNow(info.data_root);
  const std::string cache_home = CacheHome();
  if (!cache_home.empty()) CloseFolderNow(cache_home);
  return true;
}

void App::ConfigureLog() {
  nbase::Log::SetLevel(nbase::LV_APP);
  nbase::Log::SetLogFile(GetAppInfo().log_file);
}

}  // namespace zettrapad
