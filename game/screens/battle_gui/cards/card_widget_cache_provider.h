#pragma once
// Where card widgets render the parts of their cards once and draw them from: a provider hands
// out one render cache per kind of card part. The default provider, shared by every widget made
// without one of its own, is replaced by the game at start-up.
#include <memory>

#include "engine/render/render_cache.h"

class CardWidgetCacheProvider {
 public:
  virtual ~CardWidgetCacheProvider() = default;
  // The caches stay owned by the provider.
  virtual Vyr::DynamicRenderCache* GetCostCache() = 0;
  virtual Vyr::DynamicRenderCache* GetTitleCache() = 0;
  virtual Vyr::DynamicRenderCache* GetDescriptionCache() = 0;
  virtual Vyr::DynamicRenderCache* GetPlaqueCache() = 0;
};

// The game's provider: a separate cache for each kind of part.
class DskCardWidgetCacheProvider : public CardWidgetCacheProvider {
 public:
  DskCardWidgetCacheProvider() : cost_(512, 512), title_(1024, 1024), description_(1024, 1024), plaque_(1024, 1024) {}
  Vyr::DynamicRenderCache* GetCostCache() override { return &cost_; }
  Vyr::DynamicRenderCache* GetTitleCache() override { return &title_; }
  Vyr::DynamicRenderCache* GetDescriptionCache() override { return &description_; }
  Vyr::DynamicRenderCache* GetPlaqueCache() override { return &plaque_; }

 private:
  Vyr::DynamicRenderCache cost_, title_, description_, plaque_;
};

namespace CardWidgetDefaults {

// The fallback: one cache for every kind of part.
class FallbackCacheProvider : public CardWidgetCacheProvider {
 public:
  FallbackCacheProvider() : cache_(1024, 1024) {}
  Vyr::DynamicRenderCache* GetCostCache() override { return &cache_; }
  Vyr::DynamicRenderCache* GetTitleCache() override { return &cache_; }
  Vyr::DynamicRenderCache* GetDescriptionCache() override { return &cache_; }
  Vyr::DynamicRenderCache* GetPlaqueCache() override { return &cache_; }

 private:
  Vyr::DynamicRenderCache cache_;
};

// The shared provider: the installed one, else the fallback (made on first use).
std::shared_ptr<CardWidgetCacheProvider> GetDefaultCacheProvider();
// Installs `provider` as the shared one; null goes back to the fallback.
void SetDefaultCacheProvider(std::shared_ptr<CardWidgetCacheProvider> provider);
}  // namespace CardWidgetDefaults
