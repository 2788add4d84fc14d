// The commands every board answers, as behaviours the CPU board's table names: identification,
// reset, the error queue, module selection, presets and the file store.
#include <filesystem>

#include "simulator/impl.h"
#include "simulator/text.h"

namespace fs = std::filesystem;

namespace rk950sim {

// Compares the behaviour name with one branch after another; each branch first settles whether it
// serves the query form, the command form or both. A string is the reply to send, while nullopt is
// a command that succeeded with nothing to say. Failures leave through the fail lambda, so Fail
// alone decides what a failed query answers.
std::optional<std::string> Instrument::Impl::Common(const std::string& which, CommandContext& c, Session& s)
{
    const bool query = c.query;
    const std::string& args = c.args;
    auto fail = [&](const char* error) { return Fail(query, error); };
    std::vector<std::string> items = text::Split(args, ',');
    // Blank arguments count as no items at all, so the branches below can tell a missing parameter
    // (items is empty) from one of the wrong type.
    if (text::Trim(args).empty()) items.clear();

    if (which == "identify") {
        if (!query) return fail(kUndefined);
        return "RK,RK950,000000," + modules[0].sw;
    }
    if (which == "reset") {
        if (query) return fail(kUndefined);
        for (auto& m : modules) ResetToDefaults(m);
        return std::nullopt;
    }
    if (which == "options") {
        if (!query) return fail(kUndefined);

        std::string r;
        // One quoted field per module in table order, as name:slot:hw:sw, with commas only between
        // fields.
        for (const auto& m : modules) {
            if (!r.empty()) r += ",";
            r += text::Quote(m.name + ":" + text::FormatInteger(m.slot) + ":" + m.hw + ":" + m.sw);
        }
        return r;
    }
    if (which == "clear-status") {
        if (query) return fail(kUndefined);

        errors.clear();
        return std::nullopt;
    }
    // The query answers 1 at once; the command form has nothing to record and succeeds silently.
    if (which == "operation-complete") return query ? std::optional<std::string>("1") : std::nullopt;
    if (which == "next-error") {
        if (!query) return fail(kUndefined);

        // Reading takes the oldest entry off the queue, so a client that keeps asking drains it in
        // order and then gets the no-error text, which is a normal reply and not a failure.
        if (errors.empty()) return std::string(kNoError);
        std::string e = errors.front();
        errors.pop_front();
        return e;
    }
    if (which == "catalogue") {
        if (!query) return fail(kUndefined);

        std::string r;
        for (const auto& m : modules) {
            if (!r.empty()) r += ",";
            r += text::Quote(m.name + ":" + text::FormatInteger(m.slot));
        }
        return r;
    }
    if (which == "select") {
        if (query) {
            // The index is used unchecked, so whatever changes the session's selection must keep
            // it within modules. The command form below stores only an index it has just found.
            const Module& m = modules[static_cast<size_t>(s.selected)];
            return text::Quote(m.name + ":" + text::FormatInteger(m.slot));
        }
        std::string name = text::Unquote(args).value_or(text::Trim(args));
        // The last colon separates name and slot, so a name may hold colons itself: A:B:3 means
        // name A:B in slot 3. Without a colon, or with a slot that is no number, nothing is
        // searched and the argument is illegal.
        size_t colon = name.rfind(':');
        auto slot = colon == std::string::npos ? std::nullopt : text::ParseInteger(name.substr(colon + 1));
        if (slot) {
            for (size_t i = 0; i < modules.size(); ++i) {
                if (modules[i].slot == *slot && text::EqualNoCase(modules[i].name, name.substr(0, colon))) {
                    s.selected = static_cast<int>(i);
                    return std::nullopt;
                }
            }
        }
        return fail(kIllegal);
    }

    // Presets.
    if (which == "preset-name") {
        if (!query) return fail(kUndefined);

        auto n = items.size() == 1 ? text::ParseInteger(items[0]) : std::nullopt;
        // The range is 1 to 14. The power-on preset, number 0, cannot be asked for here although
        // preset-list reports it when stored, and a wrong item count gives the same range error.
        if (!n || *n < 1 || *n > kUserPreset) return fail(kRange);
        return text::Quote(PresetName(static_cast<int>(*n)));
    }
    if (which == "preset-list") {
        if (!query) return fail(kUndefined);

        std::string r;
        for (int n = 0; n <= kUserPreset; ++n) {
            // Numbers with nothing stored are left out, so the reply holds number and name pairs
            // with gaps: presets 3 and 7 alone give 3, its name, 7, its name.
            if (!PresetStored(n)) continue;
            if (!r.empty()) r += ",";
            r += text::FormatInteger(n) + "," + text::Quote(PresetName(n));
        }
        return r;
    }
    if (which == "preset-recall" || which == "preset-store") {
        if (query) return fail(kUndefined);

        auto name = text::Unquote(args);
        if (!name) return fail(text::Trim(args).empty() ? kMissing : kDataType);
        bool load = which == "preset-recall";
        int n = -1;
        // The factory state is no stored preset: recalling it resets every module, and storing
        // over it is a conflict.
        if (*name == kFactory) {
            if (!load) return fail(kConflict);
            for (auto& m : modules) ResetToDefaults(m);
            return std::nullopt;
        }
        // The two fixed names are tested before the search, so they win over a numbered preset
        // that was given the same name.
        if (*name == kPowerOn) {
            n = kPowerOnPreset;
        } else if (*name == kUserDefault) {
            n = kUserPreset;
        } else {
            // Searches 1 to 13 for an exact match, including case, and stops at the first hit; of
            // two presets with equal names the lower number is used.
            for (int i = 1; i < kUserPreset && n < 0; ++i)
                if (PresetName(i) == *name) n = i;
        }
        if (n < 0) return fail(kNotFound);
        if (!load) {
            StorePreset(n);
            return std::nullopt;
        }
        if (RecallPreset(n)) return std::nullopt;
        if (n == kPowerOnPreset) {  // never saved: power-on is the factory state
            for (auto& m : modules) ResetToDefaults(m);
            return std::nullopt;
        }
        // Reached when a known name has nothing to recall, User Default included; only the
        // power-on preset has a fallback.
        return fail(kNotFound);
    }
    if (which == "preset-rename") {
        if (query) return fail(kUndefined);

        auto n = items.size() == 2 ? text::ParseInteger(items[0]) : std::nullopt;
        auto name = items.size() == 2 ? text::Unquote(items[1]) : std::nullopt;
        // Fewer than two items is a missing parameter; too many, or a part that does not parse, is
        // a data type error.
        if (!n || !name) return fail(items.size() < 2 ? kMissing : kDataType);
        // The upper bound is exclusive here: 14 keeps its fixed name, although it can be queried
        // and deleted.
        if (*n < 1 || *n >= kUserPreset) return fail(kRange);
        // A preset file always has a name: a blank one is refused and the old name stays.
        if (text::Trim(*name).empty()) return fail(kIllegal);
        // The name in memory changes even when the preset is not stored; only a stored one has a
        // file to bring into line.
        presetNames[static_cast<size_t>(*n)] = *name;
        if (PresetStored(static_cast<int>(*n))) {
            // The name lives in the CPU board's preset file; rewrite its first line.
            std::string rel = PresetFile(modules[0], static_cast<int>(*n));
            std::string data = store->Read(rel).value_or("");
            size_t eol = data.find('\n');
            // Removes the first line only if it is a name line, so a file without one loses no
            // settings. A name line with no line end is the whole file and goes entirely.
            if (data.rfind("*NAME ", 0) == 0) data.erase(0, eol == std::string::npos ? data.size() : eol + 1);
            store->Write(rel, "*NAME " + text::Quote(*name) + "\n" + data);
        }
        return std::nullopt;
    }
    if (which == "preset-delete") {
        if (query) return fail(kUndefined);

        auto n = items.size() == 1 ? text::ParseInteger(items[0]) : std::nullopt;
        if (!n) return fail(items.empty() ? kMissing : kDataType);
        if (*n < 1 || *n > kUserPreset) return fail(kRange);
        if (!PresetStored(static_cast<int>(*n))) return fail(kNotFound);
        // Takes the name before the files are removed, as it may no longer be readable from them
        // afterwards; the number keeps its name for later use.
        presetNames[static_cast<size_t>(*n)] = PresetName(static_cast<int>(*n));
        for (const auto& m : modules) store->Remove(PresetFile(m, static_cast<int>(*n)));
        return std::nullopt;
    }

    // Files.
    if (which == "file-catalogue") {
        if (!query) return fail(kUndefined);

        // With no argument the current folder is listed. A path that does not unquote or resolve
        // clears rel and ends as not found.
        std::optional<std::string> rel = s.cwd;
        if (!items.empty()) {
            auto p = text::Unquote(items[0]);
            rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        }
        auto cat = rel ? store->Catalog(*rel) : std::nullopt;
        if (!cat) return fail(kNotFound);
        return cat;
    }
    if (which == "current-folder") {
        if (query) return text::Quote(Store::Display(s.cwd, true));
        auto p = items.empty() ? std::optional<std::string>("/F0:/") : text::Unquote(items[0]);
        auto rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        if (!rel || !store->IsFolder(*rel)) return fail(kNotFound);
        // Set only once the path has resolved to an existing folder, so a failed change leaves the
        // session where it was.
        s.cwd = *rel;
        return std::nullopt;
    }
    if (which == "make-folder") {
        if (query) return fail(kUndefined);

        auto p = items.size() == 1 ? text::Unquote(items[0]) : std::nullopt;
        auto rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        if (!rel || !store->MakeFolder(*rel)) return fail(kNameError);
        return std::nullopt;
    }
    if (which == "file-data") {
        auto p = items.empty() ? std::nullopt : text::Unquote(items[0]);
        auto rel = p ? Store::Resolve(*p, s.cwd) : std::nullopt;
        if (query) {
            // Reading needs the path alone; a second item makes the query fail as not found.
            auto data = rel && items.size() == 1 ? store->Read(*rel) : std::nullopt;
            if (!data) return fail(kNotFound);
            return text::MakeBlock(*data);
        }
        auto data = items.size() == 2 ? text::BlockData(items[1]) : std::nullopt;
        if (!rel || !data) return fail(items.size() < 2 ? kMissing : kDataType);
        // Folders are not created on the way: writing a/b.txt needs folder a to exist already.
        if (!store->IsFolder(fs::path(*rel).parent_path().string())) return fail(kNotFound);
        if (!store->Write(*rel, *data)) return fail(kStorage);
        return std::nullopt;
    }

    return fail(kUndefined);
}

std::vector<std::pair<std::string, Behaviour>> BuiltInBehaviours()
{
    std::vector<std::pair<std::string, Behaviour>> all;
    // These names must match the strings compared in Common; one without a branch there would
    // answer with an undefined header error.
    for (const char* name :
         {"identify", "options", "clear-status", "operation-complete", "reset", "next-error", "catalogue", "select",
          "preset-name", "preset-list", "preset-recall", "preset-store", "preset-rename", "preset-delete",
          "file-catalogue", "current-folder", "make-folder", "file-data"}) {
        // The closure owns a copy of the name. Instrument and session come from the context at
        // call time, so the behaviours hold no state and the caller must have filled in core and
        // its session.
        std::string n = name;
        all.emplace_back(n, [n](CommandContext& c) { return c.core->impl->Common(n, c, *c.core->session); });
    }
    return all;
}

}  // namespace rk950sim
