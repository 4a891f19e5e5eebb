#pragma once
// One influence as a small square tile: its icon on a frame sprite or a paper card, a counter, a
// hover highlight, a glow with its particle effect while the influence is active, and short effects
// when it arrives and when it ends. The influence bar fills it and drives its fly-in and removal.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
class Texture;
}  // namespace Vyr
class DskPaperWidget;

class DskInfluenceWidget : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskInfluenceWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kGuiTexture = "textures\\dsk_gui.tex";
  static constexpr const char* kPaperFile = "frames\\battle_gui\\influence_paper.vyr";
  static constexpr const char* kCounterFile = "frames\\battle_gui\\influence_counter.vyr";
  static constexpr const char* kGlowEffect = "effects\\influence_glow.vyr";
  static constexpr const char* kAddEffect = "effects\\influence_add.vyr";
  static constexpr const char* kEndEffect = "effects\\influence_end.vyr";
  static constexpr const char* kSparkSound = "sound_emw\\summon_spark_hit.ogg";
  static constexpr const char* kEndSound = "sound_emw\\pl_special_spell.ogg";
  static constexpr const char* kTutorialName = "influence";

  // The quadratic arc of a flight from (x0, y0) to (x1, y1) at t in [0, 1]: it bulges upwards, and
  // sideways for short horizontal hops; ends more than 1000 apart bulge in proportion less.
  static Vyr::Point2D<float> GetArcPoint(float x0, float y0, float x1, float y1, float t);
  static constexpr uint32_t kFrameSprite = 443;
  static constexpr uint32_t kHighlightSprite = 736;
  static constexpr uint32_t kPaperHighlightSprite = 737;
  // The tile size at which the frame sprite shows at its natural size.
  static constexpr float kNaturalWidth = 56.0f;

  // A tween between two points or two values: progress runs from 0 to 1 at `rate` per second.
  struct PointTween {
    Vyr::Point2D<float> from{0, 0}, to{0, 0};
    float rate = 0, progress = 0;
    bool active = false;
  };
  struct FloatTween {
    float from = 0, to = 0, rate = 0, progress = 0;
    bool active = false;
  };

  explicit DskInfluenceWidget(std::string name = "unnamed");
  ~DskInfluenceWidget() override;

  void SetSize(Vyr::Point2D<float> size) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // While the widget flies in, a new place becomes the flight's end.
  void SetPosition(Vyr::Point3D<float> position) override;

  // To alpha in [0, 1]: at once for a duration of 0 or less, else eased over the duration.
  void FadeTo(float alpha, float duration);
  void ResizeTo(float width, float height, float duration);
  // A new owned instance of the effect, in the front or the back list; null when it cannot load.
  Vyr::EffectInstObj* AddEffect(const std::string& effect, bool front);
  void PlayAddEffect();
  // Shrinks to the centre and fades out while the end effect plays at the frozen place.
  void PlayEndAnimation();
  // Starts the flight from `from` to the current place over `seconds` (at once when not above 0).
  void StartFlight(Vyr::Point2D<float> from, float seconds);
  void SetTooltipPrefix(const std::string& prefix) { tooltipPrefix = prefix; }
  // Takes a reference on the new icon texture and releases the old one.
  void SetIconTexture(Vyr::Texture* texture);
  Vyr::Texture* GetIconTexture() const { return iconTexture_; }
  // Arms the one-time tutorial hint, queued a second later.
  void ArmTutorial() {
    tutorialPending = true;
    tutorialTimer = 0;
  }

  Vyr::GUISpriteWidget* GetFrame() const { return frame_.Get(); }
  DskPaperWidget* GetPaper() const { return paper_.Get(); }
  Vyr::GUIWidget* GetCounter() const { return counter_.Get(); }
  Vyr::GUITextWidget* GetCounterText() const;
  Vyr::GUISpriteWidget* GetHighlight() const { return highlight_.Get(); }
  const std::vector<Vyr::StrongRef<Vyr::EffectInstObj>>& BackEffects() const { return backEffects_; }
  const std::vector<Vyr::StrongRef<Vyr::EffectInstObj>>& FrontEffects() const { return frontEffects_; }
  Vyr::EffectInstObj* GetGlowEffect() const { return glowEffect_; }
  const PointTween& GetFlyTween() const { return flyTween_; }
  float GetAlpha() const { return alpha_; }
  float GetGlowLevel() const { return glowLevel_; }
  float GetHighlightLevel() const { return highlightLevel_; }
  bool IsHovered() const { return hovered_; }

  uint32_t iconSprite = 0;
  int32_t counterValue = 0;
  bool counterShown = true;
  bool glowing = false;
  int32_t index = -1;
  bool paperStyle = false;
  std::string tooltipPrefix;
  // The tooltip opens under the widget instead of over it.
  bool tooltipBelow = false;
  bool tutorialPending = false;
  float tutorialTimer = 0;

 private:
  using EffectList = std::vector<Vyr::StrongRef<Vyr::EffectInstObj>>;
  Vyr::Point3D<float> EffectPlace(Vyr::Point3D<float> offset) const;
  void UpdateEffects(Vyr::VyrTime dt, Vyr::Point3D<float> offset, EffectList& list);
  void DrawEffects(Vyr::Point3D<float> offset, EffectList& list);
  void DrawIcon(Vyr::Point3D<float> at);
  void ApplyAlpha();
  void ShowInfluenceTooltip(Vyr::Point3D<float> offset);
  void QueueTutorialHint(Vyr::Point3D<float> offset);

  Vyr::StrongRef<Vyr::GUISpriteWidget> frame_;
  Vyr::StrongRef<DskPaperWidget> paper_;
  Vyr::StrongRef<Vyr::GUIWidget> counter_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> highlight_;
  Vyr::Texture* iconTexture_ = nullptr;  // one reference
  float alpha_ = 1.0f;
  float glowLevel_ = 0;
  float highlightLevel_ = 0;
  bool hovered_ = false;
  PointTween flyTween_, moveTween_, sizeTween_;
  FloatTween alphaTween_;
  float effectSize_ = 0;
  bool customEffectSize_ = false;
  Vyr::Point3D<float> effectPosition_;
  bool fixedEffectPosition_ = false;
  EffectList backEffects_, frontEffects_;
  Vyr::EffectInstObj* glowEffect_ = nullptr;  // held by the back list
};
