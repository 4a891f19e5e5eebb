/*
 * Turns a run into the data of its details frame and loads the victory or defeat layout that fits.
 * The data comes from a live hero or from a finish record, and both ways fill the same structure,
 * where result 0 is a victory and 1 a defeat. Init reads that result, imports the layout and sets
 * up the close button; activating the button swaps the frame back.
 */
#include "game/almanac/run_details_frame.h"

#include <algorithm>

#include "engine/core/property.h"
#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/gamepad/gamepad_helpers.h"
#include "game/run/character_companion.h"
#include "game/run/character_instance.h"
#include "game/run/character_variants.h"
#include "game/run_screens/run_summary_gui.h"
#include "game/screens/gui_helpers.h"
#include "launcher/gui/gui_utils.h"

namespace {

// Gives the class two widget groups as properties, one for controls below the paper treatment and
// one for those above it.
void RegisterRunDetailsProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls below treatment", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls above treatment", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskRunDetailsFrame, "DskRunDetailsFrame", &Vyr::NamedFactoryOf<DskRunDetailsFrame>,
                    &Vyr::DefaultFactoryOf<DskRunDetailsFrame>, nullptr, &RegisterRunDetailsProperties,
                    VYR_BASE(DskRunDetailsFrame, DskGUIFrame))

DskRunDetailsData DskRunDetailsData::FromCharacter(DskCharacterInstanceBase* hero) {
  DskRunDetailsData data;
  // Without a hero the data keeps its default values.
  if (!hero) return data;
  // A run with a companion counts as single player too.
  data.singlePlayer = Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero);
  data.hero = hero;
  data.result = DskGUIHelpers::RunWasVictorius(hero) ? 0 : 1;
  data.floor = hero->GetCharParam(CP_FLOOR);
  data.score = hero->GetCharParam(CP_XP);
  data.tormentPoints = hero->SumTormentPoints();
  // Play time is the sum of the time in battles and the time at locations.
  data.time = hero->battleTime + hero->locationTime;
  const DskRunScoreSummary summary(hero);
  data.scoreEntries = summary.entries;
  data.totalScore = summary.total;
  return data;
}

DskRunDetailsData DskRunDetailsData::FromFinishInfo(const DskRunFinishInfo& info) {
  DskRunDetailsData data;
  data.singlePlayer = info.singlePlayer != 0;
  data.hero = info.character;
  data.result = info.defeated;
  // The record's numbers are unsigned. Capping them first keeps a large one from turning negative:
  // 3000000000 becomes 2147483647.
  data.floor = static_cast<int32_t>(std::min<uint32_t>(info.floor, INT32_MAX));
  data.tormentPoints = static_cast<int32_t>(std::min<uint32_t>(info.tormentPoints, INT32_MAX));
  data.score = static_cast<int32_t>(std::min<uint32_t>(info.score, INT32_MAX));
  data.time = info.time;
  for (const DskRunScoreEntry& entry : info.scoreEntries) {
    DskRunScoreSummary::Entry part;
    part.scoreType = entry.kind;
    // A kind with 150 points over 3 events gets 50 points per event; 100 over 3 gets 33, as the
    // division drops the remainder. A count of 0 gives 0 points and skips the division.
    part.count = static_cast<int32_t>(std::min<uint32_t>(entry.count, INT32_MAX));
    // The summary keeps one entry per kind; its points are the kind's sum, not one event's.
    part.points = part.count > 0 ? static_cast<int32_t>(std::min<uint32_t>(entry.points / entry.count, INT32_MAX)) : 0;
    data.scoreEntries.push_back(part);
  }
  // Taken from the record and not added up from the entries, whose divided points may have lost
  // remainders.
  data.totalScore = static_cast<int32_t>(std::min<uint32_t>(info.totalScore, INT32_MAX));
  return data;
}

DskRunDetailsFrame::DskRunDetailsFrame(std::string name) : DskGUIFrame(std::move(name)) {}

DskRunDetailsFrame::~DskRunDetailsFrame() { close_.Reset(); }

void DskRunDetailsFrame::Init(const DskRunDetailsData& data) {
  // A refused result leaves the frame without layout and close button, which is why UpdateWidget
  // tests the button before using it.
  if (data.result > 1) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskRunDetailsFrame::Init -> Unexpected battle result value");
    return;
  }
  const char* path = data.result == 0 ? kVictoryFrameFile : kDefeatFrameFile;
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(path)); file) ImportLayout(file.Get());
  // Runs even when the layout file did not load, so the frame still gets a button to leave by.
  // AdoptRef takes over the reference that the call hands out.
  close_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Close"));
  close_->SetEventId(kCloseEventId);
}

int DskRunDetailsFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (close_) DskGamepadHelpers::UpdatePadLabel(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}

int DskRunDetailsFrame::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared before the cast, because param may be read only once the event is known
  // to be an activation. Returning 0 consumes the event, 1 passes it on.
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kCloseEventId) {
    SwapBack(false);
    return 0;
  }
  return 1;
}
