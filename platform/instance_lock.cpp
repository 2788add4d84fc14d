#include "platform/instance_lock.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace {
std::mutex g_folderMutex;
std::string g_folder;
}  // namespace

void CInstanceLock::SetLockFolder(const std::string& folder)
{
    std::lock_guard lock(g_folderMutex);
    g_folder = folder;
}

std::string CInstanceLock::GetLockFolder()
{
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_folder.empty()) return g_folder;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && FolderExists(runtime)) return runtime;
    return GetUserConfigFolder();
}

std::string CInstanceLock::LockPath(LPCTSTR name)
{
    std::string file = name != nullptr ? name : "";
    // The name is the program's own, but a path separator must never leave the folder.
    for (char& c : file)
        if (c == '/' || c == '\0') c = '_';
    if (file.empty() || file == "." || file == "..") file.assign(1, '_');
    return JoinPath(GetLockFolder(), file + ".lock");
}

CInstanceLock::~CInstanceLock()
{
    Release();
}

BOOL CInstanceLock::Acquire(LPCTSTR name)
{
    Release();
    m_heldElsewhere = false;
    const std::string folder = GetLockFolder();
    MakeFolderPath(folder.c_str());
    int fd = ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return FALSE;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return FALSE;
    }
    m_fd = fd;
    return TRUE;
}

void CInstanceLock::Release()
{
    if (m_fd >= 0) {
        // The file stays: removing it would let a third instance lock a new file while a
        // second one still holds the old, unlinked one.
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}
