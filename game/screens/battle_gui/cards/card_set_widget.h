#pragma once
// A widget that owns and arranges a set of card widgets (a hand, a grid, a showcase): it keeps the
// cards as children, lays them out, tracks the highlighted, dragged and selected cards, and runs the
// input components that turn mouse, gamepad or hover into those three states.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/cards/card_set_input.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"

class CardWidgetCommonProperties;

// What a set offers when a drag can be cancelled or observed from outside.
class ICardSetDragControl {
  VYR_DECLARE_INTERFACE(ICardSetDragControl)
 public:
  // Receives a card released outside the set.
  using DropCallback = std::function<void(CardWidget* card)>;
  // Sees the dragged card and where it is about to go; true when the filter has placed it itself.
  using DragFilter = std::function<bool(CardWidget* card, Vyr::Point3D<float> target)>;

  virtual void SetDropCallback(DropCallback callback) = 0;
  virtual void SetDragFilter(DragFilter filter) = 0;
  // Ends any drag without handing the card to the drop callback.
  virtual void CancelDrag() = 0;
};

class CardSetWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(CardSetWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { CARDS = 0, INPUT_COMPONENTS = 1 };
  // What a full selection does with one more card; any other value leaves it unchanged.
  enum SelectionMode : int32_t { DROP_OLDEST = 1, REPLACE_NEWEST = 2, REPLACE_ALL = 3 };

  explicit CardSetWidget(std::string name = "unnamed");
  ~CardSetWidget() override;

  // Hands the set's screen rectangle to the input components, then updates the cards and (while
  // enabled) the components; 0 as soon as one of them answers 0.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // An input component learns the set's rectangle as soon as it joins.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

  // Null when the set does not allow highlighting.
  virtual void SetHighlighted(CardWidget* card);
  // A card is taken only while the set allows dragging; null always is. Answers the dragged card.
  virtual CardWidget* SetDragged(CardWidget* card);
  // A click on `card` in the selection; null clears it.
  virtual void ToggleSelection(CardWidget* card);
  virtual Vyr::Point2D<float> GetScrollOffset() { return {0, 0}; }
  // Places every card; animated eases them there, otherwise they jump.
  virtual void Layout(bool animated) = 0;

  CardWidget* GetHighlightedCard() const { return highlighted_.GetAs<CardWidget>(); }
  CardWidget* GetDraggedCard() const { return dragged_.GetAs<CardWidget>(); }
  // The live selected cards, in the order they were selected.
  std::vector<CardWidget*> GetSelection() const;
  bool IsSelected(const CardWidget* card) const;

  // The largest card of the set scaled to the card width; a set without drawn cards assumes a card
  // one and a half times as high as wide.
  Vyr::Point2D<float> GetMaxCardSize() const;
  // The zoom that gives `card` the set's card width.
  float GetCardScale(const CardWidget* card) const;
  // Cards that fit side by side in the set's width, at least one.
  virtual int32_t GetCardsPerLine();

  const std::vector<CardWidget*>& Cards() const { return cards_.Members(); }
  const std::vector<CardSetInput*>& InputComponents() const { return inputs_.Members(); }

  float GetCardWidth() const { return cardWidth_; }
  void SetCardWidth(float width);
  float GetHorizontalSpacing() const { return horizontalSpacing_; }
  void SetHorizontalSpacing(float spacing);
  bool IsEnabled() const { return inputs_.HasFlag(Vyr::IDynGroup::FLAG_UPDATE); }
  void SetEnabled(bool enabled);

  bool highlightable = true;
  bool draggable = true;
  // 0 allows no selection, a negative value any number of cards.
  int32_t selectionLimit = 1;
  int32_t selectionMode = DROP_OLDEST;

 protected:
  // Forgets the references to a card that leaves the set.
  void ForgetCard(CardWidget* card);
  // A joining card keeps its place on screen: its position target, absolute until now, becomes one
  // in the set's card space (the set's absolute position moved by its scroll offset), current
  // position and target alike; a leaving card goes back the same way.
  void TakeCardIntoSetSpace(CardWidget* card);
  void ReleaseCardToScreenSpace(CardWidget* card);
  // The insert and remove of the sets that lay their cards out themselves. A joining card keeps its
  // place on screen, the set lays out and the card grows to the set's scale (over `smoothing`, or at
  // once). A leaving card of the set keeps its place on screen, `OnCardLeaving` lets the set forget
  // its own references, and the rest close up; any other object takes the plain remove.
  Vyr::VyrGroup InsertCardInPlace(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, bool animated,
                                  float smoothing);
  int RemoveCardInPlace(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags);
  virtual void OnCardLeaving(CardWidget* card) {}

  Vyr::StdVectorDynGroup<CardWidget> cards_;
  Vyr::StdVectorDynGroup<CardSetInput> inputs_;
  Vyr::WeakRef highlighted_;
  Vyr::WeakRef dragged_;
  std::vector<Vyr::WeakRef> selection_;
  float cardWidth_ = 120;
  float horizontalSpacing_ = 30;
};

// The interaction flags of a card, or null when it carries none (such a card allows nothing).
CardWidgetCommonProperties* GetCommonProperties(CardWidget* card);
