// The analytics client's store and uploads against a local collector: nothing without an address,
// batches in event order signed with the secret key, events kept while the collector is away (also
// for the next start), the oldest dropped from a full store, and no key in the store, the log lines
// or the bodies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/analytics_client.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/inflate.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The function handed to SetLogFunction captures nothing and so cannot reach the fixture; the
// lines go to this static list instead. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& ClientLog() {
  static std::vector<std::string> lines;
  return lines;
}


// Runs the client with small, fixed settings in a scratch folder: two events a batch, 20 seconds
// between uploads, and a clock that moves only when a test changes now.
class AnalyticsClientTest : public ::testing::Test {
 protected:
  const std::string gameKey = "0123456789abcdef0123456789abcdef";
  const std::string secretKey = "SECRETsecretSECRETsecretSECRETsecret0042";

  void SetUp() override {
    Analytics::ResetStandIn();
    ClientLog().clear();
    Analytics::SetLogFunction([](int, const char* line) { ClientLog().push_back(line); });
    folder = VyrTest::MakeScratchFolder("analytics_client");
    Analytics::Settings() = Analytics::ClientSettings{};
    Analytics::Settings().batchSize = 2;
    Analytics::Settings().submitInterval = 20.0;
    Analytics::Settings().requestTimeout = 5;
    // The lambda holds a pointer to this fixture. TearDown replaces the settings, so no later call
    // of the clock can reach a fixture that is gone.
    Analytics::Settings().clock = [this] { return now; };
  }
  void TearDown() override {
    Analytics::ResetStandIn();
    Analytics::Settings() = Analytics::ClientSettings{};
    Analytics::SetLogFunction(nullptr);
  }
  // A collector answering every batch with `status`.
  std::unique_ptr<VyrTest::LocalHttpServer> Collector(int status = 200) {
    // The status is captured by value because the server keeps calling the handler after Collector
    // has returned.
    return std::make_unique<VyrTest::LocalHttpServer>([status](const VyrTest::HttpRequest&) {
      return std::optional<std::string>(VyrTest::LocalHttpServer::Response(status, "{}"));
    });
  }
  // Plays one launch of the program. Address, folder and build are set before Initialize, and
  // calling it again after OnQuit acts as the next launch over the same folder and store.
  void Start(const std::string& address) {
    Analytics::Settings().collectorAddress = address;
    Analytics::SetWritablePath(folder.string());
    Analytics::SetEnabledEventSubmission(true);
    Analytics::ConfigureBuild("1.2.3");
    Analytics::Initialize(gameKey, secretKey);
  }
  void Designs(std::initializer_list<const char*> ids) {
    for (const char* id : ids) Analytics::AddDesignEvent(id, 1.0);
  }
  // The design ids of the batches the collector received, batch by batch.
  static std::vector<std::vector<std::string>> Batches(const std::vector<VyrTest::HttpRequest>& requests) {
    std::vector<std::vector<std::string>> batches;
    for (const VyrTest::HttpRequest& request : requests) {
      // Parsing is told not to throw, so a body that is not JSON gives a value that is no array.
      // It then shows up as an empty batch in the comparison instead of ending the test.
      const Json events = Json::parse(VyrTest::Inflate(request.body), nullptr, false);
      // A design event is listed by its id and any other by its category, so a batch holding the
      // session's user event and design e1 reads {"user", "e1"}.
      std::vector<std::string> ids;
      if (events.is_array())
        for (const Json& event : events)
          ids.push_back(event.value("category", "") == "design" ? event.value("event_id", "") : event.value("category", ""));
      batches.push_back(ids);
    }
    return batches;
  }
  std::string StoreBytes() const {
    std::string all;
    // Reads every entry in the folder as raw bytes, so a key would be found whatever file it was
    // written to.
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
  }
  // Neither key appears in the store, in a log line or in a body; the secret key in no header either.
  void ExpectNoKeys(const std::vector<VyrTest::HttpRequest>& requests) {
    const std::string store = StoreBytes();
    // An empty store would hold no key either, so the searches count only once there is something
    // to search. The same goes for the bodies below.
    EXPECT_FALSE(store.empty());
    EXPECT_EQ(store.find(secretKey), std::string::npos);
    EXPECT_EQ(store.find(gameKey), std::string::npos);
    for (const std::string& line : ClientLog()) {
      EXPECT_EQ(line.find(secretKey), std::string::npos) << line;
      EXPECT_EQ(line.find(gameKey), std::string::npos) << line;
    }
    for (const VyrTest::HttpRequest& request : requests) {
      const std::string body = VyrTest::Inflate(request.body);
      EXPECT_FALSE(body.empty());
      EXPECT_EQ(body.find(secretKey), std::string::npos);
      EXPECT_EQ(body.find(gameKey), std::string::npos);
      // The game key is left out of the header search; it is also expected openly in the request
      // path. The secret key may show itself only through the signature.
      for (const auto& [name, value] : request.headers) EXPECT_EQ(value.find(secretKey), std::string::npos) << name;
    }
  }

  fs::path folder;
  double now = 1000.0;
};

// A collector is running but its address is never handed over, so an empty request list shows that
// the client did not try, not that nobody was there.
TEST_F(AnalyticsClientTest, WithoutAnAddressNothingIsKeptOrSent) {
  auto collector = Collector();
  Start("");
  Analytics::StartSession();
  Designs({"a", "b", "c"});
  Analytics::Submit();
  EXPECT_TRUE(Analytics::WaitForIdle(5000));
  Analytics::OnQuit();
  EXPECT_TRUE(collector->Requests().empty());
  EXPECT_TRUE(fs::is_empty(folder)) << "no store was made";
  // The five are the session start, the three design events and the session end that OnQuit adds.
  EXPECT_EQ(Analytics::StandIn().calls.size(), 5u) << "the calls are still taken";

  // Neither is anything kept for an address that is not http or https.
  Start("file:///etc/passwd");
  Designs({"d"});
  EXPECT_EQ(Analytics::StoredEventCount(), 0u);
}

// Follows six events into three batches. Starting the session stores a user event, setting the
// dimension stores none, then come e1 to e3 and the progression, which makes five; e4 is the sixth
// and sets off the upload.
TEST_F(AnalyticsClientTest, BatchesGoOutInEventOrderSignedWithTheSecretKey) {
  auto collector = Collector();
  Start(collector->Url("/collect"));
  Analytics::StartSession();
  Analytics::SetCustomDimension01("knight");
  Designs({"e1", "e2", "e3"});
  Analytics::AddProgressionEvent(Analytics::PROGRESSION_COMPLETE, "1", "floor_1", "battle", 4);
  EXPECT_TRUE(collector->Requests().empty()) << "nothing goes before the interval passed";
  EXPECT_EQ(Analytics::StoredEventCount(), 5u);

  // The clock goes from 1000 to 1020, exactly the submit interval, so reaching the interval is
  // enough and it need not be exceeded.
  now += 20.0;  // the next event finds the interval passed
  Designs({"e4"});
  ASSERT_TRUE(Analytics::WaitForIdle(10000));
  const std::vector<VyrTest::HttpRequest> requests = collector->Requests();
  EXPECT_EQ(Batches(requests),
            (std::vector<std::vector<std::string>>{{"user", "e1"}, {"e2", "e3"}, {"progression", "e4"}}));
  EXPECT_EQ(Analytics::StoredEventCount(), 0u);
  EXPECT_EQ(Analytics::Sent().batches, 3u);
  EXPECT_EQ(Analytics::Sent().events, 6u);
  for (const VyrTest::HttpRequest& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/collect/v2/" + gameKey + "/events");
    EXPECT_EQ(request.headers.at("content-encoding"), "gzip");
    // The signature is computed over the body as it was sent, still compressed; signing the
    // inflated text would give another value.
    EXPECT_EQ(request.headers.at("authorization"), Analytics::Signature(secretKey, request.body));
  }
  // The progression event was stored fifth, so it comes first in the third batch. Its id joins the
  // status and the three parts with colons, and it carries the dimension and build set before it.
  const Json progression = Json::parse(VyrTest::Inflate(requests[2].body))[0];
  EXPECT_EQ(progression["event_id"], "Complete:1:floor_1:battle");
  EXPECT_EQ(progression["score"], 4);
  EXPECT_EQ(progression["custom_01"], "knight");
  EXPECT_EQ(progression["build"], "1.2.3");
  ExpectNoKeys(requests);
}

// Takes one store through four launches: nobody listening, a collector answering 500, one
// answering 200 and one answering 400. No session is started, so only the design events are in the
// batches.
TEST_F(AnalyticsClientTest, EventsTheCollectorDidNotTakeWaitForTheNextStart) {
  std::string deadAddress;
  {
    auto gone = Collector();
    // The server ends with this block, which leaves an address where nobody listens any more.
    deadAddress = gone->Url("");
  }
  Analytics::Settings().maxStoredEvents = 4;
  Start(deadAddress);
  Designs({"d1", "d2", "d3", "d4", "d5"});
  // Five events into room for four: d1 goes and d2 to d5 stay, which is what the working collector
  // receives further down.
  EXPECT_EQ(Analytics::StoredEventCount(), 4u) << "a full store drops its oldest event";
  Analytics::Submit();
  ASSERT_TRUE(Analytics::WaitForIdle(10000));
  EXPECT_EQ(Analytics::StoredEventCount(), 4u) << "nobody answered: everything is kept";
  Analytics::OnQuit();

  // A collector that fails keeps the events too; one that refuses them drops them.
  auto failing = Collector(500);
  Start(failing->Url(""));
  ASSERT_TRUE(Analytics::WaitForIdle(10000));
  // Four events make two batches, yet one request arrives: after the first failure the client does
  // not go on to the second batch.
  EXPECT_EQ(failing->Requests().size(), 1u) << "the start sends what the last run left";
  EXPECT_EQ(Analytics::StoredEventCount(), 4u);
  Analytics::OnQuit();

  auto collector = Collector();
  Start(collector->Url(""));
  // Waiting here lets the old events leave before n1 is added, so n1 travels in a batch of its
  // own.
  ASSERT_TRUE(Analytics::WaitForIdle(10000));
  Designs({"n1"});
  Analytics::Submit();
  ASSERT_TRUE(Analytics::WaitForIdle(10000));
  const std::vector<VyrTest::HttpRequest> requests = collector->Requests();
  EXPECT_EQ(Batches(requests), (std::vector<std::vector<std::string>>{{"d2", "d3"}, {"d4", "d5"}, {"n1"}}));
  ExpectNoKeys(requests);
  Analytics::OnQuit();

  auto refusing = Collector(400);
  Start(refusing->Url(""));
  Designs({"r1"});
  Analytics::Submit();
  ASSERT_TRUE(Analytics::WaitForIdle(10000));
  // Unlike the 500 above, a 400 empties the store: sending the same events again would be refused
  // again.
  EXPECT_EQ(Analytics::StoredEventCount(), 0u);
  EXPECT_FALSE(ClientLog().empty());
}

}  // namespace
