/*
 * Keeps integers, doubles and text under a namespace and key in one SQLite file. Open checks an
 * existing file before setting it up; one judged damaged is renamed away with its journals and a
 * fresh one is tried once, while other errors leave the file where it is. After that, five
 * statements prepared once serve the reads and writes, and a StatementUse guard resets the one in
 * use when a call ends. The connection and statements are shared without a lock (NOMUTEX), so
 * calls on one store must not overlap.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <set>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Written in the file so that a database of another program is never taken for ours.
constexpr const char* kFormatName = "engine.keyvalue";

// The type column of a row; the value column keeps SQLite's own storage class beside it.
enum class RowType : int { Int = 1, Double = 2, Text = 3 };

// The tables and the format row are created in one transaction, so an interrupted creation leaves
// an empty database, which the next Open takes as fresh. The CHECK list must be kept in step with
// RowType.
std::string CreateSchemaSql() {
    return R"sql(
BEGIN;
CREATE TABLE meta(
    name TEXT PRIMARY KEY NOT NULL,
    value NOT NULL
) WITHOUT ROWID;
CREATE TABLE entries(
    namespace TEXT NOT NULL,
    key TEXT NOT NULL,
    type INTEGER NOT NULL CHECK (type IN (1, 2, 3)),
    value,
    PRIMARY KEY (namespace, key)
) WITHOUT ROWID;
INSERT INTO meta(name, value) VALUES ('format', ')sql" +
           std::string(kFormatName) + "'), ('version', " +
           std::to_string(KeyValueStore::kFormatVersion) + ");\nCOMMIT;\n";
}

// Damaged lets Open move the file aside and start again; Failed makes it give up and leave the
// file alone.
enum class Outcome { Ok, Damaged, Failed };

// The message of a Failed attempt already names the file, while that of a Damaged one does not,
// because Open adds the path when it logs or reports it.
struct Attempt {
    Outcome outcome;
    std::string message;
};

// Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
// 11, which is SQLITE_CORRUPT. Comparing the whole number would miss such variants.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Returns false so that a caller can report and leave in one statement; with a null error the
// message is dropped.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// SQLite takes text lengths as int. A larger size would change in the cast, and a negative length
// tells SQLite to read up to a terminating zero instead.
bool FitsInt(size_t size) {
    return size <= static_cast<size_t>(INT_MAX);
}

// Resets a cached statement when a call is done with it, whichever way the call leaves.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementUse() {
        // The reset ends the read or write the statement may still hold open and makes it ready to
        // bind again. It keeps the bindings, so these are cleared separately: they point into the
        // caller's strings, which may be gone after the call.
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    // A copy would reset the statement a second time, possibly in the middle of its next use.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// Local time to the second, fifteen characters long. Two calls within one second give the same
// text, so MoveAside adds a counter when the name is taken.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the file name itself, where operator/ would add a path component: "prefs.db" with
// "-wal" gives "prefs.db-wal", the name SQLite uses for the journal.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// Looks at the link and not its target, so a dangling link counts as existing. A status that
// cannot be read counts as existing too, which makes MoveAside pick another name rather than risk
// overwriting something.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

} // namespace

// The statements belong to db and are valid only as long as it is, so TryOpen creates them and
// Close releases them together with it.
struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    std::filesystem::path path;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* list = nullptr;

    ~Impl() { Close(); }

    // Works on a half-opened store and may be called twice, since finalizing null does nothing.
    // Statements go first: sqlite3_close_v2 puts off the real close while any remain, and Open
    // needs the file released before it renames it.
    void Close() {
        for (sqlite3_stmt** statement : {&set, &get, &remove, &removeAll, &list}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        path.clear();
    }

    // Reads the error text of the latest call on db, so it must be built before any other call,
    // such as a ROLLBACK, replaces it. sqlite3_open_v2 leaves db null only when it cannot allocate
    // the connection, hence the fixed text.
    std::string Message(std::string_view context) const {
        return Quoted(path) + ": " + std::string(context) + ": " +
               (db ? sqlite3_errmsg(db) : "out of memory");
    }

    Attempt Failed(std::string_view context) const { return {Outcome::Failed, Message(context)}; }

    // A failing call on a file that is not a sound database means damage, and so does a plain
    // SQL error while checking the layout (no such table or column: someone else's file).
    // Anything else (I/O, permission, lock) is a failure that must not cost the player the
    // file.
    Attempt Classify(int rc, std::string_view context, bool checkingLayout) const {
        // SQLITE_BUSY, for example, matches neither test, so a file locked by another process ends
        // as Failed and stays in place.
        if (IsDamageCode(rc) || (checkingLayout && (rc & 0xff) == SQLITE_ERROR))
            return {Outcome::Damaged, std::string(context) + ": " + sqlite3_errmsg(db)};
        return Failed(context);
    }

    // On any result but Ok the connection is left as it is, even when opening itself failed,
    // because SQLite may hand out a handle with an error; Open calls Close in those cases.
    Attempt TryOpen(const std::filesystem::path& file) {
        path = file;
        // SQLite does not read the file's content yet, so a file that is no database usually gets
        // past this call and is caught by QuickCheck. A missing file is created.
        int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return Failed("cannot open");
        sqlite3_extended_result_codes(db, 1);
        // Another instance of the app may hold a lock for a moment; waiting beats failing.
        sqlite3_busy_timeout(db, 2000);

        // A hostile file may carry triggers or views; never let them call functions.
        sqlite3_exec(db, "PRAGMA trusted_schema = OFF;", nullptr, nullptr, nullptr);

        // Checks come before anything writes, so a file that is not ours is moved aside as it
        // was found: in particular closing must not fold its WAL journal into it and delete
        // the journal, which SQLite does by default.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (Attempt check = QuickCheck(); check.outcome != Outcome::Ok) return check;
        bool fresh = false;
        if (Attempt check = CheckSchema(fresh); check.outcome != Outcome::Ok) return check;
        // Only a file that is ours or empty gets here, so folding the journal in at close is
        // wanted again. The early returns above leave it switched off for a file about to be moved
        // aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        // The journal mode cannot be changed to WAL inside a transaction, so this comes before the
        // schema is created.
        if (Attempt mode = SetJournal(); mode.outcome != Outcome::Ok) return mode;
        // In WAL mode FULL syncs the journal at every commit; with NORMAL the latest commits could
        // be lost in a power cut.
        rc = sqlite3_exec(db, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failed("cannot set synchronous=FULL");
        if (fresh) {
            rc = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                // The message is taken before the ROLLBACK overwrites it. The ROLLBACK is needed
                // because sqlite3_exec stops at the first error and leaves the transaction of the
                // script open; if BEGIN itself failed, it has nothing to undo and its result is
                // ignored.
                Attempt failed = Failed("cannot create the tables");
                sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
                return failed;
            }
        }
        // Last, because preparing the statements needs the entries table to exist.
        return Prepare();
    }

    // A sound database gives the single row "ok"; otherwise each row describes a problem. Only the
    // first is kept for the message, but stepping goes on to the end so that the final code shows
    // whether the check itself completed.
    Attempt QuickCheck() {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &statement, nullptr);
        if (rc != SQLITE_OK) return Classify(rc, "integrity check", true);
        std::string first;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (first.empty()) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                first = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return Classify(rc, "integrity check", true);
        // No row at all leaves the text empty and counts as damage too.
        if (first != "ok") return {Outcome::Damaged, "integrity check: " + first};
        return {Outcome::Ok, {}};
    }

    // Ours means our two tables with our columns and our format row, and nothing else built on
    // them (someone else's index or trigger). Other tables and views are left alone: a tool or
    // a later version may add one, and the player's values must not be set aside for it. An
    // empty database is a fresh one.
    Attempt CheckSchema(bool& fresh) {
        sqlite3_stmt* statement = nullptr;
        // The third column tells whether the object belongs to one of our two tables. The ESCAPE
        // makes the underscore literal, so only SQLite's own objects, whose names start with
        // "sqlite_", are left out and a table called "sqlitedata" is still seen.
        int rc = sqlite3_prepare_v2(db,
                                    "SELECT type, lower(name), lower(tbl_name) IN ('entries', "
                                    "'meta') FROM sqlite_master "
                                    "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\';",
                                    -1, &statement, nullptr);
        if (rc != SQLITE_OK) return Classify(rc, "reading the schema", true);
        std::set<std::string> objects;
        bool any = false;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            any = true;
            // The flag is set before this skip, so a database that holds only unrelated tables
            // ends up as not ours instead of passing for a fresh one.
            if (sqlite3_column_int(statement, 2) == 0) continue;
            auto column = [&](int i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                return std::string(text ? reinterpret_cast<const char*>(text) : "");
            };
            // The kind is part of the entry: a view named entries gives "view entries", and an
            // index on entries adds a third element. Both make the comparison with the expected
            // set fail, as does having just one of the two tables.
            objects.insert(column(0) + " " + column(1));
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return Classify(rc, "reading the schema", true);
        if (!any) {
            fresh = true;
            return {Outcome::Ok, {}};
        }
        const std::set<std::string> ours = {"table entries", "table meta"};
        if (objects.empty()) return {Outcome::Damaged, "not a key-value store (no table of ours)"};
        if (objects != ours)
            return {Outcome::Damaged, "not a key-value store (other objects on its tables)"};

        if (Attempt columns = CheckColumns(); columns.outcome != Outcome::Ok) return columns;

        // Two scalar subqueries always give one row, with NULL for an absent format or version.
        // Missing rows therefore fail the tests below without a case of their own.
        rc = sqlite3_prepare_v2(db,
                                "SELECT (SELECT value FROM meta WHERE name = 'format'),"
                                "       (SELECT value FROM meta WHERE name = 'version');",
                                -1, &statement, nullptr);
        if (rc != SQLITE_OK) return Classify(rc, "reading the format", true);
        rc = sqlite3_step(statement);
        bool formatOk = false;
        bool versionOk = false;
        if (rc == SQLITE_ROW) {
            const unsigned char* format = sqlite3_column_text(statement, 0);
            // Compared before the statement is finalized, because the text pointer belongs to the
            // statement.
            formatOk =
                format && std::string_view(reinterpret_cast<const char*>(format)) == kFormatName;
            // The storage class is tested first, since sqlite3_column_int64 would turn a text such
            // as '7' into the number 7 and let it through.
            versionOk = sqlite3_column_type(statement, 1) == SQLITE_INTEGER &&
                        sqlite3_column_int64(statement, 1) == kFormatVersion;
            // One row is all that is wanted, so it is turned into the success code and a single
            // test after the finalize covers every error.
            rc = SQLITE_DONE;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return Classify(rc, "reading the format", true);
        if (!formatOk) return {Outcome::Damaged, "not a key-value store (format row)"};
        // An older or newer version is handled like damage: Open moves the file aside. Raising
        // kFormatVersion thus sets existing files aside unless a conversion is added before this
        // check.
        if (!versionOk) return {Outcome::Damaged, "unknown key-value store version"};
        return {Outcome::Ok, {}};
    }

    // Names must match exactly, in order and in letter case, so even an added column makes the
    // file count as not ours. A schema change has to update this list along with CreateSchemaSql.
    Attempt CheckColumns() {
        struct Expected {
            const char* table;
            std::vector<std::string> columns;
        };
        const Expected expected[] = {{"meta", {"name", "value"}},
                                     {"entries", {"namespace", "key", "type", "value"}}};
        for (const Expected& table : expected) {
            sqlite3_stmt* statement = nullptr;
            std::string sql = std::string("PRAGMA table_info(") + table.table + ");";
            int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            if (rc != SQLITE_OK) return Classify(rc, "reading the columns", true);
            std::vector<std::string> columns;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                // Column 1 of a table_info row is the column's name.
                const unsigned char* name = sqlite3_column_text(statement, 1);
                columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
            }
            sqlite3_finalize(statement);
            if (rc != SQLITE_DONE) return Classify(rc, "reading the columns", true);
            if (columns != table.columns)
                return {Outcome::Damaged,
                        std::string("not a key-value store (columns of ") + table.table + ")"};
        }
        return {Outcome::Ok, {}};
    }

    Attempt SetJournal() {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL;", -1, &statement, nullptr);
        if (rc != SQLITE_OK) return Classify(rc, "setting the journal", false);
        std::string mode;
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            mode = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_DONE;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return Classify(rc, "setting the journal", false);
        // A file system without shared memory keeps the rollback journal, which with
        // synchronous=FULL is as durable, only slower.
        if (mode != "wal")
            Log::Warning("KeyValueStore: ", Quoted(path), " keeps journal mode '", mode,
                         "' instead of wal");
        return {Outcome::Ok, {}};
    }

    // In each statement that takes both, ?1 is the namespace and ?2 the key; BindKey relies on it.
    // The insert replaces type and value together, so a key may change its type without a stale
    // tag. If one statement fails to prepare, Close releases those made before it.
    Attempt Prepare() {
        struct Statement {
            sqlite3_stmt** target;
            const char* sql;
        };
        const Statement statements[] = {
            {&set, "INSERT INTO entries(namespace, key, type, value) VALUES (?1, ?2, ?3, ?4) "
                   "ON CONFLICT(namespace, key) DO UPDATE SET type = excluded.type, "
                   "value = excluded.value;"},
            {&get, "SELECT type, value FROM entries WHERE namespace = ?1 AND key = ?2;"},
            {&remove, "DELETE FROM entries WHERE namespace = ?1 AND key = ?2;"},
            {&removeAll, "DELETE FROM entries WHERE namespace = ?1;"},
            {&list, "SELECT key, type, value FROM entries WHERE namespace = ?1;"},
        };
        for (const Statement& statement : statements) {
            int rc = sqlite3_prepare_v3(db, statement.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                        statement.target, nullptr);
            // The layout has already passed its check, so a plain SQL error here is reported as a
            // failure and does not cause the file to be replaced.
            if (rc != SQLITE_OK) return Classify(rc, "preparing statements", false);
        }
        return {Outcome::Ok, {}};
    }

    // Lengths are tested before BindText casts them to int. The views must stay alive until the
    // caller's StatementUse ends, since only pointers are bound.
    bool BindKey(sqlite3_stmt* statement, std::string_view ns, std::string_view key,
                 std::string* error) const {
        if (!FitsInt(ns.size()) || !FitsInt(key.size()))
            return Fail(error, Quoted(path) + ": key too long");
        if (BindText(statement, 1, ns) != SQLITE_OK || BindText(statement, 2, key) != SQLITE_OK)
            return Fail(error, Message("binding the key"));
        return true;
    }

    // Never a null pointer: SQLite binds NULL for one, even with a zero length.
    static int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
        // SQLITE_STATIC tells SQLite not to copy the text, which is sound only because the
        // bindings are cleared before the calling method returns.
        return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                                 static_cast<int>(text.size()), SQLITE_STATIC);
    }

    // Runs a write statement to completion; in autocommit mode that is one durable commit.
    bool Run(sqlite3_stmt* statement, const char* verb, std::string_view name,
             std::string* error) const {
        // Within Apply's transaction the same step only adds to it, and nothing is durable until
        // the COMMIT. The message is built before the caller's guard resets the statement.
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE)
            return Fail(error, Message(std::string(verb) + " '" + std::string(name) + "'"));
        return true;
    }

    // The value of a row at `first` (type) and `first + 1` (value); nullopt when the row
    // does not hold what its type says (edited by hand or damaged).
    static std::optional<Value> Decode(sqlite3_stmt* statement, int first) {
        // Taken before the value is read, because reading it as another type may convert it and
        // make the reported type meaningless.
        int valueType = sqlite3_column_type(statement, first + 1);
        switch (static_cast<RowType>(sqlite3_column_int(statement, first))) {
        case RowType::Int:
            if (valueType != SQLITE_INTEGER) return std::nullopt;
            return Value(static_cast<int64_t>(sqlite3_column_int64(statement, first + 1)));
        case RowType::Double:
            // SQLite stores NaN as NULL.
            if (valueType == SQLITE_NULL) return Value(std::nan(""));
            // The value column has no declared type, so SQLite keeps 2.0 as a floating-point value
            // rather than storing it as an integer, and a double written by SetDouble passes this
            // test.
            if (valueType != SQLITE_FLOAT) return std::nullopt;
            return Value(sqlite3_column_double(statement, first + 1));
        case RowType::Text: {
            if (valueType != SQLITE_TEXT) return std::nullopt;
            // The text is fetched before its size, so the byte count refers to the UTF-8 form.
            // Building the string from the count keeps zero bytes inside the text.
            const unsigned char* text = sqlite3_column_text(statement, first + 1);
            int size = sqlite3_column_bytes(statement, first + 1);
            return Value(std::string(reinterpret_cast<const char*>(text), size));
        }
        }
        // Reached for a type number outside RowType, which a table made without our CHECK could
        // hold.
        return std::nullopt;
    }
};

KeyValueStore::KeyValueStore() : m_Impl(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() = default;
// A moved-from store has no Impl left, so it may only be destroyed or assigned to.
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

namespace {

// Renames the damaged file and its journal files to one free name; returns the new name of
// the database file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::string* error) {
    // Taken once, so every candidate name and the journal files share the same stamp.
    const std::string stamp = ".damaged-" + Timestamp();
    std::filesystem::path target;
    // The first try is the plain stamp, the second ends in "-2", the last in "-999". A name is
    // taken only if its -wal and -shm forms are free too, since a rename would silently replace an
    // existing file.
    for (int attempt = 1; attempt < 1000 && target.empty(); ++attempt) {
        std::string suffix = attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt);
        std::filesystem::path candidate = WithSuffix(path, suffix);
        if (!Exists(candidate) && !Exists(WithSuffix(candidate, "-wal")) &&
            !Exists(WithSuffix(candidate, "-shm")))
            target = candidate;
    }
    if (target.empty()) {
        Fail(error, Quoted(path) + ": damaged, and no free name to move it aside");
        return std::nullopt;
    }
    std::error_code ec;
    // The database goes first, so when this fails nothing has been moved.
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Fail(error, Quoted(path) + ": damaged, and cannot move it aside: " + ec.message());
        return std::nullopt;
    }
    // A journal left beside the fresh file would be replayed into it, so it must go too.
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(path, side);
        if (!Exists(from)) continue;
        // Keeping the suffix on the new name leaves the journal where SQLite looks for it if the
        // moved database is opened later.
        std::filesystem::rename(from, WithSuffix(target, side), ec);
        if (ec) {
            Fail(error, Quoted(from) + ": cannot move it aside: " + ec.message());
            return std::nullopt;
        }
    }
    AtomicFile::SyncFolder(path.parent_path().empty() ? "." : path.parent_path());
    return target;
}

} // namespace

// The previous file is closed first, so after any failure the store is closed and does not fall
// back to the old one.
bool KeyValueStore::Open(const std::filesystem::path& path, std::string* error) {
    Close();
    std::error_code ec;
    // A bare name such as "prefs.db" has an empty parent path, which stands for the current
    // folder.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (!std::filesystem::is_directory(folder, ec))
        return Fail(error, Quoted(path) + ": folder does not exist");
    // Follows links, so a link to a regular file is accepted. A path that does not exist passes as
    // well, because TryOpen creates the file.
    auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Fail(error, Quoted(path) + ": exists and is not a regular file");

    Attempt attempt = m_Impl->TryOpen(path);
    if (attempt.outcome == Outcome::Damaged) {
        // The connection must let go of the files before they are renamed; the message survives
        // because the attempt holds its own copy.
        m_Impl->Close();
        std::string moveError;
        std::optional<std::filesystem::path> moved = MoveAside(path, &moveError);
        if (!moved) return Fail(error, moveError);
        Log::Warning("KeyValueStore: ", Quoted(path), " was damaged (", attempt.message,
                     "); moved it to ", Quoted(*moved), " and started an empty store");
        // Tried only once more. A second Damaged result becomes Failed, so Open cannot keep moving
        // files aside, and it gets the path that such messages lack.
        attempt = m_Impl->TryOpen(path);
        if (attempt.outcome == Outcome::Damaged)
            attempt = {Outcome::Failed,
                       Quoted(path) + ": fresh store is unusable: " + attempt.message};
    }
    if (attempt.outcome != Outcome::Ok) {
        m_Impl->Close();
        return Fail(error, attempt.message);
    }
    return true;
}

void KeyValueStore::Close() {
    m_Impl->Close();
}

// Open closes the connection on each failing path, so outside Open a non-null db also means that
// all five statements are prepared.
bool KeyValueStore::IsOpen() const {
    return m_Impl->db != nullptr;
}

// Empty while the store is closed.
const std::filesystem::path& KeyValueStore::FilePath() const {
    return m_Impl->path;
}

bool KeyValueStore::Set(std::string_view ns, std::string_view key, const Value& value,
                        std::string* error) {
    // The branch is chosen at compile time from the type held in the variant. Anything other than
    // int64_t or double goes to SetText, so a new numeric alternative needs its own branch here.
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int64_t>)
                return SetInt(ns, key, v, error);
            else if constexpr (std::is_same_v<T, double>)
                return SetDouble(ns, key, v, error);
            else
                return SetText(ns, key, v, error);
        },
        value);
}

bool KeyValueStore::SetInt(std::string_view ns, std::string_view key, int64_t value,
                           std::string* error) {
    if (!IsOpen()) return Fail(error, "KeyValueStore: not open");
    sqlite3_stmt* statement = m_Impl->set;
    // Created before the first bind, so a failure while binding also leaves the shared statement
    // clean for the next call.
    StatementUse use(statement);
    if (!m_Impl->BindKey(statement, ns, key, error)) return false;
    sqlite3_bind_int(statement, 3, static_cast<int>(RowType::Int));
    sqlite3_bind_int64(statement, 4, value);
    return m_Impl->Run(statement, "writing", key, error);
}

bool KeyValueStore::SetDouble(std::string_view ns, std::string_view key, double value,
                              std::string* error) {
    if (!IsOpen()) return Fail(error, "KeyValueStore: not open");
    sqlite3_stmt* statement = m_Impl->set;
    StatementUse use(statement);
    if (!m_Impl->BindKey(statement, ns, key, error)) return false;
    sqlite3_bind_int(statement, 3, static_cast<int>(RowType::Double));
    sqlite3_bind_double(statement, 4, value);
    return m_Impl->Run(statement, "writing", key, error);
}

bool KeyValueStore::SetText(std::string_view ns, std::string_view key, std::string_view value,
                            std::string* error) {
    if (!IsOpen()) return Fail(error, "KeyValueStore: not open");
    // Tested before BindText narrows the size to int.
    if (!FitsInt(value.size()))
        return Fail(error,
                    Quoted(m_Impl->path) + ": text of '" + std::string(key) + "' is too long");
    sqlite3_stmt* statement = m_Impl->set;
    StatementUse use(statement);
    if (!m_Impl->BindKey(statement, ns, key, error)) return false;
    sqlite3_bind_int(statement, 3, static_cast<int>(RowType::Text));
    Impl::BindText(statement, 4, value);
    return m_Impl->Run(statement, "writing", key, error);
}

// Applies all changes or none. They run in order, so a Set followed by a DeleteAll of its
// namespace leaves nothing of it, while the reverse order keeps the new value. The whole batch
// costs one commit instead of one for each change.
bool KeyValueStore::Apply(std::span<const Change> changes, std::string* error) {
    if (!IsOpen()) return Fail(error, "KeyValueStore: not open");
    // An empty batch succeeds without taking the write lock.
    if (changes.empty()) return true;
    sqlite3* db = m_Impl->db;
    // IMMEDIATE takes the write lock at once, so a busy file is waited for here (busy
    // timeout) rather than failing half way.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(error, m_Impl->Message("starting a transaction"));
    for (const Change& change : changes) {
        bool ok = false;
        switch (change.kind) {
        case Change::Kind::Set:
            ok = Set(change.ns, change.key, change.value, error);
            break;
        case Change::Kind::Delete:
            ok = Delete(change.ns, change.key, error);
            break;
        case Change::Kind::DeleteAll:
            ok = DeleteAll(change.ns, error);
            break;
        }
        if (!ok) {
            // The failing call has already filled in the error, so the ROLLBACK cannot change what
            // the caller sees.
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Saved before a ROLLBACK replaces the connection's error text.
        std::string message = m_Impl->Message("committing");
        // A failed COMMIT may leave the transaction open; nothing of it is kept.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return Fail(error, std::move(message));
    }
    return true;
}

// Returns nullopt for a missing key, an unreadable row and a failure alike; only a failure writes
// to error, so a caller that must tell them apart should pass an empty string and look at it
// afterwards.
std::optional<KeyValueStore::Value> KeyValueStore::Get(std::string_view ns, std::string_view key,
                                                       std::string* error) const {
    if (!IsOpen()) {
        Fail(error, "KeyValueStore: not open");
        return std::nullopt;
    }
    sqlite3_stmt* statement = m_Impl->get;
    StatementUse use(statement);
    if (!m_Impl->BindKey(statement, ns, key, error)) return std::nullopt;
    int rc = sqlite3_step(statement);
    // The value is copied out of the row before the guard resets the statement.
    if (rc == SQLITE_ROW) return Impl::Decode(statement, 0);
    if (rc != SQLITE_DONE) Fail(error, m_Impl->Message("reading '" + std::string(key) + "'"));
    return std::nullopt;
}

// No conversion takes place: a key stored as the double 3.0 gives def here, and so does a read
// that fails.
int64_t KeyValueStore::GetInt(std::string_view ns, std::string_view key, int64_t def) const {
    std::optional<Value> value = Get(ns, key);
    const int64_t* found = value ? std::get_if<int64_t>(&*value) : nullptr;
    return found ? *found : def;
}

double KeyValueStore::GetDouble(std::string_view ns, std::string_view key, double def) const {
    std::optional<Value> value = Get(ns, key);
    const double* found = value ? std::get_if<double>(&*value) : nullptr;
    return found ? *found : def;
}

std::string KeyValueStore::GetText(std::string_view ns, std::string_view key,
                                   std::string_view def) const {
    std::optional<Value> value = Get(ns, key);
    std::string* found = value ? std::get_if<std::string>(&*value) : nullptr;
    return found ? std::move(*found) : std::string(def);
}

// Goes through Get, so a row whose value does not match its type counts as absent, while a stored
// NaN counts as present.
bool KeyValueStore::Has(std::string_view ns, std::string_view key) const {
    return Get(ns, key).has_value();
}

// Deleting a key that does not exist succeeds, since the statement completes without touching a
// row.
bool KeyValueStore::Delete(std::string_view ns, std::string_view key, std::string* error) {
    if (!IsOpen()) return Fail(error, "KeyValueStore: not open");
    sqlite3_stmt* statement = m_Impl->remove;
    StatementUse use(statement);
    if (!m_Impl->BindKey(statement, ns, key, error)) return false;
    return m_Impl->Run(statement, "deleting", key, error);
}

bool KeyValueStore::DeleteAll(std::string_view ns, std::string* error) {
    if (!IsOpen()) return Fail(error, "KeyValueStore: not open");
    // BindKey is not used here because there is no key, so the length is tested separately.
    if (!FitsInt(ns.size())) return Fail(error, Quoted(m_Impl->path) + ": namespace too long");
    sqlite3_stmt* statement = m_Impl->removeAll;
    StatementUse use(statement);
    Impl::BindText(statement, 1, ns);
    return m_Impl->Run(statement, "deleting namespace", ns, error);
}

// An empty or unknown namespace gives an empty list, and nullopt is kept for failures. The query
// has no ORDER BY, so callers must not rely on the order.
std::optional<std::vector<KeyValueStore::Entry>> KeyValueStore::Entries(std::string_view ns,
                                                                        std::string* error) const {
    if (!IsOpen()) {
        Fail(error, "KeyValueStore: not open");
        return std::nullopt;
    }
    if (!FitsInt(ns.size())) {
        Fail(error, Quoted(m_Impl->path) + ": namespace too long");
        return std::nullopt;
    }
    sqlite3_stmt* statement = m_Impl->list;
    StatementUse use(statement);
    Impl::BindText(statement, 1, ns);
    std::vector<Entry> entries;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::optional<Value> value = Impl::Decode(statement, 1);
        // One unreadable row is left out so that it does not hide the rest.
        if (!value) continue;
        const unsigned char* key = sqlite3_column_text(statement, 0);
        int size = sqlite3_column_bytes(statement, 0);
        entries.push_back(
            {std::string(reinterpret_cast<const char*>(key), size), std::move(*value)});
    }
    // An error part way drops what was collected, so a partial list is never taken for a complete
    // one.
    if (rc != SQLITE_DONE) {
        Fail(error, m_Impl->Message("reading namespace '" + std::string(ns) + "'"));
        return std::nullopt;
    }
    return entries;
}

} // namespace engine
