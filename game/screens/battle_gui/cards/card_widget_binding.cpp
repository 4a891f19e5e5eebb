/*
 * Builds complete card widgets from card instances and keeps built ones for reuse. Creation fills
 * the texts and sprites once, then inserts a card property that goes on refreshing them and a set
 * of interaction flags. The two cache lookups run the same creation on a miss and return the
 * widget with a reference for the caller, while the plain creation functions return it
 * unreferenced. The text and sheet helpers are shared with the card property, so the first fill
 * and the later refreshes pick art and number formats alike.
 */
#include "game/screens/battle_gui/cards/card_widget_binding.h"

#include <algorithm>
#include <utility>

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "platform/win32/clock.h"

namespace DskCardWidgetBindingShared {

// The class's sprite offset applies to the placeholder as well. The placeholder comes from the
// sheet of kind 0, sprite 6 for attacks and 7 for every other type. A sheet that cannot be loaded
// reaches the sprite as a null texture.
void SetArt(CardWidget& widget, const DskCardClass& cls, bool placeholder) {
  const Vyr::Point2D<float> offset = cls.GetSpriteOffset();
  if (placeholder) {
    Vyr::StrongRef<Vyr::Texture> icons = LoadCardIconTexture(0, std::string());
    widget.art.SetSprite(icons.Get(), cls.type == DskCardClass::TYPE_ATTACK ? 6 : 7, 1, 1, offset.x, offset.y);
    return;
  }
  Vyr::StrongRef<Vyr::Texture> sheet = LoadCardIconTexture(cls.iconTexture, cls.GetTextureOverride());
  widget.art.SetSprite(sheet.Get(), cls.GetSpriteId(), 1, 1, offset.x, offset.y);
}

// Also marks the description as not cached, so callers that have just changed its text need not do
// so themselves.
void SetDescriptionSprites(CardWidget& widget) {
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  widget.inlineSprites = sprites ? sprites->GetSpriteTable() : nullptr;
  widget.description.cached = false;
}

}  // namespace DskCardWidgetBindingShared

using namespace DskCardWidgetBindingShared;

namespace {

constexpr const char* kCardSheet = "textures\\dsk_cards.tex";
constexpr int32_t kMarkerSprite = 173;
constexpr float kRefreshInterval = 0.1f;


// A millisecond count that never wraps, from the replaceable system clock.
uint64_t TickCount64() {
  static uint32_t last = Win32::GetTickCount();
  static uint64_t total = 0;
  const uint32_t now = Win32::GetTickCount();
  // Unsigned subtraction gives the right step across a wrap: from 0xFFFFFFF0 to 0x10 it is 0x20,
  // or 32 ms. This holds while two calls lie less than 2^32 ms, about 49 days, apart.
  total += static_cast<uint32_t>(now - last);
  last = now;
  return total;
}

Vyr::Texture* CardSheet() {
  Vyr::TextureManager* manager = Vyr::TextureManager::Get();
  return manager ? manager->GetTexture(kCardSheet, false) : nullptr;
}

}  // namespace

// ---- texts and sheets ----

std::string FormatCompactNumber(int32_t value, int32_t threshold) {
  // Tested before the threshold, so millions win whatever the threshold is. Divisions drop the
  // remainder: with a threshold of 1000, 1999 gives "1k" and 2500000 gives "2M".
  if (value >= 1000000) return std::to_string(static_cast<uint32_t>(value) / 1000000u) + "M";
  if (value < threshold) return std::to_string(value);
  return std::to_string(value / 1000) + "k";
}

std::string ChannelValueText(const int16_t (&values)[DskCardParams::kValueCount], uint8_t reference,
                             uint8_t displayKind) {
  // A 16-bit value ends at 32767, so the longest shortened text here is "32k" and the millions
  // form is not reached.
  const int16_t value = DskCardParams::ReadChannel(values, reference);
  if (displayKind == 2 || (displayKind == 1 && value == 0)) return std::string();
  return FormatCompactNumber(value, 1000);
}

std::string GetCardIconTextureName(int32_t kind, const std::string& overrideName) {
  switch (kind) {
    case 0: return "textures\\dsk_card_icons.tex";
    case 1: return "textures\\dsk_card_icons_2.tex";
    // The override may be empty, which LoadCardIconTexture treats like an unknown kind: no sheet.
    case 2: return overrideName;
    default: return std::string();
  }
}

Vyr::StrongRef<Vyr::Texture> LoadCardIconTexture(int32_t kind, const std::string& overrideName) {
  const std::string name = GetCardIconTextureName(kind, overrideName);
  Vyr::TextureManager* manager = Vyr::TextureManager::Get();
  if (name.empty() || !manager) return nullptr;
  // Found through the packages only, which refuse names that leave their root. A sheet that cannot
  // be loaded comes back as the engine's stand-in texture, which a card must not show. The manager
  // keeps the sheets once loaded: a hand is dealt anew every turn, and each time its last card
  // widget went the sheet was decoded again for the next.
  Vyr::StrongRef<Vyr::Texture> texture;
  if (Vyr::Texture* loaded = manager->GetKeptTexture(name)) {
    if (loaded != Vyr::Texture::GetNullTexture()) texture = loaded;
    loaded->Release();
  }
  return texture;
}

// Each of the three main types has five frames in a row: the first for an unknown rarity, then one
// per known rarity. Attacks use 0 to 4, influences 5 to 9 and skills 10 to 14. A skill of rarity 2
// gets column 2, so frame 11 + 2 = 13 and gem 7. Summoned and unknown rarities have no gem; status
// and other types ignore the rarity.
CardLook GetCardLook(uint8_t type, uint8_t rarity) {
  int32_t column = 4;
  switch (rarity) {
    case 0: column = 0; break;
    case 1: column = 1; break;
    case 2: column = 2; break;
    case DskCardClass::kRaritySummoned: column = 3; break;
    default: break;
  }
  static constexpr int32_t kGems[5] = {5, 6, 7, 0, 0};
  switch (type) {
    case DskCardClass::TYPE_ATTACK: return {column == 4 ? 0 : 1 + column, kGems[column]};
    case DskCardClass::TYPE_SKILL: return {column == 4 ? 10 : 11 + column, kGems[column]};
    case DskCardClass::TYPE_INFLUENCE: return {column == 4 ? 5 : 6 + column, kGems[column]};
    case DskCardClass::TYPE_STATUS: return {CardFrameKind::kStatus, 0};
    default: return {CardFrameKind::kOther, 7};
  }
}

// ---- filling ----

void FillCardWidget(CardWidget* widget, DskCardInstance* instance) {
  DskCardClass* cls = instance ? instance->GetCardClass() : nullptr;
  // Without a class the widget keeps whatever it showed before.
  if (!widget || !cls) return;
  const DskCardParams& params = instance->Params();
  widget->cost.text = std::to_string(params.values[DskCardParams::kCostChannel]);
  widget->title.text = cls->GetTitle();
  widget->description.text = cls->GetDescription(params.values, params.outsideCombat);
  widget->plaque.text = cls->GetTypeLabel();
  SetDescriptionSprites(*widget);
  SetArt(*widget, *cls, false);
  const CardLook look = GetCardLook(cls->type, cls->rarity);
  widget->frameKind = look.frameKind;
  // The empty branch matters when a widget is filled again: it clears a gem left from the earlier
  // fill.
  if (look.gemSprite)
    widget->rarityGem.SetSprite(CardSheet(), look.gemSprite, 1, 1, 0, 0);
  else
    widget->rarityGem.SetSprite(nullptr, 0, 1, 1, 0, 0);
  // Comes after all the texts are written, so that none is drawn from a rendering of its old
  // content.
  widget->InvalidateTextCaches();
}

CardWidget* CreateCardWidget(DskCardInstance* instance, std::shared_ptr<CardWidgetCacheProvider> provider) {
  if (!instance) return nullptr;
  auto* widget =
      new CardWidget(instance->GetName(), provider ? std::move(provider) : CardWidgetDefaults::GetDefaultCacheProvider());
  if (CardRendererProvider* renderers = CardRendererProvider::Instance())
    widget->SetFrontRenderer(renderers->GetRenderer(renderers->GetFrontStyle()));
  FillCardWidget(widget, instance);

  auto* prop = new CardWidgetCardProp(instance->GetName());
  // An instance with no references is adopted here and then lives as long as the property; one
  // that others hold is only watched.
  prop->Bind(instance);
  prop->refreshInterval = kRefreshInterval;
  // At 0 the property's first update refreshes at once, even with no time elapsed. The interval
  // has to be set as well, since its default of -1 turns refreshing off.
  prop->refreshCountdown = 0;
  widget->InsertObject(prop, CardWidget::PROPERTIES, 1);

  auto* flags = new CardWidgetCommonProperties("basic properties");
  flags->selectable = false;
  widget->InsertObject(flags, Vyr::VYR_GROUP_DEFAULT, 1);

  DskCardEffects::AddDefaultEffects(widget);
  const DskCardParams& params = instance->Params();
  if (params.outsideCombat && params.marked) widget->marker.SetSprite(CardSheet(), kMarkerSprite, 0.9f, 0.9f, 0, 0);
  return widget;
}

CardWidget* CreateCardWidgetForClass(DskCardClass* cardClass) {
  if (!cardClass) return nullptr;
  auto* instance = new DskCardInstance(cardClass->GetName());
  instance->Init(cardClass, 0, true);
  CardWidget* widget = CreateCardWidget(instance, nullptr);
  // Without a widget no card property has adopted the fresh instance, so it must be deleted here.
  if (!widget) delete instance;
  return widget;
}

// ---- the card property ----

// ---- the widget cache ----

CardWidgetCache& CardWidgetCache::Get() {
  // Never destroyed: its widgets are released by the game before the engine goes.
  static CardWidgetCache* cache = new CardWidgetCache();
  return *cache;
}

// Drops only the cache's own references; a widget that a caller still holds lives on.
void CardWidgetCache::Clear() {
  classEntries_.clear();
  instanceEntries_.clear();
}

CardWidget* CardWidgetCache::GetForClass(DskCardClass* cardClass) {
  if (!cardClass) return nullptr;
  auto found = classEntries_.find(cardClass);
  if (found != classEntries_.end()) {
    found->second.lastUse = TickCount64();
    // This reference belongs to the caller and comes on top of the one in the entry.
    found->second.widget->AddRef();
    return found->second.widget.Get();
  }
  if (static_cast<int32_t>(classEntries_.size()) >= capacity_) {
    std::vector<std::pair<uint64_t, DskCardClass*>> byUse;
    for (const auto& [cls, entry] : classEntries_) byUse.emplace_back(entry.lastUse, cls);
    std::stable_sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const size_t evict = std::min(byUse.size(), static_cast<size_t>(std::max(evictionBatch_, 0)));
    for (size_t i = 0; i < evict; ++i) classEntries_.erase(byUse[i].second);
  }
  CardWidget* widget = CreateCardWidgetForClass(cardClass);
  if (!widget) return nullptr;
  // The entry takes the first reference and the next line adds the caller's, so the widget
  // outlives whichever of the two lets go first.
  classEntries_[cardClass] = {widget, TickCount64()};
  widget->AddRef();
  widget->Update(0);
  return widget;
}

CardWidget* CardWidgetCache::GetForInstance(DskCardInstance* instance) {
  if (!instance) return nullptr;
  // A linear search over weak references. One whose card is gone no longer yields a pointer, so a
  // new card at a reused address does not match an old entry.
  for (InstanceEntry& entry : instanceEntries_)
    if (entry.instance.Get() == instance) {
      entry.lastUse = TickCount64();
      entry.widget->AddRef();
      return entry.widget.Get();
    }
  if (static_cast<int32_t>(instanceEntries_.size()) >= capacity_) {
    size_t toEvict = std::min(instanceEntries_.size(), static_cast<size_t>(std::max(evictionBatch_, 0)));
    // Entries of dead cards all go, however many there are, and count towards the batch. With a
    // batch of 4, one dead entry leaves 3 live ones to drop from the front, while six dead ones
    // leave none. The counter is captured by reference because the algorithm may copy the
    // predicate.
    auto dead = [&toEvict](const InstanceEntry& entry) {
      if (entry.instance.IsAlive()) return false;
      if (toEvict > 0) --toEvict;
      return true;
    };
    instanceEntries_.erase(std::remove_if(instanceEntries_.begin(), instanceEntries_.end(), dead),
                           instanceEntries_.end());
    instanceEntries_.erase(instanceEntries_.begin(),
                           instanceEntries_.begin() + static_cast<std::ptrdiff_t>(std::min(toEvict, instanceEntries_.size())));
  }
  CardWidget* widget = CreateCardWidget(instance, nullptr);
  if (!widget) return nullptr;
  // The card is held weakly, so the cache does not keep alive a card that others own.
  instanceEntries_.push_back({Vyr::WeakRef(instance), widget, TickCount64()});
  widget->AddRef();
  widget->Update(0);
  return widget;
}
