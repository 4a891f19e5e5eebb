#pragma once
// The speech balloons of player communication and of the narrator: a text balloon (voicelines, card
// notices, narrator lines) and an emoticon balloon. Once placed, a balloon fades in, counts its life
// down, fades out and removes itself.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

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

namespace DskCommunicationBalloonsShared {

Vyr::Point2D<float> SpriteSize(Vyr::Texture* texture, int sprite);
// Sprite drawn from its top-left corner, stretched to the size.
void DrawStretched(Vyr::Texture* texture, int sprite, float x, float y, float width, float height, uint32_t colour);
uint32_t WithAlpha(uint32_t colour, float alpha);
// Scales what follows about the rectangle's centre; restores the transform when it ends.
class ScopedPop {
 public:
  ScopedPop(const Vyr::GUIRect& r, float scale) : saved_(DX8::GetTransform()) {
    const float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
    DX8::Translate(cx, cy);
    DX8::Scale(scale, scale);
    DX8::Translate(-cx, -cy);
  }
  ~ScopedPop() { DX8::SetTransform(saved_); }

 private:
  d3d9::D3DXMATRIX saved_;
};

}  // namespace DskCommunicationBalloonsShared
