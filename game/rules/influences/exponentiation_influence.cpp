/*
 * Combines two effects that share the Reaches filter: a change to the turn draw, and card copies
 * handed out by Activate. The copies' ids collect in cardIds_ until the monsters' turn ends, and
 * listChanged_ marks that the peers need the new list. Tick sends it through EncodeMessage, and
 * ProcessMessage on the other side checks it and replaces its own list.
 */
#include "game/rules/influences/exponentiation_influence.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kExtraCards = "ExtraCards";
constexpr const char* kIncludeOthers = "IncludeOthers";
constexpr const char* kIncludeOwner = "IncludeOwner";
}  // namespace

VYR_CLASS(DskExponentiationInfluence, DskInfluenceInstanceBase, IModifyBeginTurnDrawInfluence, ICardActivable)

void DskExponentiationInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraCards));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeOthers));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeOwner));
}

// Both flags default to false, so with neither set the influence reaches nobody.
bool DskExponentiationInfluence::Reaches(const DskCharacterObj* hero) const {
  if (!hero) return false;
  return hero->id == GetLinkedCharacterId() ? GetParamBool(kIncludeOwner, false) : GetParamBool(kIncludeOthers, false);
}

int32_t DskExponentiationInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  return Reaches(hero) ? count + GetParamInt(kExtraCards, 0) : count;
}

void DskExponentiationInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    // Uses |= so that a change still waiting to be sent is not lost; an already empty list causes
    // no new message.
    listChanged_ |= !cardIds_.empty();
    cardIds_.clear();
  } else if (execution.phase == PHASE_TURN_START && GetParamInt(kExtraCards, 0) != 0) {
    TriggerOwnerEffects(ArenaOf(execution.controller));
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
  }
}

void DskExponentiationInfluence::Activate(DskCardContext context) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  if (!arena) return;
  DskCardManager* cards = DskCardManager::Instance();
  DskCardClass* copied = cards ? cards->FindCardClass(kCopiedCard) : nullptr;
  if (!copied) {
    return Vyr::Fail<void>("DskExponentiationInfluence::Activate -> card '%s' not found", kCopiedCard);
  }
  // One model serves all copies; the strong reference keeps it alive through the loops.
  Vyr::StrongRef<DskCardInstance> model(new DskCardInstance(copied->GetName()));
  model->Init(copied, 0, false);
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    // Each peer deals only to the heroes it has authority over, so a hero does not get the copies
    // once per peer.
    if (!hero->authoritative || hero->IsDead() || !Reaches(hero)) continue;
    for (int32_t i = 0, runs = CounterRuns(); i < runs; ++i)
      if (DskCardInstance* copy = DskInfluenceSupport::AddCardToHand(hero, PILE_HAND, model.Get())) {
        // Only copies that were really made are recorded, since the receiver looks up each id in
        // the piles.
        cardIds_.push_back(copy->GetInstanceId());
        listChanged_ = true;
      }
  }
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

void DskExponentiationInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (!listChanged_) return;
  // Cleared before the single-player check, so without a peer to tell the change is simply
  // dropped.
  listChanged_ = false;
  if (!controller || controller->IsSinglePlayer()) return;
  Vyr::VectorFile body;
  if (EncodeMessage(&body))
    controller->BroadcastInfluenceMessage(GetLinkedCharacterId(), GetInstanceId(), body.Bytes());
}

// An empty list is a valid message of just the count, which clears the receiver's list; two ids
// take 4 + 8 bytes.
bool DskExponentiationInfluence::EncodeMessage(Vyr::File* stream) const {
  const uint32_t count = static_cast<uint32_t>(cardIds_.size());
  return stream->WriteU32Array(&count, 1) == 1 &&
         (count == 0 || stream->WriteU32Array(cardIds_.data(), static_cast<int>(count)) == static_cast<int>(count));
}

void DskExponentiationInfluence::ProcessMessage(Vyr::File* stream) {
  uint32_t count = 0;
  if (!stream || stream->ReadU32Array(&count, 1) != 1) return;
  // The product is taken in 64 bits, as a count of 0x40000000 times 4 would wrap to 0 in 32 bits
  // and pass. The check must come before the vector is sized from the count.
  if (int64_t(count) * 4 > DskRecord::BytesLeft(stream)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskExponentiationInfluence::ProcessMessage -> %u card ids outrun the message", count);
    return;
  }
  std::vector<uint32_t> ids(count);
  if (count > 0 && stream->ReadU32Array(ids.data(), static_cast<int>(count)) != static_cast<int>(count)) return;
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  // Without an arena there are no heroes to search, so only an empty list is accepted.
  std::vector<DskCharacterObj*> heroes = arena ? arena->GetCharacters() : std::vector<DskCharacterObj*>();
  for (uint32_t id : ids) {
    bool found = false;
    for (DskCharacterObj* hero : heroes) {
      DskCharacterDungeonComponent* piles = Reaches(hero) ? PilesOf(hero) : nullptr;
      // The lookup takes a 16-bit id; without the range test 65537 would be cut to 1 and could
      // match another card.
      found |= id <= 0xFFFFu && piles && piles->FindCardInstance(static_cast<uint16_t>(id)) != nullptr;
    }
    if (!found) {
      Vyr::Log(Vyr::LOG_WARNING, "DskExponentiationInfluence::ProcessMessage -> card %u is in no reached hero's piles",
               id);
      return;
    }
  }
  // The list is replaced only after every id passed, and listChanged_ stays untouched so that a
  // received list is not sent back.
  cardIds_ = std::move(ids);
}
