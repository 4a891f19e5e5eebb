#pragma once
// A card set that shows its cards in rows, left to right and top to bottom, inside a vertically
// scrolled area that its owner manages. New cards fly from where they were into their cell and may
// flip in one after another; a dragged or returning card is drawn above the clipped grid.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/render/sprite_clip_scope.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"

// Sent to the grid's parents (parameter `CardGrid::kContentHeightEvent`) when the height its rows
// take changes.
extern const char CardGridEventContentHeight;

class DskCardClass;

// Sent to the grid's parents (parameter `CardGrid::kCardChosenEvent`, sender the grid) when a click
// chooses one of its cards, as a `CardGridCardChosenEvent` (below) with that card's class (none for a
// card bound to no card).
extern const char CardGridEventCardChosen;

// How a card joins a grid: `animated` eases it to its cell and size, otherwise it jumps there;
// `clipped` draws it inside the grid at once instead of above it until it arrives.
struct CardGridInsertOptions {
  bool animated = true;
  bool clipped = false;
};

class CardGrid : public CardSetWidget {
  VYR_DECLARE_CLASS(CardGrid)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr int32_t kContentHeightEvent = 101;
  static constexpr int32_t kCardChosenEvent = 102;
  static constexpr float kSmoothing = 0.1f;
  static constexpr float kDraggedZoom = 1.25f;
  static constexpr float kSelectedZoom = 1.1f;
  static constexpr float kHighlightZoom = 1.05f;
  // A returning card is home once within this distance of its cell on both axes.
  static constexpr float kHomeDistance = 0.5f;
  static constexpr float kFlipSeconds = 0.3f;
  static constexpr float kFlipDelay = 0.3f;
  static constexpr float kFlipDelayPerCard = 0.01f;

  explicit CardGrid(std::string name = "unnamed");
  ~CardGrid() override;

  void Layout(bool animated) override;
  // The cards of a row as the layout places them: with half a spacing kept free at both edges that
  // is width / (card width + spacing), which can be one less than the set's count.
  int32_t GetCardsPerLine() override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // Draws the cards clipped to the grid's rectangle (inside `clip` when given).
  int Render(Vyr::VyrTime dt, Vyr::Point3D<float> offset, const Vyr::ClipRect* clip);
  using CardSetWidget::Render;
  CardWidget* SetDragged(CardWidget* card) override;
  // A card clicked in the grid is toggled in the selection and reported to the parents as chosen.
  void ToggleSelection(CardWidget* card) override;

  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                             const CardGridInsertOptions& options);
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  void OnCardLeaving(CardWidget* card) override;

  Vyr::Point2D<float> GetScrollOffset() override { return {0, scrollOffset_}; }
  // Negative values move the cards up.
  void SetScrollOffset(float offset) { scrollOffset_ = offset; }
  float GetVerticalSpacing() const { return verticalSpacing_; }
  void SetVerticalSpacing(float spacing);
  float GetRowHeight() const { return rowHeight_; }
  // The height the rows take, for the owner's scrolling.
  float GetContentHeight() const { return contentHeight_; }
  // The cards still on their way to their cell, in the order they set off.
  std::vector<CardWidget*> GetReturningCards() const;

  bool drawingEnabled = true;
  // Inserted cards turn in from edge-on.
  bool flipIn = true;

 protected:
  void DrawCards(Vyr::VyrTime dt, Vyr::Point3D<float> offset, const Vyr::ClipRect& clip);

 private:
  bool IsReturning(const CardWidget* card) const;
  void AddReturning(CardWidget* card);
  void UpdateZoom();

  float verticalSpacing_ = 20;
  float rowHeight_ = 180;
  float contentHeight_ = 0;
  float scrollOffset_ = 0;
  std::vector<Vyr::WeakRef> returning_;
};

struct CardGridCardChosenEvent : Vyr::Event {
  CardGridCardChosenEvent(Vyr::Object* grid, CardWidget* chosen, DskCardClass* chosenClass)
      : Vyr::Event(&CardGridEventCardChosen, CardGrid::kCardChosenEvent, grid),
        card(chosen),
        cardClass(chosenClass) {}
  CardWidget* card;
  DskCardClass* cardClass;
};
