#pragma once
// The emoticon balloon of player communication. Once placed, it fades in, counts its life down,
// fades out and removes itself.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/common/communication_background.h"
#include "game/screens/common/communication_balloons.h"

class DskEmoticonClass;
namespace Vyr {
class Texture;
}  // namespace Vyr

class DskCommunicationEmoticonBalloon : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCommunicationEmoticonBalloon)
 public:
  static constexpr int kBubbleSprite = 525;

  explicit DskCommunicationEmoticonBalloon(std::string name = "unnamed");
  ~DskCommunicationEmoticonBalloon() override;

  // The emoticon's sprite from its own texture or the interface atlas; the size is the bubble's.
  void SetEmoticon(DskEmoticonClass* emoticon);
  DskEmoticonClass* GetEmoticon() const;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  DskBalloonLife life;

 private:
  Vyr::StrongRef<Vyr::Texture> bubble_;
  Vyr::StrongRef<Vyr::Texture> emoticonTexture_;
  Vyr::StrongRef<Vyr::Object> emoticon_;
};
