// ui::GlobalManager: the kit's process-wide state: the skin archive and its
// folders, fonts, the colour table, global classes and the image cache.
//
// Startup order: OpenResZip (the embedded archive, or nothing to read the
// resource root from disk), then Startup with the resource root, theme and
// language folders, which also loads the theme's global.xml and the
// language table. Shutdown drops everything.
//
// Thread: UI thread only. Failure: loaders return false and log; lookups of
// unknown names return empty values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/ui/builder/builder.h"
#include "kit/ui/render/image.h"
#include "kit/ui/render/picture_decode.h"

namespace ui {

struct AnimationData;

struct FontInfo {
  std::u16string name = u"WenQuanYi Micro Hei";
  int size = 12;  // pixels at scale 100
  bool bold = false;
  bool underline = false;
  bool strikeout = false;
  bool italic = false;
};

class GlobalManager {
 public:
  // |resource_root| e.g. "resources\\" (backslashes become slashes), |theme|
  // "themes\\default", |language| "lang\\zh_CN". |adapt_dpi| turns on the
  // scale-suffix rule for images. Loads global.xml and the language table;
  // false when global.xml is missing or malformed.
  static bool Startup(const std::u16string& resource_root, const std::u16string& theme,
                      const std::u16string& language, bool adapt_dpi);
  // The same in the program's order; |callback| (may be empty) makes
  // controls for tags nothing else knows, in every window.
  static bool Startup(const std::u16string& resource_root, CreateControlCallback callback,
                      bool adapt_dpi, const std::u16string& theme, const std::u16string& language);
  static const CreateControlCallback& GetCreateControlCallback();
  static void Shutdown();

  // The archive from memory (copied); an empty password reads plain entries.
  static bool OpenResZip(const void* data, size_t size, const std::string& password);
  // The same for |data| that outlives the kit (the program's embedded skin):
  // not copied. PrepareStaticResZip reads the archive's directory on a thread
  // of its own (any thread, any time before; a later one for other data
  // replaces it), beside other start-up work; OpenStaticResZip takes that
  // result for the same |data|, or reads the directory itself. Where |data|
  // is the program's read-only data, the directory's pages are released
  // once indexed (nbase::ReleaseProgramPages).
  // Plain entries are read through nbase::ZipIndex; libzip opens the archive
  // only for an entry it cannot read (encrypted ones) or a directory it
  // cannot parse.
  static void PrepareStaticResZip(std::string_view data);
  // Returns once a prepared directory is read (at once when none is).
  static void WaitForPreparedResZip();
  static bool OpenStaticResZip(std::string_view data, const std::string& password);
  static void CloseResZip();
  static bool IsUseZip();
  // Without an archive, resources are read below this folder on disk.
  static void SetResourceDiskRoot(const std::string& folder);

  // "resources/themes/default/" ; "resources/lang/zh_CN/".
  static std::u16string GetResourcePath();
  static std::u16string GetLanguagePath();
  // Reads one entry ("resources/themes/default/global.xml"); ".." and "."
  // segments are resolved first and may not climb above the root.
  static std::optional<std::string> ReadResource(const std::u16string& path);
  static bool ResourceExists(const std::u16string& path);
  // Joins |relative| to |folder| and resolves "." and ".." segments.
  static std::u16string JoinPath(const std::u16string& folder, const std::u16string& relative);

  // 0 for no suffix, else 115, 125, 150, 175 or 200.
  static int ScaleSuffixPercent(int scale_percent);
  // The picture for |path| at |scale_percent|: "name@150.png" when the rule
  // picks a suffix and that entry exists, else "name.png". Cached; nullptr
  // when the file is missing or cannot be decoded (PNG, or what gdk-pixbuf
  // reads: JPEG, the first frame of a GIF, BMP, ICO). A path that starts
  // with "/" is a file of the disk, read as it is.
  static std::shared_ptr<ImageData> GetImage(const std::u16string& path, int scale_percent);
  // A file of the disk ("/...") for a control that redraws when it comes:
  // GetImage's answer for a small picture (or without a picture thread); a
  // larger one is decoded on the picture thread (kit/ui/render/
  // picture_decode.h): nullptr with |*pending| set now, and |done| runs here
  // with the picture (nullptr when it cannot be decoded) once it is. Bind
  // |done| weakly to its control.
  static std::shared_ptr<ImageData> GetDiskImage(const std::u16string& path,
                                                 DecodedPictureCallback done, bool* pending);
  // The frames of the animated picture |path| (a resource, "." and ".."
  // resolved), decoded once while anyone holds them; nullptr when it is
  // missing or no picture. ClearImageCache forgets these too.
  static std::shared_ptr<AnimationData> GetAnimation(const std::u16string& path);
  static void ClearImageCache();

  // Fonts by id; the default font answers unknown ids.
  static void AddFont(const std::u16string& id, const FontInfo& font, bool is_default);
  static FontInfo GetFont(const std::u16string& id);
  static void RemoveAllFonts();

  // Colours by name; values "#AARRGGBB" or "#RRGGBB".
  static void AddTextColor(const std::u16string& name, const std::u16string& value);
  static void AddTextColor(const std::u16string& name, uint32_t argb);
  static bool FindTextColor(const std::u16string& name);
  // ARGB; 0 for an unknown name.
  static uint32_t GetTextColor(const std::u16string& name);
  static void RemoveAllTextColors();
  // A colour name or a "#..." value to ARGB; 0 when neither.
  static uint32_t ConvertTextColor(const std::u16string& name_or_value);

  // Global classes: a name and its attribute list.
  static void AddClass(const std::u16string& name, const std::u16string& attributes);
  static std::u16string GetClassAttributes(const std::u16string& name);
  static void RemoveAllClasses();
};

// Parses "#AARRGGBB" / "#RRGGBB"; false for anything else.
bool ParseColorValue(const std::u16string& value, uint32_t* argb);

}  // namespace ui
