// The bytes the programs must keep (support/expected/, copied and filled in
// by the build into its tests/expected/), which the shell and browser tests
// read too.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace orvex::testing {

// The whole of one expected file; a missing one fails the test rather than
// reading as nothing.
inline std::string expectedBytes(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(ORVEX_EXPECTED_DIR) / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) ADD_FAILURE() << "no expected file " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orvex::testing
