/*
 * Checks which render cache each kind of card text gets, and how the default provider is installed
 * and taken back.
 */
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/render/render_target.h"

namespace {

// Page 0 exists before anything has been painted.
uint32_t PageWidth(Vyr::DynamicRenderCache* cache) { return cache->GetPage(0).GetRenderTarget()->width; }

TEST(CardWidgetCacheProvider, TheGameProviderGivesEachKindOfPartItsOwnCache) {
  DskCardWidgetCacheProvider provider;
  // The set merges equal pointers, so a size of 4 proves that no two parts share a cache.
  std::set<Vyr::DynamicRenderCache*> caches = {provider.GetCostCache(), provider.GetTitleCache(),
                                               provider.GetDescriptionCache(), provider.GetPlaqueCache()};
  EXPECT_EQ(caches.size(), 4u);
  EXPECT_EQ(PageWidth(provider.GetCostCache()), 512u);
  for (Vyr::DynamicRenderCache* cache :
       {provider.GetTitleCache(), provider.GetDescriptionCache(), provider.GetPlaqueCache()})
    EXPECT_EQ(PageWidth(cache), 1024u);
  // Asking again hands out the same caches.
  EXPECT_EQ(provider.GetTitleCache(), provider.GetTitleCache());
}

TEST(CardWidgetCacheProvider, TheInstalledProviderReplacesTheSingleCacheFallbackUntilReset) {
  // Null brings the fallback into force, whatever was installed before this test.
  CardWidgetDefaults::SetDefaultCacheProvider(nullptr);
  std::shared_ptr<CardWidgetCacheProvider> fallback = CardWidgetDefaults::GetDefaultCacheProvider();
  ASSERT_NE(fallback, nullptr);
  // In the fallback all parts can share a cache, unlike in the game's provider.
  EXPECT_EQ(fallback->GetCostCache(), fallback->GetPlaqueCache());

  auto game = std::make_shared<DskCardWidgetCacheProvider>();
  CardWidgetDefaults::SetDefaultCacheProvider(game);
  EXPECT_EQ(CardWidgetDefaults::GetDefaultCacheProvider(), game);

  CardWidgetDefaults::SetDefaultCacheProvider(nullptr);
  EXPECT_NE(CardWidgetDefaults::GetDefaultCacheProvider(), game);
  // The reset must also give up the installed reference, leaving the local one as the sole owner.
  EXPECT_EQ(game.use_count(), 1);
}

}  // namespace
