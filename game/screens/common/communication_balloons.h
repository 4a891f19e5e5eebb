#pragma once
// The speech balloons of player communication and of the narrator: a text balloon (voicelines, card
// notices, narrator lines) and an emoticon balloon. Once placed, a balloon fades in, counts its life
// down, fades out and removes itself.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/common/communication_background.h"
#include "game/screens/common/item_tooltips.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr
class DskEmoticonClass;

// Fade, life and removal shared by both balloons.
struct DskBalloonLife {
  // −1: unlimited.
  float remaining = -1;
  float elapsed = 0;
  float fade = 0;
  bool remove = false;

  // Advances the fade by dt (in over the first 0.2 s, out over the last 0.2 s of a limited life).
  void Fade(float dt);
  // Counts a limited life down; marks for removal at its end.
  void CountDown(float dt);
  // The pop scale: an ease-out that overshoots about 10 % before settling at 1.
  float PopScale() const;
};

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
