#include "kit/ui/richedit/rich_layout.h"

#include <algorithm>

#include "kit/base/string_util.h"

namespace ui {
namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr uint32_t kLinkArgb = 0xFF0066CC;

int TwipsToPixels(LONG twips) { return static_cast<int>(twips / kTwipsPerPixel); }

guint16 Channel(int value) { return static_cast<guint16>(value * 257); }

void SetRange(PangoAttribute* attr, int begin, int end, PangoAttrList* list) {
  attr->start_index = begin;
  attr->end_index = end;
  pango_attr_list_insert(list, attr);
}

// Appends |c| (and its low surrogate, when it is a pair) as UTF-8.
void AppendUtf8(char32_t c, std::string* out) {
  char buf[6];
  int n = g_unichar_to_utf8(static_cast<gunichar>(c), buf);
  out->append(buf, n);
}

}  // namespace

RichLayout::RichLayout(const RichDocument* document) : document_(document) {
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(context_, 96);
  paras_.push_back(Para());
  InvalidateAll();
}

RichLayout::~RichLayout() {
  for (Para& p : paras_) Release(&p);
  g_object_unref(context_);
}

void RichLayout::Release(Para* para) {
  if (para->layout) g_object_unref(para->layout);
  para->layout = nullptr;
}

void RichLayout::SetWrapWidth(int width) {
  if (width == wrap_width_) return;
  wrap_width_ = width;
  InvalidateAll();
}

void RichLayout::SetPasswordChar(char16_t mask) {
  if (mask == password_char_) return;
  password_char_ = mask;
  InvalidateAll();
}

void RichLayout::SetFallbackFace(const std::u16string& face) {
  if (face == fallback_face_ || face.empty()) return;
  fallback_face_ = face;
  InvalidateAll();
}

void RichLayout::InvalidateAll() {
  for (Para& p : paras_) Release(&p);
  paras_.clear();
  AppendParas(0, static_cast<int>(document_->GetText().size()), &paras_);
  dirty_from_ = 0;
}

void RichLayout::AppendParas(int begin, int end, std::vector<Para>* out) const {
  const std::u16string& text = document_->GetText();
  int start = begin;
  for (int i = begin; i <= end; ++i) {
    if (i == end || text[i] == kParagraphChar) {
      Para p;
      p.start = start;
      p.len = i - start;
      out->push_back(std::move(p));
      start = i + 1;
    }
  }
}

int RichLayout::ParaIndexOf(int cp) const {
  auto it = std::upper_bound(paras_.begin(), paras_.end(), cp,
                             [](int v, const Para& p) { return v < p.start; });
  return std::max(0, static_cast<int>(it - paras_.begin()) - 1);
}

void RichLayout::OnChange(int pos, int old_len, int new_len) {
  int first = ParaIndexOf(pos);
  int last = ParaIndexOf(pos + old_len);
  int delta = new_len - old_len;
  int begin = paras_[first].start;
  int end = paras_[last].start + paras_[last].len + delta;
  for (int i = first; i <= last; ++i) Release(&paras_[i]);
  paras_.erase(paras_.begin() + first, paras_.begin() + last + 1);
  std::vector<Para> fresh;
  AppendParas(begin, end, &fresh);
  for (size_t i = first; i < paras_.size(); ++i) paras_[i].start += delta;
  paras_.insert(paras_.begin() + first, std::make_move_iterator(fresh.begin()),
                std::make_move_iterator(fresh.end()));
  dirty_from_ = std::min(dirty_from_, first);
}

PangoFontDescription* RichLayout::MakeFont(const RichCharFormat& format) const {
  PangoFontDescription* font = pango_font_description_new();
  std::string face = nbase::WideToUtf8(format.face.empty() ? fallback_face_ : format.face);
  // Faces the desktop may not have fall back to the kit's face, then fontconfig.
  face += "," + nbase::WideToUtf8(fallback_face_);
  pango_font_description_set_family(font, face.c_str());
  pango_font_description_set_absolute_size(
      font, std::max(1.0, format.height / kTwipsPerPixel) * PANGO_SCALE);
  pango_font_description_set_weight(
      font, (format.effects & CFE_BOLD) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(
      font, (format.effects & CFE_ITALIC) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return font;
}

void RichLayout::Build(Para* para) {
  const std::u16string& text = document_->GetText();
  std::string utf8;
  utf8.reserve(para->len * 2);
  para->u8_offsets.assign(para->len + 1, 0);
  for (int i = 0; i < para->len; ++i) {
    para->u8_offsets[i] = static_cast<int>(utf8.size());
    char16_t c = text[para->start + i];
    if (password_char_) {
      AppendUtf8(password_char_, &utf8);
    } else if (c == kSoftBreakChar) {
      AppendUtf8(0x2028, &utf8);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < para->len) {
      char16_t low = text[para->start + i + 1];
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00), &utf8);
        para->u8_offsets[++i] = static_cast<int>(utf8.size());
        continue;
      }
      AppendUtf8(0xFFFD, &utf8);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(0xFFFD, &utf8);
    } else {
      AppendUtf8(c, &utf8);
    }
  }
  para->u8_offsets[para->len] = static_cast<int>(utf8.size());

  if (!para->layout) para->layout = pango_layout_new(context_);
  PangoLayout* layout = para->layout;
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  int mark = para->start + para->len;
  const RichCharFormat& base = mark < document_->GetTextLength() ? document_->FormatAt(mark)
                               : para->start + para->len > 0
                                   ? document_->FormatAt(para->start + para->len - 1)
                                   : document_->GetDefaultCharFormat();
  PangoFontDescription* base_font = MakeFont(base);
  pango_layout_set_font_description(layout, base_font);
  pango_font_description_free(base_font);

  PangoAttrList* attrs = pango_attr_list_new();
  int run_start = 0;
  for (int i = 1; i <= para->len; ++i) {
    const RichCharFormat* f = &document_->FormatAt(para->start + run_start);
    if (i < para->len && &document_->FormatAt(para->start + i) == f) continue;
    int b = para->u8_offsets[run_start];
    int e = para->u8_offsets[i];
    PangoFontDescription* font = MakeFont(*f);
    SetRange(pango_attr_font_desc_new(font), b, e, attrs);
    pango_font_description_free(font);
    bool link = f->effects & CFE_LINK;
    if (!(f->effects & CFE_AUTOCOLOR)) {
      SetRange(pango_attr_foreground_new(Channel(GetRValue(f->text_color)),
                                         Channel(GetGValue(f->text_color)),
                                         Channel(GetBValue(f->text_color))),
               b, e, attrs);
    } else if (link) {
      SetRange(
          pango_attr_foreground_new(Channel((kLinkArgb >> 16) & 0xFF),
                                    Channel((kLinkArgb >> 8) & 0xFF), Channel(kLinkArgb & 0xFF)),
          b, e, attrs);
    }
    if (!(f->effects & CFE_AUTOBACKCOLOR)) {
      SetRange(pango_attr_background_new(Channel(GetRValue(f->back_color)),
                                         Channel(GetGValue(f->back_color)),
                                         Channel(GetBValue(f->back_color))),
               b, e, attrs);
    }
    if ((f->effects & CFE_UNDERLINE) || link) {
      SetRange(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), b, e, attrs);
    }
    if (f->effects & CFE_STRIKEOUT) SetRange(pango_attr_strikethrough_new(TRUE), b, e, attrs);
    run_start = i;
  }
  if (!password_char_) {
    for (int i = 0; i < para->len; ++i) {
      const RichImageObject* object = document_->ObjectAt(para->start + i);
      if (!object) continue;
      PangoRectangle box{0, -object->height * PANGO_SCALE, object->width * PANGO_SCALE,
                         object->height * PANGO_SCALE};
      SetRange(pango_attr_shape_new(&box, &box), para->u8_offsets[i], para->u8_offsets[i + 1],
               attrs);
    }
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);

  const RichParaFormat& pf = document_->ParaFormatAt(para->start);
  int start = TwipsToPixels(pf.start_indent);
  int offset = TwipsToPixels(pf.offset);
  int right = TwipsToPixels(pf.right_indent);
  para->x = std::min(start, start + offset);
  pango_layout_set_indent(layout, -offset * PANGO_SCALE);
  if (wrap_width_ > 0) {
    pango_layout_set_width(layout, std::max(1, wrap_width_ - para->x - right) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_width(layout, -1);
  }
  int w = 0;
  int h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  para->width = para->x + w + right;
  para->height = h;
}

void RichLayout::EnsureLaidOut() {
  int y = dirty_from_ > 0 ? paras_[dirty_from_ - 1].y + paras_[dirty_from_ - 1].height : 0;
  for (size_t i = dirty_from_; i < paras_.size(); ++i) {
    Para& p = paras_[i];
    if (!p.layout) Build(&p);
    p.y = y;
    y += p.height;
  }
  dirty_from_ = static_cast<int>(paras_.size());
}

int RichLayout::GetHeight() {
  EnsureLaidOut();
  return paras_.back().y + paras_.back().height;
}

int RichLayout::GetNaturalWidth() {
  EnsureLaidOut();
  int w = 0;
  for (const Para& p : paras_) w = std::max(w, p.width);
  return w;
}

int RichLayout::ToUnit(const Para& para, int byte_index) const {
  auto it = std::lower_bound(para.u8_offsets.begin(), para.u8_offsets.end(), byte_index);
  return static_cast<int>(it - para.u8_offsets.begin());
}

UiRect RichLayout::GetCaretRect(int cp) {
  EnsureLaidOut();
  const Para& p = paras_[ParaIndexOf(cp)];
  int unit = std::clamp(cp - p.start, 0, p.len);
  PangoRectangle strong;
  pango_layout_get_cursor_pos(p.layout, p.u8_offsets[unit], &strong, nullptr);
  int x = p.x + PANGO_PIXELS(strong.x);
  int top = p.y + PANGO_PIXELS(strong.y);
  return UiRect(x, top, x + 1, top + std::max(1, PANGO_PIXELS(strong.height)));
}

int RichLayout::ParaIndexAtY(int y) const {
  auto it = std::upper_bound(paras_.begin(), paras_.end(), y,
                             [](int v, const Para& p) { return v < p.y; });
  return std::max(0, static_cast<int>(it - paras_.begin()) - 1);
}

int RichLayout::HitTest(UiPoint pt) {
  EnsureLaidOut();
  const Para& p = paras_[ParaIndexAtY(pt.y)];
  int index = 0;
  int trailing = 0;
  pango_layout_xy_to_index(p.layout, (pt.x - p.x) * PANGO_SCALE, (pt.y - p.y) * PANGO_SCALE, &index,
                           &trailing);
  int unit = ToUnit(p, index);
  if (trailing > 0 && unit < p.len) {
    const char16_t c = document_->GetText()[p.start + unit];
    unit += (c >= 0xD800 && c <= 0xDBFF && unit + 1 < p.len) ? 2 : 1;
  }
  return p.start + std::clamp(unit, 0, p.len);
}

PangoLayoutLine* RichLayout::LineAt(int cp, const Para** para, bool* last) {
  EnsureLaidOut();
  const Para& p = paras_[ParaIndexOf(cp)];
  int line = 0;
  int x = 0;
  pango_layout_index_to_line_x(p.layout, p.u8_offsets[std::clamp(cp - p.start, 0, p.len)], 0, &line,
                               &x);
  *para = &p;
  *last = line + 1 >= pango_layout_get_line_count(p.layout);
  return pango_layout_get_line_readonly(p.layout, line);
}

int RichLayout::LineStart(int cp) {
  const Para* p = nullptr;
  bool last = false;
  PangoLayoutLine* line = LineAt(cp, &p, &last);
  return p->start + ToUnit(*p, line ? line->start_index : 0);
}

int RichLayout::LineEnd(int cp) {
  const Para* p = nullptr;
  bool last = false;
  PangoLayoutLine* line = LineAt(cp, &p, &last);
  if (!line || last) return p->start + p->len;
  int end = ToUnit(*p, line->start_index + line->length);
  // The caret stays on this line: before its soft break or wrapping space.
  if (end > 0) --end;
  return p->start + end;
}

int RichLayout::ObjectAt(UiPoint pt, UiPoint client_pt) {
  int cp = HitTest(pt);
  for (int candidate : {cp - 1, cp}) {
    const RichImageObject* object = document_->ObjectAt(candidate);
    if (object && object->last_rect.IsPointIn(client_pt)) return candidate;
  }
  return -1;
}

void RichLayout::Paint(cairo_t* cr, UiPoint origin, const UiRect& visible, uint32_t text_argb,
                       CHARRANGE selection, uint32_t selection_argb, const ObjectPainter& painter) {
  EnsureLaidOut();
  auto set_argb = [cr](uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
  };
  for (size_t i = ParaIndexAtY(visible.top); i < paras_.size(); ++i) {
    const Para& p = paras_[i];
    if (p.y >= visible.bottom) break;
    int px = origin.x + p.x;
    int py = origin.y + p.y;
    int sel_b = std::max<int>(selection.cpMin, p.start) - p.start;
    int sel_e = std::min<int>(selection.cpMax, p.start + p.len + 1) - p.start;
    if (sel_b < sel_e) {
      set_argb(selection_argb);
      int bb = p.u8_offsets[sel_b];
      int be = p.u8_offsets[std::min(sel_e, p.len)];
      PangoLayoutIter* iter = pango_layout_get_iter(p.layout);
      do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        int y0 = 0;
        int y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(line, bb, be, &ranges, &n);
        for (int r = 0; r < n; ++r) {
          cairo_rectangle(cr, px + PANGO_PIXELS(ranges[2 * r]), py + PANGO_PIXELS(y0),
                          PANGO_PIXELS(ranges[2 * r + 1] - ranges[2 * r]), PANGO_PIXELS(y1 - y0));
        }
        g_free(ranges);
      } while (pango_layout_iter_next_line(iter));
      pango_layout_iter_free(iter);
      // A selected paragraph end shows as a narrow box after the last line.
      if (sel_e > p.len && p.start + p.len < document_->GetTextLength()) {
        PangoRectangle end;
        pango_layout_get_cursor_pos(p.layout, p.u8_offsets[p.len], &end, nullptr);
        cairo_rectangle(cr, px + PANGO_PIXELS(end.x), py + PANGO_PIXELS(end.y), 5,
                        PANGO_PIXELS(end.height));
      }
      cairo_fill(cr);
    }
    set_argb(text_argb);
    cairo_move_to(cr, px, py);
    pango_cairo_show_layout(cr, p.layout);
    if (password_char_) continue;
    for (int k = 0; k < p.len; ++k) {
      RichImageObject* object = document_->ObjectAt(p.start + k);
      if (!object) continue;
      PangoRectangle box;
      pango_layout_index_to_pos(p.layout, p.u8_offsets[k], &box);
      // The shape's logical box sits on the baseline of its line.
      int line = 0;
      int x = 0;
      pango_layout_index_to_line_x(p.layout, p.u8_offsets[k], 0, &line, &x);
      PangoLayoutIter* iter = pango_layout_get_iter(p.layout);
      for (int n = 0; n < line; ++n) pango_layout_iter_next_line(iter);
      int baseline = PANGO_PIXELS(pango_layout_iter_get_baseline(iter));
      pango_layout_iter_free(iter);
      UiRect dest(px + PANGO_PIXELS(box.x), py + baseline - object->height,
                  px + PANGO_PIXELS(box.x) + object->width, py + baseline);
      // Recorded in surface pixels, the window's client coordinates.
      double x0 = dest.left, y0 = dest.top, x1 = dest.right, y1 = dest.bottom;
      cairo_user_to_device(cr, &x0, &y0);
      cairo_user_to_device(cr, &x1, &y1);
      object->last_rect = UiRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                                 static_cast<int>(y1));
      if (!painter || !painter(cr, *object, dest)) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_rectangle(cr, dest.left, dest.top, dest.GetWidth(), dest.GetHeight());
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
      set_argb(text_argb);
    }
  }
}

}  // namespace ui
