/*
 * Keeps the elements and drawing settings of one body part and creates the instances that show it.
 * An instance holds a counted reference to its part through Bind, so the part lives at least as
 * long as the instances bound to it. The part's colour supplies the alpha a new instance starts
 * with.
 */
#include "engine/anim/hier_body_part.h"

#include <algorithm>

#include "engine/anim/hier_element.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

namespace {
constexpr uint32_t kOwnedSerialized = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
}  // namespace

VYR_CLASS(HierBodyPart, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(HierBodyPart)

HierIBodyPartInstance::~HierIBodyPartInstance() { Bind(nullptr); }

// The new part is referenced before the old one is released. In the other order, binding the same
// part again could destroy it when this was its last reference. Null just lets go of the current
// part.
void HierIBodyPartInstance::Bind(HierBodyPart* part) {
  if (part) part->AddRef();
  if (m_pBodyPart) m_pBodyPart->Release();
  m_pBodyPart = part;
}

// A colour alpha of 128 gives about 0.502; an instance without a part counts as fully opaque.
float HierIBodyPartInstance::FullAlpha() const {
  return m_pBodyPart ? static_cast<float>(m_pBodyPart->m_Color.a()) / 255.0f : 1.0f;
}

bool HierIBodyPartInstance::Serialize(ObjectSerializator* s) {
  if (!SerializeFiniteFloats(s, {&m_FadeSpeed, &m_Alpha}) || !s->SerializeBytes(&spare, 1) ||
      !s->SerializeBools(&m_Visible, 1))
    return false;
  // The alpha scales colour bytes and the fade moves it towards its target.
  if (s->IsLoading()) {
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
    m_FadeSpeed = std::max(m_FadeSpeed, 0.0f);
  }
  return true;
}

HierBodyPart::HierBodyPart(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(1);
  elements_.flags = kOwnedSerialized;
  SetGroup(0, &elements_);
}

// Empties the group while the member that stores it still exists; the base class is destroyed
// after it.
HierBodyPart::~HierBodyPart() { RemoveAllGroups(true); }

const std::vector<HierElement*>& HierBodyPart::Elements() const { return elements_.Members(); }

void HierBodyPart::AddElement(HierElement* element) { InsertObject(element, 0, 1); }

bool HierBodyPart::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  uint8_t version = kVersion;
  // Saving writes the current version and loading replaces it with the stored one, so the checks
  // below follow the data. A stream newer than this code is refused.
  if (!s->SerializeBytes(&version, 1) || version > kVersion) return false;
  uint32_t color = m_Color.argb;
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&m_BodyType), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&m_RenderPass), 1) && s->Serialize32(&color, 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(reserved), 2) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&m_BobPhase), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&m_BobAmplitude), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&m_BobFrequency), 1);
  if (!ok) return false;
  m_Color = Color(color);
  // The count is stored in one byte, so from 300 states the first 255 are saved.
  uint8_t count = static_cast<uint8_t>(std::min<size_t>(m_StateVisibility.size(), 255));
  if (!s->SerializeBytes(&count, 1)) return false;
  if (s->IsLoading()) {
    m_StateVisibility.clear();
    // The count must fit the remaining data before the list is resized. On failure the list is
    // left empty.
    if (!CountFits(s, count, 1)) return false;
    m_StateVisibility.assign(count, 0);
  }
  if (count && !s->SerializeBytes(m_StateVisibility.data(), count)) return false;
  // Version 1 data has no such flag, so loading it leaves the member at its present value.
  if (version >= 2 && !s->SerializeBools(&m_Wobble, 1)) return false;
  return true;
}

HierIBodyPartInstance* HierBodyPart::CreateInstance() {
  auto* part = new HierBodyPartInstance();
  part->Bind(this);
  // The same value FullAlpha returns for this part, so a new instance starts at its full alpha and
  // not faded out.
  part->m_Alpha = static_cast<float>(m_Color.a()) / 255.0f;
  return part;
}

}  // namespace Vyr
