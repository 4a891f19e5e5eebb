#pragma once
// Card tooltips: the keyword column beside a row of the pictures of the cards a card talks about,
// the picture entries they are made of, and the placements that keep tooltips on screen.
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/allocator.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/tooltip_system.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"

class DskArtifactWidget;
class DskCardClass;
class DskCardInstance;

namespace DskTooltips {

// Smaller pictures are drawn at this share of the full card width.
inline constexpr float kSmallCardShare = 0.85f;

// Sizes of card pictures: width C, gap G and pitch P = C + G; 190, 32 and 222, or 240, 40 and 280 with
// the large text interface.
struct CardPictureSizes {
  int card;
  int gap;
  int pitch;
};
CardPictureSizes GetCardPictureSizes();

// The keyword names a card explains: its tag set, by which its face icons are chosen too.
const std::set<std::string>& CardKeywords(const DskCardClass& cardClass);
// The names of the cards a card talks about: the record's second name set.
const std::set<std::string>& CardRelatedNames(const DskCardClass& cardClass);

// A tooltip entry that draws a card widget at a set size. Beside entries report no height, so the
// next entry starts level with them.
class ToolTipCardWidget : public Vyr::ToolTipContainer,
                          public Vyr::Allocator<ToolTipCardWidget, 32, 16, ToolTipCardWidget> {
 public:
  using Vyr::Allocator<ToolTipCardWidget, 32, 16, ToolTipCardWidget>::operator new;
  using Vyr::Allocator<ToolTipCardWidget, 32, 16, ToolTipCardWidget>::operator delete;
  static constexpr int kMetricsStyle = 1;

  ToolTipCardWidget() : ToolTipContainer(kMetricsStyle) {}
  int GetHeight() override { return beside ? 0 : static_cast<int>(cardHeight); }
  int GetWidth() override { return static_cast<int>(cardWidth); }
  // Centres the card on its box, offsets included, and draws it.
  void Draw(float alpha) override;

  Vyr::StrongRef<CardWidget> widget;
  float cardWidth = 0, cardHeight = 0;
  float offsetX = 0, offsetY = 0;
  bool beside = false;
};

// A tooltip entry that draws a GUI widget (the artifact's picture) at its own size.
class ToolTipArtifactWidget : public Vyr::ToolTipContainer,
                              public Vyr::Allocator<ToolTipArtifactWidget, 16, 16, ToolTipArtifactWidget> {
 public:
  using Vyr::Allocator<ToolTipArtifactWidget, 16, 16, ToolTipArtifactWidget>::operator new;
  using Vyr::Allocator<ToolTipArtifactWidget, 16, 16, ToolTipArtifactWidget>::operator delete;
  static constexpr int kMetricsStyle = 1;

  ToolTipArtifactWidget() : ToolTipContainer(kMetricsStyle) {}
  int GetHeight() override;
  int GetWidth() override;
  // Puts the widget's box at the entry's place, offsets included, and draws it.
  void Draw(float alpha) override;

  Vyr::StrongRef<Vyr::GUIWidget> widget;
  float offsetX = 0, offsetY = 0;
  bool beside = false;
};

// The cards a card names, looked up by name among the card manager's groups: the direct ones in name
// order, then with `transitive` the cards those name in turn, each card once and never the starting
// one. Names that find no card are skipped.
struct RelatedCards {
  std::vector<DskCardClass*> cards;
  size_t directCount = 0;
};
RelatedCards CollectRelatedCards(DskCardClass* cardClass, bool transitive);

// What a card tooltip shows. Pointers are valid while the card classes and instances live; build the
// content where it is shown.
class CardTooltipContent {
 public:
  CardTooltipContent() = default;
  // The card's related cards (transitive) and keywords; with `includeItself` the card comes first, at
  // full size, and is the only full-size one.
  CardTooltipContent(DskCardClass* cardClass, bool includeItself);
  // The same for the instance's class, with the instance's extra keywords.
  CardTooltipContent(DskCardInstance* instance, bool includeItself);
  // Replaces the content with that of the class; an instance adds its extra keywords and is shown for
  // the class when the card includes itself.
  void Collect(DskCardClass* cardClass, DskCardInstance* instance, bool includeItself);

  bool HasText() const { return !keywords.empty() || !extraKeywords.empty(); }
  bool IsEmpty() const { return !HasText() && cards.empty(); }
  // The keyword column's width: the standard width when there is text, else 0.
  int GetTextWidth() const;
  // ((cards - full size) * 0.85 + full size) * pitch + gap / 2; 0 without cards.
  int GetRowWidth() const;

  std::vector<std::pair<DskCardClass*, DskCardInstance*>> cards;
  size_t fullSizeCount = 0;
  std::set<std::string> keywords;
  std::vector<std::string> extraKeywords;
};

// Appends one picture per card of the content to the column, side by side; the first `fullSizeCount`
// at full width, the others smaller. The column becomes as tall as the tallest picture plus 10.
void AddCardRow(Vyr::ToolTip* column, const CardTooltipContent& content, size_t fullSizeCount);
// The keyword lines and the card row: in two columns when there are cards, else the lines alone.
void FillCardTooltip(Vyr::ToolTip* tooltip, const CardTooltipContent& content);

// The class's own keywords with the extra ones and its directly named cards, beside the rectangle;
// nothing when there is neither.
void ShowCardTooltip(const std::vector<std::string>& extraKeywords, const Vyr::GUIRect& rect,
                     DskCardClass* cardClass);
// The class's keywords and every card it leads to, beside the rectangle; nothing when empty.
void ShowCardClassTooltip(DskCardClass* cardClass, const Vyr::GUIRect& rect);

// The artifact's text beside a picture of each card it explains; from (x1, y1), or ending at x2 when
// that would leave the screen; its bottom at y1, kept on screen.
void ShowArtifactTooltip(DskArtifactWidget* widget, int x1, int y1, int x2, int y2);

// Right of the rectangle, or left of it when that would leave the screen; lifted to stay 30 above
// the screen's bottom.
void PlaceTooltip(Vyr::ToolTip* tooltip, int left, int top, int right);
// Between two anchors: from (x1, y1) rightwards when `rightFirst`, else ending at x2 with its bottom at
// y2; kept inside the screen.
void PlaceItemTooltip(Vyr::ToolTip* tooltip, int width, int height, int x1, int y1, int x2, int y2, bool rightFirst);

}  // namespace DskTooltips
