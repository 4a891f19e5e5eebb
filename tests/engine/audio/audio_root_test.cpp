// Audio as the root and the script engine reach it.
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/app/script_manager.h"
#include "engine/app/script_module.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace AngelScript;

namespace {

// Keeps a copy of the start-up hooks, so that each test can put back just the ones it is about;
// the other audio hooks stay as the fixture left them.
class AudioRootTest : public VyrTest::AudioTest {
 protected:
  void SetUp() override {
    installed = Vyr::GetPlatformHooks();  // as bound at start-up, before the fixture empties them
    AudioTest::SetUp();
    // Comes after the base set-up because AddTone writes into the package created there. The
    // defaults make it a mono tone of half a second at 22050 Hz.
    AddTone("sound\\click.ogg");
  }
  Vyr::PlatformHooks installed;
};

TEST_F(AudioRootTest, StartUpFillsTheAudioHooks) {
  ASSERT_TRUE(installed.AudioInit);
  ASSERT_TRUE(installed.AudioReInit);
  ASSERT_TRUE(installed.AudioActivate);
  ASSERT_TRUE(installed.AudioShutDown);
  EXPECT_TRUE(installed.AudioReInit(nullptr));
  // Only this hook is put back, so VyrInit reaches audio through the same function that start-up
  // bound.
  Vyr::GetPlatformHooks().AudioInit = installed.AudioInit;
  EXPECT_TRUE(root->VyrInit(Vyr::GraphicsSettings{}));
  EXPECT_TRUE(Vyr::Audio::IsReady());
  EXPECT_TRUE(log->Contains("Audio::Init()"));
}

// The program's exit tears the root down: the device must close there, not stay open until the
// process ends.
TEST_F(AudioRootTest, TeardownClosesTheDeviceAfterTheSounds) {
  Vyr::GetPlatformHooks().AudioInit = installed.AudioInit;
  Vyr::GetPlatformHooks().AudioShutDown = installed.AudioShutDown;
  ASSERT_TRUE(root->VyrInit(Vyr::GraphicsSettings{}));
  Vyr::Sound* sound = manager->GetSound("sound\\click.ogg", true);
  ASSERT_NE(sound, nullptr);
  sound->Play(1, 0, true);
  sound->Release();
  root->DeleteThis();
  EXPECT_FALSE(Vyr::Audio::IsReady());
  // Asks OpenAL itself: no current context may remain, whatever the engine's own ready flag says.
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
}

TEST_F(AudioRootTest, FocusChangesPauseAndResumeThroughTheRoot) {
  Vyr::GetPlatformHooks().AudioActivate = installed.AudioActivate;
  // Starts from the active state, so that the 0 sent below is a real change of focus.
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
  Vyr::Sound* sound = manager->GetSound("sound\\click.ogg", true);
  int index = sound->Play(1, 0, true);
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 0, 0);
  // The state is read from the OpenAL source behind the channel that Play returned, so the event
  // must have travelled from the root down to the device.
  EXPECT_EQ(OALUtils::GetSourceState(sound->GetChannel(index)->source), AL_PAUSED);
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
  EXPECT_EQ(OALUtils::GetSourceState(sound->GetChannel(index)->source), AL_PLAYING);
  sound->Release();
}

// Adds a script manager with the core interface to the audio fixture. Tests pass whole scripts to
// Run and check both main's return value and the engine objects that the script touched.
class AudioScriptTest : public AudioRootTest {
 protected:
  void SetUp() override {
    AudioRootTest::SetUp();
    scripts = Vyr::ScriptManager::Instance();
    scripts->RegistrationFlags = 0xFFFFFFFFu;
    scripts->RegisterCoreAPI();
    // The base fixture has already called Init once, before the script manager was set up, so this
    // second call must also succeed with the device open.
    ASSERT_TRUE(Vyr::Audio::Init());  // registers the sound interface now that a manager exists
  }
  // Builds `code` and runs "int main()".
  int Run(const std::string& code) {
    // The counter gives each call its own module name (audio0, audio1 and so on), so a test can
    // run several scripts under one manager.
    auto* module = new Vyr::ScriptModule("audio" + std::to_string(counter_++), false);
    scripts->InsertObject(module);
    module->AddSection("main", code.data(), code.size(), 0);
    EXPECT_TRUE(module->Build()) << code;
    asIScriptFunction* function = module->GetModule()->GetFunctionByDecl("int main()");
    // A failed build is recorded above without stopping the test, so main may be missing here. The
    // result is then -100, as for a failed run, which the scripts' own results of 0 and 1 can't be
    // mistaken for.
    if (!function) return -100;
    asIScriptContext* context = scripts->RequestContext();
    context->Prepare(function);
    bool ok = scripts->ExecuteScriptContext(context);
    // The return value is read before the context goes back to the manager, since it lives in the
    // context.
    int result = ok ? static_cast<int>(context->GetReturnDWord()) : -100;
    scripts->ReturnContext(context);
    return result;
  }
  Vyr::ScriptManager* scripts = nullptr;
  int counter_ = 0;
};

TEST_F(AudioScriptTest, PlaySoundWithOnlyANamePlaysOnceWithTheDefaults) {
  // Four backslashes here are two in the script source and one in the string it passes, which
  // matches the name given to AddTone.
  EXPECT_EQ(Run("int main() { SoundManager::PlaySound(\"sound\\\\click.ogg\"); return 0; }"), 0);
  Vyr::Sound* sound = manager->GetSound("sound\\click.ogg", false);
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->GetInstanceCount(), 1);
  Vyr::SoundChannel* channel = sound->GetChannel(0);
  EXPECT_EQ(channel->volumeGroup, 0u);
  EXPECT_EQ(channel->priority, Vyr::SP_MEDIUM);
  EXPECT_FLOAT_EQ(channel->volume, 1.0f);
  float pitch = 0;
  alGetSourcef(channel->source, AL_PITCH, &pitch);
  EXPECT_FLOAT_EQ(pitch, 1.0f);
}

TEST_F(AudioScriptTest, SoundsPlayAndCastFromScripts) {
  // Held here: the script's handle alone would take the sound with it when the script ends.
  Vyr::Sound* sound = manager->GetSound("sound\\click.ogg", true);
  // main returns what Play returns, the channel index: 0 for the first instance, which is then
  // looked up from C++.
  EXPECT_EQ(Run("int main() { Sound@ s = SoundManager::GetSound(\"sound\\\\click.ogg\");"
                " return s.Play(0.5f, 0.0f, true, 1.0f, 2, 0.0f, false, false, SP_HIGH); }"),
            0);
  ASSERT_NE(sound->GetChannel(0), nullptr);
  EXPECT_EQ(sound->GetChannel(0)->priority, Vyr::SP_HIGH);
  EXPECT_EQ(sound->GetChannel(0)->volumeGroup, 2u);
  // The root is an Object but no Sound, so the cast must give a null handle and main returns 1.
  EXPECT_EQ(Run("int main() { Object@ o = Root::Get(); Sound@ s = cast<Sound>(o); return s is null ? 1 : 0; }"), 1);
  EXPECT_EQ(Run("int main() { Sound@ s = SoundManager::GetSound(\"sound\\\\click.ogg\"); Object@ o = s;"
                " return cast<Sound>(o) is s ? 1 : 0; }"),
            1);
  // Just the reference taken at the top is left: the handles of both scripts, casts included, have
  // been given back.
  EXPECT_EQ(sound->GetRefCount(), 1);
  sound->Release();
}

}  // namespace
