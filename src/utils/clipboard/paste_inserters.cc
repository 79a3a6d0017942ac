#include "src/utils/clipboard/paste_inserters.h"

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

constexpr int kItemImageLimit = 9;
constexpr int kNormalNoteImageLimit = 30;
constexpr char16_t kInternalError[] = u"内部错误";

struct ItemKindLimits {
  const std::u16string* key;
  const char16_t* name;
  int text_limit;
};

const ItemKindLimits* FindItemKind(const std::u16string& note_kind) {
  static const ItemKindLimits kinds[] = {
      {&gAppConstants->note_type_todo, u"待办事项", gAppConstants->max_todo_item_text_length},
      {&gAppConstants->note_type_remind, u"提醒事项", gAppConstants->max_remind_item_text_length},
      {&gAppConstants->note_type_timeaxis, u"时间轴事项",
       gAppConstants->max_timeaxis_item_text_length},
  };
  for (const ItemKindLimits& kind : kinds) {
    if (*kind.key == note_kind) return &kind;
  }
  return nullptr;
}

bool Refuse(const LimitCheckContext& context, const std::u16string& message) {
  if (context.show && context.on_message) context.on_message(message);
  return false;
}

bool CheckLength(const PasteTarget& target, const char16_t* kind_name, int limit, int added,
                 const LimitCheckContext& context) {
  if (target.TextLength() + added <= limit) return true;
  return Refuse(context, nbase::FormatWideString(u"%s中的内容不能超过%d字符，请删除多余的字符",
                                                 kind_name, limit));
}

bool CheckImages(const PasteTarget& target, const char16_t* per, const char16_t* kind_name,
                 int limit, int added, const LimitCheckContext& context) {
  if (target.ImageCount() + added <= limit) return true;
  return Refuse(context, nbase::FormatWideString(u"%s%s最多上传%d张图片", per, kind_name, limit));
}

// Black (or no colour) on a dark theme becomes the theme's text colour.
std::u16string SettleColor(const std::u16string& color, const NotePasteColors& colors) {
  constexpr char16_t kWhite[] = u"#ffffff";
  if (colors.light_text) {
    return color.empty() || IsInverseColorText(color, kWhite) ? kWhite : color;
  }
  if (colors.theme_color && (color.empty() || IsInverseColorText(color, colors.theme_text_color))) {
    return colors.theme_text_color;
  }
  return color;
}

bool CheckItemPaste(const std::vector<PasteElement>& elements, PasteTarget& target,
                    const std::u16string& kind, bool check_text, const LimitCheckContext& context) {
  const PastedCounts counts = CountPastedImagesAndText(elements);
  if (!CheckContentLimit(target, MakeContentLimitRequest(kind, counts.images), context)) {
    return false;
  }
  return !check_text ||
         CheckContentLimit(target, MakeContentLengthRequest(kind, counts.text_length), context);
}

}  // namespace

ContentLimitRequest MakeContentLimitRequest(const std::u16string& note_kind, int images) {
  return {note_kind, false, images};
}

ContentLimitRequest MakeContentLengthRequest(const std::u16string& note_kind, int length) {
  return {note_kind, true, length};
}

bool CheckContentLimit(const PasteTarget& target, const ContentLimitRequest& request,
                       const LimitCheckContext& context) {
  const ItemKindLimits* kind = FindItemKind(request.note_kind);
  if (kind == nullptr) return Refuse(context, kInternalError);
  if (request.check_text) {
    return CheckLength(target, kind->name, kind->text_limit, request.count, context);
  }
  return CheckImages(target, u"每条", kind->name, kItemImageLimit, request.count, context);
}

bool CheckNoteImageCountLimit(const PasteTarget& target, int images,
                              const LimitCheckContext& context) {
  return CheckImages(target, u"每张", u"普通便签", kNormalNoteImageLimit, images, context);
}

bool CheckNoteTextLengthLimit(const PasteTarget& target, int char_limit, int length,
                              const LimitCheckContext& context) {
  return CheckLength(target, u"普通便签", char_limit, length, context);
}

bool InsertPastedNoteContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                             const NotePasteColors& colors, int char_limit,
                             const LimitCheckContext& context) {
  const PastedCounts counts = CountPastedImagesAndText(elements);
  if (counts.images != 0 && !CheckNoteImageCountLimit(target, counts.images, context)) {
    return false;
  }
  if (counts.text_length != 0 &&
      !CheckNoteTextLengthLimit(target, char_limit, counts.text_length, context)) {
    return false;
  }
  return InsertStyledPasteElements(elements, target, colors);
}

bool InsertPastedTodoContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                             const LimitCheckContext& context) {
  return CheckItemPaste(elements, target, gAppConstants->note_type_todo, true, context) &&
         InsertPasteElements(elements, target);
}

bool InsertPastedRemindContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                               const LimitCheckContext& context) {
  return CheckItemPaste(elements, target, gAppConstants->note_type_remind, false, context) &&
         InsertPasteElements(elements, target);
}

bool InsertPastedTimeAxisContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                                 const LimitCheckContext& context) {
  return CheckItemPaste(elements, target, gAppConstants->note_type_timeaxis, false, context) &&
         InsertPasteElements(elements, target);
}

bool InsertPastedContentUnchecked(const std::vector<PasteElement>& elements, PasteTarget& target) {
  return InsertPasteElements(elements, target);
}

bool InsertPasteElements(const std::vector<PasteElement>& elements, PasteTarget& target) {
  return InsertStyledPasteElements(elements, target, NotePasteColors{});
}

bool InsertStyledPasteElements(const std::vector<PasteElement>& elements, PasteTarget& target,
                               const NotePasteColors& colors) {
  bool inserted = false;
  for (const PasteElement& element : elements) {
    switch (element.kind) {
      case PasteElement::kPlainText:
        target.ReplaceSelection(element.plain_text);
        inserted = true;
        break;
      case PasteElement::kStyledText: {
        PasteElement styled = element;
        styled.color = SettleColor(element.color, colors);
        target.InsertStyledText(styled);
        inserted = true;
        break;
      }
      case PasteElement::kImage:
        inserted = target.InsertImage(element.image_file) || inserted;
        break;
      default:
        break;
    }
  }
  return inserted;
}

}  // namespace zettrapad
