// Program data hung on a control; the control owns it.
#pragma once

namespace ui {

class UserDataBase {
 public:
  virtual ~UserDataBase() = default;
};

}  // namespace ui
