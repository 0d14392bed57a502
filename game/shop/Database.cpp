/*
 * Keeps the shop's authored records and the player's progress in one process-wide State and saves
 * the progress through a background writer. Initialize reads the content, lays the progress file
 * over it, creates missing progress records and then calls whoever waited. Later changes set the
 * dirty flag, and Write turns the records into text and queues it, at once or when the outermost
 * Batch ends. Flush waits for the disk. Dispose writes a last time and resets the state, after
 * which Initialize can load again.
 */
#include "game/shop/Database.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shop/DatabaseReader.h"

#include <ctime>
#include <map>
#include <system_error>

namespace OrvanePackages::Tool::Data {

namespace {

struct State {
    bool initialized = false;
    // Set when records differ from the last queued text, not from what is on disk; the writer
    // looks after the rest.
    bool dirty = false;
    // Number of nested Batch objects alive; Changed writes directly only at 0.
    int batchDepth = 0;
    DatabaseRecords records;
    std::vector<engine::LoadError> contentProblems;
    // Callbacks waiting for the first load, each with the owner pointer that Unsubscribe matches.
    std::vector<std::pair<const void*, std::function<void()>>> subscribers;
    std::filesystem::path progressFolder;
    // Made durable away from the frame; reads and Flush see to it that nothing waits unseen.
    engine::AtomicFileWriter progressWriter{"Shop progress"};
    std::string progressText; // reused by every write
};

State& S() {
    // Built on first use, so callers do not depend on the order in which static objects are
    // constructed.
    static State state;
    return state;
}

// 4 << 20 is 4,194,304 bytes, the size limit handed to AtomicFile::Read for content and progress
// files alike.
constexpr size_t kMaxFileBytes = size_t{4} << 20;

// "<name>.damaged-<YYYYMMDD-HHMMSS>[-N]" beside the file, like the key-value store's.
std::filesystem::path DamagedName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target = file;
    target += std::string(".damaged-") + stamp;
    std::error_code ec;
    // The first candidate has no number, the next ones end in -2, -3 and so on. An error from
    // exists counts as a taken name, so the limit on n is what ends the loop if the folder cannot
    // be examined.
    for (int n = 2; std::filesystem::exists(target, ec) || ec; ++n) {
        target = file;
        target += std::string(".damaged-") + stamp + "-" + std::to_string(n);
        if (n > 1000) break;
    }
    return target;
}

} // namespace

void Database::SetProgressFolder(std::filesystem::path folder) {
    // What was queued for the old folder is written there first.
    S().progressWriter.Flush();
    S().progressFolder = std::move(folder);
}

bool Database::Flush() {
    return S().progressWriter.Flush();
}

std::filesystem::path Database::ProgressPath() {
    std::filesystem::path folder = S().progressFolder;
    // A folder that was set wins over the data folder. With neither, the empty path tells
    // ReadPlayerProgress and Write that there is nowhere to store progress.
    if (folder.empty()) {
        if (engine::DataFolder::Path().empty()) return {};
        folder = engine::DataFolder::Path() / "Database";
    }
    return folder / c_ProgressFile;
}

DatabaseRecords& Database::Records() {
    return S().records;
}

const std::vector<engine::LoadError>& Database::ContentProblems() {
    return S().contentProblems;
}

bool Database::IsInitialized() {
    return S().initialized;
}

void Database::ReadContent(DatabaseRecords& records, std::vector<engine::LoadError>& problems,
                           std::map<std::string, std::string>* filesOut) {
    std::map<std::string, std::string> files;
    std::string error;
    auto read = [&](const std::string& assetPath,
                    std::string& label) -> std::optional<std::string> {
        std::optional<std::filesystem::path> file =
            engine::Resources::Resolve(assetPath, {".json"});
        // A file that cannot be found still gets a readable label, such as
        // "Database/DatabaseInfo.json", for the problem list.
        label = file ? file->string() : assetPath + ".json";
        if (!file) {
            problems.push_back({label, "", "missing"});
            return std::nullopt;
        }
        std::optional<std::string> text = engine::AtomicFile::Read(*file, &error, kMaxFileBytes);
        if (!text) problems.push_back({label, "", error});
        return text;
    };
    std::string infoFile;
    std::optional<std::string> info = read(c_InfoPath, infoFile);
    // Without the index no kinds are known, so reading ends with the problem already listed and
    // filesOut left untouched.
    if (!info) return;
    for (const std::string& kind : DatabaseReader::ReadIndex(*info, infoFile, problems)) {
        std::string file;
        std::optional<std::string> text = read("Database/" + kind, file);
        // Recorded even when the read failed, so CheckAuthored has a file name for each indexed
        // kind. One unreadable file does not stop the others from loading.
        files[kind] = file;
        if (text) DatabaseReader::ReadAuthored(kind, *text, file, records, problems);
    }
    DatabaseReader::CheckAuthored(records, files, problems);
    if (filesOut) *filesOut = files;
}

void Database::ReadPlayerProgress() {
    State& s = S();
    // A write still queued (from before a Dispose) lands first: it is the newest content.
    s.progressWriter.Flush();
    const std::filesystem::path path = ProgressPath();
    if (path.empty()) {
        engine::Log::Warning("Shop progress: no data folder; purchases are kept for this run only");
        return;
    }
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    // A missing file is the normal state of a first run, so only other errors are worth a warning.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        engine::Log::Warning("Shop progress: cannot look at '", path.string(), "' (", ec.message(),
                             "); starting with nothing owned");
        return;
    }
    // symlink_status does not follow links, so a link with a missing target counts as existing and
    // goes on to the read below.
    if (!std::filesystem::exists(status)) return; // a first run
    // The file is read as the last write left it, not as a write still queued would.
    std::string error;
    std::vector<engine::LoadError> problems;
    std::optional<std::string> text = engine::AtomicFile::Read(path, &error, kMaxFileBytes);
    if (text)
        DatabaseReader::ReadProgress(*text, path.string(), s.records, problems);
    else
        problems.push_back({path.string(), "", error});
    if (problems.empty()) return;
    // The file is kept aside for inspection; what could be read of it stays with the player.
    const std::filesystem::path aside = DamagedName(path);
    std::filesystem::rename(path, aside, ec);
    std::string where = ec ? " (could not be moved aside: " + ec.message() + ")"
                           : "; moved aside as '" + aside.string() + "'";
    engine::Log::Warning(
        "Shop progress '", path.string(), "' is damaged", where, ": ", problems.front().ToString(),
        problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)"
                            : std::string());
    // Makes Initialize write the records that could be read, together with newly created ones, to
    // a fresh progress file.
    s.dirty = true;
}

void Database::Initialize(std::function<void()> onComplete) {
    State& s = S();
    if (!s.initialized) {
        // Starts from empty records, so nothing set before the load mixes with what is read.
        s.records = DatabaseRecords{};
        s.contentProblems.clear();
        ReadContent(s.records, s.contentProblems);
        for (const engine::LoadError& p : s.contentProblems)
            engine::Log::Error("Shop data: ", p.ToString());
        // Must come before CreateMissingProgress, which would otherwise take stored progress for
        // missing and make new records for it.
        ReadPlayerProgress();
        // Ids of new records from the stored counter, stored back once.
        int32_t lastId = engine::PlayerPrefs::GetInt(c_IdCounterKey, 0);
        // The counter is raised before use: with 40 stored, two new records get 41 and 42, and 42
        // is saved.
        if (DatabaseReader::CreateMissingProgress(s.records, [&lastId] { return ++lastId; })) {
            engine::PlayerPrefs::SetInt(c_IdCounterKey, lastId);
            s.dirty = true;
        }
        // Has to be set before the Write below, which does nothing while the database is
        // uninitialized.
        s.initialized = true;
        if (s.dirty) Write(WriteOptions::Json);
    }
    // Runs on later calls too, when the loading block above is skipped.
    if (onComplete) onComplete();
    // Each subscriber hears it once; one that subscribes now is called at once.
    auto waiting = std::move(s.subscribers);
    s.subscribers.clear();
    for (auto& [owner, callback] : waiting)
        if (callback) callback();
}

void Database::Subscribe(const void* owner, std::function<void()> callback) {
    State& s = S();
    // Callbacks are one-shot: after the load nothing is stored, so a late subscriber is called
    // here and leaves no entry behind.
    if (s.initialized) {
        if (callback) callback();
        return;
    }
    s.subscribers.emplace_back(owner, std::move(callback));
}

void Database::Unsubscribe(const void* owner) {
    // Removes each entry of this owner, as one owner may have subscribed several times.
    std::erase_if(S().subscribers, [owner](const auto& e) { return e.first == owner; });
}

void Database::Changed() {
    State& s = S();
    s.dirty = true;
    // Inside a Batch only the flag is set, and the outermost destructor does the writing.
    if (s.batchDepth == 0) Write(WriteOptions::Json);
}

void Database::MarkDirty() {
    S().dirty = true;
}

Database::Batch::Batch() {
    ++S().batchDepth;
}

Database::Batch::~Batch() {
    State& s = S();
    // With two nested batches the inner one lowers the depth from 2 to 1 and writes nothing; the
    // outer one reaches 0 and writes once. A batch without changes still writes if MarkDirty was
    // called earlier.
    if (--s.batchDepth == 0 && s.dirty) Write(WriteOptions::Json);
}

bool Database::Write(WriteOptions options) {
    State& s = S();
    // Keeps empty records from replacing the saved file before loading. dirty stays set, and true
    // here means there was nothing to queue.
    if (!s.initialized) return true;
    // Force is the only option examined; Json and Binary make no difference to what is written.
    if (!s.dirty && !HasOption(options, WriteOptions::Force)) return true;
    const std::filesystem::path path = ProgressPath();
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        // Kept dirty: the next change or pause tries again.
        engine::Log::Warning("Shop progress not saved: cannot make '", path.parent_path().string(),
                             "': ", ec.message());
        return false;
    }
    // The writer keeps a snapshot the disk refuses and tries it again with the next one.
    DatabaseReader::WriteProgress(s.records, s.progressText);
    s.progressWriter.Write(path, s.progressText);
    // Cleared once the text is queued, since a refused snapshot is retried by the writer and needs
    // no new serialization.
    s.dirty = false;
    return true;
}

void Database::Dispose() {
    State& s = S();
    // Must precede the reset below, because Write needs both the records and the initialized flag.
    // Force saves even when nothing is marked dirty.
    if (s.initialized) Write(WriteOptions::Force | WriteOptions::Json | WriteOptions::Binary);
    // Disposed at quit: everything reaches the disk before the app ends.
    s.progressWriter.Flush();
    // The reference returned by Records() stays valid because the object is reused, but pointers
    // to entries inside it must not be kept past this point.
    s.records = DatabaseRecords{};
    s.contentProblems.clear();
    s.subscribers.clear();
    s.initialized = false;
    s.dirty = false;
    s.batchDepth = 0;
}

} // namespace OrvanePackages::Tool::Data
