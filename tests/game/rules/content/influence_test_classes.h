#pragma once
// Classes the influence tests register: a concrete behaviour with declared parameters, a hero run
// state as influence owner, a battle controller and a recorder of the game object's events.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/gui/events.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

namespace ContentTest {

// Declares "Damage" (int 3), "Is global" (bool false) and "Label" (string "spark").
class TestInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(TestInfluence)
 public:
  explicit TestInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return GetParamBool("Is global", false); }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Kinds of the events that reached the instance, by address.
  std::vector<const void*> received;
};

// An effect kind that needs one texture and records its spawns.
class TestEffect : public DskActionFXBase {
  VYR_DECLARE_CLASS(TestEffect)
 public:
  explicit TestEffect(std::string name) : DskActionFXBase(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  bool IsTargetted() override { return false; }
  void SpawnDungObj(EmwDungeonBase*, float x, float, float, float) override {
    spawns.push_back("at " + std::to_string(int(x)));
  }
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) override { spawns.push_back("on target"); }

  std::string texture;
  std::vector<std::string> spawns;
};

class TestHero : public Vyr::Object, public IDskInfluenceCharacter {
  VYR_DECLARE_CLASS(TestHero)
 public:
  explicit TestHero(std::string name) : Object(std::move(name)) {}
  std::vector<Vyr::Object*> GetTeammates() override { return teammates; }
  std::optional<Vyr::VariantId> GetPlayerId() override { return playerId; }
  std::string GetHeroClassName() override { return cardPool; }
  uint32_t GetCardLevelLimit() override { return cardLevelLimit; }
  uint16_t GenerateCardInstanceId() override { return ++lastCardId; }
  // No run behind this hero: no gemstones, and one fixed floor seed.
  int32_t GetGemstones() override { return 0; }
  void TakeGemstones(int32_t) override {}
  uint32_t GetFloorSeed() override { return 0; }

  std::vector<Vyr::Object*> teammates;
  std::optional<Vyr::VariantId> playerId;
  std::string cardPool = "hero";
  uint32_t cardLevelLimit = 0;
  uint16_t lastCardId = 100;
};

class TestBattle : public IDskInfluenceBattle {
 public:
  Vyr::Object* GetLocalCharacter() override { return local; }
  bool IsServer() override { return server; }
  bool IsSinglePlayer() override { return single; }
  Vyr::VariantId GetServerPeerId() override { return serverPeer; }

  Vyr::Object* local = nullptr;
  bool server = true;
  bool single = true;
  Vyr::VariantId serverPeer = Vyr::NoPeerId();
};

// Keeps the kind, value and sender of every event it is sent; objects inserted into it have it as
// their parent.
class EventRecorder : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(EventRecorder)
 public:
  explicit EventRecorder(std::string name);
  ~EventRecorder() override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  struct Entry {
    const void* kind;
    int32_t value;
    Vyr::Object* sender;
  };
  std::vector<Entry> entries;
  int answer = 1;

 private:
  Vyr::StdVectorDynGroup<Vyr::Object> children_;
};

}  // namespace ContentTest
