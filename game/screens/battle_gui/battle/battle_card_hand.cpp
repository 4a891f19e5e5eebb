/*
 * Keeps the player's hand in place, in size and in step with the settings from frame to frame. The
 * constructor builds it from the layout values and stacks its input components. UpdateWidget then
 * reads the settings again, moves the duck on, places the hand and only after that lets the base
 * class update. UpdatePosition turns shownFactor and loweredAmount into one vertical offset from
 * home. The pass ends by marking the input as blocked while the pointer acts on the cards.
 */
#include "game/screens/battle_gui/battle/battle_card_hand.h"

#include <algorithm>

#include "engine/anim/easing.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_hand_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_hand_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/presentation/card_hand_layout.h"
#include "game/screens/battle_gui/cards/card_widget.h"

namespace {

// Where the hand settings sit in the layout block.
constexpr size_t kCardWidthValue = 2, kHighlightZoomValue = 3, kHandHeightValue = 4;
constexpr int kRightButton = 2;

// Looked up on each call, so a setting changed during a game shows at the next update.
const DskCardHandLayout& HandLayout() {
  if (IDskGame* game = DskGameEdges::Game()) return game->GetDuskvaneData().settings.cardHandLayout;
  static const DskCardHandLayout defaults = DskGameplaySettings{}.cardHandLayout;
  return defaults;
}

}  // namespace

void DskBattleCardHand::RegisterProperties(Vyr::CppClass* cls) {
  using H = DskBattleCardHand;
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", H::CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Input components", H::INPUT_COMPONENTS, CardSetInput::StaticClass()));
}

VYR_CLASS(DskBattleCardHand, CardHand)

float DskBattleCardHand::SettingHandHeight() { return HandLayout().values[kHandHeightValue]; }
float DskBattleCardHand::SettingCardWidth() { return HandLayout().values[kCardWidthValue]; }
float DskBattleCardHand::SettingHighlightZoom() { return HandLayout().values[kHighlightZoomValue]; }

DskBattleCardHand::DskBattleCardHand(std::string name, uint8_t mode) : CardHand(std::move(name)) {
  SetRadius(kRadius);
  SetHorizontalSpacing(kSpacing);
  SetSize({kWidth, SettingHandHeight()});
  SetCardWidth(SettingCardWidth());
  highlightZoom = SettingHighlightZoom();
  UpdatePosition();

  // Each component goes to the front of the input group: the gamepad runs before the mouse, so the
  // pointer sets the highlight after the pad has cleared it.
  auto* mouse = new CardHandMouseInput("mouse input");
  mouse->hotkeySet = mode;
  InsertObject(mouse, Vyr::VYR_GROUP_DEFAULT, 0);
  InsertObject(new CardHandGamepadInput("gamepad input"), Vyr::VYR_GROUP_DEFAULT, 0);
  auto* tooltips = new CardSetTooltipController("tooltip controller");
  tooltips->enabled = true;
  tooltips->recursive = true;
  tooltips->ignoreLock = false;
  tooltips->SetDelay(kTooltipDelay);
  // Position 0 again, so the tooltip controller ends up ahead of both input components.
  InsertObject(tooltips, Vyr::VYR_GROUP_DEFAULT, 0);

  // Set after the UpdatePosition call above, so the first placement is linear: shownFactor 0 puts
  // the hand 1.5 heights below home.
  positionEasing = &Vyr::EaseBackInOut;
}

DskBattleCardHand::~DskBattleCardHand() = default;

void DskBattleCardHand::UpdatePosition() {
  // The factor that hides more wins. With shownFactor 1 and loweredAmount 0.25, t is 0.75; without
  // easing a hand 200 high then stands 200 * 1.5 * 0.25 = 75 below home.
  const float t = std::min(1.0f - loweredAmount, shownFactor);
  const float e = positionEasing ? positionEasing(1.0f - t) : 1.0f - t;
  SetPosition({home.x, home.y + GetSize().y * kHiddenDrop * e, 0});
}

int DskBattleCardHand::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Keeps the hand alive to the end of the pass, even if a call below drops the last other
  // reference.
  Vyr::StrongRef<DskBattleCardHand> hold(this);
  const float zoom = SettingHighlightZoom();
  if (zoom != highlightZoom) highlightZoom = zoom;
  const float height = SettingHandHeight();
  if (height != GetSize().y) SetSize({GetSize().x, height});
  const float cardWidth = SettingCardWidth() * cardScale;
  if (cardWidth != GetCardWidth()) SetCardWidth(cardWidth);

  // A hand that is not fully shown cannot keep a drag.
  if (shownFactor < 1.0f && GetDraggedCard()) CancelDrag();

  // What is left on the timer picks the direction. At rate 3 a full duck takes a third of a
  // second, so a shorter timer lowers the hand only part of the way.
  lowerTimer = std::max(lowerTimer - dt, 0.0f);
  if (lowerTimer > 0)
    loweredAmount = std::min(loweredAmount + kLowerRate * dt, 1.0f);
  else
    loweredAmount = std::max(loweredAmount - kLowerRate * dt, 0.0f);
  UpdatePosition();

  const int result = CardHand::UpdateWidget(dt, offset);

  // The board under the hand must not react to what the pointer does on the cards.
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  bool consume = false;
  if ((input.keys[kRightButton] & Vyr::KEY_PRESSED) && !input.blocked) {
    consume = true;
  } else if (GetHighlightedCard()) {
    consume = true;
  } else if (GetDraggedCard()) {
    // HitTest gets coordinates relative to the hand: cursor x 700, offset 0 and a hand at x 325
    // give 375.
    const Vyr::Point3D<float> at = GetPosition();
    const float x = float(input.cursorX) - offset.x - at.x, y = float(input.cursorY) - offset.y - at.y;
    consume = std::any_of(Cards().begin(), Cards().end(), [x, y](CardWidget* card) { return card->HitTest(x, y); });
  }
  if (consume) input.blocked = 1;
  return result;
}
