#pragma once
// An elemental orb circling its owner with a light trail. Once the owner is gone or dead it bursts
// (when asked to) and leaves. Orbs are listed per owner in a process-wide registry.
#include <cstdint>
#include <map>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"
#include "launcher/gui/point_trail.h"

class EmwMagicRobeOrb : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwMagicRobeOrb)
 public:
  enum Element : uint32_t { ELEMENT_PLAIN = 0, ELEMENT_FIRE = 1, ELEMENT_ICE = 2 };
  static constexpr float kOrbitRadius = 200.0f;
  static constexpr float kLift = 30.0f;  // the orb is drawn this far above its board point
  static constexpr uint32_t kTrailSprite = 7;
  // The level a saved orb may hold: its core grows by a quarter and its trail by 0.05 s a level, so
  // a level from a file could fill the board and keep a trail of millions of points.
  static constexpr int32_t kMaxLevel = 32;

  EmwMagicRobeOrb();
  ~EmwMagicRobeOrb() override;

  void SetOwner(EmwDungObj* owner) { owner_ = owner; }
  EmwDungObj* GetOwner() const { return owner_.GetAs<EmwDungObj>(); }
  EmwDungObj* GetFollowedObj() override { return GetOwner(); }
  // Grows in, circles the owner's anchor trailing light, or bursts and leaves once the owner is
  // gone or dead.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The trail, a halo and the core, added onto the scene.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The outer glow.
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  // After the base record: level, phase, element, owner and variant. A loaded level is held to
  // 0..kMaxLevel.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // Enters the orb into its owner's list of the registry.
  void OnLoaded(EmwDungeonBase* scene) override;

  // The orbs entered for an owner, in the order they were entered.
  static const std::vector<EmwMagicRobeOrb*>& OrbsOf(const EmwDungObj* owner);
  // The size of the core at the orb's level and appearance.
  float CoreScale() const;
  const OrvPointTrail& GetTrail() const { return trail_; }
  void SetOrbTexture(Vyr::Texture* texture) { orbTexture_ = texture; }

  int32_t orbLevel = 0;
  uint32_t element = ELEMENT_PLAIN;
  float appear = 0;
  uint32_t variant = 0xFFFFFFFFu;
  float phase = 0;
  bool burstOnEnd = false;

 private:
  using Registry = std::map<const EmwDungObj*, std::vector<EmwMagicRobeOrb*>>;
  static Registry& TheRegistry();
  void LeaveRegistry();

  Vyr::StrongRef<Vyr::Texture> orbTexture_;
  Vyr::WeakRef owner_;
  const EmwDungObj* registryOwner_ = nullptr;
  OrvPointTrail trail_;
};
