// The normal note's content menu, its formatting children and their
// standalone forms, the selection quick bar and the draft menu, on the
// skin's own layouts: what each entry reports, when and to whom, what closes,
// and the note editor that opens them keeping its focus and selection.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/tile_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/menu/content_quick_bar.h"
#include "src/gui/menu/normal_note_content_menu.h"
#include "src/gui/menu/normal_note_draft_menu.h"
#include "src/gui/menu/note_content_menu_openers.h"
#include "src/gui/menu/text_format_menus.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/emoji_registry.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

namespace fs = std::filesystem;

// The layouts of the normal note's menus.
constexpr const char* kNormalNoteLayouts[] = {
    "vqx_normal_note_content_menu.xml",
    "vqx_normal_note_content_more_menu.xml",
    "vqx_normal_note_content_text_color_menu.xml",
    "vqx_normal_note_content_high_light_menu.xml",
    "vqx_normal_note_content_font_size_menu.xml",
    "vqx_normal_note_content_emoji_menu.xml",
    "vqx_normal_note_content_emoji_menu_item.xml",
    "vqx_normal_note_content_quickly_menu.xml",
    "vqx_normal_note_content_quickly_more_menu.xml",
    "vqx_normal_note_draft_menu.xml",
};

// A 24 x 24 PNG picture at |path|.
void WritePicture(const std::string& path) {
  // The arguments are width, height and bits per pixel. At 24 bits a pixel there is no alpha, so
  // the fourth member of the colour plays no part; the other three are blue 40, green 160 and red
  // 220.
  FIBITMAP* bitmap = FreeImage_Allocate(24, 24, 24);
  RGBQUAD colour{40, 160, 220, 0};
  FreeImage_FillBackground(bitmap, &colour);
  EXPECT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0));
  FreeImage_Unload(bitmap);
}

// Shared ground for the menu tests. Child menus are found by their title and clicked either with
// or without a turn of the message loop. What the callbacks report collects in lists that a test
// takes and empties. A test may also swap a layout of the skin for its own, through a folder that
// TearDown removes again.
class ContentMenusTest : public NoteMenusTest {
 protected:
  // Child menus left open by a test are closed here by title before the base fixture takes down
  // the rest. The inner loop handles several windows under one title, and it ends because a closed
  // menu is no longer found as visible; a Close that merely posted its work would keep it
  // spinning.
  void TearDown() override {
    for (const char16_t* id :
         {kTextColorChildId, kHighLightChildId, kFontSizeChildId, kEmojiChildId, kMoreChildId}) {
      while (ui::CMenuWnd* child = Menu(id)) child->Close();
    }
    NoteMenusTest::TearDown();
    // The folder name is set on the first UseLayout of a test, so an unchanged skin costs nothing
    // here. The builder's cache goes first, or a layout parsed from the changed skin could be
    // built again by the next test.
    if (!disk_skin_.empty()) {
      ui::WindowBuilder::ClearCache();
      fs::remove_all(disk_skin_);
    }
  }

  static ui::CMenuWnd* Menu(const std::u16string& title) {
    return ui::CMenuWnd::FindVisibleMenu(title);
  }
  // Points at |name| of |menu| as the pointer would.
  void Enter(ui::CMenuWnd* menu, const std::u16string& name) {
    // A fatal assertion leaves just this helper, not the test that called it. The caller goes on,
    // so tests check the child they expect right after Enter before they use it.
    ASSERT_NE(menu, nullptr);
    ui::Control* item = menu->FindControl(name);
    ASSERT_NE(item, nullptr) << Text(name);
    // The event goes straight to the control, so neither the real pointer nor the layout matters.
    // The loop then runs, so work that the hover posted is done before the caller looks for a
    // child.
    item->SendEvent(ui::kEventMouseEnter);
    RunUi();
  }
  // A click that leaves the loop alone, so what it delivered at once shows.
  static void ClickOnly(ui::CMenuWnd* menu, ui::Control* item) {
    // Menu elements and plain controls such as swatches and buttons take a click differently: the
    // former through Activate, the latter through a click event. The null check also catches the
    // null that SwatchAt gives for a missing swatch.
    ASSERT_NE(item, nullptr);
    if (auto* element = dynamic_cast<ui::CMenuElementUI*>(item)) {
      element->Activate();
    } else {
      item->SendEvent(ui::kEventClick);
    }
    (void)menu;
  }
  // Indexes count from 0 over the direct children of the tile box. A null menu, a missing box or
  // an index past the end gives null, which ClickOnly turns into a test failure.
  static ui::Control* SwatchAt(ui::CMenuWnd* menu, const std::u16string& tiles, int index) {
    auto* box = menu ? dynamic_cast<ui::TileBox*>(menu->FindControl(tiles)) : nullptr;
    return box && index < box->GetCount() ? box->GetItemAt(index) : nullptr;
  }
  static ui::Control* Sub(ui::CMenuWnd* menu, const std::u16string& item,
                          const std::u16string& name) {
    auto* box = menu ? dynamic_cast<ui::Box*>(menu->FindControl(item)) : nullptr;
    return box ? box->FindSubControl(name) : nullptr;
  }
  // The file names the tiles of |row| show, in order.
  static std::vector<std::string> Tiles(ui::CMenuWnd* menu, const std::u16string& row) {
    std::vector<std::string> names;
    auto* box = menu ? dynamic_cast<ui::Box*>(menu->FindControl(row)) : nullptr;
    // A null box skips the loop, so a missing row and an empty one both give an empty list. Tests
    // that expect no tiles therefore check first that the menu itself opened.
    for (int i = 0; box && i < box->GetCount(); ++i) {
      names.push_back(fs::path(Text(box->GetItemAt(i)->GetBkImage())).filename().string());
    }
    return names;
  }

  // From here on |layout| (below the theme's folder) is the skin's own less
  // the lines naming the controls |dropped|, or |text| when given.
  void UseLayout(const std::string& layout, const std::vector<std::string>& dropped,
                 const std::string& text = "") {
    // Read before the switch below, from whichever source is in force. On a second call in one
    // test that is the disk folder, where DiskSkinTheme has already put the menus.
    std::optional<std::string> own =
        ui::GlobalManager::ReadResource(u"resources/themes/default/" + nbase::Utf8ToWide(layout));
    ASSERT_TRUE(own) << layout;
    std::string kept;
    std::stringstream lines(*own);
    for (std::string line; std::getline(lines, line);) {
      bool drop = false;
      for (const std::string& name : dropped) {
        // The search includes both quotes, so dropping "bb_more" would leave a control named
        // "bb_more_x" alone. The whole line goes, which keeps the XML well formed as long as the
        // control opens and closes on that one line.
        drop = drop || line.find("name=\"" + name + "\"") != std::string::npos;
      }
      if (!drop) kept += line + "\n";
    }
    const fs::path theme = DiskSkinTheme();
    const fs::path file = theme / layout;
    // The stream is a temporary that ends with this statement, so the text is written and the file
    // closed before the skin is switched and a menu reads it.
    std::ofstream(file) << (text.empty() ? kept : text);
    // The order matters: the archive is let go, the disk folder becomes the source, and then the
    // cached layouts are dropped so that the next menu is built from the new file rather than from
    // what was parsed earlier.
    ui::GlobalManager::CloseResZip();
    ui::GlobalManager::SetResourceDiskRoot(disk_skin_.string());
    ui::WindowBuilder::ClearCache();
  }

  // A skin folder on disk with the normal note's menu layouts as the
  // archive has them; the first call makes it.
  fs::path DiskSkinTheme() {
    // The process id keeps two test runs on one machine from writing into, or deleting, the same
    // folder.
    const fs::path theme = fs::temp_directory_path() /
                           ("zp_content_menus_skin_" + std::to_string(::getpid())) /
                           "resources/themes/default";
    if (!disk_skin_.empty()) return theme;
    // Three steps up from resources/themes/default lead to the skin folder itself, which is both
    // the disk root given to the resource manager and what TearDown deletes. Setting the member
    // also marks the folder as made, so later calls return early and keep files that UseLayout has
    // changed.
    disk_skin_ = theme.parent_path().parent_path().parent_path();
    fs::remove_all(disk_skin_);
    fs::create_directories(theme / "menu/main/normal_note");
    for (const char* name : kNormalNoteLayouts) {
      const std::string path = std::string("menu/main/normal_note/") + name;
      std::optional<std::string> own =
          ui::GlobalManager::ReadResource(u"resources/themes/default/" + nbase::Utf8ToWide(path));
      // A layout that can't be read fails the test but is still written, as an empty file, so the
      // copying goes on and the remaining names are checked in the same run.
      EXPECT_TRUE(own) << path;
      std::ofstream(theme / path) << own.value_or("");
    }
    return theme;
  }

  std::function<void(const std::u16string&)> Names() {
    return [this](const std::u16string& name) { names_.push_back(Text(name)); };
  }
  // Taking the list also empties it, so a check sees what was reported since the previous check,
  // and a second unwanted report shows up in the next one.
  std::vector<std::string> TakeNames() { return std::exchange(names_, {}); }

  void OpenContent(NormalNoteContentMenuCallbacks callbacks = {}) {
    // Recorders are put in just where the test gave no callback, so a test can replace one of them
    // and still have the other recorded.
    if (!callbacks.on_choice) callbacks.on_choice = Choice();
    if (!callbacks.on_text_color) callbacks.on_text_color = Names();
    ShowNormalNoteContentMenu(100, {20, 20}, std::move(callbacks));
    RunUi();
    ASSERT_NE(Shown(), nullptr);
  }

  std::vector<std::string> names_;
  fs::path disk_skin_;
};

TEST_F(ContentMenusTest, EachEntryOfTheContentMenuReportsItsValue) {
  const struct {
    const char16_t* name;
    int value;
    bool stays_open;
  } cases[] = {
      {u"me_copy", kContentCopy, false},
      {u"me_cut", kContentCut, false},
      {u"me_paste", kContentPaste, false},
      {u"bb_select_all", kContentSelectAll, true},
      {u"bb_bold", kContentBold, true},
      {u"bb_break", kContentStrikeout, true},
      {u"bb_italic", kContentItalic, true},
      {u"bb_underline", kContentUnderline, true},
      {u"me_insert_image", kContentInsertImages, false},
      {u"me_about_hotkey", kContentAboutHotkey, false},
  };
  // A fresh menu for every row keeps a state left by one entry from touching the next. Comparing
  // the whole list, not its last item, also proves that a click reports exactly once.
  for (const auto& c : cases) {
    OpenContent();
    Click(c.name);
    EXPECT_EQ(TakeChoices(), std::vector<int>{c.value}) << Text(c.name);
    EXPECT_EQ(Shown() != nullptr, c.stays_open) << Text(c.name);
    // Runs after the closing entries too, where no menu is left to close, so CloseShown has to
    // accept that.
    CloseShown();
  }
  // One menu takes three clicks here: bold twice, giving two equal reports with no loss or
  // merging, and then copy, which reports and ends the menu.
  OpenContent();
  Click(u"bb_bold");
  ASSERT_NE(Shown(), nullptr) << "a format button leaves the menu open";
  Click(u"bb_bold");
  EXPECT_EQ(TakeChoices(), (std::vector<int>{kContentBold, kContentBold}));
  Click(u"me_copy");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kContentCopy});
  EXPECT_EQ(Shown(), nullptr);

  const std::pair<const char16_t*, int> more[] = {{u"me_insert_link", kContentLink},
                                                  {u"me_insert_sheet", kContentInsertSheet},
                                                  {u"me_insert_spliter", kContentInsertSpliter},
                                                  {u"me_insert_indent", kContentInsertIndent}};
  // These entries sit in the child, which has to be opened by pointing at its entry first. They
  // report through the same choice callback as the parent's own entries, and the child then closes
  // by itself, while CloseShown clears away the parent.
  for (const auto& [name, value] : more) {
    OpenContent();
    Enter(Shown(), u"bb_more");
    ui::CMenuWnd* child = Menu(kMoreChildId);
    ASSERT_NE(child, nullptr);
    ClickIn(child, name);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(name);
    EXPECT_EQ(Menu(kMoreChildId), nullptr) << "the element closes the child";
    CloseShown();
  }
}

TEST_F(ContentMenusTest, PointingOpensOneChildBesideItsEntryAndPlainEntriesCloseIt) {
  OpenContent();
  ui::CMenuWnd* menu = Shown();
  Enter(menu, u"bb_text_color");
  ui::CMenuWnd* colours = Menu(kTextColorChildId);
  ASSERT_NE(colours, nullptr);
  Enter(menu, u"bb_text_color");
  // Comparing the window pointers shows that the same child is kept; one closed and opened anew
  // under the same title would pass a plain check for being there.
  EXPECT_EQ(Menu(kTextColorChildId), colours) << "pointing again opens nothing new";

  Enter(menu, u"bb_font_size");
  EXPECT_EQ(Menu(kTextColorChildId), nullptr) << "the colour child gives way";
  ui::CMenuWnd* sizes = Menu(kFontSizeChildId);
  ASSERT_NE(sizes, nullptr);
  // The visible frames are compared because a shadow around a window would shift its edges. The
  // entry's position is relative to the menu, so the menu's top is added: with the menu at 20 and
  // the entry at 150, the child's top should lie within 8 pixels of 170.
  const ui::UiRect parent = dynamic_cast<MenuWndSteps*>(menu)->GetRectWithoutShadow();
  const ui::UiRect child = dynamic_cast<MenuWndSteps*>(sizes)->GetRectWithoutShadow();
  const ui::UiRect entry = menu->FindControl(u"bb_font_size")->GetPos();
  EXPECT_NEAR(child.left, parent.right, 8) << "beside the menu";
  EXPECT_NEAR(child.top, parent.top + entry.top, 8) << "at its entry";

  // Two kinds of entry without a child are told apart here: pointing at the numbering entry leaves
  // the open size child alone, while pointing at the cut entry closes it.
  Enter(menu, u"bb_number");
  EXPECT_NE(Menu(kFontSizeChildId), nullptr) << "numbering opens nothing and closes nothing";
  Enter(menu, u"me_cut");
  EXPECT_EQ(Menu(kFontSizeChildId), nullptr);
  Enter(menu, u"bb_text_bkcolor");
  ASSERT_NE(Menu(kHighLightChildId), nullptr);
  menu->Close();
  RunUi();
  EXPECT_EQ(Menu(kHighLightChildId), nullptr) << "closing the menu closes its child";
}

TEST_F(ContentMenusTest, MenusMissingSomeEntriesStillWork) {
  // The removed entries are ones the menu code would look up by name. Opening the menu, then using
  // a button, a child and an element, shows that a lookup finding nothing does not stop the others
  // from being wired.
  UseLayout("menu/main/normal_note/vqx_normal_note_content_menu.xml",
            {"bb_number", "me_about_hotkey"});
  OpenContent();
  EXPECT_EQ(Entries(),
            "me_copy me_cut me_paste bb_select_all bb_bold bb_break bb_italic bb_underline "
            "bb_text_color bb_text_bkcolor bb_font_size me_insert_image bb_insert_emoji bb_more");
  Click(u"bb_italic");
  Enter(Shown(), u"bb_text_color");
  EXPECT_NE(Menu(kTextColorChildId), nullptr);
  Click(u"me_paste");
  // Both reports are taken together: italic leaves the menu open, pointing at the colour entry
  // reports nothing, and paste ends it, so the list holds two values in the order of the clicks.
  EXPECT_EQ(TakeChoices(), (std::vector<int>{kContentItalic, kContentPaste}));

  UseLayout("menu/main/normal_note/vqx_normal_note_draft_menu.xml", {"me_view_original"});
  // The draft menu closes after a choice, so it is opened again for the second entry.
  for (const auto& [name, value] : {std::pair{u"me_discard_draft", kDraftDiscard},
                                    std::pair{u"me_try_upload", kDraftRetryUpload}}) {
    ShowNormalNoteDraftMenu(100, {10, 10}, Choice(), nullptr, nullptr);
    RunUi();
    EXPECT_EQ(Entries(), "me_discard_draft me_try_upload");
    Click(name);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value});
    EXPECT_EQ(Shown(), nullptr);
  }
}

TEST_F(ContentMenusTest, SwatchesAreNamedByTheirPlaceAndSizesByTheirLabels) {
  ShowTextColorMenu({300, 300}, Names(), {});
  RunUi();
  ui::CMenuWnd* menu = Shown();
  for (const auto& [tiles, name] :
       {std::pair{u"tb_text_color", "color_table_0"},
        std::pair{u"tb_text_standard_color", "standard_color_table_0"}}) {
    // The click alone is sent, and the loop runs after it, because a standalone menu posts its
    // report instead of delivering it inside the click.
    ClickOnly(menu, SwatchAt(menu, tiles, 0));
    RunUi();
    EXPECT_EQ(TakeNames(), std::vector<std::string>{name});
    // The background colour holds the name of a skin colour, not a number, so the swatch and the
    // report can be compared as text. The lookup below proves that the name also resolves to a
    // colour.
    EXPECT_EQ(Text(Sub(menu, tiles, u"vbox_color")->GetBkColor()), name) << "it shows its colour";
    EXPECT_TRUE(ui::GlobalManager::FindTextColor(nbase::Utf8ToWide(name))) << "the skin names it";
  }
  ClickOnly(menu, menu->FindControl(u"bb_default_text_color"));
  RunUi();
  EXPECT_EQ(TakeNames(), std::vector<std::string>{"default_text_color"});
  CloseShown();

  ShowHighLightMenu({300, 300}, Names(), {});
  RunUi();
  // Two clicks come before the loop runs, so two reports wait in the queue and must arrive in
  // order. The clear button reports an empty name, and the fifth standard swatch, index 4, reports
  // standard_color_table_4.
  ClickOnly(Shown(), Shown()->FindControl(u"btn_clear_highlight"));
  ClickOnly(Shown(), SwatchAt(Shown(), u"tb_highlight_standard_color", 4));
  RunUi();
  EXPECT_EQ(TakeNames(), (std::vector<std::string>{"", "standard_color_table_4"}));
  CloseShown();

  // A swatch without its colour box keeps its place in the count.
  const std::string swatch =
      "<ButtonBox width=\"18\" height=\"18\"><VBox name=\"vbox_color\" "
      "mouse=\"false\"/></ButtonBox>";
  UseLayout("menu/main/normal_note/vqx_normal_note_content_text_color_menu.xml", {},
            "<Window><VBox width=\"200\" height=\"auto\"><TileBox name=\"tb_text_color\" "
            "height=\"auto\" columns=\"3\" itemsize=\"18,18\">" +
                swatch + "<ButtonBox width=\"18\" height=\"18\"/>" + swatch +
                "</TileBox></VBox></Window>");
  UseLayout(
      "menu/main/normal_note/vqx_normal_note_content_font_size_menu.xml", {},
      "<Window><VBox width=\"90\" height=\"auto\"><VBox name=\"vbox_font_size\" "
      "height=\"auto\">"
      "<ButtonBox height=\"20\"><Label name=\"label_font_size_name\" text=\"12\"/></ButtonBox>"
      "<ButtonBox height=\"20\"><Label name=\"label_font_size_name\" text=\"12abc\"/></ButtonBox>"
      "<ButtonBox height=\"20\"><Label name=\"label_font_size_name\" text=\"abc\"/></ButtonBox>"
      "</VBox></VBox></Window>");
  ShowTextColorMenu({300, 300}, Names(), {});
  RunUi();
  // The middle tile has no colour box, so clicking it reports nothing, yet it still uses up number
  // 1: the third tile is color_table_2, not color_table_1. Numbering by the boxes found would
  // shift the names of the swatches after a gap.
  for (int i : {0, 1, 2}) ClickOnly(Shown(), SwatchAt(Shown(), u"tb_text_color", i));
  RunUi();
  EXPECT_EQ(TakeNames(), (std::vector<std::string>{"color_table_0", "color_table_2"}));
  CloseShown();

  std::vector<int> sizes;
  for (int row : {0, 1, 2}) {
    // The menu is opened for every row because the standalone size menu closes after a choice. The
    // three labels "12", "12abc" and "abc" become 12, 12 and 0: the leading digits count, and a
    // label without them still reports, as 0.
    ShowFontSizeMenu({300, 300}, [&sizes](int size) { sizes.push_back(size); }, {});
    RunUi();
    auto* rows = dynamic_cast<ui::Box*>(Shown()->FindControl(u"vbox_font_size"));
    ASSERT_NE(rows, nullptr);
    ClickOnly(Shown(), rows->GetItemAt(row));
    RunUi();
  }
  EXPECT_EQ(sizes, (std::vector<int>{12, 12, 0}));
}

TEST_F(ContentMenusTest, ParseWideIntReadsTheLeadingNumber) {
  // Leading blanks and a sign are accepted and reading stops at the first character that isn't a
  // digit, so "-3px" gives -3. Text with no leading number, the empty one included, gives 0 rather
  // than an error.
  const std::pair<const char16_t*, int> cases[] = {{u"12", 12}, {u"12abc", 12}, {u"abc", 0},
                                                   {u"", 0},    {u"  +16", 16}, {u"-3px", -3}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseWideInt(text), value) << Text(text);
  // Just the sign is checked, not the exact value: a number of twenty digits doesn't fit an int,
  // and a result that wrapped could come out negative or zero.
  EXPECT_GT(ParseWideInt(u"99999999999999999999"), 0) << "a long number does not wrap";
}

TEST_F(ContentMenusTest, AChildDeliversInsideTheClickAStandaloneMenuAfterIt) {
  OpenContent();
  Enter(Shown(), u"bb_text_color");
  ui::CMenuWnd* child = Menu(kTextColorChildId);
  ASSERT_NE(child, nullptr);
  // No turn of the loop lies between this click and the check, so a child that posted its report
  // would fail here. The check after RunUi then shows that the child does not close itself; the
  // callback used here merely records the name.
  ClickOnly(child, SwatchAt(child, u"tb_text_color", 1));
  EXPECT_EQ(TakeNames(), std::vector<std::string>{"color_table_1"}) << "inside the click";
  RunUi();
  EXPECT_EQ(Menu(kTextColorChildId), child) << "the child leaves closing to its opener";
  CloseShown();

  struct Case {
    const char* name;
    std::function<void()> open;
    std::u16string item;
    bool stays_open;
  };
  // Declared ahead of the cases because the font size case refers to it. The recorded names and
  // this list together show what a case delivered, whichever kind of value its menu reports.
  std::vector<int> sizes;
  const Case cases[] = {
      {"text colour",
       [&] {
         ShowTextColorMenu({300, 300}, Names(), {});
       },
       u"tb_text_color", true},
      {"highlight",
       [&] {
         ShowHighLightMenu({300, 300}, Names(), {});
       },
       u"tb_highlight_color", true},
      {"font size",
       [&] {
         ShowFontSizeMenu({300, 300}, [&sizes](int s) { sizes.push_back(s); }, {});
       },
       u"vbox_font_size", false},
  };
  for (const Case& c : cases) {
    c.open();
    RunUi();
    ui::CMenuWnd* menu = Shown();
    ASSERT_NE(menu, nullptr) << c.name;
    auto* box = dynamic_cast<ui::Box*>(menu->FindControl(c.item));
    ASSERT_NE(box, nullptr) << c.name;
    ClickOnly(menu, box->GetItemAt(0));
    // First half of the check: straight after the click both lists must be empty. After the loop
    // runs, their sizes must add up to 1, so exactly one report came, and of one kind.
    EXPECT_TRUE(names_.empty() && sizes.empty()) << c.name << ": nothing inside the click";
    RunUi();
    EXPECT_EQ(names_.size() + sizes.size(), 1u) << c.name;
    EXPECT_EQ(Shown() != nullptr, c.stays_open) << c.name;
    names_.clear();
    sizes.clear();
    CloseShown();
  }
  EXPECT_TRUE(sizes.empty());
}

// Emoji files in the program's emoji folder and a registry on a manual clock.
class EmojiMenusTest : public ContentMenusTest {
 protected:
  // The pictures are written before the registry is made, so it starts with three files there. The
  // folder string is joined directly to the file names and so has to end with a separator. The
  // clock reads now_ at every call, which lets a test move time by changing that field.
  void SetUp() override {
    ContentMenusTest::SetUp();
    folder_ = GetAppInfo().emoji_folder;
    fs::create_directories(folder_);
    for (const char* name : {"a.png", "b.png", "c.png"}) WritePicture(folder_ + name);
    registry_ =
        std::make_unique<EmojiRegistry>(nbase::Utf8ToWide(folder_), [this] { return now_; });
  }
  ui::CMenuWnd* OpenStandalone(EmojiChoice choice) {
    // The menu gets a plain pointer while the fixture keeps ownership, so the registry has to live
    // as long as the menu. Tests close the menu before they replace it.
    ShowEmojiMenu({300, 300}, std::move(choice), {}, registry_.get());
    RunUi();
    return Shown();
  }
  void Choose(ui::CMenuWnd* menu, const std::u16string& row, int index) {
    auto* box = dynamic_cast<ui::Box*>(menu->FindControl(row));
    ASSERT_TRUE(box && index < box->GetCount());
    ClickOnly(menu, box->GetItemAt(index));
  }
  // Asks the registry, not the menu, so it can be called inside a choice callback to see whether
  // the stamp was already made at that moment.
  bool Recent(const std::string& name) {
    std::vector<std::u16string> recent;
    registry_->GetRecentEmojis(&recent);
    return std::find(recent.begin(), recent.end(), nbase::Utf8ToWide(name)) != recent.end();
  }

  std::string folder_;
  int64_t now_ = 1'700'000'000;
  std::unique_ptr<EmojiRegistry> registry_;
};

TEST_F(EmojiMenusTest, TilesForTheFilesThereAndTheLastChosenLeadsTheRecentRow) {
  // The file goes after the registry was made, so the registry has had the chance to know it. The
  // tiles must follow what is in the folder when the menu opens.
  fs::remove(folder_ + "c.png");
  // Starts as false so that a callback that didn't run can't pass for one that saw the stamp. The
  // child form below starts its flag as true for the same reason, since there the stamp is
  // expected to be missing.
  bool stamped_first = false;
  ui::CMenuWnd* menu = OpenStandalone([&](const std::u16string& name) {
    names_.push_back(Text(name));
    stamped_first = Recent(Text(name));
  });
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Tiles(menu, u"tb_emoji"), (std::vector<std::string>{"a.png", "b.png"}))
      << "no tile for a file that is gone";
  EXPECT_TRUE(Tiles(menu, u"hbox_recent_emoji").empty());
  Choose(menu, u"tb_emoji", 1);
  EXPECT_TRUE(names_.empty()) << "posted";
  RunUi();
  EXPECT_EQ(TakeNames(), std::vector<std::string>{"b.png"});
  EXPECT_TRUE(stamped_first) << "the standalone menu stamps before it reports";
  EXPECT_EQ(Shown(), menu) << "and stays open";
  CloseShown();

  // The child form reports first and stamps after.
  now_ += 60;
  // The parent is built by hand, not with OpenContent, so that the child can be given the test's
  // own registry and callback.
  auto* parent = new NofocusMultiMenuWnd(nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent->Init(kContentMenuLayout, {20, 20}, ui::CMenuWnd::kPopupDown, true));
  parent->SetText(kAutoCloseMenuTitle);
  parent->Show();
  bool stamped_before = true;
  auto* child = parent->ShowChildMenu<NormalNoteContentEmojiChildMenu>(
      kEmojiMenuLayout, kEmojiChildId, ui::UiPoint{200, 20},
      EmojiChoice([&](const std::u16string& name) {
        names_.push_back(Text(name));
        stamped_before = Recent(Text(name));
      }),
      registry_.get());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(Tiles(child, u"hbox_recent_emoji"), std::vector<std::string>{"b.png"});
  Choose(child, u"tb_emoji", 0);
  EXPECT_EQ(TakeNames(), std::vector<std::string>{"a.png"}) << "inside the click";
  EXPECT_FALSE(stamped_before);
  EXPECT_TRUE(Recent("a.png"));
  CloseShown();

  menu = OpenStandalone(Names());
  EXPECT_EQ(Tiles(menu, u"hbox_recent_emoji"), (std::vector<std::string>{"a.png", "b.png"}));
  // Index 1 of the recent row is b.png, the older of the two. Taking the second tile shows that
  // the row reports the tile clicked and not simply the latest emoji.
  Choose(menu, u"hbox_recent_emoji", 1);
  RunUi();
  EXPECT_EQ(TakeNames(), std::vector<std::string>{"b.png"}) << "a recent tile reports too";
}

TEST_F(EmojiMenusTest, AnEmptyOrMissingFolderGivesAnEmptyMenu) {
  for (const char* name : {"a.png", "b.png", "c.png"}) fs::remove(folder_ + name);
  // Made again after the files are gone, so this registry has not seen them at all, unlike the one
  // in the test above that loses a file later. The second half goes further and removes the folder
  // itself.
  registry_ = std::make_unique<EmojiRegistry>(nbase::Utf8ToWide(folder_), [this] { return now_; });
  ui::CMenuWnd* menu = OpenStandalone(Names());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Tiles(menu, u"tb_emoji").empty());
  CloseShown();
  fs::remove_all(folder_);
  registry_ = std::make_unique<EmojiRegistry>(nbase::Utf8ToWide(folder_), [this] { return now_; });
  menu = OpenStandalone(Names());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Tiles(menu, u"tb_emoji").empty());
}

class QuickBarTest : public ContentMenusTest {
 protected:
  // The callbacks write into one list with a word in front, so a test sees which of them ran and
  // in what order. "apply" stands for a click on the bar's colour button, "pick" for a colour
  // chosen in the child; choices by number go to the separate choice list.
  ui::CMenuWnd* OpenBar() {
    QuickBarCallbacks c;
    c.choice = Choice();
    c.apply_text_color = Record("apply text");
    c.apply_highlight = Record("apply back");
    c.text_color_chosen = Record("pick text");
    c.highlight_chosen = Record("pick back");
    c.font_size = [this](int size) { said_.push_back("size " + std::to_string(size)); };
    ShowNormalNoteContentQuickMenu({300, 300}, nullptr, std::move(c), nullptr, nullptr);
    RunUi();
    return Shown();
  }
  ColorChoice Record(const std::string& what) {
    // The word is captured by value because the callback outlives this call, and the string it was
    // given may be a temporary.
    return [this, what](const std::u16string& name) { said_.push_back(what + " " + Text(name)); };
  }
  std::string SwatchColour(ui::CMenuWnd* bar, const std::u16string& item) {
    ui::Control* swatch = Sub(bar, item, u"control_color");
    return swatch ? Text(swatch->GetBkColor()) : "<none>";
  }
  std::vector<std::string> TakeSaid() { return std::exchange(said_, {}); }
  std::vector<std::string> said_;
};

TEST_F(QuickBarTest, TheSwatchesShowTheRememberedColoursTheSkinKnows) {
  struct Case {
    const char* name;
    std::string update;  // empty: the stored defaults
    std::string text;
    std::string back;
  };
  // The last case drops the settings table, so it has to stay last: an update after it would have
  // no table to change. The middle case gives one unknown name and one empty name, and both must
  // fall back to the same colours as settings that can't be read.
  const Case cases[] = {
      {"remembered",
       "UPDATE normal_note_setting SET selected_text_default_color='color_table_5', "
       "selected_text_default_bgcolor='standard_color_table_7'",
       "color_table_5", "standard_color_table_7"},
      {"names the skin lacks",
       "UPDATE normal_note_setting SET selected_text_default_color='no_such', "
       "selected_text_default_bgcolor=''",
       "color_table_0", "color_table_2"},
      {"unreadable settings", "DROP TABLE normal_note_setting", "color_table_0", "color_table_2"},
  };
  for (const Case& c : cases) {
    // The settings change before the bar opens, and the bar is closed after every case, because
    // the colours are expected to be read at opening.
    Exec(c.update);
    ui::CMenuWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr) << c.name;
    EXPECT_EQ(SwatchColour(bar, u"bb_text_color"), c.text) << c.name;
    EXPECT_EQ(SwatchColour(bar, u"bb_text_bkcolor"), c.back) << c.name;
    CloseShown();
  }
}

TEST_F(QuickBarTest, ColoursChosenInAChildBecomeTheSwatchAndTheSizeChildStays) {
  ui::CMenuWnd* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  // Colour entries on the bar come in pairs: the "_select" part opens the child, and the other
  // part applies the colour the swatch now shows. Picking index 3 must therefore change the swatch
  // first, so that the following click applies color_table_3.
  Click(u"bb_text_color_select");
  ui::CMenuWnd* child = Menu(kTextColorChildId);
  ASSERT_NE(child, nullptr) << "opened by a click";
  ClickOnly(child, SwatchAt(child, u"tb_text_color", 3));
  RunUi();
  EXPECT_EQ(Menu(kTextColorChildId), nullptr);
  EXPECT_EQ(SwatchColour(bar, u"bb_text_color"), "color_table_3");
  EXPECT_EQ(TakeSaid(), std::vector<std::string>{"pick text color_table_3"});
  Click(u"bb_text_color");
  EXPECT_EQ(TakeSaid(), std::vector<std::string>{"apply text color_table_3"});

  Click(u"bb_text_bkcolor_select");
  child = Menu(kHighLightChildId);
  ASSERT_NE(child, nullptr);
  ClickOnly(child, child->FindControl(u"btn_clear_highlight"));
  RunUi();
  EXPECT_EQ(SwatchColour(bar, u"bb_text_bkcolor"), "") << "clearing empties the swatch";
  Click(u"bb_text_bkcolor");
  // Clearing reports an empty name, so the recorded text ends with the blank after the word.
  // Applying afterwards passes the empty name on as well instead of going back to the earlier
  // colour.
  EXPECT_EQ(TakeSaid(), (std::vector<std::string>{"pick back ", "apply back "}));

  Click(u"bb_font_size");
  child = Menu(kFontSizeChildId);
  ASSERT_NE(child, nullptr);
  auto* rows = dynamic_cast<ui::Box*>(child->FindControl(u"vbox_font_size"));
  ClickOnly(child, rows->GetItemAt(2));
  RunUi();
  EXPECT_EQ(TakeSaid(), std::vector<std::string>{"size 16"});
  EXPECT_EQ(Menu(kFontSizeChildId), child) << "the size child stays";
  // Just the press is sent, without a click, which shows that the press itself closes the child.
  // The full click below then still has to report bold and leave the bar open.
  bar->FindControl(u"bb_bold")->SendEvent(ui::kEventMouseButtonDown);
  RunUi();
  EXPECT_EQ(Menu(kFontSizeChildId), nullptr) << "a press on the bar closes it";
  Click(u"bb_bold");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kQuickBold});
  EXPECT_EQ(Shown(), bar);
}

TEST_F(QuickBarTest, EntriesReportTheirValuesAndTheMoreChildHidesTheBar) {
  const struct {
    const char16_t* name;
    int value;
    bool closes;
  } entries[] = {
      {u"btn_indent", kQuickIndent, false},
      {u"bb_break", kQuickStrikeout, false},
      {u"bb_italic", kQuickItalic, false},
      {u"bb_underline", kQuickUnderline, false},
      {u"btn_font_size_add", kQuickFontSizeAdd, false},
      {u"btn_font_size_minus", kQuickFontSizeMinus, false},
      {u"me_link", kQuickLink, true},
      {u"me_copy", kQuickCopy, true},
      {u"me_cut", kQuickCut, true},
      {u"me_paste", kQuickPaste, true},
  };
  for (const auto& e : entries) {
    // The bar is opened anew only if the previous entry closed it. The first six entries thus
    // share one bar, which also shows that it goes on working after a choice.
    if (!Shown()) {
      ASSERT_NE(OpenBar(), nullptr);
    }
    Click(e.name);
    EXPECT_EQ(TakeChoices(), std::vector<int>{e.value}) << Text(e.name);
    EXPECT_EQ(Shown() == nullptr, e.closes) << Text(e.name);
  }

  for (const auto& [name, value] : {std::pair{u"me_hide_once", kQuickHideUntilRestart},
                                    std::pair{u"me_hide_forever", kQuickHideForever}}) {
    ASSERT_NE(OpenBar(), nullptr);
    Click(u"bb_more");
    ui::CMenuWnd* more = Menu(kMoreChildId);
    ASSERT_NE(more, nullptr);
    ClickIn(more, name);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value});
    EXPECT_EQ(Menu(kMoreChildId), nullptr);
    CloseShown();
  }
  ASSERT_NE(OpenBar(), nullptr);
  // The numbering entry is the odd one here: it reports no value and still closes the bar.
  Click(u"me_number");
  EXPECT_TRUE(TakeChoices().empty());
  EXPECT_EQ(Shown(), nullptr);
}

// The last part covers leaving without a choice: a press far from the menu closes it and runs the
// close callback, while the choice callback stays silent, so a caller can tell the two apart.
TEST_F(ContentMenusTest, TheDraftMenuReportsOnceAndAClickOutsideClosesIt) {
  for (const auto& [name, value] : {std::pair{u"me_view_original", kDraftShowOriginal},
                                    std::pair{u"me_discard_draft", kDraftDiscard},
                                    std::pair{u"me_try_upload", kDraftRetryUpload}}) {
    ShowNormalNoteDraftMenu(100, {10, 10}, Choice(), nullptr, nullptr);
    RunUi();
    Click(name);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value});
    EXPECT_EQ(Shown(), nullptr);
  }
  bool closed = false;
  ShowNormalNoteDraftMenu(100, {10, 10}, Choice(), nullptr, [&closed] { closed = true; });
  RunUi();
  ASSERT_NE(Shown(), nullptr);
  backend_->ClickOutside({900, 700});
  RunUi();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(TakeChoices().empty());
}

// A window with a content editor, its menus the program's own.
class EditorForm : public TestForm {
 public:
  using TestForm::TestForm;
  ui::RichEdit* GetContentRichEdit() override { return edit; }
  void CloseOpenContentMenu() override {
    // The closer is taken out before it runs, so it runs once at most, and a call that comes back
    // here while the menu is closing finds nothing to do instead of starting over.
    if (auto run = std::exchange(closer, nullptr)) run();
  }
  void SetOpenContentMenuCloser(std::function<void()> c) override { closer = std::move(c); }
  // A limit well above the length of the test's text, so that inserting pictures is not refused
  // for want of room.
  bool GetContentTextLimit(int* out) override {
    *out = 5000;
    return true;
  }
  ui::RichEdit* edit = nullptr;
  std::function<void()> closer;
};

class NoteEditorMenusTest : public ContentMenusTest {
 protected:
  // Builds a note window as the editor code expects it: the menus registered, a session whose
  // image folder is a temporary one, a current note of the normal type with an id, and a focused
  // editor in which "world", characters 6 to 11, is selected.
  void SetUp() override {
    ContentMenusTest::SetUp();
    FillNoteContentMenus();
    dir_ = fs::temp_directory_path() / ("zp_editor_menus_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "image");
    // A full copy of the session, because it is shared by the whole process. TearDown writes it
    // back so that later tests don't get an image folder that has been deleted.
    kept_ = *Runtime::GetInstance().GetSession();
    Runtime::GetInstance().UpdateSession(
        [&](RuntimeSession* s) { s->account_image_folder = (dir_ / "image").string() + "/"; });
    // The program's registry is made once, from the first folder it is given.
    fs::create_directories(GetAppInfo().emoji_folder);
    WritePicture(GetAppInfo().emoji_folder + "smile.png");
    EmojiRegistry::SetEmojiFolder(nbase::Utf8ToWide(GetAppInfo().emoji_folder));
    form_ = new EditorForm(&events_);
    ASSERT_NE(form_->Create(100, nullptr, u"", 0x00CE0000, 0, true), nullptr);
    form_->ShowWindow(true, true);
    form_->edit = new ui::RichEdit;
    form_->edit->SetAttribute(u"multiline", u"true");
    form_->GetRoot()->Add(form_->edit);
    form_->edit->SetText(u"hello world");
    form_->PaintNow();
    form_->current.is_none = false;
    form_->current.note_ex.note.note_type = u"normal_note";
    form_->current.note_ex.note.local_note_id = u"n1";
    form_->SetFocus(form_->edit);
    Select(6, 11);
  }
  void TearDown() override {
    // Undoes SetUp's registration before the base fixture ends, so tests of other fixtures in the
    // same process start without these menus.
    SetNoteContentMenus(nullptr);
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) { *s = kept_; });
    fs::remove_all(dir_);
    ContentMenusTest::TearDown();
  }
  // Both ends are character positions and the second is exclusive: 6 and 11 select the five
  // letters of "world". Equal values place a caret and select nothing.
  void Select(int from, int to) {
    CHARRANGE range{from, to};
    form_->edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }
  CHARRANGE Selection() {
    CHARRANGE range;
    form_->edit->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
  }
  CHARFORMAT2W Format() {
    CHARFORMAT2W f;
    form_->edit->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    return f;
  }
  // The positions of the pictures the editor holds.
  std::vector<int> Pictures() {
    // A picture takes up one character position in the text, so asking position by position finds
    // them all, and the list gives their places as well as their number.
    std::vector<int> at;
    const int length = form_->edit->GetDocument().GetTextLength();
    for (int cp = 0; cp < length; ++cp) {
      if (form_->edit->GetDocument().ObjectAt(cp)) at.push_back(cp);
    }
    return at;
  }
  std::string Png(const std::string& name) {
    const std::string path = (dir_ / name).string();
    WritePicture(path);
    return path;
  }

  EditorForm* form_ = nullptr;
  fs::path dir_;
  RuntimeSession kept_;
};

TEST_F(NoteEditorMenusTest, TheEditorKeepsItsFocusAndSelectionUnderEveryMenu) {
  const struct {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"content menu",
       [&] {
         form_->ShowContentMenu({40, 40});
       }},
      {"quick bar", [&] { form_->ShowSelectionQuickMenu(); }},
      {"text colour",
       [&] {
         form_->ShowTextColorMenu({40, 300});
       }},
      {"highlight",
       [&] {
         form_->ShowHighlightMenu({40, 300});
       }},
      {"font size",
       [&] {
         form_->ShowFontSizeMenu({40, 300});
       }},
      {"emoji",
       [&] {
         form_->ShowEmojiMenu({40, 300});
       }},
  };
  for (const auto& c : cases) {
    // Selected again for every case, so a menu that disturbed the selection is blamed on its own
    // case and not on the next one.
    Select(6, 11);
    c.open();
    RunUi();
    ASSERT_NE(Shown(), nullptr) << c.name;
    EXPECT_TRUE(form_->edit->IsFocused()) << c.name;
    EXPECT_EQ(Selection().cpMin, 6) << c.name;
    EXPECT_EQ(Selection().cpMax, 11) << c.name;
    ASSERT_TRUE(static_cast<bool>(form_->closer)) << c.name << ": the window can close it";
    // Closes through the window and not through the menu, which proves that the closer the window
    // was handed belongs to the menu now showing.
    form_->CloseOpenContentMenu();
    RunUi();
    EXPECT_EQ(Shown(), nullptr) << c.name;
  }
}

TEST_F(NoteEditorMenusTest, ChoicesOfTheMenusReachTheEditor) {
  form_->ShowContentMenu({40, 40});
  RunUi();
  Click(u"bb_bold");
  EXPECT_TRUE(Format().dwEffects & CFE_BOLD);
  ASSERT_NE(Shown(), nullptr);
  Enter(Shown(), u"bb_text_color");
  ui::CMenuWnd* child = Menu(kTextColorChildId);
  ASSERT_NE(child, nullptr);
  // As the pointer clicks it.
  const ui::UiRect swatch = SwatchAt(child, u"tb_text_color", 5)->GetPos();
  backend_->Click(child->GetHWND(), (swatch.left + swatch.right) / 2,
                  (swatch.top + swatch.bottom) / 2);
  RunUi();
  const uint32_t argb = ui::GlobalManager::GetTextColor(u"color_table_5");
  // The skin gives a colour as alpha, red, green, blue, while the editor's format holds it as
  // blue, green, red, so the outer two bytes change places and alpha is dropped. For example,
  // 0xFF1E88E5 becomes 0x00E5881E.
  EXPECT_EQ(Format().crTextColor, ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
  EXPECT_EQ(Shown(), nullptr) << "a colour from the right-click menu ends it";

  Select(0, 5);
  form_->ShowSelectionQuickMenu();
  RunUi();
  ASSERT_NE(Shown(), nullptr);
  Click(u"bb_font_size");
  child = Menu(kFontSizeChildId);
  ASSERT_NE(child, nullptr);
  ClickOnly(child, dynamic_cast<ui::Box*>(child->FindControl(u"vbox_font_size"))->GetItemAt(0));
  RunUi();
  // The editor keeps heights in twips, 1440 to the inch. At 96 pixels to the inch, 16 pixels are
  // 16 * 1440 / 96 = 240 twips.
  EXPECT_EQ(Format().yHeight, 16 * 1440 / 96) << "12 + 4 pixels";
  EXPECT_NE(Shown(), nullptr) << "the bar stays";
  // Zero is what the size menu reports for a label without a leading number, so it reaches the
  // editor as a real value and must leave the height at 240 twips.
  form_->SetFontSize(0);
  EXPECT_EQ(Format().yHeight, 16 * 1440 / 96) << "a size without digits is ignored";
}

TEST_F(NoteEditorMenusTest, InsertPictureGoesToTheSelectionTheMenuOpenedOn) {
  // The answer is queued before the click because the file picker asks for it while the choice is
  // being handled.
  backend_->PushFilePickerAnswer(true, {Png("picked.png")});
  Select(5, 5);
  form_->ShowContentMenu({40, 40});
  RunUi();
  // The caret moves to the start while the menu is open. A picture at 5 and not at 0 shows that
  // the place was noted when the menu opened and not read when the entry was clicked.
  Select(0, 0);
  Click(u"me_insert_image");
  RunUi();
  EXPECT_EQ(Pictures(), std::vector<int>{5});
}

TEST_F(NoteEditorMenusTest, AnEmojiFromEitherMenuGoesIntoTheNote) {
  ASSERT_EQ(EmojiRegistry::GetInstance().GetEmojiFileNames(),
            std::vector<std::u16string>{u"smile.png"});
  // A caret in place of the selection from SetUp, so the emoji is added to the text and doesn't
  // replace a word.
  Select(0, 0);
  form_->ShowContentMenu({40, 40});
  RunUi();
  Enter(Shown(), u"bb_insert_emoji");
  ui::CMenuWnd* child = Menu(kEmojiChildId);
  ASSERT_NE(child, nullptr);
  auto* tiles = dynamic_cast<ui::Box*>(child->FindControl(u"tb_emoji"));
  ASSERT_TRUE(tiles && tiles->GetCount() > 0);
  ClickOnly(child, tiles->GetItemAt(0));
  RunUi();
  EXPECT_EQ(Pictures().size(), 1u) << "from the content menu";
  EXPECT_EQ(Shown(), nullptr);

  // The toolbar's form opens alone, without a parent, and posts its report, so the loop has to run
  // before the pictures are counted. The count of 2 also shows that the first emoji was not
  // overwritten.
  form_->ShowEmojiMenu({40, 300});
  RunUi();
  ASSERT_NE(Shown(), nullptr);
  tiles = dynamic_cast<ui::Box*>(Shown()->FindControl(u"tb_emoji"));
  ASSERT_TRUE(tiles && tiles->GetCount() > 0);
  ClickOnly(Shown(), tiles->GetItemAt(0));
  RunUi();
  EXPECT_EQ(Pictures().size(), 2u) << "from the toolbar's emoji menu";
}

}  // namespace
}  // namespace zettrapad::test
namespace zettrapad::test {
namespace {
TEST_F(NoteEditorMenusTest, ARightClickWhileTheBarShowsOpensTheContentMenu) {
  form_->ShowSelectionQuickMenu();
  RunUi();
  ASSERT_NE(Shown(), nullptr);
  ui::CMenuWnd* bar = Shown();
  // Connects the editor's context menu request to the content menu. Returning true reports the
  // request as handled.
  form_->edit->AttachMenu([this](ui::EventArgs*) {
    form_->ShowContentMenu({40, 40});
    return true;
  });
  const ui::UiRect rc = form_->edit->GetPos();
  // The point lies just inside the editor and so outside the bar. This one click has to do both
  // things: end the bar and still reach the editor, whose handler opens the new menu.
  backend_->RightClick(form_->GetHWND(), rc.left + 20, rc.top + 8);
  RunUi();
  ASSERT_NE(Shown(), nullptr) << "the content menu opens";
  // Compared with the pointer kept from before, because some menu showing is not enough: the bar
  // left open would pass that check too.
  EXPECT_NE(Shown(), bar);
}
}  // namespace
}  // namespace zettrapad::test
