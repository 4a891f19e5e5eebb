#pragma once
// The game's achievements: the game object hands every achievement event to this collector, which
// it creates at its start under the name "Achievements". The collector keeps per-battle and
// per-adventure counters about the local player's hero, applies the achievement rules and reports
// levels and progress to the launcher's achievement manager, which stores them. It fills the monster
// kill counts and the list of classes that started a battle in the game's global progress.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/edges/achievement_event.h"

class DskCharacterInstanceBase;
class DskCharacterDungeonComponent;
class DskMonsterClass;

class DskAchievementCollector : public Vyr::Object {
  VYR_DECLARE_CLASS(DskAchievementCollector)
 public:
  static constexpr const char* kInstanceName = "Achievements";
  // In battle a change is saved at most this often (seconds); outside battles in the next frame.
  static constexpr float kSaveInterval = 1.0f;

  explicit DskAchievementCollector(std::string name = "unnamed");
  ~DskAchievementCollector() override;

  // The lost-gamble check, then the throttled save of the achievements; 1.
  int Update(Vyr::VyrTime elapsed) override;
  // Takes achievement events only; never consumes one (1).
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Whether the event is an achievement event.
  static bool IsAchievementEvent(const Vyr::VyrEvent* event);

  // Reports to the achievement manager, unless the hero is excluded from achievements: a level when
  // the achievement is below it, and progress.
  void GrantLevel(uint32_t id, uint32_t level);
  void AddProgress(uint32_t id, uint32_t amount);
  // Raises the stored progress of the achievement to the value (never lowers it).
  void RaiseProgress(uint32_t id, int32_t value);

  // What the counters hold, for the screens that show them and for checks.
  DskCharacterInstanceBase* GetHero() const;
  void SetHero(DskCharacterInstanceBase* hero);
  int32_t GetTurn() const { return turn_; }
  int32_t GetTurnDamage() const { return turnDamage_; }
  int32_t GetContraptionDamage() const { return contraptionDamage_; }
  int32_t GetDamageTaken() const { return damageTaken_; }
  int32_t GetStaminaBursts() const { return staminaBursts_; }
  bool IsInBattle() const { return inBattle_; }
  bool IsInAdventure() const { return inAdventure_; }
  bool HasDied() const { return died_; }
  bool IsBossKilled() const { return bossKilled_; }
  bool IsLimitReached() const { return limitReached_; }
  bool IsGamblePending() const { return gamblePending_; }
  bool IsChanged() const { return changed_; }
  size_t GetUpgradeCount() const { return upgrades_.size(); }
  // Events received per kind since the collector was made.
  const std::array<uint32_t, DskAchievementEvents::KIND_COUNT>& GetReceived() const { return received_; }

  // One member of the co-op hero's party in its battle: the hero itself or a teammate, read from its
  // battle figure.
  struct PartyMember {
    Vyr::Object* hero = nullptr;
    // The member stands at the battle's end: its figure lives and was never felled.
    bool endOfBattle = false;
    // Read at a player turn's start: the member's hit points, and its turn (TURN_OUT, TURN_OVER or
    // TURN_OPEN).
    int32_t firstTurnValue = 0;
    int32_t secondTurnValue = 0;
  };
  enum MemberTurn : int32_t { TURN_OUT = 0, TURN_OVER = 1, TURN_OPEN = 2 };
  // The party of the hero's battle, the hero first, then its teammates in party order; none for a
  // hero of a single-player run, whose companions fight as its own.
  std::vector<PartyMember> PartyMembers() const;
  // The members that stood ready with their turn open at the last player turn's start.
  int32_t GetMembersCounted() const { return membersCounted_; }

  // Whether any marker of the hero excludes it from achievements.
  static bool IsExcluded(const DskCharacterInstanceBase* hero);

 private:
  struct TurnRecord {
    int32_t cardPlays = 0;
    int32_t damage = 0;
  };
  struct Upgrade {
    const DskCardClass* first = nullptr;
    const DskCardClass* current = nullptr;
  };

  void Process(DskAchievementEvents::AchievementEvent& event);
  void OnBattleStarted(DskCharacterInstanceBase* hero);
  void OnTurnStarted(int32_t turn);
  void OnPlayerTurnEnded();
  void OnBattleFinished(int32_t defeat);
  void OnRunComplete(float time, int32_t tormentPoints, bool won);
  void OnMonsterKilled(const DskAchievementEvents::MonsterKilled& event);
  void OnMonsterDamaged(const DskAchievementEvents::MonsterDamaged& event);
  void OnCardEvent(DskCharacterDungeonComponent* piles);
  void OnDeckEvent(DskCharacterInstanceBase* hero);
  void OnCharacterParamChanged(const DskAchievementEvents::CharacterParamChanged& event);
  void OnUpgradedCard(const DskAchievementEvents::UpgradedCard& event);
  void OnInfluencePushed(const DskAchievementEvents::InfluencePushed& event);
  // The run-log checks of a won run (achievements 21 to 24).
  void CheckRunLog(DskCharacterInstanceBase& hero);
  // The run-map check of a won run (achievement 30).
  void CheckRunMap(DskCharacterInstanceBase& hero);
  // The number of hero classes with nothing left to unlock, at most 3.
  static int32_t CountCompletedClasses();
  // Whether every boss (but developers' and the final boss) was killed at least once.
  static bool AllBossesKilled(const std::map<std::string, uint32_t>& kills);
  // Binds each member of the co-op hero's party to its battle figure; a member whose battle values
  // have gone (the end of the battle takes the local hero's) keeps the figure bound before.
  void BindParty();
  // The stored level and progress of an achievement; 0 without a manager.
  static uint32_t StoredLevel(uint32_t id);
  static uint32_t StoredProgress(uint32_t id);
  bool Excluded() const;

  Vyr::WeakRef hero_;
  int32_t startHP_ = 0;
  int32_t turn_ = 0;
  int32_t turnDamage_ = 0;
  int32_t contraptionDamage_ = 0;
  int32_t damageTaken_ = 0;
  int32_t staminaBursts_ = 0;
  int32_t membersCounted_ = 0;
  bool contraptionOnly_ = false;
  bool contraptionSeen_ = false;
  bool died_ = false;
  bool bossKilled_ = false;
  bool limitReached_ = false;
  bool inBattle_ = false;
  // Keyed by the hero run state; the objects are only compared.
  std::map<const Vyr::Object*, TurnRecord> turnRecord_;
  // The party's members and their figures, weakly: (hero, figure).
  std::vector<std::pair<Vyr::WeakRef, Vyr::WeakRef>> party_;
  std::map<uint16_t, Upgrade> upgrades_;
  bool inAdventure_ = false;
  bool gamblePending_ = false;
  bool changed_ = false;
  float saveTimer_ = 0.0f;
  std::array<uint32_t, DskAchievementEvents::KIND_COUNT> received_{};
};
