/*
 * Turns drags out of a hero's hand into card plays. The first drag callback creates a targeting
 * controller, Update hands that controller to the screen, and the drop callback either cancels it
 * or sends a play event with its context. Update also cancels controllers whose drag has ended,
 * reports the start and end of aiming to observers, and fades between two hands. The controller is
 * referenced weakly once the screen has it, so its disappearance is what ends the aiming state.
 */
#include "game/screens/battle_gui/battle/targetting_component.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_flow.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_targetting.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"

namespace {

constexpr int kRightButton = 2;
// Where the dragged-card scale sits in the card layout.
constexpr size_t kDraggedScaleValue = 5;
// The fade between a companion's two hands takes a third of a second.
constexpr float kFadeRate = 3.0f;
// Cards of a hidden small hand leave towards a point this far below it.
constexpr float kHiddenTargetDrop = 500.0f;
constexpr uint8_t kPlacementRightEdge = 3;

// Gives left, top, right and bottom on screen: a set at (100, 900) sized 400 by 180 becomes (100,
// 900, 500, 1080).
DskCardTargetting::Rect ScreenRect(CardSetWidget* set) {
  const Vyr::Point3D<float> at = set->GetAbsolutePosition();
  const Vyr::Point2D<float> size = set->GetSize();
  return {at.x, at.y, at.x + size.x, at.y + size.y};
}

// Computes y anew from the screen height on each call, so the hand follows a resized screen:
// height 1080 and a set of 180 give y = 900. x and z are kept.
void KeepAtBottom(CardSetWidget* set) {
  const Vyr::Point3D<float> at = set->GetPosition();
  set->SetPosition({at.x, DskInformationBar::GetScreenSize().y - set->GetSize().y, at.z});
}

// A battle hand shows itself by its shown factor: faded out, it has slid below the screen.
void Fade(CardSetWidget* set, float step) {
  if (auto* hand = Vyr::Cast<DskBattleCardHand>(set)) hand->shownFactor = std::clamp(hand->shownFactor + step, 0.0f, 1.0f);
}

}  // namespace

// These members are defaulted here and not in the header, where the type held by cardAnimations is
// only forward-declared; a unique_ptr needs the complete type to delete it.
DskTargettingComponent::DskTargettingComponent() = default;
DskTargettingComponent::~DskTargettingComponent() = default;
DskTargettingComponent::DskTargettingComponent(DskTargettingComponent&&) noexcept = default;
DskTargettingComponent& DskTargettingComponent::operator=(DskTargettingComponent&&) noexcept = default;

CardSetWidget* DskTargettingComponent::GetActiveSet() const {
  return (activeSet == 1 ? firstSet : secondSet).GetAs<CardSetWidget>();
}

DskBattleGUI* DskTargettingComponent::GetScreen() const { return screen.GetAs<DskBattleGUI>(); }

DskCardTargetting* DskTargettingComponent::GetController() const { return controller.GetAs<DskCardTargetting>(); }

void DskTargettingComponent::Init(DskBattleGUI* battleScreen, DskCharacterDungeonComponent* heroComponent,
                                  CardSetWidget* first, CardSetWidget* second) {
  // The references are stored before callbacks are registered: RegisterCallbacks copies `screen`
  // into them, and FindSlot recognises a set by comparing it with firstSet and secondSet.
  screen = battleScreen;
  hero = heroComponent;
  firstSet = first;
  secondSet = second;
  // The slot lives by value in the screen's list: the callbacks find it again through its set.
  RegisterCallbacks(first);
  cardAnimations = std::make_unique<DskBattleGUICardAnimations>(battleScreen, Vyr::Cast<CardHand>(first), heroComponent);
  if (first) {
    const Vyr::Point3D<float> at = first->GetPosition();
    const Vyr::Point2D<float> size = first->GetSize();
    cardAnimations->SetHandRect(at.x, at.y, size.x, size.y);
  }
  DskCharacterObj* figure = heroComponent ? heroComponent->GetCharacterObj() : nullptr;
  companion = figure && Vyr::Cast<DskCharacterInstanceCompanion>(figure->GetCharacterInstance());
  // A companion starts on its second set, any other hero on the first.
  activeSet = companion ? 0 : 1;
  RegisterCallbacks(second);
}

DskTargettingComponent* DskTargettingComponent::FindSlot(DskBattleGUI* battleScreen, const CardSetWidget* set) {
  if (!battleScreen || !set) return nullptr;
  for (DskTargettingComponent& slot : battleScreen->GetHandSlots())
    if (slot.firstSet.Get() == set || slot.secondSet.Get() == set) return &slot;
  return nullptr;
}

void DskTargettingComponent::RegisterCallbacks(CardSetWidget* set) {
  ICardSetDragControl* drag = set ? Vyr::Cast<ICardSetDragControl>(set) : nullptr;
  if (!drag) return;
  // The slot is kept by value in the screen's list, which is sorted after the slots are set up:
  // the callbacks look their slot up through the set they belong to instead of holding it.
  Vyr::WeakRef owner = screen;
  // The lambda holds the screen weakly and the set as a plain pointer that FindSlot just compares.
  // If the screen or slot is gone, the drag is reported as not docked and a drop does nothing.
  drag->SetDragFilter([owner, set](CardWidget* widget, Vyr::Point3D<float> point) {
    DskTargettingComponent* slot = FindSlot(owner.GetAs<DskBattleGUI>(), set);
    return slot ? slot->OnCardDrag(widget, point) : false;
  });
  drag->SetDropCallback([owner, set](CardWidget* widget) {
    if (DskTargettingComponent* slot = FindSlot(owner.GetAs<DskBattleGUI>(), set)) slot->OnCardDrop(widget);
  });
}

bool DskTargettingComponent::OnCardDrag(CardWidget* widget, Vyr::Point3D<float> point) {
  DskCardTargetting* current = GetController();
  // Only a drag without a living controller creates one; later calls of the same drag just refresh
  // the wanted position and the active flag.
  if (!current) {
    DskBattleGUI* battleScreen = GetScreen();
    DskCardTargetting* made = DskCardTargetting::CreateForCard(
        battleScreen ? battleScreen->GetBattleBoard() : nullptr, hero.GetAs<DskCharacterDungeonComponent>(), widget);
    if (!made) return Vyr::Fail("DskTargettingComponent::OnCardDrag -> failed to create targetting controller");
    // The strong reference is taken before the creation's own is released; the other way round the
    // count could reach zero and destroy the controller. It then bridges the time until Update
    // passes the controller to the screen, as `controller` is weak.
    newController = made;
    made->Release();  // the creation's own reference
    controller = made;
    current = made;
    current->placementMode = activeSet == 1 ? firstMode : secondMode;
    if (CardSetWidget* set = GetActiveSet()) current->cardSetRect = ScreenRect(set);
  }
  // A position chosen by the controller wins over the dragged point, and the return value tells
  // the hand which of the two applied.
  const std::optional<Vyr::Point3D<float>> docked = current->GetCardPosition();
  current->desiredCardPosition = docked ? *docked : point;
  current->active = true;
  return docked.has_value();
}

void DskTargettingComponent::OnCardDrop(CardWidget* widget) {
  // Held strongly so that the controller outlives the handlers called below, even if one of them
  // removes it from the screen.
  Vyr::StrongRef<DskCardTargetting> current(GetController());
  if (!current) {
    return Vyr::Fail<void>("DskTargettingComponent::OnCardDrop -> missing targetting controller");
  }
  Vyr::Root* root = Vyr::Root::Get();
  IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get();
  DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
  // Letting go over a bottom bar section, in an inactive window or while input is blocked counts
  // as a cancel, whatever the card is aimed at.
  bool cancel = (bar && bar->HitTestSections()) || !root->IsActive() || root->GetInputState().blocked;
  DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
  // Aims once more at the moment of the drop, since the cursor may have moved after the last
  // Update.
  if (!cancel && !current->finished) current->AimAtPointer();
  // Copied after the final aim and before OnUse, so the play event carries the targets as they
  // were at the drop whatever the handler changes.
  const DskCardContext context = current->context;
  // A nonzero result of CheckPlayable cancels the drop even when the target is valid.
  if (!cancel) cancel = !current->HasValidTarget() || context.CheckPlayable() != 0;

  if (cancel) {
    // The finished flag keeps OnCancel from running twice for one drag, as Update cancels
    // unfinished controllers too.
    if (!current->finished) {
      current->finished = true;
      current->OnCancel();
    }
    return;
  }
  if (!current->finished) {
    current->OnUse();
    current->finished = true;
  }
  DskBattleGUI* battleScreen = GetScreen();
  DskEventPlayCard play(battleScreen, card, context, false);
  // The event cannot carry the widget: it keeps where the card was let go, on screen.
  if (CardSetWidget* set = GetActiveSet(); widget && set) {
    // The widget's position is relative to its set, so the set's screen position is added: a set
    // at (100, 900) and a card at (50, -300) give (150, 600).
    const Vyr::Point3D<float> at = set->GetAbsolutePosition();
    play.dropPosition = {at.x + widget->position.x, at.y + widget->position.y};
  }
  if (battleScreen) battleScreen->NotifyObservers(&play);
}

void DskTargettingComponent::Update(float dt) {
  CardSetWidget* active = GetActiveSet();
  auto* activeHand = Vyr::Cast<CardHand>(active);
  if (activeHand)
    if (IDskGame* game = DskGameEdges::Game())
      activeHand->draggedZoom = game->GetDuskvaneData().settings.cardHandLayout.values[kDraggedScaleValue];

  // With pinging while aiming, a co-op hero's right button belongs to the communication rose.
  DskCharacterObj* figure = hero.GetAs<DskCharacterDungeonComponent>()
                                ? hero.GetAs<DskCharacterDungeonComponent>()->GetCharacterObj()
                                : nullptr;
  const bool coop = figure && Vyr::Cast<DskCharacterInstanceMulti>(figure->GetCharacterInstance());
  IDskGame* game = DskGameEdges::Game();
  const bool pingWhileAiming = game && game->GetDuskvaneData().settings.pingWhileTargetting;
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The right button cancels a running drag, except for a co-op hero with pinging while aiming
  // switched on.
  if (!(coop && pingWhileAiming) && active && active->GetDraggedCard() && input.IsKeyPressed(kRightButton)) {
    if (ICardSetDragControl* drag = Vyr::Cast<ICardSetDragControl>(active)) drag->CancelDrag();
    DskBattleGUI* battleScreen = GetScreen();
    if (DskDungeon* board = battleScreen ? battleScreen->GetBattleBoard() : nullptr)
      board->GetCommunication().suppressClick = true;
  }

  if (active && cardAnimations) {
    const Vyr::Point3D<float> at = active->GetPosition();
    const Vyr::Point2D<float> size = active->GetSize();
    // The point lies on the hand's bottom edge, at its left or, for right-edge placement, its
    // right side. With y 900 and height 180 that is 1080 for the first set and 1580 for the
    // second.
    const float x = at.x + (firstMode == kPlacementRightEdge ? size.x : 0.0f);
    const float y = at.y + size.y + (activeSet == 1 ? 0.0f : kHiddenTargetDrop);
    cardAnimations->SetPileCentres(x, y, x, y);
    cardAnimations->Update(dt);
  }

  // Inserted here and not in the drag callback. Dropping the strong reference afterwards leaves
  // the controller's lifetime to the screen; without a screen the controller ends here.
  if (newController) {
    if (DskBattleGUI* battleScreen = GetScreen())
      battleScreen->InsertObject(newController.Get(), DskBattleGUI::GUI_ELEMENTS, 0);
    newController.Reset();
  }

  DskCardTargetting* current = GetController();
  // Catches drags that ended without a drop, such as the right-button cancel above. Dropped
  // controllers are already finished and pass by.
  if (current && !current->finished && !(active && active->GetDraggedCard())) {
    current->finished = true;
    current->OnCancel();
  }

  // Compares the stored flag with whether a controller exists, so observers hear of each change
  // once. A finished controller still counts until it is gone, which puts the end report after the
  // drop.
  if (aiming != (GetController() != nullptr)) {
    aiming = !aiming;
    NotifyTargetingChanged(aiming);
  }

  auto* first = firstSet.GetAs<CardSetWidget>();
  if (first) KeepAtBottom(first);
  if (auto* second = secondSet.GetAs<CardSetWidget>()) {
    // One hand gains what the other loses: with dt 0.1 the first set rises by 0.3 and the second
    // falls by 0.3 while activeSet is 1, and the reverse otherwise. Slots without a second set
    // skip the fade.
    const float step = kFadeRate * dt * (activeSet == 1 ? 1.0f : -1.0f);
    Fade(first, step);
    Fade(second, -step);
    KeepAtBottom(second);
  }
}

void DskTargettingComponent::NotifyTargetingChanged(bool nowAiming) {
  DskBattleGUI* battleScreen = GetScreen();
  if (!battleScreen) return;
  // The drag as the influences and the battle states know it: its card and the controller's context
  // when it begins, the same when it ends (the controller is gone by then).
  if (nowAiming) {
    DskCardContext context;
    DskCardInstance* card = nullptr;
    if (DskCardTargetting* current = GetController()) {
      context = current->context;
      card = current->cardInstance.GetAs<DskCardInstance>();
    }
    // Card and context are kept in the slot because the end report is sent when the controller no
    // longer exists. The card is held weakly, so that report can carry null.
    aimedCard = card;
    aimedContext = context;
    DskEventCardDragBegin begin(nullptr, card, context);
    battleScreen->NotifyObservers(&begin);
  } else {
    DskEventCardDragEnd end(nullptr, aimedCard.GetAs<DskCardInstance>(), aimedContext);
    aimedCard = nullptr;
    aimedContext = {};
    battleScreen->NotifyObservers(&end);
  }
}
