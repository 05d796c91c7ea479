#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/store/SetAside.h"

namespace fs = std::filesystem;

namespace tv {

namespace {

// 'TVS1' in the database header marks a file as one of our stores.
constexpr int kApplicationId = 0x54565331;

// Long enough to ride out a tool briefly reading the file, short enough not to stall a frame
// noticeably when something holds it for good.
constexpr int kBusyTimeoutMs = 500;
// Further tries at opening a locked store before playing on a temporary one.
constexpr int kLockRetries = 2;

// The codes written to the `type` column. They are part of the file format, so they are spelled
// out rather than taken from the enum's order.
constexpr int kIntCode = 0;
constexpr int kFloatCode = 1;
constexpr int kStringCode = 2;

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

int TypeCode(const std::variant<int, float, std::string>& value) {
  return std::visit(Overloaded{[](int) { return kIntCode; }, [](float) { return kFloatCode; },
                               [](const std::string&) { return kStringCode; }},
                    value);
}

SqliteStore::Type TypeOf(const std::variant<int, float, std::string>& value) {
  return std::visit(Overloaded{[](int) { return SqliteStore::Type::Int; },
                               [](float) { return SqliteStore::Type::Float; },
                               [](const std::string&) { return SqliteStore::Type::String; }},
                    value);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would store as NULL rather than as text.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

// By the index of the value's type.
constexpr const char* kTypeNames[] = {"a whole number", "a number", "a text"};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Reads one row of `SELECT key, type, value FROM kv`; nullopt when the row is not something this
// class would have written.
std::optional<SqliteStore::Entry> ReadEntry(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
    return std::nullopt;
  }
  std::string key = ColumnText(row, 0);
  const int value_type = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int64(row, 1)) {
    case kIntCode: {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value_type != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return SqliteStore::Entry{std::move(key), SqliteStore::Type::Int, static_cast<int>(value)};
    }
    case kFloatCode:
      // SQLite turns a bound NaN into NULL, so NULL is how a NaN comes back.
      if (value_type == SQLITE_NULL) {
        return SqliteStore::Entry{std::move(key), SqliteStore::Type::Float,
                                  std::numeric_limits<float>::quiet_NaN()};
      }
      if (value_type != SQLITE_FLOAT) return std::nullopt;
      return SqliteStore::Entry{std::move(key), SqliteStore::Type::Float,
                                static_cast<float>(sqlite3_column_double(row, 2))};
    case kStringCode:
      if (value_type != SQLITE_TEXT) return std::nullopt;
      return SqliteStore::Entry{std::move(key), SqliteStore::Type::String, ColumnText(row, 2)};
    default:
      return std::nullopt;
  }
}

// A row's own check, over its key, type and value, so that damage that still reads as a row
// (a renamed key, a changed digit) is seen instead of played on: FNV-1a, 64 bits.
sqlite3_int64 RowSum(std::string_view key, const std::variant<int, float, std::string>& value) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&](const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 1099511628211ull;
    }
  };
  mix(key.data(), key.size());
  const int code = TypeCode(value);
  mix(&code, sizeof code);
  std::visit(Overloaded{[&](int number) { mix(&number, sizeof number); },
                        [&](float number) {
                          // Every NaN comes back as the same one.
                          const float canonical =
                              std::isnan(number) ? std::numeric_limits<float>::quiet_NaN() : number;
                          mix(&canonical, sizeof canonical);
                        },
                        [&](const std::string& text) { mix(text.data(), text.size()); }},
             value);
  return static_cast<sqlite3_int64>(hash);
}

// Whether the row's check (column 3) holds: rows of older builds carry none.
bool SumHolds(sqlite3_stmt* row, const SqliteStore::Entry& entry) {
  if (sqlite3_column_type(row, 3) == SQLITE_NULL) return true;
  return sqlite3_column_type(row, 3) == SQLITE_INTEGER &&
         sqlite3_column_int64(row, 3) == RowSum(entry.key, entry.value);
}

// Only these say the file itself is bad. Anything else (a lock, permissions, a full disk, a
// read-only folder, an I/O error, "unable to open database file") is about the moment or the
// place: moving a healthy store aside for it would throw away the player's progress.
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

bool IsBusy(int code) {
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// The log is read line by line, and SQLite's reports (quick_check's above all) may span several.
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, ' ');
  return text;
}

}  // namespace

struct SqliteStore::Loaded {
  enum class Outcome { Ok, Damaged, Failed };
  Outcome outcome = Outcome::Failed;
  std::string reason;
  bool busy = false;                     // another connection holds the file
  std::vector<std::string> damagedKeys;  // rows whose check failed, left out
  Database db;
  Statement upsert;
  Statement erase;
  Statement erase_all;
  Values values;
};

void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const {
  // The _v2 form waits for any statement still alive instead of failing to close.
  sqlite3_close_v2(db);
}

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::Loaded SqliteStore::Load(const fs::path& file) {
  using Outcome = Loaded::Outcome;
  Loaded loaded;

  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    loaded.reason = "it is not a regular file";
    return loaded;
  }

  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  loaded.db.reset(raw);
  sqlite3* const db = raw;

  // A file that did not exist before cannot be damaged; whatever went wrong is about the place.
  auto reject = [&](Outcome outcome, std::string reason) {
    loaded.outcome = existed ? outcome : Outcome::Failed;
    loaded.reason = std::move(reason);
    loaded.db.reset();
    return std::move(loaded);
  };
  auto unreadable = [&](int code) {
    loaded.busy = IsBusy(code);
    return reject(IsDamage(code) ? Outcome::Damaged : Outcome::Failed, sqlite3_errmsg(db));
  };
  auto unusable = [&]() {
    loaded.busy = IsBusy(sqlite3_extended_errcode(db));
    return reject(Outcome::Failed, sqlite3_errmsg(db));
  };
  auto prepare = [&](const char* sql, Statement& statement, unsigned flags = 0) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v3(db, sql, -1, flags, &prepared, nullptr);
    statement.reset(prepared);
    return result;
  };
  // Runs a statement that answers with one row and hands that row to `read`.
  auto query = [&](const char* sql, auto&& read) {
    Statement statement;
    int result = prepare(sql, statement);
    if (result != SQLITE_OK) return result;
    result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW) return result == SQLITE_DONE ? SQLITE_ERROR : result;
    read(statement.get());
    return SQLITE_OK;
  };

  if (opened != SQLITE_OK) return unreadable(opened);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Everything up to the row load only reads, so a file that turns out to be someone else's is
  // moved aside exactly as it was found.
  int application_id = 0;
  int result = query("PRAGMA application_id",
                     [&](sqlite3_stmt* row) { application_id = sqlite3_column_int(row, 0); });
  if (result != SQLITE_OK) return unreadable(result);
  bool fresh = false;
  if (application_id != kApplicationId) {
    int objects = 0;
    result = query("SELECT count(*) FROM sqlite_master",
                   [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
    if (result != SQLITE_OK) return unreadable(result);
    if (application_id != 0 || objects != 0) {
      return reject(Outcome::Damaged, "it is a database of another program");
    }
    fresh = true;
  }

  std::string verdict;
  result = query("PRAGMA quick_check", [&](sqlite3_stmt* row) { verdict = ColumnText(row, 0); });
  if (result != SQLITE_OK) return unreadable(result);
  if (verdict != "ok") return reject(Outcome::Damaged, "integrity check failed: " + verdict);

  bool unchecked = false;  // a store of an older build: its rows carry no check yet
  if (!fresh) {
    Statement rows;
    result = prepare("SELECT key, type, value, sum FROM kv", rows);
    if (result != SQLITE_OK) {
      unchecked = true;
      result = prepare("SELECT key, type, value, NULL FROM kv", rows);
    }
    if (result != SQLITE_OK) return unreadable(result);
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
      std::optional<Entry> entry = ReadEntry(rows.get());
      if (!entry) return reject(Outcome::Damaged, "it holds an entry this game never writes");
      if (!SumHolds(rows.get(), *entry)) {
        // One damaged entry does not cost the rest of the progress; it stays in the file.
        loaded.damagedKeys.push_back(entry->key);
        continue;
      }
      loaded.values.emplace(std::move(entry->key), std::move(entry->value));
    }
    if (result != SQLITE_DONE) return unreadable(result);
  }

  if (sqlite3_db_readonly(db, "main") == 1) return reject(Outcome::Failed, "it is read-only");
  std::string journal_mode;
  result = query("PRAGMA journal_mode = WAL",
                 [&](sqlite3_stmt* row) { journal_mode = ColumnText(row, 0); });
  if (result != SQLITE_OK) return unusable();
  const bool inMemory = file == ":memory:";
  if (journal_mode != (inMemory ? "memory" : "wal"))
    return reject(Outcome::Failed, "it cannot use a write-ahead log");
  if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return unusable();
  }
  if (fresh) {
    // One transaction, so a file carrying our id always has the table too.
    const std::string schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, sum INTEGER);"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) + ";COMMIT;";
    if (sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      return unusable();
    }
  }

  if (unchecked && sqlite3_exec(db, "ALTER TABLE kv ADD COLUMN sum INTEGER", nullptr, nullptr,
                                nullptr) != SQLITE_OK) {
    return unusable();
  }
  if (prepare("INSERT INTO kv(key, type, value, sum) VALUES (?1, ?2, ?3, ?4) "
              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, "
              "sum = excluded.sum",
              loaded.upsert, SQLITE_PREPARE_PERSISTENT) != SQLITE_OK ||
      prepare("DELETE FROM kv WHERE key = ?1", loaded.erase, SQLITE_PREPARE_PERSISTENT) !=
          SQLITE_OK ||
      prepare("DELETE FROM kv", loaded.erase_all, SQLITE_PREPARE_PERSISTENT) != SQLITE_OK) {
    return unusable();
  }
  loaded.outcome = Outcome::Ok;
  return loaded;
}

SqliteStore::Values SqliteStore::ReadOnly(const fs::path& file) {
  // Reading a write-ahead-logged file needs its -shm, which a read-only folder cannot hold; then
  // the file is read as it stands on disk, as if nothing could change it.
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  for (const std::string& name : {file.string(), uri + "?immutable=1"}) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database db(raw);
    sqlite3_stmt* prepared = nullptr;
    if (!raw || sqlite3_prepare_v2(raw, "SELECT key, type, value FROM kv", -1, &prepared,
                                   nullptr) != SQLITE_OK)
      continue;
    Statement rows(prepared);
    Values values;
    int result;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW)
      if (auto entry = ReadEntry(rows.get()); entry && SumHolds(rows.get(), *entry))
        values.emplace(std::move(entry->key), std::move(entry->value));
    if (result == SQLITE_DONE) return values;
  }
  return {};
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file,
                                               std::function<void(const std::string&)> log) {
  std::error_code folderError;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), folderError);

  Loaded loaded = Load(file);
  // A lock is usually another connection finishing a write: wait it out a little.
  for (int attempt = 0; attempt < kLockRetries && loaded.busy; ++attempt) loaded = Load(file);
  if (loaded.outcome == Loaded::Outcome::Damaged) {
    const fs::path aside = SetAside(file);
    if (log) {
      log(OneLine("Store " + file.string() + " is damaged or not ours (" + loaded.reason +
                  "); moved it to " + aside.string() + " and started an empty store"));
    }
    loaded = Load(file);
  }
  if (loaded.outcome == Loaded::Outcome::Ok) {
    if (log)
      for (const std::string& key : loaded.damagedKeys)
        log(OneLine("Store " + file.string() + ": entry '" + key +
                    "' fails its check (damaged); it is left out until written again"));
    return std::unique_ptr<SqliteStore>(new SqliteStore(file, std::move(log), std::move(loaded)));
  }

  // It cannot be opened now (permissions, a lock, a full disk, a read-only folder): the file is
  // left exactly as it is, and this session plays on what could be read of it, in memory.
  std::string reason = folderError ? folderError.message() : loaded.reason;
  if (log)
    log(OneLine("Store " + file.string() + " cannot be opened for writing (" + reason +
                "); it is kept as it is and this session's changes are not saved"));
  Loaded temporary = Load(":memory:");
  if (temporary.outcome != Loaded::Outcome::Ok)
    throw std::runtime_error("Cannot open even a temporary store: " + temporary.reason);
  auto store =
      std::unique_ptr<SqliteStore>(new SqliteStore(file, std::move(log), std::move(temporary)));
  store->temporary_ = true;
  for (auto& [key, value] : ReadOnly(file)) store->Write(key, std::move(value));
  return store;
}

SqliteStore::SqliteStore(fs::path file, std::function<void(const std::string&)> log,
                         Loaded&& loaded)
    : path_(std::move(file)),
      log_(std::move(log)),
      values_(std::move(loaded.values)),
      db_(std::move(loaded.db)),
      upsert_(std::move(loaded.upsert)),
      delete_(std::move(loaded.erase)),
      delete_all_(std::move(loaded.erase_all)) {}

SqliteStore::~SqliteStore() = default;

template <class T>
const T* SqliteStore::Read(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  // Someone else's write, or damage: say so once rather than play on a silent default.
  if (log_ && misread_.insert(std::string(key)).second)
    log_("Store key '" + std::string(key) + "' holds " + kTypeNames[it->second.index()] + ", not " +
         kTypeNames[Value(T()).index()] + "; it reads as the default");
  return nullptr;
}

int SqliteStore::GetInt(std::string_view key, int def) const {
  const int* value = Read<int>(key);
  return value ? *value : def;
}

float SqliteStore::GetFloat(std::string_view key, float def) const {
  const float* value = Read<float>(key);
  return value ? *value : def;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* value = Read<std::string>(key);
  return value ? *value : std::string(def);
}

bool SqliteStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SqliteStore::SetInt(std::string_view key, int value) {
  Write(key, value);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  Write(key, value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void SqliteStore::Write(std::string_view key, Value value) {
  sqlite3_stmt* const statement = upsert_.get();
  int result = BindText(statement, 1, key);
  if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 2, TypeCode(value));
  if (result == SQLITE_OK) {
    result = std::visit(
        Overloaded{[&](int number) { return sqlite3_bind_int(statement, 3, number); },
                   [&](float number) {
                     // Widening to double is exact, so the float comes back bit for bit.
                     return std::isnan(number) ? sqlite3_bind_null(statement, 3)
                                               : sqlite3_bind_double(statement, 3, number);
                   },
                   [&](const std::string& text) { return BindText(statement, 3, text); }},
        value);
  }
  if (result == SQLITE_OK) result = sqlite3_bind_int64(statement, 4, RowSum(key, value));
  Execute(statement, result, "save key '" + std::string(key) + "'");

  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  misread_.erase(std::string(key));
  Notify(Change{std::string(key), false, std::move(value)});
}

void SqliteStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  Execute(delete_.get(), BindText(delete_.get(), 1, key), "delete key '" + it->first + "'");
  Change change{it->first, true, std::move(it->second)};
  values_.erase(it);
  Notify(change);
}

void SqliteStore::DeleteAll() {
  Execute(delete_all_.get(), SQLITE_OK, "delete all keys");
  Values removed;
  removed.swap(values_);
  for (auto& [key, value] : removed) Notify(Change{key, true, std::move(value)});
}

std::vector<SqliteStore::Entry> SqliteStore::All() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back(Entry{key, TypeOf(value), value});
  return entries;
}

void SqliteStore::SetObserver(std::function<void(const Change&)> observer) {
  observer_ = std::move(observer);
}

const fs::path& SqliteStore::path() const {
  return path_;
}

void SqliteStore::Execute(sqlite3_stmt* statement, int bind_result, const std::string& action) {
  const int result = bind_result == SQLITE_OK ? sqlite3_step(statement) : bind_result;
  if (result != SQLITE_DONE && log_) {
    log_(OneLine("Could not " + action + " in store " + path_.string() + " (" +
                 sqlite3_errmsg(db_.get()) + "); the change holds only until the game exits"));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqliteStore::Notify(const Change& change) const {
  if (observer_) observer_(change);
}

}  // namespace tv
