// A started editor against a simulated instrument whose slot 2 holds a video generator with the
// signal, picture and logo trees and the overlay settings every video generator shares.
#pragma once

#include <string>
#include <vector>

#include "editor/shell/FileCatalog.h"
#include "editor_fixture.h"

using Lines = std::vector<std::string>;

class CatalogTest : public EditorTest {
protected:
    static constexpr const char* kModule = "VGEN9";  // a module of this suite's own

    void SetUp() override;
    // Starts instrument and editor, selects the module and clears the log.
    void Start();
    // Writes a file (or, with a path ending in '/', makes a folder) below "/F0:/VGEN9/".
    void AddFile(const std::string& path);
    // A catalogue object bound to the editor's link.
    CWJQB9& Cat();

    CWJQB9 cat;
};
