/*
 * Works out once, in the constructor, which prompts to show after the victory: BuildPrompts loads
 * the saved heroes into the frame, ChoosePrompts tests them, and CreatePromptWidget makes a widget
 * for each result. The frame is then stretched to fit the prompts and centred. The close button
 * and the pad's B both end in Close, which tells the parents before the frame goes. close_ and
 * prompts_ must be bound before the rest runs, since later code uses them without a null test.
 */
#include "game/screens/torment_screens/final_torment_victory_frame.h"

#include <set>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/common/character_widgets.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

const char DskFinalTormentEventClosed::kKind = 0;

void DskFinalTormentVictoryFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Returns string table ids, not display text; null marks an unknown prompt, which
// CreatePromptWidget reports as a failure.
const char* PromptText(int32_t prompt) {
  switch (prompt) {
    case DskFinalTormentVictoryFrame::OTHER_CLASSES: return "final_torment_other_classes_prompt";
    case DskFinalTormentVictoryFrame::MULTIPLAYER: return "final_torment_multiplayer_prompt";
    case DskFinalTormentVictoryFrame::SINGLEPLAYER: return "final_torment_singleplayer_prompt";
    case DskFinalTormentVictoryFrame::COMPANIONS: return "final_torment_companions_prompt";
    default: return nullptr;
  }
}

}  // namespace

VYR_CLASS(DskFinalTormentVictoryFrame, Vyr::GUIFrame)

DskFinalTormentVictoryFrame::DskFinalTormentVictoryFrame(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true) {
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile)); file) Import(0, file.Get());
  // Parts the file lacks are empty stand-ins, with the lookup's warning, never null.
  close_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/Close"));
  close_->SetEventId(kCloseEventId);
  prompts_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "widget_list"));
  // Needs prompts_, which it fills and resizes. Pad navigation is rebuilt afterwards, when the
  // prompts are in place.
  BuildPrompts();
  RebuildPadNavigation(true);
}

DskFinalTormentVictoryFrame::~DskFinalTormentVictoryFrame() {
  prompts_.Reset();
  close_.Reset();
}

void DskFinalTormentVictoryFrame::SetVictoryText(const std::string& prefix) {
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  Vyr::StrongRef<Vyr::GUITextWidget> description = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Description"));
  // The name's id is built from the prefix: "knight" would look up "knight_disp_name", and the
  // result is put into the description string.
  description->SetLabel(Vyr::FormatString(strings.GetString("final_torment_victory_desc"), 1,
                                          strings.GetString(prefix + "_disp_name")));
}

// The returned widget carries a reference that the caller must take over, as BuildPrompts does
// with AdoptRef. Null means an unknown prompt or a file that did not load.
Vyr::GUIWidget* DskFinalTormentVictoryFrame::CreatePromptWidget(int32_t prompt) {
  const char* text = PromptText(prompt);
  if (!text) {
    return Vyr::Fail("DskFinalTormentVictoryFrame::CreatePromptWidget -> unexpected prompt");
  }
  Vyr::GUIWidget* widget = DskGUIHelpers::LoadVyrFile(kPromptFile);
  if (!widget) {
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", kPromptFile);
    return nullptr;
  }
  Vyr::StrongRef<Vyr::GUITextWidget> label = Vyr::AdoptRef(GetWidgetOrCreateText(widget, "text"));
  // The text is a string id the label looks up as it is drawn.
  label->SetUseTable(true);
  label->SetLabel(text);
  return widget;
}

// Reads the heroes from kCharacterGroup, so BuildPrompts must load them first. The order of the
// tests is the order on screen: companions, single player, multiplayer, other classes.
std::vector<int32_t> DskFinalTormentVictoryFrame::ChoosePrompts() {
  std::vector<DskCharacterInstanceBase*> heroes;
  {
    std::vector<Vyr::Object*> objects;
    EnumObjects(kCharacterGroup, objects);
    for (Vyr::Object* object : objects)
      if (auto* hero = Vyr::Cast<DskCharacterInstanceBase>(object)) heroes.push_back(hero);
  }
  std::vector<int32_t> prompts;
  DuskvaneGame* game = DuskvaneGame::Instance();
  // Without a game the experience is 0, so a companion with any unlock requirement counts as
  // locked.
  const uint64_t experience = game ? SumMapCounts(game->GetDuskvaneData().classProgress) : 0;
  if (DskCompanionManager* companions = DskCompanionManager::Instance())
    for (DskCompanionClass* companion : companions->Companions().Members()) {
      const uint32_t needed = companion ? companion->GetUnlockExp() : 0;
      // A requirement of 0 means the companion needs no experience. Reaching the number is enough:
      // with 500 needed, 499 gives the prompt and 500 does not. One locked companion settles it,
      // hence the break.
      if (needed != 0 && needed > experience) {
        prompts.push_back(COMPANIONS);
        break;
      }
    }
  auto any = [&heroes](auto test) {
    for (DskCharacterInstanceBase* hero : heroes)
      if (test(hero)) return true;
    return false;
  };
  // A companion hero counts as single player here. With no heroes at all the test is false, so
  // both this prompt and the multiplayer one are added.
  if (!any([](DskCharacterInstanceBase* hero) {
        return Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero);
      }))
    prompts.push_back(SINGLEPLAYER);
  if (!any([](DskCharacterInstanceBase* hero) { return Vyr::Cast<DskCharacterInstanceMulti>(hero) != nullptr; }))
    prompts.push_back(MULTIPLAYER);
  std::set<DskCharacterClass*> classes;
  if (DskCharacterManager* manager = DskCharacterManager::Instance())
    for (DskCharacterClass* cls : manager->Classes().Members())
      if (cls) classes.insert(cls);
  // Too few heroes cannot cover every class; otherwise each hero's class is struck off in turn.
  bool covered = false;
  // With five classes, four heroes fail at once. Six heroes of classes A, A, B, C, D, E empty the
  // set, the second A erasing nothing. If no classes are known, the set starts empty and counts as
  // covered, so the prompt is left out.
  if (heroes.size() >= classes.size()) {
    covered = classes.empty();
    for (DskCharacterInstanceBase* hero : heroes) {
      if (covered) break;
      classes.erase(hero->GetCharacterClass());
      covered = classes.empty();
    }
  }
  if (!covered) prompts.push_back(OTHER_CLASSES);
  return prompts;
}

void DskFinalTormentVictoryFrame::BuildPrompts() {
  // Puts the heroes of each slot kind into one group of this frame, the group ChoosePrompts lists.
  for (int kind : kSlotKinds) DskLoaderSaver::LoadCharacters(this, kCharacterGroup, kind);
  const std::vector<int32_t> chosen = ChoosePrompts();
  // With nothing to prompt, the frame keeps the size and place it already has.
  if (chosen.empty()) return;
  // The list stacks the prompts one under the other, in the order they were chosen.
  for (int32_t prompt : chosen) {
    Vyr::StrongRef<Vyr::GUIWidget> widget = Vyr::AdoptRef(CreatePromptWidget(prompt));
    // A prompt whose widget could not be made is skipped and not entered in shown_, so no height
    // is reserved for it.
    if (!widget) continue;
    if (prompts_->InsertObject(widget.Get(), Vyr::VYR_GROUP_DEFAULT, 1) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
    shown_.push_back(prompt);
  }
  const float margin = prompts_->GetMargins().y;
  // With a prompt height of 50 and a margin of 10, three prompts would give 170. The list and the
  // frame both grow by that amount, and the bottom part moves by 180, one margin more.
  const float extra = kPromptHeight * static_cast<float>(shown_.size()) + 2 * margin;
  const Vyr::Point2D<float> listSize = prompts_->GetSize();
  prompts_->SetSize({listSize.x, listSize.y + extra});
  const Vyr::Point2D<float> size = GetSize();
  SetSize({size.x, size.y + extra});
  Vyr::StrongRef<Vyr::GUIWidget> bottom = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Bottom"));
  const Vyr::Point3D<float> at = bottom->GetPosition();
  // The close button sits under "Bottom" in the layout, so it moves along with it.
  bottom->SetPosition({at.x, at.y + extra + margin, at.z});
  // Comes last because centring has to use the enlarged size.
  CenterOnScreen();
}

void DskFinalTormentVictoryFrame::Close() {
  // Once closing, later presses neither report again nor restart the disappearing.
  if (GetState() == DISAPPEARING) return;
  DskFinalTormentEventClosed closed;
  // Sent before SwapBack, while the frame is still in place. The event is a local object, so a
  // receiver must not keep a pointer to it.
  SendEventToParents(&closed);
  SwapBack(false);
}

// Returns 0 for the close button's activation, even when Close ignores it because the frame is
// already disappearing, and 1 for other events and for null.
int DskFinalTormentVictoryFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated &&
      static_cast<Vyr::Event*>(event)->param == kCloseEventId) {
    Close();
    return 0;
  }
  return 1;
}

int DskFinalTormentVictoryFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  DskGamepadHelpers::UpdatePadLabel(close_.Get());
  // B presses the close button for the player, who sees it go down.
  if (GetState() != DISAPPEARING && DskGamepadHelpers::PressWidgetOnKeys(close_.Get(), {Vyr::VyrController::BUTTON_B})) {
    Close();
    return 0;
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}
