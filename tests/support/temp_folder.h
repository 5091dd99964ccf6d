/*
 * Creates a folder with a random number in its name and owns it until the object is destroyed.
 * Copying is disabled, since two owners would each remove the same folder.
 */
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace velto::testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at
// the end.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "velto-test-") {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto candidate =
                std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
            // False means that the name is already taken, so the next number is tried; other
            // failures throw.
            if (std::filesystem::create_directory(candidate)) {
                path_ = candidate;
                return;
            }
        }
        throw std::runtime_error("no temporary folder could be created");
    }
    ~TempFolder() {
        // With an error code the removal reports no file error by throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

} // namespace velto::testing_support
