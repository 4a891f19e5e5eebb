#pragma once
// The layouts inside the statistics screen's frames and the run details: the general statistics'
// blocks, the run history's list, rows and sort buttons, the floor list with its rows and boss
// markers, and the run details sheet; with their English texts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace Vyr {
class GUIFrame;
class GUIRectWidget;
}  // namespace Vyr

namespace Vyr::Content {

struct SpriteArt;

// A rectangle of one colour.
GUIRectWidget* FilledRect(const char* name, Point3D<float> at, Point2D<float> size, uint32_t colour);
// The widgets the general statistics frame binds: "List", "Scroll", "Spinner", "variant_placeholder".
void AddGeneralStatisticsControls(GUIFrame* frame);
// The run history frame's "variant_placeholder" and "Table title" with its column titles.
void AddRunHistoryControls(GUIFrame* frame);
// A block of figures: per class or of all classes, standard (view 0) or endless (view 1).
bool BuildStatisticsBlock(bool allClasses, int view, std::vector<uint8_t>& out);
bool BuildRunHistoryList(std::vector<uint8_t>& out);
bool BuildRunHistoryRow(int view, std::vector<uint8_t>& out);
bool BuildRunSortButton(std::vector<uint8_t>& out);
bool BuildFloorList(std::vector<uint8_t>& out);
bool BuildFloorListItem(std::vector<uint8_t>& out);
bool BuildBossMarker(bool endBoss, std::vector<uint8_t>& out);
// The run details sheet of a victory or a defeat.
bool BuildRunDetailsSheet(bool defeated, std::vector<uint8_t>& out);
// The run history's outcome icons: a won run's in the drawer's atlas ("textures\\gui_emw.tex"), a lost
// run's in the interface atlas ("textures\\dsk_gui.tex").
void AddRunWonIconArt(std::map<uint32_t, SpriteArt>& art);
void AddRunLostIconArt(std::map<uint32_t, SpriteArt>& art);
std::string DskStatisticsLayoutTexts();
// Writes the layouts below `dskFolder`.
bool BuildDskStatisticsLayouts(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
