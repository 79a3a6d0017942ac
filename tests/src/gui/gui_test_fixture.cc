/*
 * Builds and takes down the world a window test runs in. SetUp goes from the bottom up: the clock,
 * the data fixture, the headless desktop, the skin, a fresh configuration, and last the hooks,
 * checks and openers that lead into the fixture's recorders. TearDown unhooks first, destroys the
 * windows while the desktop still exists, and only then removes the layers beneath them.
 */
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {

bool RecordingChecks::CheckCollectionFolderOperation(const CollectionOprInfoType& r,
                                                     const MessageContext& c) {
  return Judge("collection " + std::to_string(r.kind), c);
}

std::u16string TestForm::GetSkinFolder() { return u"demo"; }

std::u16string RecordingNoteForm::GetSkinFolder() { return u"demo"; }

void GuiTest::SetUp() {
  nbase::SetClockForTesting(&clock_);
  TodoItemTest::SetUp();
  Exec("DELETE FROM user_todo_notes");
  Exec("UPDATE reconfirm_ignore SET never_show='off'");
  auto backend = std::make_unique<ui::HeadlessBackend>();
  // Taken before the move below, which leaves the unique_ptr empty.
  backend_ = backend.get();
  ui::Backend::Install(std::move(backend));
  ASSERT_TRUE(ui::GlobalManager::OpenStaticResZip(GetSkinArchive(), ""));
  ASSERT_TRUE(ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  GlobalConfig& config = GlobalConfig::GetInstance();
  GlobalConfig::ResetToDefaults(&config);
  ini_path_ = std::filesystem::temp_directory_path() /
              ("zp_gui_global_" + std::to_string(::getpid()) + ".ini");
  std::filesystem::remove(ini_path_);
  ASSERT_TRUE(config.Load(nbase::Utf8ToWide(ini_path_.string())));
  InstallWindowHooks();
  NoteFormManager::GetInstance().SetFormCreator(
      [this]() -> NoteFormBase* { return new RecordingNoteForm(&events_); });
  SetWindowLimitChecks(&checks_);
  SetWindowOpeners(RecordingOpeners());
  SetWindowWallSecondsForTesting([this] { return wall_seconds_; });
}

void GuiTest::TearDown() {
  // No late notification may open a window after the last one is gone.
  UninstallWindowHooks();
  RunUi();
  for (nim_comp::WindowEx* window : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
    window->DestroyWindow();
  }
  RunUi();
  // Holds only if every note window took itself off the registry while being destroyed, as
  // RecordingNoteForm::OnDestroy does.
  EXPECT_TRUE(NoteFormManager::GetInstance().IsEmpty());
  // This callback and the openers capture the fixture, so they are replaced before it goes away.
  SetWindowWallSecondsForTesting(nullptr);
  SetWindowOpeners(WindowOpeners());
  SetWindowLimitChecks(nullptr);
  ui::GlobalManager::Shutdown();
  ui::Backend::Install(nullptr);
  TodoItemTest::TearDown();
  nbase::SetClockForTesting(nullptr);
  std::filesystem::remove(ini_path_);
}

}  // namespace zettrapad::test
