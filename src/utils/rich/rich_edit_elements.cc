#include "src/utils/rich/rich_edit_elements.h"

#include "kit/base/thread_checker.h"
#include "src/tool/random_ids.h"

namespace zettrapad {
namespace {

std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out.push_back(c);
    if (c == u'\r') out.push_back(u'\n');
  }
  return out;
}

const ui::RichImageObject* ReportedObject(const ui::RichDocument& doc, int cp) {
  const ui::RichImageObject* object = doc.ObjectAt(cp);
  if (!object) return nullptr;
  if (object->face_index != kFaceIndexEmoji && object->face_index != kFaceIndexPicture) {
    return nullptr;
  }
  return object;
}

RichEditElement ImageElement(const ui::RichImageObject& object, int32_t kind) {
  RichEditElement e;
  e.kind = kind;
  e.text = object.tag;
  e.image_file = object.image_file;
  e.guid = object.guid;
  e.scale = object.scale;
  return e;
}

// Walks [first, end) and cuts it into runs and objects.
void CollectElements(const ui::RichDocument& doc, int first, int end,
                     std::vector<RichEditElement>* out) {
  const std::u16string& text = doc.GetText();
  std::u16string pending;
  RichEditElement current;
  current.kind = kRichElementText;
  auto close = [&]() {
    if (pending.empty()) return;
    RichEditElement run = current;
    run.text = WithCrLf(pending);
    out->push_back(std::move(run));
    pending.clear();
  };
  for (int i = first; i < end; ++i) {
    if (text[i] == kObjectChar && doc.ObjectAt(i)) {
      close();
      if (const ui::RichImageObject* object = ReportedObject(doc, i)) {
        out->push_back(ImageElement(*object, kRichElementImage));
      }
      continue;
    }
    const ui::RichCharFormat& f = doc.FormatAt(i);
    uint32_t effects = f.effects & kRunEffectsMask;
    if (!pending.empty() && (effects != current.effects || f.text_color != current.text_color ||
                             f.back_color != current.back_color || f.height != current.height)) {
      close();
    }
    current.effects = effects;
    current.text_color = f.text_color;
    current.back_color = f.back_color;
    current.height = f.height;
    pending.push_back(text[i]);
  }
  close();
}

}  // namespace

bool InsertImageOleObject(ui::RichEdit* edit, const std::u16string& image_file,
                          const ImageObjectOptions& options, LONG cp) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return false;
  ui::RichEditOleCallback* callback = edit->GetOleCallback();
  if (callback && callback->QueryInsertObject() != ui::S_OK) return false;
  ui::RichImageObject object;
  object.image_file = image_file;
  object.tag = options.tag;
  object.face_index = options.face_index;
  object.face_id = options.face_id;
  object.scale = options.scale_flag;
  object.width = options.width;
  object.height = options.height;
  object.caption = options.caption;
  object.guid = CreateUuidString();
  return edit->InsertObject(object, cp) != nullptr;
}

int GetRichEditTextRange(ui::RichEdit* edit, LONG first, LONG end, std::u16string* text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  text->clear();
  if (!edit || end <= first) return 0;
  *text = edit->GetDocument().GetTextRange(first, end);
  return static_cast<int>(text->size());
}

void GetRichEditElements(ui::RichEdit* edit, std::vector<RichEditElement>* elements) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  elements->clear();
  if (!edit) return;
  const ui::RichDocument& doc = edit->GetDocument();
  CollectElements(doc, 0, doc.GetTextLength(), elements);
}

void GetRichEditSelectionElements(ui::RichEdit* edit, std::vector<RichEditElement>* elements) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  const ui::RichDocument& doc = edit->GetDocument();
  CHARRANGE sel = doc.GetSel();
  if (sel.cpMin == sel.cpMax) return;
  elements->clear();
  CollectElements(doc, sel.cpMin, sel.cpMax, elements);
}

void GetRichEditPlainText(ui::RichEdit* edit, std::u16string* text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  const ui::RichDocument& doc = edit->GetDocument();
  const std::u16string& all = doc.GetText();
  int start = 0;
  for (int p = 0; p < doc.GetTextLength(); ++p) {
    if (!doc.ObjectAt(p)) continue;
    if (p > start) text->append(WithCrLf(std::u16string_view(all).substr(start, p - start)));
    start = p + 1;
    const ui::RichImageObject* object = ReportedObject(doc, p);
    if (object && object->face_index == kFaceIndexEmoji && !object->tag.empty()) {
      text->append(WithCrLf(object->tag));
    }
  }
  text->append(WithCrLf(std::u16string_view(all).substr(start)));
}

void GetRichEditImagePositions(ui::RichEdit* edit, std::vector<ImagePosition>* positions) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  const ui::RichDocument& doc = edit->GetDocument();
  std::vector<ImagePosition> found;
  for (int p = 0; p < doc.GetTextLength(); ++p) {
    if (const ui::RichImageObject* object = ReportedObject(doc, p)) {
      found.push_back(ImagePosition{object->image_file, p});
    }
  }
  *positions = std::move(found);
}

int FindRichEditImageAtPoint(ui::RichEdit* edit, std::vector<RichEditElement>* elements, int x,
                             int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return -1;
  const ui::RichDocument& doc = edit->GetDocument();
  int result = -1;
  for (int p = 0; p < doc.GetTextLength(); ++p) {
    const ui::RichImageObject* object = ReportedObject(doc, p);
    if (!object) continue;
    elements->push_back(ImageElement(*object, object->face_index));
    if (object->last_rect.IsPointIn(ui::UiPoint{x, y})) {
      result = static_cast<int>(elements->size()) - 1;
    }
  }
  return result;
}

}  // namespace zettrapad
