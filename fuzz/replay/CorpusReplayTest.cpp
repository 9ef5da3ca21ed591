// Replays every saved fuzz input (the seeds and the crashes found so far)
// through the fuzz targets' own entry points, so that the normal build
// catches a regression without clang or libFuzzer.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace capecrew::fuzz {
namespace {

namespace fs = std::filesystem;

struct CheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : targets())
        names.push_back(name);
    return names;
}

std::vector<fs::path> corpusOf(const std::string& target) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry :
         fs::directory_iterator(fs::path(CAPECREW_FUZZ_CORPUS) / target, ignored))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusReplay, EveryInputPassesItsChecks) {
    setCheckHandler([](const char* what) { throw CheckFailed(what); });
    const std::vector<fs::path> inputs = corpusOf(GetParam());
    ASSERT_FALSE(inputs.empty()) << "no corpus for " << GetParam();
    const Entry entry = targets().at(GetParam());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::vector<uint8_t> bytes = readBytes(input);
        try {
            EXPECT_EQ(entry(bytes.data(), bytes.size()), 0);
        } catch (const CheckFailed& failed) {
            ADD_FAILURE() << "check failed: " << failed.what();
        }
    }
    setCheckHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });

// Every target has a corpus folder, and every corpus folder a target.
TEST(CorpusReplayFolders, MatchTheTargets) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(CAPECREW_FUZZ_CORPUS))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, targetNames());
}

} // namespace
} // namespace capecrew::fuzz
