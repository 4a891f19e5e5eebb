#pragma once
// The torment screen as hero creation opens it: the selection window, an input blocker behind it and
// five preset ribbons that slide in beside it. It passes the window's outcome on, stores presets in the
// global progress and reports when it is gone.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUIFrame;
}  // namespace Vyr
class DskTormentClass;
class DskTormentModifiersFrame;
class EmwGUIButtonParam;

// The screen's window is gone; the sender is the screen.
struct DskTormentEventScreenClosed : Vyr::VyrEvent {
  static const char kKind;
  explicit DskTormentEventScreenClosed(Vyr::Object* screen) : sender(screen) { kind = &kKind; }
  Vyr::Object* sender;
};

class DskTormentModifiersGUI : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskTormentModifiersGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayoutFile = "frames\\char_creat\\torment_modifiers_gui.vyr";
  static constexpr uint32_t kActiveColour = 0xFF190042u, kInactiveColour = 0xFF32353Eu;
  static constexpr float kCloseTime = 0.325f;
  static constexpr float kRibbonDelay = 0.05f, kRibbonTravel = 300, kDisabledShift = 5;

  struct RibbonEntry {
    Vyr::StrongRef<Vyr::GUIButton> button;
    Vyr::Point3D<float> basePosition;
    Vyr::StrongRef<EmwGUIButtonParam> param;
    std::set<std::string> preset;
  };

  explicit DskTormentModifiersGUI(std::string name = "unnamed");
  explicit DskTormentModifiersGUI(const std::vector<DskTormentClass*>& currentTorments);
  ~DskTormentModifiersGUI() override;

  // Tells the gamepad controller, when there is one, that the screen opened (with the screen) or closed.
  static void NotifyGamepad(int32_t param, DskTormentModifiersGUI* screen);

  int32_t GetActiveRibbonId();
  void SavePreset(int32_t ribbon);
  void ToggleRibbon(int32_t ribbon, bool apply);
  void BeginClose();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskTormentModifiersFrame* GetWindow() const;
  Vyr::GUIFrame* GetInputBlocker() const;
  Vyr::GUIWidget* GetRibbons() const { return ribbons_.Get(); }
  std::map<int32_t, RibbonEntry>& Entries() { return entries_; }
  bool AreRibbonsShown() const { return ribbonsShown_; }
  bool IsClosing() const { return closing_; }
  float GetOpenTime() const { return openTime_; }
  float GetCloseTimer() const { return closeTimer_; }

 private:
  void Build(DskTormentModifiersFrame* window);
  void Animate(Vyr::VyrTime dt);
  static bool IsActive(const RibbonEntry& entry);
  static void SetActive(RibbonEntry& entry, bool active);

  Vyr::WeakRef window_;
  Vyr::WeakRef inputBlocker_;
  Vyr::StrongRef<Vyr::GUIWidget> ribbons_;
  std::map<int32_t, RibbonEntry> entries_;
  bool ribbonsShown_ = false;
  bool closing_ = false;
  float openTime_ = 0;
  float closeTimer_ = 0;
};
