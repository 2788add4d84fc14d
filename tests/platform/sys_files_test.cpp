// Files and folders by absolute path, atomic replacement, and the single-instance lock.
#include "platform/cstring.h"
#include "platform/files.h"
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Checks file access, folder helpers, atomic replacement and the instance lock against the real
// file system. Each test gets a fresh temporary folder and builds absolute paths in it with P, so
// tests share no files. What is not tied to that folder, the lock folder and the environment
// variables, belongs to the whole process and has to be put back by hand.
class SysFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (std::filesystem::temp_directory_path() / "sysfilesXXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override
    {
        // The setting is static and would otherwise outlive the folder that the next line removes.
        CInstanceLock::SetLockFolder("");
        std::filesystem::remove_all(dir);
    }
    std::string P(const std::string& name) const { return JoinPath(dir, name); }
    std::string dir;
};
}  // namespace

TEST_F(SysFiles, BinaryFileOpenModes)
{
    const std::string path = P("data.bin");
    // The length is given because the first byte is a zero, which would end a plain C string at
    // once. CR, LF and 0xff show that binary mode changes no byte.
    const std::string bytes(
        "\x00\x01\r\n\xff"
        "tail",
        9);
    CFile f;
    EXPECT_FALSE(f.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));  // not there yet
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    EXPECT_EQ(f.Write(bytes.data(), 9), 9u);
    EXPECT_EQ(f.GetLength(), 9u);
    f.Close();

    struct Case {
        UINT flags;
        ULONGLONG length;
    };
    // Plain reading and modeNoTruncate keep the 9 bytes; modeCreate alone empties the file. The
    // emptying case must come last, since the others need the content.
    for (Case c : {Case{CFile::modeRead, 9}, Case{CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, 9},
                   Case{CFile::modeCreate | CFile::modeWrite, 0}}) {
        ASSERT_TRUE(f.Open(path.c_str(), c.flags | CFile::typeBinary)) << c.flags;
        EXPECT_EQ(f.GetLength(), c.length) << c.flags;
        f.Close();
        if (c.length == 0) break;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        char buf[32];
        EXPECT_EQ(f.Read(buf, sizeof buf), 9u);  // a short read at the end
        EXPECT_EQ(std::string(buf, 9), bytes);
        f.Close();
    }
    EXPECT_FALSE(f.Open(dir.c_str(), CFile::modeRead));  // a folder is not a file
}

TEST_F(SysFiles, TextLinesReadAlikeWithCrLfAndLf)
{
    const std::string path = P("udw.csv");
    CStdioFile out;
    ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    EXPECT_TRUE(out.WriteString("a,1\r\n\nb,2\nlast"));
    out.Close();

    CStdioFile in;
    ASSERT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    std::string trace;
    CString line;
    while (in.ReadString(line)) trace += "[" + line.str() + "]";
    // CR LF and a bare LF both end a line and are stripped. An empty line still counts as read,
    // and so does the last one without a line end.
    EXPECT_EQ(trace, "[a,1][][b,2][last]");
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(SysFiles, FolderHelpers)
{
    const std::string deep = P("CPU/PRESET");
    EXPECT_FALSE(FolderExists(deep.c_str()));
    EXPECT_FALSE(MakeFolder(deep.c_str()));  // one level only: the parent is missing
    EXPECT_TRUE(MakeFolderPath(deep.c_str()));
    EXPECT_TRUE(MakeFolderPath(deep.c_str()));  // already there
    // MakeFolder refuses a folder that exists, where MakeFolderPath accepts it.
    EXPECT_FALSE(MakeFolder(deep.c_str()));
    EXPECT_TRUE(FolderExists(deep.c_str()));
    EXPECT_FALSE(FileExists(deep.c_str()));

    const std::string a = JoinPath(deep, "MSTATE.P01"), b = JoinPath(deep, "MSTATE.P00");
    ASSERT_TRUE(WriteFileAtomic(a.c_str(), "12345"));
    ULONGLONG size = 0;
    EXPECT_TRUE(GetFileSize64(a.c_str(), size));
    EXPECT_EQ(size, 5u);
    EXPECT_TRUE(RenameFile(a.c_str(), b.c_str()));
    // The rename freed this name, so the file is made anew; empty content still creates a file
    // that gets listed.
    ASSERT_TRUE(WriteFileAtomic(a.c_str(), ""));
    std::vector<std::string> names;
    EXPECT_TRUE(ListFolder(deep.c_str(), names));
    EXPECT_EQ(names, (std::vector<std::string>{"MSTATE.P00", "MSTATE.P01"}));
    EXPECT_TRUE(RemoveFile(a.c_str()));
    EXPECT_FALSE(RemoveFile(a.c_str()));
    EXPECT_FALSE(GetFileSize64(a.c_str(), size));
    EXPECT_FALSE(ListFolder(P("missing").c_str(), names));
}

TEST_F(SysFiles, AtomicWriteReplacesTheWholeFileOrNothing)
{
    const std::string path = P("settings.ini");
    ASSERT_TRUE(WriteFileAtomic(path.c_str(), "old", 0600));
    CFile reader;
    // Opened before the replacement and kept open, so it holds on to the old file.
    ASSERT_TRUE(reader.Open(path.c_str(), CFile::modeRead));

    ASSERT_TRUE(WriteFileAtomic(path.c_str(), "new content"));
    std::string now;
    EXPECT_TRUE(ReadWholeFile(path.c_str(), now));
    EXPECT_EQ(now, "new content");
    // The file was replaced, not rewritten in place: a reader of the old one still sees it.
    char buf[16];
    EXPECT_EQ(reader.Read(buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "old");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the old file's mode is kept

    // A write that cannot complete leaves neither a changed target nor a temporary file.
    const std::string blocked = P("blocked");
    ASSERT_TRUE(MakeFolder(blocked.c_str()));
    // With something inside, the folder cannot be replaced by a file, which makes the next write
    // fail at its last step.
    ASSERT_TRUE(WriteFileAtomic(JoinPath(blocked, "inside").c_str(), "x"));
    EXPECT_FALSE(WriteFileAtomic(blocked.c_str(), "y"));
    std::vector<std::string> names;
    ListFolder(dir.c_str(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"blocked", "settings.ini"}));
}

TEST_F(SysFiles, HomeAndConfigFolders)
{
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate what getenv returned. The old pointers are afterwards
    // only tested for null, to tell an unset variable from an empty one.
    std::string savedHome = oldHome ? oldHome : "", savedXdg = oldXdg ? oldXdg : "";
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(GetHomeFolder(), dir);
    // A relative XDG_CONFIG_HOME is ignored, so the answer falls back to .config under HOME.
    EXPECT_EQ(GetUserConfigFolder(), P(".config"));
    ::setenv("XDG_CONFIG_HOME", P("cfg").c_str(), 1);
    EXPECT_EQ(GetUserConfigFolder(), P("cfg"));
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    oldXdg ? ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(SysFiles, SecondInstanceIsDetectedInAnotherProcessAndInThisOne)
{
    CInstanceLock::SetLockFolder(P("run"));
    // Tries the lock in a forked process and returns 0 if it got it, 1 if it is held elsewhere, 2
    // for another failure and -1 if the child did not exit normally. The child leaves by _exit so
    // that it does not run the test program's own exit handlers.
    auto childAcquires = [] {
        pid_t pid = ::fork();
        if (pid == 0) {
            CInstanceLock other;
            ::_exit(other.Acquire("TessalyInstance") ? 0 : other.IsHeldElsewhere() ? 1 : 2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        // The inner block ends this holder's life, and with it the lock, before the next attempt.
        CInstanceLock first;
        ASSERT_TRUE(first.Acquire("TessalyInstance"));
        EXPECT_TRUE(FileExists(P("run/TessalyInstance.lock").c_str()));
        EXPECT_EQ(childAcquires(), 1);

        CInstanceLock second;
        EXPECT_FALSE(second.Acquire("TessalyInstance"));
        EXPECT_TRUE(second.IsHeldElsewhere());
        // The lock goes by name, so another program's name is free in the same folder.
        CInstanceLock otherProgram;
        EXPECT_TRUE(otherProgram.Acquire("OrrivelInstance"));
    }
    // The holder is gone: the next start gets the lock.
    EXPECT_EQ(childAcquires(), 0);
    // The last child took the lock and left without running its destructor; the end of its process
    // was enough to free it.
    CInstanceLock again;
    EXPECT_TRUE(again.Acquire("TessalyInstance"));
}
