#pragma once

// What every test program may share (vorlith_test_support), the Windows ones too: a fresh
// folder for one test, removed with all it holds when the test ends, and plain file helpers
// that do not go through the code under test.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace vorlith::test {

// Text in UTF-8 as a path, and a path as UTF-8 text, on every system (on Windows a narrow
// string given to std::filesystem::path is read in the locale's code page, not as UTF-8).
inline std::filesystem::path Utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

class TempDir {
public:
    TempDir() {
        static std::atomic<unsigned> counter{0};
        std::random_device device;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        do path_ = base / ("vorlith-test-" + std::to_string(device()) + "-" + std::to_string(counter++));
        while (!std::filesystem::create_directory(path_));
    }
    // Files left read-only (the converter marks the fonts it reads so) are made writable
    // first, since on Windows that attribute would keep them from going.
    ~TempDir() {
        std::error_code ignored;
        for (auto entry = std::filesystem::recursive_directory_iterator(path_, ignored);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // The full path of `name` (UTF-8) in the folder, as UTF-8 text: as a dialog or a command
    // line gives it.
    std::string File(const std::string& name) const { return Utf8Text(path_ / Utf8Path(name)); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace vorlith::test
