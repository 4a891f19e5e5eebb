#include "engine/anim/hier_movers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

namespace Vyr {

namespace {
RefObj* CreateColorizer() { return new HierMoverColorizer(3.0f); }
RefObj* CreateIdle() { return new HierMoverIdle(1.0f); }
RefObj* CreateWalk() { return new HierMoverWalk(); }

// The body part a record draws, or null.
const HierBodyPart* PartOfRecord(HierHierarchyInstance* instance, const HierDrawRecord& record) {
  const HierIBodyPartInstance* part = instance ? instance->PartOf(record.element) : nullptr;
  return part ? part->m_pBodyPart : nullptr;
}

bool SerializeColor(ObjectSerializator* s, Color& color) {
  uint32_t argb = color.argb;
  bool ok = s->Serialize32(&argb, 1);
  color = Color(argb);
  return ok;
}
}  // namespace

VYR_IMPLEMENT_CLASS(HierMoverColorizer, "HierMoverColorizer", nullptr, &CreateColorizer, nullptr, nullptr,
                    VYR_BASE(HierMoverColorizer, HierMover))
VYR_IMPLEMENT_CLASS(HierMoverIdle, "HierMoverIdle", nullptr, &CreateIdle, nullptr, nullptr,
                    VYR_BASE(HierMoverIdle, HierMover))
VYR_IMPLEMENT_CLASS(HierMoverWalk, "HierMoverWalk", nullptr, &CreateWalk, nullptr, nullptr,
                    VYR_BASE(HierMoverWalk, HierMover))

HierMoverColorizer::HierMoverColorizer(float lifetime) : lifetime(lifetime) {
  if (lifetime == 0.0f)
    dead = 1;
  else if (lifetime > 0.0f)
    kill_speed = 1.0f / lifetime;
}

void HierMoverColorizer::Update(float dt) {
  progress = std::min(1.0f, progress + dt);
  elapsed += dt;
  HierMover::Update(dt);
}

void HierMoverColorizer::Apply(float, HierDrawList& records, HierHierarchyInstance* instance) {
  float k = 1.0f;
  if (lifetime >= 0.0f) {
    // Held to 0..1: past its lifetime (the frame before it is removed) the tint is gone.
    k = std::clamp(std::min(lifetime - elapsed, 1.0f) * progress, 0.0f, 1.0f);
  }
  const Color f = flash_color;
  const auto channel = [k](uint8_t c) { return static_cast<uint32_t>(static_cast<float>(c) * k); };
  const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(f.a()) * k + (1.0f - k) * 255.0f);
  const Color flash((std::min(alpha, 255u) << 24) | (std::min(channel(f.r()), 255u) << 16) |
                    (std::min(channel(f.g()), 255u) << 8) | std::min(channel(f.b()), 255u));
  for (HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (!part || part->m_RenderPass == 0) continue;
    record.flash_color = flash;
    record.color = color;
  }
}

bool HierMoverColorizer::Serialize(ObjectSerializator* s) {
  if (!HierMover::Serialize(s) || !SerializeColor(s, color) || !SerializeColor(s, flash_color) ||
      !SerializeFiniteFloats(s, {&progress, &elapsed, &lifetime}))
    return false;
  if (s->IsLoading()) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    elapsed = std::max(elapsed, 0.0f);
  }
  return true;
}

void HierMoverIdle::Update(float dt) {
  HierMover::Update(dt);
  time += dt * speed;
}

void HierMoverIdle::Apply(float, HierDrawList& records, HierHierarchyInstance* instance) {
  const float e = EaseFactor();
  float lift = 0.0f;
  for (const HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (part && part->GetName().find("legs") != std::string::npos) {
      lift = std::fabs(std::sin(part->m_BobFrequency * time)) * e * part->m_BobAmplitude;
      break;
    }
  }
  for (HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (!part) continue;
    if (part->m_RenderPass != 0) {
      record.y = record.y - std::fabs(std::sin(part->m_BobFrequency * time)) * e * part->m_BobAmplitude + lift;
      record.color = Color::Modulate(color, record.color);
    } else {
      const uint32_t alpha = (static_cast<uint32_t>(record.color.a()) * color.a()) / 256;
      record.color = Color((record.color.argb & 0x00FFFFFFu) | (alpha << 24));
    }
  }
}

namespace {
// A pair that every idle mover writes and reads back; nothing else uses it.
float idleSharedPair[2] = {0.0f, 0.0f};
}  // namespace

bool HierMoverIdle::Serialize(ObjectSerializator* s) {
  return HierMover::Serialize(s) &&
         SerializeFiniteFloats(s, {&time, &speed, &idleSharedPair[0], &idleSharedPair[1]}) &&
         SerializeColor(s, color) && SerializeColor(s, spare_color);
}

void HierMoverWalk::Update(float dt) {
  HierMover::Update(dt);
  time += dt * speed;
}

void HierMoverWalk::Apply(float, HierDrawList& records, HierHierarchyInstance* instance) {
  const float e = EaseFactor();
  for (HierDrawRecord& record : records) {
    const HierBodyPart* part = PartOfRecord(instance, record);
    if (!part || part->m_RenderPass == 0) continue;
    record.y -= std::fabs(std::sin(time * part->m_BobFrequency + part->m_BobPhase)) * e * part->m_BobAmplitude;
  }
}

bool HierMoverWalk::Serialize(ObjectSerializator* s) {
  return HierMover::Serialize(s) && SerializeFiniteFloats(s, {&time, &speed});
}

}  // namespace Vyr
