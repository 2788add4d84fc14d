/*
 * Reads folder listings from the instrument, keeps them as catalogues, finds a reported path in
 * them and builds the command that loads a file. A listing is consumed from the front as its
 * quoted entries are taken. File names stay as the instrument wrote them, for matching and
 * loading, while display names are decoded for the user. The signal and picture reads build a
 * local catalogue and move it out at the end, so a failed read leaves the caller's catalogue
 * empty.
 */
#include "editor/shell/FileCatalog.h"

#include <string>

#include "editor/shell/MainFrm.h"

namespace {

// The pointer leads into the vector itself and is good until the vector changes. An index of -1,
// as a failed search leaves it, gives nullptr.
template <typename T>
const T* At(const std::vector<T>& items, int index)
{
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<size_t>(index)] : nullptr;
}

// Cuts the next complete quoted entry off the front of the reply (everything up to and
// including its closing quote); FALSE, reply untouched, when there is none.
BOOL TakeQuoted(CString& reply, CString& entry)
{
    std::string& text = reply.str();
    const size_t open = text.find('"');
    if (open == std::string::npos) return FALSE;
    const size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return FALSE;
    entry.str().assign(text, open + 1, close - open - 1);
    // Text in front of the quote goes as well: 5,"a.cmp","b/" yields a.cmp and leaves ,"b/" for
    // the next call.
    text.erase(0, close + 1);
    return TRUE;
}

// Plain ASCII arithmetic, independent of the locale; bytes outside A to Z pass unchanged.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The text ends with `tail`, letters A to Z taken in either case.
bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    // Without this test the unsigned subtraction below would wrap around for a short text.
    if (text.size() < tail.size()) return false;
    const size_t from = text.size() - tail.size();
    for (size_t i = 0; i < tail.size(); ++i)
        if (LowerAscii(text[from + i]) != LowerAscii(tail[i])) return false;
    return true;
}

}  // namespace

// ---- records ----------------------------------------------------------------------------------
const CString* CatalogFolder::FileName(int index) const
{
    return At(fileNames, index);
}

const CString* CatalogFolder::DisplayName(int index) const
{
    // Both vectors are filled in step by ReadFolder, so one index names the same file in each.
    return At(displayNames, index);
}

const CatalogFolder* SignalCatalogGroup::Folder(int index) const
{
    return At(folders, index);
}

const SignalCatalogGroup* SignalCatalog::Group(int index) const
{
    return At(groups, index);
}

const CatalogFolder* SignalCatalog::Folder(int group, int folder) const
{
    const SignalCatalogGroup* g = Group(group);
    return g ? g->Folder(folder) : nullptr;
}

const CatalogFolder* PictureCatalog::Folder(int index) const
{
    return At(folders, index);
}

const CString* LogoList::Name(int index) const
{
    return At(names, index);
}

// ---- listings ---------------------------------------------------------------------------------
CString CWJQB9::UnescapeName(const CString& name)
{
    // The length limit counts decoded characters, so an escape uses one place. For example,
    // A`hB^C`s`cD becomes "A-B C/:D".
    std::string out;
    const std::string& in = name.str();
    for (size_t i = 0; i < in.size() && out.size() < static_cast<size_t>(kDisplayNameMax); ++i) {
        char c = in[i];
        if (c == '`') {
            if (i + 1 >= in.size()) break;  // a backquote at the end is dropped
            c = in[++i];
            if (c == 'h') {
                out += '-';
                continue;
            }
            if (c == 's') {
                out += '/';
                continue;
            }
            if (c == 'c') {
                out += ':';
                continue;
            }
            // Any other character after a backquote is taken as it comes, so a second
            // backquote starts an escape of its own.
            --i;
            // The loop's own ++i returns to that character: in ``hX the first backquote is
            // dropped, `h gives "-", and the result is "-X".
            continue;
        }
        out += c == '^' ? ' ' : c;
    }
    return CString(out);
}

int CWJQB9::CountQuotedStrings(const CString& reply)
{
    int quotes = 0;
    for (char c : reply.str())
        if (c == '"') ++quotes;
    // An odd number of quotes means an entry was cut off, reported as -1; four quotes count as 2
    // entries.
    return quotes % 2 ? -1 : quotes / 2;
}

BOOL CWJQB9::NextFileEntry(CString& reply, const CString& extension, CString& entry)
{
    // An empty extension would match whatever entry comes next, directories included.
    if (extension.IsEmpty()) return FALSE;
    CString candidate;
    // Entries that don't match are consumed too, so one listing can't be scanned for files and
    // afterwards for directories.
    while (TakeQuoted(reply, candidate)) {
        if (EndsWithNoCase(candidate.str(), extension.str())) {
            entry = candidate;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWJQB9::NextDirectoryEntry(CString& reply, CString& entry)
{
    CString candidate;
    while (TakeQuoted(reply, candidate)) {
        // A trailing slash marks a directory; it is cut off, so "HD/" is handed on as "HD".
        if (!candidate.IsEmpty() && candidate[candidate.GetLength() - 1] == '/') {
            entry = candidate.Left(candidate.GetLength() - 1);
            return TRUE;
        }
    }
    return FALSE;
}

// ---- catalogue reads --------------------------------------------------------------------------
BOOL CWJQB9::List(const CString& path, CString& reply)
{
    if (!m_pMainFrame) return FALSE;
    CString command("MMEM:CAT? \"");
    command += path.GetString();
    command += '"';
    reply.Empty();
    if (!m_pMainFrame->Query(command, reply)) return FALSE;
    // The instrument always lists its used and free space first; nothing at all is the link's
    // time-out or a closed connection, not an empty folder.
    return !reply.IsEmpty();
}

// Appends to the folder, which should therefore come in empty. The progress bar moves one step for
// each folder listed, whatever number of files it holds.
BOOL CWJQB9::ReadFolder(CatalogFolder& folder, const CString& path, const char* extension, CProgressCtrl* progress)
{
    CString listing;
    if (!List(path, listing)) return FALSE;
    if (progress) progress->StepIt();
    const int extensionLength = static_cast<int>(std::char_traits<char>::length(extension));
    CString file;
    while (folder.FileCount() < kCatalogMaxFiles && NextFileEntry(listing, extension, file)) {
        folder.fileNames.push_back(file);
        // NextFileEntry has matched the extension, so cutting that many characters is in range.
        // The extension goes before decoding: BAR`h1.cmp is shown as "BAR-1".
        folder.displayNames.push_back(UnescapeName(file.Left(file.GetLength() - extensionLength)));
    }
    return TRUE;
}

BOOL CWJQB9::ReadSignalCatalog(SignalCatalog& catalog, CProgressCtrl* progress, int extraSteps, const CString& root,
                               int maxGroups)
{
    // Cleared before the first query, so a failure can't leave old entries that look current.
    catalog.Clear();
    CString rootListing;
    if (!List(root, rootListing)) return FALSE;
    const int entries = CountQuotedStrings(rootListing);
    if (entries < 0) return FALSE;
    if (progress) {
        // An upper bound: each root entry is counted as a group with the full number of folders,
        // though fewer are usually read. extraSteps leaves room for steps made after this read.
        progress->SetRange32(0, entries * kCatalogMaxFolders + extraSteps);
        progress->SetStep(1);
    }

    SignalCatalog read;
    CString groupName;
    while (read.GroupCount() < maxGroups && NextDirectoryEntry(rootListing, groupName)) {
        read.groups.emplace_back();
        // The reference holds because the groups vector doesn't grow again until the next pass;
        // the same goes for the folder below.
        SignalCatalogGroup& group = read.groups.back();
        group.name = groupName;
        CString groupListing;
        const CString groupPath = root + "/" + groupName;
        if (!List(groupPath, groupListing)) return FALSE;
        CString folderName;
        CString folderPath;
        while (group.FolderCount() < kCatalogMaxFolders && NextDirectoryEntry(groupListing, folderName)) {
            // "APL" and "BARS" (exactly so) are not signal sets that a user picks from.
            if (folderName == "APL" || folderName == "BARS") continue;
            group.folders.emplace_back();
            CatalogFolder& folder = group.folders.back();
            folder.name = folderName;
            folderPath = groupPath;
            folderPath += '/';
            folderPath += folderName;
            if (!ReadFolder(folder, folderPath, ".cmp", progress)) return FALSE;
        }
    }
    catalog = std::move(read);
    return TRUE;
}

// One level shallower than the signals: folders lie directly under the root. The progress range is
// not set here, so the steps continue in the range the bar already has.
BOOL CWJQB9::ReadPictureCatalog(PictureCatalog& catalog, CProgressCtrl* progress, const CString& root)
{
    catalog.Clear();
    CString rootListing;
    if (!List(root, rootListing)) return FALSE;
    if (CountQuotedStrings(rootListing) < 0) return FALSE;
    PictureCatalog read;
    CString folderName;
    while (read.FolderCount() < kCatalogMaxFolders && NextDirectoryEntry(rootListing, folderName)) {
        read.folders.emplace_back();
        CatalogFolder& folder = read.folders.back();
        folder.name = folderName;
        if (!ReadFolder(folder, root + "/" + folderName, ".pic", progress)) return FALSE;
    }
    catalog = std::move(read);
    return TRUE;
}

// Keeps the file names with extension and escapes; there are no display names for logos. A failed
// listing leaves the list empty.
BOOL CWJQB9::ReadLogoCatalog(const CString& root, LogoList& logos)
{
    logos.names.clear();
    CString listing;
    if (!List(root, listing)) return FALSE;
    CString name;
    while (logos.LogoCount() < kLogoMaxNames && NextFileEntry(listing, ".lgo", name)) logos.names.push_back(name);
    return TRUE;
}

// ---- locating ---------------------------------------------------------------------------------
BOOL CWJQB9::FindSignal(const CString& path, const SignalCatalog& catalog, int& groupIndex, int& folderIndex,
                        int& fileIndex)
{
    // Expects the quoted reply. For "/G/F/a.cmp" with its quotes, first is 1 and second is 3,
    // which gives group G; the rest, F/a.cmp and the closing quote, gives folder F.
    const int first = path.Find('/');
    if (first < 0) return FALSE;
    const int second = path.Find('/', first + 1);
    if (second < 0) return FALSE;
    const CString groupName = path.Mid(first + 1, second - first - 1);
    int g = 0;
    while (g < catalog.GroupCount() && catalog.Group(g)->name != groupName) ++g;
    if (g == catalog.GroupCount()) return FALSE;
    // Stored at once, as folderIndex is later, so a failure further down leaves these changed.
    groupIndex = g;
    const SignalCatalogGroup& group = *catalog.Group(g);

    const CString rest = path.Mid(second + 1);
    const int third = rest.Find('/');
    if (rest.IsEmpty() || third < 0) return FALSE;
    const CString folderName = rest.Left(third);
    int f = 0;
    while (f < group.FolderCount() && group.Folder(f)->name != folderName) ++f;
    if (f == group.FolderCount()) return FALSE;
    folderIndex = f;
    const CatalogFolder& folder = *group.Folder(f);

    // The file part ends in the extension and the reply's closing quote: anything shorter
    // than that cannot name a file.
    const CString filePart = rest.Mid(third + 1);
    if (filePart.GetLength() < 5) return FALSE;
    // The four characters before the closing quote. Their case is ignored here, but the file name
    // itself must match exactly.
    CString extension = filePart.Mid(filePart.GetLength() - 5, 4);
    extension.MakeLower();
    if (extension != ".cmp" && extension != ".pic") return FALSE;
    const CString fileName = filePart.Left(filePart.GetLength() - 1);
    fileIndex = -1;
    for (int k = 0; k < folder.FileCount(); ++k) {
        if (*folder.FileName(k) == fileName) {
            fileIndex = k;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWJQB9::FindPicture(const CString& path, const PictureCatalog& catalog, int& folderIndex, int& fileIndex)
{
    // Both stay -1 until folder and file are found together.
    folderIndex = -1;
    fileIndex = -1;
    if (path.GetLength() <= 21) return FALSE;
    const int marker = path.Find("/PICTURE");
    if (marker < 0) return FALSE;
    // 8 is the length of "/PICTURE". In "/../PICTURE/SET1/a.pic" with its quotes, marker is 4,
    // folderStart 12, folderEnd 17 and the closing quote 23, which gives SET1 and a.pic.
    const int folderStart = path.Find('/', marker + 8);
    if (folderStart < 0) return FALSE;
    const int folderEnd = path.Find('/', folderStart + 1);
    if (folderEnd < 0) return FALSE;
    const int quote = path.Find('"', folderEnd + 1);
    if (quote < 0) return FALSE;
    const CString folderName = path.Mid(folderStart + 1, folderEnd - folderStart - 1);
    const CString fileName = path.Mid(folderEnd + 1, quote - folderEnd - 1);
    for (int f = 0; f < catalog.FolderCount(); ++f) {
        const CatalogFolder& folder = *catalog.Folder(f);
        if (folder.name != folderName) continue;
        for (int k = 0; k < folder.FileCount(); ++k) {
            if (*folder.FileName(k) == fileName) {
                folderIndex = f;
                fileIndex = k;
                return TRUE;
            }
        }
        // The first folder of that name decides; later ones are not searched.
        return FALSE;
    }
    return FALSE;
}

// ---- loading ----------------------------------------------------------------------------------
BOOL CWJQB9::SignalLoadLine(int slot, const CString& group, const CString& folder, const CString& file, CString& line)
{
    // An empty part would leave a level out of the path, so no line is built and the caller's line
    // stays untouched.
    if (group.IsEmpty() || folder.IsEmpty() || file.IsEmpty()) return FALSE;
    // The parts go in as given, so the file has to be the catalogue's file name and not its
    // decoded display name. Slot 2 with G, F and a.cmp gives MMEM:LOAD:SIGN 2,"/G/F/a.cmp".
    line.Format("MMEM:LOAD:SIGN %d,\"/%s/%s/%s\"", slot, group.GetString(), folder.GetString(), file.GetString());
    return TRUE;
}

BOOL CWJQB9::PictureLoadLine(int slot, const CString& folder, const CString& file, CString& line)
{
    // Pictures load with the signal command; PICTURE simply stands in the group's place.
    return SignalLoadLine(slot, "PICTURE", folder, file, line);
}
