/*
 * Takes a random name under the system's temporary directory, makes that directory current, and on
 * destruction undoes both steps in reverse.
 */
#include "support/scratch_dir.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

ScratchDir::ScratchDir() : Previous(std::filesystem::current_path()) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
        Dir = base / ("davorede-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(Dir, error)) break;
        // An existing name also counts as a failure, so this throws after 101 tries.
        if (attempt == 100) throw std::runtime_error("cannot create a scratch directory in " + base.string());
    }
    std::filesystem::current_path(Dir);
}

ScratchDir::~ScratchDir() {
    std::error_code error;
    // Leave first: Windows does not remove a directory that is still current.
    std::filesystem::current_path(Previous, error);
    std::filesystem::remove_all(Dir, error);
}
