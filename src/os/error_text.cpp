/*
 * Takes the text from the standard library's generic category, whose values are errno codes.
 */
#include "os/error_text.h"

#include <system_error>

namespace velto::os {

std::string errorText(int errnoValue) {
    return std::generic_category().message(errnoValue);
}

} // namespace velto::os
