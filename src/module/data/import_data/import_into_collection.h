// The import of a read archive's set into the collection it was started from.
// A set with folders brings its tree along, to the root of the personal notes
// or of the team; one without puts its notes into the chosen collection.
// Personal targets are written at once, all of one import in one
// transaction with the operation-log rows the personal sync uploads; team
// targets are created on the service kind by kind through the team
// managers' batch creates, one request in flight at a time.
//
// Every outcome reaches the callback in a task of the UI thread, after the
// windows were refreshed, never inside the starting call.
//
// The UI thread.
#pragma once

#include <functional>
#include <string>

#include "src/core/id_info.h"
#include "src/module/data/export_data/export_data.h"
#include "src/module/data/import_data/import_transfer.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

using ImportCompletion = std::function<void(bool ok, const std::u16string& message)>;
using ImportTargetCompletion = std::function<void(bool ok, const std::u16string& message,
                                                  const CollectionIdInfoType& collection)>;

// What a team import carries from one request to the next.
struct TeamImportContext {
  std::u16string team_id;
  ImportCompletion completion;
  std::u16string user_id;  // who started it: the chain stops under another account
  ImportIdMap folder_ids;  // local folder id to team folder id
  ExportDataSet data;
};

void ImportIntoCollection(ResultCallback callback, const CollectionIdInfoType& target,
                          const ExportDataSet& data);

// |team_id| empty: the personal notes.
void ImportWithFolders(const std::u16string& team_id, const ExportDataSet& data,
                       ImportCompletion completion);
void ImportWithoutFolders(const CollectionIdInfoType& target, const ExportDataSet& data,
                          ImportTargetCompletion completion);

// Refreshes the windows, shows |collection| on success, then posts the outcome.
void FinishImport(bool ok, const std::u16string& message, const CollectionIdInfoType& collection,
                  ResultCallback callback);

// The steps of the team chain, in order: each checks the answer of the step
// before and sends the next kind.
void OnTeamFoldersImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                           TeamImportContext context);
void OnTeamNormalNotesImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                               TeamImportContext context);
void OnTeamTodoNotesImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                             TeamImportContext context);
void OnTeamTodoItemsImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                             TeamImportContext context);
void OnTeamRemindNotesImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                               TeamImportContext context);
void OnTeamRemindItemsImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                               TeamImportContext context);
void OnTeamTimeAxisNotesImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                                 TeamImportContext context);
void OnTeamTimeAxisItemsImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                                 TeamImportContext context);

}  // namespace zettrapad
