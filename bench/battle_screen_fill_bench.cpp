// The battle screen idle at the hero's turn, drawn whole on the OpenGL device through Mesa's software
// rasteriser (SDL's offscreen driver). First in the built program at 1280 x 720 and 1920 x 1080: the
// seeded debug battle started from the launcher, in a child process, its frames timed in the
// program's own loop. Then in this process at 1280 x 720: the seeded sample battle's board, its
// screen with the hand, the game-wide bars and the tooltips, presented. Reports frames a second and the fragments a
// frame shades against the screen's pixels (from the GL's pipeline statistics where the driver gives
// them). With VYR_LIST_DRAWS set, one frame at each size is listed draw by draw with what each
// shaded and let through, to find the draws that cost and show nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/app/app_window.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/common/navigator.h"
#include "game/screens/program/debug_battle.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/screens/common/game_common_gui.h"
#include "platform/d3d9/gl_device.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/built_content.h"
#include "tools/content_builder/content_builder.h"

namespace {

constexpr uint32_t kSeed = 20261217;
constexpr GLenum kFragmentInvocations = 0x82F4;  // GL_FRAGMENT_SHADER_INVOCATIONS_ARB

using GenQueries = void (*)(GLsizei, GLuint*);
using DeleteQueries = void (*)(GLsizei, const GLuint*);
using BeginQuery = void (*)(GLenum, GLuint);
using EndQuery = void (*)(GLenum);
using GetQueryResult = void (*)(GLuint, GLenum, GLuint64*);

// The GL's counters of shaded fragments and of samples that passed, over a frame or one draw.
class FragmentCounter : public d3d9::GlDrawObserver {
 public:
  bool Start(d3d9::GlDevice* device) {
    const d3d9::GlFunctions& gl = device->Gl();
    GLint count = 0;
    gl.glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
      const char* name = reinterpret_cast<const char*>(gl.glGetStringi(GL_EXTENSIONS, i));
      if (name && !std::strcmp(name, "GL_ARB_pipeline_statistics_query")) statistics_ = true;
    }
    gen_ = reinterpret_cast<GenQueries>(SDL_GL_GetProcAddress("glGenQueries"));
    delete_ = reinterpret_cast<DeleteQueries>(SDL_GL_GetProcAddress("glDeleteQueries"));
    begin_ = reinterpret_cast<BeginQuery>(SDL_GL_GetProcAddress("glBeginQuery"));
    end_ = reinterpret_cast<EndQuery>(SDL_GL_GetProcAddress("glEndQuery"));
    result_ = reinterpret_cast<GetQueryResult>(SDL_GL_GetProcAddress("glGetQueryObjectui64v"));
    finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!gen_ || !delete_ || !begin_ || !end_ || !result_ || !finish_) return statistics_ = false;
    gen_(2, queries_);
    return true;
  }
  void Stop() {
    if (delete_ && queries_[0]) delete_(2, queries_);
    queries_[0] = queries_[1] = 0;
  }
  bool HasFragments() const { return statistics_; }

  void Begin() {
    if (statistics_) begin_(kFragmentInvocations, queries_[0]);
    begin_(GL_SAMPLES_PASSED, queries_[1]);
  }
  // Fragments shaded and samples passed since Begin.
  std::pair<uint64_t, uint64_t> End() {
    if (statistics_) end_(kFragmentInvocations);
    end_(GL_SAMPLES_PASSED);
    GLuint64 fragments = 0, samples = 0;
    if (statistics_) result_(queries_[0], GL_QUERY_RESULT, &fragments);
    result_(queries_[1], GL_QUERY_RESULT, &samples);
    return {fragments, samples};
  }

  // Bound to the device: counts each draw on its own (`perDraw`), or the whole frame from its first
  // draw to the present. Counting each draw makes the rasteriser finish every draw before the next,
  // so it cannot drop what a later draw hides: the listing shows each draw's own cost, the frame's
  // count what the frame costs.
  struct Draw {
    d3d9::GlDrawSummary summary;
    uint64_t fragments = 0, samples = 0;
    double milliseconds = 0;  // from the call to the GL's answer, the draw alone in the rasteriser
  };
  std::vector<Draw> draws;
  bool perDraw = true;
  std::pair<uint64_t, uint64_t> frame;
  // Set once the frame's count is in (one frame only).
  bool frameDone = false;
  void StartFrame(bool eachDraw) {
    perDraw = eachDraw;
    counting_ = frameDone = false;
    draws.clear();
    frame = {};
  }
  void BeforeDraw() override {
    if (frameDone || (!perDraw && counting_)) return;
    if (perDraw) finish_();  // what came before the draw is not timed with it
    Begin();
    counting_ = true;
    started_ = std::chrono::steady_clock::now();
  }
  void AfterDraw(const d3d9::GlDrawSummary& summary) override {
    if (!perDraw || !counting_) return;
    auto [fragments, samples] = End();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    draws.push_back({summary, fragments, samples, ms});
    counting_ = false;
  }
  void BeforePresent() override {
    if (perDraw) {
      frameDone = frameDone || !draws.empty();
      return;
    }
    if (!counting_) return;
    frame = End();
    counting_ = false;
    frameDone = true;
  }

 private:
  bool statistics_ = false;
  bool counting_ = false;
  std::chrono::steady_clock::time_point started_;
  void (*finish_)() = nullptr;
  GLuint queries_[2] = {};
  GenQueries gen_ = nullptr;
  DeleteQueries delete_ = nullptr;
  BeginQuery begin_ = nullptr;
  EndQuery end_ = nullptr;
  GetQueryResult result_ = nullptr;
};

std::map<const void*, std::string> TextureNames() {
  std::map<const void*, std::string> names;
  std::vector<Vyr::Object*> textures;
  Vyr::TextureManager::Get()->EnumObjects(0, textures);
  for (Vyr::Object* object : textures)
    if (auto* texture = Vyr::Cast<Vyr::Texture>(object); texture && texture->GetDeviceTexture())
      names[texture->GetDeviceTexture()] = texture->GetName();
  return names;
}

// One line a draw, with a heading: what the draws shaded and let through, in screens of pixels.
std::vector<std::string> DrawLines(const std::vector<FragmentCounter::Draw>& draws, uint32_t width, uint32_t height) {
  const std::map<const void*, std::string> names = TextureNames();
  const double pixels = double(width) * height;
  uint64_t total = 0;
  double ms = 0;
  for (const auto& d : draws) total += d.fragments, ms += d.milliseconds;
  std::vector<std::string> lines;
  char line[512];
  std::snprintf(line, sizeof line, "draws of one frame at %ux%u: %zu, %.2f screens shaded, %.1f ms drawing", width,
                height, draws.size(), double(total) / pixels, ms);
  lines.push_back(line);
  lines.push_back(
      "  draw  vertices  fragments  screens  passed      ms  target  alpha   blend   left    top  right bottom  texture");
  for (size_t i = 0; i < draws.size(); ++i) {
    const auto& d = draws[i];
    auto name = names.find(d.summary.texture);
    const float* b = d.summary.bounds;
    std::snprintf(line, sizeof line, "  %4zu  %8u  %9llu  %7.3f  %6.3f  %6.2f  %-6s  %3u-%-3u %-5s %6.0f %6.0f %6.0f %6.0f  %s%s",
                  i, d.summary.vertices, static_cast<unsigned long long>(d.fragments), double(d.fragments) / pixels,
                  double(d.samples) / pixels, d.milliseconds, d.summary.renderTarget ? "target" : "screen", d.summary.minAlpha,
                  d.summary.maxAlpha, d.summary.blended ? "on" : "off", b[0], b[1], b[2], b[3],
                  d.summary.texture ? (name == names.end() ? "(unnamed)" : name->second.c_str()) : "(none)",
                  d.summary.effect ? " [effect]" : "");
    lines.push_back(line);
  }
  return lines;
}

// The device, the content and the battle, made once at the first size asked for.
struct World {
  bool Use(uint32_t width, uint32_t height) {
    if (started_) return ok_ && width_ == width && height_ == height ? true : Fail("the world has another size");
    width_ = width, height_ = height;
    ok_ = StartDevice() && LoadContent() && StartBattle();
    return ok_;
  }

  bool StartDevice() {
    Vyr::Root* root = Vyr::Root::Get();
    Vyr::GraphicsSettings settings;
    settings.width = settings.designWidth = int32_t(width_);
    settings.height = settings.designHeight = int32_t(height_);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    root->SetEchoToStdErr(false);
    d3d9::SetBackend(d3d9::Backend::OpenGL);
    // The renderer's hooks alone: no window of the program's and no sound device.
    Vyr::PlatformHooks& hooks = Vyr::GetPlatformHooks();
    hooks = Vyr::PlatformHooks{};
    hooks.GraphicsInit = &Vyr::DX8Graphics::Init;
    hooks.GraphicsReInit = &Vyr::DX8Graphics::ReInit;
    hooks.GraphicsShutDown = &Vyr::DX8Graphics::ShutDown;
    hooks.GraphicsActivate = &Vyr::DX8Graphics::Activate;
    started_ = true;
    if (!root->VyrInit(settings)) return Fail("the OpenGL device did not start");
    device_ = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
    if (!device_) return Fail("the device is not the OpenGL device");
    if (!counter_.Start(device_)) return Fail("the GL has no queries");
    return true;
  }

  bool LoadContent() {
    Vyr::Root* root = Vyr::Root::Get();
    folder_ = std::filesystem::temp_directory_path() / ("vyr_battle_screen_bench_" + std::to_string(::getpid()));
    if (!VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder_, error_)) return false;
    std::filesystem::create_directories(folder_ / "lang_en");
    std::filesystem::current_path(folder_);
    for (const auto& package : Vyr::Content::StartupPackages())
      if (!root->LoadPackage(package.name, package.inMemory, true)) return Fail("a start-up package did not load");
    if (!content_.Load(folder_.string(), error_)) return false;
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    tooltips_ = std::make_unique<Vyr::TooltipSystem>();
    renderers_ = new CardRendererProvider;
    root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    return true;
  }

  // The battle at the hero's first turn with the hand settled and the bars slid in, the pointer
  // away from every widget.
  bool StartBattle() {
    hero_ = SampleBattle::MakeHero(1);
    overlay_ = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    DskNavigatorScreenChanged toParty(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE);
    overlay_->ProcessEvent(&toParty);
    overlay_->InsertObject(hero_.Get(), DskGameCommonGUI::CHARACTER);
    if (!overlay_->GetBottomBar()) return Fail("the overlay has no bottom bar");
    overlay_->GetBottomBar()->SetCharacter(hero_.Get());
    DskNavigatorScreenChanged toBattle(SCREEN_GAME_LOBBY_SINGLE, SCREEN_BATTLE_SINGLE);
    overlay_->ProcessEvent(&toBattle);
    battle_ = std::make_unique<SampleBattle::Battle>(hero_.Get(), kSeed, true);
    DskBattleGUI* screen = battle_->Screen();
    if (!screen) return Fail("the battle has no screen");
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.cursorX = int32_t(width_ / 2), input.cursorY = int32_t(height_ / 3);
    if (!battle_->RunUntil(SampleBattle::Player::Idle,
                           [&] { return battle_->IsHeroTurn() && screen->IsCardFlowIdle(); }, 4000))
      return Fail("the sample battle did not reach the hero's turn");
    battle_->Arena()->ResetViewRect();
    for (int frame = 0; frame < 40; ++frame) Update();
    return true;
  }

  void StopBattle() {
    overlay_.Reset();
    battle_.reset();
    hero_.Reset();
  }

  void Stop() {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    counter_.Stop();
    StopBattle();
    content_.Clear();
    if (CardRendererProvider::Instance() == renderers_) delete renderers_;
    renderers_ = nullptr;
    tooltips_.reset();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  void Update() {
    battle_->Frame(SampleBattle::Battle::kFrame);
    overlay_->Update(float(SampleBattle::Battle::kFrame));
  }

  // One frame as the game draws it: board, screen, bars and tooltips, then presented.
  void Draw() {
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF000000u);
    battle_->Arena()->Render(0);
    DX8::ResetTransform();
    battle_->Screen()->Render(0);
    overlay_->Render(0);
    tooltips_->Render();
    DX8::EndRendering();
  }

  // A frame counted from its first draw to its present: fragments shaded and samples passed.
  std::pair<uint64_t, uint64_t> CountedFrame() {
    counter_.StartFrame(false);
    device_->SetDrawObserver(&counter_);
    Update();
    Draw();
    device_->SetDrawObserver(nullptr);
    return counter_.frame;
  }

  // Every draw of one frame, printed.
  void ListDraws() {
    counter_.StartFrame(true);
    device_->SetDrawObserver(&counter_);
    Update();
    Draw();
    device_->SetDrawObserver(nullptr);
    for (const std::string& line : DrawLines(counter_.draws, width_, height_)) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

  bool Fail(const char* why) {
    error_ = why;
    return false;
  }
  const std::string& Error() const { return error_; }
  bool HasFragments() const { return counter_.HasFragments(); }
  d3d9::GlDevice* Device() const { return device_; }

 private:
  bool started_ = false, ok_ = false;
  uint32_t width_ = 0, height_ = 0;
  std::string error_;
  std::filesystem::path folder_;
  d3d9::GlDevice* device_ = nullptr;
  FragmentCounter counter_;
  SampleBattle::Content content_;
  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer_;
  std::unique_ptr<Vyr::TooltipSystem> tooltips_;
  CardRendererProvider* renderers_ = nullptr;
  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  std::unique_ptr<SampleBattle::Battle> battle_;
  Vyr::StrongRef<DskGameCommonGUI> overlay_;
};

// ---- the built program ----

constexpr const char* kTag = "Frame watch: ";
constexpr int kSettleFrames = 60;  // after the hero's turn begins: the hand dealt, the bars in
constexpr int kTimedFrames = 90;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

// In the child: waits for the debug battle's first idle turn, times frames of the program's loop, then
// counts one frame's fragments draw by draw and quits.
class FrameWatcher : public Vyr::Object {
 public:
  FrameWatcher(uint32_t width, uint32_t height, bool list)
      : Vyr::Object("frame watcher"), width_(width), height_(height), list_(list) {
    DskGameLayer::Bind();
  }
  ~FrameWatcher() override { counter_.Stop(); }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    if (++frames_ > 20000) return Quit("stalled: the battle's turn did not come");
    DskDebugBattle* battle = DskDebugBattle::Instance();
    DskBattleControllerSingle* controller = battle ? battle->GetController() : nullptr;
    if (!controller) return 1;
    if (!idle_) {
      auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState());
      DskDungeon* arena = controller->GetArena();
      DskBattleGUI* screen = battle->GetScreen();
      if (!turn || turn->endRequested || !arena || arena->IsBusy() || !screen || !screen->IsCardFlowIdle()) return 1;
      idle_ = true;
      step_ = 0;
    }
    ++step_;
    if (step_ == kSettleFrames) start_ = std::chrono::steady_clock::now();
    if (step_ == kSettleFrames + kTimedFrames) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
      Report("fps %.3f", double(kTimedFrames) / seconds);
      device_ = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
      if (!device_ || !counter_.Start(device_)) return Quit("no OpenGL device with queries");
      counter_.StartFrame(false);
      device_->SetDrawObserver(&counter_);
    }
    // The frame counted may end in a later update: the application draws, updates, then presents.
    if (step_ > kSettleFrames + kTimedFrames && !counter_.perDraw && !counter_.frameDone) return 1;
    if (step_ > kSettleFrames + kTimedFrames && !counter_.perDraw) {
      const auto [fragments, samples] = counter_.frame;
      Report("fragments %llu samples %llu statistics %d", static_cast<unsigned long long>(fragments),
             static_cast<unsigned long long>(samples), counter_.HasFragments() ? 1 : 0);
      if (!list_) {
        device_->SetDrawObserver(nullptr);
        return Quit(nullptr);
      }
      counter_.StartFrame(true);
      listFrom_ = step_;
      return 1;
    }
    if (listFrom_ && counter_.frameDone) {
      device_->SetDrawObserver(nullptr);
      for (const std::string& line : DrawLines(counter_.draws, width_, height_)) Report("list %s", line.c_str());
      return Quit(nullptr);
    }
    return 1;
  }

  bool finished = false;

 private:
  int Quit(const char* why) {
    if (why) Report("%s", why);
    finished = true;
    Vyr::PostQuit();
    return 1;
  }

  const uint32_t width_, height_;
  const bool list_;
  int frames_ = 0, step_ = 0, listFrom_ = 0;
  bool idle_ = false;
  std::chrono::steady_clock::time_point start_;
  d3d9::GlDevice* device_ = nullptr;
  FragmentCounter counter_;
};

void RunProgram(benchmark::State& state, uint32_t width, uint32_t height) {
  namespace fs = std::filesystem;
  const fs::path data = VyrTest::ProgramFolderWithPackages(DUSKVANE_BINARY);
  if (data.empty() || !fs::exists(data / "dsk.pac")) {
    state.SkipWithError("no game packages beside the program");
    return;
  }
  const fs::path scratch = fs::temp_directory_path() / ("vyr_battle_screen_program_" + std::to_string(::getpid()));
  const bool list = std::getenv("VYR_LIST_DRAWS") != nullptr;
  double fps = 0, fragments = 0, samples = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    VyrTest::ProgramRun run;
    run.data = data;
    run.scratch = scratch;
    run.customSettings = {"skip_to_game = \"1\"", "debug_battle = \"9\""};
    run.resolution = std::to_string(width) + "x" + std::to_string(height);
    const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
        run, [=] { return new FrameWatcher(width, height, list); },
        [](Vyr::Object* watcher) { return static_cast<FrameWatcher*>(watcher)->finished; });
    fs::remove_all(scratch, ec);
    const std::vector<std::string> fpsLines = result.Reported(kTag, "fps "), counts = result.Reported(kTag, "fragments ");
    if (!result.exited || result.exitCode != 0 || fpsLines.empty() || counts.empty()) {
      const std::vector<std::string> stalls = result.Reported(kTag, "stalled");
      state.SkipWithError(stalls.empty() ? "the program did not reach the battle's turn" : stalls.front().c_str());
      return;
    }
    fps = std::atof(fpsLines.front().c_str() + 4);
    unsigned long long f = 0, p = 0;
    std::sscanf(counts.front().c_str(), "fragments %llu samples %llu", &f, &p);
    fragments = double(f), samples = double(p);
    if (list)
      for (const std::string& line : result.Reported(kTag, "list ")) std::printf("%s\n", line.c_str() + 5);
    std::fflush(stdout);
  }
  const double pixels = double(width) * height;
  state.counters["fps"] = fps;
  state.counters["fragments_per_frame"] = fragments;
  state.counters["screens_shaded"] = fragments / pixels;
  state.counters["screens_passed"] = samples / pixels;
}

// A run takes a while on the software rasteriser: one gives the figure. The child processes start
// from a process without a root, so these run before the in-process frames.
void BM_ProgramBattleScreen720p(benchmark::State& state) { RunProgram(state, 1280, 720); }
BENCHMARK(BM_ProgramBattleScreen720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ProgramBattleScreen1080p(benchmark::State& state) { RunProgram(state, 1920, 1080); }
BENCHMARK(BM_ProgramBattleScreen1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// ---- in this process ----

World& TheWorld() {
  static World world;
  return world;
}

void RunFrames(benchmark::State& state, uint32_t width, uint32_t height) {
  World& world = TheWorld();
  if (!world.Use(width, height)) {
    state.SkipWithError(world.Error().c_str());
    return;
  }
  static bool listed = false;
  if (std::getenv("VYR_LIST_DRAWS") && !listed) world.ListDraws();
  listed = true;
  // Fragments from a frame of their own: the queries wait for the GL, the timed frames do not.
  auto [fragments, samples] = world.CountedFrame();
  for (auto _ : state) {
    world.Update();
    world.Draw();
  }
  world.Device()->Finish();
  const double pixels = double(width) * height;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  if (world.HasFragments()) {
    state.counters["fragments_per_frame"] = double(fragments);
    state.counters["screens_shaded"] = double(fragments) / pixels;
  }
  state.counters["screens_passed"] = double(samples) / pixels;
}

void BM_BattleScreen720p(benchmark::State& state) { RunFrames(state, 1280, 720); }
BENCHMARK(BM_BattleScreen720p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);


void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("battle_screen_720p_fps", r.Counter("BM_BattleScreen720p", "fps"), 1.0,
                       "battle screen frames a second at 1280x720 on the software rasteriser; goal at least 60");
  VyrBench::PrintRatio("battle_screen_720p_screens_shaded", r.Counter("BM_BattleScreen720p", "screens_shaded"), 1.0,
                       "fragments shaded a frame / the screen's pixels at 1280x720; goal at most 3");
  using VyrBench::Goal;
  VyrBench::PrintFigure("battle_fps_720p", r.Counter("BM_ProgramBattleScreen720p", "fps"), "fps", Goal::AT_LEAST, 60,
                        "the program's battle screen at 1280x720 on the software rasteriser");
  VyrBench::PrintFigure("battle_fps_1080p", r.Counter("BM_ProgramBattleScreen1080p", "fps"), "fps", Goal::AT_LEAST, 30,
                        "the program's battle screen at 1920x1080 on the software rasteriser");
  VyrBench::PrintFigure("battle_screens_shaded_720p", r.Counter("BM_ProgramBattleScreen720p", "screens_shaded"),
                        "screens", Goal::AT_MOST, 3, "fragments shaded a frame / the screen's pixels at 1280x720");
  VyrBench::PrintFigure("battle_screens_shaded_1080p", r.Counter("BM_ProgramBattleScreen1080p", "screens_shaded"),
                        "screens", Goal::AT_MOST, 3, "fragments shaded a frame / the screen's pixels at 1920x1080");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheWorld().Stop(); });
}
