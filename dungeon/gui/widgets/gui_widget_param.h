#pragma once
// A widget that has the plain widget it sits in drawn in its frame's top layer.
#include <string>
#include <utility>

#include "dungeon/gui/widgets/drawer_params.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class EmwGUIWidgetParam : public EmwGUIAboveParamBase {
  VYR_DECLARE_CLASS(EmwGUIWidgetParam)
 public:
  explicit EmwGUIWidgetParam(std::string name = "unnamed") : EmwGUIAboveParamBase(std::move(name)) {}
  // The first widget parameter of the widget's first group, or null.
  static EmwGUIWidgetParam* Of(Vyr::GUIWidget* widget);
};
