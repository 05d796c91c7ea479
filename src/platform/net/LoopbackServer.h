#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace tv {

// A small HTTP server on 127.0.0.1 and a free port, for stand-ins of remote services in tests
// and scenario runs. It answers every GET and POST through one handler, which runs on the
// server's own threads: the handler guards whatever it shares.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  using Handler = std::function<Reply(const Request&)>;

  // Throws std::runtime_error when no port can be had.
  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url() const;  // "http://127.0.0.1:PORT/"

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace tv
