#pragma once
// A sprite for list sections: the dungeon drawer keeps it inside its section's clip.
#include <string>

#include "engine/gui/gui_sprite_widget.h"

class EmwGUIListBoxSprite : public Vyr::GUISpriteWidget {
  VYR_DECLARE_CLASS(EmwGUIListBoxSprite)
 public:
  explicit EmwGUIListBoxSprite(std::string name = "unnamed");
};
