/*
 * Fills one row of the run history from a finished run and opens that run's details on request.
 * The constructor picks the layout for the view and gives the details button its id;
 * ImportCharacterRunStats then writes the values into widgets it finds by name and keeps a
 * reference to the hero. ProcessEvent uses that same hero, so the button does nothing until an
 * import has succeeded.
 */
#include "game/screens/almanac/run_history_widget.h"

#include <utility>

#include "engine/core/class.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_list.h"

using DskStatisticsHelpers::ENDLESS;
using DskStatisticsHelpers::STANDARD;
using DskStatisticsHelpers::Find;
using DskStatisticsHelpers::RegisterControls;

namespace {
// Shows the text as given: the values passed here are already formatted or localized, so the
// string table is switched off for the label. A null widget is skipped, which lets a layout leave
// out a value.
void SetText(Vyr::GUIWidget* widget, const std::string& text) {
  if (!widget) return;
  widget->SetUseTable(false);
  widget->SetLabel(text);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskRunHistoryWidget, "DskRunHistoryWidget", &Vyr::NamedFactoryOf<DskRunHistoryWidget>,
                    &Vyr::DefaultFactoryOf<DskRunHistoryWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskRunHistoryWidget, Vyr::GUIWidget))

DskRunHistoryWidget::DskRunHistoryWidget(std::string name, int32_t view)
    : Vyr::GUIWidget(std::move(name)), view_(view == ENDLESS ? ENDLESS : STANDARD) {
  // view_ has been narrowed to STANDARD or ENDLESS, so it can index the two layout files; a
  // gameVariant of some other value gets the standard layout.
  Vyr::GUIWidget* layout = DskGUIHelpers::LoadVyrFile(kLayoutFile[view_]);
  layout_ = Vyr::AdoptRef(layout ? layout : new Vyr::GUIWidget("layout"));
  SetSize(layout_->GetSize());
  InsertObject(layout_.Get());
  details_ = Vyr::AdoptRef<Vyr::GUIWidget>(GetWidgetOrCreateButton(layout_.Get(), "RunWidget/Check btn"));
  // ProcessEvent recognises the button by this id alone.
  details_->SetEventId(kDetailsId);
}

DskRunHistoryWidget::~DskRunHistoryWidget() = default;

// May be called again for another hero: the texts are overwritten and the torment grid is emptied
// first. A null hero is reported and leaves the row and the hero it holds as they were.
void DskRunHistoryWidget::ImportCharacterRunStats(DskCharacterInstanceBase* hero) {
  using namespace DskStatisticsHelpers;
  if (!hero) {
    return Vyr::Fail<void>("DskRunHistoryWidget::ImportCharacterRunStats -> invalid character passed");
  }
  hero_ = hero;
  Vyr::GUIWidget* l = layout_.Get();
  auto text = [l](const char* name, const std::string& value) { SetText(Find<Vyr::GUIWidget>(l, name).Get(), value); };
  DskCharacterClass* heroClass = hero->GetCharacterClass();
  text("Date value", DateText(hero));
  // A hero without a class gets an empty name here, and ShowClassPortrait leaves the icon as it
  // was.
  text("Class value", ClassText(heroClass, "_disp_name"));
  ShowClassPortrait(Find<Vyr::GUISpriteWidget>(l, "Class icon").Get(), heroClass);
  text("Run type value", OrvLocalizedText(IsSinglePlayerRun(hero) ? "run_details_single" : "run_details_multi"));
  text("Floor value", std::to_string(hero->GetCharParam(CP_FLOOR)));
  text("Score", std::to_string(hero->GetCharParam(CP_XP)));
  text("Time value", DskGUIHelpers::FormatTime(RunTime(hero)));
  // The endless row has no outcome or torment cells, so the rest applies to the standard layout
  // only.
  if (view_ != STANDARD) return;
  const bool won = DskGUIHelpers::RunWasVictorius(hero);
  if (auto icon = Find<Vyr::GUISpriteWidget>(l, "Outcome icon")) {
    Vyr::StrongRef<Vyr::Texture> texture =
        Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(won ? kWonIconTexture : kLostIconTexture, true));
    // The two icons lie in different atlases, so texture and sprite id have to change together;
    // the sprite id of one means nothing in the other.
    icon->SetTexture(texture.Get());
    icon->SetSpriteId(won ? kWonIconSprite : kLostIconSprite);
  }
  SetWidgetColour(Find<Vyr::GUIWidget>(l, "Outcome background").Get(), won ? kWonColour : kLostColour);
  const int32_t torment = hero->SumTormentPoints();
  // A sum of 0 shows the localized text for a normal run instead of a number, and the grid below
  // stays empty; a sum of 7 shows "7" and fills the grid.
  text("Torment value", torment != 0 ? std::to_string(torment) : OrvLocalizedText("run_history_normal_run"));
  if (auto grid = Find<DskTormentGrid>(l, "Torment grid")) {
    grid->RemoveAllWidgets();
    if (torment != 0) grid->ShowTormentsOf(hero, hero->gameVariant);
  }
}

// Returns 1 for events it leaves alone and 0 for the details button, even when no hero has been
// imported. The frame is built anew from the hero at each press, and the local reference holds it
// until the application has taken it in.
int DskRunHistoryWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated || static_cast<Vyr::Event*>(event)->param != kDetailsId)
    return 1;
  if (!hero_) return 0;
  Vyr::StrongRef<DskRunDetailsFrame> details(new DskRunDetailsFrame("Run Summary"));
  details->Init(DskRunDetailsData::FromCharacter(hero_.Get()));
  if (OrvApp* app = OrvApp::Instance())
    app->InsertObject(details.Get());
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskRunHistoryWidget::ProcessEvent -> no application to show the run details");
  return 0;
}
