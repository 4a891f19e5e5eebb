/*
 * Watches how many stacks of a tracked influence the linked hero has, and for each stack gained
 * pushes a new influence of that class onto every other living hero. Gains are noticed in two
 * ways, by the stamina event and by comparing totals in Tick, and both only raise gained_.
 * ShareGains later hands out the difference between gained_ and given_. Unless the influence is
 * persistent, each shared stack costs one point of its counter. Peers receive gained_ as a running
 * total and hand out the stacks from their own copy.
 */
#include "game/rules/influences/inspire_influence.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/influences/stamina_influences.h"

using namespace DskInfluenceSupport;
using namespace DskStaminaInfluencesShared;

namespace {
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kPersistent = "Persistent";
// Used when the class has no such parameter. Counting and giving both look the name up with this
// same fallback, so they agree on the class.
constexpr const char* kDefaultTracked = "stamina_burst";
}  // namespace

VYR_CLASS(DskInspireInfluence, DskInfluenceInstanceBase)

bool DskInspireInfluence::IsPersistent() const { return GetParamBool(kPersistent, false); }

// Sharing does not use up a persistent influence's counter, so a number would not tell how much is
// left.
bool DskInspireInfluence::ShowsCounter() { return !IsPersistent(); }

DskInfluenceController* DskInspireInfluence::Influences(DskDungeon* arena) const {
  return arena ? arena->GetInfluenceController() : CurrentInfluences();
}

bool DskInspireInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // Waiting for two counted frames lets Tick run ShareGains after the last point is spent, before
  // the influence may go.
  if (GetCounter() <= 0 && framesDepleted_ >= 2) return true;
  if (!GetInfluenceClass() || !GetInfluenceClass()->removedAtDeath) return false;
  DskMultiplayerObj* owner = arena ? arena->GetObjectById(GetLinkedCharacterId()) : nullptr;
  return !owner || owner->IsDead();
}

void DskInspireInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  // Tracking comes before sharing, so a gain found in this frame is also given in this frame. Only
  // the machine that executes the influence compares totals; sharing also runs on the others, for
  // gains that arrive through DecodeState.
  if (IsExecutedLocally() && GetCounter() > 0) TrackStamina(arena);
  ShareGains(arena);
  if (IsExecutedLocally() && !IsPersistent() && GetCounter() <= 0) ++framesDepleted_;
}

void DskInspireInfluence::TrackStamina(DskDungeon* arena) {
  DskInfluenceController* influences = Influences(arena);
  if (!influences) return;
  const int32_t current = influences->CountInfluence(GetParamString(kInfluenceName, kDefaultTracked),
                                                     GetLinkedCharacterId(), DskInfluenceController::COUNT_SUM_COUNTERS);
  // The first call only records a starting total. The last condition prevents counting twice: if
  // the stamina event has already raised gained_ since the last sharing, the rise seen here is
  // taken as that same gain, and only the remembered total moves on.
  if (hasLastTrackedTotal_ && lastTrackedTotal_ < current && gainedWhenLastShared_ >= gained_) {
    const int32_t diff = current - lastTrackedTotal_;
    if (IsPersistent()) {
      gained_ += diff;
    } else {
      // With a total going from 3 to 5 and a counter of 1, the difference is 2 but only 1 is
      // shared, which leaves the counter at 0.
      const int32_t shared = std::min(diff, GetCounter());
      gained_ += shared;
      SetCounter(GetCounter() - shared);
    }
    SetDirty(true);
  }
  lastTrackedTotal_ = current;
  hasLastTrackedTotal_ = true;
}

void DskInspireInfluence::ShareGains(DskDungeon* arena) {
  // Without an arena the totals stay as they are, so the units wait for a later call.
  if (!arena) return;
  const std::string name = GetParamString(kInfluenceName, kDefaultTracked);
  for (int32_t unit = given_; unit < gained_; ++unit) {
    // With fewer than two living heroes there is nobody to give to. The unit is still marked as
    // given below, so it lapses and is not made up for later.
    if (arena->CountLivingCharacters() < 2) continue;
    TriggerOwnerEffects(arena);
    NotifyUsed();
    GiveToOtherHeroes(arena, name);
  }
  given_ = gained_;
  gainedWhenLastShared_ = gained_;
}

void DskInspireInfluence::GiveToOtherHeroes(DskDungeon* arena, const std::string& className) {
  DskInfluenceController* influences = Influences(arena);
  // The heroes are gathered with strong references first, so giving influences does not depend on
  // the map staying unchanged or on the map keeping the figures alive.
  std::vector<Vyr::StrongRef<DskCharacterObj>> heroes;
  for (const auto& [id, ref] : arena->CharacterMap())
    if (auto* hero = ref.GetAs<DskCharacterObj>(); hero && id != GetLinkedCharacterId()) heroes.emplace_back(hero);
  for (auto& hero : heroes) {
    TriggerTargetEffects(arena, {hero.Get()});
    if (hero->IsDead()) continue;
    DskInfluenceClass* cls = FindInfluenceClass(className.c_str());
    if (!cls) {
      Vyr::Log(Vyr::LOG_ERROR, "DskInspireInfluence -> Cannot find %s influence in manager", className.c_str());
      continue;
    }
    DskInfluenceSupport::PushNewInfluence(cls, hero.Get(), influences, std::nullopt);
  }
}

int DskInspireInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventStaminaChanged::kKind) {
    auto* changed = static_cast<DskEventStaminaChanged*>(event);
    DskDungeon* arena = DskDungeon::GetCurrentArena();
    DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
    const int32_t change = changed->param;
    if (GetCounter() >= 1 && owner && changed->character && changed->character == owner->GetCharacterInstance()) {
      if (change > 0) {
        // The counter caps the gain: a change of 3 with a counter of 2 shares 2. It must be read
        // before SetCounter lowers it.
        const int32_t shared = std::min(change, GetCounter());
        gained_ += shared;
        SetDirty(true);
        if (!IsPersistent()) SetCounter(GetCounter() - shared);
      } else if (change < 0) {
        // Spent stacks lower the known total, so gaining them back is not shared again.
        if (!hasLastTrackedTotal_) {
          DskInfluenceController* influences = Influences(arena);
          lastTrackedTotal_ = influences ? influences->CountInfluence(GetParamString(kInfluenceName, kDefaultTracked),
                                                                      GetLinkedCharacterId(),
                                                                      DskInfluenceController::COUNT_SUM_COUNTERS)
                                         : 0;
        }
        lastTrackedTotal_ += change;
        hasLastTrackedTotal_ = true;
      }
    }
  } else if (event->kind == &InfluenceInstanceRemoved) {
    // Gains still waiting for the next Tick are handed out now. An event brings no controller,
    // hence the current arena.
    ShareGains(DskDungeon::GetCurrentArena());
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

bool DskInspireInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  // Written after the base record, in the order DecodeState reads it. A running total, unlike a
  // difference, may arrive twice without giving stacks twice.
  uint32_t gained = uint32_t(gained_);
  return stream->WriteU32Array(&gained, 1) == 1;
}

bool DskInspireInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t gained = 0;
  if (stream->ReadU32Array(&gained, 1) != 1) return false;
  // Every unit is a stack given to each other hero: the peer's total moves the local one forward by
  // at most one record's share, and never back.
  gained_ += int32_t(DskInfluenceSupport::ReplaySteps(gained_, int32_t(gained), "DskInspireInfluence", "stacks"));
  return true;
}

void DskInspireInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  // Name and kind must match the getters used above, which otherwise fall back to their defaults.
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
}
