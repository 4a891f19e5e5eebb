// Device set-up, display modes, the stretch, resets and device loss, on the recording device.
#include "engine/render/primitives.h"
#include "tests/engine/render/render_fixture.h"

namespace RenderTest {
namespace {

using d3d9::CallKind;

// Gives tests a vector from a braced list. The call's parentheses also keep the list's commas from
// splitting the arguments of the EXPECT macros, which bare braces would not do.
std::vector<DX8::DisplayMode> Modes(std::initializer_list<DX8::DisplayMode> modes) { return modes; }

class DeviceTest : public RendererTest {};

TEST_F(DeviceTest, InitCreatesTheDeviceObjectsAndInstallsNothingTwice) {
  ASSERT_TRUE(Start());
  ASSERT_NE(device, nullptr);
  // The whole flag word is compared, so an additional creation flag fails here as well as a
  // missing one.
  EXPECT_EQ(device->BehaviorFlags(), d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING | d3d9::D3DCREATE_MULTITHREADED);
  auto& S = DX8::GraphicsState;
  ASSERT_NE(S.vertexBuffer, nullptr);
  EXPECT_EQ(S.vertexBuffer->Length(), 96000u);
  EXPECT_EQ(S.indexBuffer->Length(), 12000u);
  ASSERT_NE(S.effect, nullptr) << "the effect comes from resource 110";
  EXPECT_NE(S.effect->GetTechniqueByName("BlurYLuminance"), nullptr);
  EXPECT_EQ(S.presentParameters.BackBufferWidth, 1280u);
  EXPECT_EQ(S.presentParameters.SwapEffect, d3d9::D3DSWAPEFFECT_COPY);
  EXPECT_EQ(S.presentParameters.Flags, d3d9::D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
  EXPECT_EQ(S.presentParameters.PresentationInterval, d3d9::D3DPRESENT_INTERVAL_IMMEDIATE);
  EXPECT_EQ(S.fullViewport, (DX8::IntRect{0, 0, 1280, 720}));
  EXPECT_FALSE(S.stretchEnabled);
  EXPECT_TRUE(log->Contains("Vyr::DX8Graphics::Init -> Scope closed"));
  EXPECT_TRUE(log->Contains("Game will run on adapter: 0"));
  EXPECT_TRUE(log->Contains("g_PParms.BackBufferWidth: 1280"));
  using Init = bool (*)(const Vyr::GraphicsSettings&);
  // The hook must hold a function of exactly this type. The assertion stops the test before the
  // next line dereferences a null target.
  ASSERT_NE(Vyr::GetPlatformHooks().GraphicsInit.Target<Init>(), nullptr);
  EXPECT_EQ(*Vyr::GetPlatformHooks().GraphicsInit.Target<Init>(), &Vyr::DX8Graphics::Init);
}

TEST_F(DeviceTest, FallsBackToOtherAdaptersAndSoftwareProcessing) {
  auto& config = d3d9::RecordingConfig();
  // The second adapter is a copy of the first, so the two differ just in what is set on them
  // afterwards.
  config.adapters.push_back(config.adapters[0]);
  config.adapters[0].failCreateWith = d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING;
  config.adapters[1].failCreateWith = d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING;
  ASSERT_TRUE(Start());
  // Both adapters refuse hardware processing, so software processing is what remains. The mask
  // leaves the other creation flags out of the comparison.
  EXPECT_EQ(device->BehaviorFlags() & d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING,
            d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  // 32 is the value of D3DCREATE_SOFTWARE_VERTEXPROCESSING: the software attempts include adapter
  // 0, although it had refused hardware processing.
  EXPECT_TRUE(log->Contains("Attempting to create device on adapter 0 with add_flags=32"));
}

TEST_F(DeviceTest, FullScreenOnAnotherAdapterTakesItsMatchingMode) {
  auto& config = d3d9::RecordingConfig();
  config.adapters.push_back(config.adapters[0]);
  // Adapter 0 refuses hardware processing but could still create a software device. The device
  // ends up on adapter 1 with flag 64, hardware processing, so another adapter's hardware is
  // preferred to software on the first.
  config.adapters[0].failCreateWith = d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING;
  Vyr::GraphicsSettings s = Settings();
  s.windowMode = Vyr::GraphicsSettings::FULL_SCREEN;
  ASSERT_TRUE(Start(s));
  EXPECT_EQ(device->Adapter(), 1u);
  EXPECT_EQ(DX8::GraphicsState.currentAdapter, 1);
  EXPECT_TRUE(log->Contains("Attempting to create device on adapter 1 with add_flags=64"));
}

TEST_F(DeviceTest, NoDisplayModeEndsTheProcessWithItsCode) {
  // The list is emptied before the death test so that the child process running Start() sees it.
  // 99001 is 386 * 256 + 185, so the expected status is 185.
  d3d9::RecordingConfig().adapters[0].modes.clear();
  // The process status keeps the low eight bits of the code.
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(99001 & 0xFF), "");
}

TEST_F(DeviceTest, NoDeviceAnywhereEndsTheProcess) {
  // With both kinds of processing refused on the one adapter, no attempt can succeed. Start() then
  // does not return false but ends the process, with status 0.
  d3d9::RecordingConfig().adapters[0].failCreateWith =
      d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING | d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), "");
}

TEST_F(DeviceTest, MissingContextFailsInit) {
  // Unlike a missing mode or device, a missing context is reported through the return value and
  // the process goes on.
  d3d9::RecordingConfig().failContext = true;
  EXPECT_FALSE(Start());
  EXPECT_TRUE(log->Contains("Failed to create LPDIRECT3D9"));
}

TEST_F(DeviceTest, SupportedModesAreSortedAndBoundedByAdapterCount) {
  // The modes are given out of order, with two rates for 800 x 600, so that the sort has to
  // compare width, then height, then refresh rate.
  d3d9::RecordingConfig().adapters[0].modes = {{1920, 1080, 60}, {800, 600, 75}, {800, 600, 60}, {1280, 720, 60}};
  // Start() has not run, so there is no device: the call logs this and still lists the modes of
  // the one adapter.
  std::vector<DX8::DisplayMode> modes = DX8::GetSupportedDisplayModes(-1);
  EXPECT_EQ(modes, Modes({{800, 600, 60}, {800, 600, 75}, {1280, 720, 60}, {1920, 1080, 60}}));
  EXPECT_TRUE(log->Contains("GetSupportedDisplayModes: No device"));
  // With one adapter the valid index is 0, so 1 is just past the end and gives an empty list.
  EXPECT_TRUE(DX8::GetSupportedDisplayModes(1).empty());
  EXPECT_EQ(DX8::GetAvailableAdapters().size(), 1u);
}

class FullScreenTest : public RendererTest {
 protected:
  // Runs the full-screen choice on a given mode list without creating a device, and reads the
  // result back from the shared present parameters. A cap of 0 sets no limit on the refresh rate.
  DX8::DisplayMode Choose(const std::vector<DX8::DisplayMode>& modes, int w, int h, int cap = 0,
                          bool proportional = false) {
    Vyr::GraphicsSettings s;
    s.width = w, s.height = h, s.refreshCap = cap, s.proportionalScaling = proportional;
    s.windowMode = Vyr::GraphicsSettings::FULL_SCREEN;
    DX9::_InitFullScreen(s, modes);
    const auto& pp = DX8::GraphicsState.presentParameters;
    EXPECT_FALSE(pp.Windowed);
    return DX8::DisplayMode{pp.BackBufferWidth, pp.BackBufferHeight, pp.FullScreen_RefreshRateInHz};
  }
};

TEST_F(FullScreenTest, ChoosesSizeAndRefreshRate) {
  auto two = Modes({{1280, 720, 59}, {1280, 720, 60}, {1920, 1080, 60}});
  EXPECT_EQ(Choose(two, 1280, 720), (DX8::DisplayMode{1280, 720, 60}));
  // Neither 1280 x 720 mode runs at 50 Hz or less. The size is kept and the lower rate, 59, is
  // taken.
  EXPECT_EQ(Choose(two, 1280, 720, 50), (DX8::DisplayMode{1280, 720, 59}));
  EXPECT_EQ(Choose(two, 1280, 720, 59), (DX8::DisplayMode{1280, 720, 59}));
  auto near = Modes({{1280, 800, 60}, {1366, 720, 60}, {1920, 1080, 60}});
  // Neither mode matches, but both are large enough. 1366 x 720 has 61920 pixels more than asked
  // for and 1280 x 800 has 102400 more; the first wins although its width is off by 86 and the
  // other's height by just 80.
  EXPECT_EQ(Choose(near, 1280, 720), (DX8::DisplayMode{1366, 720, 60}));
  EXPECT_TRUE(log->Contains("Perefect resolution for 1280,720 not found"));
  // Every mode is smaller than the request, so the largest one is taken.
  EXPECT_EQ(Choose(two, 2560, 1440), (DX8::DisplayMode{1920, 1080, 60}));
  EXPECT_TRUE(log->Contains("No resolution found. Downscaling fallback."));
  EXPECT_EQ(DX8::GraphicsState.actualWidth, 1920);
}

TEST_F(FullScreenTest, DesktopRefreshCapAndAspectTest) {
  d3d9::RecordingConfig().adapters[0].desktop.RefreshRate = 59;
  ASSERT_TRUE(DX8::CreateContext());
  auto modes = Modes({{1280, 720, 59}, {1280, 720, 60}, {1280, 720, 144}});
  // A cap of -1 stands for the desktop's refresh rate, set to 59 above, which rules out the 60 and
  // 144 Hz modes.
  EXPECT_EQ(Choose(modes, 1280, 720, -1), (DX8::DisplayMode{1280, 720, 59}));
  // With proportional scaling only modes of the largest mode's aspect qualify.
  auto mixed = Modes({{1024, 768, 60}, {1280, 720, 60}, {1920, 1080, 60}});
  // The largest mode is 16:9. 1024 x 768 is 4:3 and drops out although it is nearer to 1000 x 700;
  // the next line shows it chosen once the aspect no longer counts.
  EXPECT_EQ(Choose(mixed, 1000, 700, 0, true), (DX8::DisplayMode{1280, 720, 60}));
  EXPECT_EQ(Choose(mixed, 1000, 700, 0, false), (DX8::DisplayMode{1024, 768, 60}));
}

TEST_F(DeviceTest, DisplayRectangleAndStretchFollowTheWindowMode) {
  auto& S = DX8::GraphicsState;
  Vyr::GraphicsSettings s;
  s.width = 1280, s.height = 720, s.proportionalScaling = true;
  S.actualWidth = 1920, S.actualHeight = 1200;
  DX9::_UpdateDisplayRect(s);
  // The scale is the smaller of 1920 / 1280 = 1.5 and 1200 / 720 = 1.67. The picture becomes 1920
  // x 1080 and the 120 rows left over are split into 60 above and 60 below.
  EXPECT_EQ(S.displayRect, (DX8::IntRect{0, 60, 1920, 1140}));
  S.actualWidth = 2000, S.actualHeight = 720;
  DX9::_UpdateDisplayRect(s);
  // Here the height limits the scale to 1, and the 720 spare columns are split into 360 on each
  // side.
  EXPECT_EQ(S.displayRect, (DX8::IntRect{360, 0, 1640, 720}));

  s.width = 960, s.height = 540, s.proportionalScaling = false;
  S.actualWidth = 960, S.actualHeight = 540;
  DX9::_UpdateDisplayRect(s);
  EXPECT_FALSE(DX9::_NeedsStretch(s));
  S.actualWidth = 1920, S.actualHeight = 1080;
  DX9::_UpdateDisplayRect(s);
  EXPECT_TRUE(DX9::_NeedsStretch(s)) << "960 / 1920 is not a whole ratio";
  s.width = 1920, s.height = 1080;
  S.actualWidth = 960, S.actualHeight = 540;
  DX9::_UpdateDisplayRect(s);
  // 1920 / 960 is 2 in both directions. The ratio is settings size over actual size, so the
  // halving passes while the doubling above does not.
  EXPECT_FALSE(DX9::_NeedsStretch(s)) << "an exact integer ratio needs no stretch";
  s.windowMode = Vyr::GraphicsSettings::FULL_SCREEN;
  // Just the window mode has changed since the last check; sizes and rectangle are the same.
  EXPECT_TRUE(DX9::_NeedsStretch(s)) << "full screen needs the exact size";
}

TEST_F(DeviceTest, FullWindowModeStretchesIntoTheScreen) {
  d3d9::RecordingConfig().adapters[0].desktop = {1920, 1080, 60, d3d9::D3DFMT_X8R8G8B8};
  Vyr::GraphicsSettings s = Settings();
  s.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  ASSERT_TRUE(Start(s));
  auto& S = DX8::GraphicsState;
  EXPECT_EQ(S.displayRect, (DX8::IntRect{0, 0, 1920, 1080}));
  EXPECT_EQ(S.presentParameters.BackBufferWidth, 1920u);
  ASSERT_TRUE(S.stretchEnabled);
  EXPECT_TRUE(log->Contains("Vista stretch enabled"));

  // Frames go into the stretch texture and are drawn scaled into the back buffer.
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D);
  // Cleared so that the calls looked up below can come from EndRendering alone.
  device->ClearLog();
  ASSERT_TRUE(DX8::EndRendering());
  const d3d9::RecordedCall* fan = device->Last(CallKind::DrawPrimitiveUP);
  ASSERT_NE(fan, nullptr);
  // The recorded call carries the state at the moment of the draw, so this holds even though the
  // render target is changed again afterwards.
  EXPECT_EQ(fan->state->renderTarget, device->BackBuffer());
  EXPECT_EQ(fan->state->textures[0], S.stretchTexture);
  EXPECT_FLOAT_EQ(fan->vertices[2].x, 1920.0f);
  // The last target set is the stretch surface again, so that the next frame is also drawn into it
  // and not straight into the back buffer.
  EXPECT_EQ(device->Last(CallKind::SetRenderTarget)->object, S.stretchSurface);
  EXPECT_EQ(device->PresentCount(), 1);

  // A reset to a size that needs no stretch gives the real back buffer back.
  Vyr::GraphicsSettings windowed = Settings();
  ASSERT_TRUE(root->VyrInit(windowed));
  EXPECT_FALSE(S.stretchEnabled);
  EXPECT_EQ(S.stretchTexture, nullptr);
  EXPECT_EQ(device->LiveDefaultPoolResources(), 2) << "only the quad buffers are left";
}

TEST_F(DeviceTest, ReInitResetsTheDeviceAndRecreatesTargets) {
  ASSERT_TRUE(Start());
  auto& S = DX8::GraphicsState;
  // Direct3D 9 refuses a reset while default pool resources are alive, so this target has to be
  // released before the reset and created again after it.
  DX8::RenderTarget target(300, 200, false, true, 1);
  ASSERT_TRUE(target.valid);
  ASSERT_TRUE(DX8::BeginRendering());
  Vyr::GraphicsSettings s = Settings();
  s.width = 1600, s.height = 900, s.vsync = true;
  device->ClearLog();
  ASSERT_TRUE(root->VyrInit(s));
  ASSERT_EQ(device->CountOf(CallKind::Reset), 1u);
  EXPECT_EQ(device->Last(CallKind::Reset)->result, d3d9::D3D_OK) << "nothing of the default pool was left behind";
  EXPECT_EQ(device->CountOf(CallKind::EffectOnLostDevice), 1u);
  EXPECT_EQ(device->CountOf(CallKind::EffectOnResetDevice), 1u);
  EXPECT_TRUE(target.valid);
  EXPECT_NE(target.texture, nullptr);
  EXPECT_EQ(S.presentParameters.BackBufferWidth, 1600u);
  EXPECT_EQ(S.presentParameters.PresentationInterval, d3d9::D3DPRESENT_INTERVAL_ONE);
  EXPECT_EQ(S.appliedSettings.width, 1600);
  // BeginRendering was called before the re-init and never ended, so the reset happens in the
  // middle of a frame.
  EXPECT_TRUE(S.frameBegun) << "the interrupted frame begins again";
  EXPECT_TRUE(DX8::EndRendering());
}

// The shader's texture parameter holds the last texture it drew, such as a post-process target's: the
// reset of a changed display mode finds nothing of the default pool left behind all the same.
TEST_F(DeviceTest, ReInitAfterAShaderDrewARenderTargetResetsTheDevice) {
  ASSERT_TRUE(Start());
  DX8::RenderTarget target(300, 200, false, true, 1);
  ASSERT_TRUE(target.valid);
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D_SHADER);
  DX8::SetTexture(target.texture);
  Vyr::DrawRect(0, 0, 64, 64, 0, 0xFFFFFFFFu);
  // The flush sends the quad while the target's texture is still set. Clearing the texture first
  // would leave the shader's parameter without it, and the test would prove nothing.
  DX8::FlushBatch(false);
  DX8::SetTexture(nullptr);
  Vyr::GraphicsSettings s = Settings();
  s.width = 1600, s.height = 900;
  device->ClearLog();
  ASSERT_TRUE(root->VyrInit(s));
  ASSERT_EQ(device->CountOf(CallKind::Reset), 1u);
  EXPECT_EQ(device->Last(CallKind::Reset)->result, d3d9::D3D_OK);
  EXPECT_TRUE(target.valid);
  EXPECT_FALSE(log->Contains("DX9 Graphics reinit failed"));
  EXPECT_TRUE(DX8::EndRendering());
}

TEST_F(DeviceTest, ALostDeviceAfterAShaderDrewARenderTargetIsResetOnceRestored) {
  ASSERT_TRUE(Start());
  DX8::RenderTarget target(64, 64, false, true, 1);
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D_SHADER);
  DX8::SetTexture(target.texture);
  Vyr::DrawRect(0, 0, 32, 32, 0, 0xFFFFFFFFu);
  DX8::FlushBatch(false);
  DX8::SetTexture(nullptr);
  ASSERT_TRUE(DX8::EndRendering());
  device->SimulateLoss();
  EXPECT_FALSE(DX8::BeginRendering());
  device->SimulateRestore();
  // The reset happens inside BeginRendering, on the first call after the device can be restored.
  ASSERT_TRUE(DX8::BeginRendering());
  EXPECT_EQ(device->Last(CallKind::Reset)->result, d3d9::D3D_OK);
  EXPECT_TRUE(target.valid);
  EXPECT_TRUE(DX8::EndRendering());
}

TEST_F(DeviceTest, FailedResetKeepsTheOldSettings) {
  ASSERT_TRUE(Start());
  // Fails one reset only. The width checked below stays at 1280, so settings count as applied only
  // after a successful reset.
  d3d9::RecordingConfig().failNextReset = true;
  Vyr::GraphicsSettings s = Settings();
  s.width = 800, s.height = 600;
  EXPECT_FALSE(Vyr::DX8Graphics::ReInit(s));
  EXPECT_TRUE(log->Contains("DX9 Graphics reinit failed"));
  EXPECT_EQ(DX8::GraphicsState.appliedSettings.width, 1280);
}

TEST_F(DeviceTest, LostDeviceSkipsFramesUntilItCanBeReset) {
  ASSERT_TRUE(Start());
  DX8::RenderTarget target(64, 64, false, false, 1);
  device->SimulateLoss();
  EXPECT_FALSE(DX8::BeginRendering());
  // The second call meets a loss already handled: it skips the frame again without another log
  // line or another notice to the effect.
  EXPECT_FALSE(DX8::BeginRendering());
  EXPECT_EQ(log->Count("Graphics: device lost"), 1u);
  EXPECT_EQ(device->CountOf(CallKind::EffectOnLostDevice), 1u);
  device->SimulateRestore();
  ASSERT_TRUE(DX8::BeginRendering());
  EXPECT_EQ(device->Last(CallKind::Reset)->result, d3d9::D3D_OK);
  EXPECT_TRUE(log->Contains("Graphics: device restored"));
  EXPECT_FALSE(DX8::GraphicsState.deviceLost);
  EXPECT_TRUE(target.valid);
  // The frame begun above is still open. The refused call leaves it intact, so EndRendering still
  // succeeds.
  EXPECT_FALSE(DX8::BeginRendering());
  EXPECT_TRUE(log->Contains("DX8:BeginRendering -> Already begun"));
  EXPECT_TRUE(DX8::EndRendering());
}

TEST_F(DeviceTest, ActivateClipsTheCursorOnlyInFullScreen) {
  Vyr::GraphicsSettings s = Settings();
  s.windowMode = Vyr::GraphicsSettings::FULL_SCREEN;
  ASSERT_TRUE(Start(s));
  d3d9::RECT clip;
  Vyr::DX8Graphics::Activate(false);
  EXPECT_FALSE(d3d9::GetCursorClip(&clip));
  Vyr::DX8Graphics::Activate(true);
  ASSERT_TRUE(d3d9::GetCursorClip(&clip));
  EXPECT_EQ(clip, (d3d9::RECT{0, 0, 1280, 720}));
  // Lifts the clip set by Activate(true) so that it does not outlast the test.
  d3d9::ClipCursor(nullptr);
}

TEST_F(DeviceTest, ShadersSupportedFollowsTheDeviceCaps) {
  d3d9::RecordingConfig().shaderVersionMajor = 1;
  ASSERT_TRUE(Start());
  EXPECT_FALSE(DX8::ShadersSupported());
  // Changed while the device is running: the answer follows the caps at each call and is not fixed
  // at Start(). Version 1 is too low and 2 is enough.
  d3d9::RecordingConfig().shaderVersionMajor = 2;
  EXPECT_TRUE(DX8::ShadersSupported());
}

}  // namespace
}  // namespace RenderTest
