/*
 * Polls the bound card at an interval and writes its state into the owning widget when it has
 * changed. Update counts the time down and calls Refresh, which compares the card's values with a
 * saved copy and lets ApplyValues rewrite texts, art and icons on a difference. The webbed state
 * is tracked apart from the values and starts an animation when it flips. Binding and rebinding
 * clear the applied flag, which forces the next refresh to write everything.
 */
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "game/rules/blocks/cost_blocks.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_icon.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_web_appear_anim.h"
#include "game/screens/battle_gui/cards/card_widget_web_disappear_anim.h"

using namespace DskCardWidgetBindingShared;

namespace {

// The first block of that class directly in the card's "OnPlay" list.
template <class Block>
Block* FirstOnPlayBlock(DskCardClass& cls) {
  for (DskCardBlockBase* block : cls.Blocks(DskCardClass::ON_PLAY).Members())
    if (auto* found = Vyr::Cast<Block>(static_cast<Vyr::Object*>(block))) return found;
  return nullptr;
}

void Rebind(CardWidget* widget, bool placeholder) {
  if (!widget) return;
  auto* prop = Vyr::Cast<CardWidgetCardProp>(
      widget->FindObject(nullptr, CardWidgetCardProp::StaticClass(), CardWidget::PROPERTIES));
  if (!prop) return;
  if (placeholder)
    prop->placeholderArt = true;
  else
    prop->locked = true;
  // The cleared flag is what forces the next refresh, as a card could really hold -1 in every
  // channel. FillCardWidget looks at neither the placeholder nor the locked switch; ApplyValues
  // brings those in at that refresh.
  std::fill(std::begin(prop->cachedValues), std::end(prop->cachedValues), int16_t(-1));
  prop->applied = false;
  if (DskCardInstance* instance = prop->GetInstance()) FillCardWidget(widget, instance);
}

}  // namespace

VYR_CLASS(CardWidgetCardProp, CardWidgetProperties)

CardWidgetCardProp::CardWidgetCardProp(std::string name) : CardWidgetProperties(std::move(name)) {}

CardWidgetCardProp::~CardWidgetCardProp() {
  // Only an adopted instance carries a reference of this object; releasing any other would take
  // away someone else's.
  if (ownsInstance_)
    if (auto* instance = GetInstance()) instance->Release();
}

void CardWidgetCardProp::Bind(DskCardInstance* instance) {
  if (ownsInstance_)
    if (auto* old = GetInstance()) old->Release();
  ownsInstance_ = false;
  instance_ = instance;
  applied = false;
  // A count of 0 means a fresh instance such as the one CreateCardWidgetForClass makes. The weak
  // reference alone would not keep it, so this object takes a counted one.
  if (instance && instance->GetRefCount() == 0) {
    instance->AddRef();
    ownsInstance_ = true;
  }
}

DskCardInstance* CardWidgetCardProp::GetInstance() const { return instance_.GetAs<DskCardInstance>(); }

CardWidget* CardWidgetCardProp::OwnerWidget() {
  for (const Vyr::ParentLink* link = FirstParentLink(); link; link = link->next)
    if (auto* widget = Vyr::Cast<CardWidget>(link->parent)) return widget;
  return nullptr;
}

int CardWidgetCardProp::Update(Vyr::VyrTime elapsed) {
  if (refreshInterval >= 0) {
    refreshCountdown -= elapsed;
    if (refreshCountdown <= 0) {
      Refresh();
      // Set anew, not added to, so lost time is not caught up: with an interval of 0.1, a step of
      // 0.35 gives one refresh and a countdown of 0.1. An interval of 0 refreshes on every update.
      refreshCountdown = refreshInterval;
    }
  }
  return 1;
}

void CardWidgetCardProp::Refresh() {
  DskCardInstance* instance = GetInstance();
  CardWidget* widget = OwnerWidget();
  // Leaves the applied flag alone, so a refresh before the property sits in a widget does not use
  // up the first full write.
  if (!instance || !widget) return;
  DskCardClass* cls = instance->GetCardClass();
  const DskCardParams& params = instance->Params();
  // The first refresh after a binding applies the values whatever they are: the cache starts at
  // zeros, and a card whose values are all zero would otherwise never get its icons and badges.
  if (!applied || std::memcmp(cachedValues, params.values, sizeof cachedValues) != 0) {
    std::memcpy(cachedValues, params.values, sizeof cachedValues);
    applied = true;
    ApplyValues(*widget, *instance);
    if (cls) {
      // Only the first block of each kind sets its badges, and a card without such a block leaves
      // them untouched.
      if (auto* combine = FirstOnPlayBlock<DskCombineCardBlock>(*cls)) {
        widget->SetStatBadgeText(1, ChannelValueText(params.values, combine->crystalsChannel, combine->costVisibility));
        widget->SetStatBadgeText(0, ChannelValueText(params.values, combine->screwsChannel, combine->costVisibility));
      }
      if (auto* hpLoss = FirstOnPlayBlock<DskHPLossCardBlock>(*cls))
        widget->SetStatBadgeText(2, ChannelValueText(params.values, hpLoss->hpChannel, hpLoss->costVisibility));
    }
  }
  // Outside the comparison above because the state can change while the values stay the same. The
  // shown state starts as false, so a card already webbed at its first refresh plays the appearing
  // animation.
  if (params.webbed != webbedShown) {
    webbedShown = params.webbed;
    Vyr::StrongRef<CardWidgetAnimBase> anim;
    if (webbedShown)
      anim = new CardWidgetWebAppearAnim("appear");
    else
      anim = new CardWidgetWebDisappearAnim("disappear");
    widget->InsertObject(anim.Get(), CardWidget::ANIMATIONS, 1);
  }
}

void CardWidgetCardProp::ApplyValues(CardWidget& widget, DskCardInstance& instance) {
  DskCardClass* cls = instance.GetCardClass();
  if (!cls) return;
  const DskCardParams& params = instance.Params();
  const int16_t cost = params.values[DskCardParams::kCostChannel];
  const int16_t baseCost = cls->values[DskCardParams::kCostChannel];
  widget.cost.text = std::to_string(cost);
  // Compares the card's present cost with that of its class. For a class cost of 3, a card at 2
  // takes the first colour, one at 4 the second and one at 3 the last.
  widget.cost.colour = cost < baseCost ? 0xFF80FF80u : cost > baseCost ? 0xFFFF8080u : 0xFFFFFFFFu;
  widget.cost.cached = false;
  SetArt(widget, *cls, placeholderArt);
  if (locked) {
    widget.title.text = Vyr::Root::Get()->GetStringTable().GetString("card_locked_title");
    widget.description.text = "? ? ?";
  } else {
    widget.title.text = cls->GetTitle();
    widget.description.text = cls->GetDescription(params.values, params.outsideCombat);
  }
  widget.title.cached = false;
  widget.plaque.text = cls->GetTypeLabel();
  widget.plaque.cached = false;
  // Also clears the description's cached flag, which is why only the other texts have theirs
  // cleared here.
  SetDescriptionSprites(widget);
  // The list is built anew each time; without the clear, every change of a value would add the
  // same icons again.
  widget.icons.clear();
  if (DskCardIconManager* iconManager = DskCardIconManager::Instance())
    for (const auto& [sheet, sprite] : iconManager->GetIconsOfCard(*cls)) {
      // Kind 2 makes the loader use the given sheet name as it stands. An icon whose sheet does
      // not load is still added, with a null texture.
      Vyr::StrongRef<Vyr::Texture> texture = LoadCardIconTexture(2, sheet);
      widget.icons.push_back({texture, static_cast<int32_t>(sprite)});
    }
}

DskCardInstance* CardWidgetCardProp::GetCardInstance(CardWidget* widget) {
  if (!widget) return nullptr;
  auto* prop = Vyr::Cast<CardWidgetCardProp>(
      widget->FindObject(nullptr, CardWidgetCardProp::StaticClass(), CardWidget::PROPERTIES));
  return prop ? prop->GetInstance() : nullptr;
}

void CardWidgetCardProp::RebindWithFirstFlag(CardWidget* widget) { Rebind(widget, true); }

void CardWidgetCardProp::RebindWithSecondFlag(CardWidget* widget) { Rebind(widget, false); }
