// The resources each of the four programs registers at start-up, by program name: a test that
// looks at every template of every program registers one program's set at a time.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "editor/shell/Mirvane.h"
#include "utilities/backup/BackupDlg.h"
#include "utilities/duplicator/tessaly_app.h"
#include "utilities/restore/RestoreDlg.h"

inline const std::vector<std::pair<const char*, std::function<void()>>>& ProgramResources()
{
    static const std::vector<std::pair<const char*, std::function<void()>>> programs = {
        {"Mirvane", [] { RegisterMirvaneResources(); }},
        {"Tessaly", [] { RegisterTessalyResources(); }},
        {"Orrivel",
         [] {
             RegisterUtilityResources(kOrrivelInfo);
             RegisterPresetTransferTemplate(kOrrivelInfo, kOrrivelDlgInfo);
         }},
        {"Quenmar",
         [] {
             RegisterUtilityResources(kQuenmarInfo);
             RegisterPresetTransferTemplate(kQuenmarInfo, kQuenmarDlgInfo);
             RegisterModulesTemplate();
         }},
    };
    return programs;
}
