#pragma once
// Calls from the launcher services up into the application object, bound at start-up; the HTTP
// transfer the services poll; and the web addresses they use.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/edges.h"

namespace Vyr {
class Object;
}

// One HTTP request running on a thread of its own. Destroying it aborts a running transfer and
// waits for its thread.
class OrvHttpTransfer {
 public:
  virtual ~OrvHttpTransfer() = default;
  // True while the request's thread runs.
  virtual bool IsRunning() const = 0;
  // The transfer's result code: 0 when the transfer itself succeeded.
  virtual int GetResultCode() const = 0;
  // The HTTP status, 0 without an answer.
  virtual int32_t GetResponseCode() const = 0;
  virtual std::string GetResponseBody() const = 0;
};

// Web addresses and keys of the services. None is built in: empty means the service is off.
struct OrvServicesSettings {
  std::string launcherConfigUrl;      // the published launcher configuration
  std::string supportersListUrl;      // the published supporters string file
  std::string supportersPortalUrl;    // base address of the supporters portal
  std::string supportersPortalPassword;
  std::string feedbackUploadUrl;      // the feedback service's form upload
  std::string newsletterUrl;          // the mailing service's sign-up form
  std::string newsletterKey;          // the mailing service's key: a secret, never logged
  std::string newsletterListId;       // the mailing list a sign-up joins
  std::string newsletterPageUrl;      // the newsletter's web page
  std::string privacyPolicyUrl;       // the privacy policy the feedback agreement links to
  std::string feedbackServiceUrl;     // the feedback service counting pedestal clicks; empty: none sent
};

struct OrvServicesHooks {
  // The application's hide-cursor flag.
  Vyr::Hook<void(bool hidden)> setCursorHidden{"services: hide cursor"};
  // OrvApp::GetSurveyAddress (long form with false); empty: no survey page.
  Vyr::Hook<std::string(bool shortForm)> surveyAddress{"services: survey address"};
};

OrvServicesHooks& GetOrvServicesHooks();
OrvServicesSettings& GetOrvServicesSettings();
// Fills the settings from the deployment's environment ("ORV_LAUNCHER_CONFIG_URL", "ORV_FEEDBACK_UPLOAD_URL",
// ...; see the .cpp for every name); a variable that is not set leaves its setting empty.
void ReadOrvServicesSettings();
