/*
 * Defines the tag, recognised by address rather than value, and casts a tagged event back to its
 * analytics base.
 */
#include "game/services/analytics_events.h"

const char DuskvaneAnalyticsEventTag = 0;

DuskvaneAnalyticsEvent* AsAnalyticsEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &DuskvaneAnalyticsEventTag) return nullptr;
  // Only DuskvaneAnalyticsPostedEvent carries the tag.
  return static_cast<DuskvaneAnalyticsPostedEvent*>(static_cast<Vyr::Event*>(event));
}
