#pragma once
// The avatars of the teammates who used an option, right-aligned in one row at the button's corner.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "launcher/gui/widget_grid.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

class DskLocationOptionPlayerIcons : public OrvWidgetGrid {
  VYR_DECLARE_CLASS(DskLocationOptionPlayerIcons)
 public:
  static constexpr const char* kIconFile = "frames\\adventure\\player_icon.vyr";

  explicit DskLocationOptionPlayerIcons(std::string name = "unnamed");

  // An icon from the icon file whose "button/image" shows the avatar and whose tooltip is the name.
  void AddPlayerIcon(Vyr::Texture* texture, uint32_t spriteId, const std::string& playerName);
};
