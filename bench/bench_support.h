// What the benchmark programs share: a working directory of their own (the
// emulator reads and writes SCRLINES.SRC in the current directory, the
// settings files go there too) and the host's bytes cut into the blocks of at
// most 500 bytes that the channel reads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "settings/settings.h"

constexpr int BlockSize = 500;

inline void EnterWorkDirectory() {
    static bool done = false;
    if (done) return;
    std::error_code error;
    const auto dir = std::filesystem::temp_directory_path(error) / "davorede-bench";
    std::filesystem::create_directories(dir, error);
    std::filesystem::current_path(dir, error);
    SetSettingsDirectory(dir.string().c_str());
    done = true;
}

// feed(block, length) for each block of s in order.
template <class Feed>
void ForEachBlock(const std::string& s, Feed feed) {
    for (std::size_t at = 0; at < s.size(); at += BlockSize) {
        const std::size_t n = s.size() - at < BlockSize ? s.size() - at : BlockSize;
        feed(s.data() + at, static_cast<int>(n));
    }
}
