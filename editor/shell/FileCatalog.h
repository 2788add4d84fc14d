// The file catalogues of the video generator modules, and the overlay, moving-picture and
// embedded-audio queries that every video generator answers in the same form.
//
// A video generator keeps its test signals, pictures and logos as files below root folders of
// its own ("/F0:/MWK9/SIGNAL", "/F0:/MWK9/PICTURE", "/F0:/MWK9/LOGO"). A document's read makes
// one CWJQB9 on the stack, binds it to the link and calls what it needs:
//
//   CWJQB9 cat;
//   cat.SetMainFrame(ModuleLink());
//   if (!cat.ReadSignalCatalog(m_signals, &progress.Bar(), 29, "/F0:/MWK9/SIGNAL")) ...
//   if (!cat.ReadPictureCatalog(m_pictures, &progress.Bar(), "/F0:/MWK9/PICTURE")) ...
//   if (!cat.FindSignal(activeReply, m_signals, group, folder, file)) ...
//   if (!cat.QueryLogo(m_logo) || !cat.ReadLogoCatalog("/F0:/MWK9/LOGO", m_logo)) ...
//
// The records are plain values that the document owns: they free themselves, a failed read
// leaves them empty, and the lookups below give nullptr for any index outside what was read, so
// no page can reach an entry that does not exist.
//
// How the instrument lists a folder ("MMEM:CAT? \"<path>\"", one line): every entry stands in
// double quotes, a folder's entry ends in '/', a file's in its extension; anything outside the
// quotes (sizes, free space) is ignored. File names come escaped: backquote + 'h' is '-',
// backquote + 's' is '/', backquote + 'c' is ':', and '^' is a blank.
//
// None of the operations selects the module (the caller has sent its "INST:SEL"), and none
// shows a box: a missing link, a failed or empty reply, or quotes that do not pair give FALSE,
// and the caller reports in its own words (the link has reported socket errors and time-outs).
#pragma once

#include <vector>

#include "platform/framework.h"

class CMainFrame;

// Limits of the catalogues: entries beyond them are ignored without a message.
constexpr int kCatalogMaxGroups = 32;   // signal groups of a video generator (the NXP9 keeps 16)
constexpr int kCatalogMaxFolders = 32;  // folders of a signal group; picture folders
constexpr int kCatalogMaxFiles = 32;    // files of a folder
constexpr int kLogoMaxNames = 64;       // logo files
// Longest display name (the instrument's names fit comfortably; longer ones are cut).
constexpr int kDisplayNameMax = 259;
// Longest selected logo name and ID text kept from a reply (longer ones are cut).
constexpr int kOverlayTextMax = 263;

// One folder of files.
struct CatalogFolder {
    CString name;                       // as listed: escaped, without the trailing '/'
    std::vector<CString> fileNames;     // as listed, extension included (what the finds compare)
    std::vector<CString> displayNames;  // the same files without the extension, unescaped

    int FileCount() const { return static_cast<int>(fileNames.size()); }
    // nullptr outside 0 .. FileCount() - 1.
    const CString* FileName(int index) const;
    const CString* DisplayName(int index) const;
};

// One signal group (the folders directly below the SIGNAL root; one per format).
struct SignalCatalogGroup {
    CString name;  // as listed: escaped, without the trailing '/'
    std::vector<CatalogFolder> folders;

    int FolderCount() const { return static_cast<int>(folders.size()); }
    const CatalogFolder* Folder(int index) const;  // nullptr outside the count
};

// The signal tree of a module: groups -> folders ("signal sets") -> ".cmp" files.
struct SignalCatalog {
    std::vector<SignalCatalogGroup> groups;

    int GroupCount() const { return static_cast<int>(groups.size()); }
    const SignalCatalogGroup* Group(int index) const;          // nullptr outside the count
    const CatalogFolder* Folder(int group, int folder) const;  // nullptr unless both exist
    void Clear() { groups.clear(); }
};

// The picture tree of a module: folders ("picture sets") -> ".pic" files.
struct PictureCatalog {
    std::vector<CatalogFolder> folders;

    int FolderCount() const { return static_cast<int>(folders.size()); }
    const CatalogFolder* Folder(int index) const;  // nullptr outside the count
    void Clear() { folders.clear(); }
};

// A document's whole logo record: the overlay part (QueryLogo) and the list of logo files
// (ReadLogoCatalog).
struct LogoList {
    int state = 0;               // 0 off, otherwise on
    double x = 0.0;              // horizontal position, percent
    double y = 0.0;              // vertical position, percent
    CString selected;            // selected logo name, at most kOverlayTextMax characters
    std::vector<CString> names;  // the ".lgo" files as listed (escaped, extension kept), at most 64

    int LogoCount() const { return static_cast<int>(names.size()); }
    const CString* Name(int index) const;  // nullptr outside the count
};

struct MovingPicture {
    int horizontal = 0;  // horizontal step
    int vertical = 0;    // vertical step
    int period = 0;
    int random = 0;  // random motion: 1 on, 0 off
};

struct TextOverlay {
    int state = 0;
    int x = 0;     // percent
    int y = 0;     // percent
    CString text;  // at most kOverlayTextMax characters
};

struct CircleOverlay {
    int state = 0;
    int x = 0;         // percent
    int y = 0;         // percent
    int diameter = 0;  // percent
};

struct EmbeddedAudioChannel {
    int amplitude = 0;  // dBFS
    // After a read: the position in the audio frequency list (AudioFrequencyToIndex; -1 for a
    // frequency outside it). A page that edits it may keep the frequency in Hz there instead.
    int frequency = 0;
    int click = 0;  // seconds
};

// Pre-emphasis and sampling codes of an embedded audio group.
enum { AUDIO_EMPHASIS_OFF = 0, AUDIO_EMPHASIS_CD = 1, AUDIO_EMPHASIS_CCIT = 2 };
enum { AUDIO_SAMPLING_FRAME = 0, AUDIO_SAMPLING_NOFRAME = 1, AUDIO_SAMPLING_ASYNC = 2 };
constexpr int kAudioGroupChannels = 4;

// One embedded audio group and its four channels (channel n of group g, both from 0, is the
// instrument's channel 4g + n + 1). The group queries fill the first four fields only.
struct EmbeddedAudioGroup {
    int status = 0;       // 1 enabled, 0 disabled
    int preEmphasis = 0;  // AUDIO_EMPHASIS_*
    int bits = 0;         // 20 or 24
    int sampling = 0;     // AUDIO_SAMPLING_*
    EmbeddedAudioChannel channels[kAudioGroupChannels];
};

class CWJQB9 {
public:
    CWJQB9() = default;
    ~CWJQB9() { m_pMainFrame = nullptr; }
    CWJQB9(const CWJQB9&) = delete;
    CWJQB9& operator=(const CWJQB9&) = delete;

    // The link the operations use; every operation that talks to the instrument gives FALSE
    // while none is set.
    void SetMainFrame(CMainFrame* pMainFrame) { m_pMainFrame = pMainFrame; }

    // ---- listings (no object state) ----------------------------------------------------------
    // The display form of an escaped name, at most kDisplayNameMax characters. A backquote
    // before any other letter is dropped and the letter kept (so "``h" gives "-"); a backquote
    // at the end is dropped.
    static CString UnescapeName(const CString& name);
    // Number of double-quoted entries, or -1 when an opening quote has no closing one.
    static int CountQuotedStrings(const CString& reply);
    // The next quoted entry whose end equals the extension in any letter case; every entry
    // looked at (the returned one too) is cut off the front of the reply. FALSE for an empty
    // extension and when no such entry is left. An entry shorter than the extension never
    // matches.
    static BOOL NextFileEntry(CString& reply, const CString& extension, CString& entry);
    // The next quoted entry that ends in '/', returned without it; consumed as above.
    static BOOL NextDirectoryEntry(CString& reply, CString& entry);

    // ---- catalogue reads ----------------------------------------------------------------------
    // The tree below root: up to maxGroups groups (folders of root) of up to 32 folders (folders
    // named exactly "APL" or "BARS" are passed over) of up to 32 ".cmp" files. When a progress
    // bar is given its range becomes 0 .. (32 x entries of root + extraSteps), step 1, and it
    // steps once per folder listing. FALSE leaves the catalogue empty.
    BOOL ReadSignalCatalog(SignalCatalog& catalog, CProgressCtrl* progress, int extraSteps, const CString& root,
                           int maxGroups = kCatalogMaxGroups);
    // Up to 32 folders of root (none passed over) of up to 32 ".pic" files; steps the bar once
    // per folder listing and sets no range. FALSE leaves the catalogue empty.
    BOOL ReadPictureCatalog(PictureCatalog& catalog, CProgressCtrl* progress, const CString& root);
    // The names of up to 64 ".lgo" files of root into the list (the overlay part is kept).
    // FALSE leaves no names.
    BOOL ReadLogoCatalog(const CString& root, LogoList& logos);

    // ---- locating the active signal or picture -------------------------------------------------
    // path: an active-signal reply, '/' group '/' folder '/' file with extension, then one more
    // character (the closing quote); anything before the first '/' is ignored. Names compare
    // exactly. The group and folder indexes are stored as they are found (so a file that is
    // missing, or has an extension other than ".cmp" or ".pic", gives FALSE after them); the
    // file index is -1 until the file is found.
    static BOOL FindSignal(const CString& path, const SignalCatalog& catalog, int& groupIndex, int& folderIndex,
                           int& fileIndex);
    // path: a quoted reply holding "/PICTURE/<folder>/<file>" and the closing quote. Both
    // indexes become -1 first; TRUE with both when folder and file are found.
    static BOOL FindPicture(const CString& path, const PictureCatalog& catalog, int& folderIndex, int& fileIndex);

    // ---- loading --------------------------------------------------------------------------------
    // The line that loads a signal, "MMEM:LOAD:SIGN <slot>,\"/<group>/<folder>/<file>\"", or of
    // a frame picture, "MMEM:LOAD:SIGN <slot>,\"/PICTURE/<folder>/<file>\"", with the names as
    // the instrument lists them. FALSE, and no line, when a name is empty: an empty group or
    // folder names nothing that could be loaded.
    static BOOL SignalLoadLine(int slot, const CString& group, const CString& folder, const CString& file,
                               CString& line);
    static BOOL PictureLoadLine(int slot, const CString& folder, const CString& file, CString& line);

    // ---- overlay, moving-picture and embedded-audio queries of output 1 (or 2) -----------------
    // One compound query each (two for the logo and the text); the fields are stored as they
    // are converted, so a failure leaves the fields before it written.
    BOOL QueryMovingPicture(MovingPicture& moving);
    // State and position; then the selected name when the state is not 0 (else it is emptied).
    // The list of names is ReadLogoCatalog's.
    BOOL QueryLogo(LogoList& logo);
    BOOL QueryTextOverlay(TextOverlay& text);
    BOOL QueryCircle(CircleOverlay& circle);
    // The re-reads at the end of a send: the logo's position and state (its name and list stay),
    // and the whole ID text. They store every field or none: a reply cut short or lost leaves
    // the record as the document held it, rather than half of what the module holds.
    BOOL RereadLogo(LogoList& logo);
    BOOL RereadTextOverlay(TextOverlay& text);
    // The overlay's blinking: 0 off, 2 every 0.5 s, 3 every 1.0 s; any other reply fails.
    BOOL QueryBlink(int& blink);
    // channel: the instrument's channel number (1 to 16), sent unchanged.
    BOOL QueryEmbeddedAudioChannel(EmbeddedAudioChannel& channel, int number);
    BOOL QueryEmbeddedAudioChannel2(EmbeddedAudioChannel& channel, int number);
    // groupIndex: 0 for group 1; the instrument's group number is groupIndex + 1.
    BOOL QueryEmbeddedAudioGroup(EmbeddedAudioGroup& group, int groupIndex);
    BOOL QueryEmbeddedAudioGroup2(EmbeddedAudioGroup& group, int groupIndex);

    CMainFrame* m_pMainFrame = nullptr;

private:
    // One listing of path; FALSE without a link, when the query fails or the reply is empty
    // (the link's sign of a time-out or a broken connection).
    BOOL List(const CString& path, CString& reply);
    // Reads up to 32 files with the extension from the listing of folder.name's path.
    BOOL ReadFolder(CatalogFolder& folder, const CString& path, const char* extension, CProgressCtrl* progress);
    BOOL QueryChannel(EmbeddedAudioChannel& channel, int number, int output);
    BOOL QueryGroup(EmbeddedAudioGroup& group, int groupIndex, int output);
};
