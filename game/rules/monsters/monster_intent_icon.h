#pragma once
// The status display above a monster on the board: the icon of its coming intent with a glowing pop,
// a number panel on each side that pops and is tinted by the direction of a change, and the
// monster's block indicator between them. The monster's view object sets the values, updates it
// every frame and draws it.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/text/font.h"
#include "game/rules/content/block_indicator.h"

namespace Vyr {
class EffectInstObj;
class Texture;
}  // namespace Vyr
class DskMonsterObj;

// A monster's intent icon came up (value 0); sent to the arena's observers, so that co-op waits for
// the intents to show.
struct DskIntentAppearedEvent : Vyr::Event {
  static const char kKind;
  explicit DskIntentAppearedEvent(DskMonsterObj* figure_) : Vyr::Event(&kKind, 0, nullptr), figure(figure_) {}
  DskMonsterObj* figure;
};

class DskMonsterIntentIcon {
 public:
  enum Side { LEFT = 0, RIGHT = 1 };
  static constexpr uint32_t kGlowSprite = 77;
  static constexpr float kIconLift = 36;
  // A panel's number lies inside its sprite, clear of the rim: the left panel's outer 21 pixels, the right one's 20.
  static constexpr float kLeftPanelRim = 21, kRightPanelRim = 20;
  static constexpr const char* kAppearEffect = "effects\\intent_appear.vyr";
  // The appear value at which the icon bursts into view.
  static constexpr float kAppearBurst = 0.3f;

  DskMonsterIntentIcon();
  ~DskMonsterIntentIcon();
  DskMonsterIntentIcon(const DskMonsterIntentIcon&) = delete;
  DskMonsterIntentIcon& operator=(const DskMonsterIntentIcon&) = delete;

  // Advances the fades, pops, the block indicator and the attached effect. While the icon comes up,
  // the update in which it passes the burst value bursts an effect on the board 36 units above
  // (x, y) (screen) and tells the arena's observers; without a figure nothing bursts.
  void Update(float dt, DskMonsterObj* figure, float x, float y);
  // Panels, block indicator and intent icon at the anchor; the attached effect is drawn over the
  // icon with `effectValue`.
  void Draw(float x, float y, float effectValue);
  // Shows the named effect on the icon: the attached one again when it has that name, else a new
  // instance of it; an empty name hides the attached effect and keeps it.
  void SetEffect(const std::string& name);
  Vyr::EffectInstObj* GetEffect() const { return effect_.Get(); }
  bool IsEffectHidden() const { return effectHidden_; }
  // From the left panel's top-left to the right panel's bottom-right.
  Vyr::TextRect GetBounds(float x, float y);
  Vyr::TextRect GetLeftPanelRect(float x, float y);
  Vyr::TextRect GetRightPanelRect(float x, float y);
  // Chooses the frame (the block indicator's normal sprite) from the bar kind and the immunity icon
  // (its other sprite) from the two marks, and fades the icon in while a mark is set. With both
  // marks clear the icon keeps its last sprite.
  void RefreshMarks();

  static uint32_t GetPanelSprite(Side side, int32_t digitClass, int32_t kind);
  // 0 up to 99, 1 up to 999, ... 5 above 999999.
  static int32_t GetDigitClass(int32_t value);
  // The panels move apart by this much as the block indicator shows.
  float GetPanelSpread();
  DskBlockIndicator& GetBlockIndicator() { return blockIndicator_; }

  float fadeFrom = 1, fadeTo = 1, fadeProgress = 1;
  bool fadeFinished = false;
  float appearFrom = 1, appearTo = 1, appearProgress = 1;
  bool appearFinished = false;
  uint32_t leftIconSprite = 0, rightIconSprite = 0;
  // 0 normal, 1 summoned, 2 boss.
  int32_t kind = 0;
  uint32_t intentSprite = 0;
  float previousAppearValue = 0;
  int32_t leftPreviousValue = 1, leftValue = 1;
  float leftPop = 1;
  int32_t rightPreviousValue = 5, rightValue = 5;
  float rightPop = 1;
  // Set while the monster cannot be stunned, and while it cannot be frozen.
  bool stunMark = false, freezeMark = false;

  float GetAppearValue() const { return appearFrom + (appearTo - appearFrom) * appearProgress; }
  float GetFadeValue() const { return fadeFrom + (fadeTo - fadeFrom) * fadeProgress; }

 private:
  void ChooseBlockSprites(uint32_t frame, uint32_t freezeIcon, uint32_t bothIcon, uint32_t stunIcon);
  void DrawPanel(Side side, float x, float y, uint32_t baseColour);
  void DrawIntent(float x, float y, float effectValue);

  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::StrongRef<Vyr::Font> font_;
  Vyr::StrongRef<Vyr::EffectInstObj> effect_;
  bool effectHidden_ = false;
  DskBlockIndicator blockIndicator_;
};
