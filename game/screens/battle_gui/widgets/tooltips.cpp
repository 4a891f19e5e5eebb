/*
 * Builds the card and artifact tooltips in two stages: first the content is gathered, then it is
 * laid out and moved to a spot that fits the screen. For cards, CollectRelatedCards follows names
 * to classes, CardTooltipContent adds the keywords, and FillCardTooltip turns the result into
 * tooltip columns. Widths come from the content before the tooltip is begun, while heights are
 * measured only after the entries have been added, so placement has to come last. The artifact
 * tooltip takes its cards from its widget instead, but shares the picture sizes and the card
 * widget cache.
 */
#include "game/screens/battle_gui/widgets/tooltips.h"

#include <algorithm>
#include <map>

#include "engine/gui/widget.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"

namespace DskTooltips {

namespace {

// Common end of the card tooltips. The width handed to BeginTooltip is the sum of the two column
// widths that FillCardTooltip uses, so both must come from the same content. The 0, 0 position is
// provisional, since PlaceTooltip needs the finished height.
void ShowBeside(const CardTooltipContent& content, const Vyr::GUIRect& rect) {
  if (content.IsEmpty()) return;
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (!system) return;
  Vyr::ToolTip* tooltip = system->BeginTooltip(0, 0, content.GetTextWidth() + content.GetRowWidth(), 0, nullptr, 0,
                                               0, kReplacingPriority);
  FillCardTooltip(tooltip, content);
  PlaceTooltip(tooltip, static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right));
}

}  // namespace

// The pitch has to stay card plus gap: GetRowWidth and the artifact row step by pitch, while
// AddCardRow adds card width and gap separately.
CardPictureSizes GetCardPictureSizes() {
  if (DskGUIHelpers::IsLargeTextInterface()) return {240, 40, 280};
  return {190, 32, 222};
}

const std::set<std::string>& CardKeywords(const DskCardClass& cardClass) { return cardClass.tags; }

const std::set<std::string>& CardRelatedNames(const DskCardClass& cardClass) { return cardClass.reservedTags; }

void ToolTipCardWidget::Draw(float) {
  if (!widget) return;
  // MoveTo takes the card's centre, hence the half sizes: with x 100, offsetX 222 and a width of
  // 190 the centre lands at 417.
  widget->MoveTo(static_cast<float>(x) + offsetX + cardWidth / 2, static_cast<float>(y) + offsetY + cardHeight / 2, 0,
                 0);
  widget->Render(0.0f);
}

int ToolTipArtifactWidget::GetHeight() {
  return widget && !beside ? static_cast<int>(widget->GetSize().y) : 0;
}

int ToolTipArtifactWidget::GetWidth() { return widget ? static_cast<int>(widget->GetSize().x) : 0; }

void ToolTipArtifactWidget::Draw(float) {
  if (!widget) return;
  // A widget's position is its top left: its centre lands half its size further on.
  widget->SetPosition({static_cast<float>(x) + offsetX, static_cast<float>(y) + offsetY, 0});
  widget->RenderWidget(0.0f, {0, 0, 0}, 0);
}

// Works through a list of cards still to be expanded. If A names B and C, B names D and D names A,
// the result is B, C, D with a directCount of 2; A is skipped when D leads back to it.
RelatedCards CollectRelatedCards(DskCardClass* cardClass, bool transitive) {
  RelatedCards related;
  DskCardManager* manager = DskCardManager::Instance();
  if (!cardClass || !manager) return related;
  for (const std::string& name : CardRelatedNames(*cardClass))
    if (DskCardClass* found = manager->FindCardClass(name.c_str())) related.cards.push_back(found);
  // Taken before the walk appends anything, so the first directCount entries are exactly the
  // directly named cards.
  related.directCount = related.cards.size();
  if (!transitive) return related;

  // Walked in name order so that the same content lists its cards in the same order on every run.
  std::map<std::string, DskCardClass*> pending;
  for (DskCardClass* found : related.cards) pending.emplace(found->GetName(), found);
  while (!pending.empty()) {
    DskCardClass* next = pending.begin()->second;
    pending.erase(pending.begin());
    for (const std::string& name : CardRelatedNames(*next)) {
      DskCardClass* found = manager->FindCardClass(name.c_str());
      // This check also ends the walk when cards name each other in a circle, because a card
      // enters `pending` here only when it is new to the list.
      if (!found || found == cardClass ||
          std::find(related.cards.begin(), related.cards.end(), found) != related.cards.end())
        continue;
      related.cards.push_back(found);
      pending.emplace(found->GetName(), found);
    }
  }
  return related;
}

CardTooltipContent::CardTooltipContent(DskCardClass* cardClass, bool includeItself) {
  Collect(cardClass, nullptr, includeItself);
}

CardTooltipContent::CardTooltipContent(DskCardInstance* instance, bool includeItself) {
  if (instance) Collect(instance->GetCardClass(), instance, includeItself);
}

// The lists are emptied before the null check, so a null class leaves empty content, which
// ShowBeside then does not show.
void CardTooltipContent::Collect(DskCardClass* cardClass, DskCardInstance* instance, bool includeItself) {
  cards.clear();
  keywords.clear();
  extraKeywords.clear();
  fullSizeCount = 0;
  if (!cardClass) return;
  extraKeywords = GetExtraKeywords(instance);
  RelatedCards related = CollectRelatedCards(cardClass, true);
  fullSizeCount = related.directCount;
  if (includeItself) {
    // A card reachable from itself by name would otherwise appear twice, once here and once as the
    // leading entry.
    std::erase(related.cards, cardClass);
    // Only this entry carries the instance, so AddCardRow asks the cache for the instance's widget
    // here and for the plain class widget for the related cards.
    cards.emplace_back(cardClass, instance);
    fullSizeCount = 1;
  }
  for (DskCardClass* card : related.cards) cards.emplace_back(card, nullptr);
  keywords = CardKeywords(*cardClass);
  // The keywords of the related cards are explained as well; the set drops those that several
  // cards share.
  for (const auto& [card, unused] : cards) keywords.insert(CardKeywords(*card).begin(), CardKeywords(*card).end());
}

int CardTooltipContent::GetTextWidth() const { return HasText() ? StandardWidth() : 0; }

int CardTooltipContent::GetRowWidth() const {
  // Without cards there is no row, and a keyword-only tooltip is the standard width.
  if (cards.empty()) return 0;
  const CardPictureSizes sizes = GetCardPictureSizes();
  // The count is a public field that can exceed the number of cards; without the limit the
  // unsigned subtraction below would wrap to a huge value.
  const size_t full = std::min(fullSizeCount, cards.size());
  // Three cards with one at full size give 2 * 0.85 + 1 = 2.7 shares; at a pitch of 222 plus half
  // the gap, 16, the row is 615 wide.
  const float shares = static_cast<float>(cards.size() - full) * kSmallCardShare + static_cast<float>(full);
  return static_cast<int>(shares * static_cast<float>(sizes.pitch) + static_cast<float>(sizes.gap / 2));
}

void AddCardRow(Vyr::ToolTip* column, const CardTooltipContent& content, size_t fullSizeCount) {
  const CardPictureSizes sizes = GetCardPictureSizes();
  CardWidgetCache& cache = CardWidgetCache::Get();
  float x = 0, tallest = 0;
  for (size_t i = 0; i < content.cards.size(); ++i) {
    const auto& [cardClass, instance] = content.cards[i];
    Vyr::StrongRef<CardWidget> widget =
        Vyr::AdoptRef(instance ? cache.GetForInstance(instance) : cache.GetForClass(cardClass));
    // Skipping before `x` advances closes the row up, so a card without a widget leaves no hole.
    if (!widget) continue;
    const float width = static_cast<float>(sizes.card) * (i < fullSizeCount ? 1.0f : kSmallCardShare);
    const float height = widget->GetHeightForWidth(width);
    widget->ZoomTo(widget->GetScaleForSize(width), 0);
    auto* entry = new ToolTipCardWidget();
    entry->widget = widget;
    entry->cardWidth = width;
    entry->cardHeight = height;
    entry->offsetX = x;
    entry->beside = true;
    column->AddEntry(entry);
    x += width + static_cast<float>(sizes.gap);
    tallest = std::max(tallest, height);
  }
  // The entries are all marked beside and report no height, so the column has to be told its own.
  column->fixedHeight = tallest + 10;
}

void ShowArtifactTooltip(DskArtifactWidget* widget, int x1, int y1, int x2, int y2) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  if (!system || !widget) return;
  (void)y2;
  const CardPictureSizes sizes = GetCardPictureSizes();
  // A class may keep its tooltip free of card pictures whatever its behaviours name.
  const DskArtifactClass* cls = DskArtifactManager::FindArtifactClass(widget->GetArtifactName());
  static const std::vector<DskCardClass*> kNoCards;
  // The flag counts only when the class is found: an artifact of unknown class keeps its cards.
  const std::vector<DskCardClass*>& cards = cls && !cls->reservedFlag ? kNoCards : widget->GetKeywordCards();
  const int n = static_cast<int>(cards.size());
  const int standard = StandardWidth();
  // The last term is half the picture gap, 20 or 16, as in GetRowWidth. Two cards at normal size
  // add 2 * 222 + 16 = 460 to the standard width.
  const int total = standard + n * sizes.pitch + (DskGUIHelpers::IsLargeTextInterface() ? 20 : 16);
  system->contentAfterFront = true;
  constexpr uint8_t kBottomAtY = 8;
  Vyr::ToolTip* tooltip = system->BeginTooltip(x1, y1, total, 0, nullptr, 0, kBottomAtY, kReplacingPriority);
  if (n == 0) {
    AddArtifactText(widget, tooltip);
  } else {
    Vyr::ToolTipColumns* columns = tooltip->AddColumns({standard, total - standard});
    AddArtifactText(widget, columns->columns[0]);
    CardWidgetCache& cache = CardWidgetCache::Get();
    const float width = static_cast<float>(sizes.card);
    for (int i = 0; i < n; ++i) {
      Vyr::StrongRef<CardWidget> picture = Vyr::AdoptRef(cache.GetForClass(cards[i]));
      if (!picture) continue;
      picture->ZoomTo(picture->GetScaleForSize(width), 0);
      auto* entry = new ToolTipCardWidget();
      entry->widget = picture;
      entry->cardWidth = width;
      entry->cardHeight = picture->GetHeightForWidth(width);
      entry->offsetX = static_cast<float>(i * sizes.pitch);
      // Only the last picture reports its height; the ones before it report none, so the whole row
      // starts level and the column still gets a height.
      entry->beside = i + 1 < n;
      columns->columns[1]->AddEntry(entry);
    }
  }
  const Vyr::Point2D<int> screen = ScreenSize();
  int x = x1;
  if (x + total > screen.x) x = x2 - total;
  const int height = tooltip->GetHeight(false);
  int y = y1;
  // Here y is the bottom edge. With y1 at 150 and a height of 200 the top would be at -50, so the
  // bottom moves to 200 and the top to 0.
  if (y - height < 0)
    y = height;
  else
    y = std::min(y, screen.y);
  MoveTooltip(tooltip, x, y);
}

void FillCardTooltip(Vyr::ToolTip* tooltip, const CardTooltipContent& content) {
  if (content.cards.empty()) {
    AddKeywordLines(content.keywords, tooltip, content.extraKeywords);
    return;
  }
  const int textWidth = content.GetTextWidth();
  Vyr::ToolTipColumns* columns = tooltip->AddColumns({textWidth, content.GetRowWidth()});
  AddCardRow(columns->columns[1], content, content.fullSizeCount);
  // A text width of 0 means there are no keywords; the left column then stays empty and the
  // pictures still go into column 1.
  if (textWidth > 0) AddKeywordLines(content.keywords, columns->columns[0], content.extraKeywords);
}

void ShowCardTooltip(const std::vector<std::string>& extraKeywords, const Vyr::GUIRect& rect,
                     DskCardClass* cardClass) {
  if (!cardClass) return;
  CardTooltipContent content;
  for (DskCardClass* card : CollectRelatedCards(cardClass, false).cards) content.cards.emplace_back(card, nullptr);
  // Only directly named cards are collected here, so all of them are shown at full size, and their
  // own keywords are not added.
  content.fullSizeCount = content.cards.size();
  content.keywords = CardKeywords(*cardClass);
  content.extraKeywords = extraKeywords;
  ShowBeside(content, rect);
}

void ShowCardClassTooltip(DskCardClass* cardClass, const Vyr::GUIRect& rect) {
  // Without the card itself, the directly named cards are full size and those reached through them
  // are smaller.
  ShowBeside(CardTooltipContent(cardClass, false), rect);
}

void PlaceTooltip(Vyr::ToolTip* tooltip, int left, int top, int right) {
  if (!tooltip) return;
  const Vyr::Point2D<int> screen = ScreenSize();
  const int width = tooltip->width;
  const int height = tooltip->GetHeight(false);
  int x = right + 10;
  // On a screen 1280 wide, a rectangle from 900 to 1000 and a tooltip of 300 would need 1320, so x
  // becomes 900 - 10 - 300 - 20 = 570.
  if (right + 10 + width + 10 > screen.x) x = left - 10 - width - 20;
  int y = top;
  // Here y is the top edge, unlike in PlaceItemTooltip, which works with the bottom.
  if (top + height + 10 > screen.y) y = screen.y - height - 30;
  MoveTooltip(tooltip, x, y);
}

void PlaceItemTooltip(Vyr::ToolTip* tooltip, int width, int height, int x1, int y1, int x2, int y2,
                      bool rightFirst) {
  if (!tooltip) return;
  const Vyr::Point2D<int> screen = ScreenSize();
  int x, y;
  if (rightFirst) {
    x = x1;
    y = y1;
    if (x1 + width > screen.x) x = x2 - width;
  } else {
    x = x2 - width;
    // Falls back to starting at x1 when ending at x2 would push the left edge off the screen.
    if (x < 0) x = x1;
    y = y2;
  }
  // For a height of 200 on a screen 720 high, a bottom of 150 becomes 200 and a bottom of 800
  // becomes 720.
  y = y - height < 0 ? height : std::min(y, screen.y);
  MoveTooltip(tooltip, x, y);
}

}  // namespace DskTooltips
