// The layout tags of the program's own controls: "AutoWrapBox",
// "DClickLabel", "DClickOptionBox", "MultiSelectListBox",
// "MultiSelectTreeView", "MultiSelectTreeNode" and
// "MultiSelectListContainerElement" ("TRichEdit" comes with the rich edit).
//
// Thread: UI thread, once at start-up before the first layout is built.
#pragma once

namespace ui {

void RegisterProgramControls();

}  // namespace ui
