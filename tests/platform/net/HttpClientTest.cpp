/*
 * Runs HttpClient against a HostileServer that trickles its answer, sends too much or sends packed
 * bodies, and checks the outcome the client reports. Two tests time the request with a steady
 * clock; the others write raw HTTP from a handler, so headers and body are exactly what the test
 * chose. Gzip makes the packed bodies in memory.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <thread>

#include "support/HostileServer.h"

namespace tv {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using test::HostileServer;

std::string Gzip(const std::string& text) {
  z_stream z{};
  // Window bits of 15 plus 16 make zlib write a gzip header and trailer, as Content-Encoding: gzip
  // requires.
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest possible result, so one deflate call with Z_FINISH completes;
  // the string is then cut to the bytes written.
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

TEST(HttpClientTest, ATricklingServerMeetsTheWholeDeadline) {
  HostileServer server(HostileServer::Trickle);
  HttpLimits limits;
  limits.total = 600ms;
  auto start = Clock::now();
  HttpResponse r = HttpClient::Get(server.url(), limits);
  // A timeout that restarted with each byte received would never end here; the margin above 600 ms
  // leaves room for a slow machine.
  EXPECT_LT(Seconds(Clock::now() - start), 1.5);
  EXPECT_EQ(r.outcome, HttpResponse::Outcome::Unreachable);
  EXPECT_NE(r.error.find("no whole answer within 600 ms"), std::string::npos) << r.error;
}

TEST(HttpClientTest, ACancelAbandonsARequestUnderWayAndEveryLaterOne) {
  HostileServer server(HostileServer::Trickle);
  HttpCancel cancel;
  std::thread quitting([&] {
    std::this_thread::sleep_for(300ms);
    cancel.Cancel();
  });
  auto start = Clock::now();
  HttpResponse r = HttpClient::PostJson(server.url(), "{}", HttpLimits{}, &cancel);
  double took = Seconds(Clock::now() - start);
  // The thread uses cancel by reference, so it is joined before any check and before cancel goes
  // out of scope.
  quitting.join();
  EXPECT_EQ(r.outcome, HttpResponse::Outcome::Cancelled);
  EXPECT_LT(took, 1.0);
  // The same HttpCancel is passed again without a reset: once cancelled, it also ends requests
  // that start afterwards.
  EXPECT_EQ(HttpClient::Get(server.url(), HttpLimits{}, &cancel).outcome,
            HttpResponse::Outcome::Cancelled);
}

// Every path stops reading at the cap, before a large or packed answer is in memory.
TEST(HttpClientTest, LargeAndPackedAnswersAreRefusedAtTheCap) {
  const std::string large(8 << 20, ' ');
  // Deflate shrinks a run of one character about a thousandfold, so 64 MiB becomes some 64 KiB.
  // Content-Length then looks harmless, and the cap of 1 MiB has to be applied to the unpacked
  // bytes.
  const std::string packed = Gzip(std::string(64 << 20, '0'));
  ASSERT_LT(packed.size(), 1u << 20) << "the packed answer itself is under the cap";
  struct Case {
    const char* name;
    std::string headers;
    const std::string* body;
  };
  const Case cases[] = {
      {"oversized", "", &large},
      {"compressed bomb", "Content-Encoding: gzip\r\n", &packed},
  };
  for (const Case& c : cases) {
    HostileServer server([&](int s, const std::atomic<bool>&) {
      HostileServer::Send(s, "HTTP/1.1 200 OK\r\n" + c.headers + "Content-Length: " +
                                 std::to_string(c.body->size()) + "\r\n\r\n" + *c.body);
    });
    HttpLimits limits;
    limits.maxBody = 1 << 20;
    EXPECT_EQ(HttpClient::Get(server.url(), limits).outcome, HttpResponse::Outcome::TooLarge)
        << c.name;
    HttpResponse post = HttpClient::PostJson(server.url(), "{\"events\":[]}", limits);
    EXPECT_EQ(post.outcome, HttpResponse::Outcome::TooLarge) << c.name;
    EXPECT_TRUE(post.body.empty()) << c.name;
  }
}

TEST(HttpClientTest, AnAnswerWithinTheCapArrivesUnpacked) {
  const std::string packed = Gzip("{\"ads_interval\": 30}");
  HostileServer server([&](int s, const std::atomic<bool>&) {
    HostileServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                               std::to_string(packed.size()) + "\r\n\r\n" + packed);
  });
  HttpResponse r = HttpClient::Get(server.url(), HttpLimits{});
  EXPECT_EQ(r.outcome, HttpResponse::Outcome::Answered) << r.error;
  EXPECT_EQ(r.body, "{\"ads_interval\": 30}");
}

}  // namespace
}  // namespace tv
