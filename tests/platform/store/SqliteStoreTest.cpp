/*
 * Checks that a store of typed values keeps them exactly across reopening, and that it never stops
 * the game when its file is damaged, locked or not writable. Most tests open the store through the
 * fixture, which gathers its log lines, then close it and open it again to tell what reached the
 * file from what was only in memory. Damaged or foreign files are moved aside and replaced by an
 * empty store. Files that are merely out of reach stay where they are, and the session runs on a
 * temporary store. Raw SQLite connections and direct byte edits create the conditions the store
 * itself would not.
 */
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <regex>
#include <stdexcept>
#include "platform/store/TempDir.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

using Value = std::variant<int, float, std::string>;
using Type = SqliteStore::Type;

// Floats compare by bit pattern so that -0 differs from 0; NaNs match each other because SQLite
// keeps no NaN payload.
bool SameValue(const Value& a, const Value& b) {
  // An int 0 and a float 0 count as different. This also has to come first because std::get below
  // throws when b holds another type.
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    return (std::isnan(*x) && std::isnan(y)) ||
           std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(y);
  }
  return a == b;
}

std::string Describe(const Value& value) {
  if (const int* number = std::get_if<int>(&value)) return "int " + std::to_string(*number);
  if (const float* number = std::get_if<float>(&value)) {
    return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(*number));
  }
  return "string of " + std::to_string(std::get<std::string>(value).size()) + " bytes";
}

// Picks the setter from the type the variant holds, so one table can mix all three kinds of value.
void Write(SqliteStore& store, const std::string& key, const Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    store.SetInt(key, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    store.SetFloat(key, *real);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

// Reads in binary so that copies compare byte for byte. A file that cannot be opened gives an
// empty string, not an error, so callers for whom that matters must check.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content but creates no folders: the parent has to exist already. The file is
// closed before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Works on the file behind the store's back and creates it when missing. A failed ASSERT here
// returns from this function only, and the calling test runs on. The error text belongs to the
// connection, so it is read before the close.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  // Nested so that every test also relies on missing parent folders being created.
  fs::path StorePath() const { return dir_ / "profile" / "saves" / "store.db"; }

  // The callback holds a pointer to the fixture, so a store must not outlive its test. Lines from
  // every opening pile up in log_, which lets a test count them across several openings.
  std::unique_ptr<SqliteStore> OpenStore() {
    return SqliteStore::Open(StorePath(),
                             [this](const std::string& line) { log_.push_back(line); });
  }

  // Matches the whole file name: eight digits, T, six digits, Z and perhaps a number. Other files
  // beside the store are therefore not counted. The folder must exist, or the iterator throws.
  std::vector<fs::path> DamagedCopies() const {
    static const std::regex name(R"(store\.db\.damaged-[0-9]{8}T[0-9]{6}Z(-[0-9]+)?)");
    std::vector<fs::path> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(StorePath().parent_path())) {
      if (std::regex_match(entry.path().filename().string(), name)) copies.push_back(entry.path());
    }
    return copies;
  }

  // Must stay above dir_, which is initialised from it: members are set up in the order they are
  // declared.
  TempDir temp_;
  fs::path dir_ = temp_.path();
  std::vector<std::string> log_;
};

// Compares position by position, so the expected list has to be in the order the store returns its
// entries.
void ExpectEntries(const std::vector<SqliteStore::Entry>& actual,
                   const std::vector<std::pair<std::string, Value>>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(actual[i].key, expected[i].first);
    // Relies on Type counting in the same order as the alternatives of Value: int 0, float 1,
    // string 2. A new type has to take the same place in both.
    EXPECT_EQ(actual[i].type, static_cast<Type>(expected[i].second.index()));
    EXPECT_TRUE(SameValue(actual[i].value, expected[i].second))
        << Describe(actual[i].value) << " vs " << Describe(expected[i].second);
  }
}

// Order counts here too. For a deletion, the value is the one the key held before it went.
void ExpectChanges(const std::vector<SqliteStore::Change>& actual,
                   const std::vector<SqliteStore::Change>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("change " + std::to_string(i));
    EXPECT_EQ(actual[i].key, expected[i].key);
    EXPECT_EQ(actual[i].deleted, expected[i].deleted);
    EXPECT_TRUE(SameValue(actual[i].value, expected[i].value))
        << Describe(actual[i].value) << " vs " << Describe(expected[i].value);
  }
}

TEST_F(SqliteStoreTest, ValuesSurviveReopeningExactly) {
  // Extreme values and awkward text. Strings with a NUL inside are built with an explicit length,
  // since "a\0b" would otherwise end after the a. The entry full of quotes would break the
  // statement or change the table if keys and values were pasted into the SQL.
  std::vector<std::pair<std::string, Value>> expected = {
      {"int.max", std::numeric_limits<int>::max()},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.zero", 0},
      {"float.tenth", 0.1f},
      {"float.negative_zero", -0.0f},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.negative_infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"text.unicode", std::string("Stra\xc3\x9f"
                                   "e \xe6\x9d\xb1\xe4\xba\xac")},
      {"text.nul", std::string("a\0b", 3)},
      {"text.long", std::string(100000, 'z')},
      {"x'); DROP TABLE kv; --", std::string("'); DELETE FROM kv; --")},
      {std::string("key\0nul", 7), 7},
  };
  {
    auto store = OpenStore();
    for (const auto& [key, value] : expected) Write(*store, key, value);
    // Views without data exercise the path where a careless bind would store NULL.
    store->SetString(std::string_view{}, std::string_view{});
    // Writing the key again as a float must replace both value and type, so only 2.5 is expected
    // below.
    store->SetString("replaced", "old");
    store->SetFloat("replaced", 2.5f);
    store->SetInt("removed", 1);
    store->DeleteKey("removed");
    EXPECT_EQ(store->path(), StorePath());

    expected.emplace_back("", std::string());
    expected.emplace_back("replaced", 2.5f);
    // The store lists its entries by key in byte order, so the table is sorted the same way; the
    // empty key comes first.
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Compared once while the store is open and again after reopening, so a failure tells whether
    // the value was lost in use or on its way through the file.
    ExpectEntries(store->All(), expected);
  }

  auto reopened = OpenStore();
  ExpectEntries(reopened->All(), expected);
  EXPECT_FALSE(reopened->HasKey("removed"));
  EXPECT_TRUE(log_.empty());
}

// Each case names the type its key holds in the end, and all three getters are tried on it. For
// a.float, GetInt gives -7, GetFloat gives 2.5 and GetString gives "fallback". The defaults differ
// from the stored values and from zero, so a getter that ignored its default would be caught.
TEST_F(SqliteStoreTest, ReadsOfMissingKeysOrOtherTypesGiveTheDefault) {
  struct Case {
    const char* key;
    std::optional<Type> held;
  };
  const Case cases[] = {
      {"an.int", Type::Int},
      {"a.float", Type::Float},
      {"a.string", Type::String},
      {"int.then.string", Type::String},
      {"string.then.float", Type::Float},
      {"float.then.int", Type::Int},
      {"missing", std::nullopt},
  };
  auto check = [&](const SqliteStore& store) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(store.GetInt(c.key, -7), c.held == Type::Int ? 42 : -7);
      EXPECT_EQ(store.GetFloat(c.key, -7.5f), c.held == Type::Float ? 2.5f : -7.5f);
      EXPECT_EQ(store.GetString(c.key, "fallback"), c.held == Type::String ? "text" : "fallback");
      // HasKey ignores the type: a key whose value the getter refuses is still present.
      EXPECT_EQ(store.HasKey(c.key), c.held.has_value());
    }
    EXPECT_EQ(store.GetInt("a.string"), 0);
    EXPECT_EQ(store.GetFloat("an.int"), 0.0f);
    EXPECT_EQ(store.GetString("a.float"), "");
  };

  {
    auto store = OpenStore();
    store->SetInt("an.int", 42);
    store->SetFloat("a.float", 2.5f);
    store->SetString("a.string", "text");
    // Each of these keys is written twice with different types; the last write decides both value
    // and type.
    store->SetInt("int.then.string", 42);
    store->SetString("int.then.string", "text");
    store->SetString("string.then.float", "text");
    store->SetFloat("string.then.float", 2.5f);
    store->SetFloat("float.then.int", 2.5f);
    store->SetInt("float.then.int", 42);
    check(*store);
  }
  // Runs the same checks on a store read back from the file, since the types have to survive there
  // as well.
  check(*OpenStore());
}

// A way to spoil the store file. The function gets the path while nothing is there yet, with the
// parent folder already made.
struct DamagedCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by its name and signature; without it a failing case would be printed as
// raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedStoreTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndReplacedByAnEmptyStore) {
  fs::create_directories(StorePath().parent_path());
  GetParam().make(StorePath());
  // Read before the store opens, because opening moves the file. The check for emptiness stops the
  // test when a case failed to produce its file, as a failure inside the function does not end the
  // test by itself.
  const std::string original = ReadBytes(StorePath());
  ASSERT_FALSE(original.empty());

  auto store = OpenStore();
  ASSERT_EQ(log_.size(), 1u);
  const std::vector<fs::path> copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(copies[0]), original);

  // The copy's name starts with the original's, so look for the original in what remains.
  std::string line = log_[0];
  const std::size_t copy_at = line.find(copies[0].string());
  ASSERT_NE(copy_at, std::string::npos) << line;
  line.erase(copy_at, copies[0].string().size());
  EXPECT_NE(line.find(StorePath().string()), std::string::npos) << log_[0];
  EXPECT_EQ(line.find('\n'), std::string::npos);

  EXPECT_TRUE(store->All().empty());
  store->SetInt("laps", 3);
  // Closing and reopening shows that the replacement is a real store on disk. The log still
  // holding one line shows that it is not taken for damaged in its turn.
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("laps"), 3);
  EXPECT_EQ(log_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        DamagedCase{"TextFile",
                    [](const fs::path& file) { WriteBytes(file, "Tarvelo save\nlaps=3\n"); }},
        DamagedCase{"BinaryJunk",
                    [](const fs::path& file) {
                      std::string junk(8192, '\0');
                      for (std::size_t i = 0; i < junk.size(); ++i) {
                        // Gives a fixed pattern of all byte values: 7, then 138, then 13 (269 less
                        // 256). The file does not start with the SQLite header, so it is not a
                        // database at all.
                        junk[i] = static_cast<char>(i * 131 + 7);
                      }
                      WriteBytes(file, junk);
                    }},
        DamagedCase{"ForeignDatabase",
                    [](const fs::path& file) {
                      // A perfectly healthy SQLite file, but with another program's table, so
                      // being readable is not enough to be accepted.
                      RunSql(file,
                             "CREATE TABLE scores(name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES ('ann', 10);");
                    }},
        DamagedCase{"ForeignDatabaseWithOurTableShape",
                    [](const fs::path& file) {
                      // The table has the right shape, but no application id is set. The same
                      // table with the id is accepted in
                      // AStoreOfAnOlderBuildOpensAndGainsItsChecks, so it is the id that decides.
                      RunSql(file,
                             "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                             "INSERT INTO kv VALUES ('laps', 0, 5);");
                    }},
        DamagedCase{"EmptyDatabaseOfAnotherProgram",
                    [](const fs::path& file) { RunSql(file, "PRAGMA application_id = 42;"); }},
        DamagedCase{"OurStoreWithACorruptedPage",
                    [](const fs::path& file) {
                      {
                        // This store closes at the end of the inner scope, before its file is read
                        // and altered.
                        auto store = SqliteStore::Open(file, nullptr);
                        // The values alone come to 300 times 40, or 12000 bytes, which is more
                        // than two pages of 4096. The file is thus long enough for its second page
                        // to be overwritten.
                        for (int i = 0; i < 300; ++i) {
                          store->SetString("key." + std::to_string(i), std::string(40, 'v'));
                        }
                      }
                      // Page 2 is the root of the kv table with the default 4 KiB page size.
                      std::string bytes = ReadBytes(file);
                      ASSERT_GT(bytes.size(), 8192u);
                      // Pages count from 1, so page 2 is bytes 4096 to 8191. Page 1 with the file
                      // header stays whole, and the file still passes for a store until its table
                      // is read.
                      std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
                      WriteBytes(file, bytes);
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& param_info) { return param_info.param.name; });

TEST_F(SqliteStoreTest, EachDamagedFileKeepsItsOwnCopy) {
  fs::create_directories(StorePath().parent_path());
  WriteBytes(StorePath(), "first");
  OpenStore().reset();
  // Overwrites the empty store that replaced the first damaged file. The two openings can fall
  // within the same second, so a time stamp alone may not keep the copies apart.
  WriteBytes(StorePath(), "second");
  OpenStore().reset();

  EXPECT_EQ(log_.size(), 2u);
  std::vector<std::string> contents;
  for (const fs::path& copy : DamagedCopies()) contents.push_back(ReadBytes(copy));
  // A folder is listed in no particular order, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SqliteStoreTest, ObserverSeesEachWriteAndDeleteAfterItTookEffect) {
  auto store = OpenStore();
  std::vector<SqliteStore::Change> changes;
  std::vector<bool> present;
  // The observer reads the store while it is being notified, so such a call has to work and must
  // already see the change.
  store->SetObserver([&](const SqliteStore::Change& change) {
    changes.push_back(change);
    present.push_back(store->HasKey(change.key));
  });

  store->SetInt("laps", 3);
  store->SetFloat("volume", 0.75f);
  store->SetString("car", "coupe");
  store->SetString("laps", "three");
  // Writing the value a key already holds is reported again; the store does not filter out
  // unchanged writes.
  store->SetString("car", "coupe");
  store->DeleteKey("volume");
  // Deleting a key that is not there reports nothing, so the eight calls give six changes.
  store->DeleteKey("volume");
  store->DeleteKey("never.set");

  ExpectChanges(changes, {{"laps", false, 3},
                          {"volume", false, 0.75f},
                          {"car", false, std::string("coupe")},
                          {"laps", false, std::string("three")},
                          {"car", false, std::string("coupe")},
                          {"volume", true, 0.75f}});
  EXPECT_EQ(present, (std::vector<bool>{true, true, true, true, true, false}));
}

TEST_F(SqliteStoreTest, DeleteAllReportsEveryKeyAndEmptiesTheFile) {
  auto store = OpenStore();
  store->SetInt("b", 2);
  store->SetString("a", "one");
  store->SetFloat("c", 3.5f);
  std::vector<SqliteStore::Change> changes;
  store->SetObserver([&](const SqliteStore::Change& change) { changes.push_back(change); });

  store->DeleteAll();
  // Written as b, a, c but reported as a, b, c: the deletions come in key order, each with the
  // value that was lost.
  ExpectChanges(changes, {{"a", true, std::string("one")}, {"b", true, 2}, {"c", true, 3.5f}});
  EXPECT_TRUE(store->All().empty());
  EXPECT_FALSE(store->HasKey("a"));

  // On an empty store this reports nothing, so the count stays at three.
  store->DeleteAll();
  EXPECT_EQ(changes.size(), 3u);
  store.reset();
  EXPECT_TRUE(OpenStore()->All().empty());
}

TEST_F(SqliteStoreTest, RefusedWriteIsLoggedAndKeptInMemoryOnly) {
  auto store = OpenStore();
  store->SetInt("laps", 3);
  std::vector<SqliteStore::Change> changes;
  store->SetObserver([&](const SqliteStore::Change& change) { changes.push_back(change); });

  // Another connection holding the write lock makes the store's own write fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
  // statement, and the write below would go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("laps", 5);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("laps"), std::string::npos) << log_[0];
  EXPECT_EQ(store->GetInt("laps"), 5);
  // The observer hears of the value although the file refused it, because it follows what the
  // getters return, not what is on disk.
  ExpectChanges(changes, {{"laps", false, 5}});

  // The lock is gone by now, yet closing the store does not write the 5 after all: the file still
  // has the 3.
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("laps"), 3);
}

// No place for a store at all: the session plays on one in memory, with one line saying why.
TEST_F(SqliteStoreTest, WithNoPlaceForAStoreTheSessionPlaysInMemory) {
  struct Case {
    const char* name;
    fs::path file;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"parent is a file", dir_ / "profile" / "store.db",
       [&] { WriteBytes(dir_ / "profile", "not a folder"); }},
      {"store is a folder", dir_ / "folder.db",
       [&] { fs::create_directories(dir_ / "folder.db" / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // Clears the lines of the case before, so that each case counts only its own.
    log_.clear();
    auto store =
        SqliteStore::Open(c.file, [this](const std::string& line) { log_.push_back(line); });
    EXPECT_TRUE(store->temporary());
    store->SetInt("laps", 3);
    EXPECT_EQ(store->GetInt("laps"), 3);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(c.file.string()), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("cannot be opened for writing"), std::string::npos) << log_[0];
  }
  // What stood in the way must survive: neither the folder nor the file is moved aside or replaced
  // to make room.
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.db" / "inside"));
  EXPECT_EQ(ReadBytes(dir_ / "profile"), "not a folder");
}

// Another program holds the store for longer than a few tries: the file is neither moved nor
// changed, and the next launch finds the player's progress.
TEST_F(SqliteStoreTest, ALockedStoreKeepsThePlayersData) {
  OpenStore()->SetInt("TotalPoints", 750);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &holder), SQLITE_OK);
  // In exclusive locking mode SQLite keeps its file locks even after a transaction ends, so it
  // takes the close further down, not just the COMMIT, to free the store.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    auto store = OpenStore();
    EXPECT_TRUE(store->temporary());
    EXPECT_EQ(store->GetInt("TotalPoints"), 750) << "read as it stands on disk";
    // Goes to memory only. The last opening finds 750 again, so the 900 is not written back once
    // the lock is gone.
    store->SetInt("TotalPoints", 900);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("locked"), std::string::npos) << log_[0];
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(DamagedCopies().empty());
  auto store = OpenStore();
  EXPECT_FALSE(store->temporary());
  EXPECT_EQ(store->GetInt("TotalPoints"), 750);
}

// A store left owned by root after one run with sudo: the player can read it, not write it.
// Tests run as root, for whom permissions mean nothing, so the check runs in a child process
// that becomes an unprivileged user (nobody); run as anyone else, the modes alone do it.
TEST_F(SqliteStoreTest, AStoreThePlayerCannotWriteIsKeptAndReadForTheSession) {
  OpenStore()->SetInt("TotalPoints", 750);
  const fs::path folder = StorePath().parent_path();
  const std::string before = ReadBytes(StorePath());
  // The child may run as another user and has to get through the upper folders to reach the file,
  // so these are opened for passing.
  for (const fs::path& p : {dir_, dir_ / "profile"}) fs::permissions(p, fs::perms(0755));
  // With the folder read-only too, the child can create nothing beside the store, neither a
  // journal nor a copy set aside.
  fs::permissions(folder, fs::perms(0555));
  fs::permissions(StorePath(), fs::perms(0444));
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The faults below add up to 15 at most, so 100 cannot be mistaken for any mix of them.
    if (getuid() == 0 && setuid(65534) != 0) _exit(100);
    std::vector<std::string> lines;
    auto store =
        SqliteStore::Open(StorePath(), [&](const std::string& line) { lines.push_back(line); });
    // A failed EXPECT in the child would be recorded only in its own copy of the test, so each
    // fault sets a bit in the exit code. A 5, for example, means not temporary (1) and write not
    // held (4).
    int faults = 0;
    if (!store->temporary()) faults |= 1;
    if (store->GetInt("TotalPoints") != 750) faults |= 2;
    store->SetInt("TotalPoints", 800);
    if (store->GetInt("TotalPoints") != 800) faults |= 4;
    if (lines.size() != 1 || lines[0].find("cannot be opened for writing") == std::string::npos)
      faults |= 8;
    // Leaves without running destructors or exit handlers; the child's copy of the fixture must
    // not clean up a folder the parent is still using.
    _exit(faults);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Restored before the assertions, since a failing ASSERT returns at once and would leave the
  // folder read-only. The last opening needs the rights as well.
  fs::permissions(folder, fs::perms(0755));
  fs::permissions(StorePath(), fs::perms(0644));
  // The exit code means something only if the child ended by itself and not through a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not temporary, 2 progress not read, 4 write not held, "
                                       "8 not one line, 100 cannot become nobody";
  EXPECT_EQ(ReadBytes(StorePath()), before);
  EXPECT_TRUE(DamagedCopies().empty());
  EXPECT_EQ(OpenStore()->GetInt("TotalPoints"), 750);
}

// Damage that still reads as a row (one letter of a key changed on disk) is seen by the row's
// check: a log line names it and the rest of the progress stays.
TEST_F(SqliteStoreTest, AnEntryDamagedInPlaceIsLoggedAndLeftOut) {
  {
    auto store = OpenStore();
    store->SetInt("Coins", 5);
    store->SetInt("TotalPoints", 750);
    store->SetString("SelectedVehicle", "Car_3");
  }
  // The letter is changed in every place the key occurs, since a key can stand in a table and in
  // its index too. Index 10 is the last of the eleven letters, so TotalPoints becomes TotalPointz.
  // The length stays the same and no offset in the file shifts. A changed place no longer matches,
  // so the search moves on and ends.
  std::string bytes = ReadBytes(StorePath());
  for (size_t at = bytes.find("TotalPoints"); at != std::string::npos;
       at = bytes.find("TotalPoints", at))
    bytes[at + 10] = 'z';
  WriteBytes(StorePath(), bytes);
  auto store = OpenStore();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("entry 'TotalPointz' fails its check"), std::string::npos) << log_[0];
  EXPECT_FALSE(store->HasKey("TotalPointz"));
  EXPECT_EQ(store->GetInt("Coins"), 5);
  EXPECT_EQ(store->GetString("SelectedVehicle"), "Car_3");
  EXPECT_TRUE(DamagedCopies().empty());
}

// A store written before rows carried their check opens with every value, and gains it.
TEST_F(SqliteStoreTest, AStoreOfAnOlderBuildOpensAndGainsItsChecks) {
  fs::create_directories(StorePath().parent_path());
  // Rows have only key, type and value here, with type 0 for the whole number and 2 for the text.
  // The application id is what marks the file as a store.
  RunSql(StorePath(),
         "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
         "INSERT INTO kv VALUES ('TotalPoints', 0, 750), ('name', 2, 'Ann');"
         "PRAGMA application_id = 1414943537;");
  EXPECT_EQ(OpenStore()->GetInt("TotalPoints"), 750);
  // A second opening, so the file as the first one left it has to be accepted too.
  auto store = OpenStore();
  EXPECT_EQ(store->GetString("name"), "Ann");
  store->SetInt("TotalPoints", 800);
  // Opened while the first store is still open, so the 800 must have reached the file when SetInt
  // returned, not at closing.
  EXPECT_EQ(OpenStore()->GetInt("TotalPoints"), 800);
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SqliteStoreTest, AValueOfAnotherTypeIsLoggedOnceNotReadSilently) {
  auto store = OpenStore();
  store->SetString("TotalPoints", "750");
  EXPECT_EQ(store->GetInt("TotalPoints", 0), 0);
  // The same read again must not log again; a getter called every frame would otherwise fill the
  // log.
  EXPECT_EQ(store->GetInt("TotalPoints", 0), 0);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0],
            "Store key 'TotalPoints' holds a text, not a whole number; it reads as the default");
  // A write of the right type mends the key: it reads normally and adds no further line.
  store->SetInt("TotalPoints", 5);
  EXPECT_EQ(store->GetInt("TotalPoints", 0), 5);
  EXPECT_EQ(log_.size(), 1u);
}

}  // namespace
}  // namespace tv
