/*
 * Reacts to cards the linked hero draws and supplies the strike that draw influences share.
 * ProcessEvent filters a move from the draw pile to the hand, calls OnCardDrawn and counts the
 * draw in drawsSeen_. That total is encoded after the base state, and DecodeState replays the
 * difference through the same OnCardDrawn. StrikeNearest works apart from this path: its caller
 * owns the pending count and calls again while strikes wait.
 */
#include "game/rules/influences/on_draw_card_influence.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskOnDrawCardInfluenceShared;

namespace {
constexpr const char* kAnyAttack = "Any Attack";
constexpr const char* kAnySkill = "Any Skill";
constexpr const char* kAnyInfluence = "Any Influence";
constexpr const char* kAnyStatus = "Any Status";
constexpr const char* kSpecificCards = "Specific cards";
}  // namespace

namespace DskOnDrawCardInfluenceShared {

DskCharacterObj* OwnLocalHero(DskEventCardMoved* moved, uint32_t linkedCharacterId) {
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  return hero && hero->authoritative && hero->id == linkedCharacterId ? hero : nullptr;
}

bool StrikeNearest(DskInfluenceInstanceBase* influence, DskDungeon* arena, int32_t& pending) {
  if (pending < 1 || !arena) return false;
  DskCharacterObj* hero = FindHero(arena, influence->GetLinkedCharacterId());
  if (!hero) return false;
  std::vector<DskMonsterObj*> targets = LivingMonsters(arena);
  // Squared distance orders the monsters just as the true distance would, without a square root.
  auto distance = [hero](DskMonsterObj* monster) {
    const float dx = monster->x - hero->x, dy = monster->y - hero->y;
    return dx * dx + dy * dy;
  };
  // Monsters at equal distance keep the order LivingMonsters gave them, so ties do not shuffle the
  // choice.
  std::stable_sort(targets.begin(), targets.end(),
                   [&](DskMonsterObj* a, DskMonsterObj* b) { return distance(a) < distance(b); });
  // A negative parameter becomes 0 here; cast to size_t unclamped, it would turn into a huge limit
  // and select every monster.
  const int32_t wanted = std::max(0, influence->GetParamInt(kNumberOfMonsters, 1));
  if (targets.size() > size_t(wanted)) targets.resize(size_t(wanted));
  // Checks all targets before the first hit is queued, so a strike lands as a whole or not at all.
  // Returning here leaves pending as it was, and a later call chooses its targets afresh.
  for (DskMonsterObj* monster : targets)
    if (monster->HasControllers()) return false;
  const int32_t damage = influence->ParamTimesCounter(kDamageMultiplier, 1);
  std::vector<EmwDungObj*> struck;
  // Monsters that are not authoritative here still enter struck, and so take part in the target
  // effects, but no hit is queued for them.
  for (DskMonsterObj* monster : targets) {
    struck.push_back(monster);
    if (!monster->authoritative) continue;
    // The whole amount the hit can carry, not only its low byte.
    DskInfluenceSupport::QueueMonsterHit(monster, static_cast<uint16_t>(std::clamp(damage, 0, 0xFFFF)), 0,
                                         influence->GetLinkedCharacterId(), kStrikeSwoosh, arena->battleClock, kStrikeMs);
  }
  influence->TriggerTargetEffects(arena, struck);
  // Reached with an empty target list too: when no monster lives, the strike is used up without a
  // hit.
  --pending;
  return true;
}

}  // namespace DskOnDrawCardInfluenceShared

VYR_CLASS(DskOnDrawCardInfluence, DskInfluenceInstanceBase)

// ---- DskOnDrawCardInfluence ----

void DskOnDrawCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAnyAttack));
  DeclareParam(influenceClass, new ParamObjectBool(kAnySkill));
  DeclareParam(influenceClass, new ParamObjectBool(kAnyInfluence));
  DeclareParam(influenceClass, new ParamObjectBool(kAnyStatus));
  DeclareParam(influenceClass, new ParamObjectString(kSpecificCards));
}

bool DskOnDrawCardInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // Only exactly 0 counts as used up here; for a negative counter the decision is left to the
  // base.
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

// The type flags are tried first, and the name list only when none matches. A name must equal the
// card's GetName() exactly, including case.
bool DskOnDrawCardInfluence::PassesFilter(const DskCardClass* card) const {
  if (!card) return false;
  CardTypeFlags flags;
  flags.attack = GetParamBool(kAnyAttack, false);
  flags.skill = GetParamBool(kAnySkill, false);
  flags.influence = GetParamBool(kAnyInfluence, false);
  flags.status = GetParamBool(kAnyStatus, false);
  if (flags.Matches(card)) return true;
  const std::vector<std::string> names = Vyr::SplitWords(GetParamString(kSpecificCards, ""), ",");
  return std::find(names.begin(), names.end(), card->GetName()) != names.end();
}

int DskOnDrawCardInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    // Other ways into the hand, such as from the discard pile, do not count as a draw.
    if (moved->from == PILE_DRAW && moved->to == PILE_HAND && OwnLocalHero(moved, GetLinkedCharacterId()) &&
        moved->card && PassesFilter(moved->card->GetCardClass())) {
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      OnCardDrawn(arena);
      TriggerOwnerEffects(arena);
      NotifyUsed();
      // Counted after the reaction and marked dirty. One draw adds exactly 1, whatever OnCardDrawn
      // does with it.
      ++drawsSeen_;
      SetDirty(true);
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

bool DskOnDrawCardInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && WriteI32(stream, drawsSeen_);
}

bool DskOnDrawCardInfluence::DecodeState(Vyr::File* stream) {
  // The base state comes first, as in EncodeState, so both must change together.
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  int32_t total = 0;
  if (!ReadI32(stream, total)) return false;
  // The peer's count only moves the replay forward, by at most one record's share.
  if (total <= drawsSeen_) return true;
  if (DskDungeon* arena = ReplayArena()) {
    const int64_t replays = ReplaySteps(drawsSeen_, total, "DskOnDrawCardInfluence", "draws");
    // Owner effects and the used signal run once per decoded record, while OnCardDrawn runs once
    // per replayed draw.
    TriggerOwnerEffects(arena);
    NotifyUsed();
    for (int64_t i = 0; i < replays; ++i) OnCardDrawn(arena);
  }
  // Takes the full total even if there was no arena or fewer steps were replayed, so skipped draws
  // are not made up later. Going from 2 to 5 stores 5 in either case.
  drawsSeen_ = total;
  return true;
}
