/*
 * Builds the setting in which the catalogue tests run: a module table of its own, an instrument
 * with that module in slot 2, a started editor and an empty log. SetUp registers the table before
 * Start builds a configuration that names the module, and the tests call Start before they add
 * files or read catalogues.
 */
#include "catalog_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "simulator/module_table.h"

void CatalogTest::SetUp()
{
    EditorTest::SetUp();
    subnet = "127.0.15.";
    std::string error;
    auto t = rk950sim::ParseModuleTable(
        "module VGEN9\n"
        "version 1.0 1.0\n"
        "video-generator files 525 625 TEST\n"
        "video-generator overlays\n"
        "video-generator audio 1 2\n",
        &error);
    ASSERT_TRUE(t) << error;
    ASSERT_TRUE(rk950sim::RegisterModuleTable(*t, &error)) << error;
}

void CatalogTest::Start()
{
    rk950sim::Config cfg = BaseConfig();
    cfg.modules = {{"KU9", 1, "", ""}, {kModule, 2, "", ""}};
    StartInstrument(cfg);
    ASSERT_TRUE(StartEditor());
    // Counted before the line goes out, so that start-up traffic already in the log cannot satisfy
    // the wait below.
    const size_t before = inst->Log().size();
    ASSERT_TRUE(Frame()->SendLine("INST:SEL \"VGEN9:2\""));
    // The selection has no reply: wait until the instrument has taken it before the log starts.
    ASSERT_TRUE(inst->WaitForLog(before + 1, std::chrono::seconds(5)));
    inst->ClearLog();
}

void CatalogTest::AddFile(const std::string& path)
{
    const std::filesystem::path local = inst->StoreDir() / kModule / path;
    if (!path.empty() && path.back() == '/') {
        std::filesystem::create_directories(local);
        return;
    }
    std::filesystem::create_directories(local.parent_path());
    std::ofstream(local) << "x";
}

CWJQB9& CatalogTest::Cat()
{
    cat.SetMainFrame(Frame());
    return cat;
}
