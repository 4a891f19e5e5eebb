/*
 * Counts down the bolt cards its hero plays and gives block each time the count runs out. The
 * counter holds the bolts still needed and is refilled from "Missiles" in Init, at turn start and
 * after each payout. BeginExecute and DecodeExecution switch the armed state on at turn start and
 * off at the end of the monsters' turn, and that state is saved after the base's fields.
 */
#include "game/rules/influences/starting_missile_influence.h"

#include "engine/core/log_fail.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kMissiles = "Missiles";
constexpr const char* kBlockValue = "Block value";
constexpr const char* kDefaultEffect = "Default effect";
constexpr const char* kBoltTag = "bolt";
}  // namespace

VYR_CLASS(DskStartingMissileInfluence, DskInfluenceInstanceBase)

void DskStartingMissileInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kMissiles));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockValue));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskStartingMissileInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // The count starts full, with 1 as the fallback, so bolts played before the first turn start are
  // counted too.
  SetCounter(GetParamInt(kMissiles, 1));
}

void DskStartingMissileInfluence::SetArmed(int32_t armed) {
  // Marks the state dirty and tells the parents, as armed_ is written by EncodeState.
  armed_ = armed;
  SetDirty(true);
  SendToParents(InfluenceInstanceChanged);
}

void DskStartingMissileInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    // Starting again from the full number drops the progress of the last turn: with 3 needed, two
    // bolts played earlier no longer help.
    SetCounter(GetParamInt(kMissiles, 1));
    SetArmed(1);
    NotifyUsed();
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    SetArmed(0);
  }
}

// Mirrors the phases of BeginExecute without reading the stream. The counter is left alone here;
// only the armed state and the use notice follow.
void DskStartingMissileInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    SetArmed(1);
    NotifyUsed();
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    SetArmed(0);
  }
}

int DskStartingMissileInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    if (context.cardClass && context.cardClass->HasTag(kBoltTag)) {
      DskCharacterObj* hero = context.character;
      // Only the side with authority over the hero counts and queues block, so one bolt is not
      // counted by several peers.
      if (hero && hero->authoritative && hero->id == GetLinkedCharacterId()) {
        const int32_t left = GetCounter() - 1;
        SetCounter(left);
        // With "Missiles" at 3 the counter goes 2, 1, 0; the third bolt gives the block and the
        // counter returns to 3. The test also covers a setting of 0 or less, where each bolt gives
        // block.
        if (left <= 0) {
          QueueBlock(hero, GetParamInt(kBlockValue, 1), GetParamBool(kDefaultEffect, false), 0, &context);
          SetCounter(GetParamInt(kMissiles, 1));
        }
      }
      // A card context may carry no dungeon, in which case the current arena is used for the
      // effects.
      TriggerOwnerEffects(context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena());
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

template <class S>
bool DskStartingMissileInfluence::Fields(S& s) {
  return s(armed_);
}

bool DskStartingMissileInfluence::EncodeState(Vyr::File* stream) {
  // The base part comes first and a failure there skips the fields; DecodeState has to keep the
  // same order.
  return DskInfluenceInstanceBase::EncodeState(stream) && Vyr::WriteFields(stream, *this);
}

bool DskStartingMissileInfluence::DecodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::DecodeState(stream) && Vyr::ReadFields(stream, *this);
}
