#pragma once
// The language selection window: one toggle button per shipped language, named in the language
// itself; accepting switches the interface language at once (or asks to restart).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class SpriteInfoArray;
}  // namespace Vyr

class OrvWindowLanguageSelect : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowLanguageSelect)
 public:
  static constexpr const char* kFrameFile = "frames\\select_language.proto_frm";
  static constexpr uint32_t kStaleColour = 0xFFFF4646u;
  static constexpr uint32_t kCommunityColour = 0xFF46FF46u;

  struct Entry {
    std::string code;
    Vyr::WeakRef button;
    Vyr::WeakRef icon;
  };

  // `code` is the language to preselect; empty for the main language.
  explicit OrvWindowLanguageSelect(std::string code = "unnamed");
  ~OrvWindowLanguageSelect() override;

  void Setup(const std::string& code);
  void RefreshButtons();
  void ReloadStrings();
  void Accept();
  void ShowCommunityTooltip(int32_t id);
  void SetSize(Vyr::Point2D<float> size) override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void RebuildPadTargets();
  void UpdateOkLabel();

  int32_t GetSelectedIndex() const { return selectedIndex_; }
  const std::vector<Entry>& GetEntries() const { return entries_; }
  Vyr::GUIButton* GetOkButton() const;

 private:
  int32_t gameId_ = 2;
  int32_t selectedIndex_ = -1;
  bool savedCursorHidden_ = false;
  Vyr::WeakRef okButton_;
  std::vector<Entry> entries_;
  Vyr::SpriteInfoArray* tooltipIcon_ = nullptr;  // one reference
};
