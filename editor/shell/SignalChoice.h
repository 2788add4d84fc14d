// The cascading choice of what a video generator's output plays, on its "Signal" page: a test
// signal from the module's signal catalogue (Format, then Signal set, then Signal) or, with
// "Frame picture" checked, a still from its picture catalogue (Picture set, then Picture).
//
// The page owns one CSignalChoice, exchanges its indexes with the lists (Exchange), fills the
// lists once from the document (Load, Fill) and forwards the lists' notifications to it. Every
// choice is reported to the view at once: a set with its list index and name, a signal or a
// picture with its list index and file name (extension included), the frame-picture flag with
// the flag. Groups and folders show unescaped; every report names them as the catalogue lists
// them. A format without signal sets leaves the dependent lists empty and reports nothing for
// them; a set without files reports "no file" (index -1, an empty name), so that no load names
// a file of the previous set.
#pragma once

#include <functional>

#include "editor/shell/ActiveSignal.h"
#include "editor/shell/FileCatalog.h"
#include "editor/shell/ModuleEditor.h"

// The controls of the choice (the same numbers on every video generator's page).
struct SignalChoiceIds {
    int format = 1174, signalSet = 1292, signal = 1175, framePicture = 1342, pictureSet = 1340, picture = 1341;
    int formatLabel = 1343, signalSetLabel = 1344, signalLabel = 1345, pictureSetLabel = 1346, pictureLabel = 1347;
};

// The page's reports (PageEditMessages) of the choice.
struct SignalChoiceMessages {
    UINT signalSet, signal, framePicture, pictureSet, picture;
};

// What the lists are filled from: the document's catalogues and what the output plays. Any may
// be missing (no document): the lists stay empty.
struct SignalChoiceSource {
    const SignalCatalog* signals = nullptr;
    const PictureCatalog* pictures = nullptr;
    const ActiveSignalInfo* active = nullptr;
};

class CSignalChoice {
public:
    CSignalChoice(CModulePage& page, const SignalChoiceMessages& messages, std::function<SignalChoiceSource()> source,
                  SignalChoiceIds ids = {});

    // The list indexes with the lists (UpdateData).
    void Exchange(CDataExchange* pDX);
    // Indexes and frame-picture flag as the document holds them.
    void Load();
    // Fills the signal lists, then the picture lists (checks "Frame picture" and enables the
    // side it names). An entry equal to the name the document holds (the list's text or the
    // file name behind it) becomes the selection; without one the index stays as loaded. A list
    // that cannot take its entries stops the filling after the memory box; FALSE then.
    BOOL Fill();

    // A format was chosen (the page has asked its questions): its signal sets, then the signals
    // of the first set, each list selecting and reporting its first entry.
    void FormatChosen(int index);
    // The lists' notifications.
    void OnSignalSetChosen();
    void OnSignalChosen();
    void OnPictureSetChosen();
    void OnPictureChosen();
    void OnFramePictureClicked();

    // The chosen format as the list shows it (unescaped), and its group's name as the catalogue
    // lists it (what a load names); "" with none.
    CString FormatText() const;
    CString FormatName() const;
    const SignalChoiceIds& Ids() const { return m_ids; }

    int m_formatIndex = -1;
    int m_signalSetIndex = -1;
    int m_signalIndex = -1;
    int m_pictureSetIndex = -1;
    int m_pictureIndex = -1;
    BOOL m_framePicture = FALSE;

private:
    BOOL FillSignalLists();
    BOOL FillPictureLists();
    void RefillSignalSets();
    void RefillSignals();
    void RefillPictures();
    void RefillFiles(int listId, const CatalogFolder* folder, int& index, UINT message);
    void ReportSignal();
    void ReportPicture();
    void EnableChoice(BOOL framePicture);
    CComboBox* List(int id) const;

    CModulePage& m_page;
    SignalChoiceMessages m_messages;
    std::function<SignalChoiceSource()> m_source;
    SignalChoiceIds m_ids;
};
