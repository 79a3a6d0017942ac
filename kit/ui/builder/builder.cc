/*
 * Turns layout XML into a tree of controls. A layout is read by path, parsed into XmlNode trees
 * that own their strings, and cached; Build picks the root box, then BuildControl and AddChildren
 * call each other down the tree, setting attributes, attaching event handlers and pulling in
 * included layouts. Font, TextColor and Class elements go to GlobalManager instead of becoming
 * controls. The creator map and the layout cache are shared by all builders and have no lock, so
 * they belong to the UI thread. A creator must be registered before a layout that uses its tag is
 * built.
 */
#include "kit/ui/builder/builder.h"

#include <map>
#include <rapidxml/rapidxml.hpp>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/kit_controls.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/core/tile_box.h"
#include "kit/ui/window/window.h"

namespace ui {

// A parsed element, kept in the layout cache.
struct XmlNode {
  std::u16string tag;
  // Kept in file order, which is the order BuildControl sets them in.
  std::vector<std::pair<std::u16string, std::u16string>> attrs;
  std::vector<XmlNode> children;

  // The first match wins. An absent attribute reads as an empty string, so callers cannot tell it
  // from an empty one.
  std::u16string Attr(const std::u16string& name) const {
    for (const auto& [k, v] : attrs) {
      if (k == name) return v;
    }
    return std::u16string();
  }
};

namespace {

// The root control is at depth 0 and its children at depth 1, so controls at depth 64 are still
// built and anything below is dropped with a log line. An Include uses up a level too, which is
// what stops a layout that includes itself.
constexpr int kMaxDepth = 64;

std::map<std::u16string, std::function<Control*()>>& Factory() {
  static std::map<std::u16string, std::function<Control*()>> factory;
  return factory;
}

std::map<std::u16string, std::shared_ptr<const XmlNode>>& Cache() {
  static std::map<std::u16string, std::shared_ptr<const XmlNode>> cache;
  return cache;
}

// Copies names and values out by length, since rapidxml's pointers refer to the parse buffer. Only
// child elements are kept, so text between tags has no effect.
XmlNode Convert(const rapidxml::xml_node<char>* node) {
  XmlNode out;
  out.tag = nbase::Utf8ToWide(std::string(node->name(), node->name_size()));
  for (auto* a = node->first_attribute(); a; a = a->next_attribute()) {
    out.attrs.emplace_back(nbase::Utf8ToWide(std::string(a->name(), a->name_size())),
                           nbase::Utf8ToWide(std::string(a->value(), a->value_size())));
  }
  for (auto* c = node->first_node(); c; c = c->next_sibling()) {
    if (c->type() == rapidxml::node_element) out.children.push_back(Convert(c));
  }
  return out;
}

std::shared_ptr<const XmlNode> Parse(const std::string& xml, const std::u16string& origin) {
  // rapidxml parses in place: it needs a writable, zero-terminated buffer that outlives the
  // document. Both end with this function, which is why the result is a converted copy.
  std::vector<char> buffer(xml.begin(), xml.end());
  buffer.push_back('\0');
  rapidxml::xml_document<char> doc;
  try {
    doc.parse<0>(buffer.data());
  } catch (const rapidxml::parse_error& e) {
    ZLOG_ERR("layout {0} is not well-formed XML: {1}") << origin << e.what();
    return nullptr;
  }
  const rapidxml::xml_node<char>* root = doc.first_node();
  while (root && root->type() != rapidxml::node_element) root = root->next_sibling();
  if (!root) {
    ZLOG_ERR("layout {0} has no root element") << origin;
    return nullptr;
  }
  return std::make_shared<const XmlNode>(Convert(root));
}

std::shared_ptr<const XmlNode> LoadLayout(const std::u16string& path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = GlobalManager::ReadResource(path);
  if (!text) {
    ZLOG_ERR("layout {0} not found") << path;
    return nullptr;
  }
  auto node = Parse(*text, path);
  // Only a layout that parsed is cached, so a missing or malformed one is read again on the next
  // request. Callers share ownership of the tree, so ClearCache does not free one still being
  // built from.
  if (node) cache[path] = node;
  return node;
}

// BuildControl asks here first, so a creator registered under a tag such as "Label" is never
// reached. A null answer passes the tag on to the registered creators.
Control* CreateBuiltin(const std::u16string& tag) {
  if (tag == u"Control") return new Control;
  if (tag == u"Box") return new Box;
  if (tag == u"HBox") return new HBox;
  if (tag == u"VBox") return new VBox;
  if (tag == u"TabBox") return new TabBox;
  if (tag == u"TileBox") return new TileBox;
  if (tag == u"ScrollableBox") return new ScrollableBox;
  if (tag == u"VScrollableBox") return new ScrollableBox(new VLayout);
  if (tag == u"HScrollableBox") return new ScrollableBox(new HLayout);
  if (tag == u"Label") return new Label;
  if (tag == u"LabelBox") return new LabelBox;
  if (tag == u"Button") return new Button;
  if (tag == u"ButtonBox") return new ButtonBox;
  return CreateKitControl(tag);
}

EventType EventTypeFromName(const std::u16string& name) {
  static const std::map<std::u16string, EventType> names = {
      {u"all", kEventAll},
      {u"keydown", kEventKeyDown},
      {u"keyup", kEventKeyUp},
      {u"char", kEventChar},
      {u"mouseenter", kEventMouseEnter},
      {u"mouseleave", kEventMouseLeave},
      {u"mousemove", kEventMouseMove},
      {u"buttondown", kEventMouseButtonDown},
      {u"buttonup", kEventMouseButtonUp},
      {u"doubleclick", kEventMouseDoubleClick},
      {u"menu", kEventMouseMenu},
      {u"scrollwheel", kEventMouseScrollWheel},
      {u"setfocus", kEventSetFocus},
      {u"killfocus", kEventKillFocus},
      {u"click", kEventClick},
      {u"select", kEventSelect},
      {u"unselect", kEventUnSelect},
      {u"textchange", kEventTextChange},
      {u"return", kEventReturn},
      {u"scrollchange", kEventScrollChange},
      {u"valuechange", kEventValueChange},
      {u"visiblechange", kEventVisibleChange},
  };
  auto it = names.find(name);
  // Names match exactly, so "Click" or a missing type gives kEventNone, and BuildControl then
  // skips that handler.
  return it == names.end() ? kEventNone : it->second;
}

// A layout handler: applies an attribute list to the receivers (the control
// itself when none is named) and lets the event go on.
EventCallback MakeLayoutHandler(Control* owner, std::u16string receivers, std::u16string attrs) {
  // The handler keeps a plain pointer to its owner, so it tests this flag before touching it. The
  // receivers and attributes are copied in, which frees the handler from the parsed tree.
  nbase::WeakFlag owner_alive = owner->GetWeakFlag();
  return [owner, owner_alive, receivers, attrs](EventArgs*) {
    if (owner_alive.expired()) return true;
    std::vector<Control*> targets;
    if (receivers.empty()) {
      targets.push_back(owner);
    } else if (Window* w = owner->GetWindow()) {
      // Names are looked up when the event fires, not when the layout is built, so a receiver may
      // stand later in the file than the handler. With "a b" both controls get the attributes; a
      // name not found is skipped, and without a window nothing happens.
      for (const auto& name : nbase::SplitNonEmpty(receivers, u" ")) {
        if (Control* c = w->FindControl(name)) targets.push_back(c);
      }
    }
    for (Control* c : targets) c->ApplyAttributeList(attrs);
    return true;
  };
}

void AddGlobalEntry(const XmlNode& node) {
  if (node.tag == u"Font") {
    FontInfo font;
    // Without a name the font keeps the one FontInfo starts with.
    if (!node.Attr(u"name").empty()) font.name = node.Attr(u"name");
    font.size = ParseInt(node.Attr(u"size"));
    font.bold = ParseBool(node.Attr(u"bold"));
    font.underline = ParseBool(node.Attr(u"underline"));
    font.strikeout = ParseBool(node.Attr(u"strikeout"));
    font.italic = ParseBool(node.Attr(u"italic"));
    GlobalManager::AddFont(node.Attr(u"id"), font, ParseBool(node.Attr(u"default")));
  } else if (node.tag == u"TextColor") {
    GlobalManager::AddTextColor(node.Attr(u"name"), node.Attr(u"value"));
  } else if (node.tag == u"Class") {
    GlobalManager::AddClass(node.Attr(u"name"), node.Attr(u"value"));
  }
}

// Has to list the same tags as AddGlobalEntry: one missing here would be built as a control, one
// missing there would be dropped silently.
bool IsGlobalEntry(const std::u16string& tag) {
  return tag == u"Font" || tag == u"TextColor" || tag == u"Class";
}

}  // namespace

void WindowBuilder::RegisterControl(const std::u16string& tag, std::function<Control*()> creator) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Registering a tag again replaces its earlier creator.
  Factory()[tag] = std::move(creator);
}

void WindowBuilder::UnregisterControl(const std::u16string& tag) { Factory().erase(tag); }

bool WindowBuilder::LoadGlobalXmlText(const std::string& xml) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto root = Parse(xml, u"global.xml");
  if (!root) return false;
  // The root's own tag is not checked and children of other kinds are ignored, so true means that
  // the XML parsed, not that any style was added.
  for (const XmlNode& child : root->children) AddGlobalEntry(child);
  return true;
}

bool WindowBuilder::LoadGlobalXml(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto text = GlobalManager::ReadResource(path);
  if (!text) {
    ZLOG_ERR("global styles {0} not found") << path;
    return false;
  }
  return LoadGlobalXmlText(*text);
}

void WindowBuilder::ClearCache() { Cache().clear(); }

Box* WindowBuilder::Create(const std::u16string& path, CreateControlCallback callback,
                           Window* window, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto root = LoadLayout(path);
  if (!root) return nullptr;
  // Stored before Build, because BuildControl consults it for tags that neither the built-in set
  // nor the registered creators know.
  callback_ = std::move(callback);
  return Build(*root, window, scale_percent);
}

Box* WindowBuilder::CreateDeferred(const std::u16string& path, int scale_percent,
                                   CreateControlCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto root = LoadLayout(path);
  if (!root) return nullptr;
  // Copied rather than moved: the root box may need the callback now, and the deferred content
  // needs it again later.
  callback_ = callback;
  // With the last argument false the box gets its own attributes and event handlers but no child
  // controls. No window is passed, so attributes on a Window root are not applied.
  Box* box = Build(*root, nullptr, scale_percent, false);
  if (!box) return nullptr;
  // The layout's root element is the box; the parsed tree stays alive with
  // the maker even when the cache is cleared.
  const XmlNode* node = root.get();
  // This must pick the same element as Build, the first child that is not a global entry;
  // otherwise the box would be filled with another element's children.
  if (root->tag == u"Window") {
    for (const XmlNode& child : root->children) {
      if (!IsGlobalEntry(child.tag)) {
        node = &child;
        break;
      }
    }
  }
  // The content gets a builder of its own, as this one may be gone by the time it runs. Depth 1 is
  // what BuildControl would have used for the root's children, and the scale is read from the box
  // at that moment rather than fixed now.
  box->SetDeferredContent([root, node, callback = std::move(callback)](Box* made) {
    WindowBuilder builder;
    builder.callback_ = callback;
    builder.AddChildren(made, *node, made->GetScalePercent(), 1);
  });
  return box;
}

Box* WindowBuilder::CreateFromText(const std::string& xml, CreateControlCallback callback,
                                   Window* window, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Text layouts are not cached, so each call parses afresh.
  auto root = Parse(xml, u"<text>");
  if (!root) return nullptr;
  callback_ = std::move(callback);
  return Build(*root, window, scale_percent);
}

Box* WindowBuilder::Build(const XmlNode& root, Window* window, int scale_percent, bool children) {
  const XmlNode* box_node = &root;
  if (root.tag == u"Window") {
    if (window) {
      for (const auto& [k, v] : root.attrs) window->SetWindowAttribute(k, v);
    }
    box_node = nullptr;
    // The loop goes on after the box is found, so that styles written behind it are registered
    // before the box is built. Of several boxes the first is used and the rest are ignored.
    for (const XmlNode& child : root.children) {
      if (IsGlobalEntry(child.tag)) {
        AddGlobalEntry(child);
      } else if (!box_node) {
        box_node = &child;
      }
    }
    if (!box_node) {
      ZLOG_ERR("layout has no root box");
      return nullptr;
    }
  }
  Control* control = BuildControl(*box_node, scale_percent, 0, children);
  // An unknown root tag arrives here as null and fails the cast as well; deleting null does
  // nothing.
  Box* box = dynamic_cast<Box*>(control);
  if (!box) {
    ZLOG_ERR("layout root {0} is not a box") << box_node->tag;
    delete control;
    return nullptr;
  }
  return box;
}

// Looks for a creator in a fixed order: built-in tags, registered creators, this builder's
// callback, then the global callback. The first that answers non-null wins. The control returned
// has no parent yet and belongs to the caller.
Control* WindowBuilder::BuildControl(const XmlNode& node, int scale_percent, int depth,
                                     bool children) {
  Control* control = CreateBuiltin(node.tag);
  if (!control) {
    auto it = Factory().find(node.tag);
    if (it != Factory().end()) control = it->second();
  }
  if (!control && callback_) control = callback_(node.tag);
  if (!control && GlobalManager::GetCreateControlCallback()) {
    control = GlobalManager::GetCreateControlCallback()(node.tag);
  }
  if (!control) {
    ZLOG_WAR("unknown control tag {0}") << node.tag;
    if (GetKitProbes().unknown) GetKitProbes().unknown(u"tag", node.tag);
    return nullptr;
  }
  control->SetScalePercent(scale_percent);
  // The class goes first wherever it stands in the element, so that attributes written on the
  // element itself are set after it and can override it.
  for (const auto& [k, v] : node.attrs) {
    if (k == u"class") control->SetAttribute(k, v);
  }
  for (const auto& [k, v] : node.attrs) {
    if (k != u"class") control->SetAttribute(k, v);
  }
  Box* box = dynamic_cast<Box*>(control);
  for (const XmlNode& child : node.children) {
    // Handlers are attached even when the children are deferred. A BubbledEvent on a control that
    // is not a Box is ignored.
    if (child.tag == u"Event" || child.tag == u"BubbledEvent") {
      EventType type = EventTypeFromName(child.Attr(u"type"));
      if (type == kEventNone) continue;
      EventCallback handler =
          MakeLayoutHandler(control, child.Attr(u"receiver"), child.Attr(u"applyattribute"));
      if (child.tag == u"Event") {
        control->AttachXmlEvent(type, handler);
      } else if (box) {
        box->AttachXmlBubbledEvent(type, handler);
      }
    }
  }
  if (box && children) AddChildren(box, node, scale_percent, depth + 1);
  return control;
}

// Also run for included layouts and deferred content, so box may already hold controls; new ones
// are added in file order.
void WindowBuilder::AddChildren(Box* box, const XmlNode& node, int scale_percent, int depth) {
  if (depth > kMaxDepth) {
    ZLOG_ERR("layout nests deeper than {0} levels") << kMaxDepth;
    return;
  }
  for (const XmlNode& child : node.children) {
    // BuildControl has already attached these to the control, so they must not be taken for
    // control tags here.
    if (child.tag == u"Event" || child.tag == u"BubbledEvent") continue;
    if (IsGlobalEntry(child.tag)) {
      AddGlobalEntry(child);
      continue;
    }
    if (child.tag == u"Include") {
      auto included = LoadLayout(GlobalManager::GetResourcePath() + child.Attr(u"source"));
      // The children of the included root go straight into this box; the root element itself is
      // not built and its attributes are not used. A layout that fails to load adds nothing, and
      // its siblings are still built.
      if (included) AddChildren(box, *included, scale_percent, depth + 1);
      continue;
    }
    if (Control* c = BuildControl(child, scale_percent, depth)) {
      // When Add refuses the control it still belongs to this function, which has to delete it.
      if (!box->Add(c)) delete c;
    }
  }
}

Box* CreateBoxFromLayout(const std::u16string& xml_path, CreateControlCallback callback,
                         int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  WindowBuilder builder;
  // The path is taken relative to the resource path, unlike WindowBuilder::Create, which uses its
  // path as given. An Include source is resolved the same way, so both share cache entries.
  return builder.Create(GlobalManager::GetResourcePath() + xml_path, std::move(callback), nullptr,
                        scale_percent);
}

Box* CreateDeferredBoxFromLayout(const std::u16string& xml_path, int scale_percent,
                                 CreateControlCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The builder ends with this call although the content is made later; the box's deferred content
  // holds its own copy of the callback and a share of the parsed tree.
  WindowBuilder builder;
  return builder.CreateDeferred(GlobalManager::GetResourcePath() + xml_path, scale_percent,
                                std::move(callback));
}

}  // namespace ui
