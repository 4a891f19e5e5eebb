/*
 * Steers the pad focus between the areas of the details screen. Update is the hub: it runs the
 * buttons, picks a first area when none has the focus, marks the focused area active and lets it
 * take one step through StickStep. An area never changes the focus itself; it raises
 * leaveRequested, which Update turns into a SetFocus call at the end. The progress bar's navigator
 * is not stepped here: it gets its active flag, and its two leave flags are read back. Points are
 * rebuilt from the current widgets before each move.
 */
#include "game/screens/gamepad/character_details_state.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/card_list.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "launcher/app/visualisation_layer.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

namespace {

using Pad = Vyr::VyrController;

// GetStickDpadDirection's left and right.
constexpr int kDpadLeft = 1, kDpadRight = 3;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// Null widgets are skipped here, so callers may hand over an icon or child without checking it.
void AddPoint(GamepadAreaOfInterestComponent& points, Vyr::GUIWidget* widget) {
  if (widget) points.AddWidget(widget);
}

// The torment icons to focus: the grid's combined icon while it shows one, else each icon.
void AddTormentPoints(GamepadAreaOfInterestComponent& points, OrvWidgetGrid* grid) {
  if (!grid) return;
  if (auto* torments = Vyr::Cast<DskTormentGrid>(grid); torments && torments->IsCombined()) {
    AddPoint(points, torments->GetCombinedIcon());
    return;
  }
  for (Vyr::GUIWidget* entry : grid->Widgets().Members()) AddPoint(points, entry);
}

// Answers for SetFocus, without building points, whether AddTormentPoints has something to offer.
// A change to which icons take the focus belongs in both.
bool HasTormentTargets(OrvWidgetGrid* grid) {
  if (!grid) return false;
  auto* torments = Vyr::Cast<DskTormentGrid>(grid);
  return (torments && torments->IsCombined()) || !grid->Widgets().Members().empty();
}

bool HasChildren(Vyr::GUIWidget* widget) { return widget && !widget->Widgets().Members().empty(); }

// One move per push, again only once the caller clears `held`; at rest a missing focus is found.
// True when a push kept the focus where it was while pointing towards `leaveDirection`.
template <class Focus>
bool StickStep(Focus& focus, const Pad& controller, int leaveDirection, bool debugAfterMove) {
  GamepadAreaOfInterestComponent& points = focus.points;
  const auto [dirX, dirY] = GetStickDirection(controller);
  if (dirX == 0 && dirY == 0) {
    focus.held = false;
    // A centred stick still has work to do: after a hero switch or on the first update no point is
    // current, and one is chosen here without waiting for a push.
    if (!points.current) {
      focus.RebuildPoints();
      points.SetCurrent(points.FindNext(dirX, dirY));
      points.DrawDebug(dirX, dirY);
    }
    return false;
  }
  if (focus.held) return false;
  focus.held = true;
  // The rebuild comes before the search because icons and rows may have been replaced since the
  // last push.
  focus.RebuildPoints();
  // A copy, since SetCurrent overwrites points.current below; `now` can be a reference because it
  // is read after that.
  const std::optional<GamepadFocusPoint> old = points.current;
  points.SetCurrent(points.FindNext(dirX, dirY));
  if (debugAfterMove) points.DrawDebug(dirX, dirY);
  const std::optional<GamepadFocusPoint>& now = points.current;
  // Two empty focuses count as unchanged, so an area without points can still be left. A current
  // point whose widget has died does not count.
  const bool unchanged = (!old && !now) || (old && now && old->SameWidget(*now) && now->IsAlive());
  // Both conditions are needed: in the card list a push up on the top row leaves the focus
  // unchanged, but its direction is not kDpadLeft, so the list keeps the focus.
  return unchanged && GetStickDpadDirection(controller) == leaveDirection;
}

}  // namespace

// ---- the artifacts and torments

void GamepadDetailsItemsFocus::RebuildPoints() {
  // Clearing comes before the lookup, so a details screen that is gone leaves an empty set and not
  // points of dead widgets.
  points.ClearPoints();
  auto* details = gui.GetAs<DskCharacterDetailsGUI>();
  if (!details) return;
  AddTormentPoints(points, details->GetTormentGrid());
  if (OrvWidgetGrid* artifacts = details->GetArtifactsGrid())
    for (Vyr::GUIWidget* artifact : artifacts->Widgets().Members()) AddPoint(points, artifact);
}

void GamepadDetailsItemsFocus::HandleInput(const Pad& controller) {
  if (StickStep(*this, controller, kDpadRight, false)) leaveRequested = true;
}

// ---- the deck's cards

void GamepadDetailsCardsFocus::RebuildPoints() {
  points.ClearPoints();
  if (auto* cards = list.GetAs<DskCardList>())
    if (OrvWidgetList* container = cards->GetList())
      for (Vyr::GUIWidget* row : container->Widgets().Members()) AddPoint(points, row);
  points.SetPointerOffset(0, contentOffset);
}

void GamepadDetailsCardsFocus::HandleInput(const Pad& controller) {
  // StickStep sets `held` when it takes a step, so a change from false to true during this call
  // means a step was just made and the repeat timer has to start.
  const bool wasHeld = held;
  if (StickStep(*this, controller, kDpadLeft, true)) leaveRequested = true;
  // A held stick moves again once the state has run this down.
  if (held && !wasHeld) repeatTimer = kRepeatSeconds;
}

void GamepadDetailsCardsFocus::ScrollToCurrent(Vyr::GUIWidget* container, Vyr::GUIScrollbar* scroll) {
  // Without a returned offset the last one stays in force for the next RebuildPoints.
  if (std::optional<float> offset = ScrollToFocus(points, scroll, container, kEdgeRows, GamepadScrollFollow::SHOWN))
    contentOffset = *offset;
}

// ---- the state

GamepadCharacterDetails::GamepadCharacterDetails(GamepadController* owner, DskCharacterDetailsGUI* details)
    : GamepadControllerState(owner), detailsGUI_(details) {
  itemsFocus.gui = Vyr::WeakRef(details);
  cardsFocus.list = Vyr::WeakRef(details ? details->GetCardList() : nullptr);
  // A raw pointer into the bar, taken once and valid only while the bar lives. Update follows it
  // only after finding the details screen alive.
  if (DskProgressBarFrame* bar = details ? details->GetProgressBar() : nullptr) progressFocus = &bar->padNavigator;
}

DskCharacterDetailsGUI* GamepadCharacterDetails::GetDetails() const {
  return detailsGUI_.GetAs<DskCharacterDetailsGUI>();
}

void GamepadCharacterDetails::Activate() {
  Input().padCursorSpeed = 0;
  LogActivation("GamepadCharacterDetails", true);
}

void GamepadCharacterDetails::Deactivate() { LogActivation("GamepadCharacterDetails", false); }

bool GamepadCharacterDetails::IsFinished() { return GetDetails() == nullptr; }

// A refusal returns before `focus` is written, so callers can request an area without testing it
// first. Torments or artifacts alone are enough for the items area.
void GamepadCharacterDetails::SetFocus(int32_t area) {
  if (area == focus) return;
  DskCharacterDetailsGUI* details = GetDetails();
  switch (area) {
    case FOCUS_PROGRESS:
      if (!progressFocus) return;
      break;
    case FOCUS_ITEMS:
      if (!details || (!HasTormentTargets(details->GetTormentGrid()) && !HasChildren(details->GetArtifactsGrid())))
        return;
      break;
    case FOCUS_CARDS: {
      DskCardList* cards = details ? details->GetCardList() : nullptr;
      if (!cards || !HasChildren(cards->GetList())) return;
      break;
    }
    default:
      break;
  }
  focus = area;
}

void GamepadCharacterDetails::Update(float dt) {
  DskCharacterDetailsGUI* details = GetDetails();
  Vyr::InputState& input = Input();
  // The controller also updates its top state while the pad is not in use. Dropping the focus here
  // makes the next pad update start again from FirstArea.
  if (!details || !input.padMode) {
    focus = FOCUS_NONE;
    return;
  }
  const Pad* pad = input.activePad;
  if (!pad) return;
  // Button B hides the screen in HandleButtons while `details` is still used further down, so a
  // reference is held until the update ends.
  Vyr::StrongRef<DskCharacterDetailsGUI> held(details);
  HandleButtons(*pad);
  // SetFocus can refuse, for example when there is no bar and the deck has no rows; the focus then
  // stays at FOCUS_NONE and is tried again on the next update.
  if (focus == FOCUS_NONE) SetFocus(FirstArea());

  // Set before the stick is read, so a single area reacts per update. A focus handed over at the
  // end takes effect on the next one.
  itemsFocus.active = focus == FOCUS_ITEMS;
  cardsFocus.active = focus == FOCUS_CARDS;
  if (progressFocus) progressFocus->active = focus == FOCUS_PROGRESS;
  // The debug view draws the points of the area that has the focus while it shows.
  OrvVisualisationLayer* layer = OrvVisualisationLayer::Instance();
  Vyr::WeakRef shown(layer && layer->GetShow() ? layer : nullptr);
  itemsFocus.points.debugLayer = itemsFocus.active ? shown : Vyr::WeakRef();
  cardsFocus.points.debugLayer = cardsFocus.active ? shown : Vyr::WeakRef();

  // Cleared even while the area is inactive; otherwise an old request would move the focus again
  // below.
  itemsFocus.leaveRequested = false;
  if (itemsFocus.active) {
    itemsFocus.HandleInput(*pad);
    itemsFocus.points.MovePointerToCurrent();
  }
  cardsFocus.leaveRequested = false;
  if (cardsFocus.active) {
    // Frees `held` once the time is up, so StickStep moves again under a stick that never came to
    // rest. With dt 0.06 the timer goes 0.2, 0.14, 0.08, 0.02, 0: the fourth update after a step
    // makes the next one.
    cardsFocus.repeatTimer = std::max(0.0f, cardsFocus.repeatTimer - dt);
    if (cardsFocus.repeatTimer <= 0) cardsFocus.held = false;
    cardsFocus.HandleInput(*pad);
    cardsFocus.points.MovePointerToCurrent();
    if (DskCardList* cards = details->GetCardList()) cardsFocus.ScrollToCurrent(cards->GetList(), cards->GetScrollbar());
  }

  if (progressFocus) {
    // While a leave flag is set, the areas' own requests below are not looked at. If the items
    // area has nothing to focus, SetFocus refuses and the bar keeps the focus.
    if (progressFocus->leaveLeft) {
      if (focus != FOCUS_ITEMS) SetFocus(FOCUS_ITEMS);
      return;
    }
    if (progressFocus->leaveRight) {
      if (focus != FOCUS_CARDS) SetFocus(FOCUS_CARDS);
      return;
    }
  }
  // Right from the items leads to the bar, or straight to the cards without one; left from the
  // cards mirrors that. At most one request is set, since one area at most was active.
  if (itemsFocus.leaveRequested)
    SetFocus(FirstArea());
  else if (cardsFocus.leaveRequested)
    SetFocus(progressFocus ? FOCUS_PROGRESS : FOCUS_ITEMS);
}

void GamepadCharacterDetails::HandleButtons(const Pad& controller) {
  DskCharacterDetailsGUI* details = GetDetails();
  if (!details) return;
  GamepadScopedInput input(controller);
  // OnHeroSwitched runs only when SwitchCharacter reports a switch, so a refused one keeps the
  // focus and makes no sound.
  if (input.Pressed(Pad::BUTTON_RIGHT_SHOULDER) && details->SwitchCharacter(true)) OnHeroSwitched();
  if (input.Pressed(Pad::BUTTON_LEFT_SHOULDER) && details->SwitchCharacter(false)) OnHeroSwitched();
  if (input.Pressed(Pad::BUTTON_B) || input.Pressed(Pad::BUTTON_BACK)) {
    DskGamepadHelpers::PressWidget(details->GetBackButton());
    details->Hide();
  }
}

void GamepadCharacterDetails::OnHeroSwitched() {
  // The new hero's icons and rows were built afresh: a point of the old ones would take the next
  // push as the way back to a live widget instead of a move.
  for (GamepadAreaOfInterestComponent* area : {&itemsFocus.points, &cardsFocus.points})
    if (area->current && !area->current->IsAlive()) area->SetCurrent(std::nullopt);
  // A point cleared above is chosen anew by StickStep once the stick rests. If the first area is
  // refused, the focus stays where it was.
  SetFocus(FirstArea());
  DskInformationBar::PlayInterfaceSound(kSwitchSound, 1.0f, 1.0f);
}
