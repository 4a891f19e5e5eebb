#pragma once
// The game's change history in a scrolling list: for each version its header line, its changes as
// bulleted rows and a gap, read from the changelog text file installed with the program.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class File;
class GUIButton;
class PadNavigationList;
}  // namespace Vyr
class OrvWidgetListbox;

class OrvWindowChangelog : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowChangelog)
 public:
  static constexpr const char* kFrameFile = "frames\\window_changelog.proto_frm";
  static constexpr int32_t kExitId = 10;
  // The program's own platform tag.
  static constexpr const char* kPlatformTag = "[WinSteam]";
  // A longer line keeps its first this many bytes.
  static constexpr size_t kMaxLineBytes = 16384;
  static constexpr float kStickScrollSpeed = 5200;
  static constexpr float kWheelStep = 150;

  explicit OrvWindowChangelog(std::string name = "unnamed");
  ~OrvWindowChangelog() override;

  // Clears the list and fills it from the file; errors are logged, the rows read so far stay.
  void LoadChangelog(const std::string& path);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Whether an item with that tag prefix (the text before "[*]") is shown by this program.
  static bool PassesPlatform(const std::string& prefix);
  // "[b]" and "[/b]" turned into colour codes, from the line's fourth character on.
  static std::string ReplaceBoldCodes(std::string line);

  OrvWidgetListbox* GetList() const;
  Vyr::GUIButton* GetExitButton() const;
  Vyr::PadNavigationList* GetPadContext() const { return padContext_; }

 private:
  using Pair = std::pair<std::string, std::string>;
  // One line without its ending; false at the end of the file.
  bool ReadLine(Vyr::File& file, std::string& line);
  bool ReadBlock(Vyr::File& file, int32_t index, bool& more);
  // False when the line is no item; `shown` tells whether the platform test passed.
  bool ReadItem(const std::string& line, const std::string& header, std::string& text, bool& shown);
  void AddBlock(int32_t index, const Pair& header, const std::vector<Pair>& items);
  void Scroll(float amount);
  void Close();

  Vyr::WeakRef exit_, list_;
  Vyr::PadNavigationList* padContext_ = nullptr;  // owned by the pad emulator
  float stickCarry_ = 0;
};
