#pragma once
// A button for list sections: the dungeon drawer keeps it inside its section's clip.
#include <string>

#include "engine/gui/gui_button.h"

class EmwGUIListBoxButton : public Vyr::GUIButton {
  VYR_DECLARE_CLASS(EmwGUIListBoxButton)
 public:
  explicit EmwGUIListBoxButton(std::string name = "unnamed");
};
