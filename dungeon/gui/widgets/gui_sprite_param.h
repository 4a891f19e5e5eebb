#pragma once
// A widget that has the sprite widget it sits in drawn in its frame's top layer.
#include <string>
#include <utility>

#include "dungeon/gui/widgets/drawer_params.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class EmwGUISpriteParam : public EmwGUIAboveParamBase {
  VYR_DECLARE_CLASS(EmwGUISpriteParam)
 public:
  explicit EmwGUISpriteParam(std::string name = "unnamed") : EmwGUIAboveParamBase(std::move(name)) {}
  // The first sprite parameter of the widget's first group, or null.
  static EmwGUISpriteParam* Of(Vyr::GUIWidget* widget);
};
