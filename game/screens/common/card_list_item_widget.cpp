/*
 * Builds one row of the card list for a card class and animates it under the cursor. Setup comes
 * first: it loads the layout, binds the child widgets and fills icon, title and gem from the
 * class. UpdateWidget then runs two separate values, a hover time that leads to the tooltip and a
 * highlight share that tints the background and the inner frame. The tooltip's switch and height
 * are set from outside through the row's setters.
 */
#include "game/screens/common/card_list_item_widget.h"

#include <algorithm>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/card_class.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/card_list.h"
#include "launcher/gui/gui_utils.h"

using namespace DskCardListShared;

namespace {
constexpr const char* kDefaultIconTexture = "textures\\dsk_card_icons.tex";
}  // namespace

VYR_IMPLEMENT_CLASS(DskCardListItemWidget, "DskCardListItemWidget", &Vyr::NamedFactoryOf<DskCardListItemWidget>,
                    &Vyr::DefaultFactoryOf<DskCardListItemWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskCardListItemWidget, Vyr::GUIWidget))

DskCardListItemWidget::DskCardListItemWidget(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {}

DskCardListItemWidget::~DskCardListItemWidget() = default;

void DskCardListItemWidget::Setup(DskCardClass* card) {
  if (Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kLayoutFile))) {
    SetSize(layout->GetSize());
    InsertObject(layout.Get(), WIDGETS, kAppend);
  }
  // Stored before the three setters below run, since they read the class from this field without a
  // null check.
  cardClass_ = card;
  item_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "CardListItem"));
  // Looked up and not created, so SetCount has to cope with a layout that has no such label.
  count_ = Find<Vyr::GUITextWidget>(item_.Get(), "Count");
  background_ = Vyr::AdoptRef(GetWidgetOrCreateRect(item_.Get(), "GUIRectWidget Obj"));
  innerFrame_ = Vyr::AdoptRef(GetWidgetOrCreateInnerFrame(item_.Get(), "Inner frame"));
  // A null class leaves the row bound but with the icon, title and gem as the layout has them.
  if (!card) return;
  SetCardIcon();
  SetCardTypeLabel();
  SetCardRarityGem();
}

void DskCardListItemWidget::SetCardIcon() {
  auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(item_.Get(), "Icon/Icon"));
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  if (!textures) {
    return Vyr::Fail<void>("DskCardListItemWidget::SetCardIcon -> couldn't get texture manager");
  }
  std::string name = GetCardIconTextureName(cardClass_->iconTexture, cardClass_->GetTextureOverride());
  // Checked before the icon widget is, so a bad index is logged even for a layout without an icon.
  if (cardClass_->iconTexture < 0 || cardClass_->iconTexture > 2) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCardListItemWidget::SetCardIcon -> unexpected icon texture");
    name = kDefaultIconTexture;
  }
  if (!icon) return;
  Vyr::StrongRef<Vyr::Texture> texture = Vyr::AdoptRef(textures->GetTexture(name, true));
  icon->SetTexture(texture.Get());
  icon->SetSpriteId(static_cast<uint32_t>(cardClass_->GetSpriteId()));
}

void DskCardListItemWidget::SetCardTypeLabel() {
  auto* title = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(item_.Get(), "Card title"));
  // White stays for a type outside the colour table, so the title is still shown after the error
  // is logged.
  uint32_t colour = 0xFFFFFFFFu;
  if (cardClass_->type < std::size(kTypeColours))
    colour = kTypeColours[cardClass_->type];
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskCardListItemWidget::SetCardTypeLabel -> unexpected card type");
  if (!title) return;
  title->SetUseTable(false);
  title->SetLabel(cardClass_->GetTitle());
  title->SetColor(Vyr::Color(colour));
}

void DskCardListItemWidget::SetCardRarityGem() {
  // The strong reference keeps the sprite alive while it is taken out of the row.
  Vyr::StrongRef<Vyr::GUISpriteWidget> gem = Find<Vyr::GUISpriteWidget>(item_.Get(), "Rarity");
  const uint8_t rarity = cardClass_->rarity;
  // Rarity 1 picks sprite 6. Rarities 3 and 4 lose the gem without a log entry.
  if (rarity < std::size(kGemSprites)) {
    if (gem) gem->SetSpriteId(kGemSprites[rarity]);
    return;
  }
  // Only rarities 0 to 2 have a gem; anything above the known five shows none either.
  if (rarity > 4) Vyr::Log(Vyr::LOG_ERROR, "DskCardListItemWidget::SetCardRarityGem -> unexpected card rarity");
  if (gem) item_->RemoveObject(gem.Get(), Vyr::VYR_GROUP_MULTIPLE);
}

void DskCardListItemWidget::SetCount(uint16_t count) {
  if (count_) {
    count_->SetUseTable(false);
    count_->SetLabel("X" + std::to_string(count));
  }
}

int DskCardListItemWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const float step = static_cast<float>(dt);
  const bool over = IsMouseOver(offset);
  if (tooltipEnabled_) {
    if (over) {
      // The time stops at the delay, so the test below stays true and the tooltip is asked for
      // again in each update while the cursor rests here.
      hoverTime_ = std::min(hoverTime_ + step, kTooltipDelay);
      if (hoverTime_ >= kTooltipDelay && cardClass_) {
        const Vyr::Point3D<float> at = GetAbsolutePosition();
        // A row at (500, 300) with a tooltip height of 335 gives the point (480, 645).
        const int x = static_cast<int>(at.x - 20), y = static_cast<int>(at.y + tooltipHeight_ + 10);
        DskTooltips::ShowItemTooltips({cardClass_.Get()}, tooltipCache_, false, x, y, x, y);
      }
    } else {
      hoverTime_ = 0;
    }
  }
  // Runs whether or not the tooltip is enabled. A frame of 0.025 s moves the share by 0.2, so five
  // such frames take it from 0 to 1, or back.
  highlight_ = std::clamp(highlight_ + (over ? step : -step) * kHighlightSpeed, 0.0f, 1.0f);
  if (background_)
    background_->SetColor(Vyr::Color::Lerp(Vyr::Color(kIdleColour), Vyr::Color(kHighlightColour), highlight_));
  // Only the alpha changes, from 0 to 20: a share of 0.5 gives 10, hence 0x0AFFFFFF.
  if (innerFrame_) innerFrame_->SetColor(Vyr::Color(static_cast<uint32_t>(highlight_ * 20) << 24 | 0x00FFFFFFu));
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
