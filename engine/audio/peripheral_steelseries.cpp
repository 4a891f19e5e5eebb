/*
 * Lights SteelSeries devices by posting JSON to a service on the same machine, whose address Init
 * reads from the vendor's settings file. RegisterEvents sends the general bindings and queues one
 * per key; Update then sends the queue one a call and, once it is empty, switches to running. From
 * there the setters record changes, and RunningStep sends grid and key colours in batches on
 * timers. Requests go through Send, which reuses a bounded pool of senders, and one that ends
 * without a status puts the object in a failed state where Send and Update do nothing.
 */
#include "engine/audio/peripheral_steelseries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log_fail.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "platform/win32/known_folders.h"

namespace Vyr {

namespace {
const char kCorePropsRelative[] = "Steelseries/SteelSeries Engine 3/coreProps.json";
// The vendor's file holds a handful of settings; anything larger is not it.
constexpr int kMaxCorePropsBytes = 1 << 20;

// A context-colour handler; members are written in name order, as GameSense bodies are.
nlohmann::json Handler(const char* deviceType, const char* zone, const char* frameKey) {
  // The frame key must match the member name in the frame data sent later: AMBIENT is bound with
  // all-color, and SetAll sends its colour under that name.
  return {{"context-frame-key", frameKey}, {"device-type", deviceType}, {"mode", "context-color"}, {"zone", zone}};
}
}  // namespace

PeripheralImplSteelseries::PeripheralImplSteelseries() = default;

PeripheralImplSteelseries::~PeripheralImplSteelseries() {
  for (SenderSlot& slot : senders_) slot.sender->Cancel();
  senders_.clear();
  // The root may already be gone at shutdown, so it is looked up first; if it lives on, it must
  // not keep a pointer to this object.
  if (listening_)
    if (Root* root = Singleton<Root>::Instance()) root->RemoveActivationListener(this);
}

void* PeripheralImplSteelseries::CastTo(const Class* target) {
  return target == IActivityEventReceiver::StaticClass() ? static_cast<IActivityEventReceiver*>(this) : nullptr;
}

Class* PeripheralImplSteelseries::GetClass() const { return IActivityEventReceiver::StaticClass(); }

void PeripheralImplSteelseries::SetJsonSenderFactory(std::unique_ptr<IJsonSenderFactory> factory) {
  factory_ = std::move(factory);
}

nlohmann::json PeripheralImplSteelseries::MakeGameObject() const { return nlohmann::json{{"game", game_}}; }

nlohmann::json PeripheralImplSteelseries::MakeMetadata() const {
  nlohmann::json body = MakeGameObject();
  body["game_display_name"] = gameDisplayName_;
  body["developer"] = developer_;
  return body;
}

std::string PeripheralImplSteelseries::CorePropsPath() {
  const char* redirect = std::getenv("VYR_PROGRAM_DATA_DIR");
  // An empty variable counts as unset. With no folder at all the path is empty, which Init takes
  // as failure.
  std::string base = redirect && *redirect ? std::string(redirect) : Win32::GetDataHomeFolder();
  if (base.empty()) return std::string();
  if (base.back() != '/') base += '/';
  return base + kCorePropsRelative;
}

bool PeripheralImplSteelseries::IsLoopbackAddress(const std::string& address) {
  std::string host;
  std::string port;
  bool hasPort = false;
  if (!address.empty() && address[0] == '[') {
    size_t close = address.find(']');
    if (close == std::string::npos) return false;
    host = address.substr(1, close - 1);
    std::string rest = address.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return false;
      hasPort = true;
      port = rest.substr(1);
    }
  } else {
    // One colon separates host and port. With more, as in ::1, the whole text is the host, so an
    // IPv6 address with a port needs the brackets.
    size_t colons = std::count(address.begin(), address.end(), ':');
    if (colons == 1) {
      size_t colon = address.find(':');
      host = address.substr(0, colon);
      port = address.substr(colon + 1);
      hasPort = true;
    } else {
      host = address;  // no port, or a bare IPv6 literal
    }
  }
  std::string lower = host;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower != "127.0.0.1" && lower != "localhost" && lower != "::1") return false;
  if (!hasPort) return true;
  // Digits alone are allowed, so a sign, a space or a trailing path is refused, and the limit of
  // five keeps strtol within range.
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  long number = std::strtol(port.c_str(), nullptr, 10);
  return number >= 1 && number <= 65535;
}

// Nothing is sent here: the settings are read and checked, and address_ is set after the last
// check, so a failed Init leaves it as it was.
bool PeripheralImplSteelseries::Init() {
  std::string path = CorePropsPath();
  if (path.empty()) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log(LOG_INFO, "PeripheralImplSteelseries::::Init() - failed, couldn't find engine json");
    return false;
  }
  StrongRef<DiskFile> in(new DiskFile(path, "rb"));
  if (!in->IsOpen()) {
    Log(LOG_INFO, "PeripheralImplSteelseries::::Init() - failed, couldn't open file");
    return false;
  }
  std::string text;
  if (!ReadWholeFile(in.Get(), text, kMaxCorePropsBytes) || text.empty())
    return Vyr::Fail("PeripheralImplSteelseries::::Init() - failed, couldn't read json file content");
  nlohmann::json props = nlohmann::json::parse(text, nullptr, false);
  // Malformed text gives a discarded value instead of an exception. The type tests come before the
  // address is read because converting a member of another JSON type would throw.
  if (props.is_discarded() || !props.is_object() || !props.contains("address") || !props["address"].is_string())
    return Vyr::Fail("PeripheralImplSteelseries::::Init() - failed, cound't find address in json file");
  std::string address = props["address"].get<std::string>();
  // The service is local; an address elsewhere would send our traffic off the machine.
  if (!IsLoopbackAddress(address)) {
    return Vyr::Fail("PeripheralImplSteelseries::::Init() - failed, engine address %s is not a local address",
                     address.c_str());
  }
  address_ = address;
  Log(LOG_INFO, "PeripheralImplSteelseries::::Init() - engine running on %s", address_.c_str());
  // A repeated Init must not add the listener twice, as the destructor removes it once.
  if (!listening_) {
    Root::Get()->AddActivationListener(this);
    listening_ = true;
  }
  return true;
}

// Takes an idle sender, or creates one while the pool is below kMaxSenders. A request that gets no
// sender is dropped and the caller is not told.
void PeripheralImplSteelseries::Send(const nlohmann::json& body, const std::string& endpoint) {
  if (state_ == STATE_FAILED) return;
  std::string url = address_ + "/" + endpoint;
  SenderSlot* target = nullptr;
  for (SenderSlot& slot : senders_) {
    if (slot.sender->IsIdle()) {
      target = &slot;
      break;
    }
  }
  if (!target && senders_.size() >= kMaxSenders) {
    // Every sender still waits for the service: this request is dropped rather than given a thread
    // of its own; the timeout frees the senders soon.
    if (!sendersExhausted_)
      Log(LOG_WARNING, "PeripheralImplSteelseries:: - all %d senders busy, requests dropped",
          static_cast<int>(kMaxSenders));
    sendersExhausted_ = true;
    return;
  }
  sendersExhausted_ = false;
  if (!target) {
    std::unique_ptr<IJsonSender> sender = factory_ ? factory_->Create() : nullptr;
    if (!sender) return;
    senders_.push_back(SenderSlot{std::move(sender), false});
    target = &senders_.back();
  }
  target->sender->Send(url, body.dump(), kRequestTimeoutMs);
  // Marks that a status is due, so Update can tell a failed request from a sender that has not
  // been used.
  target->sent = true;
}

// Alpha is ignored: 0xFF102030 gives red 16, green 32, blue 48.
nlohmann::json PeripheralImplSteelseries::Colour(uint32_t colour) {
  return {{"blue", colour & 0xFFu}, {"green", (colour >> 8) & 0xFFu}, {"red", (colour >> 16) & 0xFFu}};
}

void PeripheralImplSteelseries::BindEvent(int32_t id, const std::string& name, nlohmann::json handlers) {
  eventNames_[id] = name;
  nlohmann::json body = MakeGameObject();
  body["event"] = name;
  body["handlers"] = std::move(handlers);
  body["value_optional"] = true;
  Send(body, "bind_game_event");
}

// The three general events are bound at once, the keys through a queue that Update empties one by
// one; sending them all here could occupy a sender apiece.
void PeripheralImplSteelseries::RegisterEvents() {
  BindEvent(0, "COLORMAP", nlohmann::json::array({{{"device-type", "rgb-per-key-zones"}, {"mode", "partial-bitmap"}}}));
  BindEvent(1, "AMBIENT",
            nlohmann::json::array({Handler("mouse", "wheel", "all-color"), Handler("mouse", "logo", "all-color"),
                                   Handler("mouse", "base", "all-color"), Handler("headset", "earcups", "all-color")}));
  BindEvent(2, "EARCUPS", nlohmann::json::array({Handler("headset", "earcups", "cup-color")}));
  for (uint32_t key = 0; key < 256; ++key) {
    std::string zone = ZoneOfKey(key);
    // Of the 256 codes 102 have a zone. Codes 0x10 and 0xA0 share l-shift, so that event is queued
    // twice under the same name.
    if (zone.empty()) continue;
    std::string event = EventOfZone(zone);
    registeredKeys_[static_cast<uint16_t>(key)] = {zone, event};
    nlohmann::json body = MakeGameObject();
    body["event"] = event;
    body["handlers"] = nlohmann::json::array({Handler("rgb-per-key-zones", zone.c_str(), "key-color")});
    body["value_optional"] = true;
    pendingBindings_.push_back(std::move(body));
  }
}

void PeripheralImplSteelseries::FillGrid(uint32_t colour) {
  for (uint32_t row = 0; row < kRows; ++row)
    for (uint32_t column = 0; column < kColumns; ++column)
      SetGridCell(row, column, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                  static_cast<uint8_t>(colour));
}

void PeripheralImplSteelseries::SetKey(uint32_t virtualKey, uint32_t colour) {
  // Before the running state key colours are ignored, not saved, as their events may not be bound
  // yet.
  if (virtualKey > 255 || state_ != STATE_RUNNING) return;
  auto key = static_cast<uint16_t>(virtualKey);
  if (!registeredKeys_.count(key)) return;
  auto value = static_cast<int32_t>(colour);
  // An unchanged colour costs no traffic. RunningStep resets these values to 0 when it sends a
  // bitmap, so a non-zero colour given again is then queued anew.
  if (keyValues_[key] == value) return;
  keyValues_[key] = value;
  // A key already waiting takes the new colour in place, so a batch holds it at most once and the
  // latest colour wins.
  for (auto& pending : pendingKeys_) {
    if (pending.first == key) {
      pending.second = value;
      return;
    }
  }
  pendingKeys_.emplace_back(key, value);
}

void PeripheralImplSteelseries::SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) {
  if (row >= kRows || column >= kColumns) return;
  grid_[row][column] = 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
  bitmapChanged_ = true;
}

uint32_t PeripheralImplSteelseries::GetGridCell(uint32_t row, uint32_t column) {
  return row < kRows && column < kColumns ? grid_[row][column] : 0xFF000000u;
}

// Colours the mouse and headset zones bound to AMBIENT and leaves the key grid alone. Before the
// running state the colour is just remembered, and Update sends it on the switch.
void PeripheralImplSteelseries::SetAll(uint32_t colour) {
  allColour_ = colour;
  if (state_ != STATE_RUNNING) return;
  nlohmann::json body = MakeGameObject();
  body["event"] = "AMBIENT";
  body["data"] = {{"frame", {{"all-color", Colour(colour)}}}};
  Send(body, "game_event");
}

bool PeripheralImplSteelseries::OnActivityChanged(bool active) {
  // On activation the last overall colour is sent again at once, and the whole grid takes the
  // colour of its first cell, to go out with the next bitmap.
  if (state_ == STATE_RUNNING && active) {
    SetAll(allColour_);
    FillGrid(GetGridCell(0, 0));
  }
  return true;
}

void PeripheralImplSteelseries::Update(float dt) {
  if (state_ == STATE_FAILED) return;
  heartbeatTimer_ += dt;
  if (heartbeatTimer_ >= 5.0f) {
    heartbeatTimer_ = 0;
    Send(MakeGameObject(), "game_heartbeat");
  }
  // One binding goes out per call, and the call that finds the queue empty starts the running
  // state: 102 queued keys take 102 calls, with the switch on the next.
  if (state_ == STATE_BINDING) {
    if (pendingBindings_.empty()) {
      state_ = STATE_RUNNING;
      SetAll(allColour_);
    } else {
      nlohmann::json body = std::move(pendingBindings_.front());
      pendingBindings_.pop_front();
      Send(body, "bind_game_event");
    }
  } else {
    RunningStep(dt);
  }
  for (SenderSlot& slot : senders_) {
    // A timeout counts as well, since it too ends with status 0, so a single lost request is
    // enough to stop the lighting.
    if (slot.sent && slot.sender->IsFinished() && slot.sender->GetResponseCode() == 0) {
      Log(LOG_ERROR, "PeripheralImplSteelseries:: - Couldn't connect with server");
      state_ = STATE_FAILED;
      break;
    }
  }
  sweepTimer_ += dt;
  // Must follow the failure check: a finished sender is idle, and removing it first would hide its
  // missing status. Dropping idle senders lets the pool shrink between bursts.
  if (sweepTimer_ >= 2.0f) {
    sweepTimer_ = 0;
    senders_.erase(std::remove_if(senders_.begin(), senders_.end(),
                                  [](const SenderSlot& slot) { return slot.sender->IsIdle(); }),
                   senders_.end());
  }
}

void PeripheralImplSteelseries::RunningStep(float dt) {
  auto excluded = [this](uint16_t key) {
    return std::find(excludedKeys_.begin(), excludedKeys_.end(), key) != excludedKeys_.end();
  };
  if (bitmapChanged_) {
    // The bitmap carries every key that is not excluded from it.
    pendingKeys_.erase(std::remove_if(pendingKeys_.begin(), pendingKeys_.end(),
                                      [&](const auto& pending) { return !excluded(pending.first); }),
                       pendingKeys_.end());
    // The timer advances while a change is waiting, so changes made close together share one
    // bitmap. Starting from 0 with dt at 0.03, the third call, at 0.09, sends it.
    bitmapTimer_ += dt;
    if (bitmapTimer_ > 0.08f) {
      bitmapChanged_ = false;
      bitmapTimer_ = 0;
      std::fill(std::begin(keyValues_), std::end(keyValues_), 0);
      nlohmann::json bitmap = nlohmann::json::array();
      for (const auto& row : grid_)
        for (uint32_t cell : row) bitmap.push_back({(cell >> 16) & 0xFFu, (cell >> 8) & 0xFFu, cell & 0xFFu});
      nlohmann::json excludedEvents = nlohmann::json::array();
      // Excluded keys are named by event so that the bitmap leaves them to their own key events. A
      // key that was not registered has no event name and is skipped.
      for (uint16_t key : excludedKeys_)
        if (auto it = registeredKeys_.find(key); it != registeredKeys_.end()) excludedEvents.push_back(it->second.second);
      nlohmann::json body = MakeGameObject();
      body["event"] = "COLORMAP";
      body["data"] = {{"frame", {{"bitmap", std::move(bitmap)}, {"excluded-events", std::move(excludedEvents)}}}};
      Send(body, "game_event");
    }
  }
  keyEventTimer_ += dt;
  // This timer runs even when nothing waits, so a new key colour goes out at the next tick, in one
  // request with the others pending.
  if (keyEventTimer_ > 0.07f) {
    keyEventTimer_ = 0;
    if (!pendingKeys_.empty()) {
      nlohmann::json events = nlohmann::json::array();
      for (const auto& [key, colour] : pendingKeys_) {
        // SetKey queues registered keys alone, so this lookup finds an entry and does not create
        // one.
        events.push_back({{"data", {{"frame", {{"key-color", Colour(static_cast<uint32_t>(colour))}}}}},
                          {"event", registeredKeys_[key].second}});
      }
      nlohmann::json body = MakeGameObject();
      body["events"] = std::move(events);
      Send(body, "multiple_game_events");
      pendingKeys_.clear();
    }
  }
}

// Ranges are indexed by the distance from their first code: 0x74 gives f5, 0x62 keypad-2 and 0x25
// leftarrow. Other codes go through the switch, and those without a zone give an empty string,
// which RegisterEvents skips.
std::string PeripheralImplSteelseries::ZoneOfKey(uint32_t vk) {
  static const char* const kNavigation[] = {"pageup", "pagedown", "end", "home",
                                            "leftarrow", "uparrow", "rightarrow", "downarrow"};
  static const char* const kModifiers[] = {"r-shift", "l-ctrl", "r-ctrl", "l-alt", "r-alt"};
  static const char* const kBrackets[] = {"r-bracket", "backslash", "pound", "semicolon", "quote"};
  if (vk >= 0x21 && vk <= 0x28) return kNavigation[vk - 0x21];
  if (vk >= 0x30 && vk <= 0x39) return "keyboard-" + std::string(1, static_cast<char>('0' + vk - 0x30));
  if (vk >= 0x41 && vk <= 0x5A) return std::string(1, static_cast<char>('a' + vk - 0x41));
  if (vk >= 0x60 && vk <= 0x69) return "keypad-" + std::string(1, static_cast<char>('0' + vk - 0x60));
  if (vk >= 0x70 && vk <= 0x7B) return "f" + std::to_string(vk - 0x70 + 1);
  if (vk >= 0xA1 && vk <= 0xA5) return kModifiers[vk - 0xA1];
  if (vk >= 0xDB && vk <= 0xDF) return kBrackets[vk - 0xDB];
  switch (vk) {
    case 0x08: return "backspace";
    case 0x09: return "tab";
    case 0x0D: return "return";
    case 0x10:
    case 0xA0: return "l-shift";
    case 0x12: return "win-menu";
    case 0x13: return "pause";
    case 0x14: return "caps";
    case 0x1B: return "escape";
    case 0x20: return "spacebar";
    case 0x2C: return "printscreen";
    case 0x2D: return "insert";
    case 0x2E: return "delete";
    case 0x5B: return "l-win";
    case 0x6A: return "keypad-times";
    case 0x6B: return "keypad-add";
    case 0x6D: return "keypad-minus";
    case 0x6E: return "keypad-period";
    case 0x6F: return "keypad-divide";
    case 0x90: return "keypad-num-lock";
    case 0x91: return "scrolllock";
    case 0xBA: return "dash";
    case 0xBC: return "comma";
    case 0xBE: return "period";
    case 0xBF: return "equal";
    case 0xC0: return "l-bracket";
    default: return std::string();
  }
}

// Turns keypad-num-lock into EVT_KEYPAD_NUM_LOCK. RegisterEvents stores the result, so the binding
// and the later key events use the same name.
std::string PeripheralImplSteelseries::EventOfZone(const std::string& zone) {
  std::string event = "EVT_";
  for (char c : zone) event += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return event;
}

}  // namespace Vyr
