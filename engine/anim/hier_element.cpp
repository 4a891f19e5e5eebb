/*
 * Saves and exposes the data common to all elements, and draws sprite elements for a figure. A
 * draw combines the hierarchy instance's origin, the record built for this pass and the shared
 * element's own placement, takes its opacity from the figure's part instance, and ends in a
 * wobbled, plain or transformed texture draw. Element instances are shared between figures, so
 * whatever belongs to one figure comes in through the arguments.
 */
#include "engine/anim/hier_element.h"

#include <algorithm>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace Vyr {

using namespace HierElementShared;

namespace {
// What the wobble needs of one sprite draw.
struct WobbleQuad {
  // Scaled edges measured from the hot spot: a sprite 40 wide with hotX 10 at scale 2 has left -20
  // and right 60.
  float left, right, top, bottom;
  // Noise time, the instance's time multiplied by its wobble speed.
  float z;
  float power;
};

// Shifts the four corners by noise sampled from the quad's own edges, so sprites of different size
// or hot spot bend differently at the same moment. Nothing is remembered between draws: equal
// edges and z give equal shifts. Corners 0 and 3 sample the same vertical noise and therefore move
// up and down together.
void Wobble(DX8::Vertex* v, void* user) {
  const auto& w = *static_cast<const WobbleQuad*>(user);
  const float L = w.left, R = w.right, T = w.top, B = w.bottom, z = w.z, a = w.power;
  v[0].x += PerlinNoise3D(L, T, z) * a;
  v[0].y += PerlinNoise3D(T, L, z) * a;
  v[1].x += PerlinNoise3D(L * L, T - L, z) * a;
  v[1].y += PerlinNoise3D((L - T) * T, L, z) * a;
  v[2].x += PerlinNoise3D(T + 2.0f * R, B, z) * a;
  v[2].y += PerlinNoise3D(B + 2.0f * R, T, z) * a;
  v[3].x += PerlinNoise3D(3.1f * R, B, z) * a;
  v[3].y += PerlinNoise3D(T, L, z) * a;
}
}  // namespace

namespace HierElementShared {

// Serves both directions: saving writes the preset 1, loading overwrites it, and the comparison
// then rejects any other version.
bool Version1(ObjectSerializator* s) {
  uint8_t version = 1;
  return s->SerializeBytes(&version, 1) && version == 1;
}

}  // namespace HierElementShared

void HierElement::RegisterProperties(CppClass* cls) {
  using E = HierElement;
  cls->AddValueProperty(new GetSetMemberProp<E, int16_t>(
      "Depth", 0, [](E& e) { return e.Depth; }, [](E& e, const int16_t& v) { e.Depth = v; }));
  // Set through the virtual SetOffset, so that a subclass holding data derived from the offset,
  // such as the polygon element's bounds, can move it along.
  cls->AddValueProperty(new GetSetMemberProp<E, Point2D<int32_t>>(
      "Offset", 0, [](E& e) { return e.Offset; }, [](E& e, const Point2D<int32_t>& v) { e.SetOffset(v.x, v.y); }));
}

VYR_CLASS(HierElement, Object, IDuplicatable)

HierElement::HierElement(std::string name) : Object(std::move(name)) {}

bool HierElement::Serialize(ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  // The signed depth travels as its 16-bit pattern, -2 as 65534, and the cast after the transfer
  // restores the sign.
  uint16_t depth = static_cast<uint16_t>(Depth);
  int32_t offset[2] = {Offset.x, Offset.y};
  bool ok = s->SerializeBytes(&bodyPartIndex, 1) && s->Serialize16(&depth, 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(m_SpriteRect), 4) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(offset), 2);
  Depth = static_cast<int16_t>(depth);
  // Assigned directly instead of through SetOffset, so loading does not shift a subclass's derived
  // values. When saving, the copies still hold the current values and nothing changes.
  Offset = {offset[0], offset[1]};
  return ok;
}

bool HierElementInstance::Serialize(ObjectSerializator* s) { return Version1(s); }

int32_t HierSpriteInstance::GetSpriteId() const { return static_cast<HierElementSprite*>(element)->SpriteID; }

int HierSpriteInstance::Render(float, Texture* texture, HierHierarchyInstance* instance, HierDrawRecord& record) {
  auto* sprite = static_cast<HierElementSprite*>(element);
  // Opacity belongs to the figure's part instance, so without a part there is nothing to draw
  // with.
  HierIBodyPartInstance* part = instance ? instance->PartOf(this) : nullptr;
  if (!part || part->m_Alpha == 0.0f || !texture) return 1;
  // An id outside the texture's table (a record made for another texture) draws nothing.
  if (sprite->SpriteID < 0 || static_cast<uint32_t>(sprite->SpriteID) >= texture->GetSpriteCount()) return 1;
  const uint32_t id = static_cast<uint32_t>(sprite->SpriteID);

  // Zero alpha in the flash colour means no flash. The colour operation is device state that
  // outlives this draw, which is why it is put back to 1 at the end.
  const bool flash = record.flash_color.a() != 0;
  if (flash) {
    DX8::SetColorOperation(2);
    DX8::SetConstantColor(record.flash_color.argb);
  }
  // With the instance at 100, the record at 20, a hot spot offset of 3 and an element offset of 5,
  // the sprite is drawn at x = 122.
  const float x = instance->x + record.x - static_cast<float>(sprite->HotSpotOffset.x) + static_cast<float>(sprite->Offset.x);
  const float y = instance->y + record.y - static_cast<float>(sprite->HotSpotOffset.y) + static_cast<float>(sprite->Offset.y);
  const float sx = sprite->Scale.x * record.scale_x, sy = sprite->Scale.y * record.scale_y;
  const auto alpha = Saturate<uint32_t>(static_cast<float>(record.color.a()) * part->m_Alpha);
  // The clamp must come before the shift: alpha 200 with a part alpha of 1.5 gives 300, which
  // would otherwise wrap to 44 and look almost transparent.
  const uint32_t colour = (record.color.argb & 0x00FFFFFFu) | (std::min<uint32_t>(alpha, 255u) << 24);

  // Wobble needs both the figure's switch and the mark on the body part.
  if (instance->GetWobbleEnabled() && part->m_pBodyPart && part->m_pBodyPart->m_Wobble) {
    const SpriteRecord& r = texture->GetSprite(id);
    WobbleQuad w;
    w.left = -static_cast<float>(r.hotX) * sx;
    w.right = (static_cast<float>(r.width) - static_cast<float>(r.hotX)) * sx;
    w.top = -static_cast<float>(r.hotY) * sy;
    w.bottom = (static_cast<float>(r.height) - static_cast<float>(r.hotY)) * sy;
    w.z = instance->time * instance->wobble_speed;
    w.power = instance->wobble_power;
    texture->DrawExCallback(id, x, y, record.rotation, sx, sy, 0.0f, colour, &Wobble, &w);
  } else if (sprite->Scale.x == 1.0f && sprite->Scale.y == 1.0f && record.scale_x == 1.0f && record.scale_y == 1.0f &&
             record.rotation == 0.0f) {
    texture->Draw(id, x, y, 0.0f, colour);
  } else {
    texture->DrawEx(id, x, y, record.rotation, sx, sy, 0.0f, colour);
  }
  if (flash) DX8::SetColorOperation(1);
  return 1;
}

}  // namespace Vyr
