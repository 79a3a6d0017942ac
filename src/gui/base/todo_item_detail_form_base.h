// TodoItemDetailFormBase<Base, Args...>: the read-only facts of one to-do
// item (repeat, reminder, assignees and their progress, doer, creator, place)
// in panes of a window or a menu window. Args are the argument types of
// Base's constructor, handed on unchanged. The derived window builds the
// TodoItemDetailInfo and calls ShowItemDetail after each load of its item.
//
// Thread: UI thread. Avatars arrive through a weak callback, so an answer
// after the window closed is dropped; a late answer of an earlier item goes
// only to the rows of the user ids it carries.
#pragma once

#include <utility>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/gui/base/todo_item_detail_panes.h"

namespace zettrapad {

template <class Base, class... Args>
class TodoItemDetailFormBase : public Base {
 public:
  explicit TodoItemDetailFormBase(Args... args) : Base(std::forward<Args>(args)...) {}

  void InitWindow() override {
    Base::InitWindow();
    panes_.Find(this);
  }

  void ShowItemDetail(const TodoItemDetailInfo& info) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    item_detail_ = info;
    panes_.Show(this->GetScalePercent(), item_detail_);
    const std::vector<AvatarData::GetAvatarParam> users =
        TodoItemDetailPanes::AvatarRequests(item_detail_);
    if (users.empty()) return;
    auto fetched =
        this->ToWeakCallback([this](bool ok, const std::u16string& message,
                                    const std::vector<AvatarData::AvatarDataInfo>& avatars) {
          OnAvatarsFetched(ok, message, avatars);
        });
    AvatarData::GetMembersAvatars(users, fetched, fetched);
  }

  void OnAvatarsFetched(bool ok, const std::u16string& /*message*/,
                        const std::vector<AvatarData::AvatarDataInfo>& avatars) {
    if (ok) panes_.ShowAvatars(item_detail_, avatars);
  }

 private:
  TodoItemDetailInfo item_detail_;
  TodoItemDetailPanes panes_;
};

}  // namespace zettrapad
