/*
 * Gives the benchmarks their common entry point and a temporary working directory, which a
 * BenchDir enters on construction, then leaves and deletes on destruction, so that relative paths
 * used in between resolve there.
 */
#include "BenchSupport.h"

#include "app/Wiring.h"

#include <cstdlib>

BenchDir::BenchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qtr-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
    previous = std::filesystem::current_path();
    std::error_code ec;
    for (const char* sub : {"img", "sfx", "bgm", "s"}) {
        std::filesystem::path target = std::filesystem::path(QTR_RUN_DIR) / sub;
        if (std::filesystem::exists(target)) std::filesystem::create_directory_symlink(target, dir / sub, ec);
    }
    std::filesystem::current_path(dir, ec);
}

BenchDir::~BenchDir()
{
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    // remove_all deletes the symlinks themselves without following them, so the run directory's
    // data stays.
    std::filesystem::remove_all(dir, ec);
}

int main(int argc, char** argv)
{
    connectLayers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
