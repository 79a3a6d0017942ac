// The read-only panes under a to-do item's content: its repeat with the date
// lines, its reminder with the lead times and ways, its assignees and their
// progress, who finished it and when, who made it and when, and where it
// belongs. Rows of the three lists are built from their layouts, reused by
// position and hidden when surplus, never removed while the window lives.
//
// A pane whose controls are missing stays hidden (the create pane keeps
// what it showed); nothing is reported. Avatars go only to the rows whose
// user ids the answer carries, and only a regular picture file shows.
//
// Thread: UI thread. The controls belong to the window; none is owned.
#pragma once

#include <string>
#include <vector>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/tile_box.h"
#include "kit/ui/window/window.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/todo_item_data/todo_item_details.h"

namespace zettrapad {

// An avatar in a header box: "control_default_header" for the built-in
// picture (or a file that is not there), else "control_custom_header" with
// the file; nothing without both controls.
void ShowAvatarInHeader(ui::Box* box, const AvatarData::AvatarDataInfo& avatar);

class TodoItemDetailPanes {
 public:
  // Looks the panes up in |window|.
  void Find(ui::Window* window);
  // Fills the panes and their icons at |scale|.
  void Show(int scale, const TodoItemDetailInfo& info);
  // The users whose avatars the panes show: assignees, then the doer, then
  // the creator, each once, only those with an avatar name.
  static std::vector<AvatarData::GetAvatarParam> AvatarRequests(const TodoItemDetailInfo& info);
  // Puts the pictures of |avatars| on the rows of their users.
  void ShowAvatars(const TodoItemDetailInfo& info,
                   const std::vector<AvatarData::AvatarDataInfo>& avatars);

  // "--" for no text, else the texts joined by "、".
  static std::u16string JoinTexts(const std::vector<std::u16string>& texts);

 private:
  void FillConstant(int scale, const TodoItemDetailInfo& info);
  void FillAssign(int scale, const TodoItemDetailInfo& info);
  void FillDone(const TodoItemDetailInfo& info);
  void FillCreate(const TodoItemDetailInfo& info);
  void SetIcons(int scale);

  ui::Box* constant_pane_ = nullptr;
  ui::TileBox* constant_dates_ = nullptr;
  ui::Box* remind_pane_ = nullptr;
  ui::TileBox* remind_aheads_ = nullptr;
  ui::Box* assign_pane_ = nullptr;
  ui::Box* assign_brief_ = nullptr;
  ui::TileBox* assign_users_ = nullptr;
  ui::Box* done_pane_ = nullptr;
  ui::Box* create_pane_ = nullptr;
  ui::Box* belong_pane_ = nullptr;
  ui::Label* belong_label_ = nullptr;
};

}  // namespace zettrapad
