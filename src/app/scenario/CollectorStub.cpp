/*
 * Answers the game's uploads over loopback HTTP and remembers what arrived. Requests come in
 * through the server's handler while a scenario asks for results or orders refusals, so everything
 * they share is guarded by one mutex.
 */
#include "app/scenario/CollectorStub.h"

namespace tv {

CollectorStub::CollectorStub()
    : server_(std::make_unique<LoopbackServer>([this](const LoopbackServer::Request& r) {
        if (r.method != "POST") return LoopbackServer::Reply{405, "{}", {}};
        return Receive(r.body);
      })) {}

LoopbackServer::Reply CollectorStub::Receive(const std::string& body) {
  std::lock_guard lock(mutex_);
  // A refused batch is neither counted nor stored, so sending it again does not make its records
  // repeats.
  if (refuse_ > 0) {
    --refuse_;
    return {503, R"({"error":"try later"})", {}};
  }
  // Parsing without exceptions gives a discarded value for bad JSON, which the object test below
  // turns into a 400.
  nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
  if (!batch.is_object() || !batch.contains("events") || !batch["events"].is_array())
    return {400, R"({"error":"not a batch"})", {}};
  ++batches_;
  for (const auto& record : batch["events"]) {
    std::string id = record.value("id", "");
    if (seen_.count(id)) {
      ++repeats_;
      continue;
    }
    seen_[id] = records_.size();
    records_.push_back(record);
  }
  return {200, R"({"ok":true})", {}};
}

void CollectorStub::FailNext(int batches) {
  std::lock_guard lock(mutex_);
  refuse_ = batches;
}

std::vector<nlohmann::json> CollectorStub::Records() {
  std::lock_guard lock(mutex_);
  return records_;
}

nlohmann::json CollectorStub::Summary() {
  std::lock_guard lock(mutex_);
  // One lock covers all three figures, so they describe the same moment.
  return {{"records", records_}, {"batches", batches_}, {"repeats", repeats_}};
}

}  // namespace tv
