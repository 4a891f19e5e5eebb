#pragma once
// Stepped by the battle's runner and never drawn itself: the arena and the battle screen draw the battle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/running_battle.h"

class DskCardInstance;
class DskCharacterDungeonComponent;
class DskDungeon;
class IDskBattleScreen;
struct DskEventCardMoveRequest;

class DskBattleControllerBase : public Vyr::DynGroupHelper<Vyr::Object>, public IDskRunningBattle {
  VYR_DECLARE_CLASS(DskBattleControllerBase)
 public:
  enum Group : Vyr::VyrGroup { GROUP_LOCAL = 0, GROUP_INFLUENCES = 1, GROUP_COMPANIONS = 2, GROUP_AUXILIARY = 3 };

  // A queued move of one hero's card; card ids are unique only per hero.
  struct CardMoveRequest {
    uint16_t cardId;
    uint8_t pile;
    uint8_t insertMode;
    Vyr::WeakRef piles;
  };

  DskBattleControllerBase(std::string name, int32_t creationValueA, int32_t creationValueB);
  ~DskBattleControllerBase() override;

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Exits the old state, logs the transition, enters the new one; null leaves no state.
  virtual void SetState(DskBattleState* state);
  Vyr::Object* GetLocalCharacter() override = 0;
  void GetCharacters(std::vector<Vyr::Object*>& out) override = 0;
  bool IsServer() override = 0;
  bool IsSinglePlayer() override = 0;
  Vyr::VariantId GetServerPeerId() override { return Vyr::NoPeerId(); }
  // A single-player battle has only its own player, and nobody to send an influence's message to.
  int32_t GetConnectedPlayerCount() const override { return 1; }
  void BroadcastInfluenceMessage(uint32_t linkedCharacterId, uint32_t instanceId,
                                 const std::vector<uint8_t>& body) override {}
  // While the arena still refers to the card context.
  bool IsCardPlayPending(const DskCardContext& context) override;
  virtual void ExecuteCardTrigger(uint8_t kind, const DskCardContext& context) = 0;
  // The states of a round's parts, of the battle's kind: the single-player ones here, the co-op
  // controller's own there.
  virtual DskBattleState* MakeInfluenceState(int32_t phase);
  virtual DskBattleState* MakePlayerTurnState();
  virtual DskBattleState* MakeMonsterPrepareState();
  virtual DskBattleState* MakeMonsterTurnState();

  // Each hero's bottom-bar section, in GetCharacters order, takes its artifacts again (enabled, and
  // rebuilt at its next update): the battle start sent them away. Stops at the first hero without a
  // section or whose section has no frame.
  void MarkCharacterSectionsDirty();
  // Clears the influences, stops the arena's work and closes with a victory or defeat transition.
  void FinishBattle(bool defeat);
  void WinBattle();
  // A running battle that has not ended gets an abandoned end state, entered without a transition.
  void AbandonBattle();
  void RequestCardMove(DskEventCardMoveRequest* request);
  // Applies and clears the queued moves of that hero's piles.
  void ApplyCardMoveRequests(DskCharacterDungeonComponent* piles);

  DskBattleState* GetState() const { return state_.Get(); }
  DskDungeon* GetArena() const override { return arena_.Get(); }
  void SetArena(DskDungeon* arena);
  Vyr::Object* GetScreen() const override { return screen_.Get(); }
  // The screen as the states drive it; null without a battle screen.
  IDskBattleScreen* GetBattleScreen() const;
  // Keeps the battle screen and relays its requests to the current state.
  void AttachScreen(Vyr::Object* screen);
  DskInfluenceController* GetInfluenceController() const override;
  uint32_t GetRound() const override { return round; }
  int32_t GetPlayedCardCount() const { return playedCards; }
  bool IsFinished() const { return finished; }
  const std::vector<CardMoveRequest>& GetCardMoveRequests() const { return moveRequests_; }
  int32_t GetCreationValueA() const { return creationValueA_; }
  int32_t GetCreationValueB() const { return creationValueB_; }
  // The card context of a card of the hero whose piles these are.
  DskCardContext BuildCardContext(DskCardInstance* card, DskCharacterDungeonComponent* piles) const;

  float timeScale = 1.0f;
  uint32_t round = 1;
  int32_t playedCards = 0;
  uint32_t battleTimeMode = 0;
  float battleTime = 0;
  bool finished = false;

 protected:
  void OnCardMoved(Vyr::VyrEvent* event);
  void OnCharacterDied(Vyr::VyrEvent* event);
  // Whether the piles' hero has a figure that this machine changes.
  static bool IsOwnedHere(DskCharacterDungeonComponent* piles);
  // Makes `state` current and enters it, holding it through the call.
  void Enter(DskBattleState* state);
  // A card trigger as both kinds of battle run it: nothing while the arena holds the play or a block
  // refuses; otherwise OnCardTriggerPrepared, the blocks, then the hero's queued card moves.
  // With `runBlocks` false the list is prepared (and announced) but not run.
  void RunCardTrigger(uint8_t kind, const DskCardContext& context, bool runBlocks = true);
  virtual void OnCardTriggerPrepared(uint8_t kind, const DskCardContext& context) {}

  Vyr::SingleObjectDynGroup<DskInfluenceController> influenceGroup_;
  Vyr::StrongRef<DskBattleState> state_;
  Vyr::StrongRef<DskDungeon> arena_;
  Vyr::StrongRef<Vyr::Object> screen_;
  // Observes the screen for the current state.
  Vyr::StrongRef<Vyr::Object> screenRelay_;

 private:
  std::vector<CardMoveRequest> moveRequests_;
  int32_t creationValueA_;
  int32_t creationValueB_;
};
