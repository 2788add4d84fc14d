// Makes this thread read and write files only as their modes allow, as a user other than root
// does. The tests run as root, whose override reads a file of mode 000 all the same, so a
// settings file that its user cannot read could not be shown otherwise. Linux keeps capabilities
// per thread: the override goes from this thread's effective set only (the simulated instruments'
// threads keep it) and comes back when the object goes. Without root's override to begin with
// (a run as another user) it changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <string>

class FileModesApply {
public:
    FileModesApply()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;  // this thread
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) dropped[cap / 32].effective &= ~(1u << (cap % 32));
        m_dropped = ::syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~FileModesApply()
    {
        if (m_dropped) ::syscall(SYS_capset, &m_header, m_saved);
    }
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

    // Whether this thread can open the file for reading now.
    static bool CanRead(const std::string& path) { return std::ifstream(path).is_open(); }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};
