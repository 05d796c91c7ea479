#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

// Settings and progress that must outlive the process: typed values under text keys, kept in a
// SQLite file and mirrored in memory so that reads never wait on the disk. Use from one thread.
class SqliteStore {
 public:
  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type;
    std::variant<int, float, std::string> value;
  };
  // What each write or removal reports to observers (the scenario runner prints these). A removal
  // carries the value the key held until then.
  struct Change {
    std::string key;
    bool deleted;
    std::variant<int, float, std::string> value;
  };

  // Opens or creates the store at `file` (creating parent folders). Two kinds of trouble:
  // - The file is damaged, or is not one of our stores (a foreign SQLite database or any
  //   non-SQLite file): it is set aside (see SetAside) with exactly one line naming both paths
  //   to `log`, and a fresh empty store is started.
  // - It cannot be opened now (permissions, a lock that outlasts a few tries, a full disk, a
  //   read-only folder): the file is left untouched, one line says why, and the store runs for
  //   this session in memory on whatever could be read of the file; temporary() is then true.
  // Each row carries a check over its key, type and value: a row damaged in place (a changed
  // letter of a key) is left out with a line naming it, the rest of the store plays on.
  // Throws std::runtime_error only when not even a store in memory can be had.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                           std::function<void(const std::string&)> log);
  ~SqliteStore();

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Reads return `def` when the key is absent or holds another type; the latter is logged, once
  // per key until it is written again.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  bool HasKey(std::string_view key) const;

  // Each write is durable before it returns and replaces the key's previous value and type. When
  // the disk refuses a write, one line goes to the log and the new value still takes effect in
  // memory, so the game plays on and only that change is lost at exit.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);  // no-op and no Change when absent
  void DeleteAll();                      // reports one Change per removed key, in key order
  std::vector<Entry> All() const;        // sorted by key
  void SetObserver(std::function<void(const Change&)> observer);
  const std::filesystem::path& path() const;
  // Nothing is written to the file in this session (it could not be opened for writing).
  bool temporary() const { return temporary_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  struct Loaded;

  static Loaded Load(const std::filesystem::path& file);
  // What a store file holds, read without writing anything; empty when it cannot be read.
  static Values ReadOnly(const std::filesystem::path& file);
  template <class T>
  const T* Read(std::string_view key) const;
  SqliteStore(std::filesystem::path file, std::function<void(const std::string&)> log,
              Loaded&& loaded);

  void Write(std::string_view key, Value value);
  void Execute(sqlite3_stmt* statement, int bind_result, const std::string& action);
  void Notify(const Change& change) const;

  std::filesystem::path path_;
  std::function<void(const std::string&)> log_;
  std::function<void(const Change&)> observer_;
  Values values_;
  mutable std::set<std::string, std::less<>> misread_;  // keys already logged as misread
  bool temporary_ = false;
  // The statements come after the database so that they are finalized before it closes.
  Database db_;
  Statement upsert_;
  Statement delete_;
  Statement delete_all_;
};

}  // namespace tv
