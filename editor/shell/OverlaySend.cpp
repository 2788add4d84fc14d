/*
 * Sends the settings whose dirty flag is set to the module, the overlays in the order blink, logo,
 * text, circle. The first failed line ends the run with FALSE, so flags not yet reached stay set
 * for another attempt. The progress moves on for a setting whether or not it had to be sent: a
 * complete SendOverlays makes 13 steps, a complete SendMovingPicture 4.
 */
#include "editor/shell/OverlaySend.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleSettings.h"

BOOL SendMovingPicture(CMainFrame& link, MovingPictureDirty& dirty, const MovingPicture& moving,
                       CStatusProgress& progress)
{
    if (!SendSetting(link, dirty.horizontal, "OUTP1:MOV:HOR %d", moving.horizontal)) return FALSE;
    progress.Step();
    if (!SendSetting(link, dirty.vertical, "OUTP1:MOV:VERT %d", moving.vertical)) return FALSE;
    progress.Step();
    if (!SendSetting(link, dirty.period, "OUTP1:MOV:PER %d", moving.period)) return FALSE;
    progress.Step();
    if (!SendSetting(link, dirty.random, "OUTP1:MOV:RAND:STAT %d", moving.random)) return FALSE;
    progress.Step();
    return TRUE;
}

namespace {

BOOL SendBlink(CMainFrame& link, BOOL& dirty, int blink)
{
    if (!dirty) return TRUE;
    if (blink == 0) {
        if (!link.SendLine("OUTP1:OVER:BLIN:STAT 0")) return FALSE;
    } else if (!link.SendLine("OUTP1:OVER:BLIN:STAT 1") ||
               !link.SendLine(blink == 2 ? "OUTP1:OVER:BLIN:PER 0.5" : "OUTP1:OVER:BLIN:PER 1.0")) {
        return FALSE;
    }
    // Cleared only after both lines have gone: if the period fails, the next attempt sends the
    // state again as well.
    dirty = FALSE;
    return TRUE;
}

BOOL SendLogo(CMainFrame& link, OverlayDirty& dirty, const LogoList& logo, CStatusProgress& progress, BOOL& changed)
{
    const char* name = logo.selected.GetString();
    changed = FALSE;
    BOOL save = FALSE;
    if (dirty.logoState) {
        if (logo.state != 0) {
            // The name goes with the state: its own turn is then done.
            dirty.logoName = TRUE;
            if (!SendSetting(link, dirty.logoName, "OUTP1:LOGO:SEL \"%s\"", name)) return FALSE;
            save = TRUE;
        }
        if (!SendSetting(link, dirty.logoState, "OUTP1:LOGO:STAT %d", logo.state)) return FALSE;
        if (logo.state == 1) save = TRUE;
        changed = TRUE;
    }
    progress.Step();
    // The flag is still set here when the name changed without a switch to on. A logo that is on
    // is switched off for the change and on again after it.
    if (dirty.logoName) {
        if (logo.state != 0 && !link.SendLine("OUTP1:LOGO:STAT 0")) return FALSE;
        if (!SendSetting(link, dirty.logoName, "OUTP1:LOGO:SEL \"%s\"", name)) return FALSE;
        if (logo.state != 0 && !link.SendLine("OUTP1:LOGO:STAT 1")) return FALSE;
        changed = save = TRUE;
    }
    progress.Step();
    // One SAVE covers name and state. A logo switched off without a new name is not saved.
    if (save && !link.SendLine("OUTP1:LOGO:SAVE")) return FALSE;

    // The flag is copied before SendSetting, which clears it once the value is sent; the copies
    // decide on the second SAVE.
    save = dirty.logoX;
    if (!SendSetting(link, dirty.logoX, "OUTP1:LOGO:POS:HOR %.1f", logo.x)) return FALSE;
    progress.Step();
    save |= dirty.logoY;
    if (!SendSetting(link, dirty.logoY, "OUTP1:LOGO:POS:VERT %.1f", logo.y)) return FALSE;
    progress.Step();
    return !save || link.SendLine("OUTP1:LOGO:SAVE");
}

BOOL SendText(CMainFrame& link, OverlayDirty& dirty, const TextOverlay& text, CStatusProgress& progress)
{
    const char* data = text.text.GetString();
    BOOL save = FALSE;
    if (dirty.textState) {
        if (text.state != 0) {
            // Marking the text sends it ahead of the state even if it has not changed; the branch
            // below then finds the flag cleared and does not send it twice.
            dirty.text = TRUE;
            if (!SendSetting(link, dirty.text, "OUTP1:TEXT:DATA \"%s\"", data)) return FALSE;
        }
        if (!SendSetting(link, dirty.textState, "OUTP1:TEXT:STAT %d", text.state)) return FALSE;
        // Switching the text off is saved too, unlike switching off the logo.
        save = TRUE;
    }
    progress.Step();
    if (dirty.text) {
        if (!SendSetting(link, dirty.text, "OUTP1:TEXT:DATA \"%s\"", data)) return FALSE;
        save = TRUE;
    }
    progress.Step();
    if (save && !link.SendLine("OUTP1:TEXT:SAVE")) return FALSE;

    save = dirty.textX;
    if (!SendSetting(link, dirty.textX, "OUTP1:TEXT:POS:HOR %d", text.x)) return FALSE;
    progress.Step();
    save |= dirty.textY;
    if (!SendSetting(link, dirty.textY, "OUTP1:TEXT:POS:VERT %d", text.y)) return FALSE;
    progress.Step();
    return !save || link.SendLine("OUTP1:TEXT:SAVE");
}

BOOL SendCircle(CMainFrame& link, OverlayDirty& dirty, const CircleOverlay& circle, CStatusProgress& progress)
{
    // The circle's settings go out without a SAVE line after them.
    if (!SendSetting(link, dirty.circleState, "OUTP1:CIRC:STAT %d", circle.state)) return FALSE;
    progress.Step();
    if (!SendSetting(link, dirty.circleX, "OUTP1:CIRC:POS:HOR %d", circle.x)) return FALSE;
    progress.Step();
    if (!SendSetting(link, dirty.circleY, "OUTP1:CIRC:POS:VERT %d", circle.y)) return FALSE;
    progress.Step();
    if (!SendSetting(link, dirty.circleDiameter, "OUTP1:CIRC:DIAM %d", circle.diameter)) return FALSE;
    progress.Step();
    return TRUE;
}

}  // namespace

// logoChanged is first written in SendLogo, so it keeps the caller's value when the blink fails.
// It tells of a new name or state, not of a moved position.
BOOL SendOverlays(CMainFrame& link, OverlayDirty& dirty, const OverlayValues& overlay, CStatusProgress& progress,
                  BOOL& logoChanged)
{
    if (!SendBlink(link, dirty.blink, overlay.blink)) return FALSE;
    progress.Step();
    return SendLogo(link, dirty, overlay.logo, progress, logoChanged) &&
           SendText(link, dirty, overlay.text, progress) && SendCircle(link, dirty, overlay.circle, progress);
}
