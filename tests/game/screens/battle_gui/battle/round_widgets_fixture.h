/*
 * Gives banner and button tests a render fixture on which the names those widgets look up already
 * resolve, and reads back what they played and which tooltip they raised. SetUp puts the fonts and
 * the sheet into the shared managers, keeps strong references to them and installs the recording
 * sound output; TearDown lets go of all that before the base fixture ends. A test sends input
 * through the root's application events, then asks TakePlayed and TooltipTexts for the outcome.
 * Managers and sound output are reached through static accessors, so a derived fixture must call
 * both methods here.
 */
#pragma once
// The battle screen's banners and buttons on the recording device: recording fonts under the round
// fonts' names, the effects sheet, the effects and sounds they name, the string ids they show, a
// recording sound output and a tooltip system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/basic_serializator.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/serializator.h"
#include "engine/text/font_manager.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/engine/text/recording_font.h"
#include "tests/game/rules/content/hero_test_support.h"

namespace RoundWidgetsTest {

using Vyr::StrongRef;

// One `id = "text"` entry per line. The pad texts differ from the plain ones so that a test can
// tell which id was shown, and `\\1` in the source reaches the table as a backslash and a 1.
inline constexpr const char* kStrings =
    "battle_begins = \"Battle begins\"\n"
    "player_turn = \"Your turn\"\n"
    "enemy_turn = \"Enemy turn\"\n"
    "battle_round = \"Round\"\n"
    "battle_info_victory = \"Victory\"\n"
    "battle_info_defeat = \"Defeat\"\n"
    "battle_gui_end_turn = \"End turn\"\n"
    "battle_gui_end_turn_pad = \"End turn (pad)\"\n"
    "battle_gui_unend_turn = \"Cancel end turn\"\n"
    "battle_gui_end_turn_ttip_title = \"End turn [\\1]\"\n"
    "battle_gui_end_turn_ttip = \"Ends your turn\"\n"
    "draw_pile = \"Draw pile [\\1]\"\n"
    "discard_pile = \"Discard pile [\\1]\"\n"
    "draw_pile_ttip = \"Cards you will draw\"\n"
    "draw_pile_ttip_pad = \"Cards you will draw (pad)\"\n"
    "discard_pile_ttip = \"Cards you played\"\n"
    "discard_pile_ttip_pad = \"Cards you played (pad)\"\n";

class RoundWidgetsFixture : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that call alone, so without this check the
    // lines below would run on a half-built root.
    if (HasFatalFailure()) return;
    titleFont = new TextTest::RecordingFont(DskInformationBar::kTitleFont);
    countFont = new TextTest::RecordingFont(DskInformationBar::kCountFont);
    Vyr::FontManager::Get()->InsertObject(titleFont.Get());
    Vyr::FontManager::Get()->InsertObject(countFont.Get());
    effectsSheet = new Vyr::Texture(DskInformationBar::kEffectsTexture);
    ASSERT_TRUE(effectsSheet->CreateEmpty(256, 256));
    // All six sprites share one 128 x 64 rectangle, as tests need the numbers and not distinct
    // pictures. The assertion pins the numbering to 1 through 6.
    for (int i = 1; i <= 6; ++i) ASSERT_EQ(effectsSheet->AddSprite(0, 0, 128, 64), i);
    Vyr::TextureManager::Get()->InsertObject(effectsSheet.Get());
    for (const char* name : {DskInformationBar::kBannerEffect, "effects\\end_turn_button_fx.vyr"})
      effects.push_back(DungeonTest::KnownEffect(name));
    for (const char* name : {DskInformationBar::kSwoosh, "sound\\side_menu_open.ogg"})
      heldSounds.push_back(DungeonTest::ManagedSound(name));
    // The output is handed over by address and `sounds` is a member of this fixture, so TearDown
    // has to withdraw it before the member is destroyed.
    EmwSoundOutput::Set(&sounds);
    ContentTest::LoadStrings(root, kStrings);
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    // Comes last, so that messages logged during the set-up don't count in a test's log checks.
    log->Clear();
  }
  void TearDown() override {
    tooltips.reset();
    EmwSoundOutput::Set(nullptr);
    heldSounds.clear();
    effects.clear();
    effectsSheet.Reset();
    titleFont.Reset();
    countFont.Reset();
    RenderFixture::TearDown();
  }

  // The names of the sounds played since the last call, with volume and pitch.
  struct Played {
    std::string name;
    float volume, pitch;
  };
  // Reading empties the record, so a second call in a row returns an empty list. The name is
  // copied as a string and stays valid after the sound is released.
  std::vector<Played> TakePlayed() {
    std::vector<Played> out;
    for (const DungeonTest::PlayRecord& p : sounds.plays) out.push_back({p.sound->GetName(), p.volume, p.pitch});
    sounds.plays.clear();
    return out;
  }
  // Writes the widget tree under `root` into the package as `name`.
  void PutWidgetFile(const std::string& name, Vyr::Object* tree) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    Vyr::BasicSerializator writer(file.Get());
    // On failure the ASSERT leaves this helper before the package is touched, but the calling test
    // runs on unless it checks for a fatal failure.
    ASSERT_TRUE(writer.SaveHierarchy(tree));
    package->Put(name, file->Bytes());
  }
  void MoveCursor(int x, int y) { root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, x, y); }
  // The texts of the current tooltip's entries, in order.
  std::vector<std::string> TooltipTexts() {
    std::vector<std::string> out;
    // With no tooltip up the result is empty, and entries that aren't text are skipped, so a
    // position in the result need not match the position in the tooltip.
    if (Vyr::ToolTip* tip = tooltips->GetTooltip())
      for (Vyr::ToolTipContainer* entry : tip->entries)
        if (auto* text = dynamic_cast<Vyr::ToolTipText*>(entry)) out.push_back(text->text);
    return out;
  }

  StrongRef<TextTest::RecordingFont> titleFont, countFont;
  StrongRef<Vyr::Texture> effectsSheet;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
  std::vector<StrongRef<Vyr::Sound>> heldSounds;
  DungeonTest::RecordingSoundOutput sounds;
  std::unique_ptr<Vyr::TooltipSystem> tooltips;
};

}  // namespace RoundWidgetsTest
