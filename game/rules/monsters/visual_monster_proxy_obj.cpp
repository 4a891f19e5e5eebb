#include "game/rules/monsters/visual_monster_proxy_obj.h"

#include <cmath>

#include "dungeon/objects/constant_scale_mover.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
using P = DskVisualMonsterProxyObj;

// A value of the proxied monster; `fallback` without one.
template <class V>
void AddMonsterValue(Vyr::CppClass* cls, const char* name, V fallback, V (*get)(DskMonsterObj&),
                     void (*set)(DskMonsterObj&, const V&)) {
  // The lambdas capture the fallback and the accessors by value, because the property outlives
  // this call. No monster pointer is captured, so one registration serves every proxy of the
  // class.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, V>(
      name, 0,
      [fallback, get](P& proxy) {
        DskMonsterObj* monster = proxy.GetMonster();
        return monster ? get(*monster) : fallback;
      },
      [set](P& proxy, const V& value) {
        if (DskMonsterObj* monster = proxy.GetMonster()) set(*monster, value);
      }));
}

// The scale edited here is that of a mover on the instance, not the monster's own `scale` field.
// Null means either no instance or no such mover yet.
Vyr::HierMover* FindScaleMover(DskMonsterObj& monster) {
  Vyr::HierHierarchyInstance* instance = monster.GetInstance();
  return instance ? instance->FindMoverOfClass(EmwConstantScaleMover::StaticClass()) : nullptr;
}

// The direction wraps by the hierarchy's direction count; a hierarchy without directions keeps the
// one it has.
void SetDirection(DskMonsterObj& monster, uint8_t value) {
  Vyr::HierHierarchyInstance* instance = monster.GetInstance();
  Vyr::HierHierarchy* hierarchy = instance ? instance->GetHierarchy() : nullptr;
  const int32_t count = hierarchy ? hierarchy->direction_count : 0;
  // A positive count also proves that the instance exists, so the lines below use it unchecked. It
  // keeps the modulo from dividing by zero as well.
  if (count <= 0) return;
  // With 16 directions a value of 18 becomes 2.
  const auto direction = static_cast<uint8_t>(value % static_cast<uint32_t>(count));
  // Setting the current direction again skips the rebuild of the part containers.
  if (direction == instance->GetCurrentDir()) return;
  instance->SetCurrentDir(direction);
  instance->RebuildPartContainers();
}

// For flags that are bare fields: the write runs no setter, so a flag whose visuals depend on its
// setter must not be registered this way.
#define VYR_PROXY_FLAG(name, field)                                                                  \
  AddMonsterValue<bool>(                                                                            \
      cls, name, false, [](DskMonsterObj& m) { return m.field; }, [](DskMonsterObj& m, const bool& v) { m.field = v; })

}  // namespace

void DskVisualMonsterProxyObj::RegisterProperties(Vyr::CppClass* cls) {
  // The fallback matches no EmwMonsterState value, so a missing monster can't be mistaken for an
  // idle one, which is 0. Writing runs SetState with a transition of -1 and so can start the
  // state's default effect.
  AddMonsterValue<uint32_t>(
      cls, "State", 0xFFFFFFFFu, [](DskMonsterObj& m) { return m.state; },
      [](DskMonsterObj& m, const uint32_t& v) { m.SetState(v, -1); });
  AddMonsterValue<Vyr::Point2D<float>>(
      cls, "Position", Vyr::Point2D<float>{0, 0}, [](DskMonsterObj& m) { return m.GetPos(); },
      [](DskMonsterObj& m, const Vyr::Point2D<float>& v) {
        // The position is changed by an offset, so the difference is taken first: from (10, 20) to
        // (15, 18) the monster moves by (5, -2).
        const Vyr::Point2D<float> now = m.GetPos();
        m.OffsetPos(v.x - now.x, v.y - now.y);
      });
  AddMonsterValue<float>(
      cls, "Speed", 0.0f, [](DskMonsterObj& m) { return m.speedMultiplier; },
      [](DskMonsterObj& m, const float& v) { m.speedMultiplier = v; });
  AddMonsterValue<uint8_t>(
      cls, "Direction", uint8_t{0},
      [](DskMonsterObj& m) { return m.GetInstance() ? m.GetInstance()->GetCurrentDir() : uint8_t{0}; },
      [](DskMonsterObj& m, const uint8_t& v) { SetDirection(m, v); });
  AddMonsterValue<float>(
      cls, "Scale", 1.0f,
      [](DskMonsterObj& m) {
        Vyr::HierMover* mover = FindScaleMover(m);
        return mover ? static_cast<EmwConstantScaleMover*>(mover)->scale : 1.0f;
      },
      [](DskMonsterObj& m, const float& v) {
        if (Vyr::HierMover* mover = FindScaleMover(m)) {
          static_cast<EmwConstantScaleMover*>(mover)->scale = v;
        } else if (Vyr::HierHierarchyInstance* instance = m.GetInstance()) {
          // The first write to an unscaled figure adds the mover, and later writes reuse it, so
          // scales don't pile up. Until then the property reads 1.
          Vyr::StrongRef<EmwConstantScaleMover> added(new EmwConstantScaleMover(v));
          instance->InsertMover(added.Get());
        }
      });
  AddMonsterValue<int32_t>(
      cls, "Incoming damage", 0, [](DskMonsterObj& m) { return m.incomingDamage; },
      [](DskMonsterObj& m, const int32_t& v) {
        m.incomingDamage = v;
        // Only positive amounts are remembered: writing 7 and then 0 leaves incomingDamage at 0
        // and lastIncomingDamage at 7.
        if (v > 0) m.lastIncomingDamage = v;
      });
  VYR_PROXY_FLAG("Poisoned", poisoned);
  VYR_PROXY_FLAG("Slowed", slowed);
  AddMonsterValue<bool>(
      cls, "Frozen", false, [](DskMonsterObj& m) { return m.frozen; },
      [](DskMonsterObj& m, const bool& v) { m.SetFrozen(v); });
  AddMonsterValue<bool>(
      cls, "Stunned", false, [](DskMonsterObj& m) { return m.stunned; },
      [](DskMonsterObj& m, const bool& v) { m.SetStunned(v); });
  VYR_PROXY_FLAG("Poison", poison);
  VYR_PROXY_FLAG("Ice", ice);
  VYR_PROXY_FLAG("Fire", fire);
  VYR_PROXY_FLAG("Stone", stone);
  // The offset is the bar height with its sign turned, so a height of 100 reads as -100. The cast
  // drops fractions: 100.5 also reads as -100.
  AddMonsterValue<int32_t>(
      cls, "Bar offset", 0, [](DskMonsterObj& m) { return static_cast<int32_t>(-m.barHeight); },
      [](DskMonsterObj& m, const int32_t& v) { m.barHeight = -static_cast<float>(v); });
  cls->AddFunctionProperty(new Vyr::FunctionProperty<P>("Reset bar offset", [](P& proxy) {
    DskMonsterObj* monster = proxy.GetMonster();
    Vyr::HierHierarchyInstance* instance = monster ? monster->GetInstance() : nullptr;
    if (!instance) return;
    Vyr::HierRect bounds;
    instance->GetBounds(bounds);
    // The bar goes 4 units above the figure's full height, rounded up: bounds from -90.5 to 0 give
    // 94.5, hence 95.
    monster->barHeight = std::ceil(bounds.bottom - bounds.top + 4.0f);
  }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<P>("JUMP TO: Script", [](P& proxy) {
    DskMonsterObj* monster = proxy.GetMonster();
    if (monster && !monster->HasScript()) Vyr::Log(Vyr::LOG_WARNING, "Script not found");
  }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<P>("JUMP TO: Hierarchy", [](P& proxy) {
    DskMonsterObj* monster = proxy.GetMonster();
    if (monster && !monster->GetInstance()) Vyr::Log(Vyr::LOG_WARNING, "Hierarchy not found");
  }));
}
#undef VYR_PROXY_FLAG

VYR_IMPLEMENT_CLASS(DskVisualMonsterProxyObj, "DskVisualMonsterProxyObj", nullptr, nullptr, nullptr,
                    &DskVisualMonsterProxyObj::RegisterProperties,
                    VYR_BASE(DskVisualMonsterProxyObj, DskFigureProxyObj))

DskVisualMonsterProxyObj::DskVisualMonsterProxyObj(DskMonsterObj* monster, std::string name)
    : DskFigureProxyObj(std::move(name)) {
  SetMonster(monster);
}

DskMonsterObj* DskVisualMonsterProxyObj::GetMonster() const { return monster_.GetAs<DskMonsterObj>(); }

// The reference is weak, so the proxy never keeps a monster alive. Null is accepted and leaves the
// proxy without a monster.
void DskVisualMonsterProxyObj::SetMonster(DskMonsterObj* monster) { monster_ = monster; }
