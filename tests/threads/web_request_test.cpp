// Web GET against a real server on 127.0.0.1: only a 2xx reply succeeds, the status is kept, a
// time limit and a body cap hold, only http and https are fetched, and the main thread never
// waits for the network.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/web_request.h"
#include "tests/threads/test_http_server.h"
#include "tests/threads/test_tls_server.h"
#include "tests/threads/thread_fixture.h"

namespace marble::testing {
namespace {

using Result = engine::WebResponse::Result;

class WebRequestTest : public ThreadFixture {
 protected:
  void SetUp() override {
    ThreadFixture::SetUp();
    server.On("/ok", 200, R"({"a":"1"})");
    server.On("/fail", 500, "oops");
    server.On("/busy", 429, "slow down", "Retry-After: 120\r\n");
    server.On("/slow", 200, "late", "", 3);
    server.On("/huge", 200, std::string(2 << 20, 'x'));
    server.On("/silent", 200, "", "", 0, true);
  }

  // Starts a GET and runs one frame: the runner's wait makes the result land in it.
  engine::WebResponse GetInOneFrame(engine::WebRequest request) {
    game->SetErrandWait(20);
    std::optional<engine::WebResponse> got;
    game->Service<engine::WebRequests>().Get(std::move(request), [&](const engine::WebResponse& r) { got = r; });
    EXPECT_FALSE(got) << "the result waits for the frame";
    game->RunFrame(1.0 / 60);
    EXPECT_TRUE(got) << "the runner waits for a transfer that is due";
    return got.value_or(engine::WebResponse{});
  }

  TestHttpServer server;
};

TEST_F(WebRequestTest, OnlyATwoHundredReplySucceedsAndEveryResultKeepsItsStatus) {
  struct Case {
    std::string path;
    Result result;
    long status;
    std::string body;
  } cases[] = {
      {"/ok", Result::Success, 200, R"({"a":"1"})"},
      {"/fail", Result::ProtocolError, 500, "oops"},
      {"/busy", Result::ProtocolError, 429, "slow down"},
      {"/missing", Result::ProtocolError, 404, "not found"},
  };
  for (const Case& c : cases) {
    const engine::WebResponse r = GetInOneFrame({server.Url(c.path)});
    EXPECT_EQ(r.result, c.result) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.body, c.body) << c.path;
    EXPECT_EQ(r.ok(), c.result == Result::Success) << c.path;
  }
  EXPECT_EQ(GetInOneFrame({server.Url("/busy")}).Header("retry-after"), "120");
  const auto results = trace.Of("web");
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.back()["action"], "result");
  EXPECT_EQ(results.back()["status"], 429);
  EXPECT_EQ(results.back()["bytes"], 9);
}

TEST_F(WebRequestTest, TheTimeLimitTheBodyCapAndTheSchemeAreKept) {
  const engine::WebResponse late = GetInOneFrame({server.Url("/slow"), 0.3});
  EXPECT_EQ(late.result, Result::ConnectionError);
  EXPECT_EQ(late.status, 0);
  EXPECT_TRUE(late.body.empty());

  const engine::WebResponse huge = GetInOneFrame({server.Url("/huge"), 10, 1 << 20});
  EXPECT_EQ(huge.result, Result::DataProcessingError);
  EXPECT_TRUE(huge.body.empty()) << "a reply over the cap is refused, not cut";
  EXPECT_NE(huge.error.find("1048576"), std::string::npos) << huge.error;

  for (const char* address : {"ftp://127.0.0.1/file", "file:///etc/passwd", "127.0.0.1/ok", ""}) {
    const engine::WebResponse refused = GetInOneFrame({address});
    EXPECT_EQ(refused.result, Result::ConnectionError) << address;
    EXPECT_NE(refused.error.find("not an http or https address"), std::string::npos) << refused.error;
  }
  EXPECT_EQ(server.requests(), 2) << "refused addresses are never asked";
}

TEST_F(WebRequestTest, HttpsChecksTheServersCertificate) {
  TestTlsServer tls;
  // The server answers a client that does not check...
  httplib::SSLClient unchecked("127.0.0.1", tls.port());
  unchecked.enable_server_certificate_verification(false);
  const auto answer = unchecked.Get("/ok");
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200);
  // ...and the game's transfer refuses it, as no authority signed its certificate.
  const engine::WebResponse r = GetInOneFrame({tls.Url("/ok"), 5});
  EXPECT_EQ(r.result, Result::ConnectionError);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
  // A server that speaks no TLS at all fails in the handshake, never as a success.
  const engine::WebResponse plain = GetInOneFrame({"https" + server.Url("/ok").substr(4), 5});
  EXPECT_EQ(plain.result, Result::ConnectionError) << plain.error;
}

TEST_F(WebRequestTest, TheMainThreadNeverWaitsForAServerThatDoesNotAnswer) {
  bool answered = false;
  game->Service<engine::WebRequests>().Get({server.Url("/silent"), 30},
                                           [&](const engine::WebResponse&) { answered = true; });
  using Clock = std::chrono::steady_clock;
  Clock::duration longest{};
  const auto until = Clock::now() + std::chrono::milliseconds(500);
  int frames = 0;
  while (Clock::now() < until) {
    const auto start = Clock::now();
    game->RunFrame(1.0 / 60);
    longest = std::max(longest, Clock::now() - start);
    ++frames;
  }
  EXPECT_FALSE(answered);
  // A frame that waited for the silent server would take the whole run; a busy machine (the
  // sanitizers, a parallel suite) may still make ordinary frames slower than 1/60 s.
  EXPECT_GT(frames, 5);
  EXPECT_LT(std::chrono::duration<double>(longest).count(), 0.25) << "a frame waited for the network";
  game.reset();  // quitting cancels the transfer rather than waiting out its limit
}

}  // namespace
}  // namespace marble::testing
