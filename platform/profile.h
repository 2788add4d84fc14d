// The per-user settings profile: "company / application / section / key", as the programs'
// application objects read and write it (SetRegistryKey, GetProfileString, GetProfileInt,
// WriteProfileString, WriteProfileInt forward here).
//
// Storage: <base>/<company>/<application>.ini, base being the user's configuration folder
// ($XDG_CONFIG_HOME or ~/.config) unless a test redirects it with SetProfileFolder. Without a
// company the file is <base>/<application>.ini. The layout is INI as QSettings writes it:
// "[section]" lines, "key=value" lines, keys and sections with characters outside
// [A-Za-z0-9_.-] as %XX, values with backslash escapes and in double quotes when they hold
// ',', ';', '=', '#' or leading or trailing blanks.
//
// Every read takes the file as it is on disk; every write replaces it atomically (a
// temporary file renamed over it), so a crash never leaves it half written. A write keeps every
// other key it read; a file that is there but cannot be read is never written over (the write
// fails and the reads give the defaults), since the settings it holds are not known. Sections
// and keys are found regardless of letter case, as in the system registry.
#pragma once

#include "platform/wintypes.h"

#include <string>

class CString;

// Redirects every profile to another base folder (tests); empty restores the default.
void SetProfileFolder(const std::string& folder);
std::string GetProfileFolder();
// The file that holds the profile of that company and application.
std::string ProfilePath(LPCTSTR company, LPCTSTR application);

// The value, or the default (NULL: empty) when the section or key is absent.
CString ProfileGetString(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry,
                         LPCTSTR defaultValue = nullptr);
// The value's leading decimal integer ("C" locale, blanks before it skipped, as the INI
// profile functions of the framework read it); the default when the key is absent or its value
// does not begin with a number.
UINT ProfileGetInt(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry, int defaultValue);
// Stores the value; a NULL value removes the key, a NULL entry the whole section. FALSE when
// the file cannot be read or written (the old one is then unchanged).
BOOL ProfileWriteString(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry, LPCTSTR value);
BOOL ProfileWriteInt(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry, int value);
// Sets the access mode of the profile's file (0600 for a profile that holds a secret),
// creating an empty profile when there is none; later writes keep the mode. FALSE, the file
// untouched, when it cannot be read.
BOOL ProfileSetFileMode(LPCTSTR company, LPCTSTR application, int mode);

// The same bound to one company and application.
class CProfile {
public:
    CProfile(LPCTSTR company, LPCTSTR application);
    CString GetString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr) const;
    UINT GetInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const;
    BOOL WriteString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteInt(LPCTSTR section, LPCTSTR entry, int value);
    BOOL SetFileMode(int mode);
    std::string GetPath() const;

private:
    std::string m_company;
    std::string m_application;
};
