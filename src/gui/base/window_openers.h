// The windows of later subsystems that the window foundation opens: export,
// import, folder and note editors, settings, the note manager, the login
// prompt... The foundation sits below those windows, so each window's own
// code fills its entry (`SetWindowOpeners`); an entry does the whole opening
// (factory on the monitor, the window's setter, topmost).
//
// An unfilled entry logs one line and opens nothing (`CallOpener`).
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/id_info.h"

namespace zettrapad {

struct CollectionExportPreset {
  CollectionIdInfoType collection;
  std::u16string name;
  int64_t folder_count = 0;
  int64_t note_count = 0;
  bool locked = false;  // the private-notes mask shows
};

struct WindowOpeners {
  std::function<void(HMONITOR, const CollectionExportPreset&)> ShowExportFormForCollection;
  std::function<void(HMONITOR, const NoteIdInfoType&, const std::u16string& title)>
      ShowExportFormForNote;
  std::function<void(HMONITOR, const CollectionIdInfoType&)> ShowImportForm;
  std::function<void(HMONITOR, const FolderIdInfoType& parent)> ShowFolderNewForm;
  std::function<void(HMONITOR, const FolderIdInfoType&, const std::u16string& name)>
      ShowFolderRenameForm;
  std::function<void(HMONITOR, const NoteIdInfoType&, const std::u16string& title)>
      ShowNoteRenameForm;
  std::function<void(HMONITOR, const NoteIdInfoType&)> ShowNoteBackups;
  std::function<void(HMONITOR)> ShowNoteManageForm;
  // |page| is the settings page's option name; empty keeps the page.
  std::function<void(HMONITOR, const std::u16string& page)> ShowSettingForm;
  std::function<void(HMONITOR, const NoteIdInfoType&, const ItemIdInfoType&)>
      ShowItemEditor;
  // The login prompt with |text|, for features that need an account.
  std::function<void(const std::u16string& text)> ShowLoginPrompt;
  std::function<void(const std::u16string& text)> ShowTrayBalloon;
  // The main window's calendar or quadrant filter needs these refreshed.
  std::function<void()> RefreshNoteManageForm;
  std::function<void()> RefreshContactsManageForm;
};

// Replaces every entry.
void SetWindowOpeners(WindowOpeners openers);
const WindowOpeners& GetWindowOpeners();

// Runs |opener| with |args|, or logs that |name| has no window yet.
template <class F, class... Args>
void CallOpener(const F& opener, const char* name, Args&&... args) {
  if (!opener) {
    ZLOG_APP(u"窗口未接入: {0}") << nbase::Utf8ToWide(name);
    return;
  }
  opener(std::forward<Args>(args)...);
}

#define ZP_OPEN(entry, ...) ::zettrapad::CallOpener(::zettrapad::GetWindowOpeners().entry, #entry, ##__VA_ARGS__)

}  // namespace zettrapad
