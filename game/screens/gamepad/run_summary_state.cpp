/*
 * Steers the pad over the run summary, its details frame and the unlock frame. Update picks the
 * area from the frames it finds, lets the details focus handle its input, then calls
 * HandleSummaryInput, which acts on buttons only in the summary area. SetArea creates and drops
 * the details focus, so that object lives no longer than its area.
 */
#include "game/screens/gamepad/run_summary_state.h"

#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/gamepad/gamepad_state_statistics.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/torment_screens/final_torment_victory_frame.h"
#include "launcher/app/app.h"

using DskGamepadHelpers::FindChildOf;

namespace {

using Pad = Vyr::VyrController;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

}  // namespace

GamepadStateRunSummary::~GamepadStateRunSummary() = default;

DskRunSummaryGUI* GamepadStateRunSummary::GetSummary() const { return summaryGUI.GetAs<DskRunSummaryGUI>(); }

void GamepadStateRunSummary::Activate() {
  SetArea(AREA_SUMMARY);
  summaryGUI = FindChildOf<DskRunSummaryGUI>(OrvApp::Instance());
  Input().padCursorSpeed = 0;
  LogActivation("GamepadStateRunSummary", true);
}

void GamepadStateRunSummary::Deactivate() {
  SetArea(AREA_NONE);
  LogActivation("GamepadStateRunSummary", false);
}

void GamepadStateRunSummary::SetArea(int value) {
  if (value == area) return;
  switch (area) {
    case AREA_SUMMARY:
      Vyr::Log(4, "Left: Summary");
      break;
    case AREA_UNLOCK:
      unlockFrame = Vyr::WeakRef();
      Vyr::Log(4, "Left: Unlock");
      break;
    case AREA_DETAILS:
      if (detailsFocus) detailsFocus->Leave();
      detailsFocus.reset();
      break;
    default:
      break;
  }
  area = value;
  switch (area) {
    case AREA_SUMMARY:
      Vyr::Log(4, "Focus: Summary");
      break;
    case AREA_UNLOCK:
      unlockFrame = FindChildOf<DskUnlockFrame>(DskGameCommonGUI::Instance());
      Vyr::Log(4, "Focus: Unlock");
      break;
    case AREA_DETAILS:
      // Without the frame the area holds no focus.
      if (auto* details = FindChildOf<DskRunDetailsFrame>(GetSummary())) {
        // Enter runs on creation here and Leave runs before the reset above, so the two calls stay
        // paired.
        detailsFocus = std::make_unique<GamepadStateStatisticsRunDetails>(details);
        detailsFocus->Enter();
      }
      break;
    default:
      break;
  }
}

void GamepadStateRunSummary::Update(float dt) {
  if (!Input().padMode || FindChildOf<DskCharacterDetailsGUI>(DskGameCommonGUI::Instance())) {
    SetArea(AREA_NONE);
    return;
  }
  DskRunSummaryGUI* summary = GetSummary();
  // Details go before unlock, and unlock before the summary. If none of the three is found, the
  // area stays as it was.
  if (FindChildOf<DskRunDetailsFrame>(summary))
    SetArea(AREA_DETAILS);
  else if (FindChildOf<DskUnlockFrame>(DskGameCommonGUI::Instance()))
    SetArea(AREA_UNLOCK);
  else if (summary)
    SetArea(AREA_SUMMARY);
  const Pad* pad = Input().activePad;
  if (!pad) return;
  if (detailsFocus && detailsFocus->HasFrame()) detailsFocus->HandleInput(*pad, dt);
  HandleSummaryInput(*pad);
}

void GamepadStateRunSummary::HandleSummaryInput(const Pad& controller) {
  DskRunSummaryGUI* summary = GetSummary();
  if (area == AREA_NONE || !summary || FindChildOf<DskFinalTormentVictoryFrame>(summary)) return;
  // Keeps the summary alive to the end of this method: handling Y may lead to its removal, and the
  // test for X below still uses it.
  Vyr::StrongRef<DskRunSummaryGUI> held(summary);
  DskRunSummaryFrame* frame = summary->GetFrame();
  // Called before the area test below, so that scrolling is also switched off when details or an
  // unlock take over. A final torment victory frame returns earlier and leaves the setting
  // unchanged.
  if (frame) frame->SetPadScrolling(area == AREA_SUMMARY);
  if (area != AREA_SUMMARY) return;
  if (Vyr::GUIButton* mainMenu = frame ? frame->GetBottomButton() : nullptr) {
    const Vyr::Point3D<float> at = mainMenu->GetAbsolutePosition();
    const Vyr::Point2D<float> size = mainMenu->GetSize();
    // The pointer rests on the button's centre: at x 400 with a width of 200 it goes to 500.
    SetPointer(at.x + size.x * 0.5f, at.y + size.y * 0.5f);
  }
  if (FindChildOf<DskRunDetailsFrame>(summary)) return;
  GamepadScopedInput input(controller);
  if (input.Pressed(Pad::BUTTON_Y)) {
    DskGamepadHelpers::PressWidget(frame ? frame->GetBottomButton() : nullptr);
    // The event goes straight to the summary, so the run continues even without a frame, which
    // only supplies the button to press. X below works the same way, unless handling Y consumed
    // the input.
    DskRunSummaryContinueEvent next;
    summary->ProcessEvent(&next);
  }
  if (input.Pressed(Pad::BUTTON_X)) {
    DskGamepadHelpers::PressWidget(frame ? frame->GetDetailsButton() : nullptr);
    DskRunSummaryDetailsEvent details;
    summary->ProcessEvent(&details);
  }
}
