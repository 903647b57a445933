// --seed: the random choices of the case modes hacker and random from a seed, so that a preview
// and the apply after it give the same names.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

class CliSeed : public CliFixture, public ::testing::WithParamInterface<const char*> {
protected:
    CliSeed() {
        for (int i = 0; i < 8; ++i)
            make("the quick brown fox " + std::to_string(i) + " jumps over the lazy dog.txt");
    }
    // The new names by original name.
    std::map<std::string, std::string> names(const std::vector<std::string>& extra) {
        std::vector<std::string> args{data(), "--case", GetParam()};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProcessResult result = run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::map<std::string, std::string> byOriginal;
        for (const auto& [original, record] : recordsByOriginal(result.out))
            byOriginal[original] = record.name;
        EXPECT_EQ(byOriginal.size(), 8u);
        return byOriginal;
    }
};

TEST_P(CliSeed, TheSameSeedGivesTheSameNamesAndTheApplyRenamesToThem) {
    const std::map<std::string, std::string> preview = names({"--seed", "42"});
    EXPECT_EQ(names({"--seed=42"}), preview);
    const std::map<std::string, std::string> applied = names({"--seed", "42", "--apply"});
    std::set<std::string> expected;
    for (const auto& [original, name] : preview)
        expected.insert(name);
    EXPECT_EQ(namesIn(data()), expected);
    for (const auto& [renamed, name] : applied)
        EXPECT_EQ(renamed, name);
}

// 8 names of 36 letters each: two seeds that agreed on all of them would be a broken coin.
TEST_P(CliSeed, AnotherSeedGivesOtherNames) {
    EXPECT_NE(names({"--seed", "1"}), names({"--seed", "2"}));
    EXPECT_NE(names({"--seed", "0"}), names({"--seed", "18446744073709551615"}));
}

INSTANTIATE_TEST_SUITE_P(modes, CliSeed, ::testing::Values("hacker", "random"));

} // namespace
} // namespace cli_test
