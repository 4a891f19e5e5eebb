#pragma once
// The town's sky: a sprite whose colour breathes.
#include <cstdint>
#include <string>

#include "dungeon/town/town_billboard.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class Texture;
}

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
