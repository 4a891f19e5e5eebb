/*
 * Blocks a hero's rune-tagged cards through one flag, allowed_, which starts false, so the block
 * holds from creation on. ProcessEvent recomputes the flag when an amnesia card moves in the
 * linked hero's piles; CanBePlayed and ShouldBeRemoved only read it. Once no amnesia card is left,
 * the cards are released and the influence is due for removal.
 */
#include "game/rules/influences/amnesia_influence.h"

#include <cstdint>
#include <string>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

namespace {
constexpr const char* kAmnesiaName = "Amnesia name";
constexpr const char* kRuneTag = "Rune tag";
}  // namespace

VYR_CLASS(DskAmnesiaInfluence, DskInfluenceInstanceBase, ICantBePlayedInfluence)

bool DskAmnesiaInfluence::CanBePlayed(DskCardContext context) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || allowed_) return true;
  return !context.cardClass || !context.cardClass->HasTag(GetParamString(kRuneTag, "rune").c_str());
}

int DskAmnesiaInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    DskCardClass* cls = moved->card ? moved->card->GetCardClass() : nullptr;
    const std::string amnesia = GetParamString(kAmnesiaName, "car_026_mag");
    // Moves of other cards cannot change the answer, so the piles are scanned only for an amnesia
    // card of the linked hero.
    if (hero && hero->id == GetLinkedCharacterId() && cls && cls->GetName() == amnesia) {
      bool found = false;
      for (uint8_t pile = 0; pile < DskCharacterDungeonComponent::kPileCount && !found; ++pile)
        for (DskCardInstance* card : piles->Pile(pile))
          if (DskCardClass* other = card->GetCardClass(); other && other->GetName() == amnesia) found = true;
      // Parents are told of a change only: with two amnesia cards, losing the first leaves found
      // true and sends nothing. The flag is stored before the event goes out, so a listener that
      // calls CanBePlayed gets the new answer.
      if (allowed_ != !found) {
        allowed_ = !found;
        DskEventCardPlayabilityChanged changed(this);
        SendEventToParents(&changed);
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

bool DskAmnesiaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // Unless the class asks for removal at death, a dead or missing owner does not end the
  // influence; only the flag does.
  if (!GetInfluenceClass() || !GetInfluenceClass()->removedAtDeath) return allowed_;
  auto* owner = arena ? arena->GetObjectById(GetLinkedCharacterId()) : nullptr;
  return !owner || owner->IsDead() || allowed_;
}

void DskAmnesiaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kAmnesiaName));
  DeclareParam(influenceClass, new ParamObjectString(kRuneTag));
}
