// The card widgets' effects and sound as built: each loads and plays on its sheet, the glows hide
// behind a card at rest and show a rim when lit, and the card code finds every name it asks for.
#include "tools/content_builder/dsk_card_effects_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/ogg_decoder.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_glow_effect.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/particle_content.h"
#include "tools/pac_packer/pac_writer.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Mounts freshly built effects and sounds on top of the render fixture. The tests then measure
// what is drawn by reading back the quads that the device logged.
class CardEffectsContentTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    const fs::path folder = VyrTest::MakeScratchFolder("card_effects_content");
    // The general particle content and the card effects go into the same package, which must be
    // written out before it can be mounted.
    Vyr::PacWriter pac;
    std::string error;
    ASSERT_TRUE(Vyr::Content::AddParticleContent(pac, error)) << error;
    ASSERT_TRUE(Vyr::Content::AddCardEffects(pac, error)) << error;
    ASSERT_TRUE(pac.WriteToPath((folder / "card_fx.pac").string()));
    ASSERT_TRUE(Vyr::Content::BuildCardEffectSounds((folder / "dsk").string(), error)) << error;
    // The package is named without its ".pac" ending. The last argument is true for a packed file
    // and false for the loose folder that holds the sounds.
    ASSERT_NE(root->LoadPackage((folder / "card_fx").string(), true, true), nullptr);
    ASSERT_NE(root->LoadPackage((folder / "dsk").string(), false, false), nullptr);
    // Drops what building and mounting logged, so that Problems() reports only what the test
    // itself causes.
    log->Clear();
  }
  // Picks out log lines by their warning and error marks, " W. " and " E. ".
  Names Problems() const {
    Names out;
    for (const std::string& line : log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }
  // The widest and tallest reach from the centre of the quads drawn since the last call.
  std::pair<float, float> Reach(const Vyr::Texture* sheet) {
    // Coordinates are taken as distances from the origin, so this is meaningful only for effects
    // drawn around {0, 0}. With no quads on the sheet the result is {0, 0}, which fails the lower
    // bounds in the tests.
    float x = 0, y = 0;
    for (const SheetQuad& quad : DrawnSheetQuads(sheet))
      for (int k = 0; k < 4; ++k) {
        x = std::max(x, std::fabs(quad.x[k]));
        y = std::max(y, std::fabs(quad.y[k]));
      }
    // Without this the next call would measure the earlier frames again.
    device->ClearLog();
    return {x, y};
  }
};

TEST_F(CardEffectsContentTest, EveryCardEffectLoadsAndDrawsFromItsSheets) {
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  const Names expected = {"effects\\card_glow_blue.vyr",          "effects\\card_glow_white.vyr",
                          "effects\\card_shadow.vyr",             "effects\\card_identify_glow_legend.vyr",
                          "effects\\card_cast_skill_fx.vyr",
                          "effects\\card_cast_influence_fx.vyr",  "effects\\card_cast_status_fx.vyr",
                          "effects\\card_cast_attack_fx.vyr",     "effects\\card_exhaust_fx.vyr",
                          "effects\\card_upgrade_fg_big.vyr",     "effects\\card_upgrade_fg_big2.vyr",
                          "effects\\card_upgrade_fg.vyr"};
  // The order counts as well as the names, since two vectors are compared.
  EXPECT_EQ(Vyr::Content::CardEffectNames(), expected);
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    Vyr::ParticleEffect* effect = manager->GetEffect(name, false);
    ASSERT_NE(effect, nullptr);
    for (Vyr::EffectElement* element : effect->Elements()) {
      auto* emitter = Vyr::Cast<Vyr::ParticleEmitter>(element);
      ASSERT_NE(emitter, nullptr);
      ASSERT_NE(emitter->GetTexture(), nullptr);
      // Sprite numbers start at zero, so the highest usable one is the count less one.
      EXPECT_LT(emitter->spriteId.y, emitter->GetTexture()->GetSpriteCount());
    }
    Vyr::EffectInstanceBase instance;
    instance.SetEffect(effect);
    size_t drawn = 0;
    // Six frames of 1/30 make 0.2 seconds. The quads are summed over them, so an effect may start
    // with an empty frame but must draw something within that time.
    for (int frame = 0; frame < 6; ++frame) {
      instance.Update(1.0f / 30, 0, {0, 0, 0}, 1);
      instance.ApplyPendingTime(0, {0, 0, 0}, 1);
      drawn += Drawn().size();
    }
    EXPECT_GT(drawn, 0u);
  }
  EXPECT_EQ(Problems(), Names{});
}

// At rest the glow lies under a 346 x 512 card; lit (1.1) it reaches past its edges. It stays for
// as long as the card shows it.
TEST_F(CardEffectsContentTest, AGlowHidesBehindTheCardAtRestAndShowsARimWhenLit) {
  Vyr::StrongRef<Vyr::Texture> sheet(Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kCardGlowTexture, true));
  ASSERT_TRUE(sheet);
  for (const char* name : {DskCardGlowEffect::kBlueEffect, DskCardGlowEffect::kWhiteEffect}) {
    SCOPED_TRACE(name);
    Vyr::StrongRef<Vyr::EffectInstObj> glow(
        Vyr::EffectManager::Get()->CreateObjInstance(name, "glow", {0, 0, 0}, false, false));
    ASSERT_TRUE(glow);
    glow->Update(1.0 / 30);
    glow->Render(0);
    auto [x, y] = Reach(sheet.Get());
    // Half the card is 173 by 256. The glow must end within that, yet come close enough to the
    // edge for a small scaling to bring it out.
    EXPECT_GT(x, 160.0f);
    EXPECT_LE(x, 173.0f);
    EXPECT_GT(y, 240.0f);
    EXPECT_LE(y, 256.0f);
    // At 1.1 the card's half size would become about 190 by 282. The bounds of 180 and 270 below
    // lie between that and the card's own edges, so passing them means a visible rim.
    glow->scale = {1.1f, 1.1f};
    // Ninety frames are three seconds; a glow that ran out in that time would draw nothing and
    // fail.
    for (int frame = 0; frame < 90; ++frame) glow->Update(1.0 / 30);
    glow->Render(0);
    // Assigns the new measurement to the x and y bound above.
    std::tie(x, y) = Reach(sheet.Get());
    EXPECT_GT(x, 180.0f);
    EXPECT_GT(y, 270.0f);
  }
}

// A card drawn at half size in the middle of the screen: its glow stays inside it until lit, then
// rims it; the shadow at rest reaches a little past its bottom and hides once the glow is lit.
TEST_F(CardEffectsContentTest, ADrawnCardShowsItsShadowAtRestAndItsGlowOnlyWhenLit) {
  Vyr::StrongRef<Vyr::Texture> sheet(Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kCardGlowTexture, true));
  ASSERT_TRUE(sheet);
  std::vector<std::string> journal;
  auto face = std::make_shared<CardWidgetTest::JournalRenderer>("face", &journal);
  face->size = {Vyr::Content::kGlowCardWidth, Vyr::Content::kGlowCardHeight};
  Vyr::StrongRef<CardWidget> widget(new CardWidget("card", nullptr));
  widget->SetFrontRenderer(face);
  widget->MoveTo(640, 360, 0, 0);
  widget->ZoomTo(0.5f, 0);
  DskCardEffects::AddDefaultEffects(widget.Get());
  // The lowest edge reached by the quads of one colour, and the widest reach sideways.
  auto extent = [&](uint32_t colour) {
    // Both start at zero, so a colour that was not drawn gives {0, 0}. Only the reach downwards
    // counts for the first value, but either side counts for the second.
    float below = 0, side = 0;
    for (const SheetQuad& quad : DrawnSheetQuads(sheet.Get()))
      if (quad.corners[0].color == colour)
        for (int k = 0; k < 4; ++k) {
          below = std::max(below, quad.y[k] - 360);
          side = std::max(side, std::fabs(quad.x[k] - 640));
        }
    // Each call uses up the logged drawing, so a Render has to come before every call.
    device->ClearLog();
    return std::pair{below, side};
  };
  // Glow and shadow are drawn from the same sheet, and only their colour tells their quads apart.
  const uint32_t blue = 0xFF5AAAFFu, shadow = 0xAA0A0806u;
  widget->Update(1.0 / 30);
  widget->Render(0);
  const auto [blueBelow, blueSide] = extent(blue);
  EXPECT_GT(blueSide, 0.0f) << "drawn, under the card";
  EXPECT_LE(blueSide, 173 * 0.5f);
  EXPECT_LE(blueBelow, 256 * 0.5f);
  // Drawn again because measuring the glow cleared the log. The shadow must reach more than 133
  // below the centre, 5 past the card's edge at 128.
  widget->Render(0);
  EXPECT_GT(extent(shadow).first, 256 * 0.5f + 5);

  DskCardEffects::EnableGlow(widget.Get(), 0);
  // The glow gets 0.2 seconds to light up; it must then reach past 91.5 sideways and 138
  // downwards.
  for (int frame = 0; frame < 6; ++frame) widget->Update(1.0 / 30);
  widget->Render(0);
  const auto [litBelow, litSide] = extent(blue);
  EXPECT_GT(litSide, 173 * 0.5f + 5);
  EXPECT_GT(litBelow, 256 * 0.5f + 10);
  widget->Render(0);
  // The shadow must now end above the card's bottom edge at 128; not being drawn at all also
  // passes.
  EXPECT_LT(extent(shadow).first, 256 * 0.5f);
}

TEST_F(CardEffectsContentTest, TheCardCodeFindsItsEffectsAndTheBurningSoundWithoutAProblem) {
  Vyr::StrongRef<CardWidget> widget(new CardWidget("card", nullptr));
  DskCardEffects::AddDefaultEffects(widget.Get());
  for (int32_t type : {0, 1, 2, 3}) EXPECT_NE(DskCardEffects::CreateCastEffect(type)->GetInstance(), nullptr);
  Vyr::StrongRef<DskCardExhaustAnimation> exhaust(new DskCardExhaustAnimation("exhaust"));
  // The test puts the animation only among the ANIMATIONS. The flames are then looked for among
  // the EFFECTS, under the same name, after the widget has been updated.
  widget->InsertObject(exhaust.Get(), CardWidget::ANIMATIONS, 1);
  widget->Update(0.1);
  auto* flames = Vyr::Cast<CardWidgetEffect>(widget->FindObject("exhaust", nullptr, CardWidget::EFFECTS));
  ASSERT_NE(flames, nullptr);
  EXPECT_NE(flames->GetInstance(), nullptr);
  auto* shadow = Vyr::Cast<CardWidgetEffect>(widget->FindObject("shadow", nullptr, CardWidget::EFFECTS));
  ASSERT_NE(shadow, nullptr);
  // Having an instance is not enough: it must also hold the effect it plays.
  ASSERT_NE(shadow->GetInstance()->GetEffect(), nullptr);

  for (const char* name : {Vyr::Content::kCardExhaustSound, DskCardUpgradeFrame::kSwooshSound,
                           DskCardUpgradeFrame::kImpactSound, DskCardUpgradeFrame::kImpactLastSound}) {
    SCOPED_TRACE(name);
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    ASSERT_TRUE(file);
    // Declared after the file, so it is destroyed first and the file it was opened on outlives it.
    Vyr::OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.Get()));
    // A file that opens but holds next to no sound fails here.
    EXPECT_GT(decoder.TotalTime(), 0.3);
  }
  EXPECT_EQ(Problems(), Names{});
}

}  // namespace
