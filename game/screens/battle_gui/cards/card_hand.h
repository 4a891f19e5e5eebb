#pragma once
// A card set shown as a fan: the cards stand on an arc of a large circle whose centre lies far below
// the widget, each turned to follow the arc. A hovered card rises and grows a little, a selected one
// more, and a dragged card follows the pointer; released outside the hand it goes to the drop
// callback, inside it flies back to its place.
#include <vector>

#include "engine/render/sprite_clip_scope.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"

// The place of one card of the fan, in hand coordinates.
struct CardHandSlot {
  float x = 0, y = 0;
  float rotation = 0;        // turns
  float secondRotation = 0;  // turns; always 0
};

// How a card joins a hand: `animated` eases it to its place and size, otherwise it jumps there.
struct CardInsertOptions {
  bool animated = true;
  bool unused = false;
};

class CardHand : public CardSetWidget, public ICardSetDragControl {
  VYR_DECLARE_CLASS(CardHand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kSmoothing = 0.1f;
  static constexpr float kSelectedZoom = 1.15f;

  explicit CardHand(std::string name = "unnamed");
  ~CardHand() override;

  void Layout(bool animated) override;
  // Fills `slots` with a fan of slots.size() cards over the widget's size.
  void ComputeFan(std::vector<CardHandSlot>& slots);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // Draws the cards inside `clip`; with none they are drawn unclipped.
  int Render(Vyr::VyrTime dt, Vyr::Point3D<float> offset, const Vyr::ClipRect* clip);
  using CardSetWidget::Render;
  void SetSize(Vyr::Point2D<float> size) override;
  CardWidget* SetDragged(CardWidget* card) override;

  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                             const CardInsertOptions& options);
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  void OnCardLeaving(CardWidget* card) override;

  void SetDropCallback(DropCallback callback) override { dropCallback_ = std::move(callback); }
  void SetDragFilter(DragFilter filter) override { dragFilter_ = std::move(filter); }
  void CancelDrag() override;

  // Whether the number keys of the hand's mouse input may pick cards up; only a hand the player
  // plays from answers yes.
  virtual bool AcceptsHotkeys() { return false; }

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetCardHeight() const { return cardHeight_; }
  bool IsOutOfHand() const { return outOfHand_; }
  const std::vector<CardHandSlot>& Slots() const { return slots_; }

  float draggedZoom = 1.25f;
  float highlightZoom = 1.05f;

 protected:
  void DrawCards(Vyr::VyrTime dt, Vyr::Point3D<float> offset);

 private:
  // Moves every card but the dragged one to its slot.
  void PlaceCards(bool animated);
  // Where the resting cards stand on the screen (`rect` is the hand's): from the leftmost card's
  // left edge to the rightmost's right edge, from the highest card's top to the hand's bottom.
  Vyr::GUIRect FanRect(const Vyr::GUIRect& rect) const;
  // Whether the dragged card at `index` counts as out of the hand with the pointer there (screen).
  bool PointerOutOfHand(size_t index, Vyr::Point2D<float> pointer);
  // Stores the flag; leaving, the others close the gap, coming back, they open it again.
  void SetOutOfHand(bool out);
  // The dragged card goes where the pointer is: out of the hand the drag filter may place it.
  void FollowPointer(CardWidget* dragged);

  std::vector<CardHandSlot> slots_;
  float cardHeight_ = 180;
  float radius_ = 2000;
  bool outOfHand_ = false;
  // The offset the parent passed to the last update: the pointer is read against it.
  Vyr::Point3D<float> pointerOrigin_;
  DropCallback dropCallback_;
  DragFilter dragFilter_;
};
