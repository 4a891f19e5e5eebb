#pragma once
// Operations that influences and card blocks share: choosing cards by tags and names, adding an
// influence by name, adding a card to a hand, and queuing the small controllers of hits, block and
// mana. The rest of the influences' shared namespace is in influence_support.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"
#include "game/rules/monsters/monster_hit_controller.h"

class DskCardInstance;
class DskCharacterDungeonComponent;
class DskCharacterObj;
class DskInfluenceClass;
class DskInfluenceController;
class DskInfluenceInstanceBase;
class DskMonsterObj;
class EmwDungObj;

namespace DskInfluenceSupport {

// Appends new card instances of the candidates: every card of the hero's pool that carries one of
// the tags (once per tag it carries), then each named card. With `limit` and fewer than the
// candidates, `count` of them chosen at random. Both texts are lists separated by commas.
std::vector<Vyr::StrongRef<DskCardInstance>>& GetCardChoices(DskCharacterObj* hero,
                                                             std::vector<Vyr::StrongRef<DskCardInstance>>& out,
                                                             const std::string& cardNames, const std::string& tags,
                                                             int32_t count, bool limit);
// Creates an influence of that class for the context's hero with the counter and pushes it, last,
// to that hero's group.
void AddInfluence(const std::string& influenceClassName, DskCharacterObj* hero, const DskCardContext& context,
                  int32_t counter);
// A new influence of the class linked to `linked` (a figure's id), with `counter` or else the
// class's default, at `anchor` on the screen when given. Null without a class or when its behaviour
// makes no instance.
Vyr::StrongRef<DskInfluenceInstanceBase> NewInfluence(DskInfluenceClass* cls, uint32_t linked,
                                                      std::optional<int32_t> counter,
                                                      std::optional<Vyr::Point2D<float>> anchor = std::nullopt);
// Creates an influence of the class for the hero, with `counter` or else the class's default, and
// pushes it, last, to that hero's group in the controller (without one it is dropped). False when
// no instance was made.
bool PushNewInfluence(DskInfluenceClass* cls, DskCharacterObj* hero, DskInfluenceController* controller,
                      std::optional<int32_t> counter);
// Queues a hit with a swoosh on the monster, starting at `startTime`, playing `durationMs` at
// normal monster turn speed. Returns the queued controller (null without a monster).
DskMonsterHitController* QueueMonsterHit(DskMonsterObj* monster, uint16_t damage, uint8_t flags, uint32_t sourceId,
                                         uint32_t swoosh, uint32_t startTime,
                                         uint32_t durationMs = DskMonsterHitController::kDefaultDuration);
// Queues a hit on the monster after its last controller: the low 16 bits are the amount, the top
// byte the hit's flags.
void PushMonsterHit(DskMonsterObj* monster, EmwDungObj* source, uint32_t packedAmount);
// Queue a block or mana change on the component's hero figure after its last controller; the block
// change plays its default effect, the mana change when `notify` is set.
void PushCharacterBlock(DskCharacterDungeonComponent* hero, int32_t change);
void PushCharacterMana(int32_t change, DskCharacterDungeonComponent* hero, bool notify);
// A fresh copy of the card (a new id of the hero) into the pile; a full hand sends it to the discard
// pile. Returns the copy, or null when the hero or card cannot take it.
DskCardInstance* AddCardToHand(DskCharacterObj* hero, uint8_t pile, DskCardInstance* card);
// One of the cards, chosen with the shared random engine, into the hand.
DskCardInstance* AddRandomCardToHand(DskCharacterObj* hero, const std::vector<DskCardInstance*>& cards);

}  // namespace DskInfluenceSupport
