#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/LoopbackServer.h"

namespace tv {

// An analytics collector on a loopback port for scenario runs. It takes the game's uploads
// (POST {"events":[record, ...]}), keeps each record once by its id, and counts batches and
// records that came again. It can refuse the next batches to exercise the game's retries.
class CollectorStub {
 public:
  CollectorStub();
  std::string url() const { return server_->url(); }

  void FailNext(int batches);
  std::vector<nlohmann::json> Records();  // in arrival order, each id once
  nlohmann::json Summary();

 private:
  LoopbackServer::Reply Receive(const std::string& body);

  std::mutex mutex_;
  std::vector<nlohmann::json> records_;  // in arrival order, each id once
  std::map<std::string, size_t> seen_;
  int batches_ = 0;
  int repeats_ = 0;
  int refuse_ = 0;
  std::unique_ptr<LoopbackServer> server_;  // last: its threads use the members above
};

}  // namespace tv
