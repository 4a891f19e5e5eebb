#pragma once
// The game-mode selection the main menu lays over itself: one card per mode with a picture, a
// title, a description and a play button, and a back button. Choosing a card tells the observers
// which mode to start; the endless card stays locked until a standard run has been won.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskGameModeOptionWidget;

namespace Vyr {
class GUIButton;
}  // namespace Vyr

// Sent to the panel's observers when a card is chosen: {tag, the panel's play kind, no sender, mode}.
extern const char DskGameModeSelectedEvent;

struct DskGameModeSelected : Vyr::Event {
  DskGameModeSelected(int32_t playKind, int32_t mode) : Vyr::Event(&DskGameModeSelectedEvent, playKind, nullptr), gameMode(mode) {}
  int32_t gameMode;  // 0 standard, 1 endless
};

class DskGameModeGUI : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskGameModeGUI)
 public:
  static constexpr const char* kBackgroundFile = "frames\\main_menu\\game_mode_gui_background.vyr";
  static constexpr const char* kLayoutFile = "frames\\main_menu\\game_mode_gui_layout.vyr";
  enum Mode : int32_t { STANDARD = 0, ENDLESS = 1 };
  enum EventId : int32_t { BACK = 100, PLAY_STANDARD = 101, PLAY_ENDLESS = 102 };
  // The panel's own event id: who plays.
  enum PlayKind : int32_t { SINGLE_PLAYER = 1, COOP = 2 };
  static constexpr float kCardGap = 120.0f;
  static constexpr float kCardTop = 330.0f;

  explicit DskGameModeGUI(std::string name = "unnamed");
  ~DskGameModeGUI() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Back or Escape closes the panel: it leaves its parents and answers 0.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Whether endless may be played; asks the saved heroes once, then remembers it in the progress.
  static bool IsEndlessUnlocked();

  const std::vector<Vyr::StrongRef<DskGameModeOptionWidget>>& GetOptions() const { return options_; }
  Vyr::GUIButton* GetBackButton() const { return backButton_.Get(); }
  bool IsCloseRequested() const { return closeRequest_; }
  // As the back button: the panel goes at its next update.
  void RequestClose() { closeRequest_ = true; }

 private:
  void LoadBackground();
  void LoadLayout();
  void LayOutCards();
  // The keyboard's play: true when a key chose a mode.
  bool HandlePlayKeys();

  bool closeRequest_ = false;
  std::vector<Vyr::StrongRef<DskGameModeOptionWidget>> options_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
};
