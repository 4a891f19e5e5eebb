#pragma once
// The run summary's navigation: the pointer rests on the summary's main-menu button, Y continues and
// X opens the run's details, whose own focus then takes the stick until they close.
#include <memory>

#include "engine/core/ref_obj.h"
#include "game/screens/gamepad/gamepad_controller.h"

namespace Vyr {
class VyrController;
}  // namespace Vyr
class DskRunSummaryGUI;
class GamepadStateStatisticsRunDetails;

class GamepadStateRunSummary : public GamepadControllerState {
 public:
  enum Area : int { AREA_NONE = 0, AREA_SUMMARY = 1, AREA_UNLOCK = 2, AREA_DETAILS = 3 };

  using GamepadControllerState::GamepadControllerState;
  ~GamepadStateRunSummary() override;
  void Activate() override;
  void Deactivate() override;
  void Update(float dt) override;

  // Entering the details makes a focus for the open details frame; leaving drops it.
  void SetArea(int value);
  void HandleSummaryInput(const Vyr::VyrController& controller);
  DskRunSummaryGUI* GetSummary() const;

  int area = AREA_NONE;
  std::unique_ptr<GamepadStateStatisticsRunDetails> detailsFocus;
  Vyr::WeakRef summaryGUI;
  Vyr::WeakRef unlockFrame;
};
