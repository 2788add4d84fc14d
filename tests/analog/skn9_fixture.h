// A started editor against its own simulated instrument with an SKN9 module in slot 2 (beside
// the KU9 in slot 1 and the peers a test asks for), the SKN9 window opened on demand.
#pragma once

#include "editor/analog/SKN9Doc.h"
#include "editor/analog/SKN9View.h"
#include "ku9_fixture.h"

class SKN9Test : public KU9Test {
public:
    void TearDown() override;

    // Starts the instrument on a free address of 127.0.20.1 .. 127.0.20.254 (or `network`) with the KU9 in
    // slot 1, the SKN9 in slot 2, the given peers and state values (slot 2 = the SKN9).
    // `network` names the tests' own loopback range.
    void StartSKN9(std::vector<rk950sim::ModuleInfo> peers = {}, std::vector<rk950sim::StateValue> state = {},
                   const char* network = "127.0.20.");
    // Starts the editor if need be and opens the SKN9 window (the log is cleared first).
    CSKN9View* OpenSKN9();

    CSKN9Doc* SDoc() const;
    CSKN9View* SView() const;
    CWnd* Genlock(int id) const;
    CWnd* Output(int id) const;
    CWnd* Timing(int id) const;
    std::vector<std::string> Entries(CWnd* combo) const;
    // Clicks the SKN9 window's "Apply" and returns the lines the instrument received for it.
    Lines ApplySKN9();
    // INST:SEL "SKN9:2", the settings, *OPC?, SYST:ERR?, then the re-reads Apply asks for.
    static Lines SentAs(Lines settings, Lines rereads = {});
    static rk950sim::StateValue Skn9(const char* header, const char* value) { return {2, header, value}; }
};
