// The battle screen's per-hero parts: the addons on the bottom bar, the teammates' showcases, the
// companions' full and small hands, and the hand slots that connect every hand with targeting.
#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/anim/easing.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_gui_utils.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_move_anim.h"
#include "game/screens/battle_gui/cards/card_widget_web_appear_anim.h"
#include "game/screens/battle_gui/overlay/bar_section_battle_addon.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"

namespace {

// Full hands stop exactly at the middle of the screen, because CreateCompanionHand also subtracts
// this inset from their width. On a 1920 wide screen the half is 960 and the width 780, so the
// left hand spans 180 to 960 and the right one 960 to 1740.
constexpr float kFullHandOffset = 180.0f;
constexpr float kSmallHandOffset = 210.0f;
// With the 210 inset, a 1920 wide screen puts the left small hand at 210 to 470 and the right one
// at 1450 to 1710.
constexpr float kSmallHandWidth = 260.0f;
constexpr float kSmallHandRadius = 500.0f;
constexpr float kShowcaseX = 215.0f;
// Measured from the right screen edge to the showcase's left side, unlike kShowcaseX, which counts
// from the left edge.
constexpr float kShowcaseRightInset = 550.0f;
constexpr float kShowcaseRise = 413.0f;
// Shown cards rise from this far below the small hand; replaced ones sink as far.
constexpr float kShownCardDrop = 600.0f;
constexpr float kDiscardDrop = 400.0f;
// Loaded into recheckTimer_ whenever a play test answers 2, so that an undecided card gets asked
// about again.
constexpr float kRecheckDelay = 0.1f;
constexpr float kDuckTime = 0.25f;
// Widens the dragged card's box on all four sides, so small hands duck before the card actually
// reaches them.
constexpr float kDragMargin = 50.0f;
constexpr int32_t kBlueGlow = 0;

// A null hero or one without a party group gives an empty list, so callers can loop without a
// check. The pointers are plain and own nothing.
std::vector<Vyr::Object*> PartyOf(DskCharacterInstanceBase* character) {
  std::vector<Vyr::Object*> members;
  if (Vyr::IDynGroup* party = character ? character->GetGroup(DskCharacterInstanceBase::PARTY) : nullptr)
    party->EnumInto(members);
  return members;
}

// Null when there is no common screen; InitAddons then still records the local hero but skips the
// teammates.
DskGameBottomBar* BottomBar() {
  IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get();
  return common ? common->GetBottomBar() : nullptr;
}

// A battle addon loaded from `file`, stretched to its section's right edge, inserted into the
// section and announced to it.
Vyr::StrongRef<DskBarSectionBattleAddon> AttachAddon(DskGameBottomBarSection* section, const char* file,
                                                      float spacingX, float spacingY) {
  // The file is loaded first because the influence bar, position and size used below are read from
  // the loaded addon. The width is what remains of the section to the right of the addon: a 400
  // wide section with the addon at x 30 gives 370. The height stays as loaded. `section` must not
  // be null.
  Vyr::StrongRef<DskBarSectionBattleAddon> addon(new DskBarSectionBattleAddon("Battle Addon"));
  addon->Load(file);
  if (DskInfluenceBar* influences = addon->GetInfluenceBar()) influences->SetSpacingFactors(spacingX, spacingY, true);
  addon->SetSize({section->GetSize().x - addon->GetPosition().x, addon->GetSize().y});
  section->InsertObject(addon.Get(), Vyr::GUIWidget::WIDGETS, 1);
  addon->NotifyShown(true);
  return addon;
}

// The card-play test of a hand's card for the hero of `piles`: 0 playable, 1 not, 2 ask again.
int32_t TestPlay(DskCardInstance* card, DskDungeon* board, DskCharacterDungeonComponent* piles) {
  // A null card counts as not playable, so widgets without a card need no check in the callers.
  if (!card) return 1;
  return DskBattleGUIUtils::MakeCardContext(card, board, piles).CheckPlayable();
}

// Asks the rules' hand pile, not the widgets, since a widget can still be on screen after its card
// has left the hand. `piles` must not be null; a null card is never in the hand.
bool InHand(DskCharacterDungeonComponent* piles, DskCardInstance* card) {
  const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
  return card && std::find(hand.begin(), hand.end(), card) != hand.end();
}

CardWidget* FindWidgetOf(CardSetWidget* set, DskCardInstance* card) {
  if (!set || !card) return nullptr;
  for (CardWidget* widget : set->Cards())
    if (CardWidgetCardProp::GetCardInstance(widget) == card) return widget;
  return nullptr;
}

// The position is the widget's top left corner, so half the size is added: a 260 wide hand at x
// 210 has its centre at x 340.
Vyr::Point2D<float> CentreOf(Vyr::GUIWidget* widget) {
  const Vyr::Point3D<float> at = widget->GetPosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x + size.x / 2, at.y + size.y / 2};
}

}  // namespace

// Fills addons_ with the local hero first and then the teammates that have a bottom bar section.
// It has to run before CreateHandSlots, which finds the companions' hands through these entries.
void DskBattleGUI::InitAddons() {
  DskCharacterDungeonComponent* local = GetLocalComponent();
  DskGameBottomBar* bar = BottomBar();
  DskBattleAddonEntry own;
  own.component = local;
  if (DskGameBottomBarSection* section = bar ? bar->FindSectionByComponent(local) : nullptr)
    own.addon = AttachAddon(section, DskBarSectionBattleAddon::kLocalFile, 0.25f, 0.15f);
  // The entry is added even when no section was found. Lookups for the local hero then succeed
  // with an empty addon instead of logging a warning.
  addons_.push_back(std::move(own));

  const Vyr::Point2D<float> screen = DskInformationBar::GetScreenSize();
  // Counts only teammates that got an entry, so a skipped one doesn't use up the left side. Index
  // 0 stands on the left, any later index on the right.
  int32_t index = 0;
  for (Vyr::Object* member : PartyOf(GetLocalCharacter())) {
    auto* teammate = Vyr::Cast<DskCharacterInstanceBase>(member);
    if (!teammate) continue;
    DskCharacterDungeonComponent* component = teammate->GetDungeonComponent();
    DskGameBottomBarSection* section = bar && component ? bar->FindSectionByComponent(component) : nullptr;
    if (!section) {
      Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::InitAddons -> No section for teammate");
      continue;
    }
    DskBattleAddonEntry entry;
    entry.addon = AttachAddon(section, DskBarSectionBattleAddon::kTeammateFile, 0.33f, 0.25f);
    entry.component = component;

    Vyr::StrongRef<CardShowcase> showcase(new CardShowcase("Showcase"));
    // On a 1920 by 1080 screen the first showcase stands at x 215 and a later one at x 1370, both
    // at y 667.
    const float x = index == 0 ? kShowcaseX : screen.x - kShowcaseRightInset;
    showcase->SetPosition({x, screen.y - kShowcaseRise, 0});
    showcase->rightAligned = index > 0;
    InsertObject(showcase.Get(), GUI_ELEMENTS, 1);
    entry.showcase = showcase;

    // Other teammates keep null hands, so their hand getters return null without a warning.
    if (Vyr::Cast<DskCharacterInstanceCompanion>(teammate)) {
      entry.fullHand = CreateCompanionHand("Companion full hand", false, index);
      entry.smallHand = CreateCompanionHand("Companion small hand", true, index);
    }
    addons_.push_back(std::move(entry));
    ++index;
  }
}

// Returns a plain pointer although the local strong reference ends here. The hand lives on because
// it was inserted into GUI_ELEMENTS first; the caller then stores its own strong reference.
DskBattleCardHand* DskBattleGUI::CreateCompanionHand(const char* name, bool small, int32_t index) {
  const uint8_t mode = small ? (index == 0 ? 4 : 5) : (index == 0 ? 3 : 1);
  const float offset = small ? kSmallHandOffset : kFullHandOffset;
  const Vyr::Point2D<float> screen = DskInformationBar::GetScreenSize();
  Vyr::StrongRef<DskBattleCardHand> hand(new DskBattleCardHand(name, mode));
  // The screen width is cut to an integer before halving, which keeps the full hand's edges on
  // whole units: 1921 gives 960, not 960.5.
  const float width = small ? kSmallHandWidth : static_cast<float>(static_cast<int32_t>(screen.x) / 2) - kFullHandOffset;
  hand->SetSize({width, hand->GetSize().y});
  // The right hand mirrors the left one: its right edge keeps the same offset from the screen's
  // right edge.
  hand->home = {index == 0 ? offset : screen.x - width - offset, screen.y - hand->GetSize().y};
  hand->positionEasing = &Vyr::EaseInOutQuad;
  // The slots are ordered by where the hands stand: place it now rather than at its first update.
  hand->UpdatePosition();
  if (small) {
    hand->SetRadius(kSmallHandRadius);
    hand->Layout(false);
  }
  InsertObject(hand.Get(), GUI_ELEMENTS, 0);
  return hand.Get();
}

// Slot 0 belongs to the local hero, and other methods rely on this by starting their companion
// loops at 1. Needs hand_ and the entries made by InitAddons.
void DskBattleGUI::CreateHandSlots() {
  slots_.reserve(3);
  slots_.emplace_back();
  slots_.back().Init(this, GetLocalComponent(), hand_.Get(), nullptr);
  slots_.back().firstMode = 3;

  for (Vyr::Object* member : PartyOf(GetLocalCharacter())) {
    auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(member);
    if (!companion) continue;
    DskCharacterDungeonComponent* component = companion->GetDungeonComponent();
    DskBattleCardHand* full = GetTeammateFullHand(component);
    DskBattleCardHand* small = GetTeammateSmallHand(component);
    slots_.emplace_back();
    // Both hands are null when the companion got no addon entry. The slot is still created, so
    // slots can exist that have nothing to show.
    slots_.back().Init(this, component, full, small);
  }

  // A slot without an active set gets the largest float and so sorts behind the hands that stand
  // on the screen.
  auto shownX = [](const DskTargettingComponent& slot) {
    CardSetWidget* set = slot.GetActiveSet();
    return set ? set->GetPosition().x : std::numeric_limits<float>::max();
  };
  // Sorting starts after the local hero's slot, which must stay at index 0. Small hands at 1450
  // and 210 end up as 210, 1450, so slot 1 is the leftmost companion whatever the party order;
  // equal positions keep the party order.
  std::stable_sort(slots_.begin() + 1, slots_.end(),
                   [&shownX](const DskTargettingComponent& a, const DskTargettingComponent& b) {
                     return shownX(a) < shownX(b);
                   });
  // Assigned after the sort, so the modes follow the order on screen and not the order in the
  // party.
  if (slots_.size() > 1) slots_[1].firstMode = slots_[1].secondMode = 2;
  if (slots_.size() > 2) slots_[2].firstMode = slots_[2].secondMode = 3;
}

std::vector<DskBattleAddonEntry>::const_iterator DskBattleGUI::FindAddon(
    const DskCharacterDungeonComponent* component) const {
  // The null test matters because an expired weak reference also yields null; without it, a null
  // component would match the entry of a hero that is gone.
  return std::find_if(addons_.begin(), addons_.end(), [component](const DskBattleAddonEntry& entry) {
    return component && entry.component.Get() == component;
  });
}

// Null has two meanings here: an unknown component, which is logged, or an entry without a
// showcase, such as the local hero's, which is not.
CardShowcase* DskBattleGUI::GetTeammateCardsWidget(DskCharacterDungeonComponent* component) const {
  const auto entry = FindAddon(component);
  if (entry == addons_.end()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::GetTeammateCardsWidget -> No addon for character component!");
    return nullptr;
  }
  return entry->showcase.Get();
}

bool DskBattleGUI::ShowsTeammateCards(DskCharacterDungeonComponent* piles) const {
  return GetTeammateCardsWidget(piles) != nullptr;
}

void DskBattleGUI::ShowTeammateCard(DskCharacterDungeonComponent* piles, DskCardInstance* card) {
  CardShowcase* showcase = GetTeammateCardsWidget(piles);
  if (!showcase || !card) return;
  // The strong reference keeps the new widget alive until the showcase has taken it over.
  Vyr::StrongRef<CardWidget> widget(CreateCardWidget(card, nullptr));
  if (!widget) return;
  if (card->Params().webbed) {
    Vyr::StrongRef<CardWidgetWebAppearAnim> web(new CardWidgetWebAppearAnim("web"));
    widget->InsertObject(web.Get(), CardWidget::ANIMATIONS, 1);
  }
  showcase->ShowCard(widget.Get());
}

void DskBattleGUI::EndTeammateCardShow(DskCharacterDungeonComponent* piles, uint32_t outcome) {
  // In the order of DskPlayerTurnBattleStateMulti::ShowOutcome.
  static constexpr int32_t kEnds[] = {CardShowcase::END_SINK, CardShowcase::END_PLAYED, CardShowcase::END_EXHAUSTED};
  // Outcome 0 sinks the card, 1 ends it as played and 2 as exhausted. Anything from 3 up is
  // dropped before it could index past the table.
  if (outcome >= std::size(kEnds)) return;
  if (CardShowcase* showcase = GetTeammateCardsWidget(piles)) showcase->EndShow(kEnds[outcome], true);
}

// An entry without a full hand, such as the local hero's, gives null without a warning; the
// warning is kept for components that have no entry.
DskBattleCardHand* DskBattleGUI::GetTeammateFullHand(DskCharacterDungeonComponent* component) const {
  const auto entry = FindAddon(component);
  if (entry == addons_.end()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::GetTeammateFullHand -> No addon for character component!");
    return nullptr;
  }
  return entry->fullHand.Get();
}

DskBattleCardHand* DskBattleGUI::GetTeammateSmallHand(DskCharacterDungeonComponent* component) const {
  const auto entry = FindAddon(component);
  if (entry == addons_.end()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::GetTeammateSmallHand -> No addon for character component!");
    return nullptr;
  }
  return entry->smallHand.Get();
}

DskInfluenceBar* DskBattleGUI::GetInfluenceBar(DskCharacterDungeonComponent* component) const {
  const auto entry = FindAddon(component);
  if (entry == addons_.end()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::GetInfluenceBar -> No addon for character component!");
    return nullptr;
  }
  // Also null when the hero has an entry but no bottom bar section was found for it.
  return entry->addon ? entry->addon->GetInfluenceBar() : nullptr;
}

Vyr::GUIWidget* DskBattleGUI::GetManaWidget(DskCharacterDungeonComponent* component) const {
  const auto entry = FindAddon(component);
  if (entry == addons_.end()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleGUI::GetManaWidget -> No addon for character component!");
    return nullptr;
  }
  return entry->addon ? entry->addon->GetMana() : nullptr;
}

// The local hand counts as visible as long as any part of it is shown, so it is still returned
// halfway through a blend. For a companion the result is whichever hand its slot has active, full
// or small.
DskBattleCardHand* DskBattleGUI::GetVisibleHand(DskCharacterDungeonComponent* component) const {
  if (!component) return nullptr;
  if (component == GetLocalComponent()) return hand_ && hand_->shownFactor > 0 ? hand_.Get() : nullptr;
  for (size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].hero.Get() == component) return Vyr::Cast<DskBattleCardHand>(slots_[i].GetActiveSet());
  return nullptr;
}

void DskBattleGUI::ToggleHand() {
  // The std::min keeps the start of the range valid when slots_ is still empty: it then begins at
  // offset 0 and finds nothing.
  const bool anyFullShown =
      std::any_of(slots_.begin() + std::min<size_t>(1, slots_.size()), slots_.end(),
                  [](const DskTargettingComponent& slot) { return slot.activeSet == 1; });
  // With no companion cards there is nothing to switch to. A full hand that is already open can
  // still be closed, otherwise the player could not get back once it has run empty.
  if (!anyFullShown && !AnyCompanionHasCards()) return;
  for (size_t i = 1; i < slots_.size() && i <= 2; ++i) {
    DskTargettingComponent& slot = slots_[i];
    // The drag is cancelled before activeSet changes, because afterwards GetActiveSet would return
    // the other hand and the drag would go on in the hidden one.
    if (auto* visible = Vyr::Cast<CardHand>(slot.GetActiveSet())) visible->CancelDrag();
    if (slot.companion) slot.activeSet = slot.activeSet == 1 ? 0 : 1;
  }
  UpdateToggleButton();
  DskEventHandToggled toggled(nullptr);
  // Sent last, so observers already find the new active sets and the updated button.
  NotifyObservers(&toggled);
}

bool DskBattleGUI::AnyCompanionHasCards() const {
  for (size_t i = 1; i < slots_.size(); ++i) {
    auto* piles = slots_[i].hero.GetAs<DskCharacterDungeonComponent>();
    if (!piles) continue;
    // The synced count wins over the local pile when there is one: a synced 0 means no cards even
    // if the pile holds three.
    const int32_t count = piles->syncedValue ? *piles->syncedValue : static_cast<int32_t>(piles->PileSize(PILE_HAND));
    if (count > 0) return true;
  }
  return false;
}

// Marks the playable cards in the companions' full hands, then drops shown cards that can't be
// played and has the companion choose replacements. Returns true if any companion has a card to
// show. Outside an active turn the pairs stay as they are.
bool DskBattleGUI::RefreshCompanionHands() {
  if (!turnActive) return false;
  DskDungeon* board = GetBattleBoard();
  bool planned = false;
  for (Vyr::Object* member : PartyOf(GetLocalCharacter())) {
    auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(member);
    DskCharacterDungeonComponent* piles = companion ? companion->GetDungeonComponent() : nullptr;
    if (!piles) continue;

    if (DskBattleCardHand* full = GetTeammateFullHand(piles)) {
      for (CardWidget* widget : full->Cards()) {
        DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
        const int32_t answer = TestPlay(card, board, piles);
        if (answer == 2) recheckTimer_ = kRecheckDelay;
        // The two flags differ for a card that has left the hand pile while its widget remains:
        // the first is then false even if the play test still answers 0.
        DskBattleGUIUtils::ShowPlayable(widget, InHand(piles, card) && answer == 0, answer == 0);
      }
    }

    // A working copy of the pair. Slots are emptied and refilled here and handed back in one call
    // at the end.
    Vyr::Object* shown[2] = {piles->GetCompanion(0), piles->GetCompanion(1)};
    if (DskBattleCardHand* small = GetTeammateSmallHand(piles)) {
      for (CardWidget* widget : small->Cards()) {
        DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
        // A card no longer in the hand counts as unplayable without a play test. Answer 2 also
        // takes the card out of the pair, but starts the recheck timer as well.
        const int32_t answer = InHand(piles, card) ? TestPlay(card, board, piles) : 1;
        if (answer == 2) recheckTimer_ = kRecheckDelay;
        if (answer == 0) continue;
        // Iterates by reference so that the copy itself is cleared. With the pair A, B and A
        // unplayable, it becomes null, B, and only the first place is chosen anew below.
        for (Vyr::Object*& slot : shown)
          if (slot && slot == card) slot = nullptr;
      }
    }
    // Each choice is given the card in the other place. When both are empty, the first is chosen
    // with null and the second already knows the new first, so the order of these two lines
    // matters.
    if (!shown[0]) shown[0] = companion->ChooseCardToPlay(1, Vyr::Cast<DskCardInstance>(shown[1]), true);
    if (!shown[1]) shown[1] = companion->ChooseCardToPlay(0, Vyr::Cast<DskCardInstance>(shown[0]), false);
    piles->SetCompanionPair(shown[0], shown[1]);
    planned = planned || shown[0] || shown[1];
  }
  return planned;
}

void DskBattleGUI::OnShownCardsChanged(Vyr::VyrEvent* event) {
  // The cast below is unchecked, so the kind has to be compared first.
  if (!event || event->kind != &DskEventCompanionPairChanged::kKind) return;
  auto* changed = static_cast<DskEventCompanionPairChanged*>(event);
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
  DskBattleCardHand* small = piles ? GetTeammateSmallHand(piles) : nullptr;
  if (!small) return;
  auto* first = Vyr::Cast<DskCardInstance>(changed->first);
  auto* second = Vyr::Cast<DskCardInstance>(changed->second);

  // Collected before anything is removed, because removing widgets while walking the hand's cards
  // would disturb the loop. The strong references carry the widgets from the hand to the flying
  // group.
  std::vector<Vyr::StrongRef<CardWidget>> leaving;
  for (CardWidget* widget : small->Cards()) {
    DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
    // A card that stays in the pair keeps its widget. Going from A, B to A, C sinks only B, and
    // ShowShownCard then adds only C.
    if (card != first && card != second) leaving.emplace_back(widget);
  }
  for (const Vyr::StrongRef<CardWidget>& widget : leaving) {
    small->RemoveObject(widget.Get());
    InsertAnimatedCard(widget.Get(), FLYING_CARDS, false);
    Vyr::StrongRef<CardWidgetMoveAnim> sink(new CardWidgetMoveAnim("Move"));
    sink->start = {widget->position.x, widget->position.y};
    sink->destination = {widget->position.x, widget->position.y + kShownCardDrop};
    sink->rate = 2.0f;
    widget->InsertObject(sink.Get(), CardWidget::ANIMATIONS, 1);
    DskCardEffects::AddDestroyAnimation(widget.Get(), 1.0f);
  }
  // The second card is added at one end and the first at the other, so the pair stays in order
  // when just one of them is new.
  ShowShownCard(second, true);
  ShowShownCard(first, false);
}

// Finds the hand by looking for the companion whose pair contains the card. The component must
// therefore already hold the new pair when this is called, or nothing is shown.
void DskBattleGUI::ShowShownCard(DskCardInstance* card, bool append) {
  if (!card) return;
  // The small hand of the companion that shows the card.
  DskBattleCardHand* small = nullptr;
  for (const DskBattleAddonEntry& entry : addons_) {
    auto* component = entry.component.GetAs<DskCharacterDungeonComponent>();
    if (entry.smallHand && component && (component->GetCompanion(0) == card || component->GetCompanion(1) == card)) {
      small = entry.smallHand.Get();
      break;
    }
  }
  // Prevents a second widget for a card that is already in the small hand.
  if (!small || FindWidgetOf(small, card)) return;
  Vyr::StrongRef<CardWidget> widget(CreateCardWidget(card, nullptr));
  if (!widget) return;
  DskCardEffects::EnableGlow(widget.Get(), kBlueGlow);
  const Vyr::Point2D<float> centre = CentreOf(small);
  // Placed and shrunk before the insertion, so the card enters from below: with the hand's centre
  // at y 900 it starts at y 1500.
  widget->MoveTo(centre.x, centre.y + kShownCardDrop, 0, 0.1f);
  widget->ZoomTo(0.05f, 0);
  small->InsertObject(widget.Get(), CardSetWidget::CARDS, append ? 1 : 0);
}

void DskBattleGUI::OnTeammateCardLeftPlay(DskCharacterDungeonComponent* component, DskCardInstance* card, uint8_t from,
                                          uint8_t to) {
  if (from != PILE_PLAYED || !component || !card) return;
  DskBattleCardHand* small = GetTeammateSmallHand(component);
  // Holds the widget between its removal from the hand and its insertion into the play group.
  // Without a small hand the search gives null and the method ends here.
  Vyr::StrongRef<CardWidget> widget(FindWidgetOf(small, card));
  if (!widget) return;
  small->RemoveObject(widget.Get());
  // The place in the pair must be emptied here. RefreshCompanionHands tests only cards that have a
  // widget in the small hand, and this one has just lost its widget, so it would stay in the pair
  // and block a new choice.
  for (int i = 0; i < 2; ++i)
    if (component->GetCompanion(i) == card) component->SetCompanionRef(nullptr, i);
  DskCardEffects::DisableGlow(widget.Get(), kBlueGlow);

  // For any other destination the widget joins no group and goes away with the last reference to
  // it.
  if (to == PILE_EXHAUST) {
    Vyr::StrongRef<DskCardExhaustAnimation> exhaust(new DskCardExhaustAnimation("exhaust"));
    exhaust->rate = DskCardExhaustAnimation::kDefaultRate;
    widget->InsertObject(exhaust.Get(), CardWidget::ANIMATIONS, 1);
    InsertAnimatedCard(widget.Get(), PLAY_CARDS, false);
  } else if (to == PILE_DISCARD) {
    const Vyr::Point2D<float> centre = CentreOf(small);
    const DskCardClass* cls = card->GetCardClass();
    const float seconds = DskCardEffects::PlayCastFlight(widget.Get(), cls ? cls->type : 0,
                                                         {widget->position.x, widget->position.y},
                                                         {centre.x, centre.y + kDiscardDrop});
    // The widget is destroyed slightly after the flight ends: a flight of 0.5 seconds leaves 0.6
    // before it goes.
    DskCardEffects::AddDestroyAnimation(widget.Get(), seconds + 0.1f);
    InsertAnimatedCard(widget.Get(), PLAY_CARDS, false);
  }
}

void DskBattleGUI::UpdateTargetting(float dt) {
  CardWidget* dragged = nullptr;
  // The slot count stands for "no drag", as no valid index equals it. If several hands reported a
  // dragged card, the last slot would win.
  size_t dragging = slots_.size();
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].Update(dt);
    CardSetWidget* visible = GetVisibleHand(slots_[i].hero.GetAs<DskCharacterDungeonComponent>());
    if (CardWidget* card = visible ? visible->GetDraggedCard() : nullptr) {
      dragged = card;
      dragging = i;
    }
  }
  // While a card is dragged, the other visible hands don't highlight theirs. Without a drag no
  // index is skipped, so every visible hand gets its highlighting back.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (i != dragging)
      if (CardSetWidget* visible = GetVisibleHand(slots_[i].hero.GetAs<DskCharacterDungeonComponent>()))
        visible->highlightable = dragged == nullptr;
  if (!dragged) return;

  DskTargettingComponent& source = slots_[dragging];
  // The corners are relative to the hand, so its position is added to compare them with the other
  // hands. The hand can't be null, since the dragged card was just read from it.
  const Vyr::Point3D<float> at = GetVisibleHand(source.hero.GetAs<DskCharacterDungeonComponent>())->GetPosition();
  // The box starts inside out, so the first corner replaces all four limits. All corners are
  // examined because a tilted card has no fixed leftmost or topmost one.
  float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
  for (const CardPoint& corner : dragged->GetCorners()) {
    left = std::min(left, corner.x + at.x);
    right = std::max(right, corner.x + at.x);
    top = std::min(top, corner.y + at.y);
    bottom = std::max(bottom, corner.y + at.y);
  }
  left -= kDragMargin;
  top -= kDragMargin;
  right += kDragMargin;
  bottom += kDragMargin;
  // Starts at 1, so the local hand never ducks. Only the second set, the small hand, is
  // considered, even while the full hand is active.
  for (size_t i = 1; i < slots_.size(); ++i) {
    if (i == dragging) continue;
    auto* small = slots_[i].secondSet.GetAs<DskBattleCardHand>();
    if (!small) continue;
    const Vyr::Point3D<float> p = small->GetPosition();
    const Vyr::Point2D<float> size = small->GetSize();
    // Example: a card from x 500 to 650 widens to 450 to 700 and meets a small hand at 210 to 470,
    // provided the heights overlap too. Edges that merely touch don't count. The timer is set
    // again on each update while they overlap.
    if (p.x < right && p.x + size.x > left && p.y < bottom && p.y + size.y > top) small->lowerTimer = kDuckTime;
  }
  DskDungeon* board = GetBattleBoard();
  // Without a board the battle counts as idle, so the hands stay enabled.
  const bool idle = !board || !board->IsBusy();
  for (const Vyr::WeakRef* set : {&source.firstSet, &source.secondSet})
    if (auto* hand = set->GetAs<CardSetWidget>()) hand->SetEnabled(idle);
}
