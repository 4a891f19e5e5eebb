/*
 * Moves a glowing orb around its owner and draws it in two passes, while a process-wide map lists
 * the orbs by owner. UpdateObj grows the orb, advances its phase, feeds the trail and asks the
 * scene to move it; Render and RenderTop then draw from the resulting position, level and
 * appearance. OnLoaded enters the orb into the map, and the destructor takes it out again, so the
 * raw pointers in the lists do not outlive their orbs. The owner is held weakly, and losing it is
 * what ends the orb.
 */
#include "dungeon/objects/magic_robe_orb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"

namespace {
Vyr::RefObj* CreateOrb() { return new EmwMagicRobeOrb; }

constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;
constexpr uint32_t kIceHaloSprite = 380, kHaloSprite = 385, kCoreSprite = 386, kGlowSprite = 249;

uint32_t WithAlpha(uint32_t rgb, int alpha) {
  // Clamping keeps an alpha out of range from wrapping: 300 becomes 255, not 44. The mask drops
  // any top byte already in the colour.
  return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (rgb & 0xFFFFFFu);
}

// Colours by element: fire, ice, anything else.
uint32_t ByElement(uint32_t element, uint32_t fire, uint32_t ice, uint32_t plain) {
  return element == EmwMagicRobeOrb::ELEMENT_FIRE ? fire : (element == EmwMagicRobeOrb::ELEMENT_ICE ? ice : plain);
}
}  // namespace

VYR_IMPLEMENT_CLASS(EmwMagicRobeOrb, "EmwMagicRobeOrb", nullptr, &CreateOrb, nullptr, nullptr,
                    VYR_BASE(EmwMagicRobeOrb, EmwDungObj))

EmwMagicRobeOrb::EmwMagicRobeOrb() {
  trail_.lifetime = 0.05f;
  flags = FLAG_MAIN_PASS | FLAG_NO_FLOOR_TEST | FLAG_SAVED | FLAG_TOP_PASS | FLAG_PROP | FLAG_NO_MISSILES;
}

EmwMagicRobeOrb::~EmwMagicRobeOrb() { LeaveRegistry(); }

EmwMagicRobeOrb::Registry& EmwMagicRobeOrb::TheRegistry() {
  static Registry registry;
  return registry;
}

// The reference points into the registry, so do not keep it while orbs may enter or leave: when
// the last one goes, its list is erased.
const std::vector<EmwMagicRobeOrb*>& EmwMagicRobeOrb::OrbsOf(const EmwDungObj* owner) {
  static const std::vector<EmwMagicRobeOrb*> none;
  const Registry& registry = TheRegistry();
  auto it = registry.find(owner);
  return it == registry.end() ? none : it->second;
}

void EmwMagicRobeOrb::OnLoaded(EmwDungeonBase*) {
  // An orb entered under another owner before leaves that list, so none keeps it once it is gone.
  if (registryOwner_ != GetOwner()) LeaveRegistry();
  // The owner is remembered as a plain pointer because the weak reference may already be empty
  // when the orb has to leave. It serves as a map key and is not dereferenced.
  registryOwner_ = GetOwner();
  TheRegistry()[registryOwner_].push_back(this);
}

void EmwMagicRobeOrb::LeaveRegistry() {
  Registry& registry = TheRegistry();
  auto it = registry.find(registryOwner_);
  if (it == registry.end()) return;
  std::erase(it->second, this);
  // Dropping empty lists keeps keys of departed owners from piling up.
  if (it->second.empty()) registry.erase(it);
}

bool EmwMagicRobeOrb::UpdateObj(float dt, EmwDungeonBase* scene) {
  appear = std::min(1.0f, appear + 1.2f * dt);
  phase = phase + 0.5f * dt;
  // Wraps the phase into 0 to 1; at 0.5 a second one turn takes two seconds.
  phase -= std::floor(phase);
  EmwDungObj* owner = GetOwner();
  if (owner && !owner->IsDead()) {
    const float angle = 2.0f * std::numbers::pi_v<float> * phase;
    const Vyr::Point2D<float> anchor = owner->GetAnchorPos();
    // Phase 0 lies straight above the anchor and phase 0.25 to its right. Multiplying by appear
    // makes the orb spiral outwards as it grows in.
    const float tx = anchor.x + std::sin(angle) * kOrbitRadius * appear;
    const float ty = anchor.y - std::cos(angle) * kOrbitRadius * appear;
    trail_.lifetime = 0.05f * static_cast<float>(orbLevel) + 0.05f;
    // The trail is kept in drawn coordinates, so the board y is divided by the vertical scale
    // here, while MoveDungObj below takes a board offset.
    trail_.Update(dt, 5.0f, true, tx, (ty - 50.0f) / EmwView::VerticalScale(scene));
    if (scene && IsInScene()) scene->MoveDungObj(this, tx - x, ty - y);
    return true;
  }
  if (scene && burstOnEnd) {
    if (element == ELEMENT_FIRE)
      scene->AddFxOnPos("effects\\missile_fire_bolt_exp.vyr", x, y);
    else if (element == ELEMENT_ICE)
      scene->AddFxOnPos("effects\\missile_ice_bolt_exp.vyr", x, y);
    else
      scene->AddFxOnPos("effects\\missile_knock_hit_fx.vyr", x, y + 1.0f);
  }
  if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

float EmwMagicRobeOrb::CoreScale() const {
  // Level 0 gives 0.5 and level 2 gives 1.0 once fully grown.
  return (static_cast<float>(orbLevel) * 0.25f + 0.5f) * std::min(appear, 1.0f);
}

void EmwMagicRobeOrb::Render(float, EmwDungeonBase* scene) {
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  if (!sprites) return;
  const float d = std::min(appear, 1.0f);
  const float g = CoreScale();
  const float drawY = y / EmwView::VerticalScale(scene) - kLift;
  DX8::SetBlendMode(kBlendAdd);
  trail_.Draw(0.6f, sprites, kTrailSprite, 0.4f,
              WithAlpha(ByElement(element, 0xFF1900, 0x1940FF, 0xFF9E2C), static_cast<int>(d * 90.0f)));
  if (element == ELEMENT_ICE)
    sprites->DrawEx(kIceHaloSprite, x, drawY, 0.0f, g, g, 0.0f, WithAlpha(0xFFFFFF, static_cast<int>(d * 255.0f)));
  else
    sprites->DrawEx(kHaloSprite, x, drawY, 0.0f, g, g, 0.0f,
                    WithAlpha(element == ELEMENT_FIRE ? 0xFF1900 : 0xFFFFFF,
                              static_cast<int>(d * 0.21568628f * 255.0f)));
  const uint32_t core = WithAlpha(ByElement(element, 0xFF1900, 0x0000FF, 0xFFFFFF),
                                  static_cast<int>(255.0f * d * 0.60784316f));
  // Under additive blending the second draw brightens the core beyond what one pass at about 155
  // alpha gives.
  for (int twice = 0; twice < 2; ++twice)
    sprites->DrawEx(kCoreSprite + (variant & 1u), x, drawY, 0.0f, g, g, 0.0f, core);
  DX8::SetBlendMode(kBlendAlpha);
}

void EmwMagicRobeOrb::RenderTop(float, EmwDungeonBase* scene) {
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  if (!sprites) return;
  const float d = std::min(appear, 1.0f);
  // The glow closes in from 2.2 to 1.2 times its size while its alpha rises. No blend mode is set
  // here, so the current one applies.
  sprites->DrawEx(kGlowSprite, x, y / EmwView::VerticalScale(scene) - kLift, 0.0f, 2.2f - d, 2.2f - d, 0.0f,
                  WithAlpha(ByElement(element, 0xFF4020, 0x205CFF, 0xFF9B19), static_cast<int>(d * 255.0f)));
}

bool EmwMagicRobeOrb::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  uint8_t elementByte = static_cast<uint8_t>(element);
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&orbLevel), 1) ||
      !s->Serialize32(reinterpret_cast<uint32_t*>(&phase), 1) || !s->SerializeBytes(&elementByte, 1))
    return false;
  element = elementByte;
  if (s->IsLoading()) {
    // A phase that is not finite would stay so through the wrapping in UpdateObj and spoil each
    // later position. The appearance is not stored, so a newly created orb grows in again after
    // loading.
    if (!std::isfinite(phase)) phase = 0;
    orbLevel = std::clamp(orbLevel, 0, kMaxLevel);
  }
  if (!scene || !scene->SerializeObjRef(&owner_, s, 2)) return false;
  return s->Serialize32(&variant, 1);
}
