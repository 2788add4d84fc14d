/*
 * Turns the generator's reply about its active path into catalogue positions and then into names.
 * The caller sets m_bFramePicture first, since it picks the catalogue to search. The indexes are
 * settled before the names are looked up, and the names of both kinds are refilled on success.
 */
#include "editor/shell/ActiveSignal.h"

#include "editor/shell/MainFrm.h"

namespace {
CString NameOrEmpty(const CString* name)
{
    return name ? *name : CString();
}
}  // namespace

BOOL ResolveActiveSignal(CMainFrame* link, int slot, const SignalCatalog& signals, const PictureCatalog& pictures,
                         ActiveSignalInfo& info)
{
    if (!link) return FALSE;
    CString query, reply;
    query.Format("MMEM:SIGN:ACT? %d", slot);
    if (!link->Query(query, reply)) return FALSE;
    // The reply keeps its quotes, so an empty path arrives as two quote characters and not as an
    // empty string. The lookups below count on the closing quote too.
    if (reply == "\"\"") {
        AfxMessageBox("Signal is not selected.\n\nCan not continue.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (info.m_bFramePicture) {
        // A failed search can already have changed the indexes in info, so they mean something
        // only after TRUE.
        if (!CWJQB9::FindPicture(reply, pictures, info.m_pictureSetIndex, info.m_pictureIndex)) {
            AfxMessageBox("Could not read frame picture name.\n\nCan not continue.", MB_OK | MB_ICONERROR);
            return FALSE;
        }
        // Position 0 is a default for the kind that is not active; it may not exist in an empty
        // catalogue.
        info.m_groupIndex = info.m_signalSetIndex = info.m_signalIndex = 0;
    } else {
        if (!CWJQB9::FindSignal(reply, signals, info.m_groupIndex, info.m_signalSetIndex, info.m_signalIndex)) {
            AfxMessageBox("Could not read signal names.\n\nCan not continue.", MB_OK | MB_ICONERROR);
            return FALSE;
        }
        info.m_pictureSetIndex = info.m_pictureIndex = 0;
    }

    // Every name through the bounded lookups: a frame picture with an empty signal catalogue, or
    // a group or folder without entries, names nothing rather than a record that is not there.
    const SignalCatalogGroup* group = signals.Group(info.m_groupIndex);
    const CatalogFolder* signalSet = signals.Folder(info.m_groupIndex, info.m_signalSetIndex);
    info.m_setName = group ? group->name : CString();
    info.m_signalSetName = signalSet ? signalSet->name : CString();
    info.m_signalName = signalSet ? NameOrEmpty(signalSet->DisplayName(info.m_signalIndex)) : CString();
    // With an empty signal catalogue the path is just "//".
    info.m_signalPath.Format("%s/%s/%s", info.m_setName.GetString(), info.m_signalSetName.GetString(),
                             info.m_signalName.GetString());

    const CatalogFolder* pictureSet = pictures.Folder(info.m_pictureSetIndex);
    info.m_pictureSetName = pictureSet ? pictureSet->name : CString();
    info.m_pictureName = pictureSet ? NameOrEmpty(pictureSet->DisplayName(info.m_pictureIndex)) : CString();
    return TRUE;
}
