/*
 * Deals a dying monster's strength out at random among the monsters bonded to it. Execute collects
 * the partners, converts the strength into whole points, hands them out one by one and queues one
 * strength controller for each partner that won a share. Those controllers are flagged as bonded,
 * and BondedStrength counts such gains while they are still running or queued, so strength passed
 * to a partner is passed on again if that partner dies early.
 */
#include "game/rules/monsters/monster_feature_on_death_bond.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskMonsterFeatureOnDeath_Bond, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Bond)

void DskMonsterFeatureOnDeath_Bond::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Strength multiplier", &DskMonsterFeatureOnDeath_Bond::strengthMultiplier);
}

bool DskMonsterFeatureOnDeath_Bond::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeFloat(s, strengthMultiplier);
}

std::vector<DskMonsterObj*> DskMonsterFeatureOnDeath_Bond::FindPartners(DskDungeon* dungeon,
                                                                         DskMonsterObj* monster) const {
  std::vector<DskMonsterObj*> partners;
  if (!dungeon) return partners;
  for (const auto& [id, ref] : dungeon->MonsterMap()) {
    auto* other = ref.GetAs<DskMonsterObj>();
    // Dying monsters are left out as well as dead ones, so bonded monsters that fall together do
    // not feed each other.
    if (!other || other == monster || other->IsDead() || other->IsDying()) continue;
    DskMonsterClass* cls = other->GetMonsterClass();
    if (!cls) continue;
    // The break after a match lists a monster once, even if its class carries several bonds of
    // this name.
    for (DskMonsterFeatureBase* feature : cls->Features().Members())
      if (Vyr::Cast<DskMonsterFeatureOnDeath_Bond>(feature) && feature->GetName() == GetName()) {
        partners.push_back(other);
        break;
      }
  }
  return partners;
}

int64_t DskMonsterFeatureOnDeath_Bond::BondedStrength(DskMonsterObj* monster) {
  int64_t total = monster->strength;
  auto add = [&](DskDungeonObjController* controller) {
    auto* strength = Vyr::Cast<DskMonsterStrengthController>(controller);
    // Losses and gains from other sources are ignored: strength 8 with a flagged +3, a flagged -2
    // and an unflagged +4 waiting gives 11.
    if (strength && strength->creatorFlag == 1 && strength->change >= 1) total += strength->change;
  };
  add(monster->runningController.Get());
  for (auto& queued : monster->queuedControllers) add(queued.Get());
  return total;
}

void DskMonsterFeatureOnDeath_Bond::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                            const DskCardContext&, bool) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!monster) return;
  // Strong references keep the partners alive until their controllers are queued.
  std::vector<Vyr::StrongRef<DskMonsterObj>> partners;
  for (DskMonsterObj* partner : FindPartners(arena, monster)) partners.emplace_back(partner);
  if (partners.empty()) return;
  // Strength 7 with multiplier 1.5 gives 10.5, hence 10 points.
  const double scaled = std::floor(double(BondedStrength(monster)) * double(strengthMultiplier));
  // Negative strength gives no points, and the upper limit lets even a single partner's share fit
  // an int32_t.
  const int64_t points = static_cast<int64_t>(std::clamp(scaled, 0.0, 2147483647.0));
  std::vector<int32_t> shares(partners.size(), 0);
  // Shares are uneven but add up to exactly the points. A draw is made for each point whether or
  // not the partner is authoritative, so the number of draws depends on the points alone.
  for (int64_t i = 0; i < points; ++i) ++shares[Vyr::SharedRandomEngine().Next() % partners.size()];
  ShowFeatureName(monster);
  for (size_t i = 0; i < partners.size(); ++i) {
    if (shares[i] < 1 || !partners[i]->authoritative) continue;
    auto* grow = new DskMonsterStrengthController();
    grow->change = shares[i];
    // This mark is what BondedStrength looks for; without it the gain would be lost to the next
    // bond while it waits.
    grow->creatorFlag = 1;
    grow->resetToBase = false;
    grow->showEffect = true;
    DskMonsterActionRules::QueueController(partners[i].Get(), grow, partners[i]->GetControllersEndTime(), nullptr);
  }
}
