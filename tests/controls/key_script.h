// Key sequences for the control tests, written compactly: plain characters are typed as they
// are, and named keys go in braces: {Up} {Down} {Left} {Right} {Tab} {S-Tab} {Del} {BS}.
// The headless tests and the Qt test read the same scripts, so both see the same keys.
#pragma once

#include <string>
#include <vector>

#include "platform/winconst.h"
#include "platform/wintypes.h"

struct ScriptKey {
    UINT vk = 0;  // a named key, or 0 for a typed character
    char ch = 0;  // the typed character
    bool shift = false;
};

inline std::vector<ScriptKey> ParseKeyScript(const std::string& script)
{
    struct Named {
        const char* name;
        UINT vk;
        bool shift;
    };
    static const Named kNamed[] = {
        {"Up", VK_UP, false},   {"Down", VK_DOWN, false}, {"Left", VK_LEFT, false},  {"Right", VK_RIGHT, false},
        {"Tab", VK_TAB, false}, {"S-Tab", VK_TAB, true},  {"Del", VK_DELETE, false}, {"BS", VK_BACK, false},
    };
    std::vector<ScriptKey> keys;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            size_t close = script.find('}', i);
            std::string name = script.substr(i + 1, close - i - 1);
            for (const Named& n : kNamed)
                if (name == n.name) keys.push_back({n.vk, 0, n.shift});
            i = close;
        } else {
            keys.push_back({0, script[i], false});
        }
    }
    return keys;
}
