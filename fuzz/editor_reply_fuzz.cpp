// The editor's readings of start-up and module replies: the "*OPT?" firmware, NAV9 hardware,
// versions per slot and ZU9 time-code walks, the "INST:CAT?" module list, the preset catalogues and the fields of a
// compound reply.
// Properties: every text taken is a piece of the reply; a module entry names a slot 1 to 4 and
// never more entries than slots; a preset name holds no quote; the walks take no more entries
// than the reply has quote pairs; the fields of a reply are its ';'-separated pieces, none read
// past the reply; a truncated number lies between zero and its exact value; a version compare is
// consistent with the order of versions.
#include <climits>
#include <cmath>

#include "editor/analog/ZU9Doc.h"
#include "editor/digital/DigitalDoc.h"
#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleSettings.h"
#include "fuzz/fuzz_check.h"

namespace {

bool Contains(const CString& reply, const CString& piece)
{
    return reply.str().find(piece.str()) != std::string::npos;
}

int Count(const CString& text, char c)
{
    int n = 0;
    for (char x : text.str()) n += x == c;
    return n;
}

void CheckVersions(const CString& version, int major, int minor)
{
    const bool atLeast = VersionAtLeast(version, major, minor);
    // Later versions than one that is reached are reached too, and the other way round.
    if (atLeast && minor > INT_MIN) FUZZ_CHECK(VersionAtLeast(version, major, minor - 1));
    if (atLeast && major > INT_MIN) FUZZ_CHECK(VersionAtLeast(version, major - 1, INT_MAX));
    if (!atLeast && minor < INT_MAX) FUZZ_CHECK(!VersionAtLeast(version, major, minor + 1));
    if (!atLeast && major < INT_MAX) FUZZ_CHECK(!VersionAtLeast(version, major + 1, INT_MIN));
    // A version written out compares as its numbers.
    CString a;
    a.Format("%d.%d", major, minor);
    FUZZ_CHECK(VersionAtLeast(a, major, minor));
    FUZZ_CHECK(!VersionAtLeast(a, major, minor + 1) && !VersionAtLeast(a, major + 1, 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const int slot = in.Byte() % 6;
    const int major = in.Byte();
    const int minor = in.Byte();
    const CString version(in.Text().c_str());
    const CString reply(in.Rest().c_str());
    const int quotePairs = Count(reply, '"') / 2;

    CheckVersions(version, major, minor);

    CString firmware;
    if (FirmwareFromOptions(reply, firmware)) {
        FUZZ_CHECK(!firmware.IsEmpty() && firmware.Find('"') < 0);
        FUZZ_CHECK(Contains(reply, "CPU:0") && Contains(reply, firmware));
    }
    const OptionVersions versions = ReadOptionVersions(reply);
    if (versions.cpu) {
        FUZZ_CHECK(versions.cpuHardware.Find(':') < 0 && versions.cpuSoftware.Find('"') < 0);
        FUZZ_CHECK(Contains(reply, "CPU:0:" + versions.cpuHardware + ":" + versions.cpuSoftware + "\""));
    } else {
        FUZZ_CHECK(versions.modules.empty() && !versions.complete);
    }
    FUZZ_CHECK(static_cast<int>(versions.modules.size()) <= quotePairs);
    for (const ModuleVersionEntry& m : versions.modules) {
        FUZZ_CHECK(m.slot >= 1 && m.slot <= kSlotCount);
        FUZZ_CHECK(m.name.Find(':') < 0 && m.hardware.Find(':') < 0 && m.software.Find('"') < 0);
        FUZZ_CHECK(Contains(reply, m.name + ":") && Contains(reply, ":" + m.hardware + ":" + m.software + "\""));
    }
    if (Nav9NewHardwareFromOptions(reply)) FUZZ_CHECK(Contains(reply, "NAV9"));
    if (!Contains(reply, "ZU9:")) FUZZ_CHECK(CZU9Doc::TimecodeFromOptions(reply, slot));

    int modules = 0;
    WalkModuleCatalog(reply, [&](int s, const CString& name) {
        FUZZ_CHECK(s >= 1 && s <= kSlotCount);
        FUZZ_CHECK(name.Find(':') < 0 && Contains(reply, name + ":"));
        FUZZ_CHECK(++modules <= kSlotCount);
    });

    CString name;
    if (PresetNameFromReply(reply, name)) {
        FUZZ_CHECK(name.Find('"') < 0);
        FUZZ_CHECK(Contains(reply, "\"" + name + "\""));
    }
    int presets = 0;
    if (WalkPresetCatalog(reply, [&](int) { FUZZ_CHECK(++presets <= quotePairs); }))
        FUZZ_CHECK(presets >= 1);
    else
        FUZZ_CHECK(presets == 0);

    // The fields of a compound reply, read as CReplyFields reads them.
    const std::string whole = reply.str();
    CString rest = reply;
    size_t at = 0;
    int fields = 1;
    for (;;) {
        const CString head = ReplyHead(rest);
        FUZZ_CHECK(head.Find(';') < 0 && at + head.GetLength() <= whole.size());
        FUZZ_CHECK(whole.compare(at, head.GetLength(), head.str()) == 0);
        const double exact = ReplyDouble(rest);
        const int truncated = ReplyTruncated(rest);
        if (std::isfinite(exact) && std::fabs(exact) < 2e9) {
            FUZZ_CHECK(std::fabs(static_cast<double>(truncated)) <= std::fabs(exact));
            FUZZ_CHECK(std::fabs(exact - truncated) < 1.0);
        }
        int leading = 0;
        if (ReplyLeadingInt(rest, leading)) FUZZ_CHECK(leading == ReplyInt(rest));
        const int before = rest.GetLength();
        if (!NextReplyField(rest)) break;
        FUZZ_CHECK(rest.GetLength() == before - head.GetLength() - 1);
        at += head.GetLength() + 1;
        ++fields;
    }
    FUZZ_CHECK(fields == Count(reply, ';') + 1);
    return 0;
}
