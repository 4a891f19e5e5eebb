#pragma once
// The frame over a frozen co-op battle while a teammate's connection is lost: the players with their
// status, what is going on, and the retreat and go-on buttons. It only shows the view the disconnect
// controller hands it and tells its observers which button was pressed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/coop_net/disconnect_view.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
class GUIWidget;
}  // namespace Vyr

class DskDisconnectWidget : public DskDisconnectDisplay {
  VYR_DECLARE_CLASS(DskDisconnectWidget)
 public:
  static constexpr const char* kFrameFile = "frames\\disconnection\\player_disconnected.proto_frm";
  static constexpr int kRows = 3;
  enum : int32_t { kRetreatId = 0, kBattleId = 1 };
  enum : int { kPadRetreat = 3, kPadBattle = 1 };

  explicit DskDisconnectWidget(std::string name = "unnamed");
  ~DskDisconnectWidget() override;

  void SetView(const DskDisconnectView& view) override;
  // The display name; the local player's with the "(you)" appendix.
  static std::string GetPlayerName(Vyr::Object* instance);
  static const char* StatusText(uint8_t status);
  static const char* DescriptionText(uint32_t connectivity);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetRetreatButton() const { return retreat_.Get(); }
  Vyr::GUIButton* GetBattleButton() const { return battle_.Get(); }
  Vyr::GUITextWidget* GetDescription() const { return description_.Get(); }
  Vyr::GUITextWidget* GetPlayerText(int row) const { return players_[row].Get(); }
  Vyr::GUITextWidget* GetStatusText(int row) const { return statuses_[row].Get(); }
  bool IsRowShown(int row) const;

 private:
  void Request(const char& tag);
  void ShowRow(int row, bool shown);

  Vyr::StrongRef<Vyr::GUIButton> retreat_;
  Vyr::StrongRef<Vyr::GUIButton> battle_;
  Vyr::StrongRef<Vyr::GUITextWidget> description_;
  Vyr::StrongRef<Vyr::GUIWidget> list_;
  std::array<Vyr::StrongRef<Vyr::GUITextWidget>, kRows> players_;
  std::array<Vyr::StrongRef<Vyr::GUITextWidget>, kRows> statuses_;
};
