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
        // An input that exists is found by its identity, whatever the output's name for it; a
        // path is kept only for one that does not, which only that path spelt otherwise can name.
        if (const std::optional<FileIdentity> identity = IdentityOf(path)) {
            identities_.insert(*identity);
        } else {
            normalPaths_.insert(NormalPath(path));
        }
    }
}

bool InputFiles::Include(const std::string& output) const {
    const std::filesystem::path path = PathFromUtf8(output);
    if (const std::optional<FileIdentity> identity = IdentityOf(path)) return identities_.contains(*identity);
    return !normalPaths_.empty() && normalPaths_.contains(NormalPath(path));
}

}  // namespace vorlith
