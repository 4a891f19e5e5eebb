#pragma once
// The run screens' three buttons at the top right: deck, almanac and menu. Each slides in and out
// on its own timer so that they come and go one after another; with a controller each shows its
// glyph, and while the bar is shown the keys Q and I open the deck viewer and the almanac.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "launcher/gui/key_shortcuts.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// Sent to the bar's parents with parameter 0 and no object; the overlay opens the viewer.
extern const char DskEventOpenAlmanac;
extern const char DskEventOpenDeck;

struct OptionsBarButton {
  Vyr::StrongRef<Vyr::GUIButton> button;
  Vyr::StrongRef<Vyr::GUISpriteWidget> glow;
  Vyr::StrongRef<Vyr::GUISpriteWidget> iconGlow;
  Vyr::StrongRef<Vyr::GUITextWidget> shortcutHint;
  float slideTimer = -1;
  bool shown = false;
};

class DskGameOptionsBar : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGameOptionsBar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum ButtonIndex : size_t { CARDS = 0, ALMANAC = 1, MENU = 2 };
  static constexpr const char* kLayoutFile = "frames\\common_gui\\option_bar.vyr";
  static constexpr int32_t kCardsEventId = 301, kAlmanacEventId = 302, kMenuEventId = 303;
  static constexpr int32_t kKeyI = 73, kKeyQ = 81;
  static constexpr float kRightMargin = 10;

  explicit DskGameOptionsBar(std::string name = "unnamed");
  ~DskGameOptionsBar() override;

  // Every button leaves: at once when immediate, else in turn (cards first, the menu 0.25 s later).
  // The keys stop working.
  void Hide(bool immediate);
  // What the overlay does before Show: the buttons are marked shown and their timers raised so that
  // the menu button comes first and the others follow.
  void SetButtonsShown();
  // Arms the Q and I keys and their hint texts; the caller has set the buttons shown.
  void Show();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const OptionsBarButton& GetButton(size_t index) const { return buttons_[index]; }
  OptionsBarButton& GetButton(size_t index) { return buttons_[index]; }
  const std::string& GetCardsShortcutText() const { return cardsShortcut_; }
  const std::string& GetAlmanacShortcutText() const { return almanacShortcut_; }
  size_t GetShortcutCount() const { return shortcuts_.Count(); }

 private:
  void BindButton(OptionsBarButton& button, const char* path, int32_t eventId);
  void HideAllButtons();
  // Offers the event to the parents in turn until one consumes it.
  void SendBarEvent(const void* tag);
  // A key of the bar does nothing while the communication menu is open.
  bool CommunicationMenuOpen();
  void OpenPauseMenu();
  void ShowButtonTooltip(Vyr::GUIWidget* sender, const char* titleId, const char* glyph, const std::string& key);

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  std::array<OptionsBarButton, 3> buttons_;
  OrvKeyShortcutList shortcuts_;
  std::string cardsShortcut_;
  std::string almanacShortcut_;
};
