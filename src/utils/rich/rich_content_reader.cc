/*
 * Parses note content JSON into text and picture runs and inserts them at the selection of a rich
 * edit. A loader empties the edit first, then sets formats or indents if it uses them, and inserts
 * the runs in content order, so each piece lands behind the one before. Content that does not
 * parse leaves the edit empty. Pictures pass through one routine that shows a thumbnail at once, a
 * placeholder, or a placeholder until a check elsewhere has finished. That routine also records in
 * the shared ThumbnailSourceMap which picture a thumbnail stands for, and the saving side reads
 * that map.
 */
#include "src/utils/rich/rich_content_reader.h"

#include <FreeImage.h>

#include <optional>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "src/core/app_constants.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/media/image_file.h"
#include "src/tool/media/image_tool.h"
#include "src/utils/json_accessors.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/rich_edit_elements.h"

namespace zettrapad {
namespace {

// Only a non-zero JSON integer sets a flag; true, 1.0 and "1" all count as not set, as does a
// missing member.
bool FlagSet(const JsonValue& element, std::u16string_view key) {
  const JsonValue* v = FindJsonMember(element, key);
  return v && v->IsInt64() && v->GetInt64() != 0;
}

void EmptyRichEdit(ui::RichEdit* edit) { edit->SetText(std::u16string()); }

// EM_REPLACESEL leaves the caret behind the inserted text, which keeps the runs in order without
// moving the selection here. With |with_images| false, picture runs are dropped and |image_folder|
// and |callback| are not used.
void InsertPlainRuns(ui::RichEdit* edit, const std::vector<ContentRun>& runs,
                     const std::u16string& image_folder, const ImageCallback& callback,
                     bool with_images) {
  for (const ContentRun& run : runs) {
    if (run.type == 0) {
      edit->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(run.text.c_str()));
    } else if (with_images) {
      InsertContentImageElement(run.filepath, edit, image_folder, callback);
    }
  }
}

// What a picture's objects show once its thumbnail is made and checked: the
// thumbnail, else the picture itself, at its size. Thread: any but the UI
// thread's (a size not yet known is read by the picture check).
std::optional<CheckedImage> ReadShownImage(const std::u16string& image,
                                           const std::u16string& thumbnail) {
  // The outcome of the making is judged by the next read alone: a thumbnail whose size cannot be
  // read gives way to the picture, and nullopt means that neither could be read.
  MakeThumbnail(image, thumbnail, false);
  CheckedImage made{thumbnail};
  if (!ReadImageSize(thumbnail, &made.width, &made.height)) {
    if (!ReadImageSize(image, &made.width, &made.height)) return std::nullopt;
    made.path = image;
  }
  return made;
}

// Applies to the paragraphs of the selection. The first line starts at |start| twips and the
// following lines at |start| + |offset|, so 200 and -200 indent the first line by 200 and leave
// wrapped lines at the margin.
void SetIndent(ui::RichEdit* edit, int start, int offset) {
  PARAFORMAT2 pf;
  pf.dwMask = PFM_STARTINDENT | PFM_OFFSET;
  pf.dxStartIndent = start;
  pf.dxOffset = offset;
  edit->SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

}  // namespace

// Fails only as a whole, before anything is appended, when the JSON or its "content" array cannot
// be read. A single bad element (no object, no numeric type, an unknown type, an empty text or
// file name) is skipped and the rest still load.
bool ParseContentJsonRuns(const std::u16string& content_json, bool with_styles, bool light_text,
                          bool theme_color, const std::u16string& default_color,
                          std::vector<ContentRun>* runs) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (content_json.empty()) return true;
  JsonDocument document;
  const JsonValue* content = nullptr;
  if (!ParseJson(content_json, document) || !GetJsonArray(document, u"content", &content)) {
    return false;
  }
  for (const JsonValue& element : content->GetArray()) {
    if (!element.IsObject()) continue;
    const JsonValue* type = FindJsonMember(element, u"type");
    if (!type || !type->IsNumber()) continue;
    // Read as a double and truncated, so a type stored as 1.0 is still a picture.
    int64_t kind = static_cast<int64_t>(type->GetDouble());
    ContentRun run;
    if (kind == 1) {
      run.type = 1;
      run.filepath = GetJsonStringOrDefault(element, u"filepath", u"");
      if (run.filepath.empty()) continue;
      runs->push_back(std::move(run));
      continue;
    }
    if (kind != 0) continue;
    run.text = GetJsonStringOrDefault(element, u"text", u"");
    if (run.text.empty()) continue;
    if (with_styles) {
      // The styled writer can leave the color out when it equals the theme's or is the light
      // text's white, so a missing one takes the default color of the moment.
      run.color = GetJsonStringOrDefault(element, u"color", default_color);
      run.background_color = GetJsonStringOrDefault(element, u"background_color", u"");
      const JsonValue* size = FindJsonMember(element, u"font_size");
      // Stored sizes are two above the pixel size, as EncodeContentFontSize writes them: 14 is
      // read as 12. A missing or non-integer size becomes -1.
      run.font_size = size && size->IsInt() ? size->GetInt() - 2 : -1;
      run.bold = FlagSet(element, u"bold");
      run.strikeout = FlagSet(element, u"strikeout");
      run.italic = FlagSet(element, u"italic");
      run.underline = FlagSet(element, u"underline");
      run.link = FlagSet(element, u"link");
      // On light text or with a theme color, a color that IsInverseColorText picks out against the
      // default is replaced by the default.
      if ((light_text || theme_color) && IsInverseColorText(run.color, default_color)) {
        run.color = default_color;
      }
    }
    runs->push_back(std::move(run));
  }
  return true;
}

// |callback| receives the full path of the picture, not its thumbnail's, when the file is missing
// or its format is not recognised. It is not called when a known thumbnail goes in at once.
void InsertContentImageElement(const std::u16string& file_name, ui::RichEdit* edit,
                               const std::u16string& image_folder, const ImageCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (file_name.empty() || !edit) return;
  std::u16string image = image_folder + file_name;
  std::u16string thumbnail = image_folder + u"thumbnail_" + file_name;
  // Names that are not plain file names never reach the file system.
  if (!IsUsableImageFileName(file_name)) return;
  if (!nbase::FilePathIsExist(nbase::WideToUtf8(image), false)) {
    ZLOG_WAR(u"图片文件不存在: {0}") << image;
    InsertMissingImagePlaceholder(edit, image, u"图片已丢失");
    if (callback) callback(image);
    return;
  }
  const bool has_thumbnail = nbase::FilePathIsExist(nbase::WideToUtf8(thumbnail), false);
  // Must be recorded even if the thumbnail is still to be made: the edit holds the thumbnail's
  // path, and saving looks up the picture's name through this map. Without the entry the content
  // would name the "thumbnail_" file instead.
  ThumbnailSourceMap::GetInstance().Set(thumbnail, image);
  // Known sizes show at once; nothing is checked on this thread.
  int width = 0;
  int height = 0;
  // All three must hold; a thumbnail of unknown size, or one that fails to insert, goes on to the
  // check below.
  if (has_thumbnail && FindCheckedImageSize(thumbnail, &width, &height) &&
      InsertImageWithDpiScale(edit, thumbnail, nullptr)) {
    return;
  }
  // A picture that cannot be read (empty, cut off, of no known format), or
  // whose thumbnail cannot, keeps its place and its name like a missing one.
  if (!has_thumbnail && DetectImageFormat(nbase::WideToUtf8(image)) < 0) {
    ZLOG_WAR(u"图片文件无法读取: {0}") << image;
    InsertMissingImagePlaceholder(edit, image, u"图片无法读取");
    if (callback) callback(image);
    return;
  }
  // The thumbnail is made (when missing) and read on its thread; a placeholder
  // shows until then.
  InsertWhenChecked(
      edit, thumbnail, [image, thumbnail] { return ReadShownImage(image, thumbnail); },
      [callback, image] {
        if (callback) callback(image);
      });
}

void ContentJsonToRichEdit(ui::RichEdit* edit, const std::u16string& content_json, int dpi_y,
                           int zoom, const NoteFontSetting& font,
                           const std::u16string& image_folder, const ImageCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  EmptyRichEdit(edit);
  // Set before the runs go in, because it also fixes the format that new text takes.
  ApplyNoteFontToRichEdit(edit, dpi_y, zoom, font);
  std::vector<ContentRun> runs;
  if (!ParseContentJsonRuns(content_json, false, false, false, kDefaultTextColor, &runs)) return;
  InsertPlainRuns(edit, runs, image_folder, callback, true);
}

void StyledContentJsonToRichEdit(ui::RichEdit* edit, const std::u16string& content_json,
                                 bool light_text, bool theme_color,
                                 const std::u16string& default_color, int dpi_y, int zoom,
                                 const NoteFontSetting& font, const std::u16string& image_folder,
                                 const ImageCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  EmptyRichEdit(edit);
  CHARFORMAT2W cf;
  // Face and size enter the mask only when the setting gives them; otherwise the edit keeps its
  // own.
  if (!font.face.empty()) {
    cf.dwMask |= CFM_FACE;
    SetCharFormatFace(font.face, &cf);
  }
  int pixels = ParseNoteFontSize(font.size);
  if (pixels > 0) {
    cf.dwMask |= CFM_SIZE;
    // For example, 16 pixels at 96 dpi are 240 twips, and 360 at zoom 150.
    cf.yHeight = NoteFontPixelsToTwips(pixels, dpi_y, zoom);
  }
  cf.dwMask |= CFM_COLOR | CFM_BACKCOLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  cf.crTextColor = ParseColorText(default_color.empty() ? kDefaultTextColor : default_color);
  // Bold, italic, underline and strikeout are in the mask but not in the effects, which switches
  // them off. The automatic background bit leaves text without a background color of its own.
  cf.dwEffects = CFE_AUTOBACKCOLOR;
  edit->SetDefaultCharFormat(cf);
  // The default format alone does not cover the insertion point, so the same format is also set on
  // the selection.
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  std::vector<ContentRun> runs;
  if (!ParseContentJsonRuns(content_json, true, light_text, theme_color, default_color, &runs)) {
    return;
  }
  for (const ContentRun& run : runs) {
    if (run.type == 1) {
      InsertContentImageElement(run.filepath, edit, image_folder, callback);
      continue;
    }
    InsertStyledTextWithDpiScale(edit, dpi_y, zoom, run, font);
  }
}

void ShowItemContentWithNumber(ui::Box* row, const std::u16string& content_json, int dpi_y,
                               bool show_number, int line_number, int zoom,
                               const NoteFontSetting& font, const std::u16string& image_folder,
                               const ImageCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!row) return;
  ui::Control* number_box = row->FindSubControl(u"vbox_line_num");
  if (!number_box) return;
  // Set before the content is parsed, so the number box is right even for a row whose content
  // cannot be read.
  number_box->SetVisible(show_number);
  auto* edit = dynamic_cast<ui::RichEdit*>(row->FindSubControl(u"re_content"));
  if (!edit) return;
  EmptyRichEdit(edit);
  ApplyNoteFontToRichEdit(edit, dpi_y, zoom, font);
  std::vector<ContentRun> runs;
  if (!ParseContentJsonRuns(content_json, false, false, false, kDefaultTextColor, &runs)) return;
  if (!show_number) {
    // Clears the padding and indent that an earlier fill with a number may have left on this row.
    edit->SetTextPadding(ui::UiRect(), false);
    SetIndent(edit, 0, 0);
    InsertPlainRuns(edit, runs, image_folder, callback, true);
    return;
  }
  LineNumberMetrics metrics = ComputeLineNumberMetrics(line_number, font);
  // The indent is in twips and follows the zoom; the padding is in pixels and is used unscaled.
  int indent = ui::MulDiv(metrics.indent, zoom, 100);
  auto* label = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_line_num"));
  ui::Control* spacer = row->FindSubControl(u"control_line_num_vspace");
  if (!label || !spacer) return;
  label->SetText(nbase::Utf8ToWide(std::to_string(line_number) + "."));
  label->SetFont(nbase::Utf8ToWide(std::to_string(metrics.font_index)));
  spacer->SetFixedHeight(metrics.spacer_height, metrics.spacer_height > 0);
  edit->SetTextPadding(ui::UiRect(metrics.padding, 0, 0, 0));
  // Moves only the first line in, to leave room for the number; wrapped lines return to the
  // padding's edge.
  SetIndent(edit, indent, -indent);
  bool first_paragraph = true;
  for (const ContentRun& run : runs) {
    if (run.type == 1) {
      // A picture inside the first paragraph keeps the number's indent; a later one starts at the
      // margin.
      if (!first_paragraph) SetIndent(edit, 0, 0);
      InsertContentImageElement(run.filepath, edit, image_folder, callback);
      continue;
    }
    size_t line_feed = run.text.find(u'\n');
    // The first line feed ends the numbered paragraph, so that run is split there. With "ab\ncd",
    // "ab\n" goes in indented, the caret then stands in the new paragraph, its indent is cleared,
    // and "cd" follows at the margin. A run without a line feed leaves the first paragraph open
    // for the next run.
    if (first_paragraph && line_feed != std::u16string::npos) {
      std::u16string head = run.text.substr(0, line_feed + 1);
      std::u16string rest = run.text.substr(line_feed + 1);
      edit->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(head.c_str()));
      SetIndent(edit, 0, 0);
      edit->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(rest.c_str()));
      first_paragraph = false;
    } else {
      edit->SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(run.text.c_str()));
    }
  }
}

void ContentJsonToRichEditTextOnly(const ImageCallback& callback, ui::RichEdit* edit,
                                   const std::u16string& content_json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  (void)callback;
  if (!edit) return;
  EmptyRichEdit(edit);
  std::vector<ContentRun> runs;
  if (!ParseContentJsonRuns(content_json, false, false, false, kDefaultTextColor, &runs)) return;
  InsertPlainRuns(edit, runs, std::u16string(), nullptr, false);
}

LineNumberMetrics ComputeLineNumberMetrics(int line_number, const NoteFontSetting& font) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  struct Row {
    const char16_t* size;
    int indent, padding, font_index, spacer;
  };
  static const Row kClassic[] = {{u"12", 100, 8, 0, 1},   {u"13", 130, 8, 1, 0},
                                 {u"14", 120, 8, 1, 1},   {u"16", 130, 10, 2, 0},
                                 {u"18", 130, 10, 3, 1},  {u"20", 150, 12, 4, 1},
                                 {u"22", 160, 13, 20, 1}, {u"24", 160, 13, 20, 3}};
  static const Row kYaHei[] = {{u"12", 110, 8, 1, 3},   {u"13", 100, 8, 1, 4},
                               {u"14", 150, 9, 2, 3},   {u"16", 160, 9, 3, 3},
                               {u"18", 170, 12, 4, 4},  {u"20", 190, 13, 20, 4},
                               {u"22", 210, 14, 22, 5}, {u"24", 240, 14, 25, 5}};
  // Used for a face without a table; a face with a table but an unlisted size gets the row set in
  // |pick| instead.
  Row chosen{u"", 120, 10, 1, 10};
  auto pick = [&](const Row* rows, size_t n) {
    chosen = Row{u"", 100, 8, 1, 3};
    for (size_t i = 0; i < n; ++i) {
      // Compared as text, so "+16" matches no row although ParseNoteFontSize reads it as 16.
      if (font.size == rows[i].size) chosen = rows[i];
    }
  };
  if (font.face == u"宋体" || font.face == u"黑体" || font.face == u"楷体" ||
      font.face == u"仿宋") {
    pick(kClassic, std::size(kClassic));
  } else if (font.face == u"微软雅黑") {
    pick(kYaHei, std::size(kYaHei));
  }
  auto n = static_cast<unsigned>(line_number);
  // Digits plus the dot: 7 counts 2, 42 counts 3. The count stops at 5, which covers 1000 and
  // above, and also negative numbers, since they turn into large unsigned ones.
  int chars = n < 10 ? 2 : n < 100 ? 3 : n < 1000 ? 4 : 5;
  return LineNumberMetrics{chosen.indent * chars, chosen.padding * chars, chosen.font_index,
                           chosen.spacer};
}

}  // namespace zettrapad
