#pragma once
// The houses of the town people, drawn around their person from numbered polygons of a polygon
// texture: the base the Barmaid's, the Gypsy's and the Healer's houses share, for drawing and
// clicking. Lit parts take the billboard's fog, light parts glow with the house's channel.
#include <cstdint>

#include "dungeon/town/town_character_billboard.h"
#include "engine/core/property.h"
#include "platform/d3d9/d3dx.h"

// Shared drawing and clicking of the three houses.
class EmwTownHouseBillboard : public EmwTownCharacterBillboard {
 public:
  using EmwTownCharacterBillboard::EmwTownCharacterBillboard;

  // Links as every person does, and becomes its class's billboard the town finds.
  void AfterLoad() override;

  // The channel light (1 - fog) x (85 x glow pulse + 170 x open fade) of house channel `channel`.
  float ChannelLight(int channel) const;
  // Whether this frame's click lands inside the area between two billboard-space corners: only at
  // "Town Mid", in the seasonal town and with the mouse not blocked.
  bool IsClicked(const Vyr::Point3D<float>& first, const Vyr::Point3D<float>& second);
  // Calm 0 to hurricane 1, from the town's wind.
  float WindStrength() const;

 protected:
  virtual void ClaimHouse() = 0;
  // Sways what is drawn next about a point of the picture (at k times the draw scale): translate
  // there, shear by the angle, squash by its cosine, translate back. The caller restores `saved`.
  d3d9::D3DXMATRIX SwayAbout(Vyr::Point2D<float> pivot, float k, float angle);
  // A polygon at k times the draw scale, moved by `offset` scene units: lit by the fog, or added
  // white with an alpha.
  void DrawLit(int32_t index, float k, Vyr::Point2D<float> offset = {0, 0});
  void DrawAdditive(int32_t index, float k, float alpha, Vyr::Point2D<float> offset = {0, 0});
  // Resets the transform to the billboard's depth and applies the town's clipping.
  void BeginHouse();
  static bool Halloween();
  void PlayClickSound(const char* file);
};

namespace EmwHouseBillboardsShared {

// 3D noise mapped to an alpha between 55 and 255.
float Flicker(float x, float y, float z);

// The values every house gives its person; the first blink is drawn when it is attached.
void SetUpPerson(EmwTownCharacterBillboard& b, Vyr::Point3D<float> pos, float scale, Vyr::Point2D<float> topLeft,
                 Vyr::Point2D<float> bottomRight, Vyr::Point3D<float> notification);

}  // namespace EmwHouseBillboardsShared
