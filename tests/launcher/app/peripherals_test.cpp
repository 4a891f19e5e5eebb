#include <sys/wait.h>
#include <unistd.h>

#include "launcher/app/json_sender.h"
#include "launcher/app/startup_logic.h"
#include "tests/launcher/app/startup_fixture.h"

namespace StartupTest {
namespace {

enum Outcome : int { RAZER = 1, LOGITECH = 2, STEELSERIES = 4, BASE_COLOUR = 8, LOGGED = 16 };

class PeripheralsTest : public StartupFixture {
 protected:
  // Every case runs in a child of its own, in the scratch folder as its working folder.
  int SetUpInChild(bool file, int implementations) {
    if (file) WriteBytes("peripheral.txt", "");
    pid_t pid = fork();
    if (pid == 0) {
      fs::current_path(dir);
      OrvStartupLogic::ForgetPeripheralFile();
      int outcome = 0;
      Hooks().addRazer = [&] { outcome |= RAZER; };
      Hooks().addLogitech = [&] { outcome |= LOGITECH; };
      Hooks().setupSteelseries = [&](const std::string& id, const std::string& name, const std::string& developer,
                                     uint32_t colour) {
        if (id == "DV" && name == "Duskvane" && developer == "Brassfern" && colour == 0xFF323232u)
          outcome |= STEELSERIES;
      };
      Hooks().lightingImplementationCount = [=] { return implementations; };
      Hooks().setAllLighting = [&](uint32_t colour) {
        if (colour == 0xFF323232u) outcome |= BASE_COLOUR;
      };
      OrvStartupLogic::SetupPeripherals();
      if (log->Contains("PeripheralFX interface set up")) outcome |= LOGGED;
      _exit(outcome);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(PeripheralsTest, LightingIsSetUpOnlyWithTheOptInFile) {
  settings.logitech = true;
  settings.steelseries = true;
  EXPECT_EQ(SetUpInChild(false, 3), 0);
}

TEST_F(PeripheralsTest, EnabledMakesGetTheKeyboardLightPowerAsGrey) {
  settings.logitech = false;
  settings.steelseries = true;
  EXPECT_EQ(SetUpInChild(true, 2), RAZER | STEELSERIES | BASE_COLOUR | LOGGED);
}

TEST_F(PeripheralsTest, WithoutAnyDeviceNothingIsColouredOrLogged) {
  settings.logitech = true;
  settings.steelseries = false;
  EXPECT_EQ(SetUpInChild(true, 0), RAZER | LOGITECH);
}

TEST(JsonSenderTest, SenderWithoutAConnectionIsFinishedAndAnswersNothing) {
  OrvJsonSenderConnection sender(nullptr);
  sender.Send("http://127.0.0.1:9/game_metadata", "{}", 1000);
  EXPECT_TRUE(sender.IsFinished());
  EXPECT_TRUE(sender.IsIdle());
  EXPECT_EQ(sender.GetResponseCode(), -1);
  EXPECT_EQ(sender.GetResponseBody(), "");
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
