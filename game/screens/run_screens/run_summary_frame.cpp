/*
 * Fills the middle frame of the run summary and runs the wait before its unlock sequence. Setup
 * loads the layout for a single-player or multiplayer run and creates the widgets that the fill
 * methods write to, so it must come before updates and events. From then on UpdateWidget counts
 * the wait down and starts the sequence, unless the bottom button starts it earlier through
 * ProcessEvent. Both paths share started_, which lets the sequence start once. Button presses go
 * to the parents as continue and details events.
 */
#include "game/screens/run_screens/run_summary_frame.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/run_screens/run_summary_entry_widget.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

namespace {
std::string Decimal(int64_t value) { return std::to_string(value); }
}  // namespace

void DskRunSummaryFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls below treatment", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls above treatment", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskRunSummaryFrame, DskGUIFrame)

DskRunSummaryFrame::DskRunSummaryFrame(std::string name) : DskGUIFrame(std::move(name)) {}

DskRunSummaryFrame::~DskRunSummaryFrame() {
  scores_.Reset();
  torments_.Reset();
  unlocks_.Reset();
  details_.Reset();
  bottom_.Reset();
}

void DskRunSummaryFrame::Setup(float unlockDelay, const DskRetireSummary& info, bool multiplayerCharacter,
                               int32_t gameVariant) {
  // These values are stored before BuildLayout because it hands multiplayerCharacter_ and
  // gameVariant_ to the unlock widget, and FillTorments reads gameVariant_ as well.
  countdown_ = unlockDelay;
  multiplayerCharacter_ = multiplayerCharacter;
  gameVariant_ = gameVariant;
  BuildLayout(info);
  AddTopBanner(info.defeated != 0);
  FillStats(info);
  FillScores(info);
  SetCloseOnEscape(false);
  CenterOnScreen();
  // The sideways offset is added to the centred position, so it has to follow CenterOnScreen,
  // which would otherwise overwrite it.
  const Vyr::Point3D<float> at = GetPosition();
  SetPosition({at.x + DskRunSummaryGUI::kFrameOffsetX, at.y, at.z});
}

void DskRunSummaryFrame::BuildLayout(const DskRetireSummary& info) {
  const char* path = info.singlePlayer ? kSingleFrameFile : kMultiFrameFile;
  // Without the file the frame goes on with an empty layout, since the GetWidgetOrCreate calls
  // below make the widgets they do not find.
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(path)); file) ImportLayout(file.Get());
  unlocks_ = Vyr::AdoptRef(GetWidgetOrCreate<DskUnlockSequenceWidget>(this, "Unlocks", "DskUnlockSequenceWidget"));
  DskCharacterInstanceBase* hero = info.character.Get();
  // A summary without a hero still sets up the sequence, with a null class and an empty save id.
  unlocks_->Setup(hero ? hero->GetCharacterClass() : nullptr, info.score, static_cast<int32_t>(info.tormentPoints),
                  info.defeated == 0, info.singlePlayer != 0, hero ? hero->GetSaveId() : std::string(),
                  multiplayerCharacter_, gameVariant_);
  // A run that scored nothing still waits, then runs through its unlocks fast.
  if (info.score < 1) unlocks_->Skip();
  MoveUnlocks(CONTROLS);
  bottom_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Main Menu"));
  bottom_->SetUseTable(true);
  bottom_->SetLabel("run_summary_skip");
  bottom_->SetEventId(BOTTOM);
  details_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Basic/Run Details btn"));
  details_->SetEventId(DETAILS);
  torments_ = Vyr::AdoptRef(GetWidgetOrCreate<DskTormentGrid>(this, "Basic/TormentGrid", "DskTormentGrid"));
  scores_ = Vyr::AdoptRef(GetWidgetOrCreateScrollableList(this, "Score/List"));
}

void DskRunSummaryFrame::AddTopBanner(bool defeated) {
  const char* path = defeated ? kTopDefeatFile : kTopVictoryFile;
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(path));
  if (!file) return;
  Vyr::StrongRef<Vyr::GUIWidget> banner = Vyr::AdoptRef(DskGUIHelpers::LoadWidgetFromFile(file.Get()));
  if (banner) InsertObject(banner.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
}

void DskRunSummaryFrame::FillStats(const DskRetireSummary& info) {
  // The values are finished text, so the string table is turned off before the label is set.
  auto setText = [this](const char* path, const std::string& text) {
    Vyr::StrongRef<Vyr::GUITextWidget> label = Vyr::AdoptRef(GetWidgetOrCreateText(this, path));
    label->SetUseTable(false);
    label->SetLabel(text);
  };
  setText("Basic/Chasm Value", Decimal(info.tormentPoints));
  setText("Basic/Floor Value", Decimal(info.floor));
  setText("Basic/Time Value", DskGUIHelpers::FormatTime(info.time));
  char score[48];
  // The markup adds 11 characters and a 32-bit number takes at most 11 with its sign, so 48 bytes
  // are enough.
  std::snprintf(score, sizeof score, "\\^FFFFFF%d\\^^", static_cast<int32_t>(info.score));
  setText("Score/Separator Score Value", score);
  FillTorments(info);
}

void DskRunSummaryFrame::FillTorments(const DskRetireSummary& info) {
  // Empties the grid before filling it; the members are copied first because the removal changes
  // the group.
  std::vector<Vyr::Object*> shown;
  torments_->EnumObjects(DskTormentGrid::ITEMS, shown);
  for (Vyr::Object* widget : shown) torments_->RemoveObject(widget, DskTormentGrid::ITEMS);
  DskCharacterInstanceBase* hero = info.character.Get();
  if (hero && hero->gameVariant == GAME_VARIANT_ENDLESS) {
    // Endless runs have no torment level to show.
    for (const char* path : {"Basic/Chasm Value", "Basic/Chasm Icon"}) {
      Vyr::Object* widget = GUIUtils::FindByPath(this, path);
      if (!widget) continue;
      // Holds the widget while it is taken out of its parents, so that it cannot be destroyed
      // within the loop.
      Vyr::StrongRef<Vyr::Object> held(widget);
      std::list<Vyr::Object*> parents;
      widget->EnumParents(parents);
      for (Vyr::Object* parent : parents) parent->RemoveObject(widget, Vyr::VYR_GROUP_MULTIPLE);
    }
    return;
  }
  if (!hero) return;
  // Torments from the first group come before the battle torments, and one that is in both groups
  // gets two widgets.
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
    std::vector<Vyr::Object*> torments;
    hero->EnumObjects(group, torments);
    for (Vyr::Object* object : torments) {
      auto* torment = Vyr::Cast<DskTormentInstance>(object);
      if (!torment) continue;
      Vyr::StrongRef<DskTormentWidget> widget(new DskTormentWidget("Torment"));
      widget->SetTorment(torment, gameVariant_);
      torments_->InsertObject(widget.Get(), DskTormentGrid::ITEMS);
    }
  }
}

void DskRunSummaryFrame::FillScores(const DskRetireSummary& info) {
  // Loading the list's layout again empties it and binds its list and scrollbar to its size.
  scores_->Init();
  scores_->SetSize(scores_->GetSize());
  OrvWidgetList* list = scores_->GetList();
  list->SetSpacing(kEntrySpacing);
  list->SetClipContent(true);
  list->Arrange();
  for (const DskRunScoreEntry& entry : info.scoreEntries) {
    Vyr::StrongRef<DskRunSummaryEntryWidget> row = Vyr::AdoptRef(DskRunSummaryEntryWidget::CreateForEntry(entry));
    scores_->AddWidget(row.Get());
  }
  // The rows are arranged before the scrollbar is updated, so that it works from their final
  // layout.
  list->Arrange();
  scores_->UpdateScrollbar();
}

void DskRunSummaryFrame::MoveUnlocks(Vyr::VyrGroup group) {
  // The widget is taken from its present parents first, so that it sits in one group of the frame.
  // The unlocks_ reference keeps it alive in between.
  std::list<Vyr::Object*> parents;
  unlocks_->EnumParents(parents);
  for (Vyr::Object* parent : parents) parent->RemoveObject(unlocks_.Get(), Vyr::VYR_GROUP_MULTIPLE);
  InsertObject(unlocks_.Get(), group, 1);
}

int DskRunSummaryFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  countdown_ -= static_cast<float>(dt);
  // With a delay of 10.5 seconds the sequence starts on the first update that brings the countdown
  // to zero or below. If a press of the bottom button has set started_ before that, this step is
  // passed over and the widget stays below the treatment.
  if (!started_ && countdown_ <= 0) {
    MoveUnlocks(ABOVE_PAPER);
    unlocks_->state = DskUnlockSequenceWidget::RUNNING;
    started_ = true;
  }
  // Once the sequence has played out the button offers to leave.
  if (unlocks_->state == DskUnlockSequenceWidget::FINISHED) bottom_->SetLabel("rewards_summary_continue");
  DskGamepadHelpers::UpdatePadLabel(bottom_.Get());
  DskGamepadHelpers::UpdatePadLabel(details_.Get());
  scores_->SetStickScrolling(padScrolling_);
  return DskGUIFrame::UpdateWidget(dt, offset);
}

int DskRunSummaryFrame::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared by address before the cast, which is valid for an activation event alone.
  // Other events, and null, return 1.
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case BOTTOM: {
      // Before the wait is over the sequence starts at once and fast, below the treatment; after it
      // the widget goes back below as the player leaves.
      if (started_) {
        MoveUnlocks(CONTROLS);
      } else {
        unlocks_->state = DskUnlockSequenceWidget::RUNNING;
        started_ = true;
        unlocks_->Skip();
      }
      // Both cases send the same event. The screen measures the same wait and decides whether the
      // press skips or leaves.
      DskRunSummaryContinueEvent next;
      return SendEventToParents(&next);
    }
    case DETAILS: {
      DskRunSummaryDetailsEvent details;
      return SendEventToParents(&details);
    }
    default: return 1;
  }
}
