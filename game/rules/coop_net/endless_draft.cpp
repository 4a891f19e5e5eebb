/*
 * Builds the cards of one endless draft from a hero's run seed and a floor. The selector filters
 * the manager's classes by floor and by what the seed hero already carries, spends one random draw
 * on each class left, and turns that draw into a duration and a parameter by interpolating between
 * the class's two anchors. Because the engine is seeded in the constructor and advances with each
 * draw, the result depends on the order of the calls: a second Select on the same selector
 * continues the sequence and does not repeat the cards.
 */
#include "game/rules/coop_net/endless_draft.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/run/character_variants.h"
#include "game/rules/run/endless_manager.h"

using namespace DskEndlessDraftShared;

namespace {
// The line through (f0, a) and (f1, b) at the floor, in single precision. Anchors on one floor define no line: the
// first anchor's value holds.
float Interpolate(int32_t f0, int32_t a, int32_t f1, int32_t b, int32_t floor) {
  if (f0 == f1) return static_cast<float>(a);
  // The differences are taken in 64 bits because two distant int32 anchors would overflow. The
  // line is not held to the anchors: with 4 at floor 10 and 8 at floor 20, floor 15 gives 6 and
  // floor 30 gives 12.
  const float slope = static_cast<float>(int64_t(b) - a) / static_cast<float>(int64_t(f1) - f0);
  return (static_cast<float>(a) - slope * static_cast<float>(f0)) + slope * static_cast<float>(floor);
}

// Rounded half away from zero, held to 32 bits first: extreme anchors give values no int32 holds.
int32_t RoundHeld(float value) {
  // The clamp lets NaN through, and lround has no usable result for it.
  if (std::isnan(value)) return 0;
  // The upper bound is the largest float below 2^31; 2147483647 itself would round up to 2^31 as a
  // float and no longer fit.
  value = std::clamp(value, -2147483648.0f, 2147483520.0f);
  return static_cast<int32_t>(std::lround(value));
}

// Interpolates the low and the high bound at the floor, then goes the share v of the way between
// them: bounds 6 and 10 with v 0.25 give 7. The member pointers let durations and parameters share
// the code.
int32_t Roll(const DskEndlessModifierClass& cls, int32_t floor, float v, int32_t DskEndlessModifierClass::Anchor::*low,
             int32_t DskEndlessModifierClass::Anchor::*high) {
  const DskEndlessModifierClass::Anchor& a0 = cls.anchors[0];
  const DskEndlessModifierClass::Anchor& a1 = cls.anchors[1];
  const float min = Interpolate(a0.floor, a0.*low, a1.floor, a1.*low, floor);
  const float max = Interpolate(a0.floor, a0.*high, a1.floor, a1.*high, floor);
  return RoundHeld((max - min) * v + min);
}
}  // namespace

namespace DskEndlessDraftShared {

// The result is a snapshot, so the hero's list may change while a caller walks it. Its pointers
// keep nothing alive: whoever removes a modifier and goes on using it must hold a StrongRef first.
std::vector<DskEndlessModifierInstance*> EndlessModifiersOf(DskCharacterInstanceBase* hero) {
  std::vector<DskEndlessModifierInstance*> result;
  if (!hero) return result;
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, members);
  for (Vyr::Object* member : members)
    if (auto* modifier = Vyr::Cast<DskEndlessModifierInstance>(member)) result.push_back(modifier);
  return result;
}

std::vector<DskEndlessModifierClass*> ManagerClasses() {
  std::vector<DskEndlessModifierClass*> result;
  if (DskEndlessManager* manager = DskEndlessManager::Instance())
    for (DskEndlessModifierClass* cls : manager->Modifiers().Members()) result.push_back(cls);
  return result;
}

}  // namespace DskEndlessDraftShared

// ---- the selector ----

DskEndlessModifierSelector::DskEndlessModifierSelector(DskCharacterInstanceBase* seedHero, int32_t floor)
    : seedHero_(seedHero), floor_(floor) {
  const uint32_t runSeed = seedHero ? seedHero->GetMapSeed() : 0;
  // Unsigned addition wraps, so a large seed or a negative floor is still well defined. Without a
  // hero the floor alone is the seed.
  engine_.seed(runSeed + static_cast<uint32_t>(floor));
}

DskEndlessModifierSelector::~DskEndlessModifierSelector() = default;

// Draws from 4294967168 up round to 2^32 as floats, which is how exactly 1 comes out.
float DskEndlessModifierSelector::UnitDraw() { return static_cast<float>(engine_.Next()) * 0x1p-32f; }

std::optional<int32_t> DskEndlessModifierSelector::RollDuration(const DskEndlessModifierClass& cls, int32_t floor,
                                                                float v) {
  if (!cls.hasDuration) return std::nullopt;
  using A = DskEndlessModifierClass::Anchor;
  // Anchors may lead down to zero or below on some floors; a duration is held to at least 1.
  return std::max(1, Roll(cls, floor, v, &A::durationMin, &A::durationMax));
}

int32_t DskEndlessModifierSelector::RollParameter(const DskEndlessModifierClass& cls, int32_t floor, float v) {
  using A = DskEndlessModifierClass::Anchor;
  const int32_t parameter = Roll(cls, floor, v, &A::paramMin, &A::paramMax);
  return cls.hasParamCap ? std::min(parameter, cls.paramCap) : parameter;
}

std::vector<DskEndlessModifierClass*> DskEndlessModifierSelector::GetCandidateClasses() const {
  std::vector<DskEndlessModifierInstance*> taken = EndlessModifiersOf(seedHero_.Get());
  // A pick that is not settled yet does not count as taken, so its class can still be offered.
  std::erase_if(taken, [](DskEndlessModifierInstance* t) { return !t->GetModifierClass() || !t->pickedUp; });
  std::vector<DskEndlessModifierClass*> candidates, exclusive;
  for (DskEndlessModifierClass* cls : ManagerClasses()) {
    if (!cls->GetTormentClass() || cls->isPermanent || cls->minimumFloor > floor_) continue;
    if (cls->extraMinimumFloor && *cls->extraMinimumFloor > floor_) continue;
    // A class is left out just while one of its modifiers covers the floor; once that has run out,
    // the class can be drafted again.
    const bool active = std::any_of(taken.begin(), taken.end(), [&](DskEndlessModifierInstance* t) {
      return t->GetModifierClass() == cls && !t->IsSkip() && t->CoversFloor(floor_);
    });
    if (active) continue;
    (cls->isExclusive ? exclusive : candidates).push_back(cls);
  }
  if (!exclusive.empty()) {
    if (exclusive.size() > 1)
      Vyr::Log(Vyr::LOG_ERROR,
               "DskEndlessModifierSelector -> More than one exclusive modifier found for floor% d", floor_);
    // An exclusive class from an earlier floor also reaches this list, but then the ordinary
    // candidates stay. With a minimumFloor of 10 it stands alone on floor 10 and is not offered on
    // floor 11.
    if (exclusive.front()->minimumFloor == floor_) candidates = {exclusive.front()};
  }
  return candidates;
}

void DskEndlessModifierSelector::AddClassInstances(DskEndlessModifierClass* cls, float u, DskEndlessModifierList& out) {
  DskTormentClass* torment = cls ? cls->GetTormentClass() : nullptr;
  if (!torment) return;
  auto tormentId = [this] { return static_cast<int16_t>(seedHero_ ? seedHero_->GenerateTormentInstanceId() : 1); };
  // The same u places both the duration and the parameter, so the two move along their ranges
  // together.
  const std::optional<int32_t> duration = RollDuration(*cls, floor_, u);
  if (!torment->hasParam) {
    out.emplace_back(new DskEndlessModifierInstance(cls, floor_, tormentId(), duration));
    return;
  }
  const int32_t parameter = RollParameter(*cls, floor_, u);
  out.emplace_back(new DskEndlessModifierInstance(cls, floor_, tormentId(), duration, parameter));
  // For u 0.1 the mirror is 0.9, so a parameter range of 10 to 20 offers 11 and 19. Exactly 0.25
  // and 0.75 still get a mirror.
  if (u > 0.25f && u < 0.75f) return;
  // Near either end of the range the other end is offered too, when it makes a difference.
  const float mirrored = 1.0f - u;
  const std::optional<int32_t> otherDuration = RollDuration(*cls, floor_, mirrored);
  const int32_t otherParameter = RollParameter(*cls, floor_, mirrored);
  // A class with a duration needs both values to differ; if the duration comes out the same, there
  // is no second card, whatever the parameter.
  if (otherParameter != parameter && (!cls->hasDuration || otherDuration != duration))
    out.emplace_back(new DskEndlessModifierInstance(cls, floor_, tormentId(), otherDuration, otherParameter));
}

DskEndlessModifierList DskEndlessModifierSelector::Select() {
  DskEndlessModifierList result;
  // One draw per class whatever it adds: every machine of the party stays on the same draws.
  for (DskEndlessModifierClass* cls : GetCandidateClasses()) AddClassInstances(cls, UnitDraw(), result);
  // Up to three cards keep the manager's order and cost no further draws; the shuffle happens only
  // when some must go, so that the cut does not favour the first classes.
  if (result.size() >= 4) {
    Vyr::Shuffle(engine_, result.begin(), result.end());
    result.resize(3);
  }
  // Added after the cut, so skip can neither be cut nor moved from last place. It is an instance
  // without a class.
  if (offerSkip) result.emplace_back(new DskEndlessModifierInstance(nullptr, floor_, 0));
  return result;
}
