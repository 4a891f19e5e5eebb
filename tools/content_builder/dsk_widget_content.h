#pragma once
// The selection screen's background frame, the effects of the lock that breaks and of the town
// portal shown in a GUI, and the lock's two sounds.
#include <string>
#include <vector>

namespace Vyr {
class PacWriter;
}

namespace Vyr::Content {

inline constexpr const char* kSelectScreenFrame = "frames\\selscreen_back.vyr";
inline constexpr const char* kBreakFrontEffect = "effects\\break_widget_fx.vyr";
inline constexpr const char* kBreakBackEffect = "effects\\break_widget_back_fx.vyr";
inline constexpr const char* kPortalEffect = "effects\\town_portal_still.vyr";
inline constexpr const char* kLockLoadSound = "sound_emw\\lock_load.ogg";
inline constexpr const char* kLockBreakSound = "sound_emw\\lock_break.ogg";

// The three effects' file names.
const std::vector<std::string>& WidgetEffectNames();
// Adds the three effects to the package that holds the particle sheet.
bool AddWidgetEffects(PacWriter& pac, std::string& error);
// Writes the background frame and the lock's sounds below `dskFolder`.
bool BuildDskWidgetContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
