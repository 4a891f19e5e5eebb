#include "game/screens/common/tutorial_frames.h"

#include <set>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/render/primitives.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "launcher/gui/gui_utils.h"

const char DskEventSkipTutorials::kKind = 0;

namespace {

constexpr int kVirtualKeyLeftButton = 1;
constexpr int kVirtualKeyEscape = 27, kVirtualKeyEnter = 13;
constexpr uint32_t kDimColor = 0x78000000;

}  // namespace

void DskTutorialFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls below treatment", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls above treatment", DskGUIFrame::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
}

void DskContextualTutorialFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls below treatment", DskPaperWidget::BELOW_TREATMENT,
                                               Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls above treatment", DskPaperWidget::ABOVE_TREATMENT,
                                               Vyr::GUIWidget::StaticClass()));
}

namespace {

// Every text widget below `root`, in all groups and at any depth, each once, in the order met.
void CollectTextWidgets(Vyr::Object* root, std::set<Vyr::Object*>& seen,
                        std::vector<Vyr::StrongRef<Vyr::GUITextWidget>>& out) {
  std::vector<Vyr::Object*> children;
  root->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  for (Vyr::Object* child : children) {
    if (!seen.insert(child).second) continue;
    if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(child)) out.emplace_back(text);
    CollectTextWidgets(child, seen, out);
  }
}

}  // namespace

// ---- full frame

VYR_CLASS(DskTutorialFrame, DskGUIFrame)

DskTutorialFrame::DskTutorialFrame(std::string name) : DskGUIFrame(std::move(name)) {}

DskTutorialFrame::~DskTutorialFrame() = default;

void DskTutorialFrame::Setup(const std::string& contentPath) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(contentPath + Vyr::GUIFrame::kFileExtension)) {
    Vyr::StrongRef<Vyr::File> held(file);
    Import(0, file);
  }
  Vyr::GUIButton* close = GetWidgetOrCreateButton(this, "common_controls/btn_close");
  close_ = close;
  close->Release();
  // Skipping is offered only by content that has the button.
  skip_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(this, "common_controls/btn_skip"));
  texts_.clear();
  std::set<Vyr::Object*> seen;
  CollectTextWidgets(this, seen, texts_);
}

void DskTutorialFrame::Skip() {
  DskEventSkipTutorials skipped;
  NotifyObservers(&skipped);
  SwapBack(false);
}

int DskTutorialFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  DskGamepadHelpers::UpdatePadLabel(close_.Get());
  DskGamepadHelpers::UpdatePadLabel(skip_.Get());
  for (auto& text : texts_) DskGamepadHelpers::UpdatePadLabel(text.Get());
  if (Vyr::PadNavigationList* navigation = GetNavigation(); navigation && navigation->targets.empty())
    RebuildPadNavigation(true);
  // The pad presses the button visibly, even when a click took this frame's input elsewhere.
  if (DskGamepadHelpers::PressWidgetOnKeys(skip_.Get(), {Vyr::VyrController::BUTTON_B})) {
    Skip();
  } else if (DskGamepadHelpers::PressWidgetOnKeys(close_.Get(), {Vyr::VyrController::BUTTON_Y}) ||
             DskGamepadHelpers::PressWidgetOnKeyboard(close_.Get(), {kVirtualKeyEscape, kVirtualKeyEnter})) {
    SwapBack(false);
  }
  return DskGUIFrame::UpdateWidget(dt, offset);
}

int DskTutorialFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    if (id == kCloseEventId) SwapBack(false);
    if (id == kSkipEventId) Skip();
  }
  DskGUIFrame::ProcessEvent(event);
  return 1;
}

// ---- contextual popup

VYR_CLASS(DskContextualTutorialFrame, DskPaperWidget)
// Popups are content files; building one makes only the paper widget.
VYR_BUILDABLE_FROM_STREAMS(DskContextualTutorialFrame)

DskContextualTutorialFrame::DskContextualTutorialFrame(std::string name) : DskPaperWidget(std::move(name)) {}

DskContextualTutorialFrame::~DskContextualTutorialFrame() = default;

DskContextualTutorialFrame* DskContextualTutorialFrame::LoadFromFile(Vyr::File* file) {
  if (!file) return nullptr;
  Vyr::BasicSerializator reader(file);
  reader.SetExpectedRootClass(DskContextualTutorialFrame::StaticClass());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  auto* popup = Vyr::Cast<DskContextualTutorialFrame>(root);
  if (!popup && root) root->Release();
  return popup;
}

DskContextualTutorialFrame* DskContextualTutorialFrame::Create(const std::string& contentPath) {
  Vyr::Root* root = Vyr::Root::Get();
  const bool large = DskGUIHelpers::IsLargeTextInterface();
  const std::string path = GUIUtils::GetCurrentUIFilePath(contentPath, ".vyr", large);
  Vyr::StrongRef<Vyr::File> file(root->OpenFile(path, true));
  DskContextualTutorialFrame* popup = LoadFromFile(file.Get());
  if (!popup && large) {
    Vyr::StrongRef<Vyr::File> fallback(root->OpenFile(contentPath, true));
    popup = LoadFromFile(fallback.Get());
    Vyr::Log(Vyr::LOG_ERROR, "DskGUIHelpers::LoadVyrFile -> .big file missing for %s -> Fallback to regular file",
             contentPath.c_str());
  }
  if (!popup) {
    return Vyr::Fail("DskContextualTutorialFrame::Create('%s') -> failed", contentPath.c_str());
  }
  Vyr::EffectManager* effects = Vyr::EffectManager::Get();
  popup->flare1_ = effects->CreateObjInstance(kFlareFile, kFlareEffect, {0, 0, 0}, false, false);
  popup->flare2_ = effects->CreateObjInstance(kFlareFile, kFlareEffect, {0, 0, 0}, false, false);
  std::set<Vyr::Object*> seen;
  CollectTextWidgets(popup, seen, popup->texts_);
  return popup;
}

Vyr::Point2D<float> DskContextualTutorialFrame::GetEdgePoint(float left, float top, float right, float bottom,
                                                             float u) {
  const float w = right - left, h = bottom - top;
  const float s = 2.0f * (w + h) * u;
  if (s < w) return {left + s, top};
  if (s < w + h) return {right, top + s - w};
  if (s < 2.0f * w + h) return {right - (s - (w + h)), bottom};
  return {left, bottom - (s - (2.0f * w + h))};
}

void DskContextualTutorialFrame::UpdateFlares(float dt) {
  phase_ += dt / 5.0f;
  const Vyr::Point3D<float> at = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  if (phase_ > 0.5f && flare1_ && flare2_) {
    flare1_->Reset(false);
    flare2_->Reset(false);
    phase_ -= 1.0f;
  }
  float u1 = phase_, u2 = phase_ - 0.5f;
  if (u1 < 0) u1 += 1.0f;
  if (u2 < 0) u2 += 1.0f;
  const std::pair<Vyr::EffectInstObj*, float> flares[] = {{flare1_.Get(), u1}, {flare2_.Get(), u2}};
  for (auto [flare, u] : flares) {
    if (!flare) continue;
    const Vyr::Point2D<float> point = GetEdgePoint(at.x, at.y, at.x + size.x, at.y + size.y, u);
    flare->SetPosition({point.x - at.x, point.y - at.y, 0});
    flare->Update(dt);
  }
}

int DskContextualTutorialFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::InputState& input = root->GetInputState();
  if (closing_) {
    Vyr::StrongRef<DskContextualTutorialFrame> self(this);
    DetachFromParents();
    return 0;
  }
  if (!input.blocked) {
    const Vyr::Point3D<float> at = offset + GetPosition();
    const Vyr::Point2D<float> size = GetSize();
    const bool inside = input.cursorX >= at.x && input.cursorX < at.x + size.x && input.cursorY >= at.y &&
                        input.cursorY < at.y + size.y;
    if ((inside && input.IsKeyPressed(kVirtualKeyLeftButton)) || input.IsKeyPressed(kVirtualKeyEscape))
      closing_ = true;
  }
  // The pad's B closes the popup even though the popup itself blocks input.
  if (input.activePad && (input.activePad->buttons[Vyr::VyrController::BUTTON_B] & Vyr::KEY_PRESSED))
    closing_ = true;
  UpdateFlares(dt);
  for (auto& text : texts_) DskGamepadHelpers::UpdatePadLabel(text.Get());
  const int result = DskPaperWidget::UpdateWidget(dt, offset);
  // Modal: nothing updated after the popup takes this frame's input, and the block ends with the frame.
  input.blocked = 1;
  input.autoUnblock = 1;
  return result;
}

int DskContextualTutorialFrame::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  DX8::SetTexture(nullptr);
  Vyr::DrawRect(0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight()), 0,
                kDimColor, 0, 0, 1, 1);
  const int result = DskPaperWidget::RenderWidget(dt, offset, param);
  if (flare1_ && flare2_) {
    // The flares emit where they stand relative to the popup: their particles are moved with it.
    const Vyr::Point3D<float> at = offset + GetPosition();
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::Translate(at.x, at.y);
    flare1_->Render(dt);
    flare2_->Render(dt);
    DX8::SetTransform(saved);
  }
  return result;
}
