#pragma once
// The management window of a pedestal's product: one action (play, or replay the intro) and a close
// button. Its creator sets the mode, the game and the listener after construction, then builds the
// buttons and sets the title. The layout and button helpers it shares with the options window are
// here too.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class Font;
}

// Buttons 330 x 55 at x 41, one every 96 units from y 66; a close button "X" in the corner.
struct OrvProductWindowLayout {
  static constexpr float kWidth = 412;
  static constexpr float kButtonX = 41;
  static constexpr float kFirstButtonY = 66;
  static constexpr float kButtonStep = 96;
};

class OrvWindowGameManagement : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowGameManagement)
 public:
  enum Event : int32_t { PLAY = 1, CLOSE = 2, REPLAY_INTRO = 3 };
  // What the window asks of its listener (the pedestal), as a widget event from the window.
  static constexpr int32_t kLaunch = 1;
  static constexpr int32_t kLaunchWithIntro = 3;
  // The launcher's product id of the game.
  static constexpr int32_t kGameId = 2;

  explicit OrvWindowGameManagement(std::string name = "unnamed");
  ~OrvWindowGameManagement() override;

  // Replaces the children by the close button and the action button, and sizes the window.
  void BuildButtons();
  // The title: the text `textId` when the string table holds it, else `fallback` shown as it is.
  void SetTitle(const std::string& textId, const std::string& fallback);
  Vyr::Object* GetListener() const { return listener.GetAs<Vyr::Object>(); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // 0: the action button plays the product; any other value: it replays the intro.
  int32_t mode = 2;
  int32_t launcherGameId = 0;
  // The pedestal; a configuration reload may destroy it while the window is open.
  Vyr::WeakRef listener;

 private:
  void Close();
};

// The button font of both windows, by the large-interface setting.
Vyr::Font* OrvProductWindowFont();

namespace OrvWindowGameManagementShared {

void RegisterWindowGameManagementProperties(Vyr::CppClass* cls);
using Layout = OrvProductWindowLayout;
void InitProductWindow(Vyr::GUIFrame& window);
void AddCloseButton(Vyr::GUIFrame& window, int32_t eventId);

// `textId` is a string id; without one, `label` is a text from outside, its markup shown as written.
void AddButton(Vyr::GUIFrame& window, const std::string& label, int32_t eventId, float y, bool textId = true);
void SetLiteralTitle(Vyr::GUIFrame& window, const std::string& text);

}  // namespace OrvWindowGameManagementShared
