/*
 * Holds the sprite id, scale and colour of an element drawn from the hierarchy's texture, and
 * keeps its rectangle in step with the chosen sprite. Choosing a sprite climbs from the element
 * through its body part to the hierarchy to reach the texture, so the element must already be in
 * the tree. Loading bypasses that lookup and takes the id and rectangle straight from the stream.
 */
#include "engine/anim/hier_element_sprite.h"

#include <algorithm>
#include <utility>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy.h"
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

VYR_CLASS(HierElementSprite, HierElement)
VYR_BUILDABLE_FROM_STREAMS(HierElementSprite)

void HierElementSprite::RegisterProperties(CppClass* cls) {
  using E = HierElementSprite;
  // Goes through SetSpriteID so that the rectangle follows the id; a refused id leaves the
  // property at its old value.
  cls->AddValueProperty(new GetSetMemberProp<E, int32_t>(
      "SpriteID", 0, [](E& e) { return e.SpriteID; }, [](E& e, const int32_t& v) { e.SetSpriteID(v); }));
  cls->AddValueProperty(new GetSetMemberProp<E, Point2D<float>>(
      "Scale", 0, [](E& e) { return e.Scale; }, [](E& e, const Point2D<float>& v) { e.Scale = v; }));
  cls->AddValueProperty(new GetSetMemberProp<E, Color>(
      "Color", 0, [](E& e) { return e.color; }, [](E& e, const Color& v) { e.color = v; }));
  cls->AddValueProperty(new GetSetMemberProp<E, Point2D<int32_t>>(
      "HotSpot offset", 0, [](E& e) { return e.HotSpotOffset; },
      [](E& e, const Point2D<int32_t>& v) { e.HotSpotOffset = v; }));
}

HierElementSprite::HierElementSprite(std::string name) : HierElement(std::move(name)) {}

bool HierElementSprite::Serialize(ObjectSerializator* s) {
  if (!HierElement::Serialize(s) || !Version1(s)) return false;
  // Holds its place in the format: written as zero, and read and dropped on loading, so that the
  // fields after it keep their positions.
  uint32_t reservedWord = 0;
  uint32_t argb = color.argb;
  // The id is not checked against a texture here; HierSpriteInstance::Render compares it with the
  // sprite count before drawing.
  bool ok = s->Serialize32(&reservedWord, 1) && s->Serialize32(reinterpret_cast<uint32_t*>(&SpriteID), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&Scale.x), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&Scale.y), 1) && s->Serialize32(&argb, 1);
  color = Color(argb);
  return ok;
}

HierElementInstance* HierElementSprite::CreateInstance() { return new HierSpriteInstance(this); }

bool HierElementSprite::SetSpriteID(int32_t id) {
  auto* part = Cast<HierBodyPart>(FindParent(nullptr, HierBodyPart::StaticClass(), false));
  if (!part) return Vyr::Fail("Cannot find HierBodyPart parent");
  auto* hierarchy = Cast<HierHierarchy>(part->FindParent(nullptr, HierHierarchy::StaticClass(), false));
  Texture* texture = hierarchy ? hierarchy->GetTexture() : nullptr;
  // A negative id names no sprite either: the table is read only inside its bounds.
  if (!texture || id < 0 || static_cast<uint32_t>(id) >= texture->GetSpriteCount()) {
    Log(LOG_WARNING, "Sprite id is higher than sprite count on texture or no texture loaded");
    return false;
  }
  const SpriteRecord& r = texture->GetSprite(static_cast<uint32_t>(id));
  // Edges are relative to the element's origin: hotX 12 with a hot spot offset of 2 gives left
  // -10, and a width of 40 then gives right 30.
  m_SpriteRect[0] = HotSpotOffset.x - r.hotX;
  m_SpriteRect[1] = HotSpotOffset.y - r.hotY;
  m_SpriteRect[2] = m_SpriteRect[0] + static_cast<int32_t>(r.width);
  m_SpriteRect[3] = m_SpriteRect[1] + static_cast<int32_t>(r.height);
  // Stored only after every check has passed, so id and rectangle change together or not at all.
  SpriteID = id;
  return true;
}

}  // namespace Vyr
