#include "engine/gui/input_box.h"

#include <algorithm>
#include <cstddef>
#include <utf8.h>

#include "engine/app/touch_input_source.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/font_record.h"
#include "engine/gui/utf8_text.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kKeyboardEnrolled [[maybe_unused]] = (GetGamepadKeyboard(), true);
}  // namespace

GUIGamepadKeyboard& GetGamepadKeyboard() { return Edges::Kept<GUIGamepadKeyboard>(); }

}  // namespace Vyr
