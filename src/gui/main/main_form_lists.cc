/*
 * Fills the list-related entries of the main window's hook table with lambdas that capture
 * nothing. Each works on the form or the identity it is handed, and the tree controls used here
 * are looked up again on each call. The table is read, changed and stored back as a whole, so an
 * area that stores its own hooks later has to start from the current table too.
 */
#include "src/gui/main/main_form_lists.h"

#include "kit/base/thread_checker.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_briefs.h"
#include "src/gui/main/main_form_collections.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/gui/main/main_form_search.h"

namespace zettrapad {
namespace {

// Gives nullptr when the column or the tree is missing or has another type.
ui::TreeView* FindTree(MainForm* form, const char16_t* column, const char16_t* tree) {
  auto* box = dynamic_cast<ui::Box*>(form->FindControl(column));
  return box ? dynamic_cast<ui::TreeView*>(box->FindSubControl(tree)) : nullptr;
}

}  // namespace

void InstallMainFormListAreas() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A copy of the current table, because SetMainFormAreaHooks replaces all entries; starting from
  // an empty one would drop the hooks already set.
  MainFormAreaHooks hooks = GetMainFormAreaHooks();
  hooks.init_collection_column = InitCollectionColumn;
  // The note header's search field and the mask lie in the note panel; their
  // handlers are bound once, with the list's.
  hooks.init_note_list = [](MainForm* form) {
    InitNoteListPanel(form);
    BindNoteSearchHandlers(form);
    BindPrivateMaskHandlers(form);
  };
  hooks.rebuild_collection_tree = [](MainForm* form, const CollectionsData& data,
                                     const CollectionIdInfoType& current) {
    ui::TreeView* tree = FindTree(form, u"vbox_collections", u"tv_collections");
    ui::TreeNode* root = tree ? tree->GetRootNode() : nullptr;
    const int scale = form->GetScalePercent();
    // The personal branch takes root position 0 and the teams follow it, so a failure here stops
    // before a team node is made.
    if (!root || !BuildPersonalCollectionBranch(root, scale, data, current)) return false;
    BuildTeamCollectionNodes(root, scale, data, current);
    return true;
  };
  hooks.show_note_briefs = [](MainForm* form, const CollectionContent& content,
                              const CollectionIdInfoType& collection, const std::u16string&,
                              const NoteRefInfoType& selected) {
    ShowNoteBriefs(form, content, collection, selected);
  };
  hooks.ensure_collection_visible = [](MainForm*, const CollectionIdInfoType& collection) {
    EnsureCollectionNodeVisible(collection);
  };
  hooks.ensure_note_row_visible = [](MainForm*, const NoteIdInfoExType& note) {
    EnsureNoteRowVisible(note);
  };
  hooks.retheme_note_row = [](MainForm* form, const NoteIdInfoExType& note,
                              const NoteAppearanceInfo& theme) {
    ui::TreeNode* row = nullptr;
    // A note without a row in the list needs no new look, so this is no error.
    if (!FindNoteRow(FindTree(form, u"vbox_briefs", u"tv_briefs"), note, &row)) return;
    ApplyNoteRowTheme(row, note.is_virtual ? note.virtual_note.note_type : note.note.note_type,
                      theme, form->GetScalePercent());
  };
  hooks.note_search_step = [](MainForm*) { RefreshNoteSearch(); };
  SetMainFormAreaHooks(std::move(hooks));
}

}  // namespace zettrapad
