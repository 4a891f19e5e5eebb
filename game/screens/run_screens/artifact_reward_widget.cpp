/*
 * Shows one artifact as a reward and reports to the parents when the player takes it. The
 * constructor loads the layout, SetArtifact fills its labels and icon, and UpdateWidget then
 * watches the mouse and the hotkey each frame. The same update advances the motion whose scale
 * RenderWidget draws with. Widgets are looked up by path under the name "layout", so the
 * constructor's naming and the paths in SetArtifact and GrowToText have to agree.
 */
#include "game/screens/run_screens/artifact_reward_widget.h"

#include <cstdio>
#include <utility>

#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/input_box.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/edges/game_edges.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "launcher/gui/gui_utils.h"

using namespace DskRewardLayoutShared;

VYR_IMPLEMENT_CLASS(DskArtifactRewardWidget, "DskArtifactRewardWidget", &Vyr::NamedFactoryOf<DskArtifactRewardWidget>,
                    &Vyr::DefaultFactoryOf<DskArtifactRewardWidget>, nullptr, &RegisterRewardLayoutProperties,
                    VYR_BASE(DskArtifactRewardWidget, Vyr::GUIWidget))

DskArtifactRewardWidget::DskArtifactRewardWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // The loader's result is adopted, so no second reference is added. If the file cannot be opened,
  // the widget stays empty but can still hold an artifact and be chosen.
  Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kLayoutFile));
  if (!layout) return;
  layout->SetName("layout");
  layout->SetPosition({0, 0, 0});
  // The offer takes the layout's size as loaded. GrowToText later changes only the layout, not
  // this size.
  SetSize(layout->GetSize());
  if (InsertObject(layout.Get(), WIDGETS) < 0)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
}

// Defined here, where DskArtifactClass is a complete type; the header only declares it, and the
// strong reference must be able to release it.
DskArtifactRewardWidget::~DskArtifactRewardWidget() = default;

DskArtifactClass* DskArtifactRewardWidget::GetArtifact() const { return artifact_.Get(); }

void DskArtifactRewardWidget::SetArtifact(DskArtifactClass* artifact) {
  // The reference is stored before the null check, so passing null drops the held artifact and
  // leaves the widgets untouched.
  artifact_ = artifact;
  if (!artifact) return;
  // Only the labels the layout has are filled: the offer works without its layout file.
  auto label = [this](const char* path) {
    return Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(this, path));
  };
  if (Vyr::GUITextWidget* rarity = label("layout/rarity_label")) {
    char id[32];
    // Type 2 gives the id "artifact_type2", which the label then looks up in the string table.
    std::snprintf(id, sizeof(id), "artifact_type%d", static_cast<int>(artifact->type));
    rarity->SetLabel(id);
    rarity->SetUseTable(true);
    rarity->SetColor(Vyr::Color(DskArtifactManager::GetTypeColor(artifact->type)));
  }
  if (auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(this, "layout/icon"))) {
    const std::string& named = artifact->textureOverride;
    // An empty override selects the default artifact texture.
    Vyr::Texture* texture = Vyr::TextureManager::FindTexture(named.empty() ? DskArtifactClass::kDefaultTexture : named);
    // A sprite the texture lacks shows nothing rather than reading past its table.
    const bool known = texture && artifact->spriteId < texture->GetSpriteCount();
    // Texture and sprite id change together: if either is unusable, the icon gets no texture and
    // sprite 0.
    icon->SetTexture(known ? texture : nullptr);
    icon->SetSpriteId(known ? artifact->spriteId : 0);
  }
  // The shown name is the string table's, not the object's own.
  if (Vyr::GUITextWidget* name = label("layout/name_label")) {
    name->SetLabel(artifact->utfPrefix + "_name");
    name->SetUseTable(true);
  }
  if (Vyr::GUITextWidget* description = label("layout/description")) {
    description->SetLabel(artifact->utfPrefix + "_desc");
    description->SetUseTable(true);
    // Must follow the label and table settings, because the height is measured from the text as
    // displayed.
    GrowToText(description);
  }
}

// Measures the wrapped text at the box's present width and adds what is missing to both the box
// and the layout. With a box 120 high and text needing 150, the box becomes 150 and a layout of
// 300 becomes 330.
void DskArtifactRewardWidget::GrowToText(Vyr::GUITextWidget* description) {
  Vyr::Font* font = description->GetFont();
  if (!font) return;
  const Vyr::Point2D<float> size = description->GetSize();
  const std::string text = description->GetDisplayLabel();
  // The rectangle is made far taller than a description needs, so that only the width limits the
  // text and the full height comes back.
  const float height = font->GetTextHeightInRect({0, 0, size.x, 100000}, 0, Vyr::TEXT_WRAP, text.c_str(),
                                                 kDescriptionLineSpacing, 0, nullptr);
  const float extra = height - size.y;
  // Only ever taller: the offer's own size stays, the card behind the text grows.
  if (!(extra > 0) || !std::isfinite(extra)) return;
  description->SetSize({size.x, size.y + extra});
  if (auto* layout = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(this, "layout"))) {
    const Vyr::Point2D<float> grown = layout->GetSize();
    layout->SetSize({grown.x, grown.y + extra});
  }
}

// The event carries the artifact itself, so a parent can tell which offer was taken without asking
// the widget.
void DskArtifactRewardWidget::Choose() {
  Vyr::Event chosen(&DskGUIEventArtifactChosen, 0, artifact_.Get());
  SendEventToParents(&chosen);
}

int DskArtifactRewardWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Parents may remove the offer while they handle the choice; this reference keeps it alive until
  // the method returns.
  Vyr::StrongRef<DskArtifactRewardWidget> held(this);
  // The base update runs first, and if it returns 0 neither the choice nor the motion is processed
  // in this frame.
  if (Vyr::GUIWidget::UpdateWidget(dt, offset) == 0) return 0;
  const bool over = IsMouseOver(offset);
  // The offset is the parent's origin. The shared helper decides on both the click and the hotkey,
  // so all that is passed is whether the pointer is over the offer.
  if (DskRewardOfferTaken(over, hotkey_)) {
    Choose();
    return 0;
  }
  motion_.Advance(static_cast<float>(dt), over);
  return 1;
}

int DskArtifactRewardWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // The scale comes from the motion that UpdateWidget advanced, so drawing does not change the
  // animation's state.
  return DskRewardOfferMotion::DrawScaled(this, motion_.Scale(), dt, offset, param);
}
