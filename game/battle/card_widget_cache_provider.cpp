/*
 * Holds the one card widget cache provider that callers share, creating a standard one on demand.
 */
#include "game/battle/card_widget_cache_provider.h"

#include <utility>

namespace CardWidgetDefaults {

namespace {
std::shared_ptr<CardWidgetCacheProvider>& Installed() {
  // Built on the first call, so it is ready even for callers running during static initialisation.
  static std::shared_ptr<CardWidgetCacheProvider> provider;
  return provider;
}
}  // namespace

std::shared_ptr<CardWidgetCacheProvider> GetDefaultCacheProvider() {
  std::shared_ptr<CardWidgetCacheProvider>& provider = Installed();
  // Installing null therefore brings the standard provider back on the next request.
  if (!provider) provider = std::make_shared<SingleCardWidgetCacheProvider>();
  return provider;
}

void SetDefaultCacheProvider(std::shared_ptr<CardWidgetCacheProvider> provider) { Installed() = std::move(provider); }

}  // namespace CardWidgetDefaults
