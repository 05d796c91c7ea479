#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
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
  // How long an open waits for another connection (the game's or the uploader's) to let go.
  static constexpr std::chrono::milliseconds kLockWait{2000};
  struct Record {
    std::string id;    // unique per record; the collector counts a record once per id
    std::string json;  // the record as the collector receives it
  };

  // The file cannot be opened now (held by another program past `wait`, permissions, a full
  // disk, a read-only folder); it is left as it is.
  class Unavailable : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Opens or creates the file. Only a file that is damaged or not an outbox is set aside (see
  // SetAside), with one line to `log`, and a fresh one started. Records of copies set aside by
  // earlier launches are read back into it (a line each); a copy that cannot be read is kept.
  // Throws Unavailable naming the path when the file cannot be opened now.
  static std::unique_ptr<AnalyticsOutbox> Open(const std::filesystem::path& file,
                                               const std::function<void(const std::string&)>& log,
                                               std::chrono::milliseconds wait = kLockWait);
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
