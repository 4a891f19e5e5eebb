/*
 * Shows a tooltip for a set's highlighted card once it has stayed highlighted for the delay.
 * Update picks the candidate, restarts the countdown when it differs from the last one, and from
 * then on asks for the tooltip again each frame while the conditions hold. The recursive flag
 * chooses between keywords alone and collected content that can include cards.
 */
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"

#include "engine/core/property.h"
#include "engine/gui/tooltip_system.h"
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/tooltips.h"

void CardSetTooltipController::RegisterProperties(Vyr::CppClass* cls) {
  using C = CardSetTooltipController;
  Vyr::AddMemberField(cls, "Enabled", &C::enabled);
  Vyr::AddMemberField(cls, "Recursive", &C::recursive);
  Vyr::AddMemberField(cls, "Ignore Lock", &C::ignoreLock);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, float>(
      "Tooltip delay", 0, [](C& c) { return c.GetDelay(); }, [](C& c, const float& v) { c.SetDelay(v); }));
}

namespace {

// A card still flipping in is not settled enough to explain itself.
bool IsFlipping(CardWidget& card) {
  return card.FindObject(nullptr, DskCardFrameRotationAnimation::StaticClass(), Vyr::VYR_GROUP_MULTIPLE) != nullptr;
}

bool IsShownLocked(CardWidget& card) {
  auto* binding = Vyr::Cast<CardWidgetCardProp>(
      card.FindObject(nullptr, CardWidgetCardProp::StaticClass(), CardWidget::PROPERTIES));
  return binding && (binding->locked || binding->placeholderArt);
}

}  // namespace

VYR_CLASS(CardSetTooltipController, CardSetInput)
VYR_BUILDABLE_FROM_STREAMS(CardSetTooltipController)

void CardSetTooltipController::SetDelay(float seconds) {
  delay_ = seconds;
  // Restarts a wait in progress, so the new delay counts in full for the current card.
  countdown_ = seconds;
}

int CardSetTooltipController::Update(Vyr::VyrTime elapsed) {
  if (!enabled) {
    // Forgetting the card makes it count as new after enabling, with the whole delay ahead of it.
    shownCard_ = nullptr;
    return 1;
  }
  CardSetWidget* set = GetCardSet();
  CardWidget* candidate = set ? set->GetHighlightedCard() : nullptr;
  if (candidate && candidate == set->GetDraggedCard()) candidate = nullptr;
  DskCardInstance* instance = candidate ? CardWidgetCardProp::GetCardInstance(candidate) : nullptr;
  if (!instance) candidate = nullptr;

  // Losing the candidate is a change too, so leaving a card and coming back waits afresh.
  if (candidate != shownCard_) {
    shownCard_ = candidate;
    countdown_ = delay_;
  }
  if (!candidate) return 1;
  if (countdown_ > 0) {
    // With a delay of 0.5 and frames of 0.2 the countdown goes 0.3, 0.1, -0.1, so the third frame
    // passes; it then stays below zero and later frames skip the wait.
    countdown_ -= static_cast<float>(elapsed);
    if (countdown_ > 0) return 1;
  }
  // Checked after the countdown, so time spent flipping counts towards the delay.
  if (IsFlipping(*candidate)) return 1;

  const Vyr::Point3D<float> at = set->GetAbsolutePosition();
  const Vyr::Point2D<float> scroll = set->GetScrollOffset();
  const CardRect bounds = candidate->GetBounds();
  // Card bounds are relative to the scrolled set: a set at 100 scrolled by -40 puts a left edge of
  // 30 at 90.
  const Vyr::GUIRect rect{at.x + scroll.x + bounds.left, at.y + scroll.y + bounds.top, at.x + scroll.x + bounds.right,
                          at.y + scroll.y + bounds.bottom};
  if (!ignoreLock && IsShownLocked(*candidate)) return 1;

  if (!recursive) {
    DskTooltips::ShowCardTooltip(DskTooltips::GetExtraKeywords(instance), rect, instance->GetCardClass());
    return 1;
  }
  DskTooltips::CardTooltipContent content;
  content.Collect(instance->GetCardClass(), instance, false);
  // Leaves before BeginTooltip, so a card with nothing to explain opens no empty tooltip.
  if (content.keywords.empty() && content.cards.empty()) return 1;
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (!system) return 1;
  Vyr::ToolTip* tooltip = system->BeginTooltip(0, 0, content.GetTextWidth() + content.GetRowWidth(), 0, nullptr, 0,
                                               0, DskTooltips::kReplacingPriority);
  DskTooltips::FillCardTooltip(tooltip, content);
  DskTooltips::PlaceTooltip(tooltip, static_cast<int>(rect.left), static_cast<int>(rect.top),
                            static_cast<int>(rect.right));
  return 1;
}
