#pragma once
// SteelSeries devices through GameSense, a local HTTP JSON service of the vendor's engine software.
// Its address comes from "coreProps.json"; only loopback addresses are accepted.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/i_json_sender.h"
#include "engine/audio/peripheral_fx.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class PeripheralImplSteelseries : public PeripheralImplInterface, public IActivityEventReceiver {
 public:
  enum State : int32_t { STATE_BINDING = 0, STATE_RUNNING = 1, STATE_FAILED = 2 };
  static constexpr uint32_t kColumns = 22;
  // The service is local and quick; a request that hangs is given up after this long, and no more
  // than this many requests are in flight at once.
  static constexpr int32_t kRequestTimeoutMs = 1000;
  static constexpr size_t kMaxSenders = 8;

  PeripheralImplSteelseries();
  ~PeripheralImplSteelseries() override;

  void SetGame(const std::string& game) { game_ = game; }
  void SetGameDisplayName(const std::string& name) { gameDisplayName_ = name; }
  void SetDeveloper(const std::string& developer) { developer_ = developer; }
  const std::string& GetGame() const { return game_; }
  const std::string& GetGameDisplayName() const { return gameDisplayName_; }
  const std::string& GetDeveloper() const { return developer_; }

  // Owned; a new factory replaces the previous one.
  void SetJsonSenderFactory(std::unique_ptr<IJsonSenderFactory> factory);
  // {"game": game id}.
  nlohmann::json MakeGameObject() const;
  // The "game_metadata" registration body: developer, game, display name.
  nlohmann::json MakeMetadata() const;
  // POSTs `body` to the service's `endpoint`; nothing in the failed state.
  void Send(const nlohmann::json& body, const std::string& endpoint);
  // Binds the three device events at once and queues one binding per key.
  void RegisterEvents();
  // SetGridCell on every cell with the colour's components.
  void FillGrid(uint32_t colour);
  void SetExcludedKeys(std::vector<uint16_t> keys) { excludedKeys_ = std::move(keys); }

  // True when the service's address was found (and is a loopback address).
  bool Init() override;
  void Update(float dt) override;
  void SetKey(uint32_t virtualKey, uint32_t colour) override;
  void SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) override;
  uint32_t GetGridCell(uint32_t row, uint32_t column) override;
  // The whole-device (base) colour; sent at once while running, else when running starts.
  void SetAll(uint32_t colour) override;
  uint32_t GetColumns() override { return kColumns; }
  void Clear() override {}
  void Apply() override {}
  int GetKind() override { return KIND_STEELSERIES; }

  // Activity receiver.
  void* CastTo(const ::Vyr::Class* target) override;
  ::Vyr::Class* GetClass() const override;
  bool OnActivityChanged(bool active) override;

  int32_t GetState() const { return state_; }
  const std::string& GetAddress() const { return address_; }
  size_t GetPendingBindingCount() const { return pendingBindings_.size(); }
  const std::vector<std::pair<uint16_t, int32_t>>& GetPendingKeyChanges() const { return pendingKeys_; }
  size_t GetSenderCount() const { return senders_.size(); }

  // GameSense zone of a virtual key ("" when it has none) and its event name ("EVT_" + zone upper
  // case, "-" as "_").
  static std::string ZoneOfKey(uint32_t virtualKey);
  static std::string EventOfZone(const std::string& zone);
  // "coreProps.json" in the vendor's folder: VYR_PROGRAM_DATA_DIR, else the XDG data folder,
  // followed by "Steelseries/SteelSeries Engine 3/coreProps.json"; empty when no folder is known.
  static std::string CorePropsPath();
  // True for "127.0.0.1", "localhost" or "::1" (IPv6 in brackets with a port), with an optional
  // numeric port.
  static bool IsLoopbackAddress(const std::string& address);

 private:
  struct SenderSlot {
    std::unique_ptr<IJsonSender> sender;
    bool sent = false;
  };
  void BindEvent(int32_t id, const std::string& name, nlohmann::json handlers);
  void RunningStep(float dt);
  static nlohmann::json Colour(uint32_t colour);

  int32_t state_ = STATE_BINDING;
  std::string address_;
  std::string game_;
  std::string gameDisplayName_;
  std::string developer_;
  float heartbeatTimer_ = 0;
  float sweepTimer_ = 0;
  std::unique_ptr<IJsonSenderFactory> factory_;
  std::vector<SenderSlot> senders_;
  bool bitmapChanged_ = false;
  uint32_t grid_[kRows][kColumns] = {};
  int32_t keyValues_[256] = {};
  std::vector<std::pair<uint16_t, int32_t>> pendingKeys_;
  float bitmapTimer_ = 0;
  float keyEventTimer_ = 0;
  uint32_t allColour_ = 0;
  std::map<int32_t, std::string> eventNames_;
  std::map<uint16_t, std::pair<std::string, std::string>> registeredKeys_;
  std::vector<uint16_t> excludedKeys_;
  std::deque<nlohmann::json> pendingBindings_;
  bool listening_ = false;
  bool sendersExhausted_ = false;
};

}  // namespace Vyr
