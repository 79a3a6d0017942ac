/*
 * Checks how skin data is turned into colours, fonts, controls, texts and images, from files on
 * disk and from zip archives. The fixture starts the kit with a small global skin; a test then
 * writes more files under root_dir_ or builds an archive, and reads the result back through
 * GlobalManager, WindowBuilder or LanguageTable. Those classes are reached mostly through static
 * calls, so tags, caches and open archives outlast the call that made them. Order therefore
 * matters: a started kit is shut down before it is started again, and an archive is opened before
 * the start that should load from it.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <string>

#include "kit/base/string_util.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/language_table.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// The class values are attribute lists inside an attribute, so their inner quotes are written as
// entities. The numbers are picked to tell results apart: both classes set a height, 50 and 80,
// which shows the order they are applied in, and the default font has size 12 where the other has
// 14.
constexpr char kGlobal[] = R"(<Global>
  <Font id="system_12" name="WenQuanYi Micro Hei" size="12" default="true"/>
  <Font id="bold_14" name="WenQuanYi Micro Hei" size="14" bold="true"/>
  <TextColor name="white" value="#FFFFFFFF"/>
  <TextColor name="text_gray" value="#666666"/>
  <Class name="panel" value="bkcolor=&quot;white&quot; padding=&quot;4,4,4,4&quot; height=&quot;50&quot;"/>
  <Class name="tall" value="height=&quot;80&quot; bordersize=&quot;2&quot;"/>
</Global>)";

class SkinTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit(kGlobal);
  }
};

TEST_F(SkinTest, ClassesApplyInOrderBeforeTheElementsOwnAttributes) {
  // For b the classes run left to right, so height goes from 50 to 80. For c the element's own
  // height ends the chain at 20, although it is written ahead of the class attribute: the kind of
  // source decides, not the position in the tag.
  auto root = Build(R"(
<VBox>
  <VBox name="a" class="panel"/>
  <VBox name="b" class="panel tall"/>
  <VBox name="c" height="20" class="panel tall"/>
</VBox>)");
  root->SetPos(UiRect(0, 0, 100, 400));
  EXPECT_EQ(root->FindSubControl(u"a")->GetFixedHeight(), 50);
  EXPECT_EQ(root->FindSubControl(u"a")->GetBkColor(), u"white");
  // Padding is held by the box's layout and not by the control, hence the cast to Box.
  EXPECT_EQ(static_cast<Box*>(root->FindSubControl(u"a"))->GetLayout()->GetPadding(),
            UiRect(4, 4, 4, 4));
  EXPECT_EQ(root->FindSubControl(u"b")->GetFixedHeight(), 80);
  // The single number in bordersize, 2, sets all four sides.
  EXPECT_EQ(root->FindSubControl(u"b")->GetBorderSize(), UiRect(2, 2, 2, 2));
  EXPECT_EQ(root->FindSubControl(u"c")->GetFixedHeight(), 20);
}

TEST_F(SkinTest, ColourTableByNameValueAndRunTimeAdditions) {
  struct Case {
    std::u16string input;
    uint32_t argb;
  } cases[] = {
      {u"white", 0xFFFFFFFF},
      {u"text_gray", 0xFF666666},
      {u"#80112233", 0x80112233},
      {u"#112233", 0xFF112233},
      {u"unknown", 0},
      {u"#xyz", 0},
      {u"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlobalManager::ConvertTextColor(c.input), c.argb) << nbase::WideToUtf8(c.input);
  }
  // FindTextColor is what separates a missing name from a colour of value 0. The added value goes
  // through the same rules as the skin's own: lower-case digits are accepted and the missing alpha
  // becomes FF.
  EXPECT_FALSE(GlobalManager::FindTextColor(u"custom_theme_bg_color_1"));
  GlobalManager::AddTextColor(u"custom_theme_bg_color_1", u"#ff8800");
  EXPECT_TRUE(GlobalManager::FindTextColor(u"custom_theme_bg_color_1"));
  EXPECT_EQ(GlobalManager::GetTextColor(u"custom_theme_bg_color_1"), 0xFFFF8800u);
}

TEST_F(SkinTest, FontsByIdWithTheDefaultForUnknownIds) {
  EXPECT_EQ(GlobalManager::GetFont(u"bold_14").size, 14);
  EXPECT_TRUE(GlobalManager::GetFont(u"bold_14").bold);
  // An unknown id yields the font marked as default, recognised here by its size 12, and not an
  // error.
  EXPECT_EQ(GlobalManager::GetFont(u"nope").size, 12);
}

TEST_F(SkinTest, IncludesFactoryTagsCallbacksAndUnknownTags) {
  // The include source is resolved against the theme folder, so common/row.xml is found under
  // themes/default. The Window element only wraps the two rows, and both of them must end up in
  // the including tree.
  WriteSkinFile(
      "resources/themes/default/common/row.xml",
      R"(<Window><HBox name="row1" height="10"/><HBox name="row2" height="10"/></Window>)");
  WindowBuilder::RegisterControl(u"AutoWrapBox", [] { return new VBox; });
  WindowBuilder builder;
  std::vector<std::u16string> asked;
  std::unique_ptr<Box> root(builder.CreateFromText(
      R"(<VBox>
           <Include source="common/row.xml"/>
           <AutoWrapBox name="wrap"/>
           <TRichEdit name="re"/>
           <NoSuchTag name="gone"/>
         </VBox>)",
      [&](const std::u16string& tag) -> Control* {
        // Records which tags reach the callback. Built-in and registered tags must not show up
        // here; returning null for a tag drops that element while the rest of the layout is still
        // built.
        asked.push_back(tag);
        return tag == u"TRichEdit" ? new Label : nullptr;
      }));
  // The registration is static and would leak into later tests. It is undone before the first
  // ASSERT, because a failing ASSERT returns from the test at once.
  WindowBuilder::UnregisterControl(u"AutoWrapBox");
  ASSERT_TRUE(root);
  EXPECT_NE(root->FindSubControl(u"row1"), nullptr);
  EXPECT_NE(root->FindSubControl(u"row2"), nullptr);
  EXPECT_EQ(root->FindSubControl(u"wrap")->GetType(), u"VBox");
  EXPECT_EQ(root->FindSubControl(u"re")->GetType(), u"Label");
  EXPECT_EQ(root->FindSubControl(u"gone"), nullptr);
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"TRichEdit", u"NoSuchTag"}));
}

TEST_F(SkinTest, TheStartupCallbackMakesTagsNothingElseKnows) {
  // The fixture has already started the kit, so it has to be shut down before a second start can
  // bring in the callback. The Build call below names no callback of its own, which leaves the one
  // given to Startup to make GlobalTag.
  GlobalManager::Shutdown();
  ASSERT_TRUE(GlobalManager::Startup(
      u"resources\\",
      [](const std::u16string& tag) -> Control* {
        return tag == u"GlobalTag" ? new Label : nullptr;
      },
      true, u"themes\\default", u"lang\\zh_CN"));
  auto root = Build(R"(<VBox><GlobalTag name="g"/></VBox>)");
  ASSERT_NE(root->FindSubControl(u"g"), nullptr);
  EXPECT_EQ(root->FindSubControl(u"g")->GetType(), u"Label");
}

TEST_F(SkinTest, BrokenLayoutsAndPathsOutsideTheRootGiveNothing) {
  WindowBuilder builder;
  // Three ways to get no box: tags that do not match, a Window with no child, and a well-formed
  // root that is a Label and so not a Box.
  EXPECT_EQ(builder.CreateFromText("<VBox><HBox></VBox>"), nullptr);
  EXPECT_EQ(builder.CreateFromText("<Window size=\"1,1\"/>"), nullptr);
  EXPECT_EQ(builder.CreateFromText("<Label/>"), nullptr);
  EXPECT_EQ(builder.Create(u"resources/themes/default/missing.xml"), nullptr);
  WriteSkinFile("secret.txt", "x");
  // What counts is where the path ends after its dot-dot parts are resolved.
  // resources/../secret.txt comes back to the root and is read, while resources/../../secret.txt
  // climbs one level above it and is refused.
  EXPECT_FALSE(GlobalManager::ReadResource(u"../secret.txt").has_value());
  EXPECT_TRUE(GlobalManager::ReadResource(u"resources/../secret.txt").has_value());
  EXPECT_FALSE(GlobalManager::ReadResource(u"resources/../../secret.txt").has_value());
}

TEST_F(SkinTest, LayoutsAreParsedOncePerPath) {
  WriteSkinFile("resources/themes/default/item.xml", R"(<HBox name="v1"/>)");
  std::unique_ptr<Box> a(CreateBoxFromLayout(u"item.xml"));
  // The file changes on disk, but the second box is still built from the first parse and is named
  // v1. Code that rewrites a layout has to call ClearCache before the new text is seen. The boxes
  // themselves are separate objects, each owned by its caller.
  WriteSkinFile("resources/themes/default/item.xml", R"(<HBox name="v2"/>)");
  std::unique_ptr<Box> b(CreateBoxFromLayout(u"item.xml"));
  EXPECT_EQ(b->GetName(), u"v1");
  WindowBuilder::ClearCache();
  std::unique_ptr<Box> c(CreateBoxFromLayout(u"item.xml"));
  EXPECT_EQ(c->GetName(), u"v2");
}

TEST_F(SkinTest, LanguageTableTexts) {
  // The text packs the parsing rules together: a leading byte order mark is skipped, a line
  // without an equals sign adds nothing, and the first equals sign splits, so a=b survives as a
  // value. Blanks around the id are trimmed but the value keeps its leading space. A backslash
  // followed by n becomes a line break, a carriage return at the line end is dropped, a repeated
  // id takes the later value, and the last line needs no line break.
  LanguageTable::LoadFromText(
      "\xEF\xBB\xBF; comment\nSTRING_TIP_0_=第一条提示\nSTRING_TWO = two\\nlines\nbroken line\n"
      "# note\r\n\t STRING_CRLF\t=行尾\r\nSTRING_EQ=a=b\nSTRING_TWICE=old\nSTRING_TWICE=new\n"
      "STRING_EMPTY=\nSTRING_LAST=无换行");
  const struct {
    const char16_t* id;
    const char16_t* text;
  } cases[] = {
      {u"STRING_TIP_0_", u"第一条提示"},
      {u"STRING_TWO", u" two\nlines"},
      {u"STRING_CRLF", u"行尾"},
      {u"STRING_EQ", u"a=b"},
      {u"STRING_TWICE", u"new"},
      {u"STRING_EMPTY", u""},
      {u"STRING_LAST", u"无换行"},
      {u"STRING_MISSING", u""},
      {u"# note", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageTable::GetText(c.id), c.text) << nbase::WideToUtf8(c.id);
  // A textid attribute is looked up in the same table while the layout is built.
  auto root = Build(R"(<VBox><Label name="l" textid="STRING_TIP_0_"/></VBox>)");
  EXPECT_EQ(static_cast<Label*>(root->FindSubControl(u"l"))->GetText(), u"第一条提示");
}

TEST_F(SkinTest, ImageAttributeStrings) {
  struct Case {
    std::u16string text;
    std::u16string file;
    UiRect corner, dest;
    bool has_dest;
    int fade;
  } cases[] = {
      {u"a/b.png", u"a/b.png", {}, {}, false, 255},
      {u"file='../public/x@150.png' corner='4,4,4,4' dest='0,0,16,16'",
       u"../public/x@150.png",
       {4, 4, 4, 4},
       {0, 0, 16, 16},
       true,
       255},
      {u"file='y.png' fade='128'", u"y.png", {}, {}, false, 128},
  };
  for (const Case& c : cases) {
    ImageAttribute a = ImageAttribute::Parse(c.text);
    EXPECT_EQ(a.file, c.file);
    EXPECT_EQ(a.corner, c.corner);
    EXPECT_EQ(a.dest, c.dest);
    EXPECT_EQ(a.has_dest, c.has_dest);
    EXPECT_EQ(a.fade, c.fade);
  }
}

// Returns void because ASSERT_EQ leaves the function with a plain return. The surface is never
// drawn on, since callers look at the size alone.
void WritePng(const std::filesystem::path& path, int w, int h) {
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

TEST_F(SkinTest, ImagesPickTheScaleSuffixWhenTheFileExists) {
  auto dir = root_dir_ / "resources/themes/default/public";
  WritePng(dir / "icon.png", 16, 16);
  WritePng(dir / "icon@150.png", 24, 24);
  // The scale is rounded down to the nearest step that has a suffix: 124 gives 115 and 174 gives
  // 150. Below 115 the answer is 0, meaning no suffix, and above 200 it stays at 200.
  const std::pair<int, int> rule[] = {{100, 0},   {110, 0},   {115, 115}, {124, 115}, {125, 125},
                                      {150, 150}, {174, 150}, {175, 175}, {200, 200}, {250, 200}};
  for (auto [scale, suffix] : rule) EXPECT_EQ(GlobalManager::ScaleSuffixPercent(scale), suffix);
  struct Case {
    int scale;
    int width;
    int loaded_scale;
  } cases[] = {{100, 16, 100}, {150, 24, 150}, {175, 16, 100}};
  for (const Case& c : cases) {
    auto image = GlobalManager::GetImage(u"resources/themes/default/public/icon.png", c.scale);
    ASSERT_TRUE(image) << c.scale;
    EXPECT_EQ(image->width(), c.width) << c.scale;
    EXPECT_EQ(image->loaded_scale, c.loaded_scale) << c.scale;
  }
  EXPECT_EQ(GlobalManager::GetImage(u"resources/themes/default/public/none.png", 100), nullptr);
  // Other formats go through gdk-pixbuf: a 2x1 24-bit BMP, red then blue.
  std::string bmp = std::string("BM") + std::string("\x3E\0\0\0\0\0\0\0\x36\0\0\0", 12) +
                    std::string("\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0", 16) +
                    std::string(24, '\0') + std::string("\0\0\xFF\xFF\0\0\0\0", 8);
  // The pieces add up to 2 + 12 + 16 + 24 + 8 = 62 bytes. The explicit lengths keep the zero bytes
  // inside the literals, and this check catches a length that was miscounted.
  ASSERT_EQ(bmp.size(), 62u);
  WriteSkinFile("resources/themes/default/public/two.bmp", bmp);
  auto bmp_image = GlobalManager::GetImage(u"resources/themes/default/public/two.bmp", 100);
  ASSERT_TRUE(bmp_image);
  EXPECT_EQ(bmp_image->width(), 2);
  // Cairo keeps a pixel as one native 32-bit word with alpha on top, so opaque red reads as
  // 0xFFFF0000. Swapped red and blue channels would show up here as 0xFF0000FF.
  uint32_t px = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(bmp_image->surface));
  EXPECT_EQ(px, 0xFFFF0000u);
  WriteSkinFile("resources/themes/default/public/bad.png", "not a png");
  EXPECT_EQ(GlobalManager::GetImage(u"resources/themes/default/public/bad.png", 100), nullptr);
}

TEST_F(SkinTest, AnAbsolutePathIsAFileOfTheDiskAtItsOwnSize) {
  const auto outside = std::filesystem::absolute(root_dir_ / "outside");
  std::filesystem::create_directories(outside);
  WritePng(outside / "face.png", 24, 24);
  // This twin exists to be ignored: at scale 150 the image must come back 24 wide and not 36.
  WritePng(outside / "face@150.png", 36, 36);
  auto image = GlobalManager::GetImage(nbase::Utf8ToWide((outside / "face.png").string()), 150);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 24) << "no scaled twin for a file of the disk";
  EXPECT_EQ(GlobalManager::GetImage(nbase::Utf8ToWide((outside / "gone.png").string()), 100),
            nullptr);
}

TEST_F(SkinTest, SkinArchiveFromMemory) {
  std::string zip_path = (root_dir_ / "skin.zip").string();
  int err = 0;
  zip_t* z = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  // libzip does not copy a buffer handed to zip_source_buffer; it reads it when zip_close writes
  // the archive, so the text must live until then. The sizes below leave out the terminating zero.
  static const char kLayout[] = "<VBox name=\"from_zip\"/>";
  static const char kGlobalXml[] =
      "<Global><TextColor name=\"zip_red\" value=\"#FFFF0000\"/></Global>";
  zip_file_add(z, "resources/themes/default/dlg/w.xml",
               zip_source_buffer(z, kLayout, sizeof(kLayout) - 1, 0), ZIP_FL_OVERWRITE);
  zip_file_add(z, "resources/themes/default/global.xml",
               zip_source_buffer(z, kGlobalXml, sizeof(kGlobalXml) - 1, 0), ZIP_FL_OVERWRITE);
  ASSERT_EQ(zip_close(z), 0);
  std::string bytes;
  ASSERT_TRUE(nbase::ReadFileToString(zip_path, &bytes));
  // Startup is what loads global.xml, so the kit is stopped, the archive opened, and the kit
  // started again. zip_red is defined in the archive alone, which proves where the skin came from.
  // The failed open in between does not hinder the next one.
  GlobalManager::Shutdown();
  EXPECT_FALSE(GlobalManager::OpenResZip("garbage", 7, ""));
  ASSERT_TRUE(GlobalManager::OpenResZip(bytes.data(), bytes.size(), ""));
  EXPECT_TRUE(GlobalManager::IsUseZip());
  EXPECT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  EXPECT_EQ(GlobalManager::GetTextColor(u"zip_red"), 0xFFFF0000u);
  std::unique_ptr<Box> box(CreateBoxFromLayout(u"dlg/w.xml"));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetName(), u"from_zip");
  EXPECT_FALSE(GlobalManager::ReadResource(u"resources/themes/default/none.xml").has_value());
}

TEST_F(SkinTest, EncryptedArchiveEntriesNeedThePassword) {
  std::string zip_path = (root_dir_ / "locked.zip").string();
  int err = 0;
  zip_t* z = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  static const char kLayout[] = "<VBox name=\"locked\"/>";
  zip_int64_t index = zip_file_add(z, "resources/themes/default/locked.xml",
                                   zip_source_buffer(z, kLayout, sizeof(kLayout) - 1, 0), 0);
  ASSERT_GE(index, 0);
  ASSERT_EQ(zip_file_set_encryption(z, index, ZIP_EM_AES_256, "skin-secret"), 0);
  ASSERT_EQ(zip_close(z), 0);
  std::string bytes;
  ASSERT_TRUE(nbase::ReadFileToString(zip_path, &bytes));
  const std::u16string path = u"resources/themes/default/locked.xml";
  struct Case {
    const char* password;
    bool readable;
  } cases[] = {{"skin-secret", true}, {"wrong", false}, {"", false}};
  for (const Case& c : cases) {
    // Opening succeeds with any of the three passwords; a wrong or empty one shows only when the
    // locked entry is read. Opening again replaces the previous archive without a close in
    // between.
    ASSERT_TRUE(GlobalManager::OpenResZip(bytes.data(), bytes.size(), c.password));
    auto text = GlobalManager::ReadResource(path);
    EXPECT_EQ(text.has_value(), c.readable) << c.password;
    if (c.readable) {
      EXPECT_EQ(*text, kLayout);
    }
  }
}

// An archive of one entry, |password| (when not empty) locking it.
std::string OneEntryArchive(const std::string& zip_path, const char* name, const char* text,
                            const char* password) {
  int err = 0;
  zip_t* z = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return {};
  const zip_int64_t index =
      zip_file_add(z, name, zip_source_buffer(z, text, std::strlen(text), 0), 0);
  // The encryption call runs only for a non-empty password and returns nonzero on failure.
  // zip_discard then frees the archive without writing it. Failures handled here end in an empty
  // string, which the caller checks for.
  if (index < 0 || (*password && zip_file_set_encryption(z, index, ZIP_EM_AES_256, password))) {
    zip_discard(z);
    return {};
  }
  std::string bytes;
  if (zip_close(z) != 0 || !nbase::ReadFileToString(zip_path, &bytes)) return {};
  return bytes;
}

TEST_F(SkinTest, StaticArchivesAreReadInPlaceAndMayBePreparedAhead) {
  // Static, so that the bytes stay in place for whichever later call reads them, whether it
  // prepares or opens the archive.
  static const std::string kFirst = OneEntryArchive(
      (root_dir_ / "first.zip").string(), "resources/a.xml", "<VBox name=\"a\"/>", "skin-secret");
  static const std::string kSecond = OneEntryArchive((root_dir_ / "second.zip").string(),
                                                     "resources/b.xml", "<VBox name=\"b\"/>", "");
  static const std::string kGarbage = "not an archive";
  ASSERT_FALSE(kFirst.empty());
  ASSERT_FALSE(kSecond.empty());
  struct Case {
    const char* what;
    const std::string* prepared;  // nullptr: nothing prepared
    const std::string* opened;
    const char* password;
    const char16_t* entry;
    bool readable;
    bool waited = false;  // WaitForPreparedResZip between the two
  } cases[] = {
      {"prepared, right password", &kFirst, &kFirst, "skin-secret", u"resources/a.xml", true},
      {"prepared, wrong password", &kFirst, &kFirst, "wrong", u"resources/a.xml", false},
      {"opened without preparing", nullptr, &kSecond, "", u"resources/b.xml", true},
      {"another archive prepared", &kFirst, &kSecond, "", u"resources/b.xml", true},
      {"prepared and waited for", &kSecond, &kSecond, "", u"resources/b.xml", true, true},
      {"waited for, none prepared", nullptr, &kFirst, "skin-secret", u"resources/a.xml", true,
       true},
  };
  for (const Case& c : cases) {
    // The two archives hold different entries, so a mix-up is visible: with kFirst prepared and
    // kSecond opened, resources/b.xml can be read only if the prepared archive was passed over.
    if (c.prepared) GlobalManager::PrepareStaticResZip(*c.prepared);
    if (c.waited) GlobalManager::WaitForPreparedResZip();
    ASSERT_TRUE(GlobalManager::OpenStaticResZip(*c.opened, c.password)) << c.what;
    EXPECT_TRUE(GlobalManager::IsUseZip()) << c.what;
    EXPECT_EQ(GlobalManager::ReadResource(c.entry).has_value(), c.readable) << c.what;
  }
  // A prepared archive that is not one fails when it is taken, and leaves none open.
  for (const bool prepared : {true, false}) {
    if (prepared) GlobalManager::PrepareStaticResZip(kGarbage);
    EXPECT_FALSE(GlobalManager::OpenStaticResZip(kGarbage, "")) << prepared;
    // The last case above left kFirst open, so this also shows that a failed open drops the
    // archive that was in use before.
    EXPECT_FALSE(GlobalManager::IsUseZip()) << prepared;
  }
  GlobalManager::CloseResZip();
}

}  // namespace
}  // namespace ui::testing
