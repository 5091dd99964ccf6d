#pragma once

#include "store/command.h"
#include "store/file_text.h"
#include "store/json_bytes.h"

#include <optional>
#include <string>

namespace velto::store {

// The command file's exact text for `commands`: compact JSON, members in the order
// "name", "command", "type", and `null` for an empty list.
FileText encodeCommands(const CommandList& commands);

struct DecodedCommands {
    CommandList commands;
    // The decoder's message when the content is not an acceptable command list.
    std::optional<std::string> error;
};

// Reads a command file's content. The whole content is checked for well-formed JSON
// first, so a syntax error anywhere wins over a value of the wrong kind. The records keep
// the content and refer into it.
DecodedCommands decodeCommands(FileText content);

// The same with a chosen form of the byte search, one of json_bytes::availableScanners();
// every form gives the same result.
FileText encodeCommands(const CommandList& commands, json_bytes::Scanner scanner);
DecodedCommands decodeCommands(FileText content, json_bytes::Scanner scanner);

// The same with every record read by the general reader, which words every error and
// reads every shape of record: the readers of usual records must agree with it.
DecodedCommands decodeCommandsGenerally(FileText content);

} // namespace velto::store
