#pragma once
// The statistics menu the main menu opens, and the three sub-frames of the statistics screen: the
// general statistics, the run history and the leaderboards, each in its own file.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"
#include "game/screens/almanac/general_statistics.h"
#include "game/screens/almanac/leaderboards_frame.h"
#include "game/screens/almanac/run_history.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIWidget;
}  // namespace Vyr

// A section request of the statistics menu, sent to its parents as {tag, section id 502 to 505,
// sender = the menu}.
extern const char DskStatisticsEvent;

class DskStatisticsFrame : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskStatisticsFrame)
 public:
  static constexpr const char* kFrameFile = "frames\\statistics\\wnd_statistics_menu.proto_frm";
  // The buttons' activation ids; 502 to 505 are also the sections the menu asks for.
  enum EventId : int32_t { BACK = 501, RANKING = 502, AWARDS = 503, HISTORY = 504, GENERAL = 505 };

  explicit DskStatisticsFrame(std::string name = "unnamed");
  ~DskStatisticsFrame() override;

  // "Bottom/Back" and, below "Buttons" (made empty when the layout lacks it), "Ranking", "Awards",
  // "History" and "General", each with its id.
  void BindWidgets();
  // Back closes the menu; a section button sends its section request to the parents.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // The bound button of the id, or null when the layout lacks it.
  Vyr::GUIWidget* GetButton(EventId id) const;

 private:
  Vyr::StrongRef<Vyr::GUIWidget> back_, ranking_, awards_, history_, general_;
};
