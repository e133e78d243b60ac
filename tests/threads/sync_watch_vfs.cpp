/*
 * Puts a file layer between SQLite and its default one that passes calls on and counts or refuses
 * syncs on the way. Install registers the layer under its own name. A database opened through it
 * gets a WatchedFile from Open, tagged with its kind and given the kMethods table, whose functions
 * forward to the real file. Sync alone does more than forward. The counts sit in one global object
 * shared by all files of the layer, so a test that measures should call Reset first.
 */
#include "tests/threads/sync_watch_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace marble::testing {
namespace {

// Other takes in files such as rollback journals and temporary files. Their syncs are counted on
// the main thread but not elsewhere.
enum class FileKind { Database, Log, Other };

struct WatchedFile {
  // Must stay the first member: SQLite passes back a sqlite3_file pointer, and the functions below
  // cast it to WatchedFile.
  sqlite3_file base;
  FileKind kind;
  sqlite3_file* real;  // the default layer's file, allocated right after this one
};

SyncWatch watch;
// Set once in Install before the layer is registered, so it is never null when SQLite calls in.
sqlite3_vfs* underlying = nullptr;
// Static because SQLite keeps the pointer it is given at registration and does not copy the
// structure.
sqlite3_vfs layer;

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

// Closes the real file and frees nothing, as SQLite owns the block that holds both file objects.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  // Checked first, so a refused sync is neither counted nor passed to the disk.
  if (watch.refuse) return SQLITE_IOERR_FSYNC;
  const FileKind kind = reinterpret_cast<WatchedFile*>(f)->kind;
  // The thread is tested before the kind: a log sync on the main thread raises onMain alone and
  // leaves logElsewhere as it was.
  if (std::this_thread::get_id() == watch.main)
    ++watch.onMain;
  else if (kind == FileKind::Log)
    ++watch.logElsewhere;
  else if (kind == FileKind::Database)
    ++watch.databaseElsewhere;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }

// Version 2: the shared memory of the write-ahead log; no memory-mapped reads.
const sqlite3_io_methods kMethods = {2,     Close,    Read,       Write,       Truncate,       Sync,
                                     FileSize, Lock,   Unlock,     CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* watched = reinterpret_cast<WatchedFile*>(file);
  // The space behind the structure exists because Install adds the default layer's file size to
  // szOsFile.
  watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
  watched->kind = (flags & SQLITE_OPEN_MAIN_DB) ? FileKind::Database
                  : (flags & SQLITE_OPEN_WAL)   ? FileKind::Log
                                                : FileKind::Other;
  const int result = underlying->xOpen(underlying, name, watched->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
  // file's state keeps that right: null when there is nothing to close, our table when there is.
  watched->base.pMethods = watched->real->pMethods != nullptr ? &kMethods : nullptr;
  return result;
}

// This and the functions below pass `underlying` and not the layer they were called with, since
// the default layer's functions expect their own object.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return underlying->xDelete(underlying, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return underlying->xAccess(underlying, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return underlying->xFullPathname(underlying, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return underlying->xRandomness(underlying, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return underlying->xSleep(underlying, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return underlying->xCurrentTime(underlying, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return underlying->xGetLastError(underlying, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return underlying->xCurrentTimeInt64(underlying, out); }

}  // namespace

SyncWatch& SyncWatch::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    underlying = sqlite3_vfs_find(nullptr);
    std::memset(&layer, 0, sizeof layer);
    layer.iVersion = 2;
    // SQLite allocates this many bytes per file: the wrapper and, right behind it, the default
    // layer's own file object.
    layer.szOsFile = static_cast<int>(sizeof(WatchedFile)) + underlying->szOsFile;
    layer.mxPathname = underlying->mxPathname;
    layer.zName = kName;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    layer.xAccess = Access;
    layer.xFullPathname = FullPathname;
    layer.xRandomness = Randomness;
    layer.xSleep = Sleep;
    layer.xCurrentTime = CurrentTime;
    layer.xGetLastError = GetLastError;
    layer.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the default layer as the default, so a database is watched only when it is
    // opened with kName.
    sqlite3_vfs_register(&layer, 0);
  });
  // Outside the once-block, so each call makes its caller the main thread. The id is a plain
  // field, so call Install before other threads start syncing.
  watch.main = std::this_thread::get_id();
  return watch;
}

}  // namespace marble::testing
