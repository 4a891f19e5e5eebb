/*
 * Listens for HP gains of other heroes and answers them with a queued heal of its own hero. Init
 * reads the parameters once into fields, ProcessEvent filters the change events and uses those
 * fields, and a counter of 0 makes ShouldBeRemoved end the influence.
 */
#include "game/rules/influences/leaf_influence.h"

#include <algorithm>
#include <string>

#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHealAmount = "Heal amount";
constexpr const char* kDefaultEffect = "Default Effect";
}  // namespace

VYR_CLASS(DskLeafInfluence, DskInfluenceInstanceBase)

void DskLeafInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealAmount));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskLeafInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // Clamped to the 16-bit range before the cast, so 40000 becomes 32767 instead of wrapping to a
  // negative amount.
  healAmount_ = static_cast<int16_t>(std::clamp(GetParamInt(kHealAmount, 0), -32768, 32767));
  showDefaultEffect_ = GetParamBool(kDefaultEffect, false);
}

bool DskLeafInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int DskLeafInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    // The reason may be null, and a std::string cannot be built from a null pointer.
    const std::string tag = changed->reason ? changed->reason : "";
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    // Heals tagged kSourceTag are ignored; otherwise leaves on two heroes could keep answering
    // each other's heals without end.
    if (changed->index == DskCharacterDungeonComponent::PARAM_HP && changed->difference > 0 &&
        tag.find(kSourceTag) == std::string::npos && piles) {
      DskCharacterObj* healed = piles->GetCharacterObj();
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      DskCharacterObj* own = FindHero(arena, GetLinkedCharacterId());
      // A heal of the hero itself is skipped, and HP is queued only on the side that has authority
      // over the hero.
      if (own && own != healed && own->authoritative) {
        QueueHP(own, healAmount_, showDefaultEffect_, kSourceTag);
        NotifyUsed();
        TriggerOwnerEffects(arena);
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
