// What a window hands to the permission checks of the data layer, and the
// port through which the window layer reaches those checks.
//
// The checks tell the user themselves why they refuse (a message through
// |show_message| or a prompt window on |monitor|); the caller only stops. The
// port answers with the data layer's checks unless another is installed
// (`SetWindowLimitChecks`: tests install recording ones); the base class
// allows everything.
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "src/core/operation_records.h"
#include "src/module/data/limit_data/team_rights.h"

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
  virtual bool CheckTeamRight(const TeamRightRequest& /*request*/,
                              const MessageContext& /*context*/) {
    return true;
  }
};

// The data layer's checks behind the port.
class LimitDataWindowChecks : public WindowLimitChecks {
 public:
  bool CheckCollectionFolderOperation(const CollectionOprInfoType& request,
                                      const MessageContext& context) override;
  bool CheckFolderOperation(const LimitData::FolderOperationInfo& request,
                            const MessageContext& context) override;
  bool CheckNoteOperation(const NoteMoveTargetInfoType& request,
                          const MessageContext& context) override;
  bool CheckCreateNoteInCollection(const CollectionIdInfoType& collection,
                                   const std::u16string& kind_key,
                                   const MessageContext& context) override;
  bool CheckTodoItemOperation(const ItemOperationInfoType& request,
                              const MessageContext& context) override;
  bool CheckFeatureNeedsLogin(const std::u16string& feature_key,
                              const MessageContext& context) override;
  bool CheckTeamRight(const TeamRightRequest& request, const MessageContext& context) override;
};

// The data layer's context of |context|; without a prompt it refuses silently.
LimitMessageContext ToLimitMessageContext(const MessageContext& context);

// |checks| is not owned; nullptr restores the data layer's checks.
void SetWindowLimitChecks(WindowLimitChecks* checks);
WindowLimitChecks& GetWindowLimitChecks();

}  // namespace zettrapad
