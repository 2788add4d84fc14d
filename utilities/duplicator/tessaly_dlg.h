// Tessaly's main dialog: the two instruments' addresses, the checks before a copy, the
// confirmation, and the progress window fed by the copy engine's notifications.
#pragma once

#include <cstdint>
#include <memory>

#include "utilities/common/UtilityShell.h"

class CFtpSession;
class CProgressDlg;

constexpr UINT IDD_TESSALY = 102;
constexpr UINT IDC_SOURCE_ADDRESS = 1017;
constexpr UINT IDC_TARGET_ADDRESS = 1018;
constexpr UINT IDC_COPY = 1003;

// Results of the checks before a copy.
enum PrecheckCode {
    PRECHECK_OK = 100,
    PRECHECK_SOURCE_FAILED = 101,
    PRECHECK_TARGET_FAILED = 102,
    PRECHECK_NO_ADDRESSES = 105
};

class CTessalyDlg : public CUtilityDlg {
public:
    explicit CTessalyDlg(CWnd* pParent = nullptr);
    ~CTessalyDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

    BOOL ReadAddresses(CString& source, CString& target);
    int Precheck();
    BOOL OpenAndVerify();
    void CloseAllSessions();
    void DisableControls();
    void EnableControls();

    CProgressDlg* GetProgressDlg() const { return m_pProgress.get(); }
    BOOL IsCopying() const { return m_bCopying; }

    std::int64_t m_sourceUsed = 0;

protected:
    afx_msg void OnCopy();
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg LRESULT OnCopyBegin(WPARAM, LPARAM);
    afx_msg LRESULT OnCopyFile(WPARAM, LPARAM);
    afx_msg LRESULT OnCopyFileDone(WPARAM, LPARAM);
    afx_msg LRESULT OnCopyEnd(WPARAM, LPARAM);
    afx_msg LRESULT OnCopyCancel(WPARAM, LPARAM);
    afx_msg LRESULT OnCopyStatus(WPARAM, LPARAM);
    afx_msg LRESULT OnCopyPath(WPARAM, LPARAM);
    afx_msg LRESULT OnCopyProgress(WPARAM, LPARAM);

    // One instrument's SCPI check: catalogue of "/F0:/" and module catalogue. used receives the
    // catalogue's used bytes.
    BOOL CheckInstrument(const CString& address, std::int64_t& used);

    std::unique_ptr<CProgressDlg> m_pProgress;
    CIPAddressCtrl m_sourceAddress;
    CIPAddressCtrl m_targetAddress;
    CFtpSession* m_pTargetFtp = nullptr;
    CFtpSession* m_pSourceFtp = nullptr;
    BOOL m_bCopying = FALSE;  // from the engine's start to its end notification
    BOOL m_bQuitAfterCopy = FALSE;

    DECLARE_MESSAGE_MAP()
};
