#include "server/sqlite/WalAppendVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace server::sqlite {

namespace {

constexpr int kFrameHeaderSize = 24;
// A larger transaction goes out in steps of at most this much (or one page, if pages are
// larger): the system layer writes at most 128 KiB in one call.
constexpr std::size_t kMostGathered = std::size_t{64} << 10;

struct LogFile;

// The layer's own files: ours, with the system layer's file right behind. A database file is
// wrapped only to find its log, which SQLite opens after it, on the same connection.
struct Wrapped {
    sqlite3_file base;
    sqlite3_file* real;
};

struct DatabaseFile : Wrapped {
    LogFile* log = nullptr;
};

struct LogFile : Wrapped {
    DatabaseFile* database = nullptr;
    std::vector<char> gathered;
    sqlite3_int64 gatheredAt = 0;  // the file offset of gathered[0]
    bool commitPageNext = false;   // the last write gathered was a commit frame's header
    int failed = SQLITE_OK;        // a write that failed where no caller could be told: the next call is
};

sqlite3_vfs* g_system = nullptr;  // set once, before the layer is registered
sqlite3_vfs g_layer;

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<Wrapped*>(file)->real; }
LogFile& Log(sqlite3_file* file) { return *reinterpret_cast<LogFile*>(file); }

int Flush(LogFile& log) {
    const int earlier = std::exchange(log.failed, SQLITE_OK);
    if (log.gathered.empty()) return earlier;
    const int code = log.real->pMethods->xWrite(log.real, log.gathered.data(), static_cast<int>(log.gathered.size()), log.gatheredAt);
    log.gathered.clear();
    log.commitPageNext = false;
    return code != SQLITE_OK ? code : earlier;
}

// A frame header names the database's size in pages on the last frame of a commit, 0 before.
bool IsCommitFrameHeader(const void* data, int amount) {
    if (amount != kFrameHeaderSize) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

int WriteLog(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    LogFile& log = Log(file);
    const auto* bytes = static_cast<const char*>(data);
    const sqlite3_int64 end = log.gatheredAt + static_cast<sqlite3_int64>(log.gathered.size());
    if (!log.gathered.empty() && offset >= log.gatheredAt && offset + amount <= end) {
        std::memcpy(log.gathered.data() + (offset - log.gatheredAt), bytes, static_cast<std::size_t>(amount));
        return SQLITE_OK;
    }
    const bool commitPage = log.commitPageNext;
    const bool full = log.gathered.size() + static_cast<std::size_t>(amount) > kMostGathered;
    if (!log.gathered.empty() && (offset != end || full)) {
        if (const int code = Flush(log); code != SQLITE_OK) return code;
    }
    if (log.gathered.empty()) log.gatheredAt = offset;
    log.gathered.insert(log.gathered.end(), bytes, bytes + amount);
    log.commitPageNext = IsCommitFrameHeader(data, amount);
    if (commitPage) return Flush(log);
    return SQLITE_OK;
}

// A method of ours that passes the call on to the system layer's file. With kFlush (the log's
// methods), what is gathered is written out first: anything that looks at the file, or may let
// another look, must find it there.
template <bool kFlush, auto kMethod, typename... Args>
int Pass(sqlite3_file* file, Args... args) {
    if constexpr (kFlush) {
        if (const int code = Flush(Log(file)); code != SQLITE_OK) return code;
    }
    return (Real(file)->pMethods->*kMethod)(Real(file), args...);
}

template <auto kMethod, typename... Args>
void PassVoid(sqlite3_file* file, Args... args) {
    (Real(file)->pMethods->*kMethod)(Real(file), args...);
}

int CloseLog(sqlite3_file* file) {
    LogFile& log = Log(file);
    const int flushed = Flush(log);
    if (log.database != nullptr) log.database->log = nullptr;
    sqlite3_file* real = log.real;
    log.~LogFile();
    const int closed = real->pMethods->xClose(real);
    return flushed != SQLITE_OK ? flushed : closed;
}

int CloseDatabase(sqlite3_file* file) {
    auto* database = reinterpret_cast<DatabaseFile*>(file);
    if (database->log != nullptr) database->log->database = nullptr;
    sqlite3_file* real = database->real;
    database->~DatabaseFile();
    return real->pMethods->xClose(real);
}

// SQLite publishes a commit to readers between its two copies of the log index's header, with a
// barrier on the database file: nothing may still be gathered then. The commit frame has
// written it out already; this catches a commit that ended otherwise (a rewrite of frame
// checksums), where a failure can no longer be told to the writer: the log's next call is.
void Barrier(sqlite3_file* file) {
    LogFile* log = reinterpret_cast<DatabaseFile*>(file)->log;
    if (log != nullptr && !log->gathered.empty()) {
        if (const int code = Flush(*log); code != SQLITE_OK) log->failed = code;
    }
    Real(file)->pMethods->xShmBarrier(Real(file));
}

template <int (*Close)(sqlite3_file*), bool kLog>
constexpr sqlite3_io_methods MakeMethods() {
    using M = sqlite3_io_methods;
    M methods{};
    methods.iVersion = 3;
    methods.xClose = Close;
    methods.xRead = Pass<kLog, &M::xRead, void*, int, sqlite3_int64>;
    if constexpr (kLog) {
        methods.xWrite = WriteLog;
        methods.xShmBarrier = PassVoid<&M::xShmBarrier>;
    } else {
        methods.xWrite = Pass<false, &M::xWrite, const void*, int, sqlite3_int64>;
        methods.xShmBarrier = Barrier;
    }
    methods.xTruncate = Pass<kLog, &M::xTruncate, sqlite3_int64>;
    methods.xSync = Pass<kLog, &M::xSync, int>;
    methods.xFileSize = Pass<kLog, &M::xFileSize, sqlite3_int64*>;
    methods.xLock = Pass<kLog, &M::xLock, int>;
    methods.xUnlock = Pass<kLog, &M::xUnlock, int>;
    methods.xFileControl = Pass<kLog, &M::xFileControl, int, void*>;
    methods.xCheckReservedLock = Pass<false, &M::xCheckReservedLock, int*>;
    methods.xSectorSize = Pass<false, &M::xSectorSize>;
    methods.xDeviceCharacteristics = Pass<false, &M::xDeviceCharacteristics>;
    methods.xShmMap = Pass<false, &M::xShmMap, int, int, int, void volatile**>;
    methods.xShmLock = Pass<false, &M::xShmLock, int, int, int>;
    methods.xShmUnmap = Pass<false, &M::xShmUnmap, int>;
    methods.xFetch = Pass<false, &M::xFetch, sqlite3_int64, int, void**>;
    methods.xUnfetch = Pass<false, &M::xUnfetch, sqlite3_int64, void*>;
    return methods;
}

constexpr sqlite3_io_methods kLogMethods = MakeMethods<CloseLog, true>();
constexpr sqlite3_io_methods kDatabaseMethods = MakeMethods<CloseDatabase, false>();

// The system layer's file sits right behind ours, aligned as SQLite aligns its own.
constexpr std::size_t kRealOffset = (sizeof(LogFile) + 7) & ~std::size_t{7};

template <typename File>
File* Place(sqlite3_file* memory) {
    File* file = new (memory) File();
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(memory) + kRealOffset);
    return file;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* memory, int flags, int* outFlags) {
    const bool log = (flags & SQLITE_OPEN_WAL) != 0;
    if (!log && (flags & SQLITE_OPEN_MAIN_DB) == 0) return g_system->xOpen(g_system, name, memory, flags, outFlags);
    Wrapped* file = log ? static_cast<Wrapped*>(Place<LogFile>(memory)) : static_cast<Wrapped*>(Place<DatabaseFile>(memory));
    const int code = g_system->xOpen(g_system, name, file->real, flags, outFlags);
    if (code != SQLITE_OK || file->real->pMethods == nullptr) {
        if (log) static_cast<LogFile*>(file)->~LogFile();
        else static_cast<DatabaseFile*>(file)->~DatabaseFile();
        memory->pMethods = nullptr;  // SQLite closes nothing it did not open
        return code != SQLITE_OK ? code : SQLITE_CANTOPEN;
    }
    file->base.pMethods = log ? &kLogMethods : &kDatabaseMethods;
    if (log) {
        auto* opened = static_cast<LogFile*>(file);
        // The connection's database file, ours too: SQLite opens its log through the same layer.
        auto* database = reinterpret_cast<DatabaseFile*>(sqlite3_database_file_object(name));
        if (database != nullptr && database->base.pMethods == &kDatabaseMethods) {
            opened->database = database;
            database->log = opened;
        }
    }
    return SQLITE_OK;
}

}  // namespace

const char* WalAppendVfsName() {
    static const char* const name = [] () -> const char* {
        g_system = sqlite3_vfs_find(nullptr);
        if (g_system == nullptr) return nullptr;
        g_layer = *g_system;
        g_layer.zName = "kestrune-wal-append";
        g_layer.pNext = nullptr;
        g_layer.szOsFile = static_cast<int>(kRealOffset) + g_system->szOsFile;
        g_layer.xOpen = Open;
        return sqlite3_vfs_register(&g_layer, 0) == SQLITE_OK ? g_layer.zName : nullptr;
    }();
    return name;
}

}  // namespace server::sqlite
