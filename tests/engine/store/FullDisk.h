/*
 * Puts a copy of SQLite's default VFS in its place, so that code under test is affected without
 * knowing of it. Open wraps each real file in a ShimFile whose method table forwards to it; new
 * files are refused in Open, bytes in xWrite. SQLite calls plain function pointers, so what they
 * need is static and only one instance may live at a time. Connections opened meanwhile must be
 * closed before it is destroyed, since they refer to its vfs_.
 */
#pragma once
// A disk that has filled up, for the store tests: while one of these lives, every SQLite file goes
// through a shim of the system's VFS that refuses what a full disk refuses: no new file can be
// made (no free inode or directory block), or not one more byte can be written.
#include <sqlite3.h>
#include <unistd.h>

namespace engine::store_test {

class FullDisk {
 public:
  // kNewFiles still lets existing files be written; kEveryByte still lets files be opened and
  // created.
  enum class Refuses { kNothing, kNewFiles, kEveryByte };

  explicit FullDisk(Refuses refuses) {
    // Must come before registering, or the lookup would find the shim and every call would forward
    // to itself.
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.pNext = nullptr;
    vfs_.zName = "pawstorm-full-disk";
    // SQLite allocates this many bytes for each open file: the ShimFile first, then room for the
    // real VFS's own handle.
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
    vfs_.xOpen = Open;
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
      return real_->xDelete(real_, name, sync);
    };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return real_->xAccess(real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
      return real_->xFullPathname(real_, name, size, out);
    };
    refuses_ = refuses;
    // The 1 makes it the default, so opens that name no VFS come here.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    refuses_ = Refuses::kNothing;
  }
  // SQLite holds the address of vfs_, so the object must stay where it was registered.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  // base must stay first: SQLite sees only a sqlite3_file pointer, which is cast back to ShimFile.
  struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open if this is set, so it stays null until there is a
    // real file to close.
    shim->base.pMethods = nullptr;
    // SQLite also passes the create flag for files that exist, so only a path not there yet is
    // refused.
    if (refuses_ == Refuses::kNewFiles && (flags & SQLITE_OPEN_CREATE) && name &&
        ::access(name, F_OK) != 0)
      return SQLITE_CANTOPEN;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = real_->xOpen(real_, name, shim->real, flags, outFlags);
    // Tests the methods rather than rc, because a failed open that set them still has to be
    // closed.
    if (shim->real->pMethods) {
      // Each forward finds its file through Real, so one table serves all open files. An entry
      // copied but not replaced would take the shim for the real handle.
      methods_ = *shim->real->pMethods;
      methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
      methods_.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
      };
      methods_.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (refuses_ == Refuses::kEveryByte) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
      };
      methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
      };
      methods_.xSync = [](sqlite3_file* f, int flags) {
        return Real(f)->pMethods->xSync(Real(f), flags);
      };
      methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      };
      methods_.xLock = [](sqlite3_file* f, int lock) {
        return Real(f)->pMethods->xLock(Real(f), lock);
      };
      methods_.xUnlock = [](sqlite3_file* f, int lock) {
        return Real(f)->pMethods->xUnlock(Real(f), lock);
      };
      methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
      };
      methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      };
      methods_.xSectorSize = [](sqlite3_file* f) {
        return Real(f)->pMethods->xSectorSize(Real(f));
      };
      methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
      };
      methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      };
      methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      };
      methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
      methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
      };
      // No memory-mapped reads: the shim would have to hand out the real file's pages.
      methods_.iVersion = 2;
      // Version 2 keeps the shared-memory calls that WAL needs, and SQLite does not look at these
      // two.
      methods_.xFetch = nullptr;
      methods_.xUnfetch = nullptr;
      shim->base.pMethods = &methods_;
    }
    return rc;
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline Refuses refuses_ = Refuses::kNothing;
  static inline sqlite3_io_methods methods_{};
  sqlite3_vfs vfs_{};
};

}  // namespace engine::store_test
