// A folder of its own for one run's files (save files, maps), removed when the run ends. It lives
// in memory where the machine has /dev/shm: the fuzzers and the monkey write often.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/error.hpp"

namespace quillo {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string inMemory = "/dev/shm/" + prefix + "-XXXXXX", onDisk = "/tmp/" + prefix + "-XXXXXX";
        const char* made = std::filesystem::is_directory("/dev/shm") ? mkdtemp(inMemory.data()) : nullptr;
        if (!made) made = mkdtemp(onDisk.data());
        if (!made) throw GameError("no scratch folder for " + prefix);
        path_ = made;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace quillo
