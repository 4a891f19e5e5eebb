/*
 * Runs a one-second countdown that card moves start and Tick finishes by drawing cards if the hand
 * and played pile are empty. ProcessEvent feeds the local hero's moves to OnCardMoved and also
 * records them in moves_, which EncodeState writes out. DecodeState reads that list and passes it
 * through OnCardMoved again, so a decoded copy starts its own countdown. BeginExecute must have
 * seen the turn start phase first, because both the start and the end of the countdown test
 * turnActive_.
 */
#include "game/rules/influences/sticky_fingers_influence.h"

#include "engine/core/log_fail.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/on_draw_card_influence.h"

using namespace DskInfluenceSupport;
using namespace DskOnDrawCardInfluenceShared;

namespace {
constexpr const char* kCardsToDraw = "Cards to draw";
}  // namespace

VYR_CLASS(DskStickyFingersInfluence, DskOnMoveCardInfluence)

void DskStickyFingersInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCardsToDraw));
}

int DskStickyFingersInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    if (OwnLocalHero(moved, GetLinkedCharacterId())) {
      OnCardMoved(DskDungeon::GetCurrentArena(), moved->from, moved->to);
      // A clear dirty flag means the recorded moves are no longer pending, so a new batch starts.
      // While the flag stays set, further moves are added in order.
      if (!IsDirty()) moves_.clear();
      moves_.emplace_back(moved->from, moved->to);
      SetDirty(true);
    }
  }
  return DskOnMoveCardInfluence::ProcessEvent(event);
}

// Each matching move sets the timer back to a full second: with moves at 0 s and 0.4 s, the check
// comes at about 1.4 s, not 1 s.
void DskStickyFingersInfluence::OnCardMoved(DskDungeon* arena, uint8_t from, uint8_t) {
  if (turnActive_ && (from == PILE_HAND || from == PILE_PLAYED) && FindHero(arena, GetLinkedCharacterId()))
    drawTimer_ = 1.0f;
}

void DskStickyFingersInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Any other phase turns the flag off, which also stops a countdown already under way from
  // drawing.
  turnActive_ = execution.phase == PHASE_TURN_START;
}

void DskStickyFingersInfluence::Tick(IDskRunningBattle* controller) {
  DskOnMoveCardInfluence::Tick(controller);
  DskDungeon* arena = ArenaOf(controller);
  if (!arena) return;
  const uint32_t elapsedMs = arena->battleClock - lastArenaTime_;
  // Updated before the idle return below, so that a timer started later is charged only for the
  // time since the last tick, not for the whole idle stretch.
  lastArenaTime_ = arena->battleClock;
  if (drawTimer_ <= 0.0f) return;
  drawTimer_ -= static_cast<float>(elapsedMs) / 1000.0f;
  // Once the timer is at or below zero the earlier return catches later ticks, so the checks below
  // run once per countdown. A hand that is not empty at that moment gets nothing until another
  // move starts the timer.
  if (drawTimer_ > 0.0f) return;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles || !turnActive_ || piles->PileSize(PILE_HAND) != 0 || piles->PileSize(PILE_PLAYED) != 0) return;
  // Only the authoritative hero really draws; the effects and the used mark below follow on other
  // copies as well.
  if (hero->authoritative) piles->DrawCards(ParamTimesCounter(kCardsToDraw, 1));
  TriggerOwnerEffects(arena);
  NotifyUsed();
}

// Writes the base state, a 32-bit count, then a from byte and a to byte per move: three moves add
// 4 + 6 = 10 bytes. DecodeState must read in the same order.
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
  // Filled aside first, so a read that fails halfway leaves moves_ as it was.
  std::vector<std::pair<uint8_t, uint8_t>> moves(count);
  for (auto& [from, to] : moves)
    if (!ReadByte(stream, from) || !ReadByte(stream, to)) return false;
  moves_ = std::move(moves);
  // Without a current arena the moves are stored but start no countdown.
  if (DskDungeon* arena = DskDungeon::GetCurrentArena())
    for (const auto& [from, to] : moves_) OnCardMoved(arena, from, to);
  return true;
}
