#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpUrl.h"

namespace tv::test {

// A server on 127.0.0.1 that answers every connection with `reply`, which writes whatever a
// hostile server would (slowly, too much, packed): the client's policy is what is tested.
class HostileServer {
 public:
  using Reply = std::function<void(int socket, const std::atomic<bool>& stopping)>;

  explicit HostileServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no loopback port");
    port_ = ntohs(address.sin_port);
    accepting_ = std::thread([this] { Accept(); });
  }
  ~HostileServer() {
    stopping_ = true;
    accepting_.join();
    for (auto& t : connections_) t.join();
    close(listener_);
  }

  HttpUrl url() const { return *HttpUrl::Parse("http://127.0.0.1:" + std::to_string(port_) + "/"); }

  // One byte every 2 s: each read is quick, the whole answer never comes.
  static void Trickle(int s, const std::atomic<bool>& stopping) {
    Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
    while (!stopping) {
      Send(s, "{");
      for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
           !stopping && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  static void Send(int socket, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
      ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

 private:
  void Accept() {
    while (!stopping_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int s = accept(listener_, nullptr, nullptr);
      if (s < 0) continue;
      connections_.emplace_back([this, s] {
        ReadRequest(s);
        reply_(s, stopping_);
        close(s);
      });
    }
  }
  // Up to the end of the headers and a short body, enough for the client to wait for a reply.
  static void ReadRequest(int s) {
    std::string seen;
    char buffer[4096];
    while (seen.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(s, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      seen.append(buffer, static_cast<size_t>(n));
    }
  }

  Reply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread accepting_;
  std::vector<std::thread> connections_;
};

}  // namespace tv::test
