/*
 * Serves the kit's files, pictures, animations, fonts, colours and attribute classes from one
 * process-wide State. A resource path is normalized, then looked up in the open archive, through
 * the directory index where that will do and libzip otherwise, or under the disk root when no
 * archive is open. Pictures and animations are cached by weak reference, so they live only while
 * someone else holds them. An archive's directory may be indexed ahead on another thread; that
 * hand-over has its own lock, while State has none and belongs to the UI thread. Startup loads
 * global.xml at once, so the archive or disk root must be set before it.
 */
#include "kit/ui/core/global_manager.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <mutex>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/program_pages.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/zip_index.h"
#include "kit/base/zip_library.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/render/image_decoder.h"
#include "kit/ui/render/picture_decode.h"

namespace ui {
namespace {

struct State {
  std::string zip_bytes;      // a copied archive's bytes
  std::string_view zip_data;  // the open archive's bytes (copied or in place)
  bool zip_open = false;
  bool indexed = false;  // |index| holds the directory
  nbase::ZipIndex index;
  std::string password;
  zip_t* zip = nullptr;  // libzip, for what the index does not read; opened when needed
  std::string disk_root = ".";
  std::u16string resource_root = u"resources/";
  std::u16string theme = u"themes/default/";
  std::u16string language = u"lang/zh_CN/";
  bool adapt_dpi = true;
  std::map<std::u16string, FontInfo> fonts;
  std::u16string default_font;
  std::map<std::u16string, uint32_t> colors;
  std::map<std::u16string, std::u16string> classes;
  // An expired entry stays in the map until its path is loaded again or the cache is cleared.
  std::map<std::u16string, std::weak_ptr<ImageData>> images;
  std::map<std::u16string, std::weak_ptr<AnimationData>> animations;
  // Files of the disk on the picture thread, with who waits for each.
  std::map<std::u16string, std::vector<DecodedPictureCallback>> decoding;
  CreateControlCallback create_control;
};

State& S() {
  static State state;
  return state;
}

// Only with an archive open or once OpenLogged has found the library.
const nbase::libzip::Api& Z() { return *nbase::libzip::Get(); }

// The central directory of |data| through libzip, read in place; nullptr when
// it is no archive.
zip_t* OpenInPlace(std::string_view data, zip_error_t* error) {
  // The 0 leaves the bytes with the caller: libzip neither copies nor frees them, so they must
  // stay valid until the archive is discarded.
  zip_source_t* src = Z().source_buffer_create(data.data(), data.size(), 0, error);
  if (!src) return nullptr;
  zip_t* zip = Z().open_from_source(src, ZIP_RDONLY, error);
  // The archive takes over the source only when the open succeeds; after a failure it is still
  // ours to free.
  if (!zip) Z().source_free(src);
  return zip;
}

zip_t* OpenLogged(std::string_view data) {
  // A missing library gives nullptr without a log line; only a failed open is logged.
  if (!nbase::libzip::Get()) return nullptr;
  zip_error_t error;
  Z().error_init(&error);
  zip_t* zip = OpenInPlace(data, &error);
  if (!zip) {
    ZLOG_ERR("skin archive cannot be opened: {0}") << Z().error_strerror(&error);
  }
  Z().error_fini(&error);
  return zip;
}

// libzip's view of the open archive, made at its first use.
zip_t* LibraryZip() {
  State& s = S();
  // An archive without an index already has its handle from Take. A failed open leaves |zip| null,
  // so the next call tries again.
  if (!s.zip && s.indexed) {
    s.zip = OpenLogged(s.zip_data);
    if (s.zip && !s.password.empty()) Z().set_default_password(s.zip, s.password.c_str());
  }
  return s.zip;
}

// An archive's directory as the index reads it; |indexed| false when it cannot.
struct Prepared {
  nbase::ZipIndex index;
  bool indexed = false;
};

Prepared Index(std::string_view data) {
  Prepared prepared;
  prepared.indexed = prepared.index.Parse(data);
  return prepared;
}

// An archive of the program's own read-only data: once its directory is
// indexed, the directory's pages need not stay resident.
Prepared IndexStatic(std::string_view data) {
  Prepared prepared = Index(data);
  if (prepared.indexed) nbase::ReleaseProgramPages(prepared.index.directory());
  return prepared;
}

// Opens |data| as the archive: its directory read by the index when it can
// be, else by libzip; false when neither reads it.
bool Take(std::string_view data, Prepared prepared, const std::string& password) {
  // Expects the state CloseResZip leaves. When neither reader takes the data, the archive stays
  // closed.
  State& s = S();
  if (!prepared.indexed) {
    s.zip = OpenLogged(data);
    if (!s.zip) return false;
    // On the indexed path there is no libzip handle yet; the password is kept in State for
    // LibraryZip to set.
    if (!password.empty()) Z().set_default_password(s.zip, password.c_str());
  } else {
    s.index = std::move(prepared.index);
  }
  s.zip_data = data;
  s.indexed = prepared.indexed;
  s.password = password;
  s.zip_open = true;
  return true;
}

// A directory being read ahead of its use. Apart from S(): the reading thread
// touches nothing else.
struct Preparing {
  // |data| and |size| name the bytes |result| was read from, so that it is handed out for that
  // archive only.
  std::mutex mutex;
  const char* data = nullptr;
  size_t size = 0;
  std::future<Prepared> result;
};

Preparing& P() {
  static Preparing preparing;
  return preparing;
}

std::u16string AsFolder(std::u16string path) {
  // "skins\dark" becomes "skins/dark/". An empty path stays empty instead of becoming "/".
  path = nbase::ReplaceAll(path, u"\\", u"/");
  if (!path.empty() && path.back() != u'/') path += u'/';
  return path;
}

// Resolves "." and ".."; nullopt when ".." climbs above the start.
std::optional<std::u16string> Normalize(const std::u16string& path) {
  // "themes/default/../dark/./a.png" gives "themes/dark/a.png". Empty parts are dropped too, so
  // the result has no leading or doubled slash.
  std::vector<std::u16string> parts;
  for (const auto& part : nbase::SplitNonEmpty(nbase::ReplaceAll(path, u"\\", u"/"), u"/")) {
    if (part == u".") continue;
    if (part == u"..") {
      // Besides refusing the path, this keeps pop_back off an empty vector.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::u16string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += u'/';
    out += parts[i];
  }
  return out;
}

std::u16string WithSuffix(const std::u16string& path, int percent) {
  size_t slash = path.rfind(u'/');
  size_t dot = path.rfind(u'.');
  // A dot before the last slash belongs to a folder: "v1.2/icon" has no extension and becomes
  // "v1.2/icon@150".
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
    dot = path.size();
  return path.substr(0, dot) + u"@" + nbase::Utf8ToWide(std::to_string(percent)) + path.substr(dot);
}

}  // namespace

bool GlobalManager::Startup(const std::u16string& resource_root, const std::u16string& theme,
                            const std::u16string& language, bool adapt_dpi) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  State& s = S();
  // The paths are stored before anything is loaded, since GetResourcePath and GetLanguagePath are
  // built from them.
  s.resource_root = AsFolder(resource_root);
  s.theme = AsFolder(theme);
  s.language = AsFolder(language);
  s.adapt_dpi = adapt_dpi;
  LanguageTable::LoadFromResources();
  // The result speaks for global.xml alone; the language table's loading does not affect it.
  return WindowBuilder::LoadGlobalXml(GetResourcePath() + u"global.xml");
}

bool GlobalManager::Startup(const std::u16string& resource_root, CreateControlCallback callback,
                            bool adapt_dpi, const std::u16string& theme,
                            const std::u16string& language) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Stored first, so that the callback is in place while the other overload loads global.xml.
  S().create_control = std::move(callback);
  return Startup(resource_root, theme, language, adapt_dpi);
}

const CreateControlCallback& GlobalManager::GetCreateControlCallback() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return S().create_control;
}

void GlobalManager::Shutdown() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  S().create_control = nullptr;
  CloseResZip();
  RemoveAllFonts();
  RemoveAllTextColors();
  RemoveAllClasses();
  ClearImageCache();
  // Callers still waiting for a picture are dropped without being called; a decode that arrives
  // later finds no entry for its path and returns.
  S().decoding.clear();
  LanguageTable::Clear();
  WindowBuilder::ClearCache();
}

// Works on a copy, so the caller may release |data| afterwards.
bool GlobalManager::OpenResZip(const void* data, size_t size, const std::string& password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseResZip();
  State& s = S();
  // The copy is made before indexing because |zip_data| will point into it; |zip_bytes| must not
  // change while the archive is open.
  s.zip_bytes.assign(static_cast<const char*>(data), size);
  if (Take(s.zip_bytes, Index(s.zip_bytes), password)) return true;
  s.zip_bytes.clear();
  return false;
}

// |data| is not copied and is read from another thread, so it must stay valid and unchanged
// through the read and for as long as the archive is open.
void GlobalManager::PrepareStaticResZip(std::string_view data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Preparing& p = P();
  std::lock_guard lock(p.mutex);
  // The same address and size count as the same archive; the read already started, or its result,
  // is kept.
  if (p.result.valid() && p.data == data.data() && p.size == data.size()) return;
  p.data = data.data();
  p.size = data.size();
  // Assigning over a future from std::async waits for its task, so preparing a second archive
  // blocks until the first one is read.
  p.result = std::async(std::launch::async, [data] { return IndexStatic(data); });
}

void GlobalManager::WaitForPreparedResZip() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Preparing& p = P();
  std::lock_guard lock(p.mutex);
  // wait() leaves the result for OpenStaticResZip to take. Holding the lock meanwhile is harmless,
  // as the reading thread does not take it.
  if (p.result.valid()) p.result.wait();
}

bool GlobalManager::OpenStaticResZip(std::string_view data, const std::string& password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseResZip();
  {
    Preparing& p = P();
    std::lock_guard lock(p.mutex);
    if (p.result.valid() && p.data == data.data() && p.size == data.size()) {
      // get() waits for a read still under way and uses the future up, so opening the same archive
      // again later indexes it on this thread.
      return Take(data, p.result.get(), password);
    }
  }
  return Take(data, IndexStatic(data), password);
}

void GlobalManager::CloseResZip() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  State& s = S();
  // Must come before |zip_bytes| is cleared, as libzip reads those bytes in place. discard closes
  // the archive without writing anything.
  if (s.zip) Z().discard(s.zip);
  s.zip = nullptr;
  s.index.Clear();
  s.indexed = false;
  s.zip_open = false;
  s.zip_data = {};
  s.password.clear();
  s.zip_bytes.clear();
  // The caches are keyed by path alone: a picture still in use from this archive would otherwise
  // answer for the same path in the next one.
  ClearImageCache();
  WindowBuilder::ClearCache();
}

bool GlobalManager::IsUseZip() { return S().zip_open; }

// Used only while no archive is open. Lookups add the "/" themselves, so the folder needs none at
// its end.
void GlobalManager::SetResourceDiskRoot(const std::string& folder) { S().disk_root = folder; }

// Plain joining works because each part ends in a slash: "resources/" and "themes/default/" give
// "resources/themes/default/".
std::u16string GlobalManager::GetResourcePath() { return S().resource_root + S().theme; }
std::u16string GlobalManager::GetLanguagePath() { return S().resource_root + S().language; }

std::u16string GlobalManager::JoinPath(const std::u16string& folder,
                                       const std::u16string& relative) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string joined = AsFolder(folder) + relative;
  // A |relative| that climbs above the start gives an empty string, which ReadResource and
  // GetImage refuse.
  return Normalize(joined).value_or(std::u16string());
}

std::optional<std::string> GlobalManager::ReadResource(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto normal = Normalize(path);
  if (!normal || normal->empty()) return std::nullopt;
  std::string name = nbase::WideToUtf8(*normal);
  State& s = S();
  if (s.indexed) {
    const nbase::ZipIndex::Entry* entry = s.index.Find(name);
    // A miss in the index is final: neither libzip nor the disk is asked.
    if (!entry) return std::nullopt;
    // Entries not marked plain go on to libzip below, which has the password.
    if (entry->plain) {
      std::string out;
      if (!s.index.Read(*entry, &out)) return std::nullopt;
      return out;
    }
  }
  if (s.zip_open) {
    zip_t* zip = LibraryZip();
    if (!zip) return std::nullopt;
    zip_file_t* f = Z().fopen(zip, name.c_str(), 0);
    if (!f) return std::nullopt;
    zip_stat_t st;
    Z().stat_init(&st);
    std::string out;
    if (Z().stat(zip, name.c_str(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
      out.resize(st.size);
      zip_int64_t n = Z().fread(f, out.data(), st.size);
      // A short read is a failure, so that a decoder is not handed part of a file as if it were
      // whole.
      if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        Z().fclose(f);
        return std::nullopt;
      }
    }
    Z().fclose(f);
    return out;
  }
  std::string contents;
  if (!nbase::ReadFileToString(s.disk_root + "/" + name, &contents)) return std::nullopt;
  return contents;
}

bool GlobalManager::ResourceExists(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto normal = Normalize(path);
  if (!normal || normal->empty()) return false;
  std::string name = nbase::WideToUtf8(*normal);
  State& s = S();
  if (s.indexed) return s.index.Find(name) != nullptr;
  // With no index, Take opened the archive through libzip, so |zip| is set whenever |zip_open| is.
  if (s.zip_open) return Z().name_locate(s.zip, name.c_str(), 0) >= 0;
  return nbase::FilePathIsExist(s.disk_root + "/" + name, false);
}

int GlobalManager::ScaleSuffixPercent(int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (scale == 100 || !S().adapt_dpi) return 0;
  // Largest first, so the first hit is the nearest step not above |scale|: 160 gives 150, 300
  // gives 200, and 110 gives 0, meaning no suffix.
  for (int step : {200, 175, 150, 125, 115}) {
    if (scale >= step) return step;
  }
  return 0;
}

namespace {

// The scale of a surface the decoder brought down from a larger picture: a
// source or corner rectangle, given in the picture's pixels, shrinks with it.
int ShownScale(cairo_surface_t* surface, int loaded_scale) {
  int width = 0, height = 0;
  if (!DecodedSourceSize(surface, &width, &height) || width <= 0) return loaded_scale;
  const int shown = cairo_image_surface_get_width(surface);
  // A picture 4000 wide brought down to 1000 at scale 100 gives 25. The lower bound of 1 keeps a
  // very strong reduction from rounding to 0.
  return shown < width ? std::max(1, MulDiv(loaded_scale, shown, width)) : loaded_scale;
}

}  // namespace

std::shared_ptr<ImageData> GlobalManager::GetImage(const std::u16string& path, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A file of the disk (the emoji, avatars, pictures of notes): its own
  // size, never a scaled twin.
  if (!path.empty() && path.front() == u'/') {
    State& s = S();
    // The lookup makes an entry even if decoding then fails; it stays empty, so a missing file is
    // tried and logged again at each request.
    if (auto cached = s.images[path].lock()) return cached;
    cairo_surface_t* surface = DecodeImageFile(path);
    if (!surface) {
      ZLOG_WAR("image not found: {0}") << path;
      return nullptr;
    }
    auto data = std::make_shared<ImageData>(surface, ShownScale(surface, 100));
    s.images[path] = data;
    return data;
  }
  auto normal = Normalize(path);
  if (!normal || normal->empty()) return nullptr;
  std::u16string chosen = *normal;
  int loaded_scale = 100;
  // Only the exact step is tried: at 200, a picture that has just an "@150" twin is loaded from
  // its plain file, with |loaded_scale| left at 100.
  if (int suffix = ScaleSuffixPercent(scale_percent)) {
    std::u16string scaled = WithSuffix(*normal, suffix);
    if (ResourceExists(scaled)) {
      chosen = scaled;
      loaded_scale = suffix;
    }
  }
  State& s = S();
  // Keyed by the chosen file, not the scale asked for, so requests at 150 and 160 share one
  // picture.
  if (auto cached = s.images[chosen].lock()) return cached;
  auto bytes = ReadResource(chosen);
  if (!bytes) {
    ZLOG_WAR("image not found: {0}") << chosen;
    return nullptr;
  }
  cairo_surface_t* surface = DecodeImage(*bytes);
  if (!surface) {
    ZLOG_WAR("image cannot be decoded: {0}") << chosen;
    return nullptr;
  }
  auto data = std::make_shared<ImageData>(surface, ShownScale(surface, loaded_scale));
  s.images[chosen] = data;
  return data;
}

// Returns the picture at once, or nullptr with |pending| true when |done| will get it later, or
// nullptr with |pending| false when loading failed. |done| is called only in the pending case, and
// not if Shutdown comes first.
std::shared_ptr<ImageData> GlobalManager::GetDiskImage(const std::u16string& path,
                                                       DecodedPictureCallback done, bool* pending) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *pending = false;
  if (path.empty() || path.front() != u'/') return GetImage(path, 100);
  State& s = S();
  if (auto cached = s.images[path].lock()) return cached;
  // A decode of this file is under way: join its waiters instead of starting another.
  if (auto waiting = s.decoding.find(path); waiting != s.decoding.end()) {
    waiting->second.push_back(std::move(done));
    *pending = true;
    return nullptr;
  }
  if (DecodesInPlace(nbase::WideToUtf8(path))) return GetImage(path, 100);
  // Touches State, which has no lock, so it has to run on the UI thread.
  auto arrived = [path](std::shared_ptr<ImageData> picture) {
    State& state = S();
    auto waiting = state.decoding.find(path);
    if (waiting == state.decoding.end()) return;  // the kit was shut down meanwhile
    // The list is taken out and its entry erased before any callback runs, since a callback may
    // ask for the same path again and change the map.
    std::vector<DecodedPictureCallback> callbacks = std::move(waiting->second);
    state.decoding.erase(waiting);
    if (picture) {
      picture->loaded_scale = ShownScale(picture->surface, 100);
      state.images[path] = picture;
    }
    // A failed decode reaches the waiters too, as a null picture.
    for (const DecodedPictureCallback& callback : callbacks) callback(picture);
  };
  // When the picture thread does not take the job, the file is decoded here instead.
  if (!DecodeOnPictureThread(path, &DecodeImageFile, std::move(arrived))) {
    return GetImage(path, 100);
  }
  // Registered after the hand-over, so |arrived| must not run inside DecodeOnPictureThread: it
  // would find no entry and drop the picture.
  s.decoding[path].push_back(std::move(done));
  *pending = true;
  return nullptr;
}

std::shared_ptr<AnimationData> GlobalManager::GetAnimation(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto normal = Normalize(path);
  if (!normal || normal->empty()) return nullptr;
  State& s = S();
  auto& slot = s.animations[*normal];
  if (auto cached = slot.lock()) return cached;
  auto bytes = ReadResource(*normal);
  std::vector<AnimationFrame> frames;
  if (!bytes || !DecodeAnimation(*bytes, &frames)) {
    // Removes the empty entry made by the lookup above. |slot| refers into the map and must not be
    // used after this.
    s.animations.erase(*normal);
    return nullptr;
  }
  auto data = std::make_shared<AnimationData>(std::move(frames));
  slot = data;
  return data;
}

void GlobalManager::ClearImageCache() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Pictures and animations in use live on with their holders, but the next request for such a
  // path loads a second copy.
  S().images.clear();
  S().animations.clear();
}

void GlobalManager::AddFont(const std::u16string& id, const FontInfo& font, bool is_default) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  S().fonts[id] = font;
  // The first font added serves as the default until one is added with |is_default|.
  if (is_default || S().default_font.empty()) S().default_font = id;
}

FontInfo GlobalManager::GetFont(const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  State& s = S();
  auto it = s.fonts.find(id);
  // An unknown id falls back to the default font, and to a plain FontInfo when there is none.
  if (it == s.fonts.end()) it = s.fonts.find(s.default_font);
  return it == s.fonts.end() ? FontInfo() : it->second;
}

void GlobalManager::RemoveAllFonts() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  S().fonts.clear();
  // A name left here would keep the next font added from becoming the default.
  S().default_font.clear();
}

// "#FF8000" gives 0xFFFF8000, while "#80FF8000" keeps its own alpha of 0x80. |argb| is written
// only on success.
bool ParseColorValue(const std::u16string& value, uint32_t* argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (value.size() < 2 || value[0] != u'#') return false;
  uint32_t v = 0;
  for (size_t i = 1; i < value.size(); ++i) {
    char16_t c = value[i];
    int d = (c >= u'0' && c <= u'9')   ? c - u'0'
            : (c >= u'a' && c <= u'f') ? c - u'a' + 10
            : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                       : -1;
    // Index 0 is the "#", so i > 8 means a ninth digit, which would push the first one out of the
    // 32 bits.
    if (d < 0 || i > 8) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  // Six digits are an opaque RGB value.
  if (value.size() == 7) v |= 0xFF000000u;
  *argb = v;
  return true;
}

void GlobalManager::AddTextColor(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  uint32_t argb = 0;
  if (!ParseColorValue(value, &argb)) {
    ZLOG_WAR("bad colour value {0} for {1}") << value << name;
    // An earlier colour of that name stays as it was.
    return;
  }
  S().colors[name] = argb;
}

void GlobalManager::AddTextColor(const std::u16string& name, uint32_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  S().colors[name] = argb;
}

bool GlobalManager::FindTextColor(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return S().colors.count(name) != 0;
}

uint32_t GlobalManager::GetTextColor(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = S().colors.find(name);
  // 0 may also be a stored colour; FindTextColor tells the two apart.
  return it == S().colors.end() ? 0 : it->second;
}

void GlobalManager::RemoveAllTextColors() { S().colors.clear(); }

uint32_t GlobalManager::ConvertTextColor(const std::u16string& name_or_value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  uint32_t argb = 0;
  if (ParseColorValue(name_or_value, &argb)) return argb;
  // Text that does not parse, a malformed "#12G" included, is looked up as a name and gives 0 when
  // the table lacks it.
  return GetTextColor(name_or_value);
}

void GlobalManager::AddClass(const std::u16string& name, const std::u16string& attributes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A later class of the same name replaces the earlier attributes; the two are not merged.
  S().classes[name] = attributes;
}

std::u16string GlobalManager::GetClassAttributes(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = S().classes.find(name);
  return it == S().classes.end() ? std::u16string() : it->second;
}

void GlobalManager::RemoveAllClasses() { S().classes.clear(); }

}  // namespace ui
