#pragma once
// A SQLite file layer over the system's own that gathers a transaction's writes to the
// write-ahead log into one system call. SQLite writes every log frame as two calls, the
// 24-byte frame header and then the page, and on Linux each call costs about as much as the
// 4 KiB it copies (more while the log grows): a commit of ten pages took twenty calls.
//
// The gathered frames reach the file when the transaction's commit frame is written, before
// SQLite publishes the commit to readers (which happens only after its last frame is written),
// and also before anything else that looks at the log: a read, a sync, its size, a write that
// does not follow on, a lock change or its close. A failed write is the failure of the call
// that made it, so the transaction fails as it would have. Every other file is the system
// layer's own.

namespace server::sqlite {

// The layer's name for sqlite3_open_v2, registered at the first call; null when SQLite refused
// it (then the system's layer serves alone).
const char* WalAppendVfsName();

}  // namespace server::sqlite
