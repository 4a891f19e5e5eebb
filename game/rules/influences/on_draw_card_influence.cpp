#include "game/rules/influences/on_draw_card_influence.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kAnyAttack = "Any Attack";
constexpr const char* kAnySkill = "Any Skill";
constexpr const char* kAnyInfluence = "Any Influence";
constexpr const char* kAnyStatus = "Any Status";
constexpr const char* kSpecificCards = "Specific cards";
constexpr const char* kBlock = "Block";
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kNumberOfMonsters = "Number of monsters";
constexpr const char* kCount = "Count";
constexpr const char* kCardsToDraw = "Cards to draw";
constexpr uint32_t kStrikeSwoosh = 14;
constexpr uint32_t kStrikeMs = 250;
constexpr uint8_t kStatusType = 3;

// The hero of the piles that sent a card move, when that hero is played on this machine and is the
// influence's own.
DskCharacterObj* OwnLocalHero(DskEventCardMoved* moved, uint32_t linkedCharacterId) {
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  return hero && hero->authoritative && hero->id == linkedCharacterId ? hero : nullptr;
}

// One pending strike of a draw influence: the nearest living monsters each get a hit, unless one of
// them is busy, in which case the strike waits for a frame in which all are idle.
bool StrikeNearest(DskInfluenceInstanceBase* influence, DskDungeon* arena, int32_t& pending) {
  if (pending < 1 || !arena) return false;
  DskCharacterObj* hero = FindHero(arena, influence->GetLinkedCharacterId());
  if (!hero) return false;
  std::vector<DskMonsterObj*> targets = LivingMonsters(arena);
  auto distance = [hero](DskMonsterObj* monster) {
    const float dx = monster->x - hero->x, dy = monster->y - hero->y;
    return dx * dx + dy * dy;
  };
  std::stable_sort(targets.begin(), targets.end(),
                   [&](DskMonsterObj* a, DskMonsterObj* b) { return distance(a) < distance(b); });
  const int32_t wanted = std::max(0, influence->GetParamInt(kNumberOfMonsters, 1));
  if (targets.size() > size_t(wanted)) targets.resize(size_t(wanted));
  for (DskMonsterObj* monster : targets)
    if (monster->HasControllers()) return false;
  const int32_t damage = influence->ParamTimesCounter(kDamageMultiplier, 1);
  std::vector<EmwDungObj*> struck;
  for (DskMonsterObj* monster : targets) {
    struck.push_back(monster);
    if (!monster->authoritative) continue;
    // The whole amount the hit can carry, not only its low byte.
    DskInfluenceSupport::QueueMonsterHit(monster, static_cast<uint16_t>(std::clamp(damage, 0, 0xFFFF)), 0,
                                         influence->GetLinkedCharacterId(), kStrikeSwoosh, arena->battleClock, kStrikeMs);
  }
  influence->TriggerTargetEffects(arena, struck);
  --pending;
  return true;
}
}  // namespace

VYR_CLASS(DskOnDrawCardInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskMindsetInfluence, DskOnDrawCardInfluence)
VYR_CLASS(DskGritInfluence, DskOnDrawCardInfluence)
VYR_CLASS(DskConduitAuraInfluence, DskOnDrawCardInfluence)
VYR_CLASS(DskStatusDrawInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskOnMoveCardInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskStickyFingersInfluence, DskOnMoveCardInfluence)

// ---- DskOnDrawCardInfluence ----

void DskOnDrawCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAnyAttack));
  DeclareParam(influenceClass, new ParamObjectBool(kAnySkill));
  DeclareParam(influenceClass, new ParamObjectBool(kAnyInfluence));
  DeclareParam(influenceClass, new ParamObjectBool(kAnyStatus));
  DeclareParam(influenceClass, new ParamObjectString(kSpecificCards));
}

bool DskOnDrawCardInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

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
    if (moved->from == PILE_DRAW && moved->to == PILE_HAND && OwnLocalHero(moved, GetLinkedCharacterId()) &&
        moved->card && PassesFilter(moved->card->GetCardClass())) {
      DskDungeon* arena = DskDungeon::GetCurrentArena();
      OnCardDrawn(arena);
      TriggerOwnerEffects(arena);
      NotifyUsed();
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
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  int32_t total = 0;
  if (!ReadI32(stream, total)) return false;
  // The peer's count only moves the replay forward, by at most one record's share.
  if (total <= drawsSeen_) return true;
  if (DskDungeon* arena = ReplayArena()) {
    const int64_t replays = ReplaySteps(drawsSeen_, total, "DskOnDrawCardInfluence", "draws");
    TriggerOwnerEffects(arena);
    NotifyUsed();
    for (int64_t i = 0; i < replays; ++i) OnCardDrawn(arena);
  }
  drawsSeen_ = total;
  return true;
}

// ---- the draw reactions ----

void DskMindsetInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskOnDrawCardInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
}

void DskMindsetInfluence::OnCardDrawn(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (hero && hero->authoritative) QueueBlock(hero, ParamTimesCounter(kBlock, 1), true);
}

void DskGritInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskOnDrawCardInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kBlock));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kNumberOfMonsters));
}

void DskGritInfluence::OnCardDrawn(DskDungeon* arena) {
  ++pendingStrikes_;
  if (!arena) return;
  for (DskCharacterObj* hero : arena->GetCharacters())
    if (hero->authoritative) QueueBlock(hero, ParamTimesCounter(kBlock, 1), true);
}

void DskGritInfluence::Tick(IDskRunningBattle* controller) {
  StrikeNearest(this, ArenaOf(controller), pendingStrikes_);
  DskOnDrawCardInfluence::Tick(controller);
}

void DskConduitAuraInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskOnDrawCardInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kNumberOfMonsters));
}

void DskConduitAuraInfluence::OnCardDrawn(DskDungeon*) { ++pendingStrikes_; }

void DskConduitAuraInfluence::Tick(IDskRunningBattle* controller) {
  StrikeNearest(this, ArenaOf(controller), pendingStrikes_);
  DskOnDrawCardInfluence::Tick(controller);
}

// ---- DskStatusDrawInfluence ----

void DskStatusDrawInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCount));
}

int DskStatusDrawInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    DskCardClass* card = moved->card ? moved->card->GetCardClass() : nullptr;
    if (moved->from == PILE_DRAW && moved->to == PILE_HAND && card && card->type == kStatusType) {
      if (OwnLocalHero(moved, GetLinkedCharacterId())) {
        DskEventDrawCards draw(this, GetLinkedCharacterId(), GetParamInt(kCount, 1));
        SendEventToParents(&draw);
      }
      NotifyUsed();
      TriggerOwnerEffects(DskDungeon::GetCurrentArena());
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// ---- DskStickyFingersInfluence ----

void DskStickyFingersInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCardsToDraw));
}

int DskStickyFingersInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    if (OwnLocalHero(moved, GetLinkedCharacterId())) {
      OnCardMoved(DskDungeon::GetCurrentArena(), moved->from, moved->to);
      if (!IsDirty()) moves_.clear();
      moves_.emplace_back(moved->from, moved->to);
      SetDirty(true);
    }
  }
  return DskOnMoveCardInfluence::ProcessEvent(event);
}

void DskStickyFingersInfluence::OnCardMoved(DskDungeon* arena, uint8_t from, uint8_t) {
  if (turnActive_ && (from == PILE_HAND || from == PILE_PLAYED) && FindHero(arena, GetLinkedCharacterId()))
    drawTimer_ = 1.0f;
}

void DskStickyFingersInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  turnActive_ = execution.phase == PHASE_TURN_START;
}

void DskStickyFingersInfluence::Tick(IDskRunningBattle* controller) {
  DskOnMoveCardInfluence::Tick(controller);
  DskDungeon* arena = ArenaOf(controller);
  if (!arena) return;
  const uint32_t elapsedMs = arena->battleClock - lastArenaTime_;
  lastArenaTime_ = arena->battleClock;
  if (drawTimer_ <= 0.0f) return;
  drawTimer_ -= static_cast<float>(elapsedMs) / 1000.0f;
  if (drawTimer_ > 0.0f) return;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles || !turnActive_ || piles->PileSize(PILE_HAND) != 0 || piles->PileSize(PILE_PLAYED) != 0) return;
  if (hero->authoritative) piles->DrawCards(ParamTimesCounter(kCardsToDraw, 1));
  TriggerOwnerEffects(arena);
  NotifyUsed();
}

bool DskStickyFingersInfluence::EncodeState(Vyr::File* stream) {
  if (!DskOnMoveCardInfluence::EncodeState(stream)) return false;
  const auto count = static_cast<uint32_t>(moves_.size());
  if (stream->WriteU32Array(&count, 1) != 1) return false;
  for (const auto& [from, to] : moves_)
    if (!WriteByte(stream, from) || !WriteByte(stream, to)) return false;
  return true;
}

bool DskStickyFingersInfluence::DecodeState(Vyr::File* stream) {
  if (!DskOnMoveCardInfluence::DecodeState(stream)) return false;
  uint32_t count = 0;
  if (stream->ReadU32Array(&count, 1) != 1) return false;
  // Each move takes two bytes: a count the record cannot hold is refused before anything is read.
  if (int64_t(count) * 2 > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail("DskStickyFingersInfluence::DecodeState -> %u moves do not fit the record", count);
  }
  std::vector<std::pair<uint8_t, uint8_t>> moves(count);
  for (auto& [from, to] : moves)
    if (!ReadByte(stream, from) || !ReadByte(stream, to)) return false;
  moves_ = std::move(moves);
  if (DskDungeon* arena = DskDungeon::GetCurrentArena())
    for (const auto& [from, to] : moves_) OnCardMoved(arena, from, to);
  return true;
}
