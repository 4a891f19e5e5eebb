#pragma once
// The resolution window: every supported display mode with its aspect ratio and a note on the
// modes that are not advised; Apply sets the chosen one, confirmed outside window mode.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "launcher/gui/settings.h"

namespace Vyr {
class GUIListbox;
}

class OrvWindowResolution : public Vyr::GUIFrame, public Vyr::SingletonEx<OrvWindowResolution> {
  VYR_DECLARE_CLASS(OrvWindowResolution)
 public:
  static constexpr const char* kFrameFile = "frames\\resolution.proto_frm";
  enum EventId : int32_t { ID_CANCEL = 1, ID_APPLY = 2 };

  struct Entry {
    std::string label;
    OrvDisplayMode mode;
  };

  explicit OrvWindowResolution(std::string name = "unnamed");
  ~OrvWindowResolution() override;

  void Init();
  void BuildModeList();
  void FillList();
  // The ratio's name ("16:9") or, when it has none, the ratio with two decimals.
  static std::string RatioText(float ratio);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  bool Import(int type, const std::string& path) override;
  void RebuildPadTargets();

  // Selects the last row showing the settings' resolution, or none.
  void SelectCurrent();
  // The mode a row stands for: rows hold an index into this window's own list, checked on use.
  const OrvDisplayMode* ModeOfRow(int32_t row) const;

  Vyr::GUIListbox* GetList() const;
  const std::vector<Entry>& GetEntries() const { return entries_; }

 private:
  void ClearReferences();
  void Activate(int32_t id);
  void SendResolutionChanged();

  Vyr::WeakRef cancel_, apply_, available_, list_;
  std::vector<Entry> entries_;
  // The list row of each gamepad target, -1 for the buttons.
  std::vector<int32_t> targetRows_;
};
