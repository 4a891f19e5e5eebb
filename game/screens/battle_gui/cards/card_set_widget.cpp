/*
 * Runs a set's cards and input components and holds its highlight, drag and selection as weak
 * references, so that state never keeps a card alive. An update hands the set's rectangle to the
 * components, then ticks the cards and after them the components. Card positions are relative to
 * the set, so the in-place insert and remove convert them from and to screen coordinates. A
 * derived set supplies Layout, which runs after such a change and after a new card width or
 * spacing.
 */
#include "game/screens/battle_gui/cards/card_set_widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/property.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"

void CardSetWidget::RegisterProperties(Vyr::CppClass* cls) {
  using S = CardSetWidget;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", S::CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Input components", S::INPUT_COMPONENTS, CardSetInput::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<S, CardWidget>("Highlighted", kReadOnly, CardWidget::StaticClass(),
                                                                   [](S& s) { return s.GetHighlightedCard(); }));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<S, CardWidget>("Dragged", kReadOnly, CardWidget::StaticClass(),
                                                                   [](S& s) { return s.GetDraggedCard(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, float>(
      "Card Width", 0, [](S& s) { return s.GetCardWidth(); }, [](S& s, const float& v) { s.SetCardWidth(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, float>(
      "Horizontal Spacing", 0, [](S& s) { return s.GetHorizontalSpacing(); },
      [](S& s, const float& v) { s.SetHorizontalSpacing(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, bool>(
      "Enabled", 0, [](S& s) { return s.IsEnabled(); }, [](S& s, const bool& v) { s.SetEnabled(v); }));
  Vyr::AddMemberField(cls, "Highlightable", &S::highlightable);
  Vyr::AddMemberField(cls, "Draggable", &S::draggable);
  Vyr::AddMemberField(cls, "Selection Limit", &S::selectionLimit);
}

VYR_CLASS(CardSetWidget, Vyr::GUIWidget)
VYR_IMPLEMENT_INTERFACE(ICardSetDragControl, "ICardSetDragControl", nullptr)

CardSetWidget::CardSetWidget(std::string name) : GUIWidget(std::move(name)) {
  // The cards are ticked by the set; the components while the set is enabled. Input components
  // written with the set come back with it; cards are made by their screens.
  cards_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  inputs_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroup(CARDS, &cards_);
  SetGroup(INPUT_COMPONENTS, &inputs_);
}

// The groups are members of this class, so they are emptied here while they still exist; by the
// time the base destructor runs they are already destroyed.
CardSetWidget::~CardSetWidget() { RemoveAllGroups(true); }

int CardSetWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::GUIRect rect = GetRect(offset);
  // Disabled components get the rectangle too, so theirs is current when they are enabled again.
  for (CardSetInput* input : inputs_.Members()) input->area = rect;
  for (Vyr::IDynGroup* group : {static_cast<Vyr::IDynGroup*>(&cards_), static_cast<Vyr::IDynGroup*>(&inputs_)})
    if (group->HasFlag(Vyr::IDynGroup::FLAG_UPDATE) && group->Update(dt) == 0) return 0;
  return 1;
}

Vyr::VyrGroup CardSetWidget::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                          Vyr::Object* parameter) {
  const Vyr::VyrGroup result = GUIWidget::InsertObject(object, group, flags, parameter);
  if (auto* input = Vyr::Cast<CardSetInput>(object)) {
    const Vyr::Point3D<float> at = GetAbsolutePosition();
    const Vyr::Point2D<float> size = GetSize();
    input->area = {at.x, at.y, at.x + size.x, at.y + size.y};
  }
  return result;
}

void CardSetWidget::SetHighlighted(CardWidget* card) { highlighted_ = highlightable ? card : nullptr; }

// With draggable off, a new card is refused and the current drag goes on, so a caller has to
// compare the result with the card it passed to learn whether it was taken.
CardWidget* CardSetWidget::SetDragged(CardWidget* card) {
  if (draggable || !card) dragged_ = card;
  return GetDraggedCard();
}

void CardSetWidget::ToggleSelection(CardWidget* card) {
  // A card that has gone is no longer selected.
  std::erase_if(selection_, [](const Vyr::WeakRef& ref) { return ref.Get() == nullptr; });
  if (!card || selectionLimit == 0) {
    selection_.clear();
    return;
  }
  auto found = std::find_if(selection_.begin(), selection_.end(),
                            [card](const Vyr::WeakRef& ref) { return ref.Get() == card; });
  if (found != selection_.end()) {
    selection_.erase(found);
    return;
  }
  if (selectionLimit < 0 || static_cast<int64_t>(selection_.size()) < selectionLimit) {
    selection_.emplace_back(card);
    return;
  }
  // Reached only with a positive limit already filled, so selection_ has a first and a last entry.
  // With limit 2, A and B selected and a click on C, DROP_OLDEST gives B, C; REPLACE_NEWEST gives
  // A, C; REPLACE_ALL gives C alone.
  switch (selectionMode) {
    case DROP_OLDEST:
      selection_.erase(selection_.begin());
      selection_.emplace_back(card);
      break;
    case REPLACE_NEWEST:
      selection_.back() = card;
      break;
    case REPLACE_ALL:
      selection_.clear();
      selection_.emplace_back(card);
      break;
    default:
      break;
  }
}

std::vector<CardWidget*> CardSetWidget::GetSelection() const {
  std::vector<CardWidget*> out;
  for (const Vyr::WeakRef& ref : selection_)
    if (auto* card = ref.GetAs<CardWidget>()) out.push_back(card);
  return out;
}

// A reference to a card that has gone yields null, so without the null test a null card could
// count as selected.
bool CardSetWidget::IsSelected(const CardWidget* card) const {
  return card && std::any_of(selection_.begin(), selection_.end(),
                             [card](const Vyr::WeakRef& ref) { return ref.Get() == card; });
}

Vyr::Point2D<float> CardSetWidget::GetMaxCardSize() const {
  Vyr::Point2D<float> size{cardWidth_, 0};
  bool drawn = false;
  for (CardWidget* card : cards_.Members()) {
    CardRenderer* front = card->GetFrontRenderer().get();
    if (!front) continue;
    const CardPoint face = front->GetCardSize();
    // Scales the face to the set's width, so the cards differ in height alone: at width 120 a 300
    // by 450 face gives f = 0.4 and a height of 180.
    const float f = cardWidth_ / face.x;
    size.x = std::max(size.x, f * face.x);
    size.y = drawn ? std::max(size.y, f * face.y) : f * face.y;
    drawn = true;
  }
  if (!drawn) size.y = 1.5f * cardWidth_;
  return size;
}

float CardSetWidget::GetCardScale(const CardWidget* card) const { return card->GetScaleForSize(cardWidth_); }

int32_t CardSetWidget::GetCardsPerLine() {
  // A row always holds at least one card: a pitch of 0 or less, or a set narrower than one card,
  // gives 1 rather than a division by zero or a count no layout produces.
  const float pitch = GetMaxCardSize().x + horizontalSpacing_;
  if (!(pitch > 0)) return 1;
  // A row of n cards has n - 1 gaps, so one spacing is added to the width before dividing. A set
  // 700 wide with cards of 120 and spacing 30 gives 730 / 150 = 4.87, so 4 cards; they take 570,
  // while five would need 720.
  const float count = std::floor((GetSize().x + horizontalSpacing_) / pitch);
  if (!(count >= 1)) return 1;
  return count >= static_cast<float>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(count);
}

void CardSetWidget::SetCardWidth(float width) {
  cardWidth_ = width;
  Layout(true);
}

void CardSetWidget::SetHorizontalSpacing(float spacing) {
  if (spacing == horizontalSpacing_) return;
  horizontalSpacing_ = spacing;
  Layout(true);
}

// Only the input components stop; the cards go on being updated, and the highlight, drag and
// selection stay as they were.
void CardSetWidget::SetEnabled(bool enabled) {
  if (enabled)
    inputs_.flags |= Vyr::IDynGroup::FLAG_UPDATE;
  else
    inputs_.flags &= ~Vyr::IDynGroup::FLAG_UPDATE;
}

// Subtracts what ReleaseCardToScreenSpace adds, so a card that joins and leaves with the set and
// scroll unmoved ends where it began. With the set at (100, 50) and a scroll of (0, -20), a target
// of (300, 200) becomes (200, 170).
void CardSetWidget::TakeCardIntoSetSpace(CardWidget* card) {
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  const Vyr::Point2D<float> scroll = GetScrollOffset();
  const Vyr::Point3D<float> target = card->positionTarget;
  card->MoveTo(target.x - (at.x + scroll.x), target.y - (at.y + scroll.y), target.z - at.z, 0);
}

void CardSetWidget::ReleaseCardToScreenSpace(CardWidget* card) {
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  const Vyr::Point2D<float> scroll = GetScrollOffset();
  const Vyr::Point3D<float> target = card->positionTarget;
  card->MoveTo(target.x + at.x + scroll.x, target.y + at.y + scroll.y, target.z + at.z, 0);
}

Vyr::VyrGroup CardSetWidget::InsertCardInPlace(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                               bool animated, float smoothing) {
  // The qualified call skips virtual dispatch: an override of InsertObject that forwards here, as
  // CardShowcase does, would otherwise call itself without end.
  const Vyr::VyrGroup result = CardSetWidget::InsertObject(object, group, flags, nullptr);
  auto* card = Vyr::Cast<CardWidget>(object);
  if (!card || result == Vyr::VYR_GROUP_NONE) return result;
  // Converted before Layout, so that an eased move starts where the card was seen.
  TakeCardIntoSetSpace(card);
  Layout(animated);
  card->ZoomTo(GetCardScale(card), animated ? smoothing : 0);
  return result;
}

int CardSetWidget::RemoveCardInPlace(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  auto* card = Vyr::Cast<CardWidget>(object);
  const auto& cards = Cards();
  if (!card || std::find(cards.begin(), cards.end(), card) == cards.end())
    return Vyr::GUIWidget::RemoveObject(object, group, flags);
  // The group holds a reference that the remove gives up; this one keeps the card valid until the
  // end.
  Vyr::StrongRef<CardWidget> keep(card);
  ReleaseCardToScreenSpace(card);
  OnCardLeaving(card);
  ForgetCard(card);
  const int result = Vyr::GUIWidget::RemoveObject(object, group, flags);
  // Runs after the card has left the group and the set's own references, so the layout closes up
  // the rest and does not pull this one back.
  Layout(true);
  return result;
}

void CardSetWidget::ForgetCard(CardWidget* card) {
  if (highlighted_.Get() == card) highlighted_.Assign(nullptr);
  if (dragged_.Get() == card) dragged_.Assign(nullptr);
  std::erase_if(selection_, [card](const Vyr::WeakRef& ref) { return ref.Get() == card; });
}

CardWidgetCommonProperties* GetCommonProperties(CardWidget* card) {
  if (!card) return nullptr;
  return Vyr::Cast<CardWidgetCommonProperties>(
      card->FindObject(nullptr, CardWidgetCommonProperties::StaticClass(), CardWidget::PROPERTIES));
}
