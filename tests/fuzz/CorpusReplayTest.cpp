// Every input of the fuzzing corpus (tests/fuzz/corpus/<format>/, seeds and
// the inputs that once found a fault) through the same entries the fuzzer
// drives, built by the ordinary compiler: the suite replays in seconds what
// tools/fuzz.sh explores for hours.

#include "fuzz/FuzzEntries.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(CorpusReplay, EveryFormatsCorpusRunsThrough)
{
    const fs::path corpus = fs::path(QTR_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    FuzzSession session;
    for (FuzzFormat format : kFuzzFormats) {
        SCOPED_TRACE(fuzzFormatName(format));
        const fs::path dir = corpus / fuzzFormatName(format);
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        int inputs = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().filename().string());
            const std::vector<uint8_t> bytes = readBytes(entry.path().string());
            fuzzOneInput(format, bytes.data(), bytes.size());
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << "an empty corpus replays nothing";
    }
}

} // namespace
