/*
 * Defines the order of two runs under each of the eight sort factors, and the marker that
 * identifies a sort button's click. The comparisons are strict, so two runs with equal keys come
 * before each other in neither direction, as a sort needs.
 */
#include "game/screens/almanac/run_history.h"

#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_list.h"

// Receivers compare the address of this variable, so its value carries no meaning. The extern
// declaration in the header gives the constant external linkage; without it each source file would
// have its own copy and address.
const char DskRunSortButtonEventClicked = 0;

namespace DskRunHistory {

// Neither run may be null. With scores 300 and 100 the 300 is stored first and so shown last.
bool Before(int32_t factor, DskCharacterInstanceBase* a, DskCharacterInstanceBase* b) {
  using namespace DskStatisticsHelpers;
  switch (factor) {
    case TIME: return RunTime(a) > RunTime(b);
    case SCORE: return a->GetCharParam(CP_XP) > b->GetCharParam(CP_XP);
    case TORMENT: return a->SumTormentPoints() > b->SumTormentPoints();
    case OUTCOME: return DskGUIHelpers::RunWasVictorius(a) && !DskGUIHelpers::RunWasVictorius(b);
    case FLOOR: return a->GetCharParam(CP_FLOOR) > b->GetCharParam(CP_FLOOR);
    case RUN_TYPE: return IsSinglePlayerRun(a) && !IsSinglePlayerRun(b);
    case CLASS: {
      // A run without a class gets an empty name, which ends up behind all named classes in this
      // descending order.
      const std::string nameA = a->GetCharacterClass() ? a->GetCharacterClass()->GetName() : std::string();
      const std::string nameB = b->GetCharacterClass() ? b->GetCharacterClass()->GetName() : std::string();
      return nameB < nameA;
    }
    // The only factor that stores the smaller key first. Compared as unsigned, so times above
    // 2147483647 still count as later.
    case DATE: return static_cast<uint32_t>(a->lastSaveTime) < static_cast<uint32_t>(b->lastSaveTime);
    default:
      return Vyr::Fail("DskRunHistory::Before -> unexpected sorting factor");
  }
}

}  // namespace DskRunHistory
