#pragma once
// The controller of a single-player battle: its own player only, the screen's card scale for the hand,
// and the single-player states of a round's parts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/content/card_context.h"
#include "game/rules/influences/running_battle.h"

class DskCommunicationSingleplayerController;

class DskBattleControllerSingle : public DskBattleControllerBase {
  VYR_DECLARE_CLASS(DskBattleControllerSingle)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kCommunicationCooldown = 0.35f;
  // What the screen's base card scale is multiplied by for a hand of `cards` cards: full hands
  // shrink so that ten cards still fit the fan.
  static float HandCardScaleFactor(size_t cards);

  explicit DskBattleControllerSingle(std::string name, int32_t creationValueA = 0, int32_t creationValueB = 0);
  ~DskBattleControllerSingle() override;

  // Enters the battle into the hero's log, keeps the screen, creates the communication and
  // influence controllers, takes the heroes and sets the first state.
  void Init(Vyr::Object* localCharacter, Vyr::Object* screen);

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  Vyr::Object* GetLocalCharacter() override { return localGroup_.Get(); }
  void GetCharacters(std::vector<Vyr::Object*>& out) override;
  bool IsServer() override { return true; }
  bool IsSinglePlayer() override { return true; }
  void ExecuteCardTrigger(uint8_t kind, const DskCardContext& context) override;

  double battleClock = 0;
  bool victoryPending = false;
  float communicationCooldown = 0;

 private:
  Vyr::SingleObjectDynGroup<Vyr::Object> localGroup_;
  Vyr::StdListDynGroup<Vyr::Object> companions_;
  Vyr::StdListDynGroup<Vyr::Object> auxiliary_;
  Vyr::StrongRef<DskCommunicationSingleplayerController> communication_;
};
