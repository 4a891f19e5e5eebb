#pragma once
// A hero's state during a run: class and look, the five hero parameters, its cards, artifacts,
// torments, endless modifiers and components as numbered groups, its run map and two adventure
// maps, and the log of run events through which every change is made. The variants (single player,
// local and remote co-op) decide the groups and how a run starts.
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/online/peer_id.h"
#include "engine/gui/events.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/run/location_screen_state.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"

class DskStayedInPartyEvent;
struct DskRewardOption;

// The hero parameters.
enum DskCharParam : uint8_t { CP_GEMSTONES = 0, CP_CURRENT_HP = 1, CP_MAX_HP = 2, CP_FLOOR = 3, CP_XP = 4, CP_COUNT = 5 };
// 0 the standard game, 1 the endless game; other values are neither.
enum DskGameVariant : int32_t { GAME_VARIANT_STANDARD = 0, GAME_VARIANT_ENDLESS = 1 };

// Events a hero sends its parents (the sender is the hero).
extern const char DskCharacterRunEventPushed;
extern const char DskCharacterLookChanged;
extern const char DskCharacterSectorColorChanged;
// Sent to a hero by the save slots before it is written.
extern const char DskCharacterBeforeSave;
// Sent to the parents when a state stream replaced a part of the hero.
extern const char DskCharacterRunMapDecoded;
extern const char DskCharacterBattleTormentsDecoded;
extern const char DskCharacterEndlessModifiersDecoded;

// A teammate's path choice, kept so the party sees which way each player went.
struct DskTeammatePathChoice {
  Vyr::StrongRef<DskMonsterClass> monsterClass;
  Vyr::StrongRef<DskLocationClass> locationClass;
  uint16_t floor = 0;
  uint16_t barSlot = 0;
  Vyr::VariantId playerId;
};

struct DskCharacterRunEventPushedEvent : Vyr::Event {
  DskCharacterRunEventPushedEvent(Vyr::Object* hero, DskRunEvent* event)
      : Vyr::Event(&DskCharacterRunEventPushed, 0, hero), runEvent(event) {}
  DskRunEvent* runEvent;
};

class DskCharacterInstanceBase : public Vyr::DynGroupHelper<Vyr::Object>,
                                 public IDskBattleCharacter,
                                 public IDskInfluenceCharacter {
  VYR_DECLARE_CLASS(DskCharacterInstanceBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup {
    CARDS = 0,
    ARTIFACTS = 1,
    COMPONENTS = 2,
    TORMENTS = 3,
    BATTLE_TORMENTS = 4,
    ENDLESS_MODIFIERS = 5,
    PARTY = 6,  // "Companions" of a single-player hero, "Teammates" of a local co-op hero
    PAST_COMPANIONS = 7
  };
  // Bit 1 of the insert and remove flags turns the operation into a change of the run.
  static constexpr uint32_t kRunChange = 2;
  static constexpr uint32_t kSectorColors[3] = {0xffa43e3e, 0xff45723f, 0xff3b63b3};

  explicit DskCharacterInstanceBase(std::string name);
  ~DskCharacterInstanceBase() override;

  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* extra = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;

  // Starts a new run; false, changing nothing, without a character class.
  virtual bool ReInit();
  // Logs parameters out of range; always true.
  virtual bool Validate();
  // Declares the variant's groups.
  virtual void InitGroups() = 0;
  // Save the hero to its living or dead slot.
  virtual void SaveContinuingRun() = 0;
  virtual void SaveFinishedRun() = 0;

  // The hero's record in an object tree; reading rebuilds cards and artifacts from the event log.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The state stream of co-op: the flags word, then the flagged sections in their fixed order.
  void EncodeState(Vyr::File* stream, uint32_t flags);
  // Applies a state stream; a section that reaches past the stream's end stops it with a log line.
  // False when the stream did not read whole: what was read before the short section stays applied.
  bool DecodeState(Vyr::File* stream);
  enum StateFlags : uint32_t {
    STATE_BASE = 0x01,
    STATE_RUN_MAP = 0x02,
    STATE_FULL_EVENTS = 0x04,
    STATE_ADVENTURE_MAPS = 0x08,
    STATE_SECTOR_COLOR = 0x10,
    STATE_ENDLESS_MODIFIERS = 0x20,
    STATE_BATTLE_TORMENTS = 0x40,
    STATE_UPDATED_EVENTS = 0x80
  };
  static constexpr uint8_t kRecordVersion = 10;

  // Logs the event, applies it and tells the parents and the artifacts.
  void PushRunEvent(DskRunEvent* event);
  // Stores a parameter (gemstones at least 0, floor at least 1) and posts the change to the game.
  void SetCharParam(uint8_t index, int32_t value);
  // The parameter; 0 for an index outside the table.
  int32_t GetCharParam(uint8_t index) const { return index < CP_COUNT ? params_[index] : 0; }
  // Adds to the score directly, without the clamping of SetCharParam.
  void AddToScore(int32_t points) {
    params_[CP_XP] = static_cast<int32_t>(static_cast<uint32_t>(params_[CP_XP]) + static_cast<uint32_t>(points));
  }

  uint16_t GenerateCardInstanceId() override;
  uint16_t GenerateArtifactInstanceId();
  int32_t GenerateTormentInstanceId();
  DskCardInstance* FindCard(uint16_t id);
  DskArtifactInstance* FindArtifact(uint16_t id);
  bool HasTorment(const DskTormentClass* tormentClass);
  int32_t SumTormentPoints();
  bool HasNoSkippedEndlessModifier();
  // The modifier drafted for the floor number: the first of "Endless Modifiers" that begins on it
  // and is a skip entry or not permanent. Null when the hero has not chosen one.
  DskEndlessModifierInstance* FindEndlessModifierForFloor(int32_t floor);
  DskEndlessModifierInstance* FindEndlessModifierForCurrentFloor() {
    return FindEndlessModifierForFloor(GetMapFloorIndex());
  }
  void ClearBattleTorments();
  std::string GetSaveId() const;
  void SetLook(DskCharacterLook* look);
  void SetSectorColor(uint32_t color);
  void SetUsername(std::string name) { username_ = std::move(name); }
  void SetNativePlatformId(std::string id) { nativePlatformId_ = std::move(id); }
  // The floor the hero is on as the screens count it.
  uint16_t GetCurrentFloor();
  std::optional<uint8_t> GetLastEnteredLocation();
  DskStayedInPartyEvent* GetLastStayedInPartyEvent();
  // The current floor and the peer id of each member of the hero's party group, in group order.
  std::vector<uint16_t> GetPartyFloors();
  std::vector<Vyr::VariantId> GetPartyPeerIds();
  // Refills teammatePathChoices from the party as it leaves for a battle, for the location screen after it: per
  // member the path chosen on its stored floor (the camp for a member that died since its last battle), that floor,
  // its bottom-bar section and its peer id.
  void RebuildPartyLocations();
  // A "Character Death" marker stands after the last entry into a battle.
  bool HasDiedSinceLastBattle() const;
  bool SetSelectedPath(int32_t floor, int32_t pathIndex) { return runMap_.SetSelectedPath(floor, pathIndex); }
  void AddStartingArtifacts();
  // The active artifacts' card-choice changes applied to a card-choice reward.
  void CollectCardRewardChanges(DskRewardOption& option);
  // Passes the event to the parents not of the excluded classes; nothing goes back to a parent
  // that sent it.
  int ForwardEventToParents(Vyr::VyrEvent* event, std::initializer_list<const Vyr::Class*> excluded);

  // IDskBattleCharacter
  DskCharacterDungeonComponent* GetDungeonComponent() override;
  std::vector<DskCardInstance*> GetDeckCards() override;
  std::vector<Vyr::Object*> GetCompanions() override;
  int16_t GetCurrentHP() override { return static_cast<int16_t>(params_[CP_CURRENT_HP]); }
  int16_t GetMaxHP() override { return static_cast<int16_t>(params_[CP_MAX_HP]); }
  // The stored-floor number of the current floor: past the map's split floor, shifted by its offset.
  int32_t GetMapFloorIndex() override;
  uint32_t GetSectorColor() override { return sectorColor_; }
  void PushEnterLocationEvent(uint8_t place) override;
  void PushMarkerRunEvent(const std::string& text) override;
  void CountHeroDeathSeen() override { ++deaths; }
  void CountMonsterKilled() override { ++monstersKilled; }
  void PushScoreRunEvent(uint32_t scoreType) override;
  std::optional<int32_t> GetRunGemstones() override { return GetCharParam(CP_GEMSTONES); }
  void PushGemstonesChange(int16_t change) override;
  // The figure's hierarchy is the one the hero's look names.
  std::string GetDungeonHierarchy() override;
  // The voice files are named after the hero's class.
  std::string GetVoiceName() override { return GetHeroClassName(); }
  DskCharacterInstanceBase* GetRunHero() override { return this; }
  void CreateDungeonComponent(bool locallyDriven) override;
  bool FillArenaDescription(EmwGenerationOptions& out) override;
  bool GetFloorAndSaveTime(int32_t& floor, int32_t& saveTime) override;

  // IDskInfluenceCharacter: no party and no peer here; the variants with a party group and the
  // co-op heroes answer for theirs.
  std::vector<Vyr::Object*> GetTeammates() override { return {}; }
  std::optional<Vyr::VariantId> GetPlayerId() override { return std::nullopt; }
  std::string GetHeroClassName() override;
  // The player's unlock level of the hero's class (0 without a game or a record of it).
  uint32_t GetCardLevelLimit() override;
  int32_t GetGemstones() override { return GetCharParam(CP_GEMSTONES); }
  void TakeGemstones(int32_t count) override;
  uint32_t GetFloorSeed() override { return GetMapSeed() * static_cast<uint32_t>(GetCharParam(CP_FLOOR)); }

  DskCharacterClass* GetCharacterClass() const { return class_.Get(); }
  void SetCharacterClass(DskCharacterClass* cls) { class_ = cls; }
  DskCharacterLook* GetLook() const { return look_.Get(); }
  // The creation time, which also seeds the run map generator.
  uint32_t GetMapSeed() const { return static_cast<uint32_t>(creationTime); }
  DskRunMap& GetRunMap() { return runMap_; }
  DskRunMap& GetAdventureMap(int index) { return adventureMaps_[index & 1]; }
  const DskRunEventList& GetEventLog() const { return eventLog_; }
  DskRunEventList& UnsentEvents() { return unsentEvents_; }
  const std::string& GetUsername() const { return username_; }
  const std::string& GetNativePlatformId() const { return nativePlatformId_; }

  int32_t creationTime = 0;
  std::string gameVersion;
  int32_t lastSaveTime = 0;
  std::string saveId;
  int32_t gameVariant = GAME_VARIANT_STANDARD;
  bool soloPopupShown = false;
  // Which hero of its creation mode this is (the creation counter's value).
  int32_t creationNumber = 0;
  int32_t damageTaken = 0;
  int32_t healingReceived = 0;
  int32_t blockGained = 0;
  int32_t monstersKilled = 0;
  int32_t deaths = 0;
  std::optional<bool> contraptionOnly;
  // Markers that keep the hero out of the achievements: any one set excludes it.
  std::vector<bool> achievementExclusions;
  float battleTime = 0;
  float locationTime = 0;
  float lobbyTime = 0;
  bool runEventsPending = false;
  bool baseStatePending = false;
  bool endlessModifiersPending = false;
  bool battleTormentsPending = false;
  bool earlierEndless = false;
  // Made by a co-op join for the lobby it joins (no hero of the player's fitted); the party screen
  // tells the player once and clears it. Not saved.
  bool generatedForLobby = false;
  // The version of the record the hero was read from; the current one for a hero made here.
  uint8_t storedRecordVersion = kRecordVersion;
  DskLocationScreenState locationState;
  std::vector<DskTeammatePathChoice> teammatePathChoices;
  // The start slot of the hero's last battle, taken again when it is free.
  std::optional<uint32_t> startSlot;

 protected:
  // The base record (children handed over first); the variants wrap it with their own fields.
  bool SerializeBaseRecord(Vyr::ObjectSerializator* serializator);
  // Empties the cards, artifacts, parameters and both event lists before a whole log is applied.
  void ResetRunContent();
  // The framework's insertion, unchanged.
  Vyr::VyrGroup InsertPlain(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, Vyr::Object* extra) {
    return DynGroupHelper::InsertObject(object, group, flags, extra);
  }
  // Installs groups 0, 1 and 2 (flags 2); the variants then install their own.
  void InstallBaseGroups();
  // Installs groups 3, 4 and 5 with the given flags for groups 3 and 5 (group 4 has flags 2).
  void InstallTormentGroups(uint32_t tormentFlags, uint32_t endlessFlags);

  Vyr::StdVectorDynGroup<DskTormentInstance, 0> torments_;
  Vyr::StdVectorDynGroup<DskTormentInstance, 1> battleTorments_;
  Vyr::StdVectorDynGroup<DskCardInstance, 0> cards_;
  Vyr::StdVectorDynGroup<DskArtifactInstance, 0> artifacts_;
  Vyr::StdVectorDynGroup<DskEndlessModifierInstance, 0> endlessModifiers_;
  Vyr::StdVectorDynGroup<Vyr::Object, 0> components_;

 private:
  Vyr::StrongRef<DskCharacterClass> class_;
  Vyr::StrongRef<DskCharacterLook> look_;
  std::string username_;
  std::string nativePlatformId_;
  int32_t params_[CP_COUNT] = {};
  DskRunMap runMap_;
  DskRunMap adventureMaps_[2];
  DskRunEventList eventLog_;
  DskRunEventList unsentEvents_;
  uint32_t sectorColor_ = 0;
  uint16_t nextCardInstanceId_ = 0;
  bool cardIdValid_ = false;
};

// A save id: the local time as fourteen digits, year to second.
std::string DskSaveIdOfTime(std::time_t time);

// Pushes the starting cards of the card groups named after the class (every group without a name):
// each distinct card class "Starting Cards" times. Returns the number of distinct classes met.
int32_t DskAddStartingCards(const std::string& className, DskCharacterInstanceBase* hero);
