/*
 * Builds the notice in two steps: InitLayout loads the frame and the widget and looks up the
 * controls, then Setup fills them from the modifier's torment. Setup must come second, because it
 * writes to the controls InitLayout found. The OK button and the pad meet in ProcessEvent, which
 * closes the notice on an activation carrying kOkEventId.
 */
#include "game/screens/torment_screens/endless_permanent_modifier_info_gui.h"

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/gui_utils.h"

void DskEndlessPermanentModifierInfoGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls (below paper treatment)", DskGUIFrame::CONTROLS,
                                               Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls (above paper treatment)", DskGUIFrame::ABOVE_PAPER,
                                               Vyr::GUIWidget::StaticClass()));
}

namespace {

template <class T>
T* Find(Vyr::Object* root, const std::string& path) {
  // A null root gives null. The code using the results tests for null, so a widget file without
  // one of the controls still gives a notice.
  return root ? Vyr::Cast<T>(GUIUtils::FindByPath(root, path)) : nullptr;
}

}  // namespace

VYR_CLASS(DskEndlessPermanentModifierInfoGUI, DskGUIFrame)

DskEndlessPermanentModifierInfoGUI::DskEndlessPermanentModifierInfoGUI(std::string name)
    : DskGUIFrame(std::move(name)) {
  InitLayout();
}

DskEndlessPermanentModifierInfoGUI::DskEndlessPermanentModifierInfoGUI(DskEndlessModifierInstance* modifier)
    : DskGUIFrame("Endless Permanent Modifier") {
  InitLayout();
  Setup(modifier);
}

DskEndlessPermanentModifierInfoGUI::~DskEndlessPermanentModifierInfoGUI() {
  ok_.Reset();
  details_.Reset();
  icon_.Reset();
  modifier_.Reset();
}

void DskEndlessPermanentModifierInfoGUI::InitLayout() {
  Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile));
  if (!file) {
    return Vyr::Fail<void>("DskEndlessPermanentModifierInfoGUI::InitLayout() - missing layout file");
  }
  ImportLayout(file.Get());
  Vyr::StrongRef<Vyr::GUIWidget> widget(DskGUIHelpers::LoadVyrFile(kWidgetFile));
  // The frame's own layout is already imported at this point; icon_, details_ and ok_ stay null.
  if (!widget) {
    return Vyr::Fail<void>("DskEndlessPermanentModifierInfoGUI::InitLayout() - missing widget file");
  }
  widget->Release();  // LoadVyrFile's reference is now the holder's
  InsertObject(widget.Get(), ABOVE_PAPER);
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  // Centres by halving the space left over: a widget 800 wide on a design width of 1920 sits at x
  // 560.
  const Vyr::Point2D<float> size = widget->GetSize();
  widget->SetPosition({(static_cast<float>(settings.DesignWidth()) - size.x) / 2,
                       (static_cast<float>(settings.DesignHeight()) - size.y) / 2, 0});
  icon_ = Find<Vyr::GUISpriteWidget>(widget.Get(), "Description/icon");
  details_ = Find<Vyr::GUITextWidget>(widget.Get(), "Description/Details");
  ok_ = Find<Vyr::GUIButton>(widget.Get(), "OK");
}

void DskEndlessPermanentModifierInfoGUI::Setup(DskEndlessModifierInstance* modifier) {
  // Stored before the check, so a null also lets go of the previous modifier, while the icon and
  // text stay as they were.
  modifier_ = modifier;
  if (!modifier) {
    return Vyr::Fail<void>("DskEndlessPermanentModifierInfoGUI::Setup() - missing modifier instance");
  }
  DskTormentInstance* torment = modifier->GetTormentInstance();
  DskTormentClass* cls = torment ? torment->GetTormentClass() : nullptr;
  if (cls && icon_) {
    icon_->SetTexture(Vyr::TextureManager::Get()->GetTexture(cls->GetIconTextureName(), false));
    icon_->SetSpriteId(cls->spriteId);
  }
  // cls is set only when torment is, so testing cls also covers the use of torment here.
  if (cls && details_) details_->SetLabel(cls->GetDescription(torment->GetEffectiveParam(), cls->hasParam));
  // Independent of the torment lookup: the button gets its id even when there was no icon or
  // description to fill in.
  if (ok_) ok_->SetEventId(kOkEventId);
}

int DskEndlessPermanentModifierInfoGUI::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared by address, and before the cast that reads param. The result is 1 whether
  // or not the notice closes.
  if (event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kOkEventId)
    SwapBack(false);
  return 1;
}

int DskEndlessPermanentModifierInfoGUI::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const int result = DskGUIFrame::UpdateWidget(dt, offset);
  if (ok_) {
    DskGamepadHelpers::UpdatePadLabel(ok_.Get());
    if (DskGamepadHelpers::PressWidgetOnKeys(ok_.Get(), {kOkPadButton})) {
      // Turns the pad press into the activation event ProcessEvent expects, so both ways of
      // closing share one path. The event lives on the stack and is valid only during the call.
      Vyr::Event pressed(&Vyr::GUIEventActivated, kOkEventId, ok_.Get());
      ProcessEvent(&pressed);
    }
  }
  // Set again on each update, after the frame's own update and the pad check have run.
  Vyr::Root::Get()->GetInputState().blocked = 1;
  return result;
}
