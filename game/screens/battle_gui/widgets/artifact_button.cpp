#include "game/screens/battle_gui/widgets/artifact_button.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "launcher/gui/gui_utils.h"

using namespace DskArtifactWidgetsShared;

namespace {

// Scales a child's drawing size and its position by one factor, so it keeps its place on the button.
void Rescale(Vyr::GUIWidget* child, float factor) {
  if (!child) return;
  const Vyr::Point2D<float> size = child->GetSize();
  const Vyr::Point3D<float> at = child->GetPosition();
  child->SetSize({size.x * factor, size.y * factor});
  child->SetPosition({at.x * factor, at.y * factor, at.z});
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskArtifactButton, "DskArtifactButton", &Vyr::NamedFactoryOf<DskArtifactButton>,
                    &Vyr::DefaultFactoryOf<DskArtifactButton>, nullptr, &RegisterControls,
                    VYR_BASE(DskArtifactButton, Vyr::GUIWidget))

DskArtifactButton::DskArtifactButton(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Vyr::StrongRef<Vyr::GUIWidget> loaded;
  loaded = DskGUIHelpers::OpenWidgetFile(kFile);
  if (loaded) loaded->Release();
  // A missing or foreign file leaves an empty button, so the icon still has a home.
  inner_ = Vyr::Cast<Vyr::GUIButton>(loaded.Get());
  if (!inner_) {
    if (loaded)
      Vyr::Log(Vyr::LOG_WARNING, "DskArtifactButton -> %s holds no button, using an empty one", kFile);
    inner_ = new Vyr::GUIButton("Button", {0, 0, 0}, 0, 1.0f, true, false, GetSize());
  }
  inner_->SetEventId(0);
  InsertObject(inner_.Get(), WIDGETS, 1);
  Vyr::GUIWidget::SetSize(inner_->GetSize());
  shadow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(inner_.Get(), "Shadow copy"));
  // In front of the group, so it is drawn over the file's shadow and highlight.
  inner_->InsertObject(new DskArtifactWidget("Icon"), WIDGETS, 0);
  icon_ = Vyr::AdoptRef(GetWidgetOrCreate<DskArtifactWidget>(inner_.Get(), "Icon", "DskArtifactWidget"));
  icon_->Vyr::GUIWidget::SetSize(inner_->GetSize());
  highlight_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(inner_.Get(), "Highlight"));
}

DskArtifactButton::~DskArtifactButton() {
  highlight_.Reset();
  icon_.Reset();
  shadow_.Reset();
  inner_.Reset();
}

void DskArtifactButton::SetButtonSize(float w, float h) {
  // The file places the shadow and the highlight for the button's design width; they grow with it.
  const float oldWidth = GetSize().x;
  const float factor = oldWidth > 0 ? w / oldWidth : 1.0f;
  Vyr::GUIWidget::SetSize({w, h});
  inner_->SetSize({w, h});
  icon_->SetSize({w, h});
  Rescale(shadow_.Get(), factor);
  Rescale(highlight_.Get(), factor);
}

int DskArtifactButton::ProcessEvent(Vyr::VyrEvent* event) {
  auto* gui = static_cast<Vyr::Event*>(event);
  if (event->kind != &Vyr::GUIEventActivated || gui->param != 0) return 1;
  Vyr::Event activated(&DskArtifactEventButtonActivated, 0, this);
  SendEventToParents(&activated);
  return 0;
}

int DskArtifactButton::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (!selected) {
    const bool hover = inner_->IsEnabled() && Vyr::IsMouseInRect(GetRect(offset));
    const uint32_t rgb = highlight_->GetColor().argb & 0x00FFFFFFu;
    highlight_->SetColor(Vyr::Color((hover ? uint32_t{kHoverAlpha} << 24 : 0u) | rgb));
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
