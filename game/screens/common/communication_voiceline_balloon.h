#pragma once
// The text balloon of player communication and of the narrator (voicelines, card notices, narrator
// lines). Once placed, it fades in, counts its life down, fades out and removes itself.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/common/communication_background.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/common/item_tooltips.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

class DskCommunicationVoicelineBalloon : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCommunicationVoicelineBalloon)
 public:
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";
  static constexpr const char* kFont = "fonts\\fontin14pt.vyr";
  static constexpr const char* kLargeFont = "fonts\\fontin17pt.vyr";
  static constexpr float kTextWidth = 360, kWidth = 400, kTextMargin = 42;

  explicit DskCommunicationVoicelineBalloon(std::string name = "unnamed");
  ~DskCommunicationVoicelineBalloon() override;

  // Measures the text wrapped to 360 units and sizes the balloon 400 wide around it.
  void SetText(const std::string& text, float life);
  const std::string& GetText() const { return text_; }
  // At least 200 × 100.
  void SetSize(Vyr::Point2D<float> size) override;
  // The cards whose tooltips show while the balloon is hovered (a card notice's).
  void SetCards(std::vector<Vyr::Object*> cards);
  const std::vector<Vyr::StrongRef<Vyr::Object>>& GetCards() const { return cards_; }

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  DskBalloonLife life;
  int GetBackgroundBuilds() const { return background_.GetBuilds(); }

 private:
  void DrawFrame(const Vyr::GUIRect& r, int firstSprite);

  DskCommunicationBackground background_{false};
  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::Font* font_ = nullptr;  // one reference held
  std::string text_;
  std::vector<Vyr::StrongRef<Vyr::Object>> cards_;
  DskTooltips::ItemTooltipCache tooltips_;
};
