#pragma once
// The torment screen over hero creation: the stick moves a highlight over the torment list, into the
// bottom buttons below it and the preset ribbons beside it; the face and shoulder buttons confirm,
// cancel, save and clear from anywhere.
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/gamepad/gamepad_controller.h"

namespace Vyr {
class GUIWidget;
}  // namespace Vyr
class GamepadScopedInput;
class DskTormentModifiersFrame;
class DskTormentModifiersGUI;

class GamepadTormentSelection : public GamepadControllerState {
 public:
  enum Area : int32_t { AREA_NONE = 0, AREA_LIST = 1, AREA_BUTTONS = 2, AREA_RIBBONS = 3 };
  // A held stick moves the list's highlight again after this long.
  static constexpr float kRepeatSeconds = 0.15f;

  GamepadTormentSelection(GamepadController* owner, DskTormentModifiersGUI* screen);
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;
  // Done once the screen is gone.
  bool IsFinished() override;

  DskTormentModifiersGUI* GetScreen() const;
  DskTormentModifiersFrame* GetFrame() const;
  int32_t GetArea() const { return area_; }
  Vyr::GUIWidget* GetCurrentButton() const { return currentButton_.GetAs<Vyr::GUIWidget>(); }
  Vyr::GUIWidget* GetCurrentRibbon() const { return currentRibbon_.GetAs<Vyr::GUIWidget>(); }
  const std::vector<Vyr::WeakRef>& GetButtons() const { return buttons_; }
  const std::vector<Vyr::WeakRef>& GetRibbons() const { return ribbons_; }
  // Where the pointer goes: the window's centre for the list, else the current button's or ribbon's,
  // the screen's centre without one.
  std::pair<float, float> PointerTarget() const;

 private:
  // The list shows its highlight again; the buttons and ribbons are gathered afresh and show the list
  // without it.
  void SetArea(int32_t area, bool force);
  void ListInput(const GamepadScopedInput& input, float dt);
  void ButtonsInput();
  void RibbonsInput();
  void HandleButtons(const GamepadScopedInput& input);
  void BuildButtons();
  void BuildRibbons();
  // Every row shows whether it is chosen, not the highlight (whose flags stay).
  void PlainColours();
  // A push is new on its first frame and held from the next one while the stick stays that way.
  bool NewPush(int32_t direction) const { return previousPush_ == 0 && push_ == direction; }
  bool Held(int32_t direction) const { return previousPush_ == direction && push_ == direction; }

  Vyr::WeakRef screen_;
  Vyr::WeakRef frame_;
  int32_t area_ = AREA_NONE;
  int32_t previousPush_ = 0, push_ = 0;
  float repeatTimer_ = 0;
  std::vector<Vyr::WeakRef> buttons_;
  Vyr::WeakRef currentButton_;
  std::vector<Vyr::WeakRef> ribbons_;
  Vyr::WeakRef currentRibbon_;
};
