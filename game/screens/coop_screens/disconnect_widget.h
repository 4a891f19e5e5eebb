#pragma once
// The frame over a frozen co-op battle while a teammate's connection is lost: the players with their
// status, what is going on, and the retreat and go-on buttons. It only shows the view the disconnect
// controller posts and tells its observers which button was pressed; DskDisconnectWindows keeps it and
// the controller's yes/no boxes by the notices' tickets and gives the answers back.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/coop_net/disconnect_view.h"
#include "game/screens/coop_screens/disconnect_display.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
class GUIWidget;
}  // namespace Vyr

class DskMessageBox;

// Sent to the observers with the frame as sender.
extern const char DskDisconnectRetreatRequestedEvent;
extern const char DskDisconnectBattleRequestedEvent;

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

// The disconnect controller's windows: the widget of each ticket, made on its first view and put over the
// screens or taken off as the controller says, and the yes/no boxes it asks. The widget's requests and the
// boxes' answers go back under their tickets.
namespace DskDisconnectWindows {
// Subscribes to the controller's notices; at start-up.
void Subscribe();
// The widget of the ticket while it is kept; null otherwise.
DskDisconnectWidget* WidgetOf(DskNoticeTicket widget);
// The latest box of the ticket still alive; null otherwise.
DskMessageBox* PromptOf(DskNoticeTicket prompt);
}  // namespace DskDisconnectWindows
