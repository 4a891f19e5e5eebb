/*
 * Creates influences when a monster dies and pushes them to the influence controller. Execute
 * looks up the class, computes one counter for all receivers, lists the receivers and makes a
 * separate instance for each. Where an instance may be pushed depends on its kind: a non-global
 * one needs a hero and goes in on that hero's authoritative copy, a global one needs the server.
 * Receivers 0 means no receiver at all and is handled after the loop with an unlinked influence.
 */
#include "game/rules/monsters/monster_feature_on_death_influence.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/record_helpers.h"

namespace {
// Where the monster stands on screen, raised a little: the point influences fly from.
Vyr::Point2D<float> AnchorOf(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  // Without a dungeon the anchor ends up at (0, -50).
  Vyr::Point2D<float> anchor = dungeon ? dungeon->WorldToScreen(monster->x, monster->y) : Vyr::Point2D<float>{0, 0};
  anchor.y -= 50.0f;
  return anchor;
}
}  // namespace

VYR_CLASS(DskMonsterFeatureOnDeath_Influence, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Influence)

void DskMonsterFeatureOnDeath_Influence::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_Influence;
  Vyr::AddMemberField(cls, "Influence", &F::influence);
  Vyr::AddMemberField(cls, "Counter", &F::counter);
  Vyr::AddMemberField(cls, "Counter multiplier", &F::counterMultiplier);
  Vyr::AddMemberField(cls, "Receivers", &F::receivers);
}

bool DskMonsterFeatureOnDeath_Influence::Serialize(Vyr::ObjectSerializator* s) {
  // The order of these calls is the stream layout; reading stops at the first failure, so fields
  // after it keep their earlier values.
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         s->SerializeString(influence) && DskRecord::SerializeByte(s, counter) &&
         DskRecord::SerializeFloat(s, counterMultiplier) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, defaultEffectKind);
}

int32_t DskMonsterFeatureOnDeath_Influence::ComputeCounter(int32_t classDefault) const {
  // Counter 1 starts from a fixed 1; any other setting starts from the class default.
  const int32_t base = counter == 1 ? 1 : classDefault;
  // Default 5 with multiplier 1.5 gives 7.5, floored to 7. Flooring goes down for negatives too,
  // so -5 gives -8.
  const double value = std::floor(static_cast<double>(static_cast<float>(base) * counterMultiplier));
  // The clamp has to come before the cast, since a double outside the int32_t range has no defined
  // conversion.
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

void DskMonsterFeatureOnDeath_Influence::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer,
                                                 const DskCardContext&, bool) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(influence.c_str()) : nullptr;
  // An unknown influence ends the feature before its name is shown.
  if (!cls) {
    return Vyr::Fail<void>("DskMonsterFeatureOnDeath_Influence -> influence '%s' not available",
                           influence.c_str());
  }
  ShowFeatureName(monster);
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  // Global influences are pushed on the server only; outside a DskDungeon there is no authority.
  const bool authority = arena && arena->IsServer();
  const int32_t value = ComputeCounter(cls->defaultCounter);
  const Vyr::Point2D<float> anchor = AnchorOf(dungeon, monster);

  std::vector<DskMultiplayerObj*> targets;
  // Receivers 0 falls to the default and leaves the list empty, to be dealt with at the end;
  // values above 4 also select nobody and do nothing.
  switch (receivers) {
    case 1:
      if (DskCharacterObj* hero = DskDeathReceivers::Killer(killer)) targets.push_back(hero);
      break;
    case 2:
      if (DskCharacterObj* hero = DskDeathReceivers::SectorCharacter(arena, monster)) targets.push_back(hero);
      break;
    case 3:
      for (DskCharacterObj* hero : DskDeathReceivers::LivingCharacters(arena)) targets.push_back(hero);
      break;
    case 4:
      targets.push_back(monster);
      break;
    default: break;
  }
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  if (!influences) return;
  // Every push needs its own instance. The linked id is the receiver's, or 0 for an influence tied
  // to nobody.
  auto make = [&](uint32_t linked) { return influences->NewInfluence(cls, linked, value, anchor); };
  for (DskMultiplayerObj* receiver : targets) {
    std::unique_ptr<IDskMonsterInfluence> instance = make(receiver->id);
    if (!instance) continue;
    // Played before the kind and authority are looked at, so the effect also appears on machines
    // that push nothing.
    SpawnDefaultEffect(dungeon, receiver);
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    // Takes every non-global influence, plus global ones on a machine without authority; a global
    // one on the server goes on below.
    if (!instance->IsGlobal() || !authority) {
      // Global here means there is no authority, so the push is left to the server.
      if (instance->IsGlobal()) continue;
      // Reached with receivers 4, where the receiver is the monster itself and has no character
      // instance to hold the influence.
      if (!hero) {
        Vyr::Log(Vyr::LOG_ERROR,
                 "DskMonsterFeatureOnDeath_Influence -> Adding non-global influence without valid character");
        continue;
      }
      // Depends on the hero's authority rather than the server's, so the push happens on whichever
      // machine controls that hero.
      if (hero->authoritative) instance->PushTo(controller, hero->GetCharacterInstance());
      continue;
    }
    if (hero) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskMonsterFeatureOnDeath_Influence -> Adding global influence linked with character, is that "
               "really what you want?");
      continue;
    }
    instance->PushTo(controller, nullptr);
  }
  // The loop above had nothing to do in this case. The authority test keeps the unlinked influence
  // from being created on other machines as well.
  if (authority && receivers == 0) {
    std::unique_ptr<IDskMonsterInfluence> instance = make(0);
    if (!instance) return;
    // A non-global influence needs a character instance, and nobody is linked here, so it is
    // refused instead of being pushed with null.
    if (!instance->IsGlobal()) {
      return Vyr::Fail<void>(
          "DskMonsterFeatureOnDeath_Influence -> Trying to add non-global influence that is not linked to "
          "any character");
    }
    instance->PushTo(controller, nullptr);
  }
}
