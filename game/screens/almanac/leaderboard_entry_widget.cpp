/*
 * Builds one row of the leaderboard table: LoadTemplate opens the striped background, takes its
 * size for the whole entry and lays an empty cell row over it, which the frame then fills through
 * GetContent.
 */
#include "game/screens/almanac/leaderboard_entry_widget.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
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

VYR_IMPLEMENT_CLASS(DskLeaderboardEntryWidget, "DskLeaderboardEntryWidget",
                    &Vyr::NamedFactoryOf<DskLeaderboardEntryWidget>, &Vyr::DefaultFactoryOf<DskLeaderboardEntryWidget>,
                    nullptr, &RegisterChildren, VYR_BASE(DskLeaderboardEntryWidget, Vyr::GUIWidget))

DskLeaderboardEntryWidget::DskLeaderboardEntryWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskLeaderboardEntryWidget::~DskLeaderboardEntryWidget() = default;

// Call it once per entry, before asking for GetContent, which is null until then.
void DskLeaderboardEntryWidget::LoadTemplate(uint32_t row) {
  // Rows count from 1, so row 1 takes the odd template and row 2 the even one.
  template_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(row % 2 == 1 ? kOddTemplate : kEvenTemplate));
  // Leaving here keeps content_ null as well, so a caller must test GetContent before adding
  // cells.
  if (!template_) return;
  template_->SetPosition({0, 0, 0});
  // The size must be taken before the content row is made, since that row copies it.
  SetSize(template_->GetSize());
  Append(this, template_.Get());
  content_ = new DskHorizontalLayout("content");
  content_->SetSize(GetSize());
  // In front of the template, so drawn over it.
  InsertObject(content_.Get(), Vyr::GUIWidget::WIDGETS, 0);
}
