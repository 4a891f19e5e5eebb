// The generic effect record's presets and how a crumble renderer takes the record over.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/random_engine.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Vyr::GenericEffectParams;

// Returns a record whose bytes are all 0xCD before Preset runs, so a field the preset leaves
// unwritten shows up as a strange value. The fill also gives padding the same bytes in each
// record, which the memcmp in the unknown-preset test relies on. The cast to void* tells the
// compiler that writing raw bytes over the class is intended.
GenericEffectParams FromPreset(int32_t preset) {
  GenericEffectParams p;
  std::memset(static_cast<void*>(&p), 0xCD, sizeof p);  // every field must be written by the preset
  p.Preset(preset);
  return p;
}

TEST(GenericEffectParams, EachPresetFillsItsOwnValuesAndTheCommonOnes) {
  struct Case {
    int32_t preset;
    uint32_t flags;
    // Some columns stand for two fields. The smallest angular speed is -angSpeedMax, the vertical
    // spread is half of spreadX, and crashScale is both the lower and the upper crash scale. A
    // preset that breaks one of these pairings needs a column of its own.
    float angSpeedMax, maxDelay, simYMin, gravY, crashTime, crashMaxX, crashMinY, spreadX;
    uint32_t colorEndVal, crashColorEnd;
    float crashScale;
  };
  // One row for each valid preset, 0 to 7, with the values in the order of the fields of Case. The
  // y axis points down, so the -98 gravity of preset 5 accelerates pieces upwards while the 98 of
  // the other rows makes them fall.
  const Case cases[] = {
      {0, 0x1B, 1.14f, 0.3f, -60, 98, -1, -5, 8, 100, 0xFF000000, 0xFFFFFFFF, 1},
      {1, 0x121A, 3.14f, 3, -60, 98, -1, -5, 8, 200, 0xFF000000, 0xFFFFFFFF, 1},
      {2, 0x18E2, 3.14f, 0, -60, 98, 0, 10, -4, 200, 0xFF000000, 0x00FFFFFF, 1},
      {3, 0x121A, 3.14f, 2, -20, 98, -1, 1.1f, 0, 200, 0xFF000000, 0x00FFFFFF, 1},
      {4, 0x18E2, 3.14f, 0, -60, 98, 0, 5, -4, 200, 0xFF0000FF, 0x00FFFFFF, 1},
      {5, 0x18E2, 3.14f, 0, -60, -98, 0, 0.5f, -6, 200, 0xFF000000, 0xFF000000, 0.3f},
      {6, 0x121A, 3.14f, 0, 60, 98, -1, -5, 8, 200, 0xFF000000, 0xFFFFFFFF, 1},
      {7, 0x121A, 3.14f, 0, 60, 98, -1, -5, 8, 200, 0xFF000000, 0xFFFFFFFF, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    const GenericEffectParams p = FromPreset(c.preset);
    EXPECT_EQ(p.m_Flags, c.flags);
    EXPECT_EQ(p.m_AngSpeedMax, c.angSpeedMax);
    EXPECT_EQ(p.m_AngSpeedMin, -c.angSpeedMax);
    EXPECT_EQ(p.m_MaxDelay, c.maxDelay);
    EXPECT_EQ(p.m_SimYMin, c.simYMin);
    EXPECT_EQ(p.m_SimGrav.y, c.gravY);
    EXPECT_EQ(p.m_CrashTime, c.crashTime);
    EXPECT_EQ(p.m_CrashMaxX, c.crashMaxX);
    EXPECT_EQ(p.m_CrashMinY, c.crashMinY);
    EXPECT_EQ(p.m_StartSpreadX, c.spreadX);
    // A spread of 200 gives 100 here. Preset 0 has 100 and 50, the box in which the assembling
    // test expects its scatter points.
    EXPECT_EQ(p.m_StartSpreadY, c.spreadX / 2);
    EXPECT_EQ(p.m_ColorEndVal.argb, c.colorEndVal);
    EXPECT_EQ(p.m_CrashColorStart.argb, 0xFFFFFFFFu);
    EXPECT_EQ(p.m_CrashColorEnd.argb, c.crashColorEnd);
    EXPECT_EQ(p.f32CrashScaleMax, c.crashScale);
    EXPECT_EQ(p.f32CrashScaleMin, c.crashScale);
    // Common to every preset.
    EXPECT_EQ(p.m_SpanMin, 3.0f);
    EXPECT_EQ(p.m_SpanMax, 4.0f);
    EXPECT_EQ(p.m_SpeedMult, 4.0f);
    EXPECT_EQ(p.m_FadeEnd, 1.0f);
    EXPECT_EQ(p.m_FadeToVal, 0.0f);
    EXPECT_EQ(p.m_CrumbeEnd, 0.7f);
    EXPECT_EQ(p.m_FPS, 6.0f);
    EXPECT_EQ(p.m_SimGrav.x, 0.0f);
    EXPECT_EQ(p.m_SimPullYOffset, 0.0f);
    EXPECT_EQ(p.m_ColorizeFadeTime, 0.5f);
    EXPECT_EQ(p.m_ShadowFadeDelay, 0.75f);
    EXPECT_EQ(p.m_EaseX, Vyr::EASE_CUBIC);
    EXPECT_EQ(p.m_EaseY, Vyr::EASE_QUAD);
  }
  // The skeleton's floor line and its weaker pull.
  const GenericEffectParams skeleton = FromPreset(Vyr::HGEP_SKELETON_DISAPPEAR);
  // With the origin at y = 200 these two values put a piece's floor between 175 and 180, which
  // TheRecordSetsUpEveryPiece checks on real pieces.
  EXPECT_EQ(skeleton.m_BounceFloorOffset, -20.0f);
  EXPECT_EQ(skeleton.m_BounceFloorOffsetVar, 5.0f);
  EXPECT_EQ(skeleton.m_SimPullPower, 0.2f);
  EXPECT_EQ(FromPreset(Vyr::HGEP_FIRE_DISAPPEAR).m_ColorEnd, 0.3f);
}

TEST(GenericEffectParams, AnUnknownPresetIsReportedAndTakenAsTheDefaultDisappear) {
  const GenericEffectParams expected = FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR);
  // -1 and 8 lie directly outside the valid range of 0 to 7, so a range check that is off by one
  // at either end is caught. 1000 stands for values far outside it.
  for (int32_t bad : {-1, 8, 9, 1000}) {
    SCOPED_TRACE(bad);
    VyrTest::LogCapture log;
    const GenericEffectParams p = FromPreset(bad);
    EXPECT_TRUE(log.Contains("0:Bad generic effect preset: " + std::to_string(bad)));
    // Compares whole records, padding included. It works because both came from FromPreset and so
    // started from the same fill, and it covers fields that no other check here names.
    EXPECT_EQ(std::memcmp(&p, &expected, sizeof p), 0);
  }
  VyrTest::LogCapture log;
  // 7 is the highest valid preset, so it must not be reported. The returned record is not needed;
  // the log alone is checked.
  FromPreset(7);
  EXPECT_TRUE(log.Lines().empty());
}

// Applies a record directly to a renderer that has no instance and no pieces, so the renderer's
// own settings are tested apart from Start and InitEx.
TEST(CrumbleRenderer, ApplyingTheRecordSetsModeEasingCrashValuesAndSpeed) {
  struct Case {
    const char* name;
    int32_t preset;
    uint32_t addFlags, removeFlags;
    // backwards marks the assembling mode. crashCopied tells whether the crash values must come
    // from the record or keep the renderer's defaults.
    bool backwards, crashCopied;
  };
  const Case cases[] = {
      {"assembling", Vyr::HGEP_DEFAULT_APPEAR, 0, 0, true, false},
      {"falling apart", Vyr::HGEP_DEFAULT_DISAPPEAR, 0, 0, false, false},
      {"shattering", Vyr::HGEP_FROZEN_DISAPPEAR, 0, 0, false, true},
      {"shattering without the crash bit", Vyr::HGEP_FROZEN_DISAPPEAR, 0, Vyr::HGEF_FORWARD_CRASH, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenericEffectParams p = FromPreset(c.preset);
    // The last row clears HGEF_FORWARD_CRASH from the frozen preset. The crash values must then
    // stay at their defaults, which shows that the flag decides and not the preset's number.
    p.m_Flags = (p.m_Flags | c.addFlags) & ~c.removeFlags;
    // The presets write EASE_CUBIC here and 0.75 for the shadow delay. Other values make sure that
    // a match comes from this record and not from a constant shared with the presets.
    p.m_EaseX = Vyr::EASE_BOUNCE;
    p.m_ShadowFadeDelay = 0.25f;
    Vyr::StrongRef<Vyr::HierCrumbleRenderer> renderer(new Vyr::HierCrumbleRenderer);
    // Never gets a record, so it supplies the expected value wherever a setting must be left
    // alone. Changing a default in the renderer then needs no change in this test.
    Vyr::StrongRef<Vyr::HierCrumbleRenderer> fresh(new Vyr::HierCrumbleRenderer);
    const Vyr::HierCrumbleRenderer& defaults = *fresh;
    renderer->ApplyEffectParams(p);
    EXPECT_EQ(renderer->backwards, c.backwards);
    // An assembling figure starts without a shadow and gains one later; a figure falling apart
    // starts with a full shadow that fades. TheShadowFollowsTheEffectTime checks the steps in
    // between.
    EXPECT_EQ(renderer->shadowAlpha, c.backwards ? 0.0f : 1.0f);
    EXPECT_EQ(renderer->shadowTarget, c.backwards ? 0.0f : 1.0f);
    // Easing and the shadow delay only matter to (and are only taken by) the backwards mode.
    EXPECT_EQ(renderer->easeX, c.backwards ? Vyr::EASE_BOUNCE : defaults.easeX);
    EXPECT_EQ(renderer->shadowFadeDelay, c.backwards ? 0.25f : defaults.shadowFadeDelay);
    EXPECT_EQ(renderer->crashMaxX, c.crashCopied ? p.m_CrashMaxX : defaults.crashMaxX);
    EXPECT_EQ(renderer->crashMinY, c.crashCopied ? p.m_CrashMinY : defaults.crashMinY);
    EXPECT_EQ(renderer->crashColorEnd.argb, c.crashCopied ? p.m_CrashColorEnd.argb : defaults.crashColorEnd.argb);
    EXPECT_EQ(renderer->crashScaleMin, c.crashCopied ? p.f32CrashScaleMin : defaults.crashScaleMin);
    EXPECT_EQ(renderer->speed, 4.0f);
    EXPECT_EQ(renderer->frameRate, 1);  // 6 / 4, truncated
  }
  // A record whose speed multiplier is 0 leaves the frame limit off instead of dividing by zero.
  GenericEffectParams still = FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR);
  still.m_SpeedMult = 0.0f;
  Vyr::StrongRef<Vyr::HierCrumbleRenderer> renderer(new Vyr::HierCrumbleRenderer);
  renderer->ApplyEffectParams(still);
  EXPECT_EQ(renderer->frameRate, 0);
}

TEST(CrumbleRenderer, StartingAnEffectOccupiesTheInstanceUntilTheEffectEnds) {
  Vyr::HierHierarchyInstance instance;
  // Without an instance there is no slot to occupy, so Start must return null instead of a
  // renderer.
  EXPECT_EQ(Vyr::HierCrumbleRenderer::Start(nullptr, 0, 0, FromPreset(1)), nullptr);

  GenericEffectParams p = FromPreset(Vyr::HGEP_DEFAULT_APPEAR);
  // This span and the fade time below differ from the presets' 3, 4 and 0.5, so the checks after
  // Start prove that the changed record reached the renderer.
  p.m_SpanMin = 1.5f;
  p.m_SpanMax = 2.5f;
  p.m_ColorizeFadeTime = 0.125f;
  Vyr::HierCrumbleRenderer* renderer = Vyr::HierCrumbleRenderer::Start(&instance, 120.0f, 80.0f, p);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(instance.GetRenderer(), renderer);
  EXPECT_EQ(renderer->instance, &instance);
  EXPECT_EQ(renderer->x, 120.0f);
  EXPECT_EQ(renderer->y, 80.0f);
  EXPECT_EQ(renderer->spanMin, 1.5f);
  EXPECT_EQ(renderer->spanMax, 2.5f);
  EXPECT_EQ(renderer->angSpeedMin, -1.14f);
  EXPECT_EQ(renderer->angSpeedMax, 1.14f);
  EXPECT_EQ(renderer->colorizeFadeTime, 0.125f);
  EXPECT_TRUE(renderer->initialised);
  EXPECT_TRUE(renderer->backwards);
  // Held only by itself and weakly by the slot: a figure with nothing to break ends at its first
  // update, and the slot falls back to the normal drawing.
  EXPECT_EQ(renderer->GetRefCount(), 1);
  // The reference counted above is the last one and goes when the effect ends here. From this call
  // on `renderer` must not be dereferenced, so the slot is asked instead.
  instance.Update(0.1f, 0, 0);
  EXPECT_EQ(instance.GetRenderer(), nullptr);
}

// The boxed figure (body 20 x 30 and legs on sprite 1, the arm 8 x 16 on sprite 2, the shadow on
// sprite 3 outside the main pass) broken into pieces.
class CrumblePieces : public ::testing::Test {
 public:  // the cases of a table change the fixture through a reference to it
  using Renderer = Vyr::HierCrumbleRenderer;

  // gtest calls this once before each test, and table tests call it again for each case to get an
  // unchanged figure. A new call replaces the hierarchy, the texture pointer and the instance, so
  // pointers taken from the earlier figure must not be used after it. The fixed seed makes the
  // random spans, delays and speeds repeatable.
  void SetUp() override {
    Vyr::VisualRandomEngine().seed(1234);
    hierarchy = AnimTest::MakeBoxedFigure("crumble.hier");
    texture = hierarchy->GetTexture();
    instance.reset(hierarchy->CreateInstance());
  }
  // The element instance of `part` in direction 0.
  Vyr::HierElementInstance* Element(const std::string& part) const {
    for (Vyr::HierElementInstance* e : hierarchy->DirectionElements(0))
      if (e->element->GetName() == part + ".0") return e;
    // Records the failure and carries on, since gtest's fatal checks can only be used in functions
    // returning void.
    ADD_FAILURE() << part;
    return nullptr;
  }
  // Gives the sprite element behind the element instance. Tests change its id, offset or colour
  // before pieces are made, because InitEx reads these values at that moment.
  Vyr::HierElementSprite* SpriteOf(const std::string& part) const {
    return Vyr::Cast<Vyr::HierElementSprite>(Element(part)->element);
  }
  // Sets the element and leaves the other fields at their defaults. A test that depends on place,
  // scale or colour fills those in itself.
  static Vyr::HierDrawRecord Record(Vyr::HierElementInstance* element) {
    Vyr::HierDrawRecord r;
    r.element = element;
    return r;
  }
  // A renderer at (100, 200) given the pieces of `records`.
  Vyr::StrongRef<Renderer> PiecesOf(Vyr::HierDrawList records) {
    Vyr::StrongRef<Renderer> renderer(new Renderer);
    // The origin has to be set before InitEx, which works out the places of the pieces from it.
    renderer->x = 100.0f;
    renderer->y = 200.0f;
    EXPECT_TRUE(renderer->InitEx(records, instance.get()));
    return renderer;
  }
  // An effect of `params` started on the figure standing at (100, 200).
  Renderer* Started(const GenericEffectParams& params) {
    // The pointer returned owns nothing: the renderer keeps itself alive until its effect ends.
    // Tests that run the effect to its end hold a WeakRef and ask it before using the pointer
    // again.
    Renderer* renderer = Renderer::Start(instance.get(), 100.0f, 200.0f, params);
    EXPECT_EQ(instance->GetRenderer(), renderer);
    return renderer;
  }

  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy;
  Vyr::Texture* texture = nullptr;
  // Declared last and therefore destroyed first, so the instance goes before the fixture lets go
  // of the hierarchy that created it.
  std::unique_ptr<Vyr::HierHierarchyInstance> instance;
};

TEST_F(CrumblePieces, APieceTakesItsPlaceScaleAndColourFromItsRecord) {
  Vyr::HierElementSprite* body = SpriteOf("body");
  // The hot spot is at x = 100 + 5 + 3 = 108 and y = 200 + 6 + 4 = 210. The body's own hot spot
  // (10, 30), scaled by 2 and 0.5, is 20 and 15 from its corner, so the sprite must stand at (88,
  // 195).
  body->Offset = {3, 4};
  // Together with the part's alpha and the record's red this gives 0x3FFE0000. Alpha is 0x40 *
  // 0xFF / 256 = 0x3F, red is 0xFF * 0xFF / 256 = 0xFE, and green and blue are multiplied by 0.
  // The division by 256 is why full white times full white ends one below 0xFF.
  body->color = Vyr::Color(0x80FF8040u);
  instance->GetPart(1)->m_Alpha = 0.5f;
  Vyr::HierDrawRecord r = Record(Element("body"));
  r.x = 5.0f;
  r.y = 6.0f;
  r.scale_x = 2.0f;
  r.scale_y = 0.5f;
  r.color = Vyr::Color(0xFFFF0000u);
  r.flash_color = Vyr::Color(0xFF00FF00u);
  Vyr::StrongRef<Renderer> renderer(new Renderer);
  renderer->x = 100.0f;
  renderer->y = 200.0f;
  // The ranges for span and rotation must be in place before InitEx, because it draws each piece's
  // random values from them. The checks below treat the upper end as excluded.
  renderer->spanMin = 2.0f;
  renderer->spanMax = 3.0f;
  renderer->angSpeedMin = -0.5f;
  renderer->angSpeedMax = 0.25f;
  Vyr::HierDrawList records{r};
  renderer->InitEx(records, instance.get());
  EXPECT_TRUE(renderer->initialised);
  EXPECT_EQ(renderer->instance, instance.get());
  ASSERT_EQ(renderer->Pieces().size(), 1u);
  const Renderer::Piece& piece = *renderer->Pieces()[0];
  Vyr::CrumbleSprite& sprite = *piece.sprite;
  EXPECT_EQ(sprite.GetName(), "CrumbleSprite");
  EXPECT_EQ(sprite.GetTexture(), texture);
  EXPECT_EQ(sprite.spriteId, 1u);
  // Origin + record + element offset is the hot spot; the sprite stands at its scaled corner.
  EXPECT_FLOAT_EQ(sprite.GetPosition().x, 108.0f - 10.0f * 2.0f);
  EXPECT_FLOAT_EQ(sprite.GetPosition().y, 210.0f - 30.0f * 0.5f);
  // start keeps the place where the piece begins, apart from the sprite's own position, which
  // moves once the effect runs.
  EXPECT_EQ(piece.start.x, sprite.GetPosition().x);
  EXPECT_EQ(piece.start.y, sprite.GetPosition().y);
  // Alpha 0x80 at part alpha 0.5 is 0x40; then channel by channel with the record's colour, / 256.
  EXPECT_EQ(sprite.baseColor, 0x3FFE0000u);
  EXPECT_EQ(sprite.CurrentFlashColor(), 0xFF00FF00u);
  EXPECT_GE(sprite.Duration(), 2.0f);
  EXPECT_LT(sprite.Duration(), 3.0f);
  EXPECT_GE(sprite.rotationSpeed, -0.5f);
  EXPECT_LT(sprite.rotationSpeed, 0.25f);
  EXPECT_GE(piece.delay, 0.0f);
  EXPECT_LT(piece.delay, renderer->delayMax);
  EXPECT_EQ(piece.crashCountdown, -1.0f);
  // InitEx makes the pieces but gives them no behaviour. Crash, bounce and gravity are switched on
  // when ApplyEffectParams takes over a record, so all of them must still be off here.
  EXPECT_FALSE(piece.crashAllowed || piece.crashed || piece.bounce || piece.gravity);
}

TEST_F(CrumblePieces, ACompositeSpriteGivesOnePieceForEachOfItsParts) {
  for (int k = 0; k < 4; ++k) texture->AddSpriteEx(60 + 4 * k, 0, 64 + 4 * k, 4, 0, 0);  // 4 to 7
  const uint32_t composite = static_cast<uint32_t>(texture->AddSpriteEx(60, 0, 76, 4, 0, 0));
  Vyr::SpriteRecord& c = texture->GetSprite(composite);
  c.composite = 1;
  // Both ends of the part range are included: 4 to 7 are four sprites and so four pieces.
  c.firstPart = 4;
  c.lastPart = 7;
  SpriteOf("body")->SpriteID = static_cast<int32_t>(composite);
  Vyr::HierDrawRecord r = Record(Element("body"));
  r.x = 7.0f;
  r.color = Vyr::Color(0xFF808080u);
  Vyr::StrongRef<Renderer> renderer = PiecesOf({r});
  ASSERT_EQ(renderer->Pieces().size(), 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    Vyr::CrumbleSprite& sprite = *renderer->Pieces()[k]->sprite;
    EXPECT_EQ(sprite.spriteId, 4 + k);
    // The parts have their hot spot at (0, 0), so no corner offset is taken off and all four stand
    // at 100 + 7 = 107.
    EXPECT_FLOAT_EQ(sprite.GetPosition().x, 107.0f);
    EXPECT_FLOAT_EQ(sprite.GetPosition().y, 200.0f);
    EXPECT_EQ(sprite.baseColor, Vyr::Color::Modulate(Vyr::Color(0xFFFFFFFFu), Vyr::Color(0xFF808080u)).argb);
  }
}

TEST_F(CrumblePieces, RecordsWithoutAVisibleSpriteOfTheTableGiveNoPiece) {
  constexpr uint32_t composite = 4;  // the sprite after the figure's own
  struct Case {
    const char* name;
    // Runs on the fresh figure after SetUp and before the pieces are made. It gets the fixture as
    // an argument because the table is built before the figure of its case exists.
    std::function<void(CrumblePieces&)> change;
    size_t pieces;  // of the body's record
    const char* log;
  };
  // Builds a change that turns sprite 4 into a composite of the given range and shows it as the
  // body. The two ends are captured by value, since the returned lambda outlives this call.
  auto setComposite = [](uint32_t first, uint32_t last) {
    return [first, last](CrumblePieces& t) {
      Vyr::SpriteRecord& c = t.texture->GetSprite(composite);
      c.composite = 1;
      c.firstPart = first;
      c.lastPart = last;
      t.SpriteOf("body")->SpriteID = static_cast<int32_t>(composite);
    };
  };
  // The table holds sprites 0 to 4. A composite from 2 to 0xFFFFFFFF is therefore cut at the end
  // and gives 2, 3 and 4, three pieces, where 4 is the composite itself taken as a single piece. A
  // range that starts past the table or runs backwards gives nothing and is not logged.
  const Case cases[] = {
      {"plain sprite", [](CrumblePieces&) {}, 1, nullptr},
      {"id past the table", [](CrumblePieces& t) { t.SpriteOf("body")->SpriteID = 99; }, 0, nullptr},
      {"negative id", [](CrumblePieces& t) { t.SpriteOf("body")->SpriteID = -1; }, 0, nullptr},
      {"composite running past the table", setComposite(2, 0xFFFFFFFFu), 3, nullptr},
      {"composite starting past the table", setComposite(40, 41), 0, nullptr},
      {"composite running backwards", setComposite(3, 2), 0, nullptr},
      {"hidden part", [](CrumblePieces& t) { t.instance->GetPart(1)->m_Visible = false; }, 0, nullptr},
      {"faded part", [](CrumblePieces& t) { t.instance->GetPart(1)->m_Alpha = 0.0f; }, 0, nullptr},
      {"emitter part",
       [](CrumblePieces& t) { t.hierarchy->BodyParts()[1]->m_Kind = Vyr::HierBodyPart::KIND_POINT_EMITTER; }, 0,
       nullptr},
      {"part index past the parts", [](CrumblePieces& t) { t.Element("body")->bodyPartIndex = 9; }, 0,
       "0:ERROR BodyPart id: 9 total : 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The rows rely on the new sprite getting id 4. If the fixture's figure gained a sprite, this
    // would stop the test before the rows changed the wrong one.
    ASSERT_EQ(texture->AddSpriteEx(0, 0, 4, 4, 0, 0), static_cast<int>(composite));
    c.change(*this);
    // Starts after the change, so the captured lines come from making the pieces.
    VyrTest::LogCapture log;
    // The arm's record, after the body's, still gives its piece.
    Vyr::StrongRef<Renderer> renderer = PiecesOf({Record(Element("body")), Record(Element("arm"))});
    ASSERT_EQ(renderer->Pieces().size(), c.pieces + 1);
    // Pieces keep the order of their records, so the arm's piece, sprite 2, is last even when the
    // body gives none.
    EXPECT_EQ(renderer->Pieces().back()->sprite->spriteId, 2u);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log));
      EXPECT_TRUE(log.Contains("0:m_pInst = crumble.hier"));
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST_F(CrumblePieces, PiecesPastTheCellBudgetAreLeftOutWithALogLine) {
  // A composite of two thousand parts of 64 x 64 (2 x 2 cells each) asks for 8000 cells.
  const uint32_t first = texture->GetSpriteCount();
  for (int k = 0; k < 2000; ++k) texture->AddSpriteEx(0, 0, 64, 64, 0, 0);
  // Added after its parts so that its own id lies outside the range it refers to.
  const uint32_t composite = static_cast<uint32_t>(texture->AddSpriteEx(0, 0, 64, 64, 0, 0));
  Vyr::SpriteRecord& c = texture->GetSprite(composite);
  c.composite = 1;
  c.firstPart = first;
  // The last part is included, so 2000 parts end at first + 1999.
  c.lastPart = first + 1999;
  SpriteOf("body")->SpriteID = static_cast<int32_t>(composite);
  VyrTest::LogCapture log;
  Vyr::StrongRef<Renderer> renderer = PiecesOf({Record(Element("body")), Record(Element("arm"))});
  // 4096 cells at 4 cells a piece allow 1024 pieces. The arm's piece is missing too, so the budget
  // is shared by all records and not given to each one.
  EXPECT_EQ(renderer->Pieces().size(), Renderer::kMaxCells / 4);
  // 976 parts and the arm are dropped, yet the line must appear once and not once for each piece
  // left out.
  EXPECT_EQ(log.Count("HierCrumbleRenderer::MakePieces -> crumble.hier breaks into more than 4096 cells: the pieces "
                      "after 1024 are left out"),
            1u);
}

TEST_F(CrumblePieces, PiecesAreMadeOnceAndASecondSnapshotIsReported) {
  Vyr::StrongRef<Renderer> renderer = PiecesOf({Record(Element("body"))});
  ASSERT_EQ(renderer->Pieces().size(), 1u);
  VyrTest::LogCapture log;
  Vyr::HierDrawList again{Record(Element("arm"))};
  // The second call still returns true although it adds nothing, so the return value does not tell
  // whether new pieces were made. The log line does.
  EXPECT_TRUE(renderer->InitEx(again, instance.get()));
  EXPECT_TRUE(log.Contains("0:HierCrumbleRenderer::InitEx -> m_iNumSprites != 0"));
  EXPECT_EQ(renderer->Pieces().size(), 1u);
}

TEST_F(CrumblePieces, StartingBreaksTheVisibleMainPassSpritesAndHoldsTheSlotTillTheEnd) {
  Vyr::WeakRef watched;
  watched = Started(FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR));
  auto* renderer = static_cast<Renderer*>(instance->GetRenderer());
  ASSERT_NE(renderer, nullptr);
  // Body, arm and legs; not the shadow of pass 0.
  ASSERT_EQ(renderer->Pieces().size(), 3u);
  EXPECT_EQ(renderer->GetRefCount(), 1);
  int frames = 0;
  // The limit turns an effect that never ends into a failed check instead of a hanging test.
  while (instance->GetRenderer() && frames < 1000) {
    instance->Update(0.05f, 100.0f, 200.0f);
    ++frames;
  }
  // Spans of 3 to 4 and delays of up to 3 effect seconds at 4 effect seconds per second.
  EXPECT_GT(frames, 15);
  // A step of 0.05 s is 0.2 effect seconds. The shortest effect is 3 / 0.2 = 15 steps and the
  // longest (4 + 3) / 0.2 = 35, with one more step allowed for noticing the end.
  EXPECT_LE(frames, 36);
  EXPECT_FALSE(watched.IsAlive());
}

TEST_F(CrumblePieces, DelayFromTopRunsFromTheTopOfTheBoundingRectangle) {
  constexpr float H = AnimTest::kBoxedFigureHeight;
  struct Case {
    float above;  // how far the piece starts above the origin
    float delay;
  };
  // The delay grows with the distance from the top: 3 * (1 - above / H). Half way up this is 3 *
  // 0.5 = 1.5, and at the origin the full 3.
  const Case cases[] = {{H, 0.0f}, {H / 2, 1.5f}, {0.0f, 3.0f}};
  Vyr::StrongRef<Renderer> renderer =
      PiecesOf({Record(Element("body")), Record(Element("arm")), Record(Element("legs"))});
  ASSERT_EQ(renderer->Pieces().size(), 3u);
  // The delay is worked out from start and not from the sprite's position, so moving start is
  // enough. It has to happen before ApplyEffectParams, which computes the delays.
  for (size_t k = 0; k < 3; ++k) renderer->Pieces()[k]->start.y = 200.0f - cases[k].above;
  GenericEffectParams p = FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR);  // max delay 3
  // Without this flag the delays would not follow the height, and the expected numbers would mean
  // nothing.
  ASSERT_TRUE(p.m_Flags & Vyr::HGEF_DELAY_FROM_TOP);
  renderer->ApplyEffectParams(p);
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].above);
    EXPECT_FLOAT_EQ(renderer->Pieces()[k]->delay, cases[k].delay);
  }
  // A figure of no height starts everywhere at once instead of dividing by zero.
  texture->GetSprite(1).height = 0;
  texture->GetSprite(1).hotY = 0;
  texture->GetSprite(2).height = 0;
  // Applying a record again recomputes the delays from the current sprite sizes, so the values
  // from the first call do not linger.
  renderer->ApplyEffectParams(p);
  for (const Renderer::Piece* piece : renderer->Pieces()) EXPECT_EQ(piece->delay, 0.0f);
}

TEST_F(CrumblePieces, TheRecordSetsUpEveryPiece) {
  GenericEffectParams p = FromPreset(Vyr::HGEP_SKELETON_DISAPPEAR);
  Renderer* renderer = Started(p);
  ASSERT_EQ(renderer->Pieces().size(), 3u);
  for (const Renderer::Piece* piece : renderer->Pieces()) {
    Vyr::CrumbleSprite& s = *piece->sprite;
    EXPECT_TRUE(s.fade);
    EXPECT_FALSE(s.fadeStepped);
    EXPECT_EQ(s.fadeStart, 0.7f);
    EXPECT_EQ(s.fadeEnd, 1.0f);
    EXPECT_FALSE(s.colorRampOn);
    EXPECT_EQ(s.colorRampTarget, 0xFF000000u);
    EXPECT_FALSE(s.scaling);
    EXPECT_EQ(s.scaleEnd, 0.7f);
    EXPECT_EQ(s.scaleEndValue, 0.5f);
    EXPECT_EQ(s.stepRate, 1);
    EXPECT_EQ(s.crumbleEnd, 0.7f);
    EXPECT_TRUE(s.crumbleStepped);
    EXPECT_FALSE(s.IsBackwards());
    // The floor line lies 20 above the origin, less up to 5.
    EXPECT_LE(piece->floorY, 180.0f);
    // The random part is below 5, so 175 itself is never reached while 180 can be.
    EXPECT_GT(piece->floorY, 175.0f);
    EXPECT_TRUE(piece->gravity && piece->bounce);
    EXPECT_FALSE(piece->crashAllowed);
    EXPECT_EQ(piece->acceleration.y, 98.0f);
    EXPECT_GE(piece->velocity.x, -20.0f);
    EXPECT_LT(piece->velocity.x, 20.0f);
    // Pieces are thrown upwards at first, since negative y is up, and sideways in either
    // direction. Gravity of 98 then turns them around and brings them to their floor.
    EXPECT_GE(piece->velocity.y, -20.0f);
    EXPECT_LT(piece->velocity.y, -10.0f);
  }

  // Pulled without gravity: the end point keeps that fraction of the distance to the pull point.
  SetUp();
  // The pull point is the instance's own position, not the (100, 200) passed to Start. With the
  // offset of -8 it lies at (10, 12).
  instance->x = 10.0f;
  instance->y = 20.0f;
  p.m_Flags = Vyr::HGEF_FORWARD_PULL;
  p.m_SimPullPower = 0.25f;
  p.m_SimPullYOffset = -8.0f;
  renderer = Started(p);
  ASSERT_EQ(renderer->Pieces().size(), 3u);
  for (const Renderer::Piece* piece : renderer->Pieces()) {
    const Vyr::Point3D<float> at = piece->sprite->GetPosition();
    EXPECT_EQ(piece->start.x, at.x);
    // In this mode velocity holds the end point of the glide and not a speed. A piece at x = 100
    // would end at 10 + 90 * 0.25 = 32.5.
    EXPECT_FLOAT_EQ(piece->velocity.x, 10.0f + (at.x - 10.0f) * 0.25f);
    EXPECT_FLOAT_EQ(piece->velocity.y, 12.0f + (at.y - 12.0f) * 0.25f);
  }
}

TEST_F(CrumblePieces, AssemblingPiecesGlideFromTheScatterIntoPlace) {
  Renderer* renderer = Started(FromPreset(Vyr::HGEP_DEFAULT_APPEAR));
  ASSERT_EQ(renderer->Pieces().size(), 3u);
  std::vector<Vyr::Point3D<float>> places;
  for (const Renderer::Piece* piece : renderer->Pieces()) {
    EXPECT_TRUE(piece->sprite->IsBackwards());
    // A 100 x 50 box around the origin.
    EXPECT_GE(piece->start.x, 50.0f);
    EXPECT_LT(piece->start.x, 150.0f);
    EXPECT_GE(piece->start.y, 175.0f);
    EXPECT_LT(piece->start.y, 225.0f);
    EXPECT_EQ(piece->sprite->GetPosition().x, piece->start.x);
    // From the top of the figure, measured at the scatter point: at most 0.3 x (25 / 46 + 1).
    EXPECT_GE(piece->delay, 0.0f);
    EXPECT_LT(piece->delay, 0.47f);
    // For an assembling piece velocity holds its final place in the figure, while start holds the
    // scatter point. It is copied as the target of the glide.
    places.push_back(piece->velocity);
  }
  // Every delay is over after 0.6 effect seconds; from then the pieces ease in.
  instance->Update(0.15f, 100.0f, 200.0f);
  std::vector<float> timeLeft;
  // The time of a backwards sprite counts down. It is read before the next update because that
  // update places the piece by the time left at its start and takes the step off afterwards.
  for (const Renderer::Piece* piece : renderer->Pieces()) timeLeft.push_back(piece->sprite->Time());
  instance->Update(0.1f, 100.0f, 200.0f);
  for (size_t k = 0; k < 3; ++k) {
    const Renderer::Piece& piece = *renderer->Pieces()[k];
    // Turns the time left into progress. With 2 of 4 seconds left t is 0.5, where the cubic curve
    // has covered 0.875 of the way in x and the quad curve 0.75 in y.
    const float t = 1.0f - timeLeft[k] / piece.sprite->Duration();
    const Vyr::Point3D<float> at = piece.sprite->GetPosition();
    EXPECT_FLOAT_EQ(at.x, piece.start.x + (places[k].x - piece.start.x) * Vyr::Ease(Vyr::EASE_CUBIC, t));
    EXPECT_FLOAT_EQ(at.y, piece.start.y + (places[k].y - piece.start.y) * Vyr::Ease(Vyr::EASE_QUAD, t));
  }
  // Assembled once no piece has time left: the figure draws normally again.
  int frames = 0;
  while (instance->GetRenderer() && frames < 100) {
    instance->Update(0.1f, 100.0f, 200.0f);
    ++frames;
  }
  EXPECT_EQ(instance->GetRenderer(), nullptr);
  EXPECT_LE(frames, 10);
}

TEST_F(CrumblePieces, APieceOnItsFloorBouncesBackAtSevenTenthsOfItsSpeed) {
  Renderer* renderer = Started(FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR));
  ASSERT_FALSE(renderer->Pieces().empty());
  Renderer::Piece& piece = *renderer->Pieces()[0];
  // A piece still waiting out its delay would not react, so the delay is cleared to see the bounce
  // at once.
  piece.delay = 0.0f;
  piece.velocity = {10.0f, 100.0f, 0.0f};
  piece.sprite->SetPosition({0.0f, piece.floorY + 5.0f, 0.0f});
  piece.sprite->rotationSpeed = 2.0f;
  // With no time passing, gravity and movement add nothing, so the changes checked below come from
  // the bounce alone.
  renderer->Update(0.0f);
  EXPECT_FLOAT_EQ(piece.velocity.x, 7.0f);
  EXPECT_FLOAT_EQ(piece.velocity.y, -70.0f);
  EXPECT_EQ(piece.velocity.z, 0.0f);
  // The spin turns round and loses half its speed, 2 to -1, while the velocity keeps seven tenths.
  EXPECT_FLOAT_EQ(piece.sprite->rotationSpeed, -1.0f);
  EXPECT_TRUE(renderer->CrashSprites().empty());

  // Above its floor it falls: the velocity gains the gravity first, then moves the piece.
  piece.sprite->SetPosition({0.0f, piece.floorY - 50.0f, 0.0f});
  piece.velocity = {10.0f, -20.0f, 0.0f};
  renderer->Update(0.025f);
  // The step is 0.1 effect seconds, so the velocity becomes -20 + 9.8 = -10.2 and the piece rises
  // by 1.02. Moving it before adding gravity would give 2.
  const float d = 0.025f * 4.0f, vy = -20.0f + 98.0f * d;
  EXPECT_FLOAT_EQ(piece.velocity.y, vy);
  EXPECT_FLOAT_EQ(piece.sprite->GetPosition().x, 10.0f * d);
  EXPECT_FLOAT_EQ(piece.sprite->GetPosition().y, piece.floorY - 50.0f + vy * d);
}

TEST_F(CrumblePieces, ZombiePiecesCrashAtOnceAndDefaultOnesNever) {
  struct Case {
    int32_t preset;
    bool crashes;
  };
  for (const Case& c : {Case{Vyr::HGEP_ZOMBIE_DISAPPEAR, true}, Case{Vyr::HGEP_DEFAULT_DISAPPEAR, false}}) {
    SCOPED_TRACE(c.preset);
    SetUp();
    Renderer* renderer = Started(FromPreset(c.preset));
    const size_t pieces = renderer->Pieces().size();
    ASSERT_EQ(pieces, 3u);
    Vyr::WeakRef watched;
    watched = renderer;
    instance->Update(0.01f, 100.0f, 200.0f);
    // `renderer` is a plain pointer, so the checks after this line may use it only while the
    // effect is still running.
    ASSERT_TRUE(watched.IsAlive());
    EXPECT_EQ(renderer->CrashSprites().size(), c.crashes ? pieces : 0u);
    for (const Renderer::Piece* piece : renderer->Pieces()) EXPECT_EQ(piece->crashed, c.crashes);
    for (const Vyr::StrongRef<Vyr::CrashSprite>& crash : renderer->CrashSprites()) {
      EXPECT_EQ(crash->GetName(), "test");
      EXPECT_TRUE(crash->IsRunning());
      EXPECT_FALSE(crash->removeWhenDone);
      EXPECT_EQ(crash->GetTexture(), texture);
      EXPECT_FLOAT_EQ(crash->TimeSpeed(), 9.0f);
      // The renderer's list is the sole owner of a crash sprite. The loop takes its entries by
      // reference, because a copied StrongRef would raise the count to 2.
      EXPECT_EQ(crash->GetRefCount(), 1);
    }
    bool crashed = false;
    for (int frame = 0; frame < 100 && watched.IsAlive(); ++frame) {
      instance->Update(0.1f, 100.0f, 200.0f);
      // The weak reference is asked first, since the update above may have ended the effect and
      // freed the renderer.
      if (watched.IsAlive() && !renderer->CrashSprites().empty()) crashed = true;
    }
    EXPECT_EQ(crashed, c.crashes);
    EXPECT_FALSE(watched.IsAlive());
  }
}

TEST_F(CrumblePieces, CrashSpritesStillFlyingKeepTheRenderer) {
  GenericEffectParams p = FromPreset(Vyr::HGEP_FROZEN_DISAPPEAR);
  p.m_CrashDuration = 10.0f;
  Renderer* renderer = Started(p);
  Vyr::WeakRef watched;
  watched = renderer;
  // The pieces are done after 4 effect seconds, the crash sprites after 10.
  for (int frame = 0; frame < 3; ++frame) instance->Update(0.5f, 100.0f, 200.0f);
  // Three steps of 0.5 s are 6 effect seconds: past the longest span of 4 but short of the crash
  // duration of 10, so the crash sprites alone keep the renderer here.
  ASSERT_TRUE(watched.IsAlive());
  for (const Renderer::Piece* piece : renderer->Pieces())
    EXPECT_GE(piece->sprite->Time(), piece->sprite->Duration());
  EXPECT_EQ(renderer->CrashSprites().size(), 3u);
  // Ten more steps could add 20 effect seconds, well past the crash duration, so a renderer still
  // alive afterwards would be stuck.
  for (int frame = 0; frame < 10 && watched.IsAlive(); ++frame) instance->Update(0.5f, 100.0f, 200.0f);
  EXPECT_FALSE(watched.IsAlive());
  EXPECT_EQ(instance->GetRenderer(), nullptr);
}

TEST_F(CrumblePieces, EffectTimeRunsAtTheSpeedMultiplier) {
  GenericEffectParams p = FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR);
  // Removes the waiting time, so all pieces start with the first update and their time equals the
  // effect time.
  p.m_MaxDelay = 0.0f;
  Renderer* renderer = Started(p);
  ASSERT_EQ(renderer->speed, 4.0f);
  // 0.25 s at a multiplier of 4 is 1 effect second.
  renderer->Update(0.25f);
  for (const Renderer::Piece* piece : renderer->Pieces()) EXPECT_FLOAT_EQ(piece->sprite->Time(), 1.0f);
}

TEST_F(CrumblePieces, TheShadowFollowsTheEffectTime) {
  struct Case {
    const char* name;
    int32_t preset;
    // Real seconds per step. At 0.025 a step is 0.1 effect seconds: the target goes from 1 to 0.8
    // and the alpha to 0.6. After six steps the alpha must stop at 0 and not go below it. Two
    // steps of 0.0625 are 0.5 effect seconds, still inside the shadow's delay.
    float dt;
    int steps;
    float alpha;
  };
  // Effect time runs 4 times faster than real time under every preset.
  const Case cases[] = {
      // Falling apart: the target falls 2 per effect second, the alpha trails it by one more step.
      {"falling apart, first step", Vyr::HGEP_DEFAULT_DISAPPEAR, 0.025f, 1, 0.6f},
      {"falling apart, gone", Vyr::HGEP_DEFAULT_DISAPPEAR, 0.025f, 6, 0.0f},
      // Assembling: nothing before the 0.75 s delay, then it rises 2 per effect second.
      {"assembling, delayed", Vyr::HGEP_DEFAULT_APPEAR, 0.0625f, 2, 0.0f},
      {"assembling, risen", Vyr::HGEP_DEFAULT_APPEAR, 0.0625f, 6, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Renderer* renderer = Started(FromPreset(c.preset));
    ASSERT_FALSE(renderer->Pieces().empty());  // they keep it running
    // Update returns true while the effect goes on. It is called on the renderer directly, without
    // the instance, and the step counts are small enough for the pieces to be still running.
    for (int i = 0; i < c.steps; ++i) EXPECT_TRUE(renderer->Update(c.dt));
    // Compared with a tolerance because the alpha is built up over several float steps.
    EXPECT_NEAR(renderer->shadowAlpha, c.alpha, 1e-5f);
  }
}

}  // namespace
