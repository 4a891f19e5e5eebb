#pragma once
// An icon of the communication selector's emoticon grid, which reports its choice to the selector.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/widget.h"
#include "game/screens/common/communication_background.h"
#include "game/screens/common/communication_selector.h"

class DskEmoticonClass;
namespace Vyr {
class Texture;
}  // namespace Vyr

class DskCommunicationMenuSelectorIcon : public Vyr::GUIWidget,
                                         public Vyr::Observable,
                                         public DskCommunicationMenuSelectorItem {
  VYR_DECLARE_CLASS(DskCommunicationMenuSelectorIcon)
 public:
  static constexpr int kFocusSprite = 490;
  static constexpr float kIconHeight = 40;

  explicit DskCommunicationMenuSelectorIcon(std::string name = "unnamed");

  void SetEmoticon(DskEmoticonClass* emoticon);
  DskEmoticonClass* GetEmoticon() const;
  // Builds `SendEmoticon` with the emoticon's name for the observers.
  void Choose();

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // The battle's selection shows the sprite of the sender's colour family.
  int colourIndex = 0;

 private:
  Vyr::StrongRef<Vyr::Object> emoticon_;
  Vyr::StrongRef<Vyr::Texture> emoticonTexture_;
};
