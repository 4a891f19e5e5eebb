/*
 * Appends titles to the header row one at a time, each as a text cell that is either fixed in
 * width or wrapped so that it stretches; the frame empties the header and adds the titles anew
 * when the board changes.
 */
#include "game/screens/almanac/leaderboard_header.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/text/text_markup.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/screens/almanac/leaderboards_frame.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/scalable_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskLeaderboardsFrameShared;

VYR_IMPLEMENT_CLASS(DskLeaderboardHeader, "DskLeaderboardHeader", &Vyr::NamedFactoryOf<DskLeaderboardHeader>,
                    &Vyr::DefaultFactoryOf<DskLeaderboardHeader>, nullptr, &RegisterChildren,
                    VYR_BASE(DskLeaderboardHeader, DskHorizontalLayout))

DskLeaderboardHeader::DskLeaderboardHeader(std::string name) : DskHorizontalLayout(std::move(name)) {}

DskLeaderboardHeader::~DskLeaderboardHeader() = default;

void DskLeaderboardHeader::AddColumn(const std::string& title, uint32_t alignment, float width) {
  // Numbered from the present child count: the first title is "col_1", and numbering starts over
  // once the header has been emptied.
  const std::string name = "col_" + std::to_string(Widgets().Members().size() + 1);
  // The title is a string id, hence the table lookup. The cell takes the header's height, so the
  // header must have its size before columns are added; 100 is only the starting width of a
  // stretching cell.
  Vyr::GUITextWidget* text =
      Cell(name.c_str(), title, true, kFont, 0xFFFFFFFFu, alignment, width > 0 ? width : 100, GetSize().y);
  text->SetFontScale(0.8f);
  Append(this, width > 0 ? text : Flexible(name.c_str(), text));
}
