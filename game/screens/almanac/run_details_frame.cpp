/*
 * Turns one finished run into plain values and shows them on a frame whose layout depends on the
 * outcome. The values come from a hero or from a retire summary, and both ways fill the same
 * DskRunDetailsData, which Init takes. Init imports the layout first, then fills the details
 * section, the deck and the floor list, since these look up widgets and place marks by path inside
 * that layout. The hero may be null throughout: the frame then shows the numbers carried in the
 * data, with no artifacts or cards. The close button's event id, set in Init, is what ProcessEvent
 * waits for.
 */
#include "game/screens/almanac/run_details_frame.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/card_list.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"

void DskRunDetailsFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls below treatment", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls above treatment", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskRunDetailsFrame, DskGUIFrame)

DskRunDetailsData DskRunDetailsData::FromCharacter(DskCharacterInstanceBase* hero) {
  // Without a hero the defaults go back unchanged, among them result 0 and floor 12.
  DskRunDetailsData data;
  if (!hero) return data;
  // A companion's run counts as single player, just like a lone hero's.
  data.singlePlayer = Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero);
  data.hero = hero;
  data.result = DskGUIHelpers::RunWasVictorius(hero) ? 0 : 1;
  data.floor = hero->GetCharParam(CP_FLOOR);
  data.score = hero->GetCharParam(CP_XP);
  data.tormentPoints = hero->SumTormentPoints();
  // The run's time is the sum of two counters, the time in battles and the time in locations.
  data.time = hero->battleTime + hero->locationTime;
  const DskRunScoreSummary summary(hero);
  data.scoreEntries = summary.entries;
  data.totalScore = summary.total;
  return data;
}

DskRunDetailsData DskRunDetailsData::FromFinishInfo(const DskRetireSummary& info) {
  DskRunDetailsData data;
  data.singlePlayer = info.singlePlayer != 0;
  data.hero = info.character;
  data.result = info.defeated;
  // The summary's counters are handled as unsigned and capped before the cast, so a huge value
  // stays positive: 3000000000 becomes 2147483647 instead of a negative floor. The torment points,
  // the scores and the entry counts below get the same cap.
  data.floor = static_cast<int32_t>(std::min<uint32_t>(info.floor, INT32_MAX));
  data.tormentPoints = static_cast<int32_t>(std::min<uint32_t>(info.tormentPoints, INT32_MAX));
  data.score = static_cast<int32_t>(std::min<uint32_t>(info.score, INT32_MAX));
  data.time = info.time;
  for (const DskRunScoreEntry& entry : info.scoreEntries) {
    DskRunScoreSummary::Entry part;
    part.scoreType = entry.kind;
    // The sum is divided by the count to get the points of one event, rounded down: 250 points
    // over 3 events give 83. A count of 0 gives 0 points, which also keeps the division from
    // running on zero.
    part.count = static_cast<int32_t>(std::min<uint32_t>(entry.count, INT32_MAX));
    // The summary keeps one entry per kind; its points are the kind's sum, not one event's.
    part.points = part.count > 0 ? static_cast<int32_t>(std::min<uint32_t>(entry.points / entry.count, INT32_MAX)) : 0;
    data.scoreEntries.push_back(part);
  }
  data.totalScore = static_cast<int32_t>(std::min<uint32_t>(info.totalScore, INT32_MAX));
  return data;
}

DskRunDetailsFrame::DskRunDetailsFrame(std::string name) : DskGUIFrame(std::move(name)) {}

DskRunDetailsFrame::~DskRunDetailsFrame() { close_.Reset(); }

namespace {

// Looks a widget up by its path and casts it to the wanted type. The result can be empty, so
// callers test it or hand it to a function that does, as SetText does.
template <class T>
Vyr::StrongRef<T> Find(Vyr::Object* root, const std::string& path) {
  return Vyr::StrongRef<T>(Vyr::Cast<T>(GUIUtils::FindByPath(root, path)));
}

// With useTable the text is a key of the text table, such as "run_details_single"; without it the
// text is shown as given, which is what numbers and dates need. A null widget is skipped, so a
// layout may leave a field out.
void SetText(Vyr::GUIWidget* widget, const std::string& text, bool useTable) {
  if (!widget) return;
  widget->SetUseTable(useTable);
  widget->SetLabel(text);
}

// The layout marks where the deck and the floor list stand.
void PlaceAt(Vyr::GUIWidget* widget, Vyr::GUIWidget* details, const char* place) {
  // If the layout has no such mark, the widget keeps the position it has.
  if (auto mark = Find<Vyr::GUIWidget>(details, place)) widget->SetPosition(mark->GetPosition());
}

}  // namespace

// Fills the left section from the hero where there is one and from the data otherwise. Run type,
// time and score are read from the data in both cases, so they have to be set there even when a
// hero is given.
void DskRunDetailsFrame::FillDetails(const DskRunDetailsData& data) {
  DskCharacterInstanceBase* hero = data.hero.Get();
  Vyr::StrongRef<Vyr::GUIWidget> section = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Details/sec L"));
  Vyr::GUIWidget* s = section.Get();
  if (hero)
    DskStatisticsHelpers::ShowClassPortrait(Find<Vyr::GUISpriteWidget>(s, "Stats/Class/Class Icon").Get(),
                                            hero->GetCharacterClass());
  SetText(Find<Vyr::GUIWidget>(s, "Stats/Run type value").Get(),
          data.singlePlayer ? "run_details_single" : "run_details_multi", true);
  SetText(Find<Vyr::GUIWidget>(s, "Stats/Date value").Get(), DskStatisticsHelpers::DateText(hero), false);
  // The hero's own floor wins over the one in the data, which is used only when the hero is null.
  // The torment points below follow the same rule.
  SetText(Find<Vyr::GUIWidget>(s, "Stats/Details/Floor Value").Get(),
          std::to_string(hero ? hero->GetCharParam(CP_FLOOR) : data.floor), false);
  const int32_t torment = hero ? hero->SumTormentPoints() : data.tormentPoints;
  Vyr::StrongRef<Vyr::GUIWidget> chasmValue = Find<Vyr::GUIWidget>(s, "Stats/Details/Chasm Value");
  // The grid is fetched before the branch, so it is there even for a run without torments; it then
  // simply gets nothing to show.
  Vyr::StrongRef<DskTormentGrid> grid =
      Vyr::AdoptRef(GetWidgetOrCreate<DskTormentGrid>(s, "Stats/Details/TormentGrid", "DskTormentGrid"));
  if (torment != 0) {
    SetText(chasmValue.Get(), std::to_string(torment), false);
    // The single torments are known only through the hero. Without one, the number above is all
    // that is shown.
    if (hero) grid->ShowTormentsOf(hero, hero->gameVariant);
  } else {
    // The value keeps its place beside its title: "None", as the run history's torment column says.
    SetText(chasmValue.Get(), "run_history_normal_run", true);
    if (auto icon = Find<Vyr::GUIWidget>(s, "Stats/Details/Chasm Icon")) {
      DskStatisticsHelpers::SetWidgetColour(icon.Get(), 0);
      icon->SetTooltipText("");
    }
  }
  SetText(Find<Vyr::GUIWidget>(s, "Stats/Details/Time Value").Get(), DskGUIHelpers::FormatTime(data.time), false);
  SetText(Find<Vyr::GUIWidget>(s, "Stats/Details/Score value").Get(), std::to_string(data.score), false);
  // Set before the return below, so that GetArtifactGrid has a grid to give even for a run without
  // a hero.
  artifacts_ = Vyr::AdoptRef(GetWidgetOrCreate<DskArtifactGrid>(this, "Artifacts/Grid", "DskArtifactGrid"));
  if (!hero) return;
  std::vector<Vyr::Object*> held;
  hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, held);
  for (Vyr::Object* object : held) {
    auto* artifact = Vyr::Cast<DskArtifactInstance>(object);
    // Artifacts in any state but the active one are left out, as are those whose class is missing
    // or not marked visible.
    if (!artifact || artifact->GetState() != DskArtifactInstance::STATE_ACTIVE) continue;
    if (!artifact->GetArtifactClass() || !artifact->GetArtifactClass()->isVisible) continue;
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    artifacts_->InsertObject(widget.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
    widget->SetArtifactInstance(artifact);
  }
}

// The list is created and inserted even without a hero and is then empty, so GetCardList has a
// list after each successful Init. Held objects that are not card instances are passed over.
void DskRunDetailsFrame::FillCards(const DskRunDetailsData& data) {
  cards_ = new DskCardList("Cards");
  if (DskCharacterInstanceBase* hero = data.hero.Get()) {
    std::vector<Vyr::Object*> deck;
    hero->EnumObjects(DskCharacterInstanceBase::CARDS, deck);
    for (Vyr::Object* object : deck)
      if (auto* card = Vyr::Cast<DskCardInstance>(object)) cards_->AddCard(card);
  }
  Vyr::StrongRef<Vyr::GUIWidget> details = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Details"));
  PlaceAt(cards_.Get(), details.Get(), "Cards place");
  details->InsertObject(cards_.Get());
}

// Meant to be called once per frame: the deck and the floor list are created anew and inserted
// without taking earlier ones out.
void DskRunDetailsFrame::Init(const DskRunDetailsData& data) {
  // The result is unsigned, so this one test covers every value besides 0 and 1. It stands before
  // anything is built, which leaves the close button, deck, grid and floor list null.
  if (data.result > 1) {
    return Vyr::Fail<void>("DskRunDetailsFrame::Init -> Unexpected battle result value");
  }
  const char* path = data.result == 0 ? kVictoryFrameFile : kDefeatFrameFile;
  // The import has to come before the lookups below, which search the frame for the layout's
  // widgets by path.
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(path)); file) ImportLayout(file.Get());
  close_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Close"));
  close_->SetEventId(kCloseEventId);
  FillDetails(data);
  FillCards(data);
  floors_ = new DskFloorList("Floors");
  floors_->Fill(data.hero.Get());
  // The same "Details" widget that FillCards put the deck into; its mark "Floors place" gives the
  // list its position.
  Vyr::StrongRef<Vyr::GUIWidget> details = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Details"));
  PlaceAt(floors_.Get(), details.Get(), "Floors place");
  details->InsertObject(floors_.Get());
}

// The button is null until Init has succeeded, hence the test.
int DskRunDetailsFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (close_) DskGamepadHelpers::UpdatePadLabel(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}

// Returns 0 when the event was used up and 1 when it was not. The kind is compared by address and
// checked first, because only then is the event read as one that carries a param.
int DskRunDetailsFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kCloseEventId) {
    SwapBack(false);
    return 0;
  }
  return 1;
}
