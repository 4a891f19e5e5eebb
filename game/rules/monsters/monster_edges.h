#pragma once
// What monsters ask of the rules above them. The influences answer for the battle's live influences:
// they change a monster's hit, hear of its damage and death, pace its chain of actions and make the
// influences its actions and features hand out. The torments rewrite a monster about to be summoned.
// Each edge is named, bound once at start-up by the folder that answers it (DskGameLayer::
// BindRulesEdges calls the binders) and required: a call through an unbound one is an error line,
// and the wiring check lists it.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/edges.h"
#include "engine/core/geometry.h"
#include "game/rules/monsters/monster_spawn.h"

namespace Vyr {
class Object;
}
class DskCardContextCache;
class DskCharacterObj;
class DskDungeon;
class DskInfluenceClass;
class DskInfluenceController;
class DskMonsterObj;
class EmwDungObj;

// An influence made for a monster, held until it is pushed; dropped unpushed with its holder.
class IDskMonsterInfluence {
 public:
  virtual ~IDskMonsterInfluence() = default;
  // Whether it belongs to the battle rather than to a hero.
  virtual bool IsGlobal() = 0;
  // Hands it to the owner's group of the controller, or to the global group without an owner.
  virtual void PushTo(DskInfluenceController* controller, Vyr::Object* owner) = 0;
};

// The battle's influences as monsters reach them. Every walk over the influences visits the
// controller's groups and each group's influences in order; a null controller has none.
class IDskMonsterInfluences {
 public:
  virtual ~IDskMonsterInfluences() = default;
  // The damage of the monster's attack on the hero after each influence changed it in turn; never
  // below 0.
  virtual int16_t ModifyMonsterDamage(DskInfluenceController* controller, DskMonsterObj* attacker,
                                      DskCharacterObj* target, int16_t damage) = 0;
  // Every influence hears that the monster lost HP: the source, the HP lost, a second amount and
  // the hit's flags.
  virtual void OnMonsterDamaged(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                                EmwDungObj* source, int32_t damage, int32_t secondAmount, uint32_t flags) = 0;
  // Every influence hears that the monster died; the cache describes the killing card (null when no
  // card killed it).
  virtual void OnMonsterKilled(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                               EmwDungObj* killer, DskCardContextCache* cache) = 0;
  // The factor by which the monster's sped-up chain of actions scales a duration; none when its
  // actions are not sped up. StartSpedUpAction adds an action to the chain too.
  virtual std::optional<float> SpedUpActionFactor(DskDungeon* arena, DskMonsterObj* monster) = 0;
  virtual std::optional<float> StartSpedUpAction(DskDungeon* arena, DskMonsterObj* monster) = 0;
  // A new influence of the class linked to the figure `linked` (0 for none), with the counter and
  // the screen anchor when given; null without a class or when its behaviour makes no instance.
  virtual std::unique_ptr<IDskMonsterInfluence> NewInfluence(DskInfluenceClass* cls, uint32_t linked,
                                                             std::optional<int32_t> counter,
                                                             std::optional<Vyr::Point2D<float>> anchor) = 0;
};

struct DskMonsterEdges {
  Vyr::EdgeSlot<IDskMonsterInfluences> Influences{"monsters: influences"};
  // DskMonsterSpawn::ApplyCharacterModifiers: the spawn after every hero's torments had their say.
  Vyr::Hook<DskMonsterSpawn(DskDungeon* dungeon, const DskMonsterSpawn& spawn, DskMonsterObj* summoner)>
      TormentSpawnModifiers{"monsters: torment spawn modifiers"};
};

DskMonsterEdges& GetDskMonsterEdges();
