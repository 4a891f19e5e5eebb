#pragma once
// Small billboards of the town backdrop, each changing one or two things of the base: the sky (a
// sprite whose colour breathes), the moon and the mountains (layers that glide to their frame
// positions instead of jumping; the moon also places the clouds' moon), the hero (three flickering
// glows), the Sage (the Sage's house person) and the portal (kept for the town's data, drawing
// nothing here).
#include <string>

#include "dungeon/town/billboard.h"
#include "dungeon/town/town_character_billboard.h"
#include "dungeon/town/town_instance.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class EffectInstanceBase;
class Texture;
}  // namespace Vyr

class EmwTownSkyBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownSkyBillboard)
 public:
  static constexpr const char* kSkyTexture = "textures\\town\\sky.tex";
  explicit EmwTownSkyBillboard(std::string name = "unnamed");
  ~EmwTownSkyBillboard() override;

  // Loads the sky texture with the frames.
  void AttachToFrames() override;
  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;
  // The sky's colour at the present clock: its green and blue breathe between 205 and 255.
  uint32_t SkyColour() const;
  Vyr::Texture* GetSkyTexture() const { return skyTexture_.Get(); }

 private:
  Vyr::StrongRef<Vyr::Texture> skyTexture_;
};

// Glides to where its frames put it (0.3 s), jumping only on a snap. It draws nothing unless its
// "Render" is switched on, but places the clouds' moon every frame.
class EmwTownMoonBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownMoonBillboard)
 public:
  static constexpr float kGlideOmega = 6.6666665f;
  explicit EmwTownMoonBillboard(std::string name = "unnamed");

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  void AttachToFrames() override;
  void ApplyFrames(float factor, bool snap) override;
  int Render(float dt) override;

  Vyr::Point3D<float> glideTarget{0, 0, 0};
  Vyr::Point3D<float> glideVelocity{0, 0, 0};
  Vyr::Point3D<float> restingPosition{0, 0, 0};
};

// Glides like the moon, and goes on gliding while its "Update" is off.
class EmwTownMountainsBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownMountainsBillboard)
 public:
  explicit EmwTownMountainsBillboard(std::string name = "unnamed");

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  void AttachToFrames() override;
  void ApplyFrames(float factor, bool snap) override;

  Vyr::Point3D<float> glideTarget{0, 0, 0};
  Vyr::Point3D<float> glideVelocity{0, 0, 0};
};

class EmwTownHeroBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownHeroBillboard)
 public:
  explicit EmwTownHeroBillboard(std::string name = "unnamed");

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;
  // The alpha of glow k (2, 4 or 6) at the present clock.
  uint8_t GlowAlpha(float k) const;
};

class EmwTownSageBillboard : public EmwTownCharacterBillboard, public EmwTownInstance<EmwTownSageBillboard> {
  VYR_DECLARE_CLASS(EmwTownSageBillboard)
 public:
  explicit EmwTownSageBillboard(std::string name = "unnamed");

  // Becomes the Sage the town finds.
  void AfterLoad() override;
  int Render(float dt) override;
};

class EmwTownPortalBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownPortalBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kPortalEffect = "effects\\town_portal_fx.vyr";
  static constexpr const char* kPortalTexture = "textures\\npc.tex";
  explicit EmwTownPortalBillboard(std::string name = "unnamed");
  ~EmwTownPortalBillboard() override;

  // Its twelve pieces of "town2.ptx", the texture of the portal's people and the portal's effect.
  void SetupPieces() override;
  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  // Nothing opens the portal: it draws nothing.
  int Render(float) override { return 1; }

  Vyr::EffectInstanceBase* GetEffect() const { return effect_.get(); }
  Vyr::Texture* GetPortalTexture() const { return texture_.Get(); }

  Vyr::Point2D<float> clickTopLeft{2196, -201};
  Vyr::Point2D<float> clickBottomRight{2445, -591};

 private:
  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
  Vyr::StrongRef<Vyr::Texture> texture_;
};
