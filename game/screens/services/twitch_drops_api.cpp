/*
 * Sends three kinds of JSON request to the drops service and turns the replies into records. A
 * Request method builds the body, replaces the held request of its kind and calls Send; Update
 * then polls the held requests, and Poll hands a finished transfer to the request's OnResponse.
 * Device and drops answers go to the observers as events, while a finished update request is just
 * released. Nothing moves forward unless Update is called regularly, and replies are handled on
 * the thread that calls it.
 */
#include "game/screens/services/twitch_drops_api.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log_fail.h"
#include "engine/online/internet.h"
#include "engine/online/multiplayer.h"
#include "engine/online/peer_id.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"

// The two tags are told apart by their addresses, so it doesn't matter that both hold 0.
const char DskEventTwitchDeviceAnswer = 0;
const char DskEventTwitchDropsAnswer = 0;

VYR_CLASS(DskTwitchDropsAPI, Vyr::Object)

namespace {

using Json = nlohmann::json;

// The answer codes the service gives; any other is no answer of the service.
bool IsAcceptedCode(int32_t code) {
  return code == 200 || code == 201 || code == 400 || code == 401 || code == 404 || code == 500;
}

// The body parsed; null (discarded) when it is not JSON. Never throws.
Json Parse(const std::string& body) { return Json::parse(body, nullptr, false); }

// By default dump throws on text that is not valid UTF-8, which a typed mail address could
// contain; the replace handler writes a substitute character instead.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string GetTwitchDeviceName(int32_t device) {
  // The order must follow DskTwitchDevice, since the enum value is the index. Values outside 0 to
  // 5, such as -1 or 6, give "None".
  static const char* const kNames[] = {"Steam", "PC", "Xbox", "PS", "Other", "None"};
  return device >= 0 && device <= TWITCH_NONE ? kNames[device] : "None";
}

std::string GetTwitchGameName(int32_t game) {
  return game == TWITCH_GAME_EMBERWOLD ? "Emberwold" : game == TWITCH_GAME_DUSKVANE ? "Duskvane" : "Other";
}

// ---- DskTwitchConnection ----

DskTwitchConnection::DskTwitchConnection(std::string baseAddress, std::string password)
    : baseAddress_(std::move(baseAddress)), password_(std::move(password)) {}

DskTwitchConnection::~DskTwitchConnection() = default;

std::string DskTwitchConnection::Logged(const std::string& body) { return body.substr(0, kMaxLoggedBody); }

void DskTwitchConnection::Send(const std::string& body, const std::string& url) {
  Vyr::Internet* internet = Vyr::Internet::Instance();
  // connection_ takes ownership of the handle, and a handle left from an earlier Send is deleted
  // here.
  connection_.reset(internet ? internet->GetFreeConnection() : nullptr);
  if (!connection_) {
    // Answered inside Send itself. 500 is one of the accepted codes, so the device and drops
    // requests store it as a normal answer and the next Update reports it to the observers.
    OnResponse(500, "Cannot acquire connection");
    return;
  }
  connection_->JsonQuery(body, url);
}

bool DskTwitchConnection::IsRunning() const { return connection_ && connection_->IsRunning(); }

void DskTwitchConnection::Poll() {
  // With no connection held there is nothing to report, so OnResponse runs once per Send however
  // often Poll is called.
  if (!connection_ || connection_->IsRunning()) return;
  const int32_t code = std::max<int32_t>(connection_->httpStatus.load(), 0);
  // Copied because the reset below deletes the handle that holds the body. The handle goes before
  // OnResponse runs, so the request no longer occupies a connection while it parses.
  const std::string body = connection_->responseBody;
  connection_.reset();
  OnResponse(code, body);
}

// ---- the three requests ----

void DskTwitchDeviceRequest::OnResponse(int32_t code, const std::string& body) {
  // A transfer without an answer arrives as code 0 and ends here. The answer stays empty, so
  // PassOnAnswer has nothing to tell the observers.
  if (!IsAcceptedCode(code)) {
    return Vyr::Fail<void>("DskTwitchDeviceRequest -> %d - not convertible to DeviceResponseCode, %s", code,
                           Logged(body).c_str());
  }
  // Stored before the body is looked at, so a 404 or a 200 with broken JSON still reaches the
  // observers, with both flags false and the raw body attached.
  answer = DskTwitchDeviceAnswer{code, false, false, "", body};
  if (code != 200 && code != 201) return;
  const Json json = Parse(body);
  if (!json.is_object()) {
    return Vyr::Fail<void>("DskTwitchDeviceRequest -> %d , %s\nThe response is not a JSON object", code,
                           Logged(body).c_str());
  }
  // Missing keys are logged but don't stop the reading; the members that are there still count.
  if (!json.contains("isDeviceConfirmed") || !json.contains("isEmailConfirmed") || !json.contains("twitchName")) {
    Vyr::Log(Vyr::LOG_ERROR, "DskTwitchDeviceRequest -> %d , %s\nOne of the response keys is missing", code,
             Logged(body).c_str());
  }
  // A missing or mistyped member reads as false or empty.
  bool mistyped = false;
  // Nothing is converted: the text "true" or the number 1 reads as false and marks the reply as
  // mistyped. The type is tested first because get<bool> throws on anything but a boolean.
  auto flag = [&](const char* name) {
    auto it = json.find(name);
    if (it == json.end()) return false;
    if (!it->is_boolean()) {
      mistyped = true;
      return false;
    }
    return it->get<bool>();
  };
  answer->isDeviceConfirmed = flag("isDeviceConfirmed");
  answer->isEmailConfirmed = flag("isEmailConfirmed");
  if (auto it = json.find("twitchName"); it != json.end()) {
    if (it->is_string())
      answer->twitchName = it->get<std::string>();
    else if (!it->is_null())
      mistyped = true;
  }
  if (mistyped)
    Vyr::Log(Vyr::LOG_ERROR, "DskTwitchDeviceRequest -> %d , %s\nOne of the response keys has the wrong type",
             code, Logged(body).c_str());
}

void DskTwitchDropsRequest::OnResponse(int32_t code, const std::string& body) {
  if (!IsAcceptedCode(code)) {
    return Vyr::Fail<void>("DskTwitchDropsRequest -> %d - not convertible to ResponseCode, %s", code,
                           Logged(body).c_str());
  }
  answer = DskTwitchDropsAnswer{code, {}, ""};
  // Unlike the device request, 201 is not read as a success here: its body goes into the message
  // and the list of drops stays empty.
  if (code != 200) {
    answer->message = body;
    return;
  }
  const Json json = Parse(body);
  if (!json.is_object()) {
    return Vyr::Fail<void>("DskTwitchDropsRequest -> %d , %s\nThe response is not a JSON object", code,
                           Logged(body).c_str());
  }
  auto data = json.find("data");
  // A 200 without "data" is an answer with no drops, and is not logged.
  if (data == json.end()) return;
  if (!data->is_array()) {
    return Vyr::Fail<void>("DskTwitchDropsRequest -> %d , %s\nThe response's data is not a list", code,
                           Logged(body).c_str());
  }
  for (const Json& element : *data) {
    if (!element.is_object()) continue;
    auto id = element.find("id"), benefit = element.find("benefit_id"), status = element.find("fulfillment_status");
    // One malformed element is skipped and the rest of the list is still read. The status has to
    // be present as a string, but its value plays no part in what is kept.
    if (id == element.end() || benefit == element.end() || status == element.end() || !id->is_string() ||
        !benefit->is_string() || !status->is_string())
      continue;
    DskTwitchDrop drop{id->get<std::string>(), benefit->get<std::string>()};
    // The first drop of a benefit wins.
    bool known = false;
    // If entitlements "a1" and "a2" both grant "hat", "a1" is kept and "a2" is dropped. The scan
    // over the held drops stays short because their number is capped at kMaxDrops.
    for (const DskTwitchDrop& held : answer->drops) known = known || held.benefitId == drop.benefitId;
    if (known) continue;
    // Tested after the duplicate check, so repeated benefits neither use up the limit nor cause
    // the warning. With 64 held, the next new benefit ends the loop.
    if (answer->drops.size() == kMaxDrops) {
      Vyr::Log(Vyr::LOG_WARNING, "DskTwitchDropsRequest -> more than %zu drops, the rest are ignored", kMaxDrops);
      break;
    }
    answer->drops.push_back(std::move(drop));
  }
}

void DskTwitchUpdateDropRequest::OnResponse(int32_t code, const std::string&) {
  Vyr::Log(Vyr::LOG_INFO, "DskTwitchUpdateDropRequest->Completed: %d", code);
  // Set for whatever code comes in, failures included: the request is then released by Update and
  // not repeated.
  completed = true;
}

// ---- DskTwitchDropsAPI ----

DskTwitchDropsAPI::Service DskTwitchDropsAPI::ReadService() {
  auto read = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  return {read("DSK_TWITCH_DROPS_ADDRESS"), read("DSK_TWITCH_DROPS_PASSWORD")};
}

DskTwitchDropsAPI::DskTwitchDropsAPI(std::string name) : Vyr::Object(std::move(name)), service_(ReadService()) {}

DskTwitchDropsAPI::~DskTwitchDropsAPI() = default;

bool DskTwitchDropsAPI::Configured() {
  if (HasService()) return true;
  if (!warned_) {
    Vyr::Log(Vyr::LOG_WARNING, "DskTwitchDropsAPI -> no service address or password configured, nothing sent");
    // Kept per API object and not reset by SetService, so the warning appears at most once in the
    // object's life.
    warned_ = true;
  }
  return false;
}

// A missing game, multiplayer object or numeric id gives an empty key; the requests are sent with
// it all the same.
std::string DskTwitchDropsAPI::DeviceKey() {
  IDskScreensGame* game = DskScreenEdges::Game();
  Vyr::Multiplayer* multiplayer = game ? game->GetMultiplayer() : nullptr;
  if (!multiplayer) return std::string();
  const std::optional<uint64_t> id = Vyr::PeerIdToNumber(multiplayer->GetLocalPeerId());
  return id ? std::to_string(*id) : std::string();
}

std::string DskTwitchDropsAPI::MakeDeviceBody(const DskTwitchDeviceParams& params, const std::string& password) {
  // The library's default object type keeps its members sorted by key, so the order written here
  // doesn't affect the text that is sent.
  return Dump(Json{{"device", GetTwitchDeviceName(params.device)},
                   {"deviceKey", params.deviceKey},
                   {"isEmailSend", params.isEmailSend},
                   {"password", password},
                   {"userMail", params.userMail}});
}

std::string DskTwitchDropsAPI::MakeDropsBody(const DskTwitchDropsParams& params, const std::string& password) {
  return Dump(Json{{"device", GetTwitchDeviceName(params.device)},
                   {"deviceKey", params.deviceKey},
                   {"gameName", GetTwitchGameName(params.game)},
                   {"password", password},
                   {"userMail", params.userMail}});
}

std::string DskTwitchDropsAPI::MakeUpdateDropsBody(const DskTwitchUpdateDropsParams& params,
                                                   const std::string& password) {
  // "twitchDrop" becomes a nested object with the ids as a JSON array. Any status other than 1 is
  // sent as 0.
  return Dump(Json{{"device", GetTwitchDeviceName(params.device)},
                   {"deviceKey", params.deviceKey},
                   {"password", password},
                   {"twitchDrop",
                    {{"entitlement_ids", params.entitlementIds},
                     {"fulfilment_status", params.fulfilmentStatus == 1 ? 1 : 0}}},
                   {"userMail", params.userMail}});
}

void DskTwitchDropsAPI::RequestDevice(bool isEmailSend, const std::string& userMail) {
  if (!Configured()) return;
  DskTwitchDeviceParams params{userMail, DeviceKey(), TWITCH_STEAM, isEmailSend};
  deviceRequest_ = std::make_unique<DskTwitchDeviceRequest>(service_.baseAddress, service_.password);
  // The path is appended as it stands, so the base address has to end with a slash. The same holds
  // for the other two requests.
  deviceRequest_->Send(MakeDeviceBody(params, service_.password), service_.baseAddress + "user/device");
}

void DskTwitchDropsAPI::RequestDrops(const std::string& userMail) {
  if (!Configured()) return;
  DskTwitchDropsParams params{userMail, DeviceKey(), TWITCH_STEAM, TWITCH_GAME_DUSKVANE};
  dropsRequest_ = std::make_unique<DskTwitchDropsRequest>(service_.baseAddress, service_.password);
  dropsRequest_->Send(MakeDropsBody(params, service_.password), service_.baseAddress + "Twitch/Drop");
}

void DskTwitchDropsAPI::UpdateDrops(const std::vector<std::string>& entitlementIds, const std::string& userMail) {
  if (!Configured()) return;
  DskTwitchUpdateDropsParams params{userMail, DeviceKey(), TWITCH_STEAM, 1, entitlementIds};
  updateRequest_ = std::make_unique<DskTwitchUpdateDropRequest>(service_.baseAddress, service_.password);
  updateRequest_->Send(MakeUpdateDropsBody(params, service_.password), service_.baseAddress + "Twitch/UpdateDrops");
}

namespace {

// Polls the request; an answered one goes to the observers and is let go.
template <class Event, class Request>
void PassOnAnswer(DskTwitchDropsAPI* api, std::unique_ptr<Request>& request) {
  if (!request) return;
  request->Poll();
  if (!request || !request->answer) return;
  // Moved out first: an observer may start the next request of the kind.
  std::unique_ptr<Request> answered = std::move(request);
  // The event carries its own copy of the answer, and the request itself is deleted when this
  // function returns.
  Event event(api, *answered->answer);
  api->NotifyObservers(&event);
}

}  // namespace

int DskTwitchDropsAPI::Update(Vyr::VyrTime) {
  // An observer may release the API while it is being notified; the steps after that still use its
  // members, so the object is held until the end.
  Vyr::StrongRef<DskTwitchDropsAPI> self(this);
  PassOnAnswer<DskTwitchDeviceAnswerEvent>(this, deviceRequest_);
  PassOnAnswer<DskTwitchDropsAnswerEvent>(this, dropsRequest_);
  // No event is sent for this kind. The request is dropped once its reply is in, and the caller of
  // UpdateDrops learns the outcome only from the log.
  if (updateRequest_) {
    updateRequest_->Poll();
    if (updateRequest_ && updateRequest_->completed) updateRequest_.reset();
  }
  return 1;
}
