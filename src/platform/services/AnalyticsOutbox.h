#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace tv {

// The durable queue of analytics records waiting for upload, a SQLite file of its own in the
// save folder. Each record is on disk when Add returns and stays until an upload of it was
// accepted, so neither a lost connection nor a killed process loses one. Each thread that uses
// the file opens its own outbox on it.
class AnalyticsOutbox {
 public:
  struct Record {
    std::string id;    // unique per record; the collector counts a record once per id
    std::string json;  // the record as the collector receives it
  };

  // Opens or creates the file. A file that cannot be read as an outbox is renamed aside to
  // `<file>.damaged` (replacing an older one) with one line to `log`, and a fresh one is
  // started. Throws std::runtime_error naming the path when even that fails.
  static std::unique_ptr<AnalyticsOutbox> Open(const std::filesystem::path& file,
                                               const std::function<void(const std::string&)>& log);
  ~AnalyticsOutbox();
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  // False, with the reason in `error`, when the disk refused the write.
  bool Add(const Record& record, std::string& error);
  std::vector<Record> Oldest(size_t count);  // in the order they were added
  // Drops the oldest records beyond `keep`; returns how many went.
  size_t DropOldestBeyond(size_t keep);
  void Remove(const std::vector<Record>& records);
  size_t Count() const;

 private:
  explicit AnalyticsOutbox(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace tv
