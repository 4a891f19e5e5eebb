/*
 * Carries the end of a battle into the hero's run, and apart from that brings forced cards into
 * the starting hand. EndIntoRun wraps the end state in a short-lived EndResults, which copies the
 * inputs and writes its decisions back through references. Run first moves the battle's values
 * into the run, then scores, closes or continues it by the kind of ending, queues the next screen
 * and saves where that kind calls for it. Later steps read what earlier ones wrote, so the order
 * counts. Screen callbacks capture copies, because EndResults lasts for a single call.
 */
#include "game/rules/artifacts/battle_flow_parts.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dungeon/scene/shared_random.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/card_class.h"
#include "game/rules/edges/artifact_screen_edges.h"
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/edges/battle_edges.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/retire_helpers.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/score_run_event.h"

namespace {

// Score kinds of the battle and of the run's end.
enum ScoreKind : uint32_t {
  SCORE_BATTLE_WON = 100,
  SCORE_NO_DEATHS_IN_BATTLE = 104,
  SCORE_QUICK_WIN_WITH_BOSS = 105,
  SCORE_QUICK_WIN_AT_BOSS_LOCATION = 106,
  SCORE_NO_WOUNDS = 200,
  SCORE_NO_HEALING = 201,
  SCORE_NO_DUPLICATES = 202,
  SCORE_NO_RARE_CARDS = 203,
  SCORE_NO_EXTRA_ARTIFACTS = 204,
  SCORE_PLENTY_ARTIFACTS_VISIBLE = 205,
  SCORE_PLENTY_GEMSTONES = 206,
  SCORE_MANY_GEMSTONES = 207,
  SCORE_CARDS_COLLECTOR = 208,
  SCORE_NO_DEATHS = 209,
  SCORE_TORMENT_BONUS = 300,
  SCORE_ENDLESS_BONUS = 301,
};
// Both limits are inclusive: a win in round 10 still counts as quick and one in round 11 does not,
// while the boss's location allows 15.
constexpr uint32_t kQuickWinRounds = 10;
constexpr uint32_t kQuickBossWinRounds = 15;
constexpr int32_t kLastFloor = 12;
constexpr int32_t kFloorsPerBlock = 12;
constexpr uint8_t kRemovedAsTemporary = 1;
// The hero's location record while its battle's rewards wait.
constexpr uint8_t kRewardPending = 1;

DskCharacterInstanceBase* LocalHero(DskBattleControllerBase* controller) {
  return Vyr::Cast<DskCharacterInstanceBase>(controller->GetLocalCharacter());
}

bool IsEndless(DskCharacterInstanceBase* hero) { return hero->gameVariant == GAME_VARIANT_ENDLESS; }

// The reference held here keeps the event alive through the call, so callers can pass a newly made
// event and need not delete it.
void Push(DskCharacterInstanceBase* hero, DskRunEvent* event) {
  Vyr::StrongRef<DskRunEvent> held(event);
  hero->PushRunEvent(event);
}

void PushScore(DskCharacterInstanceBase* hero, uint32_t kind) { Push(hero, new DskScoreRunEvent(kind)); }

void PushScore(DskCharacterInstanceBase* hero, uint32_t kind, int32_t points) {
  auto* score = new DskScoreRunEvent(kind);
  score->points = points;
  Push(hero, score);
}

// Looks for a close event with the retire outcome; a run closed by death or victory gives false.
bool HasRetired(DskCharacterInstanceBase* hero) {
  for (const auto& event : hero->GetEventLog())
    if (auto* close = Vyr::Cast<DskCloseRunEvent>(event.Get()); close && close->outcome == DskCloseRunEvent::RETIRE)
      return true;
  return false;
}

// Whether the hero's selected path on its floor leads to the final boss's location: a boss of the
// twelfth floor only. The bosses of the other floors count as minibosses.
bool AtBossLocation(DskCharacterInstanceBase* hero) {
  const DskRunMapPath* path = hero->GetRunMap().GetSelectedPath(hero->GetCurrentFloor());
  const DskMonsterClass* boss = path ? path->monsterClass.Get() : nullptr;
  // Both ends of the range must be 12, so a boss that may appear on floors 11 to 12 does not
  // count. A hero without a selected path gives false.
  return boss && boss->boss && boss->floorRange.x == kLastFloor && boss->floorRange.y == kLastFloor;
}

// A change of the hero's run value to match the battle's value, as a run event.
void SyncRunValue(DskCharacterInstanceBase* hero, uint8_t param, int32_t battleValue) {
  // The event carries a difference, not the new value: a run value of 40 and a battle value of 33
  // push -7. Equal values push nothing, which keeps the log free of empty changes.
  const int32_t change = battleValue - hero->GetCharParam(param);
  if (change != 0) Push(hero, new DskCharParamEvent(param, change, false, false));
}

// Queues the way out of the battle. A battle the navigator did not lead to (none runs), or whose
// runner keeps it at its end (the debug battle), stays on its screen: the state's decision stays
// readable in its next screen.
void QueueTransition(const DskBattleControllerBase* controller, DskScreenId from, DskScreenId to,
                     std::function<void()> onSwitch) {
  IDskNavigator* navigator = GetDskGameEdges().Navigator.Get();
  // A missing navigator and a navigator without a current screen are treated alike: nothing is
  // queued and onSwitch is dropped uncalled.
  const std::optional<DskScreenId> current = navigator ? navigator->GetCurrentScreen() : std::nullopt;
  if (!current) return;
  IDskBattleShell* shell = GetDskBattleEdges().Shell.Get();
  if (shell && shell->StaysAtItsEnd(controller)) {
    Vyr::Log(Vyr::LOG_INFO, "DskEndBattleState -> the battle stays on its board at its end");
    return;
  }
  if (*current != from) {
    Vyr::Log(Vyr::LOG_INFO, "DskEndBattleState -> battle not entered through the navigator, staying");
    return;
  }
  navigator->QueueTransition(from, to, std::move(onSwitch));
}

DskScreenId BattleScreen(int32_t controllerValueA) {
  return controllerValueA == 0 ? SCREEN_BATTLE_SINGLE : SCREEN_BATTLE_MULTI;
}

// Takes the battle's runner and screen out of the application; the runner holds the controller, so
// the battle goes with them.
void RemoveBattleScreens() {
  if (IDskBattleShell* shell = GetDskBattleEdges().Shell.Get()) shell->RemoveBattleScreens();
}

// The town is drawn again as a screen. The town has no camera viewpoints to move to yet.
void ShowTown() {
  if (IDskBattleShell* shell = GetDskBattleEdges().Shell.Get()) shell->ShowTownBehindScreens();
}

// Whether every hero figure of the arena stands: none reports itself dead.
bool AllHeroesAlive(DskDungeon* arena) {
  // No arena gives false, but an arena without figures gives true. The answer is used for the
  // analytics and decides nothing in the run.
  if (!arena) return false;
  for (DskCharacterObj* figure : arena->GetCharacters())
    if (figure->IsDead()) return false;
  return true;
}

// The run half of one end state's entry: it reads the state's kind and writes its decisions.
class EndResults {
 public:
  // The state must outlive this object, since the outputs are references into it. The error code
  // is among them because the error path may reset it.
  explicit EndResults(DskEndBattleState& state)
      : kind(state.kind),
        errorCode(state.errorCode),
        errorCodeSet(state.errorCodeSet),
        controllerValueA(state.controllerValueA),
        controllerValueB(state.controllerValueB),
        runOver(state.runOver),
        savedFinished(state.savedFinished),
        savedContinuing(state.savedContinuing),
        nextScreen(state.nextScreen) {}

  void Run(DskBattleControllerBase* controller);

 private:
  void CarryBattleResults(DskBattleControllerBase* controller);
  void PushVictoryScores(DskBattleControllerBase* controller);
  void HandleBattleResult(DskBattleControllerBase* controller);
  void PushRunEndScores(DskBattleControllerBase* controller);
  // The won run's marks in the global progress: torment level, first victory, the classes it unlocks.
  void RecordVictory(DskCharacterInstanceBase* hero);
  void InitializeState_Error(DskBattleControllerBase* controller);
  void HandleAbandon(DskBattleControllerBase* controller);
  void SaveHero(DskBattleControllerBase* controller);
  // The ways out of the battle, queued on the navigator.
  void TransitionToRunSummary(DskBattleControllerBase* controller);
  void TransitionToRewards(DskBattleControllerBase* controller);
  void TransitionToTownAndParty(DskBattleControllerBase* controller);

  const uint8_t kind;
  int32_t& errorCode;
  const bool errorCodeSet;
  const int32_t controllerValueA;
  const int32_t controllerValueB;
  bool& runOver;
  bool& savedFinished;
  bool& savedContinuing;
  int32_t& nextScreen;
};

}  // namespace


void EndResults::Run(DskBattleControllerBase* controller) {
  DskCharacterInstanceBase* hero = LocalHero(controller);
  // A retired run is already closed, so nothing is carried, scored, queued or saved for it.
  if (hero && HasRetired(hero)) return;
  // Has to run before the switch: the scores read the damage and healing totals, and SaveHero
  // reads the run's hit points, all of which are updated here.
  CarryBattleResults(controller);
  switch (kind) {
    case END_VICTORY:
      PushVictoryScores(controller);
      HandleBattleResult(controller);
      break;
    case END_DEFEAT:
      HandleBattleResult(controller);
      break;
    // Leaves without SaveHero, unlike victory, defeat and abandoning.
    case END_ERROR:
      InitializeState_Error(controller);
      return;
    case END_ABANDONED:
      HandleAbandon(controller);
      break;
    default:
      return;
  }
  SaveHero(controller);
}

void EndResults::CarryBattleResults(DskBattleControllerBase* controller) {
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  Vyr::Object* local = controller->GetLocalCharacter();
  DskCharacterInstanceBase* localHero = LocalHero(controller);
  for (Vyr::Object* object : heroes) {
    auto* hero = Vyr::Cast<DskCharacterInstanceBase>(object);
    // The local hero and companions pass; heroes of other players are left out.
    if (!hero || (object != local && !Vyr::Cast<DskCharacterInstanceCompanion>(object))) continue;
    // Both references are needed because the hero may leave the party and the piles leave the hero
    // further down, and either removal could drop the last other reference.
    Vyr::StrongRef<DskCharacterInstanceBase> held(hero);
    Vyr::StrongRef<DskCharacterDungeonComponent> piles(hero->GetDungeonComponent());
    if (!piles) continue;
    // An abandoned battle leaves the run's values and totals as they were, yet the battle
    // component is still removed below.
    if (kind != END_ABANDONED) {
      // Must precede the sync, so that the run receives 1 and not 0: with 12 hit points before the
      // battle the pushed change is -11. The extra point of healing also costs the hero the
      // no-healing bonus. Companions get no such rescue.
      if (kind == END_VICTORY && object == local && piles->hitPoints == 0) {
        // A hero that fell in a won battle goes on with 1 hit point, counted as healing.
        piles->SetHP(1, "");
        ++piles->healed;
      }
      SyncRunValue(hero, CP_CURRENT_HP, piles->hitPoints);
      SyncRunValue(hero, CP_MAX_HP, piles->maxHitPoints);
      hero->damageTaken += piles->damageTaken;
      hero->healingReceived += piles->healed;
      hero->blockGained += piles->blockGained;
      hero->monstersKilled += piles->kills;
      // Reads the run value just synced, so a companion that ended the battle at 0 leaves the
      // party. The loop walks its own list of heroes, which this removal does not change.
      if (object != local && hero->GetCharParam(CP_CURRENT_HP) < 1 && localHero)
        localHero->RemoveObject(hero, DskCharacterInstanceBase::PARTY, DskCharacterInstanceBase::kRunChange);
    }
    hero->RemoveObject(piles.Get(), DskCharacterInstanceBase::COMPONENTS);
  }
}

void EndResults::PushVictoryScores(DskBattleControllerBase* controller) {
  DskCharacterInstanceBase* hero = LocalHero(controller);
  if (!hero) return;
  // A co-op hero with a stayed-in-party event gets none of the victory scores.
  if (Vyr::Cast<DskCharacterInstanceMultiLocal>(hero) && hero->GetLastStayedInPartyEvent()) return;
  PushScore(hero, SCORE_BATTLE_WON);
  DskDungeon* arena = controller->GetArena();
  // Compares living characters with the sectors of the arena: with three sectors, three living
  // characters earn the score and two do not.
  if (arena && arena->CountLivingCharacters() == static_cast<int32_t>(arena->GetSpace().GetSectorCount()))
    PushScore(hero, SCORE_NO_DEATHS_IN_BATTLE);
  const uint32_t rounds = controller->GetRound();
  // The two quick-win scores exclude each other. At the boss's location a win in round 16 earns
  // neither, even if a miniboss was killed; elsewhere a killed miniboss is required as well as the
  // round limit.
  if (AtBossLocation(hero)) {
    if (rounds <= kQuickBossWinRounds) PushScore(hero, SCORE_QUICK_WIN_AT_BOSS_LOCATION);
  } else if (rounds <= kQuickWinRounds && arena && arena->minibossesKilled > 0) {
    PushScore(hero, SCORE_QUICK_WIN_WITH_BOSS);
  }
}

// Needs a local hero; HandleBattleResult has checked for one before it calls. The style bonuses
// require a victory, while the torment and endless bonuses below are also given after a defeat.
void EndResults::PushRunEndScores(DskBattleControllerBase* controller) {
  DskCharacterInstanceBase* hero = LocalHero(controller);
  if (kind == END_VICTORY) {
    const std::vector<DskCardInstance*> deck = hero->GetDeckCards();
    const auto artifacts = DskRunHooks::GetArtifacts(hero);
    std::set<const DskCardClass*> classes;
    bool duplicates = false, rare = false;
    for (DskCardInstance* card : deck) {
      const DskCardClass* cls = card->GetCardClass();
      // The insertion reports false when the class is already in the set, so the second card of a
      // class marks the deck as having duplicates.
      if (!classes.insert(cls).second) duplicates = true;
      if (cls && (cls->rarity == 1 || cls->rarity == 2)) rare = true;
    }
    bool extra = false;
    int32_t visible = 0;
    for (const auto& artifact : artifacts) {
      const DskArtifactClass* cls = artifact->GetArtifactClass();
      if (cls && cls->type != 0) extra = true;
      if (cls && cls->isVisible) ++visible;
    }
    // The steps add up rather than replace each other: 21 gemstones earn both gemstone scores, 9
    // to 20 earn the first alone.
    const int32_t gemstones = hero->GetCharParam(CP_GEMSTONES);
    const struct {
      uint32_t kind;
      bool earned;
    } bonuses[] = {
        {SCORE_NO_WOUNDS, hero->damageTaken <= 0},
        {SCORE_NO_HEALING, hero->healingReceived <= 0},
        {SCORE_NO_DUPLICATES, !duplicates},
        {SCORE_NO_RARE_CARDS, !rare},
        {SCORE_NO_EXTRA_ARTIFACTS, !extra},
        {SCORE_PLENTY_ARTIFACTS_VISIBLE, visible >= 10},
        {SCORE_PLENTY_GEMSTONES, gemstones >= 9},
        {SCORE_MANY_GEMSTONES, gemstones >= 21},
        {SCORE_CARDS_COLLECTOR, deck.size() >= 26},
        {SCORE_NO_DEATHS, hero->deaths == 0},
    };
    for (const auto& bonus : bonuses)
      if (bonus.earned) PushScore(hero, bonus.kind);
  }
  // Taken once, after the style bonuses are pushed and before the loops, so the bonuses below do
  // not raise one another. A total of 1030 gives 257, and three torment points then push three
  // scores of 257.
  const int32_t quarter = DskRunScoreSummary(hero).total / 4;
  for (int32_t i = 0; i < hero->SumTormentPoints(); ++i) PushScore(hero, SCORE_TORMENT_BONUS, quarter);
  if (IsEndless(hero)) {
    // Each started block of twelve floors counts: floor 12 gives 11 / 12 + 1 = 1, floor 13 gives 2
    // and floor 25 gives 3.
    const int32_t blocks = (hero->GetCurrentFloor() - 1) / kFloorsPerBlock + 1;
    for (int32_t i = 0; i < blocks; ++i) PushScore(hero, SCORE_ENDLESS_BONUS, quarter);
  }
}

// Called for victory and defeat. Settles temporary artifacts, records the battle in the event log,
// then either closes the run or moves it on, and reports the result last.
void EndResults::HandleBattleResult(DskBattleControllerBase* controller) {
  DskCharacterInstanceBase* hero = LocalHero(controller);
  DskDungeon* arena = controller->GetArena();
  if (arena)
    for (DskCharacterObj* figure : arena->GetCharacters()) {
      auto* owner = Vyr::Cast<DskCharacterInstanceBase>(figure->GetCharacterInstance());
      // Figures without a run hero and those not authoritative here are passed over. This loop
      // comes before the check for a local hero, so it also works when there is none.
      if (!owner || !figure->authoritative) continue;
      for (const auto& artifact : DskRunHooks::GetArtifacts(owner)) {
        const DskArtifactClass* cls = artifact->GetArtifactClass();
        if (cls && cls->temporary && artifact->GetState() == DskArtifactInstance::STATE_ACTIVE)
          Push(owner, new DskRemoveArtifactEvent(static_cast<uint16_t>(artifact->GetId()), kRemovedAsTemporary));
      }
    }
  const bool allAlive = AllHeroesAlive(arena);
  if (!hero) return;
  hero->battleTime += controller->battleTime;
  auto* finishedEvent = new DskBattleFinishedEvent();
  // Read once, so the event, the run-over test, the leaderboard and the analytics name the same
  // floor whatever the events pushed below change.
  const uint16_t floor = hero->GetCurrentFloor();
  finishedEvent->floor = floor;
  for (Vyr::Object* member : hero->GetCompanions())
    if (auto* mate = Vyr::Cast<DskCharacterInstanceBase>(member)) {
      DskBattleFinishedEvent::Teammate teammate;
      teammate.characterClass = mate->GetCharacterClass();
      // A teammate without a selected path on this floor is still listed, with the character class
      // alone.
      if (const DskRunMapPath* path = mate->GetRunMap().GetSelectedPath(floor)) {
        teammate.monsterClass = path->monsterClass;
        teammate.locationClass = path->locationClass;
      }
      finishedEvent->teammates.push_back(teammate);
    }
  Push(hero, finishedEvent);

  // A defeat ends the run in any variant. A victory on floor 12 ends a normal run, but an endless
  // one goes on.
  runOver = kind == END_DEFEAT || (!IsEndless(hero) && floor >= kLastFloor);
  if (IsEndless(hero) && kind == END_VICTORY)
    if (IDskGame* game = DskGameEdges::Game())
      if (IDskRunLeaderboards* boards = game->GetRunLeaderboards()) boards->UploadEndlessFloor(hero, floor);
  if (runOver) {
    // The scores go in before the close event, and the summary comes last because it is built from
    // the hero as it stands at that moment.
    PushRunEndScores(controller);
    Push(hero, new DskCloseRunEvent(kind == END_DEFEAT ? DskCloseRunEvent::DEATH : DskCloseRunEvent::WIN));
    if (kind == END_VICTORY) RecordVictory(hero);
    TransitionToRunSummary(controller);
  } else {
    controller->MarkCharacterSectionsDirty();
    if (IDskBattleShell* shell = GetDskBattleEdges().Shell.Get()) shell->RefreshRunBottomBar();
    // Asked before the victory branch, so a co-op hero that stayed in the party goes to the lobby
    // and gets no reward screen.
    if (controllerValueA == 1 && Vyr::Cast<DskCharacterInstanceMultiLocal>(hero) && hero->GetLastStayedInPartyEvent()) {
      TransitionToTownAndParty(controller);
    } else if (kind == END_VICTORY) {
      // The reward screen draws its choices from this seed, also when the hero comes back to it.
      hero->locationState.Set(kRewardPending, {},
                              static_cast<int32_t>(Vyr::SharedRandomEngine().Next()));
      // The pending reward and its seed are already set here, so they are in place when Run saves
      // the hero afterwards.
      TransitionToRewards(controller);
    }
  }
  if (IDskBattleAnalytics* analytics = GetDskBattleEdges().Analytics.Get()) {
    analytics->BattleEnd(hero, kind == END_VICTORY ? IDskBattleAnalytics::VICTORY : IDskBattleAnalytics::DEFEAT,
                         static_cast<int32_t>(controller->GetRound()), controller->GetPlayedCardCount(), allAlive);
    analytics->BattleTime(floor, controller->battleTime);
  }
  // Both events live on the stack, so a listener must not keep the pointer it gets.
  DskEventBattleFinished finished(kind, controller->battleTime);
  DskGameEvents::Post(&finished);
  DskAchievementEvents::BattleFinished achievement(kind == END_VICTORY ? 0 : 1);
  DskGameEvents::Post(&achievement);
}

void EndResults::RecordVictory(DskCharacterInstanceBase* hero) {
  IDskGame* game = DskGameEdges::Game();
  if (!game) return;
  DskDuskvaneData& data = game->GetDuskvaneData();
  // The record can rise but never fall: after a win at 5, a win at 3 changes nothing. Here and
  // below a save is requested just when a value has changed.
  if (hero->SumTormentPoints() > data.unlockData.maxWonTorment) {
    data.unlockData.SetMaxWonTorment(hero->SumTormentPoints());
    game->SetPendingSave(true);
  }
  if (!data.gameModeFlag) {
    data.gameModeFlag = true;
    game->SetPendingSave(true);
  }
  // A won run opens every hero class that is not open from the start.
  DskCharacterManager* characters = DskCharacterManager::Instance();
  if (!characters) return;
  for (DskCharacterClass* cls : characters->Classes().Members()) {
    if (cls->IsUnlockedFromStart()) continue;
    // Bound as a reference, so the flag is set in the stored progress and not in a copy.
    DskClassUnlockRecord& progress = game->GetClassProgress(cls->GetName());
    if (progress.classUnlocked) continue;
    progress.classUnlocked = true;
    game->SetPendingSave(true);
  }
}

void EndResults::TransitionToRunSummary(DskBattleControllerBase* controller) {
  DskCharacterInstanceBase* hero = LocalHero(controller);
  const bool single = controller->IsSinglePlayer();
  // The summary is taken now and captured by value, because the callback removes the battle and
  // can use neither the controller nor this object.
  const DskRetireSummary info = DskRetireSummary::FromHero(hero, single, kind == END_DEFEAT);
  const bool multi = controllerValueA != 0;
  const int32_t variant = controllerValueB;
  // Set whether or not the transition is accepted, so the state shows the decision even if the
  // battle stays on its screen.
  nextScreen = SCREEN_BATTLE_SUMMARY;
  QueueTransition(controller, BattleScreen(controllerValueA), SCREEN_BATTLE_SUMMARY, [info, multi, variant] {
    RemoveBattleScreens();
    ShowTown();
    if (IDskBattleShell* shell = GetDskBattleEdges().Shell.Get()) shell->OpenRunSummary(info, multi, variant);
  });
}

void EndResults::TransitionToRewards(DskBattleControllerBase* controller) {
  // The captured reference keeps the hero alive until the callback has run, even after the battle
  // is removed.
  Vyr::StrongRef<DskCharacterInstanceBase> hero(LocalHero(controller));
  const int32_t mode = controllerValueA;
  const auto variant = static_cast<DskGameVariant>(controllerValueB);
  nextScreen = SCREEN_BATTLE_REWARD;
  QueueTransition(controller, BattleScreen(controllerValueA), SCREEN_BATTLE_REWARD, [hero, mode, variant] {
    RemoveBattleScreens();
    if (IDskBattleShell* shell = GetDskBattleEdges().Shell.Get()) shell->ShowRewards(mode, variant, hero.Get());
  });
}

void EndResults::TransitionToTownAndParty(DskBattleControllerBase* controller) {
  Vyr::StrongRef<DskCharacterInstanceBase> hero(LocalHero(controller));
  const bool coop = controllerValueA != 0;
  const int32_t mode = controllerValueA;
  const int32_t variant = controllerValueB;
  const bool error = kind == END_ERROR;
  // An error without a code reaches the lobby as an empty optional, although the state's errorCode
  // has been reset to 0 by then; the lobby can tell the two cases apart.
  const std::optional<int32_t> code = error && errorCodeSet ? std::optional<int32_t>(errorCode) : std::nullopt;
  nextScreen = coop ? SCREEN_GAME_LOBBY_MULTI : SCREEN_GAME_LOBBY_SINGLE;
  QueueTransition(controller, BattleScreen(controllerValueA), nextScreen, [hero, mode, variant, error, code] {
    // A co-op hero whose party stayed on the last floor goes on to the next one with them.
    if (Vyr::Cast<DskCharacterInstanceMultiLocal>(hero.Get()) && !error) {
      // Starts as true, so a hero without companions also moves on. One co-op teammate on another
      // floor is enough to prevent it. The pushed change is +1, which takes floor 12 to 13.
      bool allOnLastFloor = true;
      for (Vyr::Object* member : hero->GetCompanions())
        if (auto* mate = Vyr::Cast<DskCharacterInstanceMulti>(member); mate && mate->GetCurrentFloor() != kLastFloor)
          allOnLastFloor = false;
      if (allOnLastFloor) Push(hero.Get(), new DskCharParamEvent(CP_FLOOR, 1, false, false));
    }
    RemoveBattleScreens();
    GetDskArtifactEdges().LobbyTransition(hero.Get(), nullptr, mode, variant, code);
  });
}

void EndResults::InitializeState_Error(DskBattleControllerBase* controller) {
  if (!errorCodeSet) {
    Vyr::Log(Vyr::LOG_ERROR, "DskEndBattleState::InitializeState_Error -> Error code not set");
    // Written through the reference into the state, so the marker, the event and the analytics
    // below all report the same 0.
    errorCode = 0;
  }
  if (DskCharacterInstanceBase* hero = LocalHero(controller))
    Push(hero, new DskMarkerRunEvent("Error: " + std::to_string(errorCode)));
  DskEventBattleError error(errorCode);
  DskGameEvents::Post(&error);
  if (IDskBattleAnalytics* analytics = GetDskBattleEdges().Analytics.Get()) {
    analytics->BattleEnd(LocalHero(controller), IDskBattleAnalytics::ERROR, static_cast<int32_t>(controller->GetRound()),
                         0, false);
    analytics->BattleError(errorCode);
  }
  TransitionToTownAndParty(controller);
}

// Queues no transition and leaves nextScreen alone; the hero is saved by Run afterwards.
void EndResults::HandleAbandon(DskBattleControllerBase* controller) {
  DskCharacterInstanceBase* hero = LocalHero(controller);
  if (hero) Push(hero, new DskMarkerRunEvent("Battle abandoned"));
  if (IDskBattleAnalytics* analytics = GetDskBattleEdges().Analytics.Get())
    analytics->BattleEnd(hero, IDskBattleAnalytics::ABANDONED, static_cast<int32_t>(controller->GetRound()), 0, false);
}

void EndResults::SaveHero(DskBattleControllerBase* controller) {
  DskCharacterInstanceBase* hero = LocalHero(controller);
  if (!hero) return;
  // The hit points come from the run, where CarryBattleResults has put the battle's value unless
  // the battle was abandoned. A floor above 11 is the same bound as the floor >= kLastFloor test
  // in HandleBattleResult.
  const bool finishedRun = hero->GetCharParam(CP_CURRENT_HP) <= 0 || kind == END_DEFEAT ||
                           (!IsEndless(hero) && hero->GetCurrentFloor() > kLastFloor - 1);
  if (finishedRun) {
    // Exactly one of the two flags is set, matching the kind of save that follows.
    savedFinished = true;
    hero->SaveFinishedRun();
  } else {
    savedContinuing = true;
    hero->SaveContinuingRun();
  }
}

void DskBattleFlowParts::EndIntoRun(DskEndBattleState& state, DskBattleControllerBase* controller) {
  // The temporary lives until the end of this statement, within the lifetime of the state it
  // refers to.
  EndResults(state).Run(controller);
}

int32_t DskBattleFlowParts::DrawForcedCards(Vyr::Object* hero, DskCharacterDungeonComponent* piles) {
  int32_t forced = 0;
  DskRunHooks::ForEachArtifactBehaviour<DskForceStartingCardBehaviour>(
      hero, DskRunHooks::QUIET, [&](DskArtifactInstance* artifact, DskForceStartingCardBehaviour*) {
        const int16_t id = DskForceStartingCardBehaviour::GetCardId(*artifact);
        // The sign is tested before the cast, because -1 would turn into 65535 and be looked up as
        // a real id.
        DskCardInstance* card = id >= 0 ? piles->FindCardInstance(static_cast<uint16_t>(id)) : nullptr;
        if (!card) {
          return Vyr::Fail<void>("DskPlayerPrepareBattleState::DrawForcedCards (%s) -> card %d not found",
                                 artifact->GetName().c_str(), id);
        }
        // Tested anew for each card: with one place left in the hand, the first forced card takes
        // it and the second goes to the discard pile.
        const bool full = piles->PileSize(PILE_HAND) >= DskCharacterDungeonComponent::kMaxHandSize;
        piles->MoveCardFromAnyPile(card, full ? PILE_DISCARD : PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
        // Counts cards sent to the discard pile too, so the result can exceed the number that
        // reached the hand.
        ++forced;
      });
  return forced;
}
