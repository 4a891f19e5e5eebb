#pragma once
// Card widgets on the content the content builder writes: the card fonts, the card sheet, the card
// art and the icon marks, mounted from a freshly built set of packages, and one sample card for
// each card type and rarity, filled as the binding fills a widget from its card.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/card_class.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"
#include "tests/support/built_content.h"

namespace CardContentTest {

// Makes `folder`, which holds the start-up packages, the working folder (packages are named relative
// to it) and mounts the ones the cards draw from.
inline bool MountCardPackages(const std::filesystem::path& folder, std::string& error) {
  std::filesystem::current_path(folder);
  struct Mount {
    const char* name;
    bool inMemory;
  };
  // The fonts' trees and tables in memory with their glyph images beside them; the card sheets.
  const Mount mounts[] = {{"common", false}, {"common_memstr", true}, {Vyr::Content::kDskMemoryPackage, true}};
  for (const Mount& mount : mounts)
    if (!Vyr::Root::Get()->LoadPackage(mount.name, mount.inMemory, true)) {
      error = std::string("cannot mount ") + mount.name;
      return false;
    }
  return true;
}

// Copies every package the build wrote for the tests into `folder` and mounts the card packages.
inline bool MountBuiltCardContent(const std::filesystem::path& folder, std::string& error) {
  std::filesystem::remove_all(folder);
  return VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder, error) && MountCardPackages(folder, error);
}

struct SampleCard {
  uint8_t type;
  uint8_t rarity;
  const char* title;
  const char* description;
  const char* cost;
  const char* plaque;
  Vyr::Content::CardArt art;
  std::vector<int32_t> marks;  // sprites of the icon marks sheet
  const char* badge = "";      // the first stat badge's text
};

// One card of each type and rarity, which between them show every frame kind.
inline std::vector<SampleCard> SampleCards() {
  using Vyr::Content::CardArt;
  constexpr uint8_t A = DskCardClass::TYPE_ATTACK, I = DskCardClass::TYPE_INFLUENCE, S = DskCardClass::TYPE_SKILL;
  constexpr uint8_t kBasic = 3, kSummoned = DskCardClass::kRaritySummoned;
  return {
      {A, kBasic, "Strike", "Deal 6 damage.", "1", "Attack", CardArt::kLanternStrike, {}, "6"},
      {A, 0, "Lantern Strike", "Deal 8 damage. Apply 1 Burn.", "1", "Attack", CardArt::kLanternStrikeHoned, {1}, "8"},
      {A, 1, "Wick Flare", "Deal 4 damage to every foe in a line. Burning foes take 4 more.", "2", "Attack",
       CardArt::kWickFlare, {1}},
      {A, 2, "Ember Bolt", "Deal 14 damage. If this kills, return the bolt to your hand.", "2", "Attack",
       CardArt::kEmberBolt, {1, 2}, "14"},
      {A, kSummoned, "Moth Bite", "Deal 3 damage twice.", "0", "Summoned Attack", CardArt::kQuickStep, {2}},
      {I, kBasic, "Hearth", "At the start of your turn, gain 1 mana.", "2", "Influence", CardArt::kBonfire, {}},
      {I, 0, "Bonfire", "At the end of your turn, deal 3 damage to every foe beside you.", "1", "Influence",
       CardArt::kBonfire, {1}},
      {I, 1, "Kindling", "Whenever you play an attack, gain 2 block.", "1", "Influence", CardArt::kCinder, {}},
      {I, 2, "Undying Flame",
       "Whenever a burning foe dies, its flames spread to each foe beside it.",
       "3", "Influence", CardArt::kWickFlare, {1}},
      {I, kSummoned, "Moth Swarm", "At the start of your turn, deal 2 damage to a random foe.", "1",
       "Summoned Influence", CardArt::kQuickStep, {2}},
      {S, kBasic, "Defend", "Gain 5 block.", "1", "Skill", CardArt::kShutter, {}},
      {S, 0, "Shutter", "Gain 7 block. Draw 1 card.", "1", "Skill", CardArt::kShutterBarred, {}},
      {S, 1, "Quick Step", "Move 2 tiles. Draw a card.", "0", "Skill", CardArt::kQuickStep, {2}},
      {S, 2, "Barred Window", "Gain 12 block. Block is not removed at the start of your next turn.", "2", "Skill",
       CardArt::kShutterBarred, {2}},
      {S, kSummoned, "Cocoon", "Gain 4 block.", "0", "Summoned Skill", CardArt::kShutter, {}},
      {DskCardClass::TYPE_STATUS, 0, "Cinder", "Unplayable. At the end of your turn, take 2 damage.", "0",
       "Status", CardArt::kCinder, {1}},
      {9, 0, "Powder Keg", "Place a keg. A hit sets it off for 10 damage around it.", "1", "",
       CardArt::kPowderKeg, {1}, "10"},
  };
}

// Fills the widget with the sample: texts, art, icon marks, and the frame kind and rarity gem of its
// type and rarity.
inline void FillSampleCard(CardWidget& widget, const SampleCard& card) {
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  widget.SetTitleText(card.title);
  widget.SetDescriptionText(card.description);
  widget.SetCostText(card.cost);
  widget.SetPlaqueText(card.plaque);
  widget.SetStatBadgeText(0, card.badge);
  Vyr::StrongRef<Vyr::Texture> art = LoadCardIconTexture(0, std::string());
  widget.art.SetSprite(art.Get(), static_cast<int32_t>(card.art), 1, 1, 0, 0);
  widget.icons.clear();
  for (int32_t mark : card.marks) {
    Vyr::StrongRef<Vyr::Texture> sheet = LoadCardIconTexture(2, Vyr::Content::kCardMarkTexture);
    widget.icons.push_back({sheet, mark});
  }
  const CardLook look = GetCardLook(card.type, card.rarity);
  widget.frameKind = look.frameKind;
  widget.rarityGem.SetSprite(look.gemSprite ? textures->GetTexture(CardStandardRendererBase::kSheet, false) : nullptr,
                             look.gemSprite, 1, 1, 0, 0);
}

}  // namespace CardContentTest
