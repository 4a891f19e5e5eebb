#pragma once
// The statue portal: a large prop that rises out of the ground, stands with flickering flames and
// then burns while a portal opens, turning its figure from a burning to a burnt look. Two figures
// cut by clip rectangles show between the statue's pillars; six placed effects run around it.
#include <array>
#include <cstdint>
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class EffectInstObj;
class HierHierarchyInstance;
}  // namespace Vyr

class DskErectusObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskErectusObj)
 public:
  enum State : int32_t { STATE_DORMANT = 0, STATE_RISING = 1, STATE_BURNING = 2 };
  // The six effects: E0 burns while burning, E1 and E2 run from the rise on, E3 from two seconds into
  // it, E4 and E5 show the portal after the burn.
  static constexpr int kEffectCount = 6;
  static constexpr float kRiseDepth = 810.0f;
  static constexpr const char* kPortalSound = "sound_emw\\erectus\\statue_flames_portal_opens.ogg";
  static constexpr const char* kSelectPart = "select";
  static constexpr int kRisingCursorSprite = 104;
  static constexpr int kBurningCursorSprite = 106;

  DskErectusObj() = default;
  ~DskErectusObj() override;

  // ---- set-up by the creator ----
  // Takes a reference on the statue texture (none clears it).
  void SetStatueTexture(Vyr::Texture* texture);
  // Figure A burns, figure B is burnt; each replaced by a new instance of the named hierarchy, or
  // left without one when the hierarchy is missing. False when a figure could not be made.
  bool SetFigures(const char* burning, const char* burnt);
  // A placed instance of the effect file in slot 0 to 5; a missing effect leaves the slot empty. The
  // burn effect (slot 0) starts stopped.
  bool SetEffect(int slot, const char* effectFile);
  // The hover glow drawn while burning: its texture (a reference is taken), sprite, offset, scale
  // and colour.
  void SetGlow(Vyr::Texture* texture, int32_t sprite, int32_t offsetX, int32_t offsetY, float scaleX, float scaleY,
               Vyr::Color color);
  // Enters a state; rising starts the rise countdown at its duration, burning the burn countdown.
  void SetState(int32_t next);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderLight(float dt, EmwDungeonBase* scene) override;
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) override;

  // How far below its place the statue is drawn now.
  float Rise() const;
  Vyr::HierHierarchyInstance* GetFigureA() const { return figureA_; }
  Vyr::HierHierarchyInstance* GetFigureB() const { return figureB_; }
  Vyr::EffectInstObj* GetEffect(int slot) const;

  int32_t state = STATE_DORMANT;
  float jitterX = 0.0f, jitterY = 0.0f, jitterPhase = 0.0f;
  float riseCountdown = -1.0f;  // T1
  float burnCountdown = -1.0f;  // T2
  float intensity = 0.0f;
  float clock = 0.0f;
  float flicker = 0.0f;
  float hoverGlow = 0.0f;
  float riseDuration = 0.0f;  // D1
  float burnDuration = 0.0f;  // D2
  int32_t burnAuraSprite = 0;  // set by the creator
  // Sprites of the statue texture.
  static constexpr uint32_t kBackSprite = 421, kFrontSprite = 422, kStatueGlowSprite = 451, kAuraSprite = 455,
                            kBurntAuraSprite = 456, kStatueAuraSprite = 457, kFlameSprite = 458;

  struct Glow {
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t offsetX = 0, offsetY = 0;
    Vyr::Color color{0xFFFFFFFFu};
    Vyr::Texture* texture = nullptr;  // one reference
    int32_t sprite = 0;
  } glow;

 private:
  void StepBurn(float dt);
  void UpdateLight();
  void DrawFlame(float dt, float py);
  void DrawStatue(float dt, EmwDungeonBase* scene);
  void DrawEffect(int slot, float dt);

  std::array<Vyr::EffectInstObj*, kEffectCount> effects_{};  // one reference each
  Vyr::HierHierarchyInstance* figureA_ = nullptr;             // owned
  Vyr::HierHierarchyInstance* figureB_ = nullptr;             // owned
  Vyr::Texture* texture_ = nullptr;                           // one reference
};
