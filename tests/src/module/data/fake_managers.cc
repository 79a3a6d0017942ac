/*
 * Stands in for the decision managers and the note backups, so that tests can see which operation
 * was requested and with what arguments. Each manager method does no work of its own: it builds a
 * text from the manager's name and the operation, and passes it with the argument object and the
 * callback list to one shared FakeCalls, which records and answers. Templates hold the operations
 * that note kinds have in common, and the concrete classes add the rest. FakeManagers owns one of
 * each and puts them on the ports between Register and Unregister.
 */
#include "tests/src/module/data/fake_managers.h"

namespace zettrapad::test {

namespace {

// The operations shared by the four personal note kinds. Bundle is the kind's personal note
// content and TeamBundle the content used when a note is copied to a team.
template <class Port, class Bundle, class TeamBundle>
class FakeUserManager : public Port {
 public:
  // The name is the first part of every recorded text: "user normal" gives "user normal
  // ModifyTheme". Tests compare these texts, so changing a name or an operation's wording changes
  // what they must expect. calls is borrowed and has to outlive the manager.
  FakeUserManager(FakeCalls* calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void CreateNote(const NoteResultCallbackList& l, const std::u16string& folder, bool is_private,
                  bool single_show) override {
    // The loose parameters are packed into one CreateArgs, because Answer takes a single argument
    // object. The empty first field is the team id, which a personal note does not have.
    calls_->Answer(name_ + " CreateNote", CreateArgs{{}, folder, is_private, single_show}, l);
  }
  void CreateDefaultNote(const NoteResultCallbackList& l, NotePosition position) override {
    calls_->Answer(name_ + " CreateDefaultNote", position, l);
  }
  void ModifyTheme(const ResultCallbackList& l, const UserNoteModifyThemeDetails& d) override {
    calls_->Answer(name_ + " ModifyTheme", d, l);
  }
  void ModifyPrivacy(const ResultCallbackList& l, const UserNoteModifyPrivacyDetails& d) override {
    calls_->Answer(name_ + " ModifyPrivacy", d, l);
  }
  void ModifyTitle(const ResultCallbackList& l, const UserNoteModifyTitleDetails& d) override {
    calls_->Answer(name_ + " ModifyTitle", d, l);
  }
  void ModifyVisibility(const ResultCallbackList& l,
                        const UserNoteModifyVisibilityDetails& d) override {
    calls_->Answer(name_ + " ModifyVisibility", d, l);
  }
  void ModifyTop(const ResultCallbackList& l, const UserNoteModifyTopDetails& d) override {
    calls_->Answer(name_ + " ModifyTop", d, l);
  }
  void DeleteNote(const ResultCallbackList& l, const UserNoteDeleteDetails& d,
                  bool to_recycle) override {
    // Answer has no place for the flag beside the details, so it goes into the text: "user normal
    // DeleteNote recycle" against plain "user normal DeleteNote".
    calls_->Answer(name_ + (to_recycle ? " DeleteNote recycle" : " DeleteNote"), d, l);
  }
  void MoveNoteToUser(const ResultCallbackList& l, const UserNoteMoveDetails& d) override {
    calls_->Answer(name_ + " MoveNoteToUser", d, l);
  }
  void NoteNew(const NoteResultCallbackList& l, const Bundle& b) override {
    calls_->Answer(name_ + " NoteNew", b, l);
  }
  void CopyNoteToTeam(const NoteResultCallbackList& l, const TeamBundle& b) override {
    calls_->Answer(name_ + " CopyNoteToTeam", b, l);
  }

 protected:
  // Protected, since the derived classes record their own operations through the same two fields.
  FakeCalls* calls_;
  std::string name_;
};

// The team counterpart. PrivateContent is the kind's argument for turning a team note into a
// private one.
template <class Port, class TeamBundle, class PrivateContent>
class FakeTeamManager : public Port {
 public:
  FakeTeamManager(FakeCalls* calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void CreateNote(const NoteResultCallbackList& l, const std::u16string& team_id,
                  const std::u16string& folder, bool single_show) override {
    // The false fills the privacy field, for which this call has no parameter. The same CreateArgs
    // type thus serves personal and team notes, and here the team id is filled in.
    calls_->Answer(name_ + " CreateNote", CreateArgs{team_id, folder, false, single_show}, l);
  }
  void ModifyTheme(const ResultCallbackList& l, const TeamNoteModifyThemeContent& c) override {
    calls_->Answer(name_ + " ModifyTheme", c, l);
  }
  void ModifyTitle(const ResultCallbackList& l, const TeamNoteModifyNameContent& c) override {
    calls_->Answer(name_ + " ModifyTitle", c, l);
  }
  void ModifyVisibility(const ResultCallbackList& l,
                        const TeamNoteModifyVisibilityContent& c) override {
    calls_->Answer(name_ + " ModifyVisibility", c, l);
  }
  void ModifyTop(const ResultCallbackList& l, const TeamNoteModifyTopContent& c) override {
    calls_->Answer(name_ + " ModifyTop", c, l);
  }
  void DeleteNote(const ResultCallbackList& l, const TeamNoteDeleteContent& c,
                  bool to_recycle) override {
    calls_->Answer(name_ + (to_recycle ? " DeleteNote recycle" : " DeleteNote"), c, l);
  }
  // Answered through a note callback list, like CreateNote and CopyNoteToTeam, whereas the
  // operations that change a note in place take a plain result list.
  void ToPrivate(const NoteResultCallbackList& l, const PrivateContent& c) override {
    calls_->Answer(name_ + " ToPrivate", c, l);
  }
  void MoveNote(const ResultCallbackList& l, const TeamNoteMoveInfo& i) override {
    calls_->Answer(name_ + " MoveNote", i, l);
  }
  void CopyNoteToTeam(const NoteResultCallbackList& l, const TeamBundle& b) override {
    calls_->Answer(name_ + " CopyNoteToTeam", b, l);
  }

 protected:
  FakeCalls* calls_;
  std::string name_;
};

// The item operations of a personal or team item manager, over a fake note manager.
template <class Base, class Records>
class FakeUserItems : public Base {
 public:
  using Base::Base;
  // Base is a template parameter, so its members are found only through this->; a bare calls_
  // would not compile here. Records supplies the argument types that differ between the reminder
  // and time axis kinds.
  void AddItems(const ResultCallbackList& l, const typename Records::UserNew& d) override {
    this->calls_->Answer(this->name_ + " AddItems", d, l);
  }
  void SetItemNextRemindAt(const ResultCallbackList& l, const ItemNextRemindAtChange& c) override {
    this->calls_->Answer(this->name_ + " SetItemNextRemindAt", c, l);
  }
  void DeleteItems(const ResultCallbackList& l, const UserItemsDeleteDetails& d,
                   bool to_recycle) override {
    // The flag is part of the text, as with DeleteNote: the suffix appears when the items go to
    // the recycle bin.
    this->calls_->Answer(this->name_ + (to_recycle ? " DeleteItems recycle" : " DeleteItems"), d,
                         l);
  }
  void MoveItemsToTeam(const ResultCallbackList& l,
                       const typename Records::UserMoveToTeam& c) override {
    this->calls_->Answer(this->name_ + " MoveItemsToTeam", c, l);
  }
};

// The same layer for team items, placed over a FakeTeamManager. Base must have calls_ and name_
// and a constructor taking both, which is inherited unchanged.
template <class Base, class Records>
class FakeTeamItems : public Base {
 public:
  using Base::Base;
  void ChunkCreate(const ResultCallbackList& l, const typename Records::TeamNew& c) override {
    this->calls_->Answer(this->name_ + " ChunkCreate", c, l);
  }
  void ChunkModify(const ResultCallbackList& l, const typename Records::TeamModify& c) override {
    this->calls_->Answer(this->name_ + " ChunkModify", c, l);
  }
  void ChunkModifyNextRemindAt(const ResultCallbackList& l,
                               const TeamItemNextRemindAtChange& c) override {
    this->calls_->Answer(this->name_ + " ChunkModifyNextRemindAt", c, l);
  }
  void ChunksDelete(const ResultCallbackList& l, const TeamItemsDeleteContent& c,
                    bool to_recycle) override {
    // "team remind ChunksDelete recycle" when the flag is set, "team remind ChunksDelete" when it
    // is not.
    this->calls_->Answer(this->name_ + (to_recycle ? " ChunksDelete recycle" : " ChunksDelete"), c,
                         l);
  }
  void ChunksMoveToTeam(const ResultCallbackList& l,
                        const typename Records::TeamMoveToTeam& c) override {
    this->calls_->Answer(this->name_ + " ChunksMoveToTeam", c, l);
  }
  void ChunksMoveToUser(const ResultCallbackList& l,
                        const typename Records::TeamMoveToUser& c) override {
    this->calls_->Answer(this->name_ + " ChunksMoveToUser", c, l);
  }
};

// A normal note has no items, so this class sits directly on the note layer and adds only the
// content operations.
class FakeUserNormal : public FakeUserManager<DecisionManagerForUserNormalNotePort,
                                              NormalNoteBundle, TeamNormalNoteBundle> {
 public:
  using FakeUserManager::FakeUserManager;
  void ModifyContent(const ResultCallbackList& l,
                     const UserNormalNoteModifyContentDetails& d) override {
    // No this-> is needed from here on in the concrete classes, because their bases are fully
    // specified and the inherited names are found directly.
    calls_->Answer(name_ + " ModifyContent", d, l);
  }
  void RestoreOriginalContent(const ResultCallbackList& l,
                              const UserNormalNoteRestoreInfo& i) override {
    calls_->Answer(name_ + " RestoreOriginalContent", i, l);
  }
};
// Three layers meet here: the port, the note operations over it and the item operations over
// those. The manager's name passes down through the inherited constructors to the note layer, so
// operations of every layer are recorded with the same prefix.
class FakeUserRemind : public FakeUserItems<FakeUserManager<DecisionManagerForUserRemindNotePort,
                                                            RemindNoteBundle, TeamRemindNoteBundle>,
                                            RemindItemManagerRecords> {
 public:
  using FakeUserItems::FakeUserItems;
  void ModifyItemContentAndRemind(const ResultCallbackList& l,
                                  const UserRemindItemModifyContentAndRemindDetails& d) override {
    calls_->Answer(name_ + " ModifyItemContentAndRemind", d, l);
  }
  void ModifyItemsTop(const ResultCallbackList& l, const UserItemsModifyTopDetails& d) override {
    calls_->Answer(name_ + " ModifyItemsTop", d, l);
  }
  void ModifyItemsTsort(const ResultCallbackList& l,
                        const UserItemsModifyTsortDetails& d) override {
    calls_->Answer(name_ + " ModifyItemsTsort", d, l);
  }
};
// Built like the reminder manager, with the time axis records. Its item changes are split into
// content, reminder and priority, and ModifyReversed acts on the note itself.
class FakeUserTimeAxis
    : public FakeUserItems<FakeUserManager<DecisionManagerForUserTimeAxisNotePort,
                                           TimeAxisNoteBundle, TeamTimeAxisNoteBundle>,
                           TimeAxisItemManagerRecords> {
 public:
  using FakeUserItems::FakeUserItems;
  void ModifyItem(const ResultCallbackList& l, const UserTimeAxisItemModifyDetails& d) override {
    calls_->Answer(name_ + " ModifyItem", d, l);
  }
  void ModifyItemRemind(const ResultCallbackList& l,
                        const UserTimeAxisItemModifyRemindDetails& d) override {
    calls_->Answer(name_ + " ModifyItemRemind", d, l);
  }
  void ModifyItemPriority(const ResultCallbackList& l,
                          const UserItemModifyPriorityDetails& d) override {
    calls_->Answer(name_ + " ModifyItemPriority", d, l);
  }
  void ModifyReversed(const ResultCallbackList& l, const UserNoteFlagChange& c) override {
    calls_->Answer(name_ + " ModifyReversed", c, l);
  }
};
// The to-do managers; each item operation is recorded as "<manager> <operation>".
#define ZP_FAKE_TODO(Name, Operation, List, Arg)         \
  void Operation(const List& l, const Arg& a) override { \
    calls_->Answer(Name " " #Operation, a, l);           \
  }
// Built on the note layer alone. To-do items have argument types of their own for operations such
// as AddItems, so the shared item layer is not used and the macros below write the overrides.
class FakeUserTodo : public FakeUserManager<DecisionManagerForUserTodoNotePort, TodoNoteBundle,
                                            TeamTodoNoteBundle> {
 public:
  // The same words stand as a literal in the macro below and in DeleteItems. All of them have to
  // match, or the inherited note operations and the item operations would be recorded under
  // different managers.
  explicit FakeUserTodo(FakeCalls* calls) : FakeUserManager(calls, "user todo") {}
// Fixes the name and the callback list type, which are the same for each personal to-do operation
// listed here.
#define ZP_FAKE_USER_TODO(Operation, Arg) \
  ZP_FAKE_TODO("user todo", Operation, ResultCallbackList, Arg)
  ZP_FAKE_USER_TODO(CreateItem, UserTodoItemCreateParams)
  ZP_FAKE_USER_TODO(AddItems, std::vector<TodoItemInfo>)
  ZP_FAKE_USER_TODO(ModifyItemAll, UserTodoItemModifyAllDetails)
  ZP_FAKE_USER_TODO(DoItem, UserTodoItemDoDetails)
  ZP_FAKE_USER_TODO(ModifyItemUndone, UserTodoItemModifyUndoneDetails)
  ZP_FAKE_USER_TODO(ModifyItemsTop, UserItemsModifyTopDetails)
  ZP_FAKE_USER_TODO(ModifyItemsTsort, UserItemsModifyTsortDetails)
  ZP_FAKE_USER_TODO(ModifyItemContent, UserTodoItemModifyContentDetails)
  ZP_FAKE_USER_TODO(RestoreItemOriginalContent, std::u16string)
  ZP_FAKE_USER_TODO(ModifyItemConstantAndNotify, UserTodoItemModifyConstantAndNotifyDetails)
  ZP_FAKE_USER_TODO(SetItemNextRemindAt, ItemNextRemindAtChange)
  ZP_FAKE_USER_TODO(ModifyItemPriority, UserItemModifyPriorityDetails)
  ZP_FAKE_USER_TODO(MoveItemsToTeam, UserTodoItemsMoveToTeamContent)
#undef ZP_FAKE_USER_TODO
  void DeleteItems(const ResultCallbackList& l, const UserItemsDeleteDetails& d,
                   bool to_recycle) override {
    // The marking is the reverse of the one in the shared item layer: here the plain text means
    // that the items go to the recycle bin, and the suffix marks those that do not. A test written
    // after the reminder manager's texts would read the flag the wrong way round.
    calls_->Answer(to_recycle ? "user todo DeleteItems" : "user todo DeleteItems unrecycled", d, l);
  }
};
// The batch operations, which answer through a list of ids callbacks and so use AnswerIds. The
// third parameter is unnamed and is not recorded, so a test cannot see its value. The prefix comes
// from name_ at run time, which lets the four team note managers share this macro.
#define ZP_FAKE_OPS(Operation, Entry)                                                       \
  void Operation(const IdsResultCallbackList& l, const TeamNotesOpsParam<Entry>& p, size_t) \
      override {                                                                            \
    this->calls_->AnswerIds(this->name_ + " " #Operation, p, l);                            \
  }
// Like its personal counterpart, it writes its item operations by macro over the note layer alone,
// and adds the two batch operations.
class FakeTeamTodo : public FakeTeamManager<DecisionManagerForTeamTodoNotePort, TeamTodoNoteBundle,
                                            TeamTodoNoteModifyToPrivateContent> {
 public:
  // Has to stay equal to the literal in the macro below and in ChunksDelete, while the batch
  // operations take the name from here.
  explicit FakeTeamTodo(FakeCalls* calls) : FakeTeamManager(calls, "team todo") {}
// The callback list stays a parameter, unlike in the personal macro, because CreateItem and
// ChunkCreate answer with a text and the others with a plain result.
#define ZP_FAKE_TEAM_TODO(Operation, List, Arg) ZP_FAKE_TODO("team todo", Operation, List, Arg)
  ZP_FAKE_TEAM_TODO(CreateItem, ResultTextCallbackList, TeamTodoItemCreateParams)
  ZP_FAKE_TEAM_TODO(ChunkCreate, ResultTextCallbackList, TeamTodoItemNewContent)
  ZP_FAKE_TEAM_TODO(ChunksModifyTop, ResultCallbackList, TeamTodoItemsModifyTopContent)
  ZP_FAKE_TEAM_TODO(ChunksModifyTSort, ResultCallbackList, TeamTodoItemsModifyTSortContent)
  ZP_FAKE_TEAM_TODO(ChunkDo, ResultCallbackList, TeamTodoItemDoContent)
  ZP_FAKE_TEAM_TODO(ChunkModifyUnDone, ResultCallbackList, TeamTodoItemUnDoneContent)
  ZP_FAKE_TEAM_TODO(ChunkModify, ResultCallbackList, TeamTodoItemModifyAllContent)
  ZP_FAKE_TEAM_TODO(ChunkModifyContent, ResultCallbackList, TeamTodoItemModifyContentOnly)
  ZP_FAKE_TEAM_TODO(ChunkModifyConstantAndNotify, ResultCallbackList,
                    TeamTodoItemModifyConstantAndNotifyContent)
  ZP_FAKE_TEAM_TODO(ChunkModifyNotifyUsers, ResultCallbackList,
                    TeamTodoItemModifyNotifyUsersContent)
  ZP_FAKE_TEAM_TODO(ChunkModifyPriority, ResultCallbackList, TeamTodoItemModifyPriorityContent)
  ZP_FAKE_TEAM_TODO(ChunkRestoreOriginalContent, ResultCallbackList, TeamTodoItemRestoreContent)
  ZP_FAKE_TEAM_TODO(ChunkModifyNextRemindAt, ResultCallbackList,
                    TeamTodoItemModifyNextRemindAtContent)
  ZP_FAKE_TEAM_TODO(ChunksMoveToTeam, ResultCallbackList, TeamTodoItemsMoveToTeamContent)
  ZP_FAKE_TEAM_TODO(ChunksMoveToUser, ResultCallbackList, TeamTodoItemsMoveToUserContent)
#undef ZP_FAKE_TEAM_TODO
  void ChunksDelete(const ResultCallbackList& l, const TeamTodoItemsDeleteContent& c,
                    bool add_to_recycle) override {
    // Marked as for personal to-dos: the suffix stands for a false flag, the plain text for a true
    // one.
    calls_->Answer(add_to_recycle ? "team todo ChunksDelete" : "team todo ChunksDelete unrecycled",
                   c, l);
  }
  ZP_FAKE_OPS(NotesOpcs, TeamNoteImportEntry)
  ZP_FAKE_OPS(ChunksOpcs, TeamTodoItemImportEntry)
};
#undef ZP_FAKE_TODO
// The note layer plus content changes, without an item layer.
class FakeTeamNormal
    : public FakeTeamManager<DecisionManagerForTeamNormalNotePort, TeamNormalNoteBundle,
                             TeamNormalNoteModifyToPrivateContent> {
 public:
  using FakeTeamManager::FakeTeamManager;
  void ModifyContent(const ResultCallbackList& l,
                     const TeamNormalNoteModifyContentInfo& i) override {
    calls_->Answer(name_ + " ModifyContent", i, l);
  }
  void RestoreOriginalContent(const ResultCallbackList& l,
                              const TeamNormalNoteRestoreInfo& i) override {
    calls_->Answer(name_ + " RestoreOriginalContent", i, l);
  }
  // Normal notes have an import entry type of their own, where the other three team kinds share
  // TeamNoteImportEntry. With no items there is no ChunksOpcs either.
  ZP_FAKE_OPS(NotesOpcs, TeamNormalNoteImportEntry)
};
// The shared item layer covers creating, modifying, deleting and moving items; only the two
// ordering operations and the batches are left to add here.
class FakeTeamRemind
    : public FakeTeamItems<
          FakeTeamManager<DecisionManagerForTeamRemindNotePort, TeamRemindNoteBundle,
                          TeamRemindNoteModifyToPrivateContent>,
          RemindItemManagerRecords> {
 public:
  using FakeTeamItems::FakeTeamItems;
  void ChunksModifyTop(const ResultCallbackList& l,
                       const TeamRemindItemsModifyTopContent& c) override {
    calls_->Answer(name_ + " ChunksModifyTop", c, l);
  }
  void ChunksModifyTSort(const ResultCallbackList& l,
                         const TeamRemindItemsModifyTSortContent& c) override {
    calls_->Answer(name_ + " ChunksModifyTSort", c, l);
  }
  ZP_FAKE_OPS(NotesOpcs, TeamNoteImportEntry)
  ZP_FAKE_OPS(ChunksOpcs, TeamRemindItemImportEntry)
};
// Takes the same two layers as the team reminder manager, and adds the reminder, priority and
// reversed operations in place of the ordering ones.
class FakeTeamTimeAxis
    : public FakeTeamItems<
          FakeTeamManager<DecisionManagerForTeamTimeAxisNotePort, TeamTimeAxisNoteBundle,
                          TeamTimeAxisNoteModifyToPrivateContent>,
          TimeAxisItemManagerRecords> {
 public:
  using FakeTeamItems::FakeTeamItems;
  void ChunkModifyRemind(const ResultCallbackList& l,
                         const TeamTimeAxisItemModifyRemindContent& c) override {
    calls_->Answer(name_ + " ChunkModifyRemind", c, l);
  }
  void ChunkModifyPriority(const ResultCallbackList& l,
                           const TeamTimeAxisItemModifyPriorityContent& c) override {
    calls_->Answer(name_ + " ChunkModifyPriority", c, l);
  }
  void ModifyReversed(const ResultCallbackList& l, const TeamNoteFlagChange& c) override {
    calls_->Answer(name_ + " ModifyReversed", c, l);
  }
  ZP_FAKE_OPS(NotesOpcs, TeamNoteImportEntry)
  ZP_FAKE_OPS(ChunksOpcs, TeamTimeAxisItemImportEntry)
};
#undef ZP_FAKE_OPS

// The folder managers; each operation is recorded as "<manager> <operation>".
#define ZP_FAKE_FOLDER(Name, Operation, Arg)                           \
  void Operation(const ResultCallbackList& l, const Arg& a) override { \
    calls_->Answer(Name " " #Operation, a, l);                         \
  }
// Folder managers have no common template and keep no name: each macro line carries the full
// prefix as a literal, which must be the same on all lines of a class.
class FakeUserFolder : public DecisionManagerForUserFolderPort {
 public:
  explicit FakeUserFolder(FakeCalls* calls) : calls_(calls) {}
  // Recorded as "user folder CreateFolder", with the details object as its argument.
  ZP_FAKE_FOLDER("user folder", CreateFolder, UserFolderNewDetails)
  ZP_FAKE_FOLDER("user folder", RenameFolder, UserFolderRenameDetails)
  ZP_FAKE_FOLDER("user folder", DeleteFolder, UserFolderDeleteDetails)
  ZP_FAKE_FOLDER("user folder", DisbandFolder, UserFolderDisbandDetails)
  ZP_FAKE_FOLDER("user folder", MoveFolder, UserFolderMoveDetails)
  ZP_FAKE_FOLDER("user folder", SetFolderExpand, UserFolderExpandDetails)

 private:
  FakeCalls* calls_;
};
class FakeTeamFolder : public DecisionManagerForTeamFolderPort {
 public:
  explicit FakeTeamFolder(FakeCalls* calls) : calls_(calls) {}
  // DeleteFolder and DisbandFolder take the same parameter type, so only the recorded text tells
  // them apart. For personal folders the two types differ.
  ZP_FAKE_FOLDER("team folder", CreateFolder, TeamFolderNewParam)
  ZP_FAKE_FOLDER("team folder", RenameFolder, TeamFolderRenameParam)
  ZP_FAKE_FOLDER("team folder", DeleteFolder, TeamFolderRemoveParam)
  ZP_FAKE_FOLDER("team folder", DisbandFolder, TeamFolderRemoveParam)
  ZP_FAKE_FOLDER("team folder", MoveFolder, TeamFolderMoveParam)
  ZP_FAKE_FOLDER("team folder", SetFolderExpand, TeamFolderExpandParam)
  void FoldersOpcs(const IdsResultCallbackList& l, const TeamFoldersOpsParam& p) override {
    // Written out by hand because the batch macro does not fit: this method has no third
    // parameter, its argument is no TeamNotesOpsParam, and the class has no name_.
    calls_->AnswerIds("team folder FoldersOpcs", p, l);
  }

 private:
  FakeCalls* calls_;
};
#undef ZP_FAKE_FOLDER

}  // namespace

// The event is recorded whether or not the backup is to succeed. backup_ok is read at each call,
// so a test can switch the outcome between two calls. The note's id is ignored and does not appear
// in the event.
bool FakeBackups::BackupNote(const NoteIdInfoType&) {
  events_->push_back("backup");
  return backup_ok;
}

// Succeeds whatever backup_ok says, since that switch governs only the making of a backup.
bool FakeBackups::DeleteNoteBackups(const NoteIdInfoType&) {
  events_->push_back("delete backups");
  return true;
}

// Keeps the concrete fakes out of the header: users of FakeManagers depend on none of the classes
// above.
struct FakeManagers::Managers {
  explicit Managers(FakeCalls* calls) : calls(calls) {}
  // Must stay the first member. Members are initialized in the order they are declared, and the
  // initializers below read this pointer; declared after them, it would reach the fakes
  // uninitialized.
  FakeCalls* calls;
  FakeUserNormal user_normal{calls, "user normal"};
  FakeUserRemind user_remind{calls, "user remind"};
  FakeUserTimeAxis user_timeaxis{calls, "user timeaxis"};
  FakeUserTodo user_todo{calls};
  FakeTeamTodo team_todo{calls};
  FakeTeamNormal team_normal{calls, "team normal"};
  FakeTeamRemind team_remind{calls, "team remind"};
  FakeTeamTimeAxis team_timeaxis{calls, "team timeaxis"};
  FakeUserFolder user_folder{calls};
  FakeTeamFolder team_folder{calls};
};

// Both recorders get the same event list, so a test can check the order of a backup relative to
// other events. Every fake keeps the address of calls, which is a member of this object, so the
// object must not be moved or copied to another place while the fakes are in use.
FakeManagers::FakeManagers(std::vector<std::string>* events)
    : calls(events), backups(events), managers_(std::make_unique<Managers>(&calls)) {}

// Defaulted here and not in the header, because the unique_ptr can only delete Managers where that
// type is complete.
FakeManagers::~FakeManagers() = default;

// Registers raw pointers and passes no ownership, so this object has to live until Unregister has
// run. A manager that a test registers afterwards for one of these ports takes the place of the
// fake.
void FakeManagers::Register() {
  RegisterDecisionManagerPort(&managers_->user_normal);
  RegisterDecisionManagerPort(&managers_->user_remind);
  RegisterDecisionManagerPort(&managers_->user_timeaxis);
  RegisterDecisionManagerPort(&managers_->user_todo);
  RegisterDecisionManagerPort(&managers_->team_todo);
  RegisterDecisionManagerPort(&managers_->team_normal);
  RegisterDecisionManagerPort(&managers_->team_remind);
  RegisterDecisionManagerPort(&managers_->team_timeaxis);
  RegisterDecisionManagerPort(&managers_->user_folder);
  RegisterDecisionManagerPort(&managers_->team_folder);
  // The backups have a port and a registration function of their own and are a direct member,
  // which lets a test reach backup_ok.
  RegisterNoteBackupPort(&backups);
}

// Has to cover the same ports as Register: one left out would keep pointing at a fake after the
// fixture is destroyed. It clears by port and not by object, so it also removes a manager that a
// test put in a fake's place. The fixture calls it before it drains the loop, so tasks still
// queued then run without these managers.
void FakeManagers::Unregister() {
  // The cast carries the port's type, which is what selects the port to clear; a bare nullptr
  // would not say which one is meant. The backup function at the end serves one port only and
  // needs no cast.
  RegisterDecisionManagerPort(static_cast<DecisionManagerForUserNormalNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForUserRemindNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForUserTimeAxisNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForUserTodoNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamTodoNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamNormalNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamRemindNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamTimeAxisNotePort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForUserFolderPort*>(nullptr));
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamFolderPort*>(nullptr));
  RegisterNoteBackupPort(nullptr);
}

}  // namespace zettrapad::test
