// The YKUZ9 dual-link HD and 2K test-signal generator's settings as the editor holds them. The
// document reads every setting when the window opens (refusing a module whose FPGA is older than
// 3.1) and sends all of them on every Apply: it keeps no dirty flags of its own.
#pragma once

#include "editor/shell/ModuleEditor.h"

constexpr int kYKUZ9FormatCount = 27;     // 13..26 are the 2K formats, 13..16 the 2K 1556 ones
constexpr int kYKUZ9SignalCount = 28;
constexpr int kYKUZ9StructureCount = 11;  // 9 and 10 are the 2K structures
constexpr int kYKUZ9AlphaCount = 12;
constexpr int kYKUZ9LinkBOffsetCount = 31;
constexpr int kYKUZ9FirstTwoKFormat = 13;
constexpr int kYKUZ9LastTwoK1556Format = 16;
constexpr int kYKUZ9ProjectorPatternCount = 47;
constexpr int kYKUZ9HorizontalGradient = 4;  // projector patterns with an offset of their own
constexpr int kYKUZ9VerticalGradient = 5;

// The keywords on the wire, by index.
extern const char* const g_ykuz9FormatKeyword[kYKUZ9FormatCount];
// The formats as the Signal page lists them, by index.
extern const char* const g_ykuz9FormatText[kYKUZ9FormatCount];
extern const char* const g_ykuz9SignalKeyword[kYKUZ9SignalCount];
extern const char* const g_ykuz9StructureKeyword[kYKUZ9StructureCount];
extern const char* const g_ykuz9AlphaKeyword[kYKUZ9AlphaCount];
extern const char* const g_ykuz9LinkBOffsetKeyword[kYKUZ9LinkBOffsetCount];

class CYKUZ9Doc : public CModuleDoc {
    DECLARE_DYNCREATE(CYKUZ9Doc)
public:
    CYKUZ9Doc();

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;
    // "OUTP1:CONV:STAT?" into m_converterStatus (kept when the query cannot be sent).
    void QueryConverterStatus();
    // The HD clock family of a format index, or HDCLOCK_UNKNOWN outside the table.
    static int ClockFamilyOfFormat(int format);
    // FPGA version x 10 from a "CONF:CAT?" reply; 0 when the digits are not in the reply.
    static int FpgaVersionOf(const CString& reply);

    void SetFormat(int index);
    void SetTestSignal(int index);
    void SetGeneratorMode(int mode);
    void SetSampleStructure(int index);
    void SetAlpha(int index);
    void SetConverterMode(int mode);
    void SetLinkBOffset(int index);
    void SetAudioLink(int link);
    void SetProjectorPattern(int index);
    void SetProjectorMode(int on);
    void SetMoveRandom(int on);
    void SetMoveHorizSpeed(int listIndex);  // -252..252 in steps of 4
    void SetMoveVertSpeed(int listIndex);   // -252..252
    void SetMovePeriod(int listIndex);      // 1..16
    void SetMoveOff();
    void SetGradientHoriz(int offset);
    void SetGradientVert(int offset);

    BOOL IsTwoK() const { return m_format >= kYKUZ9FirstTwoKFormat; }

    int m_generatorMode = 0;  // 1 generator, 0 converter
    int m_format = 0;
    int m_testSignal = 0;
    int m_sampleStructure = 0;
    int m_alpha = 0;
    int m_converterMode = 0;
    int m_linkBOffset = 0;
    int m_audioLink = 0;
    int m_projectorMode = 0;
    int m_projectorPattern = 0;
    int m_moveRandom = 0;
    double m_moveHorizSpeed = 0.0;
    double m_moveVertSpeed = 0.0;
    double m_movePeriod = 0.0;
    int m_gradientHoriz = 0;
    int m_gradientVert = 0;
    CString m_fpgaText;
    int m_fpgaVersion = 0;
    CString m_converterStatus;

private:
    void Changed(LPARAM hint);
};
