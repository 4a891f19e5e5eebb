#pragma once
// The almanac: a screen with five section buttons that slide in beside a paper frame, the frame
// with its close button, spinner and title, and the worker thread that reads what the five sections
// show while the frame opens. Once the worker has finished, the frame makes the section widgets from
// that data on the main thread.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/thread.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/common/almanac_screen.h"
#include "launcher/gui/key_shortcuts.h"

namespace Vyr {
class GUIButton;
class GUIFrame;
}  // namespace Vyr
class DskAlmanacFrame;
class DskCharacterClass;

// Sent by the frame to its parents once the sections are in (id 0).
extern const char DskAlmanacEventContentReady;

namespace DskAlmanac {
enum Section : int32_t { CARDS = 0, COMPLETION = 1, ARTIFACTS = 2, COMPANIONS = 3, COSMETICS = 4 };
constexpr int32_t kSectionCount = 5;
// The section buttons' activation ids.
enum EventId : int32_t { ARTIFACTS_ID = 40, CARDS_ID = 41, COMPANIONS_ID = 42, COMPLETION_ID = 43, COSMETICS_ID = 44 };
constexpr int32_t kCloseId = 15;
constexpr float kCloseTime = 0.325f;
inline constexpr const char* kLayoutFile = "frames\\almanac\\almanac_gui.vyr";
inline constexpr const char* kFrameFile = "frames\\almanac\\almanac_template.proto_frm";
// The string name of a section's button label, "almanac_artifacts" for an unknown section.
const char* SectionLabel(int32_t section);
// The string name of a section's frame title.
const char* SectionTitle(int32_t section);
}  // namespace DskAlmanac

using DskAlmanacSectionMap = std::map<int32_t, Vyr::StrongRef<Vyr::GUIWidget>>;

// Reads what the sections show off the main thread; makes no widget (widgets read the drawer the
// main thread switches). Only the worker writes its data while it runs; the frame reads it after the
// running flag has gone clear.
class DskAlmanacThread : public Vyr::Thread {
 public:
  explicit DskAlmanacThread(DskCharacterClass* heroClass);
  // Waits for a running worker: its Run writes this object's data.
  ~DskAlmanacThread() override;
  void Run() override;

  const DskAlmanacSectionData& GetData() const { return data_; }
  DskCharacterClass* GetHeroClass() const { return heroClass_.Get(); }

 private:
  Vyr::StrongRef<DskCharacterClass> heroClass_;
  DskAlmanacSectionData data_;
};

class DskAlmanacGUI : public Vyr::GUIWidget, public IDskAlmanacScreen {
  VYR_DECLARE_CLASS(DskAlmanacGUI)
 public:
  // The ease of the buttons' slide: 0 off to the right, 1 at rest (with a slight overshoot between).
  static float ButtonEase(float g);
  static int32_t SectionFromEventId(int32_t eventId);

  // Loads the layout, binds the buttons and opens the frame, whose worker starts on the hero class
  // (none: the class selector starts on the first class).
  explicit DskAlmanacGUI(std::string name = "unnamed", DskCharacterClass* heroClass = nullptr);
  ~DskAlmanacGUI() override;

  void LoadLayout();
  void BindButtons();
  void BindSectionButton(const std::string& name, int32_t eventId);
  void CreateAlmanacFrame(DskCharacterClass* heroClass);

  void SelectSection(int32_t section);
  void ShowSection(int32_t section);
  void StartClosing() override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  void UpdateButtons(Vyr::VyrTime dt);
  void UpdateButtonLabels();
  static void SetSectionButtonLabel(int32_t section, Vyr::GUIButton* button, const char* glyph);

  OrvKeyShortcutList& GetShortcuts() override { return shortcuts_; }
  DskAlmanacFrame* GetAlmanacFrame() const;
  Vyr::GUIFrame* GetInputBlocker() const;
  Vyr::GUIWidget* GetButtonBar() const { return buttonBar_.Get(); }
  Vyr::GUIButton* GetSectionButton(int32_t section) const;
  // The button's place in the layout.
  Vyr::Point3D<float> GetButtonRest(int32_t section) const;
  bool AreButtonsShown() const { return buttonsShown_; }
  bool IsClosing() const { return closing_; }
  bool IsContentReady() const { return contentReady_; }
  int32_t GetCurrentSection() const { return currentSection_; }
  float GetOpenTime() const { return openTime_; }
  float GetCloseTimer() const { return closeTimer_; }

 private:
  struct SectionButton {
    Vyr::StrongRef<Vyr::GUIButton> button;
    Vyr::Point3D<float> rest;
  };

  Vyr::WeakRef frame_;
  Vyr::WeakRef inputBlocker_;
  Vyr::StrongRef<Vyr::GUIWidget> buttonBar_;
  bool buttonsShown_ = false;
  bool closing_ = false;
  bool contentReady_ = false;
  int32_t currentSection_ = 0;
  std::map<int32_t, SectionButton> buttons_;
  float openTime_ = 0;
  float closeTimer_ = 0;
  OrvKeyShortcutList shortcuts_;
};

namespace DskAlmanacGuiShared {

int ActivationId(Vyr::VyrEvent* event);

}  // namespace DskAlmanacGuiShared
