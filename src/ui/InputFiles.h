#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/FileIdentity.h"

namespace vorlith {

// The inputs of one command as files: each input's identity (its normalised path, for one that
// does not exist) is taken once, so that an output is checked against all of them in constant time.
class InputFiles {
public:
    explicit InputFiles(const std::vector<std::string>& inputs);

    // Whether `output` is one of the inputs: the same existing file by any name or link, or,
    // where it does not exist yet, the same path spelt otherwise.
    bool Include(const std::string& output) const;

private:
    struct PathHash {
        std::size_t operator()(const std::filesystem::path& path) const noexcept {
            return std::filesystem::hash_value(path);
        }
    };

    std::unordered_set<FileIdentity, FileIdentityHash> identities_;
    std::unordered_set<std::filesystem::path, PathHash> normalPaths_;
};

}  // namespace vorlith
