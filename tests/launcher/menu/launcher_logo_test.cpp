/*
 * Checks the logo's opening and its parts: the gates whose points form a path, the letters, and
 * the fixed steps of a twenty-fourth of a second that drive them. Gate files are made by saving
 * real objects to bytes and putting these into a memory package, so loading runs through the same
 * serializer. They must be in the package before an OrvLogo is constructed. Update times are
 * chosen slightly above one step, because a step runs only once more than its full length has
 * gathered.
 */
#include "launcher/menu/g_point.h"
#include "launcher/menu/letter.h"
#include "launcher/menu/logo.h"
#include "launcher/menu/logo_gate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

// Saves an object with its children in the form LoadGate reads back, so no binary file has to be
// kept for the tests.
std::vector<uint8_t> TreeBytes(Vyr::Object* root) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  EXPECT_TRUE(Vyr::BasicSerializator(file.Get()).SaveHierarchy(root));
  return file->Bytes();
}

// A gate of `points` points along x, 10 units apart.
Vyr::StrongRef<OrvLogoGate> Gate(int points, float duration) {
  Vyr::StrongRef<OrvLogoGate> gate(new OrvLogoGate("gate"));
  gate->duration = duration;
  // The order of insertion is the order of the path, which the loading test checks by the x
  // positions 0, 10, 20 and so on.
  for (int i = 0; i < points; ++i) gate->InsertObject(new OrvGPoint("point", {10.0f * i, 0}, 8.0f), 0);
  return gate;
}

// Gives each test a fresh root with an empty package in it, where gate files are found by name.
class LauncherLogoTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage("logo files");
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
  }
  void PutGate(const char* name, int points, float duration) {
    Vyr::StrongRef<OrvLogoGate> gate = Gate(points, duration);
    package->Put(name, TreeBytes(gate.Get()));
  }
  Vyr::StrongRef<VyrTest::MemoryPackage> package;
};

TEST_F(LauncherLogoTest, GateFilesLoadTheirPathInOrderAndOnlyAGateIsMade) {
  PutGate(OrvLogo::kGateFile, 5, 1.5f);
  Vyr::StrongRef<OrvGPoint> point(new OrvGPoint("lonely", {1, 2}, 3));
  package->Put("data\\not_a_gate.vyr", TreeBytes(point.Get()));

  OrvLogoGate* loaded = OrvLogo::LoadGate(OrvLogo::kGateFile);
  ASSERT_NE(loaded, nullptr) << [&] { std::string all; for (auto& l : log->lines) all += l + "\n"; return all; }();
  Vyr::StrongRef<OrvLogoGate> gate(loaded);
  // LoadGate hands its caller a reference. The StrongRef above took one of its own, so the first
  // is given back to keep the count right.
  loaded->Release();
  EXPECT_FLOAT_EQ(gate->duration, 1.5f);
  ASSERT_EQ(gate->NavPoints().Members().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(gate->NavPoints().Members()[i]->pos.x, 10.0f * i);
  EXPECT_FALSE(gate->loading);
  // Points added later go to the end.
  gate->InsertObject(new OrvGPoint("late", {99, 0}), 0);
  EXPECT_FLOAT_EQ(gate->NavPoints().Members().back()->pos.x, 99.0f);

  // A readable file with some other object as its root gives null and a log line, just as a
  // missing file does below.
  EXPECT_EQ(OrvLogo::LoadGate("data\\not_a_gate.vyr"), nullptr);
  EXPECT_TRUE(log->Contains("OrvLogo: data\\not_a_gate.vyr holds no gate"));
  EXPECT_EQ(OrvLogo::LoadGate("data\\missing.vyr"), nullptr);
  EXPECT_TRUE(log->Contains("Could not open file data\\missing.vyr in any package"));
}

TEST_F(LauncherLogoTest, AGateWithAnOddNumberOfPointsIgnoresTheLastWhenDrawing) {
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("emblem"));
  ASSERT_GT(texture->GetSpriteCount(), 0u);
  // Two points make one stroke, so five points give 5 / 2 = 2 strokes, the same as four.
  for (int points : {5, 4}) {
    Vyr::StrongRef<OrvLogoGate> gate = Gate(points, 1.0f);
    gate->Setup(texture.Get(), 0, 1.0f, 32, 32, "", "");
    gate->Play();
    // One second is the gate's whole duration, so all its strokes are due when it is drawn.
    gate->Update(1.0f);
    gate->Render(0);
    EXPECT_EQ(gate->lastStrokes, 2) << points << " points";
  }
}

TEST_F(LauncherLogoTest, StepsRunOnlyPastAWholeTwentyFourthOfASecond) {
  Vyr::StrongRef<OrvLogo> logo(new OrvLogo("OrvLogo"));
  // Ends the opening first, so only the pacing of the steps is observed.
  logo->SkipToEnd();
  for (int i = 0; i < 30; ++i) {
    logo->Update(1.0f / 30.0f);
    EXPECT_LE(logo->lastSteps, 1);
  }
  std::vector<int> stepFrames;
  // A step lasts exactly five frames of 1/120 s. As the time must go past it, a step can need a
  // sixth frame, while the remainder carried over lets later ones come after five.
  for (int i = 0; i < 240; ++i) {
    logo->Update(1.0f / 120.0f);
    if (logo->lastSteps) stepFrames.push_back(i);
    EXPECT_LE(logo->lastSteps, 1);
  }
  // Makes sure there are enough steps, so the loop over the gaps cannot pass by having nothing to
  // check.
  ASSERT_GT(stepFrames.size(), 10u);
  for (size_t k = 1; k < stepFrames.size(); ++k) {
    const int gap = stepFrames[k] - stepFrames[k - 1];
    EXPECT_TRUE(gap == 5 || gap == 6) << gap;
  }
}

TEST_F(LauncherLogoTest, SkipToEndShowsEverythingAtOnceButTheUnderlineFadesInWithoutAFlash) {
  PutGate(OrvLogo::kGateFile, 4, 2.0f);
  PutGate(OrvLogo::kUnderscoreFile, 2, 0.5f);
  Vyr::StrongRef<OrvLogo> logo(new OrvLogo("OrvLogo"));
  ASSERT_NE(logo->GetMainGate(), nullptr);
  logo->Start();
  // Skipping comes right after the start, so everything found complete below was set by this call
  // and not by elapsed time.
  logo->SkipToEnd();
  EXPECT_EQ(logo->GetFumesPlayer(), nullptr);
  EXPECT_TRUE(logo->switched);
  EXPECT_TRUE(logo->gateDone);
  EXPECT_TRUE(logo->lettersActive);
  EXPECT_FLOAT_EQ(logo->scale, 1.0f);
  for (const auto& letter : logo->letters) {
    EXPECT_FLOAT_EQ(letter->alpha, 1.0f);
    EXPECT_FLOAT_EQ(letter->scale, 1.0f);
    EXPECT_FLOAT_EQ(letter->delay, 0.0f);
  }
  EXPECT_FLOAT_EQ(logo->flashTime, 1.0f);
  // The wait before a glint starts anywhere from 5 up to, but not including, 8.
  EXPECT_GE(logo->glintTimer, 5.0f);
  EXPECT_LT(logo->glintTimer, 8.0f);
  EXPECT_FLOAT_EQ(logo->underlineAlpha, 0.0f);
  // Thirty steps of 1/30 fill the underline, and one more shows that it stops at 1. The flash time
  // must still be 1 afterwards, so no flash was started on the way.
  for (int i = 0; i < 31; ++i) logo->Update(OrvLogo::kStep * 1.01f);
  EXPECT_FLOAT_EQ(logo->underlineAlpha, 1.0f);  // 1/30 a step
  EXPECT_FLOAT_EQ(logo->flashTime, 1.0f);
}

TEST_F(LauncherLogoTest, TheOpeningWaitsForTheFumesThenTheEmblemThenTheLetters) {
  PutGate(OrvLogo::kGateFile, 4, 2.0f);
  PutGate(OrvLogo::kUnderscoreFile, 2, 0.5f);
  Vyr::StrongRef<OrvLogo> logo(new OrvLogo("OrvLogo"));
  logo->Start();
  // Turns seconds into whole steps, so 0.5 s becomes 12 updates. Rounding keeps a small float
  // error from dropping one, and the factor 1.001 pushes each update past its step.
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 24)); ++i) logo->Update(OrvLogo::kStep * 1.001f);
  };
  run(0.5f);
  EXPECT_GT(logo->fumesDelay, 0.0f);
  EXPECT_FALSE(logo->lettersActive);
  run(1.0f);  // 1.5 s
  // One second of plain counting could not bring a positive delay this far down, so the value
  // shows that the wait is over and has been marked as done.
  EXPECT_LT(logo->fumesDelay, -5.0f);
  run(1.0f);  // 2.5 s: the emblem is complete
  EXPECT_TRUE(logo->gateDone);
  EXPECT_TRUE(logo->lettersActive);
  EXPECT_FLOAT_EQ(logo->scale, 1.0f);
  EXPECT_GT(logo->letters[0]->alpha, 0.0f);
  // The twelfth letter starts 11 x 0.2 = 2.2 s after the first, so it still has more than a second
  // to wait.
  EXPECT_GT(logo->letters[11]->delay, 1.0f) << "letters start one 0.2 s apart";
}

TEST_F(LauncherLogoTest, LettersGrowOnlyAcross) {
  OrvLetter letter("OrvLetter", 20, 0.4f, {94, 300});
  EXPECT_FLOAT_EQ(letter.scale, 0.8f);
  // Leaves 0.1 s of the 0.4 s delay, so the letter must not have changed yet.
  letter.Update(0.3f);
  EXPECT_FLOAT_EQ(letter.scale, 0.8f);
  letter.Update(0.1f);  // the delay runs out and the letter grows in the same step
  EXPECT_NEAR(letter.scale, 0.9f, 1e-5);
  EXPECT_NEAR(letter.alpha, 0.3f, 1e-5);
  // Far more time than the growth needs, to show that scale and alpha both stop at 1.
  letter.Update(1.0f);
  EXPECT_FLOAT_EQ(letter.scale, 1.0f);
  EXPECT_FLOAT_EQ(letter.alpha, 1.0f);
}

}  // namespace
