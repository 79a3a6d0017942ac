// The XML builder: turns a layout of the skin archive into a control tree.
//
// A layout's root is <Window attrs...> holding one root box (or a box element
// itself). Elements are control tags; attributes apply in order, a "class"
// attribute first (its global class's attributes before the element's own).
// <Include source="dir/file.xml"/> inserts the children of another layout's
// root; <Font>, <TextColor> and <Class> add to the global tables;
// <Event type="click" receiver="name" applyattribute="visible=&quot;false&quot;"/>
// (and <BubbledEvent>) bind layout handlers. Paths are relative to the theme
// folder. Parsed layouts are cached by path until ClearCache.
//
// Tags are made by, in order: the kit's own controls, the control factory
// (RegisterControl, for program controls such as "TRichEdit"), the caller's
// create-control callback, then the one given to GlobalManager::Startup. An
// unknown tag is logged and skipped.
//
// Thread: UI thread. The caller owns the returned box. Failure: nullptr, with
// a log line saying which file and why.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Box;
class Control;
class Window;
struct XmlNode;

using CreateControlCallback = std::function<Control*(const std::u16string& tag)>;

class WindowBuilder {
 public:
  // Adds a program tag to the control factory (process-wide; a second
  // registration of the same tag replaces the first).
  static void RegisterControl(const std::u16string& tag, std::function<Control*()> creator);
  static void UnregisterControl(const std::u16string& tag);
  // Loads the theme's global.xml: fonts, colours, classes.
  static bool LoadGlobalXml(const std::u16string& path);
  static bool LoadGlobalXmlText(const std::string& xml);
  static void ClearCache();

  // Builds the layout at |path| (a full resource path) for |window| (which
  // takes the <Window> attributes; may be nullptr) at |scale_percent|.
  Box* Create(const std::u16string& path, CreateControlCallback callback = {},
              Window* window = nullptr, int scale_percent = 100);
  // The root box of the layout at |path| alone, its children deferred
  // (Box::SetDeferredContent) and made at the box's scale when needed;
  // |callback| makes the program's tags of both.
  Box* CreateDeferred(const std::u16string& path, int scale_percent = 100,
                      CreateControlCallback callback = {});
  // The same from XML text (no caching).
  Box* CreateFromText(const std::string& xml, CreateControlCallback callback = {},
                      Window* window = nullptr, int scale_percent = 100);

 private:
  Box* Build(const XmlNode& root, Window* window, int scale_percent, bool children = true);
  Control* BuildControl(const XmlNode& node, int scale_percent, int depth, bool children = true);
  void AddChildren(Box* box, const XmlNode& node, int scale_percent, int depth);

  CreateControlCallback callback_;
};

// A box from a layout file relative to the theme folder, e.g.
// "menu/vqx_item.xml", at |scale_percent|.
Box* CreateBoxFromLayout(const std::u16string& xml_path, CreateControlCallback callback = {},
                         int scale_percent = 100);
// The same with the children deferred (WindowBuilder::CreateDeferred): for
// the fixed-size rows of long lists, which pay for their controls only once
// they show.
Box* CreateDeferredBoxFromLayout(const std::u16string& xml_path, int scale_percent = 100,
                                 CreateControlCallback callback = {});

}  // namespace ui
