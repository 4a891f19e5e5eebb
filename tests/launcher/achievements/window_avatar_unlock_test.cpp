// The avatar unlock window, made by class name as its opener makes it: closing always unlocks the
// avatar, the ticked box makes it current (and the open gallery follows), the labels fade in one
// after the other once the reveal starts (at once without a flyer), the flyer's sounds and lifetime,
// the closing flyer only towards a target, the fade behind it, the pad and sharing.
#include "launcher/achievements/avatar_flyer.h"
#include "launcher/achievements/avatar_unlock_fade_ctrl.h"
#include "launcher/achievements/window_avatar_unlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/achievements/avatar_utils.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/launcher/achievements/windows_fixture.h"

namespace AchievWindowsTest {
namespace {

using Vyr::StrongRef;

// The order matters to the flyer test: entry 0 is the sound expected on its own before the reveal,
// the other three come together with the impact. The same strings serve as package paths and as
// the object names that Played() looks for.
const char* const kSounds[4] = {"sound_emw\\card_fuse_upgrade\\card_join_swoosh.ogg",
                                "sound_emw\\card_fuse_upgrade\\card_join_impact.ogg", "sound_emw\\lock_break.ogg",
                                "sound\\avt_unlock.ogg"};

class WindowAvatarUnlockTest : public WindowsFixture {
 protected:
  // The frames and the burst go into the package before MakeManagers() runs and before any window
  // is built from them. A fatal failure in here makes the framework skip the test body.
  void SetUp() override {
    WindowsFixture::SetUp();
    AddUnlockFrame();
    AddAvatarsFrame();
    // The burst, an effect without elements.
    StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect(OrvWindowAvatarUnlock::kBurstEffect));
    // The effect is written to memory with the engine's own serialiser and stored under the name
    // the object itself carries, so the window can load it as it would a shipped resource.
    StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(bytes.Get());
    ASSERT_TRUE(writer.SaveHierarchy(effect.Get()));
    package->Put(OrvWindowAvatarUnlock::kBurstEffect, bytes->Bytes());
    MakeManagers();
  }
  // The recorded shader version is shared by all tests and one of them lowers it to 1. Putting
  // back 3 here rather than at the end of that test also covers a failed assertion that leaves it
  // early.
  void TearDown() override {
    d3d9::RecordingConfig().shaderVersionMajor = 3;
    WindowsFixture::TearDown();
    // The sounds went with the root; the device goes after them.
    if (Vyr::Audio::IsReady()) Vyr::Audio::Shutdown();
  }
  // As its opener makes it: by class name, the avatar id set through its property.
  OrvWindowAvatarUnlock* Open(int32_t avatarId) {
    Vyr::Class* cls = Vyr::Class::FindClass("OrvWindowAvatarUnlock");
    EXPECT_NE(cls, nullptr);
    // The local reference ends with this function; from then on the layer keeps the window alive.
    // The returned plain pointer is therefore good only while the window is in the layer, and
    // replacing the layer ends that.
    StrongRef<OrvWindowAvatarUnlock> window(Vyr::Cast<OrvWindowAvatarUnlock>(cls->CreateObjInstance("unlock")));
    EXPECT_NE(window.Get(), nullptr);
    window->SetAvatarId(avatarId);
    layer->InsertObject(window.Get());
    return window.Get();
  }
  // The colour is packed with alpha in its top byte, so the shift gives 0 for invisible up to 255
  // for opaque.
  static uint32_t Alpha(Vyr::GUITextWidget* label) { return label->GetColor().argb >> 24; }
  // The unlock's sounds played so far (a sound is loaded when first played).
  static std::vector<std::string> Played() {
    // Works by asking the sound manager what it holds and keeping the names in kSounds. It tells
    // that a sound was played, not how often or in which order.
    std::vector<Vyr::Object*> loaded;
    Vyr::SoundManager::Instance()->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, loaded);
    std::vector<std::string> names;
    for (Vyr::Object* sound : loaded)
      if (std::find(std::begin(kSounds), std::end(kSounds), sound->GetName()) != std::end(kSounds))
        names.push_back(sound->GetName());
    // Sorted because the manager's enumeration order means nothing here; an expected list of
    // several names has to be sorted the same way.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Audio is started here and not in SetUp(), which is why TearDown() asks whether it is ready
  // before shutting it down. One short tone stands under all four names, as the tests look at
  // names and not at what is heard. A failed assertion leaves just this helper, not the calling
  // test.
  void WithSounds() {
    const std::string tone = VyrTest::MakeOggTone(1, 22050, 0.1f);
    for (const char* name : kSounds) package->Put(name, tone);
    ASSERT_TRUE(Vyr::Audio::Init());
  }

};

// Being registered and being creatable are separate things: the class lookup succeeds for all four
// names, but the flyer and the summary frame give null when an instance is asked for.
TEST_F(WindowAvatarUnlockTest, ItsClassesAreRegisteredForCreationByName) {
  EXPECT_NE(Vyr::Class::FindClass("OrvWindowAvatarUnlock")->CreateRefInstance(), nullptr);
  EXPECT_EQ(Vyr::Class::FindClass("AvatarFlyer")->CreateObjInstance("x"), nullptr) << "flyers are made in code";
  StrongRef<Vyr::Object> fade(Vyr::Class::FindClass("OrvAvatarUnlockFadeCtrl")->CreateObjInstance("fade"));
  EXPECT_NE(Vyr::Cast<OrvAvatarUnlockFadeCtrl>(fade.Get()), nullptr);
  Vyr::Class* summary = Vyr::Class::FindClass("OrvGenericSummaryFrame");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->CreateObjInstance("x"), nullptr);
  std::list<Vyr::Class*> bases;
  summary->EnumBases(bases, true);
  EXPECT_TRUE(bases.empty());
}

TEST_F(WindowAvatarUnlockTest, ClosingAlwaysUnlocksTheAvatarAndTheBoxDecidesTheCurrentOne) {
  // The managers are made anew in each round, since the first round leaves avatar 3 unlocked and
  // the second needs it locked again.
  for (bool ticked : {false, true}) {
    SCOPED_TRACE(ticked ? "ticked" : "not ticked");
    MakeManagers();
    ASSERT_EQ(avatars->GetAvatar(3).second.state, static_cast<int32_t>(OrvAvatarState::Locked));
    OrvWindowAvatarUnlock* window = Open(3);
    ASSERT_NE(window->GetCheckbox(), nullptr);
    // Set in both rounds, so the result does not depend on how the box starts out.
    window->GetCheckbox()->SetChecked(ticked);
    Frames(12);
    // The counter is read just before the close, so the check below sees what the close itself
    // adds: one synchronisation, with or without the avatar also becoming current.
    const int before = synchronisations->count;
    Activate(window, OrvWindowAvatarUnlock::ID_CLOSE, window->GetCloseButton());
    EXPECT_EQ(avatars->GetAvatar(3).second.state, static_cast<int32_t>(OrvAvatarState::Unlocked));
    EXPECT_EQ(synchronisations->count, before + 1) << "the unlock is synchronised to the shared data";
    EXPECT_EQ(avatars->currentAvatarId, ticked ? 3 : 1);
    EXPECT_EQ(profile->GetAvatarId(), ticked ? 3 : 1);
    // The unlock and the choice are already done at this point, while the window is still fading.
    // It stays in the layer until its disappearing has run, which the 20 frames (2 s) below allow
    // for.
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    EXPECT_EQ(window->GetClosingFlyer(), nullptr) << "no target point: no copy flies";
    Frames(20);
    EXPECT_EQ(layer->Windows().Size(), 0u);
  }
}

TEST_F(WindowAvatarUnlockTest, WithTheGalleryOpenItsPanelFollowsTheNewAvatar) {
  // The gallery is not put into the layer; that it exists is enough for the unlock window to reach
  // it. Its panel is read right after the close event, with no frame in between.
  StrongRef<OrvWindowAvatars> gallery(new OrvWindowAvatars("Avatars"));
  ASSERT_NE(gallery->GetList(), nullptr);
  OrvWindowAvatarUnlock* window = Open(3);
  window->GetCheckbox()->SetChecked(true);
  Frames(12);
  Activate(window, OrvWindowAvatarUnlock::ID_CLOSE, window->GetCloseButton());
  EXPECT_EQ(Child<AvatarWidget>(gallery.Get(), "avWidget")->avatarId, 3);
  EXPECT_EQ(Child<Vyr::GUITextWidget>(gallery.Get(), "Avatar Name2")->GetLabel(), "avatar_3");
}

TEST_F(WindowAvatarUnlockTest, WithoutAFlyerTheLabelsFadeInAtOnceOneAfterTheOther) {
  OrvWindowAvatarUnlock* window = Open(2);
  Vyr::GUITextWidget* name = window->GetLabel(0);
  Vyr::GUITextWidget* quote = window->GetLabel(1);
  Vyr::GUITextWidget* origin = window->GetLabel(2);
  ASSERT_TRUE(name && quote && origin);
  EXPECT_EQ(name->GetLabel(), "Two");
  EXPECT_EQ(quote->GetLabel(), "\"Quote two\"");
  EXPECT_EQ(origin->GetLabel(), "From Duskvane");
  EXPECT_FLOAT_EQ(origin->GetPosition().y, name->GetPosition().y + name->GetSize().y + 30);
  EXPECT_FALSE(window->IsRevealStarted());
  // The frame counts add up: the rows are checked at 0.1, 0.5, 1, 1.5 and 2 s. At 1 s the name has
  // had its full second (255), the quote half of its own (0.5 * 255, about 127) and the origin is
  // just starting (0).
  struct Step {
    int frames;
    uint32_t name, quote, origin;
  };
  // Frames of a tenth of a second: the name over the first second, the quote from 0.5 s, the
  // origin from 1 s.
  const Step steps[] = {{1, 25, 0, 0}, {4, 127, 0, 0}, {5, 255, 127, 0}, {5, 255, 255, 127}, {5, 255, 255, 255}};
  AvatarWidget* item = window->GetAvatarItem();
  ASSERT_NE(item, nullptr);
  for (const Step& s : steps) {
    Frames(s.frames);
    EXPECT_TRUE(window->IsRevealStarted());
    // The tolerance takes up the cut to whole alpha steps, such as 25.5 becoming 25, and the
    // rounding that gathers when tenths of a second are added up.
    EXPECT_NEAR(static_cast<float>(Alpha(name)), static_cast<float>(s.name), 1.5f);
    EXPECT_NEAR(static_cast<float>(Alpha(quote)), static_cast<float>(s.quote), 1.5f);
    EXPECT_NEAR(static_cast<float>(Alpha(origin)), static_cast<float>(s.origin), 1.5f);
  }
  EXPECT_EQ(item->state, static_cast<int32_t>(OrvAvatarState::Unlocked));
  // Drawn, the item is back at its place (it waits off screen until then).
  window->RenderWidget(0, {}, 0);
  EXPECT_FLOAT_EQ(item->GetPosition().x, 200);
  EXPECT_FLOAT_EQ(item->GetPosition().y, 40);
}

TEST_F(WindowAvatarUnlockTest, AnArrivingFlyerHoldsTheRevealUntilItsImpact) {
  WithSounds();
  OrvWindowAvatarUnlock* window = Open(2);
  ASSERT_NE(window->GetBurst(), nullptr);
  EXPECT_TRUE(window->GetBurst()->IsStopped()) << "the burst waits";
  // Attached before the first frame runs. A window without a flyer starts its reveal on that
  // frame, as the test above shows, so attaching later would come too late to hold it back.
  AvatarFlyer* flyer = AvatarFlyer::Launch(atlas.Get(), 3, window, {0, 0, 0}, window->GetItemCentre(), 0.5f);
  window->AttachUnlockFlyer(flyer);
  // Frames of an eighth of a second.
  const float dt = 0.125f;
  // An eighth is exact in binary, so the sums hit the limits without rounding: 3 frames give 0.375
  // s, the 4th gives 0.5 s and the swoosh. After 14 frames it is 1.75 s, still short of the impact
  // at 1.8 s; the 15th makes it 1.875 s.
  Frames(3, dt);
  EXPECT_TRUE(Played().empty());
  Frames(1, dt);
  EXPECT_EQ(Played(), (std::vector<std::string>{kSounds[0]})) << "the swoosh at 0.5 s";
  EXPECT_EQ(Alpha(window->GetLabel(0)), 0u) << "the labels wait for the reveal";
  Frames(10, dt);
  EXPECT_FALSE(window->IsRevealStarted());
  EXPECT_EQ(Played().size(), 1u);
  Frames(1, dt);
  EXPECT_TRUE(window->IsRevealStarted()) << "the impact at 1.8 s";
  EXPECT_FALSE(window->GetBurst()->IsStopped()) << "the burst plays";
  std::vector<std::string> expected(std::begin(kSounds), std::end(kSounds));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Played(), expected) << "impact, lock break and the unlock chime";
  // This makes 20 frames, exactly 2.5 s, and the flyer is still there: it goes once its time is
  // past 2.5 s, not on reaching it. The next frame, at 2.625 s, ends it, and the window's getter
  // then gives null instead of a stale pointer.
  Frames(5, dt);
  ASSERT_NE(window->GetUnlockFlyer(), nullptr) << "still there at 2.5 s";
  Frames(1, dt);
  EXPECT_EQ(window->GetUnlockFlyer(), nullptr) << "gone after 2.5 s";
}

TEST_F(WindowAvatarUnlockTest, ANewResolutionOrInterfaceSizeCentresTheWindowAgain) {
  OrvWindowAvatarUnlock* window = Open(2);
  const Vyr::Point3D<float> centred = window->GetPosition();
  Vyr::Event resolution(&OrvResolutionChangedEvent, 1, nullptr);
  Vyr::VyrEvent interface{&OrvEventUISettingsChanged};
  // The cast gives both list entries the same pointer type, without which the loop's list could
  // not be deduced.
  for (Vyr::VyrEvent* event : {static_cast<Vyr::VyrEvent*>(&resolution), &interface}) {
    // Moved away before each event, so that the second one cannot pass on the work of the first.
    window->SetPosition({5, 5, centred.z});
    EXPECT_EQ(window->ProcessEvent(event), 0);
    EXPECT_FLOAT_EQ(window->GetPosition().x, centred.x);
    EXPECT_FLOAT_EQ(window->GetPosition().y, centred.y);
  }
}

TEST_F(WindowAvatarUnlockTest, AFlyerFollowsItsCurves) {
  // With no window given, the test drives the flyer itself through Update(). The weak reference is
  // taken at once because the flyer ends its own life, after which the plain pointer must not be
  // used.
  AvatarFlyer* flyer = AvatarFlyer::Launch(atlas.Get(), 3, nullptr, {100, 100, 0}, {300, 500, 0}, 0.5f);
  Vyr::WeakRef alive(flyer);
  EXPECT_FLOAT_EQ(AvatarFlyer::Back(0), 0);
  EXPECT_FLOAT_EQ(AvatarFlyer::Back(1), 1);
  // Before the flight the flyer rests exactly at its start, and after it exactly at its end, hence
  // the exact comparisons. At 1.0 s the progress is 0.5, so x has covered Back(0.5) of the 200
  // units between 100 and 300.
  EXPECT_EQ(flyer->PositionAt(0.4f).x, 100);
  EXPECT_FLOAT_EQ(flyer->PositionAt(1.0f).x, 100 + 200 * AvatarFlyer::Back(0.5f));
  EXPECT_EQ(flyer->PositionAt(1.6f).y, 500);
  // The scale begins at the value given to Launch(), grows to 1.3 and settles at 1. At 1.75 s the
  // factor 0.5 * 1.5 means that three quarters of the drop of 0.3 are done, which gives 1.075.
  EXPECT_FLOAT_EQ(flyer->ScaleAt(0), 0.5f);
  EXPECT_FLOAT_EQ(flyer->ScaleAt(1.2f), 1.3f);
  EXPECT_FLOAT_EQ(flyer->ScaleAt(1.75f), 1.3f - 0.3f * 0.5f * 1.5f);
  EXPECT_FLOAT_EQ(flyer->ScaleAt(2.2f), 1);
  EXPECT_GT(flyer->BrightnessAt(1.5f), 1) << "the flash";
  EXPECT_FLOAT_EQ(flyer->BrightnessAt(2.2f), 1);
  // Drawn from the atlas: the picture and its frame, mirrored when flying left.
  flyer->Update(1.0f);
  flyer->Draw();
  EXPECT_EQ(WithId(DrawnSprites(), 110).size(), 1u);
  // Together with the 1.0 s above this makes 2.6 s, past the flyer's lifetime, so the object is
  // gone when the call returns and just the weak reference may still be read.
  flyer->Update(1.6f);
  EXPECT_EQ(alive.Get(), nullptr) << "it releases itself after 2.5 s";
}

TEST_F(WindowAvatarUnlockTest, ATickedCloseSendsACopyToTheTargetPoint) {
  OrvWindowAvatarUnlock* window = Open(3);
  window->GetCheckbox()->SetChecked(true);
  // Without this point a ticked close makes no flyer at all, as the closing test checks.
  window->SetTargetPoint({40, 650, 0});
  Frames(12);
  Activate(window, OrvWindowAvatarUnlock::ID_CLOSE, window->GetCloseButton());
  AvatarFlyer* flyer = window->GetClosingFlyer();
  ASSERT_NE(flyer, nullptr);
  const Vyr::Point3D<float> p = window->GetPosition();
  // The start is the item's centre on screen: the window's position, plus the item's place in it
  // (200, 40), plus 128 each way to the middle.
  EXPECT_FLOAT_EQ(flyer->GetStart().x, p.x + 200 + 128);
  EXPECT_FLOAT_EQ(flyer->GetStart().y, p.y + 40 + 128);
  EXPECT_FLOAT_EQ(flyer->GetEnd().y, 650);
  EXPECT_FLOAT_EQ(flyer->ScaleAt(0), 2) << "the item's size over the picture's";
}

TEST_F(WindowAvatarUnlockTest, TheScreenBehindDarkensAndComesBackAfterTheClose) {
  // The counter belongs to the renderer and outlives the window, so it is compared with its value
  // from before. What the fade adds while it lives it has to give back when it goes, which the
  // later check against the same value proves.
  const int32_t counted = DX8::GraphicsState.postProcessNextFrame;
  OrvWindowAvatarUnlock* window = Open(2);
  OrvAvatarUnlockFadeCtrl* fade = window->GetFade();
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->fadingIn);
  EXPECT_EQ(DX8::GraphicsState.postProcessNextFrame, counted + 1) << "one more screen desaturation";
  Frames(5);
  EXPECT_NEAR(fade->fade, 0.5f, 1e-5f);
  // Drawn through the renderer's saturation and darkening.
  DX8::GraphicsState.postProcessCounter = 1;
  fade->Render(0);
  EXPECT_EQ(DX8::GraphicsState.postProcessCounter, 0) << "its pass is taken";
  // Eleven tenths of a second in all, one more than the fade needs: it stops at 1 and does not run
  // over.
  Frames(6);
  EXPECT_FLOAT_EQ(fade->fade, 1);
  Vyr::WeakRef alive(fade);
  Activate(window, OrvWindowAvatarUnlock::ID_CLOSE, window->GetCloseButton());
  // Fading out takes 0.2 a frame, so three frames lead from 1 to 0.4. Two more would reach about
  // 0; the third one below leaves room for rounding.
  Frames(3);
  ASSERT_NE(alive.Get(), nullptr);
  EXPECT_NEAR(fade->fade, 0.4f, 1e-5f) << "twice as fast out";
  Frames(3);
  EXPECT_EQ(alive.Get(), nullptr) << "it releases itself once faded out";
  EXPECT_EQ(DX8::GraphicsState.postProcessNextFrame, counted);

  // Without shaders: a black quad as dark as the fade.
  d3d9::RecordingConfig().shaderVersionMajor = 1;
  // Made after the shader version was lowered. Without shaders it asks for no screen pass, so the
  // renderer's counter stays as it was.
  StrongRef<OrvAvatarUnlockFadeCtrl> plain(new OrvAvatarUnlockFadeCtrl("fade"));
  EXPECT_EQ(DX8::GraphicsState.postProcessNextFrame, counted);
  plain->fade = 0.5f;
  // The result is dropped on purpose: this takes away quads recorded earlier, so the next read
  // holds just what Render() draws.
  DrawnQuads();
  plain->Render(0);
  const std::vector<Quad> quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 1u);
  // The colour bits are zero, which is black; at half fade the alpha is 84 of 255, so about a
  // third of the picture behind is covered.
  EXPECT_EQ(quads[0].colour, 84u << 24);
}

TEST_F(WindowAvatarUnlockTest, ThePadClosesAndTicksTheBox) {
  OrvWindowAvatarUnlock* window = Open(3);
  Frames(12);
  Input().activePad = &pad;
  const bool ticked = window->GetCheckbox()->IsChecked();
  // A press shows both flags in the frame it happens. The test clears them by hand after one
  // frame, since a press left standing would count again in the next and tick the box back.
  pad.buttons[0] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  Frames(1);
  pad.buttons[0] = 0;
  EXPECT_NE(window->GetCheckbox()->IsChecked(), ticked);
  ASSERT_NE(window->GetNavigation(), nullptr);
  EXPECT_EQ(window->GetNavigation()->targets.size(), 2u) << "the close button and the box";
  pad.buttons[1] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  Frames(1);
  pad.buttons[1] = 0;
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(avatars->GetAvatar(3).second.state, static_cast<int32_t>(OrvAvatarState::Unlocked));
}

TEST_F(WindowAvatarUnlockTest, SharingSharesTheUnlockedAvatarWhereConfigured) {
  OrvWindowAvatarUnlock* window = Open(3);
  EXPECT_EQ(Child<Vyr::GUIWidget>(window, "btnShare"), nullptr) << "hidden without addresses";
  // The old layer goes together with the first window. The settings are changed before the second
  // window is opened, because the share button is decided while a window is being built.
  layer = new OrvGUILayer();
  GetOrvAvatarShareSettings() = {"https://avatars.example/", "", "https://share.example/tw?url="};
  window = Open(3);
  ASSERT_NE(Child<Vyr::GUIWidget>(window, "btnShare"), nullptr);
  Frames(12);
  Activate(window, OrvWindowAvatarUnlock::ID_SHARE, window->GetCloseButton());
  EXPECT_NE(app->FindObject(OrvShareDialog::kName, OrvShareDialog::StaticClass()), nullptr);
  EXPECT_TRUE(Input().blocked);
  EndFrame();
  std::vector<std::string> opened;
  // The recorder takes the place of the real browser and refers to the local list, so it is valid
  // just within this test.
  OrvUtils::SetOverlayBrowser([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  Vyr::Event fromDialog(&OrvShareDialogEvent, OrvShareDialog::CHOICE_TWITTER, nullptr);
  // The dialog's choice is handed to the window directly. Avatar 3 is shared although the window
  // has not been closed and so has not yet made anything current. Its address is percent-encoded
  // (a colon as %3A, a slash as %2F) to travel as a single query value.
  EXPECT_EQ(window->ProcessEvent(&fromDialog), 0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://share.example/tw?url=https%3A%2F%2Favatars.example%2F3") << "the unlocked avatar";
}

}  // namespace
}  // namespace AchievWindowsTest
