/*
 * Shows cards in a CardGrid that follows a scrollbar and keeps the card highlighted by gamepad
 * inside the view. The base binds the grid and has PrepareContent attach the input components and
 * choose the card sizes from the current profile. AddCard binds the parts on demand, appends a
 * card widget and refreshes the scrollbar. During an update the scroll position reaches the grid
 * through ApplyScroll; AfterScroll then corrects it with ScrollBy when the highlighted card lies
 * too near an edge, and refreshes the glow.
 */
#include "game/screens/common/scrollable_widget_card_grid.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"

using namespace DskScrollableWidgetBaseShared;

namespace {
// Card sizes by the card interface size: width and the two spacings.
struct CardGridLook {
  float width, horizontal, vertical;
};

// Values other than 1 and 2 give the smallest look, so the 0 that PrepareContent passes when there
// is no game means cards 165 wide.
CardGridLook CardGridLookFor(uint8_t cardSize) {
  if (cardSize == 1) return {195, 38, 34};
  if (cardSize == 2) return {240, 42, 40};
  return {165, 35, 30};
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskScrollableWidgetCardGrid, "DskScrollableWidgetCardGrid",
                    &Vyr::NamedFactoryOf<DskScrollableWidgetCardGrid>, &Vyr::DefaultFactoryOf<DskScrollableWidgetCardGrid>,
                    nullptr, &RegisterControls, VYR_BASE(DskScrollableWidgetCardGrid, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskScrollableWidgetCardGrid)

DskScrollableWidgetCardGrid::DskScrollableWidgetCardGrid(std::string name)
    : DskScrollableWidgetBase(std::move(name), kLayoutFile, "Grid") {}

CardGrid* DskScrollableWidgetCardGrid::GetCardGrid() const { return static_cast<CardGrid*>(content_.Get()); }

Vyr::GUIWidget* DskScrollableWidgetCardGrid::BindContent() { return BindOrMake<CardGrid>(this, "Grid", "CardGrid"); }

void DskScrollableWidgetCardGrid::PrepareContent() {
  CardGrid* grid = GetCardGrid();
  grid->InsertObject(new CardSetMouseInput("mouse input"), CardSetWidget::INPUT_COMPONENTS, 1);
  auto* tooltips = new CardSetTooltipController("tooltip controller");
  tooltips->SetDelay(kTooltipDelay);
  grid->InsertObject(tooltips, CardSetWidget::INPUT_COMPONENTS, 1);
  grid->InsertObject(new CardGridGamepadInput("gamepad input"), CardSetWidget::INPUT_COMPONENTS, 1);
  grid->flipIn = false;
  IDskScreensGame* game = DskScreenEdges::Game();
  const CardGridLook look = CardGridLookFor(game ? game->GetDuskvaneData().settings.CurrentProfile().cardUiSize : 0);
  grid->SetCardWidth(look.width);
  grid->SetHorizontalSpacing(look.horizontal);
  grid->SetVerticalSpacing(look.vertical);
}

Vyr::VyrGroup DskScrollableWidgetCardGrid::AddCard(DskCardClass* card) {
  // A card may be added before the widget was set up; the grid must exist before it is used below.
  InitWhenUnbound();
  // The reference keeps the new widget alive until the grid has it. If none could be made, the
  // grid and the scrollbar stay as they were.
  Vyr::StrongRef<CardWidget> widget(CreateCardWidgetForClass(card));
  if (!widget) return Vyr::VYR_GROUP_NONE;
  if (CardWidgetCommonProperties* flags = GetCommonProperties(widget.Get())) {
    flags->highlightable = true;
    flags->draggable = false;
  }
  if (!DskUnlocks::IsCardUnlocked(card)) {
    CardWidgetCardProp::RebindWithFirstFlag(widget.Get());
    CardWidgetCardProp::RebindWithSecondFlag(widget.Get());
  }
  const Vyr::VyrGroup result = GetCardGrid()->InsertObject(widget.Get(), Vyr::VYR_GROUP_DEFAULT, kAppend);
  UpdateScrollbar();
  return result;
}

int DskScrollableWidgetCardGrid::ProcessEvent(Vyr::VyrEvent* event) {
  // Comparing the sender limits this to choices made in the widget's own grid; the same event from
  // elsewhere takes the base's path.
  if (event && event->kind == &CardGridEventCardChosen && static_cast<Vyr::Event*>(event)->sender == content_.Get())
    return SendEventToParents(event);
  return DskScrollableWidgetBase::ProcessEvent(event);
}

float DskScrollableWidgetCardGrid::ContentHeight() { return GetCardGrid()->GetContentHeight(); }

void DskScrollableWidgetCardGrid::ApplyScroll(float position) { GetCardGrid()->SetScrollOffset(-position); }

void DskScrollableWidgetCardGrid::ScrollBy(float delta) {
  if (!scrollbar_) return;
  const float count = static_cast<float>(scrollbar_->GetResolution());
  // Clamping comes before the cast below, because converting a negative float to an unsigned
  // integer is undefined. From a stored position of 100, a delta of -150 gives -50, which becomes
  // 0.
  const float target = std::clamp(static_cast<float>(scrollbar_->GetStoredPos()) + delta, 0.0f, count);
  scrollbar_->SetSmooth(false);
  scrollbar_->SetScrollPos(std::min(scrollbar_->GetRange(), static_cast<uint32_t>(target)));
  // Back in smooth mode from the new place: the view jumps.
  scrollbar_->SetSmooth(true);
  // Moves the grid right away, so it does not lag behind the scrollbar until the next update.
  ApplyScroll(static_cast<float>(scrollbar_->GetScrollPos()));
}

void DskScrollableWidgetCardGrid::AfterScroll(Vyr::Point3D<float>) {
  if (!content_) return;
  CardGrid* grid = GetCardGrid();
  const bool gamepad = CardSetInput::GamepadInUse();
  CardWidget* focused = grid->GetHighlightedCard();
  if (IsScrollbarActive() && gamepad && focused) {
    const float gridTop = grid->GetAbsolutePosition().y;
    const float cardHeight = grid->GetMaxCardSize().y, spacing = grid->GetVerticalSpacing();
    const float cardTop = gridTop + grid->GetScrollOffset().y + focused->positionTarget.y;
    // The allowed band is inset at both ends by half a card and half a spacing. With a grid 800
    // high, cards 300 high and a spacing of 40, it runs from 170 to 630 below the grid's top; a
    // card at 700 scrolls the content by 70, which brings it to 630.
    const float viewTop = gridTop + cardHeight * 0.5f + spacing * 0.5f;
    const float viewBottom = viewTop + grid->GetSize().y - cardHeight - spacing;
    if (viewTop > cardTop)
      ScrollBy(cardTop - viewTop);
    else if (cardTop > viewBottom)
      ScrollBy(cardTop - viewBottom);
  }
  // Every card is visited each time, so the glow leaves the previous card when the highlight
  // moves, and leaves all of them when the gamepad is no longer in use.
  for (CardWidget* card : grid->Cards()) {
    if (gamepad && card == focused)
      DskCardEffects::EnableGlow(card, 0);
    else
      DskCardEffects::DisableGlow(card, 0);
  }
}
