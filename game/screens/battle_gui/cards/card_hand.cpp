#include "game/screens/battle_gui/cards/card_hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/property.h"
#include "engine/storage/root.h"

void CardHand::RegisterProperties(Vyr::CppClass* cls) {
  using H = CardHand;
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", H::CARDS, CardWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Input components", H::INPUT_COMPONENTS, CardSetInput::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<H, float>(
      "Radius", 0, [](H& h) { return h.GetRadius(); }, [](H& h, const float& v) { h.SetRadius(v); }));
}

VYR_CLASS(CardHand, CardSetWidget, ICardSetDragControl)
VYR_BUILDABLE_FROM_STREAMS(CardHand)

CardHand::CardHand(std::string name) : CardSetWidget(std::move(name)) {}

CardHand::~CardHand() = default;

void CardHand::ComputeFan(std::vector<CardHandSlot>& slots) {
  const size_t n = slots.size();
  if (n == 0) return;
  const Vyr::Point2D<float> size = GetSize();
  const float w = size.x, h = size.y;
  const float chord = std::min(w - cardWidth_, static_cast<float>(n - 1) * horizontalSpacing_);
  // A radius below half the chord (or 0) has no such arc: the sine is held to [-1, 1] so that the
  // fan stays a finite spread instead of going NaN.
  float sine = chord / (2.0f * radius_);
  if (std::isnan(sine)) sine = 0;
  const float d = std::asin(std::clamp(sine, -1.0f, 1.0f));
  const float step = n >= 2 ? 2.0f * d / static_cast<float>(n - 1) : 0.0f;
  const float base = radius_ * std::cos(d) - cardHeight_ / 2 + h;
  float a = -d;
  for (size_t k = 0; k < n; ++k) {
    // The last slot is the leftmost card.
    slots[n - 1 - k] = {w / 2 + radius_ * std::sin(a), base - radius_ * std::cos(a),
                        a / (2.0f * std::numbers::pi_v<float>), 0};
    a += step;
  }
}

void CardHand::PlaceCards(bool animated) {
  const float smoothing = animated ? kSmoothing : 0;
  CardWidget* dragged = GetDraggedCard();
  const auto& cards = Cards();
  for (size_t i = 0; i < cards.size() && i < slots_.size(); ++i) {
    CardWidget* card = cards[i];
    if (card == dragged) continue;  // its slot stays empty
    const CardHandSlot& slot = slots_[i];
    card->MoveTo(slot.x, slot.y, card->positionTarget.z, smoothing);
    card->RotateTo(slot.rotation, 0, smoothing);
  }
}

Vyr::GUIRect CardHand::FanRect(const Vyr::GUIRect& rect) const {
  if (slots_.empty()) return {rect.left, rect.bottom, rect.left, rect.bottom};
  const float halfWidth = GetMaxCardSize().x / 2;
  float left = slots_.front().x, right = left, top = slots_.front().y;
  for (const CardHandSlot& slot : slots_) {
    left = std::min(left, slot.x);
    right = std::max(right, slot.x);
    top = std::min(top, slot.y);
  }
  return {rect.left + left - halfWidth, rect.top + top - cardHeight_ / 2, rect.left + right + halfWidth, rect.bottom};
}

void CardHand::Layout(bool animated) {
  slots_.assign(Cards().size(), CardHandSlot{});
  cardHeight_ = GetMaxCardSize().y;
  ComputeFan(slots_);
  PlaceCards(animated);
}

bool CardHand::PointerOutOfHand(size_t index, Vyr::Point2D<float> pointer) {
  if (CardSetInput::GamepadInUse()) return true;
  const Vyr::GUIRect rect = GetRect(pointerOrigin_);
  const float w = rect.right - rect.left;
  const bool backZone = pointer.x >= rect.left + w / 5 && pointer.x <= rect.right - w / 5 &&
                        pointer.y >= (rect.top + rect.bottom) / 2 && pointer.y <= rect.bottom;
  if (outOfHand_) return !backZone;
  // The card leaves once the pointer is off the cards themselves, not off the whole widget: the
  // board shows through the hand's empty upper part and its sides, and a monster standing there
  // is aimed at by a straight drag. Where a card comes back in, it stays in.
  const Vyr::Point3D<float> at = GetPosition();
  const CardHandSlot& own = slots_[index];
  const float dx = pointer.x - pointerOrigin_.x - at.x - own.x, dy = pointer.y - pointerOrigin_.y - at.y - own.y;
  const bool overHand = backZone || FanRect(rect).Contains(pointer.x, pointer.y);
  return !overHand && std::sqrt(dx * dx + dy * dy) > cardHeight_ / 2;
}

void CardHand::SetOutOfHand(bool out) {
  if (out == outOfHand_) return;
  outOfHand_ = out;
  if (!out) {
    Layout(true);
    return;
  }
  // The others close the gap.
  CardWidget* dragged = GetDraggedCard();
  const auto& cards = Cards();
  const size_t n = cards.size();
  std::vector<CardHandSlot> fan(std::max<size_t>(n, 1) - 1);
  ComputeFan(fan);
  size_t k = 0;
  for (size_t j = 0; j < n && j < slots_.size(); ++j) {
    if (cards[j] == dragged) continue;
    slots_[j] = fan[k++];
    cards[j]->MoveTo(slots_[j].x, slots_[j].y, cards[j]->positionTarget.z, kSmoothing);
    cards[j]->RotateTo(slots_[j].rotation, 0, kSmoothing);
  }
}

void CardHand::FollowPointer(CardWidget* dragged) {
  const auto& cards = Cards();
  const auto it = std::find(cards.begin(), cards.end(), dragged);
  if (it == cards.end()) return;
  const size_t index = static_cast<size_t>(it - cards.begin());
  if (index >= slots_.size()) return;
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::Point2D<float> pointer(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
  SetOutOfHand(PointerOutOfHand(index, pointer));
  const Vyr::Point3D<float> at = GetPosition();
  const Vyr::Point3D<float> target{pointer.x - pointerOrigin_.x - at.x, pointer.y - pointerOrigin_.y - at.y,
                                   dragged->positionTarget.z};
  Vyr::StrongRef<CardWidget> keep(dragged);
  const bool placed = outOfHand_ && dragFilter_ && dragFilter_(dragged, target);
  if (!placed) dragged->MoveTo(target.x, target.y, target.z, kSmoothing);
}

int CardHand::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<CardHand> hold(this);
  pointerOrigin_ = offset;
  const int result = CardSetWidget::UpdateWidget(dt, offset);
  if (slots_.size() != Cards().size()) Layout(true);

  CardWidget* dragged = GetDraggedCard();
  CardWidget* highlighted = GetHighlightedCard();
  const auto& cards = Cards();
  bool draggedHere = false;
  for (size_t i = 0; i < cards.size(); ++i) {
    CardWidget* card = cards[i];
    const float s = GetCardScale(card);
    const float z = card->positionTarget.z;
    if (card == dragged) {
      draggedHere = true;
      card->ZoomTo(s * draggedZoom, 0);
      card->RotateTo(0, 0, kSmoothing);
      continue;
    }
    const CardHandSlot& slot = slots_[i];
    if (!dragged && IsSelected(card)) {
      card->ZoomTo(s * kSelectedZoom, 0);
      card->MoveTo(slot.x, cardHeight_ / 2, z, kSmoothing);
      card->RotateTo(0, 0, kSmoothing);
    } else if (!dragged && card == highlighted) {
      card->ZoomTo(s * highlightZoom, kSmoothing);
      card->MoveTo(slot.x, cardHeight_ / 2, z, kSmoothing);
      card->RotateTo(0, 0, kSmoothing);
    } else {
      card->ZoomTo(s, kSmoothing);
      card->MoveTo(slot.x, slot.y, z, kSmoothing);
      card->RotateTo(slot.rotation, 0, kSmoothing);
    }
  }

  if (dragged && draggedHere) FollowPointer(dragged);
  if (CardWidget* card = GetHighlightedCard()) card->Update(0);
  return result;
}

void CardHand::DrawCards(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::Point3D<float> at = GetPosition();
  const float ox = offset.x + at.x, oy = offset.y + at.y;
  const auto& cards = Cards();
  CardWidget* dragged = GetDraggedCard();
  CardWidget* highlighted = GetHighlightedCard();
  std::vector<CardWidget*> drawn;
  auto draw = [&](CardWidget* card) {
    if (!card || std::find(drawn.begin(), drawn.end(), card) != drawn.end()) return;
    if (std::find(cards.begin(), cards.end(), card) == cards.end()) return;
    drawn.push_back(card);
    card->Render(dt, ox, oy);
  };
  // The rightmost card (the first) lies over its left neighbours; the active cards on top.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it)
    if (*it != dragged && *it != highlighted && !IsSelected(*it)) draw(*it);
  for (CardWidget* card : GetSelection()) draw(card);
  draw(highlighted);
  draw(dragged);
}

int CardHand::Render(Vyr::VyrTime dt, Vyr::Point3D<float> offset, const Vyr::ClipRect* clip) {
  Vyr::ClipRectScope scope(clip);
  DrawCards(dt, offset);
  return 1;
}

// The drawer's clip value carries no rectangle here: a hand draws unclipped, so raised and dragged
// cards are never cut at the hand's edge.
int CardHand::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int) { return Render(dt, offset, nullptr); }

void CardHand::SetSize(Vyr::Point2D<float> size) {
  CardSetWidget::SetSize(size);
  Layout(true);
}

void CardHand::SetRadius(float radius) {
  radius_ = radius;
  Layout(true);
}

CardWidget* CardHand::SetDragged(CardWidget* card) {
  CardWidget* current = GetDraggedCard();
  if (card == current) return current;
  // A drop lands where the pointer is now: the press that ends the drag may come in the frame the
  // pointer jumped onto its target, before this frame's update carried the card there.
  if (!card && current) FollowPointer(current);
  if (!card && current && outOfHand_ && dropCallback_) {
    Vyr::StrongRef<CardWidget> keep(current);
    DropCallback callback = dropCallback_;  // the callback may replace itself
    callback(current);
  }
  if (draggable || !card) dragged_ = card;
  outOfHand_ = false;
  Layout(true);
  return GetDraggedCard();
}

void CardHand::CancelDrag() {
  dragged_.Assign(nullptr);
  outOfHand_ = false;
  Layout(true);
}

Vyr::VyrGroup CardHand::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, Vyr::Object*) {
  return InsertObject(object, group, flags, CardInsertOptions{});
}

Vyr::VyrGroup CardHand::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                     const CardInsertOptions& options) {
  return InsertCardInPlace(object, group, flags, options.animated, kSmoothing);
}

int CardHand::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  return RemoveCardInPlace(object, group, flags);
}

void CardHand::OnCardLeaving(CardWidget* card) {
  // A card that has left is neither drawn nor dropped by the hand.
  if (card == GetDraggedCard()) outOfHand_ = false;
}
