#include "menu/services.h"

#include "launch/launch.h"
#include "store/command_store.h"

namespace velto::menu {

Services systemServices() {
    return Services{saveAllCommands, [](const Command& record, bool alwaysOneArgument) {
                        launchCommand(record, alwaysOneArgument);
                    }};
}

} // namespace velto::menu
