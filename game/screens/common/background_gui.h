#pragma once
// The "Statistics" screen: one statistics sub-frame (leaderboard, run history or general
// statistics) over a shared background with a pause-menu button; back leads to a new main menu.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

class DskBackgroundGUI : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskBackgroundGUI)
 public:
  static constexpr const char* kBackgroundFile = "frames\\statistics\\statistics_background.vyr";
  static constexpr const char* kPauseMenuPath = "Background/Pause menu";
  enum : int32_t { kPauseMenuEventId = 1, kBackEventId = DskGUIFrame::kBackRequestId };
  // The statistics frames this screen shows, by their statistics-event ids.
  enum FrameId : int32_t { LEADERBOARD = 502, RUN_HISTORY = 504, GENERAL_STATISTICS = 505 };

  explicit DskBackgroundGUI(std::string name = "unnamed");
  ~DskBackgroundGUI() override;

  // Shows the sub-frame of the id; another id only logs.
  void InitFrame(int32_t frameId);

  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIWidget* GetBackground() const { return background_.Get(); }
  Vyr::GUIWidget* GetPauseMenuButton() const { return pauseMenu_.Get(); }
  Vyr::GUIWidget* GetCurrentFrame() const { return current_.Get(); }

 private:
  void ReturnToMainMenu();

  Vyr::StrongRef<Vyr::GUIWidget> background_;
  Vyr::StrongRef<Vyr::GUIWidget> pauseMenu_;
  Vyr::StrongRef<Vyr::GUIWidget> current_;
};
