// The almanac's cosmetics lists: rarity order, locked silhouettes, seasonal and rarity-4 items left
// out, voiceline rows that hide their play button with the pad, and one voiceline at a time playing
// on OpenAL's null device.
#include "game/screens/almanac/almanac_cosmetics_widget.h"
#include "game/screens/almanac/almanac_emotes_section_widget.h"
#include "game/screens/almanac/almanac_outfits_section_widget.h"
#include "game/screens/almanac/almanac_voiceline_widget.h"
#include "game/screens/almanac/almanac_voicelines_section_widget.h"

#include <gtest/gtest.h>

#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/screens/almanac/almanac_fixture.h"

namespace {

using Vyr::StrongRef;
using namespace DskAlmanacCosmetics;

// Starts with no outfits, emotes or voicelines, so each test lists exactly the items it adds.
// Items have to be added and unlocked before the section widgets are built from them.
class AlmanacCosmeticsTest : public AlmanacTest::AlmanacFixture {
 protected:
  // Gives the line a text key made from its name, such as k_hello_text, but no sound. The key is
  // not in the loaded texts, so an open row shows the "String not found:" form.
  DskVoicelineClass* Voiceline(const std::string& name, const std::string& className, uint8_t rarity) {
    auto* voiceline = new DskVoicelineClass(name);
    voiceline->SetClassName(className);
    voiceline->SetUtfPrefix(name + "_text");
    voiceline->rarity = rarity;
    voicelines->InsertObject(voiceline, 0, 1);
    return voiceline;
  }
  // Returns the child widgets in the container's own order, which the tests rely on when they
  // compare the rarity order.
  static std::vector<Vyr::GUIWidget*> Children(Vyr::GUIWidget* container) {
    std::vector<Vyr::Object*> objects;
    container->EnumObjects(Vyr::GUIWidget::WIDGETS, objects);
    std::vector<Vyr::GUIWidget*> out;
    for (Vyr::Object* o : objects) out.push_back(Vyr::Cast<Vyr::GUIWidget>(o));
    return out;
  }
  // Gives "(missing)" when nothing is found at the path, so a wrong path shows up as a readable
  // mismatch instead of a null access.
  static std::string Label(Vyr::GUIWidget* root, const std::string& path) {
    auto* w = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(root, path));
    return w ? w->GetLabel() : "(missing)";
  }
};

TEST_F(AlmanacCosmeticsTest, OutfitsGoByRarityWithoutRarityFourOrLockedSeasonalOnes) {
  Look("k_plain", "knight", 0);
  Look("k_rare", "knight", 2);
  Look("k_summer", "knight", 6);  // seasonal, locked: absent
  Look("k_winter", "knight", 6);  // seasonal, unlocked: listed
  Look("k_promo", "knight", 4);   // never listed
  Look("k_odd", "knight", 1);
  Unlock(OUTFIT_UNLOCK, "k_winter");
  // Unlocked on purpose: k_promo still stays out, which proves that its rarity excludes it and not
  // a lock.
  Unlock(OUTFIT_UNLOCK, "k_promo");
  StrongRef<DskAlmanacOutfitsSectionWidget> knights(new DskAlmanacOutfitsSectionWidget(knight));
  std::vector<std::string> names;
  std::vector<int32_t> states;
  for (Vyr::GUIWidget* item : Children(knights->GetGrid())) {
    names.push_back(Label(item, "Name"));
    // The state tells a silhouette from a normal figure: STATE_BLACK for the locked looks, 0 for
    // the others.
    states.push_back(static_cast<DskCharacterWidget*>(GUIUtils::FindByPath(item, "Anim"))->currentState);
  }
  EXPECT_EQ(names, (std::vector<std::string>{root->GetStringTable().GetString("outfit_k_winter_name"), "???", "???",
                                             root->GetStringTable().GetString("outfit_k_plain_name")}));
  EXPECT_EQ(states, (std::vector<int32_t>{0, DskCharacterWidget::STATE_BLACK, DskCharacterWidget::STATE_BLACK, 0}));
  // A class without outfits still gets its (empty) subsection: grid 100, widget 200 high.
  StrongRef<DskAlmanacOutfitsSectionWidget> mages(new DskAlmanacOutfitsSectionWidget(mage));
  EXPECT_EQ(mages->GetGrid()->GetSize().y, 100.0f);
  EXPECT_EQ(mages->GetSize().y, 200.0f);
  StrongRef<DskAlmanacCosmeticsWidget> outfits(new DskAlmanacCosmeticsWidget("Cosmetics"));
  // The mage has no outfit here but is counted all the same. Voicelines differ: there a class
  // without any gets no section.
  outfits->Fill(OUTFITS);
  EXPECT_EQ(Children(outfits->GetList()).size(), 2u) << "one subsection per hero class";
  EXPECT_EQ(Label(outfits.Get(), "sep"), root->GetStringTable().GetString("almanac_outfits"));
}

// No emote is unlocked here, so only wave, with rarity 0, is open. The flag passed last to Emote()
// picks the section: cheer and wave go to Battle and bow to Universal, while gift is seasonal and
// locked and appears in neither.
TEST_F(AlmanacCosmeticsTest, EmotesSplitIntoBattleAndUniversalAndLockedOnesAreBlack) {
  Emote("cheer", "", 1, true);
  Emote("wave", "", 0, true);
  Emote("gift", "", 6, false);  // seasonal, locked
  Emote("bow", "", 3, false);
  StrongRef<DskAlmanacCosmeticsWidget> emotes(new DskAlmanacCosmeticsWidget("Cosmetics"));
  emotes->Fill(EMOTES);
  std::vector<Vyr::GUIWidget*> sections = Children(emotes->GetList());
  // Stops the test on a wrong count, since the loop below uses the section's index to pick its
  // case.
  ASSERT_EQ(sections.size(), 2u);
  struct Case {
    const char* title;
    std::vector<std::string> names;
    std::vector<uint32_t> colours;
  };
  // Cheer has rarity 1 and comes before wave with 0. The name key wave_name has no text, hence the
  // "String not found:" label.
  const Case cases[] = {{"Battle", {"???", "String not found:wave_name"}, {0xFF000000u, 0xFFFFFFFFu}},
                        {"Universal", {"???"}, {0xFF000000u}}};
  for (size_t i = 0; i < sections.size(); ++i) {
    auto* section = Vyr::Cast<DskAlmanacEmotesSectionWidget>(sections[i]);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Label(section, "sep"), cases[i].title);
    std::vector<std::string> names;
    std::vector<uint32_t> colours;
    for (Vyr::GUIWidget* item : Children(section->GetGrid())) {
      names.push_back(Label(item, "name"));
      colours.push_back(static_cast<Vyr::GUISpriteWidget*>(GUIUtils::FindByPath(item, "icon"))->GetColor().argb);
      // The rarity widget exists only for open emotes, so its presence has to agree with the icon
      // not being black.
      EXPECT_EQ(GUIUtils::FindByPath(item, "rarity") != nullptr, colours.back() != 0xFF000000u);
    }
    EXPECT_EQ(names, cases[i].names) << i;
    EXPECT_EQ(colours, cases[i].colours) << i;
  }
}

// None of the three lines is unlocked: k_hello is open through its rarity 0, k_locked gets a
// locked row, and k_season is dropped because a locked seasonal line is not listed at all.
TEST_F(AlmanacCosmeticsTest, VoicelineRowsShowTextOrALockAndHideThePlayButtonWithThePad) {
  Voiceline("k_hello", "knight", 0);
  Voiceline("k_locked", "knight", 2);
  Voiceline("k_season", "knight", 6);
  StrongRef<DskAlmanacCosmeticsWidget> lines(new DskAlmanacCosmeticsWidget("Cosmetics"));
  lines->Fill(VOICELINES);
  std::vector<Vyr::GUIWidget*> sections = Children(lines->GetList());
  ASSERT_EQ(sections.size(), 1u) << "the mage has no voicelines";
  auto* knights = Vyr::Cast<DskAlmanacVoicelinesSectionWidget>(sections[0]);
  std::vector<Vyr::GUIWidget*> rows = Children(knights->GetList());
  ASSERT_EQ(rows.size(), 2u) << "the locked seasonal line is left out";
  // Rarity order: the locked rarity-2 row first.
  auto* locked = static_cast<DskAlmanacVoicelineWidget*>(rows[0]);
  auto* open = static_cast<DskAlmanacVoicelineWidget*>(rows[1]);
  // A locked row has neither a play button nor a text widget; its "Rarity" label carries the
  // locked text in the locked colour instead.
  EXPECT_EQ(locked->GetPlayButton(), nullptr);
  EXPECT_EQ(GUIUtils::FindByPath(locked, "Text"), nullptr);
  EXPECT_EQ(Label(locked, "Rarity"), root->GetStringTable().GetString("almanac_locked_text"));
  EXPECT_EQ(static_cast<Vyr::GUITextWidget*>(GUIUtils::FindByPath(locked, "Rarity"))->GetColor().argb, kLockedInk);
  // The row puts the line's text between quotation marks, here around the "String not found:" form
  // of its key.
  EXPECT_EQ(Label(open, "Text"), "\"String not found:k_hello_text\"");
  EXPECT_EQ(open->GetSize().x, 1350.0f);
  ASSERT_NE(open->GetPlayButton(), nullptr);
  EXPECT_EQ(open->GetPlayButton()->GetEventId(), kPlayId);
  // With the pad the button is detached from its row but not destroyed: GetPlayButton() still
  // returns it with no parent, so leaving pad mode can attach the same button again. Both changes
  // happen in UpdateWidget(), and a time step of 0 is enough.
  root->GetInputState().padMode = 1;
  open->UpdateWidget(0, {});
  EXPECT_EQ(open->GetPlayButton()->GetParentCount(), 0u);
  root->GetInputState().padMode = 0;
  open->UpdateWidget(0, {});
  EXPECT_EQ(open->GetPlayButton()->GetParentCount(), 1u);
}

// Presses first without a sound and then with two different sounds, while a recording output notes
// every play and stop in place of real playback.
TEST_F(AlmanacCosmeticsTest, StartingAVoicelineStopsThePreviousOneAndAPressWithoutASoundIsLogged) {
  DungeonTest::RecordingSoundOutput output;
  EmwSoundOutput::Set(&output);
  // Takes the output out again on every way out of the test, including an ASSERT that returns
  // early. It is declared after the output, so it runs before the output is destroyed, and before
  // the sounds and widgets, so those are released while the output is still installed.
  struct Uninstall {
    ~Uninstall() { EmwSoundOutput::Set(nullptr); }
  } uninstall;
  StrongRef<Vyr::Sound> first = DungeonTest::ManagedSound("sound\\first.ogg");
  StrongRef<Vyr::Sound> second = DungeonTest::ManagedSound("sound\\second.ogg");
  StrongRef<DskAlmanacCosmeticsWidget> cosmetics(new DskAlmanacCosmeticsWidget("Cosmetics"));
  // A row below the widget passes its button's press up with its sound.
  StrongRef<DskAlmanacVoicelineWidget> row(new DskAlmanacVoicelineWidget("Voiceline"));
  // The row must be a child of the cosmetics widget, because its press reaches that widget by
  // going up through the parents.
  cosmetics->InsertObject(row.Get());
  Vyr::Event press(&Vyr::GUIEventActivated, kPlayId, nullptr);
  // The press counts as handled (1) even though the row has no sound: the widget above logs it and
  // plays nothing.
  EXPECT_EQ(row->ProcessEvent(&press), 1);
  EXPECT_TRUE(log->Contains("DskAlmanacCosmeticsFrame::ProcessEvent-> no sound received"));
  EXPECT_EQ(cosmetics->GetCurrentSound(), nullptr);
  EXPECT_TRUE(output.plays.empty());
  // The recorder returns this number from the next play, so it is the instance the widget has to
  // remember and later pass to the stop.
  output.result = 4;
  // From here on the event carries the sound itself and goes directly to the cosmetics widget,
  // without a row.
  Vyr::Event playFirst(&Vyr::GUIEventActivated, kPlayId, first.Get());
  EXPECT_EQ(cosmetics->ProcessEvent(&playFirst), 1);
  ASSERT_EQ(output.plays.size(), 1u);
  const DungeonTest::PlayRecord& played = output.plays[0];
  EXPECT_EQ(played.sound, first.Get());
  EXPECT_FLOAT_EQ(played.volume, 1.0f);
  EXPECT_FLOAT_EQ(played.pitch, 1.0f);
  EXPECT_FALSE(played.loop);
  EXPECT_EQ(played.group, 2u) << "the voice group";
  EXPECT_EQ(played.priority, Vyr::SP_MEDIUM);
  EXPECT_TRUE(output.stops.empty()) << "nothing played before";
  EXPECT_EQ(cosmetics->GetCurrentInstance(), 4);
  // A different number, so that the stop of instance 4 and the new current instance 7 cannot be
  // confused.
  output.result = 7;
  Vyr::Event playSecond(&Vyr::GUIEventActivated, kPlayId, second.Get());
  cosmetics->ProcessEvent(&playSecond);
  ASSERT_EQ(output.stops.size(), 1u);
  EXPECT_EQ(output.stops[0], (std::pair<Vyr::Sound*, int32_t>(first.Get(), 4))) << "the first line stopped";
  ASSERT_EQ(output.plays.size(), 2u);
  EXPECT_EQ(output.plays[1].sound, second.Get());
  EXPECT_EQ(cosmetics->GetCurrentSound(), second.Get());
  EXPECT_EQ(cosmetics->GetCurrentInstance(), 7);
  // Other activations are ignored.
  Vyr::Event other(&Vyr::GUIEventActivated, 7, first.Get());
  cosmetics->ProcessEvent(&other);
  EXPECT_EQ(output.plays.size(), 2u);
  EXPECT_EQ(output.stops.size(), 1u);
}

}  // namespace
