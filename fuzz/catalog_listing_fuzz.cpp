// The editor's reading of the instrument's file catalogues: the listing parsers, the display
// names and the finds of an active signal or picture path.
// Properties: a display name is at most 259 characters and holds neither a backquote nor a
// caret; the quote count decides the entry count; every entry taken is cut off the listing, so
// the walk ends, and a file entry ends in the extension asked for; a find that succeeds names
// entries inside the catalogue's counts, and the file it found stands in the path.
#include "editor/shell/FileCatalog.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const std::string path = in.Text();
    const std::string listing = in.Rest();

    const CString shown = CWJQB9::UnescapeName(listing.c_str());
    FUZZ_CHECK(shown.GetLength() <= kDisplayNameMax);
    FUZZ_CHECK(shown.Find('`') < 0 && shown.Find('^') < 0);

    const CString text(listing.c_str());
    int quotes = 0;
    for (char c : text.str()) quotes += c == '"';
    const int entries = CWJQB9::CountQuotedStrings(text);
    FUZZ_CHECK(entries == (quotes % 2 ? -1 : quotes / 2));

    static const char* const kExtensions[] = {".cmp", ".pic", ".lgo", ".CMP"};
    const CString extension = kExtensions[choice % 4];
    CString rest = text;
    CString entry;
    int found = 0;
    while (CWJQB9::NextFileEntry(rest, extension, entry)) {
        FUZZ_CHECK(entry.GetLength() >= extension.GetLength());
        FUZZ_CHECK(entry.Right(extension.GetLength()).CompareNoCase(extension) == 0);
        FUZZ_CHECK(entry.Find('"') < 0);
        FUZZ_CHECK(++found <= quotes / 2);
    }
    // Build a catalogue from the listing's folders and files, as the reads do.
    SignalCatalog signals;
    PictureCatalog pictures;
    rest = text;
    int folders = 0;
    while (CWJQB9::NextDirectoryEntry(rest, entry)) {
        FUZZ_CHECK(++folders <= quotes / 2);
        if (signals.GroupCount() < 4) {
            signals.groups.emplace_back();
            signals.groups.back().name = entry;
            signals.groups.back().folders.emplace_back();
            signals.groups.back().folders.back().name = entry;
            pictures.folders.emplace_back();
            pictures.folders.back().name = entry;
        }
    }
    CString files = text;
    for (SignalCatalogGroup& g : signals.groups) {
        if (CWJQB9::NextFileEntry(files, ".cmp", entry)) {
            g.folders.back().fileNames.push_back(entry);
            g.folders.back().displayNames.push_back(CWJQB9::UnescapeName(entry.Left(entry.GetLength() - 4)));
        }
    }
    for (CatalogFolder& f : pictures.folders)
        if (CWJQB9::NextFileEntry(files, ".pic", entry)) f.fileNames.push_back(entry);

    int g = -7, f = -7, k = -7;
    if (CWJQB9::FindSignal(path.c_str(), signals, g, f, k)) {
        const CString* file = signals.Folder(g, f) ? signals.Folder(g, f)->FileName(k) : nullptr;
        FUZZ_CHECK(file != nullptr);
        FUZZ_CHECK(path.find(file->str()) != std::string::npos);
    }
    if (CWJQB9::FindPicture(path.c_str(), pictures, f, k)) {
        const CString* file = pictures.Folder(f) ? pictures.Folder(f)->FileName(k) : nullptr;
        FUZZ_CHECK(file != nullptr);
        FUZZ_CHECK(path.find(file->str()) != std::string::npos);
    }
    CString line;
    if (CWJQB9::SignalLoadLine(1, path.c_str(), entry, entry, line)) FUZZ_CHECK(!entry.IsEmpty() && !path.empty());
    return 0;
}
