#pragma once
// A fresh root with an arena, one hero (figure, run state and piles), a battle controller whose
// influence controller has the global group and the hero's group, an influence manager and a card
// manager. Test influence kinds record their hook calls in one shared log.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "tests/support/fresh_root.h"

namespace InfluenceTest {

// A hero's run state: its piles, and what the influences ask of it.
class Hero : public Vyr::DynGroupHelper<Vyr::Object>, public IDskBattleCharacter, public IDskInfluenceCharacter {
  VYR_DECLARE_CLASS(Hero)
 public:
  explicit Hero(std::string name = "hero");
  ~Hero() override;

  DskCharacterDungeonComponent* GetDungeonComponent() override { return piles.Get(); }
  std::vector<DskCardInstance*> GetDeckCards() override;
  std::vector<Vyr::Object*> GetCompanions() override { return {}; }
  int16_t GetCurrentHP() override { return 40; }
  int16_t GetMaxHP() override { return 50; }
  int32_t GetMapFloorIndex() override { return 1; }
  uint32_t GetSectorColor() override { return 0xFF45723F; }
  void PushEnterLocationEvent(uint8_t) override {}
  void PushMarkerRunEvent(const std::string&) override {}
  void CountHeroDeathSeen() override {}
  void CountMonsterKilled() override {}
  void PushScoreRunEvent(uint32_t) override {}
  std::vector<Vyr::Object*> GetTeammates() override { return {}; }
  std::optional<Vyr::VariantId> GetPlayerId() override { return std::nullopt; }
  std::string GetHeroClassName() override { return "knight"; }
  uint32_t GetCardLevelLimit() override { return 2; }
  uint16_t GenerateCardInstanceId() override { return ++lastCardId; }
  // No run behind this hero: no gemstones, and one fixed floor seed.
  int32_t GetGemstones() override { return 0; }
  void TakeGemstones(int32_t) override {}
  uint32_t GetFloorSeed() override { return 0; }

  Vyr::StrongRef<DskCharacterDungeonComponent> piles;
  // The run deck a battle deck is built from.
  std::vector<Vyr::StrongRef<DskCardInstance>> deck;
  uint16_t lastCardId = 500;

 private:
  Vyr::StdListDynGroup<Vyr::Object> children_;
};

// A single-player battle controller without states.
class Battle : public DskBattleControllerBase {
  VYR_DECLARE_CLASS(Battle)
 public:
  explicit Battle(Hero* hero);
  Vyr::Object* GetLocalCharacter() override { return hero_; }
  void GetCharacters(std::vector<Vyr::Object*>& out) override { out.push_back(hero_); }
  bool IsServer() override { return true; }
  bool IsSinglePlayer() override { return true; }
  void ExecuteCardTrigger(uint8_t, const DskCardContext&) override {}
  void SetScreen(Vyr::Object* screen) { screen_ = screen; }

 private:
  Hero* hero_;
};

// The hook calls, as "<instance name>:<hook>", of every test influence.
std::vector<std::string>& HookLog();

// Implements a set of hooks with answers the test sets; records every call.
class HookInfluence : public DskInfluenceInstanceBase,
                      public IKeepCardsInHand,
                      public IOnDiscardHand,
                      public ICantBePlayedInfluence,
                      public IModifyCostCheckInfluence,
                      public IModifyManaInfluence,
                      public IKeepPlayerBlockInfluence,
                      public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(HookInfluence)
 public:
  explicit HookInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return global; }
  std::optional<bool> GetActiveOverride() override { return forcedActive; }
  int ProcessEvent(Vyr::VyrEvent* event) override;

  bool KeepsCardsInHand(DskCharacterObj*) override { return Log("KeepsCardsInHand"), keepsHand; }
  void OnDiscardHand(DskDungeon*, DskCharacterObj*) override { Log("OnDiscardHand"); }
  bool CanBePlayed(DskCardContext) override { return Log("CanBePlayed"), playable; }
  bool IgnoresCostCheck(DskCardContext) override { return Log("IgnoresCostCheck"), ignoresCost; }
  int32_t ModifyTurnMana(DskDungeon*, DskCharacterObj*, int32_t mana) override;
  bool KeepsBlock(DskCharacterObj*) override { return Log("KeepsBlock"), keepsBlock; }
  void FilterAddedCard(DskCardAddRequest*, DskCardInstance*) override {}
  // Kept apart from the hook log: the piles fill in most tests.
  void OnCardAddedToPile(DskCharacterDungeonComponent* owner, DskCardInstance* card, uint8_t pile) override;

  bool global = false;
  std::optional<bool> forcedActive;
  bool keepsHand = false, playable = true, ignoresCost = false, keepsBlock = false;
  int32_t manaAdd = 0, manaFactor = 1;
  // Called inside ModifyTurnMana, once.
  std::function<void()> duringCall;
  // Kinds of the events that reached the instance, and whether it was still in its group then.
  std::vector<const void*> received;
  std::vector<bool> inGroupWhenReceived;
  // "<card id> -> <pile>" for every card that landed in a pile of `landingsOf`.
  std::vector<std::string> landings;
  DskCharacterDungeonComponent* landingsOf = nullptr;

 private:
  void Log(const char* hook) { HookLog().push_back(GetName() + ":" + hook); }
};

// An action effect that records its spawns as text.
class RecordingEffect : public DskActionFXBase {
  VYR_DECLARE_CLASS(RecordingEffect)
 public:
  explicit RecordingEffect(std::string name) : DskActionFXBase(std::move(name)) {}
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return false; }
  bool IsDependent() override { return dependent; }
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override { spawns.push_back("at point"); }
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float, float) override;
  void SpawnDependentDungObj(EmwDungeonBase*, EmwDungObj* target, float, float, Vyr::RefObj* dependent) override;
  void SpawnDungObjInTargetDirection(EmwDungeonBase*, EmwDungObj* from, float, float, float dirX,
                                     float dirY) override;

  bool dependent = false;
  std::vector<std::string> spawns;
};

// A stream that takes at most `room` bytes, then refuses every write.
class TightFile : public Vyr::VectorFile {
 public:
  explicit TightFile(int room_) : room(room_) {}
  int Write(const void* buffer, int count) override;
  int room;
};

class InfluenceFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An influence class of that name, behaviour and multiplicity in the manager.
  DskInfluenceClass* AddClass(const std::string& name, const std::string& behaviour, int32_t multiplicity = 2,
                              int32_t defaultCounter = 1);
  // A new instance of the class linked to `linked` (the hero's figure by default); the caller holds it.
  template <class T = DskInfluenceInstanceBase>
  Vyr::StrongRef<T> Make(const std::string& className, std::optional<uint32_t> linked = std::nullopt);
  // Pushes a new instance to the hero's group (or the global group) and answers it.
  template <class T = DskInfluenceInstanceBase>
  T* Push(const std::string& className, bool global = false, std::optional<uint32_t> linked = std::nullopt);
  // A card class of that name, type and tags in the card manager's group of the hero's class.
  DskCardClass* AddCard(const std::string& name, uint8_t type, const std::string& tags);
  // A context of the hero playing that card class.
  DskCardContext Context(DskCardClass* cardClass = nullptr);
  // One battle frame.
  void Frame(float seconds) { battle->Update(seconds); }
  DskInfluenceGroup* HeroGroup() { return influences->GetGroup(hero.Get()); }
  DskInfluenceGroup* GlobalGroup() { return influences->GetGlobalGroup(); }

  Vyr::StrongRef<DskDungeon> arena;
  Vyr::StrongRef<Hero> hero;
  Vyr::StrongRef<DskCharacterObj> figure;
  Vyr::StrongRef<Battle> battle;
  DskInfluenceController* influences = nullptr;
  Vyr::StrongRef<DskInfluenceManager> manager;
  Vyr::StrongRef<DskCardManager> cards;
  DskCardGroup* heroCards = nullptr;
};

template <class T>
Vyr::StrongRef<T> InfluenceFixture::Make(const std::string& className, std::optional<uint32_t> linked) {
  DskInfluenceClass* cls = manager->FindByName(className.c_str());
  EXPECT_NE(cls, nullptr) << className;
  if (!cls) return {};
  DskInfluenceInstanceBase* made = DskInfluenceInstanceBase::Create(cls, linked.value_or(figure->id));
  Vyr::StrongRef<T> held(Vyr::Cast<T>(static_cast<Vyr::Object*>(made)));
  if (made) made->Release();
  return held;
}

template <class T>
T* InfluenceFixture::Push(const std::string& className, bool global, std::optional<uint32_t> linked) {
  Vyr::StrongRef<T> made = Make<T>(className, linked);
  influences->PushInfluence(made.Get(), global ? nullptr : hero.Get(), 1);
  return made.Get();
}

}  // namespace InfluenceTest
