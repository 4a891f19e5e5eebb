#pragma once
// The almanac's paper frame: its close button, spinner and title, the worker thread that reads what
// the five sections show while the frame opens, and the section widgets made from that data on the
// main thread.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
}  // namespace Vyr
class DskAlmanacThread;
class DskCharacterClass;

class DskAlmanacFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskAlmanacFrame)
 public:
  explicit DskAlmanacFrame(std::string name = "unnamed");
  // Joins a worker that still runs before the sections it writes go.
  ~DskAlmanacFrame() override;

  void StartContentThread(DskCharacterClass* heroClass);
  // The five section widgets made from the data (main thread); the cards section's selector on the
  // hero class.
  static DskAlmanacSectionMap BuildSections(const DskAlmanacSectionData& data, DskCharacterClass* heroClass);
  // "Close" (id 15) and "Spinner", created free-standing with a log line when the file lacks them.
  void BindWidgets();
  // Nothing while the frame disappears; otherwise the section's widget above the paper, its title
  // as the label.
  void ShowSection(int32_t section);
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void SwapBack(bool keep) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetCloseButton() const { return close_.Get(); }
  Vyr::GUISpriteWidget* GetSpinner() const { return spinner_.Get(); }
  Vyr::GUIWidget* GetCurrentSectionWidget() const { return current_.Get(); }
  const DskAlmanacSectionMap& GetSections() const { return sections_; }
  DskAlmanacThread* GetWorker() const { return worker_; }

 private:
  void HideCurrentSection();

  Vyr::StrongRef<Vyr::GUIButton> close_;
  Vyr::StrongRef<Vyr::GUIWidget> current_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> spinner_;
  DskAlmanacSectionMap sections_;
  DskAlmanacThread* worker_ = nullptr;
};
