/*
 * Keeps the services' hook table and their settings, one shared object of each for the whole
 * program. ReadOrvServicesSettings has to run before a user copies its addresses:
 * OrvSupportersManager, for one, takes them in its constructor and does not look again.
 */
#include "launcher/services/services_hooks.h"

#include <cstdlib>
#include <utility>

OrvServicesHooks& GetOrvServicesHooks() { return Vyr::Edges::Kept<OrvServicesHooks>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvServicesHooks(), true);
}  // namespace

OrvServicesSettings& GetOrvServicesSettings() {
  static OrvServicesSettings settings;
  return settings;
}

void ReadOrvServicesSettings() {
  OrvServicesSettings& settings = GetOrvServicesSettings();
  // Each row ties a variable to the member it fills; a new setting without a row here stays empty,
  // which means its service is off.
  const std::pair<const char*, std::string*> names[] = {
      {"ORV_LAUNCHER_CONFIG_URL", &settings.launcherConfigUrl},
      {"ORV_SUPPORTERS_LIST_URL", &settings.supportersListUrl},
      {"ORV_SUPPORTERS_PORTAL_URL", &settings.supportersPortalUrl},
      {"ORV_SUPPORTERS_PORTAL_PASSWORD", &settings.supportersPortalPassword},
      {"ORV_FEEDBACK_UPLOAD_URL", &settings.feedbackUploadUrl},
      {"ORV_NEWSLETTER_URL", &settings.newsletterUrl},
      {"ORV_NEWSLETTER_KEY", &settings.newsletterKey},
      {"ORV_NEWSLETTER_LIST_ID", &settings.newsletterListId},
      {"ORV_NEWSLETTER_PAGE_URL", &settings.newsletterPageUrl},
      {"ORV_PRIVACY_POLICY_URL", &settings.privacyPolicyUrl},
      {"ORV_FEEDBACK_SERVICE_URL", &settings.feedbackServiceUrl},
  };
  for (const auto& [name, value] : names) {
    // getenv returns null for an unset variable, and a std::string must not be assigned null.
    const char* set = std::getenv(name);
    *value = set ? set : "";
  }
}
