#include "src/utils/clipboard/paste_inserters.h"

#include "src/core/app_constants.h"
#include "src/core/content_limits.h"
#include "src/tool/media/display_text_utils.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

bool Refuse(const LimitCheckContext& context, const std::u16string& message) {
  if (context.show && context.on_message) context.on_message(message);
  return false;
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

ContentLimitRequest AsPaste(ContentLimitRequest request) {
  request.pasted = true;
  return request;
}

// The limits of an item field checked over the texts the item keeps, then
// those inserted: pasted text is bound at the field's limit before it goes
// in, as the editor would take any amount and the journal keep it.
bool InsertItemPaste(const std::vector<PasteElement>& pasted, PasteTarget& target,
                     const std::u16string& kind, const LimitCheckContext& context) {
  std::vector<PasteElement> elements;
  for (PasteElement element : pasted) {
    element.plain_text = ItemTextOf(element.plain_text);
    element.text = ItemTextOf(element.text);
    const bool empty = element.kind == PasteElement::kPlainText    ? element.plain_text.empty()
                       : element.kind == PasteElement::kStyledText ? element.text.empty()
                                                                   : false;
    if (!empty) elements.push_back(std::move(element));
  }
  const PastedCounts counts = CountPastedImagesAndText(elements);
  if (!CheckContentLimit(target, MakeImageLimitRequest(kind, counts.images), context)) {
    return false;
  }
  if (!CheckContentLimit(target, AsPaste(MakeTextLimitRequest(kind, counts.text_length)),
                         context)) {
    return false;
  }
  return InsertPasteElements(elements, target);
}

}  // namespace

bool CheckContentLimit(const PasteTarget& target, const ContentLimitRequest& request,
                       const LimitCheckContext& context) {
  const int present = request.check_text ? target.TextLength() : target.ImageCount();
  std::u16string refusal;
  return FitsContentLimit(request, present, &refusal) || Refuse(context, refusal);
}

bool InsertPastedNoteContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                             const NotePasteColors& colors, int char_limit,
                             const LimitCheckContext& context) {
  const PastedCounts counts = CountPastedImagesAndText(elements);
  if (counts.images != 0 &&
      !CheckContentLimit(target, MakeNormalNoteImageRequest(counts.images), context)) {
    return false;
  }
  if (counts.text_length != 0 &&
      !CheckContentLimit(target, AsPaste(MakeNormalNoteTextRequest(char_limit, counts.text_length)),
                         context)) {
    return false;
  }
  return InsertStyledPasteElements(elements, target, colors);
}

bool InsertPastedTodoContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                             const LimitCheckContext& context) {
  return InsertItemPaste(elements, target, gAppConstants->note_type_todo, context);
}

bool InsertPastedRemindContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                               const LimitCheckContext& context) {
  return InsertItemPaste(elements, target, gAppConstants->note_type_remind, context);
}

bool InsertPastedTimeAxisContent(const std::vector<PasteElement>& elements, PasteTarget& target,
                                 const LimitCheckContext& context) {
  return InsertItemPaste(elements, target, gAppConstants->note_type_timeaxis, context);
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
