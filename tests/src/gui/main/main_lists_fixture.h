// The main window with its collection tree, note list, search and private
// mask connected: the frame fixture, the areas installed, and menus and
// windows that record what they are asked to show.
#pragma once

#include <string>
#include <vector>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form_briefs.h"
#include "src/gui/main/main_form_collections.h"
#include "src/gui/main/main_form_lists.h"
#include "src/gui/main/main_form_search.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "tests/src/gui/main/main_frame_fixture.h"

namespace zettrapad::test {

// Each replaced opener records its call in events_ and shows nothing. A menu also leaves its
// callback in menu_choice_, so a test can read which menu was asked for and then answer it as a
// user's choice would.
class MainListsTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    // Comes after the frame fixture's set-up, which sets empty area hooks and would wipe out hooks
    // set before it.
    InstallMainFormListAreas();
    ResetNoteSearchForTesting();
    // Unlocked notes are not tied to a window, so the lock is put back before and after each test.
    LockAllPrivateNotes();
    // Starts from a copy of the current openers, so those not replaced below stay as they were.
    WindowOpeners openers = GetWindowOpeners();
    // The openers outlive this function, so each of them takes its own copy of this helper; a
    // reference would dangle once set-up returns. Only the last menu's callback is kept.
    auto record_menu = [this](const std::string& name, WindowOpeners::MenuChoice choice) {
      events_.push_back("menu " + name);
      menu_choice_ = std::move(choice);
    };
    openers.ShowPersonalNodeMenu = [record_menu](int, ui::UiPoint point,
                                                 WindowOpeners::MenuChoice choice) {
      record_menu("personal", std::move(choice));
      (void)point;
    };
    // The event holds the team and the role: "menu team t1 r1" for team t1 and role r1.
    openers.ShowTeamNodeMenu = [record_menu](int, ui::UiPoint, const std::u16string& team,
                                             const std::u16string& role,
                                             WindowOpeners::MenuChoice choice) {
      record_menu("team " + Text(team) + " " + Text(role), std::move(choice));
    };
    openers.ShowTopFolderNodeMenu = [record_menu](int, ui::UiPoint, const FolderIdInfoType& folder,
                                                  WindowOpeners::MenuChoice choice) {
      // The local and remote ids are joined, so a folder that has only one of them is recorded
      // under that one. With local id f1 and remote id 9 the event is "menu folder f19".
      record_menu("folder " + Text(folder.local_folder_id + folder.remote_folder_id),
                  std::move(choice));
    };
    openers.ShowSubFolderNodeMenu =
        [record_menu](int, ui::UiPoint, const FolderIdInfoType& folder,
                      const std::vector<TargetFolderInfo>& folders,
                      WindowOpeners::MenuChoice choice, WindowOpeners::FolderChoice,
                      std::function<bool(const LimitData::FolderOperationInfo&)>) {
          // Also records how many target folders the menu was offered, as in "menu sub-folder f2
          // of 3". The folder choice and the check passed with it are not kept.
          record_menu("sub-folder " + Text(folder.local_folder_id + folder.remote_folder_id) +
                          " of " + std::to_string(folders.size()),
                      std::move(choice));
        };
    // Of the two folder callbacks only the first is kept, in move_to_.
    openers.ShowBriefNoteMenu = [this, record_menu](int, ui::UiPoint, const NoteIdInfoExType& note,
                                                    WindowOpeners::MenuChoice choice,
                                                    WindowOpeners::FolderChoice move_to,
                                                    WindowOpeners::FolderChoice) {
      record_menu("note " + EntryText(note), std::move(choice));
      move_to_ = std::move(move_to);
    };
    openers.ShowBriefCreateNoteMenu = [record_menu](int, ui::UiPoint, const CollectionIdInfoType&,
                                                    WindowOpeners::MenuChoice choice) {
      record_menu("create", std::move(choice));
    };
    // The windows below are recorded under "open", apart from the menus, and without the text they
    // were given, except for the find window, whose search text is part of the event.
    openers.ShowFolderRenameForm = [this](HMONITOR, const FolderIdInfoType& folder,
                                          const std::u16string&) {
      events_.push_back("open folder rename " +
                        Text(folder.local_folder_id + folder.remote_folder_id));
    };
    openers.ShowRenameTeamForm = [this](HMONITOR, const std::u16string& team,
                                        const std::u16string&) {
      events_.push_back("open team rename " + Text(team));
    };
    openers.ShowNoteRenameForm = [this](HMONITOR, const NoteIdInfoType& note,
                                        const std::u16string&) {
      events_.push_back("open note rename " + IdText(note));
    };
    openers.ShowContentSearchForm = [this](HMONITOR, const NoteIdInfoExType& note,
                                           const std::u16string& text) {
      events_.push_back("open find " + EntryText(note) + " " + Text(text));
    };
    // The copy takes effect only here, once all the replacements are in it.
    SetWindowOpeners(std::move(openers));
  }

  void TearDown() override {
    LockAllPrivateNotes();
    MainFrameTest::TearDown();
  }

  // Null if the name is missing or is not a tree.
  static ui::TreeView* Tree(MainForm* form, const char16_t* name) {
    return dynamic_cast<ui::TreeView*>(form->FindControl(name));
  }
  static std::string LabelText(ui::Control* row, const char16_t* name) {
    auto* box = dynamic_cast<ui::Box*>(row);
    auto* label = box ? dynamic_cast<ui::Label*>(box->FindSubControl(name)) : nullptr;
    // Keeps a missing row or label apart from a label whose text is empty, which gives an empty
    // string.
    return label ? Text(label->GetText()) : "<none>";
  }
  static bool SubVisible(ui::Control* row, const char16_t* name) {
    auto* box = dynamic_cast<ui::Box*>(row);
    ui::Control* control = box ? box->FindSubControl(name) : nullptr;
    // A null row, or one that is not a box, counts as not visible.
    return control && control->IsVisible();
  }
  // Clears the events recorded so far and answers them.
  std::vector<std::string> Drain() {
    std::vector<std::string> events;
    TakeEvents(&events);
    return events;
  }
  // Only the events that start with |prefix|.
  std::vector<std::string> DrainStarting(const std::string& prefix) {
    std::vector<std::string> kept;
    // Draining clears all events, so those without the prefix are lost too. After a call for "menu
    // " a second call for "open " finds only what was recorded in between.
    for (const std::string& event : Drain()) {
      if (event.rfind(prefix, 0) == 0) kept.push_back(event);
    }
    return kept;
  }

  // Replaced by each menu shown, so a test has to use it before it opens the next one.
  WindowOpeners::MenuChoice menu_choice_;
  // Set by the note menu alone; the other menus leave the last one in place.
  WindowOpeners::FolderChoice move_to_;
};

}  // namespace zettrapad::test
