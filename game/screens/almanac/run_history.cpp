#include "game/screens/almanac/run_history.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/rules/content/character_class.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "launcher/gui/localized_text.h"

const char DskRunSortButtonEventClicked = 0;

namespace {

using DskStatisticsHelpers::ENDLESS;
using DskStatisticsHelpers::STANDARD;

using DskStatisticsHelpers::Find;
using DskStatisticsHelpers::RegisterControls;

}  // namespace

void DskRunHistoryFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls Above", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

namespace {

void SetText(Vyr::GUIWidget* widget, const std::string& text) {
  if (!widget) return;
  widget->SetUseTable(false);
  widget->SetLabel(text);
}

}  // namespace

namespace DskRunHistory {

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
      const std::string nameA = a->GetCharacterClass() ? a->GetCharacterClass()->GetName() : std::string();
      const std::string nameB = b->GetCharacterClass() ? b->GetCharacterClass()->GetName() : std::string();
      return nameB < nameA;
    }
    case DATE: return static_cast<uint32_t>(a->lastSaveTime) < static_cast<uint32_t>(b->lastSaveTime);
    default:
      return Vyr::Fail("DskRunHistory::Before -> unexpected sorting factor");
  }
}

}  // namespace DskRunHistory

// DskRunSortButton

VYR_IMPLEMENT_CLASS(DskRunSortButton, "DskRunSortButton", &Vyr::NamedFactoryOf<DskRunSortButton>,
                    &Vyr::DefaultFactoryOf<DskRunSortButton>, nullptr, &RegisterControls,
                    VYR_BASE(DskRunSortButton, Vyr::GUIWidget))

DskRunSortButton::DskRunSortButton(std::string name) : Vyr::GUIWidget(std::move(name)) {
  layout_ = Vyr::AdoptRef(DskStatisticsHelpers::LoadPackageLayout(kLayoutFile));
  layout_->SetEventId(1);
  InsertObject(layout_.Get());
  SetSize(layout_->GetSize());
  style_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), "style"));
  arrow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout_.Get(), "Arrow down"));
}

DskRunSortButton::~DskRunSortButton() = default;

int DskRunSortButton::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == 1) {
    Vyr::StrongRef<DskRunSortButton> held(this);
    Vyr::Event clicked(&DskRunSortButtonEventClicked, GetEventId(), this);
    SendEventToParents(&clicked);
    return 0;
  }
  return 1;
}

void DskRunSortButton::SetActive() {
  if (active_) {
    return Vyr::Fail<void>("DskRunSortButton::SetActive -> logic error");
  }
  DskStatisticsHelpers::SetWidgetColour(style_.Get(), kActiveColour);
  active_ = true;
}

void DskRunSortButton::SetInactive() {
  DskStatisticsHelpers::SetWidgetColour(style_.Get(), kInactiveColour);
  active_ = false;
  SetDirection(false);
}

void DskRunSortButton::SetDirection(bool direction) {
  direction_ = direction;
  if (arrow_) arrow_->SetRotation(direction ? std::numbers::pi_v<float> : 0.0f);
}

// DskRunHistoryWidget

VYR_IMPLEMENT_CLASS(DskRunHistoryWidget, "DskRunHistoryWidget", &Vyr::NamedFactoryOf<DskRunHistoryWidget>,
                    &Vyr::DefaultFactoryOf<DskRunHistoryWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskRunHistoryWidget, Vyr::GUIWidget))

DskRunHistoryWidget::DskRunHistoryWidget(std::string name, int32_t view)
    : Vyr::GUIWidget(std::move(name)), view_(view == ENDLESS ? ENDLESS : STANDARD) {
  Vyr::GUIWidget* layout = DskGUIHelpers::LoadVyrFile(kLayoutFile[view_]);
  layout_ = Vyr::AdoptRef(layout ? layout : new Vyr::GUIWidget("layout"));
  SetSize(layout_->GetSize());
  InsertObject(layout_.Get());
  details_ = Vyr::AdoptRef<Vyr::GUIWidget>(GetWidgetOrCreateButton(layout_.Get(), "RunWidget/Check btn"));
  details_->SetEventId(kDetailsId);
}

DskRunHistoryWidget::~DskRunHistoryWidget() = default;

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
  text("Class value", ClassText(heroClass, "_disp_name"));
  ShowClassPortrait(Find<Vyr::GUISpriteWidget>(l, "Class icon").Get(), heroClass);
  text("Run type value", OrvLocalizedText(IsSinglePlayerRun(hero) ? "run_details_single" : "run_details_multi"));
  text("Floor value", std::to_string(hero->GetCharParam(CP_FLOOR)));
  text("Score", std::to_string(hero->GetCharParam(CP_XP)));
  text("Time value", DskGUIHelpers::FormatTime(RunTime(hero)));
  if (view_ != STANDARD) return;
  const bool won = DskGUIHelpers::RunWasVictorius(hero);
  if (auto icon = Find<Vyr::GUISpriteWidget>(l, "Outcome icon")) {
    Vyr::StrongRef<Vyr::Texture> texture =
        Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(won ? kWonIconTexture : kLostIconTexture, true));
    icon->SetTexture(texture.Get());
    icon->SetSpriteId(won ? kWonIconSprite : kLostIconSprite);
  }
  SetWidgetColour(Find<Vyr::GUIWidget>(l, "Outcome background").Get(), won ? kWonColour : kLostColour);
  const int32_t torment = hero->SumTormentPoints();
  text("Torment value", torment != 0 ? std::to_string(torment) : OrvLocalizedText("run_history_normal_run"));
  if (auto grid = Find<DskTormentGrid>(l, "Torment grid")) {
    grid->RemoveAllWidgets();
    if (torment != 0) grid->ShowTormentsOf(hero, hero->gameVariant);
  }
}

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

// DskRunHistoryList

VYR_IMPLEMENT_CLASS(DskRunHistoryList, "DskRunHistoryList", &Vyr::NamedFactoryOf<DskRunHistoryList>,
                    &Vyr::DefaultFactoryOf<DskRunHistoryList>, nullptr, &RegisterControls,
                    VYR_BASE(DskRunHistoryList, Vyr::GUIWidget))

DskRunHistoryList::DskRunHistoryList(std::string name) : Vyr::GUIWidget(std::move(name)) {
  layout_ = Vyr::AdoptRef(DskStatisticsHelpers::LoadPackageLayout(kLayoutFile));
  InsertObject(layout_.Get());
  SetSize(layout_->GetSize());
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(layout_.Get(), "List"));
  scroll_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(layout_.Get(), "Scroll"));
  spinner_ = Find<Vyr::GUISpriteWidget>(layout_.Get(), "Spinner");
  saved_ = new DskSavedRuns;
  worker_ = new DskSavedRunsThread(saved_.Get());
  worker_->Start();
  UpdateScrollbarVisibility();
}

DskRunHistoryList::~DskRunHistoryList() {
  // Joins the worker, which fills the runs held here.
  delete worker_;
  worker_ = nullptr;
}

const std::vector<DskRunHistoryList::Run>& DskRunHistoryList::GetRuns(int32_t view) const {
  static const std::vector<Run> kNone;
  auto it = runs_.find(view);
  return it != runs_.end() ? it->second : kNone;
}

void DskRunHistoryList::AddRun(DskCharacterInstanceBase* hero, DskRunHistoryWidget* row) {
  if (!hero || !row) return;
  runs_[hero->gameVariant].push_back({hero, Vyr::StrongRef<DskRunHistoryWidget>(row)});
}

void DskRunHistoryList::SetSortingFactor(int32_t factor) {
  for (auto& [view, runs] : runs_)
    std::sort(runs.begin(), runs.end(),
              [factor](const Run& a, const Run& b) { return DskRunHistory::Before(factor, a.hero, b.hero); });
  Relayout();
}

void DskRunHistoryList::Reverse() {
  for (auto& [view, runs] : runs_) std::reverse(runs.begin(), runs.end());
}

void DskRunHistoryList::Relayout() {
  DskStatisticsHelpers::ClearList(list_.Get());
  // Each row goes in at the front: the shown order is the stored order reversed.
  for (const Run& run : GetRuns(view_)) list_->InsertObject(run.row.Get());
  if (UpdateScrollbarVisibility()) DskStatisticsHelpers::UpdateScrollRange(scroll_.Get(), list_.Get());
}

bool DskRunHistoryList::UpdateScrollbarVisibility() {
  scrollEnabled_ = DskStatisticsHelpers::UpdateScrollbarVisibility(scroll_.Get(), list_.Get(), layout_.Get());
  return scrollEnabled_;
}

void DskRunHistoryList::TakeOver() {
  if (spinner_) spinner_->DetachFromParents();
  saved_->RemoveUntimed();
  for (DskCharacterInstanceBase* hero : saved_->Heroes()) {
    Vyr::StrongRef<DskRunHistoryWidget> row(new DskRunHistoryWidget("Run history widget", hero->gameVariant));
    row->ImportCharacterRunStats(hero);
    AddRun(hero, row.Get());
  }
  SetSortingFactor(DskRunHistory::DATE);
}

int DskRunHistoryList::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (spinner_) spinner_->SetRotation(spinner_->GetRotation() + static_cast<float>(dt));
  if (worker_ && !worker_->IsRunning()) {
    delete worker_;
    worker_ = nullptr;
    TakeOver();
  }
  if (scrollEnabled_)
    DskStatisticsHelpers::ScrollList(scroll_.Get(), list_.Get(),
                                     padScrollAllowed_ ? DskStatisticsHelpers::PadScroll(dt, false) : 0, dt);
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// DskRunHistoryFrame

const DskRunHistoryFrame::SortButtonPlace DskRunHistoryFrame::kSortButtons[8] = {
    {"DateSortBtn", {195, 214, 0}, 9},     {"ClassSortBtn", {375, 214, 0}, 8},
    {"RunTypeSortBtn", {562, 214, 0}, 7},  {"FloorSortBtn", {716, 214, 0}, 6},
    {"OutcomeSortBtn", {896, 214, 0}, 5},  {"TormentSortBtn", {1066, 214, 0}, 4},
    {"ScoreSortBtn", {1223, 214, 0}, 3},   {"TimeSortBtn", {1421, 214, 0}, 2},
};

VYR_CLASS(DskRunHistoryFrame, DskGUIFrame)

DskRunHistoryFrame::DskRunHistoryFrame(std::string name) : DskGUIFrame(std::move(name)) {
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile)); file) ImportLayout(file.Get());
  BindWidgets();
  CreatePadMarks();
}

DskRunHistoryFrame::~DskRunHistoryFrame() = default;

namespace {

bool IsHidden(const Vyr::Point3D<float>& at) { return at.x == 0 && at.y == 0 && at.z == 0; }

}  // namespace

void DskRunHistoryFrame::CreatePadMarks() {
  const Vyr::Point3D<float> selector = variant_->GetPosition();
  const std::pair<const char*, Vyr::Point3D<float>> marks[4] = {
      {"\\szB", {selector.x - 35, selector.y + 16, selector.z}},
      {"\\szF", {0, 0, 0}},
      {"\\szA", markPositions_[0]},
      {"\\szG", markPositions_[1]}};
  for (const auto& [glyph, at] : marks) {
    marks_.emplace_back(DskStatisticsHelpers::CreateGamepadMark(glyph, at));
    if (!IsHidden(at)) InsertObject(marks_.back().Get());
  }
}

bool DskRunHistoryFrame::CanPadMarkMoveTo(size_t position) const {
  return variant_->GetChoice() == DskStatisticsHelpers::kStandardChoice || (position != 4 && position != 5);
}

DskRunSortButton* DskRunHistoryFrame::GetPadFocusedSortButton() const {
  const float x = marks_[MARK_A]->GetPosition().x;
  for (const auto& button : sortButtons_)
    if (button->GetPosition().x + 7 == x) return button.Get();
  return nullptr;
}

void DskRunHistoryFrame::MovePadFocusRight() {
  if (GetPadFocusedSortButton() == sortButtons_.back().Get()) return;
  for (size_t m = MARK_F; m <= MARK_G; ++m) {
    Vyr::GUITextWidget* mark = marks_[m].Get();
    const Vyr::Point3D<float> at = mark->GetPosition();
    if (IsHidden(at)) {
      mark->SetPosition(markPositions_.front());
      InsertObject(mark);
      continue;
    }
    size_t index = 0;
    while (index < markPositions_.size() && markPositions_[index].x != at.x) ++index;
    if (index + 1 >= markPositions_.size()) {
      mark->SetPosition({0, 0, 0});
      mark->DetachFromParents();
      continue;
    }
    size_t next = index + 1;
    while (next + 1 < markPositions_.size() && !CanPadMarkMoveTo(next)) ++next;
    mark->SetPosition(markPositions_[next]);
  }
}

void DskRunHistoryFrame::MovePadFocusLeft() {
  if (GetPadFocusedSortButton() == sortButtons_.front().Get()) return;
  for (size_t m = MARK_F; m <= MARK_G; ++m) {
    Vyr::GUITextWidget* mark = marks_[m].Get();
    const Vyr::Point3D<float> at = mark->GetPosition();
    if (IsHidden(at)) {
      mark->SetPosition(markPositions_.back());
      InsertObject(mark);
      continue;
    }
    size_t index = 0;
    while (index < markPositions_.size() && markPositions_[index].x != at.x) ++index;
    if (index == 0 || index >= markPositions_.size()) {
      mark->SetPosition({0, 0, 0});
      mark->DetachFromParents();
      continue;
    }
    size_t previous = index - 1;
    while (previous > 0 && !CanPadMarkMoveTo(previous)) --previous;
    mark->SetPosition(markPositions_[previous]);
  }
}

void DskRunHistoryFrame::BindWidgets() {
  close_ = Find<Vyr::GUIWidget>(this, kClosePath);
  if (close_) close_->SetEventId(kCloseId);
  CreateSortButtons();
  list_ = new DskRunHistoryList("Runs");
  InsertObject(list_.Get());
  variant_ = DskStatisticsHelpers::CreateViewSelector(this);
  outcomeTitle_ = Find<Vyr::GUIWidget>(this, "Table title/Outcome");
  tormentTitle_ = Find<Vyr::GUIWidget>(this, "Table title/Torment");
}

void DskRunHistoryFrame::CreateSortButtons() {
  for (const SortButtonPlace& place : kSortButtons) {
    Vyr::StrongRef<DskRunSortButton> button(new DskRunSortButton(place.name));
    button->SetPosition(place.position);
    button->SetEventId(place.eventId);
    button->SetInactive();
    sortButtons_.push_back(button);
    markPositions_.push_back({place.position.x + 7, place.position.y - 20, place.position.z});
    InsertObject(button.Get());
    if (place.eventId == 5) outcomeButton_ = button.Get();
    if (place.eventId == 4) tormentButton_ = button.Get();
  }
  sortButtons_.front()->SetActive();
  sortButtons_.front()->SetDirection(true);
}

int32_t DskRunHistoryFrame::GetSortingFactor(int32_t eventId) {
  if (eventId >= 2 && eventId <= 8) return eventId - 2;
  if (eventId == 9) return DskRunHistory::DATE;
  Vyr::Log(Vyr::LOG_ERROR, "DskRunHistoryFrame::GetSortingFactor -> unexpected factor, sorting by date");
  return DskRunHistory::DATE;
}

void DskRunHistoryFrame::ProcessSortEvent(Vyr::Object* sender) {
  auto* button = Vyr::Cast<DskRunSortButton>(sender);
  if (!button) return;
  if (button->IsActive()) {
    button->SetDirection(!button->GetDirection());
    list_->Reverse();
    list_->Relayout();
    return;
  }
  for (const auto& other : sortButtons_)
    if (other->IsActive()) {
      other->SetInactive();
      break;
    }
  button->SetActive();
  button->SetDirection(true);
  list_->SetSortingFactor(GetSortingFactor(button->GetEventId()));
}

void DskRunHistoryFrame::OnViewChanged() {
  const int32_t view = variant_->GetChoice() == DskStatisticsHelpers::kStandardChoice ? STANDARD : ENDLESS;
  if (view == list_->GetView()) return;
  Vyr::StrongRef<Vyr::GUIWidget> titles = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Table title"));
  for (const auto& title : {outcomeTitle_, tormentTitle_}) {
    if (!title) continue;
    if (view == STANDARD && title->GetParentCount() == 0) titles->InsertObject(title.Get());
    if (view == ENDLESS) title->DetachFromParents();
  }
  for (const auto& button : {outcomeButton_, tormentButton_}) {
    if (!button) continue;
    if (view == STANDARD && button->GetParentCount() == 0) InsertObject(button.Get());
    if (view == ENDLESS) button->DetachFromParents();
  }
  list_->SetView(view);
  list_->Relayout();
  for (const auto& button : sortButtons_)
    if (button->IsActive() && (button->GetEventId() == 5 || button->GetEventId() == 4)) {
      ProcessSortEvent(sortButtons_.front().Get());
      break;
    }
  if (marks_.size() == 4) {
    marks_[MARK_F]->SetPosition({0, 0, 0});
    marks_[MARK_F]->DetachFromParents();
    marks_[MARK_A]->SetPosition(markPositions_[0]);
    marks_[MARK_G]->SetPosition(markPositions_[1]);
    for (Mark m : {MARK_A, MARK_G})
      if (marks_[m]->GetParentCount() == 0) InsertObject(marks_[m].Get());
  }
}

int DskRunHistoryFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskRunSortButtonEventClicked) {
    if (e->param < 2 || e->param > 9) return 1;
    ProcessSortEvent(e->sender);
    return 0;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  if (e->param == kCloseId) {
    NotifyBackRequested();
    return 1;
  }
  if (e->param == DskStatisticsHelpers::kViewSelectorId) {
    OnViewChanged();
    return 0;
  }
  return 1;
}

int DskRunHistoryFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  list_->SetPadScrollAllowed(input.padMode != 0);
  const bool listClosed = !variant_->GetOpenList();
  for (const auto& button : sortButtons_)
    if (auto* layout = Vyr::Cast<Vyr::GUIButton>(button->GetLayout())) layout->SetEnabled(listClosed);
  const bool pad = DskStatisticsHelpers::PadActive();
  for (const auto& mark : marks_) DskStatisticsHelpers::ShowGamepadMark(mark.Get(), pad && !IsHidden(mark->GetPosition()));
  if (close_) DskGamepadHelpers::UpdatePadSprite(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}
