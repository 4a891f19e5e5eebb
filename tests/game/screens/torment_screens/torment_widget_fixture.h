#pragma once
// Torment icons and grids on the recording device: an interface sheet whose sprites each have a
// place of their own (so a drawn quad tells its sprite), sample torment classes with their texts,
// a prototype drawer and a tooltip system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "tests/game/screens/battle_gui/battle/round_widgets_fixture.h"

namespace TormentWidgetTest {

using Vyr::StrongRef;

inline constexpr const char* kStrings =
    "torment_points = \"Torment points: \"\n"
    "torment_blades_name = \"Blades\"\n"
    "torment_blades_desc = \"Foes deal \\1 more damage.\"\n"
    "torment_fog_name = \"Fog\"\n"
    "torment_fog_desc = \"You see \\1 fewer cards.\"\n"
    "torment_haste_name = \"Haste\"\n"
    "torment_haste_desc = \"Foes act first.\"\n";

class TormentWidgetFixture : public RoundWidgetsTest::RoundWidgetsFixture {
 protected:
  static constexpr float kStep = 1.0f / 64;
  static constexpr uint32_t kSheetSprites = 830;
  // Sprites with other shapes than the plain 32 x 32 centred ones.
  static constexpr uint32_t kCornerHotSprite = 10, kOddSprite = 11, kWideSprite = 12;

  void SetUp() override {
    RoundWidgetsFixture::SetUp();
    if (HasFatalFailure()) return;
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    sheet = new Vyr::Texture(DskTormentWidget::kDefaultTexture);
    ASSERT_TRUE(sheet->CreateEmpty(1024, 1024));
    for (uint32_t i = 1; i < kSheetSprites; ++i) {
      const int x = static_cast<int>(i % 32) * 32, y = static_cast<int>(i / 32) * 32;
      int w = 32, h = 32, hx = 16, hy = 16;
      if (i == kCornerHotSprite) hx = hy = 0;
      if (i == kOddSprite) w = h = 31;
      if (i == kWideSprite) h = 16, hy = 8;
      ASSERT_EQ(sheet->AddSpriteEx(x, y, x + w, y + h, hx, hy), int(i));
    }
    Vyr::TextureManager::Get()->InsertObject(sheet.Get());
    ContentTest::LoadStrings(root, kStrings);
    const struct {
      const char* prefix;
      uint32_t sprite;
    } samples[] = {{"torment_blades", 826}, {"torment_fog", 827}, {"torment_haste", 828}};
    for (const auto& sample : samples) {
      StrongRef<DskTormentClass> cls(new DskTormentClass(sample.prefix));
      cls->utfPrefix = sample.prefix;
      cls->spriteId = sample.sprite;
      cls->tormentPoints = static_cast<uint16_t>(classes.size() + 1);
      classes.push_back(cls);
    }
    classes[0]->hasParam = true;
    classes[0]->paramDefault = 3;
    log->Clear();
  }
  void TearDown() override {
    classes.clear();
    sheet.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    RoundWidgetsFixture::TearDown();
  }

  // The texts of the current tooltip, those of its columns column by column.
  std::vector<std::string> ColumnTexts() {
    std::vector<std::string> out;
    if (Vyr::ToolTip* tip = tooltips->GetTooltip()) AppendTexts(tip, out);
    return out;
  }
  static void AppendTexts(Vyr::ToolTip* tip, std::vector<std::string>& out) {
    for (Vyr::ToolTipContainer* entry : tip->entries) {
      if (auto* text = dynamic_cast<Vyr::ToolTipText*>(entry)) out.push_back(text->text);
      if (auto* columns = dynamic_cast<Vyr::ToolTipColumns*>(entry))
        for (Vyr::ToolTip* column : columns->columns) AppendTexts(column, out);
    }
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  void SetPad(bool on) { Input().padMode = on ? 1 : 0; }
  // A shown icon of the class with the given tooltip mode.
  StrongRef<DskTormentWidget> Icon(size_t sample, int32_t tooltipMode = 0) {
    StrongRef<DskTormentWidget> icon(new DskTormentWidget("Torment"));
    StrongRef<DskTormentInstance> torment(new DskTormentInstance(classes[sample].Get(), 1));
    icon->SetTorment(torment.Get(), tooltipMode);
    return icon;
  }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
  StrongRef<Vyr::Texture> sheet;
  std::vector<StrongRef<DskTormentClass>> classes;
};

}  // namespace TormentWidgetTest
