#include "platform/services/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/store/SetAside.h"

namespace tv {

namespace {
// 'TVA1' in the database header marks a file as an outbox.
constexpr int kApplicationId = 0x54564131;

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

// Why a file is no usable outbox: damaged or someone else's (only then is it set aside), or
// not openable now (a lock, permissions, a full disk), which says nothing about its records.
struct Refused : std::runtime_error {
  Refused(const std::string& what, bool damage) : std::runtime_error(what), damaged(damage) {}
  bool damaged;
};

bool IsDamage(int code) {
  return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// A connection to a usable outbox at `file`, or Refused saying why not.
sqlite3* Connect(const std::filesystem::path& file, int flags, int busyMs) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    bool damaged = db && IsDamage(sqlite3_extended_errcode(db));
    sqlite3_close(db);
    throw Refused(why, damaged);
  }
  try {
    sqlite3_busy_timeout(db, busyMs);
    int current = 0;
    {
      Statement id(db, "PRAGMA application_id");
      if (sqlite3_step(id.get()) != SQLITE_ROW)
        throw Refused(sqlite3_errmsg(db), IsDamage(sqlite3_extended_errcode(db)));
      current = sqlite3_column_int(id.get(), 0);
    }
    if (current != 0 && current != kApplicationId) throw Refused("not an analytics outbox", true);
    if (flags & SQLITE_OPEN_CREATE) {
      // WAL with NORMAL sync keeps every committed record through a crash of the process.
      Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
      Exec(db,
           "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
           "id TEXT NOT NULL UNIQUE, json TEXT NOT NULL)");
      if (current == 0)
        Exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    }
    try {
      Statement check(db, "SELECT id, json FROM outbox LIMIT 0");
    } catch (const std::runtime_error& e) {
      // A table of another shape than ours is damage too; a lock is not.
      int code = sqlite3_extended_errcode(db);
      throw Refused(e.what(), IsDamage(code) || (code & 0xff) == SQLITE_ERROR);
    }
  } catch (const Refused&) {
    sqlite3_close(db);
    throw;
  } catch (const std::runtime_error& e) {
    bool damaged = IsDamage(sqlite3_extended_errcode(db));
    sqlite3_close(db);
    throw Refused(e.what(), damaged);
  }
  return db;
}

// Moves the records of a set-aside copy into the live outbox; the copy goes once they are all
// safe. False when the copy cannot be read through (it is kept for a later launch).
bool ReadBack(sqlite3* live, const std::filesystem::path& copy, size_t& count) {
  sqlite3* db = nullptr;
  try {
    db = Connect(copy, SQLITE_OPEN_READONLY, 0);
    Statement rows(db, "SELECT id, json FROM outbox ORDER BY seq");
    Exec(live, "BEGIN IMMEDIATE");
    Statement insert(live, "INSERT OR IGNORE INTO outbox (id, json) VALUES (?1, ?2)");
    int result;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
      insert.Text(1, ColumnText(rows.get(), 0));
      insert.Text(2, ColumnText(rows.get(), 1));
      if (sqlite3_step(insert.get()) != SQLITE_DONE) result = SQLITE_ERROR;
      sqlite3_reset(insert.get());
      if (result == SQLITE_ERROR) break;
      ++count;
    }
    if (result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    Exec(live, "COMMIT");
  } catch (const std::runtime_error&) {
    sqlite3_exec(live, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    count = 0;
    return false;
  }
  sqlite3_close(db);
  RemoveSetAside(copy);
  return true;
}
}  // namespace

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(
    const std::filesystem::path& file, const std::function<void(const std::string&)>& log,
    std::chrono::milliseconds wait) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int busyMs = static_cast<int>(wait.count());
  sqlite3* db = nullptr;
  std::filesystem::path aside;
  try {
    db = Connect(file, flags, busyMs);
  } catch (const Refused& e) {
    if (!e.damaged)
      throw Unavailable("analytics outbox " + file.string() + " cannot be opened now (" + e.what() +
                        ")");
    try {
      aside = SetAside(file);
      db = Connect(file, flags, busyMs);
    } catch (const std::runtime_error& again) {
      throw Unavailable("cannot start a new analytics outbox " + file.string() + ": " +
                        again.what());
    }
    log("Analytics outbox " + file.string() + " is damaged or not ours (" + e.what() +
        "); moved to " + aside.string() + ", starting a new one");
  }
  // What earlier launches set aside is read back, so that a record is lost only with a file
  // that cannot be read at all.
  for (const auto& copy : SetAsideCopies(file)) {
    if (copy == aside) continue;  // just found damaged
    size_t count = 0;
    if (ReadBack(db, copy, count))
      log("Analytics outbox: read back " + std::to_string(count) + " records from " +
          copy.string());
    else
      log("Analytics outbox: " + copy.string() + " cannot be read back; it is kept");
  }
  return std::unique_ptr<AnalyticsOutbox>(new AnalyticsOutbox(db));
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
