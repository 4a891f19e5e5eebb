#pragma once
// The frame over a frozen co-op battle while a teammate's connection is lost: the players with their
// status, what is going on, and the retreat and go-on buttons. It only shows the view the disconnect
// controller hands it and tells its observers which button was pressed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
class GUIWidget;
}  // namespace Vyr

// Sent to the observers with the widget as sender.
extern const char DskDisconnectRetreatRequestedEvent;
extern const char DskDisconnectBattleRequestedEvent;

// A player of the battle as the disconnect controller tracks it.
struct DskDisconnectPlayer {
  enum Status : uint8_t { DISCONNECTED = 0, DECIDING = 1, RETREATED = 2, READY = 3, RECONNECTED = 4 };
  Vyr::WeakRef instance;
  uint8_t status = DECIDING;
  // The connected players this player last reported, itself included.
  uint32_t count = 0;
};

struct DskDisconnectView {
  enum Connectivity : uint32_t { STANDARD = 0, NO_INTERNET = 1, INTERNET_REGAINED = 2, WAITING_FOR_OTHERS = 3 };
  std::vector<DskDisconnectPlayer> players;
  uint32_t connectivity = STANDARD;
  bool retreatEnabled = false;
  bool battleEnabled = false;
};

class DskDisconnectWidget : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskDisconnectWidget)
 public:
  static constexpr const char* kFrameFile = "frames\\disconnection\\player_disconnected.proto_frm";
  static constexpr int kRows = 3;
  enum : int32_t { kRetreatId = 0, kBattleId = 1 };
  enum : int { kPadRetreat = 3, kPadBattle = 1 };

  explicit DskDisconnectWidget(std::string name = "unnamed");
  ~DskDisconnectWidget() override;

  void SetView(const DskDisconnectView& view);
  // The display name; the local player's with the "(you)" appendix.
  static std::string GetPlayerName(Vyr::Object* instance);
  static const char* StatusText(uint8_t status);
  static const char* DescriptionText(uint32_t connectivity);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetRetreatButton() const { return retreat_; }
  Vyr::GUIButton* GetBattleButton() const { return battle_; }
  Vyr::GUITextWidget* GetDescription() const { return description_; }
  Vyr::GUITextWidget* GetPlayerText(int row) const { return players_[row]; }
  Vyr::GUITextWidget* GetStatusText(int row) const { return statuses_[row]; }
  bool IsRowShown(int row) const;

 private:
  void Request(const char& tag);
  void ShowRow(int row, bool shown);

  Vyr::GUIButton* retreat_ = nullptr;  // one reference each
  Vyr::GUIButton* battle_ = nullptr;
  Vyr::GUITextWidget* description_ = nullptr;
  Vyr::GUIWidget* list_ = nullptr;
  std::array<Vyr::GUITextWidget*, kRows> players_{};
  std::array<Vyr::GUITextWidget*, kRows> statuses_{};
};
