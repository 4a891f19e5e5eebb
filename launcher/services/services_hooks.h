#pragma once
// Calls from the launcher services up into the application object, bound at start-up; the HTTP
// transfer the services poll; and the web addresses they use.
#include <cstdint>
#include <memory>
#include <string>

#include "launcher/core/edges.h"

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

// Web addresses of the services. No address is built in: empty means the service is off.
struct OrvServicesSettings {
  std::string launcherConfigUrl;      // the published launcher configuration
  std::string supportersListUrl;      // the published supporters string file
  std::string supportersPortalUrl;    // base address of the supporters portal
  std::string supportersPortalPassword;
};

struct OrvServicesHooks {
  // Application object: opens the window of a side button (1 feedback, 2 newsletter) and inserts it
  // into the application. Neither window exists yet.
  OrvHook<void(int32_t kind)> openSideButtonWindow{"services: open side button window", OrvEdges::OPTIONAL};
  // The application's hide-cursor flag.
  OrvHook<void(bool hidden)> setCursorHidden{"services: hide cursor"};
  // OrvApp::GetSurveyAddress (long form with false); empty: no survey page.
  OrvHook<std::string(bool shortForm)> surveyAddress{"services: survey address"};
};

OrvServicesHooks& GetOrvServicesHooks();
OrvServicesSettings& GetOrvServicesSettings();

namespace OrvServices {
// The GUI screen height: the design height of the graphics settings, 720 while none is set.
float ScreenHeight();
}  // namespace OrvServices
