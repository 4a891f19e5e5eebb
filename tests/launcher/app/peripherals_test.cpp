/*
 * Checks how startup brings up keyboard lighting from an opt-in file and the registry, and how a
 * JSON sender reports its state before anything was sent. Each lighting case runs in a forked
 * child, where a fake device set turns the calls it receives into bits of the exit status. The
 * parent reads that status back and compares it with the expected bits. The sender tests need no
 * fixture and touch no network.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "launcher/app/json_sender.h"
#include "launcher/app/startup_logic.h"
#include "tests/launcher/app/startup_fixture.h"

namespace StartupTest {
namespace {

// Separate bits, so one exit status tells everything that happened. Together they make 31, well
// inside the 8 bits an exit status can carry.
enum Outcome : int { RAZER = 1, LOGITECH = 2, STEELSERIES = 4, BASE_COLOUR = 8, LOGGED = 16 };

// Lighting devices as a test has them: how many take part, and what they were asked.
class FakeLighting : public OrvLightingDevices {
 public:
  explicit FakeLighting(int devices) : devices_(devices) {}
  void AddRazer() override { outcome |= RAZER; }
  void AddLogitech() override { outcome |= LOGITECH; }
  void SetupSteelseries(const std::string& id, const std::string& name, const std::string& developer,
                        uint32_t colour) override {
    // The bit stands for the whole call: a single wrong argument leaves it unset.
    if (id == "DV" && name == "Duskvane" && developer == "Brassfern" && colour == 0xFF323232u) outcome |= STEELSERIES;
  }
  int Count() override { return devices_; }
  void SetAll(uint32_t colour) override {
    if (colour == 0xFF323232u) outcome |= BASE_COLOUR;
  }
  void Update(float) override {}
  int outcome = 0;

 private:
  int devices_;
};

class PeripheralsTest : public StartupFixture {
 protected:
  // Every case runs in a child of its own, in the scratch folder as its working folder.
  int SetUpInChild(bool file, int devices) {
    if (file) WriteBytes("peripheral.txt", "");
    pid_t pid = fork();
    if (pid == 0) {
      fs::current_path(dir);
      // Comes after the change of folder, so that the setup looks for the file in the scratch
      // folder.
      OrvStartupLogic::ForgetPeripheralFile();
      FakeLighting lighting(devices);
      GetOrvDeviceEdges().lighting.Bind(&lighting);
      OrvStartupLogic::SetupPeripherals();
      if (log->Contains("PeripheralFX interface set up")) lighting.outcome |= LOGGED;
      // Leaves without running destructors or the fixture's teardown, which belong to the parent.
      _exit(lighting.outcome);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(PeripheralsTest, LightingIsSetUpOnlyWithTheOptInFile) {
  WriteRegistry({{"ScreenResolution", "1280x720"}, {"LogitechSupport", "1"}, {"SteelseriesSupport", "1"}});
  // Three devices and both registry switches are on, yet nothing is called without the file.
  EXPECT_EQ(SetUpInChild(false, 3), 0);
}

TEST_F(PeripheralsTest, EnabledMakesGetTheKeyboardLightPowerAsGrey) {
  WriteRegistry({{"ScreenResolution", "1280x720"}, {"LogitechSupport", "0"}, {"SteelseriesSupport", "1"}});
  // Razer has no switch in the registry and is added whenever the file exists; Logitech is
  // switched off with "0". The grey 0xFF323232 is opaque with 50 in each colour channel.
  EXPECT_EQ(SetUpInChild(true, 2), RAZER | STEELSERIES | BASE_COLOUR | LOGGED);
}

TEST_F(PeripheralsTest, WithoutAnyDeviceNothingIsColouredOrLogged) {
  WriteRegistry({{"ScreenResolution", "1280x720"}, {"LogitechSupport", "1"}, {"SteelseriesSupport", "0"}});
  // The makes are still asked to join, giving 1 + 2 = 3; the colour and the log line depend on the
  // device count.
  EXPECT_EQ(SetUpInChild(true, 0), RAZER | LOGITECH);
}

TEST(JsonSenderTest, SenderWithoutAConnectionIsFinishedAndAnswersNothing) {
  OrvJsonSenderConnection sender(nullptr);
  sender.Send("http://127.0.0.1:9/game_metadata", "{}", 1000);
  EXPECT_TRUE(sender.IsFinished());
  EXPECT_TRUE(sender.IsIdle());
  EXPECT_EQ(sender.GetResponseCode(), -1);
  EXPECT_EQ(sender.GetResponseBody(), "");
  // Cancelling must also be harmless when there is no connection to cancel.
  sender.Cancel();
}

TEST(JsonSenderTest, FactoryGivesAnIdleSenderOnAFreeConnection) {
  OrvSendConnectionFactory factory;
  std::unique_ptr<Vyr::IJsonSender> sender = factory.Create();
  ASSERT_NE(sender, nullptr);
  EXPECT_TRUE(sender->IsIdle());
  EXPECT_FALSE(sender->IsFinished()) << "a connection that sent nothing has not finished";
  EXPECT_EQ(sender->GetResponseCode(), -1);
}

}  // namespace
}  // namespace StartupTest
