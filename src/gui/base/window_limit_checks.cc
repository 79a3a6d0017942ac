/*
 * Carries a window's permission question to the data layer: the caller gets the port from
 * GetWindowLimitChecks, and the default implementation turns the window's MessageContext into a
 * LimitMessageContext and asks LimitData. The answer comes back unchanged as a bool, true meaning
 * allowed. The one piece of shared state is the pointer to an installed replacement.
 */
#include "src/gui/base/window_limit_checks.h"

#include "kit/base/thread_checker.h"
#include "src/module/data/limit_data/folder_checks.h"
#include "src/module/data/limit_data/item_checks.h"
#include "src/module/data/limit_data/note_checks.h"

namespace zettrapad {
namespace {

// Null means no replacement is installed and the data layer answers.
WindowLimitChecks* g_checks = nullptr;

LimitMessageContext ToLimitContext(const MessageContext& context) {
  return ToLimitMessageContext(context);
}

}  // namespace

LimitMessageContext ToLimitMessageContext(const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LimitMessageContext limit;
  // Leaves monitor and message callback out as well, so a silent check gets neither, even if the
  // caller filled them in. This relies on a default-constructed LimitMessageContext being the
  // silent one.
  if (!context.prompt) return limit;
  limit.show_prompts = true;
  limit.monitor = context.monitor;
  limit.on_message = context.show_message;
  return limit;
}

// Like the overrides below, converts the context afresh for each call and keeps nothing between
// calls.
bool LimitDataWindowChecks::CheckCollectionFolderOperation(const CollectionOprInfoType& request,
                                                           const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckCollectionFolderOperation(request, ToLimitContext(context));
}

bool LimitDataWindowChecks::CheckFolderOperation(const LimitData::FolderOperationInfo& request,
                                                 const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckFolderOperation(request, ToLimitContext(context));
}

bool LimitDataWindowChecks::CheckNoteOperation(const NoteMoveTargetInfoType& request,
                                               const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckNoteOperation(request, ToLimitContext(context));
}

bool LimitDataWindowChecks::CheckCreateNoteInCollection(const CollectionIdInfoType& collection,
                                                        const std::u16string& kind_key,
                                                        const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckCreateNoteInCollection(collection, kind_key, ToLimitContext(context));
}

bool LimitDataWindowChecks::CheckTodoItemOperation(const ItemOperationInfoType& request,
                                                   const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckItemOperation(request, ToLimitContext(context));
}

bool LimitDataWindowChecks::CheckFeatureNeedsLogin(const std::u16string& feature_key,
                                                   const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckFeatureNeedsLogin(feature_key, ToLimitContext(context));
}

bool LimitDataWindowChecks::CheckTeamRight(const TeamRightRequest& request,
                                           const MessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LimitData::CheckTeamRight(request, ToLimitContext(context));
}

// Stores the bare pointer, so the installed object must stay alive until another one or nullptr
// takes its place.
void SetWindowLimitChecks(WindowLimitChecks* checks) { g_checks = checks; }

WindowLimitChecks& GetWindowLimitChecks() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static LimitDataWindowChecks data_layer;
  // Chosen anew on each call: a caller that keeps the reference would go on using the old checks
  // after a switch.
  return g_checks ? *g_checks : data_layer;
}

}  // namespace zettrapad
