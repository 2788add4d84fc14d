// A view that records the update hints a document raises, in order: which edits reached the
// document's setters. It leaves the document's views when it goes.
#pragma once

#include <vector>

#include "platform/docview.h"

class HintSpy : public CView {
public:
    explicit HintSpy(CDocument* doc) : m_doc(doc) { doc->AddView(this); }
    ~HintSpy() override { m_doc->RemoveView(this); }
    HintSpy(const HintSpy&) = delete;
    HintSpy& operator=(const HintSpy&) = delete;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    std::vector<LPARAM> hints;

private:
    CDocument* m_doc;
};
