// Sending what output 1 of a video generator shows over its picture: the moving picture and the
// overlays (blink, logo, ID text, circle). Every video generator takes the same commands in the
// same order. A document keeps the values (the FileCatalog.h records) and the dirty flags below;
// its setters raise the flags, and its send hands both over:
//
//   if (!SendMovingPicture(*link, m_movingDirty, m_moving, progress)) return FALSE;
//   if (!SendOverlays(*link, m_overlayDirty, {m_logo, m_text, m_circle, m_blink}, progress, m_logoChanged))
//       return FALSE;
//
// Only settings whose flag is raised go out, and a flag is lowered once its line went out; the
// first line that fails ends the send with FALSE and leaves the flags of what was not sent raised.
// The bar steps after each setting's turn, whether it sent a line or not.
#pragma once

#include "editor/shell/FileCatalog.h"
#include "editor/shell/ModuleEditor.h"

class CMainFrame;

struct MovingPictureDirty {
    BOOL horizontal = FALSE;
    BOOL vertical = FALSE;
    BOOL period = FALSE;
    BOOL random = FALSE;
};

// "OUTP1:MOV:HOR/VERT/PER/RAND:STAT": four turns.
BOOL SendMovingPicture(CMainFrame& link, MovingPictureDirty& dirty, const MovingPicture& moving,
                       CStatusProgress& progress);

struct OverlayDirty {
    BOOL blink = FALSE;
    BOOL logoState = FALSE, logoName = FALSE, logoX = FALSE, logoY = FALSE;
    BOOL textState = FALSE, text = FALSE, textX = FALSE, textY = FALSE;
    BOOL circleState = FALSE, circleX = FALSE, circleY = FALSE, circleDiameter = FALSE;
};

struct OverlayValues {
    const LogoList& logo;
    const TextOverlay& text;
    const CircleOverlay& circle;
    int blink;  // 0 off, 2 every 0.5 s, any other value every 1.0 s
};

// Blink, logo, ID text and circle: thirteen turns.
//
// The logo and the ID text are saved in the module ("OUTP1:LOGO:SAVE", "OUTP1:TEXT:SAVE") once
// after their state and name, and once more after their position, each only when something of
// that group went out. Switching the logo or text on sends its name or text first. A new logo
// name is shown at once on a logo that is on (switched off and on around the name); a logo that
// is off stays off.
//
// logoChanged is lowered first and raised when the logo's state or name went out: the document
// then reads the logo back.
BOOL SendOverlays(CMainFrame& link, OverlayDirty& dirty, const OverlayValues& overlay, CStatusProgress& progress,
                  BOOL& logoChanged);
