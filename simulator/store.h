// The instrument's file store "/F0:/", kept in a folder of the host. Instrument paths are
// resolved here, and only here, into host paths: a path can never leave the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace rk950sim {

class Store {
public:
    Store(std::filesystem::path root, uint64_t capacity) : root_(std::move(root)), capacity_(capacity) {}

    // An instrument path ("/F0:/A/B", "/A/B", or "B" relative to `cwd`) as the store's relative
    // form "A/B" ("" is the root); nullopt for a path that would leave the store.
    static std::optional<std::string> Resolve(std::string_view path, const std::string& cwd);
    // "/F0:/A/B/" for a folder, "/F0:/A/B" for a file.
    static std::string Display(const std::string& rel, bool folder);

    std::filesystem::path Local(const std::string& rel) const;
    bool IsFolder(const std::string& rel) const;
    bool IsFile(const std::string& rel) const;
    // Bytes the files hold, kept as a running total of the writes and removals made here
    // (counted once at first use): a catalogue costs the same in a full store as in an empty
    // one. Files changed in the host folder directly show in catalogues and listings at once,
    // and in this figure after Recount().
    uint64_t Used() const;
    uint64_t Free() const;
    // Counts again at the next use (after files were changed in the folder directly).
    void Recount();

    // "used,free" followed by ,"NAME/" per folder and ,"NAME",,SIZE per file; nullopt when the
    // folder does not exist.
    std::optional<std::string> Catalog(const std::string& rel) const;
    // The FTP listing: two header lines, then "size date time name last-word" per entry.
    std::optional<std::string> Listing(const std::string& rel) const;

    std::optional<std::string> Read(const std::string& rel) const;
    // Writes a file into an existing folder; false when the folder is missing or the store full.
    bool Write(const std::string& rel, std::string_view data);
    // Writes a file, making its folders first (seeding and preset files).
    bool WriteMakingFolders(const std::string& rel, std::string_view data);
    bool Remove(const std::string& rel);
    // Makes one folder in an existing parent; false when it exists or the parent is missing.
    bool MakeFolder(const std::string& rel);
    bool Empty() const;

private:
    uint64_t Count() const;
    uint64_t UsedLocked() const;

    std::filesystem::path root_;
    uint64_t capacity_;
    mutable std::mutex mu_;
    mutable uint64_t used_ = 0;
    mutable bool counted_ = false;
};

}  // namespace rk950sim
