// What a window hands to the permission checks of the data layer, and the
// port through which the window layer reaches those checks.
//
// The checks tell the user themselves why they refuse (a message through
// |show_message| or a prompt window on |monitor|); the caller only stops. The
// base port allows everything; the checks' own layer installs the real ones
// at start-up (`SetWindowLimitChecks`), tests install recording ones.
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "src/core/operation_records.h"

namespace zettrapad {

struct MessageContext {
  // With false a check refuses silently.
  bool prompt = true;
  // Where a check opens its prompt window; nullptr without an owner.
  HMONITOR monitor = nullptr;
  // Where a refusal text goes; a weak callback of the window's ShowTip.
  std::function<void(const std::u16string&)> show_message;
};

class WindowLimitChecks {
 public:
  virtual ~WindowLimitChecks() = default;
  virtual bool CheckCollectionFolderOperation(const CollectionOprInfoType& /*request*/,
                                              const MessageContext& /*context*/) {
    return true;
  }
  virtual bool CheckFolderOperation(const LimitData::FolderOperationInfo& /*request*/,
                                    const MessageContext& /*context*/) {
    return true;
  }
  virtual bool CheckNoteOperation(const NoteMoveTargetInfoType& /*request*/,
                                  const MessageContext& /*context*/) {
    return true;
  }
  virtual bool CheckCreateNoteInCollection(const CollectionIdInfoType& /*collection*/,
                                           const std::u16string& /*kind_key*/,
                                           const MessageContext& /*context*/) {
    return true;
  }
  virtual bool CheckTodoItemOperation(const ItemOperationInfoType& /*request*/,
                                      const MessageContext& /*context*/) {
    return true;
  }
  virtual bool CheckFeatureNeedsLogin(const std::u16string& /*feature_key*/,
                                      const MessageContext& /*context*/) {
    return true;
  }
};

// |checks| is not owned; nullptr restores the base.
void SetWindowLimitChecks(WindowLimitChecks* checks);
WindowLimitChecks& GetWindowLimitChecks();

}  // namespace zettrapad
