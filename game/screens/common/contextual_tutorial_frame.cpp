/*
 * Loads a tutorial popup from a content file and runs it as a modal widget until the player
 * dismisses it. Create loads the popup, then gives it its two flares and the list of its text
 * widgets, so a popup made by LoadFromFile alone has neither. Each update reads the input, moves
 * the flares, refreshes the texts and then blocks input for whatever updates later. Dismissal
 * takes two updates: one sets closing_, and the next detaches the popup from its parents.
 */
#include "game/screens/common/contextual_tutorial_frame.h"

#include <cstdint>
#include <set>
#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/core/cpp_class.h"
#include "engine/core/log_fail.h"
#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/tutorial_frames.h"
#include "launcher/gui/gui_utils.h"

using namespace DskTutorialFramesShared;

namespace {
constexpr int kVirtualKeyLeftButton = 1;
constexpr uint32_t kDimColor = 0x78000000;
}  // namespace

VYR_CLASS(DskContextualTutorialFrame, DskPaperWidget)
// Popups are content files; building one makes only the paper widget.
VYR_BUILDABLE_FROM_STREAMS(DskContextualTutorialFrame)

void DskContextualTutorialFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls below treatment", DskPaperWidget::BELOW_TREATMENT,
                                               Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls above treatment", DskPaperWidget::ABOVE_TREATMENT,
                                               Vyr::GUIWidget::StaticClass()));
}

DskContextualTutorialFrame::DskContextualTutorialFrame(std::string name) : DskPaperWidget(std::move(name)) {}

DskContextualTutorialFrame::~DskContextualTutorialFrame() = default;

// A root object of another class is released here, since the caller gets only null and could not
// free it. A null file or an unreadable root also gives null.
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
  // Only the large interface has a second file to try: the plain content path. The error is logged
  // even when that second load succeeds, and a popup missing from both ends in the failure below.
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
  // The texts are gathered once, so UpdateWidget can refresh their pad labels without searching
  // the tree again. A text widget added to the popup later is not in this list.
  std::set<Vyr::Object*> seen;
  CollectTextWidgets(popup, seen, popup->texts_);
  return popup;
}

// Turns u into a distance s along the perimeter and subtracts the sides already passed. For a
// rectangle from (0, 0) to (100, 50), u = 0.25 gives s = 75, still on the top side, so (75, 0); u
// = 0.75 gives s = 225, which is 75 past the bottom-right corner, so (25, 50). The caller keeps u
// between 0 and 1.
Vyr::Point2D<float> DskContextualTutorialFrame::GetEdgePoint(float left, float top, float right, float bottom,
                                                             float u) {
  const float w = right - left, h = bottom - top;
  const float s = 2.0f * (w + h) * u;
  if (s < w) return {left + s, top};
  if (s < w + h) return {right, top + s - w};
  if (s < 2.0f * w + h) return {right - (s - (w + h)), bottom};
  return {left, bottom - (s - (2.0f * w + h))};
}

// One lap takes 5 units of dt, and the second flare runs half a lap from the first. With phase_ at
// 0.2, u1 is 0.2 and u2 is -0.3, wrapped to 0.7.
void DskContextualTutorialFrame::UpdateFlares(float dt) {
  phase_ += dt / 5.0f;
  const Vyr::Point3D<float> at = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  // Taking a whole lap off does not move the flares: 0.51 becomes -0.49, which wraps back to u1 =
  // 0.51, while u2 comes out as 0.01. The reset thus falls where the second flare passes the
  // top-left corner.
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
    // Positions are stored relative to the popup, because RenderWidget translates by the popup's
    // place before it draws them.
    flare->SetPosition({point.x - at.x, point.y - at.y, 0});
    flare->Update(dt);
  }
}

int DskContextualTutorialFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::InputState& input = root->GetInputState();
  if (closing_) {
    // Detaching may drop the last reference to the popup, so this one keeps it alive until the
    // function returns.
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
  // The popup's own children update before the block is set; set earlier, it would shut them out
  // as well.
  const int result = DskPaperWidget::UpdateWidget(dt, offset);
  // Modal: nothing updated after the popup takes this frame's input, and the block ends with the frame.
  input.blocked = 1;
  input.autoUnblock = 1;
  return result;
}

int DskContextualTutorialFrame::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  // The dimming rectangle is a plain colour, so no texture may be left bound. It is drawn before
  // the paper, which therefore stays undimmed.
  DX8::SetTexture(nullptr);
  Vyr::DrawRect(0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight()), 0,
                kDimColor, 0, 0, 1, 1);
  const int result = DskPaperWidget::RenderWidget(dt, offset, param);
  if (flare1_ && flare2_) {
    // The flares emit where they stand relative to the popup: their particles are moved with it.
    const Vyr::Point3D<float> at = offset + GetPosition();
    // The transform is global drawing state, so it is put back after the flares or later widgets
    // would be shifted too.
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::Translate(at.x, at.y);
    flare1_->Render(dt);
    flare2_->Render(dt);
    DX8::SetTransform(saved);
  }
  return result;
}
