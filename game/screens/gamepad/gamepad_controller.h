#pragma once
// Controller navigation: a stack of navigation states, the screen's state at the back and the
// states of windows opened above it in front. Only the front state takes input, and only while the
// gamepad is in use, so mouse and keyboard keep working unchanged.
#include <deque>
#include <memory>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"

class DskOptionsWindow;
class GamepadController;

class GamepadControllerState {
 public:
  explicit GamepadControllerState(GamepadController* owner) : controller(owner) {}
  virtual ~GamepadControllerState() = default;
  virtual void Activate() {}
  virtual void Deactivate() {}
  // Called every frame while the state is on top, active or not.
  virtual void Update(float dt) {}
  virtual void OnEvent(Vyr::VyrEvent* event) {}
  // An overlay state is done once its window is gone.
  virtual bool IsFinished() { return false; }

  GamepadController* controller;
  bool active = false;

 protected:
  // "<className> activated" or " deactivated", at level 4.
  static void LogActivation(const char* className, bool activated);
};

// The state of screens without navigation: the pointer rests in the top-left corner.
class GamepadStateIdle : public GamepadControllerState {
 public:
  using GamepadControllerState::GamepadControllerState;
  void Update(float dt) override;
};

// The game's options window over the screen: it lays out its own pad points when it comes on top.
class GamepadOptions : public GamepadControllerState {
 public:
  GamepadOptions(GamepadController* owner, DskOptionsWindow* window);
  void Activate() override;
  void Deactivate() override;
  // Done once the window is gone.
  bool IsFinished() override;
  DskOptionsWindow* GetWindow() const;

 private:
  Vyr::WeakRef window_;
};

class GamepadController : public Vyr::AppObject, public Vyr::Observable {
  VYR_DECLARE_CLASS(GamepadController)
 public:
  static constexpr const char* kActionSet = "DuskvaneControls";

  explicit GamepadController(std::string name = "unnamed");
  ~GamepadController() override;

  int Update(Vyr::VyrTime dt) override;
  // Follows the navigator's screen changes and the opening (a state pushed) and closing (popped) of the
  // pause menu, the options window and the torment screen; never consumes the event.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Deactivates the top state and puts `state` in front; the next update activates it.
  void PushState(std::shared_ptr<GamepadControllerState> state);
  void PushBaseState(std::shared_ptr<GamepadControllerState> state);
  void PopState();
  void PopBaseState();
  // Replaces the base state with the one of the screen.
  void BuildStateForScreen(int32_t screenId);

  const std::deque<std::shared_ptr<GamepadControllerState>>& GetStates() const { return states_; }
  // The gamepad flag the last change announcement showed.
  bool GetAnnouncedGamepad() const { return announcedGamepad_; }
  // The change announcement on screen, or null.
  Vyr::Object* GetToast() const { return toast_.GetAs<Vyr::Object>(); }

 private:
  void Leave(GamepadControllerState& state);
  // A closing window's event pops the top state only when it is that window's: one that already went
  // as finished leaves the states beneath in place.
  template <class State>
  void PopClosed() {
    if (!states_.empty() && dynamic_cast<State*>(states_.front().get())) PopState();
  }
  // The base state of a screen; null for a selection screen whose GUI is missing.
  std::shared_ptr<GamepadControllerState> MakeStateForScreen(int32_t screenId);

  std::deque<std::shared_ptr<GamepadControllerState>> states_;
  bool initialised_ = false;
  bool announcedGamepad_ = false;
  Vyr::WeakRef toast_;
};
