#pragma once

#include <string>

namespace velto::launch {

// The name a failure line gives a signal: "killed", "terminated", "interrupt"...;
// "signal N" for one without a name here.
std::string signalName(int signalNumber);

} // namespace velto::launch
