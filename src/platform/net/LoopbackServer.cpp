#include "platform/net/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace tv {

LoopbackServer::LoopbackServer(Handler handler) : server_(std::make_unique<httplib::Server>()) {
  auto serve = [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out) {
    Reply reply = handler({in.method, in.target, in.body});
    out.status = reply.status;
    for (auto& [name, value] : reply.headers) out.set_header(name, value);
    out.set_content(reply.body, "application/json");
  };
  server_->Get(".*", serve);
  server_->Post(".*", serve);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot open a loopback port for a test server");
  // The socket already listens: connections made before the thread accepts them wait in line.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that has begun accepting.
  for (int i = 0; i < 2000 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace tv
