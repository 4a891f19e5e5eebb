#include "game/screens/almanac/general_statistics.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/score_run_event.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

namespace DskGeneralStatistics {

const Label kLabels[15] = {
    {HIGHEST_TORMENT, "Stats group/All list", "Highest torment", "general_highest_torment", 1},
    {HIGHEST_ENDLESS, "Stats group/All list", "Highest endless", "general_endless", 2},
    {FASTEST, "Stats group/Top list", "Fastest", "general_fastest_victory", 1},
    {BEST_SCORE, "Stats group/Top list", "Score best", "general_best_score", 3},
    {TOTAL_SCORE, "Stats group/Top list", "Score total", "general_total_score", 3},
    {TIME_PLAYED, "Stats group/Top list", "Time played", "general_time_played", 3},
    {COMPANIONS, "Stats group/R list", "AI found", "general_companions_met", 3},
    {ARTIFACTS, "Stats group/R list", "Players met", "general_artifacts_gained", 3},
    {CARDS, "Stats group/R list", "Leaderboards", "general_cards_gained", 3},
    {ENEMIES, "Stats group/R list", "Enemies", "general_enemies_killed", 3},
    {ENCOUNTERS, "Stats group/L list", "Encounters total", "general_total_encounters", 3},
    {SINGLE_ENCOUNTERS, "Stats group/L list", "Encounters single", "general_single_encounters", 3},
    {MULTI_ENCOUNTERS, "Stats group/L list", "Encounters multi", "general_multi_encounters", 3},
    {VICTORIES, "Stats group/L list", "Victory", "general_victory_no", 1},
    {DEFEATS, "Stats group/L list", "Defeats", "general_defeat_no", 3},
};

namespace {

int32_t CountEvents(DskCharacterInstanceBase* hero, uint8_t type) {
  int32_t count = 0;
  for (const auto& event : hero->GetEventLog())
    if (event && event->GetType() == type) ++count;
  return count;
}

int32_t GroupSize(DskCharacterInstanceBase* hero, Vyr::VyrGroup group) {
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(group, members);
  return static_cast<int32_t>(members.size());
}

}  // namespace

Selection AssignCharacters(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                           const DskCharacterClass* heroClass) {
  Selection out;
  for (DskCharacterInstanceBase* hero : heroes) {
    if (!hero) continue;
    if (heroClass && hero->GetCharacterClass() != heroClass) continue;
    if (view != DskStatisticsHelpers::STANDARD) {
      if (hero->gameVariant != view) continue;
    } else if (torment != -1 && hero->SumTormentPoints() != torment) {
      // The standard view does not look at the variant: endless runs count there too.
      continue;
    }
    if (Vyr::Cast<DskCharacterInstanceSingle>(hero)) {
      out.single.push_back(hero);
    } else if (Vyr::Cast<DskCharacterInstanceMultiLocal>(hero)) {
      out.coop.push_back(hero);
    } else {
      Vyr::Log(Vyr::LOG_WARNING, "DskGeneralStatistics::AssignCharacters -> unexpected character type");
    }
  }
  return out;
}

void AccumulateRun(DskCharacterInstanceBase* hero, Result& r) {
  const bool won = DskGUIHelpers::RunWasVictorius(hero);
  const auto time = static_cast<int32_t>(DskStatisticsHelpers::RunTime(hero));
  const int32_t score = hero->GetCharParam(CP_XP);
  const bool standard = hero->gameVariant == GAME_VARIANT_STANDARD;
  if (standard) {
    r[HIGHEST_TORMENT] = std::max(r[HIGHEST_TORMENT], hero->SumTormentPoints());
    if (won && (r[FASTEST] == 0 || time < r[FASTEST])) r[FASTEST] = time;
  }
  if (score > 0) {
    r[BEST_SCORE] = std::max(r[BEST_SCORE], score);
    r[TOTAL_SCORE] += score;
  }
  r[TIME_PLAYED] += time;
  for (const auto& event : hero->GetEventLog()) {
    if (!event) continue;
    switch (event->GetType()) {
      case DskRunEvent::TYPE_ADD_ARTIFACT: ++r[ARTIFACTS]; break;
      case DskRunEvent::TYPE_ADD_CARD: ++r[CARDS]; break;
      case DskRunEvent::TYPE_ADVENTURE_SELECTION: ++r[ENCOUNTERS]; break;
      case DskRunEvent::TYPE_SCORE: {
        const uint32_t kind = static_cast<DskScoreRunEvent*>(event.Get())->scoreType;
        if (kind >= 101 && kind <= 103) ++r[ENEMIES];
        break;
      }
      default: break;
    }
  }
  if (standard && won) ++r[VICTORIES];
  if (!won) ++r[DEFEATS];
  if (hero->gameVariant == GAME_VARIANT_ENDLESS && hero->GetCharParam(CP_FLOOR) > 0)
    r[HIGHEST_ENDLESS] = std::max(r[HIGHEST_ENDLESS], hero->GetCharParam(CP_FLOOR));
}

Result ComputeStatistics(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                         const DskCharacterClass* heroClass) {
  Result r;
  for (int32_t id = 1; id <= 15; ++id) r[id] = 0;
  const Selection runs = AssignCharacters(heroes, torment, view, heroClass);
  for (DskCharacterInstanceBase* hero : runs.single) {
    AccumulateRun(hero, r);
    r[COMPANIONS] += GroupSize(hero, DskCharacterInstanceBase::PAST_COMPANIONS) +
                     GroupSize(hero, DskCharacterInstanceBase::PARTY);
    r[SINGLE_ENCOUNTERS] += CountEvents(hero, DskRunEvent::TYPE_ADVENTURE_SELECTION);
  }
  for (DskCharacterInstanceBase* hero : runs.coop) {
    AccumulateRun(hero, r);
    r[MULTI_ENCOUNTERS] += CountEvents(hero, DskRunEvent::TYPE_ADVENTURE_SELECTION);
  }
  return r;
}

}  // namespace DskGeneralStatistics

namespace {

using namespace DskGeneralStatistics;
using DskStatisticsHelpers::ENDLESS;
using DskStatisticsHelpers::STANDARD;

using DskStatisticsHelpers::Find;
using DskStatisticsHelpers::RegisterControls;

}  // namespace

void DskGeneralStatisticsFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls (above paper treatment)", DskGUIFrame::ABOVE_PAPER,
                                               Vyr::GUIWidget::StaticClass()));
}

namespace {

std::string AnimObjOfClass(DskCharacterClass* heroClass) {
  return heroClass ? DskGUIHelpers::GetDefaultOutfitAnimObj(heroClass->GetName()) : std::string();
}

}  // namespace

// DskGeneralStatisticsWidget

VYR_IMPLEMENT_CLASS(DskGeneralStatisticsWidget, "DskGeneralStatisticsWidget",
                    &Vyr::NamedFactoryOf<DskGeneralStatisticsWidget>,
                    &Vyr::DefaultFactoryOf<DskGeneralStatisticsWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskGeneralStatisticsWidget, Vyr::GUIWidget))

DskGeneralStatisticsWidget::DskGeneralStatisticsWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskGeneralStatisticsWidget::~DskGeneralStatisticsWidget() = default;

void DskGeneralStatisticsWidget::InsertLayout(Vyr::GUIWidget* layout) {
  layout_ = Vyr::AdoptRef(layout ? layout : new Vyr::GUIWidget("layout"));
  InsertObject(layout_.Get());
  SetSize(layout_->GetSize());
}

void DskGeneralStatisticsWidget::LoadLayout(int32_t view) {
  InsertLayout(DskGUIHelpers::LoadVyrFile(kClassLayout[view == ENDLESS ? 1 : 0]));
  BindLabels(view);
  portrait_ = Vyr::AdoptRef(GetWidgetOrCreate<DskCharacterWidget>(layout_.Get(), "CharacterWidget",
                                                                    "DskCharacterWidget"));
}

void DskGeneralStatisticsWidget::BindLabels(int32_t view) {
  labels_.clear();
  const uint8_t bit = view == ENDLESS ? 2 : 1;
  for (const Label& label : kLabels) {
    if (!(label.views & bit)) continue;
    Vyr::StrongRef<Vyr::GUIWidget> group = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), label.group));
    Vyr::StrongRef<Vyr::GUITextWidget> text = Vyr::AdoptRef(GetWidgetOrCreateText(group.Get(), label.widget));
    labels_[label.id] = {text, label.text};
  }
  title_ = Vyr::AdoptRef(GetWidgetOrCreateText(layout_.Get(), "Title"));
}

void DskGeneralStatisticsWidget::SetClass(DskCharacterClass* heroClass) {
  if (title_ && heroClass) {
    title_->SetUseTable(false);
    title_->SetLabel(DskStatisticsHelpers::ClassText(heroClass, "_disp_name_cap"));
  }
  class_ = heroClass;
  if (portrait_ && heroClass) portrait_->RequestAnimObjPath(AnimObjOfClass(heroClass));
}

Vyr::GUITextWidget* DskGeneralStatisticsWidget::GetLabel(int32_t id) const {
  auto it = labels_.find(id);
  return it != labels_.end() ? it->second.first.Get() : nullptr;
}

void DskGeneralStatisticsWidget::SetValues(int32_t /*view*/, const Result& result) {
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  for (const auto& [id, label] : labels_) {
    auto value = result.find(id);
    std::string text;
    if (id == FASTEST || id == TIME_PLAYED)
      text = DskGUIHelpers::FormatTime(value != result.end() ? static_cast<float>(value->second) : 0.0f);
    else if (value != result.end())
      text = std::to_string(value->second);
    else
      continue;
    const std::string pattern = strings.GetString(label.second);
    label.first->SetUseTable(false);
    label.first->SetLabel(Vyr::FormatString(pattern, 1, text));
  }
}

// DskCombinedCharactersStatisticsWidget

VYR_IMPLEMENT_CLASS(DskCombinedCharactersStatisticsWidget, "DskCombinedCharactersStatisticsWidget",
                    &Vyr::NamedFactoryOf<DskCombinedCharactersStatisticsWidget>,
                    &Vyr::DefaultFactoryOf<DskCombinedCharactersStatisticsWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskCombinedCharactersStatisticsWidget, DskGeneralStatisticsWidget))

DskCombinedCharactersStatisticsWidget::DskCombinedCharactersStatisticsWidget(std::string name)
    : DskGeneralStatisticsWidget(std::move(name)) {}

DskCombinedCharactersStatisticsWidget::~DskCombinedCharactersStatisticsWidget() = default;

void DskCombinedCharactersStatisticsWidget::LoadLayout(int32_t view) {
  InsertLayout(DskGUIHelpers::LoadVyrFile(kAllLayout[view == ENDLESS ? 1 : 0]));
  BindLabels(view);
  if (DskCharacterManager* manager = DskCharacterManager::Instance())
    for (DskCharacterClass* heroClass : manager->Classes().Members()) AddClass(heroClass);
}

void DskCombinedCharactersStatisticsWidget::AddClass(DskCharacterClass* heroClass) {
  if (!heroClass) return;
  static const std::pair<const char*, const char*> kPortraits[] = {
      {"rogue", "RogueWidget"}, {"warrior", "WarriorWidget"}, {"mage", "MageWidget"}};
  for (const auto& [className, widget] : kPortraits) {
    if (heroClass->GetName() != className) continue;
    auto portrait = Find<DskCharacterWidget>(layout_.Get(), widget);
    if (!portrait) return;
    portrait->RequestAnimObjPath(AnimObjOfClass(heroClass));
    portraits_.push_back(portrait);
    return;
  }
}

// DskGeneralStatisticsFrame

VYR_CLASS(DskGeneralStatisticsFrame, DskGUIFrame)

DskGeneralStatisticsFrame::DskGeneralStatisticsFrame(std::string name) : DskGUIFrame(std::move(name)) {
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile)); file) ImportLayout(file.Get());
  torment_ = new DskTormentSelectorWidget("Torment selector");
  torment_->SetPosition({560, 90, 0});
  InsertObject(torment_.Get());
  BindWidgets();
  StartThread();
  CreatePadMarks();
  UpdateScrollbarVisibility();
}

void DskGeneralStatisticsFrame::CreatePadMarks() {
  const Vyr::Point3D<float> selector = variant_->GetPosition();
  const Vyr::Point3D<float> frame = GetAbsolutePosition();
  auto relative = [&frame](Vyr::GUIWidget* button, float dx, float dy) {
    const Vyr::Point3D<float> at = button ? button->GetAbsolutePosition() : frame;
    return Vyr::Point3D<float>{at.x - frame.x + dx, at.y - frame.y + dy, 0};
  };
  const std::pair<const char*, Vyr::Point3D<float>> marks[3] = {
      {"\\szB", {selector.x - 35, selector.y + 16, selector.z}},
      {"\\szF", relative(torment_->GetDecrease(), -40, 10)},
      {"\\szG", relative(torment_->GetIncrease(), 60, 10)}};
  for (const auto& [glyph, at] : marks) {
    marks_.emplace_back(DskStatisticsHelpers::CreateGamepadMark(glyph, at));
    InsertObject(marks_.back().Get());
  }
}

DskGeneralStatisticsFrame::~DskGeneralStatisticsFrame() {
  // Joins the worker, which fills the runs held here.
  delete worker_;
  worker_ = nullptr;
}

void DskGeneralStatisticsFrame::BindWidgets() {
  close_ = Find<Vyr::GUIWidget>(this, kClosePath);
  if (close_) close_->SetEventId(kCloseId);
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "List"));
  list_->DetachFromParents();
  InsertObject(list_.Get(), ABOVE_PAPER, 1);
  scroll_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(this, "Scroll"));
  spinner_ = Find<Vyr::GUISpriteWidget>(this, "Spinner");
  variant_ = DskStatisticsHelpers::CreateViewSelector(this);
}

void DskGeneralStatisticsFrame::StartThread() {
  runs_ = new DskSavedRuns;
  auto* worker = new DskSavedRunsThread(runs_.Get());
  delete worker_;
  worker_ = worker;
  worker_->Start();
}

const std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>>& DskGeneralStatisticsFrame::GetBlocks(
    int32_t view) const {
  static const std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>> kNone;
  auto it = blocks_.find(view);
  return it != blocks_.end() ? it->second : kNone;
}

int DskGeneralStatisticsFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskTormentEventLevelChanged::kKind)
    return OnTormentChanged(static_cast<Vyr::Event*>(event)->param);
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case kCloseId:
      NotifyBackRequested();
      return 1;
    case DskStatisticsHelpers::kViewSelectorId:
      SetView(variant_ && variant_->GetChoice() == DskStatisticsHelpers::kEndlessChoice ? ENDLESS : STANDARD);
      return 0;
    default:
      return 1;
  }
}

void DskGeneralStatisticsFrame::AddClassBlock(int32_t view, DskCharacterClass* heroClass) {
  Vyr::StrongRef<DskGeneralStatisticsWidget> block(new DskGeneralStatisticsWidget("Statistics widget"));
  block->LoadLayout(view);
  block->SetClass(heroClass);
  block->SetValues(view_, ComputeStatistics(runs_->Heroes(), -1, view, heroClass));
  if (view == view_) list_->InsertObject(block.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
  blocks_[view].push_back(block);
}

void DskGeneralStatisticsFrame::FillStatistics() {
  blocks_[STANDARD];
  blocks_[ENDLESS];
  const std::vector<DskCharacterInstanceBase*> heroes = runs_->Heroes();
  for (int32_t view : {STANDARD, ENDLESS}) {
    Vyr::StrongRef<DskGeneralStatisticsWidget> all(new DskCombinedCharactersStatisticsWidget("Statistics widget"));
    all->LoadLayout(view);
    all->SetValues(view, ComputeStatistics(heroes, -1, view, nullptr));
    if (view == STANDARD) list_->InsertObject(all.Get());
    blocks_[view].push_back(all);
    if (DskCharacterManager* manager = DskCharacterManager::Instance())
      for (DskCharacterClass* heroClass : manager->Classes().Members()) AddClassBlock(view, heroClass);
  }
  list_->Arrange();
  if (UpdateScrollbarVisibility()) DskStatisticsHelpers::UpdateScrollRange(scroll_.Get(), list_.Get());
}

void DskGeneralStatisticsFrame::SetView(int32_t view) {
  if (view == view_) return;
  view_ = view;
  DskStatisticsHelpers::ClearList(list_.Get());
  for (const auto& block : GetBlocks(view)) list_->InsertObject(block.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
  list_->Arrange();
  if (scrollEnabled_) DskStatisticsHelpers::ScrollList(scroll_.Get(), list_.Get(), 0, 0);
  if (view == ENDLESS) {
    torment_->DetachFromParents();
    return;
  }
  torment_->SetSelected(DskTormentSelectorWidget::kAllLevels);
  torment_->UpdateLabel();
  torment_->Refresh();
  if (torment_->GetParentCount() == 0) InsertObject(torment_.Get());
  OnTormentChanged(DskTormentSelectorWidget::kAllLevels);
}

int DskGeneralStatisticsFrame::OnTormentChanged(int32_t torment) {
  if (!runs_ || worker_) return 0;
  const std::vector<DskCharacterInstanceBase*> heroes = runs_->Heroes();
  for (Vyr::Object* child : DskStatisticsHelpers::ListItems(list_.Get()))
    if (auto* block = Vyr::Cast<DskGeneralStatisticsWidget>(child))
      block->SetValues(view_, ComputeStatistics(heroes, torment, STANDARD, block->GetHeroClass()));
  return 0;
}

bool DskGeneralStatisticsFrame::UpdateScrollbarVisibility() {
  scrollEnabled_ = DskStatisticsHelpers::UpdateScrollbarVisibility(scroll_.Get(), list_.Get(), this);
  return scrollEnabled_;
}

int DskGeneralStatisticsFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (spinner_) spinner_->SetRotation(spinner_->GetRotation() + static_cast<float>(dt));
  if (worker_ && !worker_->IsRunning()) {
    if (spinner_) spinner_->DetachFromParents();
    delete worker_;
    worker_ = nullptr;
    FillStatistics();
  }
  if (scrollEnabled_) {
    const bool listOpen = variant_ && variant_->GetOpenList();
    DskStatisticsHelpers::ScrollList(scroll_.Get(), list_.Get(),
                                     listOpen ? 0 : DskStatisticsHelpers::PadScroll(dt, false), dt);
  }
  const bool pad = DskStatisticsHelpers::PadActive();
  const bool standard = !variant_ || variant_->GetChoice() != DskStatisticsHelpers::kEndlessChoice;
  for (size_t i = 0; i < marks_.size(); ++i)
    DskStatisticsHelpers::ShowGamepadMark(marks_[i].Get(), pad && (i == 0 || standard));
  if (close_) DskGamepadHelpers::UpdatePadSprite(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}
