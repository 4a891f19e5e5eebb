#pragma once
// The small pop-up window of the main menu's avatar button: the profile's name and a column of
// buttons to the launcher's other windows. It closes itself after a choice, on a click outside it or
// on the pad's back button.
#include <cstdint>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class Texture;
}

class OrvWindowMenu : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowMenu> {
  VYR_DECLARE_CLASS(OrvWindowMenu)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\menu.proto_frm";
  // The label that tells a supporter so (empty while the status is not known).
  static constexpr const char* kSupporterBadge = "supporter_info";
  enum Event : int32_t {
    AVATARS = 0, PROFILES = 1, OPTIONS = 2, CREDITS = 3, NOTHING_4 = 4, WEBSITE = 5, REMOVED = 6, NOTHING_7 = 7,
    AWARDS = 8, EXIT = 9, SHARE = 10, CHANGELOG = 11
  };
  enum MenuState : int32_t { OPENING = 0, SHOWN = 1, CLOSING = 2 };

  explicit OrvWindowMenu(std::string name = "unnamed");
  ~OrvWindowMenu() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  void UpdateLayout();
  void UpdateProfileInfo();
  void UpdateSupporterBadge();
  void RebuildPadNavigation();
  // Sends the window a widget event with the id, as its buttons do.
  void Activate(int32_t id);

  // The maker's web site, opened by the "website" button (from ORV_WEBSITE_URL); without one the button
  // is disabled and its tooltip says why.
  static std::string& WebsiteAddress();

  int32_t GetMenuState() const { return menuState_; }
  float GetAppear() const { return appear_; }
  float GetAppearAlpha() const { return appearAlpha_; }
  float GetAnchorX() const { return anchorX_; }
  float GetAnchorY() const { return anchorY_; }
  bool IsConnected() const { return connected_; }

 private:
  // Closes the window: a choice was made.
  void CloseMenu();
  // Tells the player that the web site could not be handed to a browser, with its address.
  static void ShowWebsiteNotice();

  int32_t menuState_ = OPENING;
  float anchorX_ = 50.0f;
  float anchorY_ = 50.0f;
  float appearAlpha_ = 0.0f;
  float appear_ = 0.0f;
  bool connected_ = false;
};
