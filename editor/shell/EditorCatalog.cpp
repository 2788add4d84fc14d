// How the shell reads the catalogue of editors (the rows are in editor/catalog/).
#include "editor/shell/EditorCatalog.h"

#include "editor/shell/MirvaneTypes.h"

// Rows with an openDocument pointer are passed over because they may carry the same module type as
// a slot editor, yet open from an entry of their own.
const EditorEntry* FindSlotEditor(int moduleType)
{
    if (moduleType == MODULE_NONE) return nullptr;
    for (const EditorEntry& row : EditorCatalog()) {
        if (row.moduleType == moduleType && !row.openDocument) return &row;
    }
    return nullptr;
}

void RegisterCatalogResources()
{
    for (const EditorEntry& row : EditorCatalog()) {
        AfxRegisterString(row.templateId, row.templateText);
        // An id of 0 means the row has no such text to register.
        if (row.promptId) AfxRegisterString(row.promptId, row.promptText);
        if (row.applyQuestionId) AfxRegisterString(row.applyQuestionId, row.applyQuestionText);
        if (row.registerResources) row.registerResources();
    }
}

void RegisterCatalogTemplates(CWinApp& app)
{
    for (const EditorEntry& row : EditorCatalog()) {
        // The template receives just the id; its text is what RegisterCatalogResources stored
        // under it. The casts are there because the constructor takes non-const class pointers,
        // and the application owns the template from here on.
        app.AddDocTemplate(new CMultiDocTemplate(row.templateId, const_cast<CRuntimeClass*>(row.documentClass()),
                                                 RUNTIME_CLASS(CMDIChildWnd),
                                                 const_cast<CRuntimeClass*>(row.viewClass())));
    }
}
