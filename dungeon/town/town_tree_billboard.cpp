/*
 * Draws a tree that leans with the wind, with its crows behind and in front of it. Update runs a
 * clock at the speed of the wind and glides the tree towards the target set by ApplyFrames.
 * SkewAngle samples noise at that clock and at the tree's place, and Render shears the picture by
 * the result about the anchor point. The tree named as the select screen's also draws the town's
 * overlay.
 */
#include "dungeon/town/town_tree_billboard.h"

#include <cmath>

#include "dungeon/town/town.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

void EmwTownTreeBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownTreeBillboard;
  EmwTownBillboard::RegisterFrames(cls);
  cls->AddValueProperty(new Vyr::GetSetPointerProp<T, Vyr::PolygonTexture>(
      "Polygon Texture", 0, Vyr::PolygonTexture::StaticClass(), [](T& t) { return t.GetPolygonTexture(); },
      [](T& t, Vyr::PolygonTexture* texture) { t.SetPolygonTexture(texture); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, unsigned int>(
      "Polygon number", 0, [](T& t) { return t.polygonNumber; }, [](T& t, const unsigned int& v) { t.polygonNumber = v; }));
  Vyr::AddMemberField(cls, "Skew Noise Offset", &T::skewNoiseOffset);
  Vyr::AddMemberField(cls, "Anchor Point", &T::anchorPoint);
  Vyr::AddMemberField(cls, "Skew Scale", &T::skewScale);
  Vyr::AddMemberField(cls, "Smooth Move", &T::smoothMove);
  Vyr::AddMemberField(cls, "Overwrite Skew Angle", &T::overwriteSkewAngle);
  Vyr::AddMemberField(cls, "Tree Skew Angle Min", &T::skewAngleMin);
  Vyr::AddMemberField(cls, "Tree Skew Angle Max", &T::skewAngleMax);
}

namespace {

// Stores a flag as one byte, 0 or 1; when loading, any other value than 0 reads as true. On
// failure the flag keeps its value.
bool SerializeFlag(Vyr::ObjectSerializator* s, bool& flag) {
  uint8_t byte = flag ? 1 : 0;
  if (!s->SerializeBytes(&byte, 1)) return false;
  flag = byte != 0;
  return true;
}

}  // namespace

VYR_CLASS(EmwTownTreeBillboard, EmwTownBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownTreeBillboard)

EmwTownTreeBillboard::EmwTownTreeBillboard(std::string name)
    : EmwTownBillboard(std::move(name)), selectScreenTree_(GetName() == kSelectScreenTree) {}

bool EmwTownTreeBillboard::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  if (!EmwTownBillboard::Serialize(s)) return false;
  // The order of the fields is the file's layout, so a change here needs a new version. Reading
  // stops at the first failure, with the earlier fields already replaced.
  return Vyr::SerializeFloats(s, {&anchorPoint.x, &anchorPoint.y, &skewNoiseOffset, &skewScale}) &&
         SerializeFlag(s, smoothMove) && SerializeFlag(s, overwriteSkewAngle) &&
         Vyr::SerializeFloats(s, {&skewAngleMin, &skewAngleMax});
}

void EmwTownTreeBillboard::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = 0, g = 225, b = 0, a = 255;
}

void EmwTownTreeBillboard::SetPosition(Vyr::Point3D<float> position) {
  position_ = position;
  // The target moves along, or the next update would glide the tree back to where it was.
  smoothingTarget = position;
}

void EmwTownTreeBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  smoothingTarget = position_;
}

void EmwTownTreeBillboard::ApplyFrames(float t, bool snap) {
  if (!FrameTarget(t, smoothingTarget)) return;
  // With smoothMove on, only the target has changed and Update covers the distance; otherwise the
  // tree is there at once.
  if (snap || !smoothMove) position_ = smoothingTarget;
}

int EmwTownTreeBillboard::Update(float dt, float factor) {
  if (!updateOn || !town_) return 1;
  // The crows are advanced here and once more by the base update.
  UpdateCrows(dt);
  // A wind of 2 turns a step of 0.1 s into 0.2 on the clock, so the tree sways faster; with no
  // wind the clock stands and the noise part of the lean holds still.
  windPhase += dt * town_->currentWind;
  const int result = EmwTownBillboard::Update(dt, factor);
  EmwTown::Glide(position_, smoothingVelocity, smoothingTarget, kGlideOmega, dt);
  return result;
}

float EmwTownTreeBillboard::SkewAngle() const {
  if (!town_) return 0.0f;
  const float min = overwriteSkewAngle ? skewAngleMin : town_->treeSkewMin;
  const float max = overwriteSkewAngle ? skewAngleMax : town_->treeSkewMax;
  const float p = town_->windNoiseScale * windPhase;
  // Place shifts the sample, so trees apart from each other do not sway in step: 500 units of
  // distance move it by 1. skewNoiseOffset sets trees at the same place apart.
  const float nx = p + (anchorPoint.x + position_.x) / 500.0f + skewNoiseOffset;
  const float nz = p + position_.z / 500.0f + skewNoiseOffset;
  const float n = Vyr::PerlinNoise3D(nx, 0.3f, nz);
  // With noise 0.5 and limits 0.1 and 0.3 the angle is 0.5 * 0.2 + 0.1 = 0.2, and a skewScale of 2
  // makes it 0.4. The gust's lean is added after the scaling, so skewScale does not change it.
  return (n * (max - min) + min) * skewScale + town_->HurricaneFactor() * kGustLean;
}

int EmwTownTreeBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  DX8::SetBlendMode(1);
  DX8::ResetTransform();
  const float s = GetDrawScale();
  DX8::Translate3D(0, 0, position_.z);
  // Moving to the anchor, shearing and moving back keeps the anchor point fixed, so the tree bends
  // about it.
  DX8::Translate3D(anchorPoint.x, anchorPoint.y, 0);
  currentSkewAngle = SkewAngle();
  DX8::Skew(currentSkewAngle);
  // The height shrinks as the tree leans, so that it does not seem to stretch: at an angle of 0.5
  // it is about 0.88 of the upright one.
  DX8::Scale3D(1, std::cos(currentSkewAngle), 1);
  DX8::Translate3D(-anchorPoint.x, -anchorPoint.y, 0);
  if (town_->clipping) SetClipPlanes();
  DrawCrowsBack(s);
  if (Vyr::PolygonTexture* texture = polygonTexture_.Get()) {
    const float f = GetFogPower();
    DX8::SetConstantColor(FogConstant(f));
    // A number beyond the texture's polygons draws no tree, but the crows are still drawn. The
    // tint goes from white without fog to black in full fog, where the constant colour set above
    // supplies the rest.
    if (polygonNumber < texture->GetPolygonCount())
      texture->DrawPolyEx(position_.x, position_.y, polygonNumber, 0.0f, 0.0f, s, -s,
                          Vyr::Color::Lerp(Vyr::Color(0xFFFFFFFFu), Vyr::Color(0xFF000000u), f).argb);
  }
  DrawCrowsFront(s);
  if (selectScreenTree_) {
    // The overlay is drawn in 2D with its own transform, so the tree's is saved here and put back
    // last, after the render mode, blend mode and colour operation, for whatever is drawn next.
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::ResetTransform();
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::SetColorOperation(1);
    DX8::ResetTransform();
    DX8::SetAlphaTest(false, 5);
    town_->RenderTreeOverlay(dt);
    DX8::SetAlphaTest(true, 5);
    DX8::SetRenderMode(DX8::RENDER_3D);
    DX8::SetBlendMode(1);
    DX8::SetColorOperation(2);
    DX8::SetTransform(saved);
  }
  return 1;
}
