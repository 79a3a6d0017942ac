// The note list of the main window: its rows from the collection content,
// their reuse and looks, the row themes, the row handlers and the create
// buttons.
#include <gtest/gtest.h>

#include "src/core/app_constants.h"
#include "src/gui/main/main_form_briefs.h"
#include "src/module/data/limit_data/note_checks.h"
#include "src/module/data/note_data/note_data.h"
#include "tests/src/gui/main/main_lists_fixture.h"

namespace zettrapad::test {
namespace {

// Feeds list content to the main window's note tree and checks what its rows show, which note they
// are bound to and what their handlers do. Most tests build a CollectionContent from entries, pass
// it to ShowNoteBriefs and read the nodes of tv_briefs back; others let the window load the stored
// notes itself. In that tree node 0 is the today list, node 1 the separator, and notes or the
// inbox start at node 2. Rows are kept and bound again on the next Show, so many checks ask
// whether anything of the previous note is left. Handler results arrive as recorded strings, which
// Drain empties before a step and DrainStarting picks by prefix.
class MainBriefsTest : public MainListsTest {
 protected:
  // Stores a plain note first and then sets its theme and title in the table. custom_theme is
  // 'off' so that the named theme applies. The title is made the same way as in Entry, so a row
  // looks alike whether the window loaded it or a test passed it in. The values go straight into
  // the SQL text and must not contain quotes.
  static void StoreThemedNote(const std::u16string& id, const std::u16string& theme,
                              int64_t fold_at = 0) {
    StoreNormalNote(id, fold_at);
    Exec("UPDATE user_normal_notes SET theme='" + Text(theme) + "', custom_theme='off', title='" +
         Text(u"标题" + id) + "' WHERE local_note_id='" + Text(id) + "'");
  }
  // The entry carries no colours of its own, so the row has to look up the note's stored theme. No
  // stored note is needed to build one, which lets tests list notes that do not exist.
  static NoteListEntry Entry(const std::u16string& id, const std::u16string& title = u"") {
    NoteListEntry entry;
    MakeUserNoteIdInfo(gAppConstants->note_type_normal, id, &entry.note);
    entry.title = title.empty() ? u"标题" + id : title;
    return entry;
  }
  static CollectionContent Content(std::vector<NoteListEntry> entries) {
    CollectionContent content;
    content.entries = std::move(entries);
    return content;
  }
  static NoteRefInfoType Ref(const NoteIdInfoExType& note) {
    NoteRefInfoType ref;
    WrapNoteIdInfoEx(note, &ref);
    return ref;
  }
  // The bound data says which note a row stands for. The result is nullptr for a missing row and
  // for a row without such data, which is how a retired row is recognised throughout these tests.
  static const MainFormNoteNodeBindData* Data(ui::Control* row) {
    return row ? dynamic_cast<MainFormNoteNodeBindData*>(row->GetUserDataBase()) : nullptr;
  }
  // "none" can't be mistaken for a bound row, whose text starts with its kind, as in "normal_note
  // user:n1".
  static std::string RowId(ui::Control* row) {
    const MainFormNoteNodeBindData* data = Data(row);
    return data ? EntryText(data->id) : "none";
  }
  // The list's row that shows |title|, or nullptr.
  static ui::TreeNode* RowTitled(MainForm* form, const std::string& title) {
    // Goes through the direct children of the root only and returns the first match, so titles
    // should be unique where this is used.
    ui::TreeNode* root = Tree(form, u"tv_briefs")->GetRootNode();
    for (int i = 0; i < root->GetChildNodeCount(); ++i) {
      if (LabelText(root->GetChildNode(i), u"label_content_default") == title) {
        return root->GetChildNode(i);
      }
    }
    return nullptr;
  }
  // The default selection {true, {}} refers to no note, so no row is meant to be selected. The
  // collection is the one the form shows at the moment.
  void Show(MainForm* form, const CollectionContent& content,
            const NoteRefInfoType& selection = {true, {}}) {
    ShowNoteBriefs(form, content, form->GetCurrentCollectionId(), selection);
  }
  // Every list id is filled in whatever the flags say, so only the flags can decide what shows.
  // The assign-me id is a copy of the today id with another key. One normal note is always added,
  // to show where the ordinary rows begin.
  static CollectionContent WithLists(bool statistics, bool assign_me, bool inbox) {
    CollectionContent content;
    content.todo_lists_shown = statistics;
    MakeTodoTodayNoteIdInfoEx(u"", &content.today);
    MakeTodoExpiredNoteIdInfoEx(u"", &content.expired);
    MakeTodoFutureNoteIdInfoEx(u"", &content.future);
    content.assign_me_shown = assign_me;
    content.assign_me = content.today;
    content.assign_me.virtual_note.virtual_key = gAppConstants->virtual_key_assign_me;
    MakeTodoDoneNoteIdInfoEx(u"", &content.done);
    content.inbox_shown = inbox;
    MakeTodoInboxNoteIdInfoEx(u"", &content.inbox);
    content.inbox_name = u"收集箱";
    content.entries.push_back(Entry(u"n1"));
    return content;
  }
};

TEST_F(MainBriefsTest, TheVirtualListsAndTheInboxComeFirst) {
  StoreThemedNote(u"n1", u"theme2");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Tree(form, u"tv_briefs")->GetRootNode();
  struct Case {
    bool statistics, assign_me, inbox;
    const char* today_children;  // the lists meant to show below today
    const char* first_rows;      // positions 2 on
  };
  // The last row sets assign_me without statistics and expects no children: the lists below today
  // depend on the statistics flag first. The inbox has its own flag and takes the first row, ahead
  // of the note, in both cases that set it.
  const Case cases[] = {
      {false, false, false, "", "normal_note user:n1"},
      {true, true, false, "yestoday future assign_me done", "normal_note user:n1"},
      {true, false, false, "yestoday future done", "normal_note user:n1"},
      {true, true, true, "yestoday future assign_me done", "list todo_box |normal_note user:n1"},
      {false, true, true, "", "list todo_box |normal_note user:n1"},
  };
  for (const Case& c : cases) {
    Show(form, WithLists(c.statistics, c.assign_me, c.inbox));
    ui::TreeNode* today = root->GetChildNode(0);
    ASSERT_NE(today, nullptr);
    // The today row and the separator stay in the tree when the statistics are off and are only
    // hidden, so the notes start at position 2 in every case.
    EXPECT_EQ(today->IsOwnVisible(), c.statistics);
    EXPECT_EQ(Data(today) != nullptr, c.statistics);
    EXPECT_EQ(root->GetChildNode(1)->IsOwnVisible(), c.statistics) << "the spliter";
    std::string children;
    for (int i = 0; i < today->GetChildNodeCount(); ++i) {
      ui::TreeNode* child = today->GetChildNode(i);
      // A child must be visible exactly when it is bound. A hidden child with old data, or a
      // visible one without any, would be a leftover of the case before.
      EXPECT_EQ(child->IsOwnVisible(), Data(child) != nullptr);
      if (Data(child)) {
        children += (children.empty() ? "" : " ") + Text(Data(child)->id.virtual_note.virtual_key);
      }
    }
    EXPECT_EQ(children, c.today_children);
    std::string rows;
    for (int i = 2; Data(root->GetChildNode(i)); ++i) {
      rows += (rows.empty() ? "" : "|") + RowId(root->GetChildNode(i));
    }
    EXPECT_EQ(rows, c.first_rows);
  }
  // The inbox row has its own tooltip, and double clicking it renames it; a
  // statistics row does nothing.
  Show(form, WithLists(true, true, true));
  EXPECT_EQ(Text(root->GetChildNode(2)->GetToolTipText()), "用于收集在日历和四象限中新增的事项");
  EXPECT_EQ(Text(root->GetChildNode(3)->GetToolTipText()), "双击修改名称");
  Drain();
  form->SendNotify(root->GetChildNode(0), ui::kEventMouseDoubleClick);
  form->SendNotify(root->GetChildNode(2), ui::kEventMouseDoubleClick);
  form->SendNotify(root->GetChildNode(3), ui::kEventMouseDoubleClick);
  // Three rows were double clicked but only the note's rename is recorded with this prefix, since
  // the today row has no name to change.
  EXPECT_EQ(DrainStarting("open"),
            (std::vector<std::string>{"open note rename " + IdText(UserId(u"normal_note", u"n1"))}))
      << "the inbox rename goes through its own form";
}

TEST_F(MainBriefsTest, AShrinkingListRetiresTheRowsBehindTheLastNote) {
  std::vector<NoteListEntry> ten;
  for (int i = 0; i < 10; ++i) {
    const std::u16string id = u"n" + nbase::Utf8ToWide(std::to_string(i));
    StoreThemedNote(id, u"theme1");
    ten.push_back(Entry(id));
  }
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeView* tree = Tree(form, u"tv_briefs");
  ui::TreeNode* root = tree->GetRootNode();
  Show(form, Content(ten));
  const int count = root->GetChildNodeCount();
  // Ten notes after the today row and the separator need at least 12 nodes. The tree may hold
  // more, so the count is remembered and not fixed.
  ASSERT_GE(count, 12);
  // Position 6 is 2 + 4, the row of the fifth note, n4. The pointer is kept to find out later
  // whether the same node is used again.
  ui::TreeNode* fifth = root->GetChildNode(6);
  Show(form, Content({ten[0], ten[1], ten[2]}));
  EXPECT_EQ(root->GetChildNodeCount(), count) << "rows are not removed";
  // Three notes fill positions 2 to 4, so from 5 on each row must be both hidden and unbound.
  // Hiding alone would leave an old note that a search could still find.
  for (int i = 5; i < count; ++i) {
    EXPECT_FALSE(root->GetChildNode(i)->IsOwnVisible()) << i;
    EXPECT_EQ(Data(root->GetChildNode(i)), nullptr) << i;
  }
  ui::TreeNode* found = nullptr;
  // ten[2] is the third note, at position 2 + 2 = 4.
  EXPECT_TRUE(FindNoteRow(tree, {false, {}, ten[2].note}, &found));
  EXPECT_EQ(found, root->GetChildNode(4));
  // ten[5] was at position 7 a moment ago and that node still exists. It isn't found because the
  // search ends at position 5, the first row without data. This relies on bound rows having no gap
  // between them.
  EXPECT_FALSE(FindNoteRow(tree, {false, {}, ten[5].note}, &found)) << "stops at a retired row";
  Show(form, Content(ten));
  // The same node is back in use and bound to n4 again, so growing the list takes the retired rows
  // first and does not replace them.
  EXPECT_EQ(root->GetChildNode(6), fifth);
  EXPECT_EQ(RowId(fifth), "normal_note " + IdText(ten[4].note));
}

TEST_F(MainBriefsTest, AnEmptyCollectionShowsTheEmptyBoxAndTheCreateButtonsFollowTheCheck) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  // Content without entries and with no list switched on hides the tree itself and shows the empty
  // box in its place.
  Show(form, CollectionContent());
  EXPECT_FALSE(Visible(form, u"tv_briefs"));
  EXPECT_TRUE(Visible(form, u"vbox_no_note_briefs"));
  EXPECT_TRUE(Visible(form, u"bb_create_note"));
  EXPECT_FALSE(Visible(form, u"bb_create_note_disabled"));
  // Exactly one of the two shows, as the create check says.
  CollectionIdInfoType team, folder, privates;
  // No team or folder with the id "gone" is stored here, so two of the three collections refer to
  // something that doesn't exist.
  MakeTeamCollectionId(u"gone", &team);
  FolderIdInfoType gone_folder;
  MakeUserFolderIdInfo(u"gone", &gone_folder);
  FolderIdToCollectionId(gone_folder, &folder);
  MakePrivateCollectionId(&privates);
  for (const CollectionIdInfoType& collection : {team, folder, privates}) {
    ShowNoteBriefs(form, CollectionContent(), collection, {true, {}});
    // The expected value is asked from the same check the list should follow and is not fixed
    // here, so the test holds whichever way the check answers for these collections.
    const bool allowed = LimitData::CanCreateNoteInCollection(collection, u"normal_note");
    EXPECT_EQ(Visible(form, u"bb_create_note"), allowed);
    EXPECT_EQ(Visible(form, u"bb_create_note_disabled"), !allowed);
  }
  // Both create alike: "all" asks for the kind, a kind module creates it.
  Drain();
  Click(form, u"bb_create_note_disabled");
  EXPECT_EQ(DrainStarting("menu"), (std::vector<std::string>{"menu create"}));
}

TEST_F(MainBriefsTest, RowThemesFollowTheTables) {
  struct Case {
    const char* name;
    std::u16string kind;
    NoteThemeInfo theme;
    bool ok;
    // The last five fields stay null for rows that are meant to fail. They are not read, because
    // the loop leaves such a case before comparing them.
    const char* selected_bk = nullptr;
    const char* selected_text = nullptr;
    const char* icon_select = nullptr;
    const char* lock_select = nullptr;
    const char* kind_folder = nullptr;
  };
  const std::u16string normal = u"normal_note";
  // A custom colour becomes part of the colour name in decimal: 0xFF336699 gives
  // custom_theme_bg_color_4281558681. With a custom theme the icons are named by the text style,
  // and the built-in name is ignored, as theme5 is in "custom black". For a built-in theme its
  // number is used, and the selected padlock keeps the plain name. The kind timeline_note has its
  // images in a folder called timeaxis_note.
  const Case cases[] = {
      {"built-in",
       normal,
       {u"off", 0, u"", u"theme5"},
       true,
       "theme_5_note_brief_bkcolor",
       "textcolor_note_brief_text_black",
       "icon_note_type_select_5",
       "icon_lock",
       "normal_note/"},
      {"custom black",
       u"todo_note",
       {u"on", 0xFF336699, u"black", u"theme5"},
       true,
       "custom_theme_bg_color_4281558681",
       "textcolor_note_brief_text_black",
       "icon_note_type_select_black",
       "icon_lock_select_black",
       "todo_note/"},
      {"custom white",
       u"remind_note",
       {u"on", 0xFF336699, u"white", u""},
       true,
       "custom_theme_bg_color_4281558681",
       "textcolor_note_brief_text_white",
       "icon_note_type_select_white",
       "icon_lock_select_white",
       "remind_note/"},
      {"time axis",
       u"timeline_note",
       {u"", 0, u"", u"theme16"},
       true,
       "theme_16_note_brief_bkcolor",
       "textcolor_note_brief_text_black",
       "icon_note_type_select_16",
       "icon_lock",
       "timeaxis_note/"},
      {"unknown theme", normal, {u"off", 0, u"", u"theme17"}, false},
      {"case differs", normal, {u"off", 0, u"", u"Theme1"}, false},
      {"unknown style", normal, {u"on", 0xFF000000, u"grey", u"theme1"}, false},
      {"unknown kind", u"paper_note", {u"off", 0, u"", u"theme1"}, false},
  };
  for (const Case& c : cases) {
    NoteRowTheme theme;
    // The result itself is checked first: an unknown theme, letter case, style or kind is refused
    // and not replaced by a default. Choosing a default look is left to the code that fills the
    // rows.
    ASSERT_EQ(BuildNoteRowTheme(c.kind, c.theme, &theme), c.ok) << c.name;
    if (!c.ok) continue;
    // The unselected look is the same in all the good cases. A note's theme shows only in the
    // selected background, text and icons.
    EXPECT_EQ(Text(theme.normal_bk), "white") << c.name;
    EXPECT_EQ(Text(theme.hot_bk), "gray_200") << c.name;
    EXPECT_EQ(Text(theme.selected_bk), c.selected_bk) << c.name;
    EXPECT_EQ(Text(theme.text_color), "textcolor_note_brief_text_black") << c.name;
    EXPECT_EQ(Text(theme.selected_text_color), c.selected_text) << c.name;
    EXPECT_EQ(Text(theme.kind_icon), "icon_note_type_default") << c.name;
    EXPECT_EQ(Text(theme.kind_icon_select), c.icon_select) << c.name;
    EXPECT_EQ(Text(theme.lock_icon), "icon_lock") << c.name;
    EXPECT_EQ(Text(theme.lock_icon_select), c.lock_select) << c.name;
    EXPECT_EQ(Text(theme.kind_folder),
              "../public/theme_free/main/note_brief/" + std::string(c.kind_folder))
        << c.name;
    EXPECT_EQ(Text(theme.lock_folder), "../public/theme_free/main/note_brief/private/") << c.name;
  }
}

// A row is its entry's whole: a theme that cannot be read or built gives
// the kind's look in that kind's default theme, never the look of the note
// the row showed before.
TEST_F(MainBriefsTest, RowsShowTheirOwnNoteWhenTheirThemeCannotBeBuilt) {
  // The two notes get different themes so that a row still wearing its former note's colours can
  // be told apart.
  StoreThemedNote(u"a", u"theme3", 20);
  StoreThemedNote(u"b", u"theme4", 10);
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Tree(form, u"tv_briefs")->GetRootNode();
  Show(form, Content({Entry(u"a"), Entry(u"b")}));
  ui::TreeNode* first = root->GetChildNode(2);
  ui::TreeNode* second = root->GetChildNode(3);
  // The state colours are read as names and not as colour values, so a theme is recognised by the
  // number in its name.
  EXPECT_EQ(Text(first->GetStateColor(ui::kControlStateNormal)), "white");
  EXPECT_EQ(Text(first->GetSelectedStateColor(ui::kControlStateNormal)),
            "theme_3_note_brief_bkcolor");
  // Reads the kind's image from the row. If the control is missing, the returned text has no kind
  // folder in it and the check fails with a readable message.
  const auto kind_icon = [](ui::TreeNode* row) {
    ui::Control* icon = row->FindSubControl(u"control_icon_note_type_default");
    return icon ? Text(icon->GetBkImage()) : std::string("<missing>");
  };
  EXPECT_NE(kind_icon(first).find("normal_note/"), std::string::npos) << kind_icon(first);

  // b's theme turns unreadable as a and b swap places: the second row shows
  // a whole; the first row shows b with a normal note's default look.
  Exec("UPDATE user_normal_notes SET theme='nonsense' WHERE local_note_id='b'");
  NoteIdInfoExType b;
  b.note = UserId(u"normal_note", u"b");
  Show(form, Content({Entry(u"b"), Entry(u"a")}), Ref(b));
  EXPECT_EQ(LabelText(first, u"label_content_default"), "标题b");
  EXPECT_EQ(RowId(first), "normal_note " + IdText(b.note));
  EXPECT_TRUE(first->IsSelected());
  // theme_2 is the default of a normal note. It is neither b's former theme_4 nor theme_3, which
  // this row wore while it showed a, so the row took neither look over.
  EXPECT_EQ(Text(first->GetSelectedStateColor(ui::kControlStateNormal)),
            "theme_2_note_brief_bkcolor");
  EXPECT_EQ(LabelText(second, u"label_content_default"), "标题a");
  EXPECT_EQ(RowId(second), "normal_note " + IdText(UserId(u"normal_note", u"a")));
  EXPECT_FALSE(second->IsSelected());
  // This row showed b before and now has the theme of a, although the row above it could not be
  // built. One bad note must not stop the rows after it.
  EXPECT_EQ(Text(second->GetSelectedStateColor(ui::kControlStateNormal)),
            "theme_3_note_brief_bkcolor");

  // A listed to-do note whose theme cannot be read at all (its row is gone)
  // in the row of a normal note: the to-do kind's icon and default theme.
  NoteListEntry ghost;
  // Nothing is stored under this id, so there is no theme to read at all, unlike b, whose row
  // exists with an unusable value. Only the kind in the id is left to choose a look from.
  MakeUserNoteIdInfo(gAppConstants->note_type_todo, u"ghost", &ghost.note);
  ghost.title = u"标题ghost";
  Show(form, Content({ghost, Entry(u"a")}));
  EXPECT_EQ(RowId(first), "todo_note " + IdText(ghost.note));
  EXPECT_EQ(LabelText(first, u"label_content_default"), "标题ghost");
  EXPECT_NE(kind_icon(first).find("todo_note/"), std::string::npos) << kind_icon(first);
  // The default depends on the kind: theme_4 for a to-do note, where the normal note above got
  // theme_2.
  EXPECT_EQ(Text(first->GetSelectedStateColor(ui::kControlStateNormal)),
            "theme_4_note_brief_bkcolor");
  EXPECT_EQ(Text(second->GetSelectedStateColor(ui::kControlStateNormal)),
            "theme_3_note_brief_bkcolor");
  EXPECT_EQ(RowId(second), "normal_note " + IdText(UserId(u"normal_note", u"a")));
  // The first row has to show b again, since the menu below is expected for b and not for the
  // to-do note shown a moment ago.
  Show(form, Content({Entry(u"b"), Entry(u"a")}), Ref(b));

  // A right click on the first row now opens b's menu.
  Drain();
  // The menu takes its note from the row's current binding. This row has shown a, b, the to-do
  // note and b again, so a handler that kept an earlier note would open the wrong menu.
  form->SendNotify(first, ui::kEventMouseMenu);
  EXPECT_EQ(DrainStarting("menu"),
            (std::vector<std::string>{"menu note normal_note " + IdText(b.note)}));
}

// An entry that came with its colours is dressed from them; one without
// reads its note's stored theme.
TEST_F(MainBriefsTest, RowsTakeTheColoursTheirEntryCarries) {
  StoreThemedNote(u"a", u"theme3", 20);
  StoreThemedNote(u"b", u"theme4", 10);
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Tree(form, u"tv_briefs")->GetRootNode();
  // The stored theme of this note is theme3 while the entry says theme9, so the expected theme_9
  // can only come from the entry.
  NoteListEntry carried = Entry(u"a");
  carried.look =
      std::make_shared<const NoteAppearanceInfo>(NoteAppearanceInfo{u"off", 0, u"", u"theme9"});
  NoteListEntry ghost = Entry(u"ghost");  // no stored row: its colours came along
  ghost.look =
      std::make_shared<const NoteAppearanceInfo>(NoteAppearanceInfo{u"off", 0, u"", u"theme11"});
  // An entry without colours stands between two that have them, so a look carried over from the
  // row before would be noticed.
  Show(form, Content({carried, Entry(u"b"), ghost}));
  const char* expected[] = {"theme_9_note_brief_bkcolor", "theme_4_note_brief_bkcolor",
                            "theme_11_note_brief_bkcolor"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Text(root->GetChildNode(2 + i)->GetSelectedStateColor(ui::kControlStateNormal)),
              expected[i])
        << i;
  }
}

TEST_F(MainBriefsTest, PadlocksFollowPrivacyAndSelection) {
  StoreThemedNote(u"p", u"theme1");
  StoreThemedNote(u"q", u"theme1");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Tree(form, u"tv_briefs")->GetRootNode();
  NoteListEntry locked = Entry(u"p");
  // Private and locked are two separate flags: both together show a closed padlock, private alone
  // shows an open one.
  locked.is_private = locked.is_locked = true;
  NoteListEntry open = Entry(u"q");
  open.is_private = true;
  NoteIdInfoExType q;
  q.note = open.note;
  // The third entry is the note p again under another title and without the flags, and it shows no
  // padlock. The flags come from the entry and not from the note's id. Only q is selected, so one
  // row should use the "select" icons.
  Show(form, Content({locked, open, Entry(u"p", u"plain")}), Ref(q));
  ui::TreeNode* rows[] = {root->GetChildNode(2), root->GetChildNode(3), root->GetChildNode(4)};
  const char* expected[] = {"lock default", "unlock select", ""};
  for (int i = 0; i < 3; ++i) {
    // Joins the visible parts into one word list, so that a wrong extra icon shows up as well as a
    // missing one. The locked and unselected first row gives "lock default", the open and selected
    // second row "unlock select", and a note that isn't private gives an empty string.
    std::string shown;
    if (SubVisible(rows[i], u"bb_lock")) shown += "lock";
    if (SubVisible(rows[i], u"bb_unlock")) shown += "unlock";
    if (SubVisible(rows[i], u"control_icon_lock_default") ||
        SubVisible(rows[i], u"control_icon_unlock_default")) {
      shown += " default";
    }
    if (SubVisible(rows[i], u"control_icon_lock_select") ||
        SubVisible(rows[i], u"control_icon_unlock_select")) {
      shown += " select";
    }
    EXPECT_EQ(shown, expected[i]) << i;
  }
  // The selected row shows its selected label and icon.
  EXPECT_TRUE(SubVisible(rows[1], u"label_content_select"));
  // The two labels replace each other. If both were visible, the title would be drawn twice in the
  // row.
  EXPECT_FALSE(SubVisible(rows[1], u"label_content_default"));
  EXPECT_TRUE(SubVisible(rows[0], u"control_icon_note_type_default"));
}

TEST_F(MainBriefsTest, ClicksShowTheNoteAndTheMenuReachesTheBusinessBase) {
  // Registered before the window opens, so that the panel used for normal notes is the recording
  // one and showing a note leaves a "show" entry.
  RegisterRecordingNormalPanel();
  StoreThemedNote(u"a", u"theme3", 20);
  StoreThemedNote(u"b", u"theme4", 10);
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* root = Tree(form, u"tv_briefs")->GetRootNode();
  // With 20 for a and 10 for b, the window's own list puts a at position 2 and b at position 3.
  // The ASSERT below makes sure of it, since the rest of the test depends on this row being b.
  ui::TreeNode* second = root->GetChildNode(3);
  ASSERT_EQ(LabelText(second, u"label_content_default"), "标题b");
  Drain();
  // Selecting with the event is enough to show the note: it sets the form's current selection and
  // reaches the panel.
  second->Selected(true, true);
  EXPECT_TRUE(NoteRefEqualsNoteId(form->GetCurrentNoteSelection(), UserId(u"normal_note", u"b")));
  EXPECT_EQ(DrainStarting("show"), (std::vector<std::string>{"show b"}));

  form->SendNotify(second->FindSubControl(u"bb_menu"), ui::kEventClick);
  EXPECT_EQ(
      DrainStarting("menu"),
      (std::vector<std::string>{"menu note normal_note " + IdText(UserId(u"normal_note", u"b"))}));
  // The callback was handed over when the menu opened and stays usable, so several choices are
  // made below from one menu without opening it again.
  menu_choice_(kMenuNoteRename);
  EXPECT_EQ(DrainStarting("open"),
            (std::vector<std::string>{"open note rename " + IdText(UserId(u"normal_note", u"b"))}));
  menu_choice_(kMenuNoteTop);
  // The change of the top state is recorded only after the queued work has run, while the rename
  // window above is recorded at once.
  RunUi();
  EXPECT_EQ(DrainStarting("user normal"), (std::vector<std::string>{"user normal ModifyTop"}));
  menu_choice_(kMenuNoteCancelHide);  // no action in the main window
  EXPECT_TRUE(DrainStarting("open").empty());

  // A note gone before its menu opens: the tip, no menu.
  Exec("DELETE FROM user_normal_notes WHERE local_note_id='a'");
  ui::TreeNode* first = root->GetChildNode(2);
  ASSERT_NE(RowId(first), "none");
  // The check makes sense only while the row is still bound to the deleted note. If the list has
  // already moved another note up, a menu would be correct and nothing is checked.
  if (RowId(first) == "normal_note " + IdText(UserId(u"normal_note", u"a"))) {
    form->SendNotify(first->FindSubControl(u"bb_menu"), ui::kEventClick);
    EXPECT_TRUE(DrainStarting("menu").empty());
  }
}

// The greyed twins of a locked note's menu report their choice as the live
// entries do; the checks then say why nothing happens.
TEST_F(MainBriefsTest, TheGreyedEntriesOfALockedPrivateNoteSayWhy) {
  SetWindowLimitChecks(nullptr);  // the data layer's own checks
  RegisterRecordingNormalPanel();
  StoreThemedNote(u"p", u"theme3", 20);
  // The note is made private before the window opens, so it is listed as a locked one.
  Exec("UPDATE user_normal_notes SET privacy='on' WHERE local_note_id='p'");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::TreeNode* row = RowTitled(form, "标题p");
  ASSERT_NE(row, nullptr);
  // Everything below depends on the note being locked. If it weren't, the choices would open
  // windows and the failures would point to the wrong place.
  ASSERT_TRUE(IsNoteLocked(NormalNote(u"p").note));
  auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  ASSERT_NE(tip, nullptr);
  for (int choice : {kMenuNoteRename, kMenuNoteDelete, kMenuNoteExport, kMenuNoteShare,
                     kMenuNoteHistory, kMenuNoteTop, kMenuNoteHide}) {
    SCOPED_TRACE(choice);
    // The same text is expected in each round, so it is cleared first. Otherwise the tip of the
    // round before would let a silent choice pass.
    tip->SetText(u"");
    form->SendNotify(row->FindSubControl(u"bb_menu"), ui::kEventClick);
    // The menu itself must open for a locked note, once per click. Only the choices made from it
    // are refused.
    ASSERT_EQ(DrainStarting("menu").size(), 1u);
    menu_choice_(choice);
    RunUi();
    EXPECT_EQ(Text(tip->GetText()), "请先解锁");
    EXPECT_TRUE(Visible(form, u"hbox_tip"));
    EXPECT_TRUE(DrainStarting("open").empty()) << "nothing opens for a locked note";
  }
}

// A list that is shown again while its row is selected for the menu (the
// selection tells the windows, which refresh) binds the row to another note:
// the menu is still for the note clicked.
TEST_F(MainBriefsTest, TheMenuIsForTheNoteClickedWhenItsSelectionReordersTheList) {
  RegisterRecordingNormalPanel();
  StoreThemedNote(u"a", u"theme3");
  StoreThemedNote(u"b", u"theme4");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  // Both notes were stored with the same fold_at of 0, so the order is set here explicitly and not
  // left to the window's own loading.
  Show(form, Content({Entry(u"a"), Entry(u"b")}));
  ui::TreeNode* row = RowTitled(form, "标题a");
  ASSERT_NE(row, nullptr);
  // Lets the list be changed only once. Show can select rows again, and without this flag the
  // handler could call itself over and over.
  bool reordered = false;
  row->AttachSelect([&](ui::EventArgs*) {
    if (!reordered) {
      reordered = true;
      Show(form, Content({Entry(u"b"), Entry(u"a")}));
    }
    return true;
  });
  Drain();
  // The click on the row's menu button selects the row first, which runs the handler above and
  // binds the row to b before the menu opens.
  form->SendNotify(row->FindSubControl(u"bb_menu"), ui::kEventClick);
  ASSERT_TRUE(reordered);
  EXPECT_EQ(RowId(row), "normal_note " + IdText(UserId(u"normal_note", u"b")))
      << "the row now shows the other note";
  // The menu is for a although the row already shows b, so the note has to be taken from the row
  // before the selection is made. Reading it afterwards would offer to rename or delete the wrong
  // note.
  EXPECT_EQ(
      DrainStarting("menu"),
      (std::vector<std::string>{"menu note normal_note " + IdText(UserId(u"normal_note", u"a"))}));
  // The choice comes later still and must also act on a, so the callback has to hold the note
  // itself and not look it up from the row again.
  menu_choice_(kMenuNoteRename);
  EXPECT_EQ(DrainStarting("open"),
            (std::vector<std::string>{"open note rename " + IdText(UserId(u"normal_note", u"a"))}));
}

}  // namespace
}  // namespace zettrapad::test
