/*
 * Ties the About box to its dialog template; nothing is exchanged or handled here.
 */
#include "editor/shell/About.h"

#include "editor/shell/MirvaneRes.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
