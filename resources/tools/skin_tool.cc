// Builds the generated part of the skin in one process:
//   skin_tool <resources source folder> <stage folder> <stamp file>
// - global.xml: the source file with the theme colour table of
//   themes/palettes.txt inserted before its closing tag;
// - the common icons: icons/*.svg at their own size;
// - the note-area and item-row pictures of icons/skin_images.txt, drawn from
//   icons/glyphs/, for both element sets, the sixteen built-in themes and
//   the main window's own set (public/theme_free);
// - the to-do check boxes of the manifest's "priority" and "checkbox" lines;
// each picture at 100 % ("name.png") and as "name@115.png" ... "@200".
// Two sources (an icon, a line) that would make the same file are refused.
// Any error ends the tool with a message and status 1, and no stamp.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns text tables and SVG sources into files in one pass, and the first problem reported through
// Fail ends it. The palette table is parsed first, because both the XML colour entries and the
// accents of the built-in themes' pictures come from it. The picture manifest is then read twice,
// once for ordinary pictures and once for check boxes, each reader passing over the other's lines.
// Drawings are rendered afresh for each scale rather than resized, and saved through SavePng,
// which records each path in one table for the whole run, so clashes between separate steps are
// caught too.
constexpr int kScales[] = {100, 115, 125, 150, 175, 200};
constexpr int kBuiltinThemes = 16;

// Callers rely on this not returning: they go on to use a handle or iterator right after the check
// without another branch. Pictures already written stay in the stage folder.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "skin_tool: %s\n", message.c_str());
  std::exit(1);
}

// Binary mode keeps the bytes as they are, so SVG and XML text passes through without newline
// translation.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates missing parent folders first and replaces a file that is already there.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) Fail("cannot write " + path.string());
}

// The words of each line that is not blank or a comment; |numbers|, when
// given, gets each row's line number.
std::vector<std::vector<std::string>> ReadTable(const fs::path& path,
                                                std::vector<int>* numbers = nullptr) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ReadText(path));
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Only a '#' in the first column starts a comment; a colour such as #336699 later in a line is
    // an ordinary word.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    // Catches lines of white space alone, which the empty test above lets through. Callers may
    // therefore read row[0] of any row unchecked.
    if (row.empty()) continue;
    rows.push_back(row);
    // Pushed together with the row, so numbers[i] belongs to rows[i] even after skipped lines.
    if (numbers) numbers->push_back(number);
  }
  return rows;
}

// Every file the tool writes, with what it was made from: two sources that
// make one file would leave only the later one's picture, without a word.
void Claim(const fs::path& path, const std::string& source) {
  // Lives for the whole run, so a common icon x.svg and a "free" manifest line named common/x,
  // which both make theme_free/common/x.png, are found to clash although different functions draw
  // them.
  static std::map<std::string, std::string> claimed;
  // The normalized path is the key, so a/./b.png and a/b.png count as one file. Claiming a path
  // again from the same source is accepted.
  const auto [it, fresh] = claimed.emplace(path.lexically_normal().string(), source);
  if (!fresh && it->second != source) {
    Fail(path.string() + " is made by both " + it->second + " and " + source);
  }
}

// Colours as written in the table, in the order of the words after the theme number on a "builtin"
// line.
struct Palette {
  std::string body, header, tail, hover, selected, line, accent;
};

// The map serves lookups by theme number, for "app" lines and for the manifest's built-in
// pictures; the vector keeps the XML entries in the order they were added.
struct ColorTable {
  std::map<int, Palette> builtin;
  std::vector<std::pair<std::string, std::string>> entries;  // name, value
};

ColorTable ReadPalettes(const fs::path& path) {
  ColorTable table;
  auto add = [&](const std::string& name, const std::string& value) {
    table.entries.emplace_back(name, value);
  };
  for (const auto& row : ReadTable(path)) {
    // Nine words: the keyword, the theme number and the seven Palette colours. A line with any
    // other count falls through to the "bad palette line" failure.
    if (row[0] == "builtin" && row.size() == 9) {
      const int n = std::stoi(row[1]);
      const Palette p{row[2], row[3], row[4], row[5], row[6], row[7], row[8]};
      table.builtin[n] = p;
      const std::string t = "theme_" + std::to_string(n) + "_";
      add(t + "body_color", p.body);
      add(t + "note_bkcolor", p.body);
      add(t + "header_color", p.header);
      add(t + "tail_color", p.tail);
      add(t + "item_hover_color", p.hover);
      add(t + "todo_spliter_item_hover_color", p.hover);
      add(t + "item_selected_color", p.selected);
      add(t + "note_brief_bkcolor", p.selected);
      add(t + "item_bottom_line_color", p.line);
      add(t + "tab_text_color", p.accent);
      add(t + "todo_spliter_item_text_color", p.accent);
      // The accent loses its '#' and gains a new prefix: #336699 becomes #80336699. That form has
      // nine characters, so it suits the XML only; ParseRgb takes seven.
      add(t + "timeaxis_note_line_color", "#80" + p.accent.substr(1));
    } else if (row[0] == "app" && row.size() == 3) {
      // Looks only at palettes read so far, so an "app" line must come after the "builtin" line
      // whose number it names.
      auto it = table.builtin.find(std::stoi(row[2]));
      if (it == table.builtin.end()) Fail("app theme " + row[1] + " names no palette");
      add(row[1] + "_header_color", it->second.header);
      add(row[1] + "_body_color", it->second.body);
      add(row[1] + "_tail_color", it->second.tail);
      // This one app theme gets no _tab_color entry from its "app" line.
      if (row[1] != "theme_ruolv") add(row[1] + "_tab_color", it->second.selected);
    } else if (row[0] == "color" && row.size() == 3) {
      add(row[1], row[2]);
    } else {
      Fail("bad palette line starting " + row[0]);
    }
  }
  // Counts distinct theme numbers, so a number used twice does not make up for one left out.
  if (table.builtin.size() != kBuiltinThemes) Fail("palettes.txt needs sixteen built-in themes");
  return table;
}

// Names and values are pasted in as they stand, so the palette's words must be valid inside a
// quoted XML attribute.
void WriteGlobalXml(const fs::path& source, const ColorTable& table, const fs::path& target) {
  std::string xml = ReadText(source);
  // Searches from the end, so the same text earlier in the file, in a comment for instance, is not
  // taken for the closing tag.
  const size_t end = xml.rfind("</Global>");
  if (end == std::string::npos) Fail("no </Global> in " + source.string());
  std::string block = "  <!-- Note themes, from themes/palettes.txt. -->\n";
  for (const auto& [name, value] : table.entries) {
    block += "  <TextColor name=\"" + name + "\" value=\"" + value + "\"/>\n";
  }
  xml.insert(end, block);
  WriteText(target, xml);
}

std::string ScaledName(const std::string& name, int scale) {
  return scale == 100 ? name + ".png" : name + "@" + std::to_string(scale) + ".png";
}

// Claims the path before touching the disk, so a clash stops the run before the earlier picture is
// overwritten. The surface stays the caller's to destroy.
void SavePng(cairo_surface_t* surface, const fs::path& path, const std::string& source) {
  Claim(path, source);
  fs::create_directories(path.parent_path());
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    Fail("cannot write " + path.string());
  }
}

// |svg| drawn into |w| x |h| pixels of |cr|.
void RenderSvg(cairo_t* cr, const std::string& svg, double w, double h, const std::string& what) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) Fail(what + ": " + (error ? error->message : "bad SVG"));
  RsvgRectangle viewport{0, 0, w, h};
  if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
    Fail(what + ": " + (error ? error->message : "cannot render"));
  }
  g_object_unref(handle);
}

void RenderCommonIcons(const fs::path& icons, const fs::path& target) {
  // Does not descend into subfolders, so the drawings in glyphs/ are not picked up as common
  // icons.
  for (const auto& entry : fs::directory_iterator(icons)) {
    if (entry.path().extension() != ".svg") continue;
    const std::string svg = ReadText(entry.path());
    // This handle only measures the icon; RenderSvg parses the text again for each scale.
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
    if (!handle) Fail("bad SVG " + entry.path().string());
    double w = 0, h = 0;
    // An SVG whose width and height cannot be turned into pixels, such as one sized in percent, is
    // drawn as 16 x 16.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) w = h = 16;
    g_object_unref(handle);
    for (int scale : kScales) {
      // Rounded to the nearest pixel: a 16-pixel icon is 18 pixels at 115 % (18.4) and 20 at 125
      // %.
      const int pw = static_cast<int>(std::lround(w * scale / 100)),
                ph = static_cast<int>(std::lround(h * scale / 100));
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
      cairo_t* cr = cairo_create(s);
      RenderSvg(cr, svg, pw, ph, entry.path().string());
      cairo_destroy(cr);
      SavePng(s, target / ScaledName(entry.path().stem().string(), scale),
              "icons/" + entry.path().filename().string());
      cairo_surface_destroy(s);
    }
  }
}

struct Rgb {
  double r, g, b;
};

// Gives each channel as 0 to 1, as cairo wants it: #FF8000 becomes 1.0, about 0.502 and 0.
Rgb ParseRgb(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') Fail("colour " + hex + " is not #RRGGBB");
  const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// Only the corners are drawn; cairo joins each arc to the next with a straight edge. |r| must not
// exceed half the shorter side, or the corners would overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without this the first arc would be joined by a line to whatever current point the context
  // still had.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// One picture: |glyph| in |icon|, over a square of |backdrop| strength.
struct Picture {
  // The word "@blank" is a third case: only the backdrop is drawn.
  std::string glyph;  // SVG text, or empty for the search field
  int width, height;
  std::string icon, contrast;
  // Opacity from 0 to 1 of the rounded square, painted in the icon colour; 0 leaves it out.
  double backdrop;
  double turn_degrees = 0;  // the glyph turned clockwise about the centre
};

void DrawPicture(const Picture& p, int scale, const fs::path& path, const std::string& source) {
  // Corner radii and line widths are multiplied by this, so they grow with the picture.
  const double k = scale / 100.0;
  const int pw = static_cast<int>(std::lround(p.width * k)),
            ph = static_cast<int>(std::lround(p.height * k));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(s);
  const Rgb c = ParseRgb(p.icon);
  if (p.backdrop > 0) {
    RoundedRect(cr, 0, 0, pw, ph, 4 * k);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, p.backdrop);
    cairo_fill(cr);
  }
  if (p.glyph == "@blank") {
    // A backdrop alone: the looks of buttons and options behind their icons.
  } else if (p.glyph.empty()) {
    // The outline is centred on its path, so an inset of half its width keeps it inside the
    // picture: at 200 % it is 2 pixels wide and the path lies 1 pixel in. The radius of half the
    // height makes the ends round.
    RoundedRect(cr, 0.5 * k, 0.5 * k, pw - k, ph - k, (ph - k) / 2);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.12);
    // Keeps the path, which the stroke below uses again.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.4);
    cairo_set_line_width(cr, k);
    cairo_stroke(cr);
  } else {
    // Glyphs are square: centred in a wide or tall picture.
    const double side = std::min(pw, ph);
    if (p.turn_degrees != 0) {
      // Cairo applies the latest transform first, so the glyph is centred, moved to the origin,
      // turned and moved back. The turn has to be set before the centring translation to be about
      // the middle of the picture.
      cairo_translate(cr, pw / 2.0, ph / 2.0);
      cairo_rotate(cr, p.turn_degrees * M_PI / 180);
      cairo_translate(cr, -pw / 2.0, -ph / 2.0);
    }
    // In a 40 x 24 picture the glyph is 24 pixels square and starts at x = 8, y = 0.
    cairo_translate(cr, (pw - side) / 2, (ph - side) / 2);
    RenderSvg(cr, p.glyph, side, side, path.string());
  }
  cairo_destroy(cr);
  SavePng(s, path, source);
  cairo_surface_destroy(s);
}

// Plain text replacement, wherever the two words occur in the SVG. |svg| is taken by value, so a
// cached glyph keeps its placeholders for the next theme.
std::string Recolour(std::string svg, const std::string& icon, const std::string& contrast) {
  for (const auto& [token, colour] : {std::pair{std::string("currentColor"), icon},
                                      std::pair{std::string("contrastColor"), contrast}}) {
    // Continues after the inserted colour, so replaced text is not searched again for the same
    // word.
    for (size_t at = 0; (at = svg.find(token, at)) != std::string::npos; at += colour.size()) {
      svg.replace(at, token.size(), colour);
    }
  }
  return svg;
}

// Both manifest readers depend on these three keywords: DrawManifest skips such lines, and
// DrawCheckBoxes acts on no others. A new check box keyword has to be added in both places.
bool IsCheckBoxLine(const std::vector<std::string>& row) {
  return row[0] == "priority" || row[0] == "checkbox" || row[0] == "checkbox_sizes";
}

// |svg| in |side| x |side| pixels; a faded one at 40 % opacity.
void DrawCheckBox(const std::string& svg, int side, bool faded, const fs::path& path,
                  const std::string& source) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(s);
  // The drawing is collected in a group and faded as a whole; fading each shape by itself would
  // let overlapping shapes show through one another.
  if (faded) cairo_push_group(cr);
  RenderSvg(cr, svg, side, side, path.string());
  if (faded) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.4);
  }
  cairo_destroy(cr);
  SavePng(s, path, source);
  cairo_surface_destroy(s);
}

// A picture-list line as a source of files: "skin_images.txt line 12 (free a/b_)".
std::string LineSource(int number, const std::vector<std::string>& row) {
  return "skin_images.txt line " + std::to_string(number) + " (" + row[0] + " " + row[1] + ")";
}

// Every priority x state x size folder gets cb_unselect, cb_select and
// cb_disabled (the unselected drawing faded), at every scale.
void DrawCheckBoxes(const fs::path& icons, const fs::path& public_dir) {
  struct Priority {
    std::string folder, colour, source;
  };
  struct State {
    std::vector<std::string> row;
    std::string source;
  };
  std::vector<Priority> priorities;
  std::vector<State> states;
  std::vector<int> sizes;
  std::vector<int> numbers;
  const auto rows = ReadTable(icons / "skin_images.txt", &numbers);
  // All lines are gathered before anything is drawn, so priorities, states and sizes may stand in
  // any order. If one of the three kinds is absent, nothing is drawn.
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    if (row[0] == "priority") {
      if (row.size() != 3) Fail("priority line needs a folder and a colour");
      // Called only for its check, so a malformed colour is refused here, before it is pasted into
      // an SVG.
      ParseRgb(row[2]);
      priorities.push_back({row[1], row[2], LineSource(numbers[i], row)});
    } else if (row[0] == "checkbox") {
      // The words are the keyword, the state's folder, the unselected glyph, the selected glyph
      // and, optionally, "faded".
      if (row.size() < 4 || row.size() > 5 || (row.size() == 5 && row[4] != "faded")) {
        Fail("bad checkbox line for " + row[1]);
      }
      states.push_back({row, LineSource(numbers[i], row)});
    } else if (row[0] == "checkbox_sizes") {
      // Sizes add up over several such lines.
      for (size_t k = 1; k < row.size(); ++k) sizes.push_back(std::stoi(row[k]));
    }
  }
  const fs::path root = public_dir / "main/todo_note/todo_item/theme_light";
  for (const Priority& priority : priorities) {
    for (const State& state : states) {
      const std::vector<std::string>& s = state.row;
      const bool faded = s.size() == 5;
      // Names both lines, since the priority and the state together decide the path and the
      // drawing.
      const std::string source = priority.source + " with " + state.source;
      const std::string unselect =
          Recolour(ReadText(icons / "glyphs" / (s[2] + ".svg")), priority.colour, "#FFFFFF");
      const std::string select =
          Recolour(ReadText(icons / "glyphs" / (s[3] + ".svg")), priority.colour, "#FFFFFF");
      for (int size : sizes) {
        const fs::path folder =
            root / priority.folder / s[1] / (std::to_string(size) + "_" + std::to_string(size));
        for (int scale : kScales) {
          const int side = static_cast<int>(std::lround(size * scale / 100.0));
          DrawCheckBox(unselect, side, faded, folder / ScaledName("cb_unselect", scale), source);
          DrawCheckBox(select, side, faded, folder / ScaledName("cb_select", scale), source);
          // Faded whatever the state says, so in a faded state this picture looks the same as
          // cb_unselect.
          DrawCheckBox(unselect, side, true, folder / ScaledName("cb_disabled", scale), source);
        }
      }
    }
  }
}

// One place a manifest line is drawn to, with the colours that replace currentColor and
// contrastColor there.
struct Target {
  fs::path folder;
  std::string icon, contrast;
};

void DrawManifest(const fs::path& icons, const ColorTable& colors, const fs::path& public_dir) {
  std::map<std::string, std::string> glyphs;
  // Reads each glyph file once. The returned reference stays good because adding to a std::map
  // does not move its other elements.
  auto glyph = [&](const std::string& name) -> const std::string& {
    auto it = glyphs.find(name);
    if (it == glyphs.end()) {
      it = glyphs.emplace(name, ReadText(icons / "glyphs" / (name + ".svg"))).first;
    }
    return it->second;
  };
  // A picture named twice would be drawn twice, the last one silently
  // winning over what the earlier line's windows meant.
  std::set<std::string> named;
  std::vector<int> numbers;
  const auto rows = ReadTable(icons / "skin_images.txt", &numbers);
  for (size_t line = 0; line < rows.size(); ++line) {
    const auto& row = rows[line];
    if (IsCheckBoxLine(row)) continue;
    if (row.size() < 4) Fail("short manifest line for " + row[0]);
    const std::string source = LineSource(numbers[line], row);
    // Compares names as written. Different names can still meet in one file: a "states" line named
    // a_ and a plain line named a_hover both make a_hover.png, which Claim refuses.
    if (!named.insert(row[0] + " " + row[1]).second) {
      Fail("picture " + row[1] + " of set " + row[0] + " is defined twice");
    }
    int w = 0, h = 0;
    if (std::sscanf(row[3].c_str(), "%dx%d", &w, &h) != 2) Fail("bad size " + row[3]);
    bool states = false;
    bool option = false;
    bool turns = false;
    std::string fixed;
    for (size_t i = 4; i < row.size(); ++i) {
      if (row[i] == "states") {
        states = true;
      } else if (row[i] == "option") {
        option = true;
      } else if (row[i] == "turns") {
        turns = true;
      } else if (row[i].rfind("color=", 0) == 0) {
        // Replaces the icon colour in all of the line's targets, while the contrast colour stays
        // each target's own.
        fixed = row[i].substr(6);
      } else {
        Fail("unknown option " + row[i]);
      }
    }
    std::vector<Target> targets;
    if (row[0] == "element") {
      targets.push_back({public_dir / "theme_element_light", "#FFFFFF", "#333333"});
      targets.push_back({public_dir / "theme_element_dark", "#3C4043", "#FFFFFF"});
    } else if (row[0] == "builtin") {
      // The theme folder goes between the path and the file name: note/add_ for theme 3 lands in
      // theme_default/note/theme3/ with names starting add_.
      const fs::path rel(row[1]);
      for (const auto& [n, palette] : colors.builtin) {
        targets.push_back(
            {public_dir / "theme_default" / rel.parent_path() / ("theme" + std::to_string(n)),
             palette.accent, "#FFFFFF"});
      }
    } else if (row[0] == "free") {
      targets.push_back({public_dir / "theme_free", "#5F6368", "#FFFFFF"});
    } else {
      Fail("unknown set " + row[0]);
    }
    const std::string name = row[0] == "builtin" ? fs::path(row[1]).filename().string() : row[1];
    for (const Target& t : targets) {
      const std::string icon = fixed.empty() ? t.icon : fixed;
      // The search field is passed on as empty text and "@blank" as the word itself, the two forms
      // DrawPicture tells apart from SVG text.
      const std::string svg = row[2] == "@searchbox" ? ""
                              : row[2] == "@blank"   ? row[2]
                                                     : Recolour(glyph(row[2]), icon, t.contrast);
      std::vector<std::pair<std::string, double>> variants;
      // Comes first, so "turns" wins over "states" and "option" on the same line, and "states"
      // wins over "option".
      if (turns) {
        // A clock hand: <path>0 ... <path>59, each turned 6 degrees further.
        for (int i = 0; i < 60; ++i) {
          // Picture 15 is turned 90 degrees, a quarter of the dial.
          const Picture picture{svg, w, h, icon, t.contrast, 0, i * 6.0};
          for (int scale : kScales) {
            DrawPicture(picture, scale, t.folder / ScaledName(name + std::to_string(i), scale),
                        source);
          }
        }
        continue;
      }
      if (states) {
        // The suffix is joined on directly, so a separator has to be part of the manifest name:
        // add_ gives add_default.
        variants = {{name + "default", 0}, {name + "hover", 0.14}, {name + "click", 0.26}};
      } else if (option) {
        variants = {{name + "default", 0}, {name + "hover", 0.10}, {name + "select", 0.18}};
      } else {
        variants = {{name, 0}};
      }
      for (const auto& [file, backdrop] : variants) {
        const Picture picture{svg, w, h, icon, t.contrast, backdrop};
        for (int scale : kScales) {
          DrawPicture(picture, scale, t.folder / ScaledName(file, scale), source);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: skin_tool <resources folder> <stage folder> <stamp file>");
  const fs::path source = argv[1];
  const fs::path theme = fs::path(argv[2]) / "resources/themes/default";
  const ColorTable colors = ReadPalettes(source / "themes/palettes.txt");
  WriteGlobalXml(source / "themes/default/global.xml", colors, theme / "global.xml");
  RenderCommonIcons(source / "icons", theme / "public/theme_free/common");
  DrawManifest(source / "icons", colors, theme / "public");
  DrawCheckBoxes(source / "icons", theme / "public");
  // Written last, so the stamp is reached only when all the steps above have finished.
  WriteText(argv[3], "done\n");
  return 0;
}
