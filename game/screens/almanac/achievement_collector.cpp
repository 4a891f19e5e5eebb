/*
 * Turns battle and run events into achievement levels and progress. ProcessEvent counts each known
 * event and hands it to Process, which grants at once or updates state that later events judge. A
 * battle start binds the hero and clears the battle's state, a turn start clears the turn's
 * counters, and the battle and run endings read what has gathered, so the order of events matters.
 * Grants for an excluded hero are refused, while the lasting kill and class records still grow.
 * Changes only set changed_; Update writes the achievement file later.
 */
#include "game/screens/almanac/achievement_collector.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/unlock_data.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "launcher/achievements/achiev_manager.h"

VYR_CLASS(DskAchievementCollector, Vyr::Object)

namespace {

using namespace DskAchievementEvents;

// One spelling serves as card tag, influence tag and damage source name, so changing it affects
// all three checks.
constexpr const char* kContraption = "contraption";

DskCharacterInstanceBase* HeroOf(Vyr::Object* object) { return Vyr::Cast<DskCharacterInstanceBase>(object); }

// A figure that is not a character gives null, and callers use that to pass over damage and kills
// that no hero caused.
DskCharacterInstanceBase* HeroOfFigure(const EmwDungObj* figure) {
  auto* character = Vyr::Cast<DskCharacterObj>(const_cast<EmwDungObj*>(figure));
  return character ? HeroOf(character->GetCharacterInstance()) : nullptr;
}

std::string ClassName(const DskCharacterInstanceBase* hero) {
  DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  return cls ? cls->GetName() : std::string();
}

// The highest level whose threshold the value reaches; 0 below the first.
uint32_t LevelOf(int32_t value, int32_t first, int32_t second, int32_t third) {
  // The highest threshold is tested first, so the three must ascend. With 15, 25 and 50, a value
  // of 30 gives level 2. Callers take 0 as no grant.
  return value >= third ? 3 : value >= second ? 2 : value >= first ? 1 : 0;
}

int32_t CostOf(const DskCardInstance* card) { return card->Params().values[3]; }

// The battle figure id the influences of the hero are linked to; 0 without a figure.
uint32_t FigureIdOf(DskCharacterInstanceBase* hero) {
  DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr;
  DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
  return figure ? figure->id : 0;
}

DskDuskvaneData* GlobalProgress() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  return game ? &game->GetDuskvaneData() : nullptr;
}

void MarkProgressChanged() {
  if (DuskvaneGame* game = DuskvaneGame::Instance()) game->SetPendingSave(true);
}

}  // namespace

DskAchievementCollector::DskAchievementCollector(std::string name) : Vyr::Object(std::move(name)) {}

DskAchievementCollector::~DskAchievementCollector() = default;

bool DskAchievementCollector::IsAchievementEvent(const Vyr::VyrEvent* event) {
  return event && event->kind == &DskAchievementEvents::kTag;
}

DskCharacterInstanceBase* DskAchievementCollector::GetHero() const { return HeroOf(hero_.GetAs<Vyr::Object>()); }

// The hero is held weakly, so the collector does not keep it alive. GetHero can return null
// between any two events, and each use has to check for it.
void DskAchievementCollector::SetHero(DskCharacterInstanceBase* hero) { hero_ = Vyr::WeakRef(hero); }

// One set flag is enough to bar a hero. No hero counts as not excluded, so grants still go through
// when none is bound.
bool DskAchievementCollector::IsExcluded(const DskCharacterInstanceBase* hero) {
  if (!hero) return false;
  return std::any_of(hero->achievementExclusions.begin(), hero->achievementExclusions.end(),
                     [](bool set) { return set; });
}

bool DskAchievementCollector::Excluded() const { return IsExcluded(GetHero()); }

uint32_t DskAchievementCollector::StoredLevel(uint32_t id) {
  OrvAchievManager* manager = OrvAchievManager::Instance();
  // Ids start at 1 while entries start at 0, so id 49 reads entries[48]. Id 0, an id past the end
  // and a missing manager all read as level 0.
  if (!manager || id < 1 || id > manager->entries.size()) return 0;
  return manager->entries[id - 1].level;
}

uint32_t DskAchievementCollector::StoredProgress(uint32_t id) {
  OrvAchievManager* manager = OrvAchievManager::Instance();
  if (!manager || id < 1 || id > manager->entries.size()) return 0;
  return manager->entries[id - 1].progress;
}

void DskAchievementCollector::GrantLevel(uint32_t id, uint32_t level) {
  if (Excluded()) return;
  changed_ = true;
  if (OrvAchievManager* manager = OrvAchievManager::Instance())
    if (StoredLevel(id) < level) manager->UnlockLevel(id, level);
}

void DskAchievementCollector::AddProgress(uint32_t id, uint32_t amount) {
  if (Excluded()) return;
  changed_ = true;
  if (OrvAchievManager* manager = OrvAchievManager::Instance()) manager->AddProgress(id, amount);
}

// Makes the progress a record of the highest value: with 40 stored, a value of 55 adds 15 and a
// value of 30 adds nothing. Values of zero or less are rejected before the unsigned cast, where a
// negative one would become huge.
void DskAchievementCollector::RaiseProgress(uint32_t id, int32_t value) {
  const uint32_t stored = StoredProgress(id);
  if (value > 0 && stored < static_cast<uint32_t>(value)) AddProgress(id, static_cast<uint32_t>(value) - stored);
}

int DskAchievementCollector::Update(Vyr::VyrTime elapsed) {
  // The lost gamble is reported while the hero still has one gemstone, so whether it was taken can
  // only be seen on a later update. The flag is good for one look.
  if (gamblePending_) {
    // The gamble value is the hero's gemstones: the lost gamble took the last one.
    if (DskCharacterInstanceBase* hero = GetHero(); hero && hero->GetCharParam(CP_GEMSTONES) == 0) GrantLevel(49, 3);
    gamblePending_ = false;
  }
  saveTimer_ += elapsed;
  // Outside battle a change is written at the next update, in battle at most once per
  // kSaveInterval. The timer also runs without changes, so the first change after a long quiet
  // spell is written at the next update even in battle.
  if (changed_ && (!inBattle_ || saveTimer_ >= kSaveInterval)) {
    changed_ = false;
    saveTimer_ = 0.0f;
    if (OrvAchievManager* manager = OrvAchievManager::Instance()) manager->SaveAchievements();
  }
  return 1;
}

int DskAchievementCollector::ProcessEvent(Vyr::VyrEvent* event) {
  if (AchievementEvent* achievement = AsAchievementEvent(event)) {
    const int32_t kind = achievement->GetKind();
    if (kind >= 0 && kind < KIND_COUNT) {
      ++received_[static_cast<size_t>(kind)];
      Process(*achievement);
    }
  }
  return 1;
}

// Each case casts to the struct that goes with its kind without a further check, so an event must
// carry the kind of its own type.
void DskAchievementCollector::Process(AchievementEvent& event) {
  switch (event.GetKind()) {
    case KIND_ENTERED_LOBBY: SetHero(static_cast<EnteredLobby&>(event).hero); break;
    case KIND_BATTLE_STARTED: OnBattleStarted(static_cast<BattleStarted&>(event).hero); break;
    case KIND_BATTLE_FINISHED: OnBattleFinished(static_cast<BattleFinished&>(event).defeat); break;
    case KIND_RUN_COMPLETE: {
      auto& complete = static_cast<RunComplete&>(event);
      OnRunComplete(complete.time, complete.tormentPoints, complete.won);
      break;
    }
    case KIND_TURN_STARTED: OnTurnStarted(static_cast<TurnStarted&>(event).turn); break;
    case KIND_PLAYER_TURN_STARTED: {
      // Figures may have come or gone since the last binding, so the party is bound again first.
      // The count then waits in membersCounted_ until OnTurnStarted sets it against the damage
      // taken.
      BindParty();
      const std::vector<PartyMember> members = PartyMembers();
      membersCounted_ = static_cast<int32_t>(std::count_if(members.begin(), members.end(), [](const PartyMember& m) {
        return m.firstTurnValue >= 1 && m.secondTurnValue == 2;
      }));
      break;
    }
    case KIND_PLAYER_TURN_ENDED: OnPlayerTurnEnded(); break;
    case KIND_ENTERED_ADVENTURE:
    case KIND_LEFT_ADVENTURE:
      // Cleared on entering and on leaving, so an upgrade chain never spans two adventures.
      upgrades_.clear();
      inAdventure_ = event.GetKind() == KIND_ENTERED_ADVENTURE;
      break;
    case KIND_MONSTER_KILLED: OnMonsterKilled(static_cast<MonsterKilled&>(event)); break;
    case KIND_MONSTER_DAMAGED: OnMonsterDamaged(static_cast<MonsterDamaged&>(event)); break;
    case KIND_PLAYER_DAMAGED: damageTaken_ += static_cast<PlayerDamaged&>(event).damage; break;
    case KIND_PLAYER_KILLED: {
      auto& killed = static_cast<PlayerKilled&>(event);
      if (killed.byMissile && ClassName(HeroOf(killed.victim)) == "warrior") GrantLevel(39, 3);
      break;
    }
    case KIND_PLAYER_DIED:
      // The first test matters when no hero is bound: GetHero is then null, and a null event hero
      // would equal it.
      if (static_cast<PlayerDied&>(event).hero && static_cast<PlayerDied&>(event).hero == GetHero()) died_ = true;
      break;
    case KIND_PLAYER_BLOCK_CHANGED: {
      const int32_t block = static_cast<PlayerBlockChanged&>(event).block;
      if (block >= 1) RaiseProgress(8, block);
      break;
    }
    case KIND_CARD_EVENT: {
      auto& card = static_cast<CardEvent&>(event);
      const Vyr::VyrEvent* record = card.cardEvent;
      if (record && (record->kind == &DskEventCardAdded::kKind || record->kind == &DskEventCardMoved::kKind))
        OnCardEvent(card.component);
      break;
    }
    case KIND_SOMEONE_PLAYED_CARD: {
      auto& played = static_cast<SomeonePlayedCardEvent&>(event);
      // Teammates' plays are recorded as well, under their own hero, because OnPlayerTurnEnded
      // judges each hero apart.
      if (DskCharacterInstanceBase* hero = HeroOfFigure(played.player)) ++turnRecord_[hero].cardPlays;
      break;
    }
    case KIND_DECK_EVENT: OnDeckEvent(static_cast<DeckEvent&>(event).hero); break;
    case KIND_PLAYER_KILLED_BY_ROTTEN:
      if (DskIsLocalHero(static_cast<PlayerKilledByRotten&>(event).hero)) GrantLevel(25, 3);
      break;
    case KIND_STAMINA_BURST: {
      auto& burst = static_cast<StaminaBurst&>(event);
      if (!DskIsLocalHero(burst.hero)) break;
      // Equality makes this fire on the fifth burst only; the counter starts over with each turn
      // and each battle.
      if (++staminaBursts_ == 5) GrantLevel(28, 3);
      if (burst.cardClass && burst.cardClass->rarity == 3) GrantLevel(27, 3);
      break;
    }
    case KIND_CHARACTER_PARAM_CHANGED: OnCharacterParamChanged(static_cast<CharacterParamChanged&>(event)); break;
    case KIND_SINISTER_REVERENCE_LIMIT_REACHED: limitReached_ = true; break;
    case KIND_STUNNED_AND_FROZEN: GrantLevel(45, 3); break;
    case KIND_LOST_GAMBLE:
      if (DskCharacterInstanceBase* hero = GetHero(); hero && hero->GetCharParam(CP_GEMSTONES) == 1) gamblePending_ = true;
      break;
    case KIND_UPGRADED_CARD: OnUpgradedCard(static_cast<UpgradedCard&>(event)); break;
    case KIND_INFLUENCE_PUSHED: OnInfluencePushed(static_cast<InfluencePushed&>(event)); break;
    default: break;
  }
}

void DskAchievementCollector::OnBattleStarted(DskCharacterInstanceBase* hero) {
  SetHero(hero);
  // Emptied before binding, because BindParty falls back on figures it already knows and could
  // otherwise take one from the previous battle.
  party_.clear();
  BindParty();
  startHP_ = hero ? hero->GetCharParam(CP_CURRENT_HP) : 0;
  turnDamage_ = contraptionDamage_ = damageTaken_ = staminaBursts_ = membersCounted_ = 0;
  died_ = bossKilled_ = limitReached_ = contraptionOnly_ = contraptionSeen_ = false;
  turnRecord_.clear();
  inBattle_ = true;
  DskDuskvaneData* data = GlobalProgress();
  if (!hero || !data) return;
  std::vector<std::string>& classes = data->achievements.classNames;
  const std::string name = ClassName(hero);
  // The list is kept sorted and free of duplicates, and lower_bound relies on the order: with only
  // "warrior" stored, "tinkerer" goes in front of it, and a second battle as tinkerer inserts
  // nothing.
  auto at = std::lower_bound(classes.begin(), classes.end(), name);
  if (at == classes.end() || *at != name) {
    classes.insert(at, name);
    MarkProgressChanged();
  }
  RaiseProgress(11, static_cast<int32_t>(classes.size()));
}

void DskAchievementCollector::OnTurnStarted(int32_t turn) {
  // Judges the turn that has just ended, so it has to come before the resets below. Until a player
  // turn has started in this battle membersCounted_ is 0 and nothing is granted.
  if (membersCounted_ == 3 && damageTaken_ == 0) GrantLevel(37, 3);
  turn_ = turn;
  staminaBursts_ = damageTaken_ = turnDamage_ = contraptionDamage_ = 0;
  turnRecord_.clear();
}

void DskAchievementCollector::OnPlayerTurnEnded() {
  // Counts the heroes who dealt at least 15 damage this turn without playing a card. The count is
  // itself the level, hence the cap: four such heroes give level 3. A hero with 20 damage and one
  // card play does not count.
  const int32_t n = std::min<int32_t>(3, static_cast<int32_t>(std::count_if(
                                             turnRecord_.begin(), turnRecord_.end(), [](const auto& entry) {
                                               return entry.second.damage > 14 && entry.second.cardPlays == 0;
                                             })));
  if (Excluded() || n <= static_cast<int32_t>(StoredLevel(38))) return;
  if (OrvAchievManager* manager = OrvAchievManager::Instance()) manager->UnlockLevel(38, static_cast<uint32_t>(n));
  changed_ = true;
}

void DskAchievementCollector::BindParty() {
  // Only a DskCharacterInstanceMulti has a party here. For other heroes the list ends empty, and
  // the party grants in OnBattleFinished cannot fire.
  auto* hero = Vyr::Cast<DskCharacterInstanceMulti>(GetHero());
  if (!hero) {
    party_.clear();
    return;
  }
  std::vector<Vyr::Object*> heroes{hero};
  for (Vyr::Object* teammate : hero->GetTeammates()) heroes.push_back(teammate);
  std::vector<std::pair<Vyr::WeakRef, Vyr::WeakRef>> bound;
  for (Vyr::Object* member : heroes) {
    auto* instance = Vyr::Cast<DskCharacterInstanceBase>(member);
    DskCharacterDungeonComponent* piles = instance ? instance->GetDungeonComponent() : nullptr;
    Vyr::RefObj* figure = piles ? piles->GetCharacterObj() : nullptr;
    // A hero whose component no longer leads to a figure keeps the one bound earlier, as long as
    // that figure is alive.
    if (!figure)
      for (const auto& [known, knownFigure] : party_)
        if (known.Get() == member) figure = knownFigure.Get();
    // A teammate with no figure in this battle fights elsewhere.
    if (figure) bound.emplace_back(Vyr::WeakRef(member), Vyr::WeakRef(figure));
  }
  party_ = std::move(bound);
}

std::vector<DskAchievementCollector::PartyMember> DskAchievementCollector::PartyMembers() const {
  std::vector<PartyMember> members;
  for (const auto& [hero, bound] : party_) {
    if (!hero.IsAlive()) continue;
    PartyMember member;
    member.hero = hero.GetAs<Vyr::Object>();
    auto* figure = bound.GetAs<DskCharacterObj>();
    if (figure) {
      // The battle's end takes the local hero's battle values before it reports, and lifts a hero
      // felled in a won battle back to 1 hit point: its figure still lies dead.
      DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
      const bool felled = figure->IsDead() || (piles && piles->hitPoints <= 0);
      member.endOfBattle = !felled;
      if (piles) {
        member.firstTurnValue = piles->hitPoints;
        member.secondTurnValue = felled || piles->turnEnded ? TURN_OVER : TURN_OPEN;
      }
    }
    members.push_back(member);
  }
  return members;
}

void DskAchievementCollector::OnBattleFinished(int32_t defeat) {
  inBattle_ = false;
  DskCharacterInstanceBase* hero = GetHero();
  bool heroFlag = false;
  std::vector<bool> others;
  const std::vector<PartyMember> members = PartyMembers();
  for (const PartyMember& member : members) {
    if (hero && member.hero == hero)
      heroFlag = member.endOfBattle;
    else
      others.push_back(member.endOfBattle);
  }
  if (defeat == 0 && hero) {
    if (turn_ == 1) GrantLevel(6, 3);
    if (startHP_ == 1 && !died_) GrantLevel(18, 3);
    if (hero->GetCharParam(CP_CURRENT_HP) == hero->GetCharParam(CP_MAX_HP)) GrantLevel(19, 3);
    if (hero->GetDeckCards().size() <= 2) GrantLevel(33, 3);
    if (bossKilled_ && !limitReached_) GrantLevel(42, 3);
    // The two grants exclude each other: one is for a hero still standing, the other for a fallen
    // hero whose teammates all stand. The emptiness test is needed because all_of is true for an
    // empty list.
    if (heroFlag)
      GrantLevel(48, 3);
    else if (!others.empty() && std::all_of(others.begin(), others.end(), [](bool f) { return f; }))
      GrantLevel(47, 3);
    if (contraptionSeen_ && contraptionOnly_) GrantLevel(59, 3);
    // Once a battle of the run saw other damage the run's record stays so.
    const bool spoiled = hero->contraptionOnly.has_value() && !*hero->contraptionOnly;
    // The hero's record is unset, true or false. A won battle with contraption damage alone stores
    // true, one without damage by the hero changes nothing, a mixed one stores false, and from
    // then on false stays.
    if (!spoiled && contraptionSeen_) hero->contraptionOnly = contraptionOnly_;
  }
  // heroFlag also proves that the member list is not empty, so all_of cannot succeed on nothing.
  if (heroFlag && std::all_of(members.begin(), members.end(), [](const PartyMember& m) { return m.endOfBattle; }))
    GrantLevel(41, 3);
}

int32_t DskAchievementCollector::CountCompletedClasses() {
  DskCharacterManager* characters = DskCharacterManager::Instance();
  if (!characters) return 0;
  DskArtifactManager* artifacts = DskArtifactManager::Instance();
  DskCardManager* cards = DskCardManager::Instance();
  int32_t complete = 0;
  for (DskCharacterClass* cls : characters->Classes().Members()) {
    if (!cls) continue;
    bool locked = false;
    if (artifacts)
      for (DskArtifactClass* artifact : artifacts->Artifacts().Members())
        if (artifact && artifact->className == cls->GetName() && !DskUnlocks::IsArtifactUnlocked(artifact))
          locked = true;
    if (cards)
      for (DskCardGroup* group : cards->Groups().Members())
        if (group && group->className == cls->GetName())
          for (DskCardClass* card : group->Cards().Members())
            if (!DskUnlocks::IsCardUnlocked(card)) locked = true;
    if (!locked) ++complete;
  }
  // The result is passed on as an achievement level, so it stops at 3.
  return std::min(complete, 3);
}

void DskAchievementCollector::OnRunComplete(float time, int32_t tormentPoints, bool won) {
  // Stands before the won test, so a lost run can earn this grant too.
  if (const int32_t completed = CountCompletedClasses(); completed > 0) GrantLevel(10, static_cast<uint32_t>(completed));
  if (!won) return;
  AddProgress(1, 1);
  // Whole minutes are compared, so each limit reaches to the end of its minute: 1859 seconds give
  // 30 and level 3, 1860 seconds give 31 and level 2.
  const double minutes = std::floor(static_cast<double>(time) / 60.0);
  if (minutes <= 30)
    GrantLevel(2, 3);
  else if (minutes <= 45)
    GrantLevel(2, 2);
  else if (minutes <= 60)
    GrantLevel(2, 1);
  RaiseProgress(9, tormentPoints);

  DskCharacterInstanceBase* hero = GetHero();
  if (!hero) return;
  if (Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero)) {
    // Past companions count as well as present ones, so a hero who had company earlier in the run
    // does not pass as alone.
    std::vector<Vyr::Object*> party, past;
    hero->EnumObjects(DskCharacterInstanceBase::PARTY, party);
    hero->EnumObjects(DskCharacterInstanceBase::PAST_COMPANIONS, past);
    if (party.empty() && past.empty()) GrantLevel(20, 3);
  }
  CheckRunLog(*hero);
  CheckRunMap(*hero);
  // turn_ still holds the turn number of the last battle, since nothing resets it when a battle
  // ends.
  if (turn_ == 1) GrantLevel(32, 3);
  if (hero->deaths == 0) GrantLevel(35, 3);
  if (DskTormentManager* torments = DskTormentManager::Instance())
    if (DskTormentClass* pacifist = torments->FindTormentClass("pacifist", false);
        pacifist && hero->HasTorment(pacifist) && hero->monstersKilled == 0)
      GrantLevel(43, 3);
  if (hero->GetCharParam(CP_CURRENT_HP) == 1) {
    std::vector<Vyr::Object*> party;
    hero->EnumObjects(DskCharacterInstanceBase::PARTY, party);
    // An empty party passes, so a lone hero at 1 hit point qualifies; a party entry that is not a
    // hero is ignored.
    const bool allAtOne = std::all_of(party.begin(), party.end(), [](Vyr::Object* member) {
      auto* mate = HeroOf(member);
      return !mate || mate->GetCharParam(CP_CURRENT_HP) == 1;
    });
    if (allAtOne) GrantLevel(44, 3);
  }
  if (ClassName(hero) == "tinkerer") {
    const std::vector<DskCardInstance*> deck = hero->GetDeckCards();
    const bool any = std::any_of(deck.begin(), deck.end(), [](DskCardInstance* card) {
      return card->GetCardClass() && card->GetCardClass()->HasTag(kContraption);
    });
    if (!any) GrantLevel(62, 3);
  }
  if (hero->contraptionOnly.value_or(false)) GrantLevel(60, 3);
}

// Reads the whole log once and judges afterwards. Each grant here is for something that never
// happened in the run, so only the end of the log can settle it.
void DskAchievementCollector::CheckRunLog(DskCharacterInstanceBase& hero) {
  const DskRunEventList& log = hero.GetEventLog();
  int32_t addedCards = 0, removedCards = 0, artifacts = 0, goldGains = 0, hpLoss = 0;
  // The log holds its events through the loop.
  const DskRemoveCardEvent* lastUpgrade = nullptr;
  for (const auto& held : log) {
    const DskRunEvent* event = held.Get();
    if (!event) continue;
    if (auto* added = dynamic_cast<const DskAddCardEvent*>(event)) {
      // The new card of an upgrade takes the removed one's id: no card was added.
      if (lastUpgrade && lastUpgrade->instanceId == added->instanceId) {
        lastUpgrade = nullptr;
        continue;
      }
      // Cards of the starting deck and cards bound to an artifact do not count as additions.
      if (!added->startingCard && !added->artifactBound) ++addedCards;
    } else if (auto* removed = dynamic_cast<const DskRemoveCardEvent*>(event)) {
      // An upgrade shows in the log as a removal followed by an addition with the same instance
      // id. Removing card 7 for an upgrade and adding card 7 again leaves both counters alone,
      // while a removal with reason REMOVE raises removedCards.
      if (removed->reason == DskRemoveCardEvent::UPGRADE) lastUpgrade = removed;
      if (removed->reason == DskRemoveCardEvent::REMOVE) ++removedCards;
    } else if (auto* artifact = dynamic_cast<const DskAddArtifactEvent*>(event)) {
      const DskArtifactClass* cls = artifact->artifactClass.Get();
      if (cls && !cls->temporary && cls->isVisible && cls->type != 4) ++artifacts;
    } else if (auto* param = dynamic_cast<const DskCharParamEvent*>(event)) {
      if (param->starting) continue;
      if (param->param == CP_GEMSTONES && param->change > 0) ++goldGains;
      // Only losses are summed, as negative numbers, so healing cannot cancel them: a change of -5
      // and then +5 leaves -5.
      if (param->param == CP_CURRENT_HP && param->change < 0) hpLoss += param->change;
    }
  }
  if (log.empty() || goldGains == 0) GrantLevel(21, 3);
  if (artifacts == 0) GrantLevel(23, 3);
  if (addedCards == 0 && removedCards == 0) GrantLevel(24, 3);
  if (hpLoss == 0 && hero.damageTaken == 0) GrantLevel(22, 3);
}

void DskAchievementCollector::CheckRunMap(DskCharacterInstanceBase& hero) {
  const std::vector<DskRunMapFloor>& floors = hero.GetRunMap().Floors();
  const size_t current = hero.GetCurrentFloor();
  bool everyPath = true;
  for (size_t index = current; index < floors.size(); ++index) {
    const DskRunMapFloor& floor = floors[index];
    const size_t choice = floor.hasSelection ? floor.selectedPath : 0;
    // The test passes only when the chosen path is the floor's last one: with 3 paths, index 2
    // passes and index 0 does not. A floor without a selection is taken as index 0, so it passes
    // with exactly one path.
    if (floor.paths.size() != choice + 1) everyPath = false;
  }
  if (current >= floors.size() || everyPath) GrantLevel(30, 3);
}

bool DskAchievementCollector::AllBossesKilled(const std::map<std::string, uint32_t>& kills) {
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  // A missing manager must not look like an empty list of bosses, which would pass.
  if (!monsters) return false;
  for (DskMonsterClass* monster : monsters->Monsters().Members()) {
    if (!monster || !monster->boss) continue;
    const std::string& name = monster->GetName();
    // Bosses skipped here are not demanded: names beginning with dev_, and those whose floor range
    // is exactly 12 to 12. A boss for floors 10 to 12 is still needed.
    if (name.rfind("dev_", 0) == 0 || (monster->floorRange.x == 12 && monster->floorRange.y == 12)) continue;
    auto it = kills.find(name);
    if (it == kills.end() || it->second == 0) return false;
  }
  return true;
}

void DskAchievementCollector::OnMonsterKilled(const MonsterKilled& event) {
  DskMonsterClass* monster = event.monster;
  if (DskDuskvaneData* data = GlobalProgress(); data && monster) {
    // Kill counts are lasting progress and rise for each reported kill of a known class, whoever
    // made it and even for an excluded hero; exclusion only stops the grants.
    ++data->achievements.killCounts[monster->GetName()];
    MarkProgressChanged();
    if (monster->boss) {
      const std::string& name = monster->GetName();
      if (name == "antipope") {
        GrantLevel(4, 3);
        bossKilled_ = true;
      } else if (name == "archdemon") {
        GrantLevel(5, 3);
      } else if (name == "cook") {
        GrantLevel(54, 3);
      }
      // The count above already includes this kill, so the last missing boss completes the set at
      // once.
      if (AllBossesKilled(data->achievements.killCounts)) GrantLevel(3, 3);
    }
  }
  DskCharacterInstanceBase* killer = HeroOfFigure(event.killer);
  // The influence is looked up on the killer's own figure, not on the monster, and needs a counter
  // of at least 10.
  if (killer && DskIsLocalHero(killer))
    if (DskDungeon* arena = DskDungeon::GetCurrentArena())
      if (DskInfluenceController* influences = arena->GetInfluenceController())
        if (DskInfluenceInstanceBase* weak = influences->FindCharacterInfluence("weak", event.killer->id);
            weak && weak->GetCounter() > 9)
          GrantLevel(36, 3);
  if (event.sourceName == kContraption && turn_ == 1) GrantLevel(61, 3);
}

void DskAchievementCollector::OnMonsterDamaged(const MonsterDamaged& event) {
  // Adds up damage from every source, so damage without a hero behind it counts too. With nothing
  // stored, hits of 12 and 9 in one turn raise the progress to 12 and then to 21.
  turnDamage_ += event.damage;
  if (turnDamage_ > 0) RaiseProgress(7, turnDamage_);
  DskCharacterInstanceBase* attacker = HeroOfFigure(event.attacker);
  if (!attacker) return;
  turnRecord_[attacker].damage += event.damage;
  // Teammates' damage ends here, having been noted for their own turn record; the contraption
  // checks below concern the bound hero alone.
  if (attacker != GetHero()) return;
  if (event.sourceName == kContraption) {
    contraptionDamage_ += event.damage;
    if (const uint32_t level = LevelOf(contraptionDamage_, 15, 25, 50)) GrantLevel(56, level);
    // contraptionSeen_ in effect means that the hero has dealt some damage this battle, so only
    // the first hit can set contraptionOnly_ to true.
    if (!contraptionSeen_) contraptionOnly_ = true;
    contraptionSeen_ = true;
  } else {
    Vyr::Log(Vyr::LOG_TRACE, "DskAchievementCollector::OnMonsterDamaged -> %d damage from non-contraption",
             static_cast<int>(event.damage));
    // Set here as well, so that a contraption hit after other damage cannot turn contraptionOnly_
    // back to true.
    contraptionSeen_ = true;
    contraptionOnly_ = false;
  }
}

void DskAchievementCollector::OnCardEvent(DskCharacterDungeonComponent* piles) {
  if (!piles) return;
  int32_t status = 0, others = 0;
  for (uint8_t pile : {PILE_HAND, PILE_DRAW, PILE_DISCARD, PILE_PLAYED})
    for (DskCardInstance* card : piles->Pile(pile)) {
      const DskCardClass* cls = card ? card->GetCardClass() : nullptr;
      if (!cls) continue;
      (cls->type == DskCardClass::TYPE_STATUS ? status : others) += 1;
    }
  if (status > others) GrantLevel(12, 3);
  const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  // The grants need at least five cards in hand; this also keeps all_of from passing on an empty
  // one.
  if (hand.size() < 5) return;
  if (std::all_of(hand.begin(), hand.end(), [](DskCardInstance* card) { return card && CostOf(card) >= 3; }))
    GrantLevel(13, 3);
  else if (std::all_of(hand.begin(), hand.end(), [](DskCardInstance* card) { return card && CostOf(card) <= 0; }))
    GrantLevel(14, 3);
}

void DskAchievementCollector::OnDeckEvent(DskCharacterInstanceBase* hero) {
  if (!DskIsLocalHero(hero)) return;
  size_t total = 0, uncommon = 0, attacks = 0, skills = 0, influences = 0;
  for (DskCardInstance* card : hero->GetDeckCards()) {
    const DskCardClass* cls = card ? card->GetCardClass() : nullptr;
    // Counted before the class check, so a single card without a class keeps each grant for a
    // uniform deck from firing.
    ++total;
    if (!cls) continue;
    if (cls->rarity == 2) ++uncommon;
    if (cls->type == DskCardClass::TYPE_ATTACK) ++attacks;
    if (cls->type == DskCardClass::TYPE_SKILL) ++skills;
    if (cls->type == DskCardClass::TYPE_INFLUENCE) ++influences;
  }
  if (total > 34) GrantLevel(46, 3);
  if (total > 0 && uncommon == total) GrantLevel(52, 3);
  // With no cards each counter equals total, and the first test below would pass.
  if (total == 0) return;
  if (attacks == total)
    GrantLevel(15, 3);
  else if (skills == total)
    GrantLevel(16, 3);
  else if (influences == total)
    GrantLevel(17, 3);
}

void DskAchievementCollector::OnCharacterParamChanged(const CharacterParamChanged& event) {
  if (!DskIsLocalHero(event.hero)) return;
  if (event.param == CP_MAX_HP && event.value > 49) GrantLevel(40, 3);
  if (event.param == CP_FLOOR && event.hero->gameVariant == GAME_VARIANT_ENDLESS)
    if (const uint32_t level = LevelOf(event.value, 13, 19, 25)) GrantLevel(53, level);
}

void DskAchievementCollector::OnUpgradedCard(const UpgradedCard& event) {
  if (!inAdventure_) return;
  Upgrade& upgrade = upgrades_[event.cardId];
  // The class before the first upgrade is kept, so a card upgraded more than once in an adventure
  // is judged from where it began: rarity 3 at the start and 2 after the second upgrade still
  // grants.
  if (!upgrade.first) upgrade.first = event.oldClass;
  upgrade.current = event.newClass;
  if (upgrade.first && upgrade.first->rarity == 3 && event.newClass && event.newClass->rarity == 2) GrantLevel(34, 3);
}

void DskAchievementCollector::OnInfluencePushed(const InfluencePushed& event) {
  DskCharacterInstanceBase* target = HeroOf(event.owner);
  if (!DskIsLocalHero(target) || !event.influence) return;
  DskInfluenceController* controller = event.controller;
  const uint32_t figure = FigureIdOf(target);
  DskInfluenceClass* cls = event.influence->GetInfluenceClass();
  if (cls && cls->HasTag(kContraption) && controller) {
    const int32_t count = controller->CountInfluenceByTag(figure, DskInfluenceController::COUNT_INSTANCES, kContraption);
    if (const uint32_t level = LevelOf(count, 4, 8, 12)) GrantLevel(55, level);
  }
  const std::string name = cls ? cls->GetName() : std::string("Nullptr");
  if (name == "screws") {
    // The counter is added to the progress, not compared with it. Zero and negative values are
    // skipped, because the unsigned cast would turn a negative one into a huge amount.
    if (const int32_t value = event.influence->GetCounter(); value > 0) AddProgress(57, static_cast<uint32_t>(value));
  } else if (name == "crystals" && controller) {
    // Here the counters are summed, where the tag check above counts instances: two influences
    // with counters of 5 and 8 make 13 and give level 2.
    const int32_t sum = controller->CountInfluence("crystals", figure, DskInfluenceController::COUNT_SUM_COUNTERS);
    if (const uint32_t level = LevelOf(sum, 6, 12, 20)) GrantLevel(58, level);
  }
}
