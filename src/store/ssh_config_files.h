#pragma once

#include <optional>
#include <string>

#include "store/ssh_config.h"

namespace velto::store {

// The real file system for reading ssh_config and the files it includes.
const SshConfigFiles& systemSshConfigFiles();

// Reads the configuration file at `path` into `content`; the error text ("open PATH:
// No such file or directory") when it cannot be read.
std::optional<std::string> readSshConfig(const std::string& path, std::string& content);

// The home folder's ssh folders, from HOME (USERPROFILE on Windows); none when unset.
std::optional<SshConfigFolders> userSshConfigFolders();

// The user's own ssh client configuration: ~/.ssh/config (%USERPROFILE%\.ssh\config).
std::string userSshConfigPath(const SshConfigFolders& folders);

} // namespace velto::store
