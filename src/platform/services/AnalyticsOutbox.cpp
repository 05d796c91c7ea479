#include "platform/services/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <stdexcept>

namespace tv {

namespace {
// 'TVA1' in the database header marks a file as an outbox.
constexpr int kApplicationId = 0x54564131;
// Two connections (the game's and the uploader's) take turns on the file; neither holds it
// for more than one short statement.
constexpr int kBusyTimeoutMs = 2000;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  void Text(int index, const std::string& text) {
    sqlite3_bind_text64(statement_, index, text.c_str(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

// A connection to a usable outbox at `file`, or an exception saying why not.
sqlite3* Connect(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error(why);
  }
  try {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    int current = 0;
    {
      Statement id(db, "PRAGMA application_id");
      if (sqlite3_step(id.get()) == SQLITE_ROW) current = sqlite3_column_int(id.get(), 0);
    }
    if (current != 0 && current != kApplicationId)
      throw std::runtime_error("not an analytics outbox");
    // WAL with NORMAL sync keeps every committed record through a crash of the process.
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
         "id TEXT NOT NULL UNIQUE, json TEXT NOT NULL)");
    if (current == 0) Exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    Statement check(db, "SELECT id, json FROM outbox LIMIT 0");
  } catch (const std::runtime_error&) {
    sqlite3_close(db);
    throw;
  }
  return db;
}
}  // namespace

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(
    const std::filesystem::path& file, const std::function<void(const std::string&)>& log) {
  std::filesystem::create_directories(file.parent_path());
  try {
    return std::unique_ptr<AnalyticsOutbox>(new AnalyticsOutbox(Connect(file)));
  } catch (const std::runtime_error& e) {
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = file;
      side += suffix;
      std::filesystem::remove(side, ec);
    }
    log("Analytics outbox " + file.string() + " unreadable (" + e.what() + "); moved to " +
        aside.string() + ", starting a new one");
  }
  try {
    return std::unique_ptr<AnalyticsOutbox>(new AnalyticsOutbox(Connect(file)));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("cannot create the analytics outbox " + file.string() + ": " +
                             e.what());
  }
}

AnalyticsOutbox::~AnalyticsOutbox() {
  sqlite3_close(db_);
}

bool AnalyticsOutbox::Add(const Record& record, std::string& error) {
  Statement insert(db_, "INSERT OR IGNORE INTO outbox (id, json) VALUES (?1, ?2)");
  insert.Text(1, record.id);
  insert.Text(2, record.json);
  if (sqlite3_step(insert.get()) == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

std::vector<AnalyticsOutbox::Record> AnalyticsOutbox::Oldest(size_t count) {
  Statement select(db_, "SELECT id, json FROM outbox ORDER BY seq LIMIT ?1");
  sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(count));
  std::vector<Record> records;
  while (sqlite3_step(select.get()) == SQLITE_ROW)
    records.push_back({ColumnText(select.get(), 0), ColumnText(select.get(), 1)});
  return records;
}

void AnalyticsOutbox::Remove(const std::vector<Record>& records) {
  Exec(db_, "BEGIN IMMEDIATE");
  Statement remove(db_, "DELETE FROM outbox WHERE id = ?1");
  for (const Record& r : records) {
    remove.Text(1, r.id);
    sqlite3_step(remove.get());
    sqlite3_reset(remove.get());
  }
  Exec(db_, "COMMIT");
}

size_t AnalyticsOutbox::DropOldestBeyond(size_t keep) {
  size_t count = Count();
  if (count <= keep) return 0;
  Statement drop(db_,
                 "DELETE FROM outbox WHERE seq IN (SELECT seq FROM outbox ORDER BY seq LIMIT ?1)");
  sqlite3_bind_int64(drop.get(), 1, static_cast<sqlite3_int64>(count - keep));
  sqlite3_step(drop.get());
  return static_cast<size_t>(sqlite3_changes(db_));
}

size_t AnalyticsOutbox::Count() const {
  Statement count(db_, "SELECT COUNT(*) FROM outbox");
  return sqlite3_step(count.get()) == SQLITE_ROW
             ? static_cast<size_t>(sqlite3_column_int64(count.get(), 0))
             : 0;
}

}  // namespace tv
