// The main window: menus, status bar, the one link to the instrument, start-up discovery, the
// table of open module windows, the HD clock-family queries and the relay of change
// notifications between module windows.
//
// Module documents reach it through the application's main window:
//   CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
//   if (!frame) return FALSE;   // no main window: do nothing
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/framework.h"

#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/TimeOutSocket.h"

struct EditorEntry;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The module-dependent prompts of the "Open Module" items first, else the string table's.
    void GetMessageString(UINT nID, CString& rMessage) const override;

    // ---- instrument link -------------------------------------------------------------------
    // Opens the connection to the stored address, port 5000 (TRUE at once when open).
    BOOL Connect();
    // Closes the socket; nothing opens it again (the program's end).
    BOOL Disconnect();
    // Sends the text plus CR LF. On failure: the socket error box, the connection is closed,
    // FALSE. After a connection was closed for a failure (a send, a reply's wait run out, a
    // reply too long, the instrument closing or resetting it, as a restart does), a new one is
    // opened first and given the last module selection sent; when it cannot be opened: the
    // connect box, FALSE, nothing sent, and the next line tries again.
    BOOL SendLine(const CString& command) { return SendText(command.str()); }
    BOOL SendLine(const char* command) { return SendText(command ? command : ""); }
    // One reply line (CR and NUL dropped, LF ends it) within 30 s. TRUE always: after a
    // time-out (also a line that keeps coming past the 30 s), a line past any reply's length
    // ("Message too long.") or a broken connection the boxes have been shown and the reply is
    // empty; the connection is closed at once, so that no late reply is ever read as another
    // query's.
    BOOL ReceiveLine(CString& reply);
    // SendLine then ReceiveLine. FALSE only when a send failed (reply untouched).
    BOOL Query(const CString& command, CString& reply) { return QueryText(command.str(), reply); }
    BOOL Query(const char* command, CString& reply) { return QueryText(command ? command : "", reply); }
    // "*OPC?" in a send: whether the instrument has carried out what was sent before it. FALSE
    // when it could not be sent, or when the send has ended because the instrument closed or reset
    // the connection (as a restart does): the lines sent on it may never have been carried out,
    // and no error query on a new connection can vouch for them. A reply whose wait ran out is an
    // empty one, TRUE, as for any query.
    BOOL QueryCompletion(CString& reply);
    // Drops the reply's head through its first ';'; FALSE (reply unchanged) when there is none.
    BOOL NextField(CString& reply);
    // Error box with the text of the thread's last socket error.
    void ShowSocketError();
    // Whether the connection failed in the last exchange and is not open yet again (or the link
    // is closed): a caller that goes on after a reply it could not use stops here instead, so
    // that one failure brings its boxes once.
    BOOL ConnectionLost() const { return !m_bConnected || m_bReconnect; }
    // ---- a window's read or send, as one exchange (CLinkExchange) --------------------------
    // A read stops at its first failure: once the connection has failed in it, every line after
    // fails at once, with no box and nothing sent, so that a read that goes on past a reply it
    // could not use neither opens a new connection half-way nor brings a box for each line left.
    // A send stops so once the instrument closed or reset the connection (or a send failed): the
    // settings that went out on it since the last reply may never have been carried out, so
    // their flags are raised again when the send ends, and nothing later in the send goes out
    // on a new connection. (After a reply's wait ran out the lines had reached the instrument,
    // and a send goes on as before.) The next exchange, or a line outside any, opens a new
    // connection.
    enum class Exchange { None, Read, Send };
    void BeginExchange(Exchange kind);
    void EndExchange();
    // Whether the connection failed in the exchange under way, in the way that ends it.
    BOOL ExchangeFailed() const { return m_bExchangeBroken; }
    // A send's setting that went out: its flag is raised again if the instrument drops the
    // connection before a reply confirms the line.
    void NoteSentSetting(BOOL& dirty);
    // Text of status-bar pane 0, repainted at once.
    BOOL SetStatusText(LPCTSTR text);
    // Creates the caller's progress bar inside pane 0 (the right quarter when a text is given,
    // which then shows on the left). FALSE only when there is no status bar window.
    BOOL CreateStatusProgress(CProgressCtrl& progress, DWORD style, LPCTSTR text);
    // Rewrites "h,m,s,f" (a buffer of 260 bytes) in place as two-digit fields joined by ':'.
    void FormatTimecode(char* buffer);

    // ---- start-up discovery ------------------------------------------------------------------
    BOOL ReadConfiguration();
    BOOL CheckFirmware();
    BOOL ReadModuleCatalog();
    BOOL ParseModuleCatalog(CString reply);
    int ModuleTypeFromName(const CString& name);
    void RebuildModuleMenu();
    BOOL ReadPresetCatalog();
    void RebuildPresetMenus();
    BOOL GetModulePrompt(UINT nID, CString& rMessage) const;

    // ---- module windows ------------------------------------------------------------------------
    // Opens the template whose document name is `name` with the pseudo path "%d - %s"
    // ("RK950" for the mainframe); the document, or NULL.
    CDocument* OpenDocumentByName(const CString& name, int slot);
    // Opens the editor of slot index p (0 to 3) unless it is empty or the NAV9 slot.
    void OpenSlotDocument(int slotIndex);
    // Called by the module documents' destructors (slot index = slot - 1).
    void ClearSlotDocument(int slotIndex);
    void ClearRK950Document();
    void ClearNAV9Document();
    void ClearNAV9SetupDocument();
    void ClearNAV9VideoDocument();
    void ClearNAV9GpiDocument();
    // Closes every open editing window without its pending changes and opens it again (after
    // a preset recall).
    void ReopenOpenDocuments();

    // ---- HD clock families ---------------------------------------------------------------------
    static int ClockFamilyOfStandard(const CString& standard);
    static int ClockFamilyOfYKUZ9Standard(const CString& standard);
    // The NAV9 module's family from the standards of its three black outputs: the family the HD
    // outputs share (SD, CW and unlisted standards pass over), HDCLOCK_MIXED when its HD outputs
    // disagree, HDCLOCK_SD with none. One rule for the query below and for the family the NAV9
    // Video Output window announces after a send.
    static int NAV9ClockFamily(const CString (&standards)[3]);
    int QuerySKN9ClockFamily();
    int QueryZU9ClockFamily();
    int QueryNAV9ClockFamily();
    int QueryYJQB9ClockFamily();
    int QueryYKUZ9ClockFamily();

    // ---- presets (Presets.cpp) ---------------------------------------------------------------------
#define MIRVANE_MAINFRAME_PRESETS 1
    void RecallPreset(CString name);
    BOOL SavePreset(CString name);
    void SaveNumberedPreset(int index);  // index 0 to 12
    void RenamePreset(int index);
    void DeletePreset(int index);
    afx_msg void OnRecallFactoryDefault();
    afx_msg void OnRecallPowerOnDefault();
    afx_msg void OnRecallUserDefault();
    afx_msg void OnRecallPreset(UINT nID);
    afx_msg void OnSavePowerOnDefault();
    afx_msg void OnSavePreset(UINT nID);
    afx_msg void OnRenamePreset(UINT nID);
    afx_msg void OnDeletePreset(UINT nID);
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRecallUserDefault(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRecallPreset(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRenamePreset(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeletePreset(CCmdUI* pCmdUI);

    // ---- state -----------------------------------------------------------------------------------
    double m_firmwareVersion = 0.0;
    // The same as the instrument wrote it, for gates that compare major and minor as numbers.
    CString m_firmwareText;
    BOOL m_bZU9Present = FALSE;
    BOOL m_bSKN9Present = FALSE;
    BOOL m_bYJQB9Present = FALSE;
    BOOL m_bYKUZ9Present = FALSE;
    BOOL m_bNAV9Present = FALSE;
    CString m_slotLabel[kSlotCount];
    CString m_catalogReply;
    CTimeOutSocket m_socket;
    std::string m_sendBuffer;  // the line being sent, CR LF included (its room is kept)
    BOOL m_bConnected = FALSE;
    // The connection failed (a send, a reply's wait, a reply's length, the instrument closing
    // it) and was closed: the next line sent opens a new one (m_bConnected stays set).
    BOOL m_bReconnect = FALSE;
    // The last module selection sent ("INST:SEL ..."), which a new connection gets again.
    std::string m_lastSelection;
    // The exchange under way (nested ones count as one), whether it has ended by a failure, and
    // the flags of a send's settings that no reply has confirmed yet.
    Exchange m_exchange = Exchange::None;
    int m_exchangeDepth = 0;
    BOOL m_bExchangeBroken = FALSE;
    std::vector<BOOL*> m_unconfirmedSettings;
    CStatusBar m_wndStatusBar;
    BOOL m_bUserDefaultPreset = FALSE;
    CDocument* m_pRK950Doc = nullptr;
    CDocument* m_pNAV9Doc = nullptr;
    CDocument* m_pNAV9SetupDoc = nullptr;
    CDocument* m_pNAV9VideoDoc = nullptr;
    CDocument* m_pNAV9GpiDoc = nullptr;
    CDocument* m_pSlotDoc[kSlotCount] = {};

    // Message handlers (public so that tests and the relay table can name them).
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnOpenRK950();
    afx_msg void OnOpenModule(UINT nID);
    afx_msg void OnOpenNAV9Status();
    afx_msg void OnOpenNAV9Setup();
    afx_msg void OnOpenNAV9Video();
    afx_msg void OnOpenNAV9Gpi();
    afx_msg void OnUpdateOpenRK950(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenModule(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenNAV9Status(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenNAV9Setup(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenNAV9Video(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenNAV9Gpi(CCmdUI* pCmdUI);
    afx_msg LRESULT OnFrameResetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSKN9ClockChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnZU9ClockChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnYJQB9ClockChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnYKUZ9ClockChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNAV9ClockChanged(WPARAM wParam, LPARAM lParam);

private:
    // The bodies of SendLine and Query, for a command of either text kind.
    BOOL SendText(std::string_view command);
    BOOL QueryText(std::string_view command, CString& reply);
    // Creates the socket and connects it to the stored address, port 5000; the boxes of a
    // failure (the socket is closed then).
    BOOL OpenConnection();
    // The line on the connection as it is; a failed send closes the connection.
    BOOL PutLine(std::string_view command);
    // Closes a connection that failed, so that the next line opens a new one; byInstrument: the
    // instrument closed or reset it, or a send failed (not a reply's wait or length).
    void DropConnection(BOOL byInstrument);
    // Opens one of the fixed-name windows (mainframe, NAV9) into *slotPointer and titles it.
    void OpenFixedDocument(const char* name, int slot, CDocument*& slotPointer);
    // Combined family of the ZU9 outputs; outputs above `compared` are classified only.
    int QueryOutputsClockFamily(const char* module, int outputs, int compared);
    // Slot number (1 to 4) whose label names the module after its first character; 0 if none.
    int FindModuleSlot(const char* module) const;
    // Sends `message` to the first view of doc when it is of class viewClass.
    void SendToFirstView(CDocument* doc, const CRuntimeClass* viewClass, UINT message, WPARAM wParam);
    // The relay of one received message to the open windows concerned, by their catalogue rows.
    void Relay(UINT received, WPARAM wParam);
    void RelayTo(const EditorEntry& row, CDocument* doc, UINT received, WPARAM wParam);

    DECLARE_MESSAGE_MAP()
};

// Marks a window's read or send of the instrument for its span (see CMainFrame::BeginExchange).
class CLinkExchange {
public:
    CLinkExchange(CMainFrame* link, CMainFrame::Exchange kind) : m_link(link)
    {
        if (m_link) m_link->BeginExchange(kind);
    }
    ~CLinkExchange()
    {
        if (m_link) m_link->EndExchange();
    }
    bool Failed() const { return m_link && m_link->ExchangeFailed(); }
    CLinkExchange(const CLinkExchange&) = delete;
    CLinkExchange& operator=(const CLinkExchange&) = delete;

private:
    CMainFrame* m_link;
};
