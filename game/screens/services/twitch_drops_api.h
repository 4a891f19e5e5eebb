#pragma once
// The client of the Twitch drops service: links the player's account by e-mail, asks which drops
// the account holds and reports the drops turned into unlocks. Each request posts one JSON body on a
// connection of the engine's HTTP client; the API holds at most one request of each kind and tells
// its observers when a device or drops answer is in. The service's address and request password are
// settings, empty by default: then no request is made.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"

namespace Vyr {
class ConnectionHandle;
}

// Event tags of the answers sent to the observers.
extern const char DskEventTwitchDeviceAnswer;
extern const char DskEventTwitchDropsAnswer;

enum DskTwitchDevice : int32_t { TWITCH_STEAM = 0, TWITCH_PC, TWITCH_XBOX, TWITCH_PS, TWITCH_OTHER, TWITCH_NONE };
// "Steam", "PC", "Xbox", "PS", "Other", "None".
std::string GetTwitchDeviceName(int32_t device);
enum DskTwitchGame : int32_t { TWITCH_GAME_EMBERWOLD = 1, TWITCH_GAME_DUSKVANE = 2 };
// "Emberwold", "Duskvane", or "Other".
std::string GetTwitchGameName(int32_t game);

struct DskTwitchDeviceAnswer {
  int32_t code = 0;
  bool isDeviceConfirmed = false;
  bool isEmailConfirmed = false;
  std::string twitchName;
  std::string body;
};

struct DskTwitchDrop {
  std::string id;         // the entitlement id
  std::string benefitId;  // the name of the cosmetic it grants
};

struct DskTwitchDropsAnswer {
  int32_t code = 0;
  std::vector<DskTwitchDrop> drops;
  // The body when the code is not 200.
  std::string message;
};

struct DskTwitchDeviceParams {
  std::string userMail;
  std::string deviceKey;
  int32_t device = TWITCH_STEAM;
  bool isEmailSend = false;
};
struct DskTwitchDropsParams {
  std::string userMail;
  std::string deviceKey;
  int32_t device = TWITCH_STEAM;
  int32_t game = TWITCH_GAME_DUSKVANE;
};
struct DskTwitchUpdateDropsParams {
  std::string userMail;
  std::string deviceKey;
  int32_t device = TWITCH_STEAM;
  int32_t fulfilmentStatus = 1;
  std::vector<std::string> entitlementIds;
};

// The event the observers receive: the tag, id 0, the API as sender and a copy of the answer.
struct DskTwitchDeviceAnswerEvent : Vyr::Event {
  DskTwitchDeviceAnswerEvent(Vyr::Object* sender_, DskTwitchDeviceAnswer answer_)
      : Vyr::Event(&DskEventTwitchDeviceAnswer, 0, sender_), answer(std::move(answer_)) {}
  DskTwitchDeviceAnswer answer;
};
struct DskTwitchDropsAnswerEvent : Vyr::Event {
  DskTwitchDropsAnswerEvent(Vyr::Object* sender_, DskTwitchDropsAnswer answer_)
      : Vyr::Event(&DskEventTwitchDropsAnswer, 0, sender_), answer(std::move(answer_)) {}
  DskTwitchDropsAnswer answer;
};

// One request: posts a JSON body and turns the answer into a record.
class DskTwitchConnection {
 public:
  // Log lines carry at most this much of a body.
  static constexpr size_t kMaxLoggedBody = 2048;

  DskTwitchConnection(std::string baseAddress, std::string password);
  DskTwitchConnection(const DskTwitchConnection&) = delete;
  DskTwitchConnection& operator=(const DskTwitchConnection&) = delete;
  // Deletes a connection still held; a running transfer is abandoned.
  virtual ~DskTwitchConnection();
  virtual void OnResponse(int32_t code, const std::string& body) = 0;
  // Posts the body on a free connection; without one the request answers itself with 500.
  virtual void Send(const std::string& body, const std::string& url);
  // Hands an ended transfer's code (0 without an answer) and body to OnResponse.
  void Poll();
  bool IsRunning() const;
  const std::string& GetBaseAddress() const { return baseAddress_; }
  const std::string& GetPassword() const { return password_; }

  // The body as a log line may show it.
  static std::string Logged(const std::string& body);

 private:
  std::string baseAddress_;
  std::string password_;
  std::unique_ptr<Vyr::ConnectionHandle> connection_;
};

class DskTwitchDeviceRequest : public DskTwitchConnection {
 public:
  using DskTwitchConnection::DskTwitchConnection;
  void OnResponse(int32_t code, const std::string& body) override;
  std::optional<DskTwitchDeviceAnswer> answer;
};

class DskTwitchDropsRequest : public DskTwitchConnection {
 public:
  // An answer keeps at most this many drops: the game has far fewer Twitch cosmetics, and the list
  // comes from the network.
  static constexpr size_t kMaxDrops = 64;
  using DskTwitchConnection::DskTwitchConnection;
  void OnResponse(int32_t code, const std::string& body) override;
  std::optional<DskTwitchDropsAnswer> answer;
};

class DskTwitchUpdateDropRequest : public DskTwitchConnection {
 public:
  using DskTwitchConnection::DskTwitchConnection;
  void OnResponse(int32_t code, const std::string& body) override;
  bool completed = false;
};

class DskTwitchDropsAPI : public Vyr::Object, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskTwitchDropsAPI)
 public:
  // The service's base address (each request's path follows it) and the request password.
  struct Service {
    std::string baseAddress;
    std::string password;
  };
  // The deployment's settings ("DSK_TWITCH_DROPS_ADDRESS", "DSK_TWITCH_DROPS_PASSWORD"); empty when
  // not configured.
  static Service ReadService();

  explicit DskTwitchDropsAPI(std::string name = "unnamed");
  ~DskTwitchDropsAPI() override;

  void SetService(Service service) { service_ = std::move(service); }
  // An address and a password are set: requests can be sent.
  bool HasService() const { return !service_.baseAddress.empty() && !service_.password.empty(); }
  const Service& GetService() const { return service_; }

  // Each replaces the request of its kind still held (a running transfer is abandoned). Nothing is
  // sent without an address or a password: one warning says so.
  void RequestDevice(bool isEmailSend, const std::string& userMail);
  void RequestDrops(const std::string& userMail);
  void UpdateDrops(const std::vector<std::string>& entitlementIds, const std::string& userMail);
  // Passes answered requests on to the observers and lets them go; 1.
  int Update(Vyr::VyrTime elapsed) override;

  // The bodies: compact JSON, members in ascending byte order.
  static std::string MakeDeviceBody(const DskTwitchDeviceParams& params, const std::string& password);
  static std::string MakeDropsBody(const DskTwitchDropsParams& params, const std::string& password);
  static std::string MakeUpdateDropsBody(const DskTwitchUpdateDropsParams& params, const std::string& password);
  // The local player's 64-bit platform id in decimal; empty without one.
  static std::string DeviceKey();

  DskTwitchDeviceRequest* GetDeviceRequest() const { return deviceRequest_.get(); }
  DskTwitchDropsRequest* GetDropsRequest() const { return dropsRequest_.get(); }
  DskTwitchUpdateDropRequest* GetUpdateRequest() const { return updateRequest_.get(); }

 private:
  bool Configured();

  Service service_;
  bool warned_ = false;
  std::unique_ptr<DskTwitchDeviceRequest> deviceRequest_;
  std::unique_ptr<DskTwitchDropsRequest> dropsRequest_;
  std::unique_ptr<DskTwitchUpdateDropRequest> updateRequest_;
};
