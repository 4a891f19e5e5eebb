#pragma once
// The navigation state of the battle screens: a whole battle with a controller. The screen is split
// into focus areas (the arena's figures, the controls and bars, the hands, the aim of a picked card
// and the communication menu); exactly one has the focus. The state mostly places the pointer, so
// that hovering, tooltips, dragging and the screen's card targeting work as with the mouse.
#include <cstdint>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/pad_input/focus_areas.h"
#include "game/screens/gamepad/gamepad_controller.h"
#include "game/screens/gamepad/gui_areas.h"

class DskBattleGUI;
class DskDungeon;
class EmwDungObj;

enum class BattleFocus : int32_t { None = 0, Arena = 1, GUI = 2, Cards = 3, Targetting = 4, Communication = 5 };

// The figures of the arena and the aim of a picked card.
class GamepadBattleArenaArea {
 public:
  static constexpr float kDirectionRadius = 370, kInnerRing = 235, kOuterRing = 560;

  // Whether a card of that target type may take the object: never a dead one; 1 heroes only; 2, 9,
  // 10 and 11 monsters only; 3 either; every other type any object.
  static bool PassesFilter(EmwDungObj* object, int filter);

  Vyr::WeakRef target;
  float aimX = 0, aimY = 0;
  bool aimValid = false;
  Vyr::WeakRef pickedCard;
  Vyr::WeakRef pickedCardSet;
  Vyr::WeakRef debugLayer;
  bool stickHeld = false;
  bool active = false;
  bool dirty = false;
};

// The visible hands; inside a hand its own pad input moves between the cards.
class GamepadBattleCardsArea {
 public:
  static constexpr float kCooldown = 0.25f;

  Vyr::WeakRef hoveredCard;
  Vyr::WeakRef pickedCard;
  Vyr::WeakRef focusedSet;
  Vyr::WeakRef battleGui;
  float cooldown = 0;
  bool stickHeld = false;
  bool active = false;
  GamepadAreaOfInterestBattleCardsComponent points;
};

class GamepadStateBattle : public GamepadControllerState {
 public:
  static constexpr const char* kMarkLabel = "\\sz@";
  static constexpr float kPanSpeed = 1800, kAreaPointerSpeed = 800, kEdgeMargin = 50;

  GamepadStateBattle(GamepadController* owner, DskBattleGUI* screen);
  ~GamepadStateBattle() override;

  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;

  void SetFocus(BattleFocus area);
  BattleFocus NextFocus() const;
  bool IsFocusAvailable(BattleFocus area) const;
  void HandleInput(const Vyr::VyrController& controller);
  // The pad mark shows where X takes the focus, while the focus is on the arena, the GUI or the hands.
  void UpdateMark();
  void ShowMarkFor(BattleFocus area);

  Vyr::WeakRef battleGui;
  GamepadBattleArenaArea arena;
  GamepadGuiArea gui;
  GamepadBattleCardsArea cards;
  GamepadCommunicationArea communication;
  BattleFocus focus = BattleFocus::None;
  BattleFocus previousFocus = BattleFocus::Cards;
  BattleFocus markKind = BattleFocus::None;

 private:
  DskBattleGUI* Screen() const;
  DskDungeon* Board() const;
  // A window over the screen, the reward screen, or the mouse in use: no focus at all.
  bool IsCovered() const;
  void RemoveMark();
  void CancelPickedCard();
  // While active the state places the pointer: it counts as one of the pointer's users, so that the
  // engine neither parks it in the middle of the screen nor stops moving it with the stick.
  void HoldPointer(bool hold);

  void ArenaUpdate(float dt, const Vyr::VyrController& controller);
  void Aim(std::pair<float, float> stick, float dt);
  void ResetAim();
  void SelectByStick(int filter, std::pair<float, float> stick);
  // The live arena object nearest to the point that passes the filter, or null.
  EmwDungObj* NearestObject(float x, float y, int filter) const;
  void PointerToWorld(float x, float y);

  void CardsUpdate(float dt, const Vyr::VyrController& controller);
  void MoveBetweenHands(std::pair<float, float> direction);
  // The shown hands holding cards above the bottom edge become the cards area's points.
  void CollectHands();
  void PlacePointerOnHand();

  bool holdsPointer_ = false;
};
