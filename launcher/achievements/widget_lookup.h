#pragma once
// Looks up controls anywhere below a window, the way its frame file nests them.
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace OrvWidgetLookup {

// The first widget of class T below `root`, depth first in child order, whose name is `name` (any
// name when null); null when there is none.
template <class T>
T* FindDescendant(Vyr::GUIWidget* root, const char* name = nullptr) {
  if (!root) return nullptr;
  for (Vyr::GUIWidget* child : root->Widgets().Members()) {
    if ((!name || child->GetName() == name))
      if (T* match = Vyr::Cast<T>(child)) return match;
    if (T* deeper = FindDescendant<T>(child, name)) return deeper;
  }
  return nullptr;
}

// Removes the widget from every parent it has.
inline void Detach(Vyr::GUIWidget* widget) {
  if (!widget) return;
  Vyr::StrongRef<Vyr::GUIWidget> hold(widget);
  while (const Vyr::ParentLink* link = widget->FirstParentLink()) {
    Vyr::Object* parent = link->parent;
    if (parent->RemoveObject(widget, link->group) == 0) break;
  }
}

}  // namespace OrvWidgetLookup
