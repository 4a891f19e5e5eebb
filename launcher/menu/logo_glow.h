/*
 * Declares the glint's geometry, clock and strip table, which Setup fills, Update advances and
 * Render reads.
 */
#pragma once
// One glint sweep across the emblem; it releases itself when done.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "launcher/menu/pedestals.h"

namespace Vyr {
class Texture;
}  // namespace Vyr

class OrvLogoGlow : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvLogoGlow)
 public:
  explicit OrvLogoGlow(std::string name = "Orvlogo blik");
  ~OrvLogoGlow() override;
  void Setup(Vyr::Texture* texture, int32_t sprite, float scaleX, float scaleY, float seconds, int32_t passCount,
             float cx, float cy);
  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  float left = 0, right = 0, top = 0, bottom = 0, startX = 0, endX = 0, duration = 1, time = 0, currentX = 0;
  int32_t passes = 1;
  // Counts strip edges: Render draws the kStrips - 1 quads between them, and Setup's offsets and
  // alphas are centred on the third of five.
  static constexpr int kStrips = 5;
  float stripOffset[kStrips] = {}, stripAlpha[kStrips] = {};

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
  float u_[2] = {0, 0}, v_[2] = {0, 0};
};
