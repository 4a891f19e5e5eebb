#pragma once
// Card widgets bound to card instances: the first fill of a widget from its card and a cache of
// widgets for screens that show many transient previews. The child that keeps a widget in step
// with its card and the widget's interaction flags have headers of their own names.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/content/card_params.h"
#include "game/screens/battle_gui/cards/card_widget.h"

class DskCardClass;
class DskCardInstance;

// A complete widget for the instance: renderers, texts and images, its card property and flags.
// The widget is not yet referenced by anyone. Null for a null instance.
CardWidget* CreateCardWidget(DskCardInstance* instance, std::shared_ptr<CardWidgetCacheProvider> provider);

// A widget for a fresh instance of the class, which the widget then owns.
CardWidget* CreateCardWidgetForClass(DskCardClass* cardClass);

// Texts, art, frame kind and rarity gem from the instance's card class; nothing when it is gone.
void FillCardWidget(CardWidget* widget, DskCardInstance* instance);

// The frame kind and rarity gem sprite of a card's type and rarity; gem 0 is no gem.
struct CardLook {
  int32_t frameKind;
  int32_t gemSprite;
};

CardLook GetCardLook(uint8_t type, uint8_t rarity);

// The value of `value`: plain below `threshold`, in thousands with "k" from there, in millions with
// "M" from 1000000.
std::string FormatCompactNumber(int32_t value, int32_t threshold);

// The sheet of an art kind: 0 and 1 the card icon sheets, 2 the override; nothing for other kinds.
std::string GetCardIconTextureName(int32_t kind, const std::string& overrideName);

// Widgets kept for card classes and card instances, up to a capacity per kind of key.
class CardWidgetCache {
 public:
  static CardWidgetCache& Get();

  void Configure(int32_t capacity, int32_t evictionBatch) {
    capacity_ = capacity;
    evictionBatch_ = evictionBatch;
  }
  void Clear();
  // A referenced widget (the caller releases it) or null.
  CardWidget* GetForClass(DskCardClass* cardClass);
  CardWidget* GetForInstance(DskCardInstance* instance);

  int32_t Capacity() const { return capacity_; }
  int32_t EvictionBatch() const { return evictionBatch_; }
  size_t ClassEntryCount() const { return classEntries_.size(); }
  size_t InstanceEntryCount() const { return instanceEntries_.size(); }
  bool HasClass(DskCardClass* cardClass) const { return classEntries_.count(cardClass) != 0; }

 private:
  struct ClassEntry {
    Vyr::StrongRef<CardWidget> widget;
    uint64_t lastUse = 0;
  };
  struct InstanceEntry {
    Vyr::WeakRef instance;
    Vyr::StrongRef<CardWidget> widget;
    uint64_t lastUse = 0;
  };
  // What the game configures; a cache that was never configured stays bounded too.
  int32_t capacity_ = 16;
  int32_t evictionBatch_ = 4;
  std::map<DskCardClass*, ClassEntry> classEntries_;
  std::vector<InstanceEntry> instanceEntries_;
};

// A badge text: a channel's value (references above 7 are constants), empty for display kind 2 and
// for kind 1 with the value 0.
std::string ChannelValueText(const int16_t (&values)[DskCardParams::kValueCount], uint8_t reference,
                             uint8_t displayKind);

// The sheet of that kind (a counted reference) or null.
Vyr::StrongRef<Vyr::Texture> LoadCardIconTexture(int32_t kind, const std::string& overrideName);

namespace DskCardWidgetBindingShared {

void SetArt(CardWidget& widget, const DskCardClass& cls, bool placeholder);
void SetDescriptionSprites(CardWidget& widget);

}  // namespace DskCardWidgetBindingShared
