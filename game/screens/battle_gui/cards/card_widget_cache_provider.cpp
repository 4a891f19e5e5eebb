/*
 * Keeps the shared provider in a function-local static, built on first use and so ready for
 * callers that run during static initialisation.
 */
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"

#include <utility>

namespace CardWidgetDefaults {

namespace {
std::shared_ptr<CardWidgetCacheProvider>& Installed() {
  static std::shared_ptr<CardWidgetCacheProvider> provider;
  return provider;
}
}  // namespace

std::shared_ptr<CardWidgetCacheProvider> GetDefaultCacheProvider() {
  std::shared_ptr<CardWidgetCacheProvider>& provider = Installed();
  // Checked on every call, so a null installed later brings in a new fallback.
  if (!provider) provider = std::make_shared<FallbackCacheProvider>();
  return provider;
}

void SetDefaultCacheProvider(std::shared_ptr<CardWidgetCacheProvider> provider) { Installed() = std::move(provider); }

}  // namespace CardWidgetDefaults
