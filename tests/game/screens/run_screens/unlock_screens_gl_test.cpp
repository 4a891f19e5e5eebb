// The unlock popup of each kind and the unlock sequence's three bars drawn for real on the OpenGL device
// (SDL's offscreen driver) from the built content at both screen sizes: every popup draws inside the
// screen, shows no missing string, its texts fit their widgets (a sentence wraps) and its title and OK
// button are drawn. With VYR_TEST_TMP set the
// frames are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/unlock_bar_fill.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/game_content_gl.h"
#include "tests/game/screens/core/road_player.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_torment_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

// The screen size is a template parameter, so the same drawing checks run at both sizes. The base
// loads the content and supplies the shots, golden pictures and bounds checks; this class adds the
// search for missing texts.
template <uint32_t W, uint32_t H>
class UnlockScreensGl : public GameContentGl::Frame<W, H> {
 public:
  const char* ScratchArea() const override { return "unlock_screens_gl"; }
  // What the test asks of the log covers the loading too.
  bool ClearsSetUpLog() const override { return false; }
  // No text of the tree reads as a missing string.
  static void NoMissingText(Vyr::Object* object) {
    // Two ways to miss a text are covered: a label that already holds the table's error text, and
    // a label still used as a key that the table doesn't know. Objects that are not widgets are
    // only passed through to their children.
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(object)) {
      EXPECT_EQ(widget->GetLabel().find("String not found:"), std::string::npos) << widget->GetName();
      if (widget->GetUseTable() && !widget->GetLabel().empty()) {
        EXPECT_TRUE(Vyr::Root::Get()->GetStringTable().HasString(widget->GetLabel())) << widget->GetLabel();
      }
    }
    // The walk covers groups 0 to 2 of each object. Widgets kept in a higher group would need this
    // bound raised.
    for (Vyr::VyrGroup group = 0; group < 3; ++group) {
      std::vector<Vyr::Object*> children;
      object->EnumObjects(group, children);
      for (Vyr::Object* child : children) NoMissingText(child);
    }
  }

  // `log` comes from a base that depends on the template parameters, so it must be reached through
  // `this`.
  bool Logged(const std::string& text) const { return this->log->Contains(text); }
};

using UnlockScreensGl1080 = UnlockScreensGl<1920, 1080>;
using UnlockScreensGl720 = UnlockScreensGl<1280, 720>;

// Gives null for an empty group. `front()` yields a reference, and the decayed return type turns
// it into a plain pointer that null fits as well.
template <class Group>
auto FirstOf(Group& group) -> std::decay_t<decltype(group.Members().front())> {
  return group.Members().empty() ? nullptr : group.Members().front();
}

// Adds what the battle content lacks, then takes each kind of popup through the same steps: set
// up, settle, open, draw, check. A failed ASSERT leaves only this function, which works here
// because it returns void.
template <class Test>
void ShowPopups(Test& t) {
  // A manager is made only if the content brought none, and these references keep it alive until
  // the function ends.
  StrongRef<DskEmoticonManager> ownEmotes;
  if (!DskEmoticonManager::Instance()) ownEmotes = new DskEmoticonManager("Emotes");
  StrongRef<DskVoicelineManager> ownLines;
  if (!DskVoicelineManager::Instance()) ownLines = new DskVoicelineManager("Voicelines");
  StrongRef<DskEmoticonClass> emote(new DskEmoticonClass("sample_wave"));
  emote->rarity = 2;
  emote->spriteId = 3;
  // The prefix leads to the texts loaded below: the emote's name is found under the prefix plus
  // "_name", while the voiceline's prefix is itself the key.
  emote->utfPrefix = "unlock_sample_wave";
  StrongRef<DskVoicelineClass> line(new DskVoicelineClass("sample_line"));
  line->rarity = 3;
  line->SetUtfPrefix("unlock_sample_line");
  {
    const std::string texts = "unlock_sample_wave_name = \"Friendly wave\"\n"
                              "unlock_sample_line = \"The lamps are lit; the road is ours.\"\n";
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Write(texts.data(), static_cast<int>(texts.size()));
    // Writing leaves the position at the end of the file, so it goes back to the start before the
    // table reads it.
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::Root::Get()->GetStringTable().Load(file.Get());
  }
  DskCardManager* cards = DskCardManager::Instance();
  ASSERT_NE(cards, nullptr);
  DskCardClass* card = nullptr;
  // Takes the first card of the first group that has one. Once `card` is set, the remaining groups
  // are skipped.
  for (DskCardGroup* group : cards->Groups().Members())
    if (!card && !group->Cards().Members().empty()) card = group->Cards().Members().front();
  ASSERT_NE(DskArtifactManager::Instance(), nullptr);
  ASSERT_NE(DskCharacterManager::Instance(), nullptr);
  // The torments are not part of the battle content: the sample set, whose texts the built table holds.
  Vyr::Content::DskTormentSample torments;
  if (!DskTormentManager::Instance()) torments = Vyr::Content::BuildDskTormentSample();
  ASSERT_NE(DskTormentManager::Instance(), nullptr);
  DskArtifactClass* artifact = FirstOf(DskArtifactManager::Instance()->Artifacts());
  DskCharacterClass* cls = FirstOf(DskCharacterManager::Instance()->Classes());
  // Null if there is no manager for the looks or it holds none.
  DskCharacterLook* look = DskCharacterLookManager::Instance() ? FirstOf(DskCharacterLookManager::Instance()->Looks()) : nullptr;
  DskCompanionClass* companion =
      DskCompanionManager::Instance() ? FirstOf(DskCompanionManager::Instance()->Companions()) : nullptr;
  DskTormentClass* torment = FirstOf(DskTormentManager::Instance()->Regular());
  // The launcher's first avatar, with its picture.
  StrongRef<OrvAvatarManager> ownAvatars;
  if (!OrvAvatarManager::Instance()) ownAvatars = new OrvAvatarManager;
  {
    OrvAvatarInfo info;
    info.id = 1;
    info.state = static_cast<int32_t>(OrvAvatarState::Unlocked);
    info.gameId = OrvAvatarManager::kGameId;
    // The lookup hands over a reference. It is given back only after the record has been copied
    // into the manager, so the texture keeps a holder throughout.
    info.texture = Vyr::TextureManager::Get()->GetTexture(OrvAvatarManager::TextureName(1), true);
    OrvAvatarManager::Instance()->avatars[1] = info;
    // The record holds its own reference.
    if (info.texture) info.texture->Release();
    info.texture = nullptr;
    // The avatars' names are the launcher's texts, which the game shows inside it.
    std::ifstream in(std::string(VYR_CONTENT_SOURCES) + "/lang_en/launcher.utf8", std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration. If the file can't be opened the text is simply empty, and the avatar's
    // name then goes missing.
    const std::string texts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Write(texts.data(), static_cast<int>(texts.size()));
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::Root::Get()->GetStringTable().Load(file.Get());
  }
  // The name serves as the trace label, the name of the shot and the name of its golden picture,
  // so renaming a shot also means renaming its golden.
  struct Shot {
    const char* name;
    std::function<void(DskUnlockFrame&)> setup;
  };
  const Shot shots[] = {
      {"unlock_card", [&](DskUnlockFrame& f) { f.SetupCard(card); }},
      {"unlock_artifact", [&](DskUnlockFrame& f) { f.SetupArtifact(artifact); }},
      {"unlock_companion", [&](DskUnlockFrame& f) { f.SetupCompanion(companion); }},
      {"unlock_outfit", [&](DskUnlockFrame& f) { f.SetupOutfit(look); }},
      {"unlock_voiceline", [&](DskUnlockFrame& f) { f.SetupVoiceline(line.Get()); }},
      {"unlock_emote", [&](DskUnlockFrame& f) { f.SetupEmoticon(emote.Get()); }},
      {"unlock_avatar", [&](DskUnlockFrame& f) { f.SetupAvatar(1); }},
      {"unlock_torment", [&](DskUnlockFrame& f) { f.SetupTorment(torment); }},
      {"unlock_torment_level", [&](DskUnlockFrame& f) { f.SetupTormentLevel(3); }},
      {"unlock_endless", [&](DskUnlockFrame& f) { f.SetupEndless(); }},
      {"unlock_character_class", [&](DskUnlockFrame& f) { f.SetupCharacterClass(cls); }},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    StrongRef<DskUnlockFrame> popup(new DskUnlockFrame("Unlock"));
    shot.setup(*popup);
    // Forty steps of a thirtieth of a second, about 1.3 seconds, let the popup's animations move
    // on before the picture is taken.
    for (int i = 0; i < 40; ++i) popup->UpdateWidget(1.0f / 30, {0, 0, 0});
    // Forces the popup fully open whatever the updates above did. The update of zero seconds then
    // applies this without moving time on.
    popup->SetState(Vyr::GUIFrame::OPEN);
    popup->SetProgress(1);
    popup->UpdateWidget(0, {0, 0, 0});
    const Vyr::RgbaImage image =
        t.ShootDrawn(shot.name, [&] { popup->RenderWidget(0, {0, 0, 0}, 0); });
    t.ExpectGolden(image, shot.name);
    t.Inside(popup.Get());
    // These counts are low bars: they catch a popup or button that didn't draw at all, while the
    // golden picture covers the details.
    EXPECT_GT(t.Drawn(image, popup.Get()), 1500) << "the parchment is drawn";
    EXPECT_GT(t.Drawn(image, popup->GetOkButton()), 40) << "the OK button is drawn";
    t.NoMissingText(popup.Get());
    // Not every popup shows a figure. Where the path leads to none, the cast gives null and the
    // check is skipped.
    if (auto* figure = Vyr::Cast<Vyr::HierHierarchyWidget>(GUIUtils::FindByPath(popup.Get(), "Description/char_hierarchy")))
      t.FigureInside(figure, Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(popup.Get(), "Description")));
    // Each finding becomes a failure of its own, so one run lists them all.
    for (const std::string& finding : RoadPlayer::AuditWidget(popup.Get())) ADD_FAILURE() << finding;
  }
  // Checked once at the end, since the log also holds what was written while the content loaded.
  EXPECT_FALSE(t.Logged("String not found:"));
  EXPECT_FALSE(t.Logged("not found, creating"));
}

// Builds a frame with three bars, turns it into bytes and imports those into a second frame, so
// what is drawn has been through saving and loading.
template <class Test>
void ShowBars(Test& t) {
  // Held by a parchment frame, as the run summary holds it, and read back as a frame file is.
  StrongRef<Vyr::GUIFrame> made(new Vyr::GUIFrame("run_summary", {560, 200, 0}, true, true, true));
  made->SetSize({800, 620});
  // The frame gets no text or font of its own, leaving the widgets inside it to supply what is
  // read.
  made->SetLabel("");
  made->SetUseTable(false);
  made->SetFont(nullptr);
  auto* unlocks = new DskUnlockSequenceWidget("Unlocks");
  unlocks->SetPosition({0, 100, 0});
  unlocks->SetSize({800, 480});
  made->InsertObject(unlocks, Vyr::GUIWidget::WIDGETS, 1);
  Vyr::Texture* sheet = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kGuiTexture, false);
  ASSERT_NE(sheet, nullptr);
  const Vyr::SpriteRecord& sprite = sheet->GetSprite(1);
  // A sprite's size is a scale factor, not a pixel count as for the panels: a sprite 360 wide
  // would get 2 to fill 720.
  const Vyr::Point2D<float> scale{720.0f / sprite.width, 28.0f / sprite.height};
  const char* panels[] = {"Mechanical Unlock", "Cosmetic Unlock", "Companion Unlock"};
  for (int i = 0; i < 3; ++i) {
    // Panels 140 high start 150 apart, leaving a gap of 10. The third runs from 300 to 440, within
    // the 480 of the widget that holds them.
    auto* panel = new Vyr::GUIWidget(panels[i], {40, 150.0f * i, 0});
    panel->SetSize({720, 140});
    panel->InsertObject(Vyr::Content::FrameText("Title", "", false, {0, 0, 0}, 720, 40), Vyr::GUIWidget::WIDGETS, 1);
    auto* bar = Vyr::Content::NamedTextureSprite("Progressbar Necro", 1, {0, 48, 0}, 0xFF505050u);
    bar->SetSize(scale);
    // The fill has the bar's texture, sprite and scale and sits at its origin, so it covers the
    // bar exactly when full; the different colours tell the two apart.
    auto* fill = new DskUnlockBarFill("Fill");
    fill->SetTexture(sheet);
    fill->SetSpriteId(1);
    fill->SetColor(Vyr::Color(0xFFE0B040u));
    fill->SetSize(scale);
    fill->SetPosition({0, 0, 0});
    bar->InsertObject(fill, Vyr::GUIWidget::WIDGETS, 1);
    panel->InsertObject(bar, Vyr::GUIWidget::WIDGETS, 1);
    panel->InsertObject(Vyr::Content::FrameText("Experience Label", "", false, {0, 80, 0}, 720, 40),
                        Vyr::GUIWidget::WIDGETS, 1);
    unlocks->InsertObject(panel, Vyr::GUIWidget::WIDGETS, 1);
  }
  // The fonts are set before the bytes are made, because the imported copy knows only what was
  // written.
  Vyr::Content::GameFonts(made.Get());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::FrameBytes(made.Get(), bytes));
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Write(bytes.data(), static_cast<int>(bytes.size()));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  StrongRef<Vyr::GUIFrame> holder(new Vyr::GUIFrame("holder"));
  ASSERT_TRUE(holder->Import(0, file.Get()));
  holder->SetState(Vyr::GUIFrame::OPEN);
  holder->SetProgress(1);
  // The import creates new objects, so `unlocks` still points into the frame that was built by
  // hand. The widget to test must be looked up in `holder`.
  Vyr::Object* found = GUIUtils::FindByPath(holder.Get(), "Unlocks");
  ASSERT_NE(found, nullptr);
  auto* widget = Vyr::Cast<DskUnlockSequenceWidget>(found);
  ASSERT_NE(widget, nullptr);
  DskCharacterClass* cls = FirstOf(DskCharacterManager::Instance()->Classes());
  StrongRef<DuskvaneGame> ownGame;
  // The class progress lives in the game, so one must exist before the next lines write to it.
  if (!DuskvaneGame::Instance()) ownGame = new DuskvaneGame(DuskvaneGame::kInstanceName);
  // Both counters are set before Setup, so the sequence starts with the progress already in place.
  DuskvaneGame::Instance()->GetClassProgress(cls->GetName()).experience = 150;
  DuskvaneGame::Instance()->GetClassProgress(cls->GetName()).companionScore = 150;
  widget->Setup(cls, 100, 0, false, true, "none", false, GAME_VARIANT_STANDARD);
  // Starts the sequence by setting its state, without waiting for it to get there through updates.
  widget->state = DskUnlockSequenceWidget::RUNNING;
  // Moves each bar half a second on by hand, so the picture shows them under way. A sequence may
  // have no bar, hence the check.
  for (auto& sequence : widget->Sequences())
    if (sequence->bar) sequence->bar->Update(0.5f);
  // A step of zero seconds brings the widgets up to date without moving the bars any further.
  holder->UpdateWidget(0, {0, 0, 0});
  const Vyr::RgbaImage image = t.ShootDrawn("unlock_bars", [&] { holder->RenderWidget(0, {0, 0, 0}, 0); });
  // Checks the sequence widget alone, not the frame around it.
  t.Inside(widget);
  EXPECT_GT(t.Drawn(image, widget), 1000);
  t.NoMissingText(widget);
}

// Each size is its own fixture, so a popup that fits at 1080 but not at 720 fails under the
// smaller size's name.
TEST_F(UnlockScreensGl1080, EachUnlockPopupDrawsOnTheScreen) { ShowPopups(*this); }
TEST_F(UnlockScreensGl720, EachUnlockPopupDrawsOnTheScreen) { ShowPopups(*this); }
TEST_F(UnlockScreensGl1080, TheUnlockBarsDraw) { ShowBars(*this); }
TEST_F(UnlockScreensGl720, TheUnlockBarsDraw) { ShowBars(*this); }

}  // namespace
