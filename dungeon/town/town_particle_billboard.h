#pragma once
// A particle effect (fog banks, falling leaves, fireworks, smoke) placed among the town's painted
// layers at a billboard's position and depth, so that it is sorted and fogged like the layers around
// it. Leaves stay still until a gust blows them for a second; billboards named "fog_cath..." drift
// along with the cathedral.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/town/town_billboard.h"
#include "dungeon/town/town_particle_instance.h"
#include "engine/core/interfaces.h"

namespace Vyr {
class ParticleEffect;
}

class EmwTownParticleBillboard : public EmwTownBillboard, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwTownParticleBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr const char* kCathedralFogPrefix = "fog_cath";
  // Depths nearer than this fade their particles in; behind the camera they are still drawn this far.
  static constexpr float kFadeDepth = 700.0f;
  static constexpr float kDrawnBehind = 200.0f;
  // Seconds of the effect played when the billboard is read, so that fog is spread when first seen.
  static constexpr int kWarmUpSteps = 100;
  static constexpr float kWarmUpStep = 0.1f;

  explicit EmwTownParticleBillboard(std::string name = "unnamed");
  ~EmwTownParticleBillboard() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // Joins the cathedral's fog billboards when its name says so and a cathedral exists.
  void AfterLoad() override;
  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;

  // Retires the running instance for a new one of `effect` (it stops emitting and goes once empty);
  // no effect keeps the running one.
  void SetEffect(Vyr::ParticleEffect* effect);
  Vyr::ParticleEffect* GetEffect() const { return effect_; }
  EmwTownParticleInstance* GetInstance() const { return instance_.Get(); }
  const std::vector<Vyr::StrongRef<EmwTownParticleInstance>>& RetiredInstances() const { return retired_; }
  // The outline's bounding box: (-1, -1) on both corners for no points.
  void SetOutline(std::vector<Vyr::Point2D<float>> points);
  const std::vector<Vyr::Point2D<float>>& Outline() const { return outline_; }
  Vyr::Point2D<float> GetOutlineMin() const { return outlineMin_; }
  Vyr::Point2D<float> GetOutlineMax() const { return outlineMax_; }
  // The perimeter of the closed outline.
  float GetOutlineLength() const;

  float power = 1.0f;
  // Written by the cathedral into its fog billboards: the effect is drawn moved by it.
  Vyr::Point3D<float> cathedralOffset{0, 0, 0};
  bool leaves = false;
  bool fireworks = false;

 private:
  // The instance placed, scaled and faded for the camera's depth, as the update does.
  void PlaceInstance();

  Vyr::StrongRef<EmwTownParticleInstance> instance_;
  // Instances retired by a new effect: played and drawn until their last particle is gone. Their
  // effect holds them as they hold it, so the billboard takes them out of it when it goes first.
  std::vector<Vyr::StrongRef<EmwTownParticleInstance>> retired_;
  Vyr::ParticleEffect* effect_ = nullptr;  // the effect manager's
  std::vector<Vyr::Point2D<float>> outline_;
  Vyr::Point2D<float> outlineMin_{-1, -1};
  Vyr::Point2D<float> outlineMax_{-1, -1};
};
