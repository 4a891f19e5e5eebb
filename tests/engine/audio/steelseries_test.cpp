/*
 * Tests the SteelSeries lighting client with no network: fake senders record the JSON bodies and
 * timeouts, and answer with a status the test picks. The client reads the service address from a
 * properties file that the fixture writes to a temporary folder, registers its events, binds keys
 * over successive Update calls and then runs. Time advances by the seconds passed to Update, so
 * batching, heartbeat and clean-up can be checked at exact steps. Bodies are compared as text,
 * which works because the JSON library writes object keys in sorted order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/peripheral_steelseries.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::PeripheralImplSteelseries;
using json = nlohmann::json;

struct Request {
  std::string url;
  json body;
};

// Senders whose requests finish at once with the status the test sets; `busy` keeps them going.
struct FakeNetwork {
  std::vector<Request> requests;
  std::vector<int32_t> timeouts;
  // Status given to requests sent from now on. Tests use 0 for no connection and 500 for a service
  // that answered with an error.
  int status = 200;
  bool busy = false;
  int created = 0;
  int cancelled = 0;
};

// Senders share one FakeNetwork through a bare pointer, so the network must outlive them. The
// fixture ensures this by resetting the implementation in TearDown and by declaring the network
// first.
class FakeSender : public Vyr::IJsonSender {
 public:
  explicit FakeSender(FakeNetwork* network) : network_(network) {}
  void Send(const std::string& address, const std::string& body, int32_t timeoutMs) override {
    // The parse throws on malformed text, so a body that isn't valid JSON fails the test right
    // here.
    network_->requests.push_back({address, json::parse(body)});
    network_->timeouts.push_back(timeoutMs);
    sent_ = true;
    // Copied at send time: changing the network's busy flag or status later affects new requests,
    // not those already sent.
    busy_ = network_->busy;
    code_ = network_->status;
  }
  bool IsFinished() override { return sent_ && !busy_; }
  void Cancel() override { network_->cancelled++; }
  // True even before the first Send, unlike IsFinished. A new sender is thus free to use but has
  // no result to collect.
  bool IsIdle() override { return !busy_; }
  int GetResponseCode() override { return sent_ ? code_ : -1; }
  std::string GetResponseBody() override { return std::string(); }

 private:
  FakeNetwork* network_;
  bool sent_ = false;
  bool busy_ = false;
  int code_ = -1;
};

// Its count of created senders lets tests tell reuse of an idle sender from the making of a new
// one.
class FakeFactory : public Vyr::IJsonSenderFactory {
 public:
  explicit FakeFactory(FakeNetwork* network) : network_(network) {}
  std::unique_ptr<Vyr::IJsonSender> Create() override {
    network_->created++;
    return std::make_unique<FakeSender>(network_);
  }

 private:
  FakeNetwork* network_;
};

class SteelseriesTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    const char* tmp = std::getenv("VYR_TEST_TMP");
    // One folder per process: ctest runs the cases of this binary side by side.
    folder_ = std::filesystem::path(tmp ? tmp : "/tmp") / ("steelseries_test_" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "Steelseries" / "SteelSeries Engine 3");
    setenv("VYR_PROGRAM_DATA_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    // Must go before the root is torn down, because the implementation listens to the root's
    // events until it is destroyed.
    impl.reset();
    unsetenv("VYR_PROGRAM_DATA_DIR");
    std::filesystem::remove_all(folder_);
    FreshRootTest::TearDown();
  }
  void WriteProps(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before Init reads it.
    std::ofstream(folder_ / "Steelseries" / "SteelSeries Engine 3" / "coreProps.json") << text;
  }
  // A configured, initialised implementation with its events registered and every binding sent.
  void StartRunning() {
    WriteProps(R"({"address":"127.0.0.1:51234","encrypted_address":"x"})");
    impl = std::make_unique<PeripheralImplSteelseries>();
    impl->SetGame("DV");
    impl->SetGameDisplayName("Duskvane");
    impl->SetDeveloper("Brassfern");
    ASSERT_TRUE(impl->Init());
    // The factory has to be in place before RegisterEvents, which sends its first requests
    // straight away.
    impl->SetJsonSenderFactory(std::make_unique<FakeFactory>(&network));
    impl->RegisterEvents();
    // 102 updates send one key binding each and one more switches to the running state. Tiny steps
    // keep the total at about 0.1 s, well short of the heartbeat.
    for (int i = 0; i < 103; ++i) impl->Update(0.001f);
    ASSERT_EQ(impl->GetState(), PeripheralImplSteelseries::STATE_RUNNING);
    // Drops the setup traffic so tests see just their own requests. The timeouts and the created
    // count are kept.
    network.requests.clear();
  }
  // Matches the full URL, so it finds something only with the address that StartRunning writes.
  size_t CountEndpoint(const std::string& endpoint) const {
    size_t n = 0;
    for (const Request& r : network.requests) n += r.url == "127.0.0.1:51234/" + endpoint;
    return n;
  }

  FakeNetwork network;
  std::unique_ptr<PeripheralImplSteelseries> impl;
  std::filesystem::path folder_;
};

TEST_F(SteelseriesTest, InitFailsWithoutAUsableCoreProps) {
  PeripheralImplSteelseries missing;
  EXPECT_FALSE(missing.Init());
  EXPECT_TRUE(log->Contains("PeripheralImplSteelseries::::Init() - failed, couldn't find engine json"));

  WriteProps("");
  // Tried on the same object, which shows that a failed Init leaves it usable for another attempt.
  EXPECT_FALSE(missing.Init());
  EXPECT_TRUE(log->Contains("PeripheralImplSteelseries::::Init() - failed, couldn't read json file content"));

  // No address, malformed JSON, an address that isn't a string, and a document that isn't an
  // object. All end in the same message, and none may throw out of Init.
  const char* broken[] = {R"({"port":3000})", "{not json", R"({"address":5})", "[1,2]"};
  for (const char* text : broken) {
    log->Clear();
    WriteProps(text);
    PeripheralImplSteelseries impl;
    impl.SetJsonSenderFactory(std::make_unique<FakeFactory>(&network));
    EXPECT_FALSE(impl.Init()) << text;
    EXPECT_TRUE(log->Contains("PeripheralImplSteelseries::::Init() - failed, cound't find address in json file")) << text;
  }
  EXPECT_TRUE(network.requests.empty());
}

// A well-formed address on the local network is refused and not stored. The table then fixes the
// rule: the whole host must be a loopback name or address, in either letter case. The port may be
// left out, but not left empty, and 0 and 70000 are out of range. User names, paths and longer
// host names that merely begin like a loopback address fail.
TEST_F(SteelseriesTest, OnlyLoopbackAddressesAreTaken) {
  WriteProps(R"({"address":"192.168.1.20:3000"})");
  PeripheralImplSteelseries remote;
  EXPECT_FALSE(remote.Init());
  EXPECT_TRUE(remote.GetAddress().empty());

  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1:51234", true}, {"localhost:80", true},         {"LOCALHOST", true},
      {"[::1]:3000", true},      {"::1", true},                  {"127.0.0.1", true},
      {"127.0.0.1:0", false},    {"127.0.0.1:70000", false},     {"127.0.0.1:80/x", false},
      {"evil.com:80", false},    {"127.0.0.1.evil.com:80", false}, {"user@127.0.0.1:80", false},
      {"[::2]:80", false},       {"", false},                    {"127.0.0.1:", false}};
  for (const auto& [address, loopback] : cases)
    EXPECT_EQ(PeripheralImplSteelseries::IsLoopbackAddress(address), loopback) << address;

  WriteProps(R"({"address":"127.0.0.1:51234"})");
  PeripheralImplSteelseries local;
  EXPECT_TRUE(local.Init());
  EXPECT_EQ(local.GetAddress(), "127.0.0.1:51234");
  EXPECT_TRUE(log->Contains("PeripheralImplSteelseries::::Init() - engine running on 127.0.0.1:51234"));
}

TEST_F(SteelseriesTest, CorePropsPathFollowsTheRedirect) {
  EXPECT_EQ(PeripheralImplSteelseries::CorePropsPath(),
            (folder_ / "Steelseries/SteelSeries Engine 3/coreProps.json").string());
}

TEST_F(SteelseriesTest, RegistrationBindsDeviceEventsAtOnceAndKeysOnePerFrame) {
  WriteProps(R"({"address":"127.0.0.1:51234"})");
  impl = std::make_unique<PeripheralImplSteelseries>();
  impl->SetGame("DV");
  impl->SetGameDisplayName("Duskvane");
  impl->SetDeveloper("Brassfern");
  ASSERT_TRUE(impl->Init());
  impl->SetJsonSenderFactory(std::make_unique<FakeFactory>(&network));
  impl->Send(impl->MakeMetadata(), "game_metadata");
  impl->RegisterEvents();
  // The metadata sent by the test plus three event bindings. The 102 key bindings are queued, not
  // sent.
  ASSERT_EQ(network.requests.size(), 4u);
  EXPECT_EQ(network.requests[0].url, "127.0.0.1:51234/game_metadata");
  EXPECT_EQ(network.requests[0].body.dump(), R"({"developer":"Brassfern","game":"DV","game_display_name":"Duskvane"})");
  EXPECT_EQ(network.requests[1].url, "127.0.0.1:51234/bind_game_event");
  EXPECT_EQ(network.requests[1].body.dump(),
            R"({"event":"COLORMAP","game":"DV","handlers":[{"device-type":"rgb-per-key-zones","mode":"partial-bitmap"}],"value_optional":true})");
  EXPECT_EQ(network.requests[2].body["event"], "AMBIENT");
  ASSERT_EQ(network.requests[2].body["handlers"].size(), 4u);
  EXPECT_EQ(network.requests[2].body["handlers"][1].dump(),
            R"({"context-frame-key":"all-color","device-type":"mouse","mode":"context-color","zone":"logo"})");
  EXPECT_EQ(network.requests[2].body["handlers"][3]["device-type"], "headset");
  EXPECT_EQ(network.requests[3].body["handlers"][0]["context-frame-key"], "cup-color");
  EXPECT_EQ(impl->GetPendingBindingCount(), 102u);

  impl->Update(0.016f);
  ASSERT_EQ(network.requests.size(), 5u);
  EXPECT_EQ(network.requests[4].body.dump(),
            R"({"event":"EVT_BACKSPACE","game":"DV","handlers":[{"context-frame-key":"key-color","device-type":"rgb-per-key-zones","mode":"context-color","zone":"backspace"}],"value_optional":true})");
  // Together with the first one this sends all 102 bindings, making 4 + 102 = 106 requests. The
  // state still says binding, as the switch takes one more Update.
  for (int i = 0; i < 101; ++i) impl->Update(0.016f);
  EXPECT_EQ(impl->GetState(), PeripheralImplSteelseries::STATE_BINDING);
  EXPECT_EQ(network.requests.back().body["event"], "EVT_QUOTE");
  impl->SetAll(0xFF102030);  // not sent while binding
  EXPECT_EQ(network.requests.size(), 106u);
  // Nothing is left to bind, so this step enters the running state and sends the colour stored by
  // SetAll. 0x10, 0x20 and 0x30 arrive as 16, 32 and 48.
  impl->Update(0.016f);
  EXPECT_EQ(impl->GetState(), PeripheralImplSteelseries::STATE_RUNNING);
  EXPECT_EQ(network.requests.back().body.dump(),
            R"({"data":{"frame":{"all-color":{"blue":48,"green":32,"red":16}}},"event":"AMBIENT","game":"DV"})");
  // Every request finished at once, so one sender served them all.
  EXPECT_EQ(network.created, 1);
}

// Two codes may share a zone, as both shift codes do here, and a code without a zone gives an
// empty string. Event names are the zone in upper case with dashes turned into underscores and
// EVT_ in front.
TEST_F(SteelseriesTest, ZonesAndEventNames) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0x08, "backspace"}, {0x10, "l-shift"},     {0xA0, "l-shift"},        {0x31, "keyboard-1"},
      {0x41, "a"},         {0x5A, "z"},           {0x69, "keypad-9"},       {0x7B, "f12"},
      {0x90, "keypad-num-lock"}, {0xA5, "r-alt"}, {0xBF, "equal"},         {0xDF, "quote"},
      {0x1C, ""},          {0x11, ""},            {0x7C, ""},               {0xBB, ""}};
  for (const auto& [key, zone] : cases) EXPECT_EQ(PeripheralImplSteelseries::ZoneOfKey(key), zone) << key;
  EXPECT_EQ(PeripheralImplSteelseries::EventOfZone("keyboard-1"), "EVT_KEYBOARD_1");
  EXPECT_EQ(PeripheralImplSteelseries::EventOfZone("keypad-num-lock"), "EVT_KEYPAD_NUM_LOCK");
}

TEST_F(SteelseriesTest, KeyChangesAreBatchedAndSentOnce) {
  StartRunning();
  impl->SetKey(0x70, 0xFF0000FF);
  impl->SetKey(0x70, 0xFF0000FF);
  impl->SetKey(0x1C, 0xFF0000FF);  // no zone
  impl->SetKey(0x141, 0xFF0000FF);  // beyond the key range
  impl->SetKey(0x41, 0xFF00FF00);
  // Five calls leave two changes: the repeated colour is merged, and the codes with no zone or
  // beyond the range are dropped.
  ASSERT_EQ(impl->GetPendingKeyChanges().size(), 2u);
  // The first 0.05 s step is too early to send. The second puts both changes into one request, in
  // the order they were made.
  impl->Update(0.05f);
  EXPECT_TRUE(network.requests.empty());
  impl->Update(0.05f);
  ASSERT_EQ(network.requests.size(), 1u);
  EXPECT_EQ(network.requests[0].url, "127.0.0.1:51234/multiple_game_events");
  EXPECT_EQ(network.requests[0].body.dump(),
            R"({"events":[{"data":{"frame":{"key-color":{"blue":255,"green":0,"red":0}}},"event":"EVT_F1"},)"
            R"({"data":{"frame":{"key-color":{"blue":0,"green":255,"red":0}}},"event":"EVT_A"}],"game":"DV"})");
  // The key already has this colour on the device, so three more steps must produce no second
  // batch.
  impl->SetKey(0x70, 0xFF0000FF);
  for (int i = 0; i < 3; ++i) impl->Update(0.05f);
  EXPECT_EQ(CountEndpoint("multiple_game_events"), 1u);
}

TEST_F(SteelseriesTest, GridChangesSendTheBitmapAtMostEveryEightyMilliseconds) {
  StartRunning();
  // 0x7C has no zone, so it adds nothing to the excluded events, and the bitmap request lists just
  // the first two.
  impl->SetExcludedKeys({0x70, 0x71, 0x7C});
  impl->SetKey(0x70, 0xFF0000FF);  // excluded: survives the bitmap
  impl->SetKey(0x41, 0xFF00FF00);  // carried by the bitmap: dropped
  impl->SetGridCell(0, 0, 1, 2, 3);
  impl->SetGridCell(6, 0, 9, 9, 9);
  impl->SetGridCell(0, 22, 9, 9, 9);
  // Steps of 0.03 s reach 0.03, 0.06 and 0.09, so the third is the first past 80 ms. The cell
  // changes made in the meantime travel in that one bitmap.
  impl->Update(0.03f);
  ASSERT_EQ(impl->GetPendingKeyChanges().size(), 1u);
  EXPECT_EQ(impl->GetPendingKeyChanges()[0].first, 0x70);
  EXPECT_EQ(CountEndpoint("game_event"), 0u);
  impl->SetGridCell(0, 1, 4, 5, 6);
  impl->Update(0.03f);
  EXPECT_EQ(CountEndpoint("game_event"), 0u);
  impl->SetGridCell(0, 2, 7, 8, 9);
  impl->Update(0.03f);
  ASSERT_EQ(CountEndpoint("game_event"), 1u);
  const Request* colormap = nullptr;
  for (const Request& r : network.requests)
    if (r.body.value("event", "") == "COLORMAP") colormap = &r;
  ASSERT_NE(colormap, nullptr);
  const json& frame = colormap->body["data"]["frame"];
  // 6 rows of 22 cells, placed at row * 22 + column, so index 131 is the last cell. The two writes
  // outside the grid left it black.
  ASSERT_EQ(frame["bitmap"].size(), 132u);
  EXPECT_EQ(frame["bitmap"][0].dump(), "[1,2,3]");
  EXPECT_EQ(frame["bitmap"][2].dump(), "[7,8,9]");
  EXPECT_EQ(frame["bitmap"][131].dump(), "[0,0,0]");
  EXPECT_EQ(frame["excluded-events"].dump(), R"(["EVT_F1","EVT_F2"])");
  EXPECT_EQ(CountEndpoint("multiple_game_events"), 1u);
  // The excluded key is not covered by the bitmap, so its change goes out as a key event after it.
  EXPECT_EQ(network.requests.back().body["events"][0]["event"], "EVT_F1");
  EXPECT_EQ(impl->GetGridCell(0, 2), 0xFF070809u);
  // Reading outside the grid gives opaque black rather than touching memory past it.
  EXPECT_EQ(impl->GetGridCell(6, 0), 0xFF000000u);
  // No change, no bitmap.
  for (int i = 0; i < 5; ++i) impl->Update(0.03f);
  EXPECT_EQ(CountEndpoint("game_event"), 1u);
}

TEST_F(SteelseriesTest, NoServerMakesTheImplementationFailForGood) {
  StartRunning();
  network.status = 0;
  impl->SetAll(0xFF00FF00);
  impl->Update(0.016f);
  EXPECT_EQ(impl->GetState(), PeripheralImplSteelseries::STATE_FAILED);
  EXPECT_TRUE(log->Contains("PeripheralImplSteelseries:: - Couldn't connect with server"));
  size_t sent = network.requests.size();
  impl->SetAll(0xFF0000FF);
  impl->SetGridCell(0, 0, 1, 1, 1);
  // 400 steps of 0.016 s make 6.4 s, longer than the 5 s heartbeat. Neither that nor the colour
  // and grid changes may send anything once the state is failed.
  for (int i = 0; i < 400; ++i) impl->Update(0.016f);
  EXPECT_EQ(network.requests.size(), sent);
}

// A 500 proves that something answered, so unlike status 0 it must not end the running state.
TEST_F(SteelseriesTest, OtherStatusesAreIgnored) {
  StartRunning();
  network.status = 500;
  impl->SetAll(0xFF00FF00);
  impl->Update(0.016f);
  EXPECT_EQ(impl->GetState(), PeripheralImplSteelseries::STATE_RUNNING);
}

TEST_F(SteelseriesTest, HeartbeatAndSenderSweep) {
  StartRunning();
  network.busy = true;
  impl->SetAll(1);
  impl->SetAll(2);
  EXPECT_EQ(impl->GetSenderCount(), 2u);  // the idle one was reused, then a new one made
  for (int i = 0; i < 4; ++i) impl->Update(0.5f);
  EXPECT_EQ(impl->GetSenderCount(), 2u);  // the sweep at 2 s keeps busy senders
  // Frees nothing already in flight, as the two fakes keep the busy value from their own Send. The
  // heartbeat therefore needs a third sender.
  network.busy = false;
  // 2 s plus 2.5 s plus the 0.1 s spent in StartRunning is about 4.6 s, still short of the
  // heartbeat.
  for (int i = 0; i < 5; ++i) impl->Update(0.5f);
  EXPECT_EQ(CountEndpoint("game_heartbeat"), 0u);
  impl->Update(0.5f);  // 5 s since the start
  EXPECT_EQ(CountEndpoint("game_heartbeat"), 1u);
  EXPECT_EQ(network.requests.back().body.dump(), R"({"game":"DV"})");
  EXPECT_EQ(impl->GetSenderCount(), 3u);
  // Destroying the implementation must cancel the senders it still holds, including the two whose
  // requests never finished.
  impl.reset();
  EXPECT_GE(network.cancelled, 3);
}

TEST_F(SteelseriesTest, AServiceThatNeverAnswersCostsABoundedNumberOfSenders) {
  StartRunning();
  network.busy = true;  // every request hangs
  const size_t limit = PeripheralImplSteelseries::kMaxSenders;
  // The limit is 8, as the log text shows, so of 28 calls 8 are sent and 20 dropped. The warning
  // appears once, not once per dropped request.
  for (size_t i = 0; i < limit + 20; ++i) impl->SetAll(static_cast<uint32_t>(i));
  EXPECT_EQ(impl->GetSenderCount(), limit);
  EXPECT_EQ(network.created, static_cast<int>(limit)) << "the sender made while binding is reused first";
  EXPECT_EQ(network.requests.size(), limit);
  EXPECT_EQ(log->Count("PeripheralImplSteelseries:: - all 8 senders busy, requests dropped"), 1u);
  ASSERT_FALSE(network.timeouts.empty());
  // StartRunning does not clear the timeouts, so this also covers the binding requests.
  for (int32_t timeout : network.timeouts) EXPECT_EQ(timeout, PeripheralImplSteelseries::kRequestTimeoutMs);
}

TEST_F(SteelseriesTest, ActivationResendsTheColoursAndTheListenerLeavesWithTheObject) {
  StartRunning();
  impl->SetAll(0xFF112233);
  impl->FillGrid(0xFF445566);
  impl->Update(0.1f);
  network.requests.clear();
  // Regaining focus sends the stored ambient colour at once and marks the grid as changed, so the
  // bitmap follows with the next Update.
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
  ASSERT_FALSE(network.requests.empty());
  EXPECT_EQ(network.requests[0].body["data"]["frame"]["all-color"]["red"], 0x11);
  impl->Update(0.1f);
  EXPECT_EQ(CountEndpoint("game_event"), 2u);  // ambient, then the refilled bitmap
  impl.reset();
  // With the object gone, its listener must be gone from the root too, or these events would call
  // into freed memory.
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 0, 0);
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
}

}  // namespace
