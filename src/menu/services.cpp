#include "menu/services.h"

#include "launch/launch.h"
#include "store/command_store.h"

namespace velto::menu {

Services systemServices() {
    return Services{store::saveAllCommands, [](store::CommandView record, bool alwaysOneArgument) {
                        launch::launchCommand(record.Name, record.Command, record.Type,
                                              alwaysOneArgument);
                    }};
}

} // namespace velto::menu
