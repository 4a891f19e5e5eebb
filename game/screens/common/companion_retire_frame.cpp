/*
 * Lets the player choose between two companions and an offered third: retire one of the first two,
 * or reject the offer. SetCompanions fills three panels, and the index 0 to 2 links each companion
 * with its panel, figure and buttons in the parallel arrays. Button events, keys and the gamepad
 * lead to ConfirmRetire, OpenDetails or Close. Retiring takes two steps: ConfirmRetire notes the
 * index and opens a yes/no box, and ProcessEvent carries it out once that box reports acceptance.
 */
#include "game/screens/common/companion_retire_frame.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/facing.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"
#include "engine/storage/string_table.h"
#include "engine/storage/vector_file.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/torment_instance.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"

using namespace DskCompanionRetireFrameShared;

namespace {
constexpr int kKeyLeft = 37, kKeyRight = 39, kKey1 = 49, kKey2 = 50, kKey3 = 51;
// The controller's first button opens the details of the companion under the pointer; the fourth rejects.
constexpr int kPadDetails = 0, kPadReject = 3;
const char* const kPanelNames[DskCompanionRetireFrame::kPanels] = {"cmp1", "cmp2", "cmp3"};

// The text is already final, so the label is told not to look it up in the string table. A path
// that leads to no text widget is ignored.
void SetText(Vyr::Object* root, const std::string& path, const std::string& text) {
  if (auto* label = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(root, path))) {
    label->SetUseTable(false);
    label->SetLabel(text);
  }
}

void BlockInputThisFrame() { Vyr::Root::Get()->GetInputState().blocked = 1; }
}  // namespace

namespace DskCompanionRetireFrameShared {

void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// The companion class's name text id: its object name and "_name".
std::string NameId(DskCharacterInstanceCompanion* companion) {
  // A companion without a class falls back to its own object name.
  DskCompanionClass* cls = companion->GetCompanionClass();
  return (cls ? cls->GetName() : companion->GetName()) + "_name";
}

// The format must take two ints, current before maximum. Two ints of 11 characters with a slash
// and the terminator need 24 bytes, so "%d/%d" fits in the 32.
std::string HitPoints(DskCharacterInstanceCompanion* companion, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, companion->GetCharParam(CP_CURRENT_HP), companion->GetCharParam(CP_MAX_HP));
  return text;
}

}  // namespace DskCompanionRetireFrameShared

// ProcessEvent tells event kinds apart by address, so the value 0 carries no meaning.
const char DskCompanionRetiredEvent = 0;

VYR_IMPLEMENT_CLASS(DskCompanionRetireFrame, "DskCompanionRetireFrame", &Vyr::NamedFactoryOf<DskCompanionRetireFrame>,
                    &Vyr::DefaultFactoryOf<DskCompanionRetireFrame>, nullptr, &RegisterControls,
                    VYR_BASE(DskCompanionRetireFrame, Vyr::GUIFrame))

DskCompanionRetireFrame::DskCompanionRetireFrame(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  DskGUIHelpers::ImportFrameFile(*this, kFrameFile);
}

DskCompanionRetireFrame::~DskCompanionRetireFrame() = default;

void DskCompanionRetireFrame::SetCompanions(DskCharacterInstanceCompanion* first, DskCharacterInstanceCompanion* second,
                                            DskCharacterInstanceCompanion* offered) {
  // The order fixes what each index allows: 0 and 1 can be retired, 2 can only be rejected.
  DskCharacterInstanceCompanion* const shown[kPanels] = {first, second, offered};
  for (int i = 0; i < kPanels; ++i) {
    companions_[static_cast<size_t>(i)] = shown[i];
    FillCompanionPanel(Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(this, kPanelNames[i])), shown[i], i);
  }
}

// Without a panel or companion nothing is stored, so the panel and button entries of that index
// stay as they were; the other methods test them for null before use. Icons are appended to the
// grids without emptying them, so a panel is expected to be filled once.
void DskCompanionRetireFrame::FillCompanionPanel(Vyr::GUIWidget* panel, DskCharacterInstanceCompanion* companion,
                                                 int index) {
  if (!panel || !companion) return;
  const auto at = static_cast<size_t>(index);
  panels_[at] = panel;
  DskCompanionClass* cls = companion->GetCompanionClass();
  SetText(panel, "title", OrvLocalizedText(NameId(companion)));
  SetText(panel, "hp group/hp_value", HitPoints(companion, "%d/%d"));
  if (auto* torments = Vyr::Cast<OrvWidgetGrid>(GUIUtils::FindByPath(panel, "torments")))
    for (DskCharacterInstanceBase::Group group :
         {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS}) {
      std::vector<Vyr::Object*> held;
      companion->EnumObjects(group, held);
      for (Vyr::Object* object : held)
        if (auto* torment = Vyr::Cast<DskTormentInstance>(object)) {
          Vyr::StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
          icon->SetTorment(torment, 0);
          torments->InsertObject(icon.Get(), Vyr::GUIWidget::WIDGETS, 1);
        }
    }
  // Without a class, the description and class name keep what the panel already had.
  if (cls) {
    SetText(panel, "description", cls->GetDescription());
    if (auto* label = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(panel, "class_name"))) {
      const DskGUIHelpers::CompanionClassLabel text = DskGUIHelpers::GetCompanionClassLabel(cls);
      label->SetUseTable(false);
      label->SetLabel(text.text);
      label->SetColor(Vyr::Color(text.colour));
    }
  }
  DskCharacterLook* look = companion->GetLook();
  if (auto* image = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(panel, "avatar_btn/image"))) {
    // The portrait comes from the companion's own look, the figure further down from the look of
    // its class. Without a look, the default texture is shown and the sprite id stays untouched.
    image->SetTexture(look ? look->GetAvatarTexture()
                           : Vyr::TextureManager::Get()->GetTexture(DskCharacterLook::kDefaultAvatarTexture, false));
    if (look) image->SetSpriteId(look->defaultAvatar);
  }
  if (DskCharacterLook* figure = cls ? cls->GetCharacterLook() : nullptr) {
    // GetWidgetOrCreate hands over a reference, which AdoptRef takes without adding a second one.
    avatars_[at] = Vyr::AdoptRef(
        GetWidgetOrCreate<Vyr::HierHierarchyWidget>(panel, "avatar group/char_hierarchy", "HierHierarchyWidget"));
    avatars_[at]->SetHierarchyPath(figure->dungHierarchy);
  }
  if (auto* artifacts = Vyr::Cast<OrvWidgetGrid>(GUIUtils::FindByPath(panel, "artifact_grid"))) {
    std::vector<Vyr::Object*> held;
    companion->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, held);
    for (Vyr::Object* object : held) {
      auto* artifact = Vyr::Cast<DskArtifactInstance>(object);
      // Artifacts without a class, or whose class is not marked visible, get no icon.
      if (!artifact || !artifact->GetArtifactClass() || !artifact->GetArtifactClass()->isVisible) continue;
      Vyr::StrongRef<DskArtifactWidget> icon(new DskArtifactWidget("art"));
      icon->SetArtifactInstance(artifact);
      artifacts->InsertObject(icon.Get(), Vyr::GUIWidget::WIDGETS, 1);
    }
  }
  detailsButtons_[at] = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(panel, "details_btn"));
  actionButtons_[at] = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(panel, index < 2 ? "Retire" : "Reject"));
}

DskMessageBox* DskCompanionRetireFrame::GetConfirmBox() const { return confirmBox_.GetAs<DskMessageBox>(); }

// A box that is already disappearing counts as closed, so keys and gamepad work again during its
// exit.
bool DskCompanionRetireFrame::IsConfirmOpen() const {
  DskMessageBox* box = GetConfirmBox();
  return box && box->GetState() != Vyr::GUIFrame::DISAPPEARING;
}

// The index is kept because the acceptance event only says which box sent it. An index without a
// companion leaves the name in the question empty.
void DskCompanionRetireFrame::ConfirmRetire(int32_t index) {
  pendingRetire_ = index;
  DskCharacterInstanceCompanion* companion =
      index >= 0 && index < kPanels ? companions_[static_cast<size_t>(index)].Get() : nullptr;
  Vyr::StrongRef<DskMessageBox> box =
      DskMessageBox::CreateYesNo("Confirm", companion ? NameId(companion) : "", "comp_retire_confirm");
  // The acceptance reaches ProcessEvent through this registration, which then compares the sender
  // with confirmBox_.
  box->AddObserver(this);
  DskGameCommonGUI::InsertWindow(box.Get());
  confirmBox_ = box.Get();
  // Keeps the press that opened the box from also acting on it in the same frame.
  BlockInputThisFrame();
}

void DskCompanionRetireFrame::Close() { SwapBack(false); }

// The index must lie from 0 to kPanels - 1, as it is not checked here; both callers guarantee
// that.
void DskCompanionRetireFrame::OpenDetails(int32_t index) {
  DskCharacterInstanceCompanion* companion = companions_[static_cast<size_t>(index)].Get();
  if (!companion) return;
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->OpenCharacterDetails(companion, true);
  // The press that opened the details is not also a click on the frame beneath them.
  BlockInputThisFrame();
}

// Called on every update, but adds targets only while the list is empty, so the positions are
// those of the first successful call. The pointer goes to the centre of a button: one at x 100 and
// 80 wide is targeted at 140.
void DskCompanionRetireFrame::RegisterPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation || !navigation->targets.empty()) return;
  for (const auto& button : actionButtons_) {
    if (!button) continue;
    const Vyr::Point3D<float> at = button->GetAbsolutePosition();
    const Vyr::Point2D<float> size = button->GetSize();
    Vyr::AddPadNavigationTarget(*navigation, false, button.Get(), -1, at.x + size.x / 2, at.y + size.y / 2, at.x, at.y,
                                at.x + size.x, at.y + size.y, 0, 0);
  }
}

bool DskCompanionRetireFrame::UpdatePadAndDetails(Vyr::Point3D<float> offset) {
  Vyr::GUIButton* reject = actionButtons_[kPanels - 1].Get();
  // Done before the early return, so the button's gamepad sprite stays current while the box is
  // open.
  if (reject) DskGamepadHelpers::UpdatePadSprite(reject);
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (IsConfirmOpen() || input.blocked) return false;
  if (reject && DskGamepadHelpers::PressWidgetOnKeys(reject, {kPadReject})) {
    Close();
    return true;
  }
  const bool pad = input.padMode != 0;
  for (int i = 0; i < kPanels; ++i) {
    const auto at = static_cast<size_t>(i);
    Vyr::GUIButton* action = actionButtons_[at].Get();
    Vyr::GUIWidget* panel = panels_[at].Get();
    // The action button decides whether a companion is pointed at, not the whole panel. Its
    // parent's place on screen is the sum of the offset, the frame's position and the panel's
    // position.
    const bool pointed = action && panel && action->IsMouseOver(offset + GetPosition() + panel->GetPosition());
    if (Vyr::GUIButton* details = detailsButtons_[at].Get()) DskGamepadHelpers::UpdatePadLabel(details, pointed && pad);
    if (pointed && pad && input.activePad && input.activePad->IsPressed(kPadDetails)) {
      OpenDetails(i);
      return true;
    }
  }
  return false;
}

// Returns 0 for an event handled here; the rest go on to the base frame.
int DskCompanionRetireFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == RETIRE_FIRST || id == RETIRE_SECOND) {
      // The subtraction gives the panel index 0 or 1, which relies on the two ids being
      // consecutive.
      ConfirmRetire(id - RETIRE_FIRST);
      return 0;
    }
    if (id == REJECT) {
      Close();
      return 0;
    }
    // The details ids form a run of kPanels values, so DETAILS_FIRST + 2 opens the offered
    // companion.
    if (id >= DETAILS_FIRST && id < DETAILS_FIRST + kPanels) {
      OpenDetails(id - DETAILS_FIRST);
      return 0;
    }
  }
  // Acceptance from another box is passed on. The sender must be non-null, since otherwise it
  // would match an empty confirmBox_. The index test leaves out the offered companion, which
  // cannot be retired.
  if (event->kind == &DskMessageBoxAcceptedEvent && static_cast<Vyr::Event*>(event)->sender &&
      static_cast<Vyr::Event*>(event)->sender == confirmBox_.Get() && (pendingRetire_ == 0 || pendingRetire_ == 1)) {
    // Holds the companion through Retire and both notifications, even if its other owners let go
    // of it.
    Vyr::StrongRef<DskCharacterInstanceCompanion> retired(companions_[static_cast<size_t>(pendingRetire_)]);
    if (retired) {
      retired->Retire();
      // Sent after Retire, so receivers find the companion already retired. The notice lives on
      // the stack and must not be kept.
      DskCompanionRetired notice(retired.Get(), this);
      NotifyObservers(&notice);
      SendEventToParents(&notice);
    }
    Close();
    return 0;
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

// Passes on the vector from origin to point: a pointer at (150, 100) and a figure at (100, 100)
// give (50, 0).
int32_t DskCompanionRetireFrame::FacingAngle(float pointX, float pointY, float originX, float originY) {
  // The figures' one facing rule, on screen axes.
  return EmwView::DirectionOfVector(pointX - originX, pointY - originY);
}

int DskCompanionRetireFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  RegisterPadTargets();
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // While the input is blocked the figures keep their last direction instead of following the
  // cursor.
  if (!input.blocked)
    for (const auto& figure : avatars_) {
      if (!figure) continue;
      const Vyr::Point3D<float> at = figure->GetAbsolutePosition();
      const int32_t direction = FacingAngle(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY), at.x, at.y);
      if (figure->GetDirection() != direction) figure->SetDirection(direction);
    }
  // Keys are ignored while the box is open; otherwise a second press would change pendingRetire_
  // beneath a question that names another companion.
  if (!IsConfirmOpen()) {
    if (input.IsKeyPressed(kKey1) || input.IsKeyPressed(kKeyLeft)) {
      ConfirmRetire(0);
      return 0;
    }
    if (input.IsKeyPressed(kKey2) || input.IsKeyPressed(kKeyRight)) {
      ConfirmRetire(1);
      return 0;
    }
    if (input.IsKeyPressed(kKey3)) {
      Close();
      return 0;
    }
  }
  // A gamepad action ends the update here, so the base frame does not handle the same press again.
  if (UpdatePadAndDetails(offset)) return 0;
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

// ---- companion slot ----
