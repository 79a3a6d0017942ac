/*
 * Keeps one colour and one style in step across the hex box, the preview and the palette control,
 * and posts them to the opener as a packed value. Typed text comes in through OnHexTextChanged and
 * picks through OnPaletteColorChanged; both store color_ first and then redraw from it.
 * OpenColorPalette shows the window and calls Setup, which may run before the first layout;
 * OnInitLayout then applies the stored colour to the palette. The ready_ flag is down while Setup
 * and OnInitLayout write the controls, so that their own text changes are not reported. The five
 * saved slots are read from and written to the account's database.
 */
#include "src/gui/color_palette/color_palette_form.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <regex>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr char16_t kColorPaletteWindowId[] = u"zettrapad_color_palette_window_id";
constexpr char16_t kStyleMenuLayout[] = u"color_palette/vqx_custom_them_style_menu.xml";
constexpr int kFixedColorCount = 5;

// Returns void, so that a void method can log and leave in one statement: return
// LogInternalError(...).
void LogInternalError(const char* what) { ZLOG_ERR(u"内部错误: {0}") << nbase::Utf8ToWide(what); }

// Controls take their background by colour name, not by value. The value is therefore registered
// before its name is handed out; OnAddFixedColor looks the name up again to check that it is
// known.
std::u16string ColorNameOf(const Color& c) {
  const int64_t value = ColorPaletteForm::PackColor(c);
  RegisterCustomThemeColor(value);
  return CustomThemeColorName(value);
}

// The text as the C library's wcstoul reads it in base 16, 32 bits wide.
uint32_t ReadHex(const std::u16string& text) {
  // Reads as far as the digits go: "12G" gives 0x12, and text without a leading digit gives 0.
  std::string s = nbase::WideToUtf8(text);
  size_t at = 0;
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  const std::string rest = s.substr(at);
  // strtoull would itself skip blanks and accept a sign here. Since one sign was already taken
  // above, "+-5" or "- 5" must give 0 instead of being read a second time.
  if (rest.empty() || rest[0] == '+' || rest[0] == '-' ||
      std::isspace(static_cast<unsigned char>(rest[0]))) {
    return 0;
  }
  // strtoull sets errno on overflow but does not clear it on success, so a stale ERANGE would turn
  // a good number into 0xFFFFFFFF.
  errno = 0;
  char* end = nullptr;
  const unsigned long long magnitude = std::strtoull(rest.c_str(), &end, 16);
  if (end == rest.c_str()) return 0;
  // The result is read in 64 bits and capped at 32: "1FFFFFFFF" gives 0xFFFFFFFF, whatever its
  // sign.
  if (errno == ERANGE || magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  const auto value = static_cast<uint32_t>(magnitude);
  // A minus wraps modulo 2^32, so "-1" gives 0xFFFFFFFF.
  return negative ? static_cast<uint32_t>(0u - value) : value;
}

std::u16string TrimHexText(const std::u16string& text) {
  // Blank means a space or a code from 0 to 29, which covers tab, carriage return and line feed.
  // Text made of blanks alone comes back empty, as both ends meet.
  const auto blank = [](char16_t c) { return c == u' ' || c < 30; };
  size_t first = 0;
  size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The record of an empty slot: switched off, with the default colour and style. It stands in for a
// slot without a database row, and a delete stores it in place of the old record.
CustomThemeFixedColorRecord DefaultFixedColor(int index) {
  CustomThemeFixedColorRecord record;
  record.idx = index;
  record.enable = gAppConstants->setting_off;
  record.custom_bg_color = gAppConstants->default_custom_bk_color;
  record.custom_style = gAppConstants->default_custom_style;
  return record;
}

}  // namespace

ColorPaletteForm::ColorPaletteForm() = default;
ColorPaletteForm::~ColorPaletteForm() = default;

std::u16string ColorPaletteForm::GetWindowId() const { return kColorPaletteWindowId; }

// The alpha byte is set to FF whatever the colour's own alpha is: red FF, green 80, blue 00 gives
// 0xFFFF8000.
uint32_t ColorPaletteForm::PackColor(const Color& c) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return 0xFF000000u | (static_cast<uint32_t>(c.red()) << 16) |
         (static_cast<uint32_t>(c.green()) << 8) | c.blue();
}

// Finds the controls, attaches the handlers and fills the saved slots. The palette is created here
// but stays disabled until OnInitLayout, so a SetColor before the first layout places no marks.
void ColorPaletteForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  hex_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_hex"));
  if (hex_) {
    hex_->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
      OnHexTextChanged();
      return true;
    }));
  }
  OnWindowControlClick(this, u"btn_add_fixed_color", [this] { OnAddFixedColor(); });
  OnWindowControlClick(this, u"bb_style", [this] { ShowStyleMenu(); });
  OnWindowControlClick(this, u"btn_delete_fixed_color", [this] { OnDeleteFixedColor(); });
  OnWindowControlClick(this, u"btn_confirm", [this] { OnConfirm(); });
  // A defined colour until Setup brings the opener's.
  color_.SetHsv(0, 0, 0);
  palette_ = std::make_unique<ColorPalette>(
      this, dynamic_cast<ui::Box*>(FindControl(u"box_sv_panel")),
      dynamic_cast<ui::Box*>(FindControl(u"box_h_slider")), PickerInsets{8, 8, 8, 8},
      PickerInsets{0, 8, 0, 8}, ToWeakCallback([this](Color c) { OnPaletteColorChanged(c); }));
  // Each slot swaps two pictures by its selection. The handlers belong to the option whose box
  // they capture.
  for (int k = 0; k < kFixedColorCount; ++k) {
    ui::Control* option = GetFixedColorOption(k);
    ui::Box* box = option ? option->AsBox() : nullptr;
    if (!box) continue;
    const auto mark = [box](bool selected) {
      if (ui::Control* c = box->FindSubControl(u"btn_select")) c->SetVisible(selected);
      if (ui::Control* c = box->FindSubControl(u"btn_unselect")) c->SetVisible(!selected);
      return true;
    };
    option->AttachSelect(ToWeakCallback([mark](ui::EventArgs*) { return mark(true); }));
    option->AttachUnSelect(ToWeakCallback([mark](ui::EventArgs*) { return mark(false); }));
  }
  if (auto* first = dynamic_cast<ui::OptionTemplate<ui::Box>*>(GetFixedColorOption(0))) {
    // Done after the handlers are attached, so that the selection event shows the first slot's
    // mark. It also gives the add and delete buttons a slot to work on from the start.
    first->Selected(true, true);
  }
  LoadFixedColors();
  ApplyTheme();
  // The first layout is made when the window shows: then the marks can be
  // placed.
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                            PaintNow();
                            OnInitLayout();
                          }));
}

// Sets the pictures from the current theme folder at the form's scale. It touches neither the
// colour nor the style, so it can run again at any time after the controls exist.
void ColorPaletteForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"color_palette/";
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowControlBkImage(this, u"contrl_preview", scale, folder, u"icon_custom_theme_select");
  SetWindowControlBkImage(this, u"control_style_white", scale, folder, u"icon_style_white");
  SetWindowControlBkImage(this, u"control_style_black", scale, folder, u"icon_style_black");
  SetWindowControlBkImage(this, u"control_icon_select", scale, folder, u"icon_select");
  SetWindowButtonStateImages(this, u"btn_confirm", scale, common, u"btn_confirm_", false,
                             {8, 8, 8, 8});
  for (int k = 0; k < kFixedColorCount; ++k) {
    ui::Control* option = GetFixedColorOption(k);
    ui::Box* box = option ? option->AsBox() : nullptr;
    // A slot gets its pictures only when all three parts exist; otherwise it is passed over whole.
    if (!box || !box->FindSubControl(u"control_none") || !box->FindSubControl(u"btn_unselect") ||
        !box->FindSubControl(u"btn_select")) {
      continue;
    }
    SetSubControlBkImage(option, u"control_none", scale, folder, u"icon_custom_fixed_none");
    SetSubControlBkImage(option, u"btn_unselect", scale, folder, u"icon_custom_fixed_unselect");
    SetSubControlBkImage(option, u"btn_select", scale, folder, u"icon_custom_fixed_select");
  }
}

// The order matters. The earlier use is finished first, while finished_, color_ and style_ still
// hold its values; after the assignments below, the old opener would be told the new colour or
// would not be told at all.
void ColorPaletteForm::Setup(const std::u16string& style, PaletteOpenedCallback opened,
                             PaletteFinishedCallback finished, PaletteChangedCallback changed,
                             const Color& c) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // PutHex below may raise a text change, which ends in OnHexTextChanged. With the flag down it
  // still stores the same colour but posts no change to the new opener.
  ready_ = false;
  PostFinished(false);
  opened_ = std::move(opened);
  finished_ = std::move(finished);
  changed_ = std::move(changed);
  style_ = style;
  color_ = c;
  PutHex();
  ShowColorName();
  // Before the first layout the colour just waits in color_, and OnInitLayout passes it on.
  if (laid_out_ && palette_) palette_->SetColor(color_);
  UpdateStyleControls();
  // Posted after the unconfirmed finish of an earlier use, so the openers hear the end of the old
  // use before the start of the new one.
  if (opened_) nbase::PostTaskToThread(kUiThreadNumber, opened_);
  ready_ = true;
}

// Runs once; later calls return at the flag. It shows whatever color_ and style_ hold by then,
// either the values of a Setup that came first or the black set in InitWindow.
void ColorPaletteForm::OnInitLayout() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (laid_out_) return;
  laid_out_ = true;
  ready_ = false;
  PutHex();
  ShowColorName();
  if (palette_) {
    // Has to come before SetColor, which does nothing on a disabled palette.
    palette_->SetEnabled(true);
    // The palette starts at another colour, so this one always places the
    // marks.
    palette_->SetColor(color_);
    palette_->RelayoutPickers();
  }
  UpdateStyleControls();
  ready_ = true;
}

// Two upper-case digits per channel, zero padded: red 5, green 160, blue 255 gives "05A0FF". That
// is the form OnHexTextChanged reads back without loss.
void ColorPaletteForm::PutHex() {
  if (!hex_) return;
  hex_->SetText(
      nbase::FormatWideString(u"%02X%02X%02X", color_.red(), color_.green(), color_.blue()));
}

void ColorPaletteForm::ShowColorName() {
  const std::u16string name = ColorNameOf(color_);
  if (ui::Control* preview = FindControl(u"contrl_preview")) preview->SetBkColor(name);
  if (ui::Control* box = FindControl(u"box_style")) box->SetBkColor(name);
}

// Runs for typed text and for text put in by PutHex. SetColor on the palette does not call back,
// so a typed colour goes to the marks and comes to rest there.
void ColorPaletteForm::OnHexTextChanged() {
  if (ui::Control* tip = FindControl(u"label_hex_tip")) tip->SetVisible(false);
  const std::u16string text = TrimHexText(hex_ ? hex_->GetText() : std::u16string());
  // Static, so that the pattern is compiled once and not at each key press. The plus sign makes
  // empty text count as a mismatch, which shows the tip.
  static const std::regex kHex("^[0-9A-Fa-f]+$");
  if (!std::regex_match(nbase::WideToUtf8(text), kHex)) {
    SetWindowControlText(this, u"label_hex_tip", u"请输入正确的十六进制颜色码");
    if (ui::Control* tip = FindControl(u"label_hex_tip")) tip->SetVisible(true);
  }
  const uint32_t value = ReadHex(text);
  // SetRgb takes red in the lowest byte, so red and blue change places: "FF8000" is read as
  // 0xFF8000 and passed as 0x0080FF. Short text is not expanded: "FFF" means 000FFF. Of more than
  // six digits the upper ones drop out, unless the value passes 32 bits, which gives FFFFFF.
  color_.SetRgb(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
  ShowColorName();
  if (palette_) palette_->SetColor(color_);
  if (ready_) PostChanged();
}

// color_ is set first because PutHex, ShowColorName and PostChanged all read it.
void ColorPaletteForm::OnPaletteColorChanged(const Color& c) {
  color_ = c;
  PutHex();
  ShowColorName();
  PostChanged();
}

// The callback, the packed value and the style are copied into the task. A change made before the
// task runs is reported by its own task, and the task needs nothing of the form, which may be gone
// by then.
void ColorPaletteForm::PostChanged() {
  if (!changed_) return;
  nbase::PostTaskToThread(kUiThreadNumber, [changed = changed_, value = PackColor(color_),
                                            style = style_] { changed(value, style); });
}

void ColorPaletteForm::PostFinished(bool confirmed) {
  if (!finished_) return;
  // One finish per use: a confirmed one is not followed by the close's.
  PaletteFinishedCallback finished = std::move(finished_);
  // A moved-from std::function has no specified content, so it is emptied explicitly; the test at
  // the top relies on that.
  finished_ = nullptr;
  nbase::PostTaskToThread(kUiThreadNumber, [finished, confirmed, value = PackColor(color_),
                                            style = style_] { finished(confirmed, value, style); });
}

// Opens the two-entry menu under the style button. Each entry shows the current colour behind its
// style sample.
void ColorPaletteForm::ShowStyleMenu() {
  const ui::UiRect window = WindowRectWithoutShadow(this);
  ui::Control* button = FindControl(u"bb_style");
  if (!button) return;
  const ui::UiRect rc = button->GetPos();
  auto* menu = new ui::CMenuWnd(nullptr, nullptr, nullptr);
  // Window origin plus button offset, with a gap of 2 below: a window at (100, 200) and a button
  // with left 20 and bottom 60 give (120, 262).
  if (!menu->Init(kStyleMenuLayout, {window.left + rc.left, window.top + rc.bottom + 2})) return;
  menu->SetText(u"STRID_CUSTOM_THEME_STYLE_MENU");
  const std::u16string folder = GetThemeFreeFolder() + u"color_palette/";
  // The menu's own scale, not the form's, as the pictures below go into the menu.
  const int scale = menu->GetScalePercent();
  const struct {
    const char16_t* entry;
    const char16_t* style;
  } entries[] = {{u"me_style1", u"white"}, {u"me_style2", u"black"}};
  for (const auto& e : entries) {
    ui::Control* item = FindMenuItem(menu, e.entry);
    if (!item) continue;
    const std::u16string style = e.style;
    AttachMenuItemClick(ToWeakCallback([this, style](ui::EventArgs*) {
                          OnStyleChosen(style);
                          return true;
                        }),
                        menu, e.entry);
    ui::Box* entry_box = item->AsBox();
    ui::Control* found = entry_box ? entry_box->FindSubControl(u"box_style") : nullptr;
    if (ui::Box* swatch_box = found ? found->AsBox() : nullptr) {
      auto* swatch = new ColorfulBox;
      // Without this the swatch would take the mouse from the menu entry that it lies in.
      swatch->SetMouseEnabled(false);
      // A copy of the colour at opening time; the swatch does not follow later changes.
      swatch->color = PackColor(color_);
      swatch_box->AddAt(swatch, 0);
    }
    SetSubControlBkImage(item, u"control_style_white", scale, folder, u"icon_style_white");
    SetSubControlBkImage(item, u"control_style_black", scale, folder, u"icon_style_black");
  }
  menu->Show();
}

// The style is part of each report, so a new style is posted like a new colour.
void ColorPaletteForm::OnStyleChosen(const std::u16string& style) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  style_ = style;
  UpdateStyleControls();
  PostChanged();
}

void ColorPaletteForm::UpdateStyleControls() {
  // Any style other than "black" is shown as white, the empty one included.
  const bool black = style_ == u"black";
  if (ui::Control* c = FindControl(u"control_style_black")) c->SetVisible(black);
  if (ui::Control* c = FindControl(u"control_style_white")) c->SetVisible(!black);
}

void ColorPaletteForm::OnConfirm() {
  // Has to come before Close: whichever finish is posted first empties finished_, so the
  // unconfirmed one from OnClose then does nothing.
  PostFinished(true);
  Close(1);
}

LRESULT ColorPaletteForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostFinished(false);
  return PopupFormBase::OnClose(msg, wparam, lparam, handled);
}

// Adds two things before the base class sees the message: the wheel turns the hue, and a change of
// DPI puts the marks back in place.
LRESULT ColorPaletteForm::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (msg == WM_MOUSEWHEEL && palette_ && palette_->enabled() && palette_->hue_slider()) {
    const ui::UiRect window = GetPos();
    // WM_MOUSEWHEEL carries screen coordinates, while FindControl takes window ones.
    const ui::UiPoint pt{GET_X_LPARAM(lparam) - window.left, GET_Y_LPARAM(lparam) - window.top};
    if (FindControl(pt)) {
      const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
      // One row for each full notch of 120, and at least one, so that fine wheels sending small
      // deltas still move: 240 gives 2 rows, 30 gives 1.
      const int steps = std::max(std::abs(delta) / 120, 1);
      ui::UiPoint mark = palette_->hue_point();
      // Wheel up lowers y, which raises the hue, as hue 0 is at the bottom. The clamp below holds
      // the point at the strip's ends, and OnHuePicked then handles it like a click there.
      mark.y += delta > 0 ? -steps : steps;
      const ui::UiRect rc = palette_->HueRect();
      mark.x = std::clamp(mark.x, rc.left, rc.right);
      mark.y = std::clamp(mark.y, rc.top, rc.bottom);
      palette_->OnHuePicked(mark);
    }
  }
  if (msg == WM_DPICHANGED && palette_) {
    // Posted, because the base class handles the message only after this block; the marks must be
    // computed from the sizes it leaves behind.
    nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                              if (palette_) palette_->RelayoutPickers();
                            }));
  }
  return PopupFormBase::HandleMessage(msg, wparam, lparam);
}

// Slots count from 0 in code and in the database, but from 1 in the layout: index 0 is
// "ob_fixed_color1". An index outside 0 to 4 gives null.
ui::Control* ColorPaletteForm::GetFixedColorOption(int index) const {
  if (index < 0 || index >= kFixedColorCount) return nullptr;
  return FindControl(u"ob_fixed_color" + nbase::Utf8ToWide(std::to_string(index + 1)));
}

int ColorPaletteForm::GetSelectedFixedColorIndex() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (int k = 0; k < kFixedColorCount; ++k) {
    auto* option = dynamic_cast<ui::OptionTemplate<ui::Box>*>(GetFixedColorOption(k));
    if (option && option->IsSelected()) return k;
  }
  return -1;
}

// A failed read is treated as no rows, so all slots show as empty. Rows are looked up by idx:
// their order does not matter, an idx outside 0 to 4 is ignored, and of two rows with one idx the
// later wins.
void ColorPaletteForm::LoadFixedColors() {
  std::vector<CustomThemeFixedColorRecord> rows;
  if (!Runtime::GetInstance().data_db().GetFixedColors(&rows)) rows.clear();
  std::map<int64_t, CustomThemeFixedColorRecord> by_index;
  for (const CustomThemeFixedColorRecord& row : rows) by_index[row.idx] = row;
  for (int k = 0; k < kFixedColorCount; ++k) {
    ui::Control* option = GetFixedColorOption(k);
    if (!option) continue;
    auto it = by_index.find(k);
    ApplyFixedColor(option, it != by_index.end() ? it->second : DefaultFixedColor(k));
  }
}

// The option must not be null. LoadFixedColors tests it, and the add and delete paths use an index
// that GetSelectedFixedColorIndex found on an existing option.
void ColorPaletteForm::ApplyFixedColor(ui::Control* option,
                                       const CustomThemeFixedColorRecord& record) {
  ui::Box* box = option->AsBox();
  ui::Control* colour = box ? box->FindSubControl(u"control_color") : nullptr;
  ui::Control* none = box ? box->FindSubControl(u"control_none") : nullptr;
  if (!colour) return LogInternalError("control_color");
  if (!none) return LogInternalError("control_none");
  const bool on = IsSettingOn(record.enable);
  if (on) {
    // A stored colour may not have been used since the program started, so it is registered before
    // the lookup below.
    RegisterCustomThemeColor(record.custom_bg_color);
    const std::u16string name = CustomThemeColorName(record.custom_bg_color);
    if (ui::GlobalManager::FindTextColor(name)) {
      colour->SetBkColor(name);
    } else {
      LogInternalError("fixed colour name");
    }
  }
  colour->SetVisible(on);
  none->SetVisible(!on);
}

// The database comes first: when the write fails, the slot keeps showing what is still stored.
bool ColorPaletteForm::SaveFixedColorRecord(const CustomThemeFixedColorRecord& record) {
  if (!Runtime::GetInstance().data_db().SaveFixedColor(record)) return false;
  ApplyFixedColor(GetFixedColorOption(static_cast<int>(record.idx)), record);
  return true;
}

void ColorPaletteForm::OnAddFixedColor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int index = GetSelectedFixedColorIndex();
  if (index < 0) return LogInternalError("no saved-colour slot selected");
  const int64_t value = PackColor(color_);
  const std::u16string name = ColorNameOf(color_);
  if (!ui::GlobalManager::FindTextColor(name)) return LogInternalError("colour name");
  CustomThemeFixedColorRecord record;
  record.idx = index;
  record.enable = gAppConstants->setting_on;
  record.custom_bg_color = value;
  record.custom_style = style_;
  // The selection moves on only after a successful save, so repeated adds fill the slots in turn
  // and, after the last, begin again at the first.
  if (SaveFixedColorRecord(record)) SelectNextFixedColor();
}

void ColorPaletteForm::OnDeleteFixedColor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int index = GetSelectedFixedColorIndex();
  if (index < 0) return LogInternalError("no saved-colour slot selected");
  SaveFixedColorRecord(DefaultFixedColor(index));
}

void ColorPaletteForm::SelectNextFixedColor() {
  // Wraps round: from slot 4, (4 + 1) % 5 is 0. With nothing selected, -1 + 1 also gives slot 0.
  const int next = (GetSelectedFixedColorIndex() + 1) % kFixedColorCount;
  if (auto* option = dynamic_cast<ui::OptionTemplate<ui::Box>*>(GetFixedColorOption(next))) {
    option->Selected(true, true);
  }
}

void OpenColorPalette(HMONITOR monitor, const std::u16string& style, int rgb,
                      const ColorPaletteClosures& closures) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<ColorPaletteForm>(monitor, kColorPaletteWindowId);
  if (!form) return;
  Color colour;
  std::u16string shown_style = style;
  if (shown_style.empty()) {
    shown_style = gAppConstants->default_custom_style;
    // Without a stored style the caller's colour is dropped too, and the default style starts on
    // black.
    rgb = 0;
  }
  // Red is the lowest byte of what SetRgb reads.
  const auto v = static_cast<uint32_t>(rgb);
  colour.SetRgb(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
  ColorPaletteForm::PaletteOpenedCallback opened = closures.on_shown;
  ColorPaletteForm::PaletteFinishedCallback finished;
  // Wrapped only when set. A lambda around an empty closure would itself count as set, pass the
  // null test in PostFinished and throw when called. The same holds for the preview below.
  if (closures.on_closed) {
    finished = [done = closures.on_closed](bool ok, uint32_t value, const std::u16string& s) {
      // From unsigned 32 bits to 64, so the value stays positive: 0xFFFF8000 arrives as
      // 4294934528.
      done(ok, static_cast<int64_t>(value), s);
    };
  }
  ColorPaletteForm::PaletteChangedCallback changed;
  if (closures.on_preview) {
    changed = [preview = closures.on_preview](uint32_t value, const std::u16string& s) {
      preview(static_cast<int64_t>(value), s);
    };
  }
  form->Setup(shown_style, std::move(opened), std::move(finished), std::move(changed), colour);
  MakeFormTopMost(form);
}

}  // namespace zettrapad
