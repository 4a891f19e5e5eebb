// The particle sheet and three sample effects, built through the effect classes and the object-tree
// writer, so the files are those the effect manager reads.
#include "tools/content_builder/particle_content.h"

#include <cmath>
#include <map>

#include "dungeon/gui/lightning_presets.h"
#include "engine/fx/aff_floor_bounce.h"
#include "engine/fx/aff_force.h"
#include "engine/fx/aff_perlin_noise.h"
#include "engine/fx/aff_point_gravity.h"
#include "engine/fx/aff_speed_control.h"
#include "engine/fx/aff_turns.h"
#include "engine/fx/masked_rect_emitter.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/radial_emitter.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/effect_attached_sprite.h"
#include "engine/fx/effect_inst_element.h"
#include "engine/fx/em_auto_mover.h"
#include "engine/fx/par_attached_sprite.h"
#include "engine/fx/part_part_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

// All three pictures are pure white and differ only in shape and alpha; the tint comes from the
// emitters' colour curves, so one sprite can serve effects of many colours.
bool BuildParticleSheet(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  // The glow's radius of 4 reaches just to the edges of the 8 by 8 sprite, and the small solid
  // disc gives the spark a hard, bright core. The ember below is built the same way on 6 by 6.
  art[kSparkSprite] = {8, 8, -1, -1, [](Canvas& c) {
                         c.Glow(4, 4, 4, 4, 0xFFFFFFFFu);
                         c.FillCircle(4, 4, 1.2f, 0xFFFFFFFFu);
                       }};
  // Smoke has no solid core, and its alpha peaks at 0xC0, 192 of 255, so overlapping puffs build
  // up softly. WickFlare also uses this sprite as the mask its flames are born in, so a change to
  // its shape changes that blaze too.
  art[kSmokeSprite] = {32, 32, -1, -1, [](Canvas& c) { c.Glow(16, 16, 16, 16, 0xC0FFFFFFu); }};
  art[kEmberSprite] = {6, 6, -1, -1, [](Canvas& c) {
                         c.Glow(3, 3, 3, 3, 0xFFFFFFFFu);
                         c.FillCircle(3, 3, 1.0f, 0xFFFFFFFFu);
                       }};
  return BuildSpriteSheet(art, 64, kEmberSprite + 1, kSparkSprite, kParticleImage, kParticleTable, out, error);
}

// The sheet as the emitters name it; its name alone is written into the effect files.
StrongRef<Texture> SheetReference() { return StrongRef<Texture>(new Texture(kParticleTexture)); }

// Gives an emitter its sheet, sprite and blend mode. The sprite range has equal ends, so all of
// the emitter's particles show the same picture. The texture is passed as a plain pointer; the
// caller holds the reference.
void LookOf(ParticleEmitter* e, Texture* sheet, uint32_t sprite, uint8_t blend) {
  e->SetTexture(sheet);
  e->spriteId = {sprite, sprite};
  e->blendMode = blend;
}

// One pass with one burst. A spark born at the end of the window, at 0.1, with the longest life of
// 0.5 is gone at 0.6, which is exactly the effect's length; raising either number calls for a
// longer effectTime if the last sparks are to finish inside the pass.
StrongRef<ParticleEffect> SparkBurst(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kSparkBurstEffect));
  effect->effectTime = 0.6f;
  effect->loops = 0;
  auto* sparks = new RadialEmitter("sparks");
  LookOf(sparks, sheet, kSparkSprite, 2);
  sparks->burstParticles = 24;
  sparks->emitRate = 1.0f;  // one burst in the pass
  sparks->emitWindow = {0, 0.1f};
  // The angles span minus pi to pi, a full circle, so the sparks fly out to all sides.
  sparks->SetAngleMin(-3.1415927f);
  sparks->SetAngleMax(3.1415927f);
  sparks->speedMin = 150;
  sparks->speedMax = 260;
  sparks->partLife = {0.3f, 0.5f};
  // The y axis points down: a positive y pulls the sparks towards the floor, and the rising
  // effects below use a negative y speed.
  sparks->gravity = {0, 200};
  sparks->rotationMode = 4;
  sparks->speedStretch = {0.004f, 0};
  // Each curve key is a time followed by a low and a high value, and a colour key holds such a
  // pair for red, green and blue in turn. Times run from 0 to 1 whatever the life in partLife, so
  // the curves need no change when the lives do.
  sparks->SetSizeCurve({{0, 1.0f, 1.2f}, {1, 0.2f, 0.3f}});
  sparks->SetAlphaCurve({{0, 255, 255}, {0.7f, 220, 240}, {1, 0, 0}});
  sparks->SetColorCurve({{0, 255, 255, 240, 255, 200, 230}, {1, 255, 255, 120, 160, 20, 40}});
  auto* drag = new AffSpeedControl("drag");
  drag->speedMultiply = 0.92f;
  // The affector goes into the emitter it acts on, and the emitter into the effect's ELEMENTS.
  // Both are made with a bare new and handed over by InsertObject; nothing in these functions
  // deletes them.
  sparks->InsertObject(drag);
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// A short stream rather than a burst: 30 a second for 0.4 seconds makes about 12 puffs. They then
// rise, grow and fade on their own while the window is closed.
StrongRef<ParticleEffect> SmokePuff(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kSmokePuffEffect));
  effect->effectTime = 1.5f;
  effect->loops = 0;
  auto* smoke = new RectEmitter("smoke");
  LookOf(smoke, sheet, kSmokeSprite, 1);
  smoke->SetRectSize({12, 6});
  smoke->speed = {0, -30};
  smoke->speedVariation = {10, 5};
  smoke->emitRate = 30;
  smoke->emitWindow = {0, 0.4f};
  smoke->partLife = {1.0f, 1.4f};
  smoke->rotationMode = 2;
  smoke->SetSizeCurve({{0, 0.5f, 0.7f}, {1, 1.6f, 2.0f}});
  // The spin ranges lie evenly about zero, so some puffs turn one way and some the other, and the
  // cloud does not seem to rotate as a whole.
  smoke->SetSpinCurve({{0, -0.5f, 0.5f}, {1, -1.0f, 1.0f}});
  // Alpha starts at 0 and peaks at 0.15 of the life, so a puff swells into view; starting at the
  // peak would make each one pop up at full strength.
  smoke->SetAlphaCurve({{0, 0, 0}, {0.15f, 150, 170}, {1, 0, 0}});
  smoke->SetColorCurve({{0, 120, 140, 120, 140, 125, 145}, {1, 90, 100, 90, 100, 95, 105}});
  auto* drift = new AffForce("drift");
  drift->force = {0.4f, 0};
  drift->noiseSize = {0.5f, 0};
  smoke->InsertObject(drift);
  effect->InsertObject(smoke, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// Runs without end: loops is -1, and the emission window covers the whole pass of 2 seconds, so
// there is no gap where one pass meets the next. If effectTime is changed, the window has to
// follow, or the embers will come in waves.
StrongRef<ParticleEffect> EmberLoop(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kEmberLoopEffect));
  effect->effectTime = 2.0f;
  effect->loops = -1;
  auto* embers = new RectEmitter("embers");
  LookOf(embers, sheet, kEmberSprite, 2);
  embers->SetRectSize({20, 4});
  embers->speed = {0, -40};
  embers->speedVariation = {8, 10};
  embers->emitRate = 12;
  embers->emitWindow = {0, 2.0f};
  embers->partLife = {1.0f, 1.6f};
  embers->SetAlphaCurve({{0, 0, 0}, {0.2f, 230, 255}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 150, 190, 40, 60}, {1, 200, 230, 40, 70, 0, 10}});
  auto* sway = new EmAutoMover("sway");
  // The radius has no y part, so the emitter sways sideways only. The period of 2 equals the
  // pass's length, so one sway fits one pass.
  sway->harmonicRadius = {6, 0};
  sway->harmonicPeriod = {2, 2};
  embers->InsertObject(sway);
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// The embers come from a shape's outline instead of a rectangle. The points set here are a 12 by
// 12 square about the origin, while expectPolyProvider marks the emitter as one that takes its
// polygon from outside, as the urn's bolt does below.
StrongRef<ParticleEffect> EmberOutline(Texture* sheet) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(kEmberOutlineEffect));
  effect->effectTime = 2.0f;
  effect->loops = -1;
  auto* embers = new PolygonShapeEmitter("embers");
  LookOf(embers, sheet, kEmberSprite, 2);
  embers->expectPolyProvider = true;
  embers->emitType = 1;  // along the outline
  embers->SetPoints({{-6, -6}, {6, -6}, {6, 6}, {-6, 6}});
  embers->speed = {0, -30};
  embers->speedVariation = {6, 8};
  embers->emitRate = 16;
  embers->emitWindow = {0, 2.0f};
  embers->partLife = {0.8f, 1.2f};
  embers->SetAlphaCurve({{0, 0, 0}, {0.2f, 220, 255}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 140, 180, 30, 50}, {1, 210, 230, 40, 70, 0, 10}});
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// The healing urn's bolt: red sparks born along the bolt's outline, which the bolt hands its
// particle instance every frame; they drift up and fade within half a second.
StrongRef<ParticleEffect> UrnHealSparks(Texture* sheet) {
  // The name is the constant of the lightning presets, not a local one, so the file and the code
  // that asks for it there cannot drift apart.
  StrongRef<ParticleEffect> effect(new ParticleEffect(EmwLightningPresets::kUrnHealSparks));
  effect->effectTime = 1.0f;
  effect->loops = -1;
  auto* sparks = new PolygonShapeEmitter("sparks");
  LookOf(sparks, sheet, kSparkSprite, 2);
  sparks->expectPolyProvider = true;
  sparks->emitType = 1;  // along the outline
  // A strip 100 long and 8 high that starts at x 0 and runs to the right, rather than lying
  // centred on the origin like the square in EmberOutline.
  sparks->SetPoints({{0, -4}, {100, -4}, {100, 4}, {0, 4}});
  sparks->speed = {0, -40};
  sparks->speedVariation = {20, 12};
  // With 60 sparks a second living at most 0.5 seconds, about 30 are alive at a time.
  sparks->emitRate = 60;
  sparks->emitWindow = {0, 1.0f};
  sparks->partLife = {0.3f, 0.5f};
  sparks->SetSizeCurve({{0, 0.8f, 1.2f}, {1, 0.2f, 0.4f}});
  sparks->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  sparks->SetColorCurve({{0, 255, 255, 90, 120, 80, 110}, {1, 200, 220, 20, 40, 20, 40}});
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// The wick flare's blaze. The element order is part of the file: the cinders and the flame glows
// name the flames by their index, 0.
StrongRef<ParticleEffect> WickFlare(Texture* sheet) {
  // Built from five elements in layers: flames, the cinders they shed, a glow on each flame, a
  // halo over the whole and a spark burst at the start. A new element has to go in after the
  // flames; put before them, it would take index 0 and the cinders and glows would follow it
  // instead.
  StrongRef<ParticleEffect> effect(new ParticleEffect(kWickFlareEffect));
  effect->effectTime = 1.2f;
  effect->loops = 0;
  // Flames born where the smoke puff's alpha is dense: a round blaze with a soft edge.
  auto* flames = new MaskedRectEmitter("flames");
  LookOf(flames, sheet, kEmberSprite, 2);
  // The mask and the look are separate settings on one sheet: the smoke sprite decides where
  // flames are born, while the particles themselves show the ember sprite given to LookOf.
  flames->SetMaskTexture(sheet);
  flames->SetMaskSprite(kSmokeSprite);
  // The puff's glow is faint at its rim: the gain lets most of its disc take flames.
  flames->SetMaskMultiply(4.0f);
  flames->SetRectSize({70, 50});
  flames->speed = {0, -70};
  flames->speedVariation = {20, 20};
  // 200 a second through a window of 0.6 seconds makes about 120 flames.
  flames->emitRate = 200;
  flames->emitWindow = {0, 0.6f};
  flames->partLife = {0.4f, 0.7f};
  flames->SetSizeCurve({{0, 1.6f, 2.2f}, {1, 0.4f, 0.6f}});
  flames->SetAlphaCurve({{0, 230, 255}, {1, 0, 0}});
  flames->SetColorCurve({{0, 255, 255, 190, 230, 70, 110}, {1, 220, 240, 50, 80, 0, 20}});
  auto* flicker = new AffPerlinNoise("flicker");
  // The push is twice as strong sideways as up and down, so the flames waver more than they stall
  // on the way up.
  flicker->force = {60, 30};
  flicker->scale = 0.02f;
  flicker->animSpeed = 2.0f;
  flames->InsertObject(flicker);
  // The flames curl in towards a point above the target.
  auto* draw = new AffPointGravity("draw in");
  draw->offset = {0, -40};
  draw->mode = 1;
  draw->strength = {50, 40};
  draw->accelerate = 0.98f;
  flames->InsertObject(draw);
  // Inserted first of all the elements, which is what gives the flames the index 0.
  effect->InsertObject(flames, ParticleEffect::ELEMENTS, 1);

  // Cinders shed by the flames, falling, fluttering and bouncing off the floor at the target's feet.
  auto* cinders = new PartPartEmitter("cinders");
  LookOf(cinders, sheet, kSparkSprite, 2);
  // The index of the flames in ELEMENTS. It is a plain number, so reordering the InsertObject
  // calls would silently point it at another element.
  cinders->emitterId = 0;
  cinders->emitRate = 2;
  cinders->emitWindow = {0, 0.8f};
  cinders->lifeStart = 0.3f;
  cinders->lifeEnd = 0.8f;
  cinders->speedMin = 40;
  cinders->speedMax = 90;
  cinders->partLife = {0.5f, 0.8f};
  cinders->gravity = {0, 260};
  cinders->SetSizeCurve({{0, 0.8f, 1.0f}, {1, 0.3f, 0.4f}});
  cinders->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  cinders->SetColorCurve({{0, 255, 255, 220, 240, 140, 170}, {1, 230, 250, 90, 120, 10, 30}});
  auto* flutter = new AffTurns("flutter");
  flutter->angularForce = 6.0f;
  flutter->turnChance = 0.05f;
  cinders->InsertObject(flutter);
  auto* floor = new AffFloorBounce("floor");
  // The floor starts 80 to the left and is 160 wide, so it lies centred under the target, 12 below
  // the effect's origin. A wider scatter of cinders would need both numbers changed together to
  // stay centred.
  floor->floorOffset = {-80, 12};
  floor->floorRange = {160, 6};
  // Both ends of the range are below 1, so a cinder loses speed at each bounce and settles instead
  // of hopping on.
  floor->bounceMultiplier = {0.4f, 0.6f};
  cinders->InsertObject(floor);
  effect->InsertObject(cinders, ParticleEffect::ELEMENTS, 1);

  // A soft glow on every flame.
  auto* glows = new ParAttachedSprite("flame glow");
  // LookOf takes a particle emitter, and this element is not set up through it: the sheet and the
  // sprite range are given directly, again with equal ends. The halo below does the same.
  glows->SetTexture(sheet);
  glows->spriteId = {kSmokeSprite, kSmokeSprite};
  glows->emitterId = 0;
  glows->size = {0.5f, 0.5f};
  glows->partFade = {0.1f, 0.2f};
  // The top byte is alpha: colour A is a light orange at 0x60, while colour B is a redder orange
  // at 0, fully transparent. The halo, in contrast, gets the same value twice and so has a single
  // colour.
  glows->colorA = Color(0x60FFB040u);
  glows->colorB = Color(0x00FF6010u);
  effect->InsertObject(glows, ParticleEffect::ELEMENTS, 1);

  // One halo over the whole blaze, fading in and out with it.
  auto* halo = new EffectAttachedSprite("halo");
  halo->SetTexture(sheet);
  halo->spriteId = {kSmokeSprite, kSmokeSprite};
  halo->positionOffset = {0, -30};
  halo->size = {4.0f, 3.0f};
  halo->instFadeIn = 0.2f;
  halo->effectEndTrim = 0.5f;
  halo->effectFadeEnd = 0.5f;
  halo->colorA = Color(0x70FF9030u);
  halo->colorB = Color(0x70FF9030u);
  effect->InsertObject(halo, ParticleEffect::ELEMENTS, 1);

  // The spark burst as the flare catches.
  auto* spark = new EffectInstElement("catch");
  // The new ParticleEffect holds nothing but a name and stands for the spark burst, whose full
  // content AddParticleContent writes as an entry of its own. The temporary reference lasts to the
  // end of the statement, so the object is alive throughout the call. Changes to the burst are
  // made in SparkBurst and need nothing here.
  spark->SetEffect(StrongRef<ParticleEffect>(new ParticleEffect(kSparkBurstEffect)).Get());
  // As long as the spark burst's own effectTime of 0.6, so the burst can play to its end.
  spark->window = {0, 0.6f};
  spark->position = {0, -30, 0};
  effect->InsertObject(spark, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// The fire bolt's trail: embers shed behind the flying missile for as long as it flies.
StrongRef<ParticleEffect> BoltTrail(Texture* sheet) {
  // Only a speed variation is set and no speed, so the embers scatter a little around the place
  // where they were born; the trail comes from the missile moving on. At 60 a second and a life of
  // up to 0.4, about 24 embers hang behind it.
  StrongRef<ParticleEffect> effect(new ParticleEffect(kBoltTrailEffect));
  effect->effectTime = 1.0f;
  effect->loops = -1;
  auto* embers = new RectEmitter("embers");
  LookOf(embers, sheet, kEmberSprite, 2);
  embers->SetRectSize({4, 4});
  embers->speedVariation = {12, 12};
  embers->emitRate = 60;
  embers->emitWindow = {0, 1.0f};
  embers->partLife = {0.25f, 0.4f};
  embers->SetSizeCurve({{0, 1.4f, 1.8f}, {1, 0.3f, 0.5f}});
  embers->SetAlphaCurve({{0, 230, 255}, {1, 0, 0}});
  embers->SetColorCurve({{0, 255, 255, 170, 210, 60, 90}, {1, 220, 240, 50, 80, 0, 10}});
  effect->InsertObject(embers, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// The fire bolt bursting where it lands.
StrongRef<ParticleEffect> BoltBurst(Texture* sheet) {
  // The fastest flame has three times the speed of the slowest, 180 against 60, so the burst fills
  // a disc instead of drawing a thin ring. Unlike SparkBurst it has neither gravity nor drag, and
  // its particles shrink from about twice the sprite's size.
  StrongRef<ParticleEffect> effect(new ParticleEffect(kBoltBurstEffect));
  effect->effectTime = 0.5f;
  effect->loops = 0;
  auto* flames = new RadialEmitter("flames");
  LookOf(flames, sheet, kEmberSprite, 2);
  flames->burstParticles = 30;
  flames->emitRate = 1.0f;
  flames->emitWindow = {0, 0.1f};
  flames->SetAngleMin(-3.1415927f);
  flames->SetAngleMax(3.1415927f);
  flames->speedMin = 60;
  flames->speedMax = 180;
  flames->partLife = {0.25f, 0.45f};
  flames->SetSizeCurve({{0, 2.0f, 2.6f}, {1, 0.4f, 0.6f}});
  flames->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  flames->SetColorCurve({{0, 255, 255, 200, 230, 90, 120}, {1, 230, 250, 60, 90, 0, 20}});
  effect->InsertObject(flames, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// A missile that loses its target fizzles out in a puff.
StrongRef<ParticleEffect> MissileFizzle(Texture* sheet) {
  // 40 a second for 0.2 seconds makes about 8 puffs. Unlike the effects around it, this one sets
  // no colour curve, so its tint is whatever a new emitter starts with.
  StrongRef<ParticleEffect> effect(new ParticleEffect(kMissileFizzleEffect));
  effect->effectTime = 0.6f;
  effect->loops = 0;
  auto* puff = new RectEmitter("puff");
  LookOf(puff, sheet, kSmokeSprite, 1);
  puff->SetRectSize({6, 6});
  puff->speed = {0, -20};
  puff->speedVariation = {10, 6};
  puff->emitRate = 40;
  puff->emitWindow = {0, 0.2f};
  puff->partLife = {0.4f, 0.6f};
  puff->SetSizeCurve({{0, 0.3f, 0.4f}, {1, 0.8f, 1.0f}});
  puff->SetAlphaCurve({{0, 120, 150}, {1, 0, 0}});
  effect->InsertObject(puff, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// What a devouring summoner draws into itself leaves a dark, drifting smoke behind.
StrongRef<ParticleEffect> DevourTrail(Texture* sheet) {
  // Like BoltTrail it sets no speed, so the smoke stays about where it was shed. It shrinks and
  // darkens from violet towards a deep blue, with about 20 puffs alive at a time: 40 a second,
  // each living at most 0.5 seconds.
  StrongRef<ParticleEffect> effect(new ParticleEffect(kDevourTrailEffect));
  effect->effectTime = 1.0f;
  effect->loops = -1;
  auto* smoke = new RectEmitter("smoke");
  LookOf(smoke, sheet, kSmokeSprite, 1);
  smoke->SetRectSize({6, 6});
  smoke->speedVariation = {10, 10};
  smoke->emitRate = 40;
  smoke->emitWindow = {0, 1.0f};
  smoke->partLife = {0.3f, 0.5f};
  smoke->SetSizeCurve({{0, 0.6f, 0.8f}, {1, 0.2f, 0.3f}});
  smoke->SetAlphaCurve({{0, 180, 220}, {1, 0, 0}});
  smoke->SetColorCurve({{0, 120, 150, 40, 60, 160, 200}, {1, 40, 60, 10, 20, 60, 90}});
  effect->InsertObject(smoke, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// A ring of warm sparks flung out once as the intent icon pops up.
StrongRef<ParticleEffect> IntentAppear(Texture* sheet) {
  // The last spark can be born at 0.05 and live 0.4, so all are gone by 0.45, inside the pass of
  // 0.5. The speeds lie closer together than in BoltBurst, 60 to 110, which keeps the sparks
  // nearer to a ring.
  StrongRef<ParticleEffect> effect(new ParticleEffect(kIntentAppearEffect));
  effect->effectTime = 0.5f;
  effect->loops = 0;
  auto* sparks = new RadialEmitter("sparks");
  LookOf(sparks, sheet, kSparkSprite, 2);
  sparks->burstParticles = 16;
  sparks->emitRate = 1.0f;
  sparks->emitWindow = {0, 0.05f};
  sparks->SetAngleMin(-3.1415927f);
  sparks->SetAngleMax(3.1415927f);
  sparks->speedMin = 60;
  sparks->speedMax = 110;
  sparks->partLife = {0.25f, 0.4f};
  sparks->SetSizeCurve({{0, 0.9f, 1.1f}, {1, 0.2f, 0.3f}});
  sparks->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  sparks->SetColorCurve({{0, 255, 255, 200, 230, 120, 160}, {1, 230, 255, 90, 120, 30, 50}});
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// A monster's teleport: a burst of sparks in its colour, rising when it appears and falling in
// when it leaves.
StrongRef<ParticleEffect> TeleportBurst(Texture* sheet, const std::string& name, bool appear, float r, float g,
                                        float b) {
  // The caller supplies the file name and the colour, so one function serves all the teleport
  // variants. Only the vertical speed depends on appear; rate, lives and sizes are shared, and a
  // change to them touches every variant.
  StrongRef<ParticleEffect> effect(new ParticleEffect(name));
  effect->effectTime = 0.8f;
  effect->loops = 0;
  auto* sparks = new RectEmitter("sparks");
  LookOf(sparks, sheet, kSparkSprite, 2);
  sparks->SetRectSize({30, 10});
  sparks->speed = {0, appear ? -90.0f : 60.0f};
  sparks->speedVariation = {20, 30};
  // 80 a second over half a second gives about 40 sparks in the one pass.
  sparks->emitRate = 80;
  sparks->emitWindow = {0, 0.5f};
  sparks->partLife = {0.3f, 0.5f};
  sparks->SetSizeCurve({{0, 1.2f, 1.6f}, {1, 0.2f, 0.4f}});
  sparks->SetAlphaCurve({{0, 230, 255}, {1, 0, 0}});
  // Fading to half of each channel, whole levels.
  const float hr = std::floor(r / 2), hg = std::floor(g / 2), hb = std::floor(b / 2);
  // The low and high ends are equal in each pair, so all sparks have the same colour. With 255,
  // 128, 0 the curve ends at 127, 64, 0.
  sparks->SetColorCurve({{0, r, r, g, g, b, b}, {1, hr, hr, hg, hg, hb, hb}});
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// Pale shards of a broken shield bursting apart and falling.
StrongRef<ParticleEffect> ShieldCrush(Texture* sheet) {
  // The last shard is gone at 0.05 plus 0.7, that is 0.75, within the pass of 0.8.
  StrongRef<ParticleEffect> effect(new ParticleEffect(kShieldCrushEffect));
  effect->effectTime = 0.8f;
  effect->loops = 0;
  auto* shards = new RadialEmitter("shards");
  LookOf(shards, sheet, kEmberSprite, 1);
  shards->burstParticles = 20;
  shards->emitRate = 1.0f;
  shards->emitWindow = {0, 0.05f};
  shards->SetAngleMin(-3.1415927f);
  shards->SetAngleMax(3.1415927f);
  shards->speedMin = 80;
  shards->speedMax = 160;
  shards->partLife = {0.4f, 0.7f};
  // Over the longest life of 0.7 seconds this adds 210 to the downward speed. That is more than
  // the fastest start of 160, so even a long-lived shard thrown straight up ends by falling.
  shards->gravity = {0, 300};
  shards->SetSizeCurve({{0, 1.2f, 1.6f}, {1, 0.4f, 0.6f}});
  // The middle key keeps the shards nearly solid until 0.6 of their life; without it they would
  // fade evenly from birth and the fall would hardly be seen.
  shards->SetAlphaCurve({{0, 255, 255}, {0.6f, 200, 230}, {1, 0, 0}});
  shards->SetColorCurve({{0, 200, 230, 220, 240, 240, 255}, {1, 120, 150, 140, 170, 170, 200}});
  effect->InsertObject(shards, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// The slow violet glow under a summoned monster, for as long as it stands.
StrongRef<ParticleEffect> SummonedRing(Texture* sheet) {
  // The rectangle is wide and flat, 40 by 14, to lie like a patch on the ground seen at a slant.
  // No speed is set, and the small variation of 6 and 3 keeps the glow close to where it is born.
  // About 24 particles live at a time, from 30 a second and lives of up to 0.8.
  StrongRef<ParticleEffect> effect(new ParticleEffect("effects\\monster_summoned.vyr"));
  effect->effectTime = 1.0f;
  effect->loops = -1;
  auto* glow = new RectEmitter("glow");
  LookOf(glow, sheet, kEmberSprite, 2);
  glow->SetRectSize({40, 14});
  glow->speedVariation = {6, 3};
  glow->emitRate = 30;
  glow->emitWindow = {0, 1.0f};
  glow->partLife = {0.5f, 0.8f};
  glow->SetSizeCurve({{0, 1.0f, 1.4f}, {1, 0.3f, 0.5f}});
  glow->SetAlphaCurve({{0, 160, 200}, {1, 0, 0}});
  glow->SetColorCurve({{0, 170, 200, 90, 120, 230, 255}, {1, 90, 110, 40, 60, 160, 190}});
  effect->InsertObject(glow, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// Builds the four pairs of teleport bursts and the summoned monster's glow. Both
// MonsterVisualEffectNames and AddParticleContent go through this function, so a row added to the
// table is packed and listed without further changes.
std::vector<StrongRef<ParticleEffect>> MonsterVisualEffects(Texture* sheet) {
  struct Burst {
    const char* name;
    bool appear;
    uint8_t r, g, b;
  };
  // Rows come in pairs, appear and disappear in one colour. The channels are bytes and widen to
  // float in the call, so they are always whole levels from 0 to 255.
  static constexpr Burst kBursts[] = {
      {"effects\\teleport_appear.vyr", true, 255, 128, 255},
      {"effects\\teleport_disappear.vyr", false, 255, 128, 255},
      {"effects\\teleport_appear_blaze.vyr", true, 255, 128, 0},
      {"effects\\teleport_disappear_blaze.vyr", false, 255, 128, 0},
      {"effects\\teleport_appear_freeze.vyr", true, 50, 50, 255},
      {"effects\\teleport_disappear_freeze.vyr", false, 50, 50, 255},
      {"effects\\teleport_appear_poison.vyr", true, 50, 255, 50},
      {"effects\\teleport_disappear_poison.vyr", false, 50, 255, 50},
  };
  std::vector<StrongRef<ParticleEffect>> effects;
  for (const Burst& burst : kBursts)
    effects.push_back(TeleportBurst(sheet, burst.name, burst.appear, burst.r, burst.g, burst.b));
  effects.push_back(SummonedRing(sheet));
  return effects;
}

// The battle's small effects: one-shot bursts of sparks and looping trails or glows, each in a colour
// of its own.
struct BattleEffect {
  // The path in the package: it becomes the effect's name, and AddParticleContent uses that name
  // as the entry's key.
  const char* name;
  // Picks the branch in BattleEffectOf, and with it the meaning of amount, speed, width and height
  // below. Flipping it alone turns, for example, 50 particles a second into a burst of 50.
  bool loop;
  uint32_t sprite;
  uint8_t blend;
  // The colour at birth, in levels from 0 to 255. The end colour is not stored: BattleEffectOf
  // takes half of each channel.
  float r, g, b;
  float amount;  // particles of a burst, or per second of a loop
  float speed;   // of a burst's fastest particle; a loop's drift upwards
  // Not read for a burst, whose rows hold 0 in both.
  float width, height;  // a loop's emitting rectangle
};
// Each row is data for BattleEffectOf. The first one gives 18 sparks flung out at 48 to 120 that
// fade from 150, 205, 255 to 75, 102, 127. A new row is packed without any other change, but it
// does not show up in SampleEffectNames or MonsterVisualEffectNames, which do not read these
// tables.
constexpr BattleEffect kBattleEffects[] = {
    // Block gained: pale shield glints rising around the hero, or steel ones around a monster.
    {"effects\\all_block_fx.vyr", false, kSparkSprite, 2, 150, 205, 255, 18, 120, 0, 0},
    {"effects\\monster_block_fx.vyr", false, kSparkSprite, 2, 190, 200, 215, 18, 120, 0, 0},
    // A shutter card's warding: warm glints around the hero; the spitting intent's sickly bubbles.
    {"effects\\card_shutter_fx.vyr", false, kSparkSprite, 2, 240, 215, 140, 16, 90, 0, 0},
    {"effects\\intent_spit_fx.vyr", true, kEmberSprite, 2, 150, 220, 90, 10, 10, 10, 4},
    // The summoner's spark: a violet trail in flight and a burst where it lands.
    {"effects\\summon_spark_1.vyr", true, kEmberSprite, 2, 200, 120, 255, 60, 0, 4, 4},
    {"effects\\summon_spark_exp_1.vyr", false, kEmberSprite, 2, 210, 140, 255, 24, 150, 0, 0},
    // A heavy blow landing, in two looks.
    {"effects\\mighty_blow_fx.vyr", false, kSparkSprite, 2, 255, 225, 170, 28, 240, 0, 0},
    {"effects\\mighty_blow_2_fx.vyr", false, kSparkSprite, 2, 255, 150, 90, 28, 240, 0, 0},
    // The shadow sword's dark smoke along its sweep.
    {"effects\\shadow_sword.vyr", true, kSmokeSprite, 1, 70, 45, 95, 40, 10, 10, 10},
    // A marked monster: red embers glowing on the ground under it.
    {"effects\\monster_marked.vyr", true, kEmberSprite, 2, 255, 70, 50, 24, 20, 36, 12},
    // The run summary: a glow rising around the frame, gold after a win and red after a loss, and the
    // burst with which the frame arrives.
    {"effects\\summary_back_victory_fx.vyr", true, kEmberSprite, 2, 255, 210, 120, 50, 30, 700, 900},
    {"effects\\summary_back_defeat_fx.vyr", true, kEmberSprite, 2, 220, 70, 60, 50, 30, 700, 900},
    {"effects\\summary_back_init_victory_fx.vyr", false, kSparkSprite, 2, 255, 225, 150, 60, 420, 0, 0},
    {"effects\\summary_back_init_defeat_fx.vyr", false, kSparkSprite, 2, 230, 90, 70, 60, 420, 0, 0},
};

// The board's, the missiles' and the card flow's effects the code names, each a small effect of its
// kind: a trail for a missile in flight, a burst where it lands, smoke for dust, a glow for what stays.
constexpr BattleEffect kBoardEffects[] = {
    {"effects\\arrow_epic.vyr", true, kEmberSprite, 2, 255, 240, 170, 50, 4, 4, 4},
    {"effects\\arrow_fire.vyr", true, kEmberSprite, 2, 255, 150, 60, 50, 4, 4, 4},
    {"effects\\arrow_ice.vyr", true, kEmberSprite, 2, 150, 210, 255, 50, 4, 4, 4},
    {"effects\\arrow_intuition.vyr", true, kEmberSprite, 2, 190, 140, 255, 50, 4, 4, 4},
    {"effects\\arrow_poison.vyr", true, kEmberSprite, 2, 130, 230, 90, 50, 4, 4, 4},
    {"effects\\missile_arcane_bolt.vyr", true, kEmberSprite, 2, 190, 140, 255, 50, 4, 4, 4},
    {"effects\\missile_arcane_bolt_black.vyr", true, kEmberSprite, 2, 110, 70, 150, 50, 4, 4, 4},
    {"effects\\missile_arcane_bolt_fire.vyr", true, kEmberSprite, 2, 255, 150, 60, 50, 4, 4, 4},
    {"effects\\missile_arcane_bolt_ice.vyr", true, kEmberSprite, 2, 150, 210, 255, 50, 4, 4, 4},
    {"effects\\missile_arcane_bolt_poison.vyr", true, kEmberSprite, 2, 130, 230, 90, 50, 4, 4, 4},
    {"effects\\missile_holy_bolt.vyr", true, kEmberSprite, 2, 255, 240, 170, 50, 4, 4, 4},
    {"effects\\missile_mage.vyr", true, kEmberSprite, 2, 190, 140, 255, 50, 4, 4, 4},
    {"effects\\missile_poison_bolt.vyr", true, kEmberSprite, 2, 130, 230, 90, 50, 4, 4, 4},
    {"effects\\missile_stun.vyr", true, kEmberSprite, 2, 255, 230, 120, 50, 4, 4, 4},
    {"effects\\arrow_wall_hit.vyr", false, kSparkSprite, 2, 210, 190, 160, 24, 180, 0, 0},
    {"effects\\arrow_axe_hit.vyr", false, kSparkSprite, 2, 230, 220, 200, 24, 180, 0, 0},
    {"effects\\arrow_axe_wall_hit.vyr", false, kSparkSprite, 2, 210, 190, 160, 24, 180, 0, 0},
    {"effects\\arrow_epic_wall_hit.vyr", false, kSparkSprite, 2, 255, 240, 170, 24, 180, 0, 0},
    {"effects\\arrow_fire_wall_hit.vyr", false, kSparkSprite, 2, 255, 150, 60, 24, 180, 0, 0},
    {"effects\\arrow_ice_wall_hit.vyr", false, kSparkSprite, 2, 150, 210, 255, 24, 180, 0, 0},
    {"effects\\arrow_poison_wall_hit.vyr", false, kSparkSprite, 2, 130, 230, 90, 24, 180, 0, 0},
    {"effects\\missile_arcane_bolt_exp.vyr", false, kSparkSprite, 2, 190, 140, 255, 24, 180, 0, 0},
    {"effects\\missile_arcane_bolt_black_exp.vyr", false, kSparkSprite, 2, 110, 70, 150, 24, 180, 0, 0},
    {"effects\\missile_arcane_bolt_fire_exp.vyr", false, kSparkSprite, 2, 255, 150, 60, 24, 180, 0, 0},
    {"effects\\missile_arcane_bolt_ice_exp.vyr", false, kSparkSprite, 2, 150, 210, 255, 24, 180, 0, 0},
    {"effects\\missile_arcane_bolt_poison_exp.vyr", false, kSparkSprite, 2, 130, 230, 90, 24, 180, 0, 0},
    {"effects\\missile_bullet_exp.vyr", false, kSparkSprite, 2, 230, 220, 200, 24, 180, 0, 0},
    {"effects\\missile_holy_bolt_exp.vyr", false, kSparkSprite, 2, 255, 240, 170, 24, 180, 0, 0},
    {"effects\\missile_mage_exp.vyr", false, kSparkSprite, 2, 190, 140, 255, 24, 180, 0, 0},
    {"effects\\missile_poison_bolt_exp.vyr", false, kSparkSprite, 2, 130, 230, 90, 24, 180, 0, 0},
    {"effects\\missile_stun_hit_fx.vyr", false, kSparkSprite, 2, 255, 230, 120, 24, 180, 0, 0},
    {"effects\\missile_fire_bolt_exp.vyr", false, kSparkSprite, 2, 255, 150, 60, 24, 180, 0, 0},
    {"effects\\missile_ice_bolt_exp.vyr", false, kSparkSprite, 2, 150, 210, 255, 24, 180, 0, 0},
    {"effects\\missile_knock_hit_fx.vyr", false, kSparkSprite, 2, 230, 220, 200, 24, 180, 0, 0},
    {"effects\\missile_evaporate.vyr", false, kSparkSprite, 2, 200, 200, 220, 24, 180, 0, 0},
    {"effects\\electric_bolt_hit.vyr", false, kSparkSprite, 2, 170, 220, 255, 24, 180, 0, 0},
    {"effects\\spear_floor_hit.vyr", false, kSparkSprite, 2, 200, 180, 150, 24, 180, 0, 0},
    {"effects\\spear_fire_floor_hit.vyr", false, kSparkSprite, 2, 255, 150, 60, 24, 180, 0, 0},
    {"effects\\spear_ice_floor_hit.vyr", false, kSparkSprite, 2, 150, 210, 255, 24, 180, 0, 0},
    {"effects\\spear_poison_floor_hit.vyr", false, kSparkSprite, 2, 130, 230, 90, 24, 180, 0, 0},
    {"effects\\cook_pot_exp.vyr", false, kSparkSprite, 2, 230, 160, 90, 36, 260, 0, 0},
    {"effects\\dung_exp_fx.vyr", false, kSmokeSprite, 1, 150, 120, 70, 36, 260, 0, 0},
    {"effects\\ice_boom.vyr", false, kSparkSprite, 2, 150, 210, 255, 36, 260, 0, 0},
    {"effects\\toxic_boom.vyr", false, kSmokeSprite, 1, 130, 230, 90, 36, 260, 0, 0},
    {"effects\\fire_exp_fx.vyr", false, kSparkSprite, 2, 255, 150, 60, 36, 260, 0, 0},
    {"effects\\stomp_b.vyr", false, kSmokeSprite, 1, 150, 140, 120, 20, 90, 0, 0},
    {"effects\\stomp_f.vyr", false, kSmokeSprite, 1, 150, 140, 120, 20, 90, 0, 0},
    {"effects\\stomp_heavy_f.vyr", false, kSmokeSprite, 1, 140, 130, 110, 20, 90, 0, 0},
    {"effects\\column_debris.vyr", false, kSmokeSprite, 1, 160, 150, 130, 20, 90, 0, 0},
    {"effects\\earthshake_debris.vyr", false, kSmokeSprite, 1, 150, 140, 120, 20, 90, 0, 0},
    {"effects\\earthshake_fx.vyr", false, kSmokeSprite, 1, 130, 120, 100, 20, 90, 0, 0},
    {"effects\\avalange_crumble_fx.vyr", false, kSmokeSprite, 1, 160, 150, 140, 20, 90, 0, 0},
    {"effects\\meteoric_smoke.vyr", false, kSmokeSprite, 1, 120, 110, 100, 20, 90, 0, 0},
    {"effects\\shrapnel_smoke.vyr", false, kSmokeSprite, 1, 140, 130, 120, 20, 90, 0, 0},
    {"effects\\tombstone_blood.vyr", false, kSmokeSprite, 1, 160, 30, 30, 20, 90, 0, 0},
    {"effects\\star_collect.vyr", false, kEmberSprite, 2, 255, 240, 170, 30, 140, 0, 0},
    {"effects\\star_disappear.vyr", false, kEmberSprite, 2, 230, 220, 160, 30, 140, 0, 0},
    {"effects\\dark_pact_fx.vyr", false, kEmberSprite, 2, 110, 70, 150, 30, 140, 0, 0},
    {"effects\\fountain_heal_idle_fx.vyr", true, kEmberSprite, 2, 220, 60, 70, 16, 14, 30, 10},
    {"effects\\fountain_heal_drink_fx.vyr", false, kSparkSprite, 2, 220, 60, 70, 30, 160, 0, 0},
    {"effects\\fountain_heal_fill_fx.vyr", false, kEmberSprite, 2, 220, 60, 70, 24, 90, 0, 0},
    {"effects\\fountain_mana_idle_fx.vyr", true, kEmberSprite, 2, 80, 140, 255, 16, 14, 30, 10},
    {"effects\\fountain_mana_drink_fx.vyr", false, kSparkSprite, 2, 80, 140, 255, 30, 160, 0, 0},
    {"effects\\fountain_mana_fill_fx.vyr", false, kEmberSprite, 2, 80, 140, 255, 24, 90, 0, 0},
    {"effects\\fountain_rejuv_idle_fx.vyr", true, kEmberSprite, 2, 90, 230, 140, 16, 14, 30, 10},
    {"effects\\fountain_rejuv_drink_fx.vyr", false, kSparkSprite, 2, 90, 230, 140, 30, 160, 0, 0},
    {"effects\\fountain_rejuv_fill_fx.vyr", false, kEmberSprite, 2, 90, 230, 140, 24, 90, 0, 0},
    {"effects\\chest_cursed_glow.vyr", true, kEmberSprite, 2, 110, 70, 150, 20, 10, 40, 20},
    {"effects\\chest_cursed_active.vyr", true, kEmberSprite, 2, 170, 90, 220, 30, 20, 40, 20},
    {"effects\\chest_cursed_floor.vyr", true, kSmokeSprite, 1, 80, 40, 100, 14, 4, 60, 20},
    {"effects\\drop_prize_glow.vyr", true, kEmberSprite, 2, 255, 240, 170, 14, 8, 24, 12},
    {"effects\\drop_prize_flare.vyr", true, kSparkSprite, 2, 255, 250, 220, 10, 16, 8, 8},
    {"effects\\drop_prize_glow_b_legend.vyr", true, kEmberSprite, 2, 255, 170, 60, 16, 8, 28, 14},
    {"effects\\drop_prize_glow_f_legend.vyr", true, kEmberSprite, 2, 255, 200, 90, 16, 10, 24, 12},
    {"effects\\drop_shit_flies.vyr", true, kSparkSprite, 1, 40, 40, 30, 8, 6, 24, 16},
    {"effects\\dung_volumetric.vyr", true, kSmokeSprite, 2, 255, 230, 180, 6, 2, 60, 120},
    {"effects\\dung_volumetric_inv.vyr", true, kSmokeSprite, 2, 200, 220, 255, 6, 2, 60, 120},
    {"effects\\fire.vyr", true, kEmberSprite, 2, 255, 150, 60, 40, 40, 16, 6},
    {"effects\\fire_simple.vyr", true, kEmberSprite, 2, 255, 150, 60, 24, 30, 10, 4},
    {"effects\\terminator_fire.vyr", true, kEmberSprite, 2, 255, 120, 40, 40, 50, 20, 8},
    {"effects\\terminator_fire_arm.vyr", true, kEmberSprite, 2, 255, 140, 50, 24, 40, 8, 8},
    {"effects\\mana_orb_fx.vyr", true, kEmberSprite, 2, 90, 150, 255, 30, 6, 16, 16},
    {"effects\\mana_orb_appear_fx_wrap.vyr", true, kSparkSprite, 2, 140, 190, 255, 24, 20, 24, 24},
    {"effects\\town_portal_fx.vyr", true, kEmberSprite, 2, 150, 120, 255, 40, 30, 40, 60},
    {"effects\\mana_orb_hit_fx.vyr", false, kSparkSprite, 2, 120, 170, 255, 20, 150, 0, 0},
    {"effects\\card_appear_light_fx.vyr", false, kSparkSprite, 2, 255, 245, 210, 20, 220, 0, 0},
    {"effects\\card_appear_dark_fx.vyr", false, kSmokeSprite, 1, 90, 70, 110, 20, 160, 0, 0},
};

// The battle's own effects, then the board's.
std::vector<BattleEffect> AllBattleEffects() {
  // Joins the two tables into one list so that the writer needs a single loop. The rows are
  // copied, but their names still point at string literals, which last as long as the program.
  std::vector<BattleEffect> all(std::begin(kBattleEffects), std::end(kBattleEffects));
  all.insert(all.end(), std::begin(kBoardEffects), std::end(kBoardEffects));
  return all;
}

// Makes one of two fixed shapes from a row: a looping stream out of a rectangle or a single burst
// to all sides. What is not in the row, such as lives, size and alpha curves, is shared by all
// effects of that shape, so changing it here changes them all.
StrongRef<ParticleEffect> BattleEffectOf(Texture* sheet, const BattleEffect& e) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(e.name));
  // Halves are rounded down to keep whole levels: 205 becomes 102, not 102.5. Both branches use
  // them for the last colour key.
  const float hr = std::floor(e.r / 2), hg = std::floor(e.g / 2), hb = std::floor(e.b / 2);
  if (e.loop) {
    effect->effectTime = 1.0f;
    effect->loops = -1;
    auto* glow = new RectEmitter("glow");
    LookOf(glow, sheet, e.sprite, e.blend);
    glow->SetRectSize({e.width, e.height});
    // The row's speed is positive for a rise, and the sign is turned here because y points down. A
    // row with 0, such as the summoner's spark, gets only the scatter set on the next line.
    glow->speed = {0, -e.speed};
    glow->speedVariation = {8, 6};
    // The live count follows from the rate and the longest life of 0.7: a row with 40 keeps at
    // most about 28 particles in the air.
    glow->emitRate = e.amount;
    glow->emitWindow = {0, 1.0f};
    glow->partLife = {0.4f, 0.7f};
    glow->SetSizeCurve({{0, 1.0f, 1.4f}, {1, 0.3f, 0.5f}});
    glow->SetAlphaCurve({{0, 180, 220}, {1, 0, 0}});
    glow->SetColorCurve({{0, e.r, e.r, e.g, e.g, e.b, e.b}, {1, hr, hr, hg, hg, hb, hb}});
    effect->InsertObject(glow, ParticleEffect::ELEMENTS, 1);
    return effect;
  }
  // Long enough for the whole burst: the window closes at 0.05 and the longest life is 0.5, so the
  // last particle ends at 0.55.
  effect->effectTime = 0.6f;
  effect->loops = 0;
  auto* burst = new RadialEmitter("burst");
  LookOf(burst, sheet, e.sprite, e.blend);
  // The amount is a float because a loop uses it as a rate; for a burst the cast drops any
  // fraction, so 18.9 would give 18.
  burst->burstParticles = uint32_t(e.amount);
  burst->emitRate = 1.0f;
  burst->emitWindow = {0, 0.05f};
  burst->SetAngleMin(-3.1415927f);
  burst->SetAngleMax(3.1415927f);
  // The slowest particle gets 0.4 of the row's speed: a heavy blow with 240 spreads its sparks
  // between 96 and 240, which fills the burst instead of leaving a hollow ring.
  burst->speedMin = e.speed * 0.4f;
  burst->speedMax = e.speed;
  burst->partLife = {0.3f, 0.5f};
  burst->SetSizeCurve({{0, 1.2f, 1.6f}, {1, 0.3f, 0.5f}});
  burst->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  burst->SetColorCurve({{0, e.r, e.r, e.g, e.g, e.b, e.b}, {1, hr, hr, hg, hg, hb, hb}});
  effect->InsertObject(burst, ParticleEffect::ELEMENTS, 1);
  return effect;
}


}  // namespace

// The list is kept by hand, apart from the one in AddParticleContent, so an effect added there
// does not appear here by itself. It is built on the first call, and the returned reference stays
// valid from then on.
const std::vector<std::string>& SampleEffectNames() {
  static const std::vector<std::string> names = {kSparkBurstEffect, kSmokePuffEffect,   kEmberLoopEffect,
                                                 kEmberOutlineEffect, kBoltTrailEffect,   kBoltBurstEffect,
                                                 kMissileFizzleEffect, kDevourTrailEffect,
                                                 kIntentAppearEffect, kShieldCrushEffect,
                                                 EmwLightningPresets::kUrnHealSparks};
  return names;
}

const std::vector<std::string>& MonsterVisualEffectNames() {
  // The names are read from the effects themselves, so they cannot differ from what is packed.
  // That means building all of them once; the static keeps the result, and later calls cost
  // nothing.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const StrongRef<ParticleEffect>& effect : MonsterVisualEffects(SheetReference().Get()))
      out.push_back(effect->GetName());
    return out;
  }();
  return names;
}

// Writes the sheet's three files and then one entry per effect. It stops at the first failure with
// error set, and the entries added until then stay in the writer, so after a false return the
// package should not be taken as complete.
bool AddParticleContent(PacWriter& pac, std::string& error) {
  AtlasFiles sheet;
  if (!BuildParticleSheet(sheet, error)) return false;
  // The conditions are tried in order and stop at the first refusal, so one message covers all
  // three entries.
  if (!pac.AddEntry(kParticleTexture, sheet.descriptor) || !pac.AddEntry(kParticleImage, sheet.image) ||
      !pac.AddEntry(kParticleTable, sheet.spriteTable)) {
    error = "cannot add the particle sheet";
    return false;
  }
  // One reference shared by all the effects below. The builders receive a plain pointer, so this
  // variable has to live until the last loop is done.
  StrongRef<Texture> reference = SheetReference();
  // The braces build all twelve effects before the first is written, and the list keeps them alive
  // through the loop. A new hand-written effect must be added here to reach the package.
  for (const StrongRef<ParticleEffect>& effect :
       {SparkBurst(reference.Get()), SmokePuff(reference.Get()), EmberLoop(reference.Get()),
        EmberOutline(reference.Get()), BoltTrail(reference.Get()), BoltBurst(reference.Get()),
        MissileFizzle(reference.Get()), DevourTrail(reference.Get()), IntentAppear(reference.Get()),
        ShieldCrush(reference.Get()), UrnHealSparks(reference.Get()), WickFlare(reference.Get())}) {
    std::vector<uint8_t> bytes;
    // The effect's object tree is turned into bytes first and added under the effect's own name
    // only if that worked. The bytes are moved into the writer, which is why each turn starts with
    // a new vector.
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  // Here the effects are built one at a time from their rows, so each is released before the next
  // is made, unlike in the list above.
  for (const BattleEffect& battleEffect : AllBattleEffects()) {
    StrongRef<ParticleEffect> effect = BattleEffectOf(reference.Get(), battleEffect);
    std::vector<uint8_t> bytes;
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  // The effects are made afresh here rather than taken from MonsterVisualEffectNames, which keeps
  // only their names.
  for (const StrongRef<ParticleEffect>& effect : MonsterVisualEffects(reference.Get())) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  return true;
}

}  // namespace Vyr::Content
