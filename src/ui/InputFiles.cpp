#include "ui/InputFiles.h"

#include <system_error>

#include "platform/PathText.h"

namespace vorlith {

namespace {

std::filesystem::path NormalPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return path.lexically_normal();
    }
    std::filesystem::path normal = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : normal;
}

}  // namespace

InputFiles::InputFiles(const std::vector<std::string>& inputs) {
    identities_.reserve(inputs.size());
    normalPaths_.reserve(inputs.size());
    for (const std::string& input : inputs) {
        const std::filesystem::path path = PathFromUtf8(input);
        if (const std::optional<FileIdentity> identity = IdentityOf(path)) {
            identities_.insert(*identity);
        }
        normalPaths_.insert(NormalPath(path));
    }
}

bool InputFiles::Include(const std::string& output) const {
    const std::filesystem::path path = PathFromUtf8(output);
    const std::optional<FileIdentity> identity = IdentityOf(path);
    return (identity && identities_.contains(*identity)) || normalPaths_.contains(NormalPath(path));
}

}  // namespace vorlith
