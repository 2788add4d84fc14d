// Single-instance lock of a program: a per-user lock file held with flock for as long as the
// lock object lives. A second process, or a second lock object in the same process, that asks
// for the same name finds it taken. The system drops the lock when the holder dies, so a
// crashed instance never blocks the next start.
#pragma once

#include "platform/wintypes.h"

#include <string>

class CInstanceLock {
public:
    CInstanceLock() = default;
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // TRUE when this object now holds the lock of that name ("TessalyInstance"); FALSE when
    // another holder has it (IsHeldElsewhere) or the lock file cannot be made.
    BOOL Acquire(LPCTSTR name);
    void Release();
    BOOL IsHeld() const { return m_fd >= 0; }
    // Why the last Acquire failed: true when the lock is held by another instance, false when
    // the lock file could not be opened at all.
    bool IsHeldElsewhere() const { return m_heldElsewhere; }

    // Folder of the lock files: the per-user runtime folder ($XDG_RUNTIME_DIR), else the
    // user's configuration folder; tests point it elsewhere (empty: back to the default).
    static void SetLockFolder(const std::string& folder);
    static std::string GetLockFolder();
    // The lock file of a name.
    static std::string LockPath(LPCTSTR name);

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
};
