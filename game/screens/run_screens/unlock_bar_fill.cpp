/*
 * Draws the filled part of an unlock bar by clipping the ordinary sprite drawing to a width
 * counted from the sprite's left edge. The widget does no animation of its own: whoever owns it
 * changes fillWidth, and the next draw shows the new value.
 */
#include "game/screens/run_screens/unlock_bar_fill.h"

#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/avatar_wrapper.h"
#include "game/screens/common/cosmetic_unlocks.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskUnlockSequenceShared;

VYR_IMPLEMENT_CLASS(DskUnlockBarFill, "DskUnlockBarFill", &Vyr::NamedFactoryOf<DskUnlockBarFill>,
                    &Vyr::DefaultFactoryOf<DskUnlockBarFill>, nullptr, &RegisterChildren,
                    VYR_BASE(DskUnlockBarFill, Vyr::GUISpriteWidget))
VYR_BUILDABLE_FROM_STREAMS(DskUnlockBarFill)

DskUnlockBarFill::DskUnlockBarFill(std::string name) : Vyr::GUISpriteWidget(std::move(name)) {}

int DskUnlockBarFill::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // A zero or negative width draws nothing, and the base class is not called.
  if (fillWidth <= 0) return 1;
  // Only the filled part of the sprite shows.
  Vyr::GUIRect rect = GetRect(offset);
  // With the left edge at 40 and fillWidth 25, the right edge becomes 65. The width is not limited
  // here, so a value beyond the sprite's own width leaves the sprite uncut.
  rect.right = rect.left + fillWidth;
  Vyr::ClipRectScope clip;
  clip.Narrow(rect);
  const int result = Vyr::GUISpriteWidget::RenderWidget(dt, offset, param);
  // The clip has to be undone after the base class has drawn, or later widgets would be cut too.
  clip.Restore();
  return result;
}
