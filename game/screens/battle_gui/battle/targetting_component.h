#pragma once
// A hand slot of the battle screen: connects one hero's card sets with card targeting. A drag out
// of a set makes the card's targeting controller; a drop plays the card or cancels it. It also owns
// the slot's card flow and cross-fades a companion's two hands.
#include <cstdint>
#include <memory>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"

class CardWidget;
class DskBattleGUI;
class DskBattleGUICardAnimations;
class DskCardTargetting;
class DskCharacterDungeonComponent;
class CardSetWidget;

class DskTargettingComponent {
 public:
  DskTargettingComponent();
  ~DskTargettingComponent();
  DskTargettingComponent(DskTargettingComponent&&) noexcept;
  DskTargettingComponent& operator=(DskTargettingComponent&&) noexcept;

  void Init(DskBattleGUI* screen, DskCharacterDungeonComponent* hero, CardSetWidget* first, CardSetWidget* second);
  void Update(float dt);
  // The drag callback; true when the controller docked the card itself.
  bool OnCardDrag(CardWidget* widget, Vyr::Point3D<float> point);
  void OnCardDrop(CardWidget* widget);
  void NotifyTargetingChanged(bool aiming);

  // The set the player plays from now: the first while `activeSet` is 1, else the second.
  CardSetWidget* GetActiveSet() const;
  DskBattleGUI* GetScreen() const;
  DskCardTargetting* GetController() const;
  // The screen's slot that holds the set, or null.
  static DskTargettingComponent* FindSlot(DskBattleGUI* battleScreen, const CardSetWidget* set);

  Vyr::WeakRef screen;
  Vyr::WeakRef firstSet;
  Vyr::WeakRef secondSet;
  Vyr::WeakRef hero;
  uint8_t secondMode = 0;
  uint8_t firstMode = 0;
  Vyr::StrongRef<DskCardTargetting> newController;  // held until the screen takes it
  Vyr::WeakRef controller;
  std::unique_ptr<DskBattleGUICardAnimations> cardAnimations;
  int32_t activeSet = 1;  // 1 the first set, 0 the second
  bool aiming = false;
  bool companion = false;
  // The card whose drag was reported, for the report of its end.
  Vyr::WeakRef aimedCard;
  DskCardContext aimedContext;

 private:
  void RegisterCallbacks(CardSetWidget* set);
};
