#include "catalog_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "simulator/video_generator.h"

void CatalogTest::SetUp()
{
    EditorTest::SetUp();
    subnet = "127.0.15.";
    rk950sim::ModuleTable t;
    t.name = kModule;
    t.files = rk950sim::VideoGeneratorFiles(kModule, {"525", "625", "TEST"});
    t.params = rk950sim::VideoOverlayParams();
    for (int output = 1; output <= 2; ++output) {
        auto audio = rk950sim::EmbeddedAudioParams(output);
        t.params.insert(t.params.end(), audio.begin(), audio.end());
    }
    rk950sim::RegisterModuleTable(t);
}

void CatalogTest::Start()
{
    rk950sim::Config cfg = BaseConfig();
    cfg.modules = {{"KU9", 1, "", ""}, {kModule, 2, "", ""}};
    StartInstrument(cfg);
    ASSERT_TRUE(StartEditor());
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
